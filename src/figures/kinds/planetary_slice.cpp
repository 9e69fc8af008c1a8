// Kind 21: the price curve after each earlier return of a planetary
// configuration, laid into the stretch between the figure's anchors.
#include <algorithm>
#include <functional>
#include <vector>

#include "astro_kernel/time/planetary_time.h"
#include "figures/charting_options.h"
#include "figures/figure_frame.h"
#include "figures/kinds/planetary_figures.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/chart/chart_drawing_hooks.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"

namespace pendrel {

namespace {

constexpr std::uint32_t kSliceRed = 0x0000FF;
constexpr std::uint32_t kSliceBlue = 0xFF0000;
constexpr int kCloseSlot = 3;
// No upper time limit for the field ranges.
constexpr double kNoTimeLimit = 10000;

// Puts the history's field ranges back however the slices end.
class TFieldRangeGuard {
 public:
  explicit TFieldRangeGuard(TTime_Set& history) : history_(history) { SaveFieldRanges(history_); }
  ~TFieldRangeGuard() { RestoreFieldRanges(history_); }
  TFieldRangeGuard(const TFieldRangeGuard&) = delete;
  TFieldRangeGuard& operator=(const TFieldRangeGuard&) = delete;

 private:
  TTime_Set& history_;
};

}  // namespace

void DrawPlanetarySlice(TPrimitive& f, const TDrawFrame& frame) {
  if (f.TimeBar != 0 || frame.layer != 1 || f.price_min == kNoAnchor) return;
  platform::TCanvas& canvas = frame.canvas;
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  canvas.pen.style = platform::PenStyle::Solid;
  MarkAnchor(f, frame, MarksWhenPlacingOrEditing(frame), x1, y1);
  if (f.price_max == kNoAnchor) return;
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  MarkAnchor(f, frame, MarksWhenPlacingOrEditing(frame), x2, y2);
  TRect slice{std::min(x1, x2), frame.panel.Top, std::max(x1, x2), frame.panel.Bottom};

  f.LineMoments.clear();
  double a = kMissing;
  const int o1 = f.Pl_Time_Lines_Obj1, o2 = f.Pl_Time_Lines_Obj2;
  if (f.Owner == nullptr || !PlanetaryTimeAvailable()) return;
  TTime_Set& owner = *f.Owner;
  {
    TQoraDoubleAndDoubleList list;
    const int turns = (o1 == 1 || o2 == 1) ? 1500 : 100;
    ProgramPlanetaryTime().PlanetaryTimeReturns(o1, o2, f.Pl_Time_Lines_Zod, f.t_min,
                                                owner.FirstBarTime, owner.LastBarTime, turns, list,
                                                a);
    for (std::int32_t i = 0; i < list.Count(); ++i)
      f.LineMoments.emplace_back(list.Get(i).X, list.Get(i).Y);
  }
  if (IsMissing(a)) return;

  const std::string label =
      o1 == o2 ? " " + BodyShortName(o1) + "  " + ZodiacPosToStr(201, FloatMod(360, a))
               : " " + BodyShortName(o1) + "-" + BodyShortName(o2) + "  " +
                     AngleToStr(1, ArcDistance(FloatMod(360, a)));
  DrawVerticalText(canvas, frame.panel, x1, static_cast<std::int32_t>(kSliceRed), label, "Arial",
                   ChartingOptions().PlanetaryTimeFontSize);

  // The return at the first anchor itself comes back from the search a
  // rounding error early; within a second it is the anchor, not a slice.
  const double same_moment = DayInCenturies / 86400;
  std::vector<double> earlier;
  for (const auto& item : f.LineMoments)
    if (item.first > owner.FirstBarTime && item.first < f.t_min - same_moment)
      earlier.push_back(item.first);
  std::sort(earlier.begin(), earlier.end(), std::greater<double>());
  const int count =
      std::min<int>(std::max(0, f.Pl_Adjusted_Chart_Amount), static_cast<int>(earlier.size()));
  if (count == 0) return;

  const TFieldRangeGuard ranges(owner);
  canvas.SetClipRect(QRect(QPoint(frame.panel.Left, frame.panel.Top),
                           QPoint(frame.panel.Right, frame.panel.Bottom)));
  const bool strips = (f.Pl_Adjusted_Chart_Location == 1 || f.Pl_Adjusted_Chart_Location == 2);
  for (int i = 0; i < count; ++i) {
    const std::uint32_t colour =
        count == 1 ? kSliceRed : ColorByValue(kSliceRed, kSliceBlue, 0, count - 1, i);
    TRect target = slice;
    if (strips && count > 1) GridCellRect(slice, 1, count, target, i + 1, 1, 0, 0);
    double t1 = earlier[static_cast<std::size_t>(i)];
    double t2 = t1 + (f.t_max - f.t_min);
    if (t2 < t1) std::swap(t1, t2);
    // The stretch's own bars only, so that its prices fill the target.
    ComputeFieldRangesInTime(owner, false, t1, t2, kNoTimeLimit);
    // The Close as a line from bar to bar in its own pen width.
    if (ChartDrawing().FieldByTime)
      ChartDrawing().FieldByTime(owner, canvas, target, kCloseSlot, colour, -1, t1, t2);
    if (f.Pl_Adjusted_Chart_Location == 2) {
      std::string date;
      owner.FormatTime(1, false, t1, false, date);
      canvas.font.name = "Arial";
      canvas.font.size = 8;
      canvas.font.angle = 0;
      canvas.font.color = colour;
      canvas.brush.style = platform::BrushStyle::Clear;
      canvas.TextOut(target.Left - canvas.TextWidth(date), target.Top, date);
      canvas.brush.style = platform::BrushStyle::Solid;
    }
  }
  canvas.ClearClip();
}

}  // namespace pendrel
