// The "Planetary Picture Time" window opened as the main window's command
// opens it (CreateModelWindow with the main window's links, then the chart
// mouse taken), driven through its controls and the main chart's mouse
// handlers, and drawn on a picture of the main chart.
#include "models/planetary/ui/picture_time_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "figures/editing/time_series_export.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/planetary/picture_fixture.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "test_images.h"

namespace pendrel::test {
namespace {

using platform::ToQt;

// Moments are counted in centuries, so a minute is a day's share of a century divided by 1440.
constexpr double kMinute = DayInCenturies / 1440;

// The fixture plays the main window. It lends the tested windows a host, a chart widget and the
// view's borders through links_, and keeps track of each window it opens. A test usually adds
// bodies, presses "OK" (BitBtn1), calls Draw and then sends mouse events. Draw and X share one
// scale, so a day can be turned into the pixel where it was painted.
class PictureWindowTest : public PictureTimeTest {
 protected:
  // The links hold addresses, not values: the windows point at the fixture's own fields, which
  // therefore have to outlive them.
  void SetUp() override {
    PictureTimeTest::SetUp();
    host_ = std::make_unique<QWidget>();
    chart_ = std::make_unique<QWidget>();
    links_.PanelHost = host_.get();
    links_.ChartPaintBox = chart_.get();
    links_.ViewFirstMoment = &first_;
    links_.ViewLastMoment = &last_;
    links_.ViewFirstIndex = &first_index_;
    links_.ViewLastIndex = &last_index_;
  }
  // The windows go first, while the widgets and view fields they are linked to still exist. A
  // window that was closed and already deleted has left a null QPointer, and deleting null does
  // nothing.
  void TearDown() override {
    for (QPointer<RUR_Pl_Pict10A>& w : windows_) delete w.data();
    // Both are global. Left set, they would carry a deleted window, or a function that refers to a
    // finished test's local variable, into the next test.
    MouseOwnerWindow() = nullptr;
    SaveTimeSeriesWindow() = nullptr;
  }

  // As the main window's command: made, shown, given the chart's mouse.
  RUR_Pl_Pict10A* Open() {
    auto* w = CreateModelWindow<RUR_Pl_Pict10A>(links_, *table_);
    w->TakeChartMouse();
    windows_.emplace_back(w);
    return w;
  }
  // Goes through the button's click, so the sign, the factor and the number set in the window at
  // that time shape the new term. The body number is the index of the button.
  static void Add(RUR_Pl_Pict10A& w, int body) {
    w.BodyButtons[static_cast<std::size_t>(body)]->click();
  }
  // The main chart painted: 400 x 200, the price panel (20, 10)-(380, 190)
  // showing days 100 to 200, 3.6 pixels a day.
  void Draw(RUR_Pl_Pict10A& w) {
    // Emptied on each call, so texts_ holds the texts of the latest drawing alone, in the order
    // they were written.
    texts_.clear();
    image_ = QImage(400, 200, QImage::Format_RGB32);
    image_.fill(Qt::white);
    platform::TCanvas canvas(&image_);
    canvas.OnTextOut = [this](int, int, std::string_view text, const platform::TFontSpec&) {
      texts_.emplace_back(text);
    };
    w.DrawProjection(canvas, panel_, {380, 10, 400, 190}, true, false);
  }
  // Day 150 gives 20 + 3.6 * 50 = 200. Rounding to a whole pixel loses part of the day: 150.3
  // gives 201.08, so pixel 201, which is day 150.28. That is why the tests compare with
  // PixelToMoment(X(day)) and not with Day(day).
  static int X(double day) { return static_cast<int>(std::lround(20 + 3.6 * (day - 100))); }
  static void Click(RUR_Pl_Pict10A& w, int x, int y) {
    w.ChartMouseDown(Qt::LeftButton, {}, x, y);
    w.ChartMouseUp(Qt::LeftButton, {}, x, y);
  }
  // Sends one move halfway and one at the end before the release, all at the same height, so the
  // window also has to cope with a position that is not the final one.
  static void Drag(RUR_Pl_Pict10A& w, int x1, int x2, int y = 100) {
    w.ChartMouseDown(Qt::LeftButton, {}, x1, y);
    w.ChartMouseMove(Qt::LeftButton, {}, (x1 + x2) / 2, y);
    w.ChartMouseMove(Qt::LeftButton, {}, x2, y);
    w.ChartMouseUp(Qt::LeftButton, {}, x2, y);
  }

