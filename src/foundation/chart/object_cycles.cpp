#include "foundation/chart/object_cycles.h"

#include <array>
#include <cmath>
#include <utility>

#include "foundation/chart/object_set.h"
#include "foundation/chart/point_formula.h"
#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525.0;

constexpr ObjectCycleRow Row(double days, int retrograde, int group) {
  return {days * kDay, 0, static_cast<std::uint8_t>(retrograde), static_cast<std::uint8_t>(group)};
}

// Mean periods in days: sidereal for the bodies (Mercury and Venus take the
// Sun's), 18 years for the nodes, 9 years for the lunar apogee points.
constexpr std::array<ObjectCycleRow, 40> kCycleTable = [] {
  std::array<ObjectCycleRow, 40> t{};
  t[0] = Row(365.2564, 0, 0);
  t[1] = Row(27.3217, 0, 0);
  t[2] = Row(365.2564, 1, 0);
  t[3] = Row(365.2564, 1, 0);
  t[4] = {0.0188084873365326, 0, 1, 0};  // the stored century figure of Mars
  t[5] = Row(4331.9362, 1, 0);
  t[6] = Row(10755.6934, 1, 0);
  t[7] = Row(30686.8732, 1, 0);
  t[8] = Row(60191.632, 1, 0);
  t[9] = Row(90554.2675, 1, 0);
  t[10] = Row(18518.175, 1, 1);
  t[11] = Row(1680.15, 1, 1);
  t[12] = Row(1592.49, 1, 1);
  t[13] = Row(1683.8025, 1, 1);
  t[14] = Row(1325.8575, 1, 1);
  t[15] = Row(365, 0, 1);
  t[16] = Row(365, 0, 3);
  t[17] = Row(365, 0, 3);
  for (int i = 18; i <= 29; ++i) t[static_cast<std::size_t>(i)] = Row(1, 0, 2);
  t[30] = Row(6570, 1, 3);
  t[31] = Row(6570, 1, 3);
  t[32] = Row(3285, 0, 3);
  t[33] = Row(3285, 0, 3);
  t[34] = Row(3285, 1, 3);
  t[35] = Row(1, 0, 5);
  t[36] = Row(1, 0, 5);
  t[37] = Row(182500, 1, 4);
  t[38] = Row(1, 0, 3);
  t[39] = Row(1, 0, 3);
  return t;
}();

// The longest figure period before any object is looked at: 365000 days.
constexpr double kFigurePeriodStart = 9.99315537255;

// |P1 P2 / (P1 - P2)|, or no period when the division fails.
double Beat(double p1, double p2) {
  const double r = std::fabs(p1 * p2 / (p1 - p2));
  return std::isfinite(r) ? r : kMissing;
}

}  // namespace

void ObjectCycleInfo(int object, ObjectCycleRow& out) {
  if (object < 0 || object >= 40) {
    out = {kMissing, 0, 0, 0};
    return;
  }
  out = kCycleTable[static_cast<std::size_t>(object)];
  if (object != 34) return;
  ObjectSet members;
  FormulaObjectSet(FigureFormula(), members);
  out.period = kFigurePeriodStart;
  out.retrograde = 0;
  // The table rows of the members, so that a formula naming the figure
  // itself stays finite.
  for (int i = 0; i < 40; ++i) {
    if (!members.Contains(i)) continue;
    const ObjectCycleRow& row = kCycleTable[static_cast<std::size_t>(i)];
    if (row.period < out.period) out.period = row.period;
    if (row.retrograde == 1) out.retrograde = 1;
  }
}

double ObjectPeriodByKind(int object, int event_kind) {
  ObjectCycleRow row;
  ObjectCycleInfo(object, row);
  switch (event_kind) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 10:
      return row.period;
    case 2:
    case 6:
      if (object == 2) return 87.969 * kDay;
      if (object == 3) return 224.701 * kDay;
      if (object == 30) return 4383 * kDay;
      return row.period;
    case 7: {
      // Synodic periods: from one conjunction with the Sun to the next.
      static constexpr std::array<double, 10> kSynodicDays = {
          365,     29.530555555555555, 115.87,    583.92,   779.934,
          398.796, 378.09587767,       369.65577, 367.4859, 366.73524};
      if (object >= 1 && object <= 9) return kSynodicDays[static_cast<std::size_t>(object)] * kDay;
      return 365 * kDay;
    }
    case 8:
      return kDay;
    default:
      return kMissing;
  }
}

double PairCyclePeriod(int a, int b, int event_kind) {
  if (!ObjectValidForKind(event_kind, a) || !ObjectValidForKind(event_kind, b)) return kMissing;
  if (a > b) std::swap(a, b);
  const int kind = event_kind;
  if (kind == 2 && a == 5 && b == 30) return 4383 * kDay;
  if (kind == 8) {
    if (a == b && a < 15) {
      const double p = PairCyclePeriod(a, a, 0);
      const double r = kDay * p / std::fabs(kDay - p);
      return std::isfinite(r) ? r : kMissing;
    }
    return kDay;
  }
  if (a == b) return ObjectPeriodByKind(a, kind);
  if (kind == 7) {
    const int period_kind = (a < 4 || b < 4) ? 7 : 2;
    // Equal periods (two cusps) make the division fail: no period.
    return Beat(ObjectPeriodByKind(a, period_kind), ObjectPeriodByKind(b, period_kind));
  }
  auto pair_by_kind = [&] {
    const double p1 = ObjectPeriodByKind(a, kind);
    const double p2 = ObjectPeriodByKind(b, kind);
    if (p1 == p2) return 1.5 * p1;
    return Beat(p1, p2);
  };
  switch (kind) {
    case 2:
    case 6:
      return pair_by_kind();
    case 0:
    case 1:
    case 4:
    case 5:
    case 10:
      if (a == 0 && b == 2) return ObjectPeriodByKind(2, 7);
      if (a == 0 && b == 3) return ObjectPeriodByKind(3, 7);
      if (a == 2 && b == 3) return 365 * kDay;
      return pair_by_kind();
    default:
      return kMissing;
  }
}

}  // namespace pendrel
