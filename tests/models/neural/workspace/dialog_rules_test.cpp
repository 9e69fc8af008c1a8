// The rules behind the workspace's small dialogs: the learning-rate track,
// the intervals dialog's "Auto" and verifying mark, and the importance
// editor's view steps and marking.
#include "models/neural/workspace/dialog_rules.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(LearningRateTrack, EndsMiddleAndRoundTrip) {
  EXPECT_DOUBLE_EQ(LearningRateOfTrack(10), 0.3);
  EXPECT_NEAR(LearningRateOfTrack(300), 0.01, 1e-15);
  EXPECT_NEAR(LearningRateOfTrack(155), 0.155, 1e-12);
  // Every position comes back from its own rate.
  for (int p = kLearningRateTrackMin; p <= kLearningRateTrackMax; ++p)
    ASSERT_EQ(TrackOfLearningRate(LearningRateOfTrack(p)), p) << p;
  // The preset rates land where the dialog marks them.
  EXPECT_EQ(TrackOfLearningRate(0.2), 110);
  EXPECT_EQ(TrackOfLearningRate(0.1), 210);
  EXPECT_EQ(TrackOfLearningRate(0.05), 260);
  // Rates beyond the scale are held to its ends.
  EXPECT_EQ(TrackOfLearningRate(1.0), 10);
  EXPECT_EQ(TrackOfLearningRate(0.0001), 300);
  EXPECT_EQ(TrackOfLearningRate(std::nan("")), 10);
}

TEST(IntervalsDialogRules, AutoIsOfferedOnlyWithRoomForItsBars) {
  struct Case {
    const char* name;
    std::int32_t auto_bars, bar_count;
    bool allowed;
  } cases[] = {
      {"120 is not less than 110", 100, 110, false},
      {"exactly 1.2 times", 100, 120, false},
      {"one bar more", 100, 121, true},
      {"none given", -1, 1000, false},
      {"no bars asked for", 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AutoLbcAllowed(c.auto_bars, c.bar_count), c.allowed);
  }
}

TEST(IntervalsDialogRules, VerifyingMarkByMinimum) {
  EXPECT_EQ(VerifyingMark(49, 50), TVerifyingMark::kShort);
  EXPECT_EQ(VerifyingMark(50, 50), TVerifyingMark::kReached);
  EXPECT_EQ(VerifyingMark(0, -1), TVerifyingMark::kPlain);
  EXPECT_EQ(VerifyingMark(0, 0), TVerifyingMark::kReached);
}

TEST(ImportanceEditorView, StepsHeldToTheBarsAndRefusedWhenTooNarrow) {
  TBarView view{1, 6};
  EXPECT_FALSE(ZoomViewIn(view, 500)) << "6 bars would become 4";
  EXPECT_EQ(view, (TBarView{1, 6}));

  view = {101, 300};  // width 199: 6 % is 12 bars, 6.5 % 13
  ASSERT_TRUE(ZoomViewIn(view, 500));
  EXPECT_EQ(view, (TBarView{113, 288}));
  ASSERT_TRUE(ZoomViewOut(view, 500));
  EXPECT_EQ(view, (TBarView{102, 299}));
  ASSERT_TRUE(ShiftViewRight(view, 500));
  EXPECT_EQ(view, (TBarView{114, 311}));
  ASSERT_TRUE(ShiftViewLeft(view, 500));
  EXPECT_EQ(view, (TBarView{102, 299}));

  // At the ends a step goes only as far as the bars, then is refused.
  view = {1, 100};
  EXPECT_FALSE(ShiftViewLeft(view, 500));
  ASSERT_TRUE(ZoomViewOut(view, 104));
  EXPECT_EQ(view, (TBarView{1, 104}));
  EXPECT_FALSE(ZoomViewOut(view, 104));
  EXPECT_FALSE(ShiftViewRight(view, 104));
  view = {50, 98};
  ASSERT_TRUE(ShiftViewRight(view, 100));
  EXPECT_EQ(view, (TBarView{52, 100}));

  // A small view still moves by one bar.
  view = {10, 14};
  ASSERT_TRUE(ShiftViewRight(view, 500));
  EXPECT_EQ(view, (TBarView{11, 15}));

  // A dragged range, either way round; too narrow a drag is refused.
  ASSERT_TRUE(ZoomViewTo(view, 90, 40, 500));
  EXPECT_EQ(view, (TBarView{40, 90}));
  EXPECT_FALSE(ZoomViewTo(view, 7, 10, 500));
  ASSERT_TRUE(ZoomViewTo(view, -5, 900, 500));
  EXPECT_EQ(view, (TBarView{1, 500}));
}

TEST(ImportanceEditorView, MarkingBetweenTwoMomentsAndTheRunsItLeaves) {
  TQoraDoubleList axis;
  TQoraIntegerList weights;
  for (int i = 0; i < 10; ++i) {
    axis.Add(10.0 + i);
    weights.Add(kRegularImportance);
  }
  // The ends in either order, both included.
  EXPECT_EQ(MarkImportance(weights, axis, 15.0, 12.0, kEmphasize), 4);
  EXPECT_EQ(MarkImportance(weights, axis, 18.5, 30.0, kDeEmphasize), 1);
  EXPECT_EQ(ImportanceRuns(weights, 0, 9), (std::vector<TImportanceRun>{{0, 1, kRegularImportance},
                                                                        {2, 5, kEmphasize},
                                                                        {6, 8, kRegularImportance},
                                                                        {9, 9, kDeEmphasize}}));
  // A range beyond the list is held to it.
  EXPECT_EQ(ImportanceRuns(weights, 8, 40),
            (std::vector<TImportanceRun>{{8, 8, kRegularImportance}, {9, 9, kDeEmphasize}}));
  // A weight list shorter than the axis is marked as far as it goes.
  weights.Delete(9);
  EXPECT_EQ(MarkImportance(weights, axis, 0, 100, kEmphasize), 9);
}

TEST(ImportanceEditorView, ColoursOfTheThreeImportances) {
  EXPECT_EQ(ImportanceColor(kDeEmphasize), 0x00CFD1D1u);
  EXPECT_EQ(ImportanceColor(kRegularImportance), 0x00BDBFFFu);
  EXPECT_EQ(ImportanceColor(kEmphasize), 0x000000FFu);
}

}  // namespace
}  // namespace pendrel
