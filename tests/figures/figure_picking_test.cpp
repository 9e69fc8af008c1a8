#include <gtest/gtest.h>

#include <cmath>

#include "astro_kernel/time/planetary_time.h"
#include "figures/figure_services.h"
#include "figures/primitive.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

// A 200 x 100 panel: axis 0..20 across (10 px a unit), prices 0..100 up
// (1 px a unit), so a point (price p, time t) sits at (10 t, 100 - p).
class FigurePickingTest : public test::ProgramStateTest {
 protected:
  const TRect panel{0, 0, 200, 100};
  double Hit(const TPrimitive& f, int x, int y) const {
    return f.HitDistance(panel, x, y, 0, 0, 20, 0, 100);
  }
  void Grab(TPrimitive& f, double price, double time) {
    f.NearAnchor(panel, 0, price, time, 0, 20, 0, 100);
  }
  static TPrimitive Complete(int kind, int sub_kind, std::initializer_list<double> anchors) {
    TPrimitive f(kind, 0, nullptr, static_cast<std::uint8_t>(sub_kind));
    int n = 1;
    for (auto it = anchors.begin(); it != anchors.end(); it += 2, ++n) {
      f.AnchorPrice(n) = *it;
      f.AnchorTime(n) = *(it + 1);
    }
    f.ClickProceessed = f.ClickCount;
    return f;
  }
};

TEST_F(FigurePickingTest, HitDistanceToTheNearestAnchor) {
  const TPrimitive line = Complete(0, 0, {50, 10, 80, 19});  // (100, 50) and (190, 20)
  EXPECT_EQ(Hit(line, 109, 50), 9);
  EXPECT_NEAR(Hit(line, 109, 51), 9.055, 0.001);
  EXPECT_GT(Hit(line, 145, 35), 40);  // the middle of the line is far from both ends

  // Not yet complete, another layout, no anchors: never hit.
  TPrimitive drawn = Complete(0, 0, {50, 10, 80, 19});
  drawn.ClickProceessed = 1;
  EXPECT_EQ(Hit(drawn, 100, 50), kNoAnchor);
  EXPECT_EQ(line.HitDistance(panel, 100, 50, 1, 0, 20, 0, 100), kNoAnchor);
  EXPECT_EQ(Hit(Complete(18, 0, {}), 100, 50), kNoAnchor);

  // Planetary lines stand full height: only the horizontal distance counts.
  const TPrimitive planetary = Complete(13, 0, {50, 10, 80, 15});
  EXPECT_EQ(Hit(planetary, 105, 0), 5);
  EXPECT_EQ(Hit(planetary, 145, 99), 5);
  // A support line is measured up and down to its level, its second price.
  const TPrimitive support = Complete(1, 0, {10, 1, 60, 2});
  EXPECT_EQ(Hit(support, 180, 37), 3);
  TPrimitive half = Complete(1, 0, {10, 1, 60, 2});
  half.price_min = kNoAnchor;
  EXPECT_EQ(Hit(half, 180, 40), kNoAnchor);
}

TEST_F(FigurePickingTest, GrabbingAnAnchor) {
  TPrimitive line = Complete(0, 0, {50, 10, 50, 11});  // (100, 50) and (110, 50)
  Grab(line, 50, 10.5);                                // 5 px from each
  EXPECT_EQ(line.GrabbedPrice, &line.price_min);
  EXPECT_EQ(line.GrabbedTime, &line.t_min);
  Grab(line, 50, 10.8);
  EXPECT_EQ(line.GrabbedPrice, &line.price_max);
  Grab(line, 20, 15);  // too far from both
  EXPECT_EQ(line.GrabbedPrice, nullptr);
  Program().PrimitivePickRadius = 55;  // 50 px from the second, 58 from the first
  Grab(line, 20, 15);
  EXPECT_EQ(line.GrabbedPrice, &line.price_max);

  // The one-point counter is held by its second anchor.
  TPrimitive counter = Complete(23, 21, {50, 10, 50, 10});
  Grab(counter, 50, 10);
  EXPECT_EQ(counter.GrabbedTime, &counter.t_max);
  TPrimitive support = Complete(1, 0, {10, 1, 60, 2});
  Grab(support, 62, 15);
  EXPECT_EQ(support.GrabbedPrice, &support.price_max);
  support.Deselect();
  EXPECT_EQ(support.GrabbedPrice, nullptr);
}

