/*
 * Checks its one argument, has the shipped pictures painted into that folder, then counts the
 * .rgba files there for the report.
 */
#include "app/PaintPicturesCommand.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "content/ShippedPictures.h"

namespace offroad {

int runPaintPicturesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Refusing a leading '-' keeps a mistyped option from being taken as a folder name.
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    err << "paint-pictures: usage: offroad paint-pictures DIR\n";
    return 2;
  }
  const std::string& folder = args[0];
  std::error_code ec;
  // A path that does not exist yet passes; an existing path that is not a folder stops here,
  // before painting starts.
  if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
    err << "paint-pictures: " << folder << " is not a folder\n";
    return 2;
  }
  if (const std::string error = shipped_pictures::paintInto(folder); !error.empty()) {
    err << "paint-pictures: " << error << "\n";
    return 1;
  }
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".rgba") ++files;
  out << "paint-pictures: " << files << " pictures in " << folder << "\n";
  return 0;
}

}  // namespace offroad
