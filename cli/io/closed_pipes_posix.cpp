/*
 * Changes how the whole process treats SIGPIPE, not one pipe alone.
 */
#include "io/closed_pipes.h"

#include <csignal>

namespace kestrine {

void FailWritesToClosedPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace kestrine
