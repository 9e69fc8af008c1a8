/*
 * Checks that the registered figure services create, name, write and read figures through the
 * abstract interface the price history uses, with dynamic_cast giving the tests access to the
 * concrete TPrimitive.
 */
#include "figures/figure_services.h"

#include <gtest/gtest.h>

#include "figures/primitive.h"
#include "foundation/files/settings_file.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

TEST(FigureServices, MakesAndNamesFiguresForTheHistory) {
  // The services are one program-wide pointer, and this plain TEST has no fixture, so the earlier
  // value is kept and set again at the end.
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
  // The suffix "(Bar)" goes with time bar 1, the last argument of Create.
  EXPECT_EQ(FigureServices()->Caption(*made), "Fibonacci expansion (Bar)");
  SetFigureServices(kept);
}

class FigureServicesFiles : public test::ProgramStateTest {};

TEST_F(FigureServicesFiles, StoreFiguresForTheHistory) {
  RegisterFigureServices();
  TTime_Set history(10, DayInCenturies);
  TPrimitive line(1, 0, &history, 0);
  line.price_max = 42;
  TSpecIniFile ini(dir_.file("task.ini"));
  FigureServices()->WriteIni(line, ini, "Primitive0");
  // Created as kind 0 on purpose: ReadIni has to turn it into the stored kind 1.
  std::unique_ptr<TPrimitiveAbstract> read = FigureServices()->Create(0, 0, history, 0);
  FigureServices()->ReadIni(*read, ini, "Primitive0", 1);
  const auto& figure = dynamic_cast<const TPrimitive&>(*read);
  EXPECT_EQ(figure.Kind, 1);
  EXPECT_EQ(figure.price_max, 42);
}

}  // namespace
}  // namespace pendrel
