// Measurements that windows outside the price library take of a history:
// rising and falling shares, target closes of indicators, a field's
// exponential average and the extreme bars near a moment.
#include <cmath>

#include "foundation/math/angle_math.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/number_text.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// Ends the sampling in RangeStatistics when too few pairs are usable, for example when the field
// is missing or constant over the whole range; without it that loop would not finish.
constexpr std::int32_t kMaxDraws = 1000000;
// |v| at or below these is too small a change to turn back into a price.
constexpr double kChangeThreshold = 0.3;
// Used for the index oscillator alone, where v is a difference in price; the other kinds are held
// to the smaller limit.
constexpr double kOscillatorThreshold = 1.0;

// Weight of the newest value in an exponential average: window 3 gives 0.5, and window 1 gives 1,
// which leaves nothing of the older average.
double Alpha(std::int32_t window) {
  return 2.0 / (window + 1);
}

// A zero divisor in the target formulas gives an infinity or NaN, which becomes a missing value
// here, so the formulas need no test of their own.
double Checked(double value) {
  return std::isfinite(value) ? value : kMissing;
}

bool IsChangeCode(std::int32_t code) {
  return (code >= 19 && code <= 22) || code == 61 || code == 62;
}

bool IsExponentialOscillator(const TIndicatorSettings& s) {
  return s.Kind() == kIndexOscillator && s.OscMethod() == 1 && s.OscField() == kClose;
}

bool IsExponentialRelativeOscillator(const TIndicatorSettings& s) {
  return s.Kind() == kIndexRelativeOscillator && s.RpoWindow1() == 1 && s.RpoMethod() == 1 &&
         s.RpoField() == kClose;
}

}  // namespace

// Estimates the shares from random pairs of bars i and i + lag instead of counting them all, so
// two calls can differ a little. Equal and missing values are no samples, so down and up add up to
// 100 once there is a sample; without one both stay 0.
void TTime_Set::RangeStatistics(std::int32_t first, std::int32_t last, double& down, double& up,
                                std::int32_t lag, std::int32_t slot) const {
  down = up = 0;
  if (BarCount() < 1 || slot < 0 || slot >= kBarFieldCount) return;
  const auto k = static_cast<std::size_t>(slot);
  const std::int32_t f = EnsureRangeInt(first, BarCount(), 1);
  const std::int32_t l = EnsureRangeInt(last, BarCount(), 1);
  // Bars 1 to 101 ask for 300 samples. A rejected draw still counts as an attempt, because
  // `continue` goes on to the loop's condition.
  const std::int64_t wanted = 3LL * (l - f);
  std::int64_t samples = 0, rises = 0, falls = 0;
  std::int32_t attempts = 0;
  do {
    ++attempts;
    const std::int32_t i = ValueToPixel(f, l, 0, 1, ProgramRandom().Value());
    const std::int32_t j = i + lag;
    if (i < f || i > l || j < f || j > l) continue;
    const double a = Bar(i)->Fields[k], b = Bar(j)->Fields[k];
    if (IsMissing(a) || IsMissing(b) || a == b) continue;
    ++samples;
    (b > a ? rises : falls) += 1;
  } while (samples < wanted && attempts < kMaxDraws);
  if (samples > 0) {
    up = 100.0 * static_cast<double>(rises) / static_cast<double>(samples);
    down = 100.0 * static_cast<double>(falls) / static_cast<double>(samples);
  }
}

bool TTime_Set::CanConvertToClose(const TIndicatorSettings& s) {
  return (s.Kind() == kIndexStandard && IsChangeCode(s.StdField())) || IsExponentialOscillator(s) ||
         IsExponentialRelativeOscillator(s);
}

