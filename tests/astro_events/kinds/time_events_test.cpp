// Planetary hours and lunar days from the astro blocks' time fields, the
// planetary time scale as a wave, and the before/after date kind.
#include "astro_events/kinds/time_events.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/time/planetary_hours.h"
#include "astro_kernel/time/planetary_time.h"
#include "block_series.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "test_sky.h"

namespace pendrel {
namespace {

using test::TestSky;

constexpr double kT = 1.24;  // the evaluated bar, centuries
constexpr double kStepDays = 1.0 / 24;
constexpr double kStep = kStepDays * DayInCenturies;

// A sky of hourly bars whose time fields say nothing yet.
TestSky HourlySky() {
  return TestSky(kT, kStepDays);
}

void SetHour(TElementRecord& bar, int ruler, double start) {
  bar.HourRuler = static_cast<std::uint8_t>(ruler);
  bar.HourStart = start;
}

void SetLunarDay(TElementRecord& bar, int day, double start) {
  bar.LunarDay = static_cast<std::uint8_t>(day);
  bar.LunarDayStart = start;
}

HitFields<32>& Hours(TestSky& sky, int form, int variant, int ruler, int day = 1) {
  auto& f = sky.Kind<32>(form);
  f.PL_HOURS2 = static_cast<std::uint8_t>(variant);
  f.PL_HOURS1 = static_cast<std::uint8_t>(ruler);
  f.PL_HOURS3 = static_cast<std::uint8_t>(day);
  return f;
}

TEST(PlanetaryHourKind, StateFormReadsTheEvaluatedBar) {
  TestSky sky = HourlySky();
  SetHour(sky.bars[1], 4, kT - kStep / 2);
  SetHour(sky.bars[2], 0, kT + kStep / 2);
  Hours(sky, 0, 0, 4);
  EXPECT_TRUE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 1);
  EXPECT_TRUE(IsMissing(sky.result.OutHit.Moment));
  Hours(sky, 0, 0, 0);
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 0);

  SetLunarDay(sky.bars[1], 12, kT - 0.5 * DayInCenturies);
  Hours(sky, 0, 1, 0, 12);
  EXPECT_TRUE(sky.Eval());
  Hours(sky, 0, 1, 0, 13);
  EXPECT_FALSE(sky.Eval());
}

