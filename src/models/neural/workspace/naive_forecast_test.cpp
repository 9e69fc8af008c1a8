/*
 * Tests how often simple models call the direction of the price one horizon ahead, and how far
 * simulated price curves stray from the real one, at bars supplied by a shift source. Run limits
 * the options, clears the counters and drives everything else. SampleLoop fills the direction
 * counters in one pass, while each curve makes its own pass through ForEachCurveShift. The curves
 * share the step-error arrays, so each clears them first and writes its lines before the next
 * begins. Prices to be judged come from Forecasting, and the regression and autoregression windows
 * from Modeling.
 */
#include "models/neural/workspace/naive_forecast_test.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "foundation/lists/ar_forecast.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/number_text.h"

namespace pendrel {

namespace {

bool Has(double v) {
  return !IsMissing(v);
}

// The relative one-bar change of a pair, nullopt when either price is
// missing or the first is 0.
std::optional<double> RelativeChange(double from, double to) {
  // A first price of 0 would be a division by zero, so it counts as no change at all.
  if (!Has(from) || !Has(to) || from == 0) return std::nullopt;
  return (to - from) / from;
}

std::string Percent(double v) {
  return StrFormat("%f", v);
}

}  // namespace

// The tables are indexed by the order itself, so slot 0 stays unused and the highest usable order
// is kNaiveOrderTable - 1.
void TNaiveForecastTest::TCounts::Reset() {
  Correct.assign(kNaiveOrderTable, 0);
  Incorrect.assign(kNaiveOrderTable, 0);
}

// A bar outside the history reads as missing, so callers need only the missing-value test.
double TNaiveForecastTest::P(std::int32_t bar) const {
  return bar >= 0 && bar < Bars() ? Forecasting[static_cast<std::size_t>(bar)] : kMissing;
}

double TNaiveForecastTest::Q(std::int32_t bar) const {
  return bar >= 0 && bar < static_cast<std::int32_t>(Modeling.size())
             ? Modeling[static_cast<std::size_t>(bar)]
             : kMissing;
}

// With 1000 bars, the LBC at bar 899 and a horizon of 10, 90 bars remain (1000 - 899 - 1 - 10); a
// setting of 200 shifts is then cut to 90.
std::int32_t TNaiveForecastTest::SampleSize(const TNaiveTestOptions& o, std::int32_t bars,
                                            std::int32_t lbc_bar) {
  // A horizon beyond the last bar leaves no sample, not a negative one.
  return std::max(0, std::min(o.Shifts, bars - lbc_bar - 1 - o.Horizon));
}

// Asks the source for shift `s` up to `tries` times until a bar fits. An empty result has two
// meanings: with `exhausted` set the source has no more bars and the caller ends its pass;
// otherwise only this shift is skipped. The flag is never cleared here, so callers set it to false
// first.
std::optional<std::int32_t> TNaiveForecastTest::PlaceShift(TNaiveShiftSource& shifts,
                                                           std::int32_t s, std::int32_t tries,
                                                           std::int32_t min_bar,
                                                           std::int32_t horizon, bool& exhausted) {
  for (std::int32_t t = 0; t < tries; ++t) {
    const std::optional<std::int32_t> bar = shifts.Place(s);
    if (!bar) {
      exhausted = true;
      return std::nullopt;
    }
    // The judged bar lies inside the history (and, for the curves that
    // look back, the bars before the LBC too).
    if (*bar >= min_bar && std::int64_t{*bar} + horizon < Bars()) return bar;
  }
  return std::nullopt;
}

void TNaiveForecastTest::JudgeRegression(const TNaiveTestOptions& o, std::int32_t i) {
  const double now = P(i), later = P(i + o.Horizon);
  if (!Has(now) || !Has(later)) return;
  for (std::int32_t k = o.MinOrder; k <= o.MaxOrder; ++k) {
    // Longer orders start even earlier, so the rest can be dropped. At bar 3, order 4 starts at
    // bar 0 and order 5 would start at -1.
    if (i - k + 1 < 0) break;
    window_.Clear();
    bool complete = true;
    for (std::int32_t x = i - k + 1; x <= i && complete; ++x) {
      const double q = Q(x);
      if (Has(q))
        window_.Add(q);
      else
        complete = false;
    }
    double slope = 0, intercept = 0;
    // A single missing value in the window leaves this order uncounted for this bar.
    if (!complete || !window_.LinearTrend(slope, intercept)) continue;
    const auto kk = static_cast<std::size_t>(k);
    // A flat slope or an unchanged price counts neither as correct nor as incorrect.
    if ((slope > 0 && now < later) || (slope < 0 && later < now))
      ++regression_.Correct[kk];
    else if ((slope > 0 && later < now) || (slope < 0 && now < later))
      ++regression_.Incorrect[kk];
  }
}

void TNaiveForecastTest::JudgeAutoRegression(std::int32_t first_ar, std::int32_t last_ar,
                                             std::int32_t i, std::int32_t h) {
  const double now = P(i), later = P(i + h);
  if (!Has(now) || !Has(later)) return;
  for (std::int32_t k = first_ar; k <= last_ar; ++k) {
    // Order k is given 2k values ending at bar i. At bar 9, order 5 uses bars 0 to 9, while order
    // 6 would start at -2 and ends the loop.
    const std::int32_t start = i - 2 * k + 1;
    if (start < 0) break;
    // The span reads Modeling without a bounds check. It relies on the start test above, on
    // PlaceShift keeping i inside the history and on Run giving both series the same length.
    const std::span<const double> values(Modeling.data() + start, static_cast<std::size_t>(2 * k));
    const double f = PredictNextAROf(values, k, ar_work_);
    if (!Has(f)) continue;
    const auto kk = static_cast<std::size_t>(k);
    // Only the direction is judged: the forecast counts as up when it lies above the price now,
    // however small the difference.
    if ((now < later && now < f) || (later < now && f < now))
      ++autoregression_.Correct[kk];
    else if ((later < now && now < f) || (now < later && f < now))
      ++autoregression_.Incorrect[kk];
  }
}

void TNaiveForecastTest::SampleLoop(const TNaiveTestOptions& o, std::int32_t first_ar,
                                    std::int32_t last_ar, std::int32_t samples,
                                    TNaiveShiftSource& shifts) {
  const std::int32_t h = o.Horizon;
  // Both ends are included, so progress runs from 0 to 100 percent and up to samples + 1 shifts
  // are tried. The division needs a positive sample count, which Run ensures.
  for (std::int32_t s = 0; s <= samples; ++s) {
    if (!shifts.Progress(static_cast<std::int32_t>(100LL * s / samples))) break;
    bool exhausted = false;
    // No bars are demanded before the shift, since the judges check their own look-back for each
    // order.
    const std::optional<std::int32_t> placed = PlaceShift(shifts, s, 3, 0, h, exhausted);
    if (exhausted) break;
    if (!placed) continue;
    const std::int32_t i = *placed;
    const double now = P(i), later = P(i + h);
    // The up and down counts are kept whatever models are chosen; equal prices add to neither.
    if (Has(now) && Has(later)) {
      if (now < later) ++up_;
      if (later < now) ++down_;
    }
    if (o.LinearRegression) JudgeRegression(o, i);
    if (o.AutoRegression) JudgeAutoRegression(first_ar, last_ar, i, h);
  }
}

// One slot per step 0..h; steps start at 1, so slot 0 stays empty and the report skips it.
void TNaiveForecastTest::ClearStepErrors(std::int32_t h) {
  error_sums_.assign(static_cast<std::size_t>(h) + 1, 0.0);
  error_counts_.assign(static_cast<std::size_t>(h) + 1, 0);
}

void TNaiveForecastTest::AddStepError(std::int32_t i, std::int32_t j, double sim) {
  const double real = P(i + j);
  if (!Has(real) || real == 0 || !Has(sim)) return;
  // The error is relative to the real price: 100 against a simulated 98 adds 0.02, shown as 2
  // percent.
  error_sums_[static_cast<std::size_t>(j)] += std::fabs((real - sim) / real);
  ++error_counts_[static_cast<std::size_t>(j)];
}

void TNaiveForecastTest::WriteStepErrors(std::vector<std::string>& report) const {
  for (std::size_t j = 1; j < error_sums_.size(); ++j) {
    // A step without a single error has no mean to show.
    if (error_counts_[j] == 0) continue;
    report.push_back(std::to_string(j) +
                     " bar var=" + FloatToAdaptive(false, 100 * error_sums_[j] / error_counts_[j]) +
                     "% (sz=" + std::to_string(error_counts_[j]) + ")");
  }
}

// Runs `step` at each shift that can be placed and has a price there, since every curve starts
// from that price. It allows ten tries per shift, and `min_bar` reserves the bars a curve looks
// back on.
void TNaiveForecastTest::ForEachCurveShift(std::int32_t samples, std::int32_t min_bar,
                                           std::int32_t h, TNaiveShiftSource& shifts,
                                           const std::function<void(std::int32_t)>& step) {
  for (std::int32_t s = 0; s <= samples; ++s) {
    if (!shifts.Progress(static_cast<std::int32_t>(100LL * s / samples))) break;
    bool exhausted = false;
    const std::optional<std::int32_t> placed = PlaceShift(shifts, s, 10, min_bar, h, exhausted);
    if (exhausted) break;
    if (placed && Has(P(*placed))) step(*placed);
  }
}

void TNaiveForecastTest::RandomCurve(const TNaiveTestOptions& o, std::int32_t samples,
                                     TNaiveShiftSource& shifts, TUniformRandom& random,
                                     std::vector<std::string>& report) {
  shifts.Restore();
  changes_.clear();
  // The pool is drawn from the whole price history. Pairs without a usable change are left out, so
  // it can be shorter than Bars() - 1.
  for (std::int32_t x = 0; x + 1 < Bars(); ++x)
    if (const auto c = RelativeChange(P(x), P(x + 1))) changes_.push_back(*c);
  if (changes_.size() < 2) return;
  double mean_abs = 0;
  for (double c : changes_) mean_abs += std::fabs(c);
  mean_abs /= static_cast<double>(changes_.size());
  report.push_back(kRandomCurveCaption);
  report.push_back("Average 1 bar movement=" + FloatToAdaptive(false, 100 * mean_abs) + "%");
  const std::int32_t h = o.Horizon;
  ClearStepErrors(h);
  const auto count = static_cast<std::int32_t>(changes_.size());
  ForEachCurveShift(samples, 0, h, shifts, [&](std::int32_t i) {
    double sim = P(i);
    for (std::int32_t j = 1; j <= h; ++j) {
      // Changes are drawn with repetition and compounded: from 100, draws of 0.02 and -0.01 give
      // 102 and then 100.98.
      const double u = changes_[static_cast<std::size_t>(random.Below(count))];
      sim = sim * u + sim;
      AddStepError(i, j, sim);
    }
  });
  WriteStepErrors(report);
}

void TNaiveForecastTest::GrowthCurve(const TNaiveTestOptions& o, std::int32_t samples,
                                     TNaiveShiftSource& shifts, std::vector<std::string>& report) {
  const std::int32_t h = o.Horizon, n = o.CurveOrder;
  report.push_back(std::string(kGrowthCurveCaption) + " Order=" + std::to_string(n));
  ClearStepErrors(h);
  // The minimum bar n + 2 keeps the look-back inside the history: with order 5 the earliest shift
  // is bar 7 and the first price read is bar 2.
  ForEachCurveShift(samples, n + 2, h, shifts, [&](std::int32_t i) {
    // The growth rate: the mean relative change over the N bars before i.
    double sum = 0;
    std::int32_t m = 0;
    for (std::int32_t x = i - n; x < i; ++x)
      if (const auto c = RelativeChange(P(x), P(x + 1))) {
        sum += *c;
        ++m;
      }
    if (m == 0) return;
    // Divides by the changes found, not by the order, so gaps in the prices don't pull the rate
    // towards 0.
    const double g = sum / m;
    double sim = P(i);
    for (std::int32_t j = 1; j <= h; ++j) {
      sim = sim * g + sim;
      AddStepError(i, j, sim);
    }
  });
  WriteStepErrors(report);
}

void TNaiveForecastTest::SquareCurve(const TNaiveTestOptions& o, std::int32_t samples,
                                     TNaiveShiftSource& shifts, std::vector<std::string>& report) {
  const std::int32_t h = o.Horizon, n = o.CurveOrder;
  report.push_back(std::string(kSquareCurveCaption) + " Order=" + std::to_string(n));
  ClearStepErrors(h);
  ForEachCurveShift(samples, n + 2, h, shifts, [&](std::int32_t i) {
    points_.Clear();
    // The first price present in the window becomes the unit of the fit; it divides the points
    // here and multiplies the fitted terms back below.
    double y0 = kMissing;
    for (std::int32_t x = i - n + 1; x <= i; ++x) {
      const double v = P(x);
      if (!Has(v)) continue;
      if (!Has(y0)) y0 = v;
      // Bar i sits at 0 and older bars at negative positions, so step j ahead is simply position j
      // on the same axis.
      points_.Add(x - i, v, 0);
    }
    if (!Has(y0)) return;
    if (y0 != 0)
      for (std::int32_t k = 0; k < points_.Count(); ++k) points_.Get(k).Y /= y0;
    double c2 = 0, c1 = 0, c0 = 0;
    if (!points_.PolynomialFit(c2, c1, c0)) return;
    // The constant term is left out so that the curve starts at the price of bar i. With price 50,
    // y0 40, c1 0.01, c2 0.001 and j 2, the result is 50 + 40 * 0.024 = 50.96.
    for (std::int32_t j = 1; j <= h; ++j) AddStepError(i, j, P(i) + y0 * (c1 * j + c2 * j * j));
  });
  WriteStepErrors(report);
}

void TNaiveForecastTest::WriteOrderLines(const TCounts& counts, std::int32_t first,
                                         std::int32_t last, std::vector<std::string>& report) {
  for (std::int32_t k = first; k <= last; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    const std::int32_t c = counts.Correct[kk], w = counts.Incorrect[kk];
    // An order that was never judged gets no line, which also avoids dividing by 0.
    if (c + w == 0) continue;
    report.push_back("Order=" + std::to_string(k) + "  " + Percent(100.0 * c / (c + w)) +
                     "% correct answers (" + std::to_string(c) + " correct/ " + std::to_string(w) +
                     " incorrect)");
  }
}

std::vector<std::string> TNaiveForecastTest::Run(const TNaiveTestOptions& options,
                                                 std::int32_t lbc_bar, TNaiveShiftSource& shifts,
                                                 TUniformRandom& random) {
  TNaiveTestOptions o = options;
  // The dialog accepts orders up to 100000; the counter tables end at 9,999.
  o.MinOrder = std::clamp(o.MinOrder, 1, kNaiveOrderTable - 1);
  o.MaxOrder = std::clamp(o.MaxOrder, 1, kNaiveOrderTable - 1);
  o.Horizon = std::max(o.Horizon, 1);
  o.CurveOrder = std::max(o.CurveOrder, 1);
  // An autoregression order spans twice as many bars, so the orders are halved: 10..41 becomes
  // 5..20, with windows of 10 to 40 bars. An order of 1 would halve to 0 and is raised to 1.
  const std::int32_t first_ar = std::max(o.MinOrder / 2, 1);
  const std::int32_t last_ar = std::min(o.MaxOrder / 2, kNaiveMaxArOrder);

  // Gives both series the same length, padding with missing values; JudgeAutoRegression depends on
  // this for its unchecked span.
  Modeling.resize(Forecasting.size(), kMissing);
  regression_.Reset();
  autoregression_.Reset();
  up_ = down_ = 0;
  std::vector<std::string> report;
  const std::int32_t samples = SampleSize(o, Bars(), lbc_bar);
  report.push_back("Sample Size: " + std::to_string(samples));
  // Also guards the sampling loops, which divide by the sample count.
  const bool enough = samples > 5;

  // Must run before the model sections at the end, which only print the counters filled here.
  if (enough) SampleLoop(o, first_ar, last_ar, samples, shifts);
  // Too few shifts: each checked curve shows its caption alone.
  const std::string order = " Order=" + std::to_string(o.CurveOrder);
  if (o.RandomCurve) {
    if (enough)
      RandomCurve(o, samples, shifts, random, report);
    else
      report.push_back(kRandomCurveCaption);
  }
  if (o.GrowthCurve) {
    if (enough)
      GrowthCurve(o, samples, shifts, report);
    else
      report.push_back(kGrowthCurveCaption + order);
  }
  if (o.SquareCurve) {
    if (enough)
      SquareCurve(o, samples, shifts, report);
    else
      report.push_back(kSquareCurveCaption + order);
  }

  if (o.LinearRegression) {
    report.push_back("Model: Linear Regression:");
    WriteOrderLines(regression_, o.MinOrder, o.MaxOrder, report);
  }
  if (o.AutoRegression) {
    report.push_back("Model: Linear AutoRegression (AR):");
    WriteOrderLines(autoregression_, first_ar, last_ar, report);
  }
  if (o.ConstantTrend) {
    report.push_back("Model: Constant Trend:");
    // Without a single rise or fall the caption stands alone, as the share would divide by 0.
    if (up_ + down_ > 0) {
      report.push_back("Compare price now and " + std::to_string(o.Horizon) + " trades ago");
      report.push_back(Percent(100.0 * up_ / (up_ + down_)) + "% up (" + std::to_string(up_) +
                       " up/ " + std::to_string(down_) + " down)");
    }
  }
  return report;
}

}  // namespace pendrel
