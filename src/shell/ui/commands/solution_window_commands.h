#pragma once
// The main window's side of the solution scripts and the fast solutions:
// the script commands open their neural-net and spectrum windows through
// the main window's own commands, given by code.
class TForm1;

namespace pendrel {

void InstallSolutionWindowCommands(TForm1& window);

}  // namespace pendrel
