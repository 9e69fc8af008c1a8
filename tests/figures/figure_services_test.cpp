#include "figures/figure_services.h"

#include <gtest/gtest.h>

#include "figures/primitive.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

TEST(FigureServices, MakesAndNamesFiguresForTheHistory) {
  TFigureServices* kept = FigureServices();
  RegisterFigureServices();
  ASSERT_NE(FigureServices(), nullptr);
  TTime_Set history(10, DayInCenturies);
  std::unique_ptr<TPrimitiveAbstract> made = FigureServices()->Create(2, 2, history, 1);
  const auto* figure = dynamic_cast<const TPrimitive*>(made.get());
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Owner, &history);
  EXPECT_EQ(figure->TimeBar, 1);
  EXPECT_EQ(figure->ClickCount, 3);
  EXPECT_TRUE(figure->Use);
  EXPECT_EQ(FigureServices()->Caption(*made), "Fibonacci expansion (Bar)");
  SetFigureServices(kept);
}

}  // namespace
}  // namespace pendrel