  std::unique_ptr<QWidget> host_, chart_;
  TModelWindowLinks links_;
  double first_ = Day(100), last_ = Day(200);
  std::int32_t first_index_ = 100, last_index_ = 200;
  // 360 pixels wide for the 100 days from first_ to last_. A change of the panel or of the view
  // needs the same change in X.
  TRect panel_{20, 10, 380, 190};
  QImage image_;
  std::vector<std::string> texts_;
  // These pointers do not own the windows. They turn null when a window is deleted, which the
  // tests of closing rely on.
  std::vector<QPointer<RUR_Pl_Pict10A>> windows_;
};

TEST_F(PictureWindowTest, OpensEmptyWithItsControlsAndServePanel) {
  RUR_Pl_Pict10A* w = Open();
  EXPECT_EQ(w->windowTitle(), "Planetary Picture Time");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  // Asserted rather than expected, because the loop below indexes ten buttons.
  ASSERT_EQ(w->BodyButtons.size(), 10u);
  for (int body = 0; body <= 9; ++body) {
    QToolButton* b = w->BodyButtons[static_cast<std::size_t>(body)];
    EXPECT_EQ(b->objectName().toStdString(), "SpeedButton_" + std::to_string(body));
    EXPECT_EQ(b->property("Tag").toInt(), body);
    EXPECT_EQ(b->text(), ToQt(ObjectGlyphs()[static_cast<std::size_t>(body)]));
  }
  ASSERT_EQ(w->ComboBox4->count(), 12);
  // The list counts from 0 and the table of sign glyphs from 1, so entry 0 shows sign 1.
  EXPECT_EQ(w->ComboBox4->itemText(0), ToQt(SignGlyphs()[1]));
  EXPECT_FALSE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabWave)));
  w->CheckBox3->setChecked(true);
  EXPECT_TRUE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabWave)));
  // No settings file: no picture, no library, nothing to compute.
  EXPECT_FALSE(w->Picture.HasPicture());
  EXPECT_TRUE(w->Library.empty());
  EXPECT_FALSE(w->BitBtn1->isEnabled());
  ASSERT_NE(w->ServePanel(), nullptr);
  EXPECT_EQ(w->ServePanel()->NameLabel->text(), "NONE");
  EXPECT_EQ(w->Picture.Settings.ShadowColor, 0xC080FF);
  // The timer's handler is called directly, so the test need not wait for the timer before it
  // reads the status text and the state of the library button.
  w->Timer1Timer();
  EXPECT_EQ(w->StatusBar1->currentMessage(), "Set picture and click OK");
  EXPECT_FALSE(w->SpeedButton9->isEnabled());
}

// The window's pictures, each page in turn, and its panel on the chart,
// held to the pixels they had: a rework of how the window is built must
// leave every digest as it is.
TEST_F(PictureWindowTest, ThePicturesOfThePagesStayAsTheyWere) {
  RUR_Pl_Pict10A* w = Open();
  // The wave tab is hidden until this box is checked, so it is checked before the pages are
  // pictured.
  w->CheckBox3->setChecked(true);
  Add(*w, kVenus);
  Add(*w, kSun);
  std::vector<std::string> digests = WindowDigests(*w, w->PageControl1);
  // The last of the five digests below belongs to the panel on the chart, the four before it to
  // the window.
  digests.push_back(PictureDigest(w->ServePanel()->grab().toImage()));
  // The picture page: its formula field shows the symbols of the glyph codes.
  EXPECT_EQ(digests, (std::vector<std::string>{"797d2e6c3ecb84c69a64710472e460d1cd108c21",
                                               "0e9c630f3f9bdcb7cd1e57ae21c6a023bc4a73c2",
                                               "c9cf54af0395c24371b93b9ff6fd12612441eceb",
                                               "e2d53b5c42ced5b303f15b9add21fc5407e14194",
                                               "e707f33faed21e5c50b5a1aa0d4925554be91417"}));
}

