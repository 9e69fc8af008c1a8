// Kind 13: vertical lines at the moments a planetary clock picks, and boxes
// that summarise the price between such moments or between calendar
// boundaries.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "astro_kernel/time/planetary_time.h"
#include "figures/charting_options.h"
#include "figures/figure_frame.h"
#include "figures/kinds/planetary_figures.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/formula_variable_hook.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

using platform::TCanvas;

// Colours keep red in the lowest byte, so 0x0000FF is red and not blue.
constexpr std::int32_t kLabelRed = 0x0000FF;

// A figure's axis value as a moment: itself by time, through the time axis
// by bar.
double AxisToMoment(const TPrimitive& f, double v, bool clamp_at_end) {
  // By time the value passes straight through, an unset anchor included, so callers test the
  // anchor's price or the resulting moment themselves.
  if (f.TimeBar != 1) return v;
  if (f.Owner == nullptr || v == kNoAnchor) return kNoAnchor;
  return f.Owner->AxisPositionToTime(clamp_at_end, v);
}

// The way back from AxisToMoment. Without an owner there is no time axis to ask, and the moment is
// returned as it is.
double MomentToAxis(const TPrimitive& f, double moment) {
  if (f.TimeBar != 1 || f.Owner == nullptr) return moment;
  return f.Owner->TimeToAxisPosition(moment);
}

// For values held in LineMoments, which are moments under either axis. The anchors t_min and t_max
// are axis values already and go to frame.X directly; sending them through here by bar would
// convert them twice.
int XOfMoment(const TPrimitive& f, const TDrawFrame& frame, double moment) {
  return frame.X(MomentToAxis(f, moment));
}

// Draws with the pen the canvas has at the time, so the caller applies its line style first. The
// panel gives only the vertical extent, and x is not checked against its sides.
void VerticalLine(TCanvas& canvas, const TRect& panel, int x) {
  canvas.MoveTo(x, panel.Bottom);
  canvas.LineTo(x, panel.Top);
}

void VerticalLabel(const TDrawFrame& frame, const TRect& clip, int x, std::int32_t colour,
                   const std::string& text) {
  DrawVerticalText(frame.canvas, clip, x, colour, text, "Arial",
                   ChartingOptions().PlanetaryTimeFontSize);
}

// The place of the owner for the ascendant and the midheaven.
void OwnerPlace(const TTime_Set* owner, double& longitude, double& latitude) {
  // The stored coordinates are packed degrees, minutes and seconds, while the planetary scale is
  // given decimal degrees. Without an owner the place is 0, 0.
  longitude = owner != nullptr ? PackedDMSToDecimal(owner->DLongitude) : 0;
  latitude = owner != nullptr ? PackedDMSToDecimal(owner->DLatitude) : 0;
}

// Replaces the figure's earlier moments. In each pair the first value is the moment and the second
// the angle offset from the anchor, where 0 stands for the anchor's own line.
void ToLineMoments(const TQoraDoubleAndDoubleList& list, TPrimitive& f) {
  f.LineMoments.clear();
  for (std::int32_t i = 0; i < list.Count(); ++i)
    f.LineMoments.emplace_back(list.Get(i).X, list.Get(i).Y);
}

