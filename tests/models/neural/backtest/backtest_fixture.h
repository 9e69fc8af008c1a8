#pragma once
// A back-testing record over a small price history: outputs that read the
// closes, models and criteria as asked, and results filled by a rule.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "models/neural/backtest/backtest_record.h"
#include "models/neural/engine/outputs_fixture.h"

namespace pendrel::test {

class BackTestingTest : public OutputsTest {
 protected:
  void SetUp() override { AddCloses({1, 2, 3, 4, 5, 6, 7, 8}); }

  // `models` models "m0.hyp", ... (hidden 10 + i), `outputs` price-index
  // outputs "out0", ..., N = `increments`, criteria of the given kinds.
  void Fill(TBack_Testing_Info& info, std::int32_t models, std::int32_t outputs,
            std::int32_t increments, const std::vector<std::int32_t>& kinds) {
    info.Models.clear();
    info.Outputs.clear();
    info.Criteria.clear();
    for (std::int32_t i = 0; i < models; ++i) {
      TBT_Model_Info m;
      m.Name = "m" + std::to_string(i) + ".hyp";
      m.RegimeKind = 1;
      m.BasicInterval = 300 + i;
      m.RetrainingInterval = 100;
      m.TrainingSteps = 1000;
      m.RetrainingSteps = 200;
      m.HiddenNeurons = 10 + i;
      info.Models.push_back(m);
    }
    for (std::int32_t i = 0; i < outputs; ++i) {
      info.Outputs.push_back(std::make_unique<TStockEventStruct>(table, Axis(), PriceIndex()));
      info.Outputs.back()->ShortName = "out" + std::to_string(i);
      info.Outputs.back()->Definition.ShortName = "out" + std::to_string(i);
    }
    for (std::int32_t kind : kinds) {
      TBT_Criterion c;
      c.Kind = kind;
      c.BarsAfterLbc = 5 + kind;
      info.Criteria.push_back(c);
    }
    info.Increments = increments;
  }

  // Every cell of the counts gets values from its indices; states and
  // statistics as well; step labels and moments per step.
  static void FillResults(TBack_Testing_Info& info) {
    ASSERT_TRUE(info.AllocateResults());
    for (std::int32_t m = 0; m < info.ModelCount(); ++m)
      for (std::int32_t o = 0; o < info.OutputCount(); ++o)
        for (std::int32_t k = 0; k < 2; ++k) {
          for (std::int32_t c = 0; c < info.CriterionCount(); ++c) {
            for (std::int32_t s = 0; s <= info.Increments; ++s) {
              const double v = m * 10000 + o * 1000 + k * 100 + s * 10 + c;
              info.Outcome(m, o, k, s, c) = {v, -v};
              info.State(m, o, k, s, c) = (s + c) % 2;
            }
            TBTStat& st = info.Stat(m, o, k, c);
            st.P = m + o;
            st.M = k + c;
            st.ChiSquare = 0.5 * m;
            st.Mean = 0.25 * o;
            st.Mean2 = 1e10;
            st.Best = c == 1 ? 1 : 0;
          }
        }
    for (std::int32_t s = 0; s <= info.Increments; ++s) {
      info.StepLabels[static_cast<std::size_t>(s)] = "step " + std::to_string(s);
      info.StepMoments[static_cast<std::size_t>(s)] = Moment(s);
    }
  }
};

}  // namespace pendrel::test