TEST_F(PictureWindowTest, BodyButtonsComposeThePictureAndClearEmptiesIt) {
  RUR_Pl_Pict10A* w = Open();
  Add(*w, kVenus);
  // The sign and factor buttons are toggles that act on the next term and stay as they are
  // afterwards. The minus set here therefore holds for both the Sun and Mars, while the second
  // click on SpeedButton10 returns it from "1/" to "X". Venus gets +1, the Sun -1/2 and Mars -3.
  w->SpeedButton6->click();
  w->SpeedButton10->click();
  EXPECT_EQ(w->SpeedButton6->text(), "-");
  EXPECT_EQ(w->SpeedButton10->text(), "1/");
  w->SpinEdit3->setValue(2);
  Add(*w, kSun);
  w->SpeedButton10->click();
  w->SpinEdit3->setValue(3);
  Add(*w, kMars);
  EXPECT_EQ(w->SpeedButton10->text(), "X");
  EXPECT_EQ(w->Picture.Formula, "+L3-1/2*L0-3*L4");
  ASSERT_EQ(w->Picture.Terms.size(), 3u);
  EXPECT_DOUBLE_EQ(w->Picture.Terms[1].Coefficient, -0.5);
  EXPECT_EQ(w->Picture.Objects, (ObjectSet{0, 3, 4}));
  // The glyph text writes a divisor behind the symbol, where the formula has it in front:
  // "-1/2*L0" becomes a minus, the Sun's glyph and "/2".
  const std::string glyphs =
      "+" + ObjectGlyphs()[3] + "-" + ObjectGlyphs()[0] + "/2-3" + ObjectGlyphs()[4];
  EXPECT_EQ(w->Picture.Glyphs, glyphs);
  // The formula field shows the symbols the caption shows, not the letters
  // the glyph codes are in the code page.
  EXPECT_EQ(w->Edit1->text(), platform::GlyphTextForControl(glyphs));
  EXPECT_EQ(platform::GlyphCaption(w->Edit1), glyphs);
  EXPECT_TRUE(w->Edit1->text().contains(QChar(0x2609)));  // the Sun's symbol
  EXPECT_FALSE(w->Edit1->text().contains(ToQt(ObjectGlyphs()[0])));
  EXPECT_EQ(w->ServePanel()->NameLabel->text(), ToQt(glyphs));
  EXPECT_EQ(w->ServePanel()->NameLabel->toolTip(), ToQt(w->Picture.ReadableText()));
  EXPECT_TRUE(w->BitBtn1->isEnabled());

  // "OK" computes; a further term empties what was computed.
  w->BitBtn1->click();
  EXPECT_TRUE(w->Picture.HasCurve());
  EXPECT_FALSE(w->BitBtn1->isEnabled());
  // Venus is in the picture already, but adding it again still counts as a change.
  Add(*w, kVenus);
  EXPECT_FALSE(w->Picture.HasCurve());
  EXPECT_TRUE(w->BitBtn1->isEnabled());

  w->SpeedButton1->click();
  EXPECT_FALSE(w->Picture.HasPicture());
  EXPECT_TRUE(w->Picture.Terms.empty());
  EXPECT_FALSE(w->BitBtn1->isEnabled());
  EXPECT_EQ(w->ServePanel()->NameLabel->text(), "NONE");
}

