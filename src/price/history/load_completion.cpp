// The completion step after bars were loaded, cut or changed: time range,
// field ranges, bar links and per-bar statistics, the graded up/down value
// and the check of the closes for jumps; and what the bars tell about the
// trading sessions of the instrument.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_set.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

// The averaging periods and constants of the statistics (not settings).
constexpr std::int32_t kDetrendWindow = 50;
constexpr double kPayoffPointValue = 0.01;
constexpr double kVolatilityParameter = 0.15;
constexpr int kGradeLevel = 5;
constexpr double kJumpLow = 0.1, kJumpHigh = 10;
constexpr std::int32_t kMostFrequentSentinel = -1000;
// From this many bars on a thread is worth its start.
constexpr std::int32_t kParallelStatisticsBars = 50000;
// The session detection measures a day as a 36525th of a century.
constexpr double kSessionDay = 1.0 / 36525;

bool Known(double v) {
  return !IsMissing(v);
}

float Single(double v) {
  return static_cast<float>(v);
}

// A fresh array of one value per bar, every value missing.
TTempArray MissingArray(std::int32_t n) {
  TTempArray a(n);
  a.Fill(kMissing);
  return a;
}

// The per-bar columns of the statistics that are written into the bars in
// the final pass, as the bars store them.
struct StatColumns {
  explicit StatColumns(std::int32_t n)
      : size(static_cast<std::size_t>(n) + 1),
        // Left unset: each column is written at every bar before it is read.
        block(new float[kColumns * size]) {
    std::size_t next = 0;
    const auto column = [&] { return std::span<float>(block.get() + size * next++, size); };
    volatility = column();
    for (auto& c : fast) c = column();
    for (auto& c : slow) c = column();
    graded = column();
    std::fill(graded.begin(), graded.end(), kMissingSingle);
  }
  static constexpr std::size_t kColumns = 10;
  std::size_t size;
  std::unique_ptr<float[]> block;
  std::span<float> volatility;
  std::array<std::span<float>, 4> fast, slow;
  std::span<float> graded;
};

// The bar values the statistics over whole arrays start from, read in the
// one pass over the bars.
struct BarInputs {
  explicit BarInputs(std::int32_t n)
      : high(MissingArray(n)),
        low(MissingArray(n)),
        close(MissingArray(n)),
        change(MissingArray(n)) {}
  TTempArray high, low, close;
  // |signed true range in per cent of the close|.
  TTempArray change;
  // Some High or Low is NaN.
  bool unordered = false;
};

// The exponential average at bar i (from 1) of a series whose value there is
// x, as MovingAverage gives it.
double Advance(TExponentialAverage& average, std::int32_t i, double x) {
  return i == 1 ? average.Start(x) : average.Next(x);
}

// Every smoothing shares one scratch array, so a statistic does not allocate
// its own.
void SmoothInPlace(TTempArray& a, std::int32_t window, std::int32_t kind, TTempArray& work) {
  a.MovingAverage(window, kind, work);
}

TTempArray Smoothed(const TTempArray& a, std::int32_t window, std::int32_t kind, TTempArray& work) {
  TTempArray r = a;
  SmoothInPlace(r, window, kind, work);
  return r;
}

// The volatility in S2: the 12-bar average of how far each bar's true range
// (in per cent) lies from its own 12-bar average.
void Volatility(const TTempArray& x, TTempArray& work, std::span<float> out) {
  const std::int32_t n = x.Count();
  TTempArray y = Smoothed(x, 12, kAverageSimple, work);
  for (std::int32_t i = 1; i <= n; ++i)
    y[i] = Known(x[i]) && Known(y[i]) ? std::fabs(x[i] - y[i]) : kMissing;
  SmoothInPlace(y, 12, kAverageSimple, work);
  for (std::int32_t i = 1; i <= n; ++i) out[static_cast<std::size_t>(i)] = Single(y[i]);
}

// The volume against its 26-bar exponential average in S3.
class VolumeOscillator {
 public:
  void Step(std::int32_t i, TSingle_Time_Set& bar) {
    const double v = bar.Fields[kVolume];
    const double e = Advance(average_, i, v);
    bar.Stats[2] = Known(v) && Known(e) && e != 0 ? Single((v - e) / e) : kMissingSingle;
  }

 private:
  TExponentialAverage average_{26};
};

