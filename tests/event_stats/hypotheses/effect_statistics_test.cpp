// The effect statistics of one event: the per-cent effect, the three text
// forms of each kind and the bars of the effect windows.
#include "event_stats/hypotheses/effect_statistics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The last bar of the table; the window cases place occurrences against it to run off the end.
constexpr std::int32_t kN = 20;

class EffectStatisticsTest : public test::ProgramStateTest {
 protected:
  EffectStatisticsTest() {
    // GoogleTest's ASSERT macros do not compile in a constructor, so a failed allocation is
    // reported without stopping the setup.
    EXPECT_EQ(table_.Reallocate(kN), TReallocation::Done);
    table_.SetTimeRange(1.0, 1.0 + (kN - 1) * kStep);
    series_.SetValue(3, 2.5);
  }
  // Takes fractional bars: Moment(7.4) lies 6.4 steps after bar 1, nearest to bar 7.
  static double Moment(double bar) { return 1.0 + (bar - 1) * kStep; }

  // The sign of kind picks the direction; first and last are the window in bars from each
  // occurrence, so 0, 0 is its own bar.
  std::unique_ptr<TEasyStrategy> UpDown(std::int32_t kind, std::int32_t up, std::int32_t down,
                                        std::int32_t first = 0, std::int32_t last = 0) {
    return TEasyStrategy::CreateUpDown(event_, kind, first, last, up, down, series_, moments_,
                                       table_, 1, 2, 95.5, 3.8416);
  }
  std::vector<std::int32_t> Marked(const TEasyStrategy& s) const {
    std::vector<std::int32_t> bars;
    // Starts below bar 1, so that a bit set at 0 shows up as an extra entry.
    for (std::int32_t b = 0; b <= kN; ++b)
      if (s.BarFlags().GetBit(b)) bars.push_back(b);
    return bars;
  }

  // A power of two keeps 1.0 + n / 1024 exact in a double, so a half bar is a true tie: bar 4.5
  // lies 3.5 steps after bar 1, which rounds to the even 4 and gives bar 5.
  static constexpr double kStep = 1.0 / 1024;
  TFindDynamic table_;
  TEventDef event_;
  TDArray series_{1, 5};
  TQoraDoubleList moments_;
};

TEST_F(EffectStatisticsTest, EffectValueAndTexts) {
  // 6 of 8 went up, 6 / 8 = 75 per cent; kind -1 takes the other share of the same counts, 2 / 8 =
  // 25, and names down first.
  const auto up = UpDown(1, 6, 2);
  EXPECT_DOUBLE_EQ(up->EffectValue(), 75);
  EXPECT_EQ(up->EffectText(0), "  75.0% (6 up/ 2 down)");
  EXPECT_EQ(up->EffectText(1), "EFFECT  75.0 (6 up : 2 down)");
  EXPECT_EQ(up->EffectText(2), "Effect= 75.0% (6 up / 2 down)");
  EXPECT_EQ(up->EffectText(3), "");

  const auto down = UpDown(-1, 6, 2);
  EXPECT_DOUBLE_EQ(down->EffectValue(), 25);
  EXPECT_EQ(down->EffectText(0), "  25.0%  (2 down/ 6 up)");
  EXPECT_EQ(down->EffectText(1), "EFFECT  25.0  (2 down : 6 up)");
  EXPECT_EQ(down->EffectText(2), "Effect= 25.0%  (2 down / 6 up)");

  // No counts: no effect, and the texts show it.
  const auto none = UpDown(1, 0, 0);
  EXPECT_EQ(none->EffectValue(), 0);
  EXPECT_EQ(none->EffectText(0), "   0.0% (0 up/ 0 down)");

  // With a control group the effect value stays 0 whatever the counts; form 1 prints the share of
  // 95.5 in its place.
  const auto control = TEasyStrategy::CreateWithControl(event_, 10, 0, 0, 6, 2, 40, 38, series_,
                                                        moments_, table_, 1, 2, 95.5, 3.8416);
  EXPECT_EQ(control->EffectValue(), 0);
  EXPECT_EQ(control->EffectText(0), " 6 up (contr=40  chi=3.84)");
  EXPECT_EQ(control->EffectText(1), " EFFECT  95.5   6 up: 2 down (contr 40: 38  chi 3.84)");
  EXPECT_EQ(control->EffectText(2), "6 up/ 2 down (control 40up/ 38 down chi sq=3.84)");
  EXPECT_EQ(control->Byte2, 2);

  // The negative kind turns both pairs round: 2 down before 6 up, and control 38 before 40.
  const auto against = TEasyStrategy::CreateWithControl(event_, -10, 0, 0, 6, 2, 40, 38, series_,
                                                        moments_, table_, 1, 2, 95.5, 13.25);
  EXPECT_EQ(against->EffectText(0), " 2 down (contr=38  chi=13.25)");
  EXPECT_EQ(against->EffectText(1), " EFFECT  95.5   2  down: 6 up (contr 38: 40  chi 13.25)");
  EXPECT_EQ(against->EffectText(2), "2  down/ 6 up (control 38 down/ 40 up chi sq=13.25)");

  for (const std::int32_t kind : {100, 101}) {
    const auto higher = TEasyStrategy::CreateThreshold(kind, event_, 12, 40, 2.5, series_, moments_,
                                                       table_, 1, 2, 95.5, 0);
    EXPECT_EQ(higher->EffectText(0), " higher 2.50%  (12 from 40)");
    EXPECT_EQ(higher->EffectText(1), "");
    EXPECT_EQ(higher->EffectText(2), "");
    EXPECT_EQ(higher->Byte1, 0);
  }
  EXPECT_EQ(UpDown(7, 6, 2)->EffectText(0), "");
}

