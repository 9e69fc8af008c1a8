#include "analysis/golden_mean/price_points.h"

#include <cmath>

#include "astro_kernel/chart/body_at_time.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/packed_dms.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525;
constexpr int kSun = 0, kMoon = 1;
// A Sun-Moon arc beyond this many degrees is not near a new moon.
constexpr double kNewMoonArc = 60;
// Bars further apart than this never give a moon quarter.
constexpr double kQuarterGap = 6 * kDay;
// The step over which a planet's motion is measured.
constexpr double kSpeedStep = 0.1 * kDay;

bool Present(double v) {
  return std::isfinite(v) && !IsMissing(v);
}

std::string DateText(const TTime_Set& history, std::int32_t bar) {
  std::string text;
  history.TimeToText(0, false, history.Bar(bar)->Moment, false, true, false, text);
  return text;
}

void Take(const TTime_Set& history, std::int32_t bar, const std::string& head, TPointList& out) {
  out.Bars.push_back(bar);
  out.Texts.push_back(head + DateText(history, bar));
}

// Visits the pairs (i, i + 1) of bars 1..N with a value computed once per
// bar; `pair` gets both bars' moments and values.
template <class Value, class Pair>
void ForBarPairs(const TTime_Set& history, Value value, Pair pair) {
  const std::int32_t n = history.BarCount();
  if (n < 2) return;
  double t1 = history.Bar(1)->Moment;
  auto v1 = value(t1);
  for (std::int32_t i = 1; i < n; ++i) {
    const double t2 = history.Bar(i + 1)->Moment;
    auto v2 = value(t2);
    pair(i, t1, t2, v1, v2);
    t1 = t2;
    v1 = v2;
  }
}

void NewMoons(const TTime_Set& history, const TBodyLongitude& longitude, TPointList& out) {
  // The signed arc from the Sun to the Moon near conjunction; 1e10 away
  // from it, so a full moon (where the arc also changes sign) is not taken.
  const auto arc = [&](double t) {
    const double sun = longitude(kSun, t), moon = longitude(kMoon, t);
    if (!Present(sun) || !Present(moon)) return kMissing;
    const double d = ArcDifference(sun, moon);
    return std::fabs(d) > kNewMoonArc ? kMissing : d;
  };
  ForBarPairs(history, arc, [&](std::int32_t i, double, double, double d1, double d2) {
    if (Present(d1) && Present(d2) && d1 * d2 < 0) Take(history, i, "New Moon: ", out);
  });
}

void MoonQuarters(const TTime_Set& history, const TBodyLongitude& longitude, TPointList& out) {
  static const std::array<std::string, 4> kPhases = {"New Moon", "2-Quarter", "Full Moon",
                                                     "3-Quarter"};
  const auto elongation = [&](double t) {
    const double sun = longitude(kSun, t), moon = longitude(kMoon, t);
    return Present(sun) && Present(moon) ? FloatMod(360, moon - sun) : kMissing;
  };
  ForBarPairs(history, elongation, [&](std::int32_t i, double t1, double t2, double e1, double e2) {
    if (t2 - t1 > kQuarterGap || !Present(e1) || !Present(e2)) return;
    for (std::size_t phase = 0; phase < kPhases.size(); ++phase)
      if (IsBetweenArc(e1, 90.0 * static_cast<double>(phase), e2)) {
        Take(history, i, kPhases[phase] + " : ", out);
        return;
      }
  });
}

void Stations(const TTime_Set& history, const TBodyLongitude& longitude, int body,
              TPointList& out) {
  const std::string& name = PlanetShortNames()[static_cast<std::size_t>(body)];
  const auto speed = [&](double t) {
    const double a = longitude(body, t), b = longitude(body, t + kSpeedStep);
    return Present(a) && Present(b) ? ArcDifference(a, b) : kMissing;
  };
  ForBarPairs(history, speed, [&](std::int32_t i, double, double, double s1, double s2) {
    if (!Present(s1) || !Present(s2) || !(s1 * s2 < 0)) return;
    Take(history, i, name + (s2 <= 0 ? "->R: " : "->D: "), out);
  });
}

}  // namespace

const std::array<std::string, kPointListKinds>& PointListNames() {
  static const std::array<std::string, kPointListKinds> names = {
      "All Points",   "New Moon",    "Quarter of Moon", "Mercury Change",
      "Venus Change", "Mars Change", "Jup  Change",     "Saturn Change"};
  return names;
}

TBodyLongitude HistoryBodyLongitude(const TTime_Set& history) {
  const double latitude = PackedDMSToDecimal(history.DLatitude);
  const double longitude = PackedDMSToDecimal(history.DLongitude);
  return [latitude, longitude](int body, double moment) {
    return ObjectValueAtTime(body, 0, moment, latitude, longitude);
  };
}

void ComputePointList(const TTime_Set& history, TPointListKind kind, TPointList& out,
                      const TBodyLongitude& longitude) {
  out.Clear();
  switch (kind) {
    case TPointListKind::AllPoints:
      for (std::int32_t bar = 1; bar <= history.BarCount(); ++bar) Take(history, bar, "", out);
      return;
    case TPointListKind::NewMoon:
      NewMoons(history, longitude, out);
      return;
    case TPointListKind::MoonQuarter:
      MoonQuarters(history, longitude, out);
      return;
    default: {
      // Mercury (2) to Saturn (6) follow the moon lists in order.
      const int body = static_cast<int>(kind) - static_cast<int>(TPointListKind::MercuryChange) + 2;
      if (body >= 2 && body <= 6) Stations(history, longitude, body, out);
      return;
    }
  }
}

}  // namespace pendrel
