#pragma once
// A small frame filled with its brush colour, used as a colour swatch.
#include <QFrame>

#include "platform/canvas.h"

class TShape : public QFrame {
  Q_OBJECT

 public:
  explicit TShape(QWidget* parent = nullptr);

  pendrel::platform::TColor BrushColor() const { return brush_color_; }
  // Repaints when the colour changes.
  void SetBrushColor(pendrel::platform::TColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  pendrel::platform::TColor brush_color_ = pendrel::platform::clWhite;
};