double TTime_Set::TargetValue(const TIndicatorSettings& s, std::int32_t k, double v) const {
  const TSingle_Time_Set* bar = Bar(k);
  if (IsMissing(v) || bar == nullptr || !CanConvertToClose(s)) return kMissing;
  if (s.Kind() == kIndexStandard) {
    if (std::fabs(v) <= kChangeThreshold) return kMissing;
    const std::int32_t code = s.StdField();
    if (code == 61 || code == 62) {
      const TSingle_Time_Set* back = bar->BarAtOffset(code == 61 ? -1 : -4);
      if (back == nullptr || IsMissing(back->Fields[kClose])) return kMissing;
      // The per cent change solved for the later close: an earlier close of 200 and v = 5 give
      // 210.
      return Checked((v / 100 + 1) * back->Fields[kClose]);
    }
    const int field = code == 19 ? kLow : code == 20 ? kHigh : code == 21 ? kClose : kOpen;
    if (IsMissing(bar->Fields[static_cast<std::size_t>(field)])) return kMissing;
    // Here v is how far, in per cent of the target, the field lies below it: a field of 90 and v =
    // 10 give 100.
    return Checked(bar->Fields[static_cast<std::size_t>(field)] / (1 - v / 100));
  }
  if (s.Kind() == kIndexOscillator) {
    if (std::fabs(v) <= kOscillatorThreshold) return kMissing;
    const double a = Alpha(s.OscWindow());
    // The average e through bar k counts as the one before the target close C, so v = C - (a * C +
    // (1 - a) * e). With window 3, e = 100 and v = 2, C is 104: the new average is 102.
    return Checked(v / (1 - a) + FieldEma(kClose, k, s.OscWindow()));
  }
  if (std::fabs(v) <= kChangeThreshold) return kMissing;
  const double a2 = Alpha(s.RpoWindow2());
  const double e2 = FieldEma(kClose, k, s.RpoWindow2());
  // Without a third average the oscillator is the plain difference of the
  // two, Close - MA2.
  if (s.RpoWindow3() == 0) return Checked(e2 + v / (1 - a2));
  const double a3 = Alpha(s.RpoWindow3());
  const double e3 = FieldEma(kClose, k, s.RpoWindow3());
  // C also moves both averages, so v = 100 * (C - MA2) / MA3 is solved for C with the new averages
  // written out. Windows 3 and 3, e2 = e3 = 100 and v = 10 give -55 / -0.45, about 122.2.
  return Checked((-e2 * (1 - a2) - (1 - a3) * v * e3 / 100) / (v * a3 / 100 + a2 - 1));
}

// The average starts from 0, not from the first value: one bar of 100 with window 3 gives 50.
// Missing values are passed over and leave it unchanged.
double TTime_Set::FieldEma(std::int32_t slot, std::int32_t last, std::int32_t window) const {
  if (slot < 0 || slot >= kBarFieldCount) return 0;
  const auto k = static_cast<std::size_t>(slot);
  const double a = Alpha(window);
  double e = 0;
  const std::int32_t m = std::min(last, BarCount());
  for (std::int32_t i = 1; i <= m; ++i) {
    const double x = Bar(i)->Fields[k];
    if (!IsMissing(x)) e = a * x + (1 - a) * e;
  }
  return e;
}

// Takes the lowest Low and the highest High within r bars of the moment and picks the one nearer
// to v, the High on a tie. On failure index is untouched and price is the centre bar's Close, or
// missing without such a bar.
bool TTime_Set::NearestExtremeBar(std::int32_t r, std::int32_t& index, double& price, double v,
                                  double t) const {
  const std::int32_t c = BarIndexAtTime(0, t);
  const TSingle_Time_Set* centre = Bar(c);
  price = centre != nullptr ? centre->Fields[kClose] : kMissing;
  if (centre == nullptr) return false;
  std::int32_t low_bar = -1, high_bar = -1;
  double low = 1e23, high = -1e23;
  for (std::int32_t i = std::max(1, c - r); i <= std::min(BarCount(), c + r); ++i) {
    const TSingle_Time_Set* bar = Bar(i);
    const double l = bar->Fields[kLow], h = bar->Fields[kHigh];
    if (!IsMissing(l) && l < low) low = l, low_bar = i;
    if (!IsMissing(h) && h > high) high = h, high_bar = i;
  }
  if (low_bar < 0 && high_bar < 0) return false;
  const bool take_high =
      low_bar < 0 || (high_bar >= 0 && std::fabs(v - low) >= std::fabs(v - high));
  index = take_high ? high_bar : low_bar;
  price = take_high ? high : low;
  return true;
}

// Mode 0 looks for the lowest Low, mode 1 for the highest High, the first of equals; a higher mode
// keeps the centre bar's Close. That Close also remains when the bars around hold no known value.
bool TTime_Set::BarPriceAtTime(std::uint8_t mode, std::int32_t r, double& price, double& moment,
                               double t) const {
  const std::int32_t c = BarIndexAtTime(0, t);
  const TSingle_Time_Set* centre = Bar(c);
  if (centre == nullptr) {
    price = moment = kMissing;
    return false;
  }
  price = centre->Fields[kClose];
  moment = centre->Moment;
  if (mode > 1) return true;
  double best = mode == 0 ? 1e23 : -1e23;
  for (std::int32_t i = std::max(1, c - r); i <= std::min(BarCount(), c + r); ++i) {
    const TSingle_Time_Set* bar = Bar(i);
    const double x = bar->Fields[mode == 0 ? kLow : kHigh];
    if (IsMissing(x) || (mode == 0 ? x >= best : x <= best)) continue;
    best = price = x;
    moment = bar->Moment;
  }
  return true;
}

}  // namespace pendrel
