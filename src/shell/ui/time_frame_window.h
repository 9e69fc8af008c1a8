#pragma once
// The "Time Frame" window: the first and last moment of the program's
// per-bar table and its bar step, from which the number of dynamic bars
// follows. With loaded price data a new range also crops the price history
// to it. One window lives for the whole run; each use is one modal showing
// on the table the caller hands in, and the caller rebuilds what depends on
// the table after it closes.
#include <QFont>
#include <cstdint>

#include "foundation/ui/base_forms.h"

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace pendrel {
class TFindDynamic;
}

class RUR_IntervalN : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_IntervalN(QWidget* parent = nullptr);

  // Set by the entry before each showing.
  pendrel::TFindDynamic* Table = nullptr;

  // The tick list filled, the tick nearest to the history's bar step
  // selected, the bar count and the two moments shown.
  void FormShow();
  // "TMin" and "TMax": the moment through the chart-data dialog on chart 2.
  void BitBtn1Click();
  void BitBtn2Click();
  void ListBox1Click();
  // "Time Zone (Exchange location)".
  void SpeedButton1Click();
  // "Close": the step of the chosen tick, the bar count of the range, and
  // the window closes.
  void BitBtn3Click();

  QPushButton* BitBtn1;  // TMin
  QPushButton* BitBtn2;  // TMax
  QLabel* Label1;
  QListWidget* ListBox1;
  QToolButton* SpeedButton1;
  QPushButton* BitBtn3;  // Close
  QLabel* Panel1;        // the bar count
  QLabel* Panel2;        // the first moment
  QLabel* Panel3;        // the last moment

 private:
  void EditMoment(bool first);
  // The tick list's step into the history (the first tick without a choice).
  void TakeTickStep();
  // Snaps the range onto the history's step and, when it holds 2 to
  // 10,000,000 bars, takes it: with loaded data the history is cropped, the
  // table gets the range and a bar on both ends with its objects reset (or,
  // `keep_step`, the step kept); without data the step is kept.
  void ApplyRange(double first, double last, bool keep_step);
  // The new bar count into the table; the old one back when the records
  // cannot be had.
  void ApplyBarCount(std::int32_t bars);
  void RefreshPanels();
  void Finish(int result);
};

namespace pendrel {

// The one window, made on the first call as a window of `owner` (the main
// window), so it goes with it.
RUR_IntervalN& TimeFrameWindow(QWidget* owner = nullptr);
// The main window's "TMin / TMax": the window on the table, with the main
// window's font, at the mouse cursor, modally. The modal result.
int ShowTimeFrameWindow(TFindDynamic& table, const QFont& font, QWidget* owner = nullptr);

}  // namespace pendrel
