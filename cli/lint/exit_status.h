#pragma once

namespace kestrine {

// What kestrine-lint tells the script that ran it.
enum TExitStatus : int {
  ExitClean = 0,     // nothing that fails was found
  ExitFindings = 1,  // a file has findings of the kinds that fail
  ExitTrouble = 2,   // a file could not be read, or the arguments are wrong
};

}  // namespace kestrine