TEST_F(FigurePickingTest, DraggingReshapesOrMoves) {
  TPrimitive line = Complete(0, 0, {50, 10, 80, 19});
  Grab(line, 80, 19);
  line.MoveGrabbed({}, 70, 18);
  EXPECT_EQ(line.price_max, 70);
  EXPECT_EQ(line.t_max, 18);
  EXPECT_EQ(line.price_min, 50);
  // Shift: the whole line, the grabbed anchor landing on the pointer.
  line.MoveGrabbed({.Shift = true}, 75, 17);
  EXPECT_EQ(line.price_max, 75);
  EXPECT_EQ(line.t_max, 17);
  EXPECT_EQ(line.price_min, 55);
  EXPECT_EQ(line.t_min, 9);

  // Alt on a support line moves only its level.
  TPrimitive support = Complete(1, 0, {10, 1, 60, 2});
  Grab(support, 60, 5);
  support.MoveGrabbed({.Alt = true}, 65, 8);
  EXPECT_EQ(support.price_max, 65);
  EXPECT_EQ(support.price_min, 10);
  EXPECT_EQ(support.t_max, 2);

  // Locked figures and figures not grabbed stay.
  TPrimitive locked = Complete(0, 0, {50, 10, 80, 19});
  Grab(locked, 80, 19);
  locked.Locked = true;
  locked.MoveGrabbed({}, 1, 1);
  EXPECT_EQ(locked.price_max, 80);
  TPrimitive idle = Complete(0, 0, {50, 10, 80, 19});
  idle.MoveGrabbed({.Shift = true}, 1, 1);
  EXPECT_EQ(idle.price_min, 50);

  // Planetary lines without a loaded scale shift both times.
  TTime_Set history(10, DayInCenturies);
  TPrimitive planetary = Complete(13, 0, {50, 10, 80, 15});
  planetary.Owner = &history;
  Grab(planetary, 50, 10);
  planetary.MoveGrabbed({.Shift = true}, 55, 12);
  EXPECT_EQ(planetary.t_min, 12);
  EXPECT_EQ(planetary.t_max, 17);
  EXPECT_EQ(planetary.price_max, 85);
}

// A planetary-lines figure moved with Shift keeps the pair's planetary-time
// span between its anchors, on a scale whose pair moves unevenly.
TEST_F(FigurePickingTest, PlanetaryLinesKeepTheirSpanWhenMoved) {
  TPlanetaryRecord mars;
  mars.BodyA = mars.BodyB = 4;
  mars.Period = 687;
  for (int j = 1; j < kPlanetaryGridValues; ++j)
    mars.Values[static_cast<std::size_t>(j)] = 0.26 * j + 4e-6 * j * static_cast<double>(j);
  ASSERT_TRUE(WritePlanetaryCache(dir_.file(TPlanetary_T::MetricsCacheFileName()), {&mars, 1}));
  TPlanetary_T& scale = ProgramPlanetaryTime();
  scale = TPlanetary_T(TPlanetary_T::MetricsCacheFileName());
  scale.LoadCache();
  ASSERT_TRUE(scale.Loaded());

  TTime_Set history(10, DayInCenturies);
  TPrimitive f(13, 0, &history, 0);
  f.Pl_Time_Lines_Obj1 = f.Pl_Time_Lines_Obj2 = 4;
  f.price_min = 50, f.t_min = 1.0, f.price_max = 60, f.t_max = 1.01;
  f.ClickProceessed = 2;
  const double lon = PackedDMSToDecimal(history.DLongitude);
  const double lat = PackedDMSToDecimal(history.DLatitude);
  auto value = [&](double t) { return scale.PlanetaryTime(4, 4, lon, lat, t, 0); };
  const double span = value(f.t_max) - value(f.t_min);
  f.GrabbedPrice = &f.price_min;
  f.GrabbedTime = &f.t_min;
  f.MoveGrabbed({.Shift = true}, 52, 1.05);
  EXPECT_DOUBLE_EQ(f.t_min, 1.05);
  EXPECT_NEAR(value(f.t_max) - value(f.t_min), span, 1e-6);
  EXPECT_GT(std::fabs(f.t_max - 1.06), 1e-5);  // not a plain shift
  EXPECT_EQ(f.price_max, 62);
}

TEST_F(FigurePickingTest, PickingThroughThePriceHistory) {
  RegisterFigureServices();
  TTime_Set history(10, DayInCenturies);
  auto add = [&](double time) {
    auto f = std::make_unique<TPrimitive>(0, 0, &history, 0);
    f->price_min = 50, f->t_min = time, f->price_max = 10, f->t_max = 1;
    f->ClickProceessed = 2;
    TPrimitive* raw = f.get();
    history.AddPrimitive(std::move(f));
    return raw;
  };
  TPrimitive* first = add(10.3);  // 3 px right of the pointer at (100, 50)
  TPrimitive* second = add(9.5);  // 5 px left
  first->Locked = true;
  std::vector<std::string> offered;
  SetChooseFigureHook([&](const std::vector<std::string>& captions,
                          const std::vector<TPrimitiveAbstract*>& figures) {
    offered = captions;
    EXPECT_EQ(figures.size(), 2u);
    return 1;
  });
  // The history's panel: moments 0..20 across, price 100 at the top, 0 at
  // the bottom.
  TPrimitiveAbstract* picked = history.PickPrimitive(panel, 100, 0, 50, 0, 20, 100, 0);
  EXPECT_EQ(offered, (std::vector<std::string>{"[Locked] Trend Line", "Trend Line"}));
  ASSERT_EQ(picked, second);
  EXPECT_EQ(second->GrabbedPrice, &second->price_min);

  // Multi selection: both taken, each with its anchor, each dragged.
  std::vector<TPrimitiveAbstract*> near;
  first->Locked = false;
  history.PrimitivesNear(near, panel, 0, 100, 50, 0, 20, 100, 0);
  ASSERT_EQ(near.size(), 2u);
  for (TPrimitiveAbstract* f : near) static_cast<TPrimitive*>(f)->MoveGrabbed({}, 60, 11);
  EXPECT_EQ(first->price_min, 60);
  EXPECT_EQ(second->t_min, 11);
  SetChooseFigureHook(nullptr);
}

}  // namespace
}  // namespace pendrel
