// Output definitions, their files, the output objects and their drawing.
#include "models/neural/engine/stock_event.h"

#include <QImage>
#include <algorithm>

#include <gtest/gtest.h>

#include "foundation/files/byte_fields.h"
#include "foundation/files/settings_file.h"
#include "models/neural/engine/outputs_fixture.h"
#include "models/neural/signals/signal_texts.h"
#include "platform/canvas.h"
#include "price/indicators/indicator_settings.h"
#include "test_images.h"

namespace pendrel::test {
namespace {

// Checks an output definition from its packed bytes and ini keys through to the pixels it is drawn
// with. The file tests write definitions, read them back and build output objects over the
// fixture's bars and axis. The object tests look at what such an output holds: either a list of
// event indexes or a series with one value per axis moment, where 1e10 stands for a missing value.
// The drawing tests paint on a small white image and count the pixels of one colour in chosen
// columns, once the canvas is gone.
constexpr double kNone = 1e10;

// Shared by the record and key tests. The neighbouring numbers and the three colours differ from
// each other, so that fields swapped in a layout or a file show up as a wrong value.
TOutputDefinition FullDefinition() {
  TOutputDefinition d;
  d.OutKind = kOutputTurningPoints;
  d.CriticalChange = 0.0125;
  d.Direction = 1;
  d.Comparison = 1;
  d.Switches = {0, 1, 0, 0, 1};
  d.Kind = 3;
  d.Index.SetKind(kIndexZigzag);
  d.Index.SetZigPercent(4.5);
  d.Index.SetZigField(kClose);
  d.Index.SetZigCurvature(1.5);
  d.BSS = {12.5, 2, 9, 35, 65};
  d.FullName = "BOTTOM point (4.50%)";
  d.ShortName = "Trend->BOTTOM 4.50%";
  d.NNLineColor = 0xEB00FF;
  d.LinearLineColor = 0x9B8A00;
  d.TargetLineColor = 0x6A0070;
  d.ReferenceLevel = 0.5;
  d.IndexLow = -2;
  d.IndexHigh = 2;
  return d;
}

// The record is packed without padding: the price index takes the 150 bytes from 26 to 175, and
// each name takes 101 bytes, a length byte and 100 characters, so 208 + 101 = 309 and 309 + 101 =
// 410. A field that changes size moves every offset after it.
TEST(OutputDefinitionTest, RecordFieldsSitAtTheirOffsets) {
  const TOutputDefinition d = FullDefinition();
  const TOutputDefinition::Bytes b = d.ToBytes();
  ASSERT_EQ(b.size(), 446u);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(GetField<double>(&b[1]), 0.0125);
  EXPECT_EQ(GetField<std::int32_t>(&b[9]), 1);
  EXPECT_EQ(GetField<std::int32_t>(&b[13]), 1);
  EXPECT_EQ(b[17], 0);
  EXPECT_EQ(b[18], 1);
  EXPECT_EQ(b[21], 1);
  EXPECT_EQ(GetField<std::int32_t>(&b[22]), 3);
  EXPECT_EQ(GetField<std::int32_t>(&b[26]), kIndexZigzag);
  EXPECT_EQ(GetField<double>(&b[26 + price_index_offset::ZigPercent]), 4.5);
  EXPECT_EQ(GetField<double>(&b[176]), 12.5);
  EXPECT_EQ(GetField<std::int32_t>(&b[184]), 2);
  EXPECT_EQ(GetField<std::int32_t>(&b[188]), 9);
  EXPECT_EQ(GetField<double>(&b[192]), 35);
  EXPECT_EQ(GetField<double>(&b[200]), 65);
  EXPECT_EQ(GetShortString(&b[208], 100), d.FullName);
  EXPECT_EQ(GetShortString(&b[309], 100), d.ShortName);
  EXPECT_EQ(GetField<std::uint32_t>(&b[410]), 0xEB00FFu);
  EXPECT_EQ(GetField<std::uint32_t>(&b[414]), 0x9B8A00u);
  EXPECT_EQ(GetField<std::uint32_t>(&b[418]), 0x6A0070u);
  EXPECT_EQ(GetField<double>(&b[422]), 0.5);
  EXPECT_EQ(GetField<double>(&b[430]), -2);
  EXPECT_EQ(GetField<double>(&b[438]), 2);
  // Comparing the bytes of the second record covers every stored field at once, including index
  // fields that are not checked one by one above.
  EXPECT_EQ(TOutputDefinition::FromBytes(b).ToBytes(), b);
}

using OutputFilesTest = OutputsTest;

TEST_F(OutputFilesTest, DefinitionKeysInOrderAndBack) {
  const TOutputDefinition d = FullDefinition();
  {
    // The writing object lives in a block of its own, so the reader below takes its keys from the
    // saved file and not from this object's memory.
    TSpecIniFile ini(dir_.file("def.ini"));
    WriteOutputDefinition(d, ini, "OUTPUT0");
    ASSERT_TRUE(ini.UpdateFile());
  }
  const TSpecIniFile ini(dir_.file("def.ini"));
  std::vector<std::string> keys;
  ini.ReadSection("OUTPUT0", keys);
  const std::vector<std::string> head = {"OutKind",
                                         "OutBSS",
                                         "CriticalChange",
                                         "ComboBox1ItemIndex",
                                         "ComboBox3ItemIndex",
                                         "SpeedButton1Down",
                                         "SpeedButton2Down",
                                         "SpeedButton3Down",
                                         "SpeedButton4Down",
                                         "SpeedButton5Down",
                                         "Kind",
                                         "FullName",
                                         "ShortName",
                                         "IIINNDEX_Kind"};
  // Guards the iterator arithmetic below: 14 leading keys and 3 colour keys must exist. The number
  // of indicator keys between them is left open, as it belongs to the index settings.
  ASSERT_GE(keys.size(), head.size() + 3);
  // The order of the keys is part of the format here, not just their presence.
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + head.size()), head);
  EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
            (std::vector<std::string>{"NN_Line_Color", "BB_Line_Color", "Target_Line_Color"}));
  EXPECT_EQ(ini.ReadString("OUTPUT0", "OutBSS", ""), BSSParamsToText(d.BSS));
  // Button numbers start at 1 and switch indexes at 0, so this key holds Switches[1].
  EXPECT_EQ(ini.ReadString("OUTPUT0", "SpeedButton2Down", ""), "1");

  TOutputDefinition back;
  ReadOutputDefinition(back, ini, "OUTPUT0");
  TOutputDefinition expected = d;
  // The computed values are never stored.
  expected.ReferenceLevel = back.ReferenceLevel;
  // Together with the reference level, these are taken over from the record just read, so the byte
  // comparison below judges only what the file really stores.
  expected.IndexLow = back.IndexLow;
  expected.IndexHigh = back.IndexHigh;
  EXPECT_EQ(back.ToBytes(), expected.ToBytes());
}

