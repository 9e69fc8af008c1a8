// The newer composite window's diagram and composite panel, drawn offscreen
// into pictures, and what the view buttons, the pointer and the drags on
// the panel do.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <string>
#include <vector>

#include "astro_events/per_bar/chart_selection.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "models/composite/newer/newer_composite.h"
#include "newer_window_fixture.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"
#include "test_images.h"

namespace pendrel {
namespace {

class NewerDiagramTest : public NewerWindowTest {
 protected:
  void TearDown() override {
    ProgramChartSelection() = TChartSelection{};
    NewerWindowTest::TearDown();
  }
  QImage Diagram(RUR_S22_NewNew& w, bool zones = true, bool no_title = false) {
    QImage image = test::White(kDiagramWidth, kDiagramHeight);
    platform::TCanvas canvas(&image);
    w.DrawCompositeDiagram(canvas, TRect{0, 0, kDiagramWidth, kDiagramHeight}, true, zones,
                           no_title);
    return image;
  }
  QImage Panel(RUR_S22_NewNew& w, bool intervals = true) {
    QImage image = test::White(kDiagramWidth, kDiagramHeight);
    platform::TCanvas canvas(&image);
    w.DrawCompositePanel(canvas, TRect{0, 0, kDiagramWidth, kDiagramHeight}, intervals);
    return image;
  }
  // The first row from the top whose pixel in column x is not white.
  static int FirstInk(const QImage& image, int x, int from, int to) {
    for (int y = from; y <= to; ++y)
      if (test::At(image, x, y) != platform::clWhite) return y;
    return -1;
  }
  static int Count(const QImage& image, const TRect& r, platform::TColor colour) {
    int n = 0;
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.height()); ++y)
      for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.width()); ++x)
        n += test::At(image, x, y) == colour ? 1 : 0;
    return n;
  }
  static TRect Plot(RUR_S22_NewNew& w) { return w.DiagramPlot; }
  // The program's name of an object as the window shows it.
  static std::string Name(std::int32_t object) {
    std::string name = ObjectNames()[static_cast<std::size_t>(object)];
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
  }
  // The view, as the buttons take it.
  static void View(RUR_S22_NewNew& w, std::int32_t a, std::int32_t b) {
    ASSERT_TRUE(w.SetView(a, b, 1));
  }

  static constexpr int kDiagramWidth = 600, kDiagramHeight = 320;
};

TEST_F(NewerDiagramTest, TheBarOfACellStandsAtItsValue) {
  RUR_S22_NewNew& w = Open();
  w.ComboBox8->setCurrentIndex(kSimpleIndexTarget);  // the prices themselves
  w.CheckBox8->setChecked(true);                     // 'View Summary'
  w.CheckBox3->setChecked(true);                     // 'Colored Style'
  w.Recalculate(false);
  const TDistribution& d = w.Model()->DiagramDistribution;
  ASSERT_LT(d.DisplayMin, d.DisplayMax);
  const QImage image = Diagram(w, false);
  const TRect plot = Plot(w);
  // A cell at least as high as its neighbours, well inside the range, so
  // that no other column covers its middle.
  std::int32_t cell = -1;
  for (std::int32_t c = 5; c + 5 < d.LastCell; ++c) {
    const double v = d.Display[c];
    if (IsMissing(v) || v < d.Display[c - 1] || v < d.Display[c + 1]) continue;
    const double share = (v - d.DisplayMin) / (d.DisplayMax - d.DisplayMin);
    if (share > 0.2 && share < 0.95) cell = c;
  }
  ASSERT_GE(cell, 0);
  const int x = ValueToPixel(plot.Left, plot.Right, 0, d.LastCell, cell);
  const int top = ValueToPixel(plot.Bottom, plot.Top, d.DisplayMin, d.DisplayMax, d.Display[cell]);
  const int ink = FirstInk(image, x, plot.Top - 2, plot.Bottom);
  EXPECT_NEAR(ink, top, 2) << "cell " << cell;
  // Fewer than two cycles trained: the title band is grey, not yellow.
  EXPECT_EQ(test::At(image, 1, 1), platform::RGBColor(215, 212, 212));
  EXPECT_EQ(w.DiagramTitle.rfind(Name(0) + " position Geo  (only ", 0), 0u);
  EXPECT_NE(w.DiagramTitle.find(" cycles,period=365.26 d)"), std::string::npos);

  // Without the title the plot starts higher and no band is painted.
  const TRect titled = plot;
  const QImage bare = Diagram(w, false, true);
  EXPECT_LT(Plot(w).Top, titled.Top);
  EXPECT_EQ(Count(bare, TRect{0, 0, kDiagramWidth, 3}, platform::RGBColor(255, 255, 0)), 0);
}

