#include "astro_kernel/time/planetary_time.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro_kernel/reduction/place_angles.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The mean motion of the Sun per grid step (half a day), degrees.
constexpr double kSunStep = 0.98564736 / 2;

TPlanetaryRecord MakeRecord(int a, int b, int kind, double period, double (*value)(int j)) {
  TPlanetaryRecord r;
  r.BodyA = a;
  r.BodyB = b;
  r.Kind = kind;
  r.Period = period;
  r.MeanDeviation = 1.5;
  r.MaxDeviation = 3.25;
  r.MeanStep = kSunStep;
  for (int j = 1; j < kPlanetaryGridValues; ++j) r.Values[static_cast<std::size_t>(j)] = value(j);
  return r;
}

// The Sun: a steady motion; Sun-Venus: a slow swing about a drift, turning
// now and then; Mars alone: a bent but growing curve.
double Sun(int j) {
  return 10 + kSunStep * (j - 1);
}
double SunVenus(int j) {
  return -0.03 * j + 40 * std::sin(j / 600.0);
}
double Mars(int j) {
  return 0.26 * j + 1e-7 * j * static_cast<double>(j);
}
double MoonMars(int j) {
  return 5.0 * j;
}

class PlanetaryTimeTest : public test::ProgramStateTest {
 protected:
  void WriteCache(const std::vector<TPlanetaryRecord>& records) {
    ASSERT_TRUE(WritePlanetaryCache(dir_.file(TPlanetary_T::MetricsCacheFileName()), records));
  }
  void WriteStandardCache() {
    WriteCache({MakeRecord(0, 0, 0, 365.25, Sun), MakeRecord(0, 3, 0, 584, SunVenus),
                MakeRecord(4, 4, 0, 687, Mars), MakeRecord(1, 4, 1, 27, MoonMars)});
  }
  // Every pair of the scale, as the build writes them: the Sun's values in
  // each record. Made once, written where a test needs a cache that is whole.
  static const std::string& CompleteCacheBytes() {
    static const std::string bytes = [] {
      std::string all, one;
      for (const PlanetaryPair& p : PlanetaryCachePairs()) {
        EncodePlanetaryRecord(MakeRecord(p.a, p.b, p.kind, 365.25, Sun), one);
        all += one;
      }
      return all;
    }();
    return bytes;
  }
  void WriteCompleteCache(const std::string& folder_file) {
    ASSERT_TRUE(test::WriteFileBytes(folder_file, CompleteCacheBytes()));
  }
  TPlanetary_T scale_{TPlanetary_T::MetricsCacheFileName()};
};

TEST(PlanetaryCache, RecordsAndPairsHaveTheirStoredForm) {
  EXPECT_EQ(PlanetaryCachePairs().size(), static_cast<std::size_t>(kPlanetaryRecordCount));
  EXPECT_EQ(PlanetaryCachePairs().front().a, 0);
  EXPECT_EQ(PlanetaryCachePairs().back().kind, 2);
  EXPECT_NEAR(PlanetaryGridStep(), 0.000013689253935, 1e-18);

  TPlanetaryRecord r = MakeRecord(2, 7, 1, 116.5, Sun);
  r.NonMonotonic = 1;
  std::string bytes;
  EncodePlanetaryRecord(r, bytes);
  ASSERT_EQ(bytes.size(), kPlanetaryRecordBytes);
  EXPECT_EQ(bytes[4], 7);   // body b at offset 4
  EXPECT_EQ(bytes[12], 1);  // the direction-change byte
  TPlanetaryRecord back;
  ASSERT_TRUE(DecodePlanetaryRecord(bytes, back));
  EXPECT_EQ(back.BodyB, 7);
  EXPECT_EQ(back.Period, 116.5);
  EXPECT_EQ(back.Values, r.Values);
  EXPECT_FALSE(DecodePlanetaryRecord(std::string_view(bytes).substr(1), back));
}

