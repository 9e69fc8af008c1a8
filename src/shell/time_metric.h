#pragma once
// Clocks other than calendar time and bars on which the spectrum model looks
// for cycles: the planetary time of a pair of bodies (one cycle of the pair
// is one turn of 360 degrees) or a cumulative market measure (the running
// sum of true ranges, volatility, ADX or normalised volume, so that quiet
// periods shrink and busy ones stretch). A TMetric holds, for every bar of
// the per-bar table, that bar's coordinate on its clock.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TFindDynamic;
struct TEventDef;

// All zero is the default: the time of object 0 alone, geocentric.
struct TMetricSettings {
  std::uint8_t Kind = 0;        // 0 planetary time of a pair, 1 cumulative measure
  std::int32_t ObjectA = 0;     // kind 0: object numbers 0..39
  std::int32_t ObjectB = 0;     // equal to ObjectA for a single body
  std::int32_t PlanetMode = 0;  // kind 0: 0 geocentric, 1 heliocentric, 2 phase
  std::int32_t Measure = 0;     // kind 1: 0 true range, 1 volatility, 2 ADX, 3 norm. volume
  bool operator==(const TMetricSettings&) const = default;
};

// The stored record, field by field in the order above, little-endian.
inline constexpr std::size_t kMetricSettingsBytes = 17;
void EncodeMetricSettings(const TMetricSettings& m, std::array<std::uint8_t, 17>& out);
TMetricSettings DecodeMetricSettings(const std::array<std::uint8_t, 17>& in);

// The five fields as decimal integers joined with the character #4.
std::string MetricToText(const TMetricSettings& m);
// Starts from the all-zero record; a missing or non-integer field keeps 0.
TMetricSettings MetricFromText(std::string_view text);

class TMetric {
 public:
  TMetric() = default;
  TMetric(const TMetric&) = delete;
  TMetric& operator=(const TMetric&) = delete;

  // Entries 0..N of the table; entry 0 and bars without a value 1e10.
  TQoraDoubleList Values;
  // The clock's natural period in days and its advance per bar (degrees for
  // planetary time, measure units for a cumulative measure); 1e10 unbuilt.
  double Period = 1e10;
  double Step = 1e10;
  TMetricSettings Settings;

  // Fills Values, Period and Step for the table's bars. Planetary time comes
  // from the program's planetary time scale at the history's place; a
  // cumulative measure runs on past the last price bar at its mean pace.
  void BuildSeries(const TMetricSettings& settings, const TFindDynamic& table);
  // |sum of x e^(i theta)| over the bars from..to (clamped to 1..N) where the
  // series and the clock both have values, theta the clock's coordinate
  // turned into degrees of the period; 0 when nothing is summed.
  double SpectralAmplitude(const TQoraDoubleList& series, std::int32_t from, std::int32_t to,
                           double period) const;
  // The degree sign (1251 byte 176) for planetary time, "%" for the first
  // three measures, empty for normalised volume.
  std::string UnitText() const;
  // "Sun Time", "Earth Helio Time", "Commulative ADX", ...
  static std::string Describe(const TMetricSettings& m);
  // The same for the glyph font: glyph letters and short upper-case words.
  static std::string ShortDescribe(const TMetricSettings& m);
  // The planetary-time event of ObjectA and ObjectB that stands for this
  // clock, stepping 360 / period degrees, with the two modes given.
  void MakeEventDef(std::int32_t mode1, std::int32_t mode2, double period, TEventDef& out) const;

 private:
  void BuildPlanetary(const TFindDynamic& table);
  void BuildCumulative(const TFindDynamic& table);
  std::int32_t bars_ = 0;
};

}  // namespace pendrel

namespace pendrel {
// A planetary-time event (kind 33) of bodies a and b: `mode` the scale's
// coordinate kind, `second_mode` its wave form (sine, cosine, angle), the
// angular step 360 / period (0 for no period). Returns `flag`.
bool MakePlanetaryTimeEventDef(std::int32_t body_a, std::int32_t body_b, std::int32_t mode,
                               TEventDef& out, bool flag, std::int32_t second_mode, double period);
}  // namespace pendrel
