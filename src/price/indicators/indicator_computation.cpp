// Indicator settings turned into series: into a free field slot 7..15 of a
// price history (named and shown) or into a caller's work array.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/chart/name_tables.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/price_index_kinds.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/indicators/zigzag_series.h"
#include "price/series/field_ranges.h"
#include "price/series/temp_array.h"
#include "price/source/data_source.h"

namespace pendrel {
namespace {

constexpr std::int32_t kFirstIndicatorSlot = 7;
constexpr std::int32_t kLastIndicatorSlot = 15;
constexpr std::size_t kFieldNameLength = 50;

bool Known(double v) {
  return !IsMissing(v);
}

std::uint8_t StandardScaleGroup(std::int32_t code) {
  if ((code >= 0 && code <= 3) || (code >= 10 && code <= 13)) return 1;
  if (code == 6 || (code >= 28 && code <= 36) || (code >= 41 && code <= 44) ||
      (code >= 49 && code <= 56))
    return 100;
  return 0;
}

// A field code read from a profile may lie outside the name table; such a
// code gets no text rather than a read past the table.
std::string SlotName(const TTime_Set& history, std::int32_t field) {
  if (field < 0 || field >= kSlotCount) return {};
  return history.FieldNames[static_cast<std::size_t>(field)];
}

std::string Number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%f", v);
  return buf;
}

std::string MethodSuffix(std::int32_t method) {
  static const char* const kSuffixes[] = {"", ",Exp", ",Sym1", ",Sym2"};
  if (method < 0 || method > 3) return {};
  return kSuffixes[method];
}

// The RSI of the closes into r (sized to the bars): at each bar the rises
// and the falls of the last `period` known changes, no value unless the
// bar's close is known, more than half the changes are known and something
// fell.
void Rsi(const TTime_Set& h, std::int32_t period, TTempArray& r) {
  const std::int32_t n = h.BarCount();
  // Without a step no sum has a fall to divide by; and a bar has at most
  // n - 1 known changes before it, so a period of twice that or more gives
  // no bar a value (without it a period from a damaged settings file would
  // sum the whole history at every bar).
  if (period < 1 || period / 2 >= n - 1) {
    r.Fill(kMissing);
    return;
  }
  // Bar i sums the changes into bars i, i - 1, ... i - period + 1, in that
  // order. A block of bars takes each step together, so the sums of
  // neighbouring bars run side by side instead of one after the other.
  constexpr std::int32_t kBlock = 256;
  // A change into bar 1 or before is never known, so it adds 0 at the end
  // of every sum: the terms past the history's length change nothing and
  // a period longer than the history costs no more than the history.
  const std::int32_t terms = std::min(period, n);
  // The closes of the bars the block reads, from bar start - terms - 1 on;
  // 1e10 outside the history, so a change that reaches outside is unknown.
  // The last terms + 2 of them are the first of the next block.
  const auto overlap = static_cast<std::size_t>(terms) + 2;
  std::vector<double> close(kBlock + overlap, kMissing);
  const auto read_closes = [&h, &close](std::size_t from, std::int32_t bar) {
    double* const to = close.data();
    for (std::size_t at = from, size = close.size(); at < size; ++at, ++bar) {
      const TSingle_Time_Set* record = h.Bar(bar);
      to[at] = record != nullptr ? record->Fields[kClose] : kMissing;
    }
  };
  // The rise and the fall into each bar from start - terms + 1 on, 0 where
  // the change is not known (which leaves a sum as it is, and pads the last
  // block); entry at belongs to close[at + 2].
  std::vector<double> rise(close.size() - 2), fall(close.size() - 2);
  // -1 (all bits set, as a vector comparison gives it) where the change
  // into close[at] is known, else 0; entry 0 stays 0.
  std::vector<std::int64_t> known(close.size());
  // The value of each bar of the block, 1e10 where its close is unknown or
  // nothing fell; whether enough changes are known is left to the count.
  std::vector<double> strength(kBlock);
  using Pair = double __attribute__((vector_size(16)));
  const Pair limit = {kMissing, kMissing}, zero = {}, one = {1, 1}, hundred = {100, 100},
             missing = {kMissing, kMissing};
  // Lanes as bits: the masks of comparisons are combined and applied in
  // this form, which the compiler keeps in vector registers (as 64-bit
  // lanes it works each mask out lane by lane).
  using Bits = std::int32_t __attribute__((vector_size(16)));
  const auto bits = [](auto lanes) {
    Bits b;
    static_assert(sizeof b == sizeof lanes);
    std::memcpy(&b, &lanes, sizeof b);
    return b;
  };
  const auto pair = [](Bits b) {
    Pair p;
    std::memcpy(&p, &b, sizeof p);
    return p;
  };
  const auto load_at = [](const double* x) {
    Pair p;
    std::memcpy(&p, x, sizeof p);
    return p;
  };
  const auto store = [](auto& x, std::size_t at, auto p) {
    std::memcpy(x.data() + at, &p, sizeof p);
  };
  // The count of known changes is a whole number: a running count is exact.
  std::int64_t count = 0;
  const std::int64_t half = period / 2;
  read_closes(0, 1 - terms - 1);
  for (std::int32_t start = 1; start <= n; start += kBlock) {
    if (start > 1) {
      std::copy(close.end() - static_cast<std::ptrdiff_t>(overlap), close.end(), close.begin());
      read_closes(overlap, start - terms - 1 + static_cast<std::int32_t>(overlap));
    }
    // Two changes at a time, by masks: a rise and a fall follow the sign of
    // the price's moves, which no branch predicts.
    known[1] = Known(close[0]) && Known(close[1]) ? -1 : 0;
    std::size_t at = 0;
    for (; at + 2 <= rise.size(); at += 2) {
      const Pair before = load_at(close.data() + at + 1), after = load_at(close.data() + at + 2);
      const Bits known_lanes = ~(bits(before >= limit) | bits(after >= limit));
      const Pair d = pair(bits(after - before) & known_lanes);
      store(rise, at, d < zero ? zero : d);
      store(fall, at, zero < d ? zero : d);
      store(known, at + 2, known_lanes);
    }
    for (; at < rise.size(); ++at) {
      const bool change_known = Known(close[at + 1]) && Known(close[at + 2]);
      const double d = change_known ? close[at + 2] - close[at + 1] : 0.0;
      rise[at] = std::max(d, 0.0);
      fall[at] = std::min(d, 0.0);
      known[at + 2] = change_known ? -1 : 0;
    }
    // Eight neighbouring sums at a time stay in registers, two to a
    // register, through all the steps instead of going to memory after each;
    // each lane adds exactly as a plain double does. Bar start + b's close
    // sits at b + terms + 1.
    for (std::size_t b = 0; b < strength.size(); b += 8) {
      Pair u0{}, u1{}, u2{}, u3{}, v0{}, v1{}, v2{}, v3{};
      // A sum reads the change that its neighbour two bars on read two
      // steps before; told the step between them is constant, the compiler
      // keeps those values for later in registers it does not have and
      // spills them, which costs more than reading them again.
      std::size_t two = 2;
      asm("" : "+r"(two));
      const double* up_from = rise.data() + b + terms - 1;
      const double* down_from = fall.data() + b + terms - 1;
      for (std::int32_t j = 0; j < terms; ++j, --up_from, --down_from) {
        u0 += load_at(up_from);
        u1 += load_at(up_from + two);
        u2 += load_at(up_from + 2 * two);
        u3 += load_at(up_from + 3 * two);
        v0 -= load_at(down_from);
        v1 -= load_at(down_from + two);
        v2 -= load_at(down_from + 2 * two);
        v3 -= load_at(down_from + 3 * two);
      }
      // Two divisions at a time.
      const Pair ups[] = {u0, u1, u2, u3}, downs[] = {v0, v1, v2, v3};
      for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t bar = b + 2 * k;
        const Pair value = hundred - hundred / (ups[k] / downs[k] + one);
        const Pair own = load_at(close.data() + bar + static_cast<std::size_t>(terms) + 1);
        const Bits drop = bits(own >= limit) | bits(downs[k] == zero);
        store(strength, bar, pair((bits(value) & ~drop) | (bits(missing) & drop)));
      }
    }
    // The change that leaves the count is the one into bar i - period, which
    // lies before the history when the period is longer than the history.
    const std::int32_t end = std::min(n, start + kBlock - 1);
    const bool leaves = period == terms;
    const auto leaving = static_cast<std::size_t>(leaves ? period : 0);
    for (std::int32_t i = start; i <= end; ++i) {
      // The bar records the next block reads are asked for while this one
      // finishes, so the memory is busy while the arithmetic runs.
      if (const TSingle_Time_Set* bar = h.Bar(i + kBlock + 1))
        __builtin_prefetch(&bar->Fields[kClose]);
      const auto b = static_cast<std::size_t>(i - start);
      const std::size_t own = b + static_cast<std::size_t>(terms) + 1;
      count -= known[own] - (leaves ? known[own - leaving] : 0);
      r[i] = count > half ? strength[b] : kMissing;
    }
  }
}

