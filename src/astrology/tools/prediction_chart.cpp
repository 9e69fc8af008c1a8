/*
 * Turns the settings and values of a prediction technique into what its window shows, in small
 * functions that keep no state between calls. Longitude kinds decide two steps: HarmonicValue
 * wraps them into the circle, and DignityRows builds rows for no other kind. DignityRows passes
 * every value through HarmonicValue first, so positions and rulers both refer to the harmonic
 * longitude. Values without a result travel as the missing marker, while functions that can have
 * no answer return an empty optional.
 */
#include "astrology/tools/prediction_chart.h"

#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/zodiac_rulers.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

TOfferedTechniques OfferedTechniques(const TScanList& list) {
  TOfferedTechniques offered;
  for (int i = 0; i < list.Count(); ++i) {
    const TScan& scan = list.GetItem(i);
    // Skipping leaves i counting list places, so Positions can index the list again: uses on, off,
    // on give positions 0 and 2.
    if (!scan.Use) continue;
    offered.Names.push_back(scan.Settings.Name);
    offered.Positions.push_back(i);
  }
  return offered;
}

bool IsLongitudeKind(int kind) {
  return kind == 0 || kind == 2 || kind == 4;
}

double HarmonicValue(double value, int harmonic, int kind) {
  // Tested before the multiplication, since the marker times a harmonic would no longer be
  // recognised as missing. A longitude of 100 at harmonic 5 becomes 500 and wraps to 140.
  if (IsMissing(value)) return kMissing;
  const double v = value * harmonic;
  return IsLongitudeKind(kind) ? FloatMod(360, v) : v;
}

std::vector<TDignityRow> DignityRows(const std::array<double, 40>& values, int kind, int harmonic) {
  std::vector<TDignityRow> rows;
  if (!IsLongitudeKind(kind)) return rows;
  for (int object = 0; object < 40; ++object) {
    const double v = HarmonicValue(values[static_cast<std::size_t>(object)], harmonic, kind);
    if (IsMissing(v)) continue;
    TDignityRow row;
    row.Object = object;
    row.Position = v;
    for (std::size_t c = 0; c < kDignityRulerKinds.size(); ++c)
      row.Rulers[c] = ZodiacRuler(kDignityRulerKinds[c], v);
    rows.push_back(row);
  }
  return rows;
}

const std::array<std::string, 8>& DignityHeader1() {
  static const std::array<std::string, 8> header = {
      "Object", "Position", "Dispositor", "Dispositor", "Egyptian", "Ptolemy", "Face", "Decanate"};
  return header;
}

const std::array<std::string, 8>& DignityHeader2() {
  static const std::array<std::string, 8> header = {"",     "",     "Classical", "Modern",
                                                    "Term", "Term", "",          ""};
  return header;
}

std::optional<double> SteppedMoment(double moment, int direction, double bar_interval, double first,
                                    double last) {
  if (IsMissing(moment)) return std::nullopt;
  const double t = moment + direction * bar_interval / 2;
  // The bound in the direction of travel is the one tested, so a moment beyond the other end can
  // still step back towards the range.
  if (direction > 0 && t > last) return std::nullopt;
  if (direction < 0 && t < first) return std::nullopt;
  return t;
}

int AlphaForBar(int position) {
  return 255 - position;
}

std::uint32_t TechniquePlanetColor(int object) {
  static constexpr std::uint32_t kPlanets[] = {4227327,  8421376, 16776960, 32768,   255,
                                               16711680, 0,       16711935, 1670307, 8421504};
  static constexpr std::uint32_t kCycle[] = {255, 16711680, 8388736, 65280, 32768, 0};
  if (object == 30) return 16776960;
  if (object >= 0 && object <= 9) return kPlanets[object];
  // The second modulo keeps the index in 0..5 for negative objects too: -1 gives 5, and 31 gives
  // 1.
  const int at = ((object % 6) + 6) % 6;
  return kCycle[at];
}

std::optional<TPriceRange> PriceRange(double at_zero, double at_full) {
  if (at_zero == at_full) return std::nullopt;
  if (at_zero > at_full) std::swap(at_zero, at_full);
  return TPriceRange{at_zero, at_full};
}

double PriceOfLongitude(const TPriceRange& range, double longitude) {
  return range.Low + (range.High - range.Low) * longitude / 360;
}

ObjectFlags PredictionNatalMask() {
  ObjectFlags mask{};
  for (int i = 0; i <= 9; ++i) mask[static_cast<std::size_t>(i)] = 1;
  mask[18] = 1;
  for (int i = 19; i <= 29; ++i) mask[static_cast<std::size_t>(i)] = 9;
  return mask;
}

int PredictionWheelMode(bool natal) {
  return natal ? 2 : 0;
}

const std::array<int, 13>& PredictionNatalScaleObjects() {
  static const std::array<int, 13> objects = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 27, 30};
  return objects;
}

}  // namespace pendrel
