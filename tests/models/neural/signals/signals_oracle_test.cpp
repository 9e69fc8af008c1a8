// The signals and the trade arithmetic against signals_oracle.py, which
// applies the swing rule value by value and computes the trades with numpy.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/math/uniform_random.h"
#include "models/neural/signals/trade_simulation.h"
#include "signals_fixture.h"

namespace pendrel {
namespace {

constexpr std::int32_t kBars = 300, kAxis = 320;

class SignalsOracle : public test::SignalsTest {
 protected:
  void SetUp() override {
    // A wandering close on a half-unit grid (so closes repeat), one bar
    // without a close and one at 0; a line of two cycles and noise on a
    // grid of 0.01 (so values repeat), one value missing.
    TUniformRandom random;
    random.Seed(20240611);
    std::vector<double> closes;
    double close = 100;
    for (std::int32_t i = 0; i < kBars; ++i) {
      close = std::max(1.0, close + (random.Below(7) - 3) * 0.5);
      closes.push_back(close);
    }
    closes[150] = kMissing;
    closes[200] = 0;
    AddBars(closes);
    for (std::int32_t i = 0; i < kAxis; ++i) {
      const double v =
          0.5 + 0.25 * std::sin(i / 6.0) + 0.1 * std::sin(i / 17.0) + 0.12 * (random.Value() - 0.5);
      line.Add(i == 90 ? kMissing : std::nearbyint(v * 100) / 100);
    }
    // The deepest low on the bar without a close, the highest high on the
    // bar at 0: a buy that cannot be priced and a sell that changes nothing.
    line.Put(150, 0);
    line.Put(200, 1);
  }

  // The case as the oracle reads it.
  void WriteCase(std::ostream& out, const TBSS& bss, const TBSS_Params& p, std::int32_t first,
                 std::int32_t last) const {
    out << std::setprecision(17) << p.MinimumSwing << ' ' << p.Kind << ' ' << p.Min << ' ' << p.Max
        << ' ' << first << ' ' << last << ' ' << kAxis << ' ' << kBars << '\n';
    for (const TQoraDoubleList* list : {&line, &bss.IndicatorValues, &bss.Times}) {
      for (std::int32_t i = 0; i < kAxis; ++i) out << list->Get(i) << ' ';
      out << '\n';
    }
    for (std::int32_t i = 1; i <= kBars; ++i) out << table.History().Bar(i)->Fields[kClose] << ' ';
    out << '\n';
  }

  // What the simulation gives, in the oracle's order.
  std::vector<double> Results(const TBSS& bss, const TBSS_Params& p, std::int32_t first,
                              std::int32_t last) const {
    TQoraIntegerList marks;
    MakeSignals(p, line, bss.IndicatorValues, first, last, marks);
    std::vector<double> r;
    for (std::int32_t i = 0; i < marks.Count(); ++i) r.push_back(marks.Get(i));
    r.push_back(static_cast<double>(bss.Transactions.size()));
    for (const TTransaction& t : bss.Transactions)
      r.insert(r.end(), {double(t.Index), t.Capital, t.Holding});
    r.insert(r.end(), {bss.NetProfit,
                       bss.BuyHoldProfit,
                       bss.GrossProfit,
                       bss.GrossLoss,
                       bss.AverageWin,
                       bss.AverageLoss,
                       bss.LargestWin,
                       double(bss.LargestWinIndex),
                       bss.LargestLoss,
                       double(bss.LargestLossIndex),
                       bss.GrossRatio,
                       double(bss.Wins),
                       double(bss.Losses),
                       double(bss.LongestWinningRun),
                       double(bss.LongestLosingRun),
                       bss.AverageLength,
                       bss.ShortestLength,
                       bss.LongestLength,
                       bss.TradingPeriod,
                       double(bss.LastPricedPosition)});
    return r;
  }

  TQoraDoubleList line;
};

TEST_F(SignalsOracle, AgreesWithAnIndependentComputation) {
  struct Case {
    const char* name;
    TBSS_Params params;
    std::int32_t first, last;
  };
  const std::vector<Case> cases = {
      {"small swings over the whole axis", {10, 0, 7, 40, 60}, 0, kAxis - 1},
      {"large swings inside the bars", {25, 0, 7, 40, 60}, 40, 280},
      {"RSI confirmation", {8, 2, 7, 45, 55}, 0, kAxis - 1},
      {"stochastic confirmation", {5, 1, 9, 40, 60}, 10, 310},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string cases_path = dir.filePath("cases.txt").toStdString();
  std::ofstream cases_file(cases_path);
  std::vector<std::vector<double>> ours;
  for (const Case& c : cases) {
    auto bss = MakeBss(kAxis);
    MakeIndicatorSignals(*bss, c.params);
    SimulateTradesOnList(*bss, line, c.params, c.first, c.last);
    // Enough of everything that the comparison means something.
    EXPECT_GT(bss->Transactions.size(), 5u) << c.name;
    WriteCase(cases_file, *bss, c.params, c.first, c.last);
    ours.push_back(Results(*bss, c.params, c.first, c.last));
  }
  cases_file.close();

  QProcess python;
  // Debian's own python3, where python3-numpy installs.
  python.start("/usr/bin/python3", {QString(PENDREL_TEST_DATA_DIR) + "/signals/signals_oracle.py",
                                    QString::fromStdString(cases_path)});
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  std::istringstream out(python.readAllStandardOutput().toStdString());
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].name);
    const std::vector<double>& mine = ours[k];
    for (std::size_t i = 0; i < mine.size(); ++i) {
      double theirs = 0;
      ASSERT_TRUE(out >> theirs) << "item " << i;
      // The signals and the transaction count exactly, every money and day
      // figure within 1e-9.
      if (i <= static_cast<std::size_t>(kAxis))
        ASSERT_EQ(mine[i], theirs) << "item " << i;
      else
        EXPECT_NEAR(mine[i], theirs, 1e-9) << "item " << i;
    }
  }
  double extra = 0;
  EXPECT_FALSE(out >> extra);
}

}  // namespace
}  // namespace pendrel
