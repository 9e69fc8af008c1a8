// The frame scores a back-testing step with its own range calculation: a
// net trained one step forecasts the bars after the LBC, and the record
// gets an outcome for each model part.
#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "foundation/math/missing_value.h"
#include "models/neural/backtest/backtest_record.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "platform/dialogs.h"

namespace pendrel::test {
namespace {

class FrameScoringTest : public WorkspaceFixture {};

TEST_F(FrameScoringTest, TrainedModelsAreScoredAfterTheLbc) {
  Load(150);
  profile.SetLbc(Moment(120));
  ASSERT_TRUE(table.FillBars(false, false));
  TPD_NN_InfoWindow results;
  platform::TestDialogs dialogs;
  TTPD_NN_Window frame;
  frame.Init({&table, nullptr, &profile, nullptr, &results});
  frame.BuildTimeAxis();
  ASSERT_TRUE(frame.Model->AddOutput(UpDown(1)));
  frame.Model->SetCriteria(YesNoCriteria(3));
  frame.SpeedButton1Click(false);
  ASSERT_EQ(frame.Model->TotalSteps, 1);

  TBack_Testing_Info info;
  info.Models.resize(1);
  info.Outputs.push_back(
      std::make_unique<TStockEventStruct>(table, frame.Model->TimeAxis, UpDown(1)));
  TBT_Criterion c;
  c.Kind = 9;  // the variance against the target at the window's last bar
  c.BarsAfterLbc = 10;
  info.Criteria.push_back(c);
  info.Increments = 1;
  ASSERT_TRUE(info.AllocateResults());
  std::string performance;
  std::vector<std::string> validation;
  frame.ScoreBackTestingCriteria(info, performance, validation);
  // The forecasts reach the bars after the LBC and no farther than asked.
  const TNNOutputResults& r = *frame.Model->Results[0];
  const std::int32_t lbc = frame.Model->LbcIndex();
  EXPECT_FALSE(IsMissing(r.NNView.Get(lbc + 10)));
  EXPECT_TRUE(IsMissing(r.NNView.Get(lbc + 11)));
  for (std::int32_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const TBTOutcome& v = info.Outcome(0, 0, k, 0, 0);
    EXPECT_FALSE(IsMissing(v.Value));
    EXPECT_EQ(v.Value, v.Value2);
  }
  EXPECT_NE(performance.find("<b>NN Model: Variance (10 bars after LBC)</b> = "), std::string::npos)
      << performance;
}

}  // namespace
}  // namespace pendrel::test
