/*
 * Grades how tightly three or four objects are bound by aspects within one bar, or finds the
 * moment when that binding peaks. AspectStrengthEvent unpacks the event for AspectStrengthValue,
 * which walks the object groups, reads the members at both blocks and picks a sub-step count.
 * GroupStrength then steps through the bar: Place sets the positions and pair aspects, Apex or
 * Close reads them and updates best_ and the list, and Run makes the result. Place must therefore
 * come before either test at a sub-step.
 */
#include "astro_events/kinds/aspect_strength_events.h"

#include <algorithm>
#include <cmath>

#include "astro_events/engine/numeric_helpers.h"
#include "astro_events/orbs/orb_kernels.h"
#include "astro_kernel/chart/aspect_tests.h"
#include "astro_kernel/chart/orb_settings.h"
#include "events/records/event_kind.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// The bar's sub-steps 0..500: one before the current block and up to 500 in
// the bar.
constexpr std::size_t kMostEntries = 501;
// The cosine kernel weighs every pair, whatever the program's kernel.
constexpr int kCosineKernel = 1;
constexpr int kConjunction = 1;

struct Entry {
  double Value = 0;
  double Moment = 0;
  int Tag = 0;
};

// The strength of a group of n objects over the sub-steps of one bar.
template <std::size_t n>
class GroupStrength {
 public:
  GroupStrength(const std::array<double, n>& current, const std::array<double, n>& next,
                const StrengthSettings& s)
      : current_(current), next_(next), s_(s) {
    conjunction_.Add(kConjunction);
  }

  // Runs once per object, since best_, the list and the presence fields are not reset. The graded
  // form returns the best strength divided by n - 1; the yes/no form returns 1 and writes moment,
  // or returns kMissing and leaves moment as it was.
  double Run(double& moment) {
    if (s_.State > 1) return kMissing;
    // The yes/no form takes in sub-step 0 so that a peak at sub-step 1 has a left neighbour.
    const int first = s_.State == 0 ? 1 : 0;
    for (int step = first; step <= s_.SubSteps; ++step) {
      // The sub-step before the bar serves the peak scan only: presence is
      // looked for in the bar itself.
      if (step == 0 && s_.ValueMode == 1) continue;
      Place(step);
      if (s_.Configuration == 0 ? Apex() : Close()) {
        present_ = true;
        present_moment_ = moment_;
        break;
      }
    }
    // Dividing by n - 1 turns the sum over an apex's partners into a mean: three objects with
    // weights 0.8 and 0.6 give 1.4 / 2 = 0.7. Presence stores n - 1 in best_ and so comes out as
    // exactly 1.
    constexpr double kPresence = static_cast<double>(n - 1);
    if (s_.State == 0) return best_ != 0 ? best_ / kPresence : kMissing;
    if (present_) {
      moment = present_moment_;
      return 1;
    }
    return Peak(moment);
  }

 private:
  void Place(int step) {
    // Sub-step 1 is the current block and the last one the next block, so sub-step 0 extrapolates
    // backwards. With 5 sub-steps the spacing is a quarter of the bar, and sub-step 0 lies at T0 -
    // (T1 - T0) / 4.
    const double last = s_.SubSteps;
    for (std::size_t i = 0; i < n; ++i)
      p_[i] = InterpolateAngleLinear(current_[i], next_[i], 1, last, step);
    moment_ = LinearInterpolate(s_.T0, s_.T1, 1, last, step);
    // Both halves are filled so that Apex may look up a pair in either order; the diagonal stays 0
    // and must not be read as a missing aspect.
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        aspect_[i][j] = aspect_[j][i] = FirstAspectOfSet(s_.Aspects, s_.Orb, p_[i], p_[j]);
  }

  bool Conjunct(std::size_t i, std::size_t j) const {
    return FirstAspectOfSet(conjunction_, 2 * s_.Orb, p_[i], p_[j]) == kConjunction;
  }
  double Weight(std::size_t i, std::size_t j) const {
    return AspectPairWeight(aspect_[i][j], p_[i], p_[j], s_.Orb);
  }
  double Deviation(std::size_t i, std::size_t j) const {
    return ArcValueByKind(aspect_[i][j], p_[i], p_[j]);
  }
  // How evenly x stands between its two partners a and b.
  double Equidistance(std::size_t x, std::size_t a, std::size_t b) const {
    // Larger is more even: with an orb of 3, deviations of 1 and 2.5 give 6 - 1.5 = 4.5, and equal
    // ones give the full 6. The double orb keeps the value above 0 for deviations within the orb,
    // so it is not taken for an empty sub-step.
    return 2 * s_.Orb - std::fabs(std::fabs(Deviation(x, a)) - std::fabs(Deviation(x, b)));
  }

