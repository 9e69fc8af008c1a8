/*
 * Searches for planetary lines by brute force over bodies, harmonics, modes, scales and signs. Run
 * counts the candidates first, then computes them one by one and passes each to TestLine, which
 * compares its copies with the turning points merged from the waves. An accepted line moves to the
 * caller's list, while a rejected one is reused for the next candidate. TestLine works in buffers
 * kept in the object, so two lines cannot be tested at once on the same instance.
 * CloneWithHitCopies later relies on the Points that TestLine recorded.
 */
#include "models/planetary/lines_optimization.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/missing_value.h"
#include "models/planetary/best_lines.h"
#include "models/planetary/line_tables.h"

namespace pendrel {
namespace {

constexpr int kLastBody = 14;

// Calls visit for each combination until it returns false. The same settings object is changed and
// passed again, so a visitor must copy what it wants to keep. Starting b at a takes each pair
// once, a body with itself included. Mode 1 is tried from harmonic 2 on, so a largest harmonic of
// 5 gives 9 harmonic and mode pairs and 120 x 9 x 9 x 2 = 19440 candidates.
template <class Visit>
void ForEachCandidate(std::int32_t max_multiply, Visit&& visit) {
  TPlanetsLineSettings s;
  s.ChartA = s.ChartB = kChartTransit;
  s.Coordinate = kCoordinateGeo;
  s.Quantity = kQuantityPosition;
  s.DensityMode = 0;
  for (int a = 0; a <= kLastBody; ++a)
    for (int b = a; b <= kLastBody; ++b)
      for (int h = 1; h <= max_multiply; ++h)
        for (int mode = 0; mode <= (h >= 2 ? 1 : 0); ++mode)
          for (int k = 0; k < kScaleCount; ++k)
            for (int sign : {-1, 1}) {
              s.ObjectA = a;
              s.ObjectB = b;
              s.Harmonic = h;
              s.HarmonicMode = static_cast<std::uint8_t>(mode);
              s.Multiplier = ScaleMultiplier(k);
              s.ScaleIndex = k;
              s.Sign = sign;
              if (!visit(s)) return;
            }
}

}  // namespace

std::vector<WavePoint> WaveTurningPoints(const TFindDynamic& table,
                                         const std::vector<double>& wave) {
  std::vector<WavePoint> points;
  for (const LinesPoint& p : ExtractTurningPoints(table, wave, TTurningPointChoice{}))
    points.push_back(WavePoint{p.Bar, p.Kind, p.Price});
  return points;
}

// Merging the waves lets touches from different waves add up on one copy; a point present in two
// waves counts twice. The table is held by reference and must outlive this object.
TLinesOptimization::TLinesOptimization(TFindDynamic& table, TLinesOptimizationOptions options,
                                       std::vector<std::vector<WavePoint>> waves)
    : table_(table), options_(options) {
  for (const auto& wave : waves) points_.insert(points_.end(), wave.begin(), wave.end());
}

// Walks the real enumeration, so the total cannot drift from what Run visits.
std::int64_t TLinesOptimization::CountCandidates() const {
  std::int64_t total = 0;
  ForEachCandidate(options_.MaxMultiply, [&total](const TPlanetsLineSettings&) {
    ++total;
    return true;
  });
  return total;
}

// Expects a line already computed. HitKinds is emptied first, but Points is only appended to, and
// not at all when the line is rejected.
bool TLinesOptimization::TestLine(TPlanetsLine& line) {
  line.HitKinds.Clear();
  const double step = line.Step;
  // Written as a negation so that a NaN step fails too; the step is a divisor below.
  if (!(step > 0) || !std::isfinite(step)) return false;
  // The copies each point touches, found from the point's own value rather
  // than by walking every copy: a small scale lays thousands of copies.
  touches_.clear();
  for (std::uint32_t i = 0; i < points_.size(); ++i) {
    const WavePoint& p = points_[i];
    const double base = line.Values.GetValue(p.Bar);
    if (IsMissing(base)) continue;
    const double tolerance = std::abs(p.Value) * options_.Error;
    // The window is rounded outward and the exact test below decides. With base 40, step 30, value
    // 100.05 and Error 0.001, the tolerance is 0.10005 and copies 1 to 3 are tried; only copy 2,
    // at 100, passes.
    const double from = std::floor((p.Value - base - tolerance) / step);
    const double to = std::ceil((p.Value - base + tolerance) / step);
    // Limiting to the line's own copies while still in double keeps a huge quotient from reaching
    // the integer cast.
    const double first = std::max(from, static_cast<double>(line.FirstCopy));
    const double last = std::min(to, static_cast<double>(line.LastCopy));
    for (double kf = first; kf <= last; ++kf) {
      const auto k = static_cast<std::int64_t>(kf);
      if (std::abs(p.Value - (base + static_cast<double>(k) * step)) < tolerance)
        touches_.emplace_back(k, i);
    }
  }
  if (touches_.empty()) return false;
  // By copy, and within a copy in the points' order: a counting sort over
  // the copies the touches span.
  std::int64_t low = touches_.front().first, high = low;
  for (const auto& t : touches_) {
    low = std::min(low, t.first);
    high = std::max(high, t.first);
  }
  // Counts go one slot above their copy, hence the extra element, so the running sums become start
  // positions. Copies 5, 7, 5 give counts 0, 2, 0, 1 and sums 0, 2, 2, 3: copy 5 starts at 0 and
  // copy 7 at 2.
  starts_.assign(static_cast<std::size_t>(high - low) + 2, 0);
  for (const auto& t : touches_) ++starts_[static_cast<std::size_t>(t.first - low) + 1];
  for (std::size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  sorted_.resize(touches_.size());
  for (const auto& t : touches_) sorted_[starts_[static_cast<std::size_t>(t.first - low)]++] = t;
  const int m = options_.MinTouch;
  bool any = false;
  for (std::size_t at = 0; at < sorted_.size();) {
    std::size_t end = at;
    int tops = 0, bottoms = 0;
    for (; end < sorted_.size() && sorted_[end].first == sorted_[at].first; ++end)
      (points_[sorted_[end].second].Kind > 0 ? tops : bottoms)++;
    // Tops and bottoms are not added together: 2 of each do not meet a MinTouch of 3. Once either
    // kind does, the copy's points of both kinds are recorded, but HitKinds gets only the kinds
    // that reached the minimum.
    if (tops >= m || bottoms >= m) {
      any = true;
      for (std::size_t t = at; t < end; ++t) {
        const WavePoint& p = points_[sorted_[t].second];
        line.Points.push_back(
            TIntersect{static_cast<std::int32_t>(sorted_[t].first), p.Bar, p.Kind});
      }
      if (tops >= m) line.HitKinds.Add(kHitTops);
      if (bottoms >= m) line.HitKinds.Add(kHitBottoms);
    }
    at = end;
  }
  return any;
}

TLinesOptimizationResult TLinesOptimization::Run(std::vector<std::unique_ptr<TPlanetsLine>>& out) {
  TLinesOptimizationResult result;
  result.Total = CountCandidates();
  std::unique_ptr<TPlanetsLine> candidate;
  ForEachCandidate(options_.MaxMultiply, [&](const TPlanetsLineSettings& s) {
    try {
      // Empty at the start, after a line was kept and after a failure.
      if (!candidate) candidate = std::make_unique<TPlanetsLine>(&table_);
      candidate->ErrorText.clear();
      candidate->StatusText.clear();
      candidate->EnabledCopies.Clear();
      candidate->Compute(s, options_.PriceLow, options_.PriceHigh, std::nullopt);
      if (TestLine(*candidate)) out.push_back(std::move(candidate));
    } catch (const std::exception&) {
      // A line whose computation threw may be half filled, so it is not reused. The candidate
      // still counts as done.
      candidate.reset();
    }
    ++result.Done;
    if (Step && !Step(result)) {
      result.Stopped = true;
      return false;
    }
    return true;
  });
  return result;
}

std::unique_ptr<TLineAbstract> CloneWithHitCopies(const TPlanetsLine& line) {
  std::unique_ptr<TLineAbstract> clone = line.Clone();
  auto* planets = dynamic_cast<TPlanetsLine*>(clone.get());
  if (planets == nullptr) return clone;
  planets->EnabledCopies.Clear();
  for (const TIntersect& p : line.Points) {
    // Flags are numbered from the line's first copy: with FirstCopy -3, copy 2 is flag 5. Hits
    // beyond the last flag are left out.
    const std::int64_t j = p.Copy - line.FirstCopy;
    if (j >= 0 && j <= TFlagSet4096::kLast) planets->EnabledCopies.Include(static_cast<int>(j));
  }
  return clone;
}

}  // namespace pendrel
