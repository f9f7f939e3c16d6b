// Fuzz target: the settings file. Any text gives settings and a list of problems that each name the file
// and line, never a crash; and the settings it gives, written out, read back without a problem and write
// out the same again (numbers are written to 6 digits, so the text is what must be stable).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/settings/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const offroad::SettingsReadResult read = offroad::SettingsFile::parse(text, "settings.ini");
  for (const std::string& problem : read.problems)
    if (problem.rfind("settings.ini:", 0) != 0) std::abort();
  const std::string written = offroad::SettingsFile::format(read.settings);
  const offroad::SettingsReadResult again = offroad::SettingsFile::parse(written, "settings.ini");
  if (!again.problems.empty() || offroad::SettingsFile::format(again.settings) != written) std::abort();
  return 0;
}