  void Append(double value, int tag) {
    // Only the yes/no form needs the list, and the bound keeps a larger SubSteps from writing past
    // the array.
    if (s_.State != 1 || count_ >= kMostEntries) return;
    list_[count_++] = Entry{value, moment_, tag};
  }

  // One sub-step of the apex configuration; true when presence ends the bar.
  bool Apex() {
    std::array<double, n> v{};
    int apexes = 0;
    for (std::size_t x = 0; x < n; ++x) {
      bool apex = true;
      for (std::size_t y = 0; y < n && apex; ++y)
        if (y != x && aspect_[x][y] == 0) apex = false;
      for (std::size_t a = 0; a < n && apex; ++a)
        for (std::size_t b = a + 1; b < n && apex; ++b)
          if (a != x && b != x && Conjunct(a, b)) apex = false;
      if (!apex) continue;
      ++apexes;
      if (s_.ValueMode == 1) {
        best_ = static_cast<double>(n - 1);
        return true;
      }
      if (s_.ValueMode == 0) {
        for (std::size_t y = 0; y < n; ++y)
          if (y != x) v[x] += Weight(x, y);
      } else if (s_.ValueMode == 2 && n == 3) {
        v[x] = Equidistance(x, (x + 1) % n, (x + 2) % n);
      }
    }
    double sum = 0;
    for (double value : v) sum += value;
    if (sum == 0) return false;
    // Several objects may be an apex at once; the strongest counts, and for three objects their
    // number goes into the tag so that Peak compares like with like.
    const double top = *std::max_element(v.begin(), v.end());
    best_ = std::max(best_, top);
    Append(top, n == 3 ? apexes : 0);
    return false;
  }

  // One sub-step of the close configuration.
  bool Close() {
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        if (aspect_[i][j] == 0) return false;
    if (s_.ValueMode == 1) {
      best_ = static_cast<double>(n - 1);
      return true;
    }
    double v = 0;
    if (s_.ValueMode == 0) {
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) v += Weight(i, j);
      if (n == 3) v /= 3;
    } else if (s_.ValueMode == 2 && n == 3) {
      // Any of the three can serve as the apex when all pairs are in aspect, so the most evenly
      // placed one counts. For four objects v stays 0, which Run and Peak treat as no value.
      v = std::max({Equidistance(0, 1, 2), Equidistance(1, 0, 2), Equidistance(2, 0, 1)});
    }
    best_ = std::max(best_, v);
    Append(v, 0);
    return false;
  }

  // The first sub-step whose strength exceeds both neighbours, all three
  // present (and, for three objects, of the same number of apexes).
  double Peak(double& moment) const {
    // Writing the bound as m + 1 < count_ keeps an empty list from wrapping the unsigned count
    // below 0.
    for (std::size_t m = 1; m + 1 < count_; ++m) {
      const Entry& a = list_[m - 1];
      const Entry& b = list_[m];
      const Entry& c = list_[m + 1];
      const auto present = [](const Entry& e) { return e.Value != 0 && !IsMissing(e.Value); };
      if (!present(a) || !present(b) || !present(c)) continue;
      if (n == 3 && (a.Tag != b.Tag || b.Tag != c.Tag)) continue;
      // Strict on both sides: strengths 0.4, 0.7, 0.5 make a peak, while 0.4, 0.7, 0.7, 0.5 make
      // none.
      if (!(b.Value > a.Value && b.Value > c.Value)) continue;
      moment = StrengthPeakTime(a.Moment, a.Value, b.Moment, b.Value, c.Moment, c.Value);
      return 1;
    }
    return kMissing;
  }

  // References only: the caller's arrays and settings must outlive the object, which the two
  // wrappers ensure by building and running it in one statement.
  const std::array<double, n>& current_;
  const std::array<double, n>& next_;
  const StrengthSettings& s_;
  ObjectSet conjunction_;
  std::array<double, n> p_{};
  std::array<std::array<int, n>, n> aspect_{};
  double moment_ = 0;
  double best_ = 0;
  bool present_ = false;
  double present_moment_ = kMissing;
  std::array<Entry, kMostEntries> list_{};
  std::size_t count_ = 0;
};

