/*
 * Computes statistics on an ordered list of X/Y pairs, edits and searches that list, and draws it
 * on a canvas. The missing-value constant marks an absent coordinate and is also the answer of
 * many functions that have no result, so callers must test for it. Statistics first reduce the
 * pairs to two parallel columns and then share common kernels, which the free functions over spans
 * reach without building a list. Another group of methods reads X and Y as the two ends of an
 * interval: these add, look up, sample and paint ranges. Drawing maps values to pixels through a
 * visible range given by the caller.
 */
#include "foundation/lists/xy_series_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/lists/pair_lists.h"
#include "foundation/lists/single_list.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/linear_solver.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

constexpr double kEmpty = kMissing;

// The comparison is exact, so a NaN coordinate passes as valid; the statistics that end in Guarded
// turn what it causes into the empty value.
bool Valid(const TDoubleAndDouble& p) {
  return p.X != kEmpty && p.Y != kEmpty;
}

// Division by zero and overflow end here as the empty value, so callers have one value to test
// instead of also checking for infinity and NaN.
double Guarded(double q) {
  return std::isfinite(q) ? q : kEmpty;
}

std::unique_ptr<TQoraDoubleList> ListOf(std::span<const double> values) {
  auto list = std::make_unique<TQoraDoubleList>();
  for (double v : values) list->Add(v);
  return list;
}

// Correlation of two columns of equal length (valid values only).
double CorrelationOf(std::uint8_t kind, std::span<const double> a, std::span<const double> b) {
  // The length comes from the first column alone and the second is indexed with it, so callers
  // must pass columns of equal length.
  const auto n = static_cast<std::int32_t>(a.size());
  // This kind compares only the end-to-end changes, so two points are enough and it must come
  // before the stricter length check. With a going 3 to 5 and b going 10 to 7 the product is -2 *
  // 3 = -6, which gives -1. If either column ends where it began there is no direction and the
  // result is empty.
  if (kind == 10) {
    if (n < 2) return kEmpty;
    const double d = (a.front() - a.back()) * (b.front() - b.back());
    return d > 0 ? 1 : d < 0 ? -1 : kEmpty;
  }
  // Two points always lie on a line, so their correlation would carry no information; three is the
  // least that does.
  if (n <= 2) return kEmpty;
  if (kind == 0 || kind == 1) {
    // The double list's Average and StdDev(0) of the columns (which hold
    // no empty value), with the same sums in the same order, in one pass
    // after the means instead of over copies of the columns.
    const auto mean = [n](std::span<const double> v) {
      double sum = 0;
      for (double x : v) sum += x;
      const double m = sum / n;
      return std::isfinite(m) ? m : kEmpty;
    };
    const double ma = mean(a), mb = mean(b);
    double c = 0, qa = 0, qb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const double da = a[i] - ma, db = b[i] - mb;
      c += da * db;
      qa += da * da;
      qb += db * db;
    }
    // Kind 1 is the covariance with divisor n, not n - 1, in line with the deviations below.
    if (kind == 1) return Guarded(c / n);
    // An overflowing deviation becomes 0, which the check after it treats like a constant column.
    const auto deviation = [n](double q) {
      const double s = std::sqrt(q / n);
      return std::isfinite(s) ? s : 0.0;
    };
    const double sa = deviation(qa), sb = deviation(qb);
    if (sa == 0 || sb == 0 || sa == kEmpty || sb == kEmpty) return kEmpty;
    // For a = 1, 2, 3 and b = 2, 4, 6 the sums are c = 4, qa = 2 and qb = 8; n * sa * sb is then 3
    // * sqrt(2/3) * sqrt(8/3) = 4, and the result is 1.
    return Guarded(c / (n * sa * sb));
  }
  switch (kind) {
    // Mean distance between the columns after each is scaled from its own range to 0..1, so 0
    // means the same shape. Columns 10, 20, 30 and 1, 3, 2 become 0, 0.5, 1 and 0, 1, 0.5, with a
    // mean gap of 1/3.
    case 4: {
      // The columns' extremes as the double list's MinMax finds them (the
      // columns hold no empty value), read in place.
      const auto [lowest_a, highest_a] = std::minmax_element(a.begin(), a.end());
      const auto [lowest_b, highest_b] = std::minmax_element(b.begin(), b.end());
      const double mina = *lowest_a, maxa = *highest_a, minb = *lowest_b, maxb = *highest_b;
      // A flat column has no width to scale by.
      if (!(maxa > mina) || !(maxb > minb)) return kEmpty;
      double sum = 0;
      for (std::int32_t i = 0; i < n; ++i)
        sum += std::fabs(LinearInterpolate(0, 1, minb, maxb, b[static_cast<std::size_t>(i)]) -
                         LinearInterpolate(0, 1, mina, maxa, a[static_cast<std::size_t>(i)]));
      return Guarded(sum / n);
    }
    // Mean gap between the columns when each is taken relative to its first value. The first gap
    // is 0 by construction, hence the divisor n - 1. Columns 10, 11, 12 and 100, 120, 110 give
    // gaps 0, 0.1, 0.1 and the result 0.1. A first value of 0 makes the sum NaN, which ends as
    // empty.
    case 5: {
      double sum = 0;
      for (std::int32_t i = 0; i < n; ++i)
        sum += std::fabs(a[static_cast<std::size_t>(i)] / a[0] -
                         b[static_cast<std::size_t>(i)] / b[0]);
      return Guarded(sum / (n - 1));
    }
    default:
      return kEmpty;
  }
}

