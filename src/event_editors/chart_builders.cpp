/*
 * Turns the longitudes of a chart into event definitions and appends them to a list. Each of the
 * two chart kinds has a function that flags the wanted objects, computes the chart and picks the
 * longitudes of the chosen coordinate, and a second one that builds from ready longitudes and
 * leaves the chart record alone. Flags have to be set before the computation, and the computation
 * has to run before the longitudes are read. Objects without a longitude yield no definition.
 */
#include "event_editors/chart_builders.h"

#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/chart/zodiac_rulers.h"
#include "event_editors/builder_rules.h"
#include "events/definitions/event_templates.h"
#include "events/records/event_kind.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

constexpr int kLastAspect = 25;
constexpr std::uint8_t kHelioCode = 2;
constexpr int kLastHelioObject = 14;

// Written as a negated less-than so that NaN counts as missing too, along with the 1e10 of a value
// that was not computed.
bool Missing(double longitude) {
  return !(longitude < 1e9);
}

// Raises only flags that are 0: a flag with another nonzero value keeps it, and objects outside
// the set are not switched off.
void FlagObjects(const ObjectSet& set, TChartRec& chart) {
  for (int n = 0; n < kChartObjectCount; ++n)
    if (set.Contains(n) && chart.ObjectFlags[static_cast<std::size_t>(n)] == 0)
      chart.ObjectFlags[static_cast<std::size_t>(n)] = 1;
}

const ChartValues<kChartObjectCount>& Longitudes(const TChartRec& chart, std::uint8_t code) {
  return code == kHelioCode ? chart.HelioLongitude : chart.GeoLongitude;
}

void AddPosition(int a, int b, std::uint8_t code, double angle, double orb, std::uint8_t group,
                 TEvList& list) {
  TEventDef event;
  MakePositionEvent(a, b, code, angle, orb, 0, event);
  KeyChartGroup(event) = group;
  AddBuiltCriterion(list, event);
}

}  // namespace

void BuildArtificialChartFrom(const TArtificialChoice& choice,
                              const ChartValues<kChartObjectCount>& longitudes, TEvList& list) {
  // Places every chosen transit object at each aspect point of p. With p = 350 and an aspect angle
  // of 120 the points are 470, brought back to 110, and 230. The object is passed twice because
  // equal objects stand for a position, not an angle between two.
  const auto around = [&](double p) {
    for (int t = 0; t < kChartObjectCount; ++t) {
      if (!choice.Transit.Contains(t)) continue;
      for (int k = 1; k <= kLastAspect; ++k) {
        if (!choice.Aspects.Contains(k)) continue;
        const double angle = AspectTable()[k].Angle;
        AddPosition(t, t, choice.Code, FloatMod(360, p + angle), choice.Orb, 0, list);
        // The conjunction and the opposition have one point each.
        if (k != 1 && k != 5)
          AddPosition(t, t, choice.Code, FloatMod(360, p - angle), choice.Orb, 0, list);
      }
    }
  };
  // Sign counts from 0 here, so sign 2 with 10 degrees is the point 70. The longitudes are not
  // read on this path, which is why the caller may pass a chart it has not computed.
  if (choice.FixedPoint) {
    around(choice.Sign * 30.0 + choice.Degrees);
    return;
  }
  for (int n = 0; n < kChartObjectCount; ++n) {
    if (!choice.Natal.Contains(n)) continue;
    const double p = longitudes[static_cast<std::size_t>(n)];
    if (!Missing(p)) around(p);
  }
}

void BuildArtificialChart(const TArtificialChoice& choice, TChartRec& chart, TEvList& list) {
  if (!choice.FixedPoint) {
    FlagObjects(choice.Natal, chart);
    ComputeChart(chart, 0);
  }
  BuildArtificialChartFrom(choice, Longitudes(chart, choice.Code), list);
}