TEST_F(PlanetaryTimeTest, ValuesOnTheGrid) {
  WriteStandardCache();
  EXPECT_TRUE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, -0.16, 0)));  // grid index 0
  EXPECT_TRUE(scale_.Loaded());
  EXPECT_FALSE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, -0.16 + DayInCenturies, 0)));
  EXPECT_TRUE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, kMissing, 0)));
  // At a grid moment the stored value; between them the curve through them.
  for (int j : {3, 1000, 50000, 107990}) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(scale_.PlanetaryTime(0, 0, 0, 0, PlanetaryGridMoment(j), 0), Sun(j), 1e-6);
    EXPECT_NEAR(
        scale_.PlanetaryTime(4, 4, 0, 0, PlanetaryGridMoment(j) + PlanetaryGridStep() / 3, 0),
        0.26 * (j + 1.0 / 3) + 1e-7 * (j + 1.0 / 3) * (j + 1.0 / 3), 1e-6);
  }
  // Past the grid.
  EXPECT_TRUE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, PlanetaryGridMoment(107999), 0)));
}

TEST_F(PlanetaryTimeTest, PairsAndKinds) {
  WriteStandardCache();
  const double t = DateToCenturies(1990, 5, 5, 7.5);
  // Venus and the Sun in either order read the record of the pair 0-3.
  const double forward = scale_.PlanetaryTime(0, 3, 0, 0, t, 0);
  EXPECT_FALSE(IsMissing(forward));
  EXPECT_EQ(scale_.PlanetaryTime(3, 0, 0, 0, t, 0), forward);
  // The Moon with another body has no heliocentric value, record or not.
  EXPECT_TRUE(IsMissing(scale_.PlanetaryTime(1, 4, 0, 0, t, 1)));
  EXPECT_TRUE(IsMissing(scale_.PlanetaryTime(0, 5, 0, 0, t, 0)));  // no record
  // The ascendant less Mars.
  const double lon = 37.6, lat = 55.75;
  EXPECT_NEAR(scale_.PlanetaryTime(10, 4, lon, lat, t, 0),
              AscendantOfPlace(true, lon, lat, t) - scale_.PlanetaryTime(4, 4, 0, 0, t, 0), 1e-9);
  EXPECT_EQ(scale_.PlanetaryTime(11, 11, lon, lat, t, 0), MidheavenOfPlace(true, lon, t));
  EXPECT_TRUE(IsMissing(scale_.PlanetaryTime(10, 4, lon, lat, t, 1)));

  EXPECT_EQ(scale_.PairPeriod(3, 0, 0), 584);
  EXPECT_EQ(scale_.PairPeriod(10, 4, 0), 1);
  EXPECT_EQ(scale_.PairPeriod(0, 5, 0), 0);
  EXPECT_EQ(scale_.PairRecord(0, 5, 0), nullptr);
  EXPECT_EQ(scale_.PairIsNonMonotonic(0, 3, 0), 0);
  EXPECT_EQ(scale_.PairStatisticsText(0, 5, 0), "");
  const std::string text = scale_.PairStatisticsText(0, 0, 0);
  EXPECT_EQ(text.rfind("Av(UT-PT)=\xB1", 0), 0u) << text;
  EXPECT_NE(text.find("  Max(UT-PT)=\xB1"), std::string::npos);
  EXPECT_NE(text.find("  Av Step=00\xB0"
                      "30'"),
            std::string::npos)
      << text;
}

TEST_F(PlanetaryTimeTest, UniversalTimeReturnsTheMoment) {
  WriteStandardCache();
  for (double t : {DateToCenturies(1950, 1, 1, 3), DateToCenturies(2011, 8, 9, 17.25)}) {
    SCOPED_TRACE(t);
    const double sun = scale_.PlanetaryTime(0, 0, 0, 0, t, 0);
    EXPECT_NEAR(scale_.UniversalTime(0, 0, 0, 0, t + 20 * DayInCenturies, sun, 0), t, 1e-9);
    // The swinging pair reaches the value more than once: the nearest wins.
    const double pair = scale_.PlanetaryTime(0, 3, 0, 0, t, 0);
    EXPECT_NEAR(scale_.UniversalTime(3, 0, 0, 0, t + DayInCenturies, pair, 0), t, 1e-8);
  }
  // A value reached only past the last grid point.
  EXPECT_TRUE(IsMissing(scale_.UniversalTime(0, 0, 0, 0, 0.5, Sun(107999) + 1, 0)));
  EXPECT_TRUE(IsMissing(scale_.UniversalTime(0, 0, 0, 0, -0.16, 100, 0)));
  // The ascendant's time by its own search.
  const double lon = 2.35, lat = 48.85, t = DateToCenturies(2020, 2, 2, 2);
  const double asc = scale_.PlanetaryTime(10, 10, lon, lat, t, 0);
  EXPECT_NEAR(scale_.UniversalTime(10, 10, lon, lat, t - 0.2 * DayInCenturies, asc, 0), t, 1e-9);
}