TEST_F(OutputFilesTest, MissingKeysKeepTheRecordButNamesSignalsAndFifthSwitch) {
  TOutputDefinition d = FullDefinition();
  // All five switches are on beforehand, so a switch that is kept and one that is cleared can be
  // told apart.
  d.Switches = {1, 1, 1, 1, 1};
  const TSpecIniFile ini(dir_.file("none.ini"));
  // The file does not exist and reads as an empty one, so each field shows what is used when its
  // key is missing.
  ReadOutputDefinition(d, ini, "OUTPUT0");
  const TOutputDefinition full = FullDefinition();
  EXPECT_EQ(d.OutKind, full.OutKind);
  EXPECT_EQ(d.CriticalChange, full.CriticalChange);
  EXPECT_EQ(d.Kind, full.Kind);
  // The zigzag keeps its kind and size (its curvature has a default of
  // its own in the indicator keys).
  EXPECT_EQ(d.Index.Kind(), kIndexZigzag);
  EXPECT_EQ(d.Index.ZigPercent(), 4.5);
  EXPECT_EQ(d.NNLineColor, full.NNLineColor);
  // The first four switches fall back to their present value, the fifth to 0. Reading into a
  // record that was used before therefore does not give the same result as reading into a new one.
  EXPECT_EQ(d.Switches, (std::array<std::uint8_t, 5>{1, 1, 1, 1, 0}));
  EXPECT_EQ(d.FullName, "");
  EXPECT_EQ(d.ShortName, "");
  // The signal parameters go back to their defaults as a whole; the 12.5, 2, 9, 35 and 65 set
  // before are gone.
  EXPECT_EQ(d.BSS, TBSS_Params{});
}

