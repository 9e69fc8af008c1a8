#include "price/ui/price_chart.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/source/data_source.h"
#include "program_state.h"
#include "test_images.h"

namespace pendrel {
namespace {

using platform::TColor;
using test::At;

constexpr TColor kWhite = platform::clWhite;
constexpr double kDay = DayInCenturies;
// Friday 2 January 1998, midnight UT.
const double kFriday = DateToCenturies(1998, 1, 2, 0);

struct Ohlc {
  double open, high, low, close;
};

// A picture 460 x 240 with the chart in the rectangle 0,0 .. 400,200 and
// a history whose values run 0 .. 100 over the rectangle's height, so that
// y = 200 - 2 v.
class PriceChart : public test::ProgramStateTest {
 protected:
  PriceChart() {
    history_.Loaded = true;
    for (int k = 0; k < 4; ++k) history_.FieldNames[static_cast<std::size_t>(k)] = "price";
    history_.Slots.LineWidth.fill(1);
    SetRange(kClose, 0, 100);
    history_.ChartStyle = 1;
    Program().DisplayCountDown = 0;
    Program().ProlongLastPriceBar = 0;
  }
  void SetRange(int slot, double low, double high) {
    const auto k = static_cast<std::size_t>(slot);
    history_.ViewMin[k] = history_.FieldMin[k] = low;
    history_.ViewMax[k] = history_.FieldMax[k] = high;
  }
  void Add(double moment, Ohlc p) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = moment;
    bar->Fields[kOpen] = p.open;
    bar->Fields[kHigh] = p.high;
    bar->Fields[kLow] = p.low;
    bar->Fields[kClose] = p.close;
    history_.AddBar(std::move(bar));
  }
  // n daily bars from Friday on, one a calendar day.
  void AddDaily(int n, Ohlc p) {
    for (int i = 0; i < n; ++i) Add(kFriday + i * kDay, p);
    history_.ComputeTimeRange();
  }
  static int Y(double v) { return 200 - static_cast<int>(2 * v); }
  // Pixels of the picture other than white in column x, rows top..bottom.
  int InkInColumn(int x, int top = 0, int bottom = 239) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y) n += At(image_, x, y) != kWhite;
    return n;
  }
  int Ink() const {
    int n = 0;
    for (int x = 0; x < image_.width(); ++x) n += InkInColumn(x);
    return n;
  }
  void Clear() { image_.fill(Qt::white); }

  TTime_Set history_{3000, kDay};
  QImage image_ = test::White(460, 240);
  const TRect rect_{0, 0, 400, 200};
};

TEST_F(PriceChart, OhlcBarsByIndex) {
  AddDaily(5, {40, 80, 20, 60});
  {
    platform::TCanvas canvas(&image_);
    DrawChartByBars(history_, canvas, rect_, platform::clBlack, 0, 1, 5, 0, 1e7);
  }
  // Bar 3 at x 200; five bars across 400 pixels are capped at 50 wide.
  EXPECT_EQ(At(image_, 200, Y(50)), platform::clBlack);      // High-Low line
  EXPECT_EQ(At(image_, 200 - 24, Y(40)), platform::clBlue);  // Open tick
  EXPECT_EQ(At(image_, 200 - 26, Y(40)), kWhite);
  EXPECT_EQ(At(image_, 200 + 24, Y(60)), platform::clRed);  // Close tick
  EXPECT_EQ(At(image_, 200 + 26, Y(60)), kWhite);
  EXPECT_EQ(At(image_, 200, Y(85)), kWhite);  // above the High

  // Style 3 colours every line by the bar's direction.
  history_.ChartStyle = 3;
  history_.Bar(3)->Fields[kClose] = 30;
  Clear();
  {
    platform::TCanvas canvas(&image_);
    DrawChartByBars(history_, canvas, rect_, platform::clBlack, 0, 1, 5, 0, 1e7);
  }
  EXPECT_EQ(At(image_, 200, Y(50)), Program().GraphBarColorMinus);
  EXPECT_EQ(At(image_, 200 - 10, Y(40)), Program().GraphBarColorMinus);
  EXPECT_EQ(At(image_, 100, Y(50)), Program().GraphBarColorPlus);
  // The whole-history family draws style 3 as style 1.
  Clear();
  {
    platform::TCanvas canvas(&image_);
    DrawBarsInTimeRange(history_, canvas, rect_, platform::clBlack, 0, kFriday, kFriday + 4 * kDay,
                        0);
  }
  EXPECT_EQ(At(image_, 200, Y(50)), platform::clBlack);
  EXPECT_EQ(At(image_, 200 - 10, Y(40)), platform::clBlue);
}

TEST_F(PriceChart, Candles) {
  AddDaily(5, {40, 80, 20, 60});
  history_.Bar(2)->Fields[kClose] = 30;  // falling
  history_.Bar(4)->Fields[kClose] = 40;  // Open = Close
  history_.ChartStyle = 2;
  {
    platform::TCanvas canvas(&image_);
    DrawChartByBars(history_, canvas, rect_, platform::clBlack, 0, 1, 5, 0, 1e7);
  }
  // Bodies span x +- 50/3 = 16 pixels, outlined in teal from 7 pixels up.
  EXPECT_EQ(At(image_, 200 + 8, Y(50)), Program().GraphBarColorPlus);
  EXPECT_EQ(At(image_, 200 - 16, Y(50)), platform::clTeal);
  EXPECT_EQ(At(image_, 200 - 18, Y(50)), kWhite);
  EXPECT_EQ(At(image_, 100 + 8, Y(35)), Program().GraphBarColorMinus);
  EXPECT_EQ(At(image_, 200, Y(70)), platform::clBlack);  // wick above the body
  // Open = Close: a wick with a blue Open tick and a red Close tick.
  EXPECT_EQ(At(image_, 300, Y(70)), platform::clBlack);
  EXPECT_EQ(At(image_, 300 - 20, Y(40)), platform::clBlue);
  EXPECT_EQ(At(image_, 300 + 20, Y(40)), platform::clRed);
  EXPECT_EQ(At(image_, 300 + 8, Y(50)), kWhite);
}

