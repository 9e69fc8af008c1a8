// The main chart's mouse on an offscreen window over a small daily history:
// clicks and drags, zoom, pan, the context menu, the figures within reach,
// the 45-degree guide, the delete icon and the status line.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/chart_selection.h"
#include "figures/primitive.h"
#include "figures/ui/charting_panel.h"
#include "foundation/text/number_text.h"
#include "main_window_fixture.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_cursor.h"
#include "shell/main_chart_gestures.h"
#include "shell/ui/info_windows.h"
#include "shell/ui/main_window_hooks.h"

namespace pendrel {
namespace {

// Keeps the numbers broadcast to every window.
class TListener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t) override {
    Heard.emplace_back(message, arg1);
    return false;
  }
  int Count(int message) const {
    int n = 0;
    for (const auto& [m, a] : Heard) n += m == message;
    return n;
  }
  std::vector<std::pair<int, std::intptr_t>> Heard;
};

// A model window holding the chart's mouse, as the planetary-picture time
// window does: it keeps what its three hooks were given.
class THookedModel : public TPredictorFormActiveMouse, public TChartMouseClient {
 public:
  struct TCall {
    char Kind;  // 'd' press, 'm' move, 'u' release
    Qt::MouseButton Button;
    int X;
    bool operator==(const TCall&) const = default;
  };
  void DrawProjection(platform::TCanvas&, const TRect&, const TRect&, bool, bool) override {}
  void ChartMouseDown(Qt::MouseButton b, Qt::KeyboardModifiers, int x, int) override {
    Calls.push_back({'d', b, x});
  }
  void ChartMouseUp(Qt::MouseButton b, Qt::KeyboardModifiers, int x, int) override {
    Calls.push_back({'u', b, x});
  }
  void ChartMouseMove(Qt::MouseButton b, Qt::KeyboardModifiers, int x, int) override {
    Calls.push_back({'m', b, x});
  }
  std::vector<TCall> Calls;
};

class ChartMouseTest : public test::MainWindowTestBase {
 protected:
  static constexpr int kBars = 60;
  // A shown window over 60 daily bars, the table spanning them with one
  // bar each and calculated, the chart painted once for its geometry.
  TForm1& Ready() {
    TForm1& w = Shown();
    LoadHistory(kBars);
    TTime_Set& h = w.BarTable().History();
    w.BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime);
    w.BarTable().Reallocate(kBars);
    w.BarTable().BarsFilled = true;
    w.BarCount = kBars;
    w.ViewLastSlot = kBars;
    Paint(w);
    MainWindowHooks().SendChartToCompanion = [this](TForm1&) { ++companion_; };
    return w;
  }
  void Paint(TForm1& w) {
    w.PaintBoxM->resize(800, 500);
    QImage image(800, 500, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    w.PaintBoxMPaint(w.PaintBoxM, canvas);
    ASSERT_GT(w.PlotRect.Right - w.PlotRect.Left, 300);
  }
  // The x in the middle of table bar b in the time view.
  int XOfBar(const TForm1& w, int b) const {
    const TFindDynamic& t = w.BarTable();
    const double moment =
        t.FirstMoment() + (b - 0.5) * (t.LastMoment() - t.FirstMoment()) / t.BarCount();
    return static_cast<int>(std::lround(
        w.PlotRect.Left + (moment - w.ViewFirstMoment) * (w.PlotRect.Right - w.PlotRect.Left) /
                              (w.ViewLastMoment - w.ViewFirstMoment)));
  }
  int MidY(const TForm1& w) const { return (w.PlotRect.Top + w.PlotRect.Bottom) / 2; }
  void Drag(TForm1& w, Qt::MouseButton button, int x1, int x2, int y) {
    w.PaintBoxMMouseMove(Qt::NoButton, {}, x1, y);
    w.PaintBoxMMouseDown(button, {}, x1, y);
    w.PaintBoxMMouseMove(button, {}, (x1 + x2) / 2, y);
    w.PaintBoxMMouseMove(button, {}, x2, y);
    w.PaintBoxMMouseUp(button, {}, x2, y);
  }

  int companion_ = 0;
};

