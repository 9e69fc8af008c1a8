#pragma once
// The "Ruro Zuduv" model window TWW_EdEv_PickCycle1A: a forecast built by
// hand from harmonic and triangle waves drawn with the mouse over the
// window's own price chart, straight trend lines, and harmonics dragged from
// the Spectrum Analyzer's "Extracted Cycles" and fitted by least squares.
// The components (models/spectrum/ruro_zuduv/single_cycle.h) are kept in the
// "Cycle Box"; the checked ones are summed into one curve, drawn in the
// window ("Box"), projected on the main chart, fitted into the main price
// panel's scale and copied into the strategy table ("To Strategy").
//
// The chart (ruro_zuduv_chart.cpp): the price area over the window's own
// view range, the lower panel with each component alone ("Terms") and the
// relative price oscillator ("View" of the "Index" page), the candidate a
// drag draws with its marks, the XOR cursor lines, and the view buttons,
// whose held buttons repeat at the program's scroll speed.
//
// Worksheets keep each window in a settings file of its own: "CONTROLS"
// (ten controls) and "ELEMENTS" ("Count", "E0", ...).
//
// Notifications: 1352 closes the window; 1389 repaints both charts; 1349
// repaints the window's chart; 1422 resets the auto-repeat interval.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/cursor_lines.h"
#include "models/spectrum/ruro_zuduv/single_cycle.h"
#include "platform/canvas.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class TCheckListBox;
class TNumInp;
class TShape;

namespace pendrel {
class TFlickerFreePaintBox;
class TTempArray;
class TTime_Set;
}  // namespace pendrel

// The up and down arrows of a precise button.
class TRuroSpinButton : public QWidget {
  Q_OBJECT
 public:
  TRuroSpinButton(QWidget* parent, const char* name, const char* hint);
  QToolButton* Up;
  QToolButton* Down;
};

