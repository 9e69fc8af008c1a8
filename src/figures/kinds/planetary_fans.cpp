// Kinds 22 and 24: lines that follow planets' positions over the visible
// bars, turned into price at a number of price units per degree and pinned
// to an anchor.
#include <array>
#include <cmath>
#include <optional>

#include "astro_kernel/time/planetary_time.h"
#include "figures/figure_frame.h"
#include "figures/kinds/planetary_figures.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

using platform::TCanvas;

// What one fan line needs beyond the slot walk: its bodies, sign, ratio,
// where it is pinned, its scale and price offset, and which side it runs.
struct TFanLine {
  // When relative_to equals body, the angle is the body's own position and not a difference
  // between two.
  int body = 0, relative_to = 0, coordinate = 0;
  double sign = 1, ratio = 1;
  // reference is the signed and scaled angle at the pinning anchor, start is that anchor on the
  // axis and start_price its price.
  double reference = 0, start = 0, start_price = 0;
  double scale = 1, offset = 0;
  int alignment = 0;
  bool free_scale = false;
};

int SlotCount(const TTime_Set* owner) {
  return owner != nullptr ? owner->TimeAxis.Count() : 0;
}

// The moment of an anchor: itself by time; by bar that of its nearest slot,
// kept within the axis.
double AnchorMoment(const TPrimitive& f, double t) {
  // Planet positions need a moment, but a figure placed by bar stores slot numbers. An anchor at
  // 12.4 takes the moment of slot 12. The finite test has to come before the conversion to an
  // integer.
  if (f.TimeBar != 1) return t;
  const int slot_total = SlotCount(f.Owner);
  if (slot_total < 2 || !std::isfinite(t)) return kMissing;
  const double slot = std::clamp(std::round(t), 1.0, static_cast<double>(slot_total - 1));
  return f.Owner->TimeAxis.Get(static_cast<std::int32_t>(slot));
}

bool SlotDrawn(const TPrimitive& f, const TFanLine& line, double t) {
  // Alignment 1 draws the line on both sides of its anchor. Otherwise anchors at the same time
  // give no direction, and no slot is drawn.
  if (line.alignment == 1) return true;
  // With a free scale the line runs from the first anchor towards the side where the second one
  // lies.
  if (line.free_scale)
    return (t >= line.start && f.t_max > f.t_min) || (t <= line.start && f.t_max < f.t_min);
  return (t >= line.start && f.t_max > f.t_min) || (t >= f.t_max && f.t_max < f.t_min);
}

// The polyline through the visible slot_total. A position the scale cannot give
// at a slot (a moment outside its series) breaks the line there rather
// than drawing a jump to a meaningless price.
void WalkFanLine(const TPrimitive& f, const TDrawFrame& frame, const TFanLine& line) {
  TCanvas& canvas = frame.canvas;
  const TTime_Set& owner = *f.Owner;
  const int slot_total = owner.TimeAxis.Count();
  bool pen_down = false;
  for (int i = 1; i <= slot_total - 1; ++i) {
    const double moment = owner.TimeAxis.Get(i);
    // t is the slot's place on the axis, a slot number by bar, and is what the frame and the
    // anchors are compared with. The position below is still asked for by moment.
    const double t = f.TimeBar == 1 ? static_cast<double>(i) : moment;
    // The range test comes first, so planet positions are computed just for slots that will be
    // drawn.
    if (!(t >= frame.axis_start && t <= frame.axis_end) || !SlotDrawn(f, line, t)) continue;
    const double angle = BodyAngleAt(f.Owner, line.body, line.relative_to, line.coordinate, moment);
    if (IsMissing(angle)) {
      pen_down = false;
      continue;
    }
    const double v = line.sign * line.ratio * angle;
    // At the anchor v equals reference, so the line meets start_price there, apart from the
    // offset. With reference 120, scale 10 and start price 500, an angle of 123 gives 530.
    const double price = (v - line.reference) * line.scale + line.start_price + line.offset;
    const int x = frame.X(t), y = frame.Y(price);
    if (pen_down) {
      canvas.LineTo(x, y);
    } else {
      canvas.MoveTo(x, y);
      pen_down = true;
    }
  }
}