TEST_F(PlanetaryTimeTest, ReturnsOffsetsAndLines) {
  WriteStandardCache();
  const double anchor = DateToCenturies(2000, 1, 1, 12);
  const double year = 360 / (2 * kSunStep) * DayInCenturies;  // one turn of the model Sun
  TQoraDoubleAndDoubleList list;
  double anchor_value = 0;
  scale_.PlanetaryTimeReturns(0, 0, 0, anchor, anchor - 2.5 * year, anchor + 2.5 * year, 2, list,
                              anchor_value);
  EXPECT_NEAR(anchor_value, scale_.PlanetaryTime(0, 0, 0, 0, anchor, 0), 1e-12);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_NEAR(list.Get(0).X, anchor, 1e-8);  // the anchor's own value first, then m = -2 ..
  EXPECT_NEAR(list.Get(1).X, anchor - 2 * year, 1e-8);
  EXPECT_NEAR(list.Get(4).X, anchor + 2 * year, 1e-8);

  const double offsets[] = {0, 10};
  scale_.PlanetaryTimeOffsets(0, 0, 0, 0, 0, anchor, offsets, list, anchor_value);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_NEAR(list.Get(0).X, anchor, 1e-9);
  EXPECT_NEAR(list.Get(1).X, anchor + 10 / (2 * kSunStep) * DayInCenturies, 1e-9);
  EXPECT_EQ(list.Get(2).Y, -10);
  EXPECT_NEAR(list.Get(2).X, anchor - 10 / (2 * kSunStep) * DayInCenturies, 1e-9);

  // Anchors ten days apart: lines every ten days from them both ways.
  const double ten_days = 10 * DayInCenturies;
  double step = 0;
  scale_.PlanetaryTimeLines(0, 0, 0, 0, 0, anchor - 60 * DayInCenturies,
                            anchor + 60 * DayInCenturies, anchor + ten_days, anchor, 3, list,
                            anchor_value, step);
  EXPECT_NEAR(step, 20 * kSunStep, 1e-6);
  ASSERT_GE(list.Count(), 4);
  EXPECT_NEAR(list.Get(0).X, anchor, 1e-12);
  EXPECT_NEAR(list.Get(1).X, anchor + ten_days, 1e-12);
  bool third = false, before = false;
  for (int i = 0; i < list.Count(); ++i) {
    if (std::abs(list.Get(i).X - (anchor + 2 * ten_days)) < 1e-8) third = true;
    if (std::abs(list.Get(i).X - (anchor - ten_days)) < 1e-8) before = true;
  }
  EXPECT_TRUE(third);
  EXPECT_TRUE(before);
}

TEST_F(PlanetaryTimeTest, LinesFromAnchorsInTheLastGridStep) {
  WriteStandardCache();
  // Two anchors a few hours apart, both in the last half-day step of the
  // grid: the repeated lines walk back from the last value, not past it.
  const double A = PlanetaryGridMoment(kPlanetaryGridValues - 2) + PlanetaryGridStep() / 8;
  const double B = A + PlanetaryGridStep() / 4;
  ASSERT_EQ(PlanetaryGridIndex(A), kPlanetaryGridValues - 3);
  ASSERT_EQ(PlanetaryGridIndex(B), kPlanetaryGridValues - 3);
  TQoraDoubleAndDoubleList list;
  double anchor_value = 0, step = 0;
  scale_.PlanetaryTimeLines(0, 0, 0, 0, 0, A - 20 * DayInCenturies, B, A, B, 3, list, anchor_value,
                            step);
  EXPECT_NEAR(step, kSunStep / 4, 1e-6);
  ASSERT_GE(list.Count(), 3);
  EXPECT_EQ(list.Get(0).X, A);
  EXPECT_EQ(list.Get(1).X, B);
  // Every line lies at a whole number of steps from the first anchor, on
  // the model Sun's straight course.
  for (int i = 2; i < list.Count(); ++i) {
    const double steps = list.Get(i).Y / step;
    EXPECT_NEAR(steps, std::nearbyint(steps), 1e-6) << i;
    EXPECT_NEAR(list.Get(i).X, A + steps * (B - A), 1e-9) << i;
  }
}

