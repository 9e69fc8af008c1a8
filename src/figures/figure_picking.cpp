// Picking a figure near the pointer, grabbing its anchor and dragging it.
#include <cmath>

#include "astro_kernel/time/planetary_time.h"
#include "figures/charting_options.h"
#include "figures/primitive.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

struct TPanelMap {
  TRect panel;
  double axis_start, axis_end, price_bottom, price_top;
  std::int32_t X(double t) const {
    return ValueToPixel(panel.Left, panel.Right, axis_start, axis_end, t);
  }
  std::int32_t Y(double p) const {
    return ValueToPixel(panel.Bottom, panel.Top, price_bottom, price_top, p);
  }
};

bool Placed(double v) {
  return v != kNoAnchor;
}

// Pixels from the pointer to anchor n as picking measures them; 1e10 for an
// anchor not placed.
double AnchorDistance(const TPrimitive& f, const TPanelMap& map, int n, int x, int y) {
  const double price = f.AnchorPrice(n), time = f.AnchorTime(n);
  if (f.Kind == 1) {
    if (!Placed(price)) return kNoAnchor;
    return std::fabs(static_cast<double>(map.Y(price)) - y);
  }
  if (!Placed(time)) return kNoAnchor;
  const double dx = static_cast<double>(map.X(time)) - x;
  if (f.IsFullHeight()) return std::fabs(dx);
  if (!Placed(price)) return kNoAnchor;
  const double dy = static_cast<double>(map.Y(price)) - y;
  return std::hypot(dx, dy);
}

// The anchors that take part: kind 1 only by its second.
int FirstPickedAnchor(const TPrimitive& f) {
  return f.Kind == 1 ? 2 : 1;
}

// The lines of "Planet. Equidist. Lines" keep their planetary-time span
// when the figure moves: the second anchor goes to the moment at which the
// pair has turned as far beyond the new first anchor as it did before.
// False when the scale has no value for them, so both times simply shift.
bool ShiftPlanetaryPair(TPrimitive& f, double dt) {
  if (f.Owner == nullptr || f.TimeBar != 0) return false;
  TPlanetary_T& scale = ProgramPlanetaryTime();
  if (!scale.Loaded()) return false;
  const double lon = PackedDMSToDecimal(f.Owner->DLongitude);
  const double lat = PackedDMSToDecimal(f.Owner->DLatitude);
  const int a = f.Pl_Time_Lines_Obj1, b = f.Pl_Time_Lines_Obj2, kind = f.Pl_Time_Lines_Zod;
  const double v1 = scale.PlanetaryTime(a, b, lon, lat, f.t_min, kind);
  const double v2 = scale.PlanetaryTime(a, b, lon, lat, f.t_max, kind);
  if (v1 >= kNoAnchor || v2 >= kNoAnchor) return false;
  const double new_min = f.t_min + dt;
  const double at_new_min = scale.PlanetaryTime(a, b, lon, lat, new_min, kind);
  if (at_new_min >= kNoAnchor) return false;
  const double new_max = scale.UniversalTime(a, b, lon, lat, f.t_max, v2 - v1 + at_new_min, kind);
  if (new_max >= kNoAnchor) return false;
  f.t_min = new_min;
  f.t_max = new_max;
  return true;
}

}  // namespace

double TPrimitive::HitDistance(TRect panel, int x, int y, std::uint8_t axis_mode, double axis_start,
                               double axis_end, double price_bottom, double price_top) const {
  if (axis_mode != TimeBar || ClickCount == 0 || !IsComplete()) return kNoAnchor;
  if (Kind == 1 && (!Placed(price_min) || !Placed(price_max))) return kNoAnchor;
  NormalizeRect(panel);
  const TPanelMap map{panel, axis_start, axis_end, price_bottom, price_top};
  double best = kNoAnchor;
  for (int n = FirstPickedAnchor(*this); n <= PlacedAnchorCount(); ++n)
    best = std::min(best, AnchorDistance(*this, map, n, x, y));
  return best;
}

void TPrimitive::NearAnchor(TRect panel, std::uint8_t axis_mode, double price, double time,
                            double axis_start, double axis_end, double price_bottom,
                            double price_top) {
  Deselect();
  if (axis_mode != TimeBar || !IsComplete() || ClickCount == 0) return;
  NormalizeRect(panel);
  const TPanelMap map{panel, axis_start, axis_end, price_bottom, price_top};
  const int x = map.X(time), y = map.Y(price);
  const double radius = Program().PrimitivePickRadius;
  int chosen = 0;
  double nearest = kNoAnchor;
  for (int n = FirstPickedAnchor(*this); n <= PlacedAnchorCount(); ++n) {
    const double d = AnchorDistance(*this, map, n, x, y);
    if (d > radius || d >= kNoAnchor) continue;
    if (chosen == 0 || d < nearest) {
      chosen = n;
      nearest = d;
    }
  }
  // The one-point counters are dragged by their second anchor.
  if (Kind == 23 && (Counter_Kind == 21 || Counter_Kind == 22)) chosen = 2;
  if (chosen == 0) return;
  GrabbedPrice = &AnchorPrice(chosen);
  GrabbedTime = &AnchorTime(chosen);
}

void TPrimitive::MoveGrabbed(TMoveKeys keys, double price, double time) {
  if (Locked || GrabbedPrice == nullptr || GrabbedTime == nullptr || !IsComplete() ||
      ClickCount == 0)
    return;
  if (ChartingOptions().HighLowCatching) SnapToSwing(price, time);
  if (!keys.Shift && !keys.Alt) {
    *GrabbedPrice = price;
    *GrabbedTime = time;
    return;
  }
  const double dp = price - *GrabbedPrice, dt = time - *GrabbedTime;
  if (Kind == 1) {
    if (Placed(price_max)) price_max += dp;
    return;
  }
  const bool planetary_pair = Kind == 13 && Cycle_Kind == 0 && ShiftPlanetaryPair(*this, dt);
  for (int n = 1; n <= PlacedAnchorCount(); ++n) {
    double& p = AnchorPrice(n);
    double& t = AnchorTime(n);
    if (Placed(p)) p += dp;
    if (planetary_pair && n <= 2) continue;
    if (Placed(t)) t += dt;
  }
}

void TPrimitive::Deselect() {
  GrabbedPrice = nullptr;
  GrabbedTime = nullptr;
}

}  // namespace pendrel