TEST_F(ChartMouseTest, FourPixelsAreAClickFiveADragOfBars) {
  TForm1& w = Ready();
  const int y = MidY(w);
  const int x = XOfBar(w, 20);
  Drag(w, Qt::LeftButton, x, x + 4, y);
  TChartSelection& s = ProgramChartSelection();
  ASSERT_LT(s.Moment, 1e10);
  EXPECT_NEAR(
      s.Moment,
      PixelToAxis(x + 4, w.PlotRect.Left, w.PlotRect.Right, w.ViewFirstMoment, w.ViewLastMoment),
      1e-12);
  EXPECT_EQ(s.Index, w.BarTable().NearestBarOfTime(s.Moment));
  EXPECT_EQ(companion_, 1);  // 2348 reached the window

  Drag(w, Qt::LeftButton, XOfBar(w, 30), XOfBar(w, 30) + 5, y);
  EXPECT_GE(s.Moment, 1e10);
  EXPECT_EQ(s.FirstBar, 30);
  EXPECT_EQ(s.LastBar, w.BarTable().BarOfTimeClamped(
                           PixelToAxis(XOfBar(w, 30) + 5, w.PlotRect.Left, w.PlotRect.Right,
                                       w.ViewFirstMoment, w.ViewLastMoment)));
  EXPECT_EQ(companion_, 2);
  // Reversed, the range is put in order; the view never moved.
  Drag(w, Qt::LeftButton, XOfBar(w, 40), XOfBar(w, 25), y);
  EXPECT_EQ(s.FirstBar, 25);
  EXPECT_EQ(s.LastBar, 40);
  EXPECT_EQ(w.ViewFirstSlot, 1);
  EXPECT_EQ(w.ViewLastSlot, kBars);
  // Without a calculated table a click selects nothing.
  w.BarTable().BarsFilled = false;
  s = TChartSelection{};
  Drag(w, Qt::LeftButton, x, x, y);
  EXPECT_GE(s.Moment, 1e10);
}

TEST_F(ChartMouseTest, MagnifyZoomNeedsTwoStepsAndOnlyTheTimeViewRemembers) {
  TForm1& w = Ready();
  w.SpeedButton6->setChecked(true);
  EXPECT_FALSE(w.SpeedButton5->isChecked());
  const int y = MidY(w);
  Drag(w, Qt::LeftButton, XOfBar(w, 10), XOfBar(w, 11), y);
  EXPECT_EQ(w.ViewFirstSlot, 1);
  EXPECT_EQ(w.ViewLastSlot, kBars);
  EXPECT_EQ(w.IntervalStack.Count(), 0);
  // The band was drawn and is gone after the release.
  QWidget* band = w.PaintBoxM->findChild<QWidget*>("RubberBand");
  ASSERT_NE(band, nullptr);
  EXPECT_FALSE(band->isVisible());

  // While dragging, the band inverts the chart's pixels along its edge.
  const QImage before = w.PaintBoxM->grab().toImage();
  const int x1 = XOfBar(w, 12), x2 = XOfBar(w, 10);
  w.PaintBoxMMouseDown(Qt::LeftButton, {}, x1, y - 40);
  w.PaintBoxMMouseMove(Qt::LeftButton, {}, x2, y + 40);
  EXPECT_TRUE(band->isVisible());
  EXPECT_EQ(w.RubberBandShown, 1);
  const QImage during = w.PaintBoxM->grab().toImage();
  const QRgb under = before.pixel(x1, y), over = during.pixel(x1, y);
  EXPECT_EQ(over & 0xFFFFFF, ~under & 0xFFFFFF);
  EXPECT_EQ(during.pixel((x1 + x2) / 2, y), before.pixel((x1 + x2) / 2, y));
  w.PaintBoxMMouseUp(Qt::LeftButton, {}, x2, y + 40);
  EXPECT_EQ(w.ViewFirstSlot, 10);
  EXPECT_EQ(w.ViewLastSlot, 12);
  EXPECT_DOUBLE_EQ(w.ViewFirstMoment, w.BarTable().TimeOfBar(10));
  EXPECT_DOUBLE_EQ(w.ViewLastMoment, w.BarTable().TimeOfBar(12));
  ASSERT_EQ(w.IntervalStack.Count(), 1);
  EXPECT_EQ(w.IntervalStack.Item(0).First, 1);
  EXPECT_EQ(w.IntervalStack.Item(0).Last, kBars);
  // Two axis positions are fewer than four: the last moves four on.
  EXPECT_EQ(w.ViewFirstIndex, 10);
  EXPECT_EQ(w.ViewLastIndex, 16);

  // The bar view zooms over axis entries and pushes nothing.
  LoadHistory(kBars);
  w.ViewMode = 1;
  Paint(w);
  const auto x_of_entry = [&](int e) {
    return static_cast<int>(std::lround(
        w.PlotRect.Left + (e - w.ViewFirstIndex) * (w.PlotRect.Right - w.PlotRect.Left) /
                              double(w.ViewLastIndex - w.ViewFirstIndex)));
  };
  Drag(w, Qt::LeftButton, x_of_entry(20), x_of_entry(30), y);
  EXPECT_EQ(w.ViewFirstIndex, 20);
  EXPECT_EQ(w.ViewLastIndex, 30);
  EXPECT_EQ(w.IntervalStack.Count(), 1);
}

