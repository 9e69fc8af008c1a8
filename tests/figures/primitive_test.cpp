/*
 * Checks the parts of TPrimitive that need no drawing: captions, click counts, default styles, the
 * rules that depend on kind and sub-kind, and the shifting and conversion of anchors. A figure is
 * built from a kind, a time_bar flag, a history and a sub-kind, and the history is null except in
 * the BarToTime test, which reads bars and a time axis. Anchors and ClickProceessed are assigned
 * directly instead of through clicks, so each rule is tested apart from the mouse handling.
 */
#include "figures/primitive.h"

#include <gtest/gtest.h>

#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// The caption depends on kind and sub-kind together: kind 2 has one for sub-kind 2 and an empty
// one for sub-kind 3. A pair without a name gives an empty text, not an error, while a time_bar of
// 1 adds " (Bar)".
TEST(Primitive, CaptionsByKindAndState) {
  struct Case {
    int kind, time_bar, sub_kind;
    const char* caption;
  } cases[] = {
      {0, 0, 0, "Trend Line"},
      {0, 1, 0, "Trend Line (Bar)"},
      {2, 0, 2, "Fibonacci expansion"},
      {2, 0, 3, ""},
      {9, 0, 1, "Data Mark: Text"},
      {11, 0, 5, ""},
      {11, 0, 7, "Equidist.  Lines"},
      {13, 0, 101, "Time interval Bar"},
      {16, 0, 0, "Fourier string 6ov."},
      {16, 0, 1, "AR(MESA) string6"},
      {18, 0, 0, ""},
      {23, 0, 4, "Sum Valume"},
      {23, 0, 23, ""},
      {100, 0, 0, "Null"},
      {55, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // The rows share the same EXPECT line, so the trace is what tells a failing kind and sub-kind
    // apart.
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.sub_kind);
    TPrimitive f(c.kind, c.time_bar, nullptr, static_cast<std::uint8_t>(c.sub_kind));
    EXPECT_EQ(f.Caption(), c.caption);
  }
  TPrimitive locked(0, 1, nullptr, 0);
  locked.Locked = true;
  EXPECT_EQ(locked.Caption(), "[Locked] Trend Line (Bar)");
  // The suffix goes between the name and " (Bar)", not at the very end.
  locked.CaptionSuffix = " 12";
  EXPECT_EQ(locked.Caption(), "[Locked] Trend Line 12 (Bar)");
  TPrimitive text(9, 0, nullptr, 0);
  // This kind carries its text in the caption, and the caption as a whole is held to 255
  // characters.
  text.Text_Text = std::string(300, 'x');
  EXPECT_EQ(text.Caption().size(), 255u);
}

// The cut happens in the plain assignment, with no call in between, so the limit belongs to the
// field itself. Most inputs are just one character over the room, such as 151 into 150, to catch a
// limit that is off by one.
TEST(Primitive, ShortTextsAreCutToTheirRoom) {
  TPrimitive f(0, 0, nullptr, 0);
  f.Text_Text = std::string(300, 'x');
  EXPECT_EQ(f.Text_Text.size(), 255u);
  f.CaptionSuffix = std::string(40, 's');
  EXPECT_EQ(f.CaptionSuffix.size(), 30u);
  f.Counter_Vew_Harmonics = std::string(151, '1');
  EXPECT_EQ(f.Counter_Vew_Harmonics.size(), 150u);
  f.Fib_AZ = std::string(121, 'a');
  EXPECT_EQ(f.Fib_AZ.size(), 120u);
  f.Pitchfork_Super = std::string(101, 'p');
  EXPECT_EQ(f.Pitchfork_Super.size(), 100u);
  // Long texts are not short strings.
  f.Advanced_Lines = std::string(1000, 'a');
  EXPECT_EQ(f.Advanced_Lines.size(), 1000u);
}

TEST(Primitive, NewFiguresCarryTheDefaultLevelTable) {
  // kEmptyRatio marks a free row of the table. A row counts as shown only if it also has a ratio,
  // so a Shown flag on a free row does not count: 12 rows are filled and 8 of them shown.
  const TPrimitive f(2, 0, nullptr, 0);
  int with_ratio = 0, shown = 0;
  for (const TRatioLevel& level : f.FibRatios) {
    with_ratio += level.Ratio != kEmptyRatio;
    shown += level.Ratio != kEmptyRatio && level.Shown;
  }
  EXPECT_EQ(with_ratio, 12);
  EXPECT_EQ(shown, 8);
}

