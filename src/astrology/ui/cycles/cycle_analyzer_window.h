#pragma once
// The cycle analyzer TCIR_WW ("Dornavel & Pellisar Analyzer"): the user
// picks a chart kind or opens a cycle model, the window casts the cycle
// charts over the loaded price history (BuildCycleHistory, with the main
// chart as natal chart), scores them with the model's events and draws the
// score of the chart in force at every bar over the price chart. A list
// shows the date of every cycle chart, a second one the events occurring at
// the chosen chart with their weighted values. From here the model is
// edited (TCIR_EditW), saved, shown as a wheel (the Cycle Chart view) and
// copied to the events clipboard.
//
// "Tools" > "Dornavel & Pellisar Analyzer" makes a new window each time with
// the main window's per-bar table and font; it stays on top, opens
// "Default.CYC" of the models folder "DYN/" (made when missing) and is freed
// when it closes. A build or scoring lets the event loop run after each
// step; meanwhile the window refuses to close and its commands start
// nothing.
//
// TCIR_ChW ("Dornavel Model") is the kind chooser of "Create New Model".
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/drawing/gradient_bars.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QToolButton;
class QCloseEvent;
class QShowEvent;
class TCIR_Chart;

namespace pendrel {
class TCir_History;
class TFindDynamic;
class TPicturePaintBox;
namespace platform {
class TCanvas;
class TTimer;
}  // namespace platform
}  // namespace pendrel

class TCIR_ChW : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TCIR_ChW(QWidget* parent = nullptr);

  QComboBox* ComboBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
};

class TCIR_WW : public TAjustXYForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TCIR_WW";

  explicit TCIR_WW(QWidget* parent = nullptr);
  ~TCIR_WW() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  // Each showing: the Russian texts, the history made on the table with the
  // events of "Default.CYC", no charts, the work area hidden.
  void FormShow();
  void BitBtn1Click();  // Create New Model
  void BitBtn6Click();  // Open Model (top)
  void BitBtn2Click();  // Open Model (bottom strip)
  void BitBtn7Click();  // rebuild with the chosen kind
  void BitBtn3Click();  // Edit Model
  void BitBtn4Click();  // Save Model
  void BitBtn5Click();  // Chart
  void BitBtn8Click();  // Cl->
  void CheckBox1Click();
  void SpeedButton1Click();
  void ListBox1Click();
  void Timer1Timer();
  void PaintBox1MouseDown(int x, int y);
  void PaintBox1MouseMove(int x, int y);
  void PaintBox1MouseUp(int x, int y);

  // The time axis, and with valid scores the score cells or line over the
  // price chart, into the rectangle.
  void DrawAnalysis(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  // The events of chart `index` with their values and their sum into
  // ListBox2; emptied for an index outside the charts.
  void ShowChartEvents(int index);
  // A build or scoring is running.
  bool Busy() const { return busy_; }

  pendrel::TFindDynamic* FindDynamic = nullptr;
  std::unique_ptr<pendrel::TCir_History> History;
  pendrel::TBarPainter BarScale;
  // The press point (x0 = kNoPress: none) and the current point of a drag.
  static constexpr int kNoPress = -1000;
  int X0 = kNoPress, Y0 = 0, X1 = 0, Y1 = 0;

  QLabel* Label1;
  QComboBox* ComboBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn6;
  QToolButton* BitBtn7;
  QSplitter* Panel2;
  QFrame* Panel3;
  QLabel* Label2;
  QListWidget* ListBox1;
  QSplitter* Splitter2;
  QListWidget* ListBox2;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn5;
  QCheckBox* CheckBox2;
  QLabel* Label3;
  pendrel::TPicturePaintBox* PaintBox1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn8;
  QPushButton* BitBtn2;
  QToolButton* SpeedButton1;
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildTopBar();
  QSplitter* BuildWorkArea();
  QWidget* BuildSidePanel();
  QWidget* BuildPicturePanel();
  // Builds the kind (or rebuilds the history's own), lists the chart dates
  // and scores.
  void BuildModel(int kind, bool own_kind);
  void ShowWorkArea();
  void OpenModel();
  void Rescore();
  // The moment under x on the picture's width.
  double MomentAtX(int x) const;
  void DrawRubberRect();
  TCIR_Chart* ChartView() const;

  bool busy_ = false;
  bool rubber_shown_ = false;
};

namespace pendrel {

// Registers "TCIR_WW", the Cycle Chart view "TCIR_Chart" and the kind
// chooser's class.
void RegisterCycleAnalyzerWindows();

// The kind texts of the analyzer's list, kinds 0..8 (1251 bytes).
const std::array<std::string, 9>& CycleAnalyzerKindTexts();

}  // namespace pendrel
