#include <gtest/gtest.h>

#include "figures/figure_draw_fixture.h"

namespace pendrel {
namespace {

using test::At;

constexpr std::uint32_t kLine = 0x0000FF;   // the main lines of each kind
constexpr std::uint32_t kOther = 0xFF0000;  // angle rays, parallels, frame
constexpr std::uint32_t kGuide = 0x008000;
constexpr std::uint32_t kMark = 0x800080;  // the charting options' mark colour

class ChannelsTest : public FigureDrawTest {
 protected:
  // Three anchors on the 300 x 200 chart: P1 (70, 140), P2 (150, 100),
  // P3 (150, 140) unless a test moves them.
  static TPrimitive Three(int kind, double p3 = 100) {
    TPrimitive f = Line(kind, 100, 2 * kDay, 110, 10 * kDay);
    f.price_grid = p3;
    f.t_grid = 10 * kDay;
    const TLineStyle main{static_cast<std::int32_t>(kLine), 0xFFFFFF, 0, 1};
    const TLineStyle other{static_cast<std::int32_t>(kOther), 0xFFFFFF, 0, 1};
    f.Pitchfork_Line = main;
    f.Pitchfork_Angle_Style = other;
    f.Parallel_Line_Base_Line = main;
    f.Parallel_Line_Line = other;
    f.Trend_Line = other;
    f.Fib_Base_Line = {static_cast<std::int32_t>(kGuide), 0xFFFFFF, 0, 1};
    return f;
  }
};

TEST_F(ChannelsTest, PitchforkNeedsAllThreeAnchors) {
  TPrimitive f = Three(5);
  f.price_grid = kNoAnchor;
  f.ClickProceessed = 2;  // being placed: the marks show
  Draw(f);
  Done();
  EXPECT_EQ(CountColour(kLine), 0);
  EXPECT_TRUE(Near(70 - 4, 140, kMark, 0));
  EXPECT_TRUE(Near(150 - 4, 100, kMark, 0));

  Fresh();
  f.price_grid = 100;
  Draw(f);
  Done();
  // Median from P1 through the middle (150, 120) and on; tines from P2 and
  // P3 along it, to the right only.
  EXPECT_TRUE(Near(110, 130, kLine));
  EXPECT_TRUE(Near(190, 110, kLine));
  EXPECT_TRUE(Near(190, 90, kLine));
  EXPECT_TRUE(Near(190, 130, kLine));
  EXPECT_FALSE(Near(110, 110, kLine));  // no tine behind P2
  EXPECT_TRUE(Near(150, 120, kLine));   // the base segment P2 to P3
}

TEST_F(ChannelsTest, PitchforkProlongedAndSixths) {
  TPrimitive f = Three(5);
  f.Pitchfork_Prolong = true;
  f.Pitchfork_Kind = 2;
  Draw(f);
  Done();
  EXPECT_TRUE(Near(110, 110, kLine));  // P2's tine, backwards
  EXPECT_TRUE(Near(60, 142, kLine));   // the median, behind P1
  // The sixth line from (150, 133) is a ray: nothing behind it.
  EXPECT_TRUE(Near(190, 123, kLine));
  EXPECT_FALSE(Near(110, 143, kLine));
}

TEST_F(ChannelsTest, PitchforkAddedPairsAndBaseSegment) {
  struct Case {
    const char* ratios;
    bool on_quarter, outside_base;
  };
  // The pair at 50 lies halfway between the median and each tine, at
  // (150, 110) and (150, 130); 200 puts the pair at (150, 80) and (150, 160)
  // and the base segment across them. A ratio beyond any pixel leaves out
  // its pair and the base segment it would widen, nothing else.
  for (const Case c : {Case{"100", false, false}, Case{"200", false, true},
                       Case{"abc;50", true, false}, Case{"1e300;50", true, false}}) {
    SCOPED_TRACE(c.ratios);
    Fresh();
    TPrimitive f = Three(5);
    f.Pitchfork_AddRatios = c.ratios;
    Draw(f);
    Done();
    EXPECT_EQ(Near(190, 100, kLine, 0), c.on_quarter);
    EXPECT_EQ(At(image_, 150, 90) == kLine, c.outside_base);
    EXPECT_EQ(At(image_, 150, 150) == kLine, c.outside_base);
  }
}

TEST_F(ChannelsTest, PitchforkAngleRaysAndSuper) {
  for (const std::uint8_t kind : {1, 2}) {
    SCOPED_TRACE(int(kind));
    Fresh();
    TPrimitive f = Three(5);
    f.Pitchfork_Angle = true;
    f.Pitchfork_Kind = kind;
    Draw(f);
    Done();
    // Rays from P1 through P2 (slope -1/2) and P3 (flat), and through the
    // quarter points (150, 110), (150, 130) or the thirds (150, 113),
    // (150, 127), each beyond its base point.
    EXPECT_TRUE(Near(230, 60, kOther));
    EXPECT_TRUE(Near(230, 140, kOther));
    EXPECT_TRUE(Near(230, kind == 1 ? 80 : 86, kOther));
    EXPECT_TRUE(Near(230, kind == 1 ? 120 : 114, kOther));
    // No ray through the sixths next to the tines.
    if (kind == 2) {
      EXPECT_FALSE(Near(230, 74, kOther, 0));
    }
  }
  Fresh();
  TPrimitive f = Three(5);
  f.Pitchfork_Super = "100;0";
  Draw(f);
  Done();
  // Full lines parallel to the base: through (150, 120) and through P1.
  EXPECT_TRUE(Near(150, 40, kOther));
  EXPECT_TRUE(Near(150, 170, kOther));
  EXPECT_TRUE(Near(70, 40, kOther));
  EXPECT_TRUE(Near(70, 170, kOther));
}

TEST_F(ChannelsTest, ChannelRatiosAndMirrors) {
  // P3 (70, 124) above P1: the base line's height there is 140, w = 16.
  TPrimitive f = Three(6, 104);
  f.t_grid = 2 * kDay;
  f.Parallel_Line_Prolong = 3;
  f.Parallel_Line_Additional_Ratios = "0;100;1e300;50";
  f.Parallel_Line_Mirrored = false;
  Draw(f);
  Done();
  EXPECT_TRUE(Near(110, 104, kOther));   // the parallel, 16 px above the base
  EXPECT_TRUE(Near(110, 112, kOther));   // 50 %
  EXPECT_FALSE(Near(110, 136, kOther));  // no mirror yet

  Fresh();
  f.Parallel_Line_Mirrored = true;
  Draw(f);
  Done();
  EXPECT_TRUE(Near(110, 136, kOther));  // the parallel mirrored below
  EXPECT_TRUE(Near(110, 128, kOther));  // 50 % mirrored

  // A third anchor below the base line puts the mirror above it.
  Fresh();
  f.price_grid = 96;  // (70, 156): w = -16
  f.Parallel_Line_Additional_Ratios = "";
  Draw(f);
  Done();
  EXPECT_TRUE(Near(110, 136, kOther));
  EXPECT_TRUE(Near(110, 104, kOther));
  EXPECT_TRUE(Near(110, 120, kLine));  // the base line itself
}

TEST_F(ChannelsTest, ChannelShowsItsBaseLineAfterTwoClicks) {
  TPrimitive f = Three(6);
  f.price_grid = kNoAnchor;
  f.Parallel_Line_Prolong = 3;
  f.ClickProceessed = 2;
  Draw(f);
  Done();
  EXPECT_TRUE(Near(110, 120, kLine));
  EXPECT_EQ(CountColour(kOther), 0);
}

TEST_F(ChannelsTest, ParallelLinesAndGrid) {
  // P1 (70, 140), P2 (150, 100), P3 (110, 140): the line through P1 and P2
  // lies 20 px above P3.
  TPrimitive f = Three(7, 100);
  f.t_grid = 6 * kDay;
  f.ClickProceessed = 2;
  f.price_grid = kNoAnchor;
  Draw(f);
  Done();
  EXPECT_TRUE(Near(200, 75, kGuide));  // the guide line, on past P2
  EXPECT_TRUE(Near(60, 145, kGuide));

  Fresh();
  f.price_grid = 100;
  f.ClickProceessed = f.ClickCount;
  Draw(f);
  Done();
  EXPECT_EQ(CountColour(kGuide), 0);  // gone once complete
  for (const int y : {140, 120, 160, 100, 60}) EXPECT_TRUE(Near(110, y, kOther)) << y;
  EXPECT_FALSE(Near(110, 130, kOther, 0));

  // The grid of P2 (150, 100) and P3 (190, 100) on one height: family A and
  // the frame, no second family.
  Fresh();
  TPrimitive grid = Three(7, 110);
  grid.Parallel_Lines_Kind = 1;
  grid.t_grid = 14 * kDay;
  Draw(grid);
  Done();
  EXPECT_TRUE(Near(170, 100, kOther));  // frame P2 to P3
  EXPECT_TRUE(Near(110, 120, kOther));  // frame P1 to P2 (and family A)
  EXPECT_TRUE(Near(210, 70, kOther));   // family A through P3
  // Family B would be vertical-ish lines through P1 and P2: none.
  EXPECT_FALSE(Near(70, 170, kOther, 0));
}

TEST_F(ChannelsTest, GridSecondFamilyThroughFirstAnchor) {
  // P3 (170, 140): the lines through P2 and P3, steep, and their copy
  // through P1.
  TPrimitive grid = Three(7, 100);
  grid.Parallel_Lines_Kind = 1;
  grid.t_grid = 12 * kDay;
  Draw(grid);
  Done();
  // Through P2 (150, 100) and P3 (170, 140): slope 2; the copy through P1.
  EXPECT_TRUE(Near(160, 120, kOther));
  EXPECT_TRUE(Near(80, 160, kOther));
  EXPECT_TRUE(Near(60, 120, kOther));
}

TEST_F(ChannelsTest, DegenerateAnchorsDrawNoLines) {
  for (const int kind : {5, 6, 7}) {
    SCOPED_TRACE(kind);
    TPrimitive f = Line(kind, 100, 2 * kDay, 100, 2 * kDay);
    f.price_grid = 100;
    f.t_grid = 2 * kDay;
    f.Pitchfork_AddRatios = "200";
    f.Pitchfork_Super = "50";
    f.Parallel_Line_Additional_Ratios = "50";
    f.Parallel_Lines_Kind = 1;
    Draw(f);
  }
  Done();
  // All lines collapse onto the one point.
  EXPECT_EQ(DrawnOutsideColumns(60, 80), 0);
}

}  // namespace
}  // namespace pendrel
