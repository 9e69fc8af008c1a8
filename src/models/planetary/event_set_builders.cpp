/*
 * Turns a choice of objects, harmonics, aspects and coordinates into events appended to the
 * caller's list. The dignity builder fills one reused event in nested loops, each level setting
 * its own fields before the innermost one adds it. The aspects builder either passes whole object
 * sets with fixed orbs or first samples random charts for each pair's mean daily motion and scales
 * it into orbs. Stopping the sampling through the step callback also ends that build, with earlier
 * additions left in place.
 */
#include "models/planetary/event_set_builders.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "astro_kernel/chart/chart_computation.h"
#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "events/records/event_kind.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/chart_values.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

// The builders' standard item: no name, weight 1, no orb window, curve
// coefficient 2.7.
constexpr double kBuiltCurveCoefficient = 2.7;
constexpr int kMoon = 1;
constexpr std::uint8_t kGeoCoordinate = 0;
constexpr std::uint8_t kHelioCoordinate = 2;
// Value kinds for reading a chart, separate from the coordinate codes above: heliocentric is 2 in
// an event but 4 here.
constexpr int kGeoLongitudeKind = 0;
constexpr int kHelioLongitudeKind = 4;

// Uses `event` as scratch space: it overwrites the coordinate and harmonic fields and leaves the
// last values there, while the caller has set the others. An empty harmonic set adds nothing.
void AddDignityEvent(const TTermsChoice& choice, TEventDef& event, TEvList& events) {
  auto& f = *event.Fields<EventKind::TermsFacesDecanates>();
  const std::pair<bool, std::uint8_t> coordinates[] = {
      {choice.Geo, kTermsGeo}, {choice.Helio, kTermsHelio}, {choice.InMundo, kTermsInMundo}};
  for (const auto& [on, code] : coordinates) {
    if (!on) continue;
    f.U_R_6 = code;
    for (int h = 1; h < 256; ++h) {
      if (!choice.Harmonics.Contains(h)) continue;
      f.U_R_7 = h;
      events.Add(event, "", 1.0, kMissing, kMissing, kBuiltCurveCoefficient);
    }
  }
}

}  // namespace

void BuildTermsEvents(const TTermsChoice& choice, TEvList& events) {
  TEventDef event;
  auto& f = StartFromTemplate<EventKind::TermsFacesDecanates>(event);
  event.CM = 0;
  f.U_R_1 = 1;  // transit objects
  const ObjectSet& objects = choice.TransitObjects;
  for (int row = 0; row < kDignityRowCount; ++row) {
    if (!choice.Rows[static_cast<std::size_t>(row)]) continue;
    const TDignityRow& rule = kDignityRows[static_cast<std::size_t>(row)];
    f.U_R_4 = rule.Code;
    // With own_only the ruler must also lie in the row's range, so the Sun and Moon give nothing
    // in the terms rows, which start at 2. The default choice thus makes 6 rows of 7 events and 2
    // of 5, 52 in all.
    auto add_rulers = [&](int first, int second, bool own_only) {
      f.U_R_2 = static_cast<std::uint8_t>(first);
      f.U_R_3 = static_cast<std::uint8_t>(second);
      for (int r = rule.FirstRuler; r <= kLastRuler; ++r) {
        if (own_only && r != first) continue;
        f.U_R_5 = ObjectSet{r};
        AddDignityEvent(choice, event, events);
      }
    };
    for (int t1 = 0; t1 < kChartObjectCount; ++t1) {
      if (!objects.Contains(t1)) continue;
      if (!rule.Angle) {
        add_rulers(t1, t1, !choice.Mutual);
        continue;
      }
      for (int t2 = 0; t2 < kChartObjectCount; ++t2) {
        if (!objects.Contains(t2) || t1 == t2) continue;
        // For objects 0 and 3 a one-order row builds only (3, 0), while a row with both orders
        // also builds (0, 3).
        if (!rule.BothOrders && t1 < t2) continue;
        add_rulers(t1, t2, false);
      }
    }
  }
}

bool ParseLags(const std::string& text, std::vector<std::int32_t>& lags, std::string& bad_word) {
  lags.clear();
  bad_word.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = text.find_first_not_of(" ,;", i);
    if (start == std::string::npos) break;
    std::size_t end = text.find_first_of(" ,;", start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    i = end;
    char* stop = nullptr;
    // strtol sets errno only on failure, so an old value has to be cleared before the test below.
    errno = 0;
    const long value = std::strtol(word.c_str(), &stop, 10);
    // The whole word must be consumed, so "12x" fails, and the bounds matter where long has 64
    // bits: 2147483648 is read without error but does not fit a lag.
    if (stop != word.c_str() + word.size() || errno != 0 || value < INT32_MIN ||
        value > INT32_MAX) {
      lags.clear();
      bad_word = word;
      return false;
    }
    lags.push_back(static_cast<std::int32_t>(value));
  }
  return true;
}