TEST_F(NewerDiagramTest, TitlesByTermHarmonicAndRandomTest) {
  RUR_S22_NewNew& w = Open();
  ASSERT_GE(w.ComboBox1->count(), 5);
  w.ComboBox6->setCurrentIndex(1);  // 2H
  w.Recalculate(false);
  Diagram(w);
  EXPECT_NE(w.DiagramTitle.find("Geo  2.000000H  ("), std::string::npos) << w.DiagramTitle;
  w.ComboBox6->setCurrentIndex(0);
  w.ComboBox2->setCurrentIndex(4);
  w.CheckBox5->setChecked(true);
  w.Recalculate(false);
  Diagram(w);
  const std::string second = Name(w.ComboBox2->itemData(4).toInt());
  EXPECT_EQ(w.DiagramTitle.rfind(second + " - " + Name(0) + " angle Geo", 0), 0u);
  EXPECT_EQ(w.DiagramTitle.substr(w.DiagramTitle.size() - 17), "  Random Test !!!");
  w.SpeedButton16->setChecked(true);  // mid-point: recalculates
  Diagram(w);
  EXPECT_EQ(w.DiagramTitle.rfind(second + " / " + Name(0) + " position Geo", 0), 0u);
}

TEST_F(NewerDiagramTest, TheAnnualScaleOnlyForTheSunsOwnYear) {
  RUR_S22_NewNew& w = Open();
  w.CheckBox8->setChecked(true);
  // The Sun in longitude at 1H: the axis shows the dates of a year in place
  // of the degrees.
  const QImage degrees = Diagram(w, false);
  w.CheckBox16->setChecked(true);
  const QImage dates = Diagram(w, false);
  EXPECT_NE(degrees.copy(0, Plot(w).Bottom, kDiagramWidth, kDiagramHeight - Plot(w).Bottom),
            dates.copy(0, Plot(w).Bottom, kDiagramWidth, kDiagramHeight - Plot(w).Bottom));
  // At 2H the scale stays in degrees.
  w.ComboBox6->setCurrentIndex(1);
  w.Recalculate(false);
  w.CheckBox16->setChecked(false);
  const QImage second = Diagram(w, false);
  w.CheckBox16->setChecked(true);
  EXPECT_EQ(second, Diagram(w, false));
}

TEST_F(NewerDiagramTest, WithoutAstroDataTheDiagramIsWhiteAndHasNoTitle) {
  RUR_S22_NewNew& w = Open();
  ASSERT_TRUE(w.Model()->TermComputable);
  table_.BarsFilled = false;
  QImage image = test::White(kDiagramWidth, kDiagramHeight);
  image.fill(Qt::black);
  {
    platform::TCanvas canvas(&image);
    w.DrawCompositeDiagram(canvas, TRect{0, 0, kDiagramWidth, kDiagramHeight}, true, true, false);
  }
  EXPECT_EQ(Count(image, TRect{0, 0, kDiagramWidth, kDiagramHeight}, platform::clWhite),
            kDiagramWidth * kDiagramHeight);
  EXPECT_EQ(w.DiagramTitle, "");
  table_.BarsFilled = true;
}

