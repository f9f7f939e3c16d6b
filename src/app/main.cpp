/*
 * Hands the arguments to the program and returns its exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return offroad::runProgram(argc, argv); }