// The MACD histogram in S1, in per cent of the close: the 12-bar less the
// 26-bar exponential average of the closes, less its own 9-bar average.
// Where it has no value the bar keeps its old one.
class MacdHistogram {
 public:
  void Step(std::int32_t i, TSingle_Time_Set& bar) {
    const double c = bar.Fields[kClose];
    const double a = Advance(fast_, i, c), b = Advance(slow_, i, c);
    const double g = Advance(signal_, i, Known(a) && Known(b) ? a - b : kMissing);
    if (Known(a) && Known(b) && Known(g) && Known(c) && c != 0)
      bar.Stats[0] = Single((a - b - g) * 100 / c);
  }

 private:
  TExponentialAverage fast_{12}, slow_{26}, signal_{9};
};

// Wilder-style directional movement with exponential smoothing over four
// windows: +DI in S16..S19, -DI in S20..S23 and the 14-bar exponential
// average of the directional index of the 14-bar window (the ADX) in S4.
class DirectionalMovement {
 public:
  void Step(std::int32_t i, TSingle_Time_Set& bar) {
    constexpr int kWindows[4] = {9, 14, 20, 30};
    const double d = bar.DirectionalMove();
    const double t = bar.PriceChange(false, false);
    if (Known(d) && Known(t) && t != 0) {
      for (int w = 0; w < 4; ++w) {
        const double a = 2.0 / (kWindows[w] + 1);
        tr_[w] = (1 - a) * tr_[w] + a * t;
        const double move = tr_[w] != 0 && Known(tr_[w]) ? std::fabs(100 * d / tr_[w]) : kMissing;
        if (d > 0) {
          plus_[w] = Known(move) ? (1 - a) * plus_[w] + a * move : kMissing;
          minus_[w] = (1 - a) * minus_[w];
        } else if (d < 0) {
          minus_[w] = Known(move) ? (1 - a) * minus_[w] + a * move : kMissing;
          plus_[w] = (1 - a) * plus_[w];
        }
        bar.Stats[static_cast<std::size_t>(15 + w)] = Single(plus_[w]);
        bar.Stats[static_cast<std::size_t>(19 + w)] = Single(minus_[w]);
      }
    }
    const double sum = plus_[1] + minus_[1];
    const double dx = i >= 15 && Known(plus_[1]) && Known(minus_[1]) && sum != 0
                          ? std::fabs(plus_[1] - minus_[1]) * 100 / sum
                          : kMissing;
    bar.Stats[3] = Single(Advance(adx_, i, dx));
  }

 private:
  double tr_[4] = {}, plus_[4] = {}, minus_[4] = {};
  TExponentialAverage adx_{14};
};

// Exponential averages of the close over nine windows in S24..S32, stored as
// the bars go by. A bar without a close carries the average of the bar
// before it, so one gap does not poison every later value.
class CloseAverages {
 public:
  CloseAverages() {
    for (std::size_t w = 0; w < 9; ++w) {
      a_[w] = 2.0 / (kWindows[w] + 1);
      s_[w] = kMissing;
    }
  }
  void Step(TSingle_Time_Set& bar) {
    const double c = bar.Fields[kClose];
    for (std::size_t w = 0; w < 9; ++w) {
      if (Known(c)) s_[w] = Known(s_[w]) ? (1 - a_[w]) * s_[w] + c * a_[w] : c;
      bar.Stats[23 + w] = Single(s_[w]);
    }
  }

 private:
  static constexpr int kWindows[9] = {3, 5, 7, 9, 14, 20, 30, 40, 50};
  std::array<double, 9> a_{}, s_{};
};

// The running extremes of the blocks of bars, kept for every window.
struct BlockExtremes {
  explicit BlockExtremes(std::int32_t n)
      : high_front(static_cast<std::size_t>(n) + 1),
        high_back(high_front.size()),
        low_front(high_front.size()),
        low_back(high_front.size()) {}
  std::vector<double> high_front, high_back, low_front, low_back;
};