TEST_F(NewerDiagramTest, TheZoneStripAndTheBandShareTheRoomBelowTheBars) {
  RUR_S22_NewNew& w = Open();
  w.CheckBox8->setChecked(true);
  struct Case {
    int kind;
    bool zones;
    int share;  // % of the plot the bars take
  };
  const Case cases[] = {{0, false, 100}, {1, false, 60}, {1, true, 55}, {0, true, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " zones " << c.zones);
    w.ComboBox7->setCurrentIndex(c.kind);
    w.CheckBox9->setEnabled(true);
    w.CheckBox9->setChecked(c.zones);
    const QImage image = Diagram(w);
    const TRect plot = Plot(w);
    const int bars_bottom = plot.Top + (plot.Bottom - plot.Top) * c.share / 100;
    // The strip's pale ground starts just below the bars.
    const int strip = Count(image, TRect{plot.Left, bars_bottom, plot.Right, plot.Bottom},
                            platform::RGBColor(255, 255, 229));
    EXPECT_EQ(strip > 0, c.kind != 0);
    EXPECT_EQ(Count(image, TRect{plot.Left, plot.Top, plot.Right, bars_bottom - 1},
                    platform::RGBColor(255, 255, 229)),
              0);
    // The band's grey ground at the foot of the plot, its last 7 % with the
    // strip.
    const int band = Count(image, TRect{plot.Left, bars_bottom, plot.Right, plot.Bottom},
                           platform::RGBColor(192, 192, 192));
    EXPECT_EQ(band > 0, c.zones);
  }
  // Left of the strip, beside the count, the kind's picture: the up and
  // down arrows of 'Strong Up/Down' fill solid in the strip's colours,
  // where the turning points' zigzag is black.
  const auto solid_left_of_strip = [&](int kind, platform::TColor colour) {
    w.ComboBox7->setCurrentIndex(kind);
    const QImage image = Diagram(w);
    const TRect plot = Plot(w);
    return Count(image, TRect{0, plot.Top + (plot.Bottom - plot.Top) / 2, plot.Left, plot.Bottom},
                 colour);
  };
  EXPECT_GE(solid_left_of_strip(2, platform::RGBColor(0, 0, 255)),
            solid_left_of_strip(1, platform::RGBColor(0, 0, 255)) + 20);
  EXPECT_GE(solid_left_of_strip(1, platform::clBlack), solid_left_of_strip(2, platform::clBlack));
}

TEST_F(NewerDiagramTest, AspectMarksOnlyForOuterPairsWithoutNatalPositions) {
  RUR_S22_NewNew& w = Open();
  const platform::TColor sextile = AspectGlyphStyles()[2].color;
  const auto marks_at_60 = [&] {
    const QImage image = Diagram(w, false);
    const TRect plot = Plot(w);
    const int x = ValueToPixel(plot.Left, plot.Right, 0, 360, 60);
    return Count(image, TRect{x - 1, plot.Top, x + 2, plot.Bottom}, sextile);
  };
  // Sun-Mars difference in longitude: the sextile at 60 degrees.
  const int mars = w.ComboBox2->findData(4);
  ASSERT_GE(mars, 0);
  w.ComboBox2->setCurrentIndex(mars);
  w.Recalculate(false);
  EXPECT_GT(marks_at_60(), 0);
  w.CheckBox15->setChecked(true);  // natal positions instead
  EXPECT_EQ(marks_at_60(), 0);
  w.CheckBox15->setChecked(false);
  // Sun-Venus is an inner pair.
  const int venus = w.ComboBox2->findData(3);
  ASSERT_GE(venus, 0);
  w.ComboBox2->setCurrentIndex(venus);
  w.Recalculate(false);
  EXPECT_EQ(marks_at_60(), 0);
}

TEST_F(NewerDiagramTest, TheCurrentMomentIsMarkedExceptOnTheLastCell) {
  RUR_S22_NewNew& w = Open();
  w.CheckBox8->setChecked(true);
  const TDArray& pos = w.Model()->TermPositions();
  const auto line_at = [&](std::int32_t cell) {
    ProgramChartSelection().Index = cell;
    const QImage image = Diagram(w, false);
    const TRect plot = Plot(w);
    const TDistribution& d = w.Model()->DiagramDistribution;
    const int x = ValueToPixel(plot.Left, plot.Right, d.RangeLow(), d.RangeHigh(),
                               pos.GetValue(std::min(cell, table_.Positions())));
    return Count(image, TRect{x, plot.Top, x + 1, plot.Bottom}, platform::clBlack);
  };
  const TRect plot = (Diagram(w, false), Plot(w));
  EXPECT_GT(line_at(100), (plot.Bottom - plot.Top) * 3 / 4);
  EXPECT_LT(line_at(table_.Positions()), (plot.Bottom - plot.Top) / 4);
}

