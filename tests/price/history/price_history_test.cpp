/*
 * Checks how a price history sizes itself, takes its defaults, stores, sorts, trims and deletes
 * bars, assigns indicators to panels, and finds figures near a mouse position. Bars are numbered
 * from 1 and carry their number as close, so a test can tell which bar ended up where after a
 * change. Most tests build a fresh history, fill it through NewBar or Fill, change it and read the
 * bars back. The figure test swaps in fake services with fixed distances and a listening form that
 * counts change messages. Program-wide defaults have to be set before a history is constructed,
 * because the constructor takes them over.
 */
#include "price/history/price_history.h"

#include <QCoreApplication>
#include <QImage>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "platform/forms.h"
#include "price/indicators/indicator_settings.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::WriteFileBytes;

// MaxBars, the default zone and trade time, the figure services and the
// program options are program-wide: the fixture restores them.
class PriceHistory : public test::ProgramStateTest {
 protected:
  // Passing a null receiver delivers the pending deleteLater calls of all objects, so none is left
  // over for the next test.
  ~PriceHistory() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Sets just the moment and the close; tests that look at other fields have to fill them in
// themselves. The caller owns the bar until AddBar takes it.
std::unique_ptr<TSingle_Time_Set> NewBar(double moment, double close) {
  auto bar = std::make_unique<TSingle_Time_Set>();
  bar->Moment = moment;
  bar->Fields[kClose] = close;
  return bar;
}

// Bars 1..n with closes 1..n, a day apart, linked as a loader leaves them.
void Fill(TTime_Set& history, int n) {
  // A failed ASSERT in a helper returns from the helper alone, so the test itself would run on
  // with too few bars.
  for (int i = 1; i <= n; ++i) ASSERT_TRUE(history.AddBar(NewBar(i * DayInCenturies, i)));
  // Sorting also sets the Prev and Next links that the deletion tests follow.
  history.SortBarsByTime();
}

TEST_F(PriceHistory, MaxBarsFile) {
  // The number read is held between 1000 and 10,000,000: 500 becomes 1000 and 20000000 becomes
  // 10,000,000. Just the first line counts, and a trailing space is accepted. Text without a
  // number, or an empty file, leaves the caller's value as it was.
  struct Case {
    const char* text;
    std::int32_t read;
  } cases[] = {
      {"500\r\n", 1000}, {"20000000", 10'000'000}, {"123456\r\nignored", 123456}, {"abc", 4242},
      {"", 4242},        {"77777 \r\n", 77777}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(WriteFileBytes(dir_.file(kMaxBarsFileName), c.text));
    // An odd starting value shows whether the function wrote to it: 4242 coming back means it was
    // left alone.
    std::int32_t max_bars = 4242;
    ReadMaxBarsFile(max_bars);
    EXPECT_EQ(max_bars, c.read);
  }
  std::filesystem::remove(dir_.file(kMaxBarsFileName));
  std::int32_t max_bars = 4242;
  EXPECT_FALSE(ReadMaxBarsFile(max_bars));
  EXPECT_EQ(max_bars, 4242);

  // Every constructor of the system passes -1 and so reads the file.
  ASSERT_TRUE(WriteFileBytes(dir_.file("MAX_BARS_IN_PENDREL.INFO"), "1500"));
  // The file above is named literally, so a different value in kMaxBarsFileName would leave this
  // capacity at something other than 1500.
  TTime_Set history(-1, DayInCenturies);
  EXPECT_EQ(MaxBars(), 1500);
  EXPECT_EQ(history.Capacity(), 1500);
  // A capacity of 0 is raised to 1; it does not count as a request to read the file, as -1 does.
  TTime_Set given(0, DayInCenturies);
  EXPECT_EQ(given.Capacity(), 1);
}

TEST_F(PriceHistory, NewHistoryDefaults) {
  TZonePeriod period;
  ASSERT_TRUE(ParseZonePeriod("5,11,1,1998,2", period));
  // The defaults are filled in before the history exists, since the expectations below look for
  // them in the new object.
  DefaultZoneHistory().Periods = {period};
  DefaultZoneHistory().Place = "New York";
  DefaultTradeTime().Mode = 1;
  TTime_Set history(300, DayInCenturies);
  EXPECT_EQ(history.Capacity(), 300);
  EXPECT_EQ(history.BarCount(), 0);
  EXPECT_EQ(history.DefaultTime, 9.5);
  EXPECT_EQ(history.ChartStyle, 2);
  EXPECT_EQ(history.Horizon, 1000);
  EXPECT_TRUE(history.LbcOnLastBar);
  EXPECT_EQ(history.FirstBarTime, kMissing);
  EXPECT_EQ(history.DLatitude, 40.4251);
  EXPECT_EQ(history.DLongitude, -74.0023);
  EXPECT_EQ(history.TradeTime.Mode, 1);
  EXPECT_EQ(history.ExchangeZone.Place, "New York");
  EXPECT_EQ(history.ExchangeZone.Periods.size(), 1u);
  // Addresses are compared, not contents: without a ViewZone the history hands out its own
  // exchange zone, and with one it hands out exactly that object.
  EXPECT_EQ(&history.ViewTimeZone(), &history.ExchangeZone);
  T_TZ viewed;
  history.ViewZone = &viewed;
  EXPECT_EQ(&history.ViewTimeZone(), &viewed);

  const char* names[] = {"Open", "High", "Low", "Close", "Volume", "Open Int", "RSI(14)"};
  // Slots 0 to 6 are taken from the start and 7 upwards are free, which shows as an empty name and
  // kind -1. The four prices share scale group 1, the RSI has group 100, and volume, open interest
  // and the free slots have 0.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    const auto i = static_cast<std::size_t>(slot);
    const TIndicatorSettings& s = history.Slots.IndicatorSettings[i];
    EXPECT_EQ(history.FieldNames[i], slot <= 6 ? names[slot] : "");
    EXPECT_EQ(s.Kind(), slot <= 6 ? 0 : -1);
    if (slot <= 6) {
      EXPECT_EQ(s.StdField(), slot);
    }
    EXPECT_EQ(history.Slots.ScaleGroup[i], slot <= 3 ? 1 : (slot == 6 ? 100 : 0));
    EXPECT_EQ(history.Slots.LineWidth[i], 1);
    EXPECT_EQ(history.Slots.PanelIndex[i], 1);
  }
  // Colours keep red in the lowest byte, so 0x0000FF is red and 0x008000 a mid green.
  EXPECT_EQ(history.Slots.NormalColour[0], 0x008000u);
  EXPECT_EQ(history.Slots.NormalColour[6], 0x808000u);
  EXPECT_EQ(history.Slots.SelectColour[6], 0x808000u);
  EXPECT_EQ(history.Slots.SelectColour[7], 0x0000FFu);
  EXPECT_EQ(history.Slots.NormalColour[13], 0xFF00FFu);
  EXPECT_EQ(history.Slots.SelectColour[15], 0u);
}

