// Aspect strength of groups of three and four objects over the sub-steps of
// one bar.
#include "astro_events/kinds/aspect_strength_events.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro_events/engine/numeric_helpers.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "sky_steps.h"

namespace pendrel {
namespace {

constexpr int kMars = 4, kJupiter = 5, kSaturn = 6, kUranus = 7;
constexpr int kSextile = 2, kSquare = 3, kTrine = 4, kOpposition = 5;
constexpr double kT0 = 1.25;
constexpr double kT1 = kT0 + DayInCenturies;  // a daily bar

// The current and next blocks of a one-day bar.
struct Bar {
  TElementRecord current, next;
  Bar() {
    ClearElementRecord(current);
    ClearElementRecord(next);
  }
  void Place(int object, double now, double later) {
    current.Longitudes[static_cast<std::size_t>(object)] = *DoubleToReal6(now);
    next.Longitudes[static_cast<std::size_t>(object)] = *DoubleToReal6(later);
  }
  long double Value(int count, ObjectSet objects, ObjectSet aspects, int configuration, int mode,
                    int state, double orb = 5, int coordinate = 0) {
    moment = kMissing;
    return AspectStrengthValue(count, objects, aspects, coordinate, orb, configuration, mode,
                               static_cast<std::uint8_t>(state), current, next, kT0, kT1, moment);
  }
  double moment = kMissing;
};

const ObjectSet kTrio{kMars, kJupiter, kSaturn};

using AspectStrengthTest = test::ProgramStateTest;

TEST_F(AspectStrengthTest, GradedStrengthOfAnExactGrandTrine) {
  Bar bar;
  bar.Place(kMars, 0, 0);
  bar.Place(kJupiter, 120, 120);
  bar.Place(kSaturn, 240, 240);
  const ObjectSet trine{kTrine};
  // Apex: both trines of the apex weigh 1, halved for three objects.
  EXPECT_NEAR(static_cast<double>(bar.Value(3, kTrio, trine, 0, 0, 0)), 1, 1e-12);
  // Presence: 1.0 as soon as the configuration exists.
  EXPECT_EQ(bar.Value(3, kTrio, trine, 0, 1, 0), 1);
  EXPECT_EQ(bar.Value(3, kTrio, trine, 1, 1, 0), 1);
  // Close: the mean of the three pairs, halved.
  EXPECT_NEAR(static_cast<double>(bar.Value(3, kTrio, trine, 1, 0, 0)), 0.5, 1e-12);
  // Equidistance: 2 orb less the difference of the apex's two deviations.
  EXPECT_NEAR(static_cast<double>(bar.Value(3, kTrio, trine, 0, 2, 0)), 5, 1e-9);
  EXPECT_NEAR(static_cast<double>(bar.Value(3, kTrio, trine, 1, 2, 0)), 5, 1e-9);
  // Without the trine in the set there is no configuration.
  EXPECT_TRUE(IsMissing(static_cast<double>(bar.Value(3, kTrio, ObjectSet{kSquare}, 0, 0, 0))));
  // A graded event writes no moment.
  EXPECT_TRUE(IsMissing(bar.moment));
}

TEST_F(AspectStrengthTest, AnApexWhosePartnersAreConjunctIsNone) {
  Bar bar;
  const ObjectSet aspects{kSextile, kTrine};
  // Mars sextile Jupiter and trine Saturn, Jupiter sextile Saturn: Mars and
  // Jupiter are apexes.
  bar.Place(kMars, 0, 0);
  bar.Place(kJupiter, 60, 60);
  bar.Place(kSaturn, 120, 120);
  EXPECT_FALSE(IsMissing(static_cast<double>(bar.Value(3, kTrio, aspects, 0, 0, 0))));
  // Jupiter and Saturn both trine Mars but 6 degrees apart: within twice the
  // orb of a conjunction, so Mars is no apex, and neither is another.
  bar.Place(kJupiter, 117, 117);
  bar.Place(kSaturn, 123, 123);
  EXPECT_TRUE(IsMissing(static_cast<double>(bar.Value(3, kTrio, aspects, 0, 0, 0))));
}

TEST_F(AspectStrengthTest, FourObjectsOfAGrandCross) {
  Bar bar;
  bar.Place(kMars, 0, 0);
  bar.Place(kJupiter, 90, 90);
  bar.Place(kSaturn, 180, 180);
  bar.Place(kUranus, 270, 270);
  const ObjectSet four{kMars, kJupiter, kSaturn, kUranus};
  const ObjectSet aspects{kSquare, kOpposition};
  // Close: the six exact pairs, a third of their sum.
  EXPECT_NEAR(static_cast<double>(bar.Value(4, four, aspects, 1, 0, 0)), 2, 1e-12);
  // Apex: the three weights of an apex, a third.
  EXPECT_NEAR(static_cast<double>(bar.Value(4, four, aspects, 0, 0, 0)), 1, 1e-12);
  EXPECT_EQ(bar.Value(4, four, aspects, 0, 1, 0), 1);
  // No equidistance of four objects.
  EXPECT_TRUE(IsMissing(static_cast<double>(bar.Value(4, four, aspects, 0, 2, 0))));
  EXPECT_TRUE(IsMissing(static_cast<double>(bar.Value(4, four, aspects, 1, 2, 0))));
  // Groups of three of the four, summed: in each trio every member is an
  // apex of a square and an opposition or two squares (weight 2, halved).
  EXPECT_NEAR(static_cast<double>(bar.Value(3, four, aspects, 0, 0, 0)), 4, 1e-12);
}

TEST_F(AspectStrengthTest, YesNoFiresAtThePeakInsideTheBar) {
  Bar bar;
  const ObjectSet trine{kTrine};
  // Jupiter and Saturn stand trine; Mars moves 4 degrees through the bar and
  // is exact with both at 2.2 degrees, 0.55 of the bar.
  bar.Place(kJupiter, 122.2, 122.2);
  bar.Place(kSaturn, 242.2, 242.2);
  bar.Place(kMars, 0, 4);
  EXPECT_EQ(bar.Value(3, kTrio, trine, 0, 0, 1), 1);
  EXPECT_NEAR((bar.moment - kT0) / DayInCenturies, 0.55, 0.005);

  // Rising through the whole bar: the peak lies in the next one.
  bar.Place(kMars, -4, 0);
  EXPECT_TRUE(IsMissing(static_cast<double>(bar.Value(3, kTrio, trine, 0, 0, 1))));
  // Presence: the first sub-step of the bar that holds it, with its moment.
  bar.Place(kMars, 0, 4);
  bar.Place(kJupiter, 126.5, 126.5);  // in orb from Mars at 1.5 degrees on
  bar.Place(kSaturn, 240, 240);
  EXPECT_EQ(bar.Value(3, kTrio, trine, 0, 1, 1), 1);
  EXPECT_NEAR((bar.moment - kT0) / DayInCenturies, 0.5, 1e-9);
  // A state flag other than 0 and 1 has no value.
  EXPECT_TRUE(IsMissing(static_cast<double>(bar.Value(3, kTrio, trine, 0, 0, 2))));
}

TEST_F(AspectStrengthTest, StrengthPeakTimeIsTheParabolaVertex) {
  // y = 3 - (t - 1.3)^2 at t = 1, 2, 3.
  const auto y = [](double t) { return 3 - (t - 1.3) * (t - 1.3); };
  EXPECT_NEAR(StrengthPeakTime(1, y(1), 2, y(2), 3, y(3)), 1.3, 1e-12);
  EXPECT_NEAR(AspectPairWeight(kTrine, 0, 120, 5), 1, 1e-12);
  EXPECT_NEAR(AspectPairWeight(kTrine, 0, 122.5, 5), 0.5, 1e-12);  // cosine kernel
  EXPECT_EQ(AspectPairWeight(kTrine, 0, 130, 5), 0);
}

TEST_F(AspectStrengthTest, SubStepsFollowTheFastestObjectAndTheOrb) {
  const double day = DayInCenturies;
  const double moon = 27.3217 * day;
  struct Case {
    const char* name;
    double span, period, orb, factor;
    int steps;
  } cases[] = {
      {"the Moon over a day, orb 1", day, moon, 1, 3, 39},
      {"a huge orb", day, moon, 1000, 3, 5},
      {"a tiny orb", day, moon, 0.001, 3, 500},
      {"no period", day, kMissing, 1, 3, 5},
      {"a zero span", 0, moon, 1, 3, 5},
      {"no number", day, std::nan(""), 1, 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SubStepCount(c.span, c.period, c.orb, c.factor), c.steps);
  }
}

TEST_F(AspectStrengthTest, BadInputFindsNothing) {
  Bar bar;
  bar.Place(kMars, 0, 0);
  bar.Place(kJupiter, 120, 120);
  bar.Place(kSaturn, 240, 240);
  const ObjectSet trine{kTrine};
  struct Case {
    const char* name;
    int count;
    ObjectSet objects;
    double orb;
    int coordinate;
  } cases[] = {
      {"a group of two", 2, kTrio, 5, 0},
      {"a group of five", 5, kTrio, 5, 0},
      {"an orb of 0", 3, kTrio, 0, 0},
      {"a negative orb", 3, kTrio, -1, 0},
      {"an unknown coordinate", 3, kTrio, 5, 2},
      {"an object without a position", 3, ObjectSet{kMars, kJupiter, 8}, 5, 0},
      {"objects above 39", 3, ObjectSet{kMars, 40, 41}, 5, 0},
      {"heliocentric positions missing", 3, kTrio, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(IsMissing(
        static_cast<double>(bar.Value(c.count, c.objects, trine, 0, 0, 0, c.orb, c.coordinate))));
  }
  // The heliocentric longitudes of the bodies' array.
  for (int k : {kMars, kJupiter, kSaturn}) {
    bar.current.Arrays[0][static_cast<std::size_t>(k)] = static_cast<float>(20 * k);
    bar.next.Arrays[0][static_cast<std::size_t>(k)] = static_cast<float>(20 * k);
  }
  EXPECT_TRUE(IsMissing(static_cast<double>(bar.Value(3, kTrio, trine, 0, 0, 0, 5, 1))));
  bar.current.Arrays[0][kJupiter] = bar.next.Arrays[0][kJupiter] = 200;
  bar.current.Arrays[0][kSaturn] = bar.next.Arrays[0][kSaturn] = 320;
  EXPECT_NEAR(static_cast<double>(bar.Value(3, kTrio, trine, 0, 0, 0, 5, 1)), 1, 1e-6);
}

TEST_F(AspectStrengthTest, TheEngineKeepsTheValueAndTheMoment) {
  test::SkySteps sky;
  sky.call.CurBarMoment = kT0;
  sky.Place(kJupiter, 1, 122.2);
  sky.Place(kJupiter, 2, 122.2);
  sky.Place(kSaturn, 1, 242.2);
  sky.Place(kSaturn, 2, 242.2);
  sky.Place(kMars, 1, 0);
  sky.Place(kMars, 2, 4);
  TEventHit hit;
  hit.SetKind(45);
  hit.CM = 1;
  auto& k = *hit.Fields<45>();
  k.C_1 = kTrio;
  k.C_2 = 3;
  k.C_3 = ObjectSet{kTrine};
  k.C_5 = 5;
  ASSERT_TRUE(sky.Evaluate(hit));
  EXPECT_EQ(sky.result.Value, 1);
  EXPECT_NEAR((sky.result.OutHit.Moment - kT0) / DayInCenturies, 0.55, 0.005);
  hit.CM = 0;
  ASSERT_TRUE(sky.Evaluate(hit));
  EXPECT_GT(sky.result.Value, 0.9);
  EXPECT_TRUE(IsMissing(sky.result.OutHit.Moment));
  k.C_5 = 0;
  EXPECT_FALSE(sky.Evaluate(hit));
}

}  // namespace
}  // namespace pendrel
