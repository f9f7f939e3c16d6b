// Fuzz target: the vehicle data reader. Any text gives results that are either a valid tuning or an error
// naming the source, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/VehicleTuningFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const offroad::VehicleTuningResult& r : offroad::VehicleTuningFile::parse(text, "fuzz.json")) {
    if (!r.ok() && r.error.rfind("fuzz.json", 0) != 0) std::abort();
    if (r.ok() && !r.tuning.validate().empty()) std::abort();
  }
  return 0;
}