TEST_F(PriceChart, MissingPricesLeaveAGap) {
  AddDaily(5, {40, 80, 20, 60});
  history_.Bar(3)->Fields[kLow] = kMissing;
  for (int style : {1, 2, 3}) {
    SCOPED_TRACE(style);
    history_.ChartStyle = static_cast<std::uint8_t>(style);
    Clear();
    {
      platform::TCanvas canvas(&image_);
      DrawChartByBars(history_, canvas, rect_, platform::clBlack, 0, 1, 5, 0, 1e7);
    }
    EXPECT_EQ(InkInColumn(200), 0);
    EXPECT_GT(InkInColumn(100), 0);
    EXPECT_GT(InkInColumn(300), 0);
  }
}

TEST_F(PriceChart, NothingIsDrawnWithoutAScale) {
  AddDaily(5, {40, 80, 20, 60});
  struct Case {
    const char* name;
    int style;
    bool flat;
    std::int32_t first, last;
    double t1, t2;
  } cases[] = {
      {"flat close, line", 0, true, 1, 5, kFriday, kFriday + 4 * kDay},
      {"flat close, bars", 1, true, 1, 5, kFriday, kFriday + 4 * kDay},
      {"flat close, candles", 2, true, 1, 5, kFriday, kFriday + 4 * kDay},
      {"flat close, coloured bars", 3, true, 1, 5, kFriday, kFriday + 4 * kDay},
      {"one-bar view, bars", 1, false, 3, 3, kFriday + 2 * kDay, kFriday + 2 * kDay},
      {"one-bar view, candles", 2, false, 3, 3, kFriday + 2 * kDay, kFriday + 2 * kDay},
      {"one-bar view, line", 0, false, 3, 3, kFriday + 2 * kDay, kFriday + 2 * kDay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    history_.ChartStyle = static_cast<std::uint8_t>(c.style);
    SetRange(kClose, c.flat ? 50 : 0, c.flat ? 50 : 100);
    Clear();
    {
      platform::TCanvas canvas(&image_);
      DrawChartByBars(history_, canvas, rect_, platform::clBlack, 0, c.first, c.last, 0, 1e7);
      DrawChartByTime(history_, canvas, rect_, platform::clBlack, 0, c.t1, c.t2, 0, 1e7);
      DrawBarsInTimeRange(history_, canvas, rect_, platform::clBlack, 0, c.t1, c.t2, 0);
    }
    EXPECT_EQ(Ink(), 0);
  }
}

TEST_F(PriceChart, LongViewDrawsPixelLinesAndAWideMarkedBar) {
  for (int i = 1; i <= 2000; ++i) Add(kFriday + i * kDay, {50, 60, 40, 50});
  history_.Bar(500)->Fields = {50, 95, 5, 50};
  history_.Bar(1000)->Fields = {10, 95, 5, 90};
  PriceProgram().MarkedBarIndex = 1000;
  {
    platform::TCanvas canvas(&image_);
    DrawChartByBars(history_, canvas, rect_, platform::clBlack, 0, 1, 2000, 0, 1e7);
  }
  const int x500 = ValueToPixel(0, 400, 1, 2000, 500), x1000 = ValueToPixel(0, 400, 1, 2000, 1000);
  // Bar 500 is a line one pixel wide above its neighbours.
  EXPECT_EQ(At(image_, x500, Y(90)), platform::clBlack);
  EXPECT_EQ(At(image_, x500 - 1, Y(90)), kWhite);
  EXPECT_EQ(At(image_, x500 + 1, Y(90)), kWhite);
  // The marked bar is 15 pixels wide: ticks of 7 pixels either side.
  EXPECT_EQ(At(image_, x1000 - 7, Y(10)), platform::clBlue);
  EXPECT_EQ(At(image_, x1000 + 6, Y(90)), platform::clRed);
  EXPECT_EQ(At(image_, x1000 + 8, Y(90)), kWhite);
}

// Slot 6 with values on the scale 0 .. 100 and daily bars `days` apart.
class SlotCurves : public PriceChart {
 protected:
  void AddSlotBars(const std::vector<double>& days, const std::vector<double>& values) {
    for (std::size_t i = 0; i < days.size(); ++i) {
      Add(kFriday + days[i] * kDay, {50, 60, 40, 50});
      history_.Bar(history_.BarCount())->Fields[6] = values[i];
    }
    history_.ComputeTimeRange();
    history_.FieldNames[6] = "slot";
    SetRange(6, 0, 100);
  }
  void DrawByBars(int mode, std::int32_t first, std::int32_t last) {
    platform::TCanvas canvas(&image_);
    DrawFieldByBars(history_, canvas, rect_, 6, platform::clRed, 0, mode, first, last, 0, -1, 1e7);
  }
  // The pixels of row y in the slot's colour.
  int RedInRow(int y) const {
    int n = 0;
    for (int x = 0; x < 400; ++x) n += At(image_, x, y) == platform::clRed;
    return n;
  }
};

TEST_F(SlotCurves, LineJoinsWithinSessionsAndNotAcrossGaps) {
  // Days 0, 1 (one session), 4 (a new session, 3 intervals on), 10 (6
  // intervals on), 11.
  AddSlotBars({0, 1, 4, 10, 11}, {10, 20, 30, 40, 50});
  DrawByBars(kSlotLine, 1, 5);
  EXPECT_EQ(At(image_, 50, Y(15)), platform::clRed);
  // Across the session change in the half-dark colour.
  EXPECT_EQ(At(image_, 150, Y(25)), platform::clMaroon);
  EXPECT_EQ(InkInColumn(250), 0);
  EXPECT_EQ(At(image_, 350, Y(45)), platform::clRed);
}

TEST_F(SlotCurves, LastMomentEndsTheLineAtTheLastShownBar) {
  AddSlotBars({0, 1, 2, 3, 4}, {10, 20, 30, 40, 50});
  {
    platform::TCanvas canvas(&image_);
    DrawFieldByBars(history_, canvas, rect_, 6, platform::clRed, 0, kSlotLine, 1, 5, 0, -1,
                    kFriday + 2 * kDay);
  }
  EXPECT_EQ(At(image_, 150, Y(25)), platform::clRed);
  // No segment reaches into bar 4, which lies after the last moment.
  EXPECT_EQ(InkInColumn(250), 0);
}

TEST_F(SlotCurves, MissingValuesBreakTheLineAndCrosses) {
  AddSlotBars({0, 1, 2, 3, 4}, {10, 20, kMissing, 40, 50});
  DrawByBars(kSlotLine, 1, 5);
  EXPECT_EQ(At(image_, 50, Y(15)), platform::clRed);
  EXPECT_EQ(InkInColumn(150), 0);
  EXPECT_EQ(InkInColumn(200), 0);
  EXPECT_EQ(InkInColumn(250), 0);
  EXPECT_EQ(At(image_, 350, Y(45)), platform::clRed);
  Clear();
  DrawByBars(kSlotCrosses, 1, 5);
  EXPECT_EQ(At(image_, 100 + 1, Y(20) + 1), platform::clRed);
  EXPECT_EQ(At(image_, 100 - 1, Y(20) + 1), platform::clRed);
  EXPECT_EQ(InkInColumn(200), 0);
}

TEST_F(SlotCurves, NothingWithoutAHistoryOrARange) {
  AddSlotBars({0, 1, 2, 3, 4}, {10, 20, 30, 40, 50});
  history_.Loaded = false;
  DrawByBars(kSlotLine, 1, 5);
  EXPECT_EQ(Ink(), 0);
  history_.Loaded = true;
  SetRange(6, 40, 40);
  DrawByBars(kSlotLine, 1, 5);
  DrawByBars(kSlotHistogram, 1, 5);
  EXPECT_EQ(Ink(), 0);
  // One bar is no curve.
  TTime_Set one(10, kDay);
  one.Loaded = true;
  one.AddBar(std::make_unique<TSingle_Time_Set>());
  one.ViewMax[3] = 1;
  {
    platform::TCanvas canvas(&image_);
    DrawFieldByBars(one, canvas, rect_, 3, platform::clRed, 0, kSlotCrosses, 1, 1, 0, -1, 1e7);
  }
  EXPECT_EQ(Ink(), 0);
}

TEST_F(SlotCurves, ZeroLineWhereTheRangeStraddlesZero) {
  AddSlotBars({0, 1, 2, 3, 4}, {20, 20, 20, 20, 20});
  SetRange(6, -50, 50);
  const int zero = 100;  // y of 0 on -50 .. 50
  struct Case {
    int mode;
    bool line;
  } cases[] = {{kSlotCrosses, true}, {kSlotLine, true}, {kSlotHistogram, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Clear();
    DrawByBars(c.mode, 1, 5);
    const int red = RedInRow(zero);
    if (c.line) {
      // Dashed: much of the row, not all of it.
      EXPECT_GT(red, 100);
      EXPECT_LT(red, 390);
    } else {
      EXPECT_EQ(red, 4);  // the histogram bars at x 0, 100, 200, 300 only
    }
  }
  // A histogram bar runs from its value down to the bottom of the range.
  EXPECT_EQ(At(image_, 100, 150), platform::clRed);
  EXPECT_EQ(At(image_, 100, 199), platform::clRed);
  EXPECT_EQ(At(image_, 100, 55), kWhite);
  // A range on one side of zero has no zero line.
  SetRange(6, 0, 100);
  Clear();
  DrawByBars(kSlotCrosses, 1, 5);
  EXPECT_EQ(RedInRow(200), 0);
}

TEST_F(SlotCurves, VolumeHistogramsLieUnderTheCurves) {
  AddSlotBars({0, 1, 2, 3, 4}, {50, 50, 50, 50, 50});
  for (int i = 1; i <= 5; ++i) history_.Bar(i)->Fields[kVolume] = 80;
  history_.FieldNames[4] = "volume";
  history_.Slots.IndicatorSettings[4].SetKind(0);
  history_.Slots.IndicatorSettings[4].SetStdField(4);
  SetRange(kVolume, 0, 100);
  for (int i = 1; i <= 5; ++i) history_.Bar(i)->Fields[7] = 90;
  SetRange(7, 0, 100);  // slot 7 has no name: not drawn
  TSlotSet slot_set;
  slot_set.set(4).set(6).set(7);
  TSlotColours colours{};
  colours[4] = platform::clBlue;
  colours[6] = platform::clRed;
  colours[7] = platform::clLime;
  {
    platform::TCanvas canvas(&image_);
    DrawFieldsByBars(history_, canvas, rect_, slot_set, colours, colours, kSlotLine, 1, 5, 0, 1e7);
  }
  EXPECT_EQ(At(image_, 100, Y(30)), platform::clBlue);  // volume as a histogram
  EXPECT_EQ(At(image_, 100, Y(50)), platform::clRed);   // the line over it
  EXPECT_EQ(At(image_, 150, Y(50)), platform::clRed);
  EXPECT_EQ(RedInRow(Y(90)), 0);
  int lime = 0;
  for (int x = 0; x < 400; ++x) lime += At(image_, x, Y(90)) == platform::clLime;
  EXPECT_EQ(lime, 0);
}

// A close line of many bars to a pixel column draws each column's
// segments as one line: the picture must be the one that the segments
// drawn one by one give, across a missing close, a new session (drawn
// darker) and a gap (not joined), and also in a pen mode that combines
// pixels, where nothing may be gathered.
TEST_F(PriceChart, LongCloseLineIsItsSegmentsOneByOne) {
  history_.ChartStyle = 0;
  const int n = 3000;
  double t = kFriday;
  for (int i = 1; i <= n; ++i) {
    if (i == 1200) t += 2 * kDay;   // three days apart: a new session
    if (i == 2000) t += 10 * kDay;  // eleven days apart: a gap
    Add(t, {0, 0, 0, 50 + 45 * std::sin(i * 0.9)});
    t += kDay;
  }
  history_.Bar(700)->Fields[kClose] = kMissing;
  history_.ComputeTimeRange();
  ASSERT_NE(history_.BarSession(1199), history_.BarSession(1200));
  struct Case {
    const char* name;
    platform::PenMode mode;
  } cases[] = {{"copy", platform::PenMode::Copy}, {"xor", platform::PenMode::Xor}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    {
      platform::TCanvas canvas(&image_);
      canvas.pen.mode = c.mode;
      DrawChartByBars(history_, canvas, rect_, platform::clRed, 0, 1, n, 0, 1e7);
    }
    QImage expected = test::White(460, 240);
    {
      platform::TCanvas canvas(&expected);
      canvas.pen.mode = c.mode;
      auto y = [this](int i) {
        return ValueToPixel(200, 0, 0, 100, history_.Bar(i)->Fields[kClose]);
      };
      for (int i = 1; i < n; ++i) {
        if (i == 699 || i == 700 || i == 1999) continue;
        canvas.pen.color = history_.BarSession(i) == history_.BarSession(i + 1)
                               ? platform::clRed
                               : ColorByValue(platform::clBlack, platform::clRed, 0, 1, 0.5);
        canvas.MoveTo(ValueToPixel(0, 400, 1, n, i), y(i));
        canvas.LineTo(ValueToPixel(0, 400, 1, n, i + 1), y(i + 1));
      }
    }
    EXPECT_TRUE(image_ == expected);
    EXPECT_GT(Ink(), 400);
  }
}

// A dense close line is drawn column by column from the extremes of each
// chain of segments: the picture must still be the one its segments drawn
// one by one give. The histories hold, inside single columns, what that
// rule must get right: chains cut by missing closes, new sessions and gaps
// (for minute bars also gaps within a session), closes a little apart that
// share a row, flat stretches, and chains whose highest or lowest row only
// their last bar reaches (a segment sets its start row, not its end row).
// A view cut by the last moment inside a column, a value range so wide that
// the missing value lies within reach of the rows, a thick pen and a pen
// mode that combines pixels must keep to the segments too.
TEST_F(PriceChart, DenseCloseLineIsItsSegmentsOneByOne) {
  const int n = 3000;
  const double minute = kDay / 1440;
  TTime_Set minutes(n, minute);
  std::vector<double> closes(n + 1);
  std::mt19937 random(66);
  double v = 50;
  for (int i = 1; i <= n; ++i) {
    // A row is half a unit: mostly steps within a row or none, now and
    // then a few rows; the bars before each missing close climb or fall
    // to it.
    const unsigned step = random() % 100;
    const double sign = step % 2 ? 1 : -1;
    v += sign * (step < 35 ? 0.1 : step < 55 ? 0 : step < 90 ? 0.7 : 3.0);
    if (i % 41 >= 37) v += 1.5;
    if (i % 83 >= 79) v -= 1.5;
    v = std::clamp(v, 5.0, 95.0);
    const bool missing = i % 41 == 0 || i % 83 == 0 || random() % 100 == 0;
    closes[static_cast<std::size_t>(i)] = missing ? kMissing : v;
  }
  // Past the last moment of that case, inside its column: a climb.
  const int cut_bar = 2222;
  for (int i = cut_bar + 1; i <= cut_bar + 3; ++i) closes[static_cast<std::size_t>(i)] = 95;
  double day_moment = kFriday, minute_moment = kFriday;
  for (int i = 1; i <= n; ++i) {
    const unsigned u = random() % 1000;
    if (u < 15) {
      day_moment += 2 * kDay;  // a new session
      minute_moment += kDay;
    } else if (u < 30) {
      day_moment += 10 * kDay;       // a gap
      minute_moment += 10 * minute;  // a gap, the same session
    }
    const double close = closes[static_cast<std::size_t>(i)];
    Add(day_moment, {0, 0, 0, close});
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = minute_moment;
    minutes.AddBar(std::move(bar));
    day_moment += kDay;
    minute_moment += minute;
  }
  for (TTime_Set* h : {&history_, &minutes}) {
    h->ComputeTimeRange();
    h->Loaded = true;
    h->ChartStyle = 0;
  }
  ASSERT_GT(minutes.BarSession(n), 10);
  const TRect narrow{0, 0, 150, 200};
  const double cut = history_.Bar(cut_bar)->Moment + kDay / 2;
  ASSERT_EQ(ValueToPixel(0, 150, 1, n, cut_bar), ValueToPixel(0, 150, 1, n, cut_bar + 1));
  struct Case {
    const char* name;
    TTime_Set* history;
    TRect rect;
    std::int32_t first, last;
    double last_moment, scale;
    platform::PenMode mode;
    std::uint8_t width;
  } cases[] = {
      {"20 bars a column", &history_, narrow, 1, n, 1e7, 1, platform::PenMode::Copy, 1},
      {"7 bars a column", &history_, rect_, 1, n, 1e7, 1, platform::PenMode::Copy, 1},
      {"minute bars", &minutes, narrow, 1, n, 1e7, 1, platform::PenMode::Copy, 1},
      {"a part of the history", &history_, narrow, 101, n - 77, 1e7, 1, platform::PenMode::Copy, 1},
      {"beyond both ends", &history_, narrow, -20, n + 30, 1e7, 1, platform::PenMode::Copy, 1},
      {"last moment", &history_, narrow, 1, n, cut, 1, platform::PenMode::Copy, 1},
      {"wide value range", &history_, narrow, 1, n, 1e7, 1e7, platform::PenMode::Copy, 1},
      {"xor", &history_, narrow, 1, n, 1e7, 1, platform::PenMode::Xor, 1},
      {"thick pen", &history_, narrow, 1, n, 1e7, 1, platform::PenMode::Copy, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTime_Set& h = *c.history;
    for (int i = 1; i <= n; ++i) {
      const double close = closes[static_cast<std::size_t>(i)];
      h.Bar(i)->Fields[kClose] = IsMissing(close) ? close : close * c.scale;
    }
    h.ViewMin[kClose] = 0;
    h.ViewMax[kClose] = 100 * c.scale;
    h.Slots.LineWidth[kClose] = c.width;
    Clear();
    {
      platform::TCanvas canvas(&image_);
      canvas.pen.mode = c.mode;
      DrawChartByBars(h, canvas, c.rect, platform::clRed, 0, c.first, c.last, 0, c.last_moment);
    }
    QImage expected = test::White(460, 240);
    {
      platform::TCanvas canvas(&expected);
      canvas.pen.mode = c.mode;
      canvas.pen.width = c.width;
      auto x = [&c](int i) { return ValueToPixel(c.rect.Left, c.rect.Right, c.first, c.last, i); };
      auto y = [&c](double close) {
        return ValueToPixel(c.rect.Bottom, c.rect.Top, 0, 100 * c.scale, close);
      };
      for (int i = std::max(c.first, 1); i < std::min(c.last, n); ++i) {
        const TSingle_Time_Set& a = *h.Bar(i);
        const TSingle_Time_Set& b = *h.Bar(i + 1);
        if (a.Moment > c.last_moment || b.Moment > c.last_moment) break;
        if (IsMissing(a.Fields[kClose]) || IsMissing(b.Fields[kClose])) continue;
        if (b.Moment - a.Moment >= 5 * h.TimeTick) continue;
        canvas.pen.color = h.BarSession(i) == h.BarSession(i + 1)
                               ? platform::clRed
                               : ColorByValue(platform::clBlack, platform::clRed, 0, 1, 0.5);
        canvas.MoveTo(x(i), y(a.Fields[kClose]));
        canvas.LineTo(x(i + 1), y(b.Fields[kClose]));
      }
    }
    int differing = 0;
    for (int px = 0; px < 460; ++px)
      for (int py = 0; py < 240; ++py) differing += At(image_, px, py) != At(expected, px, py);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(Ink(), 300);
  }
}

// Above 50,000 bars in view each pixel column shows its first bar with
// prices and passes over the bars after it, whatever they hold: missing
// prices at a column's start hand the column to the next bar, and a bar
// without a moment (past any last moment) ends the drawing, even in the
// middle of a column.
TEST_F(PriceChart, VeryLongViewShowsTheFirstBarOfEachColumn) {
  const int n = 60000;
  TTime_Set h(n, kDay);
  h.Loaded = true;
  h.ChartStyle = 1;
  h.ViewMin[kClose] = 0;
  h.ViewMax[kClose] = 100;
  auto x = [](int i) { return ValueToPixel(0, 400, 1, n, i); };
  for (int i = 1; i <= n; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = kFriday + i * kDay;
    const double mid = 50 + 30 * std::sin(i * 0.01);
    bar->Fields[kOpen] = bar->Fields[kClose] = mid;
    bar->Fields[kHigh] = mid + 1 + i % 7;
    bar->Fields[kLow] = mid - 1 - i % 5;
    // The first two bars of every third column lack a price.
    const bool column_start = i == 1 || x(i - 1) != x(i) || (i > 2 && x(i - 2) != x(i));
    if (column_start && x(i) % 3 == 0) bar->Fields[i % 2 ? kLow : kHigh] = kMissing;
    h.AddBar(std::move(bar));
  }
  const int timeless = 48007;
  ASSERT_EQ(x(timeless - 1), x(timeless));
  h.Bar(timeless)->Moment = kMissing;
  {
    platform::TCanvas canvas(&image_);
    DrawChartByBars(h, canvas, rect_, platform::clBlack, 0, 1, n, 0, 1e7);
  }
  QImage expected = test::White(460, 240);
  {
    platform::TCanvas canvas(&expected);
    canvas.pen.color = Program().StockColor;
    int drawn_x = -1;
    for (int i = 1; i < timeless; ++i) {
      const auto& f = h.Bar(i)->Fields;
      if (IsMissing(f[kLow]) || IsMissing(f[kHigh]) || x(i) == drawn_x) continue;
      drawn_x = x(i);
      canvas.MoveTo(drawn_x, ValueToPixel(200, 0, 0, 100, f[kLow]));
      canvas.LineTo(drawn_x, ValueToPixel(200, 0, 0, 100, f[kHigh]));
    }
  }
  EXPECT_TRUE(image_ == expected);
  EXPECT_GT(InkInColumn(x(timeless)), 0);
  EXPECT_EQ(InkInColumn(x(timeless) + 1) + InkInColumn(399), 0);
}

TEST_F(PriceChart, LegendWritesNamedSlotsAndTheirHits) {
  AddDaily(3, {40, 80, 20, 60});
  const int named[] = {9, 4, 12};
  for (int slot : named) {
    const auto k = static_cast<std::size_t>(slot);
    history_.FieldNames[k] = "slot";
    history_.Slots.IndicatorSettings[k].SetKind(0);
    history_.Slots.IndicatorSettings[k].SetStdField(slot == 4 ? 4 : 3);
    history_.Slots.NormalColour[k] = platform::clBlue;
  }
  TSlotSet slot_set;
  slot_set.set(4).set(9).set(12).set(13);  // 13 has no name
  std::vector<TActive_Rect> hits{{1, 2, 3, 4, 5}};
  std::vector<std::string> texts;
  {
    platform::TCanvas canvas(&image_);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec& font) {
      texts.emplace_back(text);
      EXPECT_TRUE(font.bold);
      EXPECT_EQ(font.color, platform::clBlue);
    };
    DrawSlotLegend(history_, canvas, TRect{10, 20, 200, 200}, &hits, slot_set);
  }
  ASSERT_EQ(texts.size(), 3u);
  ASSERT_EQ(hits.size(), 3u);
  const int named_in_order[] = {4, 9, 12};
  int top = 20;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hits[i].Slot, named_in_order[i]);
    EXPECT_EQ(hits[i].Left, 10);
    EXPECT_EQ(hits[i].Top, top);
    EXPECT_GT(hits[i].Right, 15);
    EXPECT_GT(hits[i].Bottom, top);
    // The red mark beside the caption.
    EXPECT_EQ(At(image_, 12, top + 2), platform::clRed);
    top = hits[i].Bottom;
  }
  // Without a list the captions are written all the same.
  texts.clear();
  {
    platform::TCanvas canvas(&image_);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
    };
    DrawSlotLegend(history_, canvas, TRect{10, 20, 200, 200}, nullptr, slot_set);
  }
  EXPECT_EQ(texts.size(), 3u);
}

