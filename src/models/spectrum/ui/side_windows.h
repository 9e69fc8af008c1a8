#pragma once
// The start-up registration of the Spectrum Analyzer's side windows: the
// 'Spectrum Committee' class that the program makes at start, the
// 'Harmonics Box' behind the analyzer's button and the Ruro Zuduv picker
// of the events model editor. Inline: the library itself needs nothing of
// the registry but its header.
#include "models/spectrum/ui/committee_window.h"
#include "models/spectrum/ui/cycle_picker_window.h"
#include "models/spectrum/ui/harmonics_box_window.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/window_registry.h"

namespace pendrel {

inline void RegisterSpectrumSideWindows() {
  RegisterWindowClass("TWSp_Committee", [](QWidget* parent) { return new TWSp_Committee(parent); });
  InstallHarmonicsBoxWindow();
  ShellEntryPoints().PickCycleEvent = [](TFindDynamic& table, TEventDef& event) {
    return PickEasyCycle(table, 0, 0, event);
  };
}

}  // namespace pendrel
