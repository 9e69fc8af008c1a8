// Names of the events that place objects in the zodiac, in houses or in a
// range of a coordinate, or that describe their motion.
#include <array>
#include <cmath>

#include "events/names/event_display_names.h"
#include "events/names/name_pieces.h"
#include "events/records/event_kind.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel::event_names {
namespace {

// By phase 1..8 of the Moon; entry 0 unused.
const std::array<const char*, 9> kMoonPhaseNames = {"",
                                                    "NEW MOON",
                                                    "WAXING CRESCENT MOON",
                                                    "FIRST QUARTER MOON",
                                                    "WAXING GIBBOUS MOON",
                                                    "FULL MOON",
                                                    "WANNING GIBBOUS MOON",
                                                    "LAST QUARTER MOON",
                                                    "WANING CRESCENT MOON"};

// "(" + text + ")", or nothing for an empty text.
std::string Bracketed(const std::string& text) {
  return text.empty() ? text : "(" + text + ")";
}

// Needs at least one object and one place, a sign or a house; without either there is no name at
// all. Signs and houses are alternatives, so the event holds when one of them is met.
KindName Zodiac(const TEventDef& def, const EventFields<EventKind::Zodiac>& f) {
  if (f.P1.Empty()) return std::nullopt;
  const std::string objects = ObjectText(f.P1);
  const std::string signs = f.P3.Empty() ? std::string() : "(" + SignText(f.P3) + ")";
  std::string houses;
  if (!f.P2.Empty()) {
    // The word NAT tells houses of the natal chart from transit ones. A P5 other than 0 and 1
    // leaves the houses out, and with no signs either the rule ends without a name.
    if (f.P5 == 0) houses = "(" + HouseText(f.P2) + " NAT)";
    if (f.P5 == 1) houses = "(" + HouseText(f.P2) + " " + Prefix(1) + ")";
  }
  // Plain joining is enough when one of the two is empty; "OR" is needed only between two texts.
  std::string place = !signs.empty() && !houses.empty() ? signs + " OR " + houses : signs + houses;
  if (place.empty()) return std::nullopt;

  // An object rising, setting or crossing the meridian in mundo is named by
  // the object and the crossing alone.
  if (f.P2.Empty() && f.P4 == 8 && f.P6 == 0 && def.CM == 1) {
    // In mundo the numbers 12, 6, 9 and 3 stand for the four crossings. The sets are compared for
    // equality and not for overlap, so {6, 9} matches no row and falls through to the general form
    // below.
    static const struct {
      ObjectSet signs;
      const char* text;
    } kCrossings[] = {
        {{12}, " RISE"},
        {{6}, " SET"},
        {{9}, " CULM"},
        {{3}, " ANTICULM"},
        {{6, 12}, " RISE,SET"},
        {{3, 9}, " CULM,ANITCULM"},
        {{3, 6, 9, 12}, " RISE,SET,CULM,ANITCULM"},
    };
    // A match returns at once, so neither the prefix nor the yes/no mark is shown.
    for (const auto& crossing : kCrossings)
      if (f.P3 == crossing.signs) return CutToShort(objects + crossing.text);
  }

  ShortName name(Prefix(f.P0));
  name += " (" + objects + ")";
  // The mark tells a graded event from a yes/no one; a CM beyond these two gets none.
  if (def.CM == 0) name += kGradedMark;
  if (def.CM == 1) name += kYesNoMark;
  name += place;
  name += CoordinateSuffix(f.P4);
  if (f.P6 == 1) name += " FIRST";
  if (f.P6 == 2) name += " LAST";
  return name.str();
}

// V2, V3 and V4 are bit sets for speed, trend and direction. Each is turned into a text of its own
// first, and an empty one later leaves no brackets behind.
KindName DirectRetro(const TEventDef& def, const EventFields<EventKind::DirectRetro>& f) {
  std::string speed;
  // All three bits together exclude nothing, so the speed is then not mentioned. V2 5 gives
  // "STATIONARY,FAST", the last comma being taken off after the three tests.
  if ((f.V2 & 7) != 7) {
    if (f.V2 & 1) speed += "STATIONARY,";
    if (f.V2 & 2) speed += "SLOW,";
    if (f.V2 & 4) speed += "FAST,";
    DeleteLastChar(speed);
  }
  std::string trend;
  // Both bits set restrict nothing in a graded event and are left out. With CM 1 they are still
  // shown; the direction below follows the same rule.
  if ((f.V3 & 3) != 3 || def.CM == 1) {
    if (f.V3 & 1) trend += kUpMark;
    if (f.V3 & 2) trend += kDownMark;
  }
  std::string direction;
  if ((f.V4 & 3) != 3 || def.CM == 1) {
    if (f.V4 & 1) direction += "D,";
    if (f.V4 & 2) direction += "#";
    // The comma after "D" goes only when nothing follows it: V4 1 gives "D", V4 3 with CM 1 gives
    // "D,#".
    if (!direction.empty() && direction.back() == ',') direction.pop_back();
  }
  if (f.V1.Empty()) return std::nullopt;
  ShortName name(Prefix(f.V0));
  name += " (" + ObjectText(f.V1) + ") ";
  if (def.CM == 1) name += kYesNoMark;
  name += Bracketed(speed);
  name += Bracketed(trend);
  name += Bracketed(direction);
  name += CoordinateSuffix(f.V5);
  return name.str();
}

KindName Position(const TEventDef& def, const EventFields<EventKind::Position>& f) {
  // Only these coordinates show the sign text beside the angles; for the others, such as 5
  // (declination), C2 is ignored.
  const bool zodiacal = f.C3 == 0 || f.C3 == 1 || f.C3 == 2 || f.C3 == 7 || f.C3 == 8 || f.C3 == 13;
  const std::string signs = zodiacal ? SignText(f.C2) : std::string();
  std::string range;
  // A graded event has a range from C4 to C5, a yes/no event the single angle C4.
  if (def.CM == 0) range = "( " + Angle(f.C4) + ".." + Angle(f.C5) + ") " + signs;
  if (def.CM == 1) range = Angle(f.C4) + " " + signs;
  ShortName name(Prefix(f.C0));
  name += "(" + ObjectText(f.C1) + ") ";
  name += def.CM == 1 ? kYesNoMark : kGradedMark;
  name += " " + range + " ";
  name += CoordinateSuffix(f.C3);
  return name.str();
}

// Bounds are given with seconds, as speeds can be too small for minutes to tell them apart.
KindName Speed(const TEventDef& def, const EventFields<EventKind::Speed>& f) {
  const std::string head = Prefix(f.V1) + "(" + ObjectText(f.V2) + ") SPEED ";
  ShortName name;
  // Two values stand for an open end: V4 0 means no lower bound and gives "LOWER" with V5, V5
  // 10000 means no upper bound and gives "HIGHER" with V4. V4 is tested first. Any other pair is
  // written as a range.
  if (def.CM == 0) {
    if (f.V4 == 0.0)
      name += head + "LOWER " + FineAngle(f.V5);
    else if (f.V5 == 10000.0)
      name += head + "HIGHER " + FineAngle(f.V4);
    else
      name += head + FineAngle(f.V4) + ".." + FineAngle(f.V5);
  } else if (def.CM == 1) {
    name += head + kYesNoMark + " " + FineAngle(f.V4);
  }
  name += CoordinateSuffix(f.V3);
  // A V6 other than 0 and 1 sets no direction, and the name says nothing about it.
  if (f.V6 == 0) name += " RETROGRADE";
  if (f.V6 == 1) name += " DIRECT";
  return name.str();
}

// Written as a formula, the speed of one set minus that of the other, followed by a range for CM 0
// or the single value D5 for CM 1.
KindName SpeedDifference(const TEventDef& def, const EventFields<EventKind::SpeedDifference>& f) {
  ShortName name;
  if (def.CM == 0 || def.CM == 1) {
    name += Prefix(f.D1) + "  V (" + ObjectText(f.D2) + ") - V (" + ObjectText(f.D3) + ") ";
    // In the yes/no branch the brackets around the blank and the angle matter: a char added
    // directly to a literal would move a pointer and not join text.
    if (def.CM == 0)
      name += Angle(f.D5) + ".." + Angle(f.D6);
    else
      name += kYesNoMark + (" " + Angle(f.D5));
  }
  name += CoordinateSuffix(f.D4);
  if (f.D7 == 0) name += kTowardsMark;
  if (f.D7 == 1) name += kFromMark;
  return name.str();
}

// F0 is the object, F2 its phases from 1 to 8 and F3 the thirds of a phase. A set that is exactly
// one half of the cycle gets a single waxing or waning text; any other set lists its phases one by
// one.
KindName PlanetaryPhase(const EventFields<EventKind::PlanetaryPhase>& f) {
  const ObjectSet first_half = ObjectSet::Range(1, 4);
  const ObjectSet second_half = ObjectSet::Range(5, 8);
  ShortName name(Prefix(f.F1) + " ");
  if (f.F0 == 1) {
    if (f.F2 == first_half) {
      name += " MOON INCREASING LIGHT (WAXING)";
    } else if (f.F2 == second_half) {
      name += " MOON DECREASING LIGHT (WANING)";
    } else {
      for (int i = 1; i <= 8; ++i)
        if (f.F2.Contains(i))
          name += std::string(" ") + kMoonPhaseNames[static_cast<std::size_t>(i)];
    }
  } else {
    // Mercury and Venus number their phases as the Moon does; the other
    // planets wax in phases 3, 4, 7 and 8.
    const bool inner = f.F0 == 2 || f.F0 == 3;
    const std::string object = ObjectText(f.F0);
    // The two groupings are not interchangeable: phases 1 to 4 mean waxing for objects 2 and 3,
    // while for another planet the same set is no half and is listed as numbers.
    if ((inner && f.F2 == first_half) || (!inner && f.F2 == ObjectSet{3, 4, 7, 8})) {
      name += " " + object + " INCREASING LIGHT (WAXING)";
    } else if ((inner && f.F2 == second_half) || (!inner && f.F2 == ObjectSet{1, 2, 5, 6})) {
      name += " " + object + " DECREASING LIGHT (WANING)";
    } else {
      // The numbers come before the object: phases 1 and 3 read " 1 3 ", the object, then " PHASE
      // ".
      for (int i = 1; i <= 8; ++i)
        if (f.F2.Contains(i)) name += " " + Int(i);
      name += " " + object + " PHASE ";
    }
  }
  // All three thirds together restrict nothing and are not mentioned. An empty set leaves `thirds`
  // empty, so no brackets appear for it either.
  if (f.F3 != ObjectSet{1, 2, 3}) {
    std::string thirds;
    for (int i = 1; i <= 3; ++i) {
      if (!f.F3.Contains(i)) continue;
      // The comma goes before each entry but the first, which spares removing one at the end.
      if (!thirds.empty()) thirds += ",";
      thirds += Int(i) + UpperAscii(OrdinalSuffix(i)) + " THIRD";
    }
    if (!thirds.empty()) name += " (" + thirds + ")";
  }
  return name.str();
}

// O3 holds the points by their index in kPoints, and several may be named in a row. Without an
// object text or a point there is no name.
KindName Orbit(const EventFields<EventKind::Orbit>& f) {
  static const std::array<const char*, 6> kPoints = {"PERIHELION", " APHELION", " ASC.NODE",
                                                     " DSC.NODE",  " PERIGEE",  " APOGEE"};
  std::string points;
  for (int i = 0; i < 6; ++i)
    if (f.O3.Contains(i)) points += kPoints[static_cast<std::size_t>(i)];
  const std::string objects = ObjectText(f.O2);
  if (objects.empty() || points.empty()) return std::nullopt;
  ShortName name(Prefix(f.O1) + "(" + objects + ")  " + points);
  // An orb of 0 asks for the exact moment, so the yes/no suffix stands in its place.
  if (f.O4 == 0.0)
    name += kYesNoSuffix;
  else
    name += "  ORB " + Angle(f.O4);
  return name.str();
}

// The sign of CT6 chooses the wording. Above 0 it is an angle to the second object, with a towards
// or from mark; otherwise CT5 chooses WANING or WAXING. A negative value is then an orb shown
// without its sign, so -5 gives " ORB " and the text of 5, and 0 shows none.
KindName TowardsFrom(const EventFields<EventKind::TowardsFrom>& f) {
  ShortName name(Prefix(f.CT1) + " (" + ObjectText(f.CT2) + ") ");
  if (f.CT6 > 0.0) {
    name += f.CT5 == 0 ? kTowardsMark : kFromMark;
    name += " " + Prefix(f.CT3) + " " + ObjectText(f.CT4) + " TO " + Angle(f.CT6);
  } else {
    name += (f.CT5 == 0 ? "WANING " : "WAXING ") + Prefix(f.CT3) + " " + ObjectText(f.CT4);
    if (f.CT6 < 0.0) name += " ORB " + Angle(std::fabs(f.CT6));
  }
  static const std::array<const char*, 5> kCoordinates = {"", " HELIO", " PHASE", " IN MUNDO",
                                                          " DECL"};
  // CT0 has its own numbering, unlike the one CoordinateSuffix uses: here 1 is HELIO and 4 is
  // DECL. The size test guards the index, and higher values add nothing.
  if (f.CT0 < kCoordinates.size()) name += kCoordinates[f.CT0];
  if (f.CT7 != 1) name += " H:" + Int(f.CT7);
  return name.str();
}

KindName Step(const EventFields<EventKind::Step>& f) {
  ShortName name("STEP " + ObjectText(f.ST_1) + " (" + Angle(f.ST_3) + "," + Angle(f.ST_4) + ")");
  name += CoordinateSuffix(f.ST_2);
  return name.str();
}

KindName Parallax(const EventFields<EventKind::Parallax>& f) {
  // Only the low byte is the object number: 0x0102 names object 2. The text skips ShortName, and
  // EventDisplayName does the cutting.
  return "PARALLAX " + ObjectText(f.PAR_1 & 0xFF);
}

// The signs of the set, or its 10-degree sectors 1..200 as "from  to;".
void AppendPlaces(ShortName& name, const ObjectSet& places, bool sectors) {
  if (!sectors) {
    name += SignText(places) + " ";
    return;
  }
  // Sector i ends at i times 10 degrees, so 3 reads as the texts of 20 and 30. Sectors come out in
  // rising order.
  for (int i = 1; i <= 200; ++i)
    if (places.Contains(i)) name += Angle((i - 1) * 10.0) + "  " + Angle(i * 10.0) + ";";
}

// DZ_3 and DZ_4 choose signs or sectors for each half on its own, so one name can mix the two. The
// halves are built apart because the second object has to go between them.
KindName DoublePosition(const TEventDef& def, const EventFields<EventKind::DoublePosition>& f) {
  // With CM 1 the yes/no mark takes the place of " IN " in the first half.
  ShortName first(def.CM == 1 ? std::string(1, kYesNoMark) : std::string(" IN "));
  AppendPlaces(first, f.DZ_6, f.DZ_3 != 0);
  // The second half never carries the mark, and has " IN " only before signs.
  ShortName second(f.DZ_4 == 0 ? " IN " : "");
  AppendPlaces(second, f.DZ_7, f.DZ_4 != 0);
  // The joined name is held to the limit again, so a long sector list in the first half can crowd
  // out the second object and its places.
  ShortName name(ObjectText(f.DZ_1));
  name += first.str();
  name += " AND " + ObjectText(f.DZ_2);
  name += second.str();
  if (f.DZ_5 == 1) name += "  HELIO";
  if (f.DZ_5 == 2) name += "  IN MUNDO";
  return name.str();
}

}  // namespace

