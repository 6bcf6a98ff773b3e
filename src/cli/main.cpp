/*
 * Turns the command line into a list of strings, hands it to RunConvert with the standard streams
 * and returns its result as the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/convert.h"

int main(int argc, char** argv) {
  // With argc 0 the range is empty instead of starting past its end.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return gw::cli::RunConvert(args, std::cout, std::cerr);
}
