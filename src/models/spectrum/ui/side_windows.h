#pragma once
// The start-up registration of the Spectrum Analyzer's side windows: the
// 'Spectrum Committee' class that the program makes at start (and the
// committee's cycles and picture for the neural-net wavelet generator), the
// 'Harmonics Box' behind the analyzer's button and the Ruro Zuduv picker
// of the events model editor. Inline: the library itself needs nothing of
// the registry but its header.
#include <QPainter>
#include <QRect>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "models/spectrum/ui/committee_window.h"
#include "models/spectrum/ui/cycle_picker_window.h"
#include "models/spectrum/ui/harmonics_box_window.h"
#include "platform/canvas.h"
#include "shell/criteria_sources.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/window_registry.h"

namespace pendrel {

inline void RegisterSpectrumSideWindows() {
  RegisterWindowClass("TWSp_Committee", [](QWidget* parent) { return new TWSp_Committee(parent); });
  TCriteriaSources& sources = CriteriaSources();
  sources.CommitteeHasCycles = [] {
    const TWSp_Committee* committee = SpectrumCommittee();
    return committee != nullptr && !committee->StrongestPeriods(1).empty();
  };
  sources.CommitteeCycles = [](int count) {
    const TWSp_Committee* committee = SpectrumCommittee();
    return committee != nullptr ? committee->StrongestPeriods(count) : std::vector<double>{};
  };
  sources.DrawCommittee = [](QPainter& painter, const QRect& box,
                             const std::vector<double>& marked) {
    TWSp_Committee* committee = SpectrumCommittee();
    if (committee == nullptr) return;
    platform::TCanvas canvas(painter);
    const TRect rect{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    committee->DrawCommittee(canvas, rect, false);
    TQoraDoubleList periods;
    for (double period : marked) periods.Add(period);
    committee->DrawMarks(canvas, rect, periods);
  };
  InstallHarmonicsBoxWindow();
  ShellEntryPoints().PickCycleEvent = [](TFindDynamic& table, TEventDef& event) {
    return PickEasyCycle(table, 0, 0, event);
  };
}

}  // namespace pendrel
