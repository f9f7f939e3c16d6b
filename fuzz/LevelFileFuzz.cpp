// Fuzz target: the level data reader. Any text gives a checked level or one error naming the file, never a
// crash and never both. Each input is read as level1.json and as level6, level7 and level8, whose finish
// rules (checkpoints, coins, speed points) read the file differently.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/level/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* fileName : {"level1.json", "level6.json", "level7.json", "level8.json"}) {
    const offroad::LevelLoadResult r = offroad::LevelFile::parse(text, fileName);
    if (r.ok() == !r.error.empty()) std::abort();
    if (!r.ok() && r.error.rfind(fileName, 0) != 0) std::abort();
  }
  return 0;
}
