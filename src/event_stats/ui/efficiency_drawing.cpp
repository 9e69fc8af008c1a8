/*
 * Paints the efficiency profile, the distribution of rises and falls, the chart around one
 * occurrence and the strip of the testing interval, each into a box of a given canvas that is
 * first cleared to white. Boxes are split by per cent with Part, and values become pixels through
 * ValueToPixel. The profile painter also hands its curve points back to the caller. The occurrence
 * chart borrows the history's view ranges while it draws and puts them back at the end; the other
 * painters take their input from their arguments.
 */
#include "event_stats/ui/efficiency_drawing.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "event_stats/efficiency/simple_strategy.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"

namespace pendrel {

namespace {

// Beyond every moment a history holds: the chart's ranges leave no bar out.
constexpr double kNoTimeLimit = 10000;

TRect Part(const TRect& box, int left, int top, int right, int bottom) {
  TRect r;
  MapRect(TRect{0, 0, 100, 100}, TRect{left, top, right, bottom}, box, r);
  return r;
}

platform::TFontSpec Arial(int size, platform::TColor color = platform::clBlack) {
  platform::TFontSpec font;
  font.name = "Arial";
  font.size = size;
  font.color = color;
  return font;
}

// Scans the 2k + 1 offsets from -k to k, both ends included, so the array must cover them. The
// starting limits lie far outside the expected values, so that the first value replaces both.
void ValueRange(const TOffsetArray<double>& values, std::int32_t k, double& lo, double& hi) {
  lo = 1e16;
  hi = -1e16;
  for (std::int32_t i = -k; i <= k; ++i) {
    lo = std::min(lo, values[i]);
    hi = std::max(hi, values[i]);
  }
}

}  // namespace

// Returns true when the curve was drawn. On false the points are not written and keep their
// earlier contents, so a caller should use them only after true. Profile must not be null, and
// both it and points must cover the offsets from -k_max to k_max.
bool PaintEfficiencyProfile(platform::TCanvas& canvas, const TRect& box,
                            const TProfilePicture& picture, TOffsetArray<QPoint>& points) {
  const TOffsetArray<double>& a = *picture.Profile;
  // At least 1, so that the horizontal scale has a width even for K = 0.
  const std::int32_t k_max = std::clamp(picture.K, 1, kMaxEfficiencyInterval);
  canvas.font = Arial(8);
  double lo = 0, hi = 0;
  ValueRange(a, k_max, lo, hi);
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  // A flat profile has no height to scale by, so it ends here, with a notice on silver if wanted
  // or else a white box.
  if (lo == hi) {
    if (picture.FlatNotice) {
      canvas.brush.color = platform::clSilver;
      canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
      canvas.font.color = platform::clBlack;
      DrawTextFitted(canvas, box, 24, "Not enough Info", 0);
    }
    return false;
  }
  const TRect plot = Part(box, 20, 3, 97, 80);
  const TRect scale = Part(box, 1, 3, 20, 80);
  canvas.pen = platform::TPen{platform::clBlack, 1};
  // Only the axis figures are shifted and scaled; the curve itself is placed by the raw values.
  // With a base of 0.5 and a scale of 100, a value of 0.62 reads as 12.
  DrawValueAxis(canvas, scale, 1, (lo - picture.AxisBase) * picture.AxisScale,
                (hi - picture.AxisBase) * picture.AxisScale, picture.AxisUnit);
  auto x_of = [&](std::int32_t k) { return ValueToPixel(plot.Left, plot.Right, -k_max, k_max, k); };
  // The bottom is passed first because pixel rows grow downwards: lo lands on the lower edge and
  // hi on the upper one.
  auto y_of = [&](double v) { return ValueToPixel(plot.Bottom, plot.Top, lo, hi, v); };
  // The crosses, lines, discs and arrow below all take their places from these points, so they
  // must be filled first.
  for (std::int32_t k = -k_max; k <= k_max; ++k) points[k] = QPoint(x_of(k), y_of(a[k]));

  canvas.brush.style = platform::BrushStyle::Clear;
  // Crosses are drawn only up to 26 offsets each way, which is 53 points; on longer profiles they
  // would crowd the curve.
  if (k_max < 27) {
    canvas.pen = platform::TPen{platform::clTeal, 1};
    for (std::int32_t k = -k_max; k <= k_max; ++k) {
      const QPoint p = points[k];
      canvas.MoveTo(p.x() - 5, p.y());
      canvas.LineTo(p.x() + 6, p.y());
      canvas.MoveTo(p.x(), p.y() - 5);
      canvas.LineTo(p.x(), p.y() + 6);
    }
  }
  std::int32_t labels_top = plot.Bottom;
  // The product is zero or negative just when the baseline lies between lo and hi. For -2 to 3 and
  // a baseline of 0 it is -6, and the labels hang from the baseline; for 1 to 3 it is 3, and they
  // stay below the plot.
  if (picture.Baseline && (lo - *picture.Baseline) * (hi - *picture.Baseline) <= 0) {
    labels_top = y_of(*picture.Baseline);
    canvas.pen = platform::TPen{platform::clBlack, 1};
    canvas.MoveTo(plot.Left, labels_top);
    canvas.LineTo(plot.Right, labels_top);
  }
  // Marks offset 0 over the full height of the box, not just the plot.
  canvas.pen = platform::TPen{platform::clBlack, 1, platform::PenStyle::DashDot};
  canvas.MoveTo(points[0].x(), box.Top);
  canvas.LineTo(points[0].x(), box.Bottom);

  canvas.pen = platform::TPen{};
  canvas.font = Arial(8);
  // The band is as high as the sample text is wide, measured in the font set just before; the
  // box's bottom edge cuts it off if it would reach further.
  const std::int32_t band = std::max(1, canvas.TextWidth("YYYYYMMTTOPS"));
  const TRect labels{plot.Left, labels_top, plot.Right, std::min(box.Bottom, labels_top + band)};
  if (picture.ScaleMoment && picture.Table != nullptr) {
    // The offsets become moments around the chosen one: with moment 100, an interval of 1 and
    // k_max 10, the axis runs from 90 to 110. Without a moment or a table, the plain offsets are
    // written instead.
    const double m = *picture.ScaleMoment;
    DrawTimeAxis(*picture.Table, canvas, labels, m - k_max * picture.BarInterval,
                 m + k_max * picture.BarInterval);
  } else {
    DrawValueAxisVertical(canvas, labels, " ", -k_max, k_max, 0);
  }

  // Stops one short of k_max because each step reads the next point. Level steps count as falling
  // and are drawn blue.
  for (std::int32_t k = -k_max; k < k_max; ++k) {
    const bool rises = a[k + 1] > a[k];
    canvas.pen = platform::TPen{rises ? platform::clRed : platform::clBlue, 2};
    canvas.MoveTo(points[k].x(), points[k].y());
    canvas.LineTo(points[k + 1].x(), points[k + 1].y());
  }
  // Drawn after the lines, so that the filled discs cover their joints.
  if (k_max < 14) {
    canvas.pen = platform::TPen{platform::clPurple, 1};
    canvas.brush = platform::TBrush{platform::clYellow, platform::BrushStyle::Solid};
    for (std::int32_t k = -k_max; k <= k_max; ++k) {
      const QPoint p = points[k];
      canvas.Ellipse(p.x() - 5, p.y() - 5, p.x() + 5, p.y() + 5);
    }
  }
  const auto on_curve = [&](std::int32_t k) { return k >= -k_max && k <= k_max; };
  // Both offsets must lie within the drawn range, as they index the points; otherwise there is no
  // arrow.
  if (on_curve(picture.Entry) && on_curve(picture.Exit)) {
    const QPoint e = points[picture.Entry];
    const QPoint x = points[picture.Exit];
    // The curve and most of the trades point opposite ways.
    const bool risky = static_cast<double>(e.y() - x.y()) * (picture.Rises - picture.Falls) < 0;
    // The smaller y is the higher point, so e.y() - x.y() is positive when the curve rises from
    // entry to exit. From y 120 to y 80 gives 40; with 4 rises and 10 falls the product is 40 * -6
    // = -240, which is risky. Equal counts or equal heights give 0 and count as not risky.
    if (risky) {
      canvas.font = Arial(8);
      canvas.brush.style = platform::BrushStyle::Clear;
      canvas.TextOut(1, 1, "Risky strategy");
      canvas.pen = platform::TPen{platform::clRed, 1, platform::PenStyle::DashDot};
      canvas.brush = platform::TBrush{platform::clBlue, platform::BrushStyle::Solid};
    } else {
      canvas.pen = platform::TPen{platform::clPurple, 3};
    }
    DrawArrow(canvas, e.x(), e.y(), x.x(), x.y(), 0.25, 12);
  }
  // The control curve is stretched over its own range, so only its shape can be compared with the
  // profile; the value axis does not apply to it.
  if (picture.Control != nullptr) {
    double c_lo = 0, c_hi = 0;
    ValueRange(*picture.Control, k_max, c_lo, c_hi);
    canvas.pen = platform::TPen{platform::clSilver, 1};
    for (std::int32_t k = -k_max; k <= k_max; ++k) {
      const std::int32_t y = ValueToPixel(plot.Bottom, plot.Top, c_lo, c_hi, (*picture.Control)[k]);
      if (k == -k_max)
        canvas.MoveTo(points[k].x(), y);
      else
        canvas.LineTo(points[k].x(), y);
    }
  }
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font = Arial(9, platform::clTeal);
  // Unlike the arrow, this text needs only a chosen entry, so it also names offsets outside the
  // drawn range.
  if (picture.Entry != kNoOffset) {
    const std::string text = OffsetText(picture.Entry, 0) + "->" + OffsetText(picture.Exit, 0);
    canvas.TextOut(plot.Right - canvas.TextWidth(text), plot.Bottom - 1 - canvas.TextHeight(text),
                   text);
  }
  canvas.TextOut(1, box.Bottom - 1 - canvas.TextHeight("YIJ19"),
                 "S. Size=" + std::to_string(picture.SampleSize));
  return true;
}

// Gives the share of the more frequent direction, and an empty text without an entry, for ten
// moves or fewer, or for a tie. The expected share of the same direction is added only from more
// than 30 expected moves. With 30 rises to 10 falls and 20 expected each way, the text before
// trimming is " 75.0( 50.0)%up".
std::string MoveShareText(const TMoveCounts& c) {
  if (!c.EntryChosen || c.Rises + c.Falls <= 10 || c.Rises == c.Falls) return {};
  const bool up = c.Rises > c.Falls;
  const double n = c.Rises + c.Falls;
  const double expected_n = c.ExpectedRises + c.ExpectedFalls;
  std::string text = StrFormat("%5.1f", (up ? c.Rises : c.Falls) * 100 / n);
  if (expected_n > 30)
    text +=
        "(" + StrFormat("%5.1f", (up ? c.ExpectedRises : c.ExpectedFalls) * 100 / expected_n) + ")";
  text += up ? "%up" : "%down";
  return TrimShort(text);
}

void PaintMoveDistributionBox(platform::TCanvas& canvas, const TRect& box,
                              TSpecDistribution& distribution, const TMoveCounts& counts) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  try {
    // The distribution gives up the lowest 15 pixels to the line of counts.
    distribution.Draw(canvas, TRect{box.Left, box.Top, box.Right, box.Bottom - 15});
  } catch (const std::exception&) {
    // A distribution that cannot be drawn leaves the box white; the counts
    // below still tell the result.
  }
  canvas.font = Arial(9);
  canvas.font.bold = true;
  canvas.brush.style = platform::BrushStyle::Clear;
  const std::int32_t y = box.Bottom - 20;
  canvas.font.color = platform::clBlue;
  canvas.TextOut(
      2, y, std::to_string(counts.Falls) + "(" + std::to_string(counts.ExpectedFalls) + ")down");
  // Without a chosen entry the falls count stands alone, and the rises and the share are left out.
  if (!counts.EntryChosen) return;
  canvas.font.color = platform::clRed;
  const std::string up =
      std::to_string(counts.Rises) + "(" + std::to_string(counts.ExpectedRises) + ")up";
  canvas.TextOut(box.Right - 2 - canvas.TextWidth(up), y, up);
  const std::string share = MoveShareText(counts);
  if (share.empty()) return;
  canvas.font.color = counts.Rises > counts.Falls ? platform::clRed : platform::clBlue;
  canvas.TextOut((box.Left + box.Right - canvas.TextWidth(share)) / 2, y, share);
}

