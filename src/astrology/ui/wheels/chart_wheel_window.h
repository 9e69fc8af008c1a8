#pragma once
// The chart wheel window: one chart, handed over as birth data and a name,
// as a wheel with its positions and its aspects within itself. It can make
// the chart the program's first or second natal chart, and its two lists go
// to the table window. It recomputes its chart from its own birth data when
// a chart was added to the chart database (2128).
#include <QPointer>
#include <memory>
#include <string>

#include "astro_kernel/chart/aspect_finder.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"

class QListWidget;
class QPushButton;

namespace pendrel {
class TFlickerFreePaintBox;
namespace platform {
class TCanvas;
}
}  // namespace pendrel

class TWW_Radix : public TQoraFontForm {
  Q_OBJECT

 public:
  // A chart was added to the chart database.
  static constexpr int kChartAddedMessage = 2128;

  explicit TWW_Radix(QWidget* parent = nullptr);
  ~TWW_Radix() override;

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The chart through the work chart, its aspects and both lists.
  void RecomputeWheelChart();
  void DrawWheelWindow(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void BitBtn1Click();  // "->Natal 1"
  void BitBtn2Click();  // "->Natal 2"
  void BitBtn3Click();  // positions to the table window
  void BitBtn4Click();  // aspects to the table window

  pendrel::TChartRec WheelChart;
  // Made when the window is shown, freed with it.
  std::unique_ptr<pendrel::TAspectList> WheelAspects;

  pendrel::TFlickerFreePaintBox* PaintBox1;
  QListWidget* ListBox1;
  QPushButton* BitBtn3;
  QListWidget* ListBox2;
  QPushButton* BitBtn4;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLists(QWidget* side);
};

namespace pendrel {

// The window made last by OpenChartWheelWindow (null once closed).
QPointer<TWW_Radix>& ChartWheelWindow();

// Makes a chart wheel window for the birth data and name (a copy of program
// chart 0 with them) in the main window's font, captioned
// "Карта : " + name, and shows it.
TWW_Radix* OpenChartWheelWindow(const TBirthData& birth_data, const std::string& name);

}  // namespace pendrel