TEST_F(PriceChart, ValueAxisSides) {
  AddDaily(3, {40, 80, 20, 60});
  TSlotSet slot_set;
  slot_set.set(kClose);
  const TRect axis{100, 0, 160, 200};
  struct Case {
    std::uint8_t side;
    int ink_x;  // -1: nothing drawn
  } cases[] = {{0, 159}, {1, 101}, {2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    Clear();
    {
      platform::TCanvas canvas(&image_);
      DrawSlotValueAxis(history_, canvas, axis, c.side, slot_set);
    }
    if (c.ink_x < 0) {
      EXPECT_EQ(Ink(), 0);
    } else {
      EXPECT_GE(InkInColumn(c.ink_x, 0, 199), 195);
    }
  }
  SetRange(kClose, 5, 5);
  Clear();
  {
    platform::TCanvas canvas(&image_);
    DrawSlotValueAxis(history_, canvas, axis, 0, slot_set);
  }
  EXPECT_EQ(Ink(), 0);
}

TEST_F(PriceChart, LastBarLabelAndProlongedCloseStopAtTheEdge) {
  AddDaily(5, {40, 80, 20, 60});
  Program().ProlongLastPriceBar = 1;
  Program().ProlongLastPriceBarWidth = 50;
  std::vector<std::string> texts;
  {
    platform::TCanvas canvas(&image_);
    canvas.OnTextOut = [&](int x, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
      EXPECT_EQ(x, 301);
    };
    // Bars 2 .. 6 across the picture: the last bar sits at x 300.
    DrawChartByBars(history_, canvas, rect_, platform::clBlack, 0, 2, 6, 0, 1e7);
  }
  EXPECT_EQ(texts, std::vector<std::string>{"60.00"});
  EXPECT_EQ(At(image_, 340, Y(60)), platform::clTeal);
  EXPECT_EQ(At(image_, 352, Y(60)), kWhite);
  // Near the right edge the line stops there: bars 1 .. 6 over 200 pixels
  // put the last bar at x 160.
  Clear();
  {
    platform::TCanvas canvas(&image_);
    DrawChartByBars(history_, canvas, TRect{0, 0, 200, 200}, platform::clBlack, 0, 1, 6, 0, 1e7);
  }
  EXPECT_EQ(At(image_, 199, Y(60)), platform::clTeal);
  EXPECT_EQ(At(image_, 201, Y(60)), kWhite);
  // A last moment before the last bar leaves out the bar and its extras.
  Clear();
  texts.clear();
  {
    platform::TCanvas canvas(&image_);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
    };
    DrawChartByBars(history_, canvas, rect_, platform::clBlack, 0, 1, 5, 0, kFriday + 3 * kDay);
  }
  EXPECT_TRUE(texts.empty());
  EXPECT_GT(InkInColumn(300), 0);
  EXPECT_EQ(InkInColumn(400), 0);
}

