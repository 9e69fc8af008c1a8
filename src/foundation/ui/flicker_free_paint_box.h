#pragma once
// The drawing surface of the chart panels: its owner paints into a picture
// of the box's size through OnPaint, and the finished picture is copied to
// the screen in one step. The background is never erased first, so a
// redrawn chart does not flicker.
//
// A box with an OnOverlay handler keeps its finished picture: what follows
// the mouse (cursor lines, a rectangle being dragged) is drawn by OnOverlay
// over a copy of it, and UpdateOverlay repaints only the bands where that
// changed, from the kept picture, without calling OnPaint; UpdateBand paints
// a band of the picture itself anew (OnPaint's canvas clipped to it, the
// band told by PaintingBand). Any other repaint (update(), an exposed part,
// a new size) paints the whole picture anew.
//
// The mouse over the box goes to its owner through the On... mouse handlers:
// an owner gives the box functions rather than watching its events. An event
// whose handler is not set goes on to the box's parent, as from any widget
// that does not take it; one with a handler is taken.
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>

#include "platform/canvas.h"

class QMouseEvent;
class QWheelEvent;

namespace pendrel {

// A mouse event over a paint box as its handler sees it: where in the box,
// the button that changed (none for a move), the buttons held and the keys.
struct TBoxMouse {
  int X = 0, Y = 0;
  Qt::MouseButton Button = Qt::NoButton;
  Qt::MouseButtons Buttons;
  Qt::KeyboardModifiers Shift;
};

class TFlickerFreePaintBox : public QWidget {
 public:
  using TFFPaintEvent =
      std::function<void(TFlickerFreePaintBox* sender, platform::TCanvas& canvas)>;

  using TFFMouseEvent = std::function<void(TFlickerFreePaintBox* sender, const TBoxMouse& mouse)>;
  using TFFWheelEvent = std::function<void(TFlickerFreePaintBox* sender, QWheelEvent& event)>;

  explicit TFlickerFreePaintBox(QWidget* parent = nullptr);

  // Without a handler the box paints nothing of its own.
  TFFPaintEvent OnPaint;
  // Drawn over the picture at every paint; with it set the picture is kept.
  TFFPaintEvent OnOverlay;
  // The picture's ground and the font its canvas starts with.
  platform::TColor Color = platform::clBtnFace;
  platform::TFontSpec Font;
  // A button pressed, the pointer moved (every move with mouse tracking on,
  // else only while a button is held), a button released.
  TFFMouseEvent OnMouseDown, OnMouseMove, OnMouseUp;
  // The second press of a double click; without this handler that press
  // is not handed on as a press either.
  TFFMouseEvent OnDblClick;
  TFFWheelEvent OnMouseWheel;

  // Repaints `changed` from the kept picture with the overlay over it. The
  // first paint, or one after a size change, paints the whole picture.
  void UpdateOverlay(const QRegion& changed);
  // Paints `changed` of the kept picture anew through OnPaint, then the
  // overlay over it; without a kept picture the whole picture is painted.
  void UpdateBand(const QRegion& changed);
  // While OnPaint paints a band: the band's bounding rectangle, which is all
  // the handler needs to draw; a null rectangle while it paints it all.
  QRect PaintingBand() const { return painting_band_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void HandOn(const TFFMouseEvent& handler, QMouseEvent* event);

  QImage kept_;
  // What UpdateOverlay and UpdateBand asked for since the last paint.
  QRegion overlay_, band_;
  QRect painting_band_;
};

// The bands of `region` copied from `picture` onto `target`, each with
// `overlay` drawn over it in the picture's coordinates: a repaint of what
// moved over a finished picture. `target` has the picture's coordinates.
void PaintOverlayBands(const QImage& picture, const QRegion& region,
                       const std::function<void(platform::TCanvas& canvas)>& overlay,
                       QPainter& target);

}  // namespace pendrel
