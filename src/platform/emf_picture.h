#pragma once
// A reader of enhanced-metafile pictures (the public EMF record format): the
// header's frame, the poly-line and polygon records in their 16- and 32-bit
// forms (single and poly-poly), MoveTo and LineTo, the path records
// (begin, end, close figure, fill, stroke, stroke and fill), the pens and
// brushes they are drawn with (created, extended and stock ones), the fill
// mode, the window and viewport mapping and saved drawing states. Every
// other record is skipped, so a picture using text or bitmaps draws without
// them.
//
// The picture is read once into figures in the reference device's pixels;
// drawing maps the frame (the picture's own rectangle) onto a target
// rectangle, stretched both ways.
#include <QColor>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace pendrel::platform {

class TMetafilePicture {
 public:
  // False, leaving the picture empty, when the file is missing or is no
  // enhanced metafile (no header record with the " EMF" signature).
  bool LoadFromFile(const std::string& path);
  bool LoadFromBytes(std::string_view bytes);
  void Clear();
  // No picture was read.
  bool Empty() const { return !loaded_; }
  // The frame in the reference device's pixels.
  QRectF Frame() const { return frame_; }
  std::size_t FigureCount() const { return figures_.size(); }

  // Draws the figures with the frame stretched over `target`.
  void StretchDraw(QPainter& painter, const QRect& target) const;

  struct TFigure {
    QPainterPath Path;
    bool Stroke = false;
    bool Fill = false;
    QColor PenColor;
    double PenWidth = 0;  // device pixels; 0 is one pixel at any scale
    Qt::PenStyle PenStyle = Qt::SolidLine;
    QColor BrushColor;
    Qt::BrushStyle BrushStyle = Qt::SolidPattern;
  };

 private:
  bool loaded_ = false;
  QRectF frame_;
  std::vector<TFigure> figures_;
};

}  // namespace pendrel::platform
