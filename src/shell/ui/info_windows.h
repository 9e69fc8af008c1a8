#pragma once
// Two small windows that follow the cursor of the main chart, both on top
// of the main window:
// - RUR_S18, the price-data information: the field values of the bar under
//   the cursor and a close-up of the bars around it; a new one each time,
//   freed when closed;
// - TWW_Current_Info ("Info"): the cursor moment as the local date and time
//   at an exchange location the user picks; one window for the run, shown
//   again when asked for.
#include <QFont>
#include <memory>
#include <string>

#include "foundation/ui/base_forms.h"

class QLabel;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class T_TZ;
namespace platform {
class TCanvas;
}
}  // namespace pendrel

class RUR_S18 : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_S18(QWidget* parent = nullptr);

  // The table whose price history is shown; set by the entry.
  pendrel::TFindDynamic* Table = nullptr;

  // 1351 (cursor moved) fills the grid; 1349 repaints the close-up.
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
  // The grid and the moment panel from the main chart's cursor.
  void ShowCursorBar();

  QTableWidget* StringGrid1;
  QLabel* Label1;  // "Окно"
  QSpinBox* SpinEdit1;
  QLabel* Panel3;
  pendrel::TFlickerFreePaintBox* PaintBox1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void PaintCloseUp(pendrel::platform::TCanvas& canvas);
};

class TWW_Current_Info : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TWW_Current_Info(QWidget* parent = nullptr);
  ~TWW_Current_Info() override;

  // The cursor moment handed in by the main window; 1e10 for none.
  double Moment = 1e10;
  // The exchange's zone history; none until one is loaded.
  const pendrel::T_TZ* Zone() const { return zone_.get(); }

  // Panel3: the local date and time of Moment in the zone, two blanks and
  // the zone's place; empty without a zone or when the zone has no period
  // at the moment.
  void Refresh();
  // "Exchange location": a zone file ("*.tz") from the program folder.
  void SpeedButton1Click();

  QLabel* Panel1;  // the main window's cursor text
  QLabel* Panel3;
  QToolButton* SpeedButton1;

 private:
  std::unique_ptr<pendrel::T_TZ> zone_;
};

namespace pendrel {

// "Price Data Information": a new window on the table with the main
// window's font, shown.
RUR_S18* ShowPriceDataInformation(TFindDynamic& table, const QFont& font);

// The one current information window, made on the first call as a window
// of `owner` (the main window).
TWW_Current_Info& CurrentInfoWindow(QWidget* owner = nullptr);
// "Current Information": that window shown and raised.
void ShowCurrentInformation(QWidget* owner = nullptr);
// From the main chart's mouse handler: the status text into the window and,
// while it is shown, the cursor moment (MainChartCursor()) with it.
void UpdateCurrentInformation(const std::string& status_text);

}  // namespace pendrel
