#pragma once
// The builders of the criteria chooser's pages whose events relate two or
// more objects by an angle. Each takes the page's choices as one record,
// expands them into every single event definition they stand for, and
// appends those to the list in loop order (objects 0..39 ascending, aspects
// 1..count, harmonics ascending), each with no name, weight 1, no orb window
// and the kernel parameter 2.7. Where a builder tests for duplicates it
// compares a candidate with the list's items of its kind on the fields the
// builder names; the items the build appends count too.
//
// Chart choices are bytes: 0 natal, 1 transit. Orbs and angles are decimal
// degrees (the window converts its packed D.MMSS masks). The extension is
// the "Extended Region" per cent 0..500; builders that record it store it
// plus 100 in the coefficient.
#include <array>
#include <cstdint>
#include <functional>

#include "events/models/event_models.h"
#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// The coordinate code of the aspect page's coordinate list (index 0..9:
// geo, right ascension, helio, geo latitude, declination, helio latitude,
// phase, in mundo, declination longitude, sidereal); the picture page's
// list is its first five, the midpoint page's its first three. An index
// outside the list gives 0.
std::uint8_t AspectCoordinateCode(int list_index);

// Apply/separate list of the aspect page.
enum class TApplySeparate { None = 0, Apply = 1, Separate = 2, Both = 3 };
// Front/back list of the aspect page; NoChoice when nothing is selected.
enum class TFrontBack { NoChoice = -1, Any = 0, Front = 1, Back = 2, FrontAndBack = 3 };

struct TAspectChoice {
  ObjectSet First, Second, Aspects;
  TPositionCondition FirstCondition, SecondCondition;
  std::uint8_t FirstChart = 1, SecondChart = 1;
  int Coordinate = 0;   // list index, see AspectCoordinateCode
  int Culmination = 0;  // 0 in orb, 1 the culmination
  TApplySeparate ApplySeparate = TApplySeparate::None;
  bool Motion = false;  // direct/retrograde passes (geo longitude only)
  bool FirstEachAlone = true, SecondEachAlone = true, AspectsEachAlone = true;
  TFrontBack FrontBack = TFrontBack::Any;
  std::int32_t Harmonic = 1;  // 1..100000
  double Orb = 10;
  // The orb of each candidate from the table, by its fastest transit
  // object, instead of Orb.
  bool ManualOrb = false;
  const std::array<double, 40>* OrbTable = nullptr;
  int Copies = 1;  // 1..20
  bool AddDuplicates = false;
  int Extension = 0;
};
void BuildAspects(const TAspectChoice& choice, TEvList& list);

struct TMidpointChoice {
  ObjectSet First, Second, Third, Aspects;
  std::uint8_t PairChart = 1, ThirdChart = 1;
  int Coordinate = 0;  // list index 0..2
  int Culmination = 0;
  double Orb = 1;
  bool AspectsEachAlone = true, ThirdEachAlone = true;
  // The ticked items of the harmonic list: item i is harmonic i + 1.
  ObjectSet Harmonics{0};
  int Extension = 0;
};
void BuildMidpoints(const TMidpointChoice& choice, TEvList& list);

struct TPictureChoice {
  ObjectSet Picture, Aspected, Aspects;
  std::uint8_t PictureChart = 1, AspectedChart = 1;
  int Mode = 0;        // 0 in orb, 1 the culmination
  int Coordinate = 0;  // list index 0..4
  double Orb = 4;
  std::uint8_t Harmonic = 1;  // 1..100
  bool OnePlanet = false, TwoPlanets = false, ThreePlanets = true;
  int Extension = 0;
};
// `progress` is told the per cent done every 50 candidates (the window
// keeps itself responsive there).
void BuildPictureAspects(const TPictureChoice& choice, TEvList& list,
                         const std::function<void(int percent)>& progress = {});

struct TPatternChoice {
  ObjectSet First, Second;
  std::uint8_t FirstChart = 1, SecondChart = 1;
  double Orb = 1;
  bool GrandTrine = false, GrandSquare = false;
  int Extension = 0;
};
void BuildPatterns(const TPatternChoice& choice, TEvList& list);

struct TZodiacalChoice {
  ObjectSet First, Second;
  TPositionCondition FirstCondition, SecondCondition;
  std::uint8_t FirstChart = 1, SecondChart = 1;
  std::uint8_t Kind = 0;    // 0 zodiacal, 1 house, 2 sidereal aspect
  std::uint8_t Houses = 0;  // 0 natal, 1 transit houses
  ObjectSet Distances{0};   // ticked items 0..11 (0 the same sign)
  bool FirstEachAlone = true, SecondEachAlone = true, DistancesEachAlone = true;
};
void BuildZodiacalAspects(const TZodiacalChoice& choice, TEvList& list);

struct TBackFrontChoice {
  ObjectSet First, Second;
  std::uint8_t FirstChart = 1, SecondChart = 1;
  std::uint8_t Mode = 1;  // 0 front of, 1 back to
  double MaxAngle = 175;
};
void BuildBackFront(const TBackFrontChoice& choice, TEvList& list);

// The step of the towards/from and waxing/waning step lists: "1 degree" ..
// "30 degrees"; 5 for no choice.
int TowardsStepDegrees(int list_index);

struct TTowardsChoice {
  ObjectSet First, Second;
  std::uint8_t FirstChart = 1, SecondChart = 1;
  std::uint8_t Mode = 0;  // 0 towards, 1 from, 2 both
  std::int32_t Harmonic = 1;
  int Step = 15;
  ObjectSet Coordinates{0};  // ticked items 0..3: geo, helio, phase, in mundo
};
void BuildTowardsFrom(const TTowardsChoice& choice, TEvList& list);

struct TWaxingChoice {
  ObjectSet First, Second;
  std::int32_t Harmonic = 1;
  int Step = 15;
  // Ticked items 0..4: geo, helio, phase, in mundo, declination.
  ObjectSet Coordinates{0};
  bool Waning = true, Waxing = true, GradedOrb = false;
};
void BuildWaxingWaning(const TWaxingChoice& choice, TEvList& list);

struct TBetweenChoice {
  ObjectSet First, Second;
  double MaxAngle = 120;  // 5..180
  bool Between = true, ApplySeparate = false;
};
void BuildBetween(const TBetweenChoice& choice, TEvList& list);

struct TRisesChoice {
  ObjectSet First, Second;
  std::uint8_t Chart = 1;
};
void BuildRisesBefore(const TRisesChoice& choice, TEvList& list);

}  // namespace pendrel