TEST(OutputColorsTest, RowsByOutputNumberModThree) {
  struct Case {
    std::int32_t n;
    TOutputColors c;
  };
  // Outputs 3 and 4 repeat the rows of 0 and 1, which shows the table wrapping round after three
  // rows.
  const Case cases[] = {
      {0, {0x0000FF, 0xFF0000, 0x000000}}, {1, {0xEB00FF, 0x9B8A00, 0x6A0070}},
      {2, {0x678BFF, 0x89A75F, 0x6A6F2D}}, {3, {0x0000FF, 0xFF0000, 0x000000}},
      {4, {0xEB00FF, 0x9B8A00, 0x6A0070}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const TOutputColors got = DefaultOutputColors(c.n);
    EXPECT_EQ(got.NN, c.c.NN);
    EXPECT_EQ(got.Linear, c.c.Linear);
    EXPECT_EQ(got.Target, c.c.Target);
  }
  // The same colours as red, green, blue triples.
  EXPECT_EQ(DefaultOutputColors(1).NN, platform::RGBColor(255, 0, 235));
  // Colours hold blue in the high byte and red in the low one: 0x6A6F2D is red 0x2D = 45, green
  // 0x6F = 111 and blue 0x6A = 106.
  EXPECT_EQ(DefaultOutputColors(2).Target, platform::RGBColor(45, 111, 106));
}

TEST_F(OutputFilesTest, TargetFileReadsBackAsOnePriceIndexOutput) {
  AddCloses({3, 1, 4, 1, 5, 9, 2, 6});
  TPriceIndexRecord index;
  index.SetKind(kIndexMovingAverage);
  index.SetMaWindow(2);
  index.SetMaField(3);
  // Only the index is passed in; the output kind, the names and the colours checked below are
  // supplied by the writing and reading code.
  ASSERT_TRUE(WriteTargetFile(index));
  EXPECT_EQ(TargetFileName(), dir_.file("Solutions/Target.out"));
  TOutputList list;
  ReadOutputList(TargetFileName(), table, Axis(), list);
  ASSERT_EQ(list.size(), 1u);
  const TStockEventStruct& out = *list[0];
  std::string caption, short_caption;
  IndicatorCaption(index, caption);
  IndicatorShortCaption(index, short_caption);
  EXPECT_EQ(out.Definition.OutKind, kOutputPriceIndex);
  EXPECT_EQ(out.KindCode, 4);
  EXPECT_EQ(out.FullName, caption);
  EXPECT_EQ(out.ShortName, short_caption);
  // Without this check, two empty captions would also pass the comparison above.
  EXPECT_FALSE(caption.empty());
  EXPECT_EQ(out.Definition.Index, index);
  // Red, blue and black are the default colours of output number 0.
  EXPECT_EQ(out.NNColor, platform::clRed);
  EXPECT_EQ(out.LinearColor, platform::clBlue);
  EXPECT_EQ(out.TargetColor, platform::clBlack);
  // Stops the test here if the output is an event list, since the next line goes through the
  // series pointer.
  ASSERT_FALSE(out.IsEventList());
  // Eight closes give eight axis moments, so the series runs over indexes 0 to 7.
  EXPECT_TRUE(out.Values->HasData(0, 7));
}

TEST_F(OutputFilesTest, ListRoundTripAndMissingParts) {
  AddCloses({1, 2, 5, 5, 5, 3, 2, 4, 4, 6});
  TOutputList list;
  list.push_back(std::make_unique<TStockEventStruct>(table, Axis(), Turning(kSwitchTop)));
  list.push_back(std::make_unique<TStockEventStruct>(table, Axis(), PriceIndex()));
  const std::string file = dir_.file("list.nn_out");
  ASSERT_TRUE(WriteOutputList(file, list));
  {
    const TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "Count", 0), 2);
  }
  // Starts with three outputs although the file holds two, so reading has to replace the old list;
  // appending would give five.
  TOutputList back;
  back.push_back(std::make_unique<TStockEventStruct>(table, Axis(), PriceIndex()));
  back.push_back(std::make_unique<TStockEventStruct>(table, Axis(), PriceIndex()));
  back.push_back(std::make_unique<TStockEventStruct>(table, Axis(), PriceIndex()));
  ReadOutputList(file, table, Axis(), back);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_TRUE(back[0]->IsEventList());
  // The closes 5, 5, 5 at indexes 2 to 4 form one top, counted at its first index. The events are
  // computed from the bars when the list is read.
  EXPECT_EQ(Items(*back[0]->EventBars), (std::vector<std::int32_t>{2}));
  EXPECT_FALSE(back[1]->IsEventList());

  // A shorter list leaves no stale sections behind.
  list.pop_back();
  ASSERT_TRUE(WriteOutputList(file, list));
  {
    const TSpecIniFile ini(file);
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, (std::vector<std::string>{"OPTIONS", "OUTPUT0"}));
  }

  // The list still holds two outputs at this point, so a missing file has to empty it and not
  // leave it as it was.
  ReadOutputList(dir_.file("missing.nn_out"), table, Axis(), back);
  EXPECT_TRUE(back.empty());

  // A missing section gives the default definition; a count beyond the
  // file's sections is held to them.
  {
    TSpecIniFile ini(dir_.file("holes.nn_out"));
    ini.WriteInteger("OPTIONS", "Count", 1000000);
    // Only OUTPUT1 is written, so the file has two sections, OPTIONS and OUTPUT1, and the count of
    // 1000000 comes down to 2. Index 0 then has no section, while index 1 is read from its own.
    WriteOutputDefinition(Turning(kSwitchTop), ini, "OUTPUT1");
    ASSERT_TRUE(ini.UpdateFile());
  }
  ReadOutputList(dir_.file("holes.nn_out"), table, Axis(), back);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0]->Definition.OutKind, kOutputPriceChange);
  EXPECT_TRUE(back[0]->IsEventList());
  EXPECT_EQ(back[1]->Definition.OutKind, kOutputTurningPoints);
}

