/*
 * Holds the time scale's tick labelling to expected answers: which style number a length of time
 * selects, and which label, level, label kinds and closed flag a pixel gets in a given style. Most
 * label checks go through TickAt, which places a pixel just past a chosen local moment, while the
 * label kinds and the final sweep call TimeScaleTickLabel directly. DateOrder, TimeOrder and
 * TimeScaleDensity are read from the shared Program() state, so each assignment governs the
 * expectations below it until the next one.
 */
#include "astro_kernel/time/time_scale_ticks.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

using TimeScaleTicks = test::ProgramStateTest;

// One minute in centuries, the unit of both the moments and the pixel lengths.
constexpr double kMinute = DayInCenturies / 1440;

// The tick of the pixel ending `seconds` after the given local moment, one
// pixel being `pixel` long.
TTickAnswer TickAt(std::uint8_t style, int year, int month, int day, double hours,
                   double pixel = kMinute, double seconds = 10) {
  // The kinds are dropped here; a test that needs them has to call TimeScaleTickLabel itself.
  TLabelKinds kinds;
  // The moment passed is the pixel's end. With the defaults, 13:00 gives a pixel from 12:59:10 to
  // 13:00:10, so the full hour lies inside it and rounding in the centuries cannot push it out.
  return TimeScaleTickLabel(nullptr, style, kinds, pixel,
                            DateToCenturies(year, month, day, hours + seconds / 3600));
}

TEST_F(TimeScaleTicks, StyleForDays) {
  struct Case {
    double days;
    int style;
  };
  // The style numbers are not in order of size: as the length grows they run 110, 100, 91, 92, 93,
  // 7, 71 and so on down to 0. The pair 299.9 and 300 fixes the last bound, with 300 itself
  // already in style 0.
  for (const Case& c :
       {Case{0, 110}, Case{0.000001, 100}, Case{0.000005, 91}, Case{0.00001, 92}, Case{0.0002, 93},
        Case{0.0005, 93}, Case{0.0006, 7}, Case{0.002, 71}, Case{0.0032, 72}, Case{0.012, 6},
        Case{0.05, 51}, Case{0.12, 5}, Case{0.3, 4}, Case{0.8, 31}, Case{1.4, 3}, Case{2.6, 2},
        Case{19, 1}, Case{299.9, 1}, Case{300, 0}}) {
    EXPECT_EQ(TickStyleForDays(c.days), c.style) << c.days;
  }
  // ChooseTickStyle takes centuries, not days. A density of 200 moves the same one-day length to
  // the next longer step of the table, from 31 to 3.
  EXPECT_EQ(ChooseTickStyle(DayInCenturies), 31);
  Program().TimeScaleDensity = 200;
  EXPECT_EQ(ChooseTickStyle(DayInCenturies), 3);
}

TEST_F(TimeScaleTicks, Rounding) {
  // Negative values round towards minus infinity, not towards zero: -150 goes down to -200 and up
  // to -100. An exact multiple stays as it is.
  EXPECT_EQ(RoundDownToMultiple(-150, 100), -200);
  EXPECT_EQ(RoundUpToMultiple(-150, 100), -100);
  EXPECT_EQ(RoundDownToMultiple(2001, 100), 2000);
  EXPECT_EQ(RoundUpToMultiple(2001, 100), 2100);
  EXPECT_EQ(RoundUpToMultiple(300, 100), 300);
  EXPECT_EQ(Pad2(7), "07");
  EXPECT_EQ(Pad2(12), "12");
}

