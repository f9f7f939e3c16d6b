// Fuzz target: the command line. The input is the arguments, separated by zero bytes; any of them give
// options or an error to print, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ProgramOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size && args.size() <= 64; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += static_cast<char>(data[i]);
  }
  const offroad::ParseOutcome r = offroad::parseCommandLine(args);
  if (r.error.empty() && r.options.fps <= 0) std::abort();
  return 0;
}
