#pragma once
// The secondary chart window: a second price history, loaded on its own,
// drawn as its close line with its own zoom and scroll; with "Main" checked
// the same line is laid over the main chart in the window's colour. Each
// click on the main window's chart button makes one more; each frees itself
// (and its history) when closed.
#include <QFont>
#include <QPoint>
#include <memory>
#include <string>

#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRubberBand;
class QStatusBar;
class QToolButton;

namespace pendrel {
class TFlickerFreePaintBox;
class TTime_Set;
}  // namespace pendrel

class TWWMulti_W : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TWWMulti_W(QWidget* parent = nullptr);
  ~TWWMulti_W() override;

  pendrel::TTime_Set& History() { return *history_; }
  // Empty until a history is loaded; the window paints grey till then.
  std::string FileName;
  double LoadedFirst = 1e10;
  double LoadedLast = 1e10;
  double ShownFirst = 1e10;
  double ShownLast = 1e10;
  // The chart area of the last paint.
  pendrel::TRect PlotRect{};
  // The moment under the mouse; 1e10 until it moves over the chart.
  double CursorMoment = 1e10;

  // The close line over from..to into the rectangle of the main chart, in
  // the window's colour; nothing before a history is loaded.
  void DrawOnMainChart(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect, double from,
                       double to);
  // The curve colour of ColorBox1.
  pendrel::platform::TColor CurveColor() const;
  // Makes the window's history the loaded one: its name in the caption, the
  // whole history shown, and every window asked to repaint.
  void HistoryLoaded();
  // The moment at pixel x of the chart area.
  double MomentAt(int x) const;

  void SpeedButton1Click();  // open
  // The range buttons: whole history, widen, narrow, later, earlier.
  void SpeedButton8Click();
  void SpeedButton7Click();
  void SpeedButton9Click();
  void SpeedButton10Click();
  void SpeedButton11Click();

  // The chart's mouse, in paint-box pixels.
  void PaintBoxMouseDown(Qt::MouseButton button, int x, int y);
  void PaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y);
  void PaintBoxMouseUp(int x, int y);

  QToolButton* SpeedButton1;
  QToolButton* SpeedButton5;  // hand scroll
  QToolButton* SpeedButton6;  // zoom
  QToolButton* SpeedButton8;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton9;
  QToolButton* SpeedButton10;
  QToolButton* SpeedButton11;
  QCheckBox* CheckBox1;  // Main
  QComboBox* ColorBox1;
  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox1;
  QStatusBar* StatusBar1;
  QLabel* StatusPanel0;

 protected:
 private:
  void BuildToolBar();
  void Paint(pendrel::platform::TCanvas& canvas);
  // A moved range: the four moving buttons' rule.
  void MoveRange(double first, double last);
  void EndDrag();
  void Repaint();

  std::unique_ptr<pendrel::TTime_Set> history_;
  QPoint drag_start_{-10000, 0};
  QPoint drag_end_{};
  bool rubber_band_ = false;
  QRubberBand* band_ = nullptr;
  double press_moment_ = 1e10;
  int press_x_ = 0;
  double press_span_ = 0;
};

namespace pendrel {

// The main window's chart button: a new secondary chart window with the
// main window's font, shown.
TWWMulti_W* ShowSecondaryChart(const QFont& font);
// For the main chart's time view: every secondary chart window whose "Main"
// is checked draws its overlay over from..to into the rectangle.
void DrawSecondaryChartOverlays(platform::TCanvas& canvas, const TRect& rect, double from,
                                double to);

}  // namespace pendrel