TEST_F(ChartMouseTest, RightDragZoomsRightClickOpensTheChartMenu) {
  TForm1& w = Ready();
  ASSERT_TRUE(w.SpeedButton5->isChecked());
  const int y = MidY(w);
  Drag(w, Qt::RightButton, XOfBar(w, 40), XOfBar(w, 50), y);
  EXPECT_EQ(w.ViewFirstSlot, 40);
  EXPECT_EQ(w.ViewLastSlot, 50);
  EXPECT_EQ(w.IntervalStack.Count(), 1);
  EXPECT_FALSE(w.PopupMenu8->isVisible());

  // A right click: the LBC candidate is the cursor's moment, the menu opens.
  const int x = (w.PlotRect.Left + w.PlotRect.Right) / 2;
  Drag(w, Qt::RightButton, x, x + 2, y);
  EXPECT_TRUE(w.PopupMenu8->isVisible());
  EXPECT_EQ(w.PressPoint.X, kNoPress);
  EXPECT_NEAR(w.LbcCandidate, MainChartCursor().Moment, 1e-12);
  const std::string caption = platform::FromQt(w.SetLBCat1->text());
  EXPECT_EQ(caption.rfind("Set LBC at ", 0), 0u);
  EXPECT_GT(caption.size(), std::string("Set LBC at ").size());
  EXPECT_FALSE(w.ShowAllULEitems1->isEnabled());
  EXPECT_TRUE(w.ModelfromULElibraryandCalculate1->isEnabled());
  EXPECT_FALSE(w.ULEtoStrtegy1->isEnabled());
  w.PopupMenu8->hide();
  EXPECT_EQ(w.ViewFirstSlot, 40);
}

TEST_F(ChartMouseTest, PanKeepsThePressedMomentUnderThePointerAndStopsAtTheEnds) {
  TForm1& w = Ready();
  w.ViewFirstSlot = 20;
  w.ViewLastSlot = 40;
  w.ViewFirstMoment = w.BarTable().TimeOfBar(20);
  w.ViewLastMoment = w.BarTable().TimeOfBar(40);
  Paint(w);
  const int y = MidY(w);
  const int x = (w.PlotRect.Left + w.PlotRect.Right) / 2;
  const double step = (w.PlotRect.Right - w.PlotRect.Left) / 20.0;
  w.PaintBoxMMouseDown(Qt::LeftButton, {}, x, y);
  w.PaintBoxMMouseMove(Qt::LeftButton, {}, x + static_cast<int>(std::lround(5 * step)), y);
  EXPECT_EQ(w.ViewFirstSlot, 15);
  EXPECT_EQ(w.ViewLastSlot, 35);
  EXPECT_DOUBLE_EQ(w.ViewFirstMoment, w.BarTable().TimeOfBar(15));
  // 25 bars to the right would show time before the first bar.
  w.PaintBoxMMouseMove(Qt::LeftButton, {}, x + static_cast<int>(std::lround(25 * step)), y);
  EXPECT_EQ(w.ViewFirstSlot, 15);
  EXPECT_EQ(w.ViewLastSlot, 35);
  w.PaintBoxMMouseUp(Qt::LeftButton, {}, x, y);
  EXPECT_EQ(w.IntervalStack.Count(), 0);
  // A view with no moments is not panned.
  w.ViewFirstMoment = w.ViewLastMoment = 1e10;
  w.PaintBoxMMouseDown(Qt::LeftButton, {}, x, y);
  w.PaintBoxMMouseMove(Qt::LeftButton, {}, x + 100, y);
  w.PaintBoxMMouseUp(Qt::LeftButton, {}, x + 100, y);
  EXPECT_EQ(w.ViewFirstSlot, 15);
  EXPECT_GE(w.ViewFirstMoment, 1e10);
}

TEST_F(ChartMouseTest, MinimumViewWidthGrowsAtTheEndThenTheStartAndTellsTheWindows) {
  TForm1& w = Ready();
  TListener listener;
  const int entries = w.BarTable().History().TimeAxis.Count();
  w.ViewFirstIndex = entries - 3;
  w.ViewLastIndex = entries - 1;
  w.EnsureMinViewWidth();
  EXPECT_EQ(w.ViewLastIndex, entries - 1);
  EXPECT_EQ(w.ViewFirstIndex, entries - 7);
  EXPECT_EQ(listener.Count(1434), 1);
}

