// The Moon's course through its sign: the routines on hand-made positions,
// and the void-of-course and first and last aspect kinds on hourly astro
// blocks from libswe (Debian libswe, data from swe-standard-data), checked
// against the aspects and sign changes found in libswe's own positions.
#include "astro_events/kinds/moon_course.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "sky_steps.h"

namespace pendrel {
namespace {

using test::SkySteps;

constexpr int kMoon = 1;
constexpr int kSaturn = 6;

TEST(MoonPerfectsBeforeSignEnd, MeetingsInsideAndOutsideTheSign) {
  struct Case {
    const char* name;
    double moon_a, moon_b, point_a, point_b;
    bool perfects;
  } cases[] = {
      {"point 1 degree ahead", 28, 41, 29, 29, true},
      {"exact at A counts", 10, 23, 10, 10, true},
      {"point at 0 of the next sign", 29, 42, 30, 30, false},
      {"point behind the Moon", 15, 28, 14, 14, false},
      {"point more than 30 ahead", 0.5, 13.5, 31, 31, false},
      {"met beyond B, still in the sign", 1, 3, 25, 25, true},
      {"met beyond B, in the next sign", 20, 22, 45, 45, false},
      {"point moving ahead of the Moon's pace", 10, 13, 20, 24, false},
      {"across 0 Aries", 355, 368, 358, 358, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MoonPerfectsBeforeSignEnd(c.moon_a, c.moon_b, c.point_a, c.point_b), c.perfects);
  }
}

TEST(MoonAspectsBeforeSignEnd, EachAspectOnBothSides) {
  struct Case {
    const char* name;
    AspectSet aspects;
    double moon_a, moon_b, body;
    bool aspects_it;
  } cases[] = {
      {"trine from behind", {4}, 28, 41, 269, true},  // 269 + 120 = 29
      {"trine from ahead", {4}, 28, 41, 149, true},   // 149 - 120 = 29
      {"trine not in the set", {1, 2, 3, 5}, 28, 41, 269, false},
      {"opposition", {5}, 28, 41, 209, true},
      {"a step of more than 30 degrees", {}, 10, 41, 100, true},
      {"mirror and declination aspects are never perfected", {19, 20, 22, 23}, 10, 20, 160, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MoonAspectsBeforeSignEnd(c.aspects, c.moon_a, c.moon_b, c.body, c.body),
              c.aspects_it);
  }
}

TEST(MoonAspectTime, FractionOfTheStepAndTheNextRevolution) {
  EXPECT_NEAR(MoonAspectTime(29, 29, 28, 41), 1.0 / 13, 1e-12);
  EXPECT_NEAR(MoonAspectTime(28, 28, 28, 41), 0, 1e-12);
  // Passed just before A: met again one relative revolution later.
  EXPECT_NEAR(MoonAspectTime(27, 27, 28, 41), -1.0 / 13 + 360.0 / 13, 1e-9);
  // A point moving with the Moon is never met.
  EXPECT_TRUE(IsMissing(MoonAspectTime(50, 63, 28, 41)));
}

// Kind 15 on one step from the bars.
struct VoidCase {
  const char* name;
  ObjectSet objects;
  AspectSet aspects;
  double moon_now, moon_next;
  std::vector<std::pair<int, double>> bodies;
  int source;
  bool void_course;
};

TEST(VoidOfCourse, CasesOfOneStep) {
  const VoidCase cases[] = {
      {"no objects: always void", {}, {1, 2, 3, 4, 5}, 28, 41, {{kSaturn, 269}}, 1, true},
      {"trine ahead in the sign", {kSaturn}, {1, 2, 3, 4, 5}, 28, 41, {{kSaturn, 269}}, 1, false},
      {"only a conjunction at 0 of the next sign",
       {kSaturn},
       {1},
       29,
       42,
       {{kSaturn, 30}},
       1,
       true},
      {"aspect exact at the step", {kSaturn}, {1}, 10, 23, {{kSaturn, 10}}, 1, false},
      {"a step of 40 degrees never is void", {kSaturn}, {1}, 10, 50, {{kSaturn, 200}}, 1, false},
      {"the Moon itself is never an object", {kMoon}, {1}, 10, 23, {}, 1, true},
      {"an object without position is skipped", {kSaturn}, {1}, 10, 23, {}, 1, true},
      {"source 0: the chart records", {kSaturn}, {4}, 28, 41, {{kSaturn, 269}}, 0, false},
      {"any other source tests nothing", {kSaturn}, {4}, 28, 41, {{kSaturn, 269}}, 2, true},
  };
  for (const VoidCase& c : cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    sky.Place(kMoon, 1, c.moon_now);
    sky.Place(kMoon, 2, c.moon_next);
    for (auto [body, at] : c.bodies) sky.PlaceAll(body, at);
    TEventHit hit;
    hit.SetKind(15);
    auto& f = *hit.Fields<15>();
    f.VC0 = static_cast<std::uint8_t>(c.source);
    f.VC1 = c.objects;
    f.VC2 = c.aspects;
    EXPECT_EQ(sky.Evaluate(hit), c.void_course);
  }
  // Without the Moon's positions nothing is void.
  SkySteps sky;
  TEventHit hit;
  hit.SetKind(15);
  hit.Fields<15>()->VC1.Clear();
  EXPECT_FALSE(sky.Evaluate(hit));
}

// Kind 25 with the Moon at 28 Aries moving 13 degrees, so Aries ends at 2/13
// of the step: Saturn's trine point at 29 Aries is met at 1/13, Venus's
// sextile point at 29.5 after it, Mars's square point at 5 Taurus not before
// the sign ends.
TEST(MoonAspectOrder, FirstLastAndAnyBeforeTheSignEnds) {
  constexpr int kVenus = 3, kMars = 4;
  struct Case {
    const char* name;
    int mode;
    ObjectSet wanted_objects;
    AspectSet wanted_aspects;
    std::optional<std::pair<int, int>> found;  // object, aspect
  } cases[] = {
      {"first: Saturn's trine", 0, ObjectSet::Range(0, 9), {1, 2, 3, 4, 5}, {{kSaturn, 4}}},
      {"last: Venus's sextile", 1, ObjectSet::Range(0, 9), {1, 2, 3, 4, 5}, {{kVenus, 2}}},
      {"first decides even when a later one matches", 0, {kVenus}, {1, 2, 3, 4, 5}, {}},
      {"any: the first that matches", 2, {kVenus}, {1, 2, 3, 4, 5}, {{kVenus, 2}}},
      {"any: no aspect of the set", 2, ObjectSet::Range(0, 9), {3}, {}},
      {"no fourth mode", 3, ObjectSet::Range(0, 9), {1, 2, 3, 4, 5}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    sky.Place(kMoon, 1, 28);
    sky.Place(kMoon, 2, 41);
    sky.PlaceAll(kSaturn, 269);
    sky.PlaceAll(kVenus, 329.5);  // sextile point 29.5
    sky.PlaceAll(kMars, 305);     // square point 35: past the sign's end
    TEventHit hit;
    hit.SetKind(25);
    auto& f = *hit.Fields<25>();
    f.MA1 = 1;
    f.MA2 = static_cast<std::uint8_t>(c.mode);
    f.MA3A = ObjectSet::Range(0, 12);
    f.MA3 = c.wanted_objects;
    f.MA5 = c.wanted_aspects;
    ASSERT_EQ(sky.Evaluate(hit), c.found.has_value());
    if (c.found) {
      EXPECT_EQ(sky.result.OutHit.Fields<25>()->MA3, ObjectSet{c.found->first});
      EXPECT_EQ(sky.result.OutHit.Fields<25>()->MA5, ObjectSet{c.found->second});
    }
  }
}

TEST(MoonAspectOrder, NothingListedOrNoMotion) {
  SkySteps sky;
  sky.Place(kMoon, 1, 28);
  sky.Place(kMoon, 2, 41);
  sky.PlaceAll(kSaturn, 100);  // no aspect point in the rest of Aries
  TEventHit hit;
  hit.SetKind(25);
  auto& f = *hit.Fields<25>();
  f.MA1 = 1;
  f.MA3A = ObjectSet::Range(0, 9);
  f.MA3 = ObjectSet::Range(0, 9);
  f.MA5 = ObjectSet::Range(1, 5);
  EXPECT_FALSE(sky.Evaluate(hit));
  sky.PlaceAll(kSaturn, 269);
  EXPECT_TRUE(sky.Evaluate(hit));
  sky.Place(kMoon, 2, 28);  // a Moon that does not move
  EXPECT_FALSE(sky.Evaluate(hit));
  // A position condition on the found object: Saturn must stand in Capricorn.
  sky.Place(kMoon, 2, 41);
  f.MA4.Signs = ObjectSet{10};
  EXPECT_FALSE(sky.Evaluate(hit));
  f.MA4.Signs = ObjectSet{9};
  EXPECT_TRUE(sky.Evaluate(hit));
}

// Hourly astro blocks with the libswe longitudes of the Sun, the Moon and the
// planets, and the Moon's aspects (1..5 of the table: 0, 60, 90, 120, 180)
// and sign changes found in libswe's positions by bisection.
class LibraryMoonCourse : public ::testing::Test {
 protected:
  static constexpr double kHour = 1.0 / 24;
  static constexpr int kHours = 24 * 14;

  struct Moment {
    double jd;  // universal time
    int body = -1;
    int aspect = 0;  // 0 marks a sign change
  };

  void SetUp() override {
    char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
    start_ = swe_julday(2024, 3, 1, 0.0, SE_GREG_CAL);
    for (int i = 0; i <= kHours + 2; ++i) {
      TElementRecord bar;
      ClearElementRecord(bar);
      const double jd = start_ + i * kHour;
      SetEpochValues(bar, (jd - 2415020.0) / 36525.0);
      for (int body = 0; body <= 9; ++body)
        bar.Longitudes[static_cast<std::size_t>(body)] = *DoubleToReal6(Longitude(body, jd));
      bars_.push_back(bar);
    }
    FindMoments();
  }

  static double Longitude(int body, double jd) {
    double xx[6];
    char error[AS_MAXCH];
    EXPECT_GE(swe_calc_ut(jd, body, SEFLG_SWIEPH, xx, error), 0) << error;
    return xx[0];
  }

  // Signed arc from the Moon to the aspect point of the body, positive while
  // the Moon approaches it.
  static double Gap(int body, double shift, double jd) {
    const double moon = Longitude(SE_MOON, jd);
    return ArcDifference(moon, FloatMod(360, Longitude(body, jd) + shift));
  }

  static double Meeting(int body, double shift, double a, double b) {
    for (int k = 0; k < 40; ++k) {
      const double m = (a + b) / 2;
      (Gap(body, shift, m) > 0 ? a : b) = m;
    }
    return (a + b) / 2;
  }

  void FindMoments() {
    const double end = start_ + (kHours + 2) * kHour;
    for (double a = start_; a < end; a += kHour) {
      const double b = a + kHour;
      const double moon_a = Longitude(SE_MOON, a), moon_b = Longitude(SE_MOON, b);
      if (SignNumber(moon_a) != SignNumber(moon_b)) {
        // Bisection on the sign of the Moon.
        double lo = a, hi = b;
        for (int k = 0; k < 40; ++k) {
          const double m = (lo + hi) / 2;
          (SignNumber(Longitude(SE_MOON, m)) == SignNumber(moon_a) ? lo : hi) = m;
        }
        moments_.push_back({(lo + hi) / 2});
      }
      const struct {
        double shift;
        int aspect;
      } points[] = {{0, 1}, {60, 2}, {-60, 2}, {90, 3}, {-90, 3}, {120, 4}, {-120, 4}, {180, 5}};
      for (int body = 0; body <= 9; ++body) {
        if (body == SE_MOON) continue;
        for (auto p : points) {
          const double ga = Gap(body, p.shift, a), gb = Gap(body, p.shift, b);
          if (ga > 0 && gb <= 0 && ga < 30)
            moments_.push_back({Meeting(body, p.shift, a, b), body, p.aspect});
        }
      }
    }
    std::sort(moments_.begin(), moments_.end(),
              [](const Moment& x, const Moment& y) { return x.jd < y.jd; });
  }

  // The aspects met from jd on until the Moon's next sign change; false when
  // hourly steps cannot tell the answer: a moment within 1.5 hours of jd, or
  // a moment that decides the first or last aspect or the end of the sign
  // within 1.5 hours of its neighbour. (Extrapolating the Moon's motion
  // linearly over two days shifts neighbouring moments alike, by an hour at
  // most, so their order holds when they lie that far apart.)
  bool AspectsUntilSignEnd(double jd, std::vector<Moment>& out) const {
    out.clear();
    std::vector<double> times;  // the listed aspects, the sign change, the moment after
    for (const Moment& m : moments_) {
      if (m.jd < jd - 1.5 * kHour) continue;
      if (m.jd < jd + 1.5 * kHour) return false;
      times.push_back(m.jd);
      if (m.aspect == 0) break;
      out.push_back(m);
    }
    const std::size_t ingress = out.size();
    if (ingress >= times.size()) return false;  // no sign change inside the range
    const auto m_after = std::find_if(moments_.begin(), moments_.end(),
                                      [&](const Moment& m) { return m.jd > times[ingress]; });
    if (m_after != moments_.end()) times.push_back(m_after->jd);
    const auto apart = [&](std::size_t i) {
      return i + 1 >= times.size() || times[i + 1] - times[i] >= 1.5 * kHour;
    };
    if (!apart(0)) return false;
    if (ingress >= 1 && !apart(ingress - 1)) return false;
    if (ingress >= 2 && !apart(ingress - 2)) return false;
    return apart(ingress);
  }

  bool Evaluate(const TEventHit& hit, int i, EventResult& result) {
    EventCall call;
    call.Hit = &hit;
    for (int k = 0; k < 4; ++k)
      call.Bars[static_cast<std::size_t>(k)] = &bars_[static_cast<std::size_t>(i - 1 + k)];
    call.BarStepDays = kHour;
    call.CurBarMoment = bars_[static_cast<std::size_t>(i)].Moment;
    return EventValueAt(call, result);
  }

  static std::string Text(double jd) {
    int y, m, d;
    double h;
    swe_revjul(jd, SE_GREG_CAL, &y, &m, &d, &h);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %05.2f UT", y, m, d, h);
    return text;
  }

  double start_ = 0;
  std::vector<TElementRecord> bars_;
  std::vector<Moment> moments_;
};

TEST_F(LibraryMoonCourse, VoidOfCourseMatchesTheLibrarysAspectsAndIngresses) {
  TEventHit hit;
  hit.SetKind(15);  // the planets, the aspects 1..5 and the blocks by default
  int checked = 0, void_steps = 0;
  std::vector<Moment> ahead;

  for (int i = 1; i < kHours; ++i) {
    const double jd = start_ + i * kHour;
    if (!AspectsUntilSignEnd(jd, ahead)) continue;
    SCOPED_TRACE(Text(jd));
    EventResult result;
    const bool void_course = Evaluate(hit, i, result);
    EXPECT_EQ(void_course, ahead.empty());
    ++checked;
    void_steps += void_course;
  }
  // Most steps are decided, and both answers occur.
  EXPECT_GT(checked, kHours / 2);
  EXPECT_GT(void_steps, 10);
  EXPECT_LT(void_steps, checked - 10);
}

TEST_F(LibraryMoonCourse, FirstAndLastAspectMatchTheLibrarysOrder) {
  TEventHit hit;
  hit.SetKind(25);
  auto& f = *hit.Fields<25>();
  f.MA1 = 1;
  f.MA3A = ObjectSet::Range(0, 9);
  f.MA3 = ObjectSet::Range(0, 9);
  f.MA5 = ObjectSet::Range(1, 5);
  int checked = 0;
  std::vector<Moment> ahead;
  for (int i = 1; i < kHours; ++i) {
    const double jd = start_ + i * kHour;
    if (!AspectsUntilSignEnd(jd, ahead)) continue;
    SCOPED_TRACE(Text(jd));
    for (int mode : {0, 1}) {
      f.MA2 = static_cast<std::uint8_t>(mode);
      EventResult result;
      const bool found = Evaluate(hit, i, result);
      ASSERT_EQ(found, !ahead.empty());
      if (!found) continue;
      const Moment& expected = mode == 0 ? ahead.front() : ahead.back();
      EXPECT_EQ(result.OutHit.Fields<25>()->MA3, ObjectSet{expected.body}) << "mode " << mode;
      EXPECT_EQ(result.OutHit.Fields<25>()->MA5, ObjectSet{expected.aspect}) << "mode " << mode;
    }
    ++checked;
  }
  EXPECT_GT(checked, kHours / 2);
}

}  // namespace
}  // namespace pendrel
