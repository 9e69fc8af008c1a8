// The composite diagram, the price panel and its view range and mouse.
#include "models/composite/ui/older_composite_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../older_composite_fixture.h"
#include "astro_events/per_bar/chart_selection.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "platform/canvas.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"

namespace pendrel {
namespace {

using namespace test_older;
using platform::TCanvas;

// Counts the notifications that reach the open windows.
class Listener : public TForm {
 public:
  // Constructing a listener is enough to receive the messages; it is never shown. The map starts
  // each unseen message at 0, so a test can also read a count for a message that never came.
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    ++counts[message];
    return true;
  }
  std::map<int, int> counts;
};

// The names in the table may be padded with blanks at the end, which the captions do not show. The
// trimming works on a copy.
std::string ObjectName(std::size_t object) {
  std::string name = ObjectNames()[object];
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// One text as it was drawn, with the font in use at that moment. The tests tell markers, dates and
// captions apart by font as well as by wording.
struct Text {
  std::string text;
  platform::TFontSpec font;
};

class OlderViewTest : public OlderCompositeTest {
 protected:
  // The view keeps the addresses of the table and the profile, so it is made after both are
  // filled. The chart selection belongs to the whole program and is reset, or a position chosen by
  // one test would be drawn in the next.
  void SetUp() override {
    OlderCompositeTest::SetUp();
    Build(
        200, kDay, [](std::int32_t i) { return 100 + 10 * std::sin(i / 8.0); }, SunAt(3, 3.7));
    profile_.SetLbc(table_.TimeOfBar(150));
    view_ = std::make_unique<TOlderCompositeView>(Model(), &table_, &profile_);
    ProgramChartSelection() = TChartSelection{};
  }
  TOlderCompositeView& View() { return *view_; }
  // Draws into an image filled with gray, so that untouched pixels can be told from painted ones.
  // The texts are collected through the canvas hook in drawing order, and the picture stays in
  // last_ for the pixel checks.
  std::vector<Text> Diagram(bool zones = true, bool no_caption = false) {
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::gray);
    TCanvas canvas(&image);
    std::vector<Text> texts;
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec& font) {
      texts.push_back({std::string(text), font});
    };
    View().DrawCompositeDiagram(canvas, TRect{0, 0, 600, 300}, true, zones, no_caption);
    last_ = image;
    return texts;
  }
  static bool Has(const std::vector<Text>& texts, const std::string& text) {
    for (const Text& t : texts)
      if (t.text == text) return true;
    return false;
  }
  // Looks at every second pixel in both directions, so a thin line can be missed. The result is a
  // lower bound on the number of colours.
  static int Colors(const QImage& image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
  }
  std::unique_ptr<TOlderCompositeView> view_;
  QImage last_;
};