TEST_F(PlanetaryTimeTest, LinesOfThePlaceAngles) {
  WriteStandardCache();
  // The midheaven turns about 361 degrees a day: anchors two hours apart
  // repeat every two hours or so, each line one step D further on.
  const double lon = 13.4, lat = 52.5;
  const double A = DateToCenturies(2015, 3, 3, 8), B = A + DayInCenturies / 12;
  TQoraDoubleAndDoubleList list;
  double anchor_value = 0, step = 0;
  scale_.PlanetaryTimeLines(11, 11, 0, lon, lat, A - DayInCenturies / 2, A + DayInCenturies / 2, A,
                            B, 3, list, anchor_value, step);
  EXPECT_NEAR(anchor_value, MidheavenOfPlace(true, lon, A), 1e-9);
  EXPECT_NEAR(step, scale_.PlanetaryTime(11, 11, lon, lat, B, 0) - anchor_value, 1e-9);
  ASSERT_GE(list.Count(), 4);
  EXPECT_EQ(list.Get(0).X, A);
  EXPECT_EQ(list.Get(1).X, B);
  for (int i = 2; i < list.Count(); ++i) {
    const double turns = list.Get(i).Y / step;
    EXPECT_NEAR(turns, std::nearbyint(turns), 1e-9) << i;
    EXPECT_NEAR(scale_.PlanetaryTime(11, 11, lon, lat, list.Get(i).X, 0) - anchor_value,
                list.Get(i).Y, 0.01)  // sampled every 24 minutes
        << i;
  }
}

TEST_F(PlanetaryTimeTest, ShortFileKeepsOnlyWholeRecords) {
  WriteCache({MakeRecord(0, 0, 0, 365.25, Sun), MakeRecord(4, 4, 0, 687, Mars)});
  const std::string path = dir_.file(TPlanetary_T::MetricsCacheFileName());
  std::string bytes = test::ReadFileBytes(path);
  bytes.resize(bytes.size() - 100);
  ASSERT_TRUE(test::WriteFileBytes(path, bytes));
  const double t = DateToCenturies(2000, 1, 1, 0);
  EXPECT_FALSE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, t, 0)));
  EXPECT_TRUE(IsMissing(scale_.PlanetaryTime(4, 4, 0, 0, t, 0)));
}

TEST_F(PlanetaryTimeTest, MissingFileAsksForTheBuildOnceUntilACacheIsWritten) {
  int asked = 0;
  PlanetaryTimeHooks().BuildMissingCache = [&] { ++asked; };
  const double t = DateToCenturies(2000, 1, 1, 0);
  // One query per bar over a whole history: the build is asked for once.
  for (int bar = 0; bar < 200; ++bar) {
    EXPECT_TRUE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, t + bar * DayInCenturies, 0)));
    EXPECT_TRUE(IsMissing(scale_.UniversalTime(0, 0, 0, 0, t, 100, 0)));
  }
  EXPECT_EQ(scale_.PairPeriod(0, 0, 0), 0);
  EXPECT_FALSE(scale_.Loaded());
  EXPECT_EQ(asked, 1);
  // An explicit load asks again.
  scale_.LoadCache();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, t, 0)));
  EXPECT_EQ(asked, 2);

  // Once the cache is written the next query loads it, without a build.
  {
    std::vector<TPlanetaryRecord> all;
    for (const PlanetaryPair& p : PlanetaryCachePairs())
      all.push_back(MakeRecord(p.a, p.b, p.kind, 365.25, Sun));
    WriteCache(all);
  }
  EXPECT_FALSE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, t, 0)));
  EXPECT_TRUE(scale_.Loaded());
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(scale_.IsCacheFor("METRICS_PD_V7.DAT"));
  EXPECT_FALSE(scale_.IsCacheFor("Metrics_pd_v6.dat"));
}

