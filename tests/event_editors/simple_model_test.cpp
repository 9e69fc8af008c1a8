// The simple model's calculation over a per-bar source of test series: the
// formula check and its messages, the model series, the correlations
// against numpy, the linear formula, the stretch and the lag choice.
#include "event_editors/simple_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Event j (its GrInd) has the values series[j][1..N]; with a lag L the
// value at bar c is series[j][c - L] (0 outside 1..N). A yes/no event
// reports an occurrence at every bar where its value is not 0. Price bar b
// is grid bar b.
class TTestSource : public TSimpleModelSource {
 public:
  // Bars count from 1, so element 0 is padding and each inner vector needs N + 1 elements.
  // EventValue checks the bar against N and not against the vector's size.
  std::vector<std::vector<double>> Series;
  std::vector<double> Target;  // 1..B
  std::int32_t N = 0;
  // Counts the EventValue calls, which lets a test prove that a failed formula check or a break
  // really stopped the work.
  int Calls = 0;

  std::int32_t Bars() const override { return N; }
  double EventValue(const TEventDef& def, std::int32_t bar, TSingleEventsList* hits) override {
    ++Calls;
    // With Lag 2, bar 3 reads element 1, while bar 1 would read element -1 and gets 0 instead.
    const std::int32_t at = bar - def.Lag;
    const auto& s = Series[static_cast<std::size_t>(def.GrInd)];
    const double v = at >= 1 && at <= N ? s[static_cast<std::size_t>(at)] : 0.0;
    // The hit carries the bar that was asked for, not the shifted one, so a mark moves along with
    // the lag.
    if (hits != nullptr && v != 0) {
      TEventHit hit;
      hit.Moment = bar;
      hits->Add(hit);
    }
    return v;
  }
  // Element 0 of Target is padding and does not count. An empty Target gives -1 here, and
  // ComputeTarget then returns false.
  std::int32_t PriceBars() const override { return static_cast<std::int32_t>(Target.size()) - 1; }
  // A price bar past the end of the grid has no grid bar and maps to -1.
  std::int32_t GridBarOfPriceBar(std::int32_t b) const override { return b <= N ? b : -1; }
  bool ComputeTarget(std::vector<double>& target) override {
    target = Target;
    return !Target.empty();
  }
};

// A deterministic series with no period (a linear congruential generator).
std::vector<double> Noise(std::int32_t n, std::uint32_t seed) {
  // One element more than n, with element 0 left at 0, so the result fits the 1-based Series and
  // Target.
  std::vector<double> s(static_cast<std::size_t>(n) + 1, 0.0);
  for (std::int32_t i = 1; i <= n; ++i) {
    // Unsigned arithmetic wraps modulo 2^32 by definition, so a seed gives the same series on
    // every platform.
    seed = seed * 1664525u + 1013904223u;
    // Dropping the low 8 bits, the weakest of such a generator, leaves 24 bits; divided by 2^24
    // they lie in [0, 1). A 4-byte float holds such a value exactly.
    s[static_cast<std::size_t>(i)] = static_cast<double>(seed >> 8) / (1 << 24);
  }
  return s;
}

// GrInd carries the index of the test series, which TTestSource::EventValue looks up. State goes
// into CM, where 1 makes the event a yes/no one.
TEventDef EventOf(int series, int lag = 0, std::uint8_t state = 0) {
  TEventDef def;
  def.SetKind(30);
  def.GrInd = series;
  def.Lag = lag;
  def.CM = state;
  return def;
}

class SimpleModelTest : public ::testing::Test {
 protected:
  // The order of adding gives the formula names: the first event is L1, the second L2.
  void Model(std::initializer_list<TEventDef> defs) {
    for (const TEventDef& d : defs) events_.Add(d, true);
  }
  // The default stretch ends far beyond the longest series here (400 bars), so Calculate has to
  // cut it to the bars there are. Messages and progress pile up over several runs in one test.
  TSimpleModelOutcome Run(const std::string& formula, TBarStretch stretch = {1, 1000000}) {
    TSimpleModelHooks hooks;
    hooks.ShowError = [this](const std::string& m) { messages_.push_back(m); };
    hooks.Progress = [this](int p) { progress_.push_back(p); };
    return calculator_.Calculate(*results_, events_, source_, formula, stretch, 0, 100, hooks);
  }
  // Series 0, 1, 2 are the events in their order and kModelCurveArray is the formula's curve. The
  // bar indexes Values directly, from 1.
  float Value(int series, int bar) const {
    return results_->Series[static_cast<std::size_t>(series)].Values[static_cast<std::size_t>(bar)];
  }

