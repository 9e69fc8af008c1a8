/*
 * Checks two ways of making a new figure from an existing one: a full copy that passes through a
 * file, and a harmonic that keeps the first anchor and sets the second at a fraction of the span.
 * An interval bar divides plain time, while planetary lines divide the angle the pair has turned
 * and convert it back to a moment. Both harmonic functions return null when they cannot make a
 * figure, so callers must test the result.
 */
#include "figures/figure_copies.h"

#include <cmath>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

class FigureCopiesTest : public test::ProgramStateTest {
 protected:
  TTime_Set history_{10, 1.0};
};

TEST_F(FigureCopiesTest, CopyOfALockedFigureLiesOnItAndIsLocked) {
  TPrimitive source(23, 0, &history_, 18);
  source.t_min = 1.25, source.price_min = 40, source.t_max = 3.5, source.price_max = 55;
  source.ClickProceessed = source.ClickCount;
  source.Locked = true;
  // The "Ini" folder does not exist yet: the copy makes it.
  auto copy = CopyFigureThroughFile(source, FigureCopyFileName());
  // The copy points to the same history as its source and does not own one of its own.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(FigureCopyFileName(), dir_.file("Ini/copy.ini"));
  EXPECT_EQ(copy->Kind, 23);
  EXPECT_EQ(copy->Counter_Kind, 18);
  EXPECT_EQ(copy->Owner, &history_);
  EXPECT_TRUE(copy->Locked);
  EXPECT_EQ(copy->t_min, 1.25);
  EXPECT_EQ(copy->t_max, 3.5);
  EXPECT_EQ(copy->price_min, 40);
  EXPECT_EQ(copy->price_max, 55);
  EXPECT_EQ(copy->Caption(), source.Caption());
}

TEST_F(FigureCopiesTest, NoCopyWhenTheFileCannotBeWritten) {
  // Root ignores folder permissions, so the write would succeed and the test would fail for no
  // fault of the code.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string folder = dir_.file("locked");
  // Mode 0500 lets the owner list and enter the folder but not create files in it.
  ASSERT_EQ(mkdir(folder.c_str(), 0500), 0);
  TPrimitive source(0, 0, &history_, 0);
  EXPECT_EQ(CopyFigureThroughFile(source, folder + "/copy.ini"), nullptr);
}

TEST(FigureHarmonic, AnswersOfTheHarmonicBox) {
  struct Case {
    const char* answer;
    std::optional<int> n;
  };
  // The whole answer must be one nonzero integer. Surrounding spaces and a minus sign are
  // accepted, but trailing characters are not: "2.5" is refused, not cut to 2.
  const Case cases[] = {{"3", 3},
                        {" 2 ", 2},
                        {"-4", -4},
                        {"0", std::nullopt},
                        {"", std::nullopt},
                        {"abc", std::nullopt},
                        {"2.5", std::nullopt},
                        {"7x", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseHarmonic(c.answer), c.n) << c.answer;
}

// The second anchor lands at 10 + (30 - 10) / 2 = 20 and the prices stay. A harmonic of 0 would
// divide by zero, so it gives null.
TEST(FigureHarmonic, IntervalBarSpanIsDividedAndOtherKindsGiveNothing) {
  TTime_Set history(10, 1.0);
  TPrimitive bar(13, 0, &history, 101);
  bar.t_min = 10, bar.t_max = 30, bar.price_min = 1, bar.price_max = 2;
  auto half = HarmonicIntervalBar(bar, 2);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->Cycle_Kind, 101);
  EXPECT_EQ(half->t_min, 10);
  EXPECT_EQ(half->t_max, 20);
  EXPECT_EQ(half->price_max, 2);
  // The harmonic counts as fully placed, with no clicks left to wait for.
  EXPECT_EQ(half->ClickProceessed, bar.ClickCount);
  EXPECT_EQ(HarmonicIntervalBar(bar, 0), nullptr);

  TPrimitive lines(13, 0, &history, 0);
  EXPECT_TRUE(TakesHarmonic(lines));
  EXPECT_TRUE(TakesHarmonic(bar));
  // Planetary lines share kind 13 with the interval bar and do take a harmonic, but through
  // HarmonicPlanetaryLines; this function goes by the sub-kind and refuses them.
  EXPECT_EQ(HarmonicIntervalBar(lines, 2), nullptr);
  EXPECT_FALSE(TakesHarmonic(TPrimitive(0, 0, &history, 0)));
}

}  // namespace
}  // namespace pendrel