// Daily bars on Friday 2 January 1998 and Monday to Friday after it, drawn
// over 20 days from the Thursday before: 20 pixels a day, x = 20 (day + 1).
class ByTime : public PriceChart {
 protected:
  ByTime() {
    for (int day : {0, 3, 4, 5, 6, 7}) Add(kFriday + day * kDay, {45, 60, 40, 55});
    history_.ComputeTimeRange();
  }
  static int X(int day) { return 20 * (day + 1); }
  const double t1_ = kFriday - kDay, t2_ = kFriday + 19 * kDay;
};

TEST_F(ByTime, WeekendIsAnEmptyStretch) {
  {
    platform::TCanvas canvas(&image_);
    DrawChartByTime(history_, canvas, rect_, platform::clBlack, 0, t1_, t2_, 0, 1e7);
  }
  // Bars 1.25 days (25 pixels) wide: ticks of 12 pixels either side.
  EXPECT_EQ(At(image_, X(0) - 12, Y(45)), platform::clBlue);
  EXPECT_EQ(At(image_, X(0) - 14, Y(45)), kWhite);
  for (int x = X(0) + 13; x < X(3) - 12; ++x) EXPECT_EQ(InkInColumn(x), 0) << x;
  EXPECT_GT(InkInColumn(X(3)), 0);
  EXPECT_GT(InkInColumn(X(7)), 0);
}

