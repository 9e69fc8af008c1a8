/*
 * Draws time and number scales into white images and checks them by sampled pixels and by the
 * texts the canvas reports. Draw empties texts_, hooks OnTextOut and calls DrawTimeScale with the
 * zone built by the fixture; Headers and HasText then look at the texts of that latest call.
 * Moments are passed in universal time, in centuries, while the labels show the zone's local time.
 */
#include "astro_kernel/ui/time_scale_drawing.h"

#include <QImage>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::RGBColor;
using platform::TCanvas;
using platform::TColor;

class TimeScaleDrawing : public test::ProgramStateTest {
 protected:
  TimeScaleDrawing() {
    // New York: standard time, then daylight saving from 5 April 1998 2:00
    // to 25 October 1998 2:00.
    AddPeriod(-5, 1997, 10, 26);
    AddPeriod(-4, 1998, 4, 5);
    AddPeriod(-5, 1998, 10, 25);
  }
  // Periods are appended as they come, so the calls must follow the order of time. Dividing
  // DayInCenturies by 24 turns the offset from hours into centuries; an offset of -5 puts 2:00
  // local time at 7:00 in UTStart.
  void AddPeriod(double offset, int year, int month, int day) {
    TZonePeriod p;
    p.Offset = offset;
    p.Year = year;
    p.Month = month;
    p.Day = day;
    p.Hour = 2;
    p.LocalStart = DateToCenturies(year, month, day, 2);
    p.UTStart = p.LocalStart - offset * DayInCenturies / 24;
    zone_.Periods.push_back(p);
  }

  // The font's colour is kept because it tells the kinds of text apart: blue for headers, dark red
  // for major labels.
  struct Text {
    int x, y;
    std::string text;
    TColor colour;
    int size;
    int angle;
  };
  // Draws the scale into a white picture and records its texts.
  QImage Draw(int width, int height, double t1, double t2, const TPixelMoment& pixel_moment = {}) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    texts_.clear();
    TCanvas canvas(&img);
    // The hook must be set before drawing starts, or the texts go unrecorded. The view is copied
    // into a string because it need not outlive the call.
    canvas.OnTextOut = [&](int x, int y, std::string_view text, const platform::TFontSpec& font) {
      texts_.push_back({x, y, std::string(text), font.color, font.size, font.angle});
    };
    DrawTimeScale(nullptr, canvas, TRect{0, 0, width - 1, height - 1}, pixel_moment, nullptr,
                  "DejaVu Sans", zone_, -5, t1, t2);
    return img;
  }
  std::vector<std::string> Headers() const {
    std::vector<std::string> found;
    for (const Text& t : texts_) {
      if (t.colour == RGBColor(0, 0, 255)) found.push_back(t.text);
    }
    return found;
  }
  bool HasText(const std::string& text) const {
    for (const Text& t : texts_) {
      if (t.text == text) return true;
    }
    return false;
  }

  T_TZ zone_;
  std::vector<Text> texts_;
};

// QRgb and TColor order their channels differently, so the pixel is rebuilt through RGBColor
// before it is compared.
TColor At(const QImage& img, int x, int y) {
  const QRgb p = img.pixel(x, y);
  return RGBColor(qRed(p), qGreen(p), qBlue(p));
}

int CountColour(const QImage& img, TColor colour, int row) {
  int n = 0;
  for (int x = 0; x < img.width(); ++x) n += At(img, x, row) == colour;
  return n;
}

TEST_F(TimeScaleDrawing, ShortSpanSplitsAtTheZoneChange) {
  const double t1 = DateToCenturies(1998, 3, 1, 0);
  // 100 days from 1 March reach 9 June, so the span holds the change of 5 April but not the one in
  // October. At 4 pixels a day the split falls near column 140.
  const double t2 = t1 + 100 * DayInCenturies;
  const QImage img = Draw(401, 70, t1, t2);
  const int s = ValueToPixel(0, 400, t1, t2, zone_.ChangeBetween(t1, t2));
  EXPECT_EQ(At(img, s + 1, 7), RGBColor(255, 255, 0)) << "arrow head";
  EXPECT_EQ(At(img, s, 30), platform::clBlack) << "split line";
  EXPECT_EQ(At(img, s - 6, 70 - 1 - 16), RGBColor(237, 255, 255)) << "clock sign";
  // Only the wider part names the year.
  EXPECT_EQ(Headers(), std::vector<std::string>{"1998"});

  // A 300-day span is drawn in one piece with no marker.
  const QImage whole = Draw(401, 70, t1, t1 + 300 * DayInCenturies);
  // 300 days reach 26 December and hold both changes, yet no marker appears. Whole rows are
  // counted, since a marker could stand at any column.
  EXPECT_EQ(CountColour(whole, RGBColor(255, 255, 0), 11), 0);
  EXPECT_EQ(CountColour(whole, RGBColor(255, 255, 0), 10), 0);
  EXPECT_EQ(CountColour(whole, RGBColor(237, 255, 255), 70 - 1 - 16), 0);
}

