#pragma once
// InterpolateBetweenBars for one pair of anchors, set up once: a leg of a
// detrended zigzag reads its shaping curve at every bar between two turns,
// so the anchors' moments and the program's basis are looked up once per
// leg instead of once per bar. At(bar_x) equals
// InterpolateBetweenBars(history, bar1, bar2, value1, value2, bar_x,
// exponent, mode), which is computed through it.
#include <cmath>
#include <cstdint>

#include "foundation/math/missing_value.h"
#include "price/history/price_history.h"

namespace pendrel {

class TBarInterpolation {
 public:
  // The history must outlive the object and keep its bars meanwhile.
  TBarInterpolation(const TTime_Set& history, std::int32_t bar1, std::int32_t bar2, double value1,
                    double value2, double exponent, int mode);

  double At(std::int32_t bar_x) const {
    if (bar_x > history_.BarCount() || bar1_ < 0) return kMissing;
    switch (mode_) {
      case 1: {
        const double t = Line(value1_, value2_, bar_x);
        if (IsMissing(t)) return kMissing;
        // Zero to a negative power, or an overflow, has no value. The
        // power 1 is the default curve: pow would give |t| itself, exactly.
        const double a = std::fabs(t);
        const double r = Sign(t) * (exponent_ == 1 ? a : std::pow(a, exponent_));
        return std::isfinite(r) ? r : kMissing;
      }
      case 2:
        return value2_ > value1_ ? 1 : -1;
      case 3: {
        const double t = Line(value1_, value2_, bar_x);
        return IsMissing(t) ? kMissing : Sign(t);
      }
      case 4:
        return Line(0, 1, bar_x);
      default:
        return kMissing;
    }
  }

 private:
  static double Sign(double t) { return t > 0 ? 1.0 : -1.0; }
  double Line(double from, double to, std::int32_t bar_x) const {
    if (by_time_) {
      const TSingle_Time_Set* x = history_.Bar(bar_x);
      if (!anchors_ || x == nullptr) return kMissing;
      if (moment1_ == moment2_) return from;
      return from + (to - from) * (x->Moment - moment1_) / (moment2_ - moment1_);
    }
    if (bar1_ == bar2_) return from;
    return from + (to - from) * (bar_x - bar1_) / static_cast<double>(bar2_ - bar1_);
  }

  const TTime_Set& history_;
  std::int32_t bar1_, bar2_;
  double value1_, value2_, exponent_;
  int mode_;
  // Measured by the bars' moments; both anchor bars exist, and their moments.
  bool by_time_;
  bool anchors_ = false;
  double moment1_ = 0, moment2_ = 0;
};

}  // namespace pendrel
