#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "figures/figure_canvas.h"
#include "figures/primitive.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::FigureAt;
using test::FigureCanvas;

constexpr std::uint32_t kWave = 0x800000;      // the wave's own style
constexpr std::uint32_t kOvertone = 0x008000;  // overtones and percentage lines
constexpr std::uint32_t kMark = 0x800080;
constexpr double kDay = FigureCanvas::kDay;

class WaveTest : public test::ProgramStateTest {
 protected:
  // A wave with its trough at P1 (100, 140) and its crest at P2 (150, 100),
  // lines solid so that every pixel of them shows.
  TPrimitive Wave(std::uint8_t sub_kind, std::initializer_list<std::pair<double, double>> pixels = {
                                             {100, 140}, {150, 100}}) {
    TPrimitive f = FigureAt(chart, 11, sub_kind, pixels);
    f.Parallel_Line_Line.PenStyle = 0;
    return f;
  }
  bool DrawnAt(std::uint32_t colour, int x, int y) { return chart.Near(colour, x, y, 0); }
  bool ColumnEmpty(std::uint32_t colour, int x) { return chart.RowsInColumn(colour, x).empty(); }

  FigureCanvas chart;
};

TEST_F(WaveTest, HarmonicWaveCoversItsSpansOnly) {
  struct Case {
    const char* name;
    int back, ahead;
    std::vector<std::pair<int, int>> drawn;  // (column, row) on the wave
    std::vector<int> empty_columns;
  } cases[] = {
      // Half a sine period from P1's height to P2's, between the anchors.
      {"between the anchors", 0, 0, {{101, 140}, {125, 120}, {149, 100}}, {99, 100, 150, 160}},
      // One span after P2 it is back at P1's height.
      {"one ahead", 0, 1, {{125, 120}, {175, 120}, {199, 140}}, {100, 200, 210}},
      {"one back", 1, 0, {{51, 100}, {75, 120}, {125, 120}}, {50, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart.Clear();
    TPrimitive f = Wave(0);
    f.Cycle_Prolong_Back = c.back;
    f.Cycle_Prolong_Ahead = c.ahead;
    chart.Draw(f, 0);
    for (auto [x, y] : c.drawn) EXPECT_TRUE(DrawnAt(kWave, x, y)) << x << "," << y;
    for (int x : c.empty_columns) EXPECT_TRUE(ColumnEmpty(kWave, x)) << x;
  }
  // Drawn in the background passes only; the foreground pass has labels.
  chart.Clear();
  TPrimitive f = Wave(0);
  chart.Draw(f, 1);
  EXPECT_EQ(chart.Count(kWave), 0);
  chart.Draw(f, 3);
  EXPECT_TRUE(DrawnAt(kWave, 125, 120));
}

TEST_F(WaveTest, OvertonesTwoToFifty) {
  {
    // Overtone 2 puts two half periods between the anchors and ends where
    // the wave ends.
    TPrimitive f = Wave(0);
    f.Cycle_Prolong_Back = f.Cycle_Prolong_Ahead = 0;
    f.Cycle_Overtones.set(2);
    chart.Draw(f, 0);
    EXPECT_TRUE(DrawnAt(kOvertone, 125, 100));  // the crest halfway
    EXPECT_TRUE(DrawnAt(kOvertone, 112, 121));
    EXPECT_TRUE(DrawnAt(kOvertone, 149, 140));  // back at the trough by P2
    EXPECT_TRUE(ColumnEmpty(kOvertone, 100));
    EXPECT_TRUE(ColumnEmpty(kOvertone, 150));
    EXPECT_TRUE(DrawnAt(kWave, 125, 120));  // the wave itself stays
  }
  chart.Clear();
  {
    TPrimitive f = Wave(0);
    for (int n : {0, 1, 51, 255}) f.Cycle_Overtones.set(static_cast<std::size_t>(n));
    chart.Draw(f, 0);
    EXPECT_EQ(chart.Count(kOvertone), 0);
  }
}

TEST_F(WaveTest, SawRisesAndFallsStraight) {
  {
    TPrimitive f = Wave(1);
    f.Cycle_Prolong_Back = 0;
    f.Cycle_Prolong_Ahead = 1;
    chart.Draw(f, 0);
    EXPECT_TRUE(DrawnAt(kWave, 125, 120));  // rising, halfway
    EXPECT_TRUE(DrawnAt(kWave, 175, 120));  // falling, halfway
    EXPECT_TRUE(DrawnAt(kWave, 110, 132));
    EXPECT_TRUE(DrawnAt(kWave, 190, 132));
  }
  chart.Clear();
  {
    // Both anchors at one price: a flat line.
    TPrimitive f = Wave(1, {{100, 140}, {150, 140}});
    chart.Draw(f, 0);
    for (int x = chart.panel.Left; x < chart.panel.Right; ++x)
      EXPECT_EQ(chart.RowsInColumn(kWave, x), std::vector<int>{140}) << x;
  }
}

TEST_F(WaveTest, EqualAnchorTimes) {
  // Every phase is 0: a flat line at P1's height when back is above 0.
  for (std::uint8_t sub_kind : {0, 1}) {
    for (int back : {0, 1}) {
      SCOPED_TRACE(std::to_string(sub_kind) + " back " + std::to_string(back));
      chart.Clear();
      TPrimitive f = Wave(sub_kind, {{100, 140}, {100, 60}});
      f.Cycle_Prolong_Back = back;
      f.Cycle_Overtones.set(3);
      chart.Draw(f, 0);
      if (back == 0) {
        EXPECT_EQ(chart.Count(kWave), 0);
      } else {
        // The overtone, drawn last, lies on the wave.
        EXPECT_EQ(chart.RowsInColumn(kOvertone, 60), std::vector<int>{140});
        EXPECT_EQ(chart.RowsInColumn(kOvertone, 240), std::vector<int>{140});
        EXPECT_EQ(chart.Count(kWave), 0);
      }
    }
  }
}

TEST_F(WaveTest, AnchorsWhilePlaced) {
  {
    // Only the first anchor: its mark and nothing else.
    TPrimitive f = Wave(0);
    f.price_max = f.t_max = kNoAnchor;
    f.ClickProceessed = 1;
    chart.DrawAllPasses(f);
    EXPECT_TRUE(DrawnAt(kMark, 100, 136));
    EXPECT_EQ(chart.Count(kWave), 0);
    EXPECT_TRUE(chart.texts.empty());
  }
  chart.Clear();
  {
    // A saw not yet complete shows the line P1-P2; a harmonic wave not.
    TPrimitive saw = Wave(1);
    saw.ClickProceessed = 1;
    chart.Draw(saw, 1);
    EXPECT_TRUE(DrawnAt(kWave, 125, 120));
    chart.Clear();
    TPrimitive wave = Wave(0);
    wave.ClickProceessed = 1;
    chart.Draw(wave, 1);
    EXPECT_EQ(chart.Count(kWave), 0);
    EXPECT_TRUE(DrawnAt(kMark, 146, 100));
  }
  chart.Clear();
  {
    // A 4 Wings Wave stops at its first missing anchor.
    TPrimitive f = Wave(3, {{60, 140}, {70, 100}, {80, 130}});
    f.ClickProceessed = 3;
    chart.DrawAllPasses(f);
    EXPECT_TRUE(DrawnAt(kWave, 75, 115));  // the construction line P2-P3
    EXPECT_GT(chart.Count(kMark), 0);
    EXPECT_TRUE(chart.texts.empty());
  }
}

TEST_F(WaveTest, RegularLinesAndEmptySubKindsDrawNoLines) {
  for (std::uint8_t sub_kind : {4, 5, 6}) {
    SCOPED_TRACE(static_cast<int>(sub_kind));
    chart.Clear();
    TPrimitive f = Wave(sub_kind);
    chart.DrawAllPasses(f);
    EXPECT_EQ(chart.Count(kWave), 0);
    EXPECT_EQ(chart.Count(kOvertone), 0);
    EXPECT_EQ(chart.texts.size(), sub_kind == 4 ? 1u : 0u);
  }
}

TEST_F(WaveTest, EquidistantLines) {
  // Anchors 4 days (40 px) apart at days 4 and 8: lines every 40 px.
  auto lines = [&](const char* percentages, double second_x = 130) {
    chart.Clear();
    TPrimitive f = Wave(7, {{90, 140}, {second_x, 140}});
    f.Cycle_SubHarm = percentages;
    chart.Draw(f, 0);
    chart.Draw(f, 1);
    return f;
  };
  lines("");
  for (int x : {50, 90, 130, 170, 210, 250}) EXPECT_TRUE(DrawnAt(kWave, x, 100)) << x;
  EXPECT_TRUE(ColumnEmpty(kWave, 70));
  EXPECT_EQ(chart.Count(kOvertone), 0);

  struct Case {
    const char* words;
    std::vector<int> columns;  // some of the percentage lines
    std::vector<int> free;     // columns without one
  } cases[] = {
      {"50%", {70, 110, 150, 230}, {60, 90}},
      {"25 75", {60, 80, 100, 120, 240}, {70, 90}},
      {"25;;75%", {60, 80}, {70}},
      // A word that is no number counts as 0: over the main lines.
      {"many", {50, 90, 130}, {70}},
      // Only the part before a comma counts.
      {"50,25", {70}, {60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    lines(c.words);
    for (int x : c.columns) EXPECT_TRUE(DrawnAt(kOvertone, x, 100)) << x;
    for (int x : c.free) EXPECT_TRUE(ColumnEmpty(kOvertone, x)) << x;
  }
  // Anchors less than 20 pixels apart get no percentage lines.
  lines("50", 109);
  EXPECT_EQ(chart.Count(kOvertone), 0);
  lines("50", 110);
  EXPECT_GT(chart.Count(kOvertone), 0);
}

TEST_F(WaveTest, EquidistantLinesReachFiftyGaps) {
  // Anchors 5 days apart from day 0: lines from day -250 to day 250.
  struct Case {
    const char* name;
    double from_day;
    std::vector<int> drawn, free;
  } cases[] = {
      {"after", 240, {50, 100, 150}, {200, 250}},    // days 240, 245, 250 of 240..260
      {"before", -260, {150, 200, 250}, {50, 100}},  // days -250 .. -240 of -260..-240
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart.Clear();
    TPrimitive f(11, 0, nullptr, 7);
    f.price_min = f.price_max = 100;
    f.t_min = 0;
    f.t_max = 5 * kDay;
    f.ClickProceessed = f.ClickCount;
    chart.axis_start = c.from_day * kDay;
    chart.axis_end = (c.from_day + 20) * kDay;
    chart.Draw(f, 3);
    for (int x : c.drawn) EXPECT_TRUE(DrawnAt(kWave, x, 100)) << x;
    for (int x : c.free) EXPECT_TRUE(ColumnEmpty(kWave, x)) << x;
  }
}

TEST_F(WaveTest, EquidistantLinesNeedNoPriceScale) {
  chart.price_top = chart.price_bottom;
  TPrimitive lines = Wave(7);
  chart.Draw(lines, 0);
  EXPECT_TRUE(DrawnAt(kWave, 150, 100));
  chart.Clear();
  TPrimitive wave = Wave(0);
  chart.Draw(wave, 0);
  EXPECT_EQ(chart.Count(kWave), 0);
}

TEST_F(WaveTest, WingedWavesRepeatTheirZigzag) {
  struct Case {
    const char* name;
    std::uint8_t sub_kind;
    std::vector<std::pair<double, double>> anchors;
    int back, ahead;
    std::vector<int> peaks, no_peaks;  // columns at row 100
  } cases[] = {
      // Repeated by P3 - P1 (20 px): four zigzags, the first one back.
      {"2 wings", 2, {{110, 140}, {120, 100}, {130, 140}}, 1, 2, {100, 120, 140, 160}, {80, 180}},
      // Repeated by P5 - P1 (40 px).
      {"4 wings",
       3,
       {{60, 140}, {70, 100}, {80, 130}, {90, 100}, {100, 140}},
       0,
       1,
       {70, 90, 110, 130},
       {150, 170}},
      {"none ahead of back", 2, {{110, 140}, {120, 100}, {130, 140}}, 1, -2, {}, {100, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart.Clear();
    TPrimitive f = FigureAt(chart, 11, c.sub_kind, {});
    for (std::size_t i = 0; i < c.anchors.size(); ++i) {
      f.AnchorTime(static_cast<int>(i) + 1) = chart.TimeAt(c.anchors[i].first);
      f.AnchorPrice(static_cast<int>(i) + 1) = chart.PriceAt(c.anchors[i].second);
    }
    f.Cycle_Prolong_Back = c.back;
    f.Cycle_Prolong_Ahead = c.ahead;
    chart.Draw(f, 0);
    for (int x : c.peaks) EXPECT_TRUE(DrawnAt(kWave, x, 100)) << x;
    for (int x : c.no_peaks) EXPECT_FALSE(DrawnAt(kWave, x, 100)) << x;
  }
}

TEST_F(WaveTest, PeriodLabels) {
  const int h = chart.Canvas().TextHeight("Yi");
  struct Case {
    const char* name;
    std::uint8_t axis_mode;
    double x1, y1, x2, y2;
    const char* label;  // nullptr: none
    int dy;             // of the label from P2
  } cases[] = {
      // 10 px per bar or per day.
      {"12 bars", 1, 60, 140, 180, 100, "12.0 bars", -1},
      {"3 days, below", 0, 50, 100, 80, 140, "3 d", 1},
      {"2.5 days", 0, 60, 140, 85, 100, "2.5000 d", -1},
      {"P2 out of the panel", 0, 60, 140, 260, 100, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chart.Clear();
    chart.axis_mode = c.axis_mode;
    chart.axis_end = c.axis_mode == 1 ? 20 : 20 * kDay;
    TPrimitive f = Wave(0, {{c.x1, c.y1}, {c.x2, c.y2}});
    // Whole days stay whole: the times of whole pixels need not.
    const double unit = c.axis_mode == 1 ? 1 : kDay;
    f.t_min = (c.x1 - 50) / 10 * unit;
    f.t_max = (c.x2 - 50) / 10 * unit;
    chart.DrawAllPasses(f);
    if (c.label == nullptr) {
      EXPECT_TRUE(chart.texts.empty());
      continue;
    }
    ASSERT_EQ(chart.texts.size(), 1u);
    EXPECT_EQ(chart.texts[0].text, c.label);
    EXPECT_EQ(chart.texts[0].x, c.x2);
    EXPECT_EQ(chart.texts[0].y, c.y2 + c.dy * h);
  }
}

TEST_F(WaveTest, AnchorLabelsByDigits) {
  TTime_Set history(10, kDay);
  const int h = chart.Canvas().TextHeight("Yi");
  struct Case {
    std::uint8_t digits;
    std::vector<std::string> texts;
  } cases[] = {
      {0, {}},
      {2, {"100.00", "110.00"}},
      {3, {"05.01.1900", "10.01.1900"}},
      {4, {"100.00  05.01.1900", "110.00  10.01.1900"}},
      {5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.digits));
    chart.Clear();
    // Day 5 at price 100, day 10 at price 110 (1899-12-31 noon is day 0).
    TPrimitive f = FigureAt(chart, 11, 7, {{100, 140}, {150, 100}}, &history);
    f.Cycle_Digits = c.digits;
    chart.DrawAllPasses(f);
    std::vector<std::string> seen;
    for (const auto& t : chart.texts) seen.push_back(t.text);
    EXPECT_EQ(seen, c.texts);
    if (c.texts.size() == 2) {
      // P1's label on the other side of its anchor than P2's.
      EXPECT_EQ(chart.texts[0].x, 100);
      EXPECT_EQ(chart.texts[0].y, 140 + h);
      EXPECT_EQ(chart.texts[1].y, 100 - h);
    }
  }
  // An anchor scrolled out of the panel has no label.
  chart.Clear();
  TPrimitive f = FigureAt(chart, 11, 0, {{30, 140}, {150, 100}}, &history);
  f.Cycle_Digits = 2;
  chart.Draw(f, 1);
  ASSERT_EQ(chart.texts.size(), 1u);
  EXPECT_EQ(chart.texts[0].text, "110.00");
}

TEST_F(WaveTest, WingedWaveLabelsAlternate) {
  const int h = chart.Canvas().TextHeight("Yi");
  // P2 above P1 on the screen: the first period above P2, the next below
  // P3, and so on, whatever the corners' own heights.
  TPrimitive f = Wave(3, {{60, 140}, {85, 100}, {110, 130}, {145, 100}, {200, 140}});
  f.Cycle_Digits = 3;  // any value but 0 gives the periods
  chart.Draw(f, 1);
  struct Label {
    const char* text;
    int x, y;
  } labels[] = {{"2.5000 d", 85, 100 - h},
                {"2.5000 d", 110, 130 + h},
                {"3.5000 d", 145, 100 - h},
                {"5.50 d", 200, 140 + h}};
  ASSERT_EQ(chart.texts.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(labels[i].text);
    EXPECT_EQ(chart.texts[i].text, labels[i].text);
    EXPECT_EQ(chart.texts[i].x, labels[i].x);
    EXPECT_EQ(chart.texts[i].y, labels[i].y);
  }
  chart.Clear();
  f.Cycle_Digits = 0;
  chart.Draw(f, 1);
  EXPECT_TRUE(chart.texts.empty());
}

TEST_F(WaveTest, HugeProlongationDoesNotWrap) {
  TPrimitive f = Wave(0);
  f.Cycle_Prolong_Back = f.Cycle_Prolong_Ahead = 2'000'000'000;
  chart.Draw(f, 0);
  EXPECT_TRUE(DrawnAt(kWave, 75, 120));
  EXPECT_TRUE(DrawnAt(kWave, 200, 140));
  chart.Clear();
  f.Cycle_Overtones.set(50);
  chart.Draw(f, 0);
  for (int x : {55, 245}) EXPECT_FALSE(ColumnEmpty(kOvertone, x)) << x;
}

}  // namespace
}  // namespace pendrel
