/*
 * Paints hypothesis results on a canvas: a ratio bar, and a list row that contains it. The row
 * painter draws the mark and name first, stops there for an untested list, and otherwise calls the
 * bar painter and adds the marks that apply from left to right. Both functions change the canvas
 * pen, brush and font as they go, so the order of the settings matters, and both leave a solid
 * brush behind.
 */
#include "event_stats/ui/hypothesis_drawing.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/number_text.h"
#include "platform/glyph_font.h"

namespace pendrel {

namespace {

using platform::TColor;

// Blue sits in the high byte and red in the low one, so 0x0000FF is red and 0xFF0000 is blue.
constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kYellow = 0x00FFFF;
constexpr TColor kGreen = 0x008000;

struct BarLook {
  TColor fill;
  TColor text;
};

BarLook LookOfRatio(double r, bool highlight) {
  if (r == 0) return {highlight ? kSilver : kWhite, kBlack};
  if (r < 0.5) return {highlight ? TColor{0x7FFFCE} : TColor{0x800000}, kBlack};
  if (r == 1) return {highlight ? TColor{0xC0C08E} : kSilver, kBlack};
  if (r < 1) return {highlight ? TColor{0xFEFFCE} : kBlue, kBlack};
  if (r < 2) return {highlight ? TColor{0x0000CD} : kRed, kYellow};
  return {highlight ? TColor{0x80004E} : TColor{0x800080}, kWhite};
}

// The pixel at share g of the inner width.
int InnerX(int x1, int x2, double g) {
  // The result stays inside the one-pixel frame: for x1 = 0 and x2 = 150, g = 0 gives 1, g = 0.5
  // gives 75 and g = 1 gives 149.
  return x1 + 1 + static_cast<int>(std::trunc((x2 - x1 - 2) * g));
}

}  // namespace

void DrawHypothesisBar(const THypothesisItem& item, platform::TCanvas& canvas, int x1, int y1,
                       int x2, int y2, bool highlight) {
  const double r = item.Ratio;
  canvas.pen = platform::TPen{};
  canvas.font.color = kBlack;
  canvas.brush = platform::TBrush{kWhite, platform::BrushStyle::Solid};
  canvas.Rectangle(x1, y1, x2, y2);

  const BarLook look = LookOfRatio(r, highlight);
  // A ratio of 1 fills half the box; 2 and anything above it fill it completely.
  const double f = std::clamp(r / 2, 0.0, 1.0);
  canvas.brush.color = look.fill;
  canvas.FillRect(x1 + 1, y1 + 1, InnerX(x1, x2, f), y2 - 1);

  canvas.font.name = "Arial";
  canvas.font.color = look.text;
  // With a clear brush the text is drawn without a background box over the bar.
  canvas.brush.style = platform::BrushStyle::Clear;
  const std::string text = StrFormat("%s (%d)", RatioText(r).c_str(), item.Hits).substr(0, 12);
  canvas.TextOut(x1 + (x2 - x1 - canvas.TextWidth(text)) / 2,
                 y1 + (y2 - y1 - canvas.TextHeight(text)) / 2, text);

  // The lines use the bar's own scale: a margin of 0.2 puts them at 0.4 and 0.6, where bars of
  // ratio 0.8 and 1.2 end.
  canvas.pen.color = kGreen;
  for (const double g :
       {std::max((1 - item.ErrorMargin) / 2, 0.0), std::min((1 + item.ErrorMargin) / 2, 1.0)}) {
    const int x = InnerX(x1, x2, g);
    canvas.MoveTo(x, y1 + 1);
    canvas.LineTo(x, y2 - 1);
  }
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.font.color = kBlack;
}

void DrawHypothesisRow(platform::TCanvas& canvas, int left, int top, int right, int bottom,
                       const THypothesisItem& item, const std::string& name, bool highlight,
                       bool statistics) {
  const int h = bottom - top;
  const platform::TFontSpec plain = canvas.font;
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{highlight ? kSilver : kWhite, platform::BrushStyle::Solid};
  canvas.FillRect(left, top, right, bottom);

  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font.name = platform::kGlyphFontName;
  canvas.font.color = item.Selected != 0 ? kRed : kBlue;
  const int y = top + (h - canvas.TextHeight("Y")) / 2;
  const char mark =
      static_cast<char>(item.Selected != 0 ? platform::kSelectedMark : platform::kUnselectedMark);
  canvas.TextOut(left + 2, y, std::string(1, mark));
  // The mark needs the glyph font, the name the caller's font, so the saved font comes back
  // between the two.
  canvas.font = plain;
  canvas.font.color = kBlack;
  canvas.TextOut(left + 29, y, name);
  if (!statistics) {
    canvas.brush.style = platform::BrushStyle::Solid;
    return;
  }

  DrawHypothesisBar(item, canvas, left + 299, top + 1, left + 449, bottom - 1, highlight);
  // x is the right edge of what has been drawn so far. The circle of a frequent item therefore
  // starts at left + 459, or at left + 511 when the "Stat" box comes before it.
  int x = left + 449;
  platform::TFontSpec small = plain;
  small.SetCellHeight(h - 9);
  small.color = kBlack;
  if (item.Significant()) {
    x += 10;
    canvas.pen = platform::TPen{};
    // Red means a ratio above the upper limit 1 + margin; any other significant item is blue.
    canvas.brush = platform::TBrush{1 + item.ErrorMargin < item.Ratio ? kRed : kBlue,
                                    platform::BrushStyle::Solid};
    canvas.Rectangle(x, top + 1, x + 42, bottom - 1);
    canvas.font = small;
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(x + (42 - canvas.TextWidth("Stat")) / 2, top + 4, "Stat");
    x += 42;
  }
  if (item.Frequent()) {
    x += 10;
    canvas.pen = platform::TPen{kYellow};
    canvas.brush = platform::TBrush{kBlue, platform::BrushStyle::Solid};
    canvas.Ellipse(x, top, x + h, bottom);
    canvas.Ellipse(x + 6, top + 6, x + h - 6, bottom - 6);
    canvas.MoveTo(x + h / 2, bottom);
    canvas.LineTo(x + h / 2, top);
    canvas.MoveTo(x, top + h / 2);
    canvas.LineTo(x + h, top + h / 2);
    canvas.font = small;
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(x + h + 10, top + 4, StrFormat("%d/%d", item.Hits, item.Occurrences));
  }
  canvas.font = plain;
  canvas.pen = platform::TPen{};
  canvas.brush.style = platform::BrushStyle::Solid;
}

}  // namespace pendrel
