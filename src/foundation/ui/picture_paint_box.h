#pragma once
// A paint box that keeps the picture its owner painted: the owner paints
// into it through OnPaint, the box shows it and hands on the mouse. A cursor
// line or a drag frame is drawn into the shown picture between paints,
// inverted, so it needs no repaint of what lies under it.
#include <QImage>
#include <QWidget>
#include <functional>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TPicturePaintBox : public QWidget {
 public:
  explicit TPicturePaintBox(QWidget* parent = nullptr);
  std::function<void(platform::TCanvas& canvas, const TRect& rect)> OnPaint;
  // The ground a picture starts from.
  platform::TColor Color = platform::clWhite;
  // The button that changed (none for a move) and the point in the box.
  std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown, OnMouseMove, OnMouseUp;
  // Draws on the finished picture now; nothing while it is out of date.
  void DrawOnPicture(const std::function<void(platform::TCanvas&)>& draw);
  // The picture as last painted (a fresh paint when it is stale).
  QImage Picture();
  // The picture is painted afresh at the next show.
  void Invalidate();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Render();
  QImage picture_;
  bool stale_ = true;
  bool repaint_only_ = false;
};

}  // namespace pendrel