// The MACD histogram of the closes in `r`, in place: the 12-bar less the
// 26-bar exponential average (no value where either has none), less its own
// 9-bar exponential average (the same rule). The three averages advance
// together, so the closes are read once instead of through copies and whole
// passes per step; each value is the one MovingAverage and Combine give.
// The closes are read from the bars first, in a pass of their own: the
// averages are a chain of dependent steps, and the bars' memory is read
// fastest by a loop that does nothing else.
void MacdHistogram(TTempArray& r) {
  const std::int32_t n = r.Count();
  if (n < 1) return;
  TExponentialAverage fast(12), slow(26), signal(9);
  const auto difference = [](double x, double y) {
    return Known(x) && Known(y) ? x - y : kMissing;
  };
  double line = difference(fast.Start(r[1]), slow.Start(r[1]));
  r[1] = difference(line, signal.Start(line));
  for (std::int32_t i = 2; i <= n; ++i) {
    line = difference(fast.Next(r[i]), slow.Next(r[i]));
    r[i] = difference(line, signal.Next(line));
  }
}

// Whether the kind writes every value of its series itself, so the series
// array need not be cleared first.
bool WritesEverySeriesValue(const TIndicatorSettings& settings) {
  switch (settings.Kind()) {
    case kIndexMovingAverage: {
      const auto code = static_cast<std::uint8_t>(settings.MaField());
      return code <= 15 || (code >= 100 && code <= 107);
    }
    case kIndexMacd:
    case kIndexRsi:
      return true;
    default:
      return false;
  }
}