TEST_F(OutputFilesTest, ReplaceOutputsLeavesOneInTheGivenColour) {
  AddCloses({1, 2, 3});
  TOutputList list;
  list.push_back(std::make_unique<TStockEventStruct>(table, Axis(), PriceIndex()));
  list.push_back(std::make_unique<TStockEventStruct>(table, Axis(), PriceIndex()));
  // The colour passed here wins over the definition's own line colour and ends up as the output's
  // NNColor.
  ReplaceOutputs(PriceChange(false, 0.0, 0), table, Axis(), list, 0x123456);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->NNColor, 0x123456u);
  EXPECT_EQ(list[0]->Definition.OutKind, kOutputPriceChange);
}

using StockEventTest = OutputsTest;

TEST_F(StockEventTest, KindsAreEventOrSeriesOutputsWithTheirDisplayModes) {
  struct Case {
    const char* name;
    TOutputDefinition def;
    bool event;
    std::int32_t mode;
  };
  // Absolute trend changes count as a series even though they mark the same turns as TOP and
  // BOTTOM, and they alone have mode 2. Event kinds have mode 0, the other series mode 1.
  const Case cases[] = {
      {"up", PriceChange(false, 0.01, 0), true, 0},
      {"TOP", Turning(kSwitchTop), true, 0},
      {"BOTTOM", Turning(kSwitchBottom), true, 0},
      {"absolute trend changes", Turning(kSwitchAbsTrendChanges), false, 2},
      {"trend changes", Turning(kSwitchTrendChanges), false, 1},
      {"detrended zigzag", Turning(kSwitchDetrendedZigzag), false, 1},
      {"price index", PriceIndex(), false, 1},
  };
  AddCloses({1, 2, 5, 5, 5, 3, 2, 4, 4, 6});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TStockEventStruct::IsEventKind(c.def), c.event);
    EXPECT_EQ(OutputDisplayMode(c.def), c.mode);
    // Three moments past the ten bars make 13 in all, so a series must span indexes 0 to 12: its
    // length follows the axis and not the history.
    const TStockEventStruct out(table, Axis(3), c.def);
    EXPECT_EQ(out.IsEventList(), c.event);
    if (!c.event) {
      EXPECT_EQ(out.Values->First(), 0);
      EXPECT_EQ(out.Values->Last(), 12);
    }
  }
}