TEST_F(TimeScaleTicks, YearStyles) {
  const double month = 30 * DayInCenturies;
  EXPECT_EQ(TickAt(0, 1950, 1, 1, 0, month).Label, "**");
  // This pixel reaches back 400 days from the start of 2001 into November 1999, so it holds two
  // year starts, and the century year is the one labelled.
  EXPECT_EQ(TickAt(0, 2001, 1, 1, 0, 400 * DayInCenturies).Label, "2000");
  EXPECT_EQ(TickAt(0, 1951, 1, 1, 0, month).Label, "");
  const TTickAnswer y2000 = TickAt(2, 2000, 1, 1, 0, month);
  EXPECT_EQ(y2000.Label, "2000");
  EXPECT_EQ(y2000.Level, 1);
  const TTickAnswer y1999 = TickAt(2, 1999, 1, 1, 0, month);
  // Style 2 writes out every year tested, and the level sets 2000 apart from 1999.
  EXPECT_EQ(y1999.Label, "1999");
  EXPECT_EQ(y1999.Level, 0);
  EXPECT_EQ(TickAt(2, 1999, 3, 1, 0, DayInCenturies).Label, "*");
  EXPECT_EQ(TickAt(2, 1999, 3, 2, 0, DayInCenturies).Label, "");
  EXPECT_EQ(TickAt(1, 1950, 1, 1, 0, month).Level, 1);
  EXPECT_EQ(TickAt(1, 1955, 1, 1, 0, month).Label, "**");
  EXPECT_EQ(TickAt(1, 1953, 1, 1, 0, month).Label, "*");
}

TEST_F(TimeScaleTicks, DayAndClockStyles) {
  Program().TimeOrder = 1;
  // TimeOrder 1 writes the 12-hour clock with AM or PM; 0, set below, writes 24 hours. The pixel
  // for 13:11 starts at 13:10:10, just past the ten-minute mark, and so stays blank.
  EXPECT_EQ(TickAt(7, 1998, 1, 5, 13).Label, "01:00 PM");
  EXPECT_EQ(TickAt(7, 1998, 1, 5, 13 + 10.0 / 60).Label, "**");
  EXPECT_EQ(TickAt(7, 1998, 1, 5, 13 + 11.0 / 60).Label, "");
  Program().TimeOrder = 0;
  Program().DateOrder = 1;
  const TTickAnswer march = TickAt(93, 1998, 3, 2, 0);
  // At midnight the clock styles 93 and 92 write the date instead of 00:00, month first under
  // DateOrder 1.
  EXPECT_EQ(march.Label, "Mar.02");
  EXPECT_EQ(march.Level, 1);
  EXPECT_EQ(TickAt(93, 1998, 3, 2, 9.5).Label, "09:30");
  EXPECT_EQ(TickAt(93, 1998, 3, 2, 9.5 + 1.0 / 60).Label, "*");
  EXPECT_EQ(TickAt(92, 1998, 3, 2, 0).Label, "03.02");
  EXPECT_EQ(TickAt(92, 1998, 3, 2, 9 + 25.0 / 60).Label, "09:25");
  Program().DateOrder = 0;
  EXPECT_EQ(TickAt(6, 1998, 3, 7, 0, DayInCenturies / 24).Label, "07.Mar");
  EXPECT_EQ(TickAt(6, 1998, 3, 7, 0, DayInCenturies / 24).Level, 0);
  // In style 5 the first of March shows the month's name, the tenth its number.
  EXPECT_EQ(TickAt(5, 1998, 3, 1, 0, DayInCenturies / 2).Label, "01.Mar");
  EXPECT_EQ(TickAt(5, 1998, 3, 10, 0, DayInCenturies / 2).Label, "10.03");
  EXPECT_EQ(TickAt(72, 1998, 3, 10, 6, DayInCenturies / 48).Label, "06:00");
  EXPECT_EQ(TickAt(72, 1998, 3, 10, 7, DayInCenturies / 48).Label, "*");
  EXPECT_EQ(TickAt(51, 1998, 3, 3, 0, DayInCenturies / 4).Label, "03.Mar");
  EXPECT_EQ(TickAt(51, 1998, 3, 4, 0, DayInCenturies / 4).Label, "*");
  // The pixel is six seconds long here, so it ends 20 seconds past the hour and does not reach
  // back to 05:00:00.
  EXPECT_EQ(TickAt(110, 1998, 3, 4, 5, kMinute / 10, 20).Label, "*");
}