TEST_F(PriceHistory, DefaultZoneFromTheProgramFolder) {
  // The default zone is program-wide, so it is emptied first; a load without a file must then
  // return false and leave it empty.
  DefaultZoneHistory().Clear();
  EXPECT_FALSE(LoadDefaultZoneHistory());
  EXPECT_TRUE(DefaultZoneHistory().Periods.empty());
  ASSERT_TRUE(WriteFileBytes(dir_.file("TZ.tz_def"), "Place=New York\r\n5.0,11,1,1998,2\r\n"));
  ASSERT_TRUE(LoadDefaultZoneHistory());
  EXPECT_EQ(DefaultZoneHistory().Place, "New York");
  // A history built after the load has the one period from the file in its exchange zone.
  EXPECT_EQ(TTime_Set(10, DayInCenturies).ExchangeZone.Periods.size(), 1u);
}

TEST_F(PriceHistory, BarIntervals) {
  TTime_Set history(10, DayInCenturies);
  // Both limits are tested from each side. An interval of 0.2125 days is 5.1 hours and still
  // intraday, while 6 hours is not; exactly two days does not count as longer than two days.
  struct Case {
    double days;
    bool intraday, longer_than_two_days;
  } cases[] = {{5.0 / 24, true, false}, {0.2125, true, false}, {6.0 / 24, false, false},
               {1, false, false},       {2, false, false},     {7, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    // TimeTick is in centuries of 36525 days, hence the division.
    history.TimeTick = c.days / 36525;
    EXPECT_EQ(history.IsIntraday(), c.intraday);
    EXPECT_EQ(history.IsLongerThanTwoDays(), c.longer_than_two_days);
  }
}

TEST_F(PriceHistory, AddingBarsStopsWhenFull) {
  TTime_Set history(3, DayInCenturies);
  Fill(history, 3);
  // A full history refuses the bar by returning false and keeps the three it has. Numbers 0 and 4,
  // just outside 1 to 3, give null instead of a neighbouring bar.
  EXPECT_FALSE(history.AddBar(NewBar(0, 0)));
  EXPECT_EQ(history.BarCount(), 3);
  EXPECT_EQ(history.BarTableBytes(), 12);
  EXPECT_EQ(history.Bar(0), nullptr);
  EXPECT_EQ(history.Bar(4), nullptr);
}

TEST_F(PriceHistory, KeepLastBarsKeepsExactlyThatMany) {
  // The oldest bars go. With 100 bars and 10 to keep, 90 are removed and the new bar 1 is the one
  // with close 91; asking for more bars than there are removes none.
  struct Case {
    int bars, keep, removed;
  } cases[] = {{100, 10, 90}, {11, 10, 1}, {10, 10, 0}, {5, 10, 0}, {5, 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bars << " keep " << c.keep);
    TTime_Set history(200, DayInCenturies);
    Fill(history, c.bars);
    // Starting at -1 proves that the call also writes a 0 when it has nothing to remove.
    std::int32_t removed = -1;
    history.KeepLastBars(c.keep, removed);
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(history.BarCount(), c.bars - c.removed);
    // Keeping 0 bars leaves no bar 1 to look at.
    if (history.BarCount() == 0) continue;
    EXPECT_EQ(history.Bar(1)->Fields[kClose], c.removed + 1);
    // The new first bar must drop its link to the removed one, which would otherwise point at a
    // bar that no longer belongs to the history.
    EXPECT_EQ(history.Bar(1)->Prev, nullptr);
    EXPECT_EQ(history.Bar(history.BarCount())->Fields[kClose], c.bars);
    EXPECT_EQ(history.Bar(history.BarCount() + 1), nullptr);
  }
}

TEST_F(PriceHistory, DeleteBarJoinsItsNeighbours) {
  TTime_Set history(10, DayInCenturies);
  Fill(history, 4);
  // Later bars move down one number after each deletion. Closes 1 2 3 4 become 1 3 4, then
  // deleting bar 3 leaves 1 3, and deleting bar 1 leaves the bar with close 3 alone.
  history.DeleteBar(2);
  ASSERT_EQ(history.BarCount(), 3);
  EXPECT_EQ(history.Bar(2)->Fields[kClose], 3);
  EXPECT_EQ(history.Bar(1)->Next, history.Bar(2));
  EXPECT_EQ(history.Bar(2)->Prev, history.Bar(1));
  history.DeleteBar(3);
  EXPECT_EQ(history.Bar(2)->Next, nullptr);
  history.DeleteBar(1);
  EXPECT_EQ(history.Bar(1)->Prev, nullptr);
  EXPECT_EQ(history.Bar(1)->Fields[kClose], 3);
  history.DeleteBar(5);  // outside: nothing
  EXPECT_EQ(history.BarCount(), 1);
}

TEST_F(PriceHistory, SortKeepsBarsWithoutAMomentInTheirSlots) {
  TTime_Set history(10, DayInCenturies);
  // Moments 3, 1, none, 5, 2, 2 (closes tell the bars apart).
  const double moments[] = {3, 1, kMissing, 5, 2, 2};
  // The bar without a moment stays third and splits the sort in two. Before it, moments 3, 1
  // become 1, 3; after it, 5, 2, 2 become 2, 2, 5. The bars at moment 2 therefore do not move
  // ahead of the one at 3, and being equal they keep their order, closes 14 then 15.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(history.AddBar(NewBar(moments[i], 10 + i)));
  history.SortBarsByTime();
  const double closes[] = {11, 10, 12, 14, 15, 13};
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(history.Bar(i)->Fields[kClose], closes[i - 1]);
    // At the ends Bar(0) and Bar(7) are null, so these two lines also check that the outer links
    // are null.
    EXPECT_EQ(history.Bar(i)->Prev, history.Bar(i - 1));
    EXPECT_EQ(history.Bar(i)->Next, history.Bar(i + 1));
  }
  history.ClearBars();
  EXPECT_EQ(history.BarCount(), 0);
  EXPECT_FALSE(history.Loaded);
}