TEST_F(StockEventTest, EventOutputAnswersOneAtItsBarsAndZeroElsewhere) {
  AddCloses({10, 11, 10, 12, 12, 9});
  const TStockEventStruct out(table, Axis(2), PriceChange(false, 0.05, 0));
  ASSERT_TRUE(out.IsEventList());
  // The move to the next bar decides: 10 to 11 and 10 to 12 rise by more than 5 %, while 12 to 12
  // does not. The last bar has no next one and gives no event.
  EXPECT_EQ(Items(*out.EventBars), (std::vector<std::int32_t>{0, 2}));
  // The axis has indexes 0 to 7, so -1 and 8 lie outside it on either side and must answer 0 as
  // well.
  for (std::int32_t i = -1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out.ValueAt(i), i == 0 || i == 2 ? 1.0 : 0.0);
  }
  // The start values differ from any expected result, which shows what the call writes: for an
  // event output it sets low to the missing value and leaves high alone.
  double low = 3, high = 4;
  out.RangeByIndex(0, 7, low, high);
  EXPECT_EQ(low, kNone);
  EXPECT_EQ(high, 4);
}

TEST_F(StockEventTest, SeriesRangesByIndexAndByTime) {
  AddCloses({1, 2, 5, 5, 5, 3, 2, 4, 4, 6});
  // Refers to the fixture's one list, which each further call of Axis clears and refills, so it
  // must not be called with another length while this reference is in use.
  const TQoraDoubleList& axis = Axis();
  const TStockEventStruct out(table, axis, Turning(kSwitchTrendChanges));
  EXPECT_EQ(out.ValueAt(2), 1.0);
  EXPECT_EQ(out.ValueAt(3), kNone);
  double low = 0, high = 0;
  // Only the +1 at index 2 and the -1 at index 6 count; the missing values of 1e10 between them
  // must not become the high.
  out.RangeByIndex(0, 9, low, high);
  EXPECT_EQ(low, -1);
  EXPECT_EQ(high, 1);
  out.RangeByIndex(3, 5, low, high);
  // Indexes 3 to 5 hold no value, so the range comes back inverted, with low above high. A caller
  // can recognise an empty window by that.
  EXPECT_EQ(low, 1e9);
  EXPECT_EQ(high, -1e9);
  // A window over indexes 0..4 mapped onto 0..100: only the top at 2 lies
  // inside; the bottom at 6 maps beyond the right edge.
  const TRect r{0, 0, 100, 50};
  // Four days over 100 pixels make 25 pixels a day, which puts index 2 at x 50 and index 6 at x
  // 150.
  out.RangeByTime(r, axis, axis.Get(0), axis.Get(4), low, high);
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 1);
}

TEST_F(StockEventTest, RecomputeFollowsALongerAxis) {
  AddCloses({1, 2, 3, 2, 1});
  TStockEventStruct out(table, Axis(), Turning(kSwitchTrendChanges));
  EXPECT_EQ(out.Values->Last(), 4);
  // The fixture dates a bar by the number of bars before it, so these three carry on the daily
  // sequence.
  AddCloses({2, 3, 2});
  out.Recompute(table, Axis(2));
  // Eight bars and two extra moments make ten, so the last index moves from 4 to 9.
  EXPECT_EQ(out.Values->Last(), 9);
  // Index 6 lay beyond the first axis. The closes are now 1, 2, 3, 2, 1, 2, 3, 2, with a second
  // top there.
  EXPECT_EQ(out.ValueAt(6), 1.0);
}

class OutputDrawingTest : public OutputsTest {
 protected:
  // Both bounds are inclusive, so rows 0 to 40 are 41 pixels a column.
  static int CountColour(const QImage& img, std::uint32_t colour, int x1, int x2, int y1, int y2) {
    int n = 0;
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y)
        if (At(img, x, y) == colour) ++n;
    return n;
  }
};