class TWW_EdEv_PickCycle1A : public TPredictorForm,
                             public pendrel::TWindowHandOverReceiver,
                             public pendrel::TWindowSettingsReceiver,
                             public pendrel::TWindowSettingsWriter,
                             public pendrel::TChartScaleFitter {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TWW_EdEv_PickCycle1A";
  static constexpr std::int32_t kNoDrag = -10000;
  static constexpr int kNewBarsMessage = 1389;
  static constexpr int kRepaintMessage = 1349;
  static constexpr int kScrollSpeedMessage = 1422;

  explicit TWW_EdEv_PickCycle1A(QWidget* parent = nullptr);
  ~TWW_EdEv_PickCycle1A() override;

  // ---- The protocol ----
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  void CreateServePanel() override;
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  void FitPanelScale(pendrel::TTime_Set& history, std::uint8_t view_mode, double first,
                     double last) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
  void LoadSettings(const std::string& file_name, const std::string& section) override;
  bool SaveSettings(const std::string& file_name, const std::string& second_file) override;
  void SaveState(const std::string& file_name);
  void LoadState(const std::string& file_name);

  // ---- The Cycle Box ----
  std::uint8_t AxisMode() const;
  // The check marks of the list box, one per component.
  std::vector<bool> CheckMarks() const;
  double SumAt(std::uint8_t mode, double x) const;
  void RebuildList(int selected = -1);
  void BitBtn1Click();  // "Add"
  void BitBtn2Click();  // delete
  void BitBtn3Click();  // clear
  void SpinButton1Click(bool up);
  void SpinButton2Click(bool up);
  void SpinButton3Click(bool up);
  double PreciseFraction() const;
  void SpeedButton12Click();  // "To Strategy"
  // The drag-over test and the drop of an analyzer's cycle.
  bool AcceptsCycleDrop(QObject* source) const;
  void DropCycle(QObject* source);
  // The curve routine: the sum of `mode` over start..end into the
  // rectangle at the scale min..max, or its own scale when relative.
  void DrawCycleSum(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                    std::uint8_t mode, double start, double end, double min, double max,
                    bool force_relative) const;
  void Timer1Timer();

  // ---- The chart ----
  void ShowWholeRange();
  void UpdateCandidate(std::int32_t anchor_x, std::int32_t point_x, std::int32_t point_y,
                       std::int32_t anchor_y);
  double CandidateBarSpan() const;
  void ComputeOscillator();
  void PaintChart(pendrel::platform::TCanvas& canvas, const pendrel::TRect& client);
  void PaintBoxMouseDown(Qt::MouseButton button, int x, int y);
  void PaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y);
  void PaintBoxMouseUp(Qt::MouseButton button, int x, int y);
  // 0 wider (SpeedButton7), 1 narrower (9), 2 later (10), 3 earlier (11).
  void StepView(int button);
  void SpeedButton8Click();
  void Timer5Timer();
  void ClearCandidate(bool both_charts);
  void SpinButton4Click(bool up);
  void SpinButton5Click(bool up);
  void SpinButton6Click(bool up);
  void RepaintChart();
  void RepaintBoth();
  std::string PeriodText() const;

  // ---- State ----
  pendrel::TTime_Set* History() const;
  std::vector<pendrel::TSingleCycle> Cycles;
  pendrel::TCycleCandidate Candidate;
  pendrel::TCycleView View;
  std::unique_ptr<pendrel::TTempArray> Oscillator;
  pendrel::TCrossHairMarker CursorLines;
  std::int32_t AnchorX = kNoDrag, AnchorY = 0, PointX = 0, PointY = 0;
  pendrel::TRect PriceArea{};
  pendrel::TRect LowerPanel{};
  pendrel::TRect ClientRect{};
  double PriceMin = 0, PriceMax = 0;

  // ---- Controls ----
  QToolButton* SpeedButton5;   // "Draw Harmonic Wave"
  QToolButton* SpeedButton4;   // "Draw Triangle Wave"
  QToolButton* SpeedButton3;   // "Draw Trend Line"
  QToolButton* SpeedButton6;   // "Zoom"
  QToolButton* SpeedButton8;   // whole range
  QToolButton* SpeedButton7;   // wider
  QToolButton* SpeedButton9;   // narrower
  QToolButton* SpeedButton10;  // later
  QToolButton* SpeedButton11;  // earlier
  QToolButton* SpeedButtonDelTemp;
  QToolButton* SpeedButton12;  // "St"
  QComboBox* ComboBoxViewTime;
  QWidget* Panel9;
  TRuroSpinButton* SpinButton4;
  TRuroSpinButton* SpinButton5;
  TRuroSpinButton* SpinButton6;
  QLabel* Panel2;
  QLabel* Panel4;
  QLabel* Panel5;
  TShape* InfoShape;
  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox1;
  QTabWidget* PageControl1;
  QCheckBox* CheckBox2;       // "Top"
  QCheckBox* CheckBox1;       // "Bottom"
  QCheckBox* CheckBox3;       // "Beginning"
  QCheckBox* CheckBox4;       // "Half Way"
  QComboBox* ComboBox1;       // "Mouse Action"
  QPushButton* SpeedButton2;  // "Clear"
  QCheckBox* CheckBox5;       // "Box"
  QComboBox* ComboBox2;       // "Real Scale", "Relative Scale"
  QLabel* Label3;
  TNumInp* NumInp3;
  QLabel* Label2;
  QPushButton* BitBtn5;
  QCheckBox* CheckBox6;  // "Terms"
  QCheckBox* CheckBox7;  // "View" of the oscillator
  QSpinBox* SpinEdit1;
  QCheckBox* CheckBox8;  // "Smooth"
  QComboBox* ComboBox3;  // the precise step
  QGroupBox* GroupBox1;  // "Cycle Box"
  QPushButton* BitBtn1;  // "Add"
  QPushButton* BitBtn2;  // delete
  QPushButton* BitBtn3;  // clear
  QWidget* Panel8;
  TRuroSpinButton* SpinButton1;
  TRuroSpinButton* SpinButton2;
  TRuroSpinButton* SpinButton3;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  TCheckListBox* CheckListBox1;
  QTimer* Timer1;
  QTimer* Timer5;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;

 private:
  void BuildToolStrip(QWidget* strip);
  void BuildViewPage(QWidget* page);
  void BuildIndexPage(QWidget* page);
  void BuildCycleBox(QGroupBox* box);
  std::vector<QObject*> StoredControls() const;
  // The drawing tool: 0 harmonic, 1 triangle, 2 trend line, 3 zoom.
  bool TrendTool() const;
  bool DrawingTool() const;
  double AllowedStart() const;
  double AllowedEnd() const;
  double MinimumSpan() const;
  void TakeRange(double a, double b);
  void PaintLowerPanel(pendrel::platform::TCanvas& canvas);
  void PaintPrices(pendrel::platform::TCanvas& canvas, const pendrel::TRect& time_band);
  void PaintCandidate(pendrel::platform::TCanvas& canvas);
  std::int32_t PixelOf(double x) const;
  double AbscissaAt(std::int32_t pixel) const;
  int SelectedItem() const;
  void AppendComponent(const pendrel::TSingleCycle& cycle);

  bool shown_once_ = false;
};

namespace pendrel {
// The window class under its name, for the main window's command and the
// worksheets.
void RegisterRuroZuduvWindow();
}  // namespace pendrel
