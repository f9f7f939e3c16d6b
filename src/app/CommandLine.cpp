#include "app/CommandLine.h"

#include <cstdio>

namespace offroad {

int runProgram(int, char**) {
  std::fprintf(stderr, "offroad: not built yet\n");
  return 2;
}

}  // namespace offroad
