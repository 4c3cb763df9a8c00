// How the program starts on each system: the name and arguments of its entry
// point, and what is set up before anything runs.
#pragma once

#include <string>
#include <vector>

namespace kestrine {

#ifdef _WIN32
// On Windows the program starts at wmain, which takes the command line as
// UTF-16, so file names in any script arrive whole; the ANSI code page would
// turn what it lacks into "?".
#define KESTRINE_PROGRAM_ENTRY wmain
using TProgramArgument = wchar_t;
#else
#define KESTRINE_PROGRAM_ENTRY main
using TProgramArgument = char;
#endif

// Sets the process up and returns its command line as UTF-8, the program's
// name first.
std::vector<std::string> StartProgram(int argc, TProgramArgument** argv);

}  // namespace kestrine