#include "planetary_fixture.h"

namespace pendrel {
namespace {

class PlanetaryHarmonicTest : public test::PlanetaryFigureTest {};

// Ten days are a full turn of 360 degrees, so half of it, 180 degrees, is reached after five days,
// at Day(15). The tolerance is one minute, since the moment is found by converting an angle back
// to time.
TEST_F(PlanetaryHarmonicTest, SecondAnchorWhereThePairHasGoneTheFraction) {
  // The Sun-Moon pair of the fixture turns 36 degrees a day, evenly.
  TPrimitive lines = Figure(13, 0, 100, test::Day(10), 110, test::Day(20));
  lines.Pl_Time_Lines_Obj1 = 0;
  lines.Pl_Time_Lines_Obj2 = 1;
  lines.Pl_Time_Lines_Zod = 0;
  // An unusual line count shows that settings are carried over and not reset to defaults.
  lines.Pl_Time_Lines_MaxLines1 = 77;
  lines.Bar_Color_Plus = 0xD3FFD5;
  auto half = HarmonicPlanetaryLines(lines, 2);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->Cycle_Kind, 0);
  EXPECT_EQ(half->t_min, lines.t_min);
  EXPECT_NEAR(half->t_max, test::Day(15), DayInCenturies / 1440);
  EXPECT_EQ(half->Pl_Time_Lines_Obj2, 1);
  EXPECT_EQ(half->Pl_Time_Lines_MaxLines1, 77);
  EXPECT_EQ(half->ClickProceessed, lines.ClickCount);
  // Each channel 255 + round(1.35 (channel - 255)): D3 -> C4, D5 -> C6.
  EXPECT_EQ(half->Bar_Color_Plus, 0xC4FFC6);

  // An anchor outside the planetary time scale adds nothing.
  TPrimitive outside = Figure(13, 0, 100, DateToCenturies(1800, 1, 1, 0), 110, test::Day(20));
  outside.Pl_Time_Lines_Obj2 = 1;
  EXPECT_EQ(HarmonicPlanetaryLines(outside, 2), nullptr);
  EXPECT_EQ(HarmonicPlanetaryLines(lines, 0), nullptr);
}

TEST_F(PlanetaryHarmonicTest, PlaceOfTheHistoryIsReadAsPackedDegrees) {
  // The ascendant depends on the place, which the history keeps packed:
  // 37.30 is 37 degrees 30 minutes, not 37.3 degrees.
  history_.DLongitude = 37.30;
  history_.DLatitude = 55.45;
  TPrimitive lines = Figure(13, 0, 100, test::Day(10), 110, test::Day(10, 20));
  lines.Pl_Time_Lines_Obj1 = 0;
  lines.Pl_Time_Lines_Obj2 = kBodyAscendant;
  lines.Pl_Time_Lines_Zod = 0;
  auto half = HarmonicPlanetaryLines(lines, 2);
  ASSERT_NE(half, nullptr);
  // Computes the expected anchor independently: planetary time at both ends, the halfway value,
  // then back to a moment, searching from the first anchor. The place is given in decimal degrees.
  auto second_anchor = [&](double lon, double lat) {
    TPlanetary_T& scale = ProgramPlanetaryTime();
    const double pa = scale.PlanetaryTime(0, kBodyAscendant, lon, lat, lines.t_min, 0);
    const double pb = scale.PlanetaryTime(0, kBodyAscendant, lon, lat, lines.t_max, 0);
    return scale.UniversalTime(0, kBodyAscendant, lon, lat, lines.t_min, pa + (pb - pa) / 2, 0);
  };
  // Packed 37.30 and 55.45 are 37 + 30/60 = 37.5 and 55 + 45/60 = 55.75 degrees.
  const double decimal = second_anchor(37.5, 55.75);
  const double packed_as_decimal = second_anchor(37.30, 55.45);
  const double second = DayInCenturies / 86400;
  // The two readings of the place must lie well apart, or the one-second tolerance below could not
  // tell which one was used.
  ASSERT_GT(std::fabs(decimal - packed_as_decimal), 10 * second);
  EXPECT_NEAR(half->t_max, decimal, second);
}

}  // namespace
}  // namespace pendrel
