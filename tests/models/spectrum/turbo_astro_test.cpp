// Turbo Astro's member fit: one cycle against numpy, the overtones each
// cycle takes, the fit span of the committee, the phases of the cycles, and
// what no cycle, no LBC or a stop leave.
#include "models/spectrum/turbo_astro/turbo_astro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "harmonic_oracle.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Moments are counted in centuries, so a number of days is multiplied by this before it is added
// to one or compared with one.
constexpr double kDay = DayInCenturies;

// Build must run first in a test that fits, because target_ holds a single item until then. Member
// writes to member_ and sums_ on each call, so a test that compares two fits copies the first
// curve out before the next call.
class TurboAstroTest : public test::ProgramStateTest {
 protected:
  // `days` daily bars from 2010, a table slot per day and 40 more slots of
  // future; the Sun moves a year's circle, the Moon a synodic month ahead
  // of it, Mercury's helio phase 116 days; no Midheaven.
  void Build(int days) {
    TTime_Set& history = table_.History();
    history.TimeTick = kDay;
    Program().ExcludeWeekendsInNN = false;
    for (int d = 0; d < days; ++d) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = Day(d);
      for (std::size_t f = 0; f < 4; ++f) bar->Fields[f] = 100;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    history.BuildTimeAxis(Day(days + 39));
    // For 900 days the bars end at Day(899), while the axis and the table end at Day(939). Slot p
    // lies at Day(p - 1), which makes 940 slots.
    const int rows = days + 40;
    table_.SetTimeRange(Day(0), Day(rows - 1));
    ASSERT_EQ(table_.Reallocate(rows), TReallocation::Done);
    for (int p = 1; p <= rows; ++p) {
      TDynamicBar& rec = *table_.Bar(p);
      // The Midheaven is not filled below, so it stays as the clearing leaves it, and the diurnal
      // cycles have no phase in this table.
      ClearElementRecord(rec);
      const double d = (table_.TimeOfBar(p) - Day(0)) / kDay;
      rec.Moment = table_.TimeOfBar(p);
      // FloatMod takes the modulus first, here and below. The Sun starts at 280 degrees and passes
      // 0 after about 81 days.
      const double sun = FloatMod(360, 280 + 360 * d / 365.2422);
      rec.Longitudes[kObjSun] = DoubleToReal6OrMissing(sun);
      rec.Longitudes[kObjMoon] = DoubleToReal6OrMissing(FloatMod(360, sun + 360 * d / 29.53));
      rec.Longitudes[kObjNode] = DoubleToReal6OrMissing(FloatMod(360, 100 - 360 * d / 6798));
      // The Sun's place in the helio array holds the opposite point of its longitude. A planet's
      // phase is measured from it, so Mercury's phase here is just 360 * d / 115.88.
      rec.Arrays[kHelioLongitudeArray][kObjSun] = static_cast<float>(FloatMod(360, sun + 180));
      rec.Arrays[kHelioLongitudeArray][kObjMercury] =
          static_cast<float>(FloatMod(360, sun + 180 + 360 * d / 115.88));
    }
    target_ = TTempArray(days);
    for (int b = 1; b <= days; ++b) {
      const double x = Phase(0, b) * std::numbers::pi / 180;
      // Two terms follow the seasonal phase, at once and three times its speed. The last is a sine
      // of 2 pi / 0.77, about 8.2 bars, that does not follow that phase, so the fit does not meet
      // a purely seasonal series.
      target_[b] = std::sin(x) + 0.4 * std::cos(3 * x) + 0.3 * std::sin(0.77 * b);
    }
  }
  static double Day(int d) { return DateToCenturies(2010, 1, 4, 0) + d * kDay; }
  // The phase of a cycle at the slot of price bar b.
  double Phase(int cycle, int b) const {
    // The way from bar to slot goes through the bar's moment, since the table is ordered by time
    // and reaches past the last bar.
    return TurboAstroPhase(cycle, *table_.Bar(table_.BarOfTime(table_.History().Bar(b)->Moment)));
  }
  // An LBC below 1 has no bar to read, so its moment is passed as missing. The empty callback lets
  // the computation run to its end.
  bool Member(std::int32_t lbc, std::int32_t span, const TTurboAstroSettings& s) {
    const double moment = lbc >= 1 ? table_.History().Bar(lbc)->Moment : kMissing;
    return ComputeTurboAstroMember(table_, target_, lbc, moment, span, s, member_, {}, &sums_);
  }
  static std::vector<double> Values(const TQoraDoubleList& list) {
    return {list.Items().begin(), list.Items().end()};
  }

  TFindDynamic table_;
  TTempArray target_{1};
  TTurboAstroMember member_;
  std::array<THarmonicSums, kTurboAstroCycles> sums_;
};

