#pragma once
// What the windows that inspect a trained net compute without a window: the
// non-linear spectrum (how strongly the net reacts to its inputs, grouped by
// the period each input carries), and the arithmetic of the reconstruction
// plots (a net output mapped back into a price change). The windows only
// read their controls, call these and draw.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/lists/pair_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/rect.h"

namespace pendrel {

class TRPO_Reconstr;

// Lengths of the period axis are shown in tropical years once they span
// more than a year and a half.
inline constexpr double kSpectrumYearDays = 365.24219879;

// One period of the spectrum: the sensitivity of the net to every input
// that carries this period, each tagged (Int1) with the input's number.
class TNonLinSpectrInfo {
 public:
  explicit TNonLinSpectrInfo(double period) : Period(period) {}

  double Period;
  TQoraDoubleAndIntList Values;
  double Amplitude = 0;

  // Amplitude = sqrt(sum v^2 / n) over the values; left at 0 without any.
  void CalcRMS();
};

using TNonLinSpectrRecords = std::vector<std::unique_ptr<TNonLinSpectrInfo>>;

// One point (period, amplitude) per record, in the records' order (which
// need not be the order of the periods); the amplitudes are first smoothed
// together by `smooth` rounds of the three-point mean.
void BuildSpectrumCurve(const TNonLinSpectrRecords& records, std::int32_t smooth,
                        TQoraDoubleAndDoubleList& curve);

// The ends and the unit text of the period axis for the range min..max in
// days: in years ("y") when it spans more than 1.5 years, else in days ("d").
struct TPeriodAxisUnits {
  double Min = 0;
  double Max = 0;
  std::string Units;
};
TPeriodAxisUnits PeriodAxisUnits(double min_days, double max_days);

// The part of r from `left` to `right` per cent of its width and `top` to
// `bottom` per cent of its height, rounded to whole pixels.
TRect PercentRect(const TRect& r, double left, double right, double top, double bottom);

// The value at pixel x on a scale running linearly from `min` at `left` to
// `max` at `right` (min for an empty scale).
double ValueAtPixel(std::int32_t left, std::int32_t right, double min, double max, std::int32_t x);

// The range a mouse drag from x1 to x2 zooms to on the scale min..max over
// left..right, smaller end first. None for a drag that did not move, which
// would leave a range of width 0.
std::optional<std::pair<double, double>> ZoomRangeOfDrag(std::int32_t left, std::int32_t right,
                                                         double min, double max, std::int32_t x1,
                                                         std::int32_t x2);

// A normalised net output y in the percentage range p0..p1 of a
// reconstruction: p0 + (p1 - p0) y.
double NormalisedToPercent(double p0, double p1, double y);
// The normalised level of 0 % when the range p0..p1 crosses zero
// (p0 p1 < 0); none otherwise.
std::optional<double> ZeroPercentLevel(double p0, double p1);
// The 11 lines "NN: x RPO reconstruction: value" for the net outputs
// x = 0, 0.1, ..., 1.
std::vector<std::string> ReconstructionLines(const TRPO_Reconstr& record);

// The common minimum and maximum of a and b over the indexes 0 ..
// a.size() - 1, empty values (1e10 and above) left out; none when no value
// is present. b may be shorter than a.
std::optional<std::pair<double, double>> CommonScale(std::span<const double> a,
                                                     std::span<const double> b);

}  // namespace pendrel