void BuildKeyChartFrom(const TKeyChartChoice& choice,
                       const ChartValues<kChartObjectCount>& longitudes, std::uint8_t group,
                       TEvList& list) {
  // Bounds every loop below, so a chosen object above 14 is passed over in the heliocentric
  // coordinate.
  const int last = choice.Code == kHelioCode ? kLastHelioObject : kChartObjectCount - 1;
  const auto p = [&](int o) { return longitudes[static_cast<std::size_t>(o)]; };
  for (int i = 0; i <= last; ++i) {
    if (!choice.AngleObjects.Contains(i)) continue;
    // Starting at i visits each pair once, with the lower object number first, and includes i ==
    // j, which stands for the object's own position. The order fixes the sign of the angle:
    // longitudes 10 and 50 give -40, stored as 320.
    for (int j = i; j <= last; ++j) {
      if (!choice.AngleObjects.Contains(j)) continue;
      if (i == j ? !choice.Positions : !choice.Angles) continue;
      if (Missing(p(i)) || Missing(p(j))) continue;
      const double angle = i == j ? p(i) : FloatMod(360, p(i) - p(j));
      AddPosition(i, j, choice.Code, angle, choice.Orb, group, list);
    }
  }
  // Shared by the three sign-based groups, which differ only in signs_of: it maps the object's
  // sign, 1 to 12, to the set of signs stored in P3. An unticked group adds nothing.
  const auto add_signs = [&](bool ticked, auto signs_of) {
    if (!ticked) return;
    for (int o = 0; o <= last; ++o) {
      if (!choice.DignityObjects.Contains(o) || Missing(p(o))) continue;
      TEventDef event;
      auto& f = StartFromTemplate<EventKind::Zodiac>(event);
      event.Lag = 0;
      event.CM = 0;
      f.P0 = 1;
      f.P1 = ObjectSet{o};
      f.P2 = ObjectSet{};
      f.P3 = signs_of(SignNumber(p(o)));
      f.P4 = choice.Code;
      f.P5 = 0;
      f.P6 = 0;
      KeyChartGroup(event) = group;
      AddBuiltCriterion(list, event);
    }
  };
  add_signs(choice.Signs, [](int s) { return ObjectSet{s}; });
  // Sign s (1..12) shares its triplicity with s + 4 and s + 8, its
  // cardinality with s + 3, s + 6 and s + 9.
  add_signs(choice.Triplicities, [](int s) {
    // Finds the lowest sign of the triplicity: sign 6 gives (5 % 4) + 1 = 2, hence 2, 6 and 10.
    const int first = (s - 1) % 4 + 1;
    return ObjectSet{first, first + 4, first + 8};
  });
  add_signs(choice.Cardinalities, [](int s) {
    // The same with steps of three: sign 6 gives (5 % 3) + 1 = 3, hence 3, 6, 9 and 12.
    const int first = (s - 1) % 3 + 1;
    return ObjectSet{first, first + 3, first + 6, first + 9};
  });
  for (int o = 0; o <= last; ++o) {
    if (!choice.DignityObjects.Contains(o) || Missing(p(o))) continue;
    for (int d = 0; d < kZodiacRulerKindCount; ++d) {
      // One object can yield several definitions, one for each ticked system in which it rules the
      // place where it stands.
      if (!choice.Dignities.Contains(d) || ZodiacRuler(d, p(o)) != o) continue;
      TEventDef event;
      auto& f = StartFromTemplate<EventKind::TermsFacesDecanates>(event);
      event.Lag = 0;
      event.CM = 0;
      f.U_R_1 = 1;
      f.U_R_2 = static_cast<std::uint8_t>(o);
      f.U_R_3 = static_cast<std::uint8_t>(o);
      f.U_R_4 = static_cast<std::uint8_t>(d);
      f.U_R_5 = ObjectSet{o};
      f.U_R_6 = choice.Code;
      f.U_R_7 = 1;
      KeyChartGroup(event) = group;
      AddBuiltCriterion(list, event);
    }
  }
}

void BuildKeyChart(const TKeyChartChoice& choice, TChartRec& chart, std::uint8_t group,
                   TEvList& list) {
  // Both sets are flagged together because one computation serves the angles as well as the signs
  // and dignities.
  FlagObjects(choice.AngleObjects | choice.DignityObjects, chart);
  ComputeChartWithMotion(chart, 0, 1);
  BuildKeyChartFrom(choice, Longitudes(chart, choice.Code), group, list);
}

void SetKeyChartDate(int item, TBirthData& data) {
  struct TDate {
    int Year, Month, Day;
  };
  constexpr TDate kDates[kKeyChartDates] = {
      {1929, 10, 28}, {1987, 10, 19}, {2008, 10, 6}, {2008, 9, 15}};
  // An item outside the table, such as -1 for no selection, leaves the birth data unchanged.
  if (item < 0 || item >= kKeyChartDates) return;
  const TDate& date = kDates[item];
  data.Year = date.Year;
  data.Month = date.Month;
  data.Day = date.Day;
  data.LocalTime = 12.0;
  data.TimeZone = -8.0;
}

}  // namespace pendrel
