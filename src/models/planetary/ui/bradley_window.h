#pragma once
// The Bradley barometer window TBradley_New_PD ("Bradley Barometer"): a
// model window on one Bradley term model (a list of astro events sorted
// into terms, each term weighted). The weighted sum of the terms over the
// per-bar table is the barometer, its bar-to-bar change the speed. The
// window lists one term panel per term (use switch and weight track bar),
// opens models through the model index, saves them as ".brd" files, shows
// them in the term editor, and exports the barometer as a table or as
// strategy curves; it keeps its service panel on the main window.
//
// The main window opens it from "Bradley Barometer" and from 1404 with 100
// (a model of the events clipboard, handed over through the transfer file).
// The model is made when the window is first shown and freed when it
// closes; while training runs (`Running`) the window refuses to close.
#include <QPixmap>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "models/planetary/bradley_training.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/strategy_elements.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class TFrame_Stock_Index;
class TShape;
class TTermPanel1;
class TWBradley_New_Edit;

namespace pendrel {
class TBradleyTEvList;
class TFlickerFreePaintBox;
struct TBoxMouse;
}  // namespace pendrel

// A colour grid that tells its owner when the user picks a cell.
class TBradleyColorGrid : public TColorGrid {
  Q_OBJECT
 public:
  using TColorGrid::TColorGrid;
  std::function<void()> OnChange;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class TBradley_New_PD : public TPredictorForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TBradley_New_PD";
  // The Bradley term model changed (first argument 0..3, see UserMessage),
  // and the term panels' controls are to be brought up to date.
  static constexpr int kTermModelMessage = 1381;
  static constexpr int kTermPanelControlsMessage = 5120;

  explicit TBradley_New_PD(QWidget* parent = nullptr);
  ~TBradley_New_PD() override;

  // The main window's links; the view is the whole table.
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  // The barometer (and what the display switches add) on the main chart:
  // by table bar over the main chart's bars, or by price bar when the chart
  // runs bar by bar; nothing before a calculation.
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  void CreateServePanel() override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The colour of ColorGrid1 as the window's line colour, on InfoShape and
  // on the service panel.
  void ApplyLineColor();
  // The term panels' weights and use switches into the model, then the
  // barometer over the last SpinEdit7 bars, smoothed and inverted as set;
  // the own box repaints, the main chart too unless `defer_chart` (a
  // track-bar move leaves that to Timer2).
  void RecomputeBarometer(bool defer_chart = false);
  // Calculate: every event at every bar, then the barometer.
  void CalculateClick();
  void MarkEventsInView();
  // Open through the model index; OpenModelFile opens one file.
  void OpenClick();
  void OpenModelFile(const std::string& file_name);
  void EditClick();
  void SaveClick();
  void SaveAsClick();
  void TableExportClick();
  void StrategyExportClick();
  void BuildTermPanels();
  void FreeTermPanels();
  void UpdateTermPanelControls();
  void Timer1Timer();
  void Timer2Timer();

  // ---- training (the target panel)
  // The frame's choice laid onto the table's bars; false, nothing changed,
  // when it cannot be computed.
  bool RecomputeTarget();
  // SpeedButton12: the panel shown (training allowed) or hidden (a run
  // stops).
  void TargetPanelClick();
  // BitBtnOpt: Start, or Stop while a run goes on.
  void StartClick();
  // One step at a bar drawn from ProgramRandom().
  void TrainStep();
  void EvaluateCorrelations();
  // BitBtnRandomize: every event weight 0.
  void ResetWeights();
  void BackupEventWeights();
  void RestoreEventWeights();
  void UndoClick();
  void CommitteeClick();
  // The barometer as a strategy curve; false when no slot is free.
  bool AddCommitteeCurve(const std::string& caption, pendrel::platform::TColor color,
                         std::int32_t width);
  void DrawCorrelationChart(pendrel::platform::TCanvas& canvas, const QRect& box);
  // The training interval's last bar (the LBC's table bar) and the price
  // bars the training length counts.
  std::int32_t TrainingEndBar() const;
  std::int32_t TrainingLength() const;

  // ---- the own chart box
  void DrawBox(pendrel::platform::TCanvas& canvas, const QRect& box);
  void DrawTurningPoints(pendrel::platform::TCanvas& canvas, const pendrel::TRect& pane,
                         std::int32_t first, std::int32_t last, double first_x, double last_x);
  // The view buttons (whole, widen, narrow, later, earlier).
  void MoveViewClick(pendrel::TRangeStep move);
  // A new view: its moments, the in-view marks, both charts repainted.
  void SetView(std::int32_t first, std::int32_t last);
  void BoxMouseDown(const pendrel::TBoxMouse& mouse);
  void BoxMouseMove(const pendrel::TBoxMouse& mouse);
  void BoxMouseUp(const pendrel::TBoxMouse& mouse);

