#include <csignal>

#include "ui/start_and_panels.h"

int main(int argc, char** argv) {
  // A write to a pipe whose reader has gone must fail as an error box, never
  // end the program.
  std::signal(SIGPIPE, SIG_IGN);
  return RunFormToolProgram(argc, argv);
}
