// The program's start-up: creates the three windows, the start window first so
// that it becomes the main window, and runs the message loop.
#pragma once

// Returns the exit code, 0, once the message loop has ended. main() does
// nothing else, so the window tests start the program exactly as a user does.
int QuellstoneMain();