// +1 when the reference lies nearer the column's minimum, else -1.
double PlaceSign(const std::vector<double>& column, std::uint8_t kind) {
  // The reference first: the average's call would otherwise keep the
  // extremes in memory through the whole loop below.
  const double ref = kind == 10   ? column.front()
                     : kind == 11 ? column.back()
                                  : ListOf(column)->Average();
  // The extremes as a list's MinMax takes them (empty cells skipped, the
  // same bounds when none is left); only the average needs the list.
  double lo = 1e300, hi = -1e300;
  for (double v : column) {
    if (v == TQoraDoubleList::EmptyValue) continue;
    if (v < lo) lo = v;
    if (v > hi) hi = v;
  }
  // Column 1, 9, 3 with kind 11 has the reference 3, at distance 6 from the maximum and 2 from the
  // minimum, so the sign is +1. A reference exactly in the middle counts as -1.
  return std::fabs(hi - ref) > std::fabs(lo - ref) ? 1 : -1;
}

}  // namespace

// The pairs are added in the source's current order with their tags, so a sorted list gives a
// sorted copy.
std::unique_ptr<TQoraDoubleAndDoubleList> TQoraDoubleAndDoubleList::CreateCopy(
    const TQoraDoubleAndDoubleList& source) {
  auto copy = std::make_unique<TQoraDoubleAndDoubleList>();
  for (const auto& p : source.items_.Order()) copy->Add(p->X, p->Y, p->Tag);
  return copy;
}

TDoubleAndDouble& TQoraDoubleAndDoubleList::Get(std::int32_t index) {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)];
}

const TDoubleAndDouble& TQoraDoubleAndDoubleList::Get(std::int32_t index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)];
}

void TQoraDoubleAndDoubleList::Delete(std::int32_t index) {
  CheckIndex(index);
  items_.Erase(static_cast<std::size_t>(index));
}

std::int32_t TQoraDoubleAndDoubleList::CountValid() const {
  return static_cast<std::int32_t>(std::count_if(items_.Order().begin(), items_.Order().end(),
                                                 [](const auto& p) { return Valid(*p); }));
}

// Here -1 sorts upwards and 1 downwards; other values leave the order alone. The sort moves the
// pointers in Order(), not the pairs, and being stable it keeps pairs of equal X in their previous
// order. A missing X is sorted by its numeric value.
void TQoraDoubleAndDoubleList::SortByX(std::int8_t direction) {
  if (direction == -1)
    std::stable_sort(items_.Order().begin(), items_.Order().end(),
                     [](const auto& a, const auto& b) { return a->X < b->X; });
  else if (direction == 1)
    std::stable_sort(items_.Order().begin(), items_.Order().end(),
                     [](const auto& a, const auto& b) { return a->X > b->X; });
}

// Missing values take part here like ordinary numbers. An empty list leaves each minimum at 1e26
// and each maximum at -1e26, so a minimum above its maximum tells the caller that nothing was
// found.
void TQoraDoubleAndDoubleList::MinMaxXY(double& min_x, double& max_x, double& min_y,
                                        double& max_y) const {
  min_x = min_y = 1e26;
  max_x = max_y = -1e26;
  for (const auto& p : items_.Order()) {
    min_x = std::min(min_x, p->X);
    max_x = std::max(max_x, p->X);
    min_y = std::min(min_y, p->Y);
    max_y = std::max(max_y, p->Y);
  }
}

// A pair is left out as a whole when either coordinate is missing, so a good X beside a missing Y
// does not widen the X range.
void TQoraDoubleAndDoubleList::MinMaxXYValid(double& min_x, double& max_x, double& min_y,
                                             double& max_y) const {
  min_x = min_y = 1e26;
  max_x = max_y = -1e26;
  for (const auto& p : items_.Order()) {
    if (!Valid(*p)) continue;
    min_x = std::min(min_x, p->X);
    max_x = std::max(max_x, p->X);
    min_y = std::min(min_y, p->Y);
    max_y = std::max(max_y, p->Y);
  }
}

// Merges both coordinates into one range, which suits pairs that hold the ends of intervals. The
// inverted bounds of an empty list pass through, and SpreadLogPoints relies on that.
void TQoraDoubleAndDoubleList::MinMaxAll(double& low, double& high) const {
  double min_x, max_x, min_y, max_y;
  MinMaxXY(min_x, max_x, min_y, max_y);
  low = std::min(min_x, min_y);
  high = std::max(max_x, max_y);
}

namespace {

// Per cent of the `steps` steps whose product of changes is positive among
// those where it is not 0; `product(i)` gives step i's (0 for a step that
// does not count).
template <typename Product>
double ConcordanceOf(std::size_t steps, Product product) {
  std::int32_t up = 0, down = 0;
  for (std::size_t i = 0; i < steps; ++i) {
    const double d = product(i);
    if (d > 0) ++up;
    if (d < 0) ++down;
  }
  // Steps without a change count on neither side. Products 2, -1, 0, 3 give two up and one down,
  // hence 66.7 per cent. The factor 100.0 also keeps the division out of integers.
  return up + down == 0 ? kEmpty : 100.0 * up / (up + down);
}

}  // namespace