// The kinds built on moving averages of a field: the average itself, the
// oscillators, MACD and the smoothed momentum.
// False for a kind of another family.
bool ComputeAverageKind(TTime_Set& history, const TIndicatorSettings& settings, bool slot_mode,
                        std::size_t slot, TTempArray& r, TTempArray& a, TTempArray& b,
                        TTempArray& c) {
  const std::int32_t n = history.BarCount();
  switch (settings.Kind()) {
    case kIndexMovingAverage:
      r.FillFieldAverage(history, static_cast<std::uint8_t>(settings.MaField()),
                         settings.MaWindow(), settings.MaMethod());
      if (slot_mode) history.Slots.ScaleGroup[slot] = settings.MaField() < 4 ? 1 : 0;
      break;
    case kIndexOscillator:
      r.FillFromField(history, static_cast<std::uint8_t>(settings.OscField()));
      b.CopyFrom(r);
      r.MovingAverage(settings.OscWindow(), settings.OscMethod(), c);
      for (std::int32_t i = 1; i <= n; ++i)
        if (Known(b[i]) && Known(r[i])) r[i] = b[i] - r[i];
      if (slot_mode) history.Slots.ScaleGroup[slot] = 0;
      break;
    case kIndexRelativeOscillator: {
      TTempArray work(n);
      const auto code = static_cast<std::uint8_t>(settings.RpoField() + 100);
      a.FillFromField(history, code);
      b.FillFromField(history, code);
      c.FillFromField(history, code);
      a.MovingAverage(settings.RpoWindow1(),
                      settings.RpoWindow1() <= 3 ? settings.RpoMethod() : kAverageSymmetric1, work);
      b.MovingAverage(settings.RpoWindow2(), settings.RpoMethod(), work);
      c.MovingAverage(settings.RpoWindow3(), settings.RpoMethod(), work);
      const bool relative = settings.RpoWindow3() != 0;
      r.Fill(kMissing);
      for (std::int32_t i = 1; i <= n; ++i) {
        if (!Known(a[i]) || !Known(b[i])) continue;
        if (relative && (!Known(c[i]) || c[i] == 0)) continue;
        r[i] = relative ? (a[i] - b[i]) * 100 / std::fabs(c[i]) : a[i] - b[i];
      }
      if (slot_mode) {
        history.Slots.LineWidth[slot] = 1;
        history.Slots.ScaleGroup[slot] = 0;
      }
      break;
    }
    case kIndexMacd:
      r.FillFromField(history, kClose);
      MacdHistogram(r);
      if (slot_mode) history.Slots.ScaleGroup[slot] = 0;
      break;
    case kIndexSmoothMomentum: {
      TTempArray work(n);
      a.FillFromField(history, static_cast<std::uint8_t>(settings.SmField() + 100));
      if (settings.SmWindow() != 0) a.MovingAverage(settings.SmWindow(), settings.SmMethod(), work);
      r.Fill(kMissing);
      for (std::int32_t i = 1; i <= n; ++i) {
        const double back = a.ValueAtLag(i, settings.SmLag());
        if (Known(a[i]) && Known(back) && a[i] != 0) r[i] = (a[i] - back) * 100 / a[i];
      }
      if (slot_mode) history.Slots.ScaleGroup[slot] = 0;
      break;
    }
    default:
      return false;
  }
  return true;
}

