// The main chart, painted offscreen into a picture of PaintBoxM's size
// through its paint handler, over a small daily history.
#include <QAction>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "figures/primitive.h"
#include "foundation/program/program_flags.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_layout.h"
#include "test_images.h"

namespace pendrel {
namespace {

using test::TRecordingModel;

constexpr platform::TColor kCurveColour = 0x00C0FFu;

// A model that fills the whole of its panel.
class TFillingModel : public TRecordingModel {
 public:
  void DrawProjection(platform::TCanvas& canvas, const TRect& panel, const TRect& scale, bool a,
                      bool b) override {
    TRecordingModel::DrawProjection(canvas, panel, scale, a, b);
    canvas.brush = platform::TBrush{kCurveColour, platform::BrushStyle::Solid};
    canvas.FillRect(panel.Left, panel.Top, panel.Right, panel.Bottom);
  }
};

class MainChartTest : public test::MainWindowTestBase {
 protected:
  // The chart of the paint handler into a fresh picture; the texts drawn
  // are kept.
  void Paint(TForm1& w) {
    image_ = QImage(kWidth, kHeight, QImage::Format_RGB32);
    image_.fill(Qt::black);
    texts_.clear();
    w.PaintBoxM->resize(kWidth, kHeight);
    platform::TCanvas canvas(&image_);
    canvas.OnTextOut = [this](int, int, std::string_view text, const platform::TFontSpec&) {
      texts_.emplace_back(text);
    };
    w.PaintBoxMPaint(w.PaintBoxM, canvas);
  }
  // The chart rectangle the geometry gives for the picture.
  TRect Chart() {
    QImage scratch(10, 10, QImage::Format_RGB32);
    platform::TCanvas canvas(&scratch);
    const TRect paint{0, 0, kWidth, kHeight};
    const ProgramFlags& o = Program();
    return MainChartLayout(paint, TimeLabelShare(canvas, paint, o.TimeScaleFontSize),
                           o.PriceScaleWidth, o.PriceScaleSide)
        .Chart;
  }
  int Count(platform::TColor colour, const TRect& r) const {
    int n = 0;
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, kHeight); ++y)
      for (int x = std::max(r.Left, 0); x < std::min(r.Right, kWidth); ++x)
        n += test::At(image_, x, y) == colour;
    return n;
  }
  bool Drew(const std::string& part) const {
    for (const std::string& t : texts_)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }

  static constexpr int kWidth = 800, kHeight = 600;
  QImage image_;
  std::vector<std::string> texts_;
};

TEST_F(MainChartTest, WithoutPanelsTheMainPanelTakesTheChartAndTheScaleSideSetsTheEdge) {
  TForm1& w = Unshown();
  LoadHistory();
  Paint(w);
  const TRect chart = Chart();
  EXPECT_EQ(w.PlotRect.Top, chart.Top);
  EXPECT_EQ(w.PlotRect.Bottom, chart.Bottom);
  // Scale on the left: the chart stops 12 pixels short of the right edge.
  EXPECT_EQ(chart.Right, kWidth);
  EXPECT_EQ(w.PlotRect.Right, kWidth - 12);
  EXPECT_EQ(w.PlotRect.Left, chart.Left);
  // On the right: up to the scale.
  Program().PriceScaleSide = 1;
  Paint(w);
  EXPECT_EQ(w.PlotRect.Right, Chart().Right);
  EXPECT_LT(w.PlotRect.Right, kWidth - 12);
  // The texts about the view and the scales per pixel.
  EXPECT_EQ(w.SlopeText.substr(w.SlopeText.size() - 3), "$/d");
  EXPECT_EQ(w.ScaleText.rfind("Price Interval=", 0), 0u);
  EXPECT_GT(w.TimePerPixel(), 0);
  EXPECT_GT(w.PricePerPixel(), 0);
}

TEST_F(MainChartTest, SeparatePanelsOfModelWindowsShareTheChartByTheirHeights) {
  TForm1& w = Unshown();
  LoadHistory();
  std::vector<TRecordingModel*> models;
  for (int percent : {100, 50, 200}) {
    TRecordingModel* m = OpenModel();
    m->Separate = true;
    m->Percent = percent;
    models.push_back(m);
  }
  Paint(w);
  const TRect chart = Chart();
  const double unit = (chart.Bottom - chart.Top) / 650.0;
  EXPECT_NEAR(w.PlotRect.Bottom - w.PlotRect.Top, 300 * unit, 1.5);
  int top = w.PlotRect.Bottom;
  for (std::size_t i = 0; i < models.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(models[i]->Panels.size(), 1u);
    const TRect& p = models[i]->Panels[0];
    // Each under the one before, its height its share less the margins.
    EXPECT_GE(p.Top, top);
    EXPECT_NEAR(p.Bottom - p.Top, models[i]->Percent * unit * 0.95, 3);
    top = p.Bottom;
    // The scale strip has the price scale's edges.
    EXPECT_EQ(models[i]->Scales[0].Top, p.Top);
    EXPECT_EQ(models[i]->Scales[0].Right, w.PlotRect.Left);
  }
  EXPECT_LE(top, chart.Bottom);
}

