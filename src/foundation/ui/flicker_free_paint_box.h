#pragma once
// The drawing surface of the chart panels: its owner paints into a picture
// of the box's size through OnPaint, and the finished picture is copied to
// the screen in one step. The background is never erased first, so a
// redrawn chart does not flicker.
#include <QWidget>
#include <functional>

#include "platform/canvas.h"

namespace pendrel {

class TFlickerFreePaintBox : public QWidget {
 public:
  using TFFPaintEvent =
      std::function<void(TFlickerFreePaintBox* sender, platform::TCanvas& canvas)>;

  explicit TFlickerFreePaintBox(QWidget* parent = nullptr);

  // Without a handler the box paints nothing of its own.
  TFFPaintEvent OnPaint;
  // The picture's ground and the font its canvas starts with.
  platform::TColor Color = platform::clBtnFace;
  platform::TFontSpec Font;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace pendrel