// The %K of every bar over `window` bars: the close within the range of the
// highest High and lowest Low of this bar and the window - 1 bars before it,
// at least half a window; as TSingle_Time_Set::Stochastic gives it. A missing
// High wins the maximum, so a gap in the data shows as no value.
//
// `ordered`: no High or Low is NaN, so any order of comparisons finds the
// same extremes; the bar's own routine takes the bar's range first and the
// earlier bars one by one back, each only where strictly beyond, so of equal
// extremes (0 and -0) the latest counts, and so do the sliding extremes.
void StochasticSeries(const TTempArray& high, const TTempArray& low, const TTempArray& close,
                      int window, bool ordered, BlockExtremes& blocks, TTempArray& k) {
  const std::int32_t n = close.Count();
  const auto percent_k = [&](std::int32_t i, double lowest, double highest) {
    const double c = close[i];
    k[i] = !Known(c) || !Known(highest) || !Known(lowest) || highest == lowest
               ? kMissing
               : (c - lowest) * 100 / (highest - lowest);
  };
  if (!ordered) {
    // Without a total order the extremes depend on the order of the
    // comparisons: compare as the bar's own routine does.
    for (std::int32_t i = 1; i <= n; ++i) {
      double lowest = low[i], highest = high[i];
      int taken = 1;
      for (std::int32_t j = i - 1; taken < window; --j, ++taken) {
        if (j < 1) {
          if (taken < window / 2) lowest = highest = kMissing;
          break;
        }
        highest = std::max(highest, high[j]);
        lowest = std::min(lowest, low[j]);
      }
      percent_k(i, lowest, highest);
    }
    return;
  }
  // Sliding extremes (van Herk, Gil and Werman): the bars in blocks of a
  // window from bar 1, each block's running extremes from its front and from
  // its back; a full window joins the back part of one block with the front
  // part of the next. Ties go to the later bar throughout.
  std::vector<double>&high_front = blocks.high_front, &high_back = blocks.high_back,
  &low_front = blocks.low_front, &low_back = blocks.low_back;
  for (std::int32_t start = 1; start <= n; start += window) {
    const std::int32_t end = std::min(n, start + window - 1);
    high_front[start] = high[start];
    low_front[start] = low[start];
    for (std::int32_t i = start + 1; i <= end; ++i) {
      high_front[i] = high_front[i - 1] <= high[i] ? high[i] : high_front[i - 1];
      low_front[i] = low[i] <= low_front[i - 1] ? low[i] : low_front[i - 1];
    }
    high_back[end] = high[end];
    low_back[end] = low[end];
    for (std::int32_t i = end - 1; i >= start; --i) {
      high_back[i] = high_back[i + 1] < high[i] ? high[i] : high_back[i + 1];
      low_back[i] = low[i] < low_back[i + 1] ? low[i] : low_back[i + 1];
    }
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t first = i - window + 1;
    if (i < window / 2) {
      percent_k(i, kMissing, kMissing);
    } else if (first < 1) {
      percent_k(i, low_front[i], high_front[i]);
    } else {
      const double hb = high_back[first], hf = high_front[i];
      const double lb = low_back[first], lf = low_front[i];
      percent_k(i, lb < lf ? lb : lf, hb > hf ? hb : hf);
    }
  }
}

void Stochastics(const BarInputs& in, TTempArray& work, StatColumns& out) {
  const std::int32_t n = in.close.Count();
  constexpr int kWindows[4] = {9, 14, 20, 30};
  TTempArray k = MissingArray(n);
  BlockExtremes blocks(n);
  for (std::size_t w = 0; w < 4; ++w) {
    StochasticSeries(in.high, in.low, in.close, kWindows[w], !in.unordered, blocks, k);
    SmoothInPlace(k, 3, kAverageSimple, work);
    for (std::int32_t i = 1; i <= n; ++i) out.fast[w][static_cast<std::size_t>(i)] = Single(k[i]);
    SmoothInPlace(k, 3, kAverageSimple, work);
    for (std::int32_t i = 1; i <= n; ++i) out.slow[w][static_cast<std::size_t>(i)] = Single(k[i]);
  }
}

double MidPrice(const TSingle_Time_Set* bar) {
  if (bar == nullptr) return kMissing;
  const double hi = bar->Fields[kHigh], lo = bar->Fields[kLow];
  return Known(hi) && Known(lo) ? (hi + lo) / 2 : kMissing;
}

// The payoff of a bar before its normalisation; 1e10 where it cannot be
// computed.
double RawPayoff(const TSingle_Time_Set& bar, const TSingle_Time_Set* prev) {
  const double m = MidPrice(&bar), pm = MidPrice(prev);
  const double s = m > pm ? 1 : -1;
  double doi = kMissing, g = kMissing;
  if (prev != nullptr && Known(bar.Fields[kOpenInt]) && Known(prev->Fields[kOpenInt])) {
    doi = std::fabs(bar.Fields[kOpenInt] - prev->Fields[kOpenInt]);
    g = std::max(bar.Fields[kOpenInt], prev->Fields[kOpenInt]);
  }
  const double volume = bar.Fields[kVolume];
  if (Known(m) && Known(pm) && Known(volume) && Known(doi) && Known(g) && g != 0)
    return (m - pm) * kPayoffPointValue * volume * (1 + s * 2 * doi / g);
  return kMissing;
}