// Here the distribution gets the whole box and the counts are written over its foot. An exception
// from Draw is not caught but passes to the caller, unlike in PaintMoveDistributionBox.
void PaintMoveDistributionWithCounts(platform::TCanvas& canvas, const TRect& box,
                                     TSpecDistribution& distribution, const TMoveCounts& counts,
                                     bool expected, const std::string& falls_suffix,
                                     const std::string& rises_suffix, bool top_axis_line) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  distribution.Draw(canvas, box, top_axis_line);
  canvas.font = platform::TFontSpec{};
  canvas.font.size = 11;
  canvas.font.bold = true;
  canvas.brush.style = platform::BrushStyle::Clear;
  const std::int32_t y = box.Bottom - 20;
  // With 12 counted and 9 expected this gives "12(9)", or just "12" when the expected counts are
  // not wanted.
  const auto count = [expected](std::int32_t n, std::int32_t e) {
    return std::to_string(n) + (expected ? "(" + std::to_string(e) + ")" : "");
  };
  canvas.font.color = platform::clBlue;
  canvas.TextOut(box.Left + 5, y, count(counts.Falls, counts.ExpectedFalls) + falls_suffix);
  canvas.font.color = platform::clRed;
  const std::string up = count(counts.Rises, counts.ExpectedRises) + rises_suffix;
  canvas.TextOut(box.Right - 5 - canvas.TextWidth(up), y, up);
}

