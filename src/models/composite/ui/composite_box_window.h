#pragma once
// The "Composite Box" window (RUR_S22NNN_SumNew3): the list of composite
// terms with their check marks and commands on the right, the weighted sum
// against its target with the buy/sell marks and the correlation on the
// left, the current term's distribution below. The computation is
// TCompositeBoxModel's; the window reads its controls into it, calls it and
// draws what it holds.
//
// The newer composite window makes one Box and hands it its table, profile,
// flip button, grid and "AutoOptimization" box; the shell's window
// registry makes one from the hand-over (table, profile, chart paint box,
// font). The Box's target comes from "Solutions/Target.out" (section
// "OUTPUT0") when it is made and goes back there when it is destroyed.
#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/ui/base_forms.h"
#include "models/composite/box/box_optimization.h"
#include "models/composite/box/composite_box.h"
#include "shell/ui/window_registry.h"

class QAbstractButton;
class QAbstractSlider;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QShowEvent;
class QSpinBox;
class QToolButton;
class QWidget;
class TCheckListBox;
class TNumInp;
class TS_S22NNN_SumNew3_Opt_WW;

namespace pendrel {
class TFlickerFreePaintBox;
namespace platform {
class TCanvas;
class TTimer;
}  // namespace platform
}  // namespace pendrel

// The mouse modes of the sum panel's tool row.
enum TBoxMouseMode : int {
  kBoxSelectMode = 0,
  kBoxZoomMode = 1,
  kBoxProfitMode = 2,
  kBoxZoomAndProfitMode = 3,
};

