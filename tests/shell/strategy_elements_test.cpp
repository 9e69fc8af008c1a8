/*
 * Exercises the elements a strategy is built from: curves, time-scale points, copied lines and
 * proportion levels, and the slot table that holds them. An element takes its grid from the table
 * it is made with, so each test calls Load first and then works with values per bar (counted from
 * 1) and values per time-axis entry. From there the tests follow the values into drawing, price
 * scales, the element file, weighted sums and the fundamentals export. Slots and program flags are
 * program-wide state, which the base fixture restores.
 */
#include "shell/strategy_elements.h"

#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/fundamentals/fundamental_series.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "platform/canvas.h"
#include "platform/os.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "test_images.h"

namespace pendrel {
namespace {

// A binary fraction of a century: bar moments are exact.
constexpr double kStep = 1.0 / 1024;
constexpr double kStart = 1.0;

// A table of n bars one step apart, with a price history of the same bars
// (close 100 + i) and its time axis.
class StrategyTest : public test::ProgramStateTest {
 protected:
  // Fills the history first, then the time range and axis, and last the table's rows. Another
  // start moment gives a second grid that overlaps the first.
  void Load(TFindDynamic& table, std::int32_t n, double start = kStart) {
    TTime_Set& history = table.History();
    history.TimeTick = kStep;
    Program().ExcludeWeekendsInNN = false;
    for (int i = 0; i < n; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = start + i * kStep;
      bar->Fields[kClose] = 100 + i;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    history.BuildTimeAxis(history.LastBarTime);
    history.FieldNames[kClose] = "Close";
    // Elements on the price scale widen the fields of the close's group, so the group must differ
    // from that of the RSI field added later.
    history.Slots.ScaleGroup[kClose] = 1;
    // The last row sits on the last bar, n - 1 steps after the first, so rows and bars share their
    // numbers.
    table.SetTimeRange(start, start + (n - 1) * kStep);
    ASSERT_EQ(table.Reallocate(n), TReallocation::Done);
  }
  // values[i - 1] for bar i: `value(i)` at bars from..to, 1e10 elsewhere.
  static std::vector<float> Values(int n, int from, int to, double (*value)(int)) {
    std::vector<float> v(static_cast<std::size_t>(n), 1e10f);
    for (int i = from; i <= to; ++i)
      v[static_cast<std::size_t>(i - 1)] = static_cast<float>(value(i));
    return v;
  }
  static double Linear(int i) { return 10 + 0.5 * i; }
  // True if no pixel differs from the white the test images start with.
  static bool Blank(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (test::At(img, x, y) != 0xFFFFFF) return false;
    return true;
  }
  std::string Path(const std::string& name) const { return dir_.file(name); }

  // Histories take their bar limit when made; another test may have left a
  // small one (the saved state puts it back after the test).
  struct TBarLimit {
    // Must stay declared before table_: members are built in order, and the table's history reads
    // the limit when it is made.
    TBarLimit() { MaxBars() = 250000; }
  } bar_limit_;
  TFindDynamic table_;
};

// ---- The table ---------------------------------------------------------------

TEST_F(StrategyTest, TableStaysCompactAndFull) {
  Load(table_, 20);
  const std::vector<float> v = Values(20, 1, 20, &Linear);
  EXPECT_EQ(FreeElementSlot(), 1);
  for (int s = 1; s <= 5; ++s)
    ASSERT_TRUE(PutStrategyElement(
        s, std::make_unique<TCurveElement>(table_, v, "E" + std::to_string(s), kOwnScale)));
  EXPECT_EQ(FreeElementSlot(), 6);
  EXPECT_FALSE(PutStrategyElement(3, std::make_unique<TCurveElement>(table_, v, "X", kOwnScale)))
      << "a used slot is not overwritten";

  // Deleting closes the gap: E3..E5 move down to slots 2..4, and slot 5 becomes the first free
  // one.
  DeleteStrategyElement(2);
  for (int s = 2; s <= 4; ++s) EXPECT_EQ(StrategyElement(s)->Name, "E" + std::to_string(s + 1));
  EXPECT_EQ(StrategyElement(5), nullptr);
  EXPECT_EQ(FreeElementSlot(), 5);
  DeleteStrategyElement(7);  // empty: nothing moves
  EXPECT_EQ(StrategyElement(4)->Name, "E5");

  for (int s = 5; s <= kStrategySlots; ++s)
    ASSERT_TRUE(PutStrategyElement(s, std::make_unique<TCurveTScaleElement>(table_, "T")));
  // -1 means that no slot is left. The check after it shows that plain curves and time-scale
  // elements both count as summable.
  EXPECT_EQ(FreeElementSlot(), -1);
  EXPECT_EQ(SummableElementCount(), kStrategySlots);
  // This count is kept apart from the slots, so it is set to a wrong number here to show that
  // clearing resets it too.
  StrategyElementCount() = 7;
  ClearStrategyElements();
  EXPECT_EQ(FreeElementSlot(), 1);
  EXPECT_EQ(StrategyElementCount(), 0);
}

// ---- Curve elements ----------------------------------------------------------

TEST_F(StrategyTest, CurveKeepsGapsAndLaysBarsOntoTheAxis) {
  Load(table_, 30);
  const std::vector<float> values = Values(30, 5, 30, &Linear);
  const std::vector<float> band = Values(30, 1, 30, [](int i) { return 1.0 * i; });
  TCurveElement e(table_, values, std::string(200, 'n'), kPriceScale, band);
  // A longer name is cut, not refused.
  EXPECT_EQ(e.Name.size(), kStrategyNameMax);
  EXPECT_TRUE(e.Visible);
  EXPECT_TRUE(IsMissing(e.BarValues.GetValue(4)));
  EXPECT_FLOAT_EQ(static_cast<float>(e.BarValues.GetValue(5)), static_cast<float>(Linear(5)));
  EXPECT_TRUE(IsMissing(e.Band2BarValues.GetValue(10))) << "no second band given";

  // Axis entry j holds bar j's moment; the last one is the table's last
  // moment, which lies in no bar.
  const TQoraDoubleList& axis = table_.History().TimeAxis;
  ASSERT_EQ(axis.Count(), 31);
  EXPECT_EQ(axis.Get(30), table_.LastMoment());
  // Entry 0 has no bar, and bar 4 lies before the first value, which is at bar 5.
  EXPECT_TRUE(IsMissing(e.AxisValues.GetValue(0)));
  EXPECT_TRUE(IsMissing(e.AxisValues.GetValue(4)));
  EXPECT_DOUBLE_EQ(e.AxisValues.GetValue(12), e.BarValues.GetValue(12));
  EXPECT_DOUBLE_EQ(e.Band1AxisValues.GetValue(12), 12);
  EXPECT_TRUE(IsMissing(e.AxisValues.GetValue(30)));
  // The axis values have kAxisSpare entries beyond the last axis entry.
  EXPECT_EQ(e.AxisValues.Last(), 30 + kAxisSpare);

  TDArray series(1, 30);
  // Every bar needs the missing mark first, since only bar 3 gets a value.
  series.Fill(kMissing);
  series.SetValue(3, 7);
  TCurveElement from_series(table_, kOwnScale, "S", series);
  EXPECT_DOUBLE_EQ(from_series.BarValues.GetValue(3), 7);
  EXPECT_DOUBLE_EQ(from_series.AxisValues.GetValue(3), 7);
  EXPECT_EQ(from_series.DrawLow, 0);
}

TEST_F(StrategyTest, GapsBreakTheDrawnCurve) {
  Load(table_, 11);
  // Bars 1..4 and 8..11 rise; 5..7 have no value.
  std::vector<float> v = Values(11, 1, 11, &Linear);
  for (int i = 5; i <= 7; ++i) v[static_cast<std::size_t>(i - 1)] = 1e10f;
  TCurveElement e(table_, v, "gaps", kOwnScale);
  e.Color = platform::clRed;
  // One pixel more than the rectangle each way, so that its right and bottom edges lie inside the
  // image.
  QImage img = test::White(101, 51);
  {
    platform::TCanvas canvas(&img);
    e.DrawRange(canvas, TRect{0, 0, 100, 50}, 1, 11, kDrawByBar);
  }
  // Bar i sits at x = 10 (i - 1): the gap spans bars 4..8 (x 30..70).
  const auto column_drawn = [&](int x) {
    for (int y = 0; y < img.height(); ++y)
      if (test::At(img, x, y) != 0xFFFFFF) return true;
    return false;
  };
  EXPECT_TRUE(column_drawn(15));
  EXPECT_TRUE(column_drawn(85));
  // Two pixels are left out at each end of the gap, where the pen's width may still colour a
  // column.
  for (int x = 32; x <= 68; ++x) EXPECT_FALSE(column_drawn(x)) << "x " << x;

  // A range where the own-scale curve has no value draws nothing; so does
  // Draw with an empty fixed scale.
  QImage empty = test::White(101, 51);
  {
    platform::TCanvas canvas(&empty);
    e.DrawRange(canvas, TRect{0, 0, 100, 50}, 5, 7, kDrawByBar);
    // A high of 4 under a low of 5 makes the fixed scale empty.
    e.SetDrawScale(5, 5 - 1, 0);
    e.Draw(canvas, TRect{0, 0, 100, 50}, kDrawByBar);
  }
  EXPECT_TRUE(Blank(empty));
}

TEST_F(StrategyTest, PriceScaleElementsWidenOnlyThePricePanel) {
  Load(table_, 50);
  TTime_Set& history = table_.History();
  history.FieldNames[6] = "RSI";
  history.Slots.ScaleGroup[6] = 2;
  // Puts the ranges back to the bars' own 100..149, because each call widens what the previous one
  // left.
  const auto reset = [&] {
    history.ViewMin[kClose] = history.FieldMin[kClose] = 100;
    history.ViewMax[kClose] = history.FieldMax[kClose] = 149;
    history.ViewMin[6] = 0;
    history.ViewMax[6] = 100;
  };
  reset();
  // Own scale: never widens.
  ASSERT_TRUE(PutStrategyElement(
      1, std::make_unique<TCurveElement>(table_, Values(50, 1, 50, [](int) { return 1e6; }), "own",
                                         kOwnScale)));
  // Even a value of 1e6 has no effect here, since an own-scale curve is not measured against the
  // price panel.
  ExtendPriceScalesForElements(table_, kDrawByBar, table_.FirstMoment(), table_.LastMoment());
  EXPECT_EQ(history.ViewMax[kClose], 149);

  // Price scale: 20..220 over bars 1..50, of which bars 11..20 are shown.
  ASSERT_TRUE(PutStrategyElement(
      2, std::make_unique<TCurveElement>(table_, Values(50, 1, 50, [](int i) { return 4.0 * i; }),
                                         "price", kPriceScale)));
  ExtendPriceScalesForElements(table_, kDrawByBar, table_.TimeOfBar(11), table_.TimeOfBar(40));
  // Only shown bars count: bars 11..40 at 4.0 * i span 44..160, and that widens 100..149 at both
  // ends.
  EXPECT_EQ(history.ViewMin[kClose], 44);
  EXPECT_EQ(history.ViewMax[kClose], 160);
  EXPECT_EQ(history.FieldMax[kClose], 160);
  EXPECT_EQ(history.ViewMax[6], 100) << "another scale group keeps its range";

  // On the time axis: entries 1..49 carry bars 1..49.
  reset();
  ExtendPriceScalesForElements(table_, kDrawOnAxis, table_.TimeOfBar(1), table_.LastMoment());
  EXPECT_EQ(history.ViewMin[kClose], 4);
  // The last axis entry carries no value, so the top is 4 * 49 = 196 and not 200.
  EXPECT_EQ(history.ViewMax[kClose], 196);

  // An empty range takes the elements' range as it is; no value in range
  // changes nothing.
  history.ViewMin[kClose] = 5;
  history.ViewMax[kClose] = 5;
  ExtendPriceScalesForElements(table_, kDrawByBar, table_.TimeOfBar(2), table_.TimeOfBar(3));
  EXPECT_EQ(history.ViewMin[kClose], 8);
  EXPECT_EQ(history.ViewMax[kClose], 12);
  // Both moments lie after the table's end, so no bar is in range.
  ExtendPriceScalesForElements(table_, kDrawByBar, table_.LastMoment() + 1,
                               table_.LastMoment() + 2);
  EXPECT_EQ(history.ViewMax[kClose], 12);
}

// ---- The element file --------------------------------------------------------

TEST_F(StrategyTest, FileRoundTripOnOneGridGivesBackEveryBar) {
  // Progress is reported every 1000 bars, so 2500 bars give two reports: 1000 / 2500 is 40% and
  // 2000 / 2500 is 80%.
  const int n = 2500;
  Load(table_, n);
  TCurveElement e(table_, Values(n, 1, n, [](int i) { return std::sin(i / 7.0) * 1234.5678; }),
                  "Ruro Zuduv", kPriceScale);
  // A bar without a value must come back as missing, so the records have to carry gaps too.
  e.BarValues.SetValue(17, kMissing);
  e.Color = 0x00123456;
  e.Width = 3;
  // The drawing scale is not stored. These non-zero values make sure that the zeros checked after
  // reading do not come from the element that was saved.
  e.SetDrawScale(1, 2, 3);
  std::vector<std::string> shown;
  const auto progress = [&](const std::string& text) { shown.push_back(text); };
  ASSERT_TRUE(e.SaveToFile(Path("s.str"), progress, "Writing Strategy #1 "));
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Writing Strategy #1 (40%)", "Writing Strategy #1 (80%)"}));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(Path("s.str"), bytes));
  // A header of 167 bytes and one record of 16 bytes per bar, bars without a value included.
  EXPECT_EQ(bytes.size(), 167u + 16u * n);

  std::string error;
  const auto back = TCurveElement::CreateFromFile(table_, Path("s.str"), {}, "", error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->Name, "Ruro Zuduv");
  EXPECT_EQ(back->Color, 0x00123456u);
  EXPECT_EQ(back->Width, 3);
  EXPECT_EQ(back->ScaleMode, kPriceScale);
  EXPECT_EQ(back->DrawLow, 0);
  EXPECT_EQ(back->DrawHigh, 0);
  EXPECT_EQ(back->DrawOffset, 0);
  for (int i = 1; i <= n; ++i)
    ASSERT_EQ(back->BarValues.GetValue(i), e.BarValues.GetValue(i)) << "bar " << i;
  EXPECT_EQ(back->AxisValues.GetValue(n), e.BarValues.GetValue(n))
      << "the last bar's record reaches the axis entry nearest to it";
  EXPECT_TRUE(IsMissing(back->Band1BarValues.GetValue(5)));
}

TEST_F(StrategyTest, FileReadOntoAnotherGridKeepsWhatFallsOnIt) {
  Load(table_, 100);
  TCurveElement e(table_, Values(100, 1, 100, &Linear), "shifted", kOwnScale);
  ASSERT_TRUE(e.SaveToFile(Path("s.str"), {}, ""));

  // A grid over the moments of bars 51..150 of the first one.
  TFindDynamic other;
  // Bar 1 here has the moment of bar 51 there. Since kStep is a binary fraction the moments are
  // equal to the last bit, and the file's last 50 records fall on bars 1..50.
  Load(other, 100, kStart + 50 * kStep);
  std::string error;
  const auto back = TCurveElement::CreateFromFile(other, Path("s.str"), {}, "", error);
  ASSERT_NE(back, nullptr);
  EXPECT_DOUBLE_EQ(back->BarValues.GetValue(1), Linear(51));
  EXPECT_DOUBLE_EQ(back->BarValues.GetValue(50), Linear(100));
  // The file ends at bar 100 of the first grid, which is bar 50 of this one; later bars stay
  // missing.
  EXPECT_TRUE(IsMissing(back->BarValues.GetValue(51)));
}

TEST_F(StrategyTest, BadElementFiles) {
  Load(table_, 10);
  TCurveElement e(table_, Values(10, 1, 10, &Linear), "bad", kOwnScale);
  const std::string good = e.FileBytes({}, "");
  // Builds a damaged copy of the good file: cut to `size` bytes, with the bar count overwritten.
  // The count is the header's last field, bytes 163..166, so `size` must be at least 167.
  const auto with_count = [&](std::int32_t count, std::size_t size) {
    std::string b = good.substr(0, size);
    std::memcpy(b.data() + 163, &count, 4);
    return b;
  };
  struct Case {
    const char* name;
    std::string bytes;
    int bars_read;  // -1: no element
  };
  const std::vector<Case> cases = {
      {"count beyond the records", with_count(10, 167 + 16 * 3 + 9), 3},
      {"negative count", with_count(-5, good.size()), 0},
      {"header cut short", good.substr(0, 100), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(platform::WriteFileAtomic(Path("bad.str"), c.bytes));
    std::string error;
    const auto back = TCurveElement::CreateFromFile(table_, Path("bad.str"), {}, "", error);
    // A header that is not whole gives no element and an error text. With a whole header the
    // element is made from the complete records present: three records and 9 bytes of a fourth
    // give 3 bars, and a negative count gives none.
    if (c.bars_read < 0) {
      EXPECT_EQ(back, nullptr);
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_NE(back, nullptr);
    int read = 0;
    for (int i = 1; i <= 10; ++i) read += IsMissing(back->BarValues.GetValue(i)) ? 0 : 1;
    EXPECT_EQ(read, c.bars_read);
  }
  std::string error;
  EXPECT_EQ(TCurveElement::CreateFromFile(table_, Path("none.str"), {}, "", error), nullptr);
  EXPECT_NE(error.find("none.str"), std::string::npos);
}

// ---- Time-scale, line and proportion elements ----------------------------------

TEST_F(StrategyTest, TimeScaleElementPlacesPointsByTheirMoments) {
  Load(table_, 10);
  TCurveTScaleElement e(table_, "points");
  EXPECT_EQ(e.ScaleMode, kOwnScale);
  // A point lacking its moment or its value is not stored at all.
  e.AddPoint(kMissing, 1);
  e.AddPoint(2, kMissing);
  EXPECT_EQ(e.Points.Count(), 0);
  for (int j = 1; j <= 4; ++j) e.AddPoint(table_.History().TimeAxis.Get(j), 10.0 * j);
  // Adding points leaves the axis values alone; Resample lays the points onto the axis entries.
  e.Resample();
  EXPECT_TRUE(IsMissing(e.AxisValues.GetValue(0)));
  EXPECT_EQ(e.AxisValues.GetValue(1), 10);
  EXPECT_EQ(e.AxisValues.GetValue(4), 40);
  EXPECT_TRUE(IsMissing(e.AxisValues.GetValue(5))) << "no point left for it";
  // Summed at a bar by interpolation between its points.
  EXPECT_NEAR(ElementValueAtBar(table_, e, 2), 20, 1e-9);
  // Bar 8 lies after the last point, and nothing is extrapolated beyond it.
  EXPECT_TRUE(IsMissing(ElementValueAtBar(table_, e, 8)));

  // A curve with a gap: entry 3 has no value, so its point is dropped, and
  // the points after it keep their own entries.
  TCurveTScaleElement gap(table_, "gap");
  const TQoraDoubleList& axis = table_.History().TimeAxis;
  // The point for entry 3 is refused, so five points serve six entries. Matching by position would
  // shift 40, 50 and 60 down by one entry; matching by moment keeps them in place.
  for (int j = 1; j <= 6; ++j) gap.AddPoint(axis.Get(j), j == 3 ? kMissing : 10.0 * j);
  gap.Resample();
  EXPECT_EQ(gap.Points.Count(), 5);
  EXPECT_EQ(gap.AxisValues.GetValue(2), 20);
  EXPECT_TRUE(IsMissing(gap.AxisValues.GetValue(3)));
  for (int j : {4, 5, 6}) EXPECT_EQ(gap.AxisValues.GetValue(j), 10.0 * j) << j;
  EXPECT_TRUE(IsMissing(gap.AxisValues.GetValue(7)));
  // A point at no entry's moment stands at none.
  TCurveTScaleElement between(table_, "between");
  between.AddPoint((axis.Get(1) + axis.Get(2)) / 2, 5);
  between.AddPoint(axis.Get(2), 7);
  between.Resample();
  // The point half way between entries 1 and 2 is not rounded to either of them.
  EXPECT_TRUE(IsMissing(between.AxisValues.GetValue(1)));
  EXPECT_EQ(between.AxisValues.GetValue(2), 7);
}

// A line that draws one horizontal stroke, for testing how the element copies and clips its lines.
// Made with copyable false, it refuses to be copied.
class TFakeLine : public TStrategyLine {
 public:
  explicit TFakeLine(bool copyable) : copyable_(copyable) {}
  void DrawOnHistory(platform::TCanvas& canvas, const TRect& rect, double,
                     const TLineColors& colors) override {
    // Takes the colour handed in and not its own, so a red pixel shows that the element passed the
    // right colour on.
    canvas.pen.color = colors.Enabled;
    canvas.MoveTo(rect.Left, rect.Top + 5);
    // Runs 20 pixels past the right edge on purpose; only clipping by the caller can keep it
    // inside.
    canvas.LineTo(rect.Right + 20, rect.Top + 5);
  }
  void DrawOnInterval(platform::TCanvas& canvas, const TRect& rect, double top,
                      const TLineColors& colors, std::int32_t, std::int32_t) override {
    DrawOnHistory(canvas, rect, top, colors);
  }
  std::unique_ptr<TStrategyLine> CopyLine() const override {
    // A null copy tells the element to leave this line out.
    if (!copyable_) return nullptr;
    auto copy = std::make_unique<TFakeLine>(true);
    copy->Color = Color;
    return copy;
  }
  bool Shown() const override { return true; }
  platform::TColor LineColor() const override { return Color; }
  platform::TColor Color = platform::clRed;

 private:
  bool copyable_;
};

TEST_F(StrategyTest, PlanetsLineElementOwnsCopies) {
  Load(table_, 10);
  TFakeLine computed(true), natal(false);
  const std::vector<const TStrategyLine*> lines = {&computed, &natal};
  TPlanetsLineElement e(table_, kPriceScale, "lines", lines);
  // The line that returned no copy is skipped, so two lines give one entry and no null is stored.
  ASSERT_EQ(e.Lines.size(), 1u);
  computed.Color = platform::clBlue;  // the copy does not follow
  QImage img = test::White(50, 20);
  {
    platform::TCanvas canvas(&img);
    e.DrawRange(canvas, TRect{0, 0, 40, 10}, 1, 10, kDrawByBar);
  }
  EXPECT_EQ(test::At(img, 20, 5), platform::clRed);
  EXPECT_EQ(test::At(img, 45, 5), 0xFFFFFFu) << "clipped to the rectangle";
}

TEST_F(StrategyTest, ProportionElementDrawsLevels) {
  Load(table_, 11);
  TTovrinProportionElement e(table_, "golden");
  EXPECT_EQ(e.ScaleMode, kPriceScale);
  std::array<TProportionLevel, kProportionLevels> levels{};
  std::array<bool, kProportionLevels> on{};
  levels[0] = {0.5, true};
  levels[1] = {0.25, false};  // not enabled by the analyzer
  // A level is drawn only if it is both enabled in its record and switched on here, so the quarter
  // level stays out although its switch is on.
  on[0] = on[1] = true;
  e.Color = platform::clRed;
  const TRect rect{0, 0, 100, 100};

  QImage none = test::White(101, 101);
  // Without the first moment there is nothing to measure from, so nothing is drawn even though
  // both level kinds are on.
  e.SetUp(true, true, kMissing, table_.TimeOfBar(11), 100, 110, levels, on);
  {
    platform::TCanvas canvas(&none);
    e.Draw(canvas, rect, kDrawByBar);
  }
  EXPECT_TRUE(Blank(none));

  // From bar 1 at close 100 to bar 11 at close 110; the time level at half
  // way is black, the price level red.
  e.SetUp(true, true, table_.TimeOfBar(1), table_.TimeOfBar(11), 100, 110, levels, on);
  TTime_Set& history = table_.History();
  // A range far from the prices 100..110. Finding it unchanged afterwards shows that drawing
  // leaves no range of its own behind.
  history.ViewMin[kClose] = 1;
  history.ViewMax[kClose] = 2;
  QImage img = test::White(101, 101);
  {
    platform::TCanvas canvas(&img);
    e.Draw(canvas, rect, kDrawByBar);
  }
  EXPECT_EQ(history.ViewMax[kClose], 2) << "the chart's ranges are put back";
  // One red row for the half level (the quarter's record is not enabled);
  // the time levels are black dash-dot columns.
  int level_rows = 0;
  for (int y = 0; y <= 100; ++y) {
    int n = 0;
    for (int x = 0; x <= 100; ++x) n += test::At(img, x, y) == platform::clRed ? 1 : 0;
    // More than 40 red pixels make a row a level. Rows crossed by other red strokes hold fewer and
    // are not counted.
    level_rows += n > 40 ? 1 : 0;
  }
  EXPECT_EQ(level_rows, 1);
  const auto black_in_column = [&](int x) {
    int n = 0;
    for (int y = 0; y <= 100; ++y) n += test::At(img, x, y) == platform::clBlack ? 1 : 0;
    return n;
  };
  // Bars 1..11 span x 0..100, so half way in time is column 50. A dash-dot line leaves gaps, hence
  // a threshold well under the 101 rows.
  EXPECT_GT(black_in_column(50), 30);
  EXPECT_EQ(black_in_column(25), 0);
}

// ---- Summing and exporting -------------------------------------------------

TEST_F(StrategyTest, SumExistsWhereEveryRowHasAValue) {
  // The curves overlap at bars 50..100 only. There both rows give 0.5 * 2 + 0.5 * 3 = 2.5.
  Load(table_, 300);
  TCurveElement a(table_, Values(300, 10, 100, [](int) { return 2.0; }), "a", kOwnScale);
  TCurveElement b(table_, Values(300, 50, 200, [](int) { return 3.0; }), "b", kOwnScale);
  struct Case {
    const char* name;
    TSumRow first, second;
    double expected;
  };
  const std::vector<Case> cases = {
      {"both on", {&a, 0.5, true}, {&b, 0.5, true}, 2.5},
      {"second off", {&a, 0.5, true}, {&b, 0.5, false}, 1.0},
      {"second weighs 0", {&a, 0.5, true}, {&b, 0.0, true}, 1.0},
  };
  TDArray sum(1, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TSumRow rows[] = {c.first, c.second};
    ComputeStrategySum(table_, rows, sum);
    // Bar 49 has a value in the first curve alone and is missing in every case. A row that is off
    // or weighs 0 adds nothing to the sum but still limits where the sum exists.
    EXPECT_TRUE(IsMissing(sum.GetValue(49)));
    EXPECT_DOUBLE_EQ(sum.GetValue(50), c.expected);
    EXPECT_DOUBLE_EQ(sum.GetValue(100), c.expected);
    EXPECT_TRUE(IsMissing(sum.GetValue(101)));
  }
}

// Widening and shifting move by at least one bar even when d rounds to 0, while narrowing then
// changes nothing. Ends are clamped to 1..200: 150..200 moved later by d = 3 becomes 153..200. A
// shift that would leave too short a range is refused whole, so 1..5 stays as it is and does not
// become 1..4.
TEST_F(StrategyTest, RangeSteps) {
  struct Case {
    const char* name;
    TBarRange from;
    TRangeStep step;
    TBarRange to;
  };
  // d = round(0.06 (last - first)): 6 for 1..101, 0 for 10..18.
  const std::vector<Case> cases = {
      {"whole", {20, 30}, TRangeStep::Whole, {1, 200}},
      {"widen", {50, 150}, TRangeStep::Widen, {44, 156}},
      {"widen clamped", {1, 101}, TRangeStep::Widen, {1, 107}},
      {"widen by one", {10, 18}, TRangeStep::Widen, {9, 19}},
      {"narrow", {1, 101}, TRangeStep::Narrow, {7, 95}},
      {"narrow by 0", {10, 18}, TRangeStep::Narrow, {10, 18}},
      {"later", {1, 101}, TRangeStep::Later, {7, 107}},
      {"later at the end", {150, 200}, TRangeStep::Later, {153, 200}},
      {"earlier by one", {10, 18}, TRangeStep::Earlier, {9, 17}},
      {"refused: 3 bars left", {1, 5}, TRangeStep::Earlier, {1, 5}},
      {"refused at the end", {196, 200}, TRangeStep::Later, {196, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 200 is the number of bars, the upper limit for the range's end.
    const TBarRange r = StepBarRange(c.from, c.step, 200);
    EXPECT_EQ(r.First, c.to.First);
    EXPECT_EQ(r.Last, c.to.Last);
  }
}

TEST_F(StrategyTest, FundamentalsExportReadsBackAsASeries) {
  Load(table_, 300);
  TCurveElement e(table_, Values(300, 100, 200, &Linear), "fnd", kOwnScale);
  const auto pairs = ElementTimeSeries(table_, e);
  // Only bars with a value are exported: 100..200 makes 101 pairs.
  ASSERT_EQ(pairs.size(), 101u);
  const std::string bytes = FundamentalsFileBytes(pairs);
  // There is no header: 101 pairs of 16 bytes each.
  EXPECT_EQ(bytes.size(), 1616u);
  const TOneFundamentalContinue read("x.fnd", bytes);
  ASSERT_EQ(read.Count(), 101);
  EXPECT_EQ(read.Get(0).X, table_.TimeOfBar(100));
  // The series counts from 0, so entry 100 is bar 200.
  EXPECT_DOUBLE_EQ(read.Get(100).Y, Linear(200));

  TCurveTScaleElement points(table_, "points");
  points.AddPoint(1.5, 2);
  points.AddPoint(1.25, 3);
  // A time-scale element exports its points as they are, without Resample. The one at 1.5 is
  // included although the table ends near 1.29.
  EXPECT_EQ(ElementTimeSeries(table_, points).size(), 2u);
  TTovrinProportionElement other(table_, "p");
  // Proportion levels have no values over time, so there is nothing to export.
  EXPECT_TRUE(ElementTimeSeries(table_, other).empty());
}

}  // namespace
}  // namespace pendrel
