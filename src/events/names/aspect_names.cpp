// Names of the events that relate two or more objects: aspects, midpoints,
// configurations, orders and distances, technique aspects and occultations.
#include <array>
#include <string>

#include "events/names/event_display_names.h"
#include "events/names/name_pieces.h"
#include "events/records/event_kind.h"
#include "events/records/position_conditions.h"
#include "events/tables/aspect_patterns.h"
#include "events/tables/technique_names.h"
#include "foundation/lists/flag_sets.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/short_string.h"

namespace pendrel::event_names {

// The index is the effect code of a term, so the order is fixed. Entry 2 is empty because
// EffectSignText drops that term altogether.
const std::array<std::string, 7>& EffectSigns() {
  static const std::array<std::string, 7> signs = {"+", "-", "", "+1/2", "-1/2", "+1/3", "-1/3"};
  return signs;
}

std::string SetParenthesis(const ObjectSet& set, int side) {
  // One member needs no brackets, while an empty set gets them like a set of several. The caller
  // asks for side 0 before the text and side 1 after it.
  if (CountSetElements(set) == 1) return std::string();
  if (side == 0) return "(";
  if (side == 1) return ")";
  return std::string();
}

std::string ParenthesizedSetText(const ObjectSet& set, int mode) {
  std::string text;
  SignGroupsText(set, mode, text);
  // The collective word "PLANETS" reads as one name, so it stays bare although the set has several
  // members.
  if (CountSetElements(set) != 1 && text != "PLANETS") text = "(" + text + ")";
  return CutToShort(text);
}

std::string EffectSignText(int effect, const std::string& text) {
  // Code 2 leaves the term out; so does a code the table does not hold.
  if (effect < 0 || effect > 6 || effect == 2) return std::string();
  // Code 3 with the text "MARS" gives "+1/2MARS"; the sign is joined without a space.
  return CutToShort(EffectSigns()[static_cast<std::size_t>(effect)] + text);
}

namespace {

std::string ZodiacText(double x) {
  return ZodiacPosToStr(1, x);
}

// " (" + condition + ") " when the condition restricts anything.
std::string ConditionPart(const TPositionCondition& cond) {
  return PositionConditionUsed(cond) ? " (" + PositionConditionText(cond) + ") " : std::string();
}

KindName Aspects(const TEventDef& def, const EventFields<EventKind::Aspects>& f, bool show_orb,
                 std::string_view orb_label) {
  const std::string first = ObjectText(f.A1) + ConditionPart(f.A11);
  const std::string second = ObjectText(f.A4) + ConditionPart(f.A44);
  const std::string aspects = AspectText(f.A2);
  // The condition is already part of each side, so a side counts as empty only when it has neither
  // object text nor a condition in use. An aspect lacking a side or an aspect text gets no name at
  // all.
  if (first.empty() || aspects.empty() || second.empty()) return std::nullopt;
  ShortName name(Prefix(f.A0));
  name += SetParenthesis(f.A1, 0) + first + SetParenthesis(f.A1, 1) + " ";
  name += SetParenthesis(f.A2, 0) + aspects + SetParenthesis(f.A2, 1) + " ";
  name += Prefix(f.A3) + SetParenthesis(f.A4, 0) + second + SetParenthesis(f.A4, 1);
  // Bit 1 of A5 stands for applying and bit 2 for separating; 0 and both bits together mean no
  // restriction. With CM 0, A5 of 1 adds APPLY, 2 adds SEPARATE, and 0 or 3 adds neither.
  const bool both_ways = f.A5 == 0 || (f.A5 & 3) == 3;
  if (def.CM == 1)
    name += kYesNoSuffix;
  else if (!(def.CM == 0 && both_ways)) {
    if (f.A5 & 1)
      name += " APPLY";
    else if (f.A5 & 2)
      name += " SEPARATE";
  }
  name += CoordinateSuffix(f.V7);
  // The orb is written only for CM 0 and only when the caller asks for it.
  if (def.CM == 0 && show_orb) name += OrbSuffix(orb_label, f.A6);
  if (f.A8 == 1) name += " FRONT";
  if (f.A8 == 2) name += " BACK";
  name += HarmonicSuffix(f.A9);
  if (f.A55 == 1) name += " HORARY";
  return name.str();
}

KindName Midpoints(const TEventDef& def, const EventFields<EventKind::MiddlePoints>& f,
                   bool show_orb, std::string_view orb_label) {
  ShortName name(Prefix(f.M0));
  // The brackets are fixed parts of the text here, not chosen by the size of the set, since the
  // slash needs them even between single objects.
  name += "(" + ObjectText(f.M1) + " / " + ObjectText(f.M2) + ") " + AspectText(f.M3) + " ";
  name += Prefix(f.M4) + "(" + ObjectText(f.M5) + ")";
  if (f.M7 != 0) name += " " + Coordinate(f.M7) + " ";
  if (def.CM == 1) name += kYesNoSuffix;
  if (def.CM == 0 && show_orb) name += OrbSuffix(orb_label, f.M6);
  name += HarmonicSuffix(f.M8);
  return name.str();
}

KindName Fam(const TEventDef& def, const EventFields<EventKind::FamModel>& f,
             std::string_view orb_label) {
  // In coordinates 0, 1, 2 and 7, AN5 is written as a zodiac position, in the others as a plain
  // angle. The two-object form below ignores this and writes the angle.
  const bool zodiacal = f.AN7 == 0 || f.AN7 == 1 || f.AN7 == 2 || f.AN7 == 7;
  const std::string position = zodiacal ? ZodiacText(f.AN5) : Angle(f.AN5);
  ShortName name;
  // One position is named when both ends are the same object with the same prefix, or when AN61 is
  // 1. With AN61 0 the object is written once; otherwise both are written with a slash between
  // them. In each form AN4 comes before AN2.
  if ((f.AN2 == f.AN4 && f.AN1 == f.AN3) || f.AN61 == 1) {
    if (f.AN61 == 0)
      name += Prefix(f.AN3) + " " + ObjectText(f.AN4) + " " + position;
    else
      name += Prefix(f.AN3) + ObjectText(f.AN4) + " / " + Prefix(f.AN1) + ObjectText(f.AN2) + " " +
              position;
  } else {
    const std::string a = ObjectText(f.AN4);
    const std::string b = ObjectText(f.AN2);
    // Only the form with an angle between two objects gives up when one of them has no text.
    if (a.empty() || b.empty()) return std::nullopt;
    name += Prefix(f.AN3) + "(" + a + ") -" + Angle(f.AN5) + "- " + Prefix(f.AN1) + "(" + b + ")";
  }
  if (f.AN7 != 0) name += " " + Coordinate(f.AN7);
  if (def.CM == 1) name += " " + std::string(kYesNoSuffix);
  if (def.CM == 0) {
    // The orb is part of what this event means, so it is always shown.
    name += OrbSuffix(orb_label, f.AN6);
    // Bit 1 of AN8 gives the up mark and bit 2 the down mark. Neither bit or both bits add no
    // mark, as no single direction is then chosen.
    if (f.AN8 != 0 && (f.AN8 & 3) != 3) {
      if (f.AN8 & 2)
        name += kDownMark;
      else if (f.AN8 & 1)
        name += kUpMark;
    }
  }
  return name.str();
}

KindName Patterns(const EventFields<EventKind::PlanetaryPatterns>& f) {
  std::string patterns;
  // Patterns are written in the order of their numbers, each with a leading space; an empty set
  // leaves just the spaces around it.
  for (int i = 1; i <= kAspectPatternCount; ++i)
    if (f.F5.Contains(i)) patterns += " " + std::string(AspectPatternByNumber(i)->Name);
  ShortName name(Prefix(f.F1));
  name += " " + ObjectText(f.F2) + ConditionPart(f.F2A) + " " + patterns + " ";
  name += Prefix(f.F3) + " " + ObjectText(f.F4);
  if (f.F7 == 1) name += " HELIO";
  return name.str();
}

KindName BackFront(const EventFields<EventKind::BackFront>& f) {
  ShortName name(Prefix(f.LR1));
  name += " (" + ObjectText(f.LR2) + ") ";
  // Object 0 is the Sun, and a position relative to it has words of its own, so the second object
  // is left out. This holds only when both sides have the same prefix; a natal and a transit side
  // fall to FRONT or BACK with the Sun named.
  if (f.LR4 == 0 && f.LR1 == f.LR3) {
    name += f.LR5 == 0 ? "OCCIDENTAL" : "ORIENTAL";
  } else {
    name += f.LR5 == 0 ? "FRONT" : "BACK";
    name += " " + Prefix(f.LR3) + " " + ObjectText(f.LR4);
  }
  return name.str();
}

KindName Between(const EventFields<EventKind::Between>& f) {
  struct Words {
    const char* w1;
    const char* w2;
  };
  // The row is BT7 - 1. The first word belongs to BT4 and the second to BT5, with BT2 written
  // between them.
  static const Words kWords[] = {{"  APPLY ", " APPLY "},
                                 {"  SEPARATE ", " SEPARATE "},
                                 {"  APPLY ", " SEPARATE "},
                                 {"  SEPARATE ", " APPLY "}};
  ShortName name;
  // Codes 1 to 4 select the worded form, which carries no prefixes: 3 gives BT4 APPLY BT2 SEPARATE
  // BT5. Other codes use the plain BETWEEN form, and the check also keeps the index inside the
  // table.
  if (f.BT7 >= 1 && f.BT7 <= 4) {
    const Words& w = kWords[f.BT7 - 1];
    name += ObjectText(f.BT4) + w.w1 + ObjectText(f.BT2) + w.w2 + ObjectText(f.BT5);
  } else {
    name += Prefix(f.BT1) + " (" + ObjectText(f.BT2) + ") BETWEEN " + Prefix(f.BT3) + " ";
    name += ObjectText(f.BT4) + "," + ObjectText(f.BT5);
  }
  return name.str();
}

KindName PictureAspect(const TEventDef& def, const EventFields<EventKind::PictureAspects>& f) {
  ShortName name;
  // Up to four signed terms are joined in a row. Codes 0, 1, 2 and 2 give a plus before the first,
  // a minus before the second and nothing for the last two.
  name += EffectSignText(f.PT4, ObjectText(f.PT1));
  name += EffectSignText(f.PT5, ObjectText(f.PT2));
  name += EffectSignText(f.PT6, ObjectText(f.PT3));
  name += EffectSignText(f.PT65, ObjectText(f.PT35));
  if (f.PT100 != 0.0) name += " +" + Angle(f.PT100) + " ";
  // PT9 places the prefix: 0 before the aspect, 1 at the end, 2 in both places; another value
  // leaves it out.
  const std::string first = f.PT9 == 0 || f.PT9 == 2 ? Prefix(1) : std::string();
  const std::string second = f.PT9 == 1 || f.PT9 == 2 ? Prefix(1) : std::string();
  name += " " + first + " " + AspectText(f.PT7) + " " + ObjectText(f.PT8) + " " + second;
  if (def.CM == 1) name += kYesNoSuffix;
  // Harmonic 1 is the ordinary case and stays unwritten; 4 is written as "4H".
  if (f.PT11 != 1) name += " " + Int(f.PT11) + "H";
  if (f.PT12 != 0) name += " " + Coordinate(f.PT12) + " ";
  return name.str();
}

KindName FirstRisingBefore(const EventFields<EventKind::FirstBefore>& f) {
  // One flag serves both objects, so they are either both prefixed or both bare.
  const std::string q = f.FPB1 == 1 ? Prefix(1) + " " : std::string();
  return CutToShort(q + ObjectText(f.FPB3) + " FIRST RISING BEFORE " + q + ObjectText(f.FPB2));
}

KindName Stellium(const EventFields<EventKind::Stellium>& f) {
  ShortName name("STELLIUM ");
  name += Prefix(f.IS1) + " " + ObjectText(f.IS3) + " ARC " + Angle(f.IS5) + " N " + Int(f.IS4);
  if (f.IS7 == 1) name += " HELIO";
  if (f.IS2 != 1) name += " H" + Int(f.IS2);
  // A missing IS6 means that no centre was given, and then the name does not mention one.
  if (!IsMissing(f.IS6)) name += " CENTER " + ZodiacText(f.IS6);
  return name.str();
}

KindName MoonAspectOrder(const EventFields<EventKind::FirstLastMoonAspect>& f) {
  ShortName name(Prefix(f.MA1) + " MOON ");
  const std::string aspects = AspectText(f.MA5);
  // MA2 selects the phrase; for a code other than 0, 1 or 2 the name goes straight from MOON to
  // the object, without the aspect text.
  if (f.MA2 == 0) name += "MAKES FIRST ASPECT " + aspects + " TO ";
  if (f.MA2 == 1) name += "MAKES LAST ASPECT " + aspects + " TO ";
  if (f.MA2 == 2) name += "ASPECT BEFORE VOID COURSE " + aspects + " TO ";
  name += ObjectText(f.MA3);
  if (PositionConditionUsed(f.MA4)) name += " " + PositionConditionText(f.MA4);
  return name.str();
}

KindName AsteroidAspect(const TEventDef& def, const EventFields<EventKind::AsteroidAspects>& f,
                        bool show_orb, std::string_view orb_label) {
  // ATA2 is a list in which 0 marks an unused slot. Passing the numbers through a set writes a
  // repeated number once and makes the text independent of their order in the list.
  TFlagSetLarge asteroids;
  for (std::int32_t n : f.ATA2)
    if (n != 0) asteroids.Include(n);
  ShortName name(Prefix(f.ATA4));
  name += " " + ObjectText(f.ATA5) + " " + AspectText(f.ATA3) + " " + Prefix(f.ATA1);
  name += " ASTEROIDS(" + CutToShort(asteroids.RangesText()) + ")";
  if (def.CM == 0 && show_orb) name += OrbSuffix(orb_label, f.ATA6);
  // These codes differ from those of TechniqueAspect: 2 is declination and 3 geocentric latitude
  // here, the reverse there. The two tables cannot be merged.
  static const std::array<const char*, 5> kCoordinates = {"", " HELIO", " DECL", " GEO LAT",
                                                          " HELIO LAT"};
  if (f.ATA7 >= 1 && f.ATA7 <= 4) name += kCoordinates[static_cast<std::size_t>(f.ATA7)];
  return name.str();
}

KindName SignDistance(const EventFields<EventKind::SignDistance>& f) {
  static const std::array<const char*, 3> kWords = {"ZOD DISTANCE", "HOUSE DISTANCE",
                                                    "SIDEREAL ZOD DISTANCE"};
  // The check guards the index into kWords. An unknown code gives an empty name, which still tells
  // the caller that the kind was handled, unlike nullopt.
  if (f.ZA7 > 2) return std::string();
  ShortName name(Prefix(f.ZA1) + " " + ObjectText(f.ZA2) + ConditionPart(f.ZA3));
  name += "  " + std::string(kWords[f.ZA7]) + "  ";
  name += Prefix(f.ZA4) + " " + ObjectText(f.ZA5) + ConditionPart(f.ZA6) + " IS ";
  std::string distances;
  for (int i = 0; i <= 11; ++i)
    if (f.ZA9.Contains(i)) distances += Int(i) + ",";
  // Each number brings its own comma, so the last one is removed: 0, 5 and 11 give "0,5,11". An
  // empty set has none to remove.
  if (!distances.empty()) distances.pop_back();
  name += distances;
  // Code 1 counts houses; 0 and 2 both count signs.
  name += f.ZA7 == 1 ? "   HOUSES" : " SIGNS";
  return name.str();
}

KindName AspectStrength(const TEventDef& def, const EventFields<EventKind::AspectStrength>& f) {
  // The strength is defined here for three or four planets only; another number gives an empty
  // name.
  if (f.C_2 != 3 && f.C_2 != 4) return std::string();
  const std::string close = f.C_6 == 1 ? "CLOSE " : "";
  ShortName name(Int(f.C_2) + "PL ASPECT STRENGTH " + close + " (" + ObjectText(f.C_1) + ")");
  // C_7 selects only the wording before the orb; a code above 2 leaves the orb out of the name.
  if (f.C_7 == 0) name += " ORB " + Angle(f.C_5);
  if (f.C_7 == 1) name += " N ORB " + Angle(f.C_5);
  if (f.C_7 == 2) name += " EQUIDISTANT ORB " + Angle(f.C_5);
  if (f.C_4 == 1) name += " HELIO";
  if (def.CM == 1) name += kYesNoSuffix;
  return name.str();
}

// "NAT" for the natal chart, else the technique's short name; a number the
// loaded list does not reach shows as the number.
std::string TechniqueText(std::int32_t n) {
  if (n == 0) return "NAT";
  const auto& names = TechniqueNames().ShortNames;
  // 0 is taken by the natal chart, so technique numbers start at 1 and a number equal to the
  // list's size is still valid. With three names, 3 is looked up and 4 is shown as "4".
  if (n < 0 || static_cast<std::size_t>(n) > names.size()) return Int(n);
  return UpperAscii(TechniqueShortName(n));
}

KindName TechniqueAspect(const TEventDef& def, const EventFields<EventKind::AstroTechniques>& f,
                         bool show_orb) {
  // The text reads first chart and its objects, then S_6 in the place of the aspect, then second
  // chart and its objects. S_6 is written in mode 1, the objects in mode 0.
  ShortName name(TechniqueText(f.S_1) + " " + ParenthesizedSetText(f.S_2, 0) + " ");
  name += ParenthesizedSetText(f.S_6, 1) + " " + TechniqueText(f.S_3) + " ";
  name += ParenthesizedSetText(f.S_4, 0);
  static const std::array<const char*, 5> kCoordinates = {"", " HELIO ", " GEO LAT ", " DECL ",
                                                          " HELIO LAT "};
  // Code 0 is the default coordinate and adds nothing, as does a code past the table.
  if (f.S_7 >= 1 && f.S_7 <= 4) name += kCoordinates[f.S_7];
  if (def.CM == 0 && show_orb) name += " ORB:" + Angle(f.S_5);
  if (def.CM == 1) name += kYesNoSuffix;
  return name.str();
}

KindName Occultation(const TEventDef& def, const EventFields<EventKind::Occultations>& f) {
  ShortName name(ObjectText(f.U_1) + "  OCCULT  " + ObjectText(f.U_2));
  // No show_orb is passed in, so the orb appears whenever CM is 0.
  if (def.CM == 0) name += " ORB:" + Angle(f.U_3);
  if (def.CM == 1) name += kYesNoSuffix;
  return name.str();
}

}  // namespace

// Fields gives a null pointer unless the event is of the asked kind, so the first match names it.
// The final nullopt leaves the event to other name functions; a new kind needs a line here to be
// named. Only the kinds that receive show_orb can hide their orb on request.
KindName AspectEventName(const TEventDef& def, bool show_orb, std::string_view orb_label) {
  if (const auto* f = def.Fields<EventKind::Aspects>())
    return Aspects(def, *f, show_orb, orb_label);
  if (const auto* f = def.Fields<EventKind::MiddlePoints>())
    return Midpoints(def, *f, show_orb, orb_label);
  if (const auto* f = def.Fields<EventKind::FamModel>()) return Fam(def, *f, orb_label);
  if (const auto* f = def.Fields<EventKind::PlanetaryPatterns>()) return Patterns(*f);
  if (const auto* f = def.Fields<EventKind::BackFront>()) return BackFront(*f);
  if (const auto* f = def.Fields<EventKind::Between>()) return Between(*f);
  if (const auto* f = def.Fields<EventKind::PictureAspects>()) return PictureAspect(def, *f);
  if (const auto* f = def.Fields<EventKind::FirstBefore>()) return FirstRisingBefore(*f);
  if (const auto* f = def.Fields<EventKind::Stellium>()) return Stellium(*f);
  if (const auto* f = def.Fields<EventKind::FirstLastMoonAspect>()) return MoonAspectOrder(*f);
  if (const auto* f = def.Fields<EventKind::AsteroidAspects>())
    return AsteroidAspect(def, *f, show_orb, orb_label);
  if (const auto* f = def.Fields<EventKind::SignDistance>()) return SignDistance(*f);
  if (const auto* f = def.Fields<EventKind::AspectStrength>()) return AspectStrength(def, *f);
  if (const auto* f = def.Fields<EventKind::AstroTechniques>())
    return TechniqueAspect(def, *f, show_orb);
  if (const auto* f = def.Fields<EventKind::Occultations>()) return Occultation(def, *f);
  return std::nullopt;
}

}  // namespace pendrel::event_names
