#pragma once
// The value of one single event at one step of a time series: whether it
// holds or occurs there, its graded values and, for an occurrence, its exact
// moment. The engine sees the sky at four consecutive steps (the one before
// the evaluated step, the evaluated one and the two after it), from the astro
// blocks of the price bars (transit positions) and from chart records (natal
// positions).
//
// The pieces that every kind shares live here too: where a coordinate of an
// object is found at a step, the step moments, rates, wanted states, orb
// weighting, zone tests and planetary-picture sums. Kinds not evaluated yet
// hold nowhere: they return false with every value 0.
#include <array>
#include <cstdint>

#include "events/records/event_records.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/element_record.h"

namespace pendrel {

// The source of price conditions and bar numbers that the price, wave and
// cycle kinds read (astro_events/price_events/price_event_source.h); callers
// without one pass null.
class TPrice_Ev_Abstract;

// The arguments of one evaluation. The blocks and records are the caller's
// and must outlive the call.
struct EventCall {
  const TEventHit* Hit = nullptr;
  // Steps 1..4: previous, evaluated, next and second next.
  std::array<const TElementRecord*, 4> Bars{};
  std::array<const TChartRec*, 4> Charts{};
  double BarStepDays = 0;
  double ChartStepDays = 0;
  double CurBarMoment = 0;    // Julian centuries
  double CurChartMoment = 0;  // Julian centuries
  double ZoneHours = 0;
  // Moment events interpolate the exact moment of an occurrence.
  bool RefineMoment = false;
  // Natal objects of the two-object kinds move with the four chart records.
  bool MovingChart = false;
  double PlaceLatitude = 0;   // degrees, north positive
  double PlaceLongitude = 0;  // degrees, east positive
  const TPrice_Ev_Abstract* PriceEvents = nullptr;
};

struct EventResult {
  TEventHit OutHit;
  long double Value = 0;
  long double Value2 = 0;
  long double Value3 = 0;  // always 0
  long double Value4 = 0;  // always 0
};

// The working data of one evaluation: its arguments, the working copy of the
// single event (whose state flag the zone test may change for the call) and
// the result being built.
struct EventContext {
  const EventCall& Call;
  TEventHit Work;
  EventResult& Result;
};

// Evaluates call.Hit. A kind that gives no finite value or moment (a zero
// step or divisor) returns false with values 0 and no moment.
bool EventValueAt(const EventCall& call, EventResult& result);

// Coordinate code of a chart record or an astro block: the value of object
// 0..39 in coordinate 0..13 (see numeric_helpers.h), 1e10 when it is missing,
// the object or coordinate is out of range, or the source has no such value
// (illumination and distances). Coordinate 3 gives the longitude (its
// latitude is coordinate 4); 10 subtracts the ayanamsa of the moment.
double ChartCoordinate(const TChartRec& chart, int object, int code, double moment);
double BlockCoordinate(const TElementRecord& block, int object, int code, double moment);

// Where the positions of one object come from.
struct PositionSource {
  bool Natal = false;  // selector 0: the chart records
  // A natal object moving with the four chart records; otherwise it stands
  // at the evaluated step's chart record.
  bool Moving = true;
};
// The selector byte of the single-object kinds 0..7 (the first byte of the
// kind part; kind 7 keeps its object there and the selector second); false
// for other kinds.
bool KindSelector(const TEventHit& hit, std::uint8_t& selector);
// Selector byte to source: 0 natal, any other value transit.
PositionSource SourceOfSelector(std::uint8_t selector);
// Sources of the two objects of a two-object kind: natal objects move when
// both are natal or the call asks for a moving chart.
void PairSources(const EventCall& call, std::uint8_t selector_a, std::uint8_t selector_b,
                 PositionSource& a, PositionSource& b);

// The object's coordinate at steps 1..steps (at most 4; the rest stay
// 1e10); false (every value 1e10) when the object or coordinate is out of
// range or one of those positions is missing. Kinds that look no further than
// the next step pass 3, so a missing second next step does not hide them.
bool StepPositions(const EventCall& call, PositionSource source, int object, int code,
                   std::array<double, 4>& out, int steps = 4);

// The 40 geocentric longitudes at step 0..3 (previous, evaluated, next and
// second next) of the chart records (natal) or the astro blocks, 1e10 where
// one is missing; false (all 1e10) when the call has no record for the step.
using LongitudeArray = std::array<double, kChartObjectCount>;
bool StepLongitudes(const EventCall& call, bool natal, int step, LongitudeArray& out);

// Moment of the evaluated step and the step in days: the chart records' for
// natal objects, the bars' otherwise.
struct StepTimes {
  double Moment = 0;  // Julian centuries
  double StepDays = 0;
  // Moment of step i (0..3).
  double At(int i) const;
};
StepTimes StepTimesOf(const EventCall& call, bool natal);

// Degrees per day over one step on the shorter arc; 1e10 for a zero or
// non-finite step.
double StepRate(double from, double to, double step_days);

// Convention for discrete states: the found state intersected with the
// wanted ones; an empty wanted set wants every state.
ObjectSet FoundWantedStates(const ObjectSet& wanted, int found);
bool StateWanted(const ObjectSet& wanted, int found);
std::uint8_t FoundWantedBits(std::uint8_t wanted, int found_bit);

// The orb weight of a signed distance from exactness by the program-wide
// kernel and its coefficient, centre 0.
double OrbEventWeight(double deviation, double orb);

// Whether a value moving from vprev over vcur to vnext reached the zone
// lo..hi (mode 1 angles on the circle, 0 plain values). A point zone makes
// the working copy a yes/no event and, when reached and asked, writes the
// crossing moment into the result; a zone with width makes it graded.
// source 0 takes the chart records' moment and step, others the bars'.
bool ZoneReached(EventContext& ctx, std::uint8_t source, std::uint8_t mode, double vprev,
                 double vcur, double vnext, double lo, double hi);

// The planetary-picture sum of the working copy (kind 16) at step which
// (1 previous .. 4 second next): the weighted sum of its four objects plus its
// offset, from the bars (sources 0 and 2) or the chart records; reduced mod
// 360 for coordinates 0, 1, 2. 1e10 when a position is missing, the copy is
// no picture or the coordinate is not 0, 1, 2, 4 or 5.
double PictureSum(const EventContext& ctx, int which);

}  // namespace pendrel