// The kinds that follow the swings of the bars: the zigzag, the change
// within the session, the big changes and the Hurst exponent.
// False for a kind of another family.
bool ComputeSwingKind(TTime_Set& history, const TIndicatorSettings& settings, bool slot_mode,
                      std::size_t slot, TTempArray& r, TTempArray& a) {
  const std::int32_t n = history.BarCount();
  switch (settings.Kind()) {
    case kIndexZigzag: {
      ZigzagSeries(history, settings, r, nullptr);
      const std::int32_t form = settings.ZigForm();
      if (slot_mode) {
        if (form >= 1 && form <= 10) {
          history.Slots.ScaleGroup[slot] = 0;
          history.FieldMin[slot] = -1;
          history.FieldMax[slot] = 1;
        } else {
          history.Slots.ScaleGroup[slot] = 1;
          history.FieldMin[slot] = history.FieldMin[kClose];
          history.FieldMax[slot] = history.FieldMax[kClose];
        }
      }
      break;
    }
    case kIndexIntradayChange: {
      r.Fill(kMissing);
      std::int32_t last_session = 0;
      double reference = kMissing;
      for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t session = history.BarSession(i);
        if (session == 0) continue;
        const double close = history.Bar(i)->Fields[kClose];
        if (session != last_session) {
          reference = close;
          last_session = session;
        }
        if (Known(close) && Known(reference)) r[i] = close - reference;
      }
      if (slot_mode) history.Slots.ScaleGroup[slot] = 0;
      break;
    }
    case kIndexBigChanges:
      a.FillBarChanges(history, settings.BigInPercent() == 1 ? 1 : 0);
      r.Fill(kMissing);
      for (std::int32_t i = 1; i <= n - 1; ++i)
        r[i] = !Known(a[i]) || std::fabs(a[i]) < settings.BigMinChange() ? 0 : a[i] > 0 ? 1 : -1;
      if (slot_mode) history.Slots.ScaleGroup[slot] = 0;
      break;
    case kIndexHurst:
      for (std::int32_t i = 1; i <= n; ++i)
        r[i] = history.Bar(i)->HurstExponent(settings.HurstWindow());
      if (slot_mode) history.Slots.ScaleGroup[slot] = 0;
      break;
    default:
      return false;
  }
  return true;
}