class RUR_S22NNN_SumNew3 : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  explicit RUR_S22NNN_SumNew3(QWidget* parent = nullptr);
  ~RUR_S22NNN_SumNew3() override;

  // The table, the profile, the chart's paint box and the font.
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  // Links the table and the profile; the series are made for its N.
  void SetContext(pendrel::TFindDynamic* table, pendrel::TPredictorProfile* profile);

  pendrel::TCompositeBoxModel& Box() { return box_; }
  pendrel::TCompositeBoxTerms& Terms() { return box_.Terms; }

  // What the composite window hands over (none until it exists).
  QPointer<QAbstractButton> OwnerFlip;
  QPointer<QWidget> OwnerGrid;
  QPointer<QCheckBox> OwnerAutoOptimize;
  QPointer<QWidget> MainChartPaintBox;
  // Its position is the JPEG quality of the report's pictures; without it
  // the report options' design value 90.
  QPointer<QAbstractSlider> PictureOptions;
  // The "Optimization" window the composite window owns; without one the
  // Box makes its own at the first run.
  QPointer<TS_S22NNN_SumNew3_Opt_WW> OptionsWindow;

  // The operations the composite window and the Box's own commands call.
  void RefreshTarget();
  void RecalculateSum();
  void ComputeBuySell();
  void ShowCorrelation(std::int32_t kind);
  void RefreshTermList();
  // Every term again for the current LBC; with the owner's
  // "AutoOptimization" checked and at least 2 terms, an optimisation run.
  void RecomputeAllTerms();
  // The options window's method on its interval (nothing with fewer than
  // 2 terms or while a run goes on).
  void RunOptimization();
  // Whether an optimisation or a back test is running: the Box then
  // refuses to close and to start another of the same.
  bool Optimizing() const { return optimizing_; }
  bool BackTesting() const { return back_testing_; }
  void SumToStrategyElement(const std::string& name, std::uint32_t colour, std::int32_t width);

  // Handlers, public so that tests drive them as the buttons do; the older
  // Box (RUR_S22NNN_SumNew1) has its own form of the virtual ones.
  void TargetClick();
  void DeleteTermClick();
  void ClearAllTermsClick();
  void DeleteUncheckedClick();
  void KeepFirstClick();
  void RangeByWeightsClick();
  void RandomizeClick();
  virtual void RandomizeWeightsClick();
  // "Optimize": the options window next to the mouse, then the run on OK.
  virtual void OptimizeClick();
  // The pop-up menu: one selection pass on a Box interval kind (B, A+B, A,
  // the "$" interval), the profit pass on the "$" interval, the weights on
  // the training interval.
  virtual void OptimizeCorrelationClick(std::int32_t box_kind);
  virtual void OptimizeProfitClick();
  virtual void SimpleOptimizationClick();
  // "BT": the back test in a new "Back Testing" window.
  void BitBtn15Click();
  void OpenTermListClick();
  // The term list of the file (and its target, when it keeps one) in place
  // of the Box's terms, with the progress bar.
  void LoadTermList(const std::string& file_name);
  // The terms and target as a term-list file without section prefix; false
  // when it cannot be written.
  bool SaveTermList(const std::string& file_name) const;
  void AddTermListClick();
  void SaveTermListClick();
  void SaveTemplateClick();
  virtual void EventsToClipboardClick();
  void SpreadsheetClick();
  void PictureClick();
  void InfoClick();
  void StrategyElementClick();
  void ChartClick();
  void ReportClick();
  // Writes the report for the chosen name; false, with the user told which
  // file, when a page or picture cannot be written.
  bool WriteReport(const std::string& chosen);
  void ZoomButton(pendrel::TViewStep step);
  virtual void TimerTick();

  // The sum panel's mouse, in its pixels.
  void SumPanelPress(int x, int y);
  void SumPanelMove(int x, int y);
  void SumPanelRelease(int x, int y);

  // Draws into any canvas, as the window, its pictures and the printer do.
  // `watermark`: the program's watermark at the bottom (report pictures).
  void DrawSumPanel(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                    bool profit_band, bool watermark = false);
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // Right: "Composite Terms".
  QGroupBox* GroupBox1;
  TCheckListBox* CheckListBox1;  // the terms, in "QoraFont"
  QPushButton* BitBtn1;          // "Delete Composite Term"
  QPushButton* BitBtn3;          // "Delete unchecked terms"
  QPushButton* BitBtn2;          // "Clear All Terms"
  QPushButton* BitBtn4;          // "Range Terms by Weights"
  QPushButton* BitBtn5;          // "Open Composite Terms List File"
  QPushButton* BitBtn6;          // "Add Composite Terms List File"
  QPushButton* BitBtn7;          // "Save Composite Terms List File"
  QPushButton* BitBtn8;          // "Save as Template"
  QPushButton* BitBtn9;          // "Events to Clipboard (as FAM model)"
  QPushButton* BitBtn10;         // the spreadsheet export
  QPushButton* BitBtn15;         // "BT"
  QWidget* Panel5;               // holds "Keep first"
  QPushButton* BitBtn11;         // "Keep first"
  QSpinBox* SpinEdit2;           // 1..10000, 20
  QLabel* Label3;                // "from N only"
  QCheckBox* CheckBox2;          // "Term"
  // Whether the terms are recalculated when the LBC moves; the newer
  // composite window enables it exactly while its own switch for that is
  // on, and recalculates the Box only with both checked.
  QCheckBox* CheckBoxLbc;
  QProgressBar* ProgressBar1;
  QToolButton* SpeedButton14;  // "Chart"
  QLabel* Panel2;              // the term count
  QComboBox* ComboBox1;        // "A" .. "$"
  QLabel* Panel3;              // the correlation
  QGroupBox* GroupBox3;        // "Optimization/Target for Composite Box"
  QPushButton* BitBtn12;       // "Optimize"
  QPushButton* BitBtn13;       // "Randomize"
  QLabel* Panel4;              // the target's caption
  QPushButton* BitBtn14;       // "Target"
  // Left: "Sum (Black line)".
  QGroupBox* GroupBox2;
  QLabel* Label1;  // "Smooth"
  QSpinBox* SpinEdit1;
  QLabel* Label2;                            // "Min Swing"
  TNumInp* NumInp1;                          // 2..90 per cent
  QPushButton* BitBtn16;                     // "OK"
  QCheckBox* CheckBox1;                      // "Buy/Sell Points"
  pendrel::TFlickerFreePaintBox* PaintBox3;  // the result strip
  QToolButton* SpeedButton1;                 // select
  QToolButton* SpeedButton2;                 // zoom
  QToolButton* SpeedButton3;                 // "$"
  QToolButton* SpeedButton4;                 // "$" with zoom
  QToolButton* SpeedButton5;                 // full view
  QToolButton* SpeedButton6;                 // zoom out
  QToolButton* SpeedButton7;                 // zoom in
  QToolButton* SpeedButton8;                 // shift left
  QToolButton* SpeedButton9;                 // shift right
  QToolButton* SpeedButton10;                // picture export
  QToolButton* SpeedButton11;                // "Inf"
  QPushButton* BitBtn17;                     // "Composite Report"
  QToolButton* SpeedButton12;                // strategy element
  pendrel::TFlickerFreePaintBox* PaintBox1;  // the sum panel
  QGroupBox* GroupBox4;                      // "Term Composite"
  pendrel::TFlickerFreePaintBox* PaintBox2;  // the term panel
  QLabel* Panel6;                            // the term's index and algorithm
  QMenu* PopupMenu1;
  pendrel::platform::TTimer* Timer1;

 protected:
  // The Box of the generation that `rules` name; the older one finishes its
  // form in its own constructor.
  RUR_S22NNN_SumNew3(QWidget* parent, const pendrel::TCompositeBoxRules& rules);
  // The older Box keeps its target in no file.
  bool keeps_target_file_ = true;
  // The older Box's report pictures of the sum carry the watermark.
  bool report_watermark_ = false;
  // Where "Open" starts; the older Box names none.
  std::string open_folder_;
  // A run holds the terms and the sum: the Box and its owner stay open.
  bool optimizing_ = false;
  void ReadControls();
  void TermsChanged(bool repaint_panels);
  void RepaintAll();
  pendrel::TFindDynamic* table_ = nullptr;
  pendrel::TPredictorProfile* profile_ = nullptr;

  void closeEvent(QCloseEvent* event) override;
  // Every show: the report button by the arguments, the whole view, the
  // "$" interval from the LBC and the target again.
  void showEvent(QShowEvent* event) override;

 private:
  void BuildTermsGroup();
  void BuildOptimizationGroup();
  void BuildSumGroup();
  void BuildToolRow(QWidget* row);
  void BuildTermGroup();
  void SetRussianCaptions();
  TBoxMouseMode MouseMode() const;
  pendrel::TCompositeBoxTerm* CurrentTerm();
  void RepaintMainChart();
  void DrawRubberBand();
  void SaveTarget() const;
  void ShowPanels();

  pendrel::TCompositeBoxModel box_;
  QPoint drag_start_{-1000, 0};
  QPoint drag_end_{-1000, 0};
  bool refreshing_list_ = false;
  bool back_testing_ = false;
  // The optimiser, with the hooks that show its progress on this window.
  pendrel::TBoxOptimizer Optimizer();
  TS_S22NNN_SumNew3_Opt_WW* Options();
  // Runs `run` unless a run goes on, with the controls read first.
  void Optimize(const std::function<void(pendrel::TBoxOptimizer&)>& run);
};

namespace pendrel {

// Registers the window class "RUR_S22NNN_SumNew3"; a Box made by name takes
// the hand-over and shows its whole table.
void RegisterCompositeBoxWindow();

}  // namespace pendrel