TEST_F(PlanetaryTimeTest, ABuildThatWritesTheFileLoadsItAtOnce) {
  int asked = 0;
  PlanetaryTimeHooks().BuildMissingCache = [&] {
    ++asked;
    WriteStandardCache();
  };
  const double t = DateToCenturies(2000, 1, 1, 0);
  EXPECT_FALSE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, t, 0)));
  EXPECT_TRUE(scale_.Loaded());
  EXPECT_EQ(asked, 1);
}

TEST_F(PlanetaryTimeTest, AnotherProgramFolderIsLookedIn) {
  int asked = 0;
  PlanetaryTimeHooks().BuildMissingCache = [&] { ++asked; };
  const double t = DateToCenturies(2000, 1, 1, 0);
  EXPECT_TRUE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, t, 0)));
  // A cache copied into the folder by hand is only found by a reload...
  WriteCompleteCache(dir_.file(TPlanetary_T::MetricsCacheFileName()));
  EXPECT_TRUE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, t, 0)));
  EXPECT_EQ(asked, 1);
  // ...or in a program folder other than the one that had none.
  test::TempProgramDir other;
  WriteCompleteCache(other.file(TPlanetary_T::MetricsCacheFileName()));
  EXPECT_FALSE(IsMissing(scale_.PlanetaryTime(0, 0, 0, 0, t, 0)));
  EXPECT_EQ(asked, 1);
}

// A cache cut short (a full disk, a copy broken off) or lacking pairs is
// offered for a build as a missing one is; declined, the whole records it
// holds still answer. A whole cache is read without a question.
TEST_F(PlanetaryTimeTest, ACutOrIncompleteCacheIsOfferedForABuild) {
  const std::string path = dir_.file(TPlanetary_T::MetricsCacheFileName());
  const std::string& whole = CompleteCacheBytes();
  const std::size_t pairs = PlanetaryCachePairs().size();
  ASSERT_EQ(whole.size(), pairs * kPlanetaryRecordBytes);
  std::string one;
  EncodePlanetaryRecord(MakeRecord(0, 0, 0, 365.25, Sun), one);
  const struct {
    const char* what;
    std::string bytes;
    int asked;
    bool sun_answers;
  } cases[] = {
      {"half of the records", whole.substr(0, pairs / 2 * kPlanetaryRecordBytes), 1, true},
      {"no byte", "", 1, false},
      {"a record and a cut one", whole.substr(0, kPlanetaryRecordBytes + 1000), 1, true},
      {"whole size, a pair twice",
       [&] {
         std::string bytes = whole;
         bytes.replace(kPlanetaryRecordBytes, kPlanetaryRecordBytes, one);
         return bytes;
       }(),
       1, true},
      {"every pair", whole, 0, true},
  };
  const double t = DateToCenturies(2000, 1, 1, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(test::WriteFileBytes(path, c.bytes));
    int asked = 0;
    PlanetaryTimeHooks().BuildMissingCache = [&] { ++asked; };
    TPlanetary_T scale(TPlanetary_T::MetricsCacheFileName());
    EXPECT_EQ(IsMissing(scale.PlanetaryTime(0, 0, 0, 0, t, 0)), !c.sun_answers);
    EXPECT_EQ(asked, c.asked);
    // The file is the user's: a declined build leaves it as it was.
    EXPECT_EQ(test::ReadFileBytes(path).size(), c.bytes.size());
  }
  // A build that writes the whole file is read at once.
  ASSERT_TRUE(test::WriteFileBytes(path, whole.substr(0, pairs / 2 * kPlanetaryRecordBytes)));
  int asked = 0;
  PlanetaryTimeHooks().BuildMissingCache = [&] {
    ++asked;
    WriteCompleteCache(path);
  };
  TPlanetary_T scale(TPlanetary_T::MetricsCacheFileName());
  EXPECT_GT(scale.PairPeriod(9, 9, 2), 0);
  EXPECT_EQ(asked, 1);
  PlanetaryTimeHooks().BuildMissingCache = nullptr;
}

}  // namespace
}  // namespace pendrel