  TTestSource source_;
  TEventsList events_;
  std::unique_ptr<TSimpleModelResults> results_ = std::make_unique<TSimpleModelResults>();
  TSimpleModelCalculator calculator_;
  std::vector<std::string> messages_;
  std::vector<int> progress_;
};

// Two separate reasons for kNothing: first bars without an event, then an event without bars. The
// second case keeps its ten stored values, so Bars() alone decides.
TEST_F(SimpleModelTest, NothingWithoutEventsOrBars) {
  source_.N = 10;
  source_.Series = {Noise(10, 1)};
  EXPECT_EQ(Run("L1"), TSimpleModelOutcome::kNothing);
  Model({EventOf(0)});
  source_.N = 0;
  EXPECT_EQ(Run("L1"), TSimpleModelOutcome::kNothing);
  EXPECT_FALSE(results_->Computed);
}

// The check evaluates the formula once with every L at 1. So 1/(L1-1) is refused for dividing by
// zero, although bar 2, where L1 is 2, would give 1. L9 is unknown because the model has two
// events.
TEST_F(SimpleModelTest, FormulaCheckWithEveryEventAtOne) {
  source_.N = 6;
  source_.Series = {{0, 1, 2, 3, 4, 5, 6}, {0, 2, 0, 4, 0, 5, 0}};
  Model({EventOf(0), EventOf(1)});
  // The expected text is converted to code page 1251, since the messages are compared byte for
  // byte. A CR LF separates the lead from the reason.
  const std::string lead = platform::Cp1251(u8"Ошибка в задании формулы !") + "\r\n";
  struct Case {
    const char* formula;
    std::string message;
  } cases[] = {
      {"1/(L1-1)", lead + platform::Cp1251(u8"деление на ноль")},
      {"L1*(L2", lead + platform::Cp1251(u8"ожидается скобка \"(\" или \")\"")},
      {"L1+L9", lead + platform::Cp1251(u8"неопределен идентификатор \"") + "L9\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    // Without this the previous case's message would still be in the list and the count of one
    // would fail.
    messages_.clear();
    EXPECT_EQ(Run(c.formula), TSimpleModelOutcome::kFormulaError);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], c.message);
    EXPECT_FALSE(results_->Computed);
    EXPECT_EQ(source_.Calls, 0) << "nothing is computed after a failed check";
  }
  // Divided by L2 the check passes; a bar where L2 is 0 gives 0.
  EXPECT_EQ(Run("1/L2"), TSimpleModelOutcome::kComputed);
  EXPECT_TRUE(results_->Computed);
  // L2 is 2, 0 and 5 at bars 1, 2 and 5, which gives 1/2, the 0 put in for a division by zero, and
  // 1/5.
  EXPECT_FLOAT_EQ(Value(kModelCurveArray, 1), 0.5f);
  EXPECT_FLOAT_EQ(Value(kModelCurveArray, 2), 0.0f);
  EXPECT_FLOAT_EQ(Value(kModelCurveArray, 5), 0.2f);
}

TEST_F(SimpleModelTest, SeriesFollowTheirLagsAndYesNoEventsKeepTheirMarks) {
  source_.N = 5;
  source_.Series = {{0, 1, 2, 3, 4, 5}, {0, 0, 7, 0, 0, 9}};
  Model({EventOf(0, 2), EventOf(1, 0, 1)});
  ASSERT_EQ(Run("L1+L2"), TSimpleModelOutcome::kComputed);
  // The first event has lag 2: bar 1 reaches before the series and gives 0, bar 3 takes value 1
  // and bar 5 takes value 3.
  EXPECT_FLOAT_EQ(Value(0, 1), 0);
  EXPECT_FLOAT_EQ(Value(0, 3), 1);
  EXPECT_FLOAT_EQ(Value(0, 5), 3);
  // The yes/no event is not 0 at bars 2 and 5, hence two marks. The first event has CM 0 and keeps
  // none, although it is not 0 at bars 3 to 5.
  EXPECT_EQ(results_->Series[1].Names.Count(), 2);
  EXPECT_EQ(results_->Series[0].Names.Count(), 0);
  // At bar 5 the lagged first event gives 3 and the second gives 9.
  EXPECT_FLOAT_EQ(Value(kModelCurveArray, 5), 12);
  // The first phase ends at high; the formula phase runs 0..100.
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(progress_.back(), 100);
}

