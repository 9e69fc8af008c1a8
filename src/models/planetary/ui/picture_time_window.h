#pragma once
// The "Planetary Picture Time" window: the user builds a planetary picture
// from body buttons, computes it ("OK") and sets one or two anchors by
// dragging on the main chart; the window then draws on the main chart the
// time lines where the picture reaches the anchors' values plus or minus
// whole steps (TPlanetaryPicture), with optional curves of the picture and
// of its fitted wave, and on its page "Eff. Test" how close the latest
// price turning points lie to the lines. It stays on top and keeps its
// picture and a library of pictures in "Pl_Pict_Time100.ini" in the program
// folder (section "PL_OPTIONS": "PARAMETERS", and "LIBRARY" with the
// entries joined by character 4), read when first shown and written on
// closing; the anchors are not kept.
//
// Opening (the main window's command): CreateModelWindow<RUR_Pl_Pict10A>
// (links, *links.BarTable), then TakeChartMouse(); the registered class
// (RegisterPictureTimeWindow) is made on the program's per-bar table and
// takes the mouse at its first show when the hand-over's mode is 1, as the
// command opens it. While the window holds
// the main chart's mouse (1374 with 3 and the window) the main window
// sends its chart's mouse events to ChartMouseDown/Move/Up; on every
// mouse-down on its chart it also asks HitPoint(x, y) first.
#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "models/planetary/picture_time.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class THEditMask;
class TNumInp;

namespace pendrel {
class TFlickerFreePaintBox;
class TPerBarTable;
}  // namespace pendrel

inline constexpr char kPictureTimeClassName[] = "RUR_Pl_Pict10A";
inline constexpr char kPictureTimeSettingsFile[] = "Pl_Pict_Time100.ini";
inline constexpr char kPictureTimeSection[] = "PL_OPTIONS";
inline constexpr int kNoAnchorX = -10000;
// The drawing tools' handle size: a press this close to a drawn anchor
// grabs it.
inline constexpr int kPictureHandleSize = 4;