TEST_F(ByTime, ViewFamilyFillsTheHeightWholeHistoryKeepsItsPlace) {
  history_.ViewMin[kClose] = 40, history_.ViewMax[kClose] = 60;
  history_.FieldMin[kClose] = 0, history_.FieldMax[kClose] = 200;
  {
    platform::TCanvas canvas(&image_);
    DrawChartByTime(history_, canvas, rect_, platform::clBlack, 0, t1_, t2_, 0, 1e7);
  }
  // 40 .. 60 over the whole height: the High-Low line runs from 200 up to 0.
  EXPECT_GE(InkInColumn(X(4), 0, 199), 195);
  Clear();
  {
    platform::TCanvas canvas(&image_);
    DrawBarsInTimeRange(history_, canvas, rect_, platform::clBlack, 0, t1_, t2_, 0);
  }
  // On 0 .. 200 the bar lies from y 160 up to y 140.
  EXPECT_EQ(InkInColumn(X(4), 0, 138), 0);
  EXPECT_EQ(InkInColumn(X(4), 162, 239), 0);
  EXPECT_GE(InkInColumn(X(4), 141, 160), 19);
}

TEST_F(ByTime, LastMomentStopsTheViewFamilyOnly) {
  const double last = kFriday + 4 * kDay;  // Tuesday
  {
    platform::TCanvas canvas(&image_);
    DrawChartByTime(history_, canvas, rect_, platform::clBlack, 0, t1_, t2_, 0, last);
  }
  EXPECT_GT(InkInColumn(X(4)), 0);
  EXPECT_EQ(InkInColumn(X(5)), 0);
  EXPECT_EQ(InkInColumn(X(7)), 0);
  Clear();
  {
    platform::TCanvas canvas(&image_);
    DrawBarsInTimeRange(history_, canvas, rect_, platform::clBlack, 0, t1_, t2_, 0);
  }
  EXPECT_GT(InkInColumn(X(7)), 0);
  // A bar after the span is left out though it would land in the picture.
  Clear();
  const double t2 = kFriday + 5.5 * kDay;
  {
    platform::TCanvas canvas(&image_);
    DrawChartByTime(history_, canvas, rect_, platform::clBlack, 0, t1_, t2, 0, 1e7);
  }
  EXPECT_GT(InkInColumn(ValueToPixel(0, 400, t1_, t2, kFriday + 5 * kDay)), 0);
  EXPECT_EQ(InkInColumn(ValueToPixel(0, 400, t1_, t2, kFriday + 6 * kDay)), 0);
}

