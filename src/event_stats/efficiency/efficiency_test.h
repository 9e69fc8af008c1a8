#pragma once
// The efficiency test of an event that happens at single moments: the mean
// price change at every bar offset -K..K around its occurrences (the
// profile) beside the same over random moments (the control profile), one
// trade per occurrence between two chosen offsets, the distribution of the
// occurrences' moves and the chi-square of rising against falling trades
// measured against what the testing interval lets one expect. The
// "Efficiency Test" window owns one and shows what it computes.
//
// Offsets count in bar intervals of time ("Time") or in price bars ("Price
// Bars").
#include <cstdint>
#include <string>
#include <vector>

#include "event_stats/efficiency/efficiency_core.h"

namespace pendrel {

class TFindDynamic;
class TUniformRandom;

enum class TOffsetMode { Time, PriceBars };

class TEfficiencyTest : public TEfficiencyState {
 public:
  explicit TEfficiencyTest(TFindDynamic& table);

  // Two lists of one random moment per occurrence, uniform over the
  // table's span, kept as text of width 15 with 10 decimals; drawn from
  // `random`, which the caller seeds.
  void MakeControlMoments(TUniformRandom& random);

  // The profile, the control profile and the occurrences' change series
  // over -K..K on the testing interval, and the sample size. Zeros when the
  // table has fewer than 2K slots. False when the progress callback stopped
  // it after an offset.
  bool ComputeProfile(const TOffsetProgress& progress);

  // The trade listing after a mouse release on point k (kNoOffset off the
  // points) when `released`, or for the offsets already chosen when the
  // window lists again by itself; then BuildMoveDistribution.
  void ListTrades(std::int32_t k, bool released);
  // With an entry offset chosen: the rises and falls, the moves and their
  // distribution (with a counted trade), the base shares of the testing
  // interval, the expected counts and the up/down test with its text.
  void BuildMoveDistribution();

  TOffsetMode Mode = TOffsetMode::Time;
  std::vector<std::string> ControlMoments[2];
  TOffsetArray<double> ControlProfile;
  TOffsetArray<std::int32_t> ControlCounts;
  // The occurrences inside the span and the testing interval at the last
  // offset computed.
  std::int32_t SampleSize = 0;
  std::int32_t ExpectedRises = 0;
  std::int32_t ExpectedFalls = 0;
  double BaseRiseShare = 0;  // per cent
  double BaseFallShare = 0;
  TUpDownTest UpDown;
  // UpDownTestText of the last test, form 0.
  std::string UpDownText = "...";

 private:
  // The bar price at `offset` bars from the bar nearest to `moment` and
  // that bar's moment; 1e10 outside the history.
  double BarPrice(std::int32_t offset, double moment) const;
  double BarMoment(std::int32_t offset, double moment) const;
  void ListDrag();
  void ListBarMovesByBars(std::int32_t k);

  // The first control list read back as moments, for the computation, and
  // the prices at the occurrences and at those moments ("Time" mode).
  std::vector<double> control_;
  std::vector<double> base_;
  std::vector<double> control_base_;
};

}  // namespace pendrel
