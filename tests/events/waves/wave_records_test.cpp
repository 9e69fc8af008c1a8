#include "events/waves/wave_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro_kernel/cycles/wave_forms.h"
#include "astro_kernel/time/planetary_time.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

TWaveRecord TimeWave() {
  TWaveRecord r;
  r.Type = 1;
  r.Period = 30;
  r.Terms[0] = {1, 0, 1};
  return r;
}

TEST(WaveRecords, TextRoundTrip) {
  const TWaveRecord r = TimeWave();
  std::string expected =
      "1\x01"
      "30.0\x01"
      "0\x01";
  for (int i = 0; i < 8; ++i) expected += "0\x01";
  expected +=
      "0\x01"
      "1.0\x02"
      "0.0\x02"
      "1.0\x01";
  for (int i = 0; i < 11; ++i)
    expected +=
        "0.0\x02"
        "0.0\x02"
        "0.0\x01";
  EXPECT_EQ(WaveRecordToText(r), expected);
  EXPECT_EQ(TextToWaveRecord(WaveRecordToText(r)), r);

  TWaveRecord angle;
  angle.Type = 0;
  angle.Period = 2.5;
  angle.Form = 3;
  angle.Coordinate = 2;
  angle.Multipliers = {1, -1, 0, 1};
  angle.Objects = {0, 4, 0, 9};
  angle.Terms[0] = {0.5f, -2.25f, 3};
  angle.Terms[11] = {-1, 1, 12};
  EXPECT_EQ(TextToWaveRecord(WaveRecordToText(angle)), angle);
}

TEST(WaveRecords, UnreadableTextsTakeTheDefaults) {
  TWaveRecord defaults;
  defaults.Type = 0;
  defaults.Period = 30.0;
  defaults.Form = 0;
  for (TWaveTerm& t : defaults.Terms) t = {0, 0, 1.0f};
  for (const std::string& text :
       {std::string(), std::string("\x01\x01\x01"), std::string("x\x01y\x01z\x01-\x01\x02\x02\x01"),
        std::string("300\x01"
                    "1e999\x01"
                    "256\x01"
                    "200")}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TextToWaveRecord(text), defaults);
  }
  // Empty fields do not count; "," is a decimal separator too.
  const TWaveRecord r = TextToWaveRecord(
      "2\x01\x01"
      "7,5\x01");
  EXPECT_EQ(r.Type, 2);
  EXPECT_EQ(r.Period, 7.5);
  EXPECT_EQ(TextToWaveTerm("1e300\x02"
                           "2\x02"),
            (TWaveTerm{0, 2, 1}));
}

TEST(WaveRecords, SameRecordAndObjects) {
  TWaveRecord bars;
  bars.Type = 2;
  EXPECT_FALSE(SameWaveRecord(bars, bars));
  TWaveRecord metric;
  metric.Type = 3;
  EXPECT_FALSE(SameWaveRecord(metric, metric));

  TWaveRecord a;
  a.Multipliers = {1, -1, 0, 0};
  a.Objects = {0, 1, 0, 0};
  TWaveRecord b = a;
  b.Terms[0] = {5, 5, 5};  // terms are not compared
  b.Period = 99;
  EXPECT_TRUE(SameWaveRecord(a, b));
  b.Coordinate = 1;
  EXPECT_FALSE(SameWaveRecord(a, b));
  b = a;
  b.Form = 2;
  EXPECT_FALSE(SameWaveRecord(a, b));

  TWaveRecord t1 = TimeWave();
  TWaveRecord t2 = TimeWave();
  t2.Objects = {5, 5, 5, 5};
  EXPECT_TRUE(SameWaveRecord(t1, t2));
  t2.Period = 31;
  EXPECT_FALSE(SameWaveRecord(t1, t2));

  a.Multipliers = {1, 0, -1, 1};
  a.Objects = {3, 4, 7, 3};
  EXPECT_EQ(WaveRecordObjects(a), (ObjectSet{3, 7}));
}

TEST(WaveRecords, TermValues) {
  // The triangle in amplitude and phase form: a = 0, b = 1 is the triangle
  // shifted by 90 degrees.
  for (const double x : {0.0, 10.0, 45.0, 100.0, 200.0, 300.0}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(WaveTermOfAngle({0, 1, 1}, 2, x), TriangleWave(x + 90, 1), 1e-12);
    EXPECT_NEAR(WaveTermOfAngle({0, 1, 2}, 2, x), TriangleWave(2 * x + 90, 1), 1e-12);
    EXPECT_NEAR(WaveTermOfAngle({2, -1, 1}, 0, x), 2 * SinDeg(x) - CosDeg(x), 1e-12);
  }
  // The sawtooth: a time wave takes amplitude and phase, a bar wave sums its
  // sine and cosine parts. 10 days of a 40-day period and 10 bars of 40 are
  // both the angle 90.
  const TWaveTerm term{1, 1, 1};
  const double t = 90;
  EXPECT_NEAR(WaveTermOfTime(term, 3, 10 * DayInCenturies, 40),
              std::sqrt(2.0) * WaveFormSin(3, t + 45), 1e-9);
  EXPECT_NEAR(WaveTermOfBar(term, 3, 10, 40), WaveFormSin(3, t) + WaveFormCos(3, t), 1e-12);
  EXPECT_NEAR(WaveTermOfBar(term, 2, 10, 40), std::sqrt(2.0) * WaveFormSin(2, t + 45), 1e-12);
}

