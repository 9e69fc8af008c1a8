#pragma once
// The texts of a small plot checked for readability: a plot is painted
// twice on a picture of its size, once as it is, recording the box of every
// text it writes, and once with its texts in the background colour, so
// that what lies under each box can be read. A fault is a text box that
// leaves the picture, overlaps another one, or covers a pixel of the data
// (a colour within the part of the picture where that colour is data);
// texts overlap by their letters' turned cells, not by their boxes.
#include <QImage>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/drawing/label_fit.h"
#include "platform/canvas.h"

namespace pendrel::test {

struct TDataColour {
  platform::TColor colour;
  TRect where;  // an empty rectangle: the whole picture
};

struct TPlotTexts {
  std::vector<std::string> texts;
  std::vector<TRect> boxes;
  std::vector<TCorners> cells;  // turned with slanted texts
  QImage picture;               // as painted, texts included
};

using TPlotPaint = std::function<void(platform::TCanvas& canvas, const TRect& box)>;

inline TPlotTexts PaintPlot(int w, int h, platform::TColor background, const TPlotPaint& paint,
                            bool hide_texts = false) {
  TPlotTexts out;
  out.picture = QImage(w, h, QImage::Format_RGB32);
  out.picture.fill(platform::ToQColor(background));
  platform::TCanvas canvas(&out.picture);
  canvas.OnTextOut = [&](int x, int y, std::string_view text, const platform::TFontSpec&) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    // The box of the letters, without the blanks round them.
    const std::string_view lead = text.substr(0, first);
    const std::string_view shown = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const int shift = lead.empty() || canvas.font.angle != 0 ? 0 : canvas.TextWidth(lead);
    TRect box = TextBox(canvas, x + shift, y, shown);
    out.cells.push_back(TextCorners(canvas, x + shift, y, shown, true));
    out.texts.emplace_back(shown);
    out.boxes.push_back(box);
    if (hide_texts) canvas.font.color = background;
  };
  paint(canvas, TRect{0, 0, w, h});
  return out;
}

// The faults of a plot's texts, one line each; empty when it reads well.
inline std::vector<std::string> PlotTextFaults(int w, int h, platform::TColor background,
                                               const TPlotPaint& paint,
                                               const std::vector<TDataColour>& data) {
  std::vector<std::string> faults;
  const TPlotTexts shown = PaintPlot(w, h, background, paint);
  const TPlotTexts hidden = PaintPlot(w, h, background, paint, true);
  const TRect picture{0, 0, w, h};
  const auto& b = shown.boxes;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const std::string t = shown.texts[i] + " [" + std::to_string(b[i].Left) + "," +
                          std::to_string(b[i].Top) + " " + std::to_string(b[i].Right) + "," +
                          std::to_string(b[i].Bottom) + "]";
    if (!BoxInside(b[i], picture)) faults.push_back("\"" + t + "\" leaves the picture");
    for (std::size_t j = i + 1; j < b.size(); ++j)
      if (CornersOverlap(shown.cells[i], shown.cells[j]))
        faults.push_back("\"" + t + "\" overlaps \"" + shown.texts[j] + "\"");
    for (const TDataColour& d : data) {
      const bool whole = d.where.Right <= d.where.Left;
      int covered = 0;
      for (int y = std::max(b[i].Top, 0); y < std::min(b[i].Bottom, h); ++y)
        for (int x = std::max(b[i].Left, 0); x < std::min(b[i].Right, w); ++x) {
          if (!whole &&
              !(x >= d.where.Left && x < d.where.Right && y >= d.where.Top && y < d.where.Bottom))
            continue;
          if (platform::FromQColor(hidden.picture.pixelColor(x, y)) == d.colour) ++covered;
        }
      if (covered > 0)
        faults.push_back("\"" + t + "\" covers " + std::to_string(covered) + " data pixels");
    }
  }
  if (!faults.empty() && std::getenv("PLOT_SHOT") != nullptr) {
    static int n = 0;
    shown.picture.save(QString("/tmp/shots221b/plot_fault_%1.png").arg(++n));
  }
  return faults;
}

}  // namespace pendrel::test
