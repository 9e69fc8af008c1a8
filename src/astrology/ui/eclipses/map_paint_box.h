#pragma once
// The world map's paint box that the eclipse finder and the path windows
// share: it paints through a TCanvas and hands its mouse on, and is laid
// out so that the map's view fills the area it stands in.
#include <QWidget>
#include <functional>

#include "foundation/math/rect.h"

class QMouseEvent;
class QPaintEvent;

namespace pendrel {
class TMapFile;
namespace platform {
class TCanvas;
}  // namespace platform
}  // namespace pendrel

class TMapPaintBox : public QWidget {
 public:
  explicit TMapPaintBox(QWidget* parent = nullptr);
  std::function<void(pendrel::platform::TCanvas& canvas)> OnPaint;
  std::function<void(int x, int y)> OnMouseDown, OnMouseMove, OnMouseUp;
  // The client rectangle as the map drawing takes it.
  pendrel::TRect ClientRect() const { return {0, 0, width(), height()}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The map's paint box placed in `area` so that the map's view fills it,
// with the pixel aspect of the box's device.
void LayoutMapIn(QWidget& area, TMapPaintBox& box, const pendrel::TMapFile& map);
