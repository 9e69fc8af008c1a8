// Pendrel: start-up and the event loop.
#include "run_program.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv);
}