// The first kind whose fields are present decides. A nullopt from a rule, such as Zodiac without
// objects, is passed on unchanged and has the same effect as a kind that matches nothing here.
KindName PositionEventName(const TEventDef& def) {
  if (const auto* f = def.Fields<EventKind::Zodiac>()) return Zodiac(def, *f);
  if (const auto* f = def.Fields<EventKind::DirectRetro>()) return DirectRetro(def, *f);
  if (const auto* f = def.Fields<EventKind::Position>()) return Position(def, *f);
  if (const auto* f = def.Fields<EventKind::Speed>()) return Speed(def, *f);
  if (const auto* f = def.Fields<EventKind::SpeedDifference>()) return SpeedDifference(def, *f);
  if (const auto* f = def.Fields<EventKind::PlanetaryPhase>()) return PlanetaryPhase(*f);
  if (const auto* f = def.Fields<EventKind::Orbit>()) return Orbit(*f);
  if (const auto* f = def.Fields<EventKind::TowardsFrom>()) return TowardsFrom(*f);
  if (const auto* f = def.Fields<EventKind::Step>()) return Step(*f);
  if (const auto* f = def.Fields<EventKind::Parallax>()) return Parallax(*f);
  if (const auto* f = def.Fields<EventKind::DoublePosition>()) return DoublePosition(def, *f);
  return std::nullopt;
}

}  // namespace pendrel::event_names