TEST_F(PriceHistory, PanelsOfShownIndicators) {
  TTime_Set history(10, DayInCenturies);
  // Slots 7, 8, 9 hold relative oscillators in panels 1, 3 and 4.
  for (const auto& [slot, panel] : {std::pair{7, 1}, std::pair{8, 3}, std::pair{9, 4}}) {
    history.Slots.IndicatorSettings[static_cast<std::size_t>(slot)].SetKind(
        kIndexRelativeOscillator);
    history.Slots.PanelIndex[static_cast<std::size_t>(slot)] = panel;
    history.ShownSlots.set(static_cast<std::size_t>(slot));
  }
  history.ShownSlots.set(3);  // the close, on the price scale
  // Gaps in the panel numbers are closed and their order kept: 1, 3, 4 become 1, 2, 3. The close
  // in slot 3 is drawn on the price scale and keeps its number.
  history.CompactPanelIndexes();
  EXPECT_EQ(history.Slots.PanelIndex[7], 1);
  EXPECT_EQ(history.Slots.PanelIndex[8], 2);
  EXPECT_EQ(history.Slots.PanelIndex[9], 3);
  EXPECT_EQ(history.Slots.PanelIndex[3], 1);

  // One set serves all three queries, so each call has to replace what the previous one left in
  // it.
  TSlotSet found;
  history.IndicatorSlotsInPanel(2, found);
  EXPECT_EQ(found, TSlotSet().set(8));
  history.IndicatorSlotsOfGroup(true, found);
  EXPECT_EQ(found, TSlotSet().set(7).set(8).set(9));
  history.IndicatorSlotsOfGroup(false, found);
  EXPECT_EQ(found, TSlotSet().set(3));
  EXPECT_TRUE(history.HasIndicatorOfGroup());

  // A lone indicator in panel 2 moves to panel 1, so numbering starts at 1 even when no indicator
  // was there.
  TTime_Set single(10, DayInCenturies);
  single.Slots.IndicatorSettings[10].SetKind(kIndexMacd);
  single.Slots.PanelIndex[10] = 2;
  single.ShownSlots.set(10);
  single.CompactPanelIndexes();
  EXPECT_EQ(single.Slots.PanelIndex[10], 1);

  // Saving and restoring the slots' state.
  history.SaveIndicatorState();
  // Both a setting and a colour are changed after the save, and the restore has to bring back
  // both.
  history.Slots.IndicatorSettings[7].SetKind(-1);
  history.Slots.NormalColour[7] = 1;
  history.RestoreIndicatorState();
  EXPECT_EQ(history.Slots.IndicatorSettings[7].Kind(), kIndexRelativeOscillator);
  EXPECT_EQ(history.Slots.NormalColour[7], 0x0000FFu);
}

