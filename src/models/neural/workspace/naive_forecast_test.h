#pragma once
// The naive forecast test: before a net is trusted, how well would simple
// forecasters have done on the same learning borders? The LBC walks over
// the shifts of a back-testing scenario; at each one a straight line and
// a linear autoregression of several orders, fitted to the bars before the
// LBC, forecast whether the price rises or falls over the horizon, and a
// constant-trend count says how often it simply rose. Three error curves
// compare the real prices after the LBC with a random walk, a constant
// growth and a parabola. The result is a list of report lines.
//
//   TNaiveForecastTest test;
//   test.Modeling = closes;  test.Forecasting = closes;  // one value per bar
//   std::vector<std::string> report = test.Run(options, lbc_bar, shifts, random);
//
// The test is a plain object: the LBC placement, the progress and the
// abort reach it through TNaiveShiftSource, the draw of the random curve
// through the generator handed in. Its work lists are members, so a run
// allocates nothing per shift once they have grown.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"

namespace pendrel {

class TUniformRandom;

// Orders the counter tables hold (0 .. 9,999), and the highest AR order.
inline constexpr std::int32_t kNaiveOrderTable = 10'000;
inline constexpr std::int32_t kNaiveMaxArOrder = 50;

struct TNaiveTestOptions {
  std::int32_t MinOrder = 2;
  std::int32_t MaxOrder = 10;
  std::int32_t Horizon = 1;  // h, bars between the LBC and the judged bar
  bool LinearRegression = true;
  bool AutoRegression = true;
  bool ConstantTrend = false;
  bool RandomCurve = false;
  bool GrowthCurve = false;
  bool SquareCurve = false;
  std::int32_t CurveOrder = 5;  // N, bars of the growth and parabola curves
  std::int32_t Shifts = 1000;
};

// The report's captions of the three error curves (the dialog's check boxes).
inline constexpr char kRandomCurveCaption[] = "Variance (Forecast Index versus Random curve)";
inline constexpr char kGrowthCurveCaption[] = "Variance (Forecast Index versus Linear Regression)";
inline constexpr char kSquareCurveCaption[] = "Variance (Forecast Index versus Square Regression)";

// Where the test places its LBC, and how it hands control back.
class TNaiveShiftSource {
 public:
  virtual ~TNaiveShiftSource() = default;
  // Places the LBC of shift `shift` of the scenario: the bar (0-based) it
  // lies on, or nullopt when the scenario has no such shift.
  virtual std::optional<std::int32_t> Place(std::int32_t shift) = 0;
  // The LBC back where it was before the test.
  virtual void Restore() {}
  // Shows the per cent done and lets pending messages run; false once the
  // user aborted.
  virtual bool Progress(std::int32_t /*percent*/) { return true; }
};

class TNaiveForecastTest {
 public:
  // The price fields per bar (0-based), 1e10 where a bar has none: the
  // models are fitted on Modeling and judged on Forecasting.
  std::vector<double> Modeling;
  std::vector<double> Forecasting;

  // Sample size: the shifts asked for, held to the bars after the LBC
  // less the horizon, and at least 0.
  static std::int32_t SampleSize(const TNaiveTestOptions& o, std::int32_t bars,
                                 std::int32_t lbc_bar);
  // The report lines. `lbc_bar` is the LBC's bar before the test.
  std::vector<std::string> Run(const TNaiveTestOptions& options, std::int32_t lbc_bar,
                               TNaiveShiftSource& shifts, TUniformRandom& random);

 private:
  struct TCounts {
    std::vector<std::int32_t> Correct, Incorrect;
    void Reset();
  };
  std::int32_t Bars() const { return static_cast<std::int32_t>(Forecasting.size()); }
  double P(std::int32_t bar) const;
  double Q(std::int32_t bar) const;
  // The bar of shift s after up to `tries` placements, nullopt for a shift
  // that gave no usable bar, and `exhausted` set when the scenario ended.
  std::optional<std::int32_t> PlaceShift(TNaiveShiftSource& shifts, std::int32_t s,
                                         std::int32_t tries, std::int32_t min_bar,
                                         std::int32_t horizon, bool& exhausted);
  void SampleLoop(const TNaiveTestOptions& o, std::int32_t first_ar, std::int32_t last_ar,
                  std::int32_t samples, TNaiveShiftSource& shifts);
  void JudgeRegression(const TNaiveTestOptions& o, std::int32_t i);
  void JudgeAutoRegression(std::int32_t first_ar, std::int32_t last_ar, std::int32_t i,
                           std::int32_t h);
  // The error of a simulated price at step j after the LBC bar i.
  void AddStepError(std::int32_t i, std::int32_t j, double sim);
  void ClearStepErrors(std::int32_t h);
  // The curves' walk: each shift placed with up to 10 tries (the LBC at
  // `min_bar` or later, the horizon inside the history) whose LBC bar has
  // a price goes to `step` with that bar; an abort or the scenario's end
  // stops it.
  void ForEachCurveShift(std::int32_t samples, std::int32_t min_bar, std::int32_t h,
                         TNaiveShiftSource& shifts, const std::function<void(std::int32_t)>& step);
  void WriteStepErrors(std::vector<std::string>& report) const;
  void RandomCurve(const TNaiveTestOptions& o, std::int32_t samples, TNaiveShiftSource& shifts,
                   TUniformRandom& random, std::vector<std::string>& report);
  void GrowthCurve(const TNaiveTestOptions& o, std::int32_t samples, TNaiveShiftSource& shifts,
                   std::vector<std::string>& report);
  void SquareCurve(const TNaiveTestOptions& o, std::int32_t samples, TNaiveShiftSource& shifts,
                   std::vector<std::string>& report);
  static void WriteOrderLines(const TCounts& counts, std::int32_t first, std::int32_t last,
                              std::vector<std::string>& report);

  TCounts regression_, autoregression_;
  std::int32_t up_ = 0, down_ = 0;
  // Per horizon step: the sum of the absolute relative errors and their count.
  std::vector<double> error_sums_;
  std::vector<std::int32_t> error_counts_;
  std::vector<double> changes_;
  TQoraDoubleList window_;
  TQoraDoubleAndDoubleList points_;
  std::vector<double> ar_work_;
};

}  // namespace pendrel
