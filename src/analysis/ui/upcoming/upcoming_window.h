#pragma once
// "Upcoming Events": the trader chooses a set of astro events, runs the
// upcoming-events statistics over the main price history and reads the
// dates on which the effective events occur next, each with its event and
// effect; the ranked list of effective events; an HTML report, a
// spreadsheet and a calendar file for the companion calendar program; the
// events handed to the program's events clipboard; and, in back testing,
// the trading result of the events' signals after the learning border.
//
// The main window's "Upcoming Events" (menu item and tool button) makes a
// new one each time through the window registry, with its font, per-bar
// table and LBC profile. A running calculation serves the event queue
// after each event: meanwhile the window refuses to close and a second
// "Calculate" starts nothing.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/upcoming/upcoming_reports.h"
#include "analysis/upcoming/upcoming_statistics.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"
#include "shell/ui/window_registry.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPainter;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TCheckListBox;
class TFFr_Economic;
class THEditMask;
class TNumInp;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
}  // namespace pendrel

class TWWPD_Upcoming1 : public TAjustXYForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TWWPD_Upcoming1";

  explicit TWWPD_Upcoming1(QWidget* parent = nullptr);
  ~TWWPD_Upcoming1() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  // The computation the window owns: its events, effects and occurrences.
  pendrel::TPredictorProfile* Profile = nullptr;
  pendrel::TUpcomingStatistics Stats{nullptr, [this] { return LbcMoment(); }};
  std::vector<pendrel::T1_BSS> Trades;
  // One colour per table row.
  pendrel::TQoraIntegerList RowColors;

  bool Calculating() const { return calculating_; }
  // The learning border's moment; 1e10 without a profile.
  double LbcMoment() const;

  void FormShow();
  // "Calculate", "Break", "OK" and "Stat".
  void SpeedButton1Click();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn4Click();
  // The event sets of "Model".
  void LoadActiveDegrees();
  void LoadPtolemyAspects();
  void RulersDetrimentsTermsFacesClick();
  void ManuallyClick();
  // Every item a yes/no event, the list and its count shown, the table
  // hidden.
  void RefreshEventList();
  // The table of the occurrences, shown when there is one.
  void FillOccurrenceGrid();
  void StringGrid1DrawCell(QPainter& painter, const QRect& rect, int column, int row) const;
  void StringGrid1SelectCell(int row);
  // The events clipboard: every event with its orb, or the important ones.
  void BitBtn5Click();
  void BitBtn6Click();
  // "Max Training Interval=".
  void SpeedButton4Click();
  // "Report": "HTML file" and "Excel file"; the calendar button.
  void HtmlFileClick();
  void ExcelFileClick();
  void SpeedButton5Click();
  // The profit test and its diagram.
  void BitBtn3Click();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, int width, int height) const;
  void ComboBox1Change();
  void TrackBar1Change();

  QTabWidget* PageControl1;
  // "Data"
  QToolButton* SpeedButton1;  // "Calculate"
  QToolButton* SpeedButton2;  // "Model"
  QToolButton* SpeedButton3;  // "Report"
  QToolButton* SpeedButton5;  // "Calendar"
  QPushButton* BitBtn1;       // "Break"
  QSlider* TrackBar1;         // bias between "more Up" and "more Down"
  QTableWidget* StringGrid1;
  QLabel* Panel8;
  QLabel* Panel5;
  QProgressBar* ProgressBar1;
  // "Options"
  QSpinBox* SpinEdit1;  // "Min effect (simple statistic)"
  QSpinBox* SpinEdit3;  // "Min SAMPLE SIZE"
  TNumInp* NumInp1;     // "Chis square (Chi sq. criteria) ="
  QSpinBox* SpinEdit4;  // "Apply chi sq. criteria if SAMPLE SIZE >"
  TNumInp* NumInp2;     // "Probability ="
  TCheckListBox* CheckListBox1;
  TNumInp* NumInp3;      // "Critical TR"
  TNumInp* NumInp4;      // "Critical C-C"
  QSlider* TrackBar2;    // ratio factor between "Less" and "More"
  QPushButton* BitBtn2;  // "OK"
  QPushButton* BitBtn4;  // "Stat"
  QLabel* Panel9;
  QLabel* Panel10;
  QComboBox* ComboBox1;  // "Final", "Back Testing (calculates up to LBC) "
  QLabel* Panel6;        // "Max Training Interval="
  QToolButton* SpeedButton4;
  QWidget* Panel7;  // hidden: the interval before and after culmination
  QSpinBox* SpinEdit2;
  // "Model"
  QListWidget* ListBox2;  // "All Events"
  QPushButton* BitBtn5;
  QListWidget* ListBox3;  // "Most Important Events"
  QPushButton* BitBtn6;
  QComboBox* ComboBox4;
  QLabel* LabelOrb;
  THEditMask* HEditMask1;  // "Orb="
  QLabel* Panel2;
  // "Profit"
  QWidget* ProfitPage;
  QTabWidget* PageControl2;
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QPushButton* BitBtn3;  // "Calculate"
  QComboBox* ComboBox2;  // "Subsequent scheme", "Squared Overnight"
  TFFr_Economic* FFr_Economic1;
  QComboBox* ComboBox3;  // "1", "2"
  // The menus of "Model" and "Report".
  QMenu* PopupMenu1;
  QMenu* PopupMenu2;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildDataPage();
  QWidget* BuildOptionsPage();
  QWidget* BuildModelPage();
  QWidget* BuildProfitPage();
  void BuildMenus();
  // The settings of the "Options" tab and the bias into the statistics.
  void ReadSettings();
  // Events replaced by those of `chosen` that have a yes/no form.
  void TakeChosenEvents(const pendrel::TEvList& chosen);
  void ShowTrainingInterval();
  int ProfitTabIndex() const;

  bool shown_ = false;
  bool calculating_ = false;
};

namespace pendrel {

// Registers the window class, through which the main window's "Upcoming
// Events" opens it.
void RegisterUpcomingEventsWindow();

}  // namespace pendrel
