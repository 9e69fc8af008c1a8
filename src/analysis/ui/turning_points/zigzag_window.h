#pragma once
// The "Turning Points (TP) Analyzer" model window TWW_Zigzag: it builds the
// turning points of the main price history with the chosen swing height
// (analysis/turning_points/analyzer_model.h), shows the distribution of the
// swing ratios, the last swings and the recent bars in its own boxes
// (analyzer_boxes.h), and draws its profile strip, bands, last turning point
// and zigzag on the main chart (analyzer_overlay.h): the main chart asks it
// as a side column of the turning-points group to widen the price scale,
// for its strip's width and to draw the strip, and as a model window for
// its projection. It stays on top of the other windows.
//
// Notifications: 1352 closes it; 1374 (whatever its code) recalculates it
// when "LBC" is checked, 1389 always, both from the scroll bar's height; the
// request to close every model window (1374 with 101) leaves it open.
//
// "Sum" lets the event loop run between its heights. Meanwhile the window
// refuses to close, a second "Sum" starts nothing, and 1352 ends the loop
// after its current height and closes the window once the loop returned.
//
// The standard ratios (StandardRatios) are read from "TP_Zigzag.ini" when
// the window first shows and written back when it closes or goes.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

#include "analysis/turning_points/analyzer_model.h"
#include "analysis/ui/turning_points/analyzer_boxes.h"
#include "analysis/ui/turning_points/analyzer_overlay.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/model_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class TCheckListBox;
class TNumInp;

namespace pendrel {
class TFlickerFreePaintBox;
class TPicturePaintBox;
class TQoraDoubleList;
}  // namespace pendrel

class TWW_Zigzag;

namespace pendrel {

// What the "Ratio Statistic" window takes from the analyzer: the pools of
// price and time ratios it draws.
class TRatioStatisticTarget {
 public:
  virtual ~TRatioStatisticTarget() = default;
  // Shown with the analyzer's font.
  virtual void ShowStatistic(const QFont& font) = 0;
  // Price ratios of one more zigzag, and time ratios.
  virtual void AddPriceRatios(const TQoraDoubleList& ratios) = 0;
  virtual void AddTimeRatios(const TQoraDoubleList& ratios) = 0;
  virtual void RepaintPictures() = 0;
};

// The statistic windows the analyzer opens; an empty member leaves its
// buttons without effect.
struct TTurningPointStatistics {
  // Made with the analyzer and freed with it.
  std::function<std::unique_ptr<TRatioStatisticTarget>(TWW_Zigzag& analyzer)> MakeRatioStatistic;
  // "Zigzag Statistic": shown modally on the analyzer's turning points.
  std::function<void(TWW_Zigzag& analyzer)> ShowZigzagStatistic;
};
TTurningPointStatistics& TurningPointStatistics();

// The notification on which the analyzer always recalculates.
inline constexpr int kTurningPointsRecalculateMessage = 1389;

// The class name the main window's "Turning Points Analyzer" opens.
inline constexpr char kZigzagWindowClass[] = "TWW_Zigzag";
// Registers it, and the statistic windows it opens.
void RegisterZigzagWindow();

}  // namespace pendrel

class TWW_Zigzag : public TPredictorForm, public pendrel::TChartSideColumn {
  Q_OBJECT
 public:
  static constexpr int kTimerMs = 1000;
  explicit TWW_Zigzag(QWidget* parent = nullptr);
  ~TWW_Zigzag() override;