double TQoraDoubleAndDoubleList::ConcordancePercent() const {
  const std::vector<TDoubleAndDouble*>& items = items_.Order();
  // The size is unsigned, so taking 1 from an empty list would wrap to a huge step count.
  return ConcordanceOf(items.empty() ? 0 : items.size() - 1, [&items](std::size_t i) {
    const TDoubleAndDouble &p = *items[i], &q = *items[i + 1];
    // A step that touches an incomplete pair yields 0 and drops out; the pairs on both sides of
    // the gap are not joined into a step of their own.
    return Valid(p) && Valid(q) ? (q.X - p.X) * (q.Y - p.Y) : 0.0;
  });
}

// The caller must have removed the empty values already, since they would enter the products as
// numbers. The longer column is cut to the shorter.
double ValidColumnConcordancePercent(std::span<const double> x, std::span<const double> y) {
  const std::size_t n = std::min(x.size(), y.size());
  return ConcordanceOf(n == 0 ? 0 : n - 1,
                       [x, y](std::size_t i) { return (x[i + 1] - x[i]) * (y[i + 1] - y[i]); });
}

// Both columns grow together, so equal positions still belong to the same pair after the
// incomplete ones are dropped.
void TQoraDoubleAndDoubleList::ValidColumns(std::vector<double>& a, std::vector<double>& b) const {
  a.clear();
  b.clear();
  for (const auto& p : items_.Order())
    if (Valid(*p)) {
      a.push_back(p->X);
      b.push_back(p->Y);
    }
}

double TQoraDoubleAndDoubleList::Correlation(std::uint8_t kind) const {
  std::vector<double> a, b;
  ValidColumns(a, b);
  return CorrelationOf(kind, a, b);
}

namespace {

// The pairs of two columns in which neither value is empty.
void ValidPairs(std::span<const double> x, std::span<const double> y, std::vector<double>& a,
                std::vector<double>& b) {
  const std::size_t n = std::min(x.size(), y.size());
  // The pairs are appended to whatever a and b already hold, so a caller that reuses its vectors
  // has to clear them first.
  a.reserve(n);
  b.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    if (x[i] != kEmpty && y[i] != kEmpty) {
      a.push_back(x[i]);
      b.push_back(y[i]);
    }
}

}  // namespace

double ColumnCorrelation(std::uint8_t kind, std::span<const double> x, std::span<const double> y) {
  std::vector<double> a, b;
  ValidPairs(x, y, a, b);
  return CorrelationOf(kind, a, b);
}

// Reads the columns in place instead of copying the valid pairs, so the caller must make sure that
// no empty value is in them.
double ValidColumnCorrelation(std::uint8_t kind, std::span<const double> x,
                              std::span<const double> y) {
  const std::size_t n = std::min(x.size(), y.size());
  return CorrelationOf(kind, x.first(n), y.first(n));
}

// Same quantity as kind 0 of CorrelationOf, which needs one pass for the means and another for the
// products.
double ValidColumnPearson(std::span<const double> x, std::span<const double> y) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n <= 2) return kEmpty;
  // Sums of the values less the first pair's: one pass, and the shift keeps
  // the squares from cancelling when the values are far from 0 (prices).
  const double a = x[0], b = y[0];
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double dx = x[i] - a, dy = y[i] - b;
    sx += dx;
    sy += dy;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  const auto count = static_cast<double>(n);
  // n times the variances; a constant column gives exactly 0.
  const double vx = sxx - sx * sx / count, vy = syy - sy * sy / count;
  // The negated test catches NaN as well as a variance that rounding has pushed to 0 or below.
  if (!(vx > 0) || !(vy > 0)) return kEmpty;
  // The roots are taken one by one because the product vx * vy could overflow or underflow. For x
  // = 1, 2, 4 and y = 1, 3, 5 the shifted sums give vx = 4.667, vy = 8 and a numerator of 14 - 4 *
  // 6 / 3 = 6, so the result is about 0.982.
  return Guarded((sxy - sx * sy / count) / (std::sqrt(vx) * std::sqrt(vy)));
}

// Does all the work that depends on y alone once, so that correlating many x columns with the same
// y costs only the sums over x in each call. An empty y leaves the variance at 0, and each later
// call then returns empty.
TPearsonAgainst::TPearsonAgainst(std::span<const double> y) {
  const std::size_t n = y.size();
  double sum = 0;
  for (double v : y) sum += v;
  const double mean = n > 0 ? sum / static_cast<double>(n) : 0;
  deviations_.reserve(n);
  double squares = 0;
  for (double v : y) {
    deviations_.push_back(v - mean);
    // This sum would be 0 in exact arithmetic. The remainder left by the rounded mean is kept to
    // correct the variance here and the cross sum in the call operator.
    sum_ += v - mean;
    squares += (v - mean) * (v - mean);
  }
  // n times the variance, less what the rounded mean leaves in the sum.
  variance_ = squares - sum_ * sum_ / std::max<double>(1, static_cast<double>(n));
}

