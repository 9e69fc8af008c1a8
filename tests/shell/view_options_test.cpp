#include "shell/view_options.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kNo = 1e10;

class ViewOptionsTest : public test::ProgramStateTest {
 protected:
  // Daily bars with the given closes and values of slot 7.
  void Bars(const std::vector<double>& closes, const std::vector<double>& values) {
    for (std::size_t i = 0; i < closes.size(); ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = DateToCenturies(2020, 1, 6, 0) + static_cast<double>(i) * DayInCenturies;
      bar->Fields[kClose] = closes[i];
      bar->Fields[7] = values[i];
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
  }
  // An indicator in slot `slot`, shown, outside the price panel, in panel
  // choice `panel`.
  void Indicator(int slot, int panel) {
    const auto i = static_cast<std::size_t>(slot);
    history_.FieldNames[i] = "MA";
    history_.Slots.IndicatorSettings[i].SetKind(1);
    history_.Slots.ScaleGroup[i] = 0;
    history_.Slots.PanelIndex[i] = panel;
    history_.ShownSlots.set(i);
  }
  double Value(int bar, int slot) const {
    return history_.Bar(bar)->Fields[static_cast<std::size_t>(slot)];
  }

  TTime_Set history_{100, DayInCenturies};
};

TEST_F(ViewOptionsTest, PanelsFillWithoutGaps) {
  Indicator(7, 0);
  // The first indicator outside the price panel: "Panel 5" becomes 1.
  EXPECT_EQ(PanelChoiceWithoutGaps(history_, 7, 5), 1);
  EXPECT_EQ(PanelChoiceWithoutGaps(history_, 7, 0), 0);
  Indicator(8, 2);
  EXPECT_EQ(PanelChoiceWithoutGaps(history_, 7, 5), 3);
  EXPECT_EQ(PanelChoiceWithoutGaps(history_, 7, 2), 2);
  // A hidden indicator, or one on the price scale, leaves no panel taken.
  history_.ShownSlots.reset(8);
  EXPECT_EQ(PanelChoiceWithoutGaps(history_, 7, 5), 1);
  history_.ShownSlots.set(8);
  history_.Slots.ScaleGroup[8] = 1;
  EXPECT_EQ(PanelChoiceWithoutGaps(history_, 7, 5), 1);
}

TEST_F(ViewOptionsTest, DividingLeavesMissingBarsAndNeverFailsOnZero) {
  Bars({2, kNo, 4, 0, 5}, {10, 10, kNo, 3, 20});
  DivideSlot(history_, 7, kClose);
  EXPECT_DOUBLE_EQ(Value(1, 7), 5);
  EXPECT_EQ(Value(2, 7), 10);   // no close
  EXPECT_EQ(Value(3, 7), kNo);  // no value
  EXPECT_EQ(Value(4, 7), kNo);  // a close of 0 gives no value
  EXPECT_DOUBLE_EQ(Value(5, 7), 4);
  // The divisor is untouched.
  EXPECT_EQ(Value(4, kClose), 0);
}

TEST_F(ViewOptionsTest, DirectionsIgnoreTiesAndMissingValues) {
  // Pairs: up/up same, up/down opposite, equal closes (none), down/equal
  // value (none), missing close in the next two, down/down same.
  Bars({1, 2, 3, 3, 2, kNo, 5, 4}, {1, 2, 1, 5, 5, 0, 9, 8});
  const TDirectionCount count = CountBarDirections(history_, 7);
  EXPECT_EQ(count.Same, 2);
  EXPECT_EQ(count.Opposite, 1);
  EXPECT_EQ(BarDirectionsText(count),
            "In 2 (66.66667%) points the same next bar direction,\n1 (33.33333%) opposite");
  EXPECT_EQ(BarDirectionsText({}), "");
}

TEST(DensityTrackTest, RunsTheOtherWay) {
  EXPECT_EQ(DensityOfTrackPosition(20), 300);
  EXPECT_EQ(DensityOfTrackPosition(300), 20);
  EXPECT_EQ(TrackPositionOfDensity(DensityOfTrackPosition(137)), 137);
}

}  // namespace
}  // namespace pendrel
