#pragma once
// The main window's side of the solution scripts and the fast solutions:
// the script commands open their neural-net and spectrum windows through
// the main window's own commands, given by code.
// The fast solutions: "Fast Astronomy Solution" and "Astro Box" through the
// planetary terms window, "Fast Spectrum Solution" and "Harmonic Box"
// through a Spectrum Analyzer; the neural-net window of a model request
// (1402); "Close All Solutions", "Un-Magnify", "Strategy", "Pause" and the
// switches of every neural-net window's signals.
#include "shell/model_requests.h"

class QWidget;
class TForm1;

namespace pendrel {

void InstallSolutionWindowCommands(TForm1& window);

// 1402: a new neural-net window on the events clipboard with the request's
// caption, switches, regime and the solutions' target as its only output,
// trained for the history's default steps; after a training that took, the
// Astro Box when asked, the projection for the main chart and the results
// panel hidden. The window, or null without the class.
QWidget* SetUpNNFromRequest(TForm1& window, const TNNModelRequestArea& area);
// "Fast Spectrum Solution" and "Harmonic Box".
void SpeedButtonSpectr_NNClick(TForm1& window);
void SpeedButtonHarmonicBoxClick(TForm1& window);
// "Strategy": the strategy window on the main window's table, LBC profile
// and font, shown.
void SpeedButtonStratClick(TForm1& window);
// "Enable / Disable Neural Net Buy/Sell Signals".
void SetNeuralNetSignals(bool on);

}  // namespace pendrel