// The position code of the coordinate: 0 geocentric, 2 heliocentric
// longitude; -1 for the others.
int PositionCode(int coordinate) {
  return coordinate == 0 ? 0 : coordinate == 1 ? 2 : -1;
}

}  // namespace

double TripleAspectStrength(const std::array<double, 3>& current, const std::array<double, 3>& next,
                            const StrengthSettings& settings, double& moment) {
  return GroupStrength<3>(current, next, settings).Run(moment);
}

double QuadAspectStrength(const std::array<double, 4>& current, const std::array<double, 4>& next,
                          const StrengthSettings& settings, double& moment) {
  return GroupStrength<4>(current, next, settings).Run(moment);
}

double StrengthPeakTime(double ta, double ya, double tb, double yb, double tc, double yc) {
  return ParabolaVertexMoment(ta, ya, tb, yb, tc, yc);
}

double AspectPairWeight(int aspect, double a, double b, double orb) {
  return std::fabs(
      OrbWeight(kCosineKernel, orb, 0, Orbs().OrbFigureExpCoof, ArcValueByKind(aspect, a, b)));
}

// The groups share moment, which is written only on a yes/no occurrence; the graded form leaves it
// untouched, so the event then passes on kMissing.
long double AspectStrengthValue(int count, const ObjectSet& objects, const ObjectSet& aspects,
                                int coordinate, double orb, int configuration, int value_mode,
                                std::uint8_t state, const TElementRecord& current,
                                const TElementRecord& next, double t0, double t1, double& moment) {
  double result = kMissing;
  const int code = PositionCode(coordinate);
  // The sub-step count divides by the orb.
  if ((count != 3 && count != 4) || code < 0 || !(orb > 0)) return result;
  StrengthSettings settings;
  settings.Aspects = aspects;
  settings.Orb = orb;
  settings.Configuration = configuration;
  settings.ValueMode = value_mode;
  settings.State = state;
  settings.T0 = t0;
  settings.T1 = t1;
  ForEachObjectGroup(objects, count, [&](std::span<const int> group) {
    std::array<double, 4> now{};
    std::array<double, 4> later{};
    double period = kMissing;
    for (std::size_t i = 0; i < group.size(); ++i) {
      now[i] = BlockCoordinate(current, group[i], code, t0);
      later[i] = BlockCoordinate(next, group[i], code, t1);
      if (IsMissing(now[i]) || IsMissing(later[i])) return;
      // The shortest member period sets the sub-step count, so SubSteps is worked out anew for
      // each group.
      period = std::min(period, PairCyclePeriod(group[i], group[i], code));
    }
    settings.SubSteps = SubStepCount(t1 - t0, period, orb, 3);
    const double v = count == 3
                         ? TripleAspectStrength({now[0], now[1], now[2]},
                                                {later[0], later[1], later[2]}, settings, moment)
                         : QuadAspectStrength(now, later, settings, moment);
    if (!IsMissing(v)) AddSkippingEmpty(result, v);
  });
  return result;
}

bool AspectStrengthEvent(EventContext& ctx) {
  const auto* k = ctx.Work.Fields<EventKind::AspectStrength>();
  const EventCall& call = ctx.Call;
  if (k == nullptr || call.Bars[1] == nullptr || call.Bars[2] == nullptr) return false;
  const double t0 = call.CurBarMoment;
  const double t1 = t0 + call.BarStepDays * DayInCenturies;
  double moment = kMissing;
  const long double value =
      AspectStrengthValue(k->C_2, k->C_1, k->C_3, k->C_4, k->C_5, k->C_6, k->C_7, ctx.Work.CM,
                          *call.Bars[1], *call.Bars[2], t0, t1, moment);
  if (IsMissing(static_cast<double>(value))) return false;
  ctx.Result.Value = value;
  ctx.Result.OutHit.Moment = moment;
  return true;
}

}  // namespace pendrel
