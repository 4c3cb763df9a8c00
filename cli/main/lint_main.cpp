/*
 * Hands the platform's arguments to LintMain and returns its exit status.
 */
#include "io/program_start.h"
#include "main/lint_entry.h"

int KESTRINE_PROGRAM_ENTRY(int argc, kestrine::TProgramArgument** argv) {
  return kestrine::LintMain(kestrine::StartProgram(argc, argv));
}