TEST_F(TurboAstroTest, SeasonalCycleEqualsNumpyDividedByItsCount) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "Debian's python3-numpy is missing";
  Build(900);
  // One gap inside the fit range: the bar must drop out of the sums and of the count, leaving 699
  // pairs from 700 bars.
  target_[33] = kMissing;
  TTurboAstroSettings s;
  s.Overtones = 8;
  ASSERT_TRUE(Member(700, kTurboAstroSpans[0], s));
  std::vector<double> fitted, x, evaluated;
  for (int b = 700; b >= 1; --b)
    if (!IsMissing(target_[b])) {
      fitted.push_back(Phase(0, b));
      x.push_back(target_[b]);
    }
  // The fit uses bars 1 to 700 only, but the curve is compared on all 940 slots, the future
  // included.
  const std::int32_t n = table_.Positions();
  for (int p = 1; p <= n; ++p) evaluated.push_back(TurboAstroPhase(0, *table_.Bar(p)));
  const THarmonicAnswer numpy =
      HarmonicOracle(8, static_cast<double>(fitted.size()), 0, 1e300, fitted, x, evaluated);
  ASSERT_EQ(numpy.Fit.size(), evaluated.size());
  // Rounding errors of a sum grow with the size of its terms, so the tolerance is scaled instead
  // of fixed.
  const double tolerance = 1e-9 * numpy.SumAbs;
  // The model's sums are indexed by the overtone itself, numpy's from 0, hence the h - 1.
  for (int h = 1; h <= 8; ++h) {
    EXPECT_NEAR(sums_[0].S[static_cast<std::size_t>(h)], numpy.S[static_cast<std::size_t>(h - 1)],
                tolerance);
    EXPECT_NEAR(sums_[0].C[static_cast<std::size_t>(h)], numpy.C[static_cast<std::size_t>(h - 1)],
                tolerance);
  }
  // Slots count from 1, so the curve has one item more than the table. Its item 0 is 0, while item
  // 0 of the curve by bar is missing.
  ASSERT_EQ(member_.BySlot.Count(), n + 1);
  EXPECT_EQ(member_.BySlot.Get(0), 0);
  for (int p = 1; p <= n; ++p)
    EXPECT_NEAR(member_.BySlot.Get(p), numpy.Fit[static_cast<std::size_t>(p - 1)], tolerance);
  // The curve by bar reads the slot of each axis moment.
  const TQoraDoubleList& axis = table_.History().TimeAxis;
  ASSERT_EQ(member_.ByBar.Count(), axis.Count());
  EXPECT_EQ(member_.ByBar.Get(0), kMissing);
  for (int k = 1; k < axis.Count(); k += 50)
    EXPECT_EQ(member_.ByBar.Get(k), member_.BySlot.Get(table_.BarOfTimeClamped(axis.Get(k))));
}

TEST_F(TurboAstroTest, OvertonesStopAtEachCyclesShortestPeriod) {
  struct Case {
    const char* name;
    int cycle;
    int overtones;
    int min_bars;
    int used;
  } cases[] = {
      // 365.24 / 30 = 12.2 days, / 31 = 11.8.
      {"seasonal, Min 12", 0, 32, 12, 30},
      // 30.44 / 6 = 5.07 days, / 7 = 4.35, whatever "Min" is.
      {"synodic Moon, Min 2", 1, 32, 2, 6},
      {"draconic Moon, Min 100", 2, 32, 100, 6},
      // 116 / 9 = 12.9, / 10 = 11.6.
      {"Mercury, Min 12", 3, 32, 12, 9},
      {"seasonal, fewer wanted", 0, 4, 12, 4},
      // The diurnal cycles of daily bars take none.
      {"Sun diurnal, daily bars", 9, 12, 2, 0},
  };
  // The result is the smaller of the wanted overtones and those whose period is still long enough.
  // The two Moon rows both give 6 with Min 2 and Min 100, so MinBars does not act on them. A
  // diurnal period is about one daily bar, too short even for its first overtone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTurboAstroSettings s;
    s.Overtones = c.overtones;
    s.MinBars = c.min_bars;
    EXPECT_EQ(TurboAstroOvertones(c.cycle, s, 1.0), c.used);
  }
}

TEST_F(TurboAstroTest, CommitteeMemberOfOnePeriodFitsOnlyTheLastYear) {
  Build(1200);
  const int lbc = 1000;
  // Bar 1000 lies at Day(999), so the year begins at about Day(633.76). Bars 635 to 1200 lose
  // their targets and bars 1 to 634 keep them.
  const double year_ago = table_.History().Bar(lbc)->Moment - 365.24219879 * kDay;
  TTurboAstroSettings s;
  // Targets only before the last year: SM = 1 sees none, SM = 3 does.
  for (int b = 1; b <= 1200; ++b)
    if (table_.History().Bar(b)->Moment >= year_ago) target_[b] = kMissing;
  ASSERT_TRUE(Member(lbc, 1, s));
  for (double v : Values(member_.BySlot)) EXPECT_EQ(v, 0);
  ASSERT_TRUE(Member(lbc, 3, s));
  // Three years reach back past bar 1, so the old targets are fitted. The limit of 0.1 only asks
  // for a curve that is clearly not flat.
  double largest = 0;
  for (double v : Values(member_.BySlot)) largest = std::max(largest, std::abs(v));
  EXPECT_GT(largest, 0.1);
}

