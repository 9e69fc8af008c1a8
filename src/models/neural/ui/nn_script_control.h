#pragma once
// Makes the neural-net window reachable by the solution scripts and the
// main window's fast solutions (shell/script_model_windows.h).

namespace pendrel {

void RegisterNeuralNetScriptControl();

}  // namespace pendrel
