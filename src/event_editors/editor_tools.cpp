/*
 * Computes the choices and texts an events editor shows, without touching a window or keeping
 * state between calls. AllowedMembers picks the member set by kind and leaves objects to
 * AllowedObjects, which depends on the frame and the natal chart. The searches and list tools take
 * callbacks for what they can't know themselves: the value of a combination, or whether an
 * asteroid is available. The two fixed tables are built on first use and handed out by const
 * reference.
 */
#include "event_editors/editor_tools.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "foundation/chart/aspect_table.h"
#include "foundation/chart/chart_values.h"
#include "foundation/text/angle_text.h"

namespace pendrel {

namespace {
// Exclusive upper limit: a value of exactly 1e10 already counts as no value.
constexpr double kNoValue = 1e10;
}  // namespace

ObjectSet EditorTransitObjects() {
  ObjectSet offered = ObjectSet::Range(0, 35);
  offered.Add(38).Add(39);
  return offered;
}

ObjectSet AllowedObjects(std::optional<std::uint8_t> frame, const TChartRec& natal) {
  // The missing frame must be handled before it is dereferenced below; it is a different case from
  // frame 0, which means natal.
  if (!frame) return ObjectSet::Range(0, kChartObjectCount - 1);
  if (*frame == 0) {
    ObjectSet valid;
    ValidPositionSet(natal, valid);
    return valid;
  }
  return EditorTransitObjects();
}

ObjectSet AllowedAspects() {
  const int in_use = AspectsInUse();
  // With no aspects in use the set stays empty instead of asking for a range from 1 down to 0.
  // With 24 in use the result is 1..21 and 24.
  ObjectSet aspects = in_use >= 1 ? ObjectSet::Range(1, in_use) : ObjectSet{};
  aspects.Remove(22).Remove(23);
  return aspects;
}

ObjectSet AllowedSignsOrHouses() {
  return ObjectSet::Range(1, 12);
}

ObjectSet AllowedMembers(int set_kind, std::optional<std::uint8_t> frame, const TChartRec& natal) {
  switch (set_kind) {
    case 0:
      return AllowedObjects(frame, natal);
    case 1:
      return AllowedAspects();
    case 2:
    case 3:
      return AllowedSignsOrHouses();
    default:
      return {};
  }
}

// The result can't tell an answer holding object 0 from an answer with no member in range, since
// both give 0. A negative `last` also gives 0. The limit of 256 keeps the cast to a byte lossless.
std::uint8_t SingleObjectFromAnswer(const ObjectSet& answer, int last) {
  for (int member = 0; member <= last && member < 256; ++member)
    if (answer.Contains(member)) return static_cast<std::uint8_t>(member);
  return 0;
}

std::array<bool, 8> WaxingPhases(int planet_item) {
  // The inner bodies wax through the first half of their phases; the outer
  // planets through phases 3, 4, 7 and 8.
  if (planet_item >= 0 && planet_item <= 2)
    return {true, true, true, true, false, false, false, false};
  return {false, false, true, true, false, false, true, true};
}

// The exact complement of WaxingPhases for the same item, so each phase is checked by one of the
// two; change both together. Index 0 is phase 1, and a negative item falls into the outer planets'
// order.
std::array<bool, 8> WaningPhases(int planet_item) {
  if (planet_item >= 0 && planet_item <= 2)
    return {false, false, false, false, true, true, true, true};
  return {true, true, false, false, true, true, false, false};
}

// Walks the rows like an odometer, with the last list turning fastest: counts {2, 1, 3, 1} give
// six calls, from rows 0,0,0,0 to 1,0,2,0. A count of zero or less in one list means no call at
// all, so Best stays empty and Evaluated 0.
TCombinationSearch BestCombination(const std::array<int, 4>& counts,
                                   const std::function<double(const std::array<int, 4>&)>& value) {
  TCombinationSearch search;
  std::array<int, 4> rows{};
  for (rows[0] = 0; rows[0] < counts[0]; ++rows[0]) {
    for (rows[1] = 0; rows[1] < counts[1]; ++rows[1]) {
      for (rows[2] = 0; rows[2] < counts[2]; ++rows[2]) {
        for (rows[3] = 0; rows[3] < counts[3]; ++rows[3]) {
          const double v = value(rows);
          // Counted before the value is judged, so combinations without a usable value are
          // included.
          ++search.Evaluated;
          if (!(v < kNoValue) || std::isnan(v)) continue;
          // Only a larger value replaces the best: the earlier combination
          // stays first among equal ones.
          if (!search.Best || v > search.BestValue) {
            // The first usable value gets here through the empty Best, even when it is negative
            // and so below the initial BestValue of 0. BestValue means something only once Best is
            // set.
            search.Best = rows;
            search.BestValue = v;
          }
        }
      }
    }
  }
  return search;
}

// For example, initial 10, step 0.5, 4 steps below and 6 above span 8 to 13.
std::string AngleRangeLine(int coordinate_item, double initial, double step, int below, int above) {
  const double low = initial - below * step;
  const double high = initial + above * step;
  const bool zodiac = coordinate_item >= 0 && coordinate_item <= 2;
  auto text = [zodiac](double angle) {
    return zodiac ? ZodiacPosToStr(2, angle) : AngleToStrFixed(2, angle);
  };
  return "ANGLE RANGE: " + text(low) + " ... " + text(high);
}

const std::array<int, 48>& MostImportantAsteroids() {
  // The numbers are in list order, not sorted, so a binary search on them would fail.
  static const std::array<int, 48> numbers = {
      1,    2,   3,    4,    5,    6,    10,   34,  42, 55,   71,   97,   103, 120,  1027, 1221,
      1862, 407, 1198, 273,  2063, 1108, 2060, 763, 78, 433,  944,  2938, 430, 1566, 114,  1181,
      93,   128, 1143, 3361, 2878, 399,  26,   16,  80, 1866, 1170, 140,  896, 81,   1685, 30};
  return numbers;
}

std::vector<int> AsteroidNumbers(const TAsteroidSlots& slots) {
  // The set both sorts and drops repeats: slots 10, 3, 0, 10 give 3, 10.
  std::set<int> numbers;
  for (std::int32_t n : slots)
    if (n != 0) numbers.insert(n);
  return {numbers.begin(), numbers.end()};
}

std::vector<std::string> AsteroidCheckLines(
    const std::vector<int>& numbers,
    const std::function<bool(int number, std::string& name)>& available) {
  std::vector<std::string> lines;
  for (int n : numbers) {
    // Declared inside the loop so that each call starts with an empty name and none carries over
    // from the number before.
    std::string name;
    if (available(n, name))
      lines.push_back("# " + std::to_string(n) + " (" + name + ") available");
    else
      lines.push_back("# " + std::to_string(n) + " unvailable");
  }
  return lines;
}

std::vector<std::string> AsteroidNumbersFromDialogLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    const std::size_t first = line.find('@');
    if (first == std::string::npos) continue;
    const std::size_t second = line.find('@', first + 1);
    // Takes what lies between the first two "@", or the rest of the line when there is only one.
    // In "a@433@b" they stand at 1 and 5, so three characters are taken. "a@@b" yields an empty
    // word, which is still added.
    std::string word = line.substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    out.push_back(word);
  }
  return out;
}