class ChartFigureTest : public ChartMouseTest {
 protected:
  // A trend line whose first anchor lies on pixel (x, y) of the chart.
  TPrimitive& AddLine(TForm1& w, int x, int y) {
    TTime_Set& h = w.BarTable().History();
    auto f = std::make_unique<TPrimitive>(0, 0, &h, 0);
    f->AnchorTime(1) =
        PixelToAxis(x, w.PlotRect.Left, w.PlotRect.Right, w.ViewFirstMoment, w.ViewLastMoment);
    f->AnchorPrice(1) = Price(w, y);
    f->AnchorTime(2) = w.ViewLastMoment;
    f->AnchorPrice(2) = Price(w, w.PlotRect.Top + 5);
    f->ClickProceessed = f->ClickCount;
    TPrimitive& line = *f;
    h.AddPrimitive(std::move(f));
    return line;
  }
  static double Price(const TForm1& w, int y) {
    return PixelToPrice(y, w.PlotRect.Top, w.PlotRect.Bottom, w.ViewPriceHigh, w.ViewPriceLow);
  }
};

TEST_F(ChartFigureTest, AFigureNinePixelsAwayIsGrabbedTenIsNot) {
  TForm1& w = Ready();
  const int x = w.PlotRect.Left + 100, y = MidY(w);
  AddLine(w, x, y);
  w.SpeedButtonPrimiteveEdit->setChecked(true);
  struct Case {
    int dx;
    std::size_t grabbed;
  } cases[] = {{9, 1}, {10, 0}, {-9, 1}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    w.PaintBoxMMouseDown(Qt::LeftButton, {}, x + c.dx, y);
    EXPECT_EQ(w.SelectedFigures.size(), c.grabbed);
    // Grabbing stops the pan.
    EXPECT_EQ(w.PressAnchor >= 1e10, c.grabbed == 1);
    w.PaintBoxMMouseUp(Qt::LeftButton, {}, x + c.dx, y);
    EXPECT_TRUE(w.SelectedFigures.empty());
  }
}

TEST_F(ChartFigureTest, OnlyAnUnlockedFigureDraggedOntoTheDeleteIconGoes) {
  TForm1& w = Ready();
  const int x = w.PlotRect.Left + 100, y = MidY(w);
  TTime_Set& h = w.BarTable().History();
  AddLine(w, x, y).Locked = true;
  w.SpeedButtonPrimiteveEdit->setChecked(true);
  const int bottom = w.PaintBoxM->height();
  for (const bool locked : {true, false}) {
    SCOPED_TRACE(locked);
    w.PaintBoxMMouseMove(Qt::NoButton, {}, x, y);
    w.PaintBoxMMouseDown(Qt::LeftButton, {}, x, y);
    ASSERT_EQ(w.SelectedFigures.size(), 1u);
    w.PaintBoxMMouseMove(Qt::LeftButton, {}, 5, bottom - 5);
    EXPECT_EQ(h.Primitives().size(), locked ? 1u : 0u);
    w.PaintBoxMMouseUp(Qt::LeftButton, {}, 5, bottom - 5);
    if (locked) dynamic_cast<TPrimitive&>(*h.Primitives()[0]).Locked = false;
  }
}

TEST_F(ChartFigureTest, WithFortyFiveDegreesTheSecondPointFollowsTheDiagonal) {
  TForm1& w = Ready();
  TTime_Set& h = w.BarTable().History();
  const int x1 = w.PlotRect.Left + 100, y1 = MidY(w);
  w.FigureUnderConstruction = std::make_unique<TPrimitive>(0, 0, &h, 0);
  TPrimitive& f = *w.FigureUnderConstruction;
  f.AnchorTime(1) =
      PixelToAxis(x1, w.PlotRect.Left, w.PlotRect.Right, w.ViewFirstMoment, w.ViewLastMoment);
  f.AnchorPrice(1) = Price(w, y1);
  f.ClickProceessed = 1;
  w.ChartingPanel()->SpeedButton10->click();
  ASSERT_EQ(w.ChartingPanel()->DrawingMode(), TDrawingMode::Up45);
  // The cursor is known from a first move.
  w.PaintBoxMMouseMove(Qt::NoButton, {}, x1 + 10, y1 + 50);
  w.PaintBoxMMouseMove(Qt::NoButton, {}, x1 + 60, y1 + 50);
  EXPECT_NEAR(f.AnchorPrice(2), Price(w, y1 - 60), 1e-9);
  EXPECT_NEAR(
      f.AnchorTime(2),
      PixelToAxis(x1 + 60, w.PlotRect.Left, w.PlotRect.Right, w.ViewFirstMoment, w.ViewLastMoment),
      1e-12);
  // Drawn freely it follows the pointer.
  w.ChartingPanel()->SpeedButton9->click();
  w.PaintBoxMMouseMove(Qt::NoButton, {}, x1 + 60, y1 + 50);
  EXPECT_NEAR(f.AnchorPrice(2), Price(w, y1 + 50), 1e-9);
}