TEST_F(NewerDiagramTest, NatalPositionsOnlyForOneObjectReducedToTheCycle) {
  RUR_S22_NewNew& w = Open();
  TChartRec& natal = ProgramCharts()[0];
  natal.GeoLongitude[3] = 250;
  natal.Declination[3] = -20;
  TNewerCompositeModel& m = *w.Model();
  m.Options.FirstObject = m.Options.SecondObject = 0;
  m.Options.KindItem = 0;
  m.Options.HarmonicItem = 0;
  EXPECT_DOUBLE_EQ(m.NatalPositionInTerm(3), 250);
  m.Options.HarmonicItem = 1;  // 2H: a cycle of 180
  EXPECT_DOUBLE_EQ(m.NatalPositionInTerm(3), 70);
  m.Options.KindItem = 3;  // declination is never reduced
  EXPECT_DOUBLE_EQ(m.NatalPositionInTerm(3), -20);
  m.Options.SecondObject = 4;
  EXPECT_TRUE(IsMissing(m.NatalPositionInTerm(3)));
}

TEST_F(NewerDiagramTest, ViewButtonsWidenNarrowAndMoveByTheirRules) {
  RUR_S22_NewNew& w = Open();
  struct Case {
    const char* name;
    void (RUR_S22_NewNew::*click)();
    std::int32_t a, b, expected_a, expected_b;
  };
  const std::int32_t n = table_.Positions();
  const Case cases[] = {
      {"wider, 10 cells", &RUR_S22_NewNew::SpeedButton7Click, 100, 110, 99, 111},
      {"wider, 4 cells", &RUR_S22_NewNew::SpeedButton7Click, 100, 104, 99, 105},
      {"wider from one cell", &RUR_S22_NewNew::SpeedButton7Click, 100, 101, 99, 102},
      {"wider at the ends", &RUR_S22_NewNew::SpeedButton7Click, 1, n, 1, n},
      {"narrower, 25 cells", &RUR_S22_NewNew::SpeedButton9Click, 100, 125, 102, 123},
      {"narrower, 8 cells", &RUR_S22_NewNew::SpeedButton9Click, 100, 108, 100, 108},
      {"later, 50 cells", &RUR_S22_NewNew::SpeedButton10Click, 100, 150, 103, 153},
      {"earlier, 5 cells", &RUR_S22_NewNew::SpeedButton11Click, 100, 105, 99, 104},
      // Against the start the view would shrink below 5 cells: refused.
      {"earlier at the start", &RUR_S22_NewNew::SpeedButton11Click, 1, 6, 1, 6},
      {"later at the end", &RUR_S22_NewNew::SpeedButton10Click, n - 5, n, n - 5, n},
      {"whole axis", &RUR_S22_NewNew::SpeedButton8Click, 100, 110, 1, n},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View(w, c.a, c.b);
    (w.*c.click)();
    EXPECT_EQ(w.ViewFirstCell, c.expected_a);
    EXPECT_EQ(w.ViewLastCell, c.expected_b);
    EXPECT_LT(w.ViewFirstCell, w.ViewLastCell);
    EXPECT_DOUBLE_EQ(w.ViewStartMoment, table_.TimeOfBar(w.ViewFirstCell));
    EXPECT_DOUBLE_EQ(w.ViewEndMoment, table_.TimeOfBar(w.ViewLastCell));
  }
}

