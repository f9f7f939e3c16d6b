#pragma once
// `offroad paint-pictures DIR`: paints every picture the game draws by code (dashboard, HUD, menus) into DIR
// as the checked files the picture cache reads. The build runs it after linking the game, into the folder
// that ships with it (build/pictures, installed as share/offroad/pictures), so a player's first run reads
// them instead of painting; the files carry this program's build ID, so another build never uses them.
#include <iosfwd>
#include <string>
#include <vector>

namespace offroad {

/// `args` are the words after "paint-pictures". Exit codes: 0 painted; 1 a file could not be written;
/// 2 bad arguments, nothing painted.
int runPaintPicturesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace offroad
