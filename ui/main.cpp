/*
 * Entry point: hands the command line to RunFormToolProgram and returns its result.
 */
#include "ui/start_and_panels.h"

int main(int argc, char** argv) { return RunFormToolProgram(argc, argv); }
