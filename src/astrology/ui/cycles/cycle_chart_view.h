#pragma once
// The "Cycle Chart" view TCIR_Chart: the cycle chart chosen in the cycle
// analyzer (SelectedCycleChart()) as a chart wheel with the list of its
// object positions. One view lives for the whole run (a start-up window,
// form "CIR_Chart"), hidden until the analyzer's "Chart" command shows it;
// it stays on top and keeps the last chart it was refreshed with until a
// new choice. An index outside the history's charts (after a rebuild that
// gave fewer charts) shows nothing, as -1 does.
#include <array>
#include <cstdint>

#include "astrology/wheel/wheel_layout.h"
#include "foundation/chart/object_set.h"
#include "foundation/ui/base_forms.h"

class QListWidget;
class QShowEvent;

namespace pendrel {
class TCir_History;
class TPicturePaintBox;
}  // namespace pendrel

class TCIR_Chart : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TCIR_Chart";
  static constexpr char kFormName[] = "CIR_Chart";

  explicit TCIR_Chart(QWidget* parent = nullptr);

  // The chart of SelectedCycleChart(): its switches and 40 longitudes, the
  // marks reset, the position list refilled and the wheel repainted.
  // Nothing changes for -1 or an index outside the charts.
  void RefreshChart();
  // Whether the wheel is drawn: a chart index among the history's charts.
  bool ShowsChart() const;

  // The analyzer's history, borrowed; the analyzer takes it back when it
  // closes.
  pendrel::TCir_History* History = nullptr;
  pendrel::ObjectFlags Switches{};
  std::array<double, 40> Positions{};
  pendrel::TWheelStateEx WheelMarks;

  pendrel::TPicturePaintBox* YES;
  QListWidget* ListBox1;

 protected:
  void showEvent(QShowEvent* event) override;
};

namespace pendrel {

// Registers the class "TCIR_Chart", which the start-up makes as "CIR_Chart".
void RegisterCycleChartView();
// The view the start-up made; null when it is gone.
TCIR_Chart* CycleChartView();

}  // namespace pendrel