TEST_F(ByTime, VerticalTimeLine) {
  {
    platform::TCanvas canvas(&image_);
    DrawVerticalTimeLine(canvas, rect_, t1_, t2_, kFriday + 4 * kDay, 1, platform::clRed);
    // Outside the span the line lands outside the rectangle.
    DrawVerticalTimeLine(canvas, rect_, t1_, t2_, t2_ + kDay, 1, platform::clRed);
  }
  EXPECT_GE(InkInColumn(X(4), 0, 200), 199);
  EXPECT_GE(InkInColumn(420, 0, 200), 199);
  EXPECT_EQ(InkInColumn(X(4) + 1), 0);
}

TEST_F(SlotCurves, MonthlyHistoriesAreJoinedAcrossGapsInTheViewOnly) {
  // Monthly bars with a six-month hole: more than 5 intervals apart.
  history_.TimeTick = 30 * kDay;
  AddSlotBars({0, 30, 60, 240, 270}, {10, 20, 30, 40, 50});
  ASSERT_GT(history_.MeanStep, 25 * kDay);
  const double t1 = kFriday, t2 = kFriday + 400 * kDay;
  const int gap_x = ValueToPixel(0, 400, t1, t2, kFriday + 150 * kDay);
  {
    platform::TCanvas canvas(&image_);
    DrawFieldByTime(history_, canvas, rect_, 6, platform::clRed, 0, kSlotLine, t1, t2, 0, -1, 1e7);
  }
  EXPECT_GT(InkInColumn(gap_x), 0);
  Clear();
  {
    platform::TCanvas canvas(&image_);
    DrawFieldCurveInTimeRange(history_, canvas, rect_, 6, platform::clRed, 0, kSlotLine, t1, t2, 0,
                              1e7);
  }
  EXPECT_EQ(InkInColumn(gap_x), 0);
  EXPECT_GT(InkInColumn(ValueToPixel(0, 400, t1, t2, kFriday + 15 * kDay)), 0);
}

