/*
 * Works on series with one value per bar, counted from 1, where a missing value marks a bar
 * without a result. A series is filled from a history, then smoothed, differenced or combined, and
 * may be stored back in a field slot. The zigzags look for turns in a smoothed copy or in the low
 * and high series, and join them with straight legs in a result array. Work arrays come from the
 * caller and are overwritten. The last function fits weights that predict a bar's value from the
 * bars before it.
 */
#include "price/series/temp_array.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/math/angle_math.h"
#include "foundation/math/linear_solver.h"
#include "foundation/program/program_flags.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

bool Known(double v) {
  return !IsMissing(v);
}

// A simple average's window: a running sum over its known values and a
// count of the unknown ones.
struct TWindowSum {
  double sum = 0;
  std::int32_t unknown = 0;
  // Unknown values are counted instead of added, so the sum stays usable once they have left the
  // window. Leave must get exactly the values that Enter got, or sum and count drift apart.
  void Enter(double x) {
    if (Known(x)) {
      sum += x;
    } else {
      ++unknown;
    }
  }
  void Leave(double x) {
    if (Known(x)) {
      sum -= x;
    } else {
      --unknown;
    }
  }
  // The average at bar i of an n-bar window: none before the window is
  // full or while it holds an unknown value.
  double Average(std::int32_t i, std::int32_t n) const {
    return (i - n + 1 < 1 || unknown > 0) ? kMissing : sum / n;
  }
};

}  // namespace

// The capacity is also the first count. Storage has one cell more, because cell 0 is unused and
// bar i sits in cell i.
TTempArray::TTempArray(std::int32_t capacity)
    : Values(static_cast<std::size_t>(std::max(capacity, 0)) + 1, 0.0),
      count_(std::max(capacity, 0)) {}

// Storage grows but does not shrink. Cells added here are 0, while cells that were there before
// keep their old values, so callers that need a clean array fill it afterwards.
void TTempArray::SetCount(std::int32_t count) {
  count_ = std::max(count, 0);
  if (Values.size() < static_cast<std::size_t>(count_) + 1) {
    Values.resize(static_cast<std::size_t>(count_) + 1, 0.0);
  }
}

