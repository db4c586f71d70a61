#pragma once
// Program entry: creates the application and the window and runs the event loop.
int RunFormToolProgram(int argc, char** argv);