TEST_F(OutputDrawingTest, EventMarkersByTimeAndByIndex) {
  AddCloses({10, 11, 10, 12, 12, 9, 9, 9, 9, 9, 9});
  const TQoraDoubleList& axis = Axis();
  TOutputDefinition def = PriceChange(false, 0.05, 0);
  def.TargetLineColor = platform::clGreen;
  const TStockEventStruct out(table, axis, def);
  ASSERT_EQ(Items(*out.EventBars), (std::vector<std::int32_t>{0, 2}));
  const TRect r{0, 0, 100, 40};
  // The bars are one day apart, so placing by time and placing by index must give the same
  // picture: ten steps over 100 pixels, 10 pixels each.
  for (int by_index = 0; by_index < 2; ++by_index) {
    SCOPED_TRACE(by_index);
    // One pixel larger than the rectangle each way, so that its right and bottom edges at 100 and
    // 40 are still on the image.
    QImage img = White(101, 41);
    {
      platform::TCanvas canvas(&img);
      canvas.pen.color = platform::clPurple;
      if (by_index == 1)
        out.DrawByIndex(table, canvas, r, 0, 10, false, 0, 1);
      else
        out.DrawByTime(table, canvas, r, axis.Get(0), axis.Get(10), axis, false, 0, 1);
      // Drawing changes the pen for its markers and has to hand it back in the colour it was
      // given.
      EXPECT_EQ(canvas.pen.color, platform::clPurple);
    }
    // Index 2 sits at x 20 across the whole height; index 0 lies on the
    // left edge and gets no marker.
    EXPECT_EQ(CountColour(img, platform::clGreen, 20, 20, 0, 40), 40);
    EXPECT_EQ(CountColour(img, platform::clGreen, 0, 0, 0, 40), 0);
    EXPECT_EQ(CountColour(img, platform::clGreen, 21, 100, 0, 40), 0);
  }
}

