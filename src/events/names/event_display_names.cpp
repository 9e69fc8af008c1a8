/*
 * Turns an event definition into its display text and supplies the small text pieces that the
 * naming rules share. EventDisplayName finds the kind's row, passes the definition to the rules of
 * that row's family and adds the lag to what they return. A rule that returns nullopt ends in an
 * empty text, while an empty but present name still gets its lag. Joining through ShortName keeps
 * the result within kShortStringMax bytes. The name tables are built on first use and handed out
 * by const reference.
 */
#include "events/names/event_display_names.h"

#include "events/names/name_pieces.h"
#include "events/records/event_kind.h"
#include "events/records/event_kind_table.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

const std::array<std::string, 2>& NatPrefixes() {
  static const std::array<std::string, 2> prefixes = {" NAT ", ""};
  return prefixes;
}

const std::array<std::string, 14>& CoordinateNames() {
  static const std::array<std::string, 14> names = {
      "GEO",   "R ASC",    "HELIO", "SPHERIC",  "GEO LAT",           "DECLIN",          "HELIO LAT",
      "PHASE", "IN MUNDO", "ILLUM", "SIDEREAL", "DISTANCE TO EARTH", "DISTANCE TO SUN", "DEC LONG"};
  return names;
}

// A copy of the first table with one entry replaced, so a change to any other name shows up in
// both.
const std::array<std::string, 14>& CoordinateNames2() {
  static const std::array<std::string, 14> names = [] {
    std::array<std::string, 14> n = CoordinateNames();
    n[5] = "DEC";
    return n;
  }();
  return names;
}

// A negative count keeps its sign: -3 gives "-3 PRICE BARS BEFORE".
std::string BarsBeforeText(std::int64_t n) {
  return n == 0 ? std::string("NOW") : std::to_string(n) + " PRICE BARS BEFORE";
}

namespace event_names {

// Takes only as much of the piece as still fits: at 250 bytes a piece of 10 adds its first 5.
// Later pieces are then dropped without an error.
ShortName& ShortName::operator+=(std::string_view piece) {
  if (text_.size() < kShortStringMax) text_.append(piece.substr(0, kShortStringMax - text_.size()));
  return *this;
}

std::string Prefix(int index) {
  return index == 0 || index == 1 ? NatPrefixes()[static_cast<std::size_t>(index)] : std::string();
}

std::string Coordinate(int c) {
  return c >= 0 && c <= 13 ? CoordinateNames()[static_cast<std::size_t>(c)] : std::string();
}

std::string Coordinate2(int c) {
  return c >= 0 && c <= 13 ? CoordinateNames2()[static_cast<std::size_t>(c)] : std::string();
}

// Coordinate 0, "GEO", is the unspoken default, which is why the test is above 0 here and from 0
// in Coordinate.
std::string CoordinateSuffix(int c) {
  return c > 0 && c <= 13 ? "  " + Coordinate(c) : std::string();
}

std::string OrbSuffix(std::string_view label, double orb) {
  return CutToShort("  " + std::string(label) + " " + Angle(orb));
}

std::string HarmonicSuffix(std::int64_t n) {
  return n != 1 ? " H" + Int(n) : std::string();
}

namespace {
std::string SetText(const ObjectSet& set, int mode) {
  // The sign mode puts a group name in place of what the text held, so each
  // text starts empty.
  std::string text;
  SignGroupsText(set, mode, text);
  return text;
}
}  // namespace

std::string ObjectText(const ObjectSet& set) {
  return SetText(set, 0);
}
std::string ObjectText(int object) {
  return SetText(ObjectSet{object}, 0);
}
std::string AspectText(const ObjectSet& set) {
  return SetText(set, 1);
}
std::string SignText(const ObjectSet& set) {
  return SetText(set, 2);
}
std::string HouseText(const ObjectSet& set) {
  return SetText(set, 3);
}
std::string HouseText(int house) {
  return SetText(ObjectSet{house}, 3);
}

std::string Angle(double x) {
  return AngleToStr(1, x);
}
std::string FineAngle(double x) {
  return AngleToStr(2, x);
}
std::string TwoDecimals(double x) {
  return CutToShort(StrFormat("%.2f", x));
}
std::string Int(std::int64_t n) {
  return std::to_string(n);
}

}  // namespace event_names

std::string EventDisplayName(const TEventDef& def, bool show_orb, std::string_view orb_label) {
  using namespace event_names;
  // Starts present but empty, so a kind without a rule passes the nullopt test below.
  KindName name = std::string();
  const EventKindRow* row = FindEventKindRow(def.T);
  // A kind with no row is treated like a row without a family.
  switch (row != nullptr ? row->family : KindNameFamily::kNone) {
    case KindNameFamily::kPosition:
      name = PositionEventName(def);
      break;
    case KindNameFamily::kCalendar:
      name = CalendarEventName(def);
      break;
    case KindNameFamily::kCycle:
      name = CycleEventName(def);
      break;
    case KindNameFamily::kAspect:
      name = AspectEventName(def, show_orb, orb_label);
      break;
    case KindNameFamily::kNone:
      // Kind 38 and the bytes above 51 have no rule: only the lag is shown.
      break;
  }
  if (!name) return std::string();
  // A name that already fills the limit leaves no room, and the lag is then cut.
  ShortName text(*name);
  if (def.Lag != 0) text += "  LAG:" + Int(def.Lag);
  return text.str();
}

}  // namespace pendrel