double TPearsonAgainst::operator()(std::span<const double> x) const {
  const std::size_t n = std::min(x.size(), deviations_.size());
  // An x shorter than y has no result, because the stored sums cover the whole of y; of a longer x
  // only the leading values are used.
  if (n <= 2 || n != deviations_.size() || !(variance_ > 0)) return kEmpty;
  // The three sums in pairs of lanes of two values each (GCC's vector
  // extension, plain SSE2 on x86-64): four additions run side by side, so
  // a long loop waits neither on one sum's last addition nor on one value
  // at a time.
  using TLanes = double __attribute__((vector_size(16)));
  const double a = x[0];
  const TLanes shift = {a, a};
  TLanes sx0 = {}, sx1 = {}, sxx0 = {}, sxx1 = {}, sxy0 = {}, sxy1 = {};
  const double* xs = x.data();
  const double* ys = deviations_.data();
  // A column of doubles need not start on a 16-byte boundary, so the lanes are filled by memcpy
  // rather than through a cast pointer.
  const auto load = [](const double* p) {
    TLanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  std::size_t i = 0;
  // With n = 10 this loop takes values 0 to 7 in two rounds and the scalar loop below takes 8 and
  // 9. Adding in lanes changes the order of the additions, so the last digits can differ from
  // those of ValidColumnPearson.
  for (; i + 4 <= n; i += 4) {
    const TLanes dx0 = load(xs + i) - shift, dx1 = load(xs + i + 2) - shift;
    sx0 += dx0;
    sx1 += dx1;
    sxx0 += dx0 * dx0;
    sxx1 += dx1 * dx1;
    sxy0 += dx0 * load(ys + i);
    sxy1 += dx1 * load(ys + i + 2);
  }
  double tx = sx0[0] + sx0[1] + sx1[0] + sx1[1];
  double txx = sxx0[0] + sxx0[1] + sxx1[0] + sxx1[1];
  double txy = sxy0[0] + sxy0[1] + sxy1[0] + sxy1[1];
  for (; i < n; ++i) {
    const double dx = xs[i] - a;
    tx += dx;
    txx += dx * dx;
    txy += dx * ys[i];
  }
  const auto count = static_cast<double>(n);
  const double vx = txx - tx * tx / count;
  if (!(vx > 0)) return kEmpty;
  return Guarded((txy - tx * sum_ / count) / (std::sqrt(vx) * std::sqrt(variance_)));
}

namespace {

// FitStatistic over the columns of the valid pairs.
double FitOf(std::uint8_t kind, const std::vector<double>& a, const std::vector<double>& b) {
  // As in CorrelationOf, b must be as long as a; both sources of these columns append to them in
  // step.
  const std::size_t n = a.size();
  switch (kind) {
    case 0:
      return CorrelationOf(0, a, b);
    case 2: {
      const double r = CorrelationOf(0, a, b);
      return r == kEmpty ? kEmpty : r * r;
    }
    // Squared error relative to the energy of a, so a is the reference and swapping the columns
    // changes the result. For a = 3, 4 and b = 3, 5 it is 1 / 25 = 0.04.
    case 1: {
      double errors = 0, squares = 0;
      for (std::size_t i = 0; i < n; ++i) {
        errors += (a[i] - b[i]) * (a[i] - b[i]);
        squares += a[i] * a[i];
      }
      return squares == 0 ? kEmpty : Guarded(errors / squares);
    }
    // Mean absolute difference in per cent of a. Pairs with a = 0 have no percentage and are left
    // out of the divisor too: a = 10, 0, 20 and b = 11, 5, 18 give (10 + 10) / 2 = 10.
    case 7: {
      double sum = 0;
      std::int32_t count = 0;
      for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == 0) continue;
        sum += std::fabs(a[i] - b[i]) * 100 / std::fabs(a[i]);
        ++count;
      }
      return count == 0 ? kEmpty : Guarded(sum / count);
    }
    // The same percentage for the last pair only. Here a reference of 0 gives 0, while having no
    // pairs at all gives empty.
    case 71:
      if (n == 0) return kEmpty;
      if (a.back() == 0) return 0;
      return Guarded(std::fabs(a.back() - b.back()) * 100 / std::fabs(a.back()));
    case 10:
    case 11:
    case 12:
      // PlaceSign reads the first or last value of its column, so it must not see an empty one.
      // The product is 1 when both references lie near the same end of their ranges and -1
      // otherwise.
      if (n < 2) return kEmpty;
      return PlaceSign(a, kind) * PlaceSign(b, kind);
    case 13: {
      if (n < 2) return kEmpty;
      double slope_a, slope_b, intercept;
      if (!ListOf(a)->LinearTrend(slope_a, intercept) ||
          !ListOf(b)->LinearTrend(slope_b, intercept))
        return kEmpty;
      // A flat trend has no direction, so it gives no result rather than counting as falling.
      if (slope_a == 0 || slope_b == 0 || slope_a == kEmpty || slope_b == kEmpty) return kEmpty;
      return (slope_a > 0 ? 1 : -1) * (slope_b > 0 ? 1 : -1);
    }
    default:
      return kEmpty;
  }
}

}  // namespace

double TQoraDoubleAndDoubleList::FitStatistic(std::uint8_t kind) const {
  std::vector<double> a, b;
  ValidColumns(a, b);
  return FitOf(kind, a, b);
}

