#pragma once
// Cycles dropped onto the main chart from a Spectrum Analyzer's list: the
// analyzer's "Create Cycles Wave" puts the checked cycles on the chart as a
// model, shown on the main panel when the ZAR drawing place was "No Draw"
// and the "Solutions" page is up.
class QObject;
class TForm1;

namespace pendrel {

// Whether a drag from `source` is taken: a check-list box of a Spectrum
// Analyzer window (TSpectrumCycleSource) holding items, one of them
// current, with one of the analyzer's three metrics chosen.
bool ChartDropAccepted(const QObject* source);
// The drop of an accepted drag; other sources do nothing.
void ChartDrop(TForm1& window, QObject* source);
// The main chart takes such drops.
void InstallChartDrop(TForm1& window);

}  // namespace pendrel
