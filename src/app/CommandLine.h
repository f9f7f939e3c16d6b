#pragma once
// The program's command line: play in a window, run headless, or inspect the saved record.
namespace offroad {

/// Runs the program as `offroad [options]` or `offroad [--save PATH] save ...`; returns the exit code.
int runProgram(int argc, char** argv);

}  // namespace offroad