// A model curve drawn in the main panel, on its own scale over the whole
// panel, lies under the price bars: the bars stay in view.
TEST_F(MainChartTest, AProjectionInTheMainPanelLeavesThePriceBarsInView) {
  TForm1& w = Unshown();
  LoadHistory();
  auto* model = OpenModel<TFillingModel>();
  Paint(w);
  ASSERT_EQ(model->Panels.size(), 1u);
  const TRect main = model->Panels[0];
  const platform::TColor bars = w.BarTable().History().Slots.NormalColour[kClose];
  EXPECT_GT(Count(bars, main), 0) << "the price bars are drawn over the curve";
  EXPECT_GT(Count(kCurveColour, main), 0);
}

TEST_F(MainChartTest, PriceChartOnlyHidesThePanels) {
  TForm1& w = Unshown();
  LoadHistory();
  TTime_Set& h = w.BarTable().History();
  h.ShownSlots.set(kVolume);
  h.ShownSlots.set(6);
  TRecordingModel* model = OpenModel();
  model->Separate = true;
  Paint(w);
  const TRect chart = Chart();
  EXPECT_LT(w.PlotRect.Bottom, chart.Bottom - 100);
  ASSERT_EQ(model->Panels.size(), 1u);
  EXPECT_GT(model->Panels[0].Top, w.PlotRect.Bottom);
  EXPECT_TRUE(Drew("RSI"));

  w.PriceChartOnly1->setChecked(true);
  Paint(w);
  EXPECT_EQ(w.PlotRect.Bottom, chart.Bottom);
  EXPECT_FALSE(Drew("RSI"));
  // The window that asks for a panel draws into the main one.
  ASSERT_EQ(model->Panels.size(), 2u);
  EXPECT_EQ(model->Panels[1], w.PlotRect);
}

TEST_F(MainChartTest, AnRsiPanelFillsItsZonesAndAFigureIsDrawn) {
  TForm1& w = Unshown();
  LoadHistory();
  TTime_Set& h = w.BarTable().History();
  h.ShownSlots.set(6);
  auto figure = std::make_unique<TPrimitive>(0, 0, &h, 0);
  figure->t_min = h.FirstBarTime + 5 * DayInCenturies;
  figure->t_max = h.LastBarTime - 5 * DayInCenturies;
  figure->price_min = 95;
  figure->price_max = 105;
  figure->ClickProceessed = figure->ClickCount;
  figure->Trend_Line.PenColor = 0x3412AB;
  h.AddPrimitive(std::move(figure));
  Paint(w);
  const TMainChartView view = MainChartView();
  const TRect below{w.PlotRect.Left, w.PlotRect.Bottom + 1, w.PlotRect.Right, Chart().Bottom};
  EXPECT_GT(Count(view.UpperZoneColor, below), 50);
  EXPECT_GT(Count(view.LowerZoneColor, below), 50);
  EXPECT_TRUE(Drew("RSI"));
  EXPECT_GT(Count(0x3412AB, w.PlotRect), 20);
  // A hidden figure is not drawn.
  h.Primitives()[0]->Use = false;
  Paint(w);
  EXPECT_EQ(Count(0x3412AB, w.PlotRect), 0);
}

TEST_F(MainChartTest, WithoutHistoryOnlyTheGroundTheLbcFillAndTheWarningAreDrawn) {
  TForm1& w = Shown();
  Program().ChartBackColor = 0x102030;
  Program().BeforeLbcColor = 0x00C000;
  Program().AfterLbcColor = 0xC00000;
  TTime_Set& h = w.BarTable().History();
  h.SessionMismatch = true;
  // An LBC before the view: the whole chart is after it.
  w.LbcProfile()->SetLbc(w.ViewFirstMoment - 30 * DayInCenturies);
  Paint(w);
  const TRect chart = Chart();
  const TRect inner{chart.Left + 30, chart.Top + 30, chart.Right - 60, chart.Bottom - 60};
  EXPECT_EQ(Count(0xC00000, inner), (inner.Right - inner.Left) * (inner.Bottom - inner.Top));
  EXPECT_EQ(Count(0x00C000, chart), 0);
  EXPECT_GT(Count(0x102030, TRect{0, 0, chart.Left, kHeight}), 0);
  EXPECT_TRUE(Drew("Incorrect trade days/hours!"));
  EXPECT_TRUE(w.SlopeText.empty());
  // In the view: split at its moment.
  w.LbcProfile()->SetLbc((w.ViewFirstMoment + w.ViewLastMoment) / 2);
  Paint(w);
  const int middle = (chart.Left + w.PlotRect.Right) / 2;
  EXPECT_EQ(test::At(image_, chart.Left + 20, chart.Top + 40), 0x00C000u);
  EXPECT_EQ(test::At(image_, w.PlotRect.Right - 20, chart.Top + 40), 0xC00000u);
  EXPECT_NEAR(
      middle,
      [&] {
        int x = chart.Left;
        while (test::At(image_, x, chart.Top + 40) == 0x00C000u) ++x;
        return x;
      }(),
      3);
}