namespace {

// Calls visit(i, value) for bars 1..BarCount in order with the value of a
// FillFromField code; false, and no call, for a code it does not fill. The
// code is looked at once, so each loop reads its bars with nothing else.
template <typename Visit>
bool VisitFieldCode(const TTime_Set& history, std::uint8_t code, Visit visit) {
  const std::int32_t n = history.BarCount();
  // Codes 100 to 105 are a second way to name slots 0 to 5.
  if (code <= 15 || (code >= 100 && code <= 105)) {
    const std::size_t slot = code <= 15 ? code : code - 100u;
    for (std::int32_t i = 1; i <= n; ++i) visit(i, history.Bar(i)->Fields[slot]);
  } else if (code == 106) {
    // The mean of High, Low and Close: 12, 9 and 9 give 10. One unknown price makes the result
    // missing.
    for (std::int32_t i = 1; i <= n; ++i) {
      const auto& f = history.Bar(i)->Fields;
      visit(i, Known(f[kHigh]) && Known(f[kLow]) && Known(f[kClose])
                   ? (f[kHigh] + f[kLow] + f[kClose]) / 3
                   : kMissing);
    }
  } else if (code == 107) {
    for (std::int32_t i = 1; i <= n; ++i) {
      const auto& f = history.Bar(i)->Fields;
      visit(i, Known(f[kHigh]) && Known(f[kLow]) ? (f[kHigh] + f[kLow]) / 2 : kMissing);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

// A code that VisitFieldCode refuses changes the count but leaves the values as they were.
void TTempArray::FillFromField(const TTime_Set& history, std::uint8_t code) {
  SetCount(history.BarCount());
  VisitFieldCode(history, code, [this](std::int32_t i, double v) { (*this)[i] = v; });
}

// Averages while reading the field, so the two common kinds need no copy of the series. Other
// kinds, and codes the visitor refuses, go through FillFromField and MovingAverage; a window below
// 1 gives the plain field.
void TTempArray::FillFieldAverage(const TTime_Set& history, std::uint8_t code, std::int32_t n,
                                  std::int32_t kind) {
  const std::int32_t count = history.BarCount();
  SetCount(count);
  if (n >= 1 && kind == kAverageSimple) {
    // MovingAverage's window, in the same order; the values that leave it
    // wait in a ring instead of a copy of the whole series.
    std::vector<double> ring(static_cast<std::size_t>(std::min(n, std::max(count, 1))));
    std::size_t at = 0;
    TWindowSum window;
    if (VisitFieldCode(history, code, [&](std::int32_t i, double x) {
          window.Enter(x);
          // The cell holds the value of bar i - n and must be read before x replaces it. With n =
          // 3, bar 4 takes out bar 1 from cell 0 and then puts itself there. If n exceeds the bar
          // count nothing leaves, so the shorter ring is enough.
          if (i - n >= 1) window.Leave(ring[at]);
          ring[at] = x;
          if (++at == ring.size()) at = 0;
          (*this)[i] = window.Average(i, n);
        }))
      return;
  } else if (n >= 1 && kind == kAverageExponent) {
    TExponentialAverage average(n);
    if (VisitFieldCode(history, code, [&](std::int32_t i, double x) {
          (*this)[i] = i == 1 ? average.Start(x) : average.Next(x);
        }))
      return;
  }
  FillFromField(history, code);
  if (n < 1) return;
  TTempArray work(0);
  MovingAverage(n, kind, work);
}

void TTempArray::FillFromFieldValue(const TTime_Set& history, std::uint8_t code) {
  const std::int32_t n = history.BarCount();
  SetCount(n);
  for (std::int32_t i = 1; i <= n; ++i) (*this)[i] = history.Bar(i)->FieldValue(code);
}

void TTempArray::FillFromBarTimes(const TTime_Set& history) {
  const std::int32_t n = history.BarCount();
  SetCount(n);
  for (std::int32_t i = 1; i <= n; ++i) (*this)[i] = history.Bar(i)->Moment;
}

// Mode 0 gives changes in price, mode 1 in per cent of the bar's Close, and a higher mode leaves
// all bars missing. The last bar stays missing too, since the loop needs a following bar.
void TTempArray::FillBarChanges(const TTime_Set& history, std::uint8_t mode) {
  const std::int32_t n = history.BarCount();
  SetCount(n);
  Fill(kMissing);
  if (mode > 1) return;
  for (std::int32_t i = 1; i < n; ++i) {
    const double o = history.Bar(i)->Fields[kOpen];
    const double c = history.Bar(i)->Fields[kClose];
    const double next = history.Bar(i + 1)->Fields[kClose];
    double change = kMissing;
    // A bar with an Open of its own that differs from the Close gives Close - Open: 10 and 12 give
    // 2, or 16.7 per cent. If the Open is missing or equals the Close, the change to the next
    // Close stands in: 12, then 15, gives 3, or 25 per cent.
    if (o != c && Known(o)) {
      if (Known(c)) change = c - o;
    } else if (Known(c) && Known(next)) {
      change = next - c;
    }
    if (!Known(change)) continue;
    if (mode == 1) {
      // A zero close has no per cent change.
      if (c == 0) continue;
      change = change * 100 / c;
    }
    (*this)[i] = change;
  }
}

void TTempArray::FillTrueRanges(const TTime_Set& history, bool percent) {
  const std::int32_t n = history.BarCount();
  SetCount(n);
  Fill(kMissing);
  // The last bar is left out and stays missing.
  for (std::int32_t i = 1; i < n; ++i) (*this)[i] = history.Bar(i)->PriceChange(true, percent);
}

// Bars beyond the end of the array keep what the field held.
void TTempArray::StoreInField(TTime_Set& history, std::uint8_t slot) const {
  if (slot >= kBarFieldCount) return;
  const std::int32_t n = std::min(history.BarCount(), count_);
  for (std::int32_t i = 1; i <= n; ++i) history.Bar(i)->Fields[slot] = (*this)[i];
}

void TTempArray::Fill(double value) {
  std::fill(Values.begin() + 1, Values.begin() + 1 + count_, value);
}

void TTempArray::CopyFrom(const TTempArray& source) {
  if (&source == this) return;
  count_ = source.count_;
  const auto end = static_cast<std::size_t>(count_) + 1;
  // Cells the storage already has are overwritten and the rest appended, so
  // a fresh work array is written once rather than zeroed first.
  const std::size_t kept = std::min(Values.size(), end);
  // Cell 0 carries no value, so copying starts at 1. With 3 cells here and 5 bars in the source,
  // cells 1 and 2 are overwritten and 3 to 5 appended below.
  if (kept > 1)
    std::copy(source.Values.begin() + 1, source.Values.begin() + kept, Values.begin() + 1);
  if (Values.empty()) Values.push_back(0.0);
  if (Values.size() < end)
    Values.insert(Values.end(), source.Values.begin() + Values.size(), source.Values.begin() + end);
}

// A negative lag looks ahead. The sum is done in 64 bits so that extreme arguments cannot overflow
// before the range test.
double TTempArray::ValueAtLag(std::int32_t i, std::int32_t lag) const {
  const std::int64_t j = static_cast<std::int64_t>(i) - lag;
  if (j < 1 || j > count_) return kMissing;
  return (*this)[static_cast<std::int32_t>(j)];
}

// Passes over equal and missing values, which lets TurningPointCount see past a flat stretch.
double TTempArray::NextDifferentValue(std::int32_t i) const {
  if (i < 1 || i >= count_ || !Known((*this)[i])) return kMissing;
  const double v = (*this)[i];
  for (std::int32_t j = i + 1; j <= count_; ++j) {
    const double w = (*this)[j];
    if (Known(w) && w != v) return w;
  }
  return kMissing;
}

std::int32_t TTempArray::TurningPointCount() const {
  std::int32_t turns = 0;
  for (std::int32_t i = 2; i < count_; ++i) {
    const double before = (*this)[i - 1];
    const double here = (*this)[i];
    if (!Known(before) || !Known(here)) continue;
    const double next = NextDifferentValue(i);
    if (!Known(next)) continue;
    // The product is positive when both neighbours lie on the same side. A flat top counts once,
    // at its first bar: in 1, 3, 3, 2 bar 2 is a turn, while bar 3 equals the bar before it and
    // gives 0.
    if ((here - next) * (here - before) > 0) ++turns;
  }
  return turns;
}

// The source must be another array, because Fill wipes this one before the source is read. Values
// 5, 7, 10 with lag 1 give missing, 2, 3; a negative lag subtracts a later bar.
void TTempArray::Difference(const TTempArray& source, std::int32_t lag) {
  Fill(kMissing);
  SetCount(source.count_);
  for (std::int32_t i = 1; i <= count_; ++i) {
    const std::int64_t j = static_cast<std::int64_t>(i) - lag;
    double d = kMissing;
    if (j >= 1 && j <= count_) {
      const double a = source[i];
      const double b = source[static_cast<std::int32_t>(j)];
      if (Known(a) && Known(b)) d = a - b;
    }
    (*this)[i] = d;
  }
}

// Weights 1 and -1 give the difference of the two series. Bars that the other array lacks become
// missing, and the count stays.
void TTempArray::Combine(const TTempArray& other, double a, double b) {
  const std::int32_t n = std::min(count_, other.count_);
  for (std::int32_t i = 1; i <= count_; ++i) {
    const double x = (*this)[i];
    const double y = i <= n ? other[i] : kMissing;
    (*this)[i] = Known(x) && Known(y) ? a * x + b * y : kMissing;
  }
}

// Replaces the series by its average while reading the original values from `work`, which must
// therefore be a different array. A window below 1 or an unknown kind leaves the series as it was.
void TTempArray::MovingAverage(std::int32_t n, std::int32_t kind, TTempArray& work) {
  work.CopyFrom(*this);
  if (n < 1) return;
  const TTempArray& x = work;
  switch (kind) {
    case kAverageSimple: {
      TWindowSum window;
      for (std::int32_t i = 1; i <= count_; ++i) {
        window.Enter(x[i]);
        if (i - n >= 1) window.Leave(x[i - n]);
        (*this)[i] = window.Average(i, n);
      }
      break;
    }
    case kAverageExponent: {
      if (count_ < 1) break;
      TExponentialAverage average(n);
      // Bar 1 keeps its own value, which is also where the average starts.
      average.Start(x[1]);
      for (std::int32_t i = 2; i <= count_; ++i) (*this)[i] = average.Next(x[i]);
      break;
    }
    case kAverageSymmetric1: {
      for (std::int32_t i = 1; i <= count_; ++i) {
        double sum = 0;
        double weights = 0;
        const std::int32_t lo = std::max(1, i - n);
        const std::int32_t hi = std::min(count_, i + n);
        for (std::int32_t j = lo; j <= hi; ++j) {
          if (!Known(x[j])) continue;
          // The weight falls with distance: 1 for the bar itself, 1/2 for its neighbours, 1/3 for
          // the next. With n = 1 the middle of 10, 20, 60 becomes (5 + 20 + 30) / 2 = 27.5.
          // Dividing by the weights actually used allows for missing values and for the ends of
          // the series.
          const double w = 1.0 / (std::abs(i - j) + 1);
          sum += x[j] * w;
          weights += w;
        }
        (*this)[i] = weights > 0 ? sum / weights : kMissing;
      }
      break;
    }
    case kAverageSymmetric2: {
      TTempArray pass(count_);
      // Here n is the number of passes, each a mean over three bars. The first and last bar do not
      // change, and a missing bar with a known neighbour gets a value.
      for (std::int32_t p = 0; p < n; ++p) {
        // Each pass reads a snapshot; otherwise bar i would take in the already smoothed bar i -
        // 1.
        pass.CopyFrom(*this);
        for (std::int32_t i = 2; i < count_; ++i) {
          double sum = 0;
          int known = 0;
          for (std::int32_t j = i - 1; j <= i + 1; ++j) {
            if (Known(pass[j])) {
              sum += pass[j];
              ++known;
            }
          }
          (*this)[i] = known > 0 ? sum / known : kMissing;
        }
      }
      break;
    }
    default:
      break;
  }
}

namespace {

// A straight leg from (s, vs) to (t, vt) in bar index or in moment.
void DrawLeg(TTempArray& result, const TTempArray& moments, std::int32_t s, double vs,
             std::int32_t t, double vt) {
  // Basis 0 makes the leg straight over bar numbers, basis 1 over moments, so that a long pause
  // between bars takes its share of the slope. With another basis no leg is drawn.
  const std::uint8_t mode = Program().DetrendedZigzagBasis;
  if (mode > 1) return;
  const std::int32_t lo = std::min(s, t);
  const std::int32_t hi = std::max(s, t);
  for (std::int32_t k = lo; k <= hi; ++k) {
    if (mode == 0) {
      result[k] = LinearInterpolate(vs, vt, s, t, k);
    } else {
      result[k] = LinearInterpolate(vs, vt, moments[s], moments[t], moments[k]);
    }
  }
}

// The kind of the last accepted turn. The searches use it to make troughs and peaks alternate;
// kNone lets the first turn be either.
enum class TurnState { kNone, kAfterTrough, kAfterPeak };

// i is a trough (sign +1) or a peak (sign -1) of `x` that a later move
// beyond `factor` confirms. Values are compared after multiplying by sign so
// one routine serves both.
bool ConfirmedTurn(const TTempArray& x, std::int32_t i, int sign, double percent) {
  const std::int32_t n = x.Count();
  if (i < 2 || i >= n) return false;
  const double v = x[i];
  if (!Known(v) || !Known(x[i - 1]) || !Known(x[i + 1])) return false;
  // Strict on the left and loose on the right, so the first bar of a flat bottom or top is the
  // turn.
  if (!(sign * v < sign * x[i - 1]) || sign * v > sign * x[i + 1]) return false;
  // Rise and fall are measured by the same ratio: at 10 per cent a trough of 100 needs a value
  // above 110, and a peak of 110 one below 100.
  const double target = sign > 0 ? v * (1 + percent / 100) : v / (1 + percent / 100);
  for (std::int32_t j = i + 1; j <= n; ++j) {
    const double w = x[j];
    if (!Known(w)) continue;
    // A value beyond the candidate before confirmation means that the move was still going on, so
    // bar i is no turn.
    if (sign * w < sign * v) return false;
    // The confirming bar must itself be a local extreme on the other side, so the last bar, which
    // has no successor, cannot confirm.
    const bool moved = Known(x[j - 1]) && sign * w > sign * x[j - 1] && j < n && Known(x[j + 1]) &&
                       sign * w >= sign * x[j + 1];
    if (moved && sign * w > sign * target) return true;
  }
  return false;
}

// The index of the highest (sign +1) or lowest (-1) known value after t, the
// first of equals; 0 when none.
std::int32_t ExtremeAfter(const TTempArray& x, std::int32_t t, std::int32_t last, int sign) {
  std::int32_t best = 0;
  for (std::int32_t k = t + 1; k <= last; ++k) {
    if (!Known(x[k])) continue;
    if (best == 0 || sign * x[k] > sign * x[best]) best = k;
  }
  return best;
}

}  // namespace

// Common start of both zigzags. The result must not be this array, as it is wiped before the
// values are copied. Zero passes make `smoothed` a plain copy.
void TTempArray::StartZigzag(TTempArray& result, TSwingList* swings, TTempArray& work,
                             TTempArray& smoothed, std::int32_t passes) const {
  if (swings != nullptr) swings->Clear();
  result.SetCount(count_);
  result.Fill(kMissing);
  smoothed.CopyFrom(*this);
  smoothed.MovingAverage(passes, kAverageSymmetric2, work);
}

// Finds turns in the smoothed series but draws the legs between the original values at those bars.
// Turn mode 0 walks from leg to leg, mode 1 uses turns confirmed by a later move, and another mode
// leaves the result missing. The swing list is cleared here, and no legs are added to it.
void TTempArray::Zigzag(TTempArray& result, std::int32_t minimum_leg, TSwingList* swings,
                        TTempArray& work, TTempArray& smoothed, const TTempArray& moments,
                        std::uint8_t turn_mode, std::int32_t passes, double percent) const {
  StartZigzag(result, swings, work, smoothed, passes);
  const TTempArray& v = *this;
  const TTempArray& sm = smoothed;
  const std::int32_t n = count_;
  if (turn_mode == 0) {
    std::int32_t s = 1;
    while (s <= n && !Known(v[s])) ++s;
    while (s < n) {
      if (!Known(sm[s + 1])) break;
      const double r = sm[s];
      // Without a reversal the leg runs to the last bar.
      std::int32_t found = n;
      for (std::int32_t j = s + 1; j <= n - 1; ++j) {
        const double x = sm[j];
        // The change is taken relative to the mean of both sizes: from 100 to 110 is 10 / 105,
        // about 9.5 per cent, and does not pass a limit of 10.
        const double mean = (std::abs(r) + std::abs(x)) * 0.5;
        const bool reversal = mean > 0 && std::abs(r - x) / mean > percent / 100;
        const bool extreme = (x - sm[j - 1]) * (x - sm[j + 1]) > 0;
        if (reversal && extreme && j - s > minimum_leg) {
          found = j;
          break;
        }
        // A missing value ends the leg on the bar before it. If that bar is the start itself,
        // there is no leg and the walk stops below.
        if (!Known(v[j])) {
          found = j - 1;
          break;
        }
      }
      if (found <= s) break;
      DrawLeg(result, moments, s, v[s], found, v[found]);
      s = found;
    }
    return;
  }
  if (turn_mode != 1) return;
  TurnState state = TurnState::kNone;
  std::int32_t t = 0;
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    // After a trough only a peak is accepted, and the reverse. The first turn has no leg, as t is
    // still 0.
    if (state != TurnState::kAfterTrough && ConfirmedTurn(sm, i, 1, percent)) {
      if (t > 0) DrawLeg(result, moments, t, v[t], i, v[i]);
      state = TurnState::kAfterTrough;
      t = i;
    } else if (state != TurnState::kAfterPeak && ConfirmedTurn(sm, i, -1, percent)) {
      if (t > 0) DrawLeg(result, moments, t, v[t], i, v[i]);
      state = TurnState::kAfterPeak;
      t = i;
    }
  }
  if (t == 0) return;
  // The bars after the last confirmed turn get one more leg, to their highest or lowest smoothed
  // value, although no later move confirms that end.
  const std::int32_t last = ExtremeAfter(sm, t, n, state == TurnState::kAfterTrough ? 1 : -1);
  if (last > 0) {
    DrawLeg(result, moments, t, v[t], last, v[last]);
    t = last;
  }
  for (std::int32_t k = t + 1; k <= n; ++k) result[k] = kMissing;
}

namespace {

// A trough of the low series (sign +1) or a peak of the high series (-1)
// at i, confirmed at a later index, which is returned (0 when none).
std::int32_t ConfirmHighLow(const TTempArray& own, const TTempArray& other, const TTempArray& sm,
                            std::int32_t i, int sign, std::uint8_t wave_mode, double factor) {
  const std::int32_t n = own.Count();
  if (i < 2 || i >= n) return 0;
  const double v = own[i];
  if (!Known(v) || !Known(own[i - 1]) || !Known(own[i + 1])) return 0;
  if (!(sign * v < sign * own[i - 1]) || sign * v > sign * own[i + 1]) return 0;
  for (std::int32_t j = i + 1; j <= n; ++j) {
    if (!Known(sm[j])) continue;
    const double w = own[j];
    if (!Known(w)) continue;
    if (sign * w < sign * v) return 0;
    const bool moved = Known(own[j - 1]) && sign * w > sign * own[j - 1] && j < n &&
                       Known(own[j + 1]) && sign * w >= sign * own[j + 1];
    if (!moved) continue;
    bool far_enough = false;
    // Wave mode 0 compares the smoothed values at both bars. Otherwise the opposite series at j is
    // measured against the turn itself: with factor 1.1 a low of 100 needs a High above 110, and a
    // high of 110 a Low under 100.
    if (wave_mode == 0) {
      far_enough = Known(sm[i]) && (sign > 0 ? sm[j] > factor * sm[i] : sm[j] < sm[i] / factor);
    } else {
      const double o = other[j];
      far_enough = Known(o) && (sign > 0 ? o > factor * v : o < v / factor);
    }
    if (far_enough) return j;
  }
  return 0;
}

void RecordSwing(TSwingList* swings, const TTempArray& moments, std::int32_t s, double vs,
                 std::int32_t t, double vt) {
  if (swings == nullptr || vs == 0 || vt == 0) return;
  // Larger over smaller gives rises and falls the same measure: 100 to 125 and 125 to 100 both add
  // 1.25.
  swings->Ratios.Add(std::max(vs, vt) / std::min(vs, vt));
  const double duration = moments[t] - moments[s];
  // A leg without duration has its ratio recorded but is left out of the leg count and the total,
  // so the two can differ in number.
  if (duration != 0) {
    swings->TotalDuration += duration;
    swings->LegCount += 1;
  }
}

}  // namespace

// Like Zigzag in turn mode 1, but troughs are sought in the low series and peaks in the high
// series, with this array supplying the smoothed values. Accepted turns pass through `take`, which
// draws the leg and records the swing.
void TTempArray::ZigzagHighLow(TTempArray& result, TSwingList* swings, std::uint8_t last_leg,
                               std::uint8_t second_pass_percent, std::uint8_t wave_mode,
                               const TTempArray& low, const TTempArray& high, TTempArray& work,
                               TTempArray& smoothed, const TTempArray& moments,
                               std::uint8_t enabled, std::int32_t passes, double percent) const {
  StartZigzag(result, swings, work, smoothed, passes);
  if (enabled == 0) return;
  const TTempArray& sm = smoothed;
  const std::int32_t n = std::min({count_, low.Count(), high.Count()});
  TurnState state = TurnState::kNone;
  std::int32_t t = 0;
  // The value of the last turning point: a trough lies on the low series, a
  // peak on the high series.
  auto turn_value = [&] { return state == TurnState::kAfterTrough ? low[t] : high[t]; };
  auto take = [&](std::int32_t i, TurnState kind) {
    const double vi = kind == TurnState::kAfterTrough ? low[i] : high[i];
    if (t > 0) {
      // Read before state and t change, since turn_value depends on both.
      const double vt = turn_value();
      DrawLeg(result, moments, t, vt, i, vi);
      RecordSwing(swings, moments, t, vt, i, vi);
    }
    state = kind;
    t = i;
  };
  auto scan = [&](std::int32_t from, double f) {
    // f scales the percentage: percent 10 with f = 0.5 gives a factor of 1.05.
    const double factor = 1 + f * percent / 100;
    std::int32_t i = from;
    while (i <= n - 1) {
      std::int32_t next = i + 1;
      if (state != TurnState::kAfterTrough) {
        const std::int32_t j = ConfirmHighLow(low, high, sm, i, 1, wave_mode, factor);
        if (j > 0) {
          take(i, TurnState::kAfterTrough);
          // In wave mode 1 the search goes on at the confirming bar, so the next turn cannot lie
          // before it; in other modes it goes on at the next bar.
          if (wave_mode == 1) next = std::max(j, i + 1);
          i = next;
          // Skips the peak test, which the new state would otherwise run on the same bar.
          continue;
        }
      }
      if (state != TurnState::kAfterPeak) {
        const std::int32_t j = ConfirmHighLow(high, low, sm, i, -1, wave_mode, factor);
        if (j > 0) {
          take(i, TurnState::kAfterPeak);
          if (wave_mode == 1) next = std::max(j, i + 1);
        }
      }
      i = next;
    }
  };
  scan(1, 1.0);
  // Searches the stretch after the last turn again with a scaled limit, which can find smaller
  // turns there; at 100 the limit would be the same.
  if (second_pass_percent != 100 && t > 0) scan(t + 1, second_pass_percent / 100.0);
  // Adds one unconfirmed turn at the opposite extreme. It goes through `take`, so it counts as a
  // swing.
  if (last_leg != 0 && t > 0) {
    if (state == TurnState::kAfterPeak) {
      const std::int32_t m = ExtremeAfter(low, t, n - 1, -1);
      if (m > 0) take(m, TurnState::kAfterTrough);
    } else {
      const std::int32_t m = ExtremeAfter(high, t, n - 1, 1);
      if (m > 0) take(m, TurnState::kAfterPeak);
    }
  }
  if (t == 0) return;
  const std::int32_t m = ExtremeAfter(sm, t, n, state == TurnState::kAfterTrough ? 1 : -1);
  if (m > 0) {
    // This closing leg ends on a smoothed value, not on a Low or High, and is drawn without being
    // recorded.
    DrawLeg(result, moments, t, turn_value(), m, sm[m]);
    t = m;
  }
  for (std::int32_t k = t + 1; k <= result.Count(); ++k) result[k] = kMissing;
}

void DeriveField(TTime_Set& history, std::uint8_t slot, std::int32_t lag) {
  if (slot >= kSlotCount) return;
  // Takes the slot out of its old scale group, whose shared range would otherwise have to cover
  // the differences.
  history.Slots.ScaleGroup[slot] = 0;
  TTempArray x(history.BarCount());
  x.FillFromField(history, slot);
  TTempArray d(history.BarCount());
  d.Difference(x, lag);
  d.StoreInField(history, slot);
  // The old name is kept inside, so a second call nests it: Derive(Derive(Close,1),1). Names over
  // 50 characters lose their end.
  std::string name = "Derive(" + history.FieldNames[slot] + "," + std::to_string(lag) + ")";
  if (name.size() > 50) name.resize(50);
  history.FieldNames[slot] = name;
}

// Finds n weights that give a bar's value from the n values before it, the oldest first. The
// coefficients are written only when the system is solved; otherwise they stay as they were and
// the error code tells why.
std::int32_t PredictorCoefficients(const TTime_Set& history, std::int32_t first, std::int32_t last,
                                   std::uint8_t code, std::int32_t n,
                                   std::span<double> coefficients) {
  // More weights than the matrix has room for are refused like too few.
  if (n < 1 || n > kMaxPredictorWeights) return kLinearSystemBadSize;
  if (coefficients.size() < static_cast<std::size_t>(n)) return kLinearSystemBadSize;
  const std::int32_t count = history.BarCount();
  first = std::clamp(first, 1, std::max(count, 1));
  last = std::clamp(last, 1, std::max(count, 1));
  const auto size = static_cast<std::size_t>(n);
  std::vector<double> m(size * size, 0.0);
  std::vector<double> v(size, 0.0);
  std::vector<double> window(size + 1);
  // Each window takes n + 1 bars, the last being the value to predict. Bars 1 to 10 with n = 3
  // give k = 0 to 6; a range too short for one window leaves the system all zero.
  for (std::int32_t k = 0; k <= last - n - first; ++k) {
    const std::int32_t s = first + k;
    bool complete = true;
    for (std::int32_t j = 0; j <= n && complete; ++j) {
      const TSingle_Time_Set* bar = history.Bar(s + j);
      window[static_cast<std::size_t>(j)] = bar != nullptr ? bar->FieldValue(code) : kMissing;
      complete = Known(window[static_cast<std::size_t>(j)]);
    }
    // A window with an unknown value is dropped whole, since a partial equation would distort its
    // row.
    if (!complete) continue;
    // Many equations are folded into n rows by adding every n-th one, which keeps the system
    // square: with n = 3, windows 0, 3 and 6 are summed in row 0.
    const auto row = static_cast<std::size_t>(k % n);
    for (std::size_t j = 0; j < size; ++j) m[row * size + j] += window[j];
    v[row] += window[size];
  }
  std::vector<double> c(size, 0.0);
  const std::uint8_t error = SolveLinearSystem(n, m, v, c);
  if (error == kLinearSystemSolved) std::copy(c.begin(), c.end(), coefficients.begin());
  return error;
}

}  // namespace pendrel