TEST(PlanetaryHourKind, MomentFormTakesTheStartOfTheNextBarsPeriod) {
  struct Case {
    const char* name;
    int variant;
    double start;  // of the next bar's hour or lunar day, in steps from T
    bool holds;
  } cases[] = {
      {"hour beginning exactly at T counts for this bar", 0, 0, true},
      {"hour beginning within the step", 0, 0.4, true},
      {"hour beginning exactly one step on belongs to the next bar", 0, 1, false},
      {"hour begun before T was already in force", 0, -0.1, false},
      {"hour beginning 1.1 steps on is not looked for", 0, 1.1, false},
      {"lunar day beginning 1.1 steps on still counts", 1, 1.1, true},
      {"lunar day beginning 1.2 steps on does not", 1, 1.2, false},
      {"lunar day beginning exactly at T", 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSky sky = HourlySky();
    const double start = kT + c.start * kStep;
    SetHour(sky.bars[1], 6, kT - kStep);
    SetLunarDay(sky.bars[1], 4, kT - DayInCenturies);
    if (c.variant == 0)
      SetHour(sky.bars[2], 3, start);
    else
      SetLunarDay(sky.bars[2], 5, start);
    Hours(sky, 1, c.variant, 3, 5);
    EXPECT_EQ(sky.Eval(), c.holds);
    if (c.holds) {
      EXPECT_EQ(sky.result.Value, 1);
      EXPECT_DOUBLE_EQ(sky.result.OutHit.Moment, start);
    } else {
      EXPECT_TRUE(IsMissing(sky.result.OutHit.Moment));
    }
  }
}

TEST(PlanetaryHourKind, NotComputedFieldsAndBadNumbersNeverHold) {
  // The blocks of a table filled without hours or lunar days: 100 and 1e10.
  for (int variant : {0, 1}) {
    for (int form : {0, 1}) {
      for (int wanted : {0, 6, 9, 100, 255}) {
        SCOPED_TRACE(testing::Message() << variant << form << wanted);
        TestSky sky = HourlySky();
        Hours(sky, form, variant, wanted, wanted);
        EXPECT_FALSE(sky.Eval());
        EXPECT_EQ(sky.result.Value, 0);
      }
    }
  }
  // A start missing at the evaluated bar withholds the moment form.
  TestSky sky = HourlySky();
  SetHour(sky.bars[1], 2, kMissing);
  SetHour(sky.bars[2], 3, kT + kStep / 2);
  Hours(sky, 1, 0, 3);
  EXPECT_FALSE(sky.Eval());
  // Variants beyond the lunar day and other forms hold nowhere.
  SetHour(sky.bars[1], 3, kT);
  Hours(sky, 0, 2, 3);
  EXPECT_FALSE(sky.Eval());
  Hours(sky, 2, 0, 3);
  EXPECT_FALSE(sky.Eval());
}

class PlanetaryTimeWaveTest : public test::ProgramStateTest {};

HitFields<33>& Wave(TestSky& sky, int a, int b, int kind, double factor, int reduce, int form) {
  auto& f = sky.Kind<33>(0);
  f.METR1 = static_cast<std::uint8_t>(kind);
  f.METR2 = static_cast<std::uint8_t>(a);
  f.METR3 = static_cast<std::uint8_t>(b);
  f.METR4 = factor;
  f.METR5 = static_cast<std::uint8_t>(reduce);
  f.METR11 = static_cast<std::uint8_t>(form);
  return f;
}

TEST_F(PlanetaryTimeWaveTest, TheAscendantOfThePlaceAsSineCosineAndAngle) {
  // Bodies 10 and 11 of the scale come from the place, without a cache.
  TestSky sky(DateToCenturies(2024, 3, 1, 15), 1);
  sky.call.PlaceLatitude = 48.85;
  sky.call.PlaceLongitude = 2.35;
  const double p =
      ProgramPlanetaryTime().PlanetaryTime(kBodyAscendant, kBodyAscendant, sky.call.PlaceLongitude,
                                           sky.call.PlaceLatitude, sky.call.CurBarMoment, 0);
  ASSERT_FALSE(IsMissing(p));
  // The scale's ascendant counts whole turns; the wave sees one turn.
  const double r = std::fmod(p, 360);
  const double radians = std::numbers::pi / 180;

  Wave(sky, kBodyAscendant, kBodyAscendant, 0, 2, 1, 0);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(static_cast<double>(sky.result.Value), std::sin(2 * r * radians), 1e-12);
  Wave(sky, kBodyAscendant, kBodyAscendant, 0, 1, 1, 1);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(static_cast<double>(sky.result.Value), std::cos(r * radians), 1e-12);
  Wave(sky, kBodyAscendant, kBodyAscendant, 0, 3, 1, 2);
  ASSERT_TRUE(sky.Eval());
  const double angle = static_cast<double>(sky.result.Value);
  EXPECT_GE(angle, 0);
  EXPECT_LT(angle, 2 * std::numbers::pi);
  EXPECT_NEAR(angle, std::fmod(3 * r, 360) * radians, 1e-12);
}

TEST_F(PlanetaryTimeWaveTest, ReductionBeforeTheFactorAndMissingPairs) {
  // A cache of one pair, Sun and Moon in longitude, standing at 370 degrees.
  TPlanetaryRecord record;
  record.BodyA = 0;
  record.BodyB = 1;
  record.Kind = 0;
  std::fill(record.Values.begin(), record.Values.end(), 370.0);
  ASSERT_TRUE(WritePlanetaryCache(ProgramFilePath("") + TPlanetary_T::MetricsCacheFileName(),
                                  std::span<const TPlanetaryRecord>(&record, 1)));
  ProgramPlanetaryTime().LoadCache();
  ASSERT_TRUE(ProgramPlanetaryTime().Loaded());

  TestSky sky(DateToCenturies(2024, 3, 1, 0), 1);
  const double degrees = 180 / std::numbers::pi;
  // Reduced first: 10 degrees, halved to 5; unreduced: 370 halved to 185.
  Wave(sky, 1, 0, 0, 0.5, 1, 2);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(static_cast<double>(sky.result.Value) * degrees, 5, 1e-9);
  Wave(sky, 0, 1, 0, 0.5, 0, 2);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(static_cast<double>(sky.result.Value) * degrees, 185, 1e-9);

  // A pair the scale does not hold: false, the value left at 1e10.
  for (const auto& [a, b, kind] :
       {std::array{0, 2, 0}, std::array{0, 1, 1}, std::array{0, 1, 7}, std::array{12, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << a << " " << b << " kind " << kind);
    Wave(sky, a, b, kind, 1, 1, 0);
    EXPECT_FALSE(sky.Eval());
    EXPECT_TRUE(IsMissing(static_cast<double>(sky.result.Value)));
  }
}

TEST_F(PlanetaryTimeWaveTest, NoCacheNoWave) {
  TestSky sky(DateToCenturies(2024, 3, 1, 0), 1);
  Wave(sky, 0, 1, 0, 1, 1, 0);
  EXPECT_FALSE(sky.Eval());
  EXPECT_TRUE(IsMissing(static_cast<double>(sky.result.Value)));
}

TEST(BeforeAfterDateKind, TheDateItselfIsBefore) {
  struct Case {
    int variant;
    double offset;  // bar moment minus the date, centuries
    bool holds;
  } cases[] = {
      {0, 0, true},     {1, 0, false},   {0, -1e-6, true}, {1, -1e-6, false},
      {0, 1e-6, false}, {1, 1e-6, true}, {2, 0, false},    {-1, 0, false},
  };
  const double date = DateToCenturies(2020, 5, 17, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << " at " << c.offset);
    TestSky sky(date + c.offset, 1);
    auto& f = sky.Kind<39>(0);
    f.IMPORTANT_T1 = c.variant;
    f.IMPORTANT_T2 = date;
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_EQ(sky.result.Value, c.holds ? 1 : 0);
  }
  TestSky sky(kMissing, 1);
  sky.Kind<39>(0).IMPORTANT_T2 = 2 * kMissing;
  EXPECT_FALSE(sky.Eval());
}

// Hourly blocks whose time fields the kernel's planetary hours fill, as the
// per-bar table does: the day ruler's first hour begins at sunrise, which
// the Swiss Ephemeris computes on its own.
class PlanetaryHourSwissTest : public test::ProgramStateTest {};

TEST_F(PlanetaryHourSwissTest, FirstHourOfTheDayAtSwissSunrise) {
  Program().PlanetaryHoursAlgorithm = 0;
  Program().RisingAlgorithmUseRefraction = false;
  Calculation().RisingAlgorithmKind = 0;
  const double latitude = 40.7, longitude = -74;
  // Wednesday 2024-01-10, bars every 10 minutes from 06:00 local (11:00 UT).
  const double step_days = 10.0 / 1440;
  const double start = DateToCenturies(2024, 1, 10, 11);
  std::vector<TElementRecord> blocks(25);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const double t = start + static_cast<double>(i) * step_days * DayInCenturies;
    ClearElementRecord(blocks[i]);
    SetEpochValues(blocks[i], t);
    PlanetaryHourTable hours;
    int current = 0;
    ASSERT_TRUE(ComputePlanetaryHours(longitude, latitude, t, hours, current));
    // Before this morning's sunrise the moment lies in yesterday's night.
    if (current < 1) continue;
    SetHour(blocks[i], hours[static_cast<std::size_t>(current - 1)].Ruler,
            hours[static_cast<std::size_t>(current - 1)].Start);
  }
  TEventHit hit;
  hit.SetKind(32);
  hit.CM = 1;
  hit.Fields<32>()->PL_HOURS1 = 2;  // Mercury rules Wednesday's first hour
  const auto found = test::OccurrencesOver(hit, blocks, step_days);
  ASSERT_EQ(found.size(), 1u);

  double geopos[3] = {longitude, latitude, 0};
  double rise = 0;
  char error[AS_MAXCH];
  const double jd_epoch = 2415020;
  ASSERT_EQ(swe_rise_trans(start * 36525 + jd_epoch, SE_SUN, nullptr, SEFLG_SWIEPH,
                           SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geopos, 0, 0,
                           &rise, error),
            0)
      << error;
  const double minutes = (found[0] - (rise - jd_epoch) / 36525) * 36525 * 1440;
  EXPECT_LT(std::fabs(minutes), 2.0);
  RecordProperty("minutes_from_swiss", std::to_string(minutes));
}

}  // namespace
}  // namespace pendrel