// The kinds that measure how strongly prices move: volatility, RSI, ADX.
// False for a kind of another family.
bool ComputeStrengthKind(TTime_Set& history, const TIndicatorSettings& settings, bool slot_mode,
                         std::size_t slot, TTempArray& r, TTempArray& a, TTempArray& b) {
  const std::int32_t n = history.BarCount();
  switch (settings.Kind()) {
    case kIndexVolatility: {
      r.Fill(kMissing);
      // round(2 / alpha - 1) has no window for an alpha of 0 or less, which
      // only a damaged settings file can hold: no value then.
      if (!(settings.VolAlpha() > 0) || 2 / settings.VolAlpha() - 1 > 1e9) break;
      const auto window = static_cast<std::int32_t>(std::lround(2 / settings.VolAlpha() - 1));
      TTempArray work(n);
      if (settings.VolKind() == 0)
        a.FillTrueRanges(history, true);
      else
        a.FillBarChanges(history, 1);
      for (std::int32_t i = 1; i <= n; ++i)
        if (Known(a[i])) a[i] = std::fabs(a[i]);
      b.CopyFrom(a);
      b.MovingAverage(window, settings.VolMethod(), work);
      for (std::int32_t i = 1; i <= n; ++i)
        a[i] = Known(a[i]) && Known(b[i]) ? std::sqrt((a[i] - b[i]) * (a[i] - b[i])) : kMissing;
      a.MovingAverage(window, settings.VolMethod(), work);
      for (std::int32_t i = 1; i <= n; ++i)
        if (Known(a[i]) && a[i] < settings.VolThreshold()) a[i] = 0;
      r.CopyFrom(a);
      if (slot_mode) history.Slots.ScaleGroup[slot] = 0;
      break;
    }
    case kIndexRsi:
      Rsi(history, settings.RsiPeriod(), r);
      if (slot_mode) history.Slots.ScaleGroup[slot] = 100;
      break;
    case kIndexAdx: {
      const std::int32_t p = settings.AdxPeriod();
      const double alpha = 2.0 / (p + 1);
      double atr = 0, plus = 0, minus = 0;
      r.Fill(kMissing);
      for (std::int32_t i = 1; i <= n; ++i) {
        const TSingle_Time_Set& bar = *history.Bar(i);
        const double dm = bar.DirectionalMove(), tr = bar.PriceChange(false, false);
        if (Known(dm) && Known(tr) && tr != 0) {
          atr = (1 - alpha) * atr + alpha * tr;
          if (atr != 0 && dm > 0) {
            plus = alpha * std::fabs(100 * dm / atr) + (1 - alpha) * plus;
            minus = (1 - alpha) * minus;
          } else if (atr != 0 && dm < 0) {
            minus = alpha * std::fabs(100 * dm / atr) + (1 - alpha) * minus;
            plus = (1 - alpha) * plus;
          }
        }
        if (i > p && plus + minus != 0 && Known(bar.Fields[kClose]))
          r[i] = std::fabs(plus - minus) * 100 / (plus + minus);
      }
      TTempArray work(n);
      r.MovingAverage(p, kAverageExponent, work);
      if (slot_mode) history.Slots.ScaleGroup[slot] = 100;
      break;
    }
    default:
      return false;
  }
  return true;
}
}  // namespace

void DetrendZigzag(const TTime_Set& h, std::int32_t form, double curvature, TTempArray& r) {
  const std::int32_t n = r.Count();
  TTempArray marks(n);
  marks.Fill(kMissing);
  for (std::int32_t i = 2; i <= n - 1; ++i) {
    const double next = r.NextDifferentValue(i);
    if (!Known(r[i - 1]) || !Known(r[i]) || !Known(next)) continue;
    if ((r[i] - next) * (r[i] - r[i - 1]) > 0) marks[i] = r[i] > next ? 1 : -1;
  }
  r.CopyFrom(marks);
  std::int32_t p = -1, last = -1;
  double direction = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!Known(r[i])) continue;
    if (p >= 0) {
      // A peak closes a rising segment, a trough a falling one.
      const double v1 = r[i] > 0 ? -1 : 1, v2 = -v1;
      direction = v2;
      for (std::int32_t j = p; j <= i; ++j)
        r[j] = InterpolateBetweenBars(h, p, i, v1, v2, j, curvature, form);
      last = i;
    }
    p = i;
  }
  if (last < 0) return;
  for (std::int32_t j = n; j >= 1 && !Known(r[j]); --j)
    r[j] = InterpolateBetweenBars(h, last, n, direction, 0, j, curvature, form);
}