TEST_F(NewerDiagramTest, DragsZoomSetTheTradingRangeOrSelectOnTheCharts) {
  RUR_S22_NewNew& w = Open();
  w.resize(900, 700);
  w.PaintBox2->resize(300, 100);  // cell = 1 + x (N - 1) / 300
  const std::int32_t n = table_.Positions();
  const auto cell = [&](int x) { return ValueToPixel(1, n, 0, 300, x); };
  TNotices notices;

  // Zoom: a drag over cells becomes the view; less than 2 cells is ignored.
  w.PaintBox2MouseDown(100, 10);
  w.PaintBox2MouseMove(150, 20);
  EXPECT_EQ(w.DragRect[2], 150);
  w.PaintBox2MouseUp(150, 20);
  EXPECT_EQ(w.ViewFirstCell, cell(100));
  EXPECT_EQ(w.ViewLastCell, cell(150));
  EXPECT_EQ(w.DragRect[0], -1000);
  const std::int32_t a = w.ViewFirstCell, b = w.ViewLastCell;
  w.PaintBox2MouseDown(100, 10);
  w.PaintBox2MouseUp(101, 10);
  EXPECT_EQ(w.ViewFirstCell, a);
  EXPECT_EQ(w.ViewLastCell, b);

  // The trading range.
  w.SpeedButton8Click();
  w.SpeedButton2->setChecked(true);
  w.PaintBox2MouseDown(200, 10);
  w.PaintBox2MouseUp(60, 10);
  EXPECT_EQ(w.Model()->BuySellFirstCell, cell(60));
  EXPECT_EQ(w.Model()->BuySellLastCell, cell(200));
  EXPECT_EQ(w.ViewFirstCell, 1);

  // The charts: 4 pixels are a click on one moment, 5 a range.
  w.SpeedButton5->setChecked(true);
  notices.Heard.clear();
  w.PaintBox2MouseDown(100, 10);
  w.PaintBox2MouseUp(104, 10);
  const TChartSelection& s = ProgramChartSelection();
  EXPECT_FALSE(IsMissing(s.Moment));
  EXPECT_EQ(s.Index, table_.NearestBarOfTime(s.Moment));
  EXPECT_EQ(notices.Heard,
            (std::vector<std::pair<int, std::intptr_t>>{{kChartSelectionMessage, 0}}));
  notices.Heard.clear();
  w.PaintBox2MouseDown(100, 10);
  w.PaintBox2MouseUp(105, 10);
  EXPECT_EQ(s.Index, -1);
  EXPECT_TRUE(IsMissing(s.Moment));
  EXPECT_EQ(s.FirstBar, cell(100));
  EXPECT_EQ(s.LastBar, cell(105));
  EXPECT_EQ(notices.Heard, (std::vector<std::pair<int, std::intptr_t>>{{kChartSelectionMessage, 0},
                                                                       {kRepaintMessage, 0}}));
  // Nothing is announced while the table has no astro data.
  table_.BarsFilled = false;
  notices.Heard.clear();
  w.PaintBox2MouseDown(100, 10);
  w.PaintBox2MouseUp(150, 10);
  EXPECT_TRUE(notices.Heard.empty());
  table_.BarsFilled = true;
}

TEST_F(NewerDiagramTest, ThePointerAnnouncesTheMomentAndReadsTheDiagram) {
  RUR_S22_NewNew& w = Open();
  w.PaintBox2->resize(300, 100);
  TNotices notices;
  w.PaintBox2MouseMove(150, 10);
  const double t =
      LinearInterpolate(table_.TimeOfBar(1), table_.TimeOfBar(table_.Positions()), 0, 300, 150);
  EXPECT_DOUBLE_EQ(MainChartCursor().Moment, t);
  EXPECT_FALSE(w.StaticText1->text().isEmpty());
  EXPECT_EQ(notices.Heard, (std::vector<std::pair<int, std::intptr_t>>{{kCursorMovedMessage, 0}}));

  w.PaintBox1->resize(400, 200);
  w.PaintBox1MouseMove(0);  // left of the plot
  EXPECT_TRUE(w.Panel6->text().isEmpty());
  w.PaintBox1MouseMove(200);
  EXPECT_FALSE(w.Panel6->text().isEmpty());
}

TEST_F(NewerDiagramTest, ThePanelBackgroundFollowsTheLbcAndTheMarksTheirSwitch) {
  RUR_S22_NewNew& w = Open();
  const ProgramFlags& p = Program();
  const platform::TColor train = platform::RGBColor(p.LearningColorRed, p.LearningColorGreen, 255);
  const platform::TColor test = platform::RGBColor(255, p.TestColorGreen, p.TestColorBlue);
  // The LBC at cell 200 inside the view: both grounds.
  QImage image = Panel(w);
  EXPECT_EQ(test::At(image, 2, 2), train);
  EXPECT_EQ(test::At(image, kDiagramWidth - 3, 2), test);
  // A view after the LBC: no training ground; before it, training alone.
  View(w, 220, 290);
  image = Panel(w);
  EXPECT_NE(test::At(image, 2, 2), train);
  EXPECT_NE(test::At(image, kDiagramWidth - 3, 2), train);
  View(w, 20, 90);
  image = Panel(w);
  EXPECT_EQ(test::At(image, 2, 2), train);
  EXPECT_EQ(test::At(image, kDiagramWidth - 3, 2), train);
  // The picture for a file has no grounds.
  EXPECT_EQ(test::At(Panel(w, false), 2, 2), platform::clWhite);

  // The marks over the marking range: red below sells, green above buys.
  w.SpeedButton8Click();
  w.Model()->BuySellFirstCell = 1;
  w.Model()->ComputeBuySellPoints();
  const TDArray* marks = w.Model()->BuySellMarks();
  ASSERT_NE(marks, nullptr);
  std::int32_t sells = 0, buys = 0;
  for (std::int32_t i = w.Model()->BuySellFirstCell; i <= w.Model()->BuySellLastCell; ++i) {
    sells += marks->GetValue(i) > 0 && !IsMissing(marks->GetValue(i));
    buys += marks->GetValue(i) < 0;
  }
  ASSERT_GT(sells + buys, 0);
  const TRect all{0, 0, kDiagramWidth, kDiagramHeight};
  w.CheckBox4->setChecked(true);
  image = Panel(w);
  EXPECT_EQ(Count(image, all, platform::RGBColor(255, 45, 47)) > 0, sells > 0);
  EXPECT_EQ(Count(image, all, platform::RGBColor(0, 255, 0)) > 0, buys > 0);
  w.CheckBox4->setChecked(false);
  image = Panel(w);
  EXPECT_EQ(Count(image, all, platform::RGBColor(255, 45, 47)), 0);
  EXPECT_EQ(Count(image, all, platform::RGBColor(0, 255, 0)), 0);
}