TEST_F(PriceHistory, PanelCaptionsInTheSlotColour) {
  TTime_Set history(10, DayInCenturies);
  history.Slots.IndicatorSettings[7].SetKind(kIndexMacd);
  history.Slots.PanelIndex[7] = 2;
  history.Slots.NormalColour[7] = 0x0000FF;  // red
  history.ShownSlots.set(7);
  // Draws the captions of one panel on a white image and counts the red pixels, which stand for
  // text in slot 7's colour.
  const auto red_pixels = [&](std::uint8_t panel, bool draw) {
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The canvas is destroyed at the end of this block, before the pixels are read, so it no
      // longer holds the image.
      platform::TCanvas canvas(&image);
      history.DrawPanelCaptions(canvas, TRect{0, 0, 120, 40}, panel, draw);
    }
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // White has green and blue at 255, so it fails this test, as do the paler edge pixels of
        // smoothed letters.
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++count;
      }
    return count;
  };
  EXPECT_GT(red_pixels(2, true), 0);
  // Neither a call with drawing switched off nor a panel without an indicator may leave text
  // behind.
  EXPECT_EQ(red_pixels(2, false), 0);
  EXPECT_EQ(red_pixels(1, true), 0);
}

TEST_F(PriceHistory, ShapingCurveBetweenTwoBars) {
  TTime_Set history(20, DayInCenturies);
  // Moments 1, 2, 3, 5, 9 days: halfway by bar number is not halfway in time.
  for (const double day : {1.0, 2.0, 3.0, 5.0, 9.0})
    ASSERT_TRUE(history.AddBar(NewBar(day * DayInCenturies, day)));
  // With basis 0 the position between the anchors is counted in bar numbers, with basis 1 in time.
  Program().DetrendedZigzagBasis = 0;
  // The last two arguments are the exponent and the form. Bar 3 is halfway from bar 1 to bar 5, so
  // form 4 gives 0.5 between 0 and 1.
  EXPECT_DOUBLE_EQ(InterpolateBetweenBars(history, 1, 5, 0, 1, 3, 1, 4), 0.5);
  EXPECT_DOUBLE_EQ(InterpolateBetweenBars(history, 1, 5, -1, 1, 5, 1, 4), 1);
  // Form 1 interpolates first and then raises the size of the result to the exponent, keeping its
  // sign. From -1 to 3, bar 2 gives 0 and stays 0; bar 4 gives 2 and becomes 4; from 1 to -3, bar
  // 4 gives -2 and becomes -4.
  EXPECT_DOUBLE_EQ(InterpolateBetweenBars(history, 1, 5, -1, 3, 2, 2, 1), 0);
  EXPECT_DOUBLE_EQ(InterpolateBetweenBars(history, 1, 5, -1, 3, 4, 2, 1), 4);
  EXPECT_DOUBLE_EQ(InterpolateBetweenBars(history, 1, 5, 1, -3, 4, 2, 1), -4);
  EXPECT_EQ(InterpolateBetweenBars(history, 1, 5, 0, 1, 1, 1, 3), -1);  // t = 0 counts as below
  EXPECT_EQ(InterpolateBetweenBars(history, 1, 5, 0, 1, 2, 1, 3), 1);
  // Form 2 gives just the direction between the anchors: -1 when value2 is lower, 1 when it is
  // higher.
  EXPECT_EQ(InterpolateBetweenBars(history, 1, 5, 1, 0, 2, 1, 2), -1);
  EXPECT_EQ(InterpolateBetweenBars(history, 1, 5, 0, 1, 2, 1, 2), 1);
  EXPECT_DOUBLE_EQ(InterpolateBetweenBars(history, 3, 3, -2, 5, 4, 2, 1),
                   -4);  // coinciding anchors: value1
  // A bar outside the history and an unknown form give the missing value, not an extrapolation or
  // an error.
  EXPECT_EQ(InterpolateBetweenBars(history, 1, 5, 0, 1, 6, 1, 4), kMissing);
  EXPECT_EQ(InterpolateBetweenBars(history, -1, 5, 0, 1, 3, 1, 4), kMissing);
  EXPECT_EQ(InterpolateBetweenBars(history, 1, 5, 0, 1, 3, 1, 5), kMissing);
  EXPECT_EQ(InterpolateBetweenBars(history, 1, 5, 0, 1, 1, -1, 1), kMissing);  // 0 to the power -1
  // Halfway to 4e9 is 2e9, and its 40th power is about 1e372, beyond what a double can hold.
  EXPECT_EQ(InterpolateBetweenBars(history, 1, 5, 0, 4e9, 3, 40, 1), kMissing);  // overflow
  Program().DetrendedZigzagBasis = 1;
  EXPECT_DOUBLE_EQ(InterpolateBetweenBars(history, 1, 5, 0, 1, 3, 1, 4), 0.25);  // day 3 of 1..9
  // Bar 4 lies at day 5, halfway from day 1 to day 9, hence 4 out of 8; by bar number it would be
  // 6.
  EXPECT_DOUBLE_EQ(InterpolateBetweenBars(history, 1, 5, 0, 8, 4, 1, 1), 4);
  EXPECT_EQ(InterpolateBetweenBars(history, 0, 5, 0, 1, 3, 1, 4), kMissing);  // bar 0 has no moment
}