TEST_F(TimeScaleDrawing, LowScaleHasShortTicksAndNoClockSign) {
  // The labels lean by the program's one label angle.
  Program().AxisLabelAngle = 300;
  const double t1 = DateToCenturies(1998, 3, 1, 0);
  const QImage img = Draw(401, 31, t1, t1 + 100 * DayInCenturies);
  // Ticks of round(0.85 x 3) = 3 pixels: labels in fonts whose lines are
  // round(2 x 3) = 6 and round(2.1 x 3) = 6 pixels high.
  platform::TFontSpec normal, major;
  // The size that gives a 6-pixel line depends on the font, so the expected sizes are worked out
  // through SetCellHeight and not written as numbers.
  normal.name = major.name = "Arial";
  normal.weight = 10;
  major.weight = 800;
  major.bold = true;
  normal.SetCellHeight(6);
  major.SetCellHeight(6);
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(texts_.empty());
  for (const Text& t : texts_) {
    if (t.colour != RGBColor(0, 0, 255)) {
      EXPECT_EQ(t.size, t.colour == RGBColor(140, 0, 0) ? major.size : normal.size) << t.text;
      EXPECT_EQ(t.angle, 300) << t.text;
    }
  }
  for (int row = 0; row < 31; ++row) EXPECT_EQ(CountColour(img, RGBColor(237, 255, 255), row), 0);
}

TEST_F(TimeScaleDrawing, IntradayHeaderNamesTheDay) {
  // Times are shown in New York time (5 hours behind).
  const double t1 = DateToCenturies(1998, 1, 5, 15);
  // 15:00 is 10:00 in New York, and a quarter of a day runs on to 16:00, so noon lies inside the
  // span.
  Draw(401, 60, t1, t1 + DayInCenturies / 4);
  EXPECT_EQ(Headers(), std::vector<std::string>{"5 Jan. 1998"});
  EXPECT_TRUE(HasText("12:00"));

  // Year labels: no header.
  Draw(401, 60, t1, t1 + 4000 * DayInCenturies);
  // 4000 days are nearly eleven years, so the labels are years themselves.
  EXPECT_TRUE(Headers().empty());
  EXPECT_TRUE(HasText("2000"));
}

TEST_F(TimeScaleDrawing, CallbackKeepsTheRightOfTwoCloseLabels) {
  // Twenty minutes a column, with a day left out after column 40: days
  // begin at columns 40 and 41.
  const double minutes20 = DayInCenturies / 72;
  // Column 40 is 5:10 universal time on 6 January, 0:10 in New York, and column 39 is still the
  // day before. Column 41 is 72 slots of 20 minutes later, 0:10 on 7 January. The two day labels
  // would stand one pixel apart, and the left one gives way.
  const double base = DateToCenturies(1998, 1, 6, 5 + 10.0 / 60) - 40 * minutes20;
  const TPixelMoment by_slot = [&](int x) { return base + (x <= 40 ? x : x + 71) * minutes20; };
  Draw(101, 60, by_slot(0), by_slot(100), by_slot);
  EXPECT_TRUE(HasText("07.Jan"));
  EXPECT_FALSE(HasText("06.Jan"));
}

TEST_F(TimeScaleDrawing, VerticalScaleRunsDownTheRightEdge) {
  QImage img(101, 301, QImage::Format_RGB32);
  img.fill(Qt::white);
  std::vector<std::pair<int, std::string>> labels;
  int right_end = 0;
  {
    TCanvas canvas(&img);
    canvas.OnTextOut = [&](int, int y, std::string_view text, const platform::TFontSpec&) {
      labels.emplace_back(y, std::string(text));
    };
    const double top = DateToCenturies(1998, 1, 1, 0);
    DrawVerticalTimeScale(nullptr, canvas, TRect{0, 0, 100, 300}, top, top + 5 * DayInCenturies, 0,
                          "DejaVu Sans", 0, 60, RGBColor(0, 128, 0));
    // The width is measured while the canvas still exists.
    if (!labels.empty()) right_end = canvas.TextWidth(labels.front().second);
  }
  // One label a day, in order down the scale, both ends included; a dashed
  // grid line beside each.
  ASSERT_EQ(labels.size(), 6u);  // the year, then 2 to 6 January
  EXPECT_EQ(labels[1].second, "02.Jan");
  // The loop starts at 1 because labels[0], the year, has none before it to compare with.
  for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_GT(labels[i].first, labels[i - 1].first);
  EXPECT_GT(right_end, 0);
  EXPECT_EQ(At(img, 100, 150), platform::clBlack) << "axis line";
  // 3 January begins at row 120.
  EXPECT_EQ(labels[2].second, "03.Jan");
  // Five days over 300 pixels make 60 a day. Rounding may put the grid line on row 120 or 121, so
  // both rows are counted.
  EXPECT_GT(CountColour(img, RGBColor(0, 128, 0), 120) + CountColour(img, RGBColor(0, 128, 0), 121),
            0);
}

TEST_F(TimeScaleDrawing, NumberScaleMarksEveryWholeNumber) {
  QImage img(201, 51, QImage::Format_RGB32);
  img.fill(Qt::white);
  std::vector<std::string> texts;
  {
    TCanvas canvas(&img);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
    };
    DrawNumberScale(canvas, TRect{0, 0, 200, 50}, -0.5, 10.5);
    // This range holds far too many whole numbers to mark. It must add no text, since the 11 texts
    // expected below are the numbers 0 to 10 of the first call.
    DrawNumberScale(canvas, TRect{0, 0, 200, 50}, -1e30, 1e30);
  }
  ASSERT_EQ(texts.size(), 11u);
  EXPECT_EQ(texts.front(), "0");
  EXPECT_EQ(texts.back(), "10");
  // 4 lies 4.5 of 11 units from the left, at about column 82.
  const int x = ValueToPixel(0, 200, -0.5, 10.5, 4);
  EXPECT_EQ(At(img, x, 3), platform::clBlack) << "tick";
}

}  // namespace
}  // namespace pendrel
