/*
 * Turns page choices into event definitions appended to a list. Each builder makes one event from
 * the template of its kind, sets the fields that stay fixed, then rewrites the varying ones in
 * nested loops and hands the event to AddBuiltCriterion after each change. The event is reused
 * from turn to turn, so a field keeps its last value until it is overwritten. The position builder
 * first searches the list for an equal definition; the other two append without looking.
 */
#include "event_editors/position_builders.h"

#include "event_editors/builder_rules.h"
#include "events/definitions/event_templates.h"
#include "events/records/event_kind.h"

namespace pendrel {

namespace {

constexpr int kMoon = 1;
constexpr int kLastGravitationObject = 9;
// NEV1 codes of the gravitation measures start here.
constexpr int kGravitationCodeOffset = 6;

constexpr std::uint8_t kHelioCode = 2;

// Lag and COF take no part: a position that differs only in its extension counts as the same one.
// An event without Zodiac fields equals nothing.
bool SamePosition(const TEventDef& a, const TEventDef& b) {
  const auto* x = a.Fields<EventKind::Zodiac>();
  const auto* y = b.Fields<EventKind::Zodiac>();
  return x != nullptr && y != nullptr && a.CM == b.CM && x->P0 == y->P0 && x->P1 == y->P1 &&
         x->P2 == y->P2 && x->P3 == y->P3 && x->P4 == y->P4 && x->P5 == y->P5;
}

}  // namespace

// An index outside 0..3 falls back to code 0, the same as the first list entry.
std::uint8_t PositionCoordinateCode(int list_index) {
  constexpr std::uint8_t kCodes[] = {0, kHelioCode, 10, 8};
  return list_index >= 0 && list_index < 4 ? kCodes[list_index] : 0;
}

void BuildPositions(const TPositionChoice& choice, TEvList& list) {
  TEventDef event;
  auto& f = StartFromTemplate<EventKind::Zodiac>(event);
  event.Lag = 0;
  event.CM = choice.Mode;
  event.COF = ExtensionCoefficient(choice.Extension);
  f.P0 = choice.Chart;
  f.P4 = PositionCoordinateCode(choice.Coordinate);
  f.P5 = choice.HouseChart;
  ObjectSet objects = choice.Objects;
  ObjectSet houses = choice.Houses;
  // The objects are cut before any definition is made, so the set may be empty from here on even
  // when the choice was not.
  if (f.P4 == kHelioCode) {
    objects = objects & CoordinateObjectRange(kHelioCode);
    houses.Clear();
  }
  // Captures by reference, so each call sees the fields as they stand in event at that moment. The
  // search covers definitions added earlier in this same run too.
  auto add = [&] {
    for (const TEvListItem& item : list.ItemList())
      if (item.event.T == EventKind::Zodiac && SamePosition(item.event, event)) return;
    AddBuiltCriterion(list, event);
  };
  auto add_for = [&](const ObjectSet& set) {
    f.P1 = set;
    if (!choice.OnePerPart) {
      f.P3 = choice.Signs;
      f.P2 = houses;
      add();
      return;
    }
    // A definition made per part carries one sign or one house, never both, so the other set is
    // emptied before each loop. Signs {1, 4} with houses {2} give three definitions per object
    // set: sign 1, sign 4, then house 2.
    f.P2 = ObjectSet{};
    for (int s = 1; s <= 12; ++s) {
      if (!choice.Signs.Contains(s)) continue;
      f.P3 = ObjectSet{s};
      add();
    }
    f.P3 = ObjectSet{};
    for (int h = 1; h <= 12; ++h) {
      if (!houses.Contains(h)) continue;
      f.P2 = ObjectSet{h};
      add();
    }
  };
  // Without this test for an empty set, a definition naming no object would be added; the loop
  // below needs no such test, as it passes one object at a time.
  if (!choice.EachAlone) {
    if (!objects.Empty()) add_for(objects);
    return;
  }
  for (int o = 0; o < kChartObjectCount; ++o)
    if (objects.Contains(o)) add_for(ObjectSet{o});
}

void BuildGravitation(const TGravitationChoice& choice, TEvList& list) {
  TEventDef event;
  auto& f = StartFromTemplate<EventKind::CyclesGravitation>(event);
  event.Lag = 0;
  event.CM = 0;
  event.C = 0;
  f.NEV2 = 1;
  // Definitions come out object by object, and by rising measure within an object. Objects above 9
  // in the set are ignored.
  for (int o = 0; o <= kLastGravitationObject; ++o) {
    if (!choice.Objects.Contains(o)) continue;
    f.NEV8 = static_cast<std::uint8_t>(o);
    for (int k = 0; k < kGravitationMeasures; ++k) {
      if (!choice.Measures[static_cast<std::size_t>(k)]) continue;
      // The Moon has no heliocentric measure.
      if (o == kMoon && k >= kFirstHelioMeasure) continue;
      f.NEV1 = static_cast<std::uint8_t>(k + kGravitationCodeOffset);
      AddBuiltCriterion(list, event);
    }
  }
}

int DivisionParts(TDivision division) {
  switch (division) {
    case TDivision::Zodiac:
      return 12;
    case TDivision::Decanate:
      return 36;
    case TDivision::Cardinality:
      return 3;
    case TDivision::Triplicity:
      return 4;
  }
  return 0;
}

// Part 2 is {2, 5, 8, 11} as a cardinality and {2, 6, 10} as a triplicity. Signs and decanates
// both give {2}, so the set alone does not tell them apart; DZ_3 and DZ_4 carry that difference.
ObjectSet DivisionPart(TDivision division, int part) {
  switch (division) {
    case TDivision::Cardinality:
      return ObjectSet{part, part + 3, part + 6, part + 9};
    case TDivision::Triplicity:
      return ObjectSet{part, part + 4, part + 8};
    default:
      return ObjectSet{part};
  }
}

void BuildDoublePosition(const TDoublePositionChoice& choice, TEvList& list) {
  TEventDef event;
  auto& f = StartFromTemplate<EventKind::DoublePosition>(event);
  event.CM = 0;
  event.Lag = 0;
  f.DZ_5 = choice.Coordinate;
  f.DZ_3 = choice.FirstDivision == TDivision::Decanate ? 1 : 0;
  f.DZ_4 = choice.SecondDivision == TDivision::Decanate ? 1 : 0;
  const bool same_division = choice.FirstDivision == choice.SecondDivision;
  for (int a = 0; a < kChartObjectCount; ++a) {
    if (!choice.First.Contains(a)) continue;
    for (int b = 0; b < kChartObjectCount; ++b) {
      if (!choice.Second.Contains(b)) continue;
      // With two different divisions the order of the pair matters, so (0, 1) and (1, 0) both get
      // through and only an object paired with itself is dropped.
      if (same_division ? !PairFilter(a, choice.First, b, 0, choice.Second) : a == b) continue;
      f.DZ_1 = ObjectSet{a};
      f.DZ_2 = ObjectSet{b};
      // The output grows as the product of the two part counts: one pair gives 12 * 12 = 144
      // definitions for signs with signs, and 36 * 36 = 1296 for decanates with decanates.
      for (int p = 1; p <= DivisionParts(choice.FirstDivision); ++p)
        for (int q = 1; q <= DivisionParts(choice.SecondDivision); ++q) {
          f.DZ_6 = DivisionPart(choice.FirstDivision, p);
          f.DZ_7 = DivisionPart(choice.SecondDivision, q);
          AddBuiltCriterion(list, event);
        }
    }
  }
}

}  // namespace pendrel
