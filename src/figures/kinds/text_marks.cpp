// Free texts and data marks: a text written at a point of the chart, or a
// line across the panel at a moment with that moment's date beside it.
#include "figures/charting_options.h"
#include "figures/figure_frame.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/program/notifications.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

constexpr int kBoldBit = 0;
constexpr int kItalicBit = 1;
constexpr int kMarkHalfSize = 2;

void SetTextFont(const TPrimitive& f, platform::TCanvas& c) {
  c.font.name = "Arial";
  c.font.color = static_cast<platform::TColor>(f.Text_Color);
  c.font.size = f.Text_Size;
  c.font.bold = c.font.italic = c.font.underline = c.font.strikeout = false;
  c.font.angle = 0;
}

void DrawFreeText(const TPrimitive& f, const TDrawFrame& frame, int x, int y) {
  platform::TCanvas& c = frame.canvas;
  SetTextFont(f, c);
  c.font.bold = f.Text_Style.test(kBoldBit);
  c.font.italic = f.Text_Style.test(kItalicBit);
  const std::string text(std::string_view(f.Text_Text));
  const int h = c.TextHeight(text);
  int top;
  switch (f.Text_VerticalAlignment) {
    case 0:
      top = y;
      break;
    case 1:
      top = y - h;
      break;
    case 2:
      top = y - h / 2;
      break;
    default:
      return;
  }
  const platform::BrushStyle kept = c.brush.style;
  c.brush.style = platform::BrushStyle::Clear;
  c.TextOut(x, top, text);
  c.brush.style = kept;
}

// The date under the mark's column: by time the moment itself, by bar the
// moment that the axis shows at that pixel.
std::string DataMarkDate(const TPrimitive& f, const TDrawFrame& frame, int x) {
  if (f.TimeBar != 1) return MomentText(f, f.t_max);
  if (f.Owner == nullptr) return {};
  double step = 0;
  const double moment =
      f.Owner->PixelToTime(frame.panel.Left, frame.panel.Right, x,
                           static_cast<std::int32_t>(RoundEven(frame.axis_start)),
                           static_cast<std::int32_t>(RoundEven(frame.axis_end)), step);
  return MomentOfHistoryText(f.Owner, moment);
}

void DrawDataMark(TPrimitive& f, const TDrawFrame& frame, int x) {
  platform::TCanvas& c = frame.canvas;
  c.pen.color = static_cast<platform::TColor>(f.Text_Color);
  c.pen.width = 1;
  c.pen.style = platform::PenStyle::Solid;
  c.pen.mode = platform::PenMode::Copy;
  c.MoveTo(x, frame.panel.Bottom);
  c.LineTo(x, frame.panel.Top);
  SetTextFont(f, c);
  const std::string date = DataMarkDate(f, frame, x);
  // Only a changed caption is news to the lists of figures.
  if (date != std::string_view(f.Text_Text)) BroadcastToForms(kFiguresChangedMessage, 0, 0);
  f.Text_Text = date;
  const int h = c.TextHeight(date);
  DrawRotatedTextAligned(c, x - 1 - h, frame.panel, date, "Arial", f.Text_Size,
                         f.Text_VerticalAlignment, 0);
}

}  // namespace

void DrawTextMark(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || f.t_max == kNoAnchor) return;
  const bool has_range = frame.price_top > frame.price_bottom;
  const int x = frame.X(f.t_max);
  // Without a price range a data mark's selection mark sits on the panel's
  // bottom edge.
  int y = frame.panel.Bottom;
  if (has_range && f.price_max != kNoAnchor) y = frame.Y(f.price_max);
  if (f.Text_Orientation == 0) {
    if (!has_range) return;
    DrawFreeText(f, frame, x, y);
  } else if (f.Text_Orientation == 1) {
    DrawDataMark(f, frame, x);
  } else {
    return;
  }
  if (frame.show_anchors && !f.Locked)
    DrawAnchorMark(frame.canvas, frame.panel, x, y, kMarkHalfSize,
                   ChartingOptions().Primitive_Metka_Color1, 1, false, false);
}

}  // namespace pendrel