class RUR_Pl_Pict10A : public TPredictorFormActiveMouse,
                       public pendrel::TChartMouseClient,
                       public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  explicit RUR_Pl_Pict10A(pendrel::TPerBarTable& table, QWidget* parent = nullptr);
  ~RUR_Pl_Pict10A() override;

  // The picture, its curve and lines.
  pendrel::TPlanetaryPicture Picture;
  std::vector<std::string> Library;

  QPoint Anchor1{kNoAnchorX, 0}, Anchor2{kNoAnchorX, 0};
  QPoint Point1{kNoAnchorX, 0}, Point2{kNoAnchorX, 0};
  int SelectedPoint = 0;
  bool Dragging = false;
  bool ReadyToDraw = false;
  int DrawMode = 0;  // 0 by time, 1 by bar position
  std::int32_t CurveColor = 0x008000, CurveWidth = 1;
  std::int32_t WaveColor = 0x800080, WaveWidth = 1;

  // ---- controls
  QPushButton* BitBtn2;  // "Set pointer for Main Screen"
  TNumInp* NumInp1;      // step, D.MMSS
  QPushButton* BitBtn3;  // "Step"
  QPushButton* BitBtn8;  // the ingress menu
  QComboBox* ComboBox3;  // "Variable step", "Fixes step"
  THEditMask* HEditMask1;
  QComboBox* ComboBox4;  // the sign of the initial angle
  QPushButton* BitBtn7;  // "Initial+step"
  QToolButton* SpeedButton11;
  QTabWidget* PageControl1;
  QWidget* TabPicture;
  QWidget* TabView;
  QWidget* TabWave;
  QWidget* TabEfficiency;
  QLineEdit* Edit1;
  std::vector<QToolButton*> BodyButtons;  // SpeedButton_0 .. SpeedButton_9
  QToolButton* SpeedButton6;              // "+" / "-"
  QToolButton* SpeedButton10;             // "X" / "1/"
  QSpinBox* SpinEdit3;
  QToolButton* SpeedButton1;  // "Clear Picture"
  QToolButton* SpeedButton9;  // "From Library"
  QToolButton* SpeedButton8;  // "Add to Library"
  QPushButton* BitBtn1;       // "OK"
  QComboBox* ComboBox2;       // "Geo", "Helio"
  QSpinBox* SpinEdit1;        // "Back steps"
  QSpinBox* SpinEdit2;        // "Foward"
  QCheckBox* CheckBox1;       // "Mark degrees"
  QCheckBox* CheckBox2;       // "Longitude"
  QToolButton* SpeedButton2;  // "Back"
  QToolButton* SpeedButton3;  // "Forward"
  QToolButton* SpeedButton4;  // "Longit"
  QToolButton* SpeedButton5;  // "Shadow"
  QToolButton* SpeedButton7;  // "Wave"
  QCheckBox* CheckBox3;       // "Wave"
  QComboBox* ComboBox5;       // "point step", "point posit."
  QSpinBox* SpinEdit4;        // overtones
  QComboBox* ComboBox1;       // "whole price history", "selected interval"
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QPushButton* BitBtn4;  // the zigzag settings
  TNumInp* NumInp3;      // "dT"
  QCheckBox* CheckBox4;  // "Use"
  QSpinBox* SpinEdit9;   // "Last"
  QStatusBar* StatusBar1;
  QTimer* Timer1;
  QMenu* PopupMenu2;  // the ingress commands
  QMenu* LibraryMenu;

  // ---- the model window
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  void CreateServePanel() override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
  // Mode 1 (the main window's command): ready to draw from the first show.
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  // ---- the main chart's mouse
  // True when (x, y) lies within the handle size of a drawn anchor; the
  // window then takes the main chart's mouse for moving that anchor.
  bool HitPoint(int x, int y);
  void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseMove(Qt::MouseButtons buttons, int x, int y);
  void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);
  void ChartMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y) override;
  void ChartMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y) override;
  void ChartMouseMove(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y) override;
  // 1374 with 3 and the window: the main chart's mouse comes here.
  void TakeChartMouse();
  bool HoldsChartMouse() const;

  // The moment under x and the x of a moment, in the draw mode of the last
  // drawing, over its rectangle.
  double PixelToMoment(int x) const;
  int MomentToPixel(double moment) const;

  // ---- handlers
  void BodyButtonClick(QToolButton* button);
  void SpeedButton1Click();  // "Clear Picture"
  void BitBtn1Click();       // "OK"
  void BitBtn2Click();
  void BitBtn3Click();  // "Step"
  void BitBtn7Click();  // "Initial+step"
  // The ingress commands: 360, 30 or 15 degrees from 0 Aries.
  void IngressCommand(double step);
  void SpeedButton8Click();  // "Add to Library"
  // Fills LibraryMenu and pops it up at the cursor.
  void SpeedButton9Click();
  void LoadLibraryEntry(std::size_t index);
  void BitBtn4Click();
  void SpeedButton11Click();
  void ColorButtonClick(QToolButton* button);
  void LineStyleButtonClick(QToolButton* button);
  void StatusBarClick();
  void Timer1Timer();
  // The lines again when the first anchor has a moment, both pictures
  // repainted (the view, wave and efficiency controls).
  void RecomputeAndRepaint();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, int width, int height);

  void ReadSettings();
  void WriteSettings() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A click on the status bar.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The constructor's steps: the controls above the pages, each page, the
  // handlers.
  void BuildStepControls(QVBoxLayout* layout);
  void BuildPicturePage();
  void BuildViewPage();
  void BuildWavePage();
  void BuildEfficiencyPage();
  void ConnectControls();
  // The picture computed; `from_ok` for the "OK" button, which also empties
  // the lines and takes the mouse when no anchor is set.
  void Compute(bool from_ok);
  void PictureChanged();
  void SyncSettings();
  void ShowFields();
  void MoveAnchor(int x, int y);
  void SetMomentsAndRecompute();
  void ReleaseChartMouse();
  void RepaintChart() const;
  void UpdatePanelLabel();
  std::string StatusText() const;
  double VisibleFirstMoment() const;
  double VisibleLastMoment() const;
  void DrawSeries(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r,
                  const std::vector<double>& values, std::int32_t color, std::int32_t width) const;

  pendrel::TPerBarTable& table_;
  pendrel::TRect panel_{0, 0, 0, 0};
  bool shown_once_ = false;
  bool take_mouse_on_show_ = false;
};

namespace pendrel {
// The class "RUR_Pl_Pict10A" on the program's per-bar table; no window is
// made before that table exists.
void RegisterPictureTimeWindow();
}  // namespace pendrel
