/*
 * Appends series of event definitions that step through sectors of the circle, stellium sizes and
 * centres, or grades of speed. Each builder keeps one record, sets its fixed fields first and
 * rewrites the varying ones in nested loops, so a field set in an outer loop holds for every
 * definition made inside it. Sectors can be thinned out by a history, stelliums are checked
 * against the list for duplicates, and the speed bounds come from random samples, so they can
 * differ from run to run.
 */
#include "event_editors/coordinate_builders.h"

#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/body_at_time.h"
#include "event_editors/builder_rules.h"
#include "events/definitions/event_templates.h"
#include "events/records/event_kind.h"
#include "foundation/chart/zodiac.h"
#include "foundation/lists/distributed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/uniform_random.h"

namespace pendrel {
namespace {

constexpr std::uint8_t kPhaseCode = 7;
constexpr std::uint8_t kHelioCode = 2;
constexpr int kLastSpeedObject = 14;
constexpr int kLastHarmonic = 250;
constexpr double kNoCentre = 1e10;
constexpr double kOpenBound = 10000;
constexpr double kDaysPerCentury = 36525;

// Has to hash no field that SameStellium ignores, or equal definitions could get different keys
// and be appended twice. The four small fields are packed into separate bytes. The record must be
// of the stellium kind, since std::get throws on another one.
std::uint64_t StelliumKey(const TEventDef& d) {
  const auto& f = std::get<EventFields<EventKind::Stellium>>(d.Part);
  TFieldHash h;
  h.Add(std::uint64_t{f.IS1} | std::uint64_t{f.IS2} << 8 | std::uint64_t{f.IS4} << 16 |
        std::uint64_t{f.IS7} << 24);
  h.Add(f.IS3).Add(f.IS5).Add(f.IS6);
  return h.Value();
}
// Definitions of another kind give a null pointer here and so never count as equal.
bool SameStellium(const TEventDef& a, const TEventDef& b) {
  const auto* x = a.Fields<EventKind::Stellium>();
  const auto* y = b.Fields<EventKind::Stellium>();
  return x && y && x->IS1 == y->IS1 && x->IS2 == y->IS2 && x->IS3 == y->IS3 && x->IS4 == y->IS4 &&
         x->IS5 == y->IS5 && x->IS6 == y->IS6 && x->IS7 == y->IS7;
}

// ObjectValueAtTime's kinds of the four speed coordinates, their V3 codes
// and sampling steps in days.
constexpr std::array<int, kSpeedCoordinates> kSpeedValueKinds = {0, 4, 9, 7};
constexpr std::array<std::uint8_t, kSpeedCoordinates> kSpeedCodes = {0, 2, 7, 8};
constexpr std::array<double, kSpeedCoordinates> kSpeedSteps = {0.2, 0.2, 0.2, 0.01};
// Positions in the three arrays above and in the Coordinates choice, so a reordering has to be
// made in all of them.
constexpr int kGeoItem = 0, kHelioItem = 1, kPhaseItem = 2, kMundoItem = 3;

}  // namespace

int CoordinateSectors(int step_index) {
  // Every count is a multiple of 12, so no sector crosses a sign border; the single sign stored in
  // C2 depends on that.
  constexpr int kSectors[] = {2160, 1440, 720, 360, 180, 120, 72, 36};
  return step_index >= 0 && step_index < 8 ? kSectors[step_index] : 360;
}

std::uint8_t SectorCoordinateCode(int list_index) {
  constexpr std::uint8_t kCodes[] = {0, kHelioCode, kPhaseCode};
  return list_index >= 0 && list_index < 3 ? kCodes[list_index] : 0;
}

void BuildCoordinates(const TCoordinatesChoice& choice, const TFindDynamic* history, TEvList& list,
                      const TBuildProgress& progress) {
  TEventDef event;
  event.SetKind(EventKind::Position);
  auto& f = *event.Fields<EventKind::Position>();
  event.Lag = 0;
  event.CM = 0;
  event.C = 0;
  event.COF = ExtensionCoefficient(choice.Extension);
  f.C0 = choice.Chart;
  const std::uint8_t code = SectorCoordinateCode(choice.Coordinate);
  const int sectors = CoordinateSectors(choice.Step);
  const double width = 360.0 / sectors;
  const ObjectSet objects = choice.Objects & CoordinateObjectRange(code);
  const long total = static_cast<long>(objects.Count()) * sectors;
  // Without a history, or for the phase, the wish for presence is dropped and every sector is
  // appended.
  const bool test_presence = choice.Presence && history != nullptr && code != kPhaseCode;
  long done = 0;
  for (int o = 0; o < kChartObjectCount; ++o) {
    if (!objects.Contains(o)) continue;
    f.C1 = ObjectSet{o};
    f.C3 = code;
    for (int s = 0; s < sectors; ++s) {
      const double start = s * width;
      // The small shifts keep both ends inside the sign. With a width of 10 the third sector runs
      // from 20 to 30: its end is stored as 29.99999999, where an exact 30 would wrap to 0. The
      // larger shift here also keeps a start rounded to just below a border in the right sign.
      f.C2 = ObjectSet{SignNumber(start + 0.00001)};
      f.C4 = FloatMod(30, start + 0.00000001);
      f.C5 = FloatMod(30, start + width - 0.00000001);
      // Counted before the presence test, so sectors left out still move the progress on to 100.
      // The total cannot be 0 here, because at least one object was found.
      ++done;
      if (progress) progress(static_cast<int>(done * 100 / total));
      if (test_presence && !history->AngleVisited(o, o, code, start, start + width)) continue;
      AddBuiltCriterion(list, event);
    }
  }
}

int StelliumCentreStep(int step_index) {
  constexpr int kSteps[] = {1, 2, 3, 4, 5, 10};
  return step_index >= 0 && step_index < 6 ? kSteps[step_index] : 3;
}

void BuildStellium(const TStelliumChoice& choice, TEvList& list) {
  TEventDef event;
  event.SetKind(EventKind::Stellium);
  auto& f = *event.Fields<EventKind::Stellium>();
  event.CM = 0;
  event.Lag = 0;
  f.IS1 = choice.Chart;
  f.IS4 = choice.MinPlanets;
  // Stays in place for all definitions when CentreMode is off; otherwise the centre loop
  // overwrites it.
  f.IS6 = kNoCentre;
  const ObjectSet helio_objects = choice.Objects & CoordinateObjectRange(kHelioCode);
  const int divisions = std::max(1, choice.Divisions);
  const int step = StelliumCentreStep(choice.Step);
  // Every step in the list divides 360 exactly: 10 degrees gives 36 centres, from 0 to 350.
  // Without centres the loop still has to run once.
  const int centres = choice.CentreMode ? 360 / step : 1;
  TDuplicateIndex index(list, 23, &StelliumKey, &SameStellium,
                        static_cast<std::size_t>(centres * divisions * 2));
  // Each variant sets both IS7 and IS3, since the record is reused and would otherwise keep the
  // object set of the variant before.
  const auto variants = [&] {
    if (choice.Geo) {
      f.IS7 = 0;
      f.IS3 = choice.Objects;
      index.AddUnlessHeld(event);
    }
    if (choice.Helio) {
      f.IS7 = 1;
      f.IS3 = helio_objects;
      index.AddUnlessHeld(event);
    }
  };
  for (int h = 1; h <= kLastHarmonic; ++h) {
    if (!choice.Harmonics.Contains(h)) continue;
    f.IS2 = static_cast<std::uint8_t>(h);
    for (int k = 0; k < centres; ++k) {
      if (choice.CentreMode) f.IS6 = static_cast<double>(step * k);
      for (int j = 1; j <= divisions; ++j) {
        // j starts at 1, so no sector has zero width: a largest sector of 120 with 10 divisions
        // gives 12, 24 and so on up to 120.
        f.IS5 = LinearInterpolate(0, choice.MaxSector, 0, divisions, j);
        variants();
      }
    }
  }
}

void BuildGradedSpeed(const TGradedSpeedChoice& choice, TEvList& list,
                      const TBuildProgress& progress) {
  TEventDef event;
  auto& f = StartFromTemplate<EventKind::Speed>(event);
  event.Lag = 0;
  event.CM = 0;
  event.C = 0;
  f.V1 = 1;
  const int grades = std::clamp(choice.Grades, TQoraDoubleDistributedListCentral::kMinLevel,
                                TQoraDoubleDistributedListCentral::kMaxLevel);
  const auto append = [&](double low, double high, std::uint8_t forward) {
    f.V4 = low;
    f.V5 = high;
    f.V6 = forward;
    AddBuiltCriterion(list, event);
  };
  for (int c = 0; c < kSpeedCoordinates; ++c) {
    if (!choice.Coordinates[static_cast<std::size_t>(c)]) continue;
    f.V3 = kSpeedCodes[static_cast<std::size_t>(c)];
    const int kind = kSpeedValueKinds[static_cast<std::size_t>(c)];
    const double step = kSpeedSteps[static_cast<std::size_t>(c)];
    for (int o = 0; o <= kLastSpeedObject; ++o) {
      if (!choice.Objects.Contains(o)) continue;
      if (c == kHelioItem && o <= 1) continue;
      if (c == kPhaseItem && o == 0) continue;
      // Fresh lists per object: a side without values would keep the
      // edges of the object before.
      TQoraDoubleDistributedList unsigned_speeds;
      TQoraDoubleDistributedListCentral signed_speeds;
      f.V2 = ObjectSet{o};
      // The other cases, heliocentric, phase and the geocentric objects 0 and 1, are graded by
      // size alone.
      const bool is_signed = (c == kGeoItem && o >= 2) || c == kMundoItem;
      for (int i = 0; i < kSpeedSamples; ++i) {
        const double r = ProgramRandom().Value();
        const double v0 = ObjectValueAtTime(o, kind, r, choice.Latitude, choice.Longitude);
        // The time argument counts in centuries, so the step in days is converted before it is
        // added. The difference is divided by the step in days, which makes the speed degrees per
        // day.
        const double v1 = ObjectValueAtTime(o, kind, r + step / kDaysPerCentury, choice.Latitude,
                                            choice.Longitude);
        const double speed = ArcDifference(v0, v1) / step;
        // A sample without two usable values is dropped and not drawn again, so the grades can
        // rest on fewer than 1501 speeds.
        if (!std::isfinite(speed) || std::fabs(v0) >= 1e9 || std::fabs(v1) >= 1e9) continue;
        if (is_signed)
          signed_speeds.Add(speed);
        else
          unsigned_speeds.Add(std::fabs(speed));
        // The per cent covers one object in one coordinate and starts again at 0 for the next.
        if (progress && i % 10 == 0) progress(i * 100 / kSpeedSamples);
      }
      if (!is_signed) {
        unsigned_speeds.Build(grades);
        const int n = unsigned_speeds.BinCount;
        // The outer edges are replaced by 0 and 10000 so that speeds beyond the sampled ones still
        // fall into a grade. Three bins with inner edges 0.4 and 0.9 become 0 to 0.4, 0.4 to 0.9
        // and 0.9 to 10000. No bins means no definitions.
        for (int i = 0; i < n; ++i)
          append(i == 0 ? 0 : unsigned_speeds.Edges[static_cast<std::size_t>(i)],
                 i == n - 1 ? kOpenBound : unsigned_speeds.Edges[static_cast<std::size_t>(i + 1)],
                 1);
        continue;
      }
      signed_speeds.Build(ObjectSet{grades});
      // The cap keeps the edge numbers used below, up to n - 1 on either side, within
      // kMaxPosition.
      const int n =
          std::min(signed_speeds.Bins(grades), TQoraDoubleDistributedListCentral::kMaxPosition);
      for (int i = n - 1; i >= 0; --i)
        append(i == 0 ? 0 : signed_speeds.Edge(grades, i),
               i == n - 1 ? kOpenBound : signed_speeds.Edge(grades, i + 1), 1);
      // Negative edge numbers address the backward side. Bounds are stored as sizes and the
      // direction only in V6, so with two bins and an edge of -0.5 the grades are 0 to 0.5 and 0.5
      // to 10000, both with V6 0.
      for (int i = 0; i < n; ++i)
        append(i == 0 ? 0 : std::fabs(signed_speeds.Edge(grades, -i)),
               i == n - 1 ? kOpenBound : std::fabs(signed_speeds.Edge(grades, -(i + 1))), 0);
    }
  }
}

}  // namespace pendrel