// Shows the bars from width before to width after the selected one, with a red line at the
// selected moment. With no slot selected, drawing not allowed or an empty history, the box stays
// white.
void PaintOccurrenceChart(platform::TCanvas& canvas, const TRect& box, TFindDynamic& table,
                          std::int32_t selected_slot, double selected_moment, std::int32_t width,
                          bool allowed) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  TTime_Set& history = table.History();
  if (selected_slot == -1 || !allowed || history.BarCount() == 0) return;
  // Slot 100 with a width of 20 spans bars 80 to 120. A width of 0 leaves no span, and the test
  // below ends the drawing before any range is touched.
  const double t1 = table.TimeOfBar(selected_slot - width);
  const double t2 = table.TimeOfBar(selected_slot + width);
  if (!(t2 > t1)) return;
  // The ranges of this span are the box's own: the main chart keeps its view.
  const auto view_min = history.ViewMin;
  // From here on the shared history holds this box's ranges, so a return added further down must
  // first put the saved ones back.
  const auto view_max = history.ViewMax;
  // Must come before the drawing, since the value axis below reads the new ViewMin and ViewMax.
  ComputeFieldRangesInTime(history, false, t1, t2, kNoTimeLimit);
  const bool volume = history.ShownSlots.test(kVolume);
  // Prices take the upper half when volume has the quarter below them, and otherwise three
  // quarters; the time labels keep the lowest quarter either way.
  const TRect prices = Part(box, 20, 0, 100, volume ? 50 : 75);
  const TRect scale = Part(box, 0, 0, 20, volume ? 50 : 75);
  const TRect labels = Part(box, 20, 75, 100, 100);
  if (volume)
    DrawFieldByTime(history, canvas, Part(box, 20, 50, 100, 75), kVolume,
                    history.Slots.NormalColour[kVolume], history.Slots.SelectColour[kVolume],
                    kSlotHistogram, t1, t2, 0, -1, kNoTimeLimit);
  if (table.ShowPriceBars)
    DrawChartByTime(history, canvas, prices, Program().StockColor, 0, t1, t2, 0, kNoTimeLimit);
  canvas.font = Arial(8);
  DrawValueAxis(canvas, scale, 1, history.ViewMin[kClose], history.ViewMax[kClose], "");
  // Volume has its own histogram band, so it is taken out of a copy of the shown fields before the
  // lines are drawn over the prices.
  TSlotSet curves = history.ShownSlots;
  curves.reset(kVolume);
  DrawFieldsByTime(history, canvas, prices, curves, history.Slots.NormalColour,
                   history.Slots.SelectColour, kSlotLine, t1, t2, 0, kNoTimeLimit);
  DrawVerticalTimeLine(canvas, prices, t1, t2, selected_moment, 2, platform::clRed);
  canvas.pen = platform::TPen{platform::clBlack, 1};
  canvas.MoveTo(prices.Left, prices.Bottom);
  canvas.LineTo(prices.Right, prices.Bottom);
  DrawTimeScaleLabels(&history.TradeTime, canvas, labels, {}, false, nullptr, "Arial",
                      table.SeriesZoneHours(), t1, t2);
  history.ViewMin = view_min;
  history.ViewMax = view_max;
}