double ColumnFitStatistic(std::uint8_t kind, std::span<const double> x, std::span<const double> y) {
  // The valid pairs' columns are kept between calls: a back test asks for
  // hundreds of thousands of short ones.
  thread_local std::vector<double> a, b;
  // Clearing keeps the capacity but drops the previous call's pairs, which ValidPairs would
  // otherwise extend.
  a.clear();
  b.clear();
  ValidPairs(x, y, a, b);
  return FitOf(kind, a, b);
}

// Gives each sample the mean correlation of all windows that cover it, over several window sizes.
// The result is as long as the list, and samples outside first..last stay empty. Both bounds must
// be valid indexes, since the samples are read through the checked Get.
std::vector<double> TQoraDoubleAndDoubleList::LocalCorrelationValues(std::int32_t first,
                                                                     std::int32_t last,
                                                                     std::int32_t base_window,
                                                                     const ObjectSet& divisors,
                                                                     std::int32_t step) const {
  const auto count = items_.Order().size();
  // A step below 1 would never advance; such a call has no result.
  if (step < 1) return std::vector<double>(count, kEmpty);
  std::vector<double> sums(count, 0);
  std::vector<std::int32_t> counts(count, 0);
  std::vector<double> a, b;
  // Round 0 uses the base window itself and the others divide it. A base of 60 with divisors 2, 5
  // and 12 gives windows 60, 30, 12 and 5, the last of which is too small and skipped. A divisor
  // of 1 would count the base window twice.
  for (int m = 0; m <= 200; ++m) {
    std::int32_t window = base_window;
    if (m > 0) {
      if (!divisors.Contains(m)) continue;
      window = base_window / m;
    }
    if (window <= 5) continue;
    for (std::int32_t i = first; i <= last; i += step) {
      // The window is a half width: a window of 6 around sample 10 spans 4 to 16, cut at first and
      // last.
      const std::int32_t lo = std::max(first, i - window), hi = std::min(last, i + window);
      a.clear();
      b.clear();
      for (std::int32_t j = lo; j <= hi; ++j) {
        const TDoubleAndDouble& p = Get(j);
        if (!Valid(p)) continue;
        a.push_back(p.X);
        b.push_back(p.Y);
      }
      const double r = CorrelationOf(0, a, b);
      // An exact 0 is dropped like a missing result, so it does not pull the mean towards 0.
      if (r == 0 || r == kEmpty) continue;
      // The whole window receives the value, including samples whose own pair is incomplete.
      for (std::int32_t j = lo; j <= hi; ++j) {
        sums[static_cast<std::size_t>(j)] += r;
        counts[static_cast<std::size_t>(j)] += 1;
      }
    }
  }
  std::vector<double> result(count);
  for (std::size_t j = 0; j < count; ++j) result[j] = counts[j] == 0 ? kEmpty : sums[j] / counts[j];
  return result;
}

void TQoraDoubleAndDoubleList::LocalCorrelation(std::int32_t first, std::int32_t last,
                                                std::int32_t base_window, const ObjectSet& divisors,
                                                std::int32_t step, TQoraDoubleList& result) const {
  result.Clear();
  for (double v : LocalCorrelationValues(first, last, base_window, divisors, step)) result.Add(v);
}

void TQoraDoubleAndDoubleList::LocalCorrelation(std::int32_t first, std::int32_t last,
                                                std::int32_t base_window, const ObjectSet& divisors,
                                                std::int32_t step, TQoraSingleList& result) const {
  result.Clear();
  for (double v : LocalCorrelationValues(first, last, base_window, divisors, step)) result.Add(v);
}

void TQoraDoubleAndDoubleList::PredictableZones(std::int32_t lbc_index, std::int32_t last_bar_index,
                                                std::int32_t window, const ObjectSet& divisors,
                                                std::int32_t resolution,
                                                TQoraDoubleList& zones) const {
  // Clips the bounds to the list first, which the checked access in LocalCorrelationValues needs.
  // Either way zones gets one value per pair, so its indexes match those of the list.
  const std::int32_t first = std::max(lbc_index, 0);
  const std::int32_t last = std::min(last_bar_index, Count() - 1);
  if (first > last) {
    zones.Refill(Count(), kEmpty);
    return;
  }
  zones.AssignValues(LocalCorrelationValues(first, last, window, divisors, resolution));
}

std::int32_t TQoraDoubleAndDoubleList::BracketingPair(double x) const {
  const std::int32_t count = Count();
  const auto brackets = [&](std::int32_t i) {
    // The product is not positive when x lies between the two X values or on one of them,
    // whichever is larger, so falling X works as well.
    return (items_.Order()[static_cast<std::size_t>(i)]->X - x) *
               (items_.Order()[static_cast<std::size_t>(i) + 1]->X - x) <=
           0;
  };
  // A position that is no number lies in no pair (and has no guess).
  if (std::isnan(x)) return -1;
  if (count > 200 && items_.Order().back()->X > items_.Order().front()->X) {
    // On evenly sampled X the guess, moved back by a tenth of the length,
    // lands just before the pair.
    const double x0 = items_.Order().front()->X, x1 = items_.Order().back()->X;
    // For 1001 pairs with X from 0 to 1000 and x = 500 the guess is 500 - 100 = 400, and the scan
    // meets the pair at 499 after a hundred steps instead of five hundred.
    const double guess = std::nearbyint((x - x0) * (count - 1) / (x1 - x0)) - count / 10;
    // Clamping comes before the conversion because an x far outside the range would not fit the
    // integer. The upper bound is the last index that still has a successor.
    const auto k =
        static_cast<std::int32_t>(std::clamp(guess, 0.0, static_cast<double>(count - 2)));
    for (std::int32_t i = k; i <= count - 2; ++i)
      if (brackets(i)) return i;
  }
  // On unevenly spaced X the pair may lie before the guess, so a failed scan starts again from the
  // front. With fewer than two pairs the loop does not run.
  for (std::int32_t i = 0; i <= count - 2; ++i)
    if (brackets(i)) return i;
  return -1;
}