TEST(WaveRecords, WaveSums) {
  TWaveRecord r;
  r.Period = 3;
  r.Terms[0] = {1, 0, 1};
  r.Terms[1] = {0, 0.5f, 3};
  for (const double x : {0.0, 17.0, 250.0}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(WaveOfAngle(r, x), SinDeg(x) + 0.5 * CosDeg(3 * x), 1e-12);
    EXPECT_NEAR(WaveOfMetricTime(r, x), WaveOfAngle(r, FloatMod(360, 3 * x)), 1e-12);
  }
  // Time and bar waves leave out terms without coefficients (their harmonic
  // of 1 would add nothing anyway) and go by bar for type 2 only.
  r.Period = 40;
  r.Type = 2;
  EXPECT_NEAR(WaveOfTime(r, 10, 0), 1 + 0.5 * CosDeg(270), 1e-12);
  r.Type = 1;
  EXPECT_NEAR(WaveOfTime(r, 0, 10 * DayInCenturies), 1 + 0.5 * CosDeg(270), 1e-9);
}

TEST(WaveRecords, APeriodOfZeroGivesNoValue) {
  const TWaveTerm term{1, 1, 1};
  EXPECT_EQ(WaveTermOfTime(term, 0, 0.5, 0), kMissing);
  EXPECT_EQ(WaveTermOfBar(term, 0, 5, 0), kMissing);
  TWaveRecord r = TimeWave();
  r.Period = 0;
  EXPECT_EQ(WaveOfTime(r, 5, 0.5), kMissing);
  r.Type = 2;
  EXPECT_EQ(WaveOfTime(r, 5, 0.5), kMissing);
  EXPECT_EQ(WaveTermPartsOfTime(term, 0, 0, 0.5, 0), TWaveParts{});
  EXPECT_EQ(WaveTermPartsOfBar(term, 5, 0, 0, 0), TWaveParts{});
}

TEST(WaveRecords, FittingParts) {
  const TWaveTerm term{7, 9, 2};  // coefficients do not enter the parts
  // 10 bars of a 40-bar period at harmonic 2: the angle 180; the term's
  // period is 20 bars.
  const TWaveParts bar = WaveTermPartsOfBar(term, 10, 0, 19.9, 40);
  EXPECT_NEAR(bar.Sin, 0, 1e-12);
  EXPECT_NEAR(bar.Cos, -1, 1e-12);
  EXPECT_EQ(WaveTermPartsOfBar(term, 10, 0, 20, 40), TWaveParts{});
  // The triangle is fitted as the sine.
  EXPECT_EQ(WaveTermPartsOfBar(term, 3, 2, 1, 40), WaveTermPartsOfBar(term, 3, 0, 1, 40));
  EXPECT_EQ(WaveTermPartsOfBar(term, 3, 1, 1, 40).Sin, WaveFormSin(1, 54));

  const TWaveParts time = WaveTermPartsOfTime(term, 3, 1, 5 * DayInCenturies, 40);
  EXPECT_NEAR(time.Sin, WaveFormSin(3, 90), 1e-9);
  EXPECT_NEAR(time.Cos, WaveFormCos(3, 90), 1e-9);
  EXPECT_EQ(WaveTermPartsOfTime(term, 3, 20, 5 * DayInCenturies, 40), TWaveParts{});

  // By rate: the angle c rate x; the period 360 days / (c scale rate).
  const TWaveParts rate = WaveTermPartsOfRate(term, 0, 0, 1, 30, 1.5);
  EXPECT_NEAR(rate.Sin, SinDeg(90), 1e-12);
  EXPECT_EQ(WaveTermPartsOfRate(term, 0, 1e9, 1, 30, 1.5), TWaveParts{});
  // A constant term (harmonic 0) has no end to its period.
  const TWaveParts constant = WaveTermPartsOfBar({1, 1, 0}, 10, 0, 1e9, 40);
  EXPECT_NEAR(constant.Cos, 1, 1e-12);
}