TEST(Primitive, PlanetaryCaptions) {
  TPrimitive f(13, 0, nullptr, 0);
  // Pl_Time_Lines_Zod picks the form of the name: 1 gives a single body with "helio", 0 gives the
  // pair, and 2 gives the pair followed by "phase".
  f.Pl_Time_Lines_Zod = 1;
  EXPECT_EQ(f.Caption(), "Planet. Equidist. Lines  Mer helio");
  f.Pl_Time_Lines_Obj1 = 0;
  f.Pl_Time_Lines_Obj2 = 1;
  f.Pl_Time_Lines_Zod = 0;
  EXPECT_EQ(f.Caption(), "Planet. Equidist. Lines  Sun-Moon");
  f.Pl_Time_Lines_Zod = 2;
  f.Pl_Time_Lines_Obj2 = 11;
  EXPECT_EQ(f.Caption(), "Planet. Equidist. Lines  Sun-MC phase");
  // A body number only a file can hold has no short name.
  f.Pl_Time_Lines_Obj2 = 12;
  EXPECT_EQ(f.Caption(), "Planet. Equidist. Lines  Sun- phase");
  EXPECT_EQ(BodyShortName(-1), "");
}

// The number of clicks can hang on the sub-kind alone: kind 11 needs 5, 3 or 0 of them for
// sub-kinds 3, 2 and 5.
TEST(Primitive, ClicksAndDefaultsByKind) {
  struct Case {
    int kind, sub_kind, clicks;
  } cases[] = {{23, 21, 1},  {23, 22, 1}, {23, 0, 2}, {2, 2, 3},  {2, 0, 2},    {10, 3, 3},
               {10, 5, 2},   {11, 3, 5},  {11, 2, 3}, {11, 5, 0}, {13, 102, 1}, {13, 105, 1},
               {13, 101, 2}, {20, 0, 4},  {21, 0, 2}, {24, 0, 2}, {18, 0, 0},   {100, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.sub_kind);
    EXPECT_EQ(TPrimitive(c.kind, 0, nullptr, static_cast<std::uint8_t>(c.sub_kind)).ClickCount,
              c.clicks);
  }
  // With a ClickCount of 0 there is nothing to wait for, so the figure is complete as soon as it
  // is built.
  EXPECT_TRUE(TPrimitive(18, 0, nullptr, 0).IsComplete());

  TPrimitive percentage(15, 0, nullptr, 0);
  EXPECT_EQ(percentage.Trend_Line, (TLineStyle{0x0000FF, 0x00FFFF, 0, 1}));
  EXPECT_EQ(percentage.Parallel_Line_Line, percentage.Trend_Line);
  TPrimitive fourier(16, 0, nullptr, 0);
  EXPECT_EQ(fourier.Parallel_Line_Base_Line.PenWidth, 2);
  EXPECT_EQ(fourier.Advanced_Lines, "30@55");
  EXPECT_EQ(TPrimitive(11, 0, nullptr, 0).Parallel_Line_Line.PenColor, 0x008000);
  TPrimitive spiral(26, 0, nullptr, 0);
  EXPECT_EQ(spiral.Fib_Base_Line, (TLineStyle{0x0000FF, 0xFFFFFF, 0, 1}));
  EXPECT_EQ(spiral.Parallel_Line_Line, (TLineStyle{0xFF0000, 0x00FFFF, 1, 1}));
  EXPECT_EQ(TPrimitive(10, 0, nullptr, 3).Figure_Style.BrushColor, 0xFF00FF);
  // The default harmonics text follows the sub-kind within kind 23 and is empty for a trend line.
  EXPECT_EQ(TPrimitive(23, 0, nullptr, 9).Counter_Vew_Harmonics, "100%");
  EXPECT_EQ(TPrimitive(23, 0, nullptr, 21).Counter_Vew_Harmonics, "30 60 90 120");
  EXPECT_EQ(TPrimitive(0, 0, nullptr, 0).Counter_Vew_Harmonics, "");
}

