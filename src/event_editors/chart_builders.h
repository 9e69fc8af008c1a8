#pragma once
// The criteria chooser's builders over a chart: the artificial chart (the
// transit objects at the aspect points of a natal chart's objects or of a
// fixed point, kind 8) and the key chart (its positions, angles, signs,
// triplicities, cardinalities and dignities as transit events, kinds 8, 0
// and 42, each marked with the number of its key chart). Definitions are
// appended as the builders do (no name, weight 1, no orb window, the
// kernel parameter 2.7), without a duplicate test.
#include <array>
#include <cstdint>

#include "events/models/event_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

struct TArtificialChoice {
  ObjectSet Transit = ObjectSet{0, 2, 3, 4, 5};
  ObjectSet Natal = ObjectSet::Range(0, 6);
  ObjectSet Aspects = ObjectSet{1, 5};
  std::uint8_t Code = 0;  // 0 geocentric, 2 heliocentric
  double Orb = 15;        // decimal degrees, not scaled by the extension
  // The "Fixed Point" page: the point sign x 30 + degrees, else the natal
  // objects of the chart.
  bool FixedPoint = false;
  int Sign = 0;  // 0 Aries .. 11 Pisces
  double Degrees = 10;
};
// Over the longitudes of the coordinate (1e10 where not computed): for
// every natal object n, transit object t and aspect k, t at p + A(k) and,
// for aspects other than 1 and 5, at p - A(k).
void BuildArtificialChartFrom(const TArtificialChoice& choice,
                              const ChartValues<kChartObjectCount>& longitudes, TEvList& list);
// The same on the chart: its natal objects are flagged and it is computed
// for its own birth data first (on the fixed point it is not touched).
void BuildArtificialChart(const TArtificialChoice& choice, TChartRec& chart, TEvList& list);

struct TKeyChartChoice {
  std::uint8_t Code = 0;  // 0 geo (objects 0..39), 2 helio (0..14)
  ObjectSet AngleObjects = ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9};
  bool Angles = false, Positions = false;
  double Orb = 5;  // decimal degrees, not scaled by the extension
  ObjectSet DignityObjects = ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9};
  bool Signs = true, Triplicities = true, Cardinalities = true;
  // Ticked rulership systems 0..11 in list order.
  ObjectSet Dignities = ObjectSet{0, 1, 6, 7};
};
// The definitions of one key chart over its longitudes, each with the
// group in KeyChartGroup: positions and angles, signs, triplicities,
// cardinalities, then the dignities whose ruler is the object itself.
void BuildKeyChartFrom(const TKeyChartChoice& choice,
                       const ChartValues<kChartObjectCount>& longitudes, std::uint8_t group,
                       TEvList& list);
// The same on the chart, flagged for both sets and computed with motion.
void BuildKeyChart(const TKeyChartChoice& choice, TChartRec& chart, std::uint8_t group,
                   TEvList& list);

// The definition's key-chart number (0 outside a key chart).
inline std::uint8_t& KeyChartGroup(TEventDef& event) {
  return event.SourceTag;
}
inline std::uint8_t KeyChartGroup(const TEventDef& event) {
  return event.SourceTag;
}

// The key-chart date items: 1929-10-28, 1987-10-19, 2008-10-06 and
// 2008-09-15, each at 12.0 local time in the zone -8.0; the place and the
// rest stay.
inline constexpr int kKeyChartDates = 4;
void SetKeyChartDate(int item, TBirthData& data);

}  // namespace pendrel