// "data/gold.fnd_d.txt" gives the name "gold" and mode 1. Only the word right after the first dot
// counts, so "gold.x.fnd_d" gives mode 0.
TFundamentalChoice FundamentalFileChoice(const std::string& file_name) {
  std::string bare = file_name;
  const std::size_t slash = bare.find_last_of("/\\");
  if (slash != std::string::npos) bare = bare.substr(slash + 1);
  TFundamentalChoice choice;
  const std::size_t dot = bare.find('.');
  choice.Name = bare.substr(0, dot);
  if (dot != std::string::npos) {
    const std::size_t end = bare.find('.', dot + 1);
    std::string second =
        bare.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char above 127 can be.
    for (char& c : second) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    choice.Mode = second == "FND_D" ? 1 : 0;
  }
  return choice;
}

const std::array<double, 200>& SampleTrack() {
  // A parabola in the sample number: retrograde from 172.45° down to its
  // station at 169.0°, then direct and speeding up to 275.98°.
  static const std::array<double, 200> track = [] {
    std::array<double, 200> t{};
    constexpr double kLow = 169.0;
    constexpr double kFirst = 172.45;
    constexpr double kLast = 275.98;
    // On a parabola the distance from the lowest point grows with the square root of the height
    // above it. The ratio, about 5.57, therefore splits the 199 steps into about 30.3 before the
    // station and 168.7 after it, and k then makes both ends meet their given values. The station
    // falls between samples 30 and 31, so the smallest stored value is slightly above 169.0.
    const double ratio = std::sqrt((kLast - kLow) / (kFirst - kLow));
    const double station = 199.0 / (1.0 + ratio);
    const double k = (kFirst - kLow) / (station * station);
    for (int i = 0; i < 200; ++i) {
      const double d = i - station;
      t[static_cast<std::size_t>(i)] = kLow + k * d * d;
    }
    return t;
  }();
  return track;
}

}  // namespace pendrel