TEST_F(TimeScaleTicks, LabelKindsAndDateOrder) {
  TLabelKinds kinds;
  TimeScaleTickLabel(nullptr, 6, kinds, DayInCenturies / 24, DateToCenturies(1998, 3, 7, 0.01));
  // 0.01 hours is 36 seconds, so the one-hour pixel holds midnight. The start of a year adds the
  // last digit.
  EXPECT_EQ(kinds, TLabelKinds("110"));
  TimeScaleTickLabel(nullptr, 6, kinds, DayInCenturies / 24, DateToCenturies(1998, 1, 1, 0.01));
  EXPECT_EQ(kinds, TLabelKinds("111"));

  // Another date order gives no label from style 3 on, but keeps the kinds.
  Program().DateOrder = 2;
  TLabelKinds other;
  const TTickAnswer none =
      TimeScaleTickLabel(nullptr, 7, other, kMinute, DateToCenturies(1998, 3, 7, 0.001));
  EXPECT_EQ(none.Label, "");
  EXPECT_EQ(other, TLabelKinds("110"));
  EXPECT_EQ(TickAt(2, 2000, 1, 1, 0, 30 * DayInCenturies).Label, "2000");
}

TEST_F(TimeScaleTicks, ClosedTime) {
  // 3 January 1998 was a Saturday.
  EXPECT_TRUE(TickAt(7, 1998, 1, 3, 12).Closed);
  // 5 January 1998 was a Monday.
  EXPECT_FALSE(TickAt(7, 1998, 1, 5, 12).Closed);
  // Before the era nothing is closed, and centuries are counted backwards.
  EXPECT_FALSE(TickAt(7, -100, 1, 3, 12).Closed);
  EXPECT_FALSE(TickAt(7, 0, 1, 3, 12).Closed);
}

// Every style over a sweep of pixels, from centuries to seconds apart and
// across the era, in each date and time order: the answers written out and
// reduced to a digest per style, held to what they were, so that a rework
// of the labelling leaves every answer as it is.
TEST_F(TimeScaleTicks, EveryStyleAnswersWhatItAnswered) {
  // The order must match the list of digests below. Style 8 is the one that the StyleForDays table
  // does not yield.
  const std::uint8_t styles[] = {0, 1, 2, 3, 31, 4, 5, 51, 6, 7, 71, 72, 93, 92, 91, 100, 110, 8};
  const double pixels[] = {400 * DayInCenturies, 30 * DayInCenturies, DayInCenturies / 2,
                           DayInCenturies / 24,  kMinute * 7,         kMinute / 10};
  std::vector<std::uint64_t> digests;
  for (const std::uint8_t style : styles) {
    std::string text;
    for (const std::uint8_t date_order : {0, 1, 2})
      for (const std::uint8_t time_order : {0, 1}) {
        Program().DateOrder = date_order;
        Program().TimeOrder = time_order;
        for (const double pixel : pixels)
          for (const double start :
               {DateToCenturies(-251, 6, 1, 0), DateToCenturies(1999, 12, 28, 0)})
            for (int i = 0; i < 300; ++i) {
              // Fresh for each answer, so that no kinds carry over from the pixel before.
              TLabelKinds kinds;
              // Steps of 0.37 pixel make neighbouring pixels overlap, so a boundary is met at
              // several positions within a pixel.
              const TTickAnswer a =
                  TimeScaleTickLabel(nullptr, style, kinds, pixel, start + i * pixel * 0.37);
              text += a.Label + "/" + std::to_string(a.Level) + "/" + kinds.to_string() +
                      (a.Closed ? "c;" : ";");
            }
      }
    std::uint64_t h = 1469598103934665603ull;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the digest. The product wraps modulo 2^64.
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    digests.push_back(h);
  }
  // A digest shows only which style changed; compare the texts to find the answer. Styles 91 and
  // 100 share a digest because they answer alike over this sweep.
  EXPECT_EQ(digests, (std::vector<std::uint64_t>{
                         18277595047305730011ull, 9682571131241422051ull, 14272234013549680655ull,
                         8941994039377172311ull, 8568283545193717631ull, 18161888806598095815ull,
                         9920443765600892931ull, 4793985646036273127ull, 15929510879441109047ull,
                         6826068337934355019ull, 16173677344399599895ull, 1225083375652365463ull,
                         7980689164659886139ull, 10580590749364523515ull, 14839926998424307947ull,
                         14839926998424307947ull, 6697078697839894155ull, 6595187018581315583ull}));
}

}  // namespace
}  // namespace pendrel