TEST_F(PictureWindowTest, ASingleClickWhileReadySetsBothAnchorsAtOneMoment) {
  RUR_Pl_Pict10A* w = Open();
  Add(*w, kMars);
  w->BitBtn1->click();
  EXPECT_TRUE(w->ReadyToDraw);
  w->Timer1Timer();
  EXPECT_EQ(w->StatusBar1->currentMessage(), "Ready to draw (drag mouse in Main Screen)");
  Draw(*w);
  // X(150.3) is pixel 201. With no move between press and release, both anchors come from that one
  // pixel and are exactly equal.
  Click(*w, X(150.3), 100);
  EXPECT_EQ(w->Picture.Moment1, w->Picture.Moment2);
  EXPECT_NEAR(w->Picture.Moment1, w->PixelToMoment(X(150.3)), 1e-12);
  EXPECT_EQ(w->NumInp1->Value(), 0);  // the step of the anchors
  const double p1 = w->Picture.PictureValueAt(w->Picture.Moment1);
  // With a step of zero the lines stand where the curve has the value it had at the click. An
  // empty list would let the loop below pass without checking anything, hence the assertion.
  ASSERT_FALSE(w->Picture.Lines.empty());
  for (const TPictureLine& line : w->Picture.Lines)
    EXPECT_NEAR(w->Picture.PictureValueAt(line.Moment), p1, 0.05);
  // A finished click uses up the readiness, so a further click on the chart sets nothing until the
  // window is made ready again.
  EXPECT_FALSE(w->ReadyToDraw);
  w->Timer1Timer();
  EXPECT_EQ(w->StatusBar1->currentMessage(), "To start draw click here");
  // A click on the status bar makes it ready again.
  w->StatusBarClick();
  EXPECT_TRUE(w->ReadyToDraw);
  // 1e10 is what a moment holds while its anchor is not set.
  EXPECT_EQ(w->Picture.Moment1, 1e10);
  EXPECT_TRUE(w->Picture.Lines.empty());
}

TEST_F(PictureWindowTest, ADragSetsTheVariableStepAndItsFields) {
  RUR_Pl_Pict10A* w = Open();
  Add(*w, kVenus);
  w->BitBtn1->click();
  // SpinEdit2 counts the lines after the second anchor and SpinEdit1 those before the first.
  w->SpinEdit2->setValue(2);
  w->SpinEdit1->setValue(1);
  Draw(*w);
  Drag(*w, X(110), X(140));
  const double m1 = w->PixelToMoment(X(110)), m2 = w->PixelToMoment(X(140));
  EXPECT_EQ(w->Picture.Moment1, m1);
  EXPECT_EQ(w->Picture.Moment2, m2);
  // With the variable step the distance between the anchors is measured on the curve, in degrees,
  // and then written to the field.
  const double step = VenusAtMoment(m2) - VenusAtMoment(m1);
  // The field holds degrees and minutes packed into one number, 5.3 meaning 5 deg 30', so it has
  // to be unpacked before it can be compared with decimal degrees.
  EXPECT_NEAR(PackedDMSToDecimal(w->NumInp1->Value()), step, 1e-3);
  // A longitude of 75 degrees gives 75 / 30 = 2, the third sign. The remainder by 12 keeps the
  // index in the list for values past 360.
  EXPECT_EQ(w->ComboBox4->currentIndex(), static_cast<int>(VenusAtMoment(m1) / 30) % 12);
  // Two anchors, two lines after and one before. They are stored in that order, not by time: days
  // 110, 140, 170, 200 and 80. The last lies outside the view and is computed all the same.
  ASSERT_EQ(w->Picture.Lines.size(), 5u);
  EXPECT_NEAR(w->Picture.Lines[2].Moment, m2 + (m2 - m1), 1e-9);
  EXPECT_NEAR(w->Picture.Lines[4].Moment, m1 - (m2 - m1), 1e-9);
  // A count changed later recomputes at once.
  w->SpinEdit2->setValue(3);
  EXPECT_EQ(w->Picture.Lines.size(), 6u);
}

TEST_F(PictureWindowTest, WithAFixedStepTheFirstAnchorFollowsTheMouse) {
  RUR_Pl_Pict10A* w = Open();
  Add(*w, kVenus);
  w->BitBtn1->click();
  // Entry 1 selects the fixed step, where the number in NumInp1 rules the distance and the drag
  // moves the pair as a whole.
  w->ComboBox3->setCurrentIndex(1);
  w->NumInp1->SetValue(5.3);  // 5 deg 30'
  Draw(*w);
  w->ChartMouseDown(Qt::LeftButton, {}, X(120), 100);
  // Checked after each move, not only at the release: both anchors have to follow the mouse while
  // the button is still down.
  for (double day : {125.0, 131.0, 160.0}) {
    w->ChartMouseMove(Qt::LeftButton, {}, X(day), 100);
    const double m1 = w->PixelToMoment(X(day));
    EXPECT_EQ(w->Picture.Moment1, m1) << day;
    // One step of 5.5 degrees (days, for Venus) after the first anchor.
    EXPECT_NEAR(w->Picture.Moment2, m1 + 5.5 * DayInCenturies, 1e-9) << day;
  }
  w->ChartMouseUp(Qt::LeftButton, {}, X(160), 100);
  EXPECT_EQ(w->Picture.Moment1, w->PixelToMoment(X(160)));
  // The release leaves the entered step alone, unlike a drag with the variable step, which
  // overwrites the field.
  EXPECT_EQ(w->NumInp1->Value(), 5.3);
}