// A value against the 50-bar exponential average of the magnitudes of the
// known values; none where either is unknown or the average is 0.
class Detrended {
 public:
  std::optional<double> Step(std::int32_t i, double x) {
    const double e = Advance(average_, i, Known(x) ? std::fabs(x) : kMissing);
    if (!(Known(e) && e != 0 && Known(x))) return std::nullopt;
    return x / e;
  }

 private:
  TExponentialAverage average_{kDetrendWindow};
};

// The payoff index in S15 and the detrended volume and open interest in S13
// and S14, which keep their old values where they have none. The raw payoff
// is of this run only: a bar where it cannot be computed must not carry the
// normalised value of an earlier run into the average.
class PayoffAndDetrending {
 public:
  void Step(std::int32_t i, TSingle_Time_Set& bar, const TSingle_Time_Set* prev) {
    if (const auto volume = volume_.Step(i, bar.Fields[kVolume])) bar.Stats[12] = Single(*volume);
    if (const auto open_int = open_int_.Step(i, bar.Fields[kOpenInt]))
      bar.Stats[13] = Single(*open_int);
    const auto payoff = payoff_.Step(i, RawPayoff(bar, prev));
    bar.Stats[14] = payoff ? Single(*payoff) : kMissingSingle;
  }

 private:
  Detrended volume_, open_int_, payoff_;
};

void NameVolatilityField() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%6.4f", kVolatilityParameter);
  std::string f = buf;
  f.erase(0, f.find_first_not_of(' '));
  SetPriceFieldName(14, "Volatility(" + f + ")", "VX(" + f + ")");
}

void GradeChanges(TQoraDoubleDistributedListCentral& distribution, const TTempArray& close,
                  std::span<float> graded) {
  const std::int32_t n = close.Count();
  distribution.Clear();
  // The change into each bar, worked out once for the list and the grading.
  std::vector<double> changes(static_cast<std::size_t>(std::max(n, 1)) + 1, kMissing);
  for (std::int32_t i = 2; i <= n; ++i) {
    const double c = close[i], pc = close[i - 1];
    changes[static_cast<std::size_t>(i)] = Known(c) && c != 0 && Known(pc) ? 1 - pc / c : kMissing;
  }
  auto change = [&changes](std::int32_t i) { return changes[static_cast<std::size_t>(i)]; };
  for (std::int32_t i = 2; i <= n; ++i)
    if (Known(change(i))) distribution.Add(change(i));
  distribution.Build(ObjectSet{kGradeLevel});
  if (n < 2) return;
  for (std::int32_t i = 2; i <= n; ++i) {
    const double r = change(i);
    if (!Known(r)) continue;
    std::int32_t bin = 0;
    double fraction = 0;
    // The edges hold singles: place the change as the list stores it.
    distribution.LocateBin(kGradeLevel, bin, static_cast<double>(Single(r)), fraction, nullptr, 0,
                           0);
    graded[static_cast<std::size_t>(i)] = static_cast<float>(bin);
  }
}

// The bar statistics in two passes over the bars: the first sets the links,
// reads what the smoothed statistics start from and works out those that
// need only the bars so far; the smoothing runs over the arrays, and the
// second pass stores the rest. Each pass over a million bar records misses
// the cache, so the load completion adds its other work to the first.
class BarStatisticsPass {
 public:
  explicit BarStatisticsPass(std::int32_t n) : n_(n), in_(n) {}

  // Bars 1..n in order, each with the bar after it (nullptr after the last).
  void Add(std::int32_t i, TSingle_Time_Set& bar, TSingle_Time_Set* next) {
    bar.Prev = prev_;
    bar.Next = next;
    const auto& f = bar.Fields;
    in_.high[i] = f[kHigh];
    in_.low[i] = f[kLow];
    if (std::isnan(f[kHigh]) || std::isnan(f[kLow])) in_.unordered = true;
    in_.close[i] = f[kClose];
    const double c = bar.PriceChange(true, true);
    if (Known(c)) in_.change[i] = std::fabs(c);
    macd_.Step(i, bar);
    volume_.Step(i, bar);
    directional_.Step(i, bar);
    payoff_.Step(i, bar, prev_);
    if (n_ > 1) averages_.Step(bar);
    prev_ = &bar;
  }

