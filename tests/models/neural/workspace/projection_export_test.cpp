// The export pairs of a projection line, the strategy pairs, the next-bar
// caption and the "Alfa=" text.
#include "models/neural/workspace/projection_export.h"

#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "foundation/program/price_index_record.h"
#include "foundation/time/calendar.h"
#include "models/neural/engine/output_definition.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

TEST(ProjectionExport, AlfaText) {
  EXPECT_EQ(AlfaText(50, 50), "Alfa=   2.00");
  EXPECT_EQ(AlfaText(95, 5), "Alfa= 380.00");
  EXPECT_EQ(AlfaText(5, 95), "Alfa=   0.06");
}

TEST(ProjectionExport, PairsKeepTheLbcBarAndMapOntoTheRange) {
  TQoraDoubleList axis, line;
  for (int j = 0; j < 8; ++j) {
    axis.Add(100 + j);
    line.Add(j == 2 ? kMissing : j / 10.0);
  }
  TOutputDefinition def;
  def.IndexLow = 10;
  def.IndexHigh = 20;
  const auto all = ProjectionExportPairs(axis, line, def, 105, false);
  ASSERT_EQ(all.size(), 7u);  // the empty value is skipped
  EXPECT_EQ(all[0], (std::pair<double, double>{100, 10}));
  EXPECT_DOUBLE_EQ(all[2].second, 13);  // index 3: 10 + 0.3 x 10
  const auto after = ProjectionExportPairs(axis, line, def, 105, true);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].first, 105);  // the bar exactly at the LBC stays
  EXPECT_DOUBLE_EQ(after[0].second, 15);
  // An output without a range keeps the line's values.
  const auto raw = ProjectionExportPairs(axis, line, TOutputDefinition{}, 105, true);
  EXPECT_DOUBLE_EQ(raw[1].second, 0.6);

  const auto strategy = StrategyPairs(axis, line, -1);
  ASSERT_EQ(strategy.size(), 8u);  // one per axis entry, empty ones too
  EXPECT_EQ(strategy[2].second, kMissing);
  EXPECT_DOUBLE_EQ(strategy[3].second, -0.3);
  EXPECT_EQ(strategy[7].first, 107);
}

class NextBarCaptionTest : public ProgramStateTest {
 protected:
  void Add(double close) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = DateToCenturies(2001, 3, 1, 0) + history.BarCount() * DayInCenturies;
    bar->Fields = {};
    for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = close;
    if (history.BarCount() > 0) {
      bar->Prev = history.Bar(history.BarCount());
      bar->Prev->Next = bar.get();
    }
    history.AddBar(std::move(bar));
    history.ComputeTimeRange();
  }
  // "c (date)" of bar k and the text of a price, as the caption writes them.
  std::string Price(double v) const {
    std::string format;
    history.FieldFormat(kClose, format);
    return StrFormatted(format, v);
  }
  static std::string StrFormatted(const std::string& format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), v);
    return text;
  }
  std::string Date(int k) const {
    std::string date;
    history.FormatTime(1, true, history.Bar(k)->Moment, false, date);
    return date;
  }
  TOutputDefinition Def(int code) const {
    TOutputDefinition def;
    def.Index.SetKind(kIndexStandard);
    def.Index.SetStdField(code);
    return def;
  }
  TTime_Set history{100, DayInCenturies};
};

TEST_F(NextBarCaptionTest, ArrowAndWhatReallyHappened) {
  for (double c : {90, 100, 125, 110, 110}) Add(c);
  // Code 21: per cent change against the Close; v = 10 % gives c / 0.9.
  const auto up = NextBarCaptionText(history, Def(21), 2, 10);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->Direction, 1);
  EXPECT_EQ(up->Text,
            Price(100) + " (" + Date(2) + ") up-> " + Price(100 / 0.9) + " (in reality up)");
  const auto down = NextBarCaptionText(history, Def(21), 3, -10);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->Direction, -1);
  EXPECT_EQ(down->Text,
            Price(125) + " (" + Date(3) + ") down-> " + Price(125 / 1.1) + " (in reality down)");
  const auto flat_next = NextBarCaptionText(history, Def(21), 4, 10);
  ASSERT_TRUE(flat_next);
  EXPECT_NE(flat_next->Text.find(" (no change)"), std::string::npos);
  // The last bar: no part about what really happened.
  const auto last = NextBarCaptionText(history, Def(21), 5, 10);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Text, Price(110) + " (" + Date(5) + ") up-> " + Price(110 / 0.9));
  // Code 61, ROC2 from the Close one bar back: 100 x 1.25 is the close of
  // bar 3 itself, so only what really happened is told.
  const auto equal = NextBarCaptionText(history, Def(61), 3, 25);
  ASSERT_TRUE(equal);
  EXPECT_EQ(equal->Direction, 0);
  EXPECT_EQ(equal->Text, " (in reality down)");
  // No forecast price: no caption.
  EXPECT_FALSE(NextBarCaptionText(history, Def(21), 3, kMissing));
  EXPECT_FALSE(NextBarCaptionText(history, Def(21), 3, 0.1));
  EXPECT_FALSE(NextBarCaptionText(history, Def(3), 3, 10));
}

}  // namespace
}  // namespace pendrel::test