TEST_F(ChartMouseTest, StatusLineTellsTrainingTestingAndForecasting) {
  TForm1& w = Ready();
  TTime_Set& h = w.BarTable().History();
  // The view runs ten days past the last bar.
  w.ViewLastMoment = h.LastBarTime + 10 * DayInCenturies;
  Paint(w);
  const int y = MidY(w);
  const auto at = [&](double moment) {
    return static_cast<int>(std::lround(
        w.PlotRect.Left + (moment - w.ViewFirstMoment) * (w.PlotRect.Right - w.PlotRect.Left) /
                              (w.ViewLastMoment - w.ViewFirstMoment)));
  };
  const auto panel0 = [&] { return platform::FromQt(w.StatusPanels[0]->text()); };
  const auto ends = [](const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  };
  w.LbcProfile()->SetLbc(1e10);
  for (const double m : {h.FirstBarTime + DayInCenturies, h.LastBarTime + 5 * DayInCenturies}) {
    w.PaintBoxMMouseMove(Qt::NoButton, {}, at(m), y);
    EXPECT_TRUE(ends(panel0(), "  Training")) << panel0();
    EXPECT_EQ(w.StatusBarTag, 0xFF0000u);
  }
  w.LbcProfile()->SetLbc(h.FirstBarTime + 30 * DayInCenturies);
  w.PaintBoxMMouseMove(Qt::NoButton, {}, at(h.FirstBarTime + 40 * DayInCenturies), y);
  EXPECT_TRUE(ends(panel0(), "  Testing")) << panel0();
  EXPECT_EQ(w.StatusBarTag, 0x0000FFu);
  EXPECT_EQ(platform::FromQt(w.StatusPanels[1]->text()).rfind("LBC: ", 0), 0u);
  EXPECT_EQ(platform::FromQt(w.StatusPanels[2]->text()).rfind("Last: ", 0), 0u);
  w.PaintBoxMMouseMove(Qt::NoButton, {}, at(h.LastBarTime + 5 * DayInCenturies), y);
  EXPECT_TRUE(ends(panel0(), " Forecasting")) << panel0();
  EXPECT_EQ(w.StatusBarTag, 0xFF00FFu);
  // With the LBC set on a calculated table the cross hair follows.
  EXPECT_NE(w.CursorLines.X, kNoCursorLine);
  // Outside the price panel the price is unknown.
  w.PaintBoxMMouseMove(Qt::NoButton, {}, at(h.LastBarTime), w.PlotRect.Bottom + 3);
  EXPECT_GE(MainChartCursor().Price, 1e10);
  EXPECT_LT(MainChartCursor().Moment, 1e10);
}

TEST_F(ChartMouseTest, TheToolkitsEventsReachTheHandlersAndTheTimeStripHoldsTheShift) {
  TForm1& w = Ready();
  w.resize(1000, 700);
  QCoreApplication::processEvents();
  Paint(w);
  const int y = MidY(w);
  const int x = XOfBar(w, 20);
  QTest::mouseMove(w.PaintBoxM, QPoint(x, y));
  QTest::mouseClick(w.PaintBoxM, Qt::LeftButton, {}, QPoint(x, y));
  EXPECT_LT(ProgramChartSelection().Moment, 1e10);
  EXPECT_EQ(ProgramChartSelection().Index,
            w.BarTable().NearestBarOfTime(ProgramChartSelection().Moment));
  // Below the price panel: the shift buttons are held until the release.
  const int strip = w.PlotRect.Bottom + 2;
  w.PaintBoxMMouseDown(Qt::LeftButton, {}, w.PlotRect.Right - 10, strip);
  EXPECT_TRUE(w.SpeedButton10->isDown());
  EXPECT_FALSE(w.SpeedButton11->isDown());
  w.PaintBoxMMouseUp(Qt::LeftButton, {}, w.PlotRect.Right - 10, strip);
  EXPECT_FALSE(w.SpeedButton10->isDown());
  w.PaintBoxMMouseDown(Qt::LeftButton, {}, w.PlotRect.Left + 10, strip);
  EXPECT_TRUE(w.SpeedButton11->isDown());
  w.PaintBoxMMouseUp(Qt::LeftButton, {}, w.PlotRect.Left + 10, strip);
}