  void Finish(TTime_Set& h) {
    StatColumns out(n_);
    TTempArray work(n_);
    // The stochastics, the longest of the three, go to a thread of their own
    // on a long history; they write columns of their own.
    std::future<void> stochastics;
    if (n_ >= kParallelStatisticsBars) {
      try {
        stochastics = std::async(std::launch::async, [this, &out] {
          TTempArray own_work(n_);
          Stochastics(in_, own_work, out);
        });
      } catch (const std::system_error&) {
        // No thread to be had: they are done here.
      }
    }
    Volatility(in_.change, work, out.volatility);
    if (!stochastics.valid()) Stochastics(in_, work, out);
    NameVolatilityField();
    GradeChanges(h.Distribution, in_.close, out.graded);
    if (stochastics.valid()) stochastics.get();
    for (std::int32_t i = 1; i <= n_; ++i) {
      const auto k = static_cast<std::size_t>(i);
      TSingle_Time_Set& bar = *h.Bar(i);
      bar.Stats[1] = out.volatility[k];
      for (std::size_t w = 0; w < 4; ++w) {
        bar.Stats[4 + w] = out.fast[w][k];
        bar.Stats[8 + w] = out.slow[w][k];
      }
      bar.GradedUpDown = out.graded[k];
    }
  }

 private:
  std::int32_t n_;
  BarInputs in_;
  MacdHistogram macd_;
  VolumeOscillator volume_;
  DirectionalMovement directional_;
  PayoffAndDetrending payoff_;
  CloseAverages averages_;
  TSingle_Time_Set* prev_ = nullptr;
};

// Neighbouring closes whose ratio lies outside 0.1 ... 10; a missing close
// or a first close of 0 makes no jump.
bool IsCloseJump(double c1, double c2) {
  if (!Known(c1) || !Known(c2) || c1 == 0) return false;
  const double q = std::fabs(c2 / c1);
  return !(q >= kJumpLow && q <= kJumpHigh);
}

}  // namespace

void TTime_Set::ComputeBarStatistics() {
  const std::int32_t n = BarCount();
  if (n == 0) return;
  BarStatisticsPass pass(n);
  for (std::int32_t i = 1; i <= n; ++i)
    pass.Add(i, *bars_[static_cast<std::size_t>(i)],
             i < n ? bars_[static_cast<std::size_t>(i + 1)].get() : nullptr);
  pass.Finish(*this);
}

void TTime_Set::ReportCloseJump(std::int32_t first) {
  Warnings.clear();
  if (first < 1) return;
  const std::int32_t n = BarCount();
  auto bar_line = [this](std::int32_t i) {
    std::string text;
    FormatTime(1, false, Bar(i)->Moment, true, text);
    Warnings.push_back(text + "  Close=" + FloatToStrPoint(Bar(i)->Fields[kClose]));
  };
  Warnings.push_back("The downloaded price history is possible corruped!");
  for (std::int32_t k = std::max(1, first - 2); k <= first; ++k) bar_line(k);
  Warnings.push_back("While");
  for (std::int32_t k = first + 1; k <= std::min(n, first + 3); ++k) bar_line(k);
}

void TTime_Set::AfterLoad() {
  const std::int32_t n = BarCount();
  // One pass over the bars serves the time range, the field ranges, the
  // statistics and the search for a jump of the closes.
  TimeRangeScan times = StartTimeRange();
  TFieldRangeScan ranges(*this);
  if (n == 0) {
    Warnings.clear();
    return;
  }
  BarStatisticsPass statistics(n);
  // Every neighbouring pair, the last one included: a damaged last bar is
  // the commonest fault of a download. The first jump counts.
  std::int32_t jump = 0;
  double close_before = kMissing;
  for (std::int32_t i = 1; i <= n; ++i) {
    TSingle_Time_Set& bar = *bars_[static_cast<std::size_t>(i)];
    AddToTimeRange(times, i, bar);
    if (ranges.Widens()) ranges.Add(bar);
    statistics.Add(i, bar, i < n ? bars_[static_cast<std::size_t>(i + 1)].get() : nullptr);
    const double close = bar.Fields[kClose];
    if (jump == 0 && i > 1 && IsCloseJump(close_before, close)) jump = i - 1;
    close_before = close;
  }
  FinishTimeRange(times);
  if (ranges.Widens()) ranges.Finish();
  statistics.Finish(*this);
  ReportCloseJump(jump);
}