// DrawBars pairs each moment with its successor and DrawLineKinds dates its label by the front
// one, so both need ascending moments. Equal moments keep the generator's order.
void SortByMoment(TPrimitive& f) {
  std::stable_sort(f.LineMoments.begin(), f.LineMoments.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::string BodyName(std::int32_t body) {
  return BodyShortName(body);
}

bool SingleBody(const TPrimitive& f) {
  return f.Pl_Time_Lines_Obj1 == f.Pl_Time_Lines_Obj2;
}

// The visible axis range as moments; the generators of the lines and bars
// take the last slot as the axis' end, the steps do not.
struct TVisibleMoments {
  double first, last;
};
TVisibleMoments VisibleMoments(const TPrimitive& f, const TDrawFrame& frame,
                               bool last_slot = true) {
  return {AxisToMoment(f, frame.axis_start, last_slot), AxisToMoment(f, frame.axis_end, last_slot)};
}

// Both ends count as visible, so a line exactly on the first or last moment of the axis is drawn.
bool IsVisible(const TVisibleMoments& v, double moment) {
  return moment >= v.first && moment <= v.last;
}

// The line label's prefix of point-angle choice 2: the planet text.
std::string LabelPrefix(const TPrimitive& f) {
  return f.Pl_Time_Lines_Point_Angle == 2
             ? " " + PlanetText(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2) + "  "
             : std::string();
}

void MarkPlanetaryAnchor(const TPrimitive& f, const TDrawFrame& frame, int x, int y) {
  if (!MarksWhenPlacingOrEditing(frame) || f.Locked) return;
  const TChartingOptions& o = ChartingOptions();
  DrawAnchorMark(frame.canvas, frame.panel, x, y, o.Primitive_Metka_Radius,
                 o.Primitive_Metka_Color1, 1, true, true);
}

// Equidistant lines (sub-kind 0, also the planetary bar's boundaries), the
// returns within the cycle (1) and over all cycles (2). False when the
// scale has no series or the second anchor is missing.
bool FillPlanetaryMoments(TPrimitive& f, const TDrawFrame& frame, int sub_kind, double& a,
                          double& s) {
  // The outputs and the list are emptied before any check, so that an early return leaves neither
  // old lines on the figure nor an old angle for a label.
  a = kMissing;
  s = kMissing;
  f.LineMoments.clear();
  if (!PlanetaryTimeAvailable() || f.price_max == kNoAnchor) return false;
  const TVisibleMoments v = VisibleMoments(f, frame);
  const double m2 = AxisToMoment(f, f.t_max, false);
  // Only equidistant lines measure a step between two anchors. The returns start from the second
  // anchor alone, so both moments are made equal.
  const double m1 = sub_kind == 0 ? AxisToMoment(f, f.t_min, false) : m2;
  if (IsMissing(m1) || IsMissing(m2) || IsMissing(v.first) || IsMissing(v.last)) return false;
  double longitude = 0, latitude = 0;
  OwnerPlace(f.Owner, longitude, latitude);
  TQoraDoubleAndDoubleList list;
  TPlanetary_T& scale = ProgramPlanetaryTime();
  // Returns over all cycles have their own search. Returns within the cycle share the call of the
  // equidistant lines and differ from them only by m1 being equal to m2.
  if (sub_kind == 2) {
    scale.PlanetaryTimeReturns(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2, f.Pl_Time_Lines_Zod, m2,
                               v.first, v.last, f.Pl_Time_Lines_MaxLines1, list, a);
  } else {
    scale.PlanetaryTimeLines(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2, f.Pl_Time_Lines_Zod,
                             longitude, latitude, v.first, v.last, m1, m2,
                             f.Pl_Time_Lines_MaxLines1, list, a, s);
    // Equal moments span no angle, so the step is reported as missing and callers leave it out of
    // their labels. This covers sub-kind 1 as well as two anchors placed at the same moment.
    if (m1 == m2) s = kMissing;
  }
  ToLineMoments(list, f);
  return true;
}

// The label of a line at offset y from the anchor's planetary time a.
std::string LineLabel(const TPrimitive& f, double y, double a) {
  if (y != 0) return LabelPrefix(f) + AngleToStr(AngleTextStyle(std::fabs(y)), std::fabs(y));
  if (IsMissing(a)) return LabelPrefix(f);
  // One body has a place in the zodiac, so its angle is folded into one turn and written as a
  // position: 370 becomes 10 degrees.
  if (SingleBody(f))
    return " " + BodyName(f.Pl_Time_Lines_Obj1) + "  " +
           ZodiacPosToStr(201, FloatMod(360, NudgeAngleForText(a)));
  // For a pair the angle is written with its sign turned and then folded into one turn, so -30 is
  // shown as 30 degrees.
  return " " + PlanetText(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2) + "  " +
         AngleToStr(AngleTextStyle(FloatMod(360, -a)), FloatMod(360, -NudgeAngleForText(a)));
}

// Only sub-kind 0 uses the first anchor. While the figure is still being placed, a plain line also
// joins the two anchors as a guide.
void DrawLineMarks(TPrimitive& f, const TDrawFrame& frame) {
  const int sub_kind = f.Cycle_Kind;
  if (sub_kind == 0 && f.price_min != kNoAnchor)
    MarkPlanetaryAnchor(f, frame, frame.X(f.t_min), frame.Y(f.price_min));
  if (f.price_max == kNoAnchor) return;
  MarkPlanetaryAnchor(f, frame, frame.X(f.t_max), frame.Y(f.price_max));
  if (sub_kind == 0 && !frame.complete && f.price_min != kNoAnchor)
    DrawLabeledLine(frame.canvas, frame.panel, f.Cycle_Line_Style, frame.X(f.t_min),
                    frame.Y(f.price_min), frame.X(f.t_max), frame.Y(f.price_max), "");
}

// Lines, arrow and labels are drawn in the layers other than 1, the anchor marks in each layer.
// Pl_Time_Lines_What_Draw selects the parts: 0 vertical lines, 1 the arrow with a text at its end,
// 2 lines and arrow, 3 the arrow alone. The moments are generated anew on each such pass, so they
// follow the visible axis range.
void DrawLineKinds(TPrimitive& f, const TDrawFrame& frame) {
  TCanvas& canvas = frame.canvas;
  const int sub_kind = f.Cycle_Kind;
  const int what = f.Pl_Time_Lines_What_Draw;
  const bool first_placed = f.price_min != kNoAnchor && f.t_min != kNoAnchor;
  const bool second_placed = f.price_max != kNoAnchor && f.t_max != kNoAnchor;
  if (frame.layer != 1) {
    ApplyLineStyle(f.Cycle_Line_Style, canvas);
    if (what == 0 || what == 2) {
      if (sub_kind == 0 && first_placed) VerticalLine(canvas, frame.panel, frame.X(f.t_min));
      if (second_placed) VerticalLine(canvas, frame.panel, frame.X(f.t_max));
    }
    if ((what == 1 || what == 2 || what == 3) && first_placed && second_placed)
      DrawArrowLine(canvas, frame.panel, f.Cycle_Line_Style, frame.X(f.t_min), frame.Y(f.price_min),
                    frame.X(f.t_max), frame.Y(f.price_max));
    double a = kMissing, s = kMissing;
    if (second_placed && FillPlanetaryMoments(f, frame, sub_kind, a, s)) {
      SortByMoment(f);
      std::string label;
      // The time of the earliest line serves as the text until a step is known; the next statement
      // then replaces it by the planets and the step. Sub-kinds 1 and 2 have no step and keep the
      // time.
      if (!f.LineMoments.empty() && f.Owner != nullptr)
        f.Owner->FormatTime(1, false, f.LineMoments.front().first, false, label);
      if ((what == 1 || what == 3) && !f.LineMoments.empty() && !IsMissing(s))
        label = PlanetText(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2) + "  " +
                AngleToStr(AngleTextStyle(s), NudgeAngleForText(s));
      if (what == 1) {
        // The clip ends at the second anchor's price, which keeps the text in the part of the
        // panel above the arrow's end.
        const TRect clip{frame.panel.Left, 1, frame.panel.Right, frame.Y(f.price_max)};
        VerticalLabel(frame, clip, frame.X(f.t_max), f.Cycle_Line_Style.PenColor, " " + label);
      }
      ApplyLineStyle(f.Parallel_Line_Line, canvas);
      if (what == 0 || what == 2) {
        const TVisibleMoments v = VisibleMoments(f, frame);
        for (const auto& [moment, offset] : f.LineMoments) {
          if (!IsVisible(v, moment)) continue;
          const int x = XOfMoment(f, frame, moment);
          ApplyLineStyle(f.Parallel_Line_Line, canvas);
          VerticalLine(canvas, frame.panel, x);
          if (f.Pl_Time_Lines_Point_Angle == 1 || f.Pl_Time_Lines_Point_Angle == 2)
            VerticalLabel(frame, frame.panel, x, kLabelRed, LineLabel(f, offset, a));
        }
        // A return line at the anchor's moment would cover the anchor's own line, so that one is
        // drawn again last, in its own style.
        if (sub_kind == 2) {
          ApplyLineStyle(f.Cycle_Line_Style, canvas);
          VerticalLine(canvas, frame.panel, frame.X(f.t_max));
        }
      }
    }
  }
  DrawLineMarks(f, frame);
}

// Sub-kind 3: from the second anchor, the moments at which the planetary
// time has moved by each step of the list.
void DrawStepLines(TPrimitive& f, const TDrawFrame& frame) {
  // Only the second anchor is needed here, and nothing of this sub-kind, its mark included, is
  // drawn in layer 1.
  if (frame.layer == 1 || f.price_max == kNoAnchor || f.t_max == kNoAnchor) return;
  TCanvas& canvas = frame.canvas;
  ApplyLineStyle(f.Cycle_Line_Style, canvas);
  VerticalLine(canvas, frame.panel, frame.X(f.t_max));
  MarkPlanetaryAnchor(f, frame, frame.X(f.t_max), frame.Y(f.price_max));
  // Cleared before the scale is asked for, so that without a loaded series only the anchor's line
  // remains and no old steps stay on the figure.
  f.LineMoments.clear();
  if (!PlanetaryTimeAvailable()) return;

  std::vector<double> steps;
  const CharSet delims{' ', ';'};
  const int words = WordCount(f.Pl_Time_Lines_Steps, delims);
  // Each word is evaluated as a formula, and a step may therefore be an expression without spaces
  // or semicolons. Words that fail, or give a missing or infinite value, are dropped and the
  // others still count. With no evaluator set the list stays empty.
  const auto& evaluate = FormulaVariableHook().Evaluate;
  for (int n = 1; n <= words; ++n) {
    double value = kMissing;
    if (evaluate && evaluate(ExtractWord(n, f.Pl_Time_Lines_Steps, delims), value) &&
        !IsMissing(value) && std::isfinite(value))
      steps.push_back(PackedDMSToDecimal(value));
  }

  const double anchor = AxisToMoment(f, f.t_max, false);
  double a = kMissing;
  // Without a moment for the anchor no offsets are asked for; the angle stays missing, which also
  // suppresses the anchor's label below.
  if (!IsMissing(anchor)) {
    double longitude = 0, latitude = 0;
    OwnerPlace(f.Owner, longitude, latitude);
    TQoraDoubleAndDoubleList list;
    ProgramPlanetaryTime().PlanetaryTimeOffsets(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2,
                                                f.Pl_Time_Lines_Zod, longitude, latitude, anchor,
                                                steps, list, a);
    ToLineMoments(list, f);
  }

  const std::int32_t pen = f.Cycle_Line_Style.PenColor;
  const bool labels = f.Pl_Time_Lines_Point_Angle == 1 || f.Pl_Time_Lines_Point_Angle == 2;
  const std::string planets = PlanetText(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2);
  if (labels && !IsMissing(a)) {
    // Folded into one turn before the nudge and the choice of style, so 725 degrees is labelled as
    // 5.
    const double a360 = FloatMod(360, a);
    const std::string label =
        SingleBody(f)
            ? BodyName(f.Pl_Time_Lines_Obj1) + "  " + ZodiacPosToStr(201, NudgeAngleForText(a360))
            : planets + "  " + AngleToStr(AngleTextStyle(a360), NudgeAngleForText(a360));
    VerticalLabel(frame, frame.panel, frame.X(f.t_max), pen, " " + label);
  }
  const TVisibleMoments v = VisibleMoments(f, frame, false);
  for (const auto& [moment, offset] : f.LineMoments) {
    // Steps are shown only from the anchor onwards; moments before it are skipped even where they
    // are visible.
    if (!IsVisible(v, moment) || moment < anchor) continue;
    const int x = XOfMoment(f, frame, moment);
    ApplyLineStyle(f.Parallel_Line_Line, canvas);
    VerticalLine(canvas, frame.panel, x);
    if (!labels) continue;
    // An offset can run over many turns, so it is written in cycles where it is long. The line at
    // offset 0 names the planets with a zero angle instead.
    const std::string text =
        offset != 0 ? " " + LabelPrefix(f) +
                          CycleAngleText(AngleTextStyle(std::fabs(offset)), std::fabs(offset))
                    : " " + planets + "  " + CycleAngleText(AngleTextStyle(0), 0);
    VerticalLabel(frame, frame.panel, x, kLabelRed, text);
  }
}

// Local midnight of the exchange zone at the date, as a moment, plus half a
// second so that a bar stamped at midnight falls after the boundary.
double LocalMidnight(const TTime_Set* owner, int year, int month, int day) {
  // The offset is in hours and is taken off the local midnight: at +2 the boundary lies two hours
  // before 00:00 of the date. Without an owner no shift is made. The half second is 1/172800 of a
  // day.
  const double offset =
      owner != nullptr ? owner->ExchangeZone.OffsetAtLocal(year, month, day, 0, 0) : 0;
  return DateToCenturies(year, month, day, 0) - offset * DayInCenturies / 24 +
         DayInCenturies / 172800;
}

// Appends to LineMoments, which the caller has emptied. The second value, 1.0, is only a filler,
// as DrawBars reads it for the anchored sub-kinds alone.
void FillCalendarBoundaries(TPrimitive& f, const TDrawFrame& frame, bool monthly) {
  const double start = AxisToMoment(f, frame.axis_start, false);
  const double end = AxisToMoment(f, frame.axis_end, false);
  if (IsMissing(start) || IsMissing(end)) return;
  int y1 = 0, mo = 0, d = 0, y2 = 0;
  double hours = 0, packed = 0;
  if (monthly) {
    CenturiesToDate(start, y1, mo, d, hours, packed);
    CenturiesToDate(end, y2, mo, d, hours, packed);
    // One spare year on each side gives the bars cut by the edges both their boundaries. A view
    // from 2020 to 2021 yields 2019 to 2022, which is 48 boundaries.
    for (int year = y1 - 1; year <= y2 + 1; ++year)
      for (int month = 1; month <= 12; ++month)
        f.LineMoments.emplace_back(LocalMidnight(f.Owner, year, month, 1), 1.0);
    return;
  }
  // Going ten days back and then at most six forward to the wanted weekday puts the first boundary
  // 10 to 4 days before the visible start, so the week containing the start has its opening
  // boundary.
  double c = start - 10 * DayInCenturies;
  for (int guard = 0; guard < 7; ++guard) {
    CenturiesToDate(c, y1, mo, d, hours, packed);
    if (DayOfWeek(y1, mo, d) == 2) break;
    c += DayInCenturies;
  }
  if (!(end > c)) return;
  // A week of boundaries at most every 7 days: bounded by the visible span.
  while (!(c - 7 * DayInCenturies > end)) {
    CenturiesToDate(c, y1, mo, d, hours, packed);
    // Asked for each week anew, because the zone's offset can change within the visible span.
    const double offset =
        f.Owner != nullptr ? f.Owner->ExchangeZone.OffsetAtLocal(y1, mo, d, 0, 0) : 0;
    f.LineMoments.emplace_back(c - offset * DayInCenturies / 24 + DayInCenturies / 172800, 1.0);
    // The walk goes on past the visible end by up to a week, which gives the last visible week its
    // closing boundary.
    c += 7 * DayInCenturies;
  }
}

void Tick(TCanvas& canvas, int x1, int y, int x2, bool arrow) {
  if (arrow) {
    DrawArrow(canvas, x1, y, x2, y, 0.3, 30);
  } else {
    canvas.MoveTo(x1, y);
    canvas.LineTo(x2, y);
  }
}

// The work is split by layer. Layer 0 computes the boundaries, the start angle and the step,
// stores them in the figure and fills the boxes; layer 1 reads them for labels, outlines and
// ticks. Layer 0 therefore has to be drawn first, or layer 1 shows the values of an earlier pass.
void DrawBars(TPrimitive& f, const TDrawFrame& frame) {
  const int sub_kind = f.Cycle_Kind;
  // Sub-kinds 100 and 101 take their bar length from two anchors; 102 and 103 take months and
  // weeks from the calendar and use no anchor.
  const bool anchored = sub_kind == 100 || sub_kind == 101;
  if (anchored && f.price_min == kNoAnchor) return;
  TCanvas& canvas = frame.canvas;
  const TRect& panel = frame.panel;
  // Holds until ClearClip at the end. The early return stands before it, so a new return further
  // down would have to clear the clip itself.
  canvas.SetClipRect(QRect(QPoint(panel.Left, panel.Top), QPoint(panel.Right, panel.Bottom)));
  const bool second_placed = f.price_max != kNoAnchor && f.t_max != kNoAnchor;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (anchored) {
    x1 = frame.X(f.t_min);
    // Until the second anchor is placed it is taken to coincide with the first, so x2 and y2 have
    // usable values.
    y1 = frame.Y(f.price_min);
    x2 = second_placed ? frame.X(f.t_max) : x1;
    y2 = second_placed ? frame.Y(f.price_max) : y1;
    if (frame.layer == 1 && frame.show_anchors && !f.Locked) {
      const TChartingOptions& o = ChartingOptions();
      if (second_placed)
        DrawAnchorMark(canvas, panel, x2, y2, o.Primitive_Metka_Radius, o.Primitive_Metka_Color1, 1,
                       false, true);
      DrawAnchorMark(canvas, panel, x1, y1, o.Primitive_Metka_Radius, o.Primitive_Metka_Color1, 1,
                     false, true);
    }
  }

  const bool labels = f.Pl_Time_Lines_Point_Angle == 1 || f.Pl_Time_Lines_Point_Angle == 2;
  if (frame.layer == 1 && labels) {
    if (sub_kind == 100 && PlanetaryTimeAvailable() && !IsMissing(f.BarStartAngle) && !f.Locked) {
      // Folded in the figure itself, so the stored angle is within one turn from here on.
      f.BarStartAngle = FloatMod(360, f.BarStartAngle);
      const std::string planets = PlanetText(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2);
      // As for the lines, one body is written as a zodiac position and a pair with its angle
      // turned round: a stored 330 is shown as 30 degrees.
      const std::string start =
          SingleBody(f)
              ? BodyName(f.Pl_Time_Lines_Obj1) + "  " + ZodiacPosToStr(201, f.BarStartAngle)
              : planets + "  " + AngleToStr(AngleTextStyle(f.BarStartAngle), 360 - f.BarStartAngle);
      VerticalLabel(frame, panel, x1, f.Cycle_Line_Style.PenColor, " " + start);
      if (!IsMissing(f.BarStep)) {
        // For a pair the sign of the step is turned as well, to match the turned start angle.
        const std::string step =
            SingleBody(f) ? CycleAngleText(201, f.BarStep)
                          : CycleAngleText(AngleTextStyle(FloatMod(360, f.BarStep)), -f.BarStep);
        VerticalLabel(frame, panel, x2, kLabelRed, " " + LabelPrefix(f) + step);
      }
    }
    // BarStep holds an angle for sub-kind 100 but a time span for 101. Dividing by DayInCenturies
    // gives that span in days.
    if (sub_kind == 101 && !IsMissing(f.BarStep))
      VerticalLabel(frame, panel, x2, kLabelRed,
                    " " + PeriodToStr(0, static_cast<long double>(f.BarStep / DayInCenturies)));
  }

  if (frame.layer == 0) {
    f.LineMoments.clear();
    if (sub_kind == 100) {
      double a = kMissing, s = kMissing;
      // Set to missing first, so that when the moments cannot be computed layer 1 writes no label
      // from an earlier pass.
      f.BarStartAngle = kMissing;
      f.BarStep = kMissing;
      if (FillPlanetaryMoments(f, frame, 0, a, s)) {
        SortByMoment(f);
        f.BarStartAngle = a;
        f.BarStep = s;
      }
    } else if (sub_kind == 101) {
      f.BarStep = kMissing;
      const double m1 = AxisToMoment(f, f.t_min, false);
      const double m2 = second_placed ? AxisToMoment(f, f.t_max, false) : kMissing;
      if (!IsMissing(m1) && !IsMissing(m2)) {
        const double span = m2 - m1;
        // n bars on each side of the first anchor: with m1 = 10, a span of 3 and n = 2 the
        // boundaries are 4, 7, 10, 13 and 16. The bar with k = 0 runs from anchor to anchor. A
        // negative count is taken as 0, which leaves one boundary and no bar.
        const int n = std::max(0, f.Pl_Time_Lines_MaxLines1);
        for (int k = -n; k <= n; ++k) f.LineMoments.emplace_back(m1 + k * span, k);
        f.BarStep = span;
      }
    } else {
      FillCalendarBoundaries(f, frame, sub_kind == 102);
    }
  }

  if (f.Owner != nullptr && (frame.layer == 0 || frame.layer == 1)) {
    // Each bar lies between two neighbouring boundaries. Writing i + 1 < size, not i < size - 1,
    // matters for an empty list, where the unsigned subtraction would wrap round.
    for (std::size_t i = 0; i + 1 < f.LineMoments.size(); ++i) {
      const auto [t1, k1] = f.LineMoments[i];
      const double t2 = f.LineMoments[i + 1].first;
      const TPriceGroup g = f.Owner->RangePrices(t1, t2);
      // A stretch without bars, or one whose high equals its low, has no box.
      if (g.Count == 0 || IsMissing(g.High) || !(g.High > g.Low)) continue;
      const int xa = XOfMoment(f, frame, t1), xb = XOfMoment(f, frame, t2);
      const int top = frame.Y(g.High), bottom = frame.Y(g.Low);
      // An unchanged close counts as falling and takes the minus colour.
      const bool rising = g.Close > g.Open;
      const std::int32_t brush = rising ? f.Bar_Color_Plus : f.Bar_Color_Minus;
      // The fill belongs to layer 0 and the outline to layer 1, so nothing below this block may be
      // needed for layer 0.
      if (frame.layer == 0) {
        if (f.Bar_FillOut) FillClippedRect(canvas, panel, xa, top, xb, bottom, brush);
        continue;
      }
      ApplyLineStyle(f.Cycle_Line_Style, canvas);
      // A clear brush leaves the inside of the box untouched, so the fill of layer 0 stays
      // visible. It is set back to solid right after the rectangle.
      canvas.brush.style = platform::BrushStyle::Clear;
      canvas.Rectangle(std::min(xa, xb), std::min(top, bottom), std::max(xa, xb) + 1,
                       std::max(top, bottom) + 1);
      canvas.brush.style = platform::BrushStyle::Solid;
      const int w = xb - xa;
      const int yo = frame.Y(g.Open), yc = frame.Y(g.Close);
      // The open is ticked over the left third and the close over the right third. At 60 pixels
      // each tick is 20 long and an arrow; at 50 or less it is a plain line, and at 4 or less
      // there is none.
      if (w > 4) {
        Tick(canvas, xa, yo, xa + w / 3, w > 50);
        Tick(canvas, xb - w / 3, yc, xb, w > 50);
      }
      // The bar that starts at the first anchor is tied to the anchors by lines down to the
      // panel's bottom, from its open at x1 and from its close at x2.
      if (anchored && k1 == 0 && !f.Locked) {
        VerticalLine(canvas, {x1, yo, x1, panel.Bottom}, x1);
        VerticalLine(canvas, {x2, yc, x2, panel.Bottom}, x2);
      }
    }
  }
  canvas.ClearClip();
}

}  // namespace

int AngleTextStyle(double v) {
  const double a = std::fabs(v);
  if (a < 1.0 / 6) return 3;
  if (a < 1) return 2;
  return 1;
}

// 1/10800 of a degree is a third of an arc second: 29.99995 becomes about 30.00004 and is written
// as 30 degrees. Zero stays exactly zero.
double NudgeAngleForText(double v) {
  if (v > 0) return v + 1.0 / 10800;
  if (v < 0) return v - 1.0 / 10800;
  return 0;
}

// With a critical number of 5, 720 gives "2 cyc" and 2000 gives "5.56 cyc". With 0 the "cyc" forms
// are off: 720 gives "2C", 1000 the plain angle, and 1850 "5C " with the remaining 50 degrees.
// Whole turns are tested first, since they would otherwise be written with decimals or a rest. A
// value that is not finite gives an empty text.
std::string CycleAngleText(int style, double v) {
  const int critical = ChartingOptions().PD_Critical_X_Cycles_For_Angle_Presentation;
  if (!std::isfinite(v)) return std::string();
  if (critical != 0 && v == std::floor(v) && std::fmod(v, 360.0) == 0)
    return StrFormat("%.0f", v / 360) + " cyc";
  // The comparison is signed, so with a positive critical number -2000 does not pass it and
  // becomes "-5C " with a rest of 200 degrees.
  if (critical != 0 && v > critical * 360.0) return TrimShort(StrFormat("%7.2f", v / 360)) + " cyc";
  const std::string sign = v < 0 ? "-" : "";
  const double a = std::fabs(v);
  if (std::fmod(a, 360.0) == 0) return sign + StrFormat("%.0f", std::round(a / 360)) + "C";
  const double n = std::trunc(a / 360);
  // The plain form holds for anything under four whole turns, so 1400 is still written as degrees.
  if (n <= 3) return sign + AngleToStr(style, a);
  return sign + StrFormat("%.0f", n) + "C " + AngleToStr(style, FloatMod(360, a));
}

std::string PlanetText(std::int32_t body1, std::int32_t body2) {
  if (body1 == body2) return BodyShortName(body1);
  return BodyShortName(body1) + "-" + BodyShortName(body2);
}

bool PlanetaryTimeAvailable() {
  TPlanetary_T& scale = ProgramPlanetaryTime();
  // While nothing is loaded, each call tries the load again, so a failed attempt is not final.
  if (!scale.Loaded()) scale.LoadCache();
  return scale.Loaded();
}

// The sub-kind selects the generator: 0 to 2 share the line drawing, 3 steps from one anchor, 100
// to 103 are the bars. Any other value draws nothing.
void DrawPlanetaryLines(TPrimitive& figure, const TDrawFrame& frame) {
  switch (figure.Cycle_Kind) {
    case 0:
    case 1:
    case 2:
      DrawLineKinds(figure, frame);
      break;
    case 3:
      DrawStepLines(figure, frame);
      break;
    case 100:
    case 101:
    case 102:
    case 103:
      DrawBars(figure, frame);
      break;
    default:
      break;
  }
}

}  // namespace pendrel
