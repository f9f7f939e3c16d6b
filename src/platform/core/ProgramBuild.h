#pragma once
// The running program's build identity: the GNU build ID the linker stamps into it (a hash of the whole
// program), read once from the program's own ELF notes. Two builds with any difference in code have
// different IDs; installing, stripping or packaging a program keeps its ID. Files the program derives
// from its own code (the painted pictures) carry it, so a file made by another build is never taken for
// this one's.
#include <string>

namespace offroad {

class ProgramBuild {
 public:
  /// The build ID as lower-case hex (40 digits for the usual SHA-1 ID); empty when the program has none.
  static const std::string& id();
};

}  // namespace offroad