TEST_F(SimpleModelTest, OneBarFormulaPhaseProgressIsComplete) {
  source_.N = 1;
  source_.Series = {{0, 3}};
  Model({EventOf(0)});
  ASSERT_EQ(Run("L1"), TSimpleModelOutcome::kComputed);
  // The whole list is compared, so an extra report fails the test just as a wrong percentage does.
  EXPECT_EQ(progress_, std::vector<int>{100});
}

TEST_F(SimpleModelTest, BreakLeavesTheModelUncomputed) {
  source_.N = 100;
  source_.Series = {Noise(100, 3)};
  Model({EventOf(0)});
  TSimpleModelHooks hooks;
  int bars = 0;
  // Run sets no Broken hook, so this test calls Calculate itself. The hook answers true at its
  // 11th call; as it is asked before each event value, exactly 10 values are computed.
  hooks.Broken = [&] { return ++bars > 10; };
  EXPECT_EQ(calculator_.Calculate(*results_, events_, source_, "L1", {1, 100}, 0, 100, hooks),
            TSimpleModelOutcome::kBroken);
  EXPECT_FALSE(results_->Computed);
  EXPECT_EQ(source_.Calls, 10);
}

TEST_F(SimpleModelTest, CorrelationsAgreeWithNumpy) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "python3-numpy is not installed";
  const std::int32_t n = 400;
  source_.N = n;
  source_.Series = {Noise(n, 11), Noise(n, 12), Noise(n, 13)};
  source_.Target = Noise(n, 14);
  // The target leans on the first series, against the second.
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The added parts fix the signs in advance: the first correlation must come out positive and
    // the second negative, which the last two checks test without numpy.
    source_.Target[k] += 0.5 * source_.Series[0][k] - 0.3 * source_.Series[1][k];
  }
  Model({EventOf(0), EventOf(1), EventOf(2)});
  ASSERT_EQ(Run("L1"), TSimpleModelOutcome::kComputed);

  test::TempProgramDir dir;
  const std::string input = dir.file("series.txt");
  {
    std::ofstream out(input);
    // 17 significant digits carry a double through text without loss; fewer could use up the 1e-12
    // tolerance below.
    out.precision(17);
    // The event series as the calculation stored them (4-byte floats).
    for (std::int32_t i = 1; i <= n; ++i) out << source_.Target[static_cast<std::size_t>(i)] << ' ';
    out << '\n';
    for (int e = 0; e < 3; ++e) {
      for (std::int32_t i = 1; i <= n; ++i) out << static_cast<double>(Value(e, i)) << ' ';
      out << '\n';
    }
  }
  // The input holds the target on its first line and one event series on each of the next three;
  // the answer is one number for each event.
  const auto answers = test::RunPythonOracle("simple_model_oracle.py", input, 3);
  for (int e = 0; e < 3; ++e) {
    SCOPED_TRACE(e);
    ASSERT_EQ(answers[static_cast<std::size_t>(e)].size(), 1u);
    EXPECT_NEAR(results_->Correlations[static_cast<std::size_t>(e)],
                answers[static_cast<std::size_t>(e)][0], 1e-12);
  }
  EXPECT_GT(results_->Correlations[0], 0);
  EXPECT_LT(results_->Correlations[1], 0);
}

TEST_F(SimpleModelTest, WithoutAStretchEveryCorrelationIsZero) {
  source_.N = 50;
  source_.Series = {Noise(50, 5)};
  source_.Target = Noise(50, 6);
  Model({EventOf(0)});
  // 'All bars before LBC' without an LBC.
  ASSERT_EQ(Run("L1", CorrelationStretch(1, 50, -1, 300)), TSimpleModelOutcome::kComputed);
  EXPECT_EQ(results_->Correlations[0], 0);
  EXPECT_EQ(results_->LinearFormula, "");
}