TEST_F(OutputDrawingTest, SeriesLineBreaksAtMissingValuesAndSessionsAndShowsPoints) {
  AddCloses({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const TQoraDoubleList& axis = Axis();
  TOutputDefinition def = PriceIndex();
  def.TargetLineColor = platform::clGreen;
  TStockEventStruct out(table, axis, def);
  // Bars 0..9 at x = 0, 10, ..., 90; a gap at index 5 and a new session
  // from bar 8 on (history bar 9).
  out.Values->SetValue(5, kNone);
  // Sets history bars 9 and 10, which are indexes 8 and 9: bars count from 1 and the axis from 0.
  for (std::int32_t b = 9; b <= 10; ++b) history.SetBarSession(b, 7);
  const TRect r{0, 0, 90, 40};
  QImage img = White(91, 41);
  {
    platform::TCanvas canvas(&img);
    // The index is scaled by its trimmed range 2 to 9, so the closes 1 and 10 become -1/7 and 8/7.
    // The range -1 to 2 keeps the whole line inside the rectangle.
    out.DrawByIndex(table, canvas, r, 0, 9, false, -1, 2);
  }
  EXPECT_GT(CountColour(img, platform::clGreen, 1, 9, 0, 40), 0);
  EXPECT_GT(CountColour(img, platform::clGreen, 61, 69, 0, 40), 0);
  // A gap at index 5 removes two segments, 4 to 5 and 5 to 6. The columns checked stop short of x
  // 40 and 60, where the neighbouring lines may leave pixels.
  EXPECT_EQ(CountColour(img, platform::clGreen, 41, 59, 0, 40), 0);
  // The segment from index 7 to 8 crosses into the new session and is left out, though both values
  // exist; the one from 8 to 9 lies within it and is drawn.
  EXPECT_EQ(CountColour(img, platform::clGreen, 71, 79, 0, 40), 0);
  EXPECT_GT(CountColour(img, platform::clGreen, 81, 89, 0, 40), 0);

  QImage pts = White(91, 41);
  {
    platform::TCanvas canvas(&pts);
    out.DrawByIndex(table, canvas, r, 0, 9, true, -1, 2);
    // No pen or brush was chosen before the call, so the canvas must be back at its black pen and
    // white brush after the red and blue points.
    EXPECT_EQ(canvas.pen.color, platform::clBlack);
    EXPECT_EQ(canvas.brush.color, platform::clWhite);
  }
  // A red point with a blue rim at every value, none at the gap.
  EXPECT_GT(CountColour(pts, platform::clBlue, 28, 32, 0, 40), 0);
  EXPECT_EQ(CountColour(pts, platform::clBlue, 48, 52, 0, 40), 0);

  // A flat range draws no line.
  QImage flat = White(91, 41);
  {
    platform::TCanvas canvas(&flat);
    // Low and high are equal here, which leaves no height to scale the values by.
    out.DrawByIndex(table, canvas, r, 0, 9, false, 1, 1);
  }
  EXPECT_EQ(CountColour(flat, platform::clGreen, 0, 90, 0, 40), 0);
}

TEST_F(OutputDrawingTest, ArrowsAboutTheMidLineAndTheZeroLevel) {
  AddCloses({1, 2, 5, 5, 5, 3, 2, 4, 4, 6});
  TOutputDefinition def = Turning(kSwitchAbsTrendChanges);
  def.TargetLineColor = platform::clGreen;
  TStockEventStruct out(table, Axis(), def);
  // Set on the finished output and not in its definition beforehand, since computing a target
  // overwrites the reference level.
  out.Definition.ReferenceLevel = 0.75;
  const TRect r{0, 0, 90, 40};
  QImage img = White(91, 41);
  {
    platform::TCanvas canvas(&img);
    out.DrawByIndex(table, canvas, r, 0, 9, false, 0, 1);
    // The mid line is 2 pixels wide and the zero level is dash-dotted; neither setting may remain
    // on the pen.
    EXPECT_EQ(canvas.pen.style, platform::PenStyle::Solid);
    EXPECT_EQ(canvas.pen.width, 1);
  }
  // The top at 2 (x 20) points up in red, the bottom at 6 (x 60) down in
  // blue; the mid line at y 20 is 2 pixels wide in the target colour.
  EXPECT_GT(CountColour(img, platform::clRed, 20, 20, 1, 18), 10);
  // Rows 19 to 21 are left out of both arrow checks because the mid line covers them.
  EXPECT_EQ(CountColour(img, platform::clRed, 20, 20, 22, 40), 0);
  EXPECT_GT(CountColour(img, platform::clBlue, 60, 60, 22, 39), 10);
  EXPECT_GE(CountColour(img, platform::clGreen, 30, 30, 19, 21), 2);
  // The zero level at 0.75 of the height from the bottom, dash-dotted teal.
  const int teal = CountColour(img, platform::clTeal, 0, 90, 10, 10);
  // The level lies 0.75 * 40 = 30 pixels above the bottom, at y 10. The two bounds over 91 columns
  // tell a broken line from a missing one and from a solid one.
  EXPECT_GT(teal, 20);
  EXPECT_LT(teal, 85);
}

TEST(OutputLegendTest, ThreeBoxesWithInverseLetters) {
  QImage img = White(40, 16);
  {
    platform::TCanvas canvas(&img);
    canvas.font.name = "DejaVu Sans";
    // From the left edge at 2, the boxes are 8 pixels wide with 1 pixel between them: 2 to 9, 11
    // to 18 and 20 to 27.
    DrawOutputLegend(platform::clRed, platform::clBlue, platform::clBlack, canvas,
                     TRect{2, 1, 40, 15});
    EXPECT_EQ(canvas.font.name, "DejaVu Sans");
  }
  const auto count = [&](int x1, int x2, std::uint32_t colour) {
    int n = 0;
    for (int x = x1; x <= x2; ++x)
      for (int y = 1; y < 15; ++y) n += At(img, x, y) == colour ? 1 : 0;
    return n;
  };
  // Each box is mostly its colour with its letter in the inverse colour.
  EXPECT_GT(count(2, 9, platform::clRed), 40);
  // The inverse flips every colour bit: red 0x0000FF gives 0xFFFF00, blue 0xFF0000 gives 0x00FFFF
  // and black gives white. The low count proves that a letter is there without fixing its shape.
  EXPECT_GE(count(2, 9, 0xFFFF00u), 3);
  EXPECT_GT(count(11, 18, platform::clBlue), 40);
  EXPECT_GE(count(11, 18, 0x00FFFFu), 3);
  EXPECT_GT(count(20, 27, platform::clBlack), 40);
  EXPECT_GE(count(20, 27, platform::clWhite), 3);
  // The gaps between the boxes stay white.
  EXPECT_EQ(count(10, 10, platform::clRed) + count(10, 10, platform::clBlue), 0);
}

}  // namespace
}  // namespace pendrel::test
