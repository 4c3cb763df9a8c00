/*
 * Turns the platform's raw arguments into strings for LintMain and returns its exit status.
 */
#include "app/lint_entry.h"
#include "io/program_start.h"

int KESTRINE_PROGRAM_ENTRY(int argc, kestrine::TProgramArgument** argv) {
  return kestrine::LintMain(kestrine::StartProgram(argc, argv));
}