// Figures that sit at a fixed distance from every point.
struct FakeFigure : TPrimitiveAbstract {
  FakeFigure(double d, std::string c) : distance(d), caption(std::move(c)) {}
  double distance;
  std::string caption;
  // NearAnchor writes the pointer's position here, which lets the test check the conversion from
  // pixels.
  double anchor_moment = 0;
  double anchor_price = 0;
};

// Answers with the distance and caption stored in each figure, whatever the pointer position. The
// static casts require that the figures handed in are FakeFigure objects.
class FakeServices : public TFigureServices {
 public:
  std::unique_ptr<TPrimitiveAbstract> Create(int, int, TTime_Set&, int) override { return nullptr; }
  std::string Caption(const TPrimitiveAbstract& f) override {
    return static_cast<const FakeFigure&>(f).caption;
  }
  double HitDistance(const TPrimitiveAbstract& f, const TRect&, int, std::uint8_t, int, double,
                     double, double, double) override {
    return static_cast<const FakeFigure&>(f).distance;
  }
  void NearAnchor(TPrimitiveAbstract& f, const TRect&, std::uint8_t, double moment, double price,
                  double, double, double, double) override {
    static_cast<FakeFigure&>(f).anchor_moment = moment;
    static_cast<FakeFigure&>(f).anchor_price = price;
  }
  void ReadIni(TPrimitiveAbstract&, TSpecIniFile&, const std::string&, std::uint8_t) override {}
  void WriteIni(const TPrimitiveAbstract&, TSpecIniFile&, const std::string&) override {}
  int ChooseFigure(const std::vector<std::string>& captions,
                   const std::vector<TPrimitiveAbstract*>&) override {
    // Recording the captions shows whether a choice was offered at all, and in which order.
    offered = captions;
    return choice;
  }
  std::vector<std::string> offered;
  int choice = 0;
};

