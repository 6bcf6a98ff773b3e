#pragma once

#include <ostream>
#include <span>
#include <string>

namespace gw::cli {

constexpr const char* kProgramName = "glyphwright-convert";

// Exit statuses: 0 written, 1 an input that cannot be read or is of the wrong kind, or an output
// that cannot be written, 2 a command line that does not make sense.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// One run of the converter on the arguments after the program's name: reads the input as the
// editor loads it, encodes it as the editor's save of the same format does, and writes the
// bytes atomically to the output file, or to `out` for "-o -". Errors are one line on `err`;
// nothing is written then. --help and --version print to `out`.
int RunConvert(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// The text of --help: the usage, every format and every option.
std::string HelpText();

}  // namespace gw::cli
