#pragma once
// The "Planetary Lines" module window TMM_Lines_Tit, opened by the main
// window's "Advanced" > "Planetary Lines Optmizer" (a new one each time).
// Step 1: the user picks active points (turning points) on the window's own
// price chart and may choose a starting point. Step 2: "Find The Best
// Lines" runs the search of models/planetary/best_lines.h and lists the
// lines it keeps; the checked ones are drawn on the Step 2 chart and, as a
// model window's projection, on the main chart; they are saved and opened
// as ".pl_39" projects. "Natal Planetary Lines": horizontal levels from the
// natal chart, drawn on a chart of the whole history and, with "Use", on
// the main chart.
//
// Both bar charts share one view of the table's bar axis (view buttons and
// a drag in the zoom mode, in Step 1 also a right-button drag); a click in
// the moment mode sets the program's chart selection and broadcasts 2348
// and 1349.
//
// The search lets the event loop run after every candidate: meanwhile the
// Step 2 chart and the main chart show no lines, "Break" stops it, the
// window refuses to close ("You should break optimization!") and a second
// search is refused.
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/planetary/best_lines.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRubberBand;
class QSlider;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class TCheckListBox;
class TNumInp;

namespace pendrel {

// A paint box that paints through a canvas handler and hands its mouse
// presses, moves and releases to handlers in its own coordinates.
class TLinesChartBox : public QWidget {
 public:
  explicit TLinesChartBox(QWidget* parent = nullptr);
  std::function<void(platform::TCanvas& canvas, const TRect& box)> OnPaint;
  // The button pressed or released; Qt::NoButton for a move.
  std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown, OnMouseMove, OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The plot areas of a bar chart `box` of the window.
struct TLinesChartAreas {
  TRect Prices;     // 15/3/98/78 of the box
  TRect TimeAxis;   // 15/78/98/100
  TRect PriceAxis;  // 1/3/15/78
};
TLinesChartAreas LinesChartAreas(const TRect& box);

// The value grid of a line chart: dotted silver lines across the panel at
// the value axis's ticks of low..high.
void DrawLinesValueGrid(platform::TCanvas& canvas, const TRect& panel, double low, double high);

// The five view buttons of a line chart (whole history, expand, narrow,
// shift right, shift left) under the given object names, appended to `row`;
// a click hands its command to `command`.
std::array<QToolButton*, 5> AddLinesViewButtons(QWidget* parent, QBoxLayout* row,
                                                const std::array<const char*, 5>& names,
                                                std::function<void(TLinesViewCommand)> command);

// The marks of a results list by PointKindIcon: 0 all bottoms, 1 all tops,
// 2 mixed.
QIcon LinesKindIcon(int kind);

inline constexpr char kLinesModuleClassName[] = "TMM_Lines_Tit";
// No drag in progress.
inline constexpr int kNoDragX = -10000;

// Registers "TMM_Lines_Tit" for the main window's opener.
void RegisterLinesModuleWindow();

}  // namespace pendrel

class TMM_Lines_Tit : public TPredictorForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  explicit TMM_Lines_Tit(QWidget* parent = nullptr);
  ~TMM_Lines_Tit() override;

  // ---- the window's data
  std::vector<pendrel::LinesPoint> ActivePoints;
  pendrel::TStartPoint StartPoint;
  std::vector<std::unique_ptr<pendrel::TLineAbstract>> Results;
  // One per object 0..39.
  std::vector<std::unique_ptr<pendrel::TLineNatal>> NatalLines;
  pendrel::ObjectSet TransitObjects = pendrel::ObjectSet::Range(0, 9);
  pendrel::ObjectSet NatalObjects = pendrel::ObjectSet::Range(0, 9);
  pendrel::ObjectSet Harmonics = pendrel::ObjectSet::Range(1, 12);
  pendrel::TLinesView View;
  double ViewFirstMoment = 0, ViewLastMoment = 0;
  double ViewLow = 0, ViewHigh = 0;
  bool Running = false;
  bool BreakFlag = false;
  int DragStartX = pendrel::kNoDragX, DragStartY = 0, DragX = 0, DragY = 0;
  Qt::MouseButton DragButton = Qt::NoButton;

