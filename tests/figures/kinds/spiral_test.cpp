#include <cmath>

#include "figures/charting_options.h"
#include "figures/figure_draw_fixture.h"
#include "figures/figure_frame.h"

namespace pendrel {
namespace {

TEST(SpiralRadius, WholeTurnsOfEachLaw) {
  struct Case {
    int law;
    std::vector<double> radii;
  } cases[] = {{0, {0, 1, 2, 3}}, {1, {0, 1, 1, 2, 3, 5, 8, 13}}, {2, {0, 1, 4, 9}}};
  for (const Case& c : cases)
    for (std::size_t turn = 0; turn < c.radii.size(); ++turn) {
      const auto r = SpiralRadius(c.law, false, 360.0 * static_cast<double>(turn));
      ASSERT_TRUE(r.has_value());
      EXPECT_NEAR(*r, c.radii[turn], 1e-8) << c.law << " " << turn;
      // The sense of the angle does not matter.
      EXPECT_NEAR(*SpiralRadius(c.law, false, -360.0 * static_cast<double>(turn)), *r, 1e-9);
    }
}

TEST(SpiralRadius, FibonacciSecondTurnAndFarTurns) {
  EXPECT_EQ(SpiralRadius(1, false, 540), 1.0);
  EXPECT_FALSE(SpiralRadius(1, true, 540).has_value());
  EXPECT_FALSE(SpiralRadius(1, true, 361).has_value());
  EXPECT_TRUE(SpiralRadius(1, true, 360).has_value());
  EXPECT_TRUE(SpiralRadius(1, true, 720).has_value());
  // Near the 50th turn the radius passes 1e10 and is still a radius.
  EXPECT_GT(*SpiralRadius(1, true, 360.0 * 50), 1e10);
  EXPECT_TRUE(std::isinf(*SpiralRadius(1, true, 360.0 * 1500)));
  EXPECT_FALSE(SpiralRadius(3, false, 360).has_value());
  EXPECT_FALSE(SpiralRadius(-1, false, 360).has_value());
}

constexpr std::uint32_t kBase = 0x808000;
constexpr std::uint32_t kHarmonic = 0x00FF00;

// Centre (10 days, 110) = pixel (150, 100); the first axis to (14 days, 110)
// = (190, 100), the second to (10 days, 120) = (150, 60): axes of 40 pixels.
class SpiralTest : public FigureDrawTest {
 protected:
  static TPrimitive Spiral(int law, int cycles) {
    TPrimitive f(26, 0, nullptr, 0);
    f.price_min = 110;
    f.t_min = 10 * kDay;
    f.price_max = 110;
    f.t_max = 14 * kDay;
    f.price_grid = 120;
    f.t_grid = 10 * kDay;
    f.ClickProceessed = f.ClickCount;
    f.Spiral_Function = law;
    f.Spiral_Cycles = cycles;
    f.Spiral_Direction = 0;
    f.Spiral_Add_Lines = "";
    f.Spiral_Axis = false;
    f.Spiral_View_Ellipse = false;
    f.Fib_Base_Line = {static_cast<std::int32_t>(kBase), 0xFFFFFF, 0, 1};
    f.Retr_Line = {static_cast<std::int32_t>(kHarmonic), 0xFFFFFF, 0, 1};
    return f;
  }
  // Pixels of the colour farther than `radius` from the centre.
  int FartherThan(double radius, std::uint32_t colour) const {
    int n = 0;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        n += std::hypot(x - 150, y - 100) > radius && test::At(image_, x, y) == colour;
    return n;
  }
};

TEST_F(SpiralTest, LinearTurnEndsOnTheUnitEllipse) {
  TPrimitive f = Spiral(0, 1);
  Draw(f);
  Done();
  // The first anchor pair spans the frame: after 360 degrees the radius is
  // one axis, and never more.
  EXPECT_TRUE(Near(150, 140, kBase));
  EXPECT_EQ(FartherThan(41.5, kBase), 0);
  EXPECT_GT(CountColour(kBase), 100);
}

// Whichever side of the first axis the third anchor lies, the spiral turns
// anticlockwise on screen for an anticlockwise direction: a quarter turn
// after its start it lies a quarter turn further anticlockwise.
TEST_F(SpiralTest, SwappedAnchorsMirrorTheFrameAndKeepTheSense) {
  struct Case {
    double p2, t2, p3, t3;
    int at_quarter_x, at_quarter_y;  // i = 90 at radius 1/4
    int wrong_way_x, wrong_way_y;    // where the other sense would put it
  } cases[] = {
      {110, 14 * kDay, 120, 10 * kDay, 160, 100, 140, 100},
      {120, 10 * kDay, 110, 14 * kDay, 150, 90, 150, 110},
  };
  for (const Case& c : cases) {
    Fresh();
    TPrimitive f = Spiral(0, 1);
    f.price_max = c.p2;
    f.t_max = c.t2;
    f.price_grid = c.p3;
    f.t_grid = c.t3;
    Draw(f);
    Done();
    EXPECT_TRUE(Near(c.at_quarter_x, c.at_quarter_y, kBase)) << c.p2;
    EXPECT_FALSE(Near(c.wrong_way_x, c.wrong_way_y, kBase, 0)) << c.p2;
  }
}

TEST_F(SpiralTest, FibonacciSecondTurnIsTheEllipseOrAGap) {
  // The second turn is the unit circle; opposite the start it is at the top.
  TPrimitive f = Spiral(1, 3);
  Draw(f);
  Done();
  EXPECT_FALSE(Near(150, 60, kBase));
  Fresh();
  f.Spiral_View_Ellipse = true;
  Draw(f);
  Done();
  EXPECT_TRUE(Near(150, 60, kBase));
}

TEST_F(SpiralTest, EllipseOfTheOtherLaws) {
  TPrimitive f = Spiral(0, 1);
  f.Spiral_View_Ellipse = true;
  Draw(f);
  Done();
  // The right of the unit ellipse, which a one-turn linear spiral only
  // reaches at radius 1/4.
  EXPECT_TRUE(Near(190, 100, kBase));
  EXPECT_EQ(FartherThan(41.5, kBase), 0);
}

TEST_F(SpiralTest, HarmonicOfHalfATurn) {
  TPrimitive f = Spiral(0, 1);
  f.Spiral_Add_Lines = "180 x";
  Draw(f);
  Done();
  EXPECT_TRUE(Near(150, 60, kHarmonic));
  EXPECT_TRUE(Near(140, 100, kHarmonic));  // the turned quarter point
  const QImage with_word = image_.copy();
  Fresh();
  f.Spiral_Add_Lines = "180";
  Draw(f);
  Done();
  EXPECT_EQ(with_word, image_);
}

TEST_F(SpiralTest, InverseMirrorsTheSense) {
  TPrimitive f = Spiral(0, 1);
  f.Spiral_Inverse = true;
  f.Parallel_Line_Base_Line = {static_cast<std::int32_t>(kHarmonic), 0xFFFFFF, 0, 1};
  Draw(f);
  Done();
  // Mirrored about the first axis: half a turn in, the spiral is above the
  // centre and its mirror below; the mirror ends at the top.
  EXPECT_TRUE(Near(150, 80, kBase));
  EXPECT_TRUE(Near(150, 120, kHarmonic));
  EXPECT_TRUE(Near(150, 60, kHarmonic));
  EXPECT_TRUE(Near(150, 140, kBase));
}

TEST_F(SpiralTest, NothingDrawnForIncompleteOrUndefinedSpirals) {
  const auto mark = static_cast<std::uint32_t>(ChartingOptions().Primitive_Metka_Color1);
  struct Case {
    const char* what;
    int law, cycles, direction;
    bool third_anchor;
    bool marks;
  } cases[] = {
      {"two anchors", 0, 1, 0, false, true},
      {"negative cycles", 0, -1, 0, true, true},
      {"direction past the list", 0, 1, 8, true, true},
      {"unknown law", 5, 1, 0, true, true},
  };
  for (const Case& c : cases) {
    Fresh();
    TPrimitive f = Spiral(c.law, c.cycles);
    f.Spiral_Direction = c.direction;
    if (!c.third_anchor) f.price_grid = kNoAnchor;
    Draw(f, 1, true);
    Done();
    EXPECT_EQ(CountColour(kBase), 0) << c.what;
    EXPECT_EQ(CountColour(mark) > 0, c.marks) << c.what;
  }
}

// Fibonacci radii overflow long before 1,500 turns: the line breaks there,
// and the axes, at a radius far past the panel, still cross all of it.
TEST_F(SpiralTest, FarTurnsNeitherOverflowNorLoseTheAxes) {
  TPrimitive f = Spiral(1, 1500);
  f.Spiral_Axis = true;
  Draw(f);
  Done();
  EXPECT_TRUE(Near(51, 100, kBase, 0));
  EXPECT_TRUE(Near(249, 100, kBase, 0));
  EXPECT_TRUE(Near(150, 21, kBase, 0));
  EXPECT_TRUE(Near(150, 179, kBase, 0));
  EXPECT_EQ(DrawnOutsideColumns(50, 250), 0);
}

}  // namespace
}  // namespace pendrel
