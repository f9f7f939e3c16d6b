#pragma once
// Where the saved game record lives when no --save PATH is given.
#include <string>

namespace offroad {

/// The record's file under the given environment values (either may be null):
/// "<xdgDataHome>/offroad/record.db" when xdgDataHome is an absolute path, else
/// "<home>/.local/share/offroad/record.db"; empty when neither gives an absolute folder.
std::string savePathFor(const char* xdgDataHome, const char* home);

/// savePathFor($XDG_DATA_HOME, $HOME), with the account's home folder when HOME is unset. Creates the
/// record's folder when missing, so that a first run can create its record there (when it cannot, the
/// record says so in the log when it opens). Empty when there is no home folder.
std::string defaultSavePath();

/// Creates the folder that holds `path`, with its parents, when missing. False, with `error` naming the
/// folder and the reason, when it cannot; true when it exists already.
bool createSaveFolder(const std::string& path, std::string* error);

}  // namespace offroad