  // "Zigzags Minimum Swing Height".
  QGroupBox* GroupBox2;
  QComboBox* ComboBox2;  // range of the scroll bar
  QScrollBar* ScrollBar1;
  QLabel* Label2;        // the swing height
  QLabel* Label4;        // the number of turning points
  QSpinBox* SpinEdit5;   // "Last Sw."
  QCheckBox* CheckBox8;  // "Force"
  QComboBox* ComboBox9;  // basis
  // "Ratios".
  QGroupBox* GroupBox1;
  QComboBox* ComboBox4;  // "Kind"
  QComboBox* ComboBox7;  // "Pattern"
  QComboBox* ComboBox1;  // "Order"
  // "View".
  QGroupBox* GroupBox5;
  QCheckBox* CheckBox1;  // "Histogram"
  QSpinBox* SpinEdit1;   // "Bins"
  QLabel* FilterLabel;
  QSpinBox* SpinEdit2;  // "Filter"
  QLabel* FilterPercentLabel;
  QComboBox* ComboBox3;       // "Scale"
  QCheckBox* CheckBox6;       // "Fib"
  QToolButton* SpeedButton4;  // "Zigzag Statistic"
  QLabel* Panel7;             // "Forecast TOP" / "Forecast BOTTOM"
  QCheckBox* CheckBox9;       // "LBC"
  QGroupBox* GroupBox4;       // "Last Swings"
  pendrel::TPicturePaintBox* PaintBox4;
  QGroupBox* GroupBox6;  // "Distribution"
  pendrel::TPicturePaintBox* PaintBox1;
  QLabel* Panel3;        // the mouse read-out
  QCheckBox* CheckBox7;  // "Main"
  QTabWidget* PageControl1;
  // Page "View".
  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox1;
  QSpinBox* SpinEdit3;  // "View Last"
  // Page "Bands".
  QToolButton* SpeedButton1;  // "Delete"
  QToolButton* SpeedButton2;  // "Clear"
  QListWidget* ListBox1;
  // Page "Profile".
  QCheckBox* CheckBox2;   // "View Profile"
  QWidget* Panel8;        // the profile's options
  QCheckBox* CheckBox10;  // "Commulative Distribution"
  QComboBox* ComboBox5;   // "Draw as"
  QCheckBox* CheckBox3;   // "Point Last TP"
  QCheckBox* CheckBox4;   // "Zigzag"
  QComboBox* ComboBox8;   // "Lead. Ind."
  // Page "Astro".
  QCheckBox* CheckBox5;  // "Use Astro Confirmation"
  QComboBox* ComboBox6;  // the Moon's phases
  QGroupBox* GroupBox3;  // "Under Construction !"
  QPushButton* BitBtn1;  // "Stat"
  QPushButton* BitBtn2;  // "Add"
  QPushButton* BitBtn3;  // "Sum"
  TNumInp* NumInp1;
  TNumInp* NumInp2;
  QSpinBox* SpinEdit4;
  // Page "Ratios".
  QLabel* Panel9;  // "Standard Ratios"
  TCheckListBox* CheckListBox1;
  TNumInp* NumInp3;
  QPushButton* BitBtn4;       // "Add"
  QToolButton* SpeedButton3;  // "Delete"
  QTimer* Timer1;

  pendrel::TTurningPointAnalyzer Model;
  pendrel::TDistributionMouse Mouse;
  // The "Ratio Statistic" window, made with this one; none without it.
  std::unique_ptr<pendrel::TRatioStatisticTarget> RatioStatWindow;

  // The calculation with the controls as they stand, shown.
  void Recalculate();
  // The controls into Model.Settings, and back.
  void ReadSettings();
  void ShowSettings();
  // The swing height from the scroll bar's range and position, shown.
  void HeightFromScale();
  void Timer1Timer();
  bool Summing() const { return summing_; }

  // "Stat", "Add" and "Sum" of the ratio statistic.
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void SpeedButton4Click();
  // The standard ratio list and its buttons.
  void FillStandardRatios();
  void BitBtn4Click();
  void SpeedButton3Click();
  // The band list and its buttons.
  void FillBandList();
  void SpeedButton1Click();
  void SpeedButton2Click();

  // The distribution box's mouse.
  void PaintBox1MouseDown(Qt::MouseButtons buttons, int x, int y);
  void PaintBox1MouseMove(Qt::MouseButtons buttons, int x, int y);
  void PaintBox1MouseUp(Qt::MouseButtons buttons, int x, int y);

  // The main chart's view as the links give it.
  pendrel::TAnalyzerChartView ChartView() const;

  // The model window.
  void CreateServePanel() override;
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  bool ModelWindowMessage(std::intptr_t code, std::intptr_t argument) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The main chart's side column.
  TColumnGroup SideColumnGroup() const override { return kTurningPointsColumn; }
  void PrepareSideColumn() override;
  std::int32_t SideColumnWidth(pendrel::platform::TCanvas& canvas,
                               const pendrel::TRect& chart) override;
  void DrawSideColumn(pendrel::platform::TCanvas& canvas, const pendrel::TRect& column,
                      const pendrel::TRect& plot, std::int32_t column_number,
                      bool bar_view) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildHeightGroup();
  QWidget* BuildRatiosGroup();
  QWidget* BuildViewGroup();
  QWidget* BuildLastSwingsBox();
  QWidget* BuildDistributionBox();
  QWidget* BuildPages();
  QWidget* BuildViewPage();
  QWidget* BuildBandsPage();
  QWidget* BuildProfilePage();
  QWidget* BuildAstroPage();
  QWidget* BuildRatiosPage();
  void WireControls();
  // After a change of kind or pattern: the captions of "Order" and "Scale".
  void RefreshOrderAndScale();
  void ShowResults();
  void RepaintChart();
  void RepaintBoxes();
  void WriteRatios();
  pendrel::TFindDynamic* Table() const;

  bool opened_ = false;
  bool summing_ = false;
  bool close_pending_ = false;
  bool ratios_written_ = false;
};