TEST_F(OlderViewTest, CaptionNamesTheTermAndItsCycles) {
  TOlderCompositeModel& m = Model();
  // `start` must open the caption and `absent` must not occur in it. The harmonic counts from 0:
  // index 0 adds no "H" text, and index 1 adds "2.000000H".
  struct Case {
    const char* name;
    std::int32_t first, second, harmonic;
    bool midpoint;
    std::string start, absent;
  } cases[] = {
      {"one object", 0, 0, 0, false, ObjectName(0) + " position Geo", "H"},
      {"difference", 0, 1, 0, false, ObjectName(0) + " - " + ObjectName(1) + " angle Geo", "H"},
      {"mid-point", 0, 1, 0, true, ObjectName(0) + " / " + ObjectName(1) + " position Geo", ""},
      {"second harmonic", 0, 1, 1, false,
       ObjectName(0) + " - " + ObjectName(1) + " angle Geo  2.000000H", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Term(kGeoItem, c.first, c.second, c.harmonic);
    m.Options.MidPoint = c.midpoint;
    const std::string caption = View().DiagramCaption();
    EXPECT_EQ(caption.rfind(c.start, 0), 0u) << caption;
    if (!c.absent.empty()) {
      EXPECT_EQ(caption.find(c.absent), std::string::npos) << caption;
    }
  }
  // The cycles before the LBC follow, with "only" below two.
  Term(kGeoItem, 0, 1);
  m.Options.MidPoint = false;
  const std::string caption = View().DiagramCaption();
  EXPECT_NE(caption.find(" cycles)"), std::string::npos) << caption;
  // TooFewCycles is set while the caption is built, so it is read after the call above and must
  // agree with the wording.
  EXPECT_EQ(View().TooFewCycles, caption.find("(only ") != std::string::npos);
  m.Options.RandomTest = true;
  EXPECT_NE(View().DiagramCaption().find("  Random Test !!!"), std::string::npos);
}

// Separates two empty states: without a valid term the canvas is left alone and stays gray, while
// a valid term without filled bars paints it white and stops there.
TEST_F(OlderViewTest, NothingWithoutAValidTermOnlyWhiteWithoutBars) {
  TOlderCompositeModel& m = Model();
  Term(kGeoItem, 0, 1);
  m.Valid = false;
  EXPECT_TRUE(Diagram().empty());
  EXPECT_EQ(last_.pixel(10, 10), QColor(Qt::gray).rgb());
  m.Valid = true;
  table_.BarsFilled = false;
  EXPECT_TRUE(Diagram().empty());
  EXPECT_EQ(last_.pixel(10, 10), qRgb(255, 255, 255));
  EXPECT_EQ(Colors(last_), 1);
}

TEST_F(OlderViewTest, IntervalCurvesRedLastBlackFirst) {
  TOlderCompositeModel& m = Model();
  Term(kGeoItem, 0, 1);
  m.Options.SplitIntervals = 3;
  m.Options.CalculateZones = true;
  m.CalculateComposite();
  ASSERT_TRUE(m.Valid);
  m.IntervalControlsEnabled = true;
  // Gives the three intervals the bars 1 to 40, 41 to 80 and 81 to 120, so each has a date text of
  // its own.
  for (std::size_t k = 0; k < 3; ++k) {
    m.IntervalEarliest[k] = table_.TimeOfBar(1 + 40 * static_cast<std::int32_t>(k));
    m.IntervalLatest[k] = table_.TimeOfBar(40 + 40 * static_cast<std::int32_t>(k));
  }
  View().Dates = true;
  const std::vector<Text> texts = Diagram();
  // The date texts take their curves' colours.
  std::vector<platform::TColor> colours;
  // The caption of a pair also contains " - ", so the font size is needed to pick out the date
  // texts.
  for (const Text& t : texts)
    if (t.text.find(" - ") != std::string::npos && t.font.size == 8)
      colours.push_back(t.font.color);
  // The curves are drawn from the last interval to the first, so the black one of interval 0 comes
  // on top. The loop below confirms this by looking for its starting date in black.
  EXPECT_EQ(colours,
            (std::vector<platform::TColor>{platform::clRed, platform::clBlue, platform::clBlack}));
  std::string first;
  table_.History().FormatTime(0, false, m.IntervalEarliest[0], false, first);
  bool black_is_first = false;
  for (const Text& t : texts)
    if (t.font.color == platform::clBlack && t.text.rfind(first + " - ", 0) == 0)
      black_is_first = true;
  EXPECT_TRUE(black_is_first);
}

TEST_F(OlderViewTest, AspectAndPhaseMarkers) {
  TOlderCompositeModel& m = Model();
  Term(kGeoItem, 0, 4);
  m.CalculateComposite();
  // The marker glyphs: bold glyph-font texts of size 13.
  const auto glyphs = [](const std::vector<Text>& texts) {
    std::vector<std::string> found;
    for (const Text& t : texts)
      if (t.font.name == platform::kGlyphFontName && t.font.size == 13 && t.font.bold)
        found.push_back(t.text);
    return found;
  };
  std::vector<Text> texts = Diagram();
  const auto& a = AspectGlyphs();
  // Opposition (5), the sextiles (2), the squares (3) and the trines (4).
  EXPECT_EQ(glyphs(texts), (std::vector<std::string>{a[5], a[2], a[2], a[3], a[3], a[4], a[4]}));
  // No markers at a harmonic above 1.
  Term(kGeoItem, 0, 4, 1);
  m.CalculateComposite();
  EXPECT_TRUE(glyphs(Diagram()).empty());

  // The phase of one body: the marks 2 to 8.
  Term(kPhaseItem, 4, 4);
  m.CalculateComposite();
  ASSERT_TRUE(m.Valid);
  texts = Diagram();
  for (int k = 2; k <= 8; ++k) EXPECT_TRUE(Has(texts, std::to_string(k))) << k;
}

TEST_F(OlderViewTest, CurrentPositionExceptOnTheLastPoint) {
  TOlderCompositeModel& m = Model();
  Term(kGeoItem, 0, 1);
  m.CalculateComposite();
  std::string moment;
  table_.History().TimeToText(0, false, table_.TimeOfBar(100), false, true, false, moment);
  // The position to mark comes from the program-wide selection, not from an argument of the
  // drawing. An index of -1 means that no point is selected, and then no moment is written.
  ProgramChartSelection().Index = 100;
  EXPECT_TRUE(Has(Diagram(), moment));
  ProgramChartSelection().Index = 200;  // the last point
  std::string last;
  table_.History().TimeToText(0, false, table_.TimeOfBar(200), false, true, false, last);
  EXPECT_FALSE(Has(Diagram(), last));
  ProgramChartSelection().Index = -1;
  EXPECT_FALSE(Has(Diagram(), moment));
}

TEST_F(OlderViewTest, DiagramAndPanelShowSeveralColours) {
  TOlderCompositeModel& m = Model();
  Term(kGeoItem, 0, 1);
  m.Options.ZoneKind = kZonesTurningPoints;
  // The events of the chosen zone kind are collected before the composite is calculated, and the
  // buy/sell points come last because they are derived from the composite.
  m.CollectZoneEvents();
  m.CalculateComposite();
  m.ComputeBuySell();
  Diagram();
  EXPECT_GE(Colors(last_), 3);
  QImage panel(600, 250, QImage::Format_RGB32);
  {
    // The inner block ends the canvas, and with it the painting, before the pixels are read.
    TCanvas canvas(&panel);
    View().DrawPricePanel(canvas, TRect{0, 0, 600, 250}, true);
  }
  EXPECT_GE(Colors(panel), 3);
}

TEST_F(OlderViewTest, MarksTurnSparseAboveTwentyPixelsEach) {
  TOlderCompositeModel& m = Model();
  Term(kGeoItem, 0, 1);
  m.CalculateComposite();
  // A curve of ten waves: a buy at every trough, a sell at every peak.
  for (std::int32_t i = 1; i <= 200; ++i) m.Composite().SetValue(i, std::sin(i * 0.314));
  m.TradeFirst = 1;
  m.TradeLast = 200;
  m.ComputeBuySell();
  ASSERT_NE(m.TradeSignals(), nullptr);
  std::int32_t marks = 0;
  for (std::int32_t i = 1; i <= 200; ++i)
    if (m.TradeSignals()->GetValue(i) != 0) ++marks;
  ASSERT_GT(marks, 0);
  const auto draw = [&](int width) {
    QImage panel(width, 200, QImage::Format_RGB32);
    TCanvas canvas(&panel);
    View().DrawPricePanel(canvas, TRect{0, 0, width, 200}, false);
    return View().LastMarksSparse;
  };
  // Exactly 20 pixels for each mark is still dense; 22 for each, plus 2, is over the limit. With
  // the marks switched off the flag stays false even at 30.
  EXPECT_FALSE(draw(20 * marks));
  EXPECT_TRUE(draw(22 * marks + 2));
  m.ShowBuySell = false;
  EXPECT_FALSE(draw(30 * marks));
}

TEST_F(OlderViewTest, ViewButtonsAndZoomDrag) {
  TOlderCompositeView& v = View();
  EXPECT_EQ(v.First, 1);
  EXPECT_EQ(v.Last, 200);
  // The view already shows all 200 bars, so zooming out has nothing to do and reports false.
  EXPECT_FALSE(v.ViewButton(kViewZoomOut));
  EXPECT_TRUE(v.ViewButton(kViewZoomIn));
  // The step of 11.94 is rounded to 12, which moves the first bar from 1 to 13.
  EXPECT_EQ(v.First, 13);  // 0.06 x 199 = 11.94
  EXPECT_DOUBLE_EQ(v.FirstMoment(), table_.TimeOfBar(13));
  v.ShowAll();
  // A drag either way zooms to the points under its ends.
  const auto drag = [&](int from, int to) {
    v.ShowAll();
    v.MousePress(from, 10);
    // The 199 steps between the bars take 398 pixels, 2 for each. Pixel 100 is therefore bar 1 +
    // 50 = 51, and pixel 300 is bar 151.
    v.MouseMove(to, 12, 398);
    EXPECT_TRUE(v.Dragging());
    v.MouseRelease(to, 12, 398);
    EXPECT_FALSE(v.Dragging());
    return std::pair{v.First, v.Last};
  };
  EXPECT_EQ(drag(100, 300), std::pair(51, 151));
  EXPECT_EQ(drag(300, 100), std::pair(51, 151));
  // One point or less changes nothing.
  EXPECT_EQ(drag(100, 103), std::pair(1, 200));

  // The trading modes set the trading range and rerun the buy/sell points.
  Term(kGeoItem, 0, 1);
  Model().CalculateComposite();
  v.MouseMode = kPanelTrading;
  drag(100, 300);
  // In the trading mode the drag leaves the visible range alone and changes only the trading
  // range. The combined mode below changes both: pixels 0 and 200 give bars 1 and 101.
  EXPECT_EQ(std::pair(v.First, v.Last), std::pair(1, 200));
  EXPECT_EQ(Model().TradeFirst, 51);
  EXPECT_EQ(Model().TradeLast, 151);
  ASSERT_NE(Model().TradeSignals(), nullptr);
  EXPECT_EQ(Model().TradeSignals()->First(), 51);
  v.MouseMode = kPanelZoomAndTrading;
  drag(0, 200);
  EXPECT_EQ(v.Last, 101);
  EXPECT_EQ(Model().TradeLast, 101);
}

TEST_F(OlderViewTest, SelectionClicksAndDragsArePublished) {
  Listener listener;
  TOlderCompositeView& v = View();
  v.MouseMode = kPanelSelection;
  // Moving publishes the cursor moment.
  v.MouseMove(199, 5, 398);
  EXPECT_DOUBLE_EQ(MainChartCursor().Moment, (table_.TimeOfBar(1) + table_.TimeOfBar(200)) / 2);
  EXPECT_FALSE(v.CursorText.empty());
  EXPECT_EQ(listener.counts[kCursorMovedMessage], 1);

  v.MousePress(198, 5);
  // The selected point comes from the release at pixel 202, not from the press at 198, which would
  // give bar 100.
  v.MouseRelease(202, 5, 398);  // 4 pixels: a click at point 101.997
  TChartSelection& s = ProgramChartSelection();
  EXPECT_EQ(s.Index, 102);
  EXPECT_FALSE(IsMissing(s.Moment));
  EXPECT_EQ(listener.counts[kChartSelectionMessage], 1);

  v.MousePress(300, 5);
  v.MouseRelease(100, 5, 398);
  // A dragged range replaces the single point, so the index and the moment are cleared. The ends
  // come out in ascending order although the drag ran from right to left.
  EXPECT_EQ(s.Index, -1);
  EXPECT_TRUE(IsMissing(s.Moment));
  EXPECT_EQ(s.FirstBar, 51);
  EXPECT_EQ(s.LastBar, 151);
  EXPECT_EQ(listener.counts[kChartSelectionMessage], 2);
  // One repaint for the click and the drag together, while the selection message came for both.
  EXPECT_EQ(listener.counts[kRepaintMessage], 1);

  // Without filled bars nothing is published.
  table_.BarsFilled = false;
  // Repeats a click and a drag that would both have been published before. The count of 2 must not
  // move.
  v.MousePress(198, 5);
  v.MouseRelease(199, 5, 398);
  v.MousePress(100, 5);
  v.MouseRelease(300, 5, 398);
  EXPECT_EQ(listener.counts[kChartSelectionMessage], 2);
  QImage panel(100, 100, QImage::Format_RGB32);
  panel.fill(Qt::gray);
  {
    TCanvas canvas(&panel);
    v.DrawPricePanel(canvas, TRect{0, 0, 100, 100}, true);
  }
  EXPECT_EQ(Colors(panel), 1);
  EXPECT_EQ(panel.pixel(50, 50), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace pendrel