void ZigzagSeries(const TTime_Set& history, const TIndicatorSettings& settings, TTempArray& r,
                  TSwingList* swings) {
  const std::int32_t n = history.BarCount();
  r.SetCount(n);
  TTempArray a(n), b(n), times(n), smoothed(n), work(n), source(n);
  times.FillFromBarTimes(history);
  source.FillFromField(history, static_cast<std::uint8_t>(settings.ZigField()));
  if (settings.ZigHighLow()) {
    a.FillFromField(history, kHigh);
    b.FillFromField(history, kLow);
    source.ZigzagHighLow(r, swings, settings.ZigForce(), settings.ZigLastWave(),
                         settings.ZigWaveHL(), b, a, work, smoothed, times, 1, settings.ZigSmooth(),
                         settings.ZigPercent());
  } else {
    source.Zigzag(r, 0, swings, work, smoothed, times, 0, settings.ZigSmooth(),
                  settings.ZigPercent());
  }
  const std::int32_t form = settings.ZigForm();
  if (form >= 1 && form <= 10) DetrendZigzag(history, form, settings.ZigCurvature(), r);
}

std::vector<TTurningPoint> StrictTurningPoints(const TTempArray& r, std::int32_t last) {
  std::vector<TTurningPoint> points;
  for (std::int32_t i = 2; i <= std::min(last, r.Count()) - 1; ++i) {
    if (!Known(r[i - 1]) || !Known(r[i]) || !Known(r[i + 1])) continue;
    if ((r[i] - r[i - 1]) * (r[i] - r[i + 1]) > 0) points.push_back({i, r[i] > r[i + 1]});
  }
  return points;
}

std::string IndicatorParameterText(const TTime_Set& history, const TIndicatorSettings& s) {
  switch (s.Kind()) {
    case kIndexMovingAverage:
      return "(W=" + std::to_string(s.MaWindow()) + "," + SlotName(history, s.MaField()) + ")";
    case kIndexOscillator:
      return "(W=" + std::to_string(s.OscWindow()) + "," + SlotName(history, s.OscField()) + ")";
    case kIndexRelativeOscillator: {
      std::string t = "(" + std::to_string(s.RpoWindow1()) + "," + std::to_string(s.RpoWindow2()) +
                      "," + std::to_string(s.RpoWindow3()) + ",";
      if (s.RpoField() == 6)
        t += "(H+L+C)/3";
      else if (s.RpoField() == 7)
        t += "(H+L)/2";
      else if (s.RpoField() >= 0 && s.RpoField() <= 5)
        t += SlotName(history, s.RpoField());
      return t + MethodSuffix(s.RpoMethod()) + ")";
    }
    case kIndexVolatility:
      if (s.VolMethod() == 0) return "(Close-prev Close=" + Number(s.VolAlpha()) + ")";
      if (s.VolMethod() == 1) return "(True Range,a=" + Number(s.VolAlpha()) + ")";
      return {};
    case kIndexBigChanges:
      return "(" + Number(s.BigMinChange()) + (s.BigInPercent() == 1 ? "%)" : " points)");
    case kIndexAdx:
      return "ADX (" + std::to_string(s.AdxPeriod()) + ")";
    case kIndexHurst:
      return "Hurst (" + std::to_string(s.HurstWindow()) + ")";
    case kIndexSmoothMomentum: {
      std::string t;
      IndicatorCaption(s, t);
      return t;
    }
    default:
      return {};
  }
}

