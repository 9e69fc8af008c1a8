#pragma once
// The planetary lines optimization: every transit line of two bodies (or
// one) of 0..14 in geocentric longitude, each harmonic up to the largest
// asked for in both modes, each scale and sign, tested against the turning
// points of one or more filtered waves of the price. A line is kept when
// one of its copies touches at least "Min Touch" tops or as many bottoms
// within a relative error; the touching points become its hit records.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "models/planetary/planetary_lines.h"

namespace pendrel {

class TFindDynamic;

// One turning point of a wave. The module window has a point record of
// this name of its own.
namespace lines_optimization {
struct TPointInfo {
  std::int32_t Bar = 0;  // on the per-bar table's axis
  std::int8_t Kind = 0;  // +1 a top, -1 a bottom
  double Value = 0;      // the wave's value there
  bool operator==(const TPointInfo&) const = default;
};
}  // namespace lines_optimization
using WavePoint = lines_optimization::TPointInfo;

// The strict local extremes of a wave of one value per price bar
// (values[i - 1] for bar i; 1e10 none): a flat stretch gives none.
std::vector<WavePoint> WaveTurningPoints(const TFindDynamic& table,
                                         const std::vector<double>& wave);

struct TLinesOptimizationOptions {
  std::int32_t MaxMultiply = 5;  // "Max Multiply", 1..1000
  double Error = 0.001;          // "Error" / 100
  std::int32_t MinTouch = 3;     // "Min Touch", 1..100
  // The lowest and highest Close of the history: every line's range.
  double PriceLow = 0;
  double PriceHigh = 0;
};

struct TLinesOptimizationResult {
  std::int64_t Total = 0;
  std::int64_t Done = 0;
  bool Stopped = false;
};

class TLinesOptimization {
 public:
  TLinesOptimization(TFindDynamic& table, TLinesOptimizationOptions options,
                     std::vector<std::vector<WavePoint>> waves);

  // 120 body pairs x (2 x MaxMultiply - 1) x 9 scales x 2 signs.
  std::int64_t CountCandidates() const;
  // After each candidate; false stops the search there.
  std::function<bool(const TLinesOptimizationResult&)> Step;
  // Kept lines are appended to `out` in the order tried.
  TLinesOptimizationResult Run(std::vector<std::unique_ptr<TPlanetsLine>>& out);
  // The touch test of one computed line: its Points and HitKinds filled.
  // True when some copy is accepted.
  bool TestLine(TPlanetsLine& line);

 private:
  TFindDynamic& table_;
  TLinesOptimizationOptions options_;
  std::vector<WavePoint> points_;  // every wave's points, wave by wave
  // (copy, point) of every touch of the line under test; reused.
  std::vector<std::pair<std::int64_t, std::uint32_t>> touches_;
  std::vector<std::pair<std::int64_t, std::uint32_t>> sorted_;
  std::vector<std::size_t> starts_;
};

// "Add Checked": a clone of the line with only the copies its points hit
// enabled.
std::unique_ptr<TLineAbstract> CloneWithHitCopies(const TPlanetsLine& line);

}  // namespace pendrel
