// The windowed program from start to end: the application, Qt's texts in Italian, the
// archive settled, the real services, the main window and its start-up card, then the
// event loop. `main` is only this call, so a test can run the real program.
#pragma once

namespace sortilux {

// Runs the program over the arguments of main; returns the event loop's exit code.
int RunProgram(int& argc, char** argv);

}  // namespace sortilux
