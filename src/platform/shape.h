#pragma once
// A small frame filled with its brush colour, used as a colour swatch; or,
// as a rounded square or a circle, outlined with its pen colour (marks and
// lamps of small panels).
#include <QFrame>

#include "platform/canvas.h"

class TShape : public QFrame {
  Q_OBJECT

 public:
  enum class Kind { Rectangle, RoundSquare, Circle };

  explicit TShape(QWidget* parent = nullptr);

  pendrel::platform::TColor BrushColor() const { return brush_color_; }
  // Repaints when the colour changes.
  void SetBrushColor(pendrel::platform::TColor color);
  Kind ShapeKind() const { return kind_; }
  // The two figures take no frame of their own.
  void SetShapeKind(Kind kind);
  pendrel::platform::TColor PenColor() const { return pen_color_; }
  void SetPenColor(pendrel::platform::TColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  pendrel::platform::TColor brush_color_ = pendrel::platform::clWhite;
  pendrel::platform::TColor pen_color_ = pendrel::platform::clBlack;
  Kind kind_ = Kind::Rectangle;
};