TEST_F(PictureWindowTest, APressNearADrawnAnchorMovesOnlyThatAnchor) {
  RUR_Pl_Pict10A* w = Open();
  Add(*w, kVenus);
  w->BitBtn1->click();
  Draw(*w);
  Drag(*w, X(110), X(140));
  const double m2 = w->Picture.Moment2;
  // Drawn again so that Point1 and Point2 hold the pixels of the new anchors before a hit is
  // tried.
  Draw(*w);
  EXPECT_EQ(w->Point1, QPoint(X(110), 100));
  EXPECT_EQ(w->Point2, QPoint(X(140), 100));
  // Five pixels away is no hit, and the mouse is not taken.
  EXPECT_FALSE(w->HitPoint(X(110) + 5, 100));
  EXPECT_FALSE(w->HitPoint(X(110), 95));
  EXPECT_FALSE(w->ReadyToDraw);
  // A hit reaches four pixels in each direction. The call does more than answer: it selects the
  // anchor and makes the window ready, and without that the drag below would find the window not
  // ready, as it was left by the first drag.
  ASSERT_TRUE(w->HitPoint(X(110) + 4, 96));
  EXPECT_EQ(w->SelectedPoint, 1);
  EXPECT_TRUE(w->ReadyToDraw);
  // The grab is four pixels off the anchor, yet the anchor ends exactly at the release pixel. The
  // offset of the grab is not carried along.
  Drag(*w, X(110) + 4, X(120));
  EXPECT_EQ(w->Picture.Moment1, w->PixelToMoment(X(120)));
  EXPECT_EQ(w->Picture.Moment2, m2);
  EXPECT_FALSE(w->ReadyToDraw);
  Draw(*w);
  ASSERT_TRUE(w->HitPoint(X(140) - 3, 103));
  EXPECT_EQ(w->SelectedPoint, 2);
  Drag(*w, X(140), X(170));
  EXPECT_EQ(w->Picture.Moment1, w->PixelToMoment(X(120)));
  EXPECT_EQ(w->Picture.Moment2, w->PixelToMoment(X(170)));
}

