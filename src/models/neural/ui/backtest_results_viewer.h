#pragma once
// The back-testing results viewer TWWPD_NN_BT_View ("BackTesting
// Result"): the per-step outcomes of one output, criterion and model part
// for every model with their +/- statistics and averages, the ranking
// report, the model:outputs table, the forecasts, the hour balance
// ("Natural Cycles") and the variance of one model's combinations over a
// chosen part of the steps. It saves and reopens the record as a results
// file and writes HTML and text exports. It never runs anything itself.
//
// The progress window shows a run's record through ShowBackTestingViewer;
// the main window's command makes the window by class name, and then the
// window holds an empty record of its own until a results file is opened.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/ui/base_forms.h"
#include "models/neural/backtest/variance_analysis.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TCheckListBox;
class TNetPageViewer;

namespace pendrel {
class TBTPaintBox;
class TBack_Testing_Info;
class TFindDynamic;
namespace platform {
class TCanvas;
}
}  // namespace pendrel

class TWWPD_NN_BT_View : public TAjustXYForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TWWPD_NN_BT_View";

  explicit TWWPD_NN_BT_View(QWidget* parent = nullptr);
  ~TWWPD_NN_BT_View() override;

  // The record and the per-bar table (neither owned).
  void SetRecord(pendrel::TBack_Testing_Info* info, pendrel::TFindDynamic* table);
  // The main window's command: an empty record of the window's own.
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  pendrel::TBack_Testing_Info* Record() const { return info_; }

  void ShowBackTestingResults();
  void BuildResultGrids();
  void WriteRankingReport();
  // False when the file could not be written.
  bool WriteResultsHtml(const std::string& file_name);
  void RecountVariancePage();
  void FillHourHistogram();

  // Handlers; a cancelled file dialog changes nothing.
  void BitBtnWriteClick();  // also "Backup"
  void BitBtnReadClick();
  void BitBtn1Click();  // "HTML"
  void BitBtn4Click();  // Detailed Report text
  void BitBtn5Click();  // Forecast text
  void SpeedButton1Click();
  void BitBtn2Click();  // the PZ balance as text
  void PageChanged();
  // The interval strip: a drag selects steps, the spin button moves them.
  void StripMouseDown(int x);
  void StripMouseMove(Qt::MouseButtons buttons, int x);
  void StripMouseUp(int x);
  void MoveSelection(int by);

  void PaintDiagram(pendrel::platform::TCanvas& canvas, int width, int height);
  void PaintStrip(pendrel::platform::TCanvas& canvas, int width, int height);
  void PaintBalance(pendrel::platform::TCanvas& canvas, int width, int height);
  void PaintHours(pendrel::platform::TCanvas& canvas, int width, int height);
  // The percentage under x of the diagram, "%6.3f%".
  std::string DiagramPercentText(int x, int width) const;

  // The top bar.
  QPushButton* BitBtnWrite;
  QPushButton* BitBtnRead;
  QPushButton* BitBtnBackup;
  QPushButton* BitBtn1;  // "HTML"
  QScrollBar* ScrollBar1;
  // The selection bar.
  QComboBox* ComboBox1;  // outputs
  QLabel* Label1;        // "Criteria"
  QComboBox* ComboBox2;  // criteria
  QComboBox* ComboBox3;  // "Neural Net", "Linear Model"
  QLabel* Image1;
  QTabWidget* PageControl11;
  // "Detailed Report"
  QTableWidget* StringGrid1;
  QPushButton* BitBtn4;
  QLabel* Panel4;
  QLabel* Panel3;
  QLabel* Panel12;
  // "Statistic Report"
  TNetPageViewer* WebBrowser1;
  // "Model:Outputs"
  QTableWidget* StringGrid2;
  QToolButton* SpeedButton1;
  QCheckBox* CheckBox1;  // "Point +/- stat"
  QCheckBox* CheckBox2;  // "Point Correlation"
  // "Natural Cycles"
  QComboBox* ComboBox4;  // "Time"
  QComboBox* ComboBox5;  // the model
  pendrel::TBTPaintBox* PaintBox1;
  // "Variance"
  QComboBox* ComboBox6;  // the model
  QCheckBox* CheckBox3;  // "Neural Net"
  QCheckBox* CheckBox4;  // "Linear"
  QSpinBox* SpinEditMin;
  QSpinBox* SpinEditMax;
  QLabel* Panel9;
  QLabel* Panel14;
  TCheckListBox* CheckListBox1;
  QTabWidget* PageControl2;  // "All", "First %X", "Selected", "Time"
  QSpinBox* SpinEditLBC;     // "Sample Size"
  QPlainTextEdit* Memo2;     // excluded hours
  QPushButton* BitBtn3;      // "OK"
  QTabWidget* PageControl1;  // "Diagram", "Table", "PZ"
  pendrel::TBTPaintBox* PaintBox2;
  QGroupBox* GroupBoxInterval;
  pendrel::TBTPaintBox* PaintBox3;
  QToolButton* SpinButtonUp;
  QToolButton* SpinButtonDown;
  QListWidget* Memo1;
  pendrel::TBTPaintBox* PaintBox4;
  QSpinBox* SpinEdit1;  // "Smooth"
  QPushButton* BitBtn2;
  // "Forecast"
  QTableWidget* StringGrid1A;
  QPushButton* BitBtn5;

  // What the variance page and the hour page hold.
  std::vector<pendrel::TVarianceEntry> VarianceEntries;
  pendrel::TQoraDoubleList Balance;
  pendrel::TQoraDoubleList HourBalance;
  std::vector<std::string> RankingLines;
  // The steps' time range and the selected steps.
  double FirstMoment = 1000000;
  double LastMoment = -100000;
  std::int32_t FirstStep = 100000000;
  std::int32_t LastStep = -10000000;
  std::int32_t SelectedFirst = 0;
  std::int32_t SelectedLast = 0;

 private:
  QWidget* BuildTopBar();
  QWidget* BuildSelectionBar();
  QWidget* BuildDetailedPage();
  QWidget* BuildModelOutputsPage();
  QWidget* BuildNaturalCyclesPage();
  QWidget* BuildVariancePage();
  QWidget* BuildVarianceControls();
  QWidget* BuildForecastPage();
  void FillGrid(QTableWidget* grid, const std::vector<std::vector<std::string>>& cells);
  bool WriteTextExport(QTableWidget* grid, bool detailed);
  std::int32_t StripStep(int x) const;
  // The strip's and the diagram's plot rectangles.
  static void PlotRect(int width, int height, double bottom_share, int& left, int& top, int& right,
                       int& bottom);

  pendrel::TBack_Testing_Info* info_ = nullptr;
  pendrel::TFindDynamic* table_ = nullptr;
  std::unique_ptr<pendrel::TBack_Testing_Info> own_record_;
  bool filling_ = false;
  int drag_start_ = -10000;
  int drag_end_ = -10000;
};

namespace pendrel {

// Shows the record modally in a new viewer (the progress window's "View").
void ShowBackTestingViewer(TBack_Testing_Info& info, TFindDynamic& table, QWidget* owner = nullptr);

}  // namespace pendrel
