// Fuzz target: the settings file. Any text gives settings and a list of problems that each name the file
// and line, never a crash; and the settings it gives, written out again, read back the same with no problem.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/settings/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const offroad::SettingsReadResult read = offroad::SettingsFile::parse(text, "settings.ini");
  for (const std::string& problem : read.problems)
    if (problem.rfind("settings.ini:", 0) != 0) std::abort();
  const offroad::SettingsReadResult again =
      offroad::SettingsFile::parse(offroad::SettingsFile::format(read.settings), "settings.ini");
  if (!again.problems.empty() || !(again.settings == read.settings)) std::abort();
  return 0;
}