TEST_F(PictureWindowTest, LabelsFollowMarkDegreesAndTheLabelMode) {
  RUR_Pl_Pict10A* w = Open();
  Add(*w, kVenus);
  w->BitBtn1->click();
  w->SpinEdit1->setValue(1);
  w->SpinEdit2->setValue(1);
  Draw(*w);
  Drag(*w, X(135), X(165));  // lines at days 135, 165, 195 and 105
  Draw(*w);
  // Equal as whole lists: the drawing writes one text per line, in the order of the lines, and
  // nothing else.
  EXPECT_EQ(texts_, w->Picture.Labels);
  const double p1 = w->Picture.PictureValueAt(w->Picture.Moment1);
  const double step = w->Picture.PictureValueAt(w->Picture.Moment2) - p1;
  EXPECT_NEAR(step, 30, 1e-3);
  // The first anchor's label is at index 0, so index 1 is one step forward and index 3 the line
  // one step back.
  EXPECT_EQ(texts_[1], TPlanetaryPicture::StepLabel(step));
  EXPECT_EQ(texts_[3], TPlanetaryPicture::StepLabel(-step));
  // The lines in the forward colour up the panel, a handle on each anchor.
  const auto column_has = [this](int x, int y, platform::TColor color) {
    const QRgb c = platform::ToQColor(color).rgb();
    // One pixel either side is allowed for the rounding between moment and pixel.
    for (int dx = -1; dx <= 1; ++dx)
      if (image_.pixel(x + dx, y) == c) return true;
    return false;
  };
  EXPECT_TRUE(column_has(X(195), 60, 0x0000FF));
  // Probed four pixels beside the anchor, so that even with the pixel of slack it is the handle
  // that is found and not the line through it.
  EXPECT_TRUE(column_has(X(135) + 4, 100, 0x800080));

  w->CheckBox1->setChecked(false);
  Draw(*w);
  EXPECT_TRUE(texts_.empty());
  EXPECT_TRUE(column_has(X(195), 60, 0x0000FF));

  w->CheckBox1->setChecked(true);
  w->ComboBox5->setCurrentIndex(1);  // "point posit.": computed again
  // Checked before the next drawing: the labels are made anew when the mode changes, and Draw
  // merely writes them.
  ASSERT_EQ(w->Picture.Labels.size(), 4u);
  Draw(*w);
  ASSERT_EQ(texts_.size(), 4u);
  // The position is brought into one circle first, since steps can lead below 0 or past 360. With
  // a step of 30 the labels stand for p1, p1 + 30, p1 + 60 and p1 - 30.
  EXPECT_EQ(texts_[0], ZodiacPosToStr(201, FloatMod(360, p1) + 0.00001));
  EXPECT_EQ(texts_[2], ZodiacPosToStr(201, FloatMod(360, p1 + 2 * step) + 0.00001));
  EXPECT_EQ(texts_[3], ZodiacPosToStr(201, FloatMod(360, p1 - step) + 0.00001));
}

TEST_F(PictureWindowTest, TheCurveIsDrawnWhenLongitudeIsChecked) {
  RUR_Pl_Pict10A* w = Open();
  Add(*w, kVenus);
  w->BitBtn1->click();
  w->CheckBox2->setChecked(true);
  Draw(*w);
  // Venus grows a degree a day: the diagonal from its smallest visible
  // value at the bottom left to the largest at the top right.
  const QRgb curve = platform::ToQColor(static_cast<platform::TColor>(w->CurveColor)).rgb();
  // Gives the rows of column x that have exactly the curve's colour, from the top down, so front()
  // is the highest one.
  const auto rows = [&](int x) {
    std::vector<int> found;
    for (int y = 0; y < image_.height(); ++y)
      if (image_.pixel(x, y) == curve) found.push_back(y);
    return found;
  };
  for (int x : {30, 110, 200, 290, 370}) {
    const std::vector<int> found = rows(x);
    ASSERT_FALSE(found.empty()) << x;
    // The panel is 360 wide and 180 high, so the diagonal rises half a pixel per column. At x =
    // 200 it stands at 190 - 90 = 100.
    EXPECT_NEAR(found.front(), 190 - (x - 20) / 2.0, 1.5) << x;
  }
  w->CheckBox2->setChecked(false);
  Draw(*w);
  EXPECT_TRUE(rows(200).empty());
}