TEST_F(EffectStatisticsTest, CopiesWhatItIsGiven) {
  moments_.Add(Moment(3));
  const auto s = UpDown(1, 6, 2);
  // Changing the sources after creation shows that the strategy owns its series and moments; the
  // table is held by address and has to outlive it.
  series_.SetValue(3, 9);
  moments_.Put(0, Moment(4));
  EXPECT_EQ(s->Series().GetValue(3), 2.5);
  EXPECT_EQ(s->Moments().Get(0), Moment(3));
  EXPECT_EQ(s->Share, 95.5);
  EXPECT_EQ(s->ChiSquare, 3.8416);
  EXPECT_EQ(&s->Table(), &table_);
}

TEST_F(EffectStatisticsTest, EffectWindowsMarkBarsInsideTheTable) {
  const struct {
    const char* name;
    std::vector<double> bars;  // occurrence moments, as bars
    std::int32_t first, last;
    std::vector<std::int32_t> marked;
  } cases[] = {
      {"own bar", {3, 7.4}, 0, 0, {3, 7}},
      {"window after", {3}, 1, 3, {4, 5, 6}},
      {"window at the last bar", {kN}, 1, 3, {}},
      {"window across the end", {kN - 1}, 1, 3, {kN}},
      {"window before", {2}, -3, -1, {1}},
      {"rounded to the even bar", {4.5}, 0, 0, {5}},
      {"outside the time range", {-50, kN + 40}, 0, 2, {}},
      {"no moment", {1e10}, 0, 0, {}},
      {"overlapping", {3, 4}, 0, 1, {3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    moments_.Clear();
    // 1e10 stands for no moment and must reach the strategy unscaled.
    for (double b : c.bars) moments_.Add(b == 1e10 ? b : Moment(b));
    // Creation already marks the bars. An occurrence at bar 19 with offsets 1 to 3 asks for bars
    // 20 to 22 and keeps only 20.
    const auto s = UpDown(1, 1, 1, c.first, c.last);
    EXPECT_EQ(Marked(*s), c.marked);
  }
  // Marking again gives the same bars.
  const auto s = UpDown(1, 1, 1, 0, 1);
  // The moments of the last case, bars 3 and 4, are still in the list.
  s->MarkEffectBars();
  EXPECT_EQ(Marked(*s), (std::vector<std::int32_t>{3, 4, 5}));
}

}  // namespace
}  // namespace pendrel