void PaintIntervalStrip(platform::TCanvas& canvas, const TRect& box, const TFindDynamic& table,
                        const TTestingInterval& interval, const std::vector<TStripMark>& marks) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  const double t1 = table.FirstMoment();
  const double tn = table.LastMoment();
  // An empty span could not be scaled to pixels; the negated form also stops at a moment that is
  // not a number.
  if (!(tn > t1)) return;
  const std::int32_t x1 = ValueToPixel(box.Left, box.Right, t1, tn, interval.Start);
  const std::int32_t x2 = ValueToPixel(box.Left, box.Right, t1, tn, interval.End);
  canvas.brush = platform::TBrush{0x8BFF8A, platform::BrushStyle::Solid};
  // Ordering the two edges lets an interval whose end precedes its start still fill a proper
  // rectangle.
  canvas.FillRect(std::min(x1, x2), box.Top, std::max(x1, x2), box.Bottom);
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font = Arial(8);
  // The axis begins 16 pixels down, which leaves the top of the strip free for the 15-pixel marks.
  DrawTimeAxis(table, canvas, TRect{box.Left, box.Top + 16, box.Right, box.Bottom}, t1, tn);
  for (const TStripMark& mark : marks) {
    // Marks exactly on the first or last moment are kept, while those outside, or not a number,
    // are skipped.
    if (!(mark.Moment >= t1 && mark.Moment <= tn)) continue;
    const std::int32_t x = ValueToPixel(box.Left, box.Right, t1, tn, mark.Moment);
    canvas.pen = platform::TPen{mark.Color, 1};
    canvas.MoveTo(x, box.Top);
    canvas.LineTo(x, box.Top + 15);
  }
}

}  // namespace pendrel