// The clip stays on the canvas until ClearClip, so a drawing function that calls this must not
// return before clearing it.
void ClipToPanel(const TDrawFrame& frame) {
  frame.canvas.SetClipRect(QRect(QPoint(frame.panel.Left, frame.panel.Top),
                                 QPoint(frame.panel.Right, frame.panel.Bottom)));
}

// The same range of bodies that the multi-planet fan loops over.
bool IsDrawnBody(int body) {
  return body >= 0 && body <= 9;
}

}  // namespace

// Price units per degree as powers of ten: index 0 is 0.000001, index 6 is 1 and index 10 is
// 10000. An index outside the table gives no value, which callers treat as no line.
std::optional<double> FanScale(std::int32_t index) {
  static constexpr std::array<double, 11> kTable{1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
                                                 1,    10,   100,  1000, 10000};
  if (index < 0 || index > 10) return std::nullopt;
  return kTable[static_cast<std::size_t>(index)];
}

// Returns the position of a, or a minus b when they differ, for the owner's place on Earth;
// without an owner, longitude and latitude are 0. If either position is missing, so is the result.
// The difference is not folded into a circle: 10 minus 350 stays -340.
double BodyAngleAt(const TTime_Set* owner, int a, int b, int coordinate, double moment) {
  if (IsMissing(moment)) return kMissing;
  const double longitude = owner != nullptr ? PackedDMSToDecimal(owner->DLongitude) : 0;
  const double latitude = owner != nullptr ? PackedDMSToDecimal(owner->DLatitude) : 0;
  TPlanetary_T& scale = ProgramPlanetaryTime();
  const double va = scale.PlanetaryTime(a, a, longitude, latitude, moment, coordinate);
  if (IsMissing(va)) return kMissing;
  if (b == a) return va;
  const double vb = scale.PlanetaryTime(b, b, longitude, latitude, moment, coordinate);
  if (IsMissing(vb)) return kMissing;
  return va - vb;
}

void DrawMultiPlanetaryFan(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || !PlanetaryTimeAvailable()) return;
  if (f.price_min == kNoAnchor || f.price_max == kNoAnchor) return;
  ClipToPanel(frame);
  TCanvas& canvas = frame.canvas;
  const bool free_scale = f.PlLines_Kind == 1;
  const int H = f.PlLines_H;
  const double m1 = AnchorMoment(f, f.t_min), m2 = AnchorMoment(f, f.t_max);
  if (SlotCount(f.Owner) >= 2) {
    // Draws 2H - 1 copies of the fan, spaced by a circle divided by H. With H = 3, h runs from -2
    // to 2 and the shifts are -240, -120, 0, 120 and 240 degrees. With H = 0 the loop does not
    // run, so the division by H below is not reached.
    for (int h = -(H - 1); h <= H - 1; ++h) {
      double k = 0;
      if (free_scale) {
        const int s = f.PlLines_ScaleObj;
        const int basis = f.PlLines_BasisObj == -1 ? s : f.PlLines_BasisObj;
        const double a2 = BodyAngleAt(f.Owner, s, basis, f.PlLines_Zod, m2);
        const double a1 = BodyAngleAt(f.Owner, s, basis, f.PlLines_Zod, m1);
        if (IsMissing(a1) || IsMissing(a2) || a2 == a1) continue;
        // The free scale is the one at which the chosen body's line passes through both anchors: a
        // rise from 100 to 130 while the angle goes from 50 to 65 gives 2 price units per degree.
        // Equal angles were skipped above, as they would divide by zero.
        k = (f.price_max - f.price_min) / (a2 - a1);
        if (!std::isfinite(k)) continue;
      } else {
        // A scale choice outside the table (only a settings file holds one)
        // draws no line.
        const std::optional<double> table = FanScale(f.PlLines_Scale);
        if (!table) continue;
        k = f.PlLines_PlusMinus ? -*table : *table;
      }
      // The second pass draws the mirror image, in which price falls where the first line rises.
      for (const double sign : {1.0, -1.0}) {
        if (sign < 0 && !f.PlLines_Mirror) continue;
        for (int p = 0; p <= 9; ++p) {
          if (!f.PlLines_Obj.test(static_cast<std::size_t>(p))) continue;
          TFanLine line;
          line.body = p;
          // A basis of -1 means that each body is measured by itself. The body that serves as the
          // basis also gets its own position, because BodyAngleAt sees two equal numbers.
          line.relative_to = f.PlLines_BasisObj == -1 ? p : f.PlLines_BasisObj;
          line.coordinate = f.PlLines_Zod;
          line.sign = sign;
          line.free_scale = free_scale;
          // A free scale pins the lines to the first anchor, a table scale to the second. start is
          // in axis units like t_min and t_max, while the angle is taken at the matching moment m1
          // or m2.
          line.start = free_scale ? f.t_min : f.t_max;
          line.start_price = free_scale ? f.price_min : f.price_max;
          const double angle =
              BodyAngleAt(f.Owner, p, line.relative_to, line.coordinate, free_scale ? m1 : m2);
          if (IsMissing(angle)) continue;
          // The sign has to be in the reference as well, or the mirrored line would miss the
          // anchor's price.
          line.reference = sign * angle;
          line.scale = k;
          // The shift in degrees is turned into price by the same k, so the copies keep their
          // spacing in degrees at any scale.
          line.offset = 360.0 * h / H * k;
          line.alignment = f.PlLines_Allign;
          canvas.pen.color =
              static_cast<platform::TColor>(f.PlLines_Color[static_cast<std::size_t>(p)]);
          canvas.pen.width = f.PlLines_Width;
          canvas.pen.style = platform::PenStyle::Solid;
          WalkFanLine(f, frame, line);
        }
      }
    }
  }
  MarkAnchor(f, frame, frame.show_anchors, frame.X(f.t_max), frame.Y(f.price_max));
  // The first anchor pins the lines only with a free scale, so it is marked only then.
  if (free_scale) MarkAnchor(f, frame, frame.show_anchors, frame.X(f.t_min), frame.Y(f.price_min));
  canvas.ClearClip();
}

