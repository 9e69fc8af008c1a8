#pragma once
// "Multi Search" (TS_ListSearch): scores a list of natal charts against one
// transit moment with the main window's formula model. For every chart the
// model's events (transits at the moment to that chart) are counted and the
// formula of the ZezudUvovuv page's edit over the counts gives the chart's
// weight W; the charts whose W is neither 0 nor missing are listed with a
// weight bar, and a chosen line shows the occurrences behind its score.
//
// The natal list is filled from chart files through "Load from File ..."
// (TDDSocio_AddList_24) or one chart at a time in the chart-data dialog,
// and saved as a ".QRN" chart file; the transit moment is set in the
// chart-data dialog. "Tools" > "Multi-Search" makes a new window each time,
// handing it the model, the formula edit, the per-bar table and its range;
// the window stays on top and frees itself on close or on 1352. A search
// or a load lets the event loop run after each chart; a close asked for
// meanwhile ends the loop after its current chart and closes the window
// once the loop has returned.
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "astrology/search/multi_search.h"
#include "foundation/chart/chart_record.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/ui/base_forms.h"
#include "shell/ui/window_registry.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QSplitter;
class QToolButton;
class QPainter;

namespace pendrel {
class TEventsList;
class TFindDynamic;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TS_ListSearch : public TAjustXYForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TS_ListSearch";

  explicit TS_ListSearch(QWidget* parent = nullptr);
  ~TS_ListSearch() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // Each first showing: an empty natal list and result list, "Calculate"
  // off, T the middle of the view, the work chart a copy of chart 0.
  void FormShow();
  void Timer1Timer();
  void BitBtn4NatClick();      // "Download Natal charts"
  void BitBtnPLusClick();      // "Add one Natal Chart"
  void BitBtnClearClick();     // "Clear"
  void BitBtn4Click();         // "Save list of Natal Charts"
  void BitBtn4TransitClick();  // "Transit"
  void BitBtn2Click();         // "Calculate"
  void SpeedButton3Click();    // "Range"
  void ListBox3Click();        // the details of the chosen line

  void RefreshNatalListBox();
  void ResetNatalWeights();
  void FreeNatalList();
  // Line `index` of the result list into `rect`.
  void DrawNatalResultItem(QPainter& painter, const QRect& rect, int index) const;
  // A search or a load is running.
  bool Busy() const { return busy_; }

  pendrel::TEventsList* EventsModel = nullptr;
  QPointer<QLineEdit> FormulaEdit;
  pendrel::TFindDynamic* FindDynamic = nullptr;
  double ViewStart = 0;
  double ViewEnd = 0;
  double TransitMoment = 0;
  std::vector<pendrel::TNatal_Info> NatalList;
  // Text = the chart's name, value = W, tag = its index in NatalList.
  pendrel::TQoraDoubleAndStringList Results;
  double MinWeight = 1e25;
  double MaxWeight = -1e25;
  pendrel::TChartRec WorkChart;

  QGroupBox* GroupBox1;  // "Step #1: Natal Charts"
  QListWidget* ListBox1;
  QProgressBar* ProgressBar1;
  QToolButton* BitBtn4Nat;
  QToolButton* BitBtnPLus;
  QToolButton* BitBtnClear;
  QToolButton* BitBtn1;
  QGroupBox* GroupBox2;  // "Step #2: Transit"
  QLabel* Panel5;        // the transit moment
  QPushButton* BitBtn4Transit;
  QPushButton* BitBtn2;
  QGroupBox* GroupBox3;  // "Results"
  QListWidget* ListBox3;
  QToolButton* SpeedButton3;
  QSplitter* Splitter1;
  QGroupBox* GroupBox4;  // "Details"
  QListWidget* ListBox4;
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QGroupBox* BuildNatalColumn();
  QGroupBox* BuildTransitColumn();
  QSplitter* BuildResultsPart();
  std::string Formula() const;
  pendrel::TNatalSearch Search() const;
  void ShowTransitMoment();
  void ClearResults();
  // The result list refilled from Results.
  void ListResults();
  void AppendNatal(const pendrel::TChartDbRecord& record);

  bool shown_ = false;
  bool busy_ = false;
  // A close came while a loop ran: the loop stops after its chart and the
  // window closes when it has returned.
  bool close_pending_ = false;
};

namespace pendrel {

// Registers "TS_ListSearch" for the main window's "Multi-Search".
void RegisterMultiSearchWindow();

}  // namespace pendrel