// 15-minute bars up to Wednesday 7 January 1998, 15:00 UT, in a daily
// session 9:30 .. 16:00 local; the clock stands 4 min 10 s before the next
// bar.
class Countdown : public PriceChart {
 protected:
  Countdown() : history15_(100, kQuarter) {
    history15_.Loaded = true;
    history15_.ChartStyle = 1;
    history15_.TradeTime.Mode = 1;
    history15_.ViewMin[kClose] = 0, history15_.ViewMax[kClose] = 100;
    for (int i = 3; i >= 0; --i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = kLast - i * kQuarter;
      bar->Fields = {40, 80, 20, 60};
      history15_.AddBar(std::move(bar));
    }
    history15_.ComputeTimeRange();
    ChartClock() = [] { return kLast + kQuarter - 250 * kDay / 86400; };
  }
  std::vector<std::string> Draw() {
    Clear();
    std::vector<std::string> texts;
    platform::TCanvas canvas(&image_);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
    };
    DrawChartByBars(history15_, canvas, rect_, platform::clBlack, 0, 1, 4, 0, 1e7);
    return texts;
  }
  // The first and last pixel of row y, beyond white.
  std::pair<int, int> InkedSpan(int y) const {
    int first = -1, last = -1;
    for (int x = 0; x < image_.width(); ++x)
      if (At(image_, x, y) != kWhite) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
  static constexpr double kQuarter = DayInCenturies / 96;
  inline static const double kLast = DateToCenturies(1998, 1, 7, 15);
  TTime_Set history15_;
};