double TQoraDoubleAndDoubleList::InterpolateY(double x) const {
  const std::int32_t i = BracketingPair(x);
  if (i < 0) return kEmpty;
  const TDoubleAndDouble &p = *items_.Order()[static_cast<std::size_t>(i)],
                         &q = *items_.Order()[static_cast<std::size_t>(i) + 1];
  // Two equal X values would divide by 0, so the first pair's Y stands for both. Otherwise,
  // between (1, 10) and (3, 20), x = 2.5 gives 10 + 10 * 1.5 / 2 = 17.5.
  if (p.X == q.X) return p.Y;
  return p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X);
}

// The result is the change of Y across the pair around x, not divided by the distance in X.
double TQoraDoubleAndDoubleList::StepYAt(double x) const {
  const std::int32_t i = BracketingPair(x);
  if (i < 0) return kEmpty;
  return items_.Order()[static_cast<std::size_t>(i) + 1]->Y -
         items_.Order()[static_cast<std::size_t>(i)]->Y;
}

bool TQoraDoubleAndDoubleList::LinearRegression(double& slope, double& intercept) const {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  std::int32_t n = 0;
  for (const auto& p : items_.Order()) {
    // Only Y is tested, so X must hold a real number wherever Y does.
    if (p->Y == kEmpty) continue;
    sx += p->X;
    sy += p->Y;
    sxx += p->X * p->X;
    sxy += p->X * p->Y;
    ++n;
  }
  const double d = sxx * n - sx * sx;
  // The determinant is 0 with fewer than two pairs or when all X are equal, as no line is defined
  // then. For (1, 3), (2, 5), (3, 7) it is 14 * 3 - 6 * 6 = 6, which leads to slope 2 and
  // intercept 1.
  if (d == 0) return false;
  const double k = (sxy * n - sx * sy) / d, b = (sxx * sy - sx * sxy) / d;
  // The outputs are written only after this check, so a failed call leaves the caller's values as
  // they were.
  if (!std::isfinite(k) || !std::isfinite(b)) return false;
  slope = k;
  intercept = b;
  return true;
}

// Least squares fit of Y = a * X^2 + b * X + c through the normal equations. On failure the
// outputs stay untouched.
bool TQoraDoubleAndDoubleList::PolynomialFit(double& a, double& b, double& c) const {
  double s[5] = {0, 0, 0, 0, 0}, sy = 0, sxy = 0, sx2y = 0;
  for (const auto& p : items_.Order()) {
    if (!Valid(*p)) continue;
    double power = 1;
    // After the loop s[k] holds the sum of X to the power k, and s[0] the number of valid pairs.
    for (double& sum : s) {
      sum += power;
      power *= p->X;
    }
    sy += p->Y;
    sxy += p->X * p->Y;
    sx2y += p->X * p->X * p->Y;
  }
  // The rows run from the highest power down, in the same order as the right-hand side, which
  // makes the unknowns come out as a, b, c. Fewer than three distinct X values make this matrix
  // singular.
  std::vector<double> m = {s[4], s[3], s[2], s[3], s[2], s[1], s[2], s[1], s[0]};
  const std::vector<double> rhs = {sx2y, sxy, sy};
  std::vector<double> x(3);
  if (SolveLinearSystem(3, m, rhs, x) != kLinearSystemSolved) return false;
  a = x[0];
  b = x[1];
  c = x[2];
  return true;
}

void TQoraDoubleAndDoubleList::AddInterval(double a, double b) {
  if (a > b) std::swap(a, b);
  for (auto& p : items_.Order()) {
    // The product test includes both ends. The extensions below take X as the lower end and Y as
    // the upper: adding 3..8 to 1..5 moves Y to 8, and adding 0..2 moves X to 0.
    const bool a_in = (p->X - a) * (p->Y - a) <= 0, b_in = (p->X - b) * (p->Y - b) <= 0;
    if (a_in && b_in) return;
    if (a_in && b > p->Y) {
      p->Y = b;
      return;
    }
    if (b_in && a < p->X) {
      p->X = a;
      return;
    }
  }
  // Reached when neither end of the new interval lies in a stored one, which includes the case
  // where it encloses a stored interval completely.
  Add(a, b, 0);
}

// Finds the first pair whose interval from X to Y contains the value, ends included; it does not
// look for an equal X. Where intervals overlap, the earlier one wins.
std::int32_t TQoraDoubleAndDoubleList::IndexOfX(double value) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TDoubleAndDouble& p = *items_.Order()[static_cast<std::size_t>(i)];
    if ((p.X - value) * (p.Y - value) <= 0) return i;
  }
  return -1;
}