TEST_F(ChartMouseTest, TheLbcToolPlacesTheBorderWithinTheHistory) {
  TForm1& w = Ready();
  TListener listener;
  w.SpeedButton100->setChecked(true);
  EXPECT_FALSE(w.SpeedButton5->isChecked());
  const int y = MidY(w);
  Drag(w, Qt::LeftButton, XOfBar(w, 30), XOfBar(w, 30), y);
  // The border stands on the bar drawn under the press.
  const double pressed = PixelToAxis(XOfBar(w, 30), w.PlotRect.Left, w.PlotRect.Right,
                                     w.ViewFirstMoment, w.ViewLastMoment);
  const TTime_Set& h = w.BarTable().History();
  EXPECT_EQ(w.LbcProfile()->Lbc(), h.Bar(h.BarIndexAtTime(0, pressed))->Moment);
  EXPECT_EQ(listener.Count(1374), 1);
  // No selection by this tool.
  EXPECT_EQ(companion_, 0);
}

TEST_F(ChartMouseTest, AWindowHoldingTheMouseSeesTheHeldButtonAndTheChartStaysPut) {
  TForm1& w = Ready();
  w.ViewFirstSlot = 20;
  w.ViewLastSlot = 40;
  w.ViewFirstMoment = w.BarTable().TimeOfBar(20);
  w.ViewLastMoment = w.BarTable().TimeOfBar(40);
  Paint(w);
  auto* model = CreateModelWindow<THookedModel>(w.ModelWindowLinks());
  models_.emplace_back(model);
  platform::SendUserMessage(&w, kModelWindowMessage, kTakeMouseCode,
                            reinterpret_cast<std::intptr_t>(model));
  ASSERT_TRUE(w.MouseMoveHook);
  const int y = MidY(w);
  const int x = (w.PlotRect.Left + w.PlotRect.Right) / 2;
  w.PaintBoxMMouseMove(Qt::NoButton, {}, x, y);
  w.PaintBoxMMouseDown(Qt::LeftButton, {}, x, y);
  w.PaintBoxMMouseMove(Qt::LeftButton, {}, x + 60, y);
  w.PaintBoxMMouseMove(Qt::LeftButton, {}, x + 80, y);
  w.PaintBoxMMouseUp(Qt::LeftButton, {}, x + 80, y);
  using C = THookedModel::TCall;
  EXPECT_EQ(model->Calls, (std::vector<C>{{'m', Qt::NoButton, x},
                                          {'d', Qt::LeftButton, x},
                                          {'m', Qt::LeftButton, x + 60},
                                          {'m', Qt::LeftButton, x + 80},
                                          {'u', Qt::LeftButton, x + 80}}));
  // The drag belonged to the window: the chart did not pan.
  EXPECT_EQ(w.ViewFirstSlot, 20);
  EXPECT_EQ(w.ViewLastSlot, 40);
  // A move with only the right button held (pressed off the chart) reports it.
  model->Calls.clear();
  w.PaintBoxMMouseMove(Qt::RightButton, {}, x + 10, y);
  EXPECT_EQ(model->Calls, (std::vector<C>{{'m', Qt::RightButton, x + 10}}));
}

TEST_F(ChartMouseTest, BarViewClicksSelectTheMomentDragsTheBarsOfTheEntries) {
  TForm1& w = Ready();
  w.ViewMode = 1;
  Paint(w);
  const TTime_Set& h = w.BarTable().History();
  const int entries = h.TimeAxis.Count();
  ASSERT_GT(entries, 5);
  const auto x_of_entry = [&](int e) {
    return static_cast<int>(std::lround(
        w.PlotRect.Left + (e - w.ViewFirstIndex) * (w.PlotRect.Right - w.PlotRect.Left) /
                              double(w.ViewLastIndex - w.ViewFirstIndex)));
  };
  const int y = MidY(w);
  TChartSelection& s = ProgramChartSelection();
  // A click: the moment under the pointer and its nearest bar.
  Drag(w, Qt::LeftButton, x_of_entry(20), x_of_entry(20) + 3, y);
  ASSERT_LT(s.Moment, 1e10);
  EXPECT_NEAR(s.Moment, MainChartCursor().PointerMoment, 1e-12);
  EXPECT_EQ(s.Index, w.BarTable().NearestBarOfTime(s.Moment));
  EXPECT_EQ(companion_, 1);
  // A drag, reversed: the table bars of the two entries, in order.
  Drag(w, Qt::LeftButton, x_of_entry(35), x_of_entry(12), y);
  EXPECT_GE(s.Moment, 1e10);
  EXPECT_EQ(s.FirstBar, w.BarTable().BarOfTimeClamped(h.TimeAxis.Get(12)));
  EXPECT_EQ(s.LastBar, w.BarTable().BarOfTimeClamped(h.TimeAxis.Get(35)));
  EXPECT_LT(s.FirstBar, s.LastBar);
  EXPECT_EQ(companion_, 2);
  // Dragged past the last entry: held to the axis.
  Drag(w, Qt::LeftButton, x_of_entry(50), w.PlotRect.Right + 40, y);
  EXPECT_EQ(s.LastBar, w.BarTable().BarOfTimeClamped(h.TimeAxis.Get(entries - 1)));
  // The bar view never moved.
  EXPECT_EQ(w.ViewFirstIndex, 1);
  EXPECT_EQ(w.ViewLastIndex, entries - 1);
}