TEST_F(Countdown, TimeLeftInTheBoxUnderTheChart) {
  Program().DisplayCountDown = 2;
  const std::vector<std::string> utc = Draw();
  ASSERT_EQ(utc.size(), 2u);  // the price label and the box
  EXPECT_EQ(utc[1], " 4 : 10  ");
  // Blue box ending at the right edge, red for the elapsed 650 of 900 s.
  const auto [left, right] = InkedSpan(200);
  EXPECT_EQ(right, 399);
  EXPECT_EQ(At(image_, left, 200), platform::clRed);
  EXPECT_EQ(At(image_, right, 200), platform::clBlue);
  const int now_x = left + (right + 1 - left) * 650 / 900;
  EXPECT_EQ(At(image_, now_x - 2, 200), platform::clRed);
  EXPECT_EQ(At(image_, now_x + 2, 200), platform::clBlue);
  // Another shown zone tells the same time left.
  history15_.StandardOffset = -5;
  EXPECT_EQ(Draw(), utc);
  // Outside the session, or before the last bar's time, no box.
  history15_.StandardOffset = 3;
  EXPECT_EQ(Draw().size(), 1u);
  history15_.StandardOffset = 0;
  ChartClock() = [] { return kLast - kDay / 86400; };
  EXPECT_EQ(Draw().size(), 1u);
  // A daily history has no countdown.
  ChartClock() = [] { return kLast + kQuarter - 250 * kDay / 86400; };
  history15_.TimeTick = kDay;
  EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(Countdown, NextBarTimeWithTheElapsedPart) {
  Program().DisplayCountDown = 1;
  const std::vector<std::string> texts = Draw();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], "next 15:15");
  const auto [left, right] = InkedSpan(200);
  EXPECT_EQ(At(image_, right, 200), TColor{0xD1FFFF});
  // The bottom 4 rows show the elapsed part in red, the rest in blue.
  int bottom = 200;
  while (At(image_, right, bottom + 1) != kWhite) ++bottom;
  EXPECT_EQ(At(image_, left, bottom), platform::clRed);
  EXPECT_EQ(At(image_, right, bottom), platform::clBlue);
  EXPECT_EQ(At(image_, right, bottom - 3), platform::clBlue);
  EXPECT_EQ(At(image_, right, bottom - 4), TColor{0xD1FFFF});
  // Outside the session: "last", with no elapsed part.
  history15_.StandardOffset = 3;
  EXPECT_EQ(Draw()[1], "last");
  const auto [left2, right2] = InkedSpan(200);
  int bottom2 = 200;
  while (At(image_, right2, bottom2 + 1) != kWhite) ++bottom2;
  EXPECT_EQ(At(image_, right2, bottom2), TColor{0xD1FFFF});
  EXPECT_EQ(At(image_, left2, bottom2), TColor{0xD1FFFF});
}

}  // namespace
}  // namespace pendrel