  // ---- controls (the names the form gives them)
  QToolButton* SpeedButton17;  // open project
  QToolButton* SpeedButton18;  // save project
  QSlider* TrackBar1;          // transparency
  QCheckBox* CheckBox11;       // "Header"
  QTabWidget* PageControl1;
  QStatusBar* StatusBar1;
  QTimer* Timer1;
  // Step 1.
  QToolButton *SpeedButton1, *SpeedButton15, *SpeedButton2;  // moment, pick, zoom
  QToolButton *SpeedButton3, *SpeedButton4, *SpeedButton12, *SpeedButton13, *SpeedButton14;
  pendrel::TLinesChartBox* FPaintBox1;
  QListWidget* ListBox1A;       // "Real Position" and one item per bar
  QComboBox* ComboBox10;        // the starting point's field
  QListWidget* ListBox1;        // "Active Points"
  QPushButton* BitBtn4;         // "Delete"
  QPushButton* BitBtn3;         // "Clear"
  QWidget* TurningPointsPanel;  // hidden
  QPushButton* ExtractButton;   // "Extract Turning Points (TP)"
  QComboBox* TurningPointsRange;
  QComboBox* TurningPointsKinds;
  // Step 2.
  QComboBox* ComboBox2;  // "Whole Time Interval", "Selected Interval"
  QPushButton* BitBtn2;  // "Find The Best Lines"
  QSpinBox* SpinEdit2;   // "Min Hits"
  QCheckBox *CheckBox2, *CheckBox5, *CheckBox9, *CheckBox10;  // Geo, Helio, Declin., Sidereal
  QCheckBox *CheckBox6, *CheckBox7;                           // Trans/Trans, Nat.
  QCheckBox* CheckBox8;                                       // "Subharmonics"
  QPushButton* BitBtn8;                                       // harmonics
  QTabWidget* PageControl2;
  TNumInp* NumInp1;                // transit accuracy, %
  TNumInp* NumInp2;                // natal accuracy, %
  QPushButton* BitBtnObj;          // transit objects
  QPushButton* BitBtn7;            // natal objects
  QPushButton *BitBtn5, *BitBtn6;  // "OK"
  QLabel* Panel3;
  QWidget* Panel5;
  QProgressBar* Gauge1;
  QLabel* Label10;
  QPushButton* BitBtn9;  // "Break"
  QComboBox* ComboBox3;  // "Draw Active Line Only", "Draw Subharmonics"
  QCheckBox* CheckBox3;  // "Preview"
  QCheckBox* CheckBox1;  // "Active Points"
  QToolButton *SpeedButton16, *SpeedButton19, *SpeedButton20;  // Unchecked, Clear, colour
  TCheckListBox* CheckListBox1;
  QToolButton *SpeedButton5, *SpeedButton6;  // moment, zoom
  QToolButton *SpeedButton8, *SpeedButton7, *SpeedButton9, *SpeedButton10, *SpeedButton11;
  pendrel::TLinesChartBox* PaintBox2;
  pendrel::TLinesChartBox* PaintBox1;  // the strip
  // Natal.
  pendrel::TLinesChartBox* PaintBox3;
  QCheckBox* CheckBox4;  // "Use"
  TCheckListBox* CheckListBox2;
  QComboBox* ComboBox1;  // the natal scale
  QSpinBox* SpinEdit3;   // "Multiply"

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  void CreateServePanel() override;
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  // While a search runs, 1352 and the close-all request stop it and close
  // the window once it has returned.
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // ---- handlers
  void Timer1Timer();
  void UpdateStartPoint();
  void RebuildActivePointList();
  void BitBtn4Click();  // "Delete"
  void BitBtn3Click();  // "Clear"
  void BitBtn2Click();  // "Find The Best Lines"
  void BitBtn8Click();  // harmonics
  void BitBtnObjClick();
  void BitBtn7Click();
  void ExtractTurningPointsClick();
  void ViewCommand(pendrel::TLinesViewCommand command);
  void SpeedButton16Click();  // "Unchecked"
  void SpeedButton19Click();  // "Clear"
  void ColorOfSelectedLine();
  void FillResultsList(bool checked);
  void SpeedButton17Click();  // open project
  void SpeedButton18Click();  // save project
  void RebuildNatalLines();
  // The options of the search as the controls give them.
  pendrel::TBestLinesOptions SearchOptions() const;

  // The mouse of the two bar charts; step 1 or 2.
  void ChartMouseDown(int step, Qt::MouseButton button, int x, int y);
  void ChartMouseMove(int step, int x, int y);
  void ChartMouseUp(int step, Qt::MouseButton button, int x, int y);
  void PickPoint(int x, int y);

  // The chart painters, also used for pictures in tests.
  void PaintStep1(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  void PaintStep2(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  void PaintStrip(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  void PaintNatal(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  // The colour a result line is drawn in on the Step 2 chart without
  // "Preview".
  static pendrel::platform::TColor KindColor(const pendrel::TLineAbstract& line);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildTopBar();
  void BuildStep1Page(QWidget* page);
  void BuildStep2Page(QWidget* page);
  void BuildNatalPage(QWidget* page);
  pendrel::TFindDynamic* Table() const { return Links().BarTable; }
  std::int32_t MaxBar() const;
  void ViewChanged();
  void RepaintCharts();
  void RepaintMainChart();
  void ShowObjectSets();
  void SelectedResultChanged();
  // The view's price range over its time range, with the history's view
  // ranges kept as they were.
  void ComputeViewRange();
  double MomentAtX(const pendrel::TRect& panel, int x) const;
  double PriceAtY(const pendrel::TRect& panel, int y) const;
  void PaintPriceChart(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  void PaintFrame(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box);
  void DrawStartPoint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel);
  std::string PointText(const pendrel::LinesPoint& point) const;

  bool shown_once_ = false;
  bool close_pending_ = false;
  QRubberBand* band_ = nullptr;
  pendrel::TLinesChartBox* drag_box_ = nullptr;
};
