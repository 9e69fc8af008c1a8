#include "events/names/event_display_names.h"

#include "events/names/name_pieces.h"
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

const std::array<std::string, 14>& CoordinateNames2() {
  static const std::array<std::string, 14> names = [] {
    std::array<std::string, 14> n = CoordinateNames();
    n[5] = "DEC";
    return n;
  }();
  return names;
}

std::string BarsBeforeText(std::int64_t n) {
  return n == 0 ? std::string("NOW") : std::to_string(n) + " PRICE BARS BEFORE";
}

namespace event_names {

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
  KindName name = std::string();
  switch (def.T) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 13:
    case 49:
    case 50:
    case 51:
      name = PositionEventName(def);
      break;
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
    case 21:
    case 24:
    case 29:
    case 32:
    case 42:
      name = CalendarEventName(def);
      break;
    case 22:
    case 28:
    case 30:
    case 31:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 39:
    case 40:
    case 41:
    case 43:
    case 44:
    case 48:
      name = CycleEventName(def);
      break;
    case 2:
    case 3:
    case 8:
    case 10:
    case 11:
    case 12:
    case 16:
    case 17:
    case 23:
    case 25:
    case 26:
    case 27:
    case 45:
    case 46:
    case 47:
      name = AspectEventName(def, show_orb, orb_label);
      break;
    default:
      // Kind 38 and the bytes above 51 have no rule: only the lag is shown.
      break;
  }
  if (!name) return std::string();
  ShortName text(*name);
  if (def.Lag != 0) text += "  LAG:" + Int(def.Lag);
  return text.str();
}

}  // namespace pendrel