std::int32_t TTime_Set::ComputeIndicator(const TIndicatorSettings& settings, TTempArray* dest) {
  const std::int32_t kind = settings.Kind();
  if (kind == -1) return -1;
  const std::int32_t n = BarCount();
  std::int32_t k = -1;
  if (dest == nullptr) {
    if (kind != kIndexStandard) {
      for (std::int32_t s = 0; s < kSlotCount; ++s)
        if (!FieldNames[static_cast<std::size_t>(s)].empty() &&
            SameIndicatorSettings(Slots.IndicatorSettings[static_cast<std::size_t>(s)], settings))
          return s;
    } else if (settings.StdField() >= 0 && settings.StdField() <= 6) {
      return settings.StdField();
    }
    for (std::int32_t s = kFirstIndicatorSlot; s <= kLastIndicatorSlot && k < 0; ++s)
      if (FieldNames[static_cast<std::size_t>(s)].empty()) k = s;
    if (k < 0) return -1;
  }
  const auto slot = static_cast<std::size_t>(k < 0 ? 0 : k);
  if (kind == kIndexStandard) {
    const std::int32_t code = settings.StdField();
    if (dest != nullptr) {
      dest->SetCount(n);
      for (std::int32_t i = 1; i <= n; ++i) (*dest)[i] = Bar(i)->FieldValue(code);
      return 1;
    }
    for (std::int32_t i = 1; i <= n; ++i) Bar(i)->Fields[slot] = Bar(i)->FieldValue(code);
    const auto& names = PriceFieldNames();
    FieldNames[slot] = code >= 0 && code < static_cast<std::int32_t>(names.size())
                           ? names[static_cast<std::size_t>(code)].substr(0, kFieldNameLength)
                           : std::string();
    Slots.ScaleGroup[slot] = StandardScaleGroup(code);
    Slots.IndicatorSettings[slot] = settings;
    ShownSlots.set(slot);
    ComputeFieldRanges(*this);
    return k;
  }
  const bool slot_mode = dest == nullptr;
  if (slot_mode) Slots.IndicatorSettings[slot] = settings;
  // Each kind sizes the work arrays it uses when it first fills them; over
  // a long history an array it never touches would cost a pass of its own.
  TTempArray a(0), b(0), c(0), r(0);
  // The series is built in the caller's array, whose storage is already
  // there, and holds what a new array of n zeros would: index 0 is 0, and
  // so is every value a kind does not write.
  if (!slot_mode) r = std::move(*dest);
  r.Values.resize(static_cast<std::size_t>(n) + 1);
  r.SetCount(n);
  if (WritesEverySeriesValue(settings))
    r[0] = 0;
  else
    std::fill(r.Values.begin(), r.Values.end(), 0.0);
  // A number that is no kind gives a series of missing values.
  const PriceIndexKindRow* row = FindPriceIndexKind(kind);
  bool computed = false;
  switch (row != nullptr ? row->family : IndicatorFamily::kField) {
    case IndicatorFamily::kAverage:
      computed = ComputeAverageKind(*this, settings, slot_mode, slot, r, a, b, c);
      break;
    case IndicatorFamily::kSwing:
      computed = ComputeSwingKind(*this, settings, slot_mode, slot, r, a);
      break;
    case IndicatorFamily::kStrength:
      computed = ComputeStrengthKind(*this, settings, slot_mode, slot, r, a, b);
      break;
    case IndicatorFamily::kField:
      break;
  }
  if (!computed) r.Fill(kMissing);
  if (slot_mode) {
    r.StoreInField(*this, static_cast<std::uint8_t>(k));
    // The standard kind never comes here; the others take their indicator
    // menu name.
    std::string name = row != nullptr ? std::string(row->menu) : std::string();
    name += IndicatorParameterText(*this, settings).substr(0, 20);
    FieldNames[slot] = name.substr(0, kFieldNameLength);
    ShownSlots.set(slot);
    ComputeFieldRanges(*this);
  } else {
    // The history is left as it was, and so are its ranges. The series
    // moves into the caller's array rather than taking another pass.
    *dest = std::move(r);
  }
  return slot_mode ? k : 1;
}

void TTime_Set::DeleteIndicator(std::int32_t slot) {
  if (!PriceProgram().IndicatorDeletion) return;
  if (slot >= kFirstIndicatorSlot && slot < kSlotCount) {
    const auto s = static_cast<std::size_t>(slot);
    FieldNames[s].clear();
    Slots.IndicatorSettings[s].SetKind(-1);
    ShownSlots.reset(s);
  }
  for (std::size_t k = kFirstIndicatorSlot; k < kLastIndicatorSlot; ++k) {
    if (!FieldNames[k].empty() || FieldNames[k + 1].empty()) continue;
    std::swap(FieldNames[k], FieldNames[k + 1]);
    std::swap(Slots.IndicatorSettings[k], Slots.IndicatorSettings[k + 1]);
    std::swap(Slots.ScaleGroup[k], Slots.ScaleGroup[k + 1]);
    std::swap(Slots.NormalColour[k], Slots.NormalColour[k + 1]);
    std::swap(Slots.LineWidth[k], Slots.LineWidth[k + 1]);
    for (std::int32_t i = 1; i <= BarCount(); ++i)
      std::swap(Bar(i)->Fields[k], Bar(i)->Fields[k + 1]);
    std::swap(FieldMin[k], FieldMin[k + 1]);
    std::swap(FieldMax[k], FieldMax[k + 1]);
    ShownSlots.reset(k + 1);
    ShownSlots.set(k);
  }
}