void DrawPlanetaryFan(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || !PlanetaryTimeAvailable()) return;
  if (f.price_min == kNoAnchor || f.price_max == kNoAnchor) return;
  ClipToPanel(frame);
  TCanvas& canvas = frame.canvas;
  const std::optional<double> table = FanScale(f.PlLines1_Scale);
  // A bad scale or body leaves out the lines, but the anchor is still marked and the clip still
  // cleared.
  if (SlotCount(f.Owner) >= 2 && table && IsDrawnBody(f.PlLines1_Obj)) {
    const double k = f.PlLines1_PlusMinus ? -*table : *table;
    ApplyLineStyle(f.Fib_Base_Line, canvas);
    const double m2 = AnchorMoment(f, f.t_max);
    const double angle = BodyAngleAt(f.Owner, f.PlLines1_Obj, f.PlLines1_Obj, f.PlLines1_Zod, m2);
    const CharSet delims{' ', ',', ';'};
    const std::string ratios = f.PlLines1_H.str();
    const int words = WordCountShort(ratios, delims);
    // Words are numbered from 1. A missing angle at the anchor ends the loop before the first
    // line, and a word that is not a number is passed over without stopping the rest.
    for (int n = 1; n <= words && !IsMissing(angle); ++n) {
      double r = 0;
      if (!TryStrToFloatAnySep(ExtractWordShort(n, ratios, delims), r, 0)) continue;
      for (const double sign : {1.0, -1.0}) {
        if (sign < 0 && !f.PlLines1_Mirror) continue;
        TFanLine line;
        line.body = line.relative_to = f.PlLines1_Obj;
        line.coordinate = f.PlLines1_Zod;
        line.sign = sign;
        line.ratio = r;
        // The ratio scales reference and angle alike, so all lines meet at the anchor and differ
        // in slope. With ratio 0.5, scale 10 and an anchor angle of 80, an angle of 84 gives (42 -
        // 40) * 10 = 20 above the start price.
        line.reference = sign * r * angle;
        line.start = f.t_max;
        line.start_price = f.price_max;
        line.scale = k;
        line.alignment = f.PlLines1_Allign;
        WalkFanLine(f, frame, line);
      }
    }
  }
  // The lines start at the second anchor only, so only it is marked.
  MarkAnchor(f, frame, frame.show_anchors, frame.X(f.t_max), frame.Y(f.price_max));
  canvas.ClearClip();
}

}  // namespace pendrel