TEST(WaveRecords, Clearing) {
  TWaveRecord r = TimeWave();
  r.Form = 2;
  r.Coordinate = 3;
  r.Multipliers = {1, 1, 1, 1};
  r.Objects = {1, 2, 3, 4};
  ClearWaveHead(r);
  EXPECT_EQ(r.Type, 0);
  EXPECT_EQ(r.Period, 1.0);
  EXPECT_EQ(r.Form, 2);
  EXPECT_EQ(r.Coordinate, 0);
  EXPECT_EQ(r.Objects, (std::array<std::uint8_t, 4>{}));
  EXPECT_EQ(r.Terms[0], (TWaveTerm{1, 0, 1}));
  ClearWaveTerms(r);
  EXPECT_EQ(r.Terms[0], TWaveTerm{});
}

TEST(WaveRecords, EventTexts) {
  const std::string deg = "\xB0";
  const auto& g = ObjectGlyphs();
  TWaveRecord time = TimeWave();
  time.Terms[0] = {1, 1, 1};
  EXPECT_EQ(WaveEventText(time), "30 D WAVE PHASE:45" + deg);

  TWaveRecord bars = time;
  bars.Type = 2;
  bars.Period = 20;
  EXPECT_EQ(WaveEventText(bars), "20.0000 BARS WAVE PHASE:45" + deg);

  TWaveRecord angle;
  angle.Multipliers = {1, -1, 0, 0};
  angle.Objects = {0, 1, 0, 0};
  angle.Coordinate = 1;
  angle.Terms[0] = {1, 0, 4};
  EXPECT_EQ(WaveEventText(angle), g[0] + "-" + g[1] + " HELIO 90" + deg + " SIN WAVE");
  angle.Multipliers = {-1, 1, 0, 1};
  angle.Objects = {0, 1, 0, 5};
  angle.Terms[0] = {0, 2, 4};
  angle.Terms[3] = {0, 0, 2};  // a second harmonic: no harmonic text
  EXPECT_EQ(WaveEventText(angle), "-" + g[0] + "+" + g[1] + "+" + g[5] + " HELIO WAVE");
  // The same object twice and nothing else: its glyph alone.
  angle.Objects = {4, 4, 0, 0};
  angle.Multipliers = {1, -1, 0, 0};
  angle.Coordinate = 0;
  EXPECT_EQ(WaveEventText(angle), g[4] + " WAVE");

  TWaveRecord metric;
  metric.Type = 3;
  metric.Period = 2;
  metric.Multipliers = {1, 0, 0, 0};
  metric.Objects = {0, 3, 0, 0};
  metric.Coordinate = 3;
  EXPECT_EQ(WaveEventText(metric), g[0] + "-" + g[3] + " PHASE 180" + deg + " TIME WAVE");
  metric.Period = 0;
  EXPECT_EQ(WaveEventText(metric), g[0] + "-" + g[3] + " PHASE TIME WAVE");

  TWaveRecord other;
  other.Type = 4;
  EXPECT_EQ(WaveEventText(other), "");
}

// The program's planetary time scale on a cache of two pairs in the test's
// program folder: Sun-Venus geocentric and Mars-Jupiter heliocentric, each
// growing by a fixed step per grid point.
class MetricTimeTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    std::vector<TPlanetaryRecord> records(2);
    records[0].BodyA = 0;
    records[0].BodyB = 3;
    records[1].BodyA = 4;
    records[1].BodyB = 5;
    records[1].Kind = 1;
    for (int j = 1; j < kPlanetaryGridValues; ++j) {
      records[0].Values[static_cast<std::size_t>(j)] = 0.5 * j;
      records[1].Values[static_cast<std::size_t>(j)] = 2.0 * j;
    }
    ASSERT_TRUE(WritePlanetaryCache(dir_.file(TPlanetary_T::MetricsCacheFileName()), records));
    ProgramPlanetaryTime() = TPlanetary_T(TPlanetary_T::MetricsCacheFileName());
  }
};

TEST_F(MetricTimeTest, PairOfTheRecordOnTheProgramScale) {
  const double moment = PlanetaryGridMoment(1000);
  TWaveRecord r;
  r.Type = 3;
  r.Objects = {3, 0, 0, 0};  // either order of the pair
  EXPECT_NEAR(EventMetricTime(r, moment), 500, 1e-6);
  r.Coordinate = 1;
  EXPECT_TRUE(IsMissing(EventMetricTime(r, moment)));  // no heliocentric Sun-Venus
  r.Objects = {4, 5, 0, 0};
  EXPECT_NEAR(EventMetricTime(r, moment), 2000, 1e-6);
  r.Coordinate = 2;
  EXPECT_EQ(EventMetricTime(r, moment), kMissing);
  r.Coordinate = 0;
  EXPECT_TRUE(IsMissing(EventMetricTime(r, kMissing)));
}

}  // namespace
}  // namespace pendrel
