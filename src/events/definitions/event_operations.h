#pragma once
// Small questions and changes on one event definition or single event that
// lists, editors, model windows and the engine share: what kind of value an
// event yields, its graded and yes/no forms, the speed classes of the motion
// events, whether two events are the same, and the objects, aspects and
// starting weight of an event. None keeps state.
//
// Objects are the kernel's numbers: 0..9 the Sun, the Moon and the planets,
// 18..29 the house cusps 1..12.
#include <array>
#include <cstdint>
#include <string_view>

#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// The kinds whose graded form is a curve over time.
inline constexpr std::array<int, 14> kCurveKinds = {2,  3,  8,  10, 16, 22, 26,
                                                    30, 31, 33, 43, 44, 48, 50};
// The house cusps 1..12.
ObjectSet HouseCuspObjects();

// The event's value is a curve over time rather than isolated moments.
bool EventGivesCurve(const TEventDef& def);
// The event's value is a number on its own scale.
bool EventHasValueScale(const TEventDef& def);
// A number cycle of the simplest form (kind 30, NEV1 0).
bool EventIsSimpleCycle(const TEventDef& def);
// A graded event of one object pair, whose orb EventOrbWidth gives.
bool EventIsSinglePair(const TEventDef& def);
// The orb of a graded event of kinds 2, 3, 8, 16, 26 and 40; 1e10 for the
// other kinds, which have none.
double EventOrbWidth(const TEventDef& def);
// |distance| + offset beyond the orb; false when either is 1e10.
bool EventOrbExceeded(const TEventDef& def, double offset, double distance);
// The orb kernel (0..5) the event's series is weighed with: the program's,
// except for a wavelet event, whose INTERACT_4 chooses.
std::uint8_t EventSeriesMode(const TEventDef& def);
// A price event whose target is graded (target kind 2).
bool PriceEventUsesMode2(const TEventDef& def);

// Turns the event into its yes/no form where its kind has one; false for
// the kinds without (unchanged).
bool MakeStateEvent(TEventDef& def);
// Turns the event into its graded form; an orb of 1e10 keeps the event's
// orb. Always true.
bool MakeOrbEvent(TEventDef& def, double orb);

// The speed class of an object from its absolute daily speed in degrees:
// 0 stationary, 1 slow, 2 fast; 2 for objects above 14. The same bounds
// serve every position source.
std::uint8_t SpeedClass(int source, int object, double speed);
// The low and high speed bounds (degrees a day) of objects 0..14.
struct SpeedBounds {
  double Low;
  double High;
};
SpeedBounds SpeedClassBounds(int object);

// The objects coded in a text, one letter at every third position ("A" is
// object 0): "xxBxxD" is {1, 3}.
ObjectSet ObjectCodeSet(std::string_view text);

// Whether two definitions (two single events) stand for the same event:
// equal header (lag, state, source tag, kind; a single event's lag does not
// count) and kind fields, apart from the orb and the fields that do not
// matter to the event's selector.
bool SameEventDef(const TEventDef& a, const TEventDef& b);
bool SameHit(const TEventHit& a, const TEventHit& b);

// The objects an event involves: `first` those of the natal chart (with the
// house cusps unless no_cusps), `second` the current positions.
void CollectEventObjects(const TEventDef& def, ObjectSet& first, ObjectSet& second, bool no_cusps);
// The aspects an event asks for; empty for kinds without.
ObjectSet EventAspectSet(const TEventDef& def);
// The starting weight of an aspect event (kind 2) in a weighted model: the
// conjunction (aspect 1) 2, or -2 with Saturn, Uranus, Pluto or object 31
// alone on a side; aspect 3 -1; the opposition (aspect 5) -2; 1 otherwise
// and for every other kind.
double AspectEventDefaultWeight(const TEventDef& def);
// The sign of that starting weight, +1 or -1: the weight a term editor
// gives an event it adds from a builder.
double EventDefaultSign(const TEventDef& def);
// An aspect event of the moving Moon only suits bars of at least a fifth of
// a day (bar_step in Julian centuries).
bool MoonAspectStepAllowed(const TEventDef& def, double bar_step);

}  // namespace pendrel
