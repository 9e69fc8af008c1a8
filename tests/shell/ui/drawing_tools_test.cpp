// The main window's drawing tools through their buttons and menus on an
// offscreen window over a small daily history: choosing and dropping a
// tool, the clicks that place a figure and hand it to the history, the
// figure menu, and the price-bar menu's presets on a straight-line
// planetary time scale.
#include <QAction>
#include <QButtonGroup>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "figures/primitive.h"
#include "figures/ui/charting_tool_window.h"
#include "foundation/files/program_files.h"
#include "main_window_fixture.h"
#include "price/history/price_history.h"
#include "shell/main_chart_cursor.h"
#include "shell/planetary_bar_cache.h"

namespace pendrel::test {
namespace {

class DrawingTools : public MainWindowTestBase {
 protected:
  // The shown window over 60 daily bars, painted once for its geometry.
  TForm1& Ready() {
    TForm1& w = ShownWithTable(60);
    w.PaintBoxM->resize(800, 500);
    QImage image(800, 500, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    w.PaintBoxMPaint(w.PaintBoxM, canvas);
    EXPECT_GT(w.PlotRect.Right - w.PlotRect.Left, 300);
    listener_.Heard.clear();
    return w;
  }
  QToolButton* Button(const char* name) {
    auto* b = window_->findChild<QToolButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  QAction* Item(const char* menu, const char* name) {
    auto* m = window_->findChild<QMenu*>(menu);
    QAction* a = m != nullptr ? m->findChild<QAction*>(name) : nullptr;
    EXPECT_NE(a, nullptr) << menu << " " << name;
    return a;
  }
  // A press at (x1, y1) dragged to a release at (x2, y2).
  void Drag(int x1, int y1, int x2, int y2) {
    TForm1& w = *window_;
    w.PaintBoxMMouseMove(Qt::NoButton, {}, x1, y1);
    w.PaintBoxMMouseDown(Qt::LeftButton, {}, x1, y1);
    w.PaintBoxMMouseMove(Qt::LeftButton, {}, x2, y2);
    w.PaintBoxMMouseUp(Qt::LeftButton, {}, x2, y2);
  }
  int Left() const { return window_->PlotRect.Left + 100; }
  int Right() const { return window_->PlotRect.Left + 300; }
  int Mid() const { return (window_->PlotRect.Top + window_->PlotRect.Bottom) / 2; }
  std::size_t Figures() const { return window_->BarTable().History().Primitives().size(); }
  TPrimitive& Figure(std::size_t i) const {
    return dynamic_cast<TPrimitive&>(*window_->BarTable().History().Primitives()[i]);
  }
  int Heard(int message) const {
    int n = 0;
    for (const auto& [m, a] : listener_.Heard) n += m == message;
    return n;
  }
  bool ModalShown() const {
    for (const platform::ShownDialog& d : dialogs_.Shown())
      if (d.kind == platform::DialogKind::Modal) return true;
    return false;
  }
  bool AllToolsUp() const { return window_->SpeedButton68->isChecked(); }

  TNoticeRecorder listener_;
};

TEST_F(DrawingTools, ToolButtonsChooseAndDropTheFigure) {
  TForm1& w = Ready();
  ASSERT_TRUE(AllToolsUp());
  EXPECT_TRUE(w.SpeedButton68->isHidden());
  QToolButton* trend = Button("SpeedButton31");
  trend->click();
  ASSERT_TRUE(w.FigureUnderConstruction);
  EXPECT_EQ(w.FigureUnderConstruction->Kind, 0);
  EXPECT_TRUE(w.FigureUnderConstruction->EditOnComplete);
  // Half drawn: the press placed the first point.
  w.PaintBoxMMouseMove(Qt::NoButton, {}, Left(), Mid());
  w.PaintBoxMMouseDown(Qt::LeftButton, {}, Left(), Mid());
  EXPECT_EQ(w.FigureUnderConstruction->ClickProceessed, 1);
  // A second tool drops it for a new figure of its own.
  QToolButton* fast_fib = Button("SpeedButton38A");
  fast_fib->click();
  EXPECT_FALSE(trend->isChecked());
  ASSERT_TRUE(w.FigureUnderConstruction);
  EXPECT_EQ(w.FigureUnderConstruction->Kind, 2);
  EXPECT_EQ(w.FigureUnderConstruction->ClickProceessed, 0);
  EXPECT_FALSE(w.FigureUnderConstruction->EditOnComplete);
  // Clicked again it goes up and the figure with it.
  fast_fib->click();
  EXPECT_TRUE(AllToolsUp());
  EXPECT_FALSE(w.FigureUnderConstruction);
  w.PaintBoxMMouseUp(Qt::LeftButton, {}, Left(), Mid());
  EXPECT_EQ(Figures(), 0u);
  // The core buttons are in the group too; the pointer releases
  // them.
  Button("SpeedButton32432")->click();
  ASSERT_TRUE(w.FigureUnderConstruction);
  EXPECT_EQ(w.FigureUnderConstruction->Kind, 7);
  w.SpeedButton5->click();
  EXPECT_TRUE(AllToolsUp());
  EXPECT_FALSE(w.FigureUnderConstruction);
}

TEST_F(DrawingTools, ClickOffTheChartAddsNoPoint) {
  TForm1& w = Ready();
  Button("SpeedButton31")->click();
  w.PaintBoxMMouseMove(Qt::NoButton, {}, Left(), Mid());
  // Figures take the pointer's own moment.
  MainChartCursor().PointerMoment = 1e10;
  w.PlaceFigurePoint(false, Left(), Mid());
  EXPECT_EQ(w.FigureUnderConstruction->ClickProceessed, 0);
  w.PaintBoxMMouseMove(Qt::NoButton, {}, Left(), Mid());
  MainChartCursor().Price = 1e10;
  w.PlaceFigurePoint(false, Left(), Mid());
  EXPECT_EQ(w.FigureUnderConstruction->ClickProceessed, 0);
}

TEST_F(DrawingTools, FinishedFiguresJoinTheHistory) {
  TForm1& w = Ready();
  // A trend line on one spot is dropped without its window.
  Button("SpeedButton31")->click();
  Drag(Left(), Mid(), Left(), Mid());
  EXPECT_FALSE(w.FigureUnderConstruction);
  EXPECT_EQ(Figures(), 0u);
  EXPECT_FALSE(ModalShown());
  EXPECT_TRUE(AllToolsUp());
  // A text on one spot goes through its window into the history.
  Button("SpeedButton43")->click();
  Drag(Left(), Mid(), Left(), Mid());
  EXPECT_TRUE(ModalShown());
  ASSERT_EQ(Figures(), 1u);
  EXPECT_EQ(Figure(0).Kind, 9);
  EXPECT_EQ(Heard(kFiguresChangedMessage), 1);
  EXPECT_TRUE(AllToolsUp());
  dialogs_.ClearShown();

  // A fast Fibonacci is in the list at its last point, without a window.
  Button("SpeedButton38A")->click();
  w.PaintBoxMMouseMove(Qt::NoButton, {}, Left(), Mid());
  // The pointer's own moment, not the bar's the read-outs show.
  const double moment = MainChartCursor().PointerMoment;
  Drag(Left(), Mid(), Right(), Mid() - 50);
  EXPECT_FALSE(ModalShown());
  ASSERT_EQ(Figures(), 2u);
  TPrimitive& fib = Figure(1);
  EXPECT_EQ(fib.Kind, 2);
  EXPECT_TRUE(fib.IsComplete());
  EXPECT_LT(fib.t_min, fib.t_max);
  EXPECT_LT(fib.price_min, fib.price_max);
  // Its first point the moment under the press, its price the row's.
  EXPECT_EQ(fib.t_min, moment);
  EXPECT_NEAR(fib.price_min, (w.ViewPriceLow + w.ViewPriceHigh) / 2,
              (w.ViewPriceHigh - w.ViewPriceLow) / 100);
  EXPECT_FALSE(w.FigureUnderConstruction);

  // The "Fibonacci" button's opens the window; "Cancel" there discards it.
  dialogs_.AnswerModal([](QWidget& form) {
    static_cast<TWW_Primitive&>(form).BitBtn2->click();
    return platform::mrCancel;
  });
  Button("SpeedButtonFib")->click();
  Drag(Left(), Mid(), Right(), Mid() - 50);
  EXPECT_TRUE(ModalShown());
  EXPECT_EQ(Figures(), 2u);
  EXPECT_FALSE(w.FigureUnderConstruction);
  EXPECT_TRUE(AllToolsUp());
  // OK keeps it.
  dialogs_.Answer(platform::mrOk);
  Button("SpeedButtonFib")->click();
  Drag(Left(), Mid(), Right(), Mid() - 50);
  EXPECT_EQ(Figures(), 3u);
}

TEST_F(DrawingTools, FigureMenusStartTheirFigures) {
  TForm1& w = Ready();
  QToolButton* trend = Button("SpeedButton31");
  // An opener releases the tools and offers its menu, some items off.
  trend->click();
  Button("SpeedButton50")->click();
  EXPECT_TRUE(AllToolsUp());
  EXPECT_FALSE(w.FigureUnderConstruction);
  auto* astro = w.findChild<QMenu*>("PopupMenu7");
  EXPECT_TRUE(astro->isVisible());
  for (const char* off : {"Astrodistance1", "N2DPlanetarywaveXplanetaryangleYprice1",
                          "PlanetaryFan1", "PlaetaryFanfreescale1"})
    EXPECT_FALSE(Item("PopupMenu7", off)->isEnabled()) << off;
  EXPECT_TRUE(Item("PopupMenu7", "PlanetaryFan2")->isEnabled());
  astro->hide();
  Button("SpeedButton66")->click();
  EXPECT_FALSE(Item("PopupMenu12", "Astrodistance1")->isEnabled());
  EXPECT_TRUE(Item("PopupMenu12", "Arrow1")->isEnabled());
  w.findChild<QMenu*>("PopupMenu12")->hide();

  // M: the tools released, the item's figure in progress.
  trend->click();
  Item("PopupMenu5", "Ellipse1")->trigger();
  EXPECT_FALSE(trend->isChecked());
  ASSERT_TRUE(w.FigureUnderConstruction);
  EXPECT_EQ(w.FigureUnderConstruction->Kind, 10);
  EXPECT_EQ(w.FigureUnderConstruction->Figure_Kind, 1);
  // P: as M once the scale is asked for.
  Item("PopupMenu7", "PlanetaryFan2")->trigger();
  ASSERT_TRUE(w.FigureUnderConstruction);
  EXPECT_EQ(w.FigureUnderConstruction->Kind, 24);
  // "AR (MESA) String" makes nothing and keeps the figure in progress.
  Item("PopupMenu10", "ARMESAstring1")->trigger();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().text, "Under construction!");
  ASSERT_TRUE(w.FigureUnderConstruction);
  EXPECT_EQ(w.FigureUnderConstruction->Kind, 24);
  // P+: a cancelled planet choice leaves no figure and every tool up.
  dialogs_.ClearShown();
  trend->click();
  Item("PopupMenu7", "PlanetaryEquidistantLines1")->trigger();
  EXPECT_TRUE(ModalShown());
  EXPECT_FALSE(w.FigureUnderConstruction);
  EXPECT_TRUE(AllToolsUp());
  // Confirmed, the figure waits for its clicks.
  dialogs_.Answer(platform::mrOk);
  Item("PopupMenu7", "AllPlanetaryReturns1")->trigger();
  ASSERT_TRUE(w.FigureUnderConstruction);
  EXPECT_EQ(w.FigureUnderConstruction->Kind, 13);
  EXPECT_EQ(w.FigureUnderConstruction->Cycle_Kind, 2);
}

TEST_F(DrawingTools, FigureMenuActsOnOneSelectedFigure) {
  TForm1& w = Ready();
  TTime_Set& h = w.BarTable().History();
  for (int i = 0; i < 2; ++i) {
    auto f = std::make_unique<TPrimitive>(0, 0, &h, 0);
    f->price_min = 95;
    f->price_max = 105;
    f->t_min = h.Bar(10 + i)->Moment;
    f->t_max = h.Bar(40)->Moment;
    f->ClickProceessed = 2;
    h.AddPrimitive(std::move(f));
  }
  // None or two selected: nothing.
  w.Yes1->trigger();
  w.SelectedFigures = {&Figure(0), &Figure(1)};
  w.Yes1->trigger();
  w.Delete1->trigger();
  EXPECT_FALSE(ModalShown());
  EXPECT_EQ(Figures(), 2u);
  // "Options" closed with OK keeps the figure, unselected.
  w.SelectedFigures = {&Figure(0)};
  dialogs_.Answer(platform::mrOk);
  w.Yes1->trigger();
  EXPECT_TRUE(ModalShown());
  EXPECT_EQ(Figures(), 2u);
  EXPECT_TRUE(w.SelectedFigures.empty());
  // Its "Delete" deletes it.
  w.SelectedFigures = {&Figure(0)};
  dialogs_.AnswerModal([](QWidget& form) {
    auto& tool = static_cast<TWW_Primitive&>(form);
    EXPECT_EQ(tool.BitBtn2->text().toStdString(), "Delete");
    tool.BitBtn2->click();
    return platform::mrCancel;
  });
  w.Yes1->trigger();
  EXPECT_EQ(Figures(), 1u);
  EXPECT_TRUE(w.SelectedFigures.empty());
  w.SelectedFigures = {&Figure(0)};
  listener_.Heard.clear();
  w.Delete1->trigger();
  EXPECT_EQ(Figures(), 0u);
  EXPECT_EQ(Heard(kFiguresChangedMessage), 1);
  EXPECT_TRUE(w.SelectedFigures.empty());
}

class PriceBars : public DrawingTools {
 protected:
  // The scale on straight lines, a new moon 2.3 days before the last bar.
  TForm1& WithScale() {
    TForm1& w = Ready();
    last_ = w.BarTable().History().LastBarTime;
    EXPECT_TRUE(WriteLinearPlanetaryCache(
        ProgramFilePath("") + TPlanetary_T::MetricsCacheFileName(), last_ - 2.3 * DayInCenturies));
    ProgramPlanetaryTime().LoadCache();
    EXPECT_TRUE(ProgramPlanetaryTime().Loaded());
    return w;
  }
  double DaysBack(double moment) const { return (last_ - moment) / DayInCenturies; }
  double last_ = 0;
};

TEST_F(PriceBars, PresetsStandOnTheChartAtOnce) {
  TForm1& w = WithScale();
  // "Price Bar" releases the tools and offers its menu.
  Button("SpeedButton31")->click();
  Button("SpeedButton73")->click();
  EXPECT_TRUE(AllToolsUp());
  EXPECT_TRUE(w.PopupMenu13->isVisible());
  w.PopupMenu13->hide();

  Item("PopupMenu13", "MoonPhasesBar1")->trigger();
  ASSERT_EQ(Figures(), 1u);
  EXPECT_EQ(Heard(kFiguresChangedMessage), 1);
  EXPECT_NEAR(DaysBack(Figure(0).t_min), 2.3, 1e-6);
  EXPECT_NEAR((Figure(0).t_max - Figure(0).t_min) / DayInCenturies, kLunationDays, 1e-6);

  // Two figures, each announced; the second a shade deeper and a quarter
  // long.
  Item("PopupMenu13", "MoonQuartersBars1")->trigger();
  ASSERT_EQ(Figures(), 3u);
  EXPECT_EQ(Heard(kFiguresChangedMessage), 3);
  EXPECT_EQ(Figure(1).Bar_Color_Plus, 0xD3FFD5);
  EXPECT_EQ(Figure(1).Cycle_Line_Style.PenColor, 0x808000);
  EXPECT_EQ(Figure(2).Bar_Color_Plus, 0xC4FFC6);
  EXPECT_EQ(Figure(2).Bar_Color_Minus, 0xC4C5FF);
  EXPECT_EQ(Figure(2).Cycle_Line_Style.PenColor, 0x0000FF);
  EXPECT_NEAR((Figure(2).t_max - Figure(2).t_min) / DayInCenturies, kLunationDays / 4, 1e-6);

  Item("PopupMenu13", "MonthlyWeeklyChart1")->trigger();
  ASSERT_EQ(Figures(), 5u);
  EXPECT_EQ(Figure(3).Cycle_Kind, 102);
  EXPECT_EQ(Figure(3).Cycle_Line_Style.PenColor, 0x808000);
  EXPECT_EQ(Figure(4).Cycle_Kind, 103);
  EXPECT_EQ(Figure(4).Bar_Color_Plus, 0xC4FFC6);
  EXPECT_EQ(Figure(4).Cycle_Line_Style.PenColor, 0x0000FF);

  // A daily history ignores the four intraday items; the Jupiter minute
  // bar works on any.
  for (const char* item : {"MoonDegreesbarforintradelessthan15bar1", "MoonPhaseDegreesBar1",
                           "Ascdegreesforintrday1", "MCdegreesforintradaywithbarlessthan1min1"})
    Item("PopupMenu13", item)->trigger();
  EXPECT_EQ(Figures(), 5u);
  Item("PopupMenu13", "Jupiter1minutebar1")->trigger();
  ASSERT_EQ(Figures(), 6u);
  EXPECT_EQ(Figure(5).Pl_Time_Lines_Obj1, 5);
  EXPECT_NEAR((Figure(5).t_max - Figure(5).t_min) / DayInCenturies, 1 / 60.0 / kJupiterPerDay,
              1e-6);
  // An intraday one takes them.
  w.BarTable().History().TimeTick = DayInCenturies / 96;
  Item("PopupMenu13", "MoonPhaseDegreesBar1")->trigger();
  EXPECT_EQ(Figures(), 7u);

  // "Time Bar" is placed with the mouse.
  Item("PopupMenu13", "imeBar1")->trigger();
  ASSERT_TRUE(w.FigureUnderConstruction);
  EXPECT_EQ(w.FigureUnderConstruction->Cycle_Kind, 101);
  EXPECT_EQ(Figures(), 7u);
}

TEST_F(PriceBars, WithoutACacheNothingIsSeeded) {
  TForm1& w = Ready();
  int asked = 0;
  PlanetaryTimeHooks().BuildMissingCache = [&asked] { ++asked; };
  // A cache written elsewhere makes the scale look for its own again.
  ASSERT_TRUE(WritePlanetaryCache(dir_.file("elsewhere.dat"), {}));
  Item("PopupMenu13", "MoonPhasesBar1")->trigger();
  Item("PopupMenu13", "SuninZodiacBars1")->trigger();
  EXPECT_EQ(Figures(), 0u);
  EXPECT_EQ(Heard(kFiguresChangedMessage), 0);
  EXPECT_EQ(asked, 1);
  // An empty history seeds nothing either.
  PlanetaryTimeHooks().BuildMissingCache = nullptr;
  w.BarTable().History().ClearBars();
  Item("PopupMenu13", "JupiterinDegreeBars1")->trigger();
  EXPECT_EQ(Figures(), 0u);
}

}  // namespace
}  // namespace pendrel::test