TEST_F(TurboAstroTest, CheckedCyclesAddIntoOneCurve) {
  Build(600);
  TTurboAstroSettings seasonal;
  TTurboAstroSettings mercury;
  // The default settings have the seasonal cycle checked, so the array is emptied before Mercury
  // alone is set.
  mercury.Checked = {};
  mercury.Checked[3] = true;
  TTurboAstroSettings both = seasonal;
  both.Checked[3] = true;
  ASSERT_TRUE(Member(500, kTurboAstroSpans[0], seasonal));
  const std::vector<double> a = Values(member_.BySlot);
  ASSERT_TRUE(Member(500, kTurboAstroSpans[0], mercury));
  const std::vector<double> b = Values(member_.BySlot);
  // The sum holds because each cycle is fitted to the target itself. If a later cycle were fitted
  // to what an earlier one leaves over, the joint curve would differ from a + b.
  ASSERT_TRUE(Member(500, kTurboAstroSpans[0], both));
  for (std::size_t p = 0; p < a.size(); ++p)
    EXPECT_NEAR(member_.BySlot.Get(static_cast<std::int32_t>(p)), a[p] + b[p], 1e-12);
  // Without a Midheaven the diurnal cycles have no phase and add nothing.
  TTurboAstroSettings diurnal;
  diurnal.Checked = {};
  diurnal.Checked[9] = true;
  diurnal.MinBars = 2;
  ASSERT_TRUE(Member(500, kTurboAstroSpans[0], diurnal));
  for (double v : Values(member_.BySlot)) EXPECT_EQ(v, 0);
}

TEST_F(TurboAstroTest, NoCycleNoLbcOrAStop) {
  Build(300);
  TTurboAstroSettings none;
  none.Checked = {};
  // Having nothing to fit is a success and not a stop: the result is true, with a zero curve of
  // full length.
  ASSERT_TRUE(Member(250, kTurboAstroSpans[0], none));
  for (double v : Values(member_.BySlot)) EXPECT_EQ(v, 0);
  ASSERT_EQ(member_.BySlot.Count(), table_.Positions() + 1);

  TTurboAstroSettings s;
  ASSERT_TRUE(Member(-1, kTurboAstroSpans[0], s));
  for (double v : Values(member_.BySlot)) EXPECT_EQ(v, 0);

  ASSERT_TRUE(Member(250, kTurboAstroSpans[0], s));
  const std::vector<double> before = Values(member_.BySlot);
  int calls = 0;
  // The LBC is 200 instead of 250, so a partly written result would differ from the saved curve.
  // The callback refuses at its first call, after which it is not asked again and member_ keeps
  // its old values.
  EXPECT_FALSE(ComputeTurboAstroMember(table_, target_, 200, table_.History().Bar(200)->Moment,
                                       kTurboAstroSpans[0], s, member_, [&](std::int32_t) {
                                         ++calls;
                                         return false;
                                       }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Values(member_.BySlot), before);
}

TEST_F(TurboAstroTest, PhasesOfTheCycles) {
  TDynamicBar r;
  ClearElementRecord(r);
  r.Longitudes[kObjSun] = DoubleToReal6OrMissing(350);
  r.Longitudes[kObjMoon] = DoubleToReal6OrMissing(20);
  r.Longitudes[kObjNode] = DoubleToReal6OrMissing(50);
  r.Arrays[kHelioLongitudeArray][kObjSun] = 170;
  r.Arrays[kHelioLongitudeArray][kObjVenus] = 100;
  r.Arrays[kHelioLongitudeArray][kObjJupiter] = 200;
  // Phases are differences brought into 0 to 360: Moon less Sun is 20 - 350 = -330, so 30; Moon
  // less node is 20 - 50 = -30, so 330; Venus is 100 - 170 = -70, so 290. Cycles 0 and 8 take a
  // longitude as it is. Cycles 9 and 3 are missing because the record has no Midheaven and no
  // Mercury yet.
  struct Case {
    int cycle;
    double phase;
  } cases[] = {{0, 350}, {1, 30},  {2, 330},      {4, 290},
               {6, 30},  {8, 200}, {9, kMissing}, {3, kMissing}};
  for (const Case& c : cases) {
    SCOPED_TRACE(TurboAstroCycles()[static_cast<std::size_t>(c.cycle)].Item);
    const double phase = TurboAstroPhase(c.cycle, r);
    if (IsMissing(c.phase))
      EXPECT_TRUE(IsMissing(phase));
    else
      EXPECT_NEAR(phase, c.phase, 1e-6);
  }
  // The tenth cusp serves as the Midheaven. Less the Sun it gives 80 - 350 = -270, so 90, and less
  // the Moon 80 - 20 = 60.
  r.Longitudes[kObjCusp1 + 9] = DoubleToReal6OrMissing(80);
  EXPECT_NEAR(TurboAstroPhase(9, r), 90, 1e-6);
  EXPECT_NEAR(TurboAstroPhase(10, r), 60, 1e-6);
}

}  // namespace
}  // namespace pendrel