// The read-outs that take the pointer's moment to a bar, over a daily
// history whose bars stand at 09:30 of the exchange (14:30 UT) on weekdays:
// the price details window, the Info window, the status line with its LBC,
// the date label on the chart and the chart menu's "Set LBC at".
class ChartReadoutTest : public ChartMouseTest {
 protected:
  static constexpr int kWeekdays = 25;
  // Weekday bars from Monday 2 October 2000, each with its own close, the
  // axis two bars past the last; the time view reaches three days past it.
  TForm1& ReadyWeekdays() {
    TForm1& w = Shown();
    TTime_Set& h = w.BarTable().History();
    h.TimeTick = DayInCenturies;
    h.StandardOffset = -5;
    for (int day = 0, n = 0; n < kWeekdays; ++day) {
      const double moment = DateToCenturies(2000, 10, 2, 14.5) + day * DayInCenturies;
      if (day % 7 >= 5) continue;
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = moment;
      const double close = 36 + 0.25 * n;
      bar->Fields[kOpen] = close - 0.5;
      bar->Fields[kHigh] = close + 1;
      bar->Fields[kLow] = close - 1;
      bar->Fields[kClose] = close;
      bar->Fields[kVolume] = 1000 + n;
      EXPECT_TRUE(h.AddBar(std::move(bar)));
      ++n;
    }
    h.FieldNames = {"Open", "High", "Low", "Close", "Volume"};
    h.ComputeTimeRange();
    h.BuildTimeAxis(h.LastBarTime + 2 * DayInCenturies);
    ComputeFieldRanges(h);
    h.Loaded = true;
    h.ShownSlots.reset();
    h.ShownSlots.set(kClose);
    w.BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime);
    w.BarTable().Reallocate(kWeekdays);
    w.BarTable().BarsFilled = true;
    w.BarCount = kWeekdays;
    w.ViewFirstSlot = 1;
    w.ViewLastSlot = kWeekdays;
    w.ViewFirstMoment = h.FirstBarTime;
    w.ViewLastMoment = h.LastBarTime + 3 * DayInCenturies;
    w.ViewFirstIndex = 1;
    w.ViewLastIndex = h.TimeAxis.Count() - 1;
    w.LbcProfile()->SetLbcPercent(85);
    w.DataPointer1->setChecked(true);
    Paint(w);
    // The date label shows once the pointer has a moment and the chart has
    // been painted with it.
    w.PaintBoxMMouseMove(Qt::NoButton, {}, (w.PlotRect.Left + w.PlotRect.Right) / 2, MidY(w));
    Paint(w);
    return w;
  }
  // The x of a moment (time view) or of an axis position (bar view).
  int XOf(const TForm1& w, double at) const {
    const bool bars = w.ViewMode == 1;
    const double first = bars ? w.ViewFirstIndex : w.ViewFirstMoment;
    const double last = bars ? w.ViewLastIndex : w.ViewLastMoment;
    return static_cast<int>(std::lround(
        w.PlotRect.Left + (at - first) * (w.PlotRect.Right - w.PlotRect.Left) / (last - first)));
  }
  static std::string Text(const QLabel& label) { return platform::FromQt(label.text()); }
};

