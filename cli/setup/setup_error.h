// Why a run cannot be set up, as a value: each way in words it where it shows
// it (the command line on standard error, the server on the editor's rows).
#pragma once

#include <cstdint>
#include <string>

namespace kestrine {

enum class TSetupFault {
  // The project file is at fault, at Line and Column (Line 0: the whole
  // file, as its size); Reason says how.
  ProjectFile,
  // Path cannot be read: Reason is the system's message, which names it.
  FileNotRead,
  // Path was read and cannot be used: Reason is its reader's message (a
  // reference without a key, a baseline's line).
  InputRefused,
  // texts-was is set and texts-from is not: there is nothing to hold the
  // reference as it was against.
  TextsWasWithoutTextsFrom,
  // Path, the baseline that the project file NamedBy names, is not there
  // yet, and the run does not write it.
  BaselineNotThereYet,
};

struct TSetupError {
  TSetupFault Fault = TSetupFault::ProjectFile;
  // The file at fault, or the one the fault is about.
  std::string Path;
  // Where in Path, from 1; 0 when the fault has no place in it.
  std::int64_t Line = 0;
  std::int64_t Column = 0;
  std::string Reason;
  // For a baseline not there yet: the project file that names it.
  std::string NamedBy;
};

// "PATH:LINE:COLUMN", "PATH:LINE" or "PATH": where the fault is, as a
// compiler names a place.
std::string PlaceOf(const TSetupError& error);

}  // namespace kestrine