// Counts the change messages. It is not registered anywhere in the test, so being an existing form
// is enough to receive them.
class FigureListener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    if (message == kFiguresChangedMessage) ++received;
    return message == kFiguresChangedMessage;
  }
  int received = 0;
};

TEST_F(PriceHistory, PickingFigures) {
  FakeServices services;
  SetFigureServices(&services);
  // The radius includes its limit: the figure at 9 is hit, the one at 12 is not, and a missing
  // distance is not a hit either.
  Program().PrimitivePickRadius = 9;
  TTime_Set history(10, DayInCenturies);
  // The chart is 200 wide and 100 high, starting at x 100. A pointer at x 150, y 25 is thus a
  // quarter along both axes, and the price axis runs from 10 at the top to 20 at the bottom.
  const TRect chart{100, 0, 300, 100};
  EXPECT_EQ(history.PickPrimitive(chart, 150, 0, 25, 0, 2, 10, 20), nullptr);

  history.AddPrimitive(std::make_unique<FakeFigure>(12, "Far"));
  history.AddPrimitive(std::make_unique<FakeFigure>(9, "Trend Line"));
  history.AddPrimitive(std::make_unique<FakeFigure>(kMissing, "Unmeasured"));
  auto* line = static_cast<FakeFigure*>(history.PickPrimitive(chart, 150, 0, 25, 0, 2, 10, 20));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->caption, "Trend Line");
  EXPECT_EQ(line->LastHitDistance, 9);
  EXPECT_DOUBLE_EQ(line->anchor_moment, 0.5);  // a quarter across 0..2
  EXPECT_DOUBLE_EQ(line->anchor_price, 12.5);  // a quarter down 10..20
  EXPECT_TRUE(services.offered.empty());

  // Two figures are now in reach, so the services are asked. The captions come in list order, not
  // nearest first; the answer is an index into them, and -1 means no figure.
  history.AddPrimitive(std::make_unique<FakeFigure>(3, "Fibonacci Fan"));
  services.choice = 1;
  auto* chosen = static_cast<FakeFigure*>(history.PickPrimitive(chart, 150, 0, 25, 0, 2, 10, 20));
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->caption, "Fibonacci Fan");
  EXPECT_EQ(services.offered, (std::vector<std::string>{"Trend Line", "Fibonacci Fan"}));
  services.choice = -1;
  EXPECT_EQ(history.PickPrimitive(chart, 150, 0, 25, 0, 2, 10, 20), nullptr);

  // The list goes in with one entry and comes out with two, the number of figures in reach, so it
  // is refilled and not appended to.
  std::vector<TPrimitiveAbstract*> near{history.Primitives()[0].get()};
  history.PrimitivesNear(near, chart, 0, 300, 100, 0, 2, 10, 20);
  ASSERT_EQ(near.size(), 2u);
  EXPECT_DOUBLE_EQ(static_cast<FakeFigure*>(near[1])->anchor_moment, 2);

  FigureListener listener;
  const FakeFigure stranger(1, "not in the list");
  // Deleting a figure that is not in the list removes nothing but still sends the change message.
  history.DeletePrimitive(&stranger);
  EXPECT_EQ(history.Primitives().size(), 4u);
  EXPECT_EQ(listener.received, 1);
  // The history owns its figures, so near[0] must not be used after this call.
  history.DeletePrimitive(near[0]);
  EXPECT_EQ(history.Primitives().size(), 3u);
  EXPECT_EQ(listener.received, 2);
  history.ClearBars();
  EXPECT_TRUE(history.Primitives().empty());
  EXPECT_EQ(listener.received, 3);
}

}  // namespace
}  // namespace pendrel
