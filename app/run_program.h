#pragma once
// The program's start, event loop and end, shared by the executable and the
// start-to-close test: the libraries are bound, the main window is made and
// shown, the loop runs until the main window closes, and what the run keeps
// is written.
#include <functional>

class TForm1;

struct TProgramServices {
  // Runs once inside the event loop, after the main window's first show; a
  // test drives the program from here.
  std::function<void(TForm1& main_window)> Started;
};

// The exit status: 0 after the main window closed.
int RunProgram(int argc, char** argv, const TProgramServices& services = {});