TEST_F(ChartReadoutTest, EveryBarsColumnNamesThatBarInEveryReadout) {
  TForm1& w = ReadyWeekdays();
  const TTime_Set& h = w.BarTable().History();
  std::unique_ptr<RUR_S18> details(ShowPriceDataInformation(w.BarTable(), QFont()));
  details->setAttribute(Qt::WA_DeleteOnClose, false);
  ShowCurrentInformation();
  TWW_Current_Info& info = CurrentInfoWindow();
  const int y = MidY(w);
  const auto cell = [&](int row) {
    const QTableWidgetItem* item = details->StringGrid1->item(row, 1);
    return item != nullptr ? platform::FromQt(item->text()) : std::string();
  };
  for (const int mode : {0, 1}) {
    w.ViewMode = mode;
    Paint(w);
    // Each bar's column, the pixels 0.45 of a column to either side of its
    // middle and the middle itself.
    const double column = mode == 1 ? 1.0 : DayInCenturies;
    const double half = std::abs(XOf(w, column) - XOf(w, 0)) * 0.45;
    ASSERT_GT(half, 3) << "columns wide enough to point into";
    for (int b = 1; b <= kWeekdays; ++b) {
      const TSingle_Time_Set& bar = *h.Bar(b);
      const int middle = XOf(w, mode == 1 ? b : bar.Moment);
      for (const int x :
           {middle - static_cast<int>(half), middle, middle + static_cast<int>(half)}) {
        if (x < w.PlotRect.Left || x > w.PlotRect.Right) continue;
        SCOPED_TRACE(testing::Message()
                     << (mode == 1 ? "bar view" : "time view") << ", bar " << b << ", x " << x);
        w.PaintBoxMMouseMove(Qt::NoButton, {}, x, y);
        EXPECT_EQ(MainChartCursor().Moment, bar.Moment);
        // The price details: the bar's values under the bar's date.
        EXPECT_EQ(cell(4), FloatToStrPoint(bar.Fields[kClose]));
        EXPECT_EQ(cell(5), FloatToStrPoint(bar.Fields[kVolume]));
        std::string date;
        h.FormatTime(0, false, bar.Moment, false, date);
        EXPECT_EQ(Text(*details->Panel3), date);
        // The status line and the date label: the date alone, no time of
        // day; the Info window the bar's moment.
        std::string status;
        h.TimeToText(1, false, bar.Moment, true, true, true, status);
        EXPECT_EQ(Text(*w.StatusPanels[0]).rfind(status, 0), 0u) << Text(*w.StatusPanels[0]);
        EXPECT_EQ(Text(*w.StatusPanels[0]).find(':'), std::string::npos);
        EXPECT_EQ(Text(*w.StaticTextDataPointer), date);
        EXPECT_EQ(Text(*info.Panel1), Text(*w.StatusPanels[0]));
        EXPECT_EQ(info.Moment, bar.Moment);
      }
    }
  }
  // The LBC at 85 per cent lies between two bars: its read-out is a date.
  EXPECT_EQ(Text(*w.StatusPanels[1]).find(':', 4), std::string::npos) << Text(*w.StatusPanels[1]);

  // A right click over a bar offers the LBC at that bar.
  w.ViewMode = 0;
  Paint(w);
  const double fifth = h.Bar(5)->Moment;
  const int x5 = XOf(w, fifth - 0.4 * DayInCenturies);
  Drag(w, Qt::RightButton, x5, x5, y);
  EXPECT_EQ(w.LbcCandidate, fifth);
  std::string fifth_date;
  h.TimeToText(1, false, fifth, false, true, false, fifth_date);
  EXPECT_EQ(platform::FromQt(w.SetLBCat1->text()), "Set LBC at " + fifth_date);
  w.PopupMenu8->hide();

  // Off every bar's column the pointer's own moment stays: Saturday noon,
  // the weekend's gap, shows the bar before it under Saturday's date, and
  // past the last bar the pointer's moment is the forecast's.
  const double saturday = h.Bar(5)->Moment + 21.5 / 24 * DayInCenturies;
  for (const double moment : {saturday, h.LastBarTime + 2 * DayInCenturies}) {
    SCOPED_TRACE(moment == saturday ? "Saturday" : "after the last bar");
    w.PaintBoxMMouseMove(Qt::NoButton, {}, XOf(w, moment), y);
    EXPECT_EQ(MainChartCursor().Moment, MainChartCursor().PointerMoment);
    EXPECT_NEAR(MainChartCursor().Moment, moment, 0.1 * DayInCenturies);  // a pixel's width
  }
  w.PaintBoxMMouseMove(Qt::NoButton, {}, XOf(w, saturday), y);
  EXPECT_EQ(cell(4), FloatToStrPoint(h.Bar(5)->Fields[kClose]));
  std::string saturday_date;
  h.FormatTime(0, false, saturday, false, saturday_date);
  EXPECT_EQ(Text(*details->Panel3), saturday_date);
  EXPECT_NE(saturday_date.find("07.10.2000"), std::string::npos);
  delete &info;
}

}  // namespace
}  // namespace pendrel