TEST_F(NewerDiagramTest, TheFirstZoneCollectionShowsPointsAndZones) {
  RUR_S22_NewNew& w = Open();
  EXPECT_TRUE(w.CheckBox10->isChecked());
  EXPECT_TRUE(w.CheckBox11->isChecked());
  EXPECT_EQ(w.Model()->Zones, &w.Zones);
  // Turning points of the price: red event lines in the strip's upper half.
  w.ComboBox7->setCurrentIndex(1);
  w.Recalculate(true);
  ASSERT_GT(w.Zones.ZonePointCount, 0);
  EXPECT_EQ(w.Zones.Settings.Kind, 1);
  const QImage image = Diagram(w);
  const TRect plot = Plot(w);
  EXPECT_GT(Count(image, TRect{plot.Left, (plot.Top + plot.Bottom) / 2, plot.Right, plot.Bottom},
                  platform::RGBColor(255, 0, 0)),
            0);
}

// The diagram's pictures through a run of settings, held to the pixels
// they had: a rework of the drawing code must leave every digest as it is.
TEST_F(NewerDiagramTest, ThePicturesThroughTheSettingsStayAsTheyWere) {
  RUR_S22_NewNew& w = Open();
  std::vector<std::string> digests;
  const auto take = [&](bool zones = true, bool no_title = false) {
    digests.push_back(test::PictureDigest(Diagram(w, zones, no_title)));
  };
  take();
  take(false, true);
  w.ComboBox8->setCurrentIndex(kSimpleIndexTarget);
  w.CheckBox8->setChecked(true);  // 'View Summary'
  w.CheckBox3->setChecked(true);  // 'Colored Style'
  w.Recalculate(false);
  take(false);
  ProgramChartSelection().Index = 100;
  for (int kind : {1, 2, 0}) {
    w.ComboBox7->setCurrentIndex(kind);
    w.CheckBox9->setEnabled(true);
    w.CheckBox9->setChecked(true);
    w.Recalculate(true);
    take();
  }
  w.CheckBox3->setChecked(false);
  w.ComboBox6->setCurrentIndex(1);  // 2H
  w.Recalculate(false);
  take();
  w.ComboBox6->setCurrentIndex(0);
  const int mars = w.ComboBox2->findData(4);
  ASSERT_GE(mars, 0);
  w.ComboBox2->setCurrentIndex(mars);
  w.CheckBox5->setChecked(true);  // random test
  w.Recalculate(false);
  take(false);
  w.CheckBox15->setChecked(true);  // natal positions
  take(false);
  View(w, 20, 90);
  take();
  EXPECT_EQ(
      digests,
      (std::vector<std::string>{
          "32c34f775d50e0da6ad5c9092a62e74465896bae", "dc00f84928389c33577c23693e3f81127b4af489",
          "3073e3eabe839c9e69938c4c09feee8641dc5e00", "709b86e526c84337ad3e45e66e7a540e5197f7ec",
          "67f384447a4f7f05a168adb083aafed05746521c", "6b1613a8469c86cda4825e626d2e2c26da2ae037",
          "ae28f2a3071a0baf1adc6f494c7ee9c01fc07437", "6c9bd159b9465e9a18d73e3e40cf14252b93e677",
          "c3bda0b686b6057c64423bc9155d183252ac5519", "c3bda0b686b6057c64423bc9155d183252ac5519"}));
}

}  // namespace
}  // namespace pendrel