TEST(CorrelationStretch, ByChoice) {
  // Every case has 100 bars. Mode 0 takes them all, mode 1 runs from bar 1 to the LBC, and mode 2
  // starts `before` bars ahead of the LBC: 400 - 300 = 100, while 40 - 300 is raised to 1. The end
  // is not cut to the bar count, as {100, 400} shows.
  struct Case {
    int mode;
    std::int32_t lbc, before;
    TBarStretch expected;
  } cases[] = {{0, 40, 300, {1, 100}},    {1, 40, 300, {1, 40}}, {1, -1, 300, {1, -1}},
               {2, 400, 300, {100, 400}}, {2, 40, 300, {1, 40}}, {2, -1, 300, {1, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 1000 + c.lbc);
    const TBarStretch s = CorrelationStretch(c.mode, 100, c.lbc, c.before);
    EXPECT_EQ(s.First, c.expected.First);
    EXPECT_EQ(s.Last, c.expected.Last);
  }
}

TEST(LinearFormula, SignsAndLeftOutZeros) {
  // Slot i is written as L(i+1). Each coefficient carries its sign, the leading plus included, and
  // a zero drops its term: with slots 1 to 3 at zero, L5 follows L1 directly.
  std::array<double, kFormulaModelSlots> r{};
  EXPECT_EQ(LinearFormula(r), "");
  r[0] = 0.2517;
  r[1] = -0.1033;
  EXPECT_EQ(LinearFormula(r), "+0.2517*L1-0.1033*L2");
  r[1] = 0;
  r[4] = 1;
  // A small coefficient must appear in plain decimals, not with an exponent.
  r[5] = 0.00005;
  EXPECT_EQ(LinearFormula(r), "+0.2517*L1+1.0*L5+0.00005*L6");
}

TEST_F(SimpleModelTest, OptimisationFindsTheLagOfAShiftedTarget) {
  const std::int32_t n = 300;
  source_.N = n;
  source_.Series = {Noise(n, 21), Noise(n, 22)};
  // The target at bar c is the first series at bar c - 3; the second
  // series has nothing to do with it.
  source_.Target.assign(static_cast<std::size_t>(n) + 1, 1e10);
  // Starts at 4 because c - 3 has to be at least 1. Bars 1 to 3 keep the 1e10 they were filled
  // with.
  for (std::int32_t c = 4; c <= n; ++c)
    source_.Target[static_cast<std::size_t>(c)] =
        source_.Series[0][static_cast<std::size_t>(c - 3)];
  Model({EventOf(0), EventOf(1)});
  int runs = 0;
  const auto best = OptimiseLags(5,
                                 [&](std::int32_t lag) {
                                   // Each trial writes the lag into both events and runs the model
                                   // again. That refills results_->Correlations, the same array
                                   // OptimiseLags was given, so it sees the new values after each
                                   // call.
                                   ++runs;
                                   TEventDef def;
                                   for (int i = 0; i < 2; ++i) {
                                     events_.GetEvent(i, def);
                                     def.Lag = lag;
                                     events_.SetEvent(i, def);
                                   }
                                   Run("L1");
                                 },
                                 results_->Correlations, {});
  // The lags -5 to 5 make 11 runs. At lag 3 the first event's value at bar c is its series at c -
  // 3, which is the target itself. The unrelated second event's lag is not checked.
  EXPECT_EQ(runs, 11);
  EXPECT_EQ(best[0], 3);
}

TEST(OptimiseLags, TiesKeepTheSmallerLagAndABreakKeepsTheBestSoFar) {
  std::array<double, kFormulaModelSlots> r{};
  // Lag -> correlations of events 0, 1, 2.
  const auto table = [](std::int32_t lag) -> std::array<double, 3> {
    switch (lag) {
      case -2:
        return {0.1, 0.5, 0};
      case -1:
        return {-0.4, 0.5, 0};
      case 0:
        return {0.2, -0.5, 0};
      case 1:
        return {0.45, 0.1, 0};
      default:
        return {0.9, 0.9, 0};
    }
  };
  // More than the five runs that lags -2 to 2 need, so the first search runs to its end.
  int broken_after = 100;
  int runs = 0;
  const auto calculate = [&](std::int32_t lag) {
    ++runs;
    const auto row = table(lag);
    // Fills the array that OptimiseLags reads after each call; the slots from 3 on stay 0.
    for (std::size_t i = 0; i < 3; ++i) r[i] = row[i];
  };
  auto best = OptimiseLags(2, calculate, r, [&] { return runs >= broken_after; });
  // Absolute values decide: event 0 goes 0.1, 0.4, 0.2, 0.45, 0.9 over the lags -2 to 2, so lag 2
  // wins.
  EXPECT_EQ(best[0], 2);
  EXPECT_EQ(best[1], 2);
  EXPECT_EQ(best[2], 0) << "never correlated: lag 0";
  // The last row of the first search is still in r and is cleared before the second.
  r.fill(0);
  runs = 0;
  broken_after = 4;  // stops after lag 1
  best = OptimiseLags(2, calculate, r, [&] { return runs >= broken_after; });
  EXPECT_EQ(runs, 4);
  // The break comes after the fourth run, and that run still counts: 0.45 at lag 1 beats the 0.4
  // of lag -1. Event 1 has |r| of 0.5 at lags -2, -1 and 0, and the first of them stays.
  EXPECT_EQ(best[0], 1);
  EXPECT_EQ(best[1], -2) << "equal |r| keeps the earlier lag";
}

}  // namespace
}  // namespace pendrel
