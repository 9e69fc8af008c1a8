// Names of the events about houses, rulers and dignities, and of the
// calendar events.
#include <array>

#include "events/names/event_display_names.h"
#include "events/names/name_pieces.h"
#include "events/records/event_kind.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"

namespace pendrel::event_names {
namespace {

// The ruler of each day 1..7, Monday first; entry 0 unused.
constexpr std::array<int, 8> kWeekdayRulers = {0, 1, 4, 2, 5, 3, 6, 0};

std::string DignityName(int dignity) {
  static const std::array<const char*, 4> kNames = {"IN DIGNITY", "IN EXALTATION", "IN DETREMENT",
                                                    "IN FALL"};
  // A code outside 0 to 3 gives an empty text, so the names that use it end after the position
  // words.
  return dignity >= 0 && dignity <= 3 ? kNames[static_cast<std::size_t>(dignity)] : "";
}

struct MinorDignityText {
  const char* ruled_by;  // another object rules
  const char* own;       // the object rules itself
};
// The row is U_R_4, so rows must keep their order and new ones go at the end. The blanks are part
// of the texts, since MinorDignity joins them to the object name as they are.
constexpr std::array<MinorDignityText, 12> kMinorDignities = {{
    {"SING RULED BY ", " OWN SING OF DIGNITY "},
    {"SING DETRIMENT BY ", " OWN SING OF DETRIMENT "},
    {"EGYPT TERM ", " OWN EGYPT TERM"},
    {"PTOLEMY TERM ", " OWN PTOLEMY TERM"},
    {"FACE OF ", " OWN FACE "},
    {"DECANATE RULED BY ", " OWN DECANATE "},
    {"SIGN EXALTED BY ", " OWN SIGN OF EXALTATION "},
    {"SIGN FALL OF ", " OWN SIGN OF FALL "},
    {"SING RULED(MODERN) BY ", " OWN SING OF DIGNITY(MODERN) "},
    {"SING DETRIMENT(MODERN) BY ", " OWN SING OF DETRIMENT(MODERN) "},
    {"DUAD ", " OWN DUAD "},
    {"DUAD(MODERN) ", " OWN DUAD(MODERN) "},
}};

// A time of day in minutes from midnight as hours ":" minutes.
std::string Clock(std::int32_t minutes) {
  // 570 minutes give "9:30".
  return Int(minutes / 60) + ":" + Int(minutes % 60);
}

KindName Calendar(const TEventDef& def, const EventFields<EventKind::Calendar>& f) {
  ShortName name;
  // DAY1 selects the one field that counts; what the others hold does not show in the name. A code
  // outside 0 to 5 adds no text of its own.
  switch (f.DAY1) {
    case 0:
      name += "DAY OF WEEK: ";
      // Weekdays are shown by their rulers: day 1 by object 1, the Moon, day 3 by object 2 and day
      // 7 by object 0, the Sun. Several days follow one another in the order of the week.
      for (int i = 1; i <= 7; ++i)
        if (f.DAY2.Contains(i)) name += ObjectText(kWeekdayRulers[static_cast<std::size_t>(i)]);
      break;
    case 1:
      name += "DAY OF MONTH: ";
      for (int i = 1; i <= 31; ++i)
        if (f.DAY3.Contains(i)) name += Int(i) + "  ";
      break;
    case 2:
      name += "MONTH OF YEAR: ";
      // Months are numbered from 1 and index the name table directly, so its entry 0 is not used
      // here.
      for (int i = 1; i <= 12; ++i)
        if (f.DAY4.Contains(i))
          name += UpperAscii(DateMonthNames()[static_cast<std::size_t>(i)]) + " ";
      break;
    case 3:
      // A window of one minute shows that minute once.
      name += "HOUR OF DAY: " + Clock(f.DAY5);
      if (f.DAY5 != f.DAY6) name += "  " + Clock(f.DAY6);
      break;
    case 4:
      name += "DECIMAL PATTERN ";
      for (int i = 0; i <= 9; ++i)
        if (f.DAY7.Contains(i)) name += Int(i) + "  ";
      break;
    case 5:
      name += "LEAP YEAR";
      break;
    default:
      break;
  }
  if (def.CM == 1) name += kYesNoSuffix;
  return name.str();
}

// The natal/transit prefix of the house and rulership kinds.
std::string Q(int first_field) {
  // The blank belongs to the prefix, so callers can put the result straight before a name. A field
  // other than 1 adds nothing.
  return first_field == 1 ? Prefix(1) + " " : std::string();
}

KindName Interception(const EventFields<EventKind::Interception>& f) {
  // IPL4 tells whether an object (0) or a house (1) is intercepted; another code gives an empty
  // name.
  if (f.IPL4 == 0) return CutToShort(Q(f.IPL1) + ObjectText(f.IPL2) + " INTERCEPTED");
  if (f.IPL4 == 1) {
    // The house form takes its prefix from IPL3, while the object form takes it from IPL1.
    const std::string word = f.IPL3 == 1 ? " " + Prefix(1) + " HOUSE" : std::string(" HOUSE");
    return CutToShort(word + "  " + HouseText(f.IPL5) + " INTERCEPTED");
  }
  return std::string();
}

KindName RuleStatus(const EventFields<EventKind::RuleStatus>& f) {
  ShortName name(Q(f.RS1) + " RULE OF " + HouseText(f.RS2) + " ");
  // RS3 selects what is said of the house's ruler and with it the field that is read: RS4 for the
  // sign, RS5 for the house, RS6 for the motion, RS8 with RS7 for an aspect to another house's
  // ruler. Codes 4 and 5 share RS10 and differ only in whether the zodiac or the house position is
  // meant.
  switch (f.RS3) {
    case 0:
      name += "IN " + SignText(f.RS4);
      break;
    case 1:
      name += "IN " + HouseText(f.RS5) + " ";
      break;
    case 2:
      if (f.RS6 == 0) name += " DIRECT";
      if (f.RS6 == 1) name += " RETROGRADE";
      break;
    case 3:
      name += " " + AspectText(f.RS8) + " RULE OF " + HouseText(f.RS7);
      break;
    case 4:
      name += " ZOD POSITION  " + DignityName(f.RS10);
      break;
    case 5:
      name += " HOUSE POSITION " + DignityName(f.RS10);
      break;
    case 6:
      name += " INTERCEPTED";
      break;
    default:
      break;
  }
  // This note follows whichever statement was chosen above, as the choice of houses affects them
  // all.
  if (f.RS1A == 1) name += " (USE " + Prefix(1) + " HOUSE)";
  return name.str();
}

KindName PlanetsDignity(const EventFields<EventKind::PlanetsDignity>& f) {
  // An unknown PD2 leaves the position words out, but the object and the dignity are still
  // written.
  const char* position = f.PD2 == 0 ? "ZOD POSITION" : f.PD2 == 1 ? "HOUSE POSITION" : "";
  return CutToShort(Prefix(f.PD1) + " " + ObjectText(f.PD4) + " " + position + " " +
                    DignityName(f.PD3));
}

KindName Age(const EventFields<EventKind::Age>& f) {
  // TST2 is the single limit for codes 0 and 1 and the lower one for code 2, the only case that
  // reads TST3.
  switch (f.TST1) {
    case 0:
      return CutToShort("TRANSIT DATA LESS THAN " + TwoDecimals(f.TST2) + " Y");
    case 1:
      return CutToShort("TRANSIT DATA MORE THAN " + TwoDecimals(f.TST2) + " Y");
    case 2:
      return CutToShort("TRANSIT DATA BETWEEN " + TwoDecimals(f.TST2) + " Y AND " +
                        TwoDecimals(f.TST3) + " Y");
    default:
      return std::string();
  }
}

KindName PlanetaryHours(const TEventDef& def, const EventFields<EventKind::PlanetaryHours>& f) {
  ShortName name;
  // PL_HOURS2 selects between the ruler of a planetary hour and a lunar day number; each has its
  // own field.
  if (f.PL_HOURS2 == 0) name += ObjectText(f.PL_HOURS1) + " PLANETARY HOUR";
  if (f.PL_HOURS2 == 1) name += Int(f.PL_HOURS3) + " LUNAR DAY";
  if (def.CM == 1) name += kYesNoSuffix;
  return name.str();
}

KindName MinorDignity(const TEventDef& def, const EventFields<EventKind::TermsFacesDecanates>& f) {
  // Equal objects mean the place of that one object; two different ones mean the angle between
  // them, and the name says so.
  const bool one_object = f.U_R_2 == f.U_R_3;
  const std::string subject =
      one_object ? ObjectText(f.U_R_2)
                 : "ANGLE BETWEEN " + ObjectText(f.U_R_2) + "-" + ObjectText(f.U_R_3);
  ShortName name;
  // A natal event is always written with IN, whatever CM holds; only the other form turns to the
  // yes/no mark for CM 1.
  if (f.U_R_1 == 0) {
    name += "NAT " + subject + " IN ";
  } else {
    name += subject;
    if (def.CM == 0) name += " IN ";
    if (def.CM == 1) name += kYesNoMark;
  }
  // A code past the table gives a null pointer. The phrase is then left out, but the rest of the
  // name is still built.
  const MinorDignityText* text =
      f.U_R_4 < kMinorDignities.size() ? &kMinorDignities[f.U_R_4] : nullptr;
  // The "own" wording needs U_R_5 to hold exactly the object itself. With U_R_4 at 4, object 1 and
  // the set {1} give " OWN FACE "; the set {2}, or {1, 2}, gives "FACE OF " followed by the set's
  // names. An angle between two objects never takes the "own" form.
  if (one_object && f.U_R_5 == ObjectSet{f.U_R_2}) {
    if (text) name += text->own;
  } else {
    if (text) name += text->ruled_by;
    name += ObjectText(f.U_R_5);
  }
  // Coordinate 0 is the default and is not written; codes above 13 are left out as well.
  if (f.U_R_6 != 0 && f.U_R_6 <= 13) name += " " + Coordinate(f.U_R_6);
  if (f.U_R_7 != 1) name += " " + Int(f.U_R_7) + "H";
  return name.str();
}

}  // namespace

// Works like AspectEventName: the first kind that matches gives the name, and nullopt means that
// the event is of none of these kinds. An empty text means that the kind was found but its code
// has no wording.
KindName CalendarEventName(const TEventDef& def) {
  if (const auto* f = def.Fields<EventKind::Calendar>()) return Calendar(def, *f);
  if (const auto* f = def.Fields<EventKind::VoidOfCourse>())
    return Prefix(f->VC0) + " VOID OF COURSE MOON";
  if (const auto* f = def.Fields<EventKind::Interception>()) return Interception(*f);
  if (const auto* f = def.Fields<EventKind::ZodiacReception>())
    return CutToShort(Q(f->ZR1) + ObjectText(f->ZR2) + " ZOD RECEPTION " + Q(f->ZR1) +
                      ObjectText(f->ZR3));
  if (const auto* f = def.Fields<EventKind::HouseReception>())
    return CutToShort(Q(f->HR1) + HouseText(f->HR2) + " RECEPTION " + Q(f->HR1) +
                      HouseText(f->HR3));
  if (const auto* f = def.Fields<EventKind::RuleStatus>()) return RuleStatus(*f);
  if (const auto* f = def.Fields<EventKind::PlanetsDignity>()) return PlanetsDignity(*f);
  if (const auto* f = def.Fields<EventKind::Age>()) return Age(*f);
  if (const auto* f = def.Fields<EventKind::PlanetaryHours>()) return PlanetaryHours(def, *f);
  if (const auto* f = def.Fields<EventKind::TermsFacesDecanates>()) return MinorDignity(def, *f);
  return std::nullopt;
}

}  // namespace pendrel::event_names