void TQoraDoubleAndDoubleList::SpreadLogPoints(std::int32_t n, TQoraDoubleList& target) const {
  target.Clear();
  double low, high;
  MinMaxAll(low, high);
  // Logarithmic spacing needs a positive range of some width; the first test also catches the
  // inverted bounds of an empty list.
  if (low > high || low <= 0 || high <= 0 || low == high) return;
  constexpr int kProbes = 100000;
  std::vector<std::int64_t> hits(items_.Order().size(), 0);
  std::int64_t total = 0;
  for (int i = 0; i < kProbes; ++i) {
    // The probes are spaced by a constant ratio, so the hits of an interval measure its length on
    // a log scale. In a range of 1 to 100, probe 50000 sits at 10.
    const std::int32_t k = IndexOfX(low * std::pow(high / low, static_cast<double>(i) / kProbes));
    // Probes in the gaps are left out of the total, so the n points are shared over the covered
    // part only. Intervals 1..10 and 100..1000 each get 5 of 10 points.
    if (k == -1) continue;
    ++hits[static_cast<std::size_t>(k)];
    ++total;
  }
  for (std::size_t k = 0; k < items_.Order().size(); ++k) {
    if (hits[k] <= 0) continue;
    const TDoubleAndDouble& p = *items_.Order()[k];
    // Each share is rounded by itself, so the number of points can differ slightly from n and a
    // very short interval may get none.
    const auto m = static_cast<std::int64_t>(
        std::nearbyint(static_cast<double>(hits[k]) * n / static_cast<double>(total)));
    if (m == 1) target.Add((p.X + p.Y) / 2);
    // The points include both ends and keep a constant ratio: 1..100 with m = 3 gives 1, 10, 100.
    // At least two are needed, as m - 1 is the divisor.
    for (std::int64_t j = 0; m >= 2 && j < m; ++j)
      target.Add(p.X * std::pow(p.Y / p.X, static_cast<double>(j) / static_cast<double>(m - 1)));
  }
}

namespace {

template <typename XOf>
void PaintIntervals(platform::TCanvas& canvas, TRect r, const std::vector<TDoubleAndDouble*>& items,
                    double from, double to, XOf x_of) {
  // The pen borrows the brush colour so that intervals drawn as lines match the filled ones. Only
  // the colour is put back at the end; width and style stay as set here.
  const platform::TColor saved = canvas.pen.color;
  canvas.pen.color = canvas.brush.color;
  canvas.pen.width = 1;
  canvas.pen.style = platform::PenStyle::Solid;
  NormalizeRect(r);
  const auto inside = [](double lo, double hi, double v) { return (lo - v) * (hi - v) <= 0; };
  for (const auto& p : items) {
    // An interval is visible when it contains an end of the view or the view contains one of its
    // ends. The second half is needed for intervals lying wholly inside the view.
    if (!(inside(p->X, p->Y, from) || inside(p->X, p->Y, to) || inside(from, to, p->X) ||
          inside(from, to, p->Y)))
      continue;
    const std::int32_t x1 = EnsureRangeInt(x_of(p->X), r.Right, r.Left);
    const std::int32_t x2 = EnsureRangeInt(x_of(p->Y), r.Right, r.Left);
    // Intervals narrower than a pixel have no area to fill, so a vertical line keeps them visible.
    if (x1 != x2) {
      canvas.FillRect(x1, r.Top, x2, r.Bottom);
    } else {
      canvas.MoveTo(x1, r.Bottom);
      canvas.LineTo(x1, r.Top);
    }
  }
  canvas.pen.color = saved;
}

}  // namespace

void TQoraDoubleAndDoubleList::DrawIntervals(platform::TCanvas& canvas, const TRect& r, double from,
                                             double to) const {
  TRect n = r;
  NormalizeRect(n);
  // Each end is clamped to the visible range before it is mapped: the pixel
  // mapping falls back to the left edge for a value too far out to map.
  const double lo = std::min(from, to), hi = std::max(from, to);
  // The bounds of std::clamp must be in order, hence lo and hi, while from and to go to the
  // mapping as given so that a reversed axis keeps its direction.
  PaintIntervals(canvas, r, items_.Order(), from, to, [&](double v) {
    return ValueToPixel(n.Left, n.Right, from, to, std::clamp(v, lo, hi));
  });
}

void TQoraDoubleAndDoubleList::DrawIntervalsLog(platform::TCanvas& canvas, const TRect& r,
                                                double from, double to) const {
  TRect n = r;
  NormalizeRect(n);
  // Position follows the ratio of logarithms: in a view from 1 to 100, the value 10 lands halfway
  // across.
  PaintIntervals(canvas, r, items_.Order(), from, to, [&](double v) {
    const double x =
        n.Left + std::nearbyint((n.Right - n.Left) * std::log(v / from) / std::log(to / from));
    // A value or range that has no logarithm lands on the left edge.
    if (!std::isfinite(x)) return n.Left;
    // Limits the value to what a 32-bit integer can hold before the conversion; PaintIntervals
    // then brings it inside the rectangle.
    return static_cast<std::int32_t>(std::clamp(x, -2e9, 2e9));
  });
}