  // ---- controls
  QToolButton* SpeedButton1;   // "Open"
  QToolButton* SpeedButton2;   // "Edit"
  QToolButton* SpeedButton3;   // Save
  QToolButton* SpeedButton13;  // Save As
  QPushButton* BitBtn1;        // "Calculate"
  QCheckBox* CheckBoxDerive;
  QCheckBox* CheckBoxInverse;
  QCheckBox* CheckBoxTurnPoints;
  QCheckBox* CheckBoxZones;
  QSpinBox* SpinEdit7;  // "View Last" ... "ticks"
  QPushButton* BitBtn2;
  QTabWidget* PageControl1;
  QScrollArea* ScrollBox1;
  QWidget* ScrollBoxContents;
  QSpinBox* SpinEdit1;
  TBradleyColorGrid* ColorGrid1;
  QCheckBox* CheckBoxColored;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit3;
  TBradleyColorGrid* ColorGrid2;
  QSpinBox* SpinEdit4;
  QWidget* Panel1;       // the top tool row, hidden with the target panel
  QGroupBox* GroupBox4;  // "Target"
  TFrame_Stock_Index* Frame_Stock_Index1;
  QComboBox* ComboBox1;  // "Stop"
  QSpinBox* SpinEdit5;   // "Epochs"
  QLabel* LabelEpochs;
  QSpinBox* SpinEdit6;  // "Correlation" ... "%"
  QLabel* LabelCorrelation;
  QLabel* LabelPercent;
  QComboBox* ComboBox2;  // "Optimize"
  QSpinBox* SpinEdit8;   // ... "bars"
  QLabel* LabelBars;
  QCheckBox* CheckBoxTarget;  // "Show Target"
  QPushButton* BitBtnOpt;     // "Start!" / "Stop!"
  QPushButton* BitBtnRandomize;
  QLabel* Label7;        // training correlation
  QLabel* Label12;       // test correlation
  QGroupBox* GroupBox5;  // "Correlation"
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QPushButton* BitBtn4;  // "Committee"
  QSpinBox* SpinEdit9;   // "Intervals"
  QSpinBox* SpinEdit10;  // "Min"
  QPushButton* BitBtn3;  // "Hide"
  QProgressBar* Gauge1;
  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox1;
  TShape* InfoShape;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton8;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton9;
  QToolButton* SpeedButton10;
  QToolButton* SpeedButton11;
  QToolButton* SpeedButtonExel;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton12;
  QToolButton* Button1;  // "Undo"
  QProgressBar* ProgressBar1;
  QStatusBar* StatusBar1;
  QTimer* Timer1;
  QTimer* Timer2;
  std::array<QPixmap, 2> ImageList1;

  // ---- fields
  std::unique_ptr<pendrel::TBradleyTEvList> Model;
  QPointer<TWBradley_New_Edit> Editor;
  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  pendrel::TPrice_Ev_TTime_Set* PriceEvents = nullptr;
  std::int32_t ViewFirst = 1;
  std::int32_t ViewLast = 1;
  double ViewFirstTime = 0;
  double ViewLastTime = 0;
  std::vector<std::unique_ptr<TTermPanel1>> TermPanels;
  std::string ModelName = "Bradley Barometer";
  // A model file opened when the window is first shown (1404's hand-over).
  std::string OpenFile;
  // Per table bar 1..N (index 0 unused), 1e10 where there is none.
  std::vector<double> Target;
  pendrel::TQoraDoubleList TrainHistory;
  pendrel::TQoraDoubleList TestHistory;
  double TrainCorr = 1e10;
  double TestCorr = 1e10;
  std::int32_t TrainStart = 1;
  // The items' learning entries of the run under way.
  pendrel::TTrainingTable TrainingTable;
  std::uint8_t StopRequest = 0;
  std::uint8_t Running = 0;
  std::int32_t WeightsReset = 0;
  std::uint8_t ChartChanged = 0;
  // The animation control the model index runs while it reads a folder.
  QPointer<QWidget> Animation;
  // The barometer pane of the own box, and the mouse's drag state: press
  // point, current point (x -10000: no rectangle), the moment pressed on
  // (1e10: no pan), the view's span then, and whether a rubber band shows.
  pendrel::TRect PaneRect;
  QPoint DownPoint{-10000, -10000};
  QPoint CurrentPoint{-10000, -10000};
  double DownMoment = 1e10;
  double DownSpan = 0;
  bool RubberBand = false;
  // The main window's bars shown (table bars and price bars), as the
  // links give them.
  const std::int32_t* MainFirstBar = nullptr;
  const std::int32_t* MainLastBar = nullptr;
  const std::int32_t* MainFirstPriceBar = nullptr;
  const std::int32_t* MainLastPriceBar = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The own box's mouse.

 private:
  void BuildToolBar();
  void BuildTermsPage();
  void BuildOptionsPage();
  void BuildTargetPanel();
  void BuildTrainingControls(QWidget* panel);
  void DrawSeries(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r,
                  const pendrel::TQoraDoubleList& series, std::int32_t first, std::int32_t last,
                  pendrel::platform::TColor color, int width) const;
  // The barometer with the result-line pen: a plain line, or with "Colored
  // Style" bars from the base level with marks across their ends.
  void DrawBarometer(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r,
                     const pendrel::TQoraDoubleList& barometer, std::int32_t first,
                     std::int32_t last) const;
  void DrawZones(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r,
                 const pendrel::TQoraDoubleList& zones, std::int32_t first,
                 std::int32_t last) const;
  double MomentAtX(int x) const;
  std::int32_t BarAtX(int x) const;
  void FirstShow();
  void RepaintBoxAndChart();
  void RepaintMainChart();
  void TermModelChanged(std::intptr_t code);
  TTermPanel1* PanelOf(QObject* sender) const;
  std::string TargetFile() const;

  bool shown_once_ = false;
  bool closed_once_ = false;
};

namespace pendrel {
// Makes TBradley_New_PD known to the window registry and opens it on the
// events clipboard for the main window's 1404 with 100.
void RegisterBradleyWindow();
// The mark colour of the coloured barometer for a colour-grid cell:
// yellow, red, lime, yellow, blue, purple, aqua, yellow for cells 0 to 7,
// and so on again above (0x00BBGGRR).
pendrel::platform::TColor BradleyMarkColour(int cell);

}  // namespace pendrel