TEST_F(PictureWindowTest, ReopenedItHasItsPictureAndLibraryButNoAnchors) {
  RUR_Pl_Pict10A* w = Open();
  Add(*w, kVenus);
  w->SpeedButton10->click();
  w->SpinEdit3->setValue(2);
  Add(*w, kMars);
  w->SpeedButton8->click();  // to the library
  w->SpeedButton1->click();
  // Clearing removes the terms but not the factor settings, so the Sun is still added with "1/"
  // and 2, as the formula "+1/2*L0" shows after reopening.
  Add(*w, kSun);
  w->SpeedButton8->click();
  w->BitBtn1->click();
  Draw(*w);
  Drag(*w, X(110), X(140));
  const std::string picture = w->Picture.BuildPictureText();
  const std::vector<std::string> library = w->Library;
  ASSERT_EQ(library.size(), 2u);
  w->close();
  // No event loop runs in the test, so the deletion that close() put off has to be delivered by
  // hand.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(windows_.back().isNull());

  RUR_Pl_Pict10A* again = Open();
  EXPECT_EQ(again->Picture.BuildPictureText(), picture);
  EXPECT_EQ(again->Picture.Formula, "+1/2*L0");
  EXPECT_EQ(again->Library, library);
  EXPECT_EQ(again->Picture.Moment1, 1e10);
  // The stored picture is computed at once and waits for a drag.
  EXPECT_TRUE(again->Picture.HasCurve());
  EXPECT_TRUE(again->Picture.Lines.empty());
  EXPECT_TRUE(again->ReadyToDraw);

  // The library's menu: one entry per picture by its readable text, then
  // "Clear All".
  again->Timer1Timer();
  EXPECT_TRUE(again->SpeedButton9->isEnabled());
  again->SpeedButton9Click();
  QList<QAction*> items = again->LibraryMenu->actions();
  ASSERT_EQ(items.size(), 3);
  again->LibraryMenu->hide();
  // A picture of the test's own reads the stored text, which gives the caption and glyphs to
  // expect without asking the window.
  TPlanetaryPicture first(*table_);
  first.ParsePicture(library[0]);
  EXPECT_EQ(items[0]->text(), ToQt(first.ReadableText()));
  EXPECT_EQ(items[2]->text(), "Clear All");
  // Choosing an entry replaces the current picture and computes it without a press of "OK".
  items[0]->trigger();
  EXPECT_EQ(again->Picture.Formula, "+L3+1/2*L4");
  EXPECT_TRUE(again->Picture.HasCurve());
  EXPECT_EQ(platform::GlyphCaption(again->Edit1), first.Glyphs);
  items[2]->trigger();
  EXPECT_TRUE(again->Library.empty());

  // What the file holds, as another reader sees it.
  const TSpecIniFile ini(ProgramFilePath("") + kPictureTimeSettingsFile);
  EXPECT_EQ(ini.ReadString("PL_OPTIONS", "PARAMETERS", ""), picture);
  EXPECT_NE(ini.ReadString("PL_OPTIONS", "LIBRARY", "").find('\x04'), std::string::npos);
}

// A model window of the test's own, hearing what the others broadcast.
class TListener : public TPredictorForm {
 public:
  void DrawProjection(platform::TCanvas&, const TRect&, const TRect&, bool, bool) override {}
  // Keeps the code and drops the argument. A test that wants to know what one action sent has to
  // empty the list just before it.
  bool ModelWindowMessage(std::intptr_t code, std::intptr_t) override {
    codes.push_back(code);
    return true;
  }
  std::vector<std::intptr_t> codes;
};

TEST_F(PictureWindowTest, ClosedWhileHoldingTheChartMouseItGivesTheMouseBack) {
  TListener listener;
  // The window can go in two ways, by the message that its data are no longer valid and by an
  // ordinary close. Both have to leave the same traces.
  for (bool by_new_data : {true, false}) {
    SCOPED_TRACE(by_new_data);
    RUR_Pl_Pict10A* w = Open();
    Add(*w, kVenus);
    MouseOwnerWindow() = w;  // as the main window does on 1374 with 3
    // Drops what was heard while the window opened, so the codes found below come from the
    // closing.
    listener.codes.clear();
    if (by_new_data)
      w->UserMessage(kModelDataInvalidMessage, 0, 0);
    else
      w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows_.back().isNull());
    EXPECT_NE(std::find(listener.codes.begin(), listener.codes.end(), kMouseBackCode),
              listener.codes.end());
    EXPECT_NE(std::find(listener.codes.begin(), listener.codes.end(), kLayoutPanelsCode),
              listener.codes.end());
    // Closed, not dropped: the picture is kept for the next opening.
    const TSpecIniFile ini(ProgramFilePath("") + kPictureTimeSettingsFile);
    // The stored text starts with the formula, and its first three characters are enough to
    // recognise Venus.
    EXPECT_EQ(ini.ReadString("PL_OPTIONS", "PARAMETERS", "").substr(0, 3), "+L3");
    // Without this the second pass would open with the first pass's picture, and its last check
    // could be met by the old file.
    std::filesystem::remove(ProgramFilePath("") + kPictureTimeSettingsFile);
  }
}