TEST_F(MainChartTest, AViewWithoutAMomentDrawsNoSeries) {
  TForm1& w = Unshown();
  LoadHistory();
  Paint(w);
  const platform::TColor up = Program().GraphBarColorPlus;
  EXPECT_GT(Count(up, w.PlotRect), 20);
  w.ViewFirstMoment = 1e10;
  Paint(w);
  EXPECT_EQ(Count(up, w.PlotRect), 0);
  EXPECT_EQ(Count(Program().GraphBarColorMinus, w.PlotRect), 0);
  EXPECT_TRUE(w.SlopeText.empty());
}

TEST_F(MainChartTest, WindowsAboutToGoStillDrawAndAFailureEndsOnlyThePaint) {
  TForm1& w = Unshown();
  LoadHistory();
  TRecordingModel* closing = OpenModel();
  closing->Tag = kModelWindowClosingTag;
  Paint(w);
  EXPECT_EQ(closing->Panels.size(), 1u);

  TTime_Set& h = w.BarTable().History();
  const double view_min = h.ViewMin[kClose];
  closing->Throws = true;
  Paint(w);
  EXPECT_TRUE(dialogs_.Shown().empty());
  // The ranges widened for the view are put back, and the scale texts of
  // the steps after the failure stay empty.
  EXPECT_EQ(h.ViewMin[kClose], view_min);
  EXPECT_TRUE(w.SlopeText.empty());
  closing->Throws = false;
  Paint(w);
  EXPECT_FALSE(w.SlopeText.empty());
}

// The chart's pictures over fixtures of this file, held to the pixels they
// had: a rework of the drawing code must leave every digest as it is.
struct TPictureCase {
  const char* Name;
  void (*Set)(TForm1&, std::function<void()> open_models);
  const char* Digest;
};

class MainChartPictures : public MainChartTest,
                          public ::testing::WithParamInterface<TPictureCase> {};

void RsiAndFigure(TForm1& w) {
  TTime_Set& h = w.BarTable().History();
  h.ShownSlots.set(kVolume);
  h.ShownSlots.set(6);
  auto figure = std::make_unique<TPrimitive>(0, 0, &h, 0);
  figure->t_min = h.FirstBarTime + 5 * DayInCenturies;
  figure->t_max = h.LastBarTime - 5 * DayInCenturies;
  figure->price_min = 95;
  figure->price_max = 105;
  figure->ClickProceessed = figure->ClickCount;
  figure->Trend_Line.PenColor = 0x3412AB;
  h.AddPrimitive(std::move(figure));
}

TEST_P(MainChartPictures, StayAsTheyWere) {
  // Shown: the LBC profile comes with the first show.
  TForm1& w = Shown();
  LoadHistory();
  GetParam().Set(w, [this] {
    for (int percent : {100, 50}) {
      TFillingModel* m = OpenModel<TFillingModel>();
      m->Separate = percent == 50;
      m->Percent = percent;
    }
  });
  Paint(w);
  EXPECT_EQ(test::PictureDigest(image_), GetParam().Digest);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MainChartPictures,
    ::testing::Values(
        TPictureCase{"Plain", [](TForm1&, std::function<void()>) {},
                     "e0b917e667cfb8c35232d59a5cffe1fc9f7d6e56"},
        TPictureCase{"ScaleOnTheRight",
                     [](TForm1&, std::function<void()>) { Program().PriceScaleSide = 1; },
                     "4e0ae429145333eba8cf80188fbaa5d809331723"},
        TPictureCase{"VolumeRsiAndAFigure",
                     [](TForm1& w, std::function<void()>) { RsiAndFigure(w); },
                     "e8e8276a71a502a81112726e83d1f035172c8690"},
        TPictureCase{"BarViewWithPanels",
                     [](TForm1& w, std::function<void()>) {
                       RsiAndFigure(w);
                       w.ViewMode = 1;
                     },
                     "85d59ae9ecdf031cbfca3c65c9b2d55712604db6"},
        TPictureCase{"PriceChartOnly",
                     [](TForm1& w, std::function<void()>) {
                       RsiAndFigure(w);
                       w.PriceChartOnly1->setChecked(true);
                     },
                     "1de42d7f4db01b7e9f414751d40e8be486a04d0b"},
        TPictureCase{"ModelPanels",
                     [](TForm1&, std::function<void()> open_models) { open_models(); },
                     "65d46e6fb4f8a1ca9468a37bcd0bb5b10fc06fb2"},
        TPictureCase{"LbcInTheViewAndMismatchedSessions",
                     [](TForm1& w, std::function<void()>) {
                       w.BarTable().History().SessionMismatch = true;
                       w.LbcProfile()->SetLbc((w.ViewFirstMoment + w.ViewLastMoment) / 2);
                     },
                     "934db23c1229ab4292e24446b469bcfdea48d362"}),
    [](const ::testing::TestParamInfo<TPictureCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace pendrel