std::optional<TPairMotions> SampleDailyMotions(const TChartRec& base, const ObjectSet& objects,
                                               int kind, TUniformRandom& random,
                                               const std::function<bool(int draw)>& step) {
  TChartRec first = base;
  TChartRec second = base;
  SetFlagsFromSets(first, objects, ObjectSet{});
  SetFlagsFromSets(second, objects, ObjectSet{});
  std::array<std::array<double, kLongevityObjects>, kLongevityObjects> sums{};
  for (int draw = 0; draw < kLongevityDraws; ++draw) {
    const double t = random.Value();
    first.Moment = t;
    second.Moment = t + DayInCenturies;
    ComputeChart(first, 1);
    ComputeChart(second, 1);
    for (int i = 0; i < kLongevityObjects; ++i) {
      if (!objects.Contains(i)) continue;
      for (int j = i + 1; j < kLongevityObjects; ++j) {
        if (!objects.Contains(j)) continue;
        const double before =
            FloatMod(360, ChartValue(first, kind, i) - ChartValue(first, kind, j));
        const double after =
            FloatMod(360, ChartValue(second, kind, i) - ChartValue(second, kind, j));
        // Absolute changes keep opposite motions from cancelling: +1 degree in one draw and -1 in
        // another average to 1, not 0.
        sums[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] +=
            std::abs(ArcDifference(before, after));
      }
    }
    if (step && !step(draw)) return std::nullopt;
  }
  TPairMotions means;
  // The diagonal, the lower half and the unchosen pairs keep this mark, by which
  // BuildAspectsEvents skips them.
  for (auto& row : means) row.fill(kMissing);
  for (int i = 0; i < kLongevityObjects; ++i)
    for (int j = i + 1; j < kLongevityObjects; ++j)
      if (objects.Contains(i) && objects.Contains(j))
        means[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
            sums[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] / kLongevityDraws;
  return means;
}

TAspectsBuilderSets& AspectsBuilderSets() {
  static TAspectsBuilderSets sets;
  return sets;
}

bool BuildAspectsEvents(const TAspectsChoice& choice, const TChartRec& base, TUniformRandom& random,
                        const std::function<bool(int draw)>& step, TEvList& events) {
  auto add = [&](const ObjectSet& first, const ObjectSet& second, double orb, double moon_orb,
                 std::uint8_t coordinate) {
    if (choice.FrontBack)
      events.AddStandardCriteriaFrontBack(first, second, choice.Aspects, orb, moon_orb, coordinate,
                                          choice.Lags);
    else
      events.AddStandardCriteria(first, second, choice.Aspects, orb, moon_orb, coordinate,
                                 choice.Lags);
  };
  const std::pair<bool, std::uint8_t> coordinates[] = {{choice.Geo, kGeoCoordinate},
                                                       {choice.Helio, kHelioCoordinate}};
  for (const auto& [on, coordinate] : coordinates) {
    if (!on) continue;
    if (!choice.Longevity) {
      add(choice.Objects, choice.Objects, choice.Orb, choice.MoonOrb, coordinate);
      continue;
    }
    ObjectSet objects = choice.Objects;
    // Taken from the local copy before sampling, so the Moon's pairs have no mean and add no
    // heliocentric events, while the choice itself is untouched.
    if (coordinate == kHelioCoordinate) objects.Remove(kMoon);
    const int kind = coordinate == kHelioCoordinate ? kHelioLongitudeKind : kGeoLongitudeKind;
    const std::optional<TPairMotions> means = SampleDailyMotions(base, objects, kind, random, step);
    if (!means) return false;
    for (int i = 0; i < kLongevityObjects; ++i)
      for (int j = i + 1; j < kLongevityObjects; ++j) {
        const double mean = (*means)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        if (IsMissing(mean)) continue;
        // A mean of 0.5 degrees per day held for 10 days gives an orb of 5 degrees. Each pair is
        // added on its own because its orbs come from its own mean.
        add(ObjectSet{i}, ObjectSet{j}, mean * choice.Days, mean * choice.MoonDays, coordinate);
      }
  }
  return true;
}

}  // namespace pendrel