TEST_F(PictureWindowTest, IngressCommandsAnchorAtAriesWithTheirStep) {
  RUR_Pl_Pict10A* w = Open();
  Add(*w, kSun);
  // The counts are set high and the two position fields to values other than zero, so that the
  // resets checked below cannot pass by chance.
  w->SpinEdit1->setValue(20);
  w->SpinEdit2->setValue(20);
  w->HEditMask1->SetValue(12.3);
  w->ComboBox4->setCurrentIndex(5);
  w->PopupMenu2->actions()[1]->trigger();  // "... Aries, Taurus, Gemini ..."
  EXPECT_TRUE(w->Picture.HasCurve());      // "OK" pressed on the way
  EXPECT_EQ(w->NumInp1->Value(), 30);
  EXPECT_EQ(w->HEditMask1->Value(), 0);
  EXPECT_EQ(w->ComboBox4->currentIndex(), 0);
  EXPECT_FALSE(w->ReadyToDraw);
  // The Aries ingress nearest the middle of the view (day 150, 2023-05-30).
  UseSweEphemeris();
  char error[AS_MAXCH];
  // Swiss Ephemeris searches forward from the start it is given. Day 1 is 1 January 2023, so the
  // crossing of 0 degrees it finds is that March's, which is also the one nearest to day 150.
  const double aries =
      MomentOfJulianDay(swe_solcross_ut(0, SweJulianDay(Day(1)), SEFLG_SWIEPH, error));
  EXPECT_LT(std::fabs(w->Picture.Moment1 - aries), 5 * kMinute);
  // Twenty steps each way and the two anchors would make 42 lines, but 24 exist: twelve ingresses
  // a year for two years, which agrees with the two lines of the yearly command below.
  EXPECT_EQ(w->Picture.Lines.size(), 24u);
  w->PopupMenu2->actions()[0]->trigger();
  EXPECT_EQ(w->NumInp1->Value(), 360);
  EXPECT_EQ(w->Picture.Lines.size(), 2u);  // one Aries ingress a year
}

TEST_F(PictureWindowTest, SavedLineMomentsCarryTheExchangeOffset) {
  history_->StandardOffset = 3;
  RUR_Pl_Pict10A* w = Open();
  Add(*w, kVenus);
  w->BitBtn1->click();
  w->SpinEdit1->setValue(0);
  w->SpinEdit2->setValue(1);
  Draw(*w);
  Drag(*w, X(110), X(140));
  std::vector<std::pair<double, double>> saved;
  // Stands in for the save window and keeps the pairs it is given. It refers to a local variable,
  // so it must not be called after this test; TearDown removes it.
  SaveTimeSeriesWindow() = [&](const TTimeSeriesExport& e) { saved = e.pairs; };
  w->SpeedButton11->click();
  ASSERT_EQ(saved.size(), w->Picture.Lines.size());
  // Three hours are 3/24 of a day. They are added to the exported moments, while the picture's own
  // Moment1 stays without them.
  EXPECT_NEAR(saved[0].first, w->Picture.Moment1 + 3.0 / 24 * DayInCenturies, 1e-12);
  EXPECT_EQ(saved[0].second, 1.0);
}

TEST_F(PictureWindowTest, TheEfficiencyPictureMarksTopsRedAndBottomsBlue) {
  RUR_Pl_Pict10A* w = Open();
  w->NumInp3->SetValue(10);
  // Put in directly, with no calculation. The first number is the place on the scale and the
  // second the kind, 1 for a top and -1 for a bottom.
  w->Picture.Efficiency = {{5, 1}, {-5, -1}};
  // A new QImage has undefined contents, so the white found below also shows that the painting
  // fills its background.
  QImage box(200, 100, QImage::Format_RGB32);
  platform::TCanvas canvas(&box);
  w->PaintBox1Paint(canvas, 200, 100);
  // Pixels of this format come back with the alpha byte set, and the mask leaves the colour alone.
  const auto at = [&](int x, int y) { return box.pixel(x, y) & 0xFFFFFF; };
  EXPECT_EQ(at(145, 50), 0xFF0000u);  // red
  EXPECT_EQ(at(55, 50), 0x0000FFu);   // blue
  EXPECT_EQ(at(100, 2), 0xC0C0C0u);
  EXPECT_EQ(at(145, 2), 0xFFFFFFu);  // tops and bottoms stay inside
}

}  // namespace
}  // namespace pendrel::test