void TTime_Set::ResetIndicators() {
  for (std::int32_t s = kFirstIndicatorSlot; s <= kLastIndicatorSlot; ++s) DeleteIndicator(s);
  for (std::size_t s = kFirstIndicatorSlot; s <= kLastIndicatorSlot; ++s) FieldNames[s].clear();
  TIndicatorSettings rsi;
  rsi.SetKind(kIndexRsi);
  rsi.SetRsiPeriod(14);
  ComputeIntoSlot(6, rsi);
}

void TTime_Set::ComputeIntoSlot(std::uint8_t slot, const TIndicatorSettings& settings) {
  TTempArray values(BarCount());
  if (ComputeIndicator(settings, &values) != -1) values.StoreInField(*this, slot);
}

}  // namespace pendrel

namespace pendrel {
namespace {

std::int32_t NumberAt(const std::vector<std::string>& parts, std::size_t index,
                      std::int32_t fallback) {
  if (index >= parts.size()) return fallback;
  try {
    std::size_t used = 0;
    const int v = std::stoi(parts[index], &used);
    return used == parts[index].size() ? v : fallback;
  } catch (...) {
    return fallback;
  }
}

}  // namespace

bool TTime_Set::ComputeIndicatorSeries(const std::vector<TSingle_Time_Set*>& bars,
                                       const std::string& text, TQoraDoubleList& out) {
  out.Clear();
  for (std::size_t i = 0; i < bars.size(); ++i) out.Add(kMissing);
  std::string upper = text;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  std::vector<std::string> parts(1);
  for (char ch : upper) {
    if (ch == ':')
      parts.emplace_back();
    else
      parts.back() += ch;
  }
  const std::string& word = parts[0];
  const auto count = static_cast<std::int32_t>(bars.size());
  if (word == "RSI") {
    const std::int32_t n = NumberAt(parts, 1, 14);
    for (std::int32_t i = 0; i < count; ++i) {
      double up = 0, down = 0;
      std::int32_t valid = 0;
      for (std::int32_t j = 0; j < n && i - j - 1 >= 0; ++j) {
        const double a = bars[static_cast<std::size_t>(i - j)]->Fields[kClose];
        const double b = bars[static_cast<std::size_t>(i - j - 1)]->Fields[kClose];
        if (!Known(a) || !Known(b)) continue;
        ++valid;
        const double d = a - b;
        if (d > 0) up += d;
        if (d < 0) down -= d;
      }
      if (valid > n / 2 && down != 0) out.Put(i, 100 - 100 / (up / down + 1));
    }
    return true;
  }
  if (word != "KFAST" && word != "DFAST" && word != "DSLOW") return false;
  const std::int32_t n = NumberAt(parts, 1, 5);
  const std::int32_t m = NumberAt(parts, 2, 3);
  for (std::int32_t i = 0; i < count; ++i) {
    const TSingle_Time_Set& bar = *bars[static_cast<std::size_t>(i)];
    double lo = kMissing, hi = kMissing;
    bar.StochasticRange(n, n / 2, lo, hi);
    const double close = bar.Fields[kClose];
    if (Known(close) && Known(hi) && Known(lo) && hi != lo)
      out.Put(i, (close - lo) * 100 / (hi - lo));
  }
  if (word == "DFAST") out.Smooth(m, 0);
  if (word == "DSLOW") {
    out.Smooth(3, 0);
    out.Smooth(m, 0);
  }
  return true;
}

}  // namespace pendrel