void TQoraDoubleAndDoubleList::DrawPolyline(platform::TCanvas& canvas, const TRect& r,
                                            double x_from, double x_to, bool box, double y_from,
                                            double y_to, const std::uint32_t* color_from,
                                            const std::uint32_t* color_to) const {
  std::vector<const TDoubleAndDouble*> points;
  for (const auto& p : items_.Order()) {
    // Filtered points are dropped before any drawing, so the line runs straight from the last
    // point kept to the next one.
    if (p->X < x_from || p->X > x_to) continue;
    if (box && (p->Y < y_from || p->Y > y_to)) continue;
    points.push_back(p);
  }
  // Without a box the Y range is fitted to the points left in the X range, so the visible part
  // fills the height and the passed Y bounds are ignored.
  if (!box) {
    y_from = 1e26;
    y_to = -1e26;
    for (const TDoubleAndDouble* p : points) {
      y_from = std::min(y_from, p->Y);
      y_to = std::max(y_to, p->Y);
    }
  }
  // Converting before the subtraction gives -1 for no points, where the unsigned size would wrap.
  const auto last = static_cast<double>(points.size()) - 1;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const std::int32_t x = ValueToPixel(r.Left, r.Right, x_from, x_to, points[k]->X);
    // Bottom comes first because pixel rows grow downwards while Y grows upwards.
    const std::int32_t y = ValueToPixel(r.Bottom, r.Top, y_from, y_to, points[k]->Y);
    // When a start colour is given, the end colour must be given too. Colour follows the point's
    // position in the sequence, not its X, and each segment takes the colour of the point where it
    // ends.
    if (color_from)
      canvas.pen.color = ColorByValue(*color_from, *color_to, 0, last, static_cast<double>(k));
    if (k == 0)
      canvas.MoveTo(x, y);
    else
      canvas.LineTo(x, y);
  }
}

void TQoraDoubleAndDoubleList::DrawXY(platform::TCanvas& canvas, const TRect& r, double x_from,
                                      double x_to) const {
  DrawPolyline(canvas, r, x_from, x_to, false, 0, 0, nullptr, nullptr);
}

void TQoraDoubleAndDoubleList::DrawXYGradient(platform::TCanvas& canvas, const TRect& r,
                                              double x_from, double x_to, std::uint32_t color_from,
                                              std::uint32_t color_to) const {
  DrawPolyline(canvas, r, x_from, x_to, false, 0, 0, &color_from, &color_to);
}

void TQoraDoubleAndDoubleList::DrawXYInBox(platform::TCanvas& canvas, const TRect& r, double x_from,
                                           double x_to, double y_from, double y_to) const {
  DrawPolyline(canvas, r, x_from, x_to, true, y_from, y_to, nullptr, nullptr);
}

void TQoraDoubleAndDoubleList::DrawPoints(platform::TCanvas& canvas, const TRect& r, double x_from,
                                          double x_to, double y_from, double y_to,
                                          std::int32_t radius, std::int32_t color) const {
  canvas.pen.width = 1;
  if (color != -1) canvas.pen.color = static_cast<platform::TColor>(color);
  for (const auto& p : items_.Order()) {
    // A tag of -1 hides the pair, even when one colour is given for all points.
    if (p->X < x_from || p->X > x_to || p->Y < y_from || p->Y > y_to || p->Tag == -1) continue;
    const std::int32_t x = ValueToPixel(r.Left, r.Right, x_from, x_to, p->X);
    const std::int32_t y = ValueToPixel(r.Bottom, r.Top, y_from, y_to, p->Y);
    // A colour of -1 means that each pair is drawn in the colour held in its tag.
    const auto own = static_cast<platform::TColor>(color == -1 ? p->Tag : color);
    if (radius == 0) {
      canvas.SetPixel(x, y, own);
    } else {
      canvas.pen.color = own;
      canvas.Ellipse(x - radius, y - radius, x + radius, y + radius);
    }
  }
}

void MinMaxOfLists(std::span<const TQoraDoubleList* const> lists, std::int32_t first,
                   std::int32_t last, double& low, double& high) {
  low = 1e23;
  high = -1e23;
  for (const TQoraDoubleList* list : lists) {
    if (!list) continue;
    double mn, mx;
    // With first at -1 the whole of each list is used and last is ignored.
    if (first == -1)
      list->MinMaxInRange(mn, mx, kEmpty, 0, list->Count() - 1);
    else
      list->MinMaxInRange(mn, mx, kEmpty, first, last);
    // A list that is flat or has no values in the range does not take part. If that holds for all
    // lists, low stays above high, which callers can test for.
    if (!(mx > mn)) continue;
    low = std::min(low, mn);
    high = std::max(high, mx);
  }
}

void MinMaxOfListsWithMargins(std::span<const TQoraDoubleList* const> lists, std::int32_t first,
                              std::int32_t last, double& low, double& high, double top_pct,
                              double bottom_pct) {
  MinMaxOfLists(lists, first, last, low, high);
  if (high > low) {
    // The width is taken before either bound moves, so both margins are per cent of the original
    // range: 100..200 with 5 below and 10 above becomes 95..210.
    const double d = high - low;
    low -= d * bottom_pct / 100;
    high += d * top_pct / 100;
  }
}

}  // namespace pendrel