// A trend line is degenerate when its two anchors agree in both price and time; moving t_max from
// 7 to 7.5 is enough to end that. A support line with the same anchors is exempt.
TEST(Primitive, DegenerateAndFullHeight) {
  TPrimitive line(0, 0, nullptr, 0);
  line.ClickProceessed = 2;
  line.price_min = line.price_max = 5;
  line.t_min = line.t_max = 7;
  EXPECT_TRUE(line.IsDegenerate());
  line.t_max = 7.5;
  EXPECT_FALSE(line.IsDegenerate());
  TPrimitive support(1, 0, nullptr, 0);
  support.ClickProceessed = 2;
  support.price_min = support.price_max = 5;
  support.t_min = support.t_max = 7;
  EXPECT_FALSE(support.IsDegenerate());

  EXPECT_TRUE(TPrimitive(13, 0, nullptr, 3).IsFullHeight());
  EXPECT_TRUE(TPrimitive(11, 0, nullptr, 7).IsFullHeight());
  EXPECT_FALSE(TPrimitive(11, 0, nullptr, 0).IsFullHeight());
  EXPECT_TRUE(TPrimitive(9, 0, nullptr, 1).IsFullHeight());
  EXPECT_FALSE(TPrimitive(9, 0, nullptr, 0).IsFullHeight());

  // ResetAnchors is not a full wipe: the click count returns to 0, price_max to kNoAnchor and the
  // text to its default, but t_min keeps its 3.
  line.Text_Text = "x";
  line.t_min = 3;
  line.ResetAnchors();
  EXPECT_EQ(line.ClickProceessed, 0);
  EXPECT_EQ(line.price_max, kNoAnchor);
  EXPECT_EQ(line.t_min, 3);
  EXPECT_EQ(line.Text_Text, "Text");
}

// Kind and sub-kind both count: sub-kind 9 gives group 1 under kind 23 but 250 under kind 9.
TEST(Primitive, DistanceGroups) {
  EXPECT_EQ(TPrimitive(23, 0, nullptr, 9).DistanceGroup(), 1);
  EXPECT_EQ(TPrimitive(23, 0, nullptr, 17).DistanceGroup(), 7);
  EXPECT_EQ(TPrimitive(23, 0, nullptr, 0).DistanceGroup(), 250);
  EXPECT_EQ(TPrimitive(9, 0, nullptr, 9).DistanceGroup(), 250);
}

// Dropping 10 bars from the front moves a by-bar time of 25 to 15. The time 8 would become -2, so
// that anchor is lost and the figure turns into kind 100, "Null". A time of 0 stays 0, an anchor
// without a place stays so, and prices are untouched.
TEST(Primitive, ShiftBarAnchors) {
  TPrimitive f(0, 1, nullptr, 0);
  f.t_min = 25;
  f.t_max = 8;
  f.t_grid = 0;
  f.price_min = 3;
  f.ShiftBarAnchors(10);
  EXPECT_EQ(f.t_min, 15);
  EXPECT_EQ(f.t_max, kNoAnchor);
  EXPECT_EQ(f.t_grid, 0);
  EXPECT_EQ(f.t_grid1, kNoAnchor);
  EXPECT_EQ(f.price_min, 3);
  EXPECT_EQ(f.Kind, 100);
  EXPECT_EQ(f.Caption(), "Null (Bar)");

  // Times of a by-time figure are not bar positions, so the shift must leave both them and the
  // kind alone.
  TPrimitive by_time(0, 0, nullptr, 0);
  by_time.t_min = 5;
  by_time.ShiftBarAnchors(10);
  EXPECT_EQ(by_time.t_min, 5);
  EXPECT_EQ(by_time.Kind, 0);
}

TEST(Primitive, BarToTime) {
  TTime_Set history(100, DayInCenturies);
  for (int i = 1; i <= 20; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = i * DayInCenturies;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  // The placeholder fills position 0, so the entry of bar i stands at position i. The axis values
  // are 2 * i, unlike the bars' own moments, which shows which of the two a result came from: 12.5
  // lies half way between 24 and 26 and gives 25.
  history.TimeAxis.Add(kNoAnchor);
  for (int i = 1; i <= 20; ++i) history.TimeAxis.Add(i * 2.0);
  TPrimitive by_bar(0, 1, &history, 0);
  EXPECT_DOUBLE_EQ(by_bar.BarToTime(12.5), 25.0);
  // The last axis entry has no next one: the bar's own moment.
  EXPECT_DOUBLE_EQ(by_bar.BarToTime(20), 20 * DayInCenturies);
  EXPECT_DOUBLE_EQ(by_bar.BarToTime(50), 20 * DayInCenturies);
  // A by-time figure already holds a time, so the value comes back unchanged.
  TPrimitive by_time(0, 0, &history, 0);
  EXPECT_EQ(by_time.BarToTime(12.5), 12.5);

  // With no bars there is no moment to fall back on, and kNoAnchor is the answer.
  TTime_Set empty(100, DayInCenturies);
  EXPECT_EQ(TPrimitive(0, 1, &empty, 0).BarToTime(3), kNoAnchor);
}

}  // namespace
}  // namespace pendrel
