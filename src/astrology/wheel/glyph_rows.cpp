#include "astrology/wheel/glyph_rows.h"

#include <cmath>
#include <vector>

#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

constexpr int kObjects = kChartObjectCount;
// The last degrees of a sector, where sliding forward would leave it: from
// here on a second row is tried before a slide.
constexpr double kSectorEnd = 25;
// A glyph this far into its sector is checked against the sector's end.
constexpr double kGuardFrom = 23;
constexpr double kGuardLimit = 27;

// Row placement of one group, members sorted by angle.
class TRowPlacer {
 public:
  TRowPlacer(std::array<double, kObjects>& radial, std::array<double, kObjects>& angular,
             double glyph_size, double step)
      : radial_(radial), angular_(angular), g_(glyph_size), step_(step) {}

  void Place(int o, double p) {
    const double d = FloatMod(30, p);
    if (d < kSectorEnd) {
      if (p > c_[0]) return Put(o, 0, 0, 0, p, step_);
      if (p + step_ > c_[0]) return Put(o, 0, 0, step_, c_[0], 1.5 * step_);
      if (p > c_[1]) return Put(o, 1, g_, 0, p, step_);
      if (p + step_ > c_[1]) return Put(o, 1, g_, step_, c_[1], 1.5 * step_);
      if (p > c_[2]) return Put(o, 2, 2 * g_, 0, p, step_);
      return Put(o, 2, 2 * g_, n_ * step_, c_[2], 2 * step_);
    }
    if (p > c_[0]) return Put(o, 0, 0, 0, p, step_);
    if (p > c_[1]) return Put(o, 1, g_, 0, p, step_);
    if (p + step_ > c_[0]) return Put(o, 0, 0, step_, c_[0], 2 * step_);
    if (p + step_ > c_[1]) return Put(o, 1, g_, step_, c_[1], 2 * step_);
    // Third row at its own angle; the cursors stay and the run of third-row
    // slides starts again.
    radial_[static_cast<std::size_t>(o)] = 2 * g_;
    angular_[static_cast<std::size_t>(o)] = 0;
    n_ = 0;
  }

 private:
  // Offsets of row `row`; its cursor becomes `from` + `advance`.
  void Put(int o, int row, double radial, double angular, double from, double advance) {
    radial_[static_cast<std::size_t>(o)] = radial;
    angular_[static_cast<std::size_t>(o)] = angular;
    c_[static_cast<std::size_t>(row)] = from + advance;
    n_ = row == 2 ? n_ + 1 : 0;
  }

  std::array<double, kObjects>& radial_;
  std::array<double, kObjects>& angular_;
  double g_, step_;
  std::array<double, 3> c_{};
  int n_ = 0;
};

}  // namespace

void LayoutGlyphRows(const std::array<double, kChartObjectCount>& angles,
                     const std::array<std::uint16_t, kChartObjectCount>& flags,
                     std::array<double, kChartObjectCount>& radial_offset,
                     std::array<double, kChartObjectCount>& angular_offset, const ObjectSet& group,
                     double glyph_size, double step) {
  if (std::fabs(step) > 1e8) step = 0;
  const auto flagged = [&](int o) { return flags[static_cast<std::size_t>(o)] != 0; };
  const auto angle = [&](int o) { return angles[static_cast<std::size_t>(o)]; };
  for (int g = 0; g < 2; ++g) {
    std::vector<int> members;
    for (int o = 0; o < kObjects; ++o)
      if (flagged(o) && group.Contains(o) == (g == 0)) members.push_back(o);
    // Exchange sort by angle; equal angles keep their order.
    for (std::size_t i = 0; i + 1 < members.size(); ++i)
      for (std::size_t j = 0; j + 1 < members.size() - i; ++j)
        if (angle(members[j]) > angle(members[j + 1])) std::swap(members[j], members[j + 1]);
    TRowPlacer placer(radial_offset, angular_offset, glyph_size, step);
    for (int o : members) placer.Place(o, angle(o));
  }

  const auto others = [&](int o) { return flagged(o) && !group.Contains(o); };
  auto& ra = radial_offset;
  auto& an = angular_offset;
  const auto at = [](std::array<double, kChartObjectCount>& a, int o) -> double& {
    return a[static_cast<std::size_t>(o)];
  };
  // Sector guard: a glyph near its sector's end stays 2 degrees before it.
  for (int o = 0; o < kObjects; ++o) {
    if (!others(o)) continue;
    const double p = angle(o);
    if (FloatMod(30, p) <= kGuardFrom) continue;
    const double shown = p + at(an, o);
    if (std::trunc(p / 30) != std::trunc(shown / 30) || FloatMod(30, shown) > kGuardLimit)
      at(an, o) = 30 * (std::trunc(p / 30) + 1) - p - 2;
  }
  // Row nudge: of two glyphs in one row closer than a step, the lower
  // numbered moves out by the step's value in pixels.
  for (int o = 0; o < kObjects; ++o)
    for (int q = 0; q < o; ++q)
      if (others(o) && others(q) && at(ra, o) == at(ra, q) &&
          std::fabs((angle(o) + at(an, o)) - (angle(q) + at(an, q))) < step)
        at(ra, q) += step;
  // Uncrossing: glyphs shown in the other order than their objects swap
  // places and rows.
  for (int o = 0; o < kObjects; ++o)
    for (int q = 0; q < o; ++q) {
      if (!others(o) || !others(q)) continue;
      const double a = angle(o), b = angle(q), A = at(an, o), B = at(an, q);
      if ((a > b && a + A < b + B) || (a < b && a + A > b + B)) {
        at(an, o) = b + B - a;
        at(an, q) = a + A - b;
        std::swap(at(ra, o), at(ra, q));
      }
    }
}

}  // namespace pendrel
