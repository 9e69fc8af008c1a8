// The parts the efficiency tests share: the up/down test and its texts, the
// trade lines, the step-down move, the move distribution and the testing
// interval drawn on the strip.
#include "event_stats/efficiency/efficiency_core.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "astro_kernel/series/position_series.h"
#include "close_price_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

using test::BarMoment;

TEST(UpDownTest, ChiSquareDirectionAndTexts) {
  // The probability comes from the system's own chi-square table, so the
  // texts carry the figures every report of the program shows.
  const struct {
    const char* name;
    std::int32_t rises, expected_rises, falls, expected_falls;
    double chi_square;
    std::int8_t direction;
    std::string text;
  } cases[] = {
      {"falls stand out", 20, 20, 20, 10, 10.0, -1, "Ch Sq=10.00 (P=99.84%) down"},
      {"equal terms go up", 40, 30, 20, 30, 10.0 / 3, 1, "Ch Sq= 3.33 (P=93.17%) up"},
      {"too few falls", 1, 1, 29, 0, 0, 1, "..."},
      // The larger term is the falls', but fewer fell than expected.
      {"few falls turn up", 10, 10, 5, 20, 11.25, 1, "..."},
      // The larger term is the rises', but fewer rose than expected.
      {"few rises turn down", 5, 20, 30, 30, 11.25, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TUpDownTest t;
    t.FirstOffset = -2;
    t.SecondOffset = 3;
    t.Rises = c.rises;
    t.ExpectedRises = c.expected_rises;
    t.Falls = c.falls;
    t.ExpectedFalls = c.expected_falls;
    ComputeUpDownTest(t);
    EXPECT_NEAR(t.ChiSquare, c.chi_square, 1e-12);
    EXPECT_EQ(t.Direction, c.direction);
    const std::string p = StrFormat("%5.2f", (1 - ChiSquareProbability(t.ChiSquare)) * 100);
    if (c.text.empty())
      EXPECT_EQ(UpDownTestText(t, 0), "Ch Sq=11.25 (P=" + p + "%) down");
    else
      EXPECT_EQ(UpDownTestText(t, 0), c.text);
    // The long form has no threshold.
    EXPECT_EQ(UpDownTestText(t, 1), "2 before->3 after  chsq=" + StrFormat("%5.2f", c.chi_square) +
                                        (c.direction == 1 ? " up" : " down"));
  }
}

TEST(StepDownMove, ZeroOrMissingStartsStepBack) {
  // Changes at offsets -3..3.
  const struct {
    const char* name;
    std::vector<double> changes;
    std::int32_t entry, exit;
    double move;
  } cases[] = {
      {"plain", {0, 0, 0, 1, 2, 3, 4}, 0, 2, 2},
      {"zero at the entry takes the earlier difference", {0, 0, 1, 3, 3, 3, 3}, 1, 2, 2},
      {"a missing start steps over", {0, -2, kMissing, 3, 3, 3, 3}, 0, 1, 5},
      {"a missing entry gives none", {0, -2, kMissing, 3, 3, 3, 3}, -1, 1, kMissing},
      {"missing exit", {0, 0, 0, 1, 2, kMissing, 4}, 0, 2, kMissing},
      {"missing entry", {0, 0, 0, kMissing, 2, 3, 4}, 0, 2, kMissing},
      {"no move down to -K", {3, 3, 3, 3, 3, 3, 3}, 1, 2, kMissing},
      {"reaches -K", {1, 3, 3, 3, 3, 3, 3}, 1, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TDArray s(-3, 3);
    s.SetValues(-3, c.changes);
    const float move = StepDownMove(s, c.entry, c.exit, 3);
    if (IsMissing(c.move))
      EXPECT_TRUE(IsMissing(move));
    else
      EXPECT_FLOAT_EQ(move, static_cast<float>(c.move));
  }
}

TEST(MoveDistribution, RangeIsPaddedAndCellsFollowTheOccurrences) {
  const std::vector<float> moves = {-2, 3, static_cast<float>(kMissing), 8};
  for (const std::int32_t occurrences : {9, 10}) {
    SCOPED_TRACE(occurrences);
    TSpecDistribution d;
    float lo = 0, hi = 0;
    FillMoveDistribution(d, moves, occurrences, lo, hi);
    EXPECT_EQ(lo, -2);
    EXPECT_EQ(hi, 8);
    EXPECT_DOUBLE_EQ(d.RangeLow(), -3);
    EXPECT_DOUBLE_EQ(d.RangeHigh(), 9);
    // 36 units regroup 360 fine bins a cell, 10 units 100.
    EXPECT_EQ(d.LastCell, occurrences < 10 ? 1500 / 360 : 1500 / 100);
    double total = 0;
    for (std::int32_t c = 0; c <= d.LastCell; ++c)
      if (!IsMissing(d.Display[static_cast<std::size_t>(c)]))
        total += d.Display[static_cast<std::size_t>(c)];
    EXPECT_EQ(total, 3);
  }
  // One move alone gets a pad of 1.
  TSpecDistribution d;
  float lo = 0, hi = 0;
  FillMoveDistribution(d, std::vector<float>{4}, 1, lo, hi);
  EXPECT_DOUBLE_EQ(d.RangeLow(), 3);
  EXPECT_DOUBLE_EQ(d.RangeHigh(), 5);
}

TEST(MoveDistribution, DrawingKeepsThePlotAndMarksZero) {
  TSpecDistribution d;
  float lo = 0, hi = 0;
  FillMoveDistribution(d, std::vector<float>{-4, -1, 2, 6}, 4, lo, hi);
  QImage image(200, 100, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  d.Draw(canvas, TRect{0, 0, 200, 100});
  EXPECT_EQ(d.LastRect.Left, 10);
  EXPECT_EQ(d.LastRect.Right, 190);
  EXPECT_EQ(d.LastRect.Top, 5);
  EXPECT_EQ(d.LastRect.Bottom, 90);
  // The frame is black, the line at 0 blue.
  EXPECT_EQ(image.pixel(0, 95) & 0xFFFFFF, 0u);
  const int x0 = ValueToPixel(10, 190, d.RangeLow(), d.RangeHigh(), 0);
  EXPECT_EQ(QColor(image.pixel(x0, 80)), QColor(Qt::blue));
}

class TradeLineTest : public test::ClosePriceTableTest {};

TEST_F(TradeLineTest, TemplateRepeatsTheCloseFormat) {
  Load(test::RisingCloses(30));  // closes 10..39: a range of 29
  TEfficiencyState state(table_);
  std::string f;
  table_.History().FieldFormat(3, f);
  const std::string line = TradeLineTemplate(table_.History());
  EXPECT_EQ(line, f + "$->" + f + "$=" + f + "$");
  EXPECT_LE(line.size(), 45u);
  EXPECT_EQ(TradeLineText("%12.2f$->%12.2f$=%12.2f$", 12, 10.5),
            "       12.00$->       10.50$=       -1.50$");
}

TEST_F(TradeLineTest, StripBandInEitherDirectionGivesOneInterval) {
  Load(test::RisingCloses(20), 21);  // the table runs one bar past the history
  TEfficiencyState state(table_);
  const struct {
    const char* name;
    std::int32_t from, to;
    double start, end;
    std::int32_t first, last;
  } cases[] = {
      {"left to right", 40, 100, BarMoment(5), BarMoment(11), 5, 11},
      {"right to left", 100, 40, BarMoment(5), BarMoment(11), 5, 11},
      {"beyond the right edge", 40, 300, BarMoment(5), BarMoment(21), 5, 20},
      {"beyond the right edge, backwards", 300, 40, BarMoment(5), BarMoment(21), 5, 20},
      {"before the left edge", -50, 10, BarMoment(1), BarMoment(2), 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 200 pixels over 20 bar intervals: 10 pixels a bar.
    state.SetIntervalFromStrip(c.from, c.to, 200);
    EXPECT_DOUBLE_EQ(state.Interval.Start, c.start);
    EXPECT_DOUBLE_EQ(state.Interval.End, c.end);
    EXPECT_EQ(state.Interval.FirstBar, c.first);
    EXPECT_EQ(state.Interval.LastBar, c.last);
  }
  state.ResetIntervalToHistory();
  EXPECT_EQ(state.Interval.LastBar, 20);
  EXPECT_DOUBLE_EQ(state.Interval.End, BarMoment(20));
  state.ResetIntervalToTable();
  EXPECT_DOUBLE_EQ(state.Interval.End, BarMoment(21));
}

}  // namespace
}  // namespace pendrel