std::int32_t TTime_Set::DetectSessionKind(double step) const {
  const std::int32_t n = BarCount();
  if (n < 10) return -1;
  if (step > kSessionDay / 2) return 0;
  TQoraIntegerList gaps;
  for (std::int32_t k = 1; k <= n - 1; ++k)
    if (BarSession(k) != BarSession(k + 1))
      gaps.Add(static_cast<std::int32_t>(
          std::nearbyint((Bar(k + 1)->Moment - Bar(k)->Moment) * 1440 / kSessionDay)));
  if (gaps.Count() == 0) return 1;
  std::int32_t count = 0;
  const std::int32_t gap = gaps.MostFrequent(count, kMostFrequentSentinel);
  return gap > 1440 && count >= 2 ? 2 : 1;
}

std::int32_t TTime_Set::LocalMinuteOfDay(double moment) const {
  const double offset = ExchangeZone.OffsetAtUT(moment, StandardOffset);
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(moment + offset * kSessionDay / 24, year, month, day, hours, packed);
  return static_cast<std::int32_t>(std::nearbyint(60 * hours));
}

bool TTime_Set::DetectTradeTime(TTradeTime& record, double step) const {
  const std::int32_t kind = DetectSessionKind(step);
  if (kind == -1) return false;
  if (kind == 0) {
    // End-of-day bars: the session kind is all there is to derive.
    record = TradeTime;
    record.Mode = 0;
    return true;
  }
  TQoraIntegerList starts, ends;
  for (std::int32_t k = BarCount() - 1; k >= 1 && starts.Count() < 50; --k) {
    if (BarSession(k) == BarSession(k + 1)) continue;
    starts.Add(LocalMinuteOfDay(Bar(k + 1)->Moment));
    ends.Add(LocalMinuteOfDay(Bar(k)->Moment));
  }
  // Without a session change there are no hours to derive: the record stays
  // as it was rather than taking hours from an empty list.
  if (starts.Count() == 0) return false;
  std::int32_t start_count = 0, end_count = 0;
  const double open = starts.MostFrequent(start_count, kMostFrequentSentinel) / 60.0;
  const double close = ends.MostFrequent(end_count, kMostFrequentSentinel) / 60.0;
  record = TradeTime;
  record.Mode = static_cast<std::uint8_t>(kind);
  if (kind == 1) {
    record.Open = open;
    record.Close = close;
    record.Open2 = 0;
    record.Close2 = 0;
  } else {
    record.WeekOpenHour = open;
    record.WeekCloseHour = close;
  }
  return end_count >= 2;
}

std::int32_t TTime_Set::BarIndexInSession(std::int32_t k) const {
  if (k < 1 || k > BarCount() || BarSession(k) == 0) return -1;
  std::int32_t position = 0;
  for (std::int32_t j = k - 1; j >= 1 && BarSession(j) == BarSession(k); --j) ++position;
  return position;
}

void TTime_Set::CropToInterval(double t1, double t2) {
  const std::int32_t n = BarCount();
  if (n <= 1) return;
  // The bar at or before t: a moment on a bar keeps that bar, not the one
  // before it.
  auto bar_at_or_before = [this, n](double t) {
    for (std::int32_t i = 1; i <= n - 1; ++i)
      if (Bar(i)->Moment <= t && t <= Bar(i + 1)->Moment)
        return t == Bar(i + 1)->Moment ? i + 1 : i;
    return 0;
  };
  std::int32_t first = bar_at_or_before(t1);
  if (first == 0) first = 1;
  // A T2 before the first bar finds no bar and keeps nothing, which the
  // three-bar rule below turns into no change.
  const std::int32_t last = Bar(n)->Moment > t2 ? bar_at_or_before(t2) : n;
  if (last - first < 2) return;
  KeepBarRange(first, last);
}

void TTime_Set::KeepBarRange(std::int32_t first, std::int32_t last) {
  const std::int32_t n = BarCount();
  first = std::max(first, 1);
  last = std::min(last, n);
  if (last < first) return;
  const std::int32_t kept = last - first + 1;
  for (std::int32_t i = 1; i <= kept; ++i)
    std::swap(bars_[static_cast<std::size_t>(i)], bars_[static_cast<std::size_t>(first + i - 1)]);
  for (std::int32_t i = kept + 1; i <= n; ++i) bars_[static_cast<std::size_t>(i)].reset();
  bar_count_ = kept;
  AfterLoad();
}

}  // namespace pendrel
