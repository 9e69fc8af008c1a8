#pragma once
// Makes the Spectrum Analyzer reachable by the solution scripts and the
// main window's fast solutions (shell/script_model_windows.h).
#include <QFrame>

class RUR_S29N1;

namespace pendrel {

void RegisterSpectrumScriptControl();

// The spectrum part of the current solution style copied into the window:
// the bar limit and the number of astro cycles to extract.
void ApplySpectrumSolutionStyle(RUR_S29N1& window);

}  // namespace pendrel
