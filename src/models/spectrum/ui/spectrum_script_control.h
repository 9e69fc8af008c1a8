#pragma once
// Makes the Spectrum Analyzer reachable by the solution scripts and the
// main window's fast solutions (shell/script_model_windows.h).
namespace pendrel {

void RegisterSpectrumScriptControl();

}  // namespace pendrel
