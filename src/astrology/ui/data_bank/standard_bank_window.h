#pragma once
// "Data Base": the charts of the standard data bank with a tick box each,
// ticked by hand, all at once, inverted or by the category criteria in the
// chart names; "Get selected charts" hands the ticked charts' records to
// the caller. Opened modally by ShowStandardDataBank.
#include <array>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "foundation/ui/base_forms.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;
class TCheckListBox;

namespace pendrel::platform {
class TTimer;
}

class TWW_Standard_DB : public TQoraFontForm {
  Q_OBJECT

 public:
  // `result` receives the ticked charts on "Get selected charts".
  explicit TWW_Standard_DB(std::vector<pendrel::TChartDbRecord>& result, QWidget* parent = nullptr);

  // The Russian captions and the bank's charts, unticked.
  void FormShow();
  void UpdateSelectionCounts();
  void BitBtn1Click();  // select by criteria
  void BitBtn2Click();  // unselect by criteria
  void BitBtn3Click();  // select all
  void BitBtn4Click();  // unselect all
  void BitBtn5Click();  // inverse
  void BitBtn6Click();  // "Get selected charts"
  void Timer1Timer();

  int TickedCount() const { return ticked_; }

  QGroupBox* GroupBox1;  // "Select Chart"
  QGroupBox* GroupBox2;  // "All Charts"
  TCheckListBox* CheckListBox1;
  QGroupBox* GroupBox3;  // "Select by criteria"
  TCheckListBox* CheckListBox2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QPushButton* BitBtn6;
  QPushButton* BitBtn7;
  QStatusBar* StatusBar1;
  std::array<QLabel*, 3> StatusPanels{};
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildChartsBox();
  void BuildCriteriaBox();
  void MarkByCriteria(bool tick);
  // Sets every row's tick by `rule`, the gauge following.
  template <typename Rule>
  void SetEveryTick(Rule rule);

  std::vector<pendrel::TChartDbRecord>& result_;
  std::vector<std::string> names_;
  int ticked_ = 0;
  bool shown_ = false;
};

namespace pendrel {

// Without the standard data bank nothing happens. Otherwise the window, in
// the main window's font, shown modally; `list` gains copies of the ticked
// charts' records in file order when the user takes them, and is left
// alone otherwise.
void ShowStandardDataBank(std::vector<TChartDbRecord>& list);

}  // namespace pendrel
