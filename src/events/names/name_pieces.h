#pragma once
// Pieces that the naming rules of the event kinds share. Internal to the
// names folder.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"

namespace pendrel::event_names {

// A growing name that keeps to a short string: every piece added is cut at
// 255 bytes in all, as the stored text would be.
class ShortName {
 public:
  ShortName() = default;
  explicit ShortName(std::string_view start) { *this += start; }
  ShortName& operator+=(std::string_view piece);
  ShortName& operator+=(char c) { return *this += std::string_view(&c, 1); }
  const std::string& str() const { return text_; }
  bool empty() const { return text_.empty(); }
  void clear() { text_.clear(); }
  void Set(std::string_view text) {
    text_.clear();
    *this += text;
  }

 private:
  std::string text_;
};

// nullopt: the rule ends with no name, so not even the lag is shown.
using KindName = std::optional<std::string>;

// The entry of NatPrefixes, empty for an index other than 0 and 1.
std::string Prefix(int index);
// The entry of the coordinate table, empty above 13.
std::string Coordinate(int c);
std::string Coordinate2(int c);
// "  " + the coordinate name when c is not 0 (nothing above 13).
std::string CoordinateSuffix(int c);
// "  " + label + " " + the angle text of the orb.
std::string OrbSuffix(std::string_view label, double orb);
// " H" + n when the harmonic n is not 1.
std::string HarmonicSuffix(std::int64_t n);

// Set texts of the glyph font: objects (with "PLANETS" for all of 0..9),
// aspects in use, signs (with their group names), houses.
std::string ObjectText(const ObjectSet& set);
std::string ObjectText(int object);
std::string AspectText(const ObjectSet& set);
std::string SignText(const ObjectSet& set);
std::string HouseText(const ObjectSet& set);
std::string HouseText(int house);

// Degrees and minutes; with seconds.
std::string Angle(double x);
std::string FineAngle(double x);
// "%.2f" with "." whatever the locale.
std::string TwoDecimals(double x);
std::string Int(std::int64_t n);

// Effect codes 0..6 of a planetary-picture term: its sign and weight, code
// 2 leaving the term out.
const std::array<std::string, 7>& EffectSigns();
// Side 0 "(", side 1 ")" around a set that does not have exactly one
// member; otherwise nothing.
std::string SetParenthesis(const ObjectSet& set, int side);
// The set text in the mode, bracketed unless the set has one member or
// reads "PLANETS".
std::string ParenthesizedSetText(const ObjectSet& set, int mode);
// The effect's sign before the text; nothing for code 2 and for a code
// above 6.
std::string EffectSignText(int effect, const std::string& text);

// The naming rules by group of kinds; each handles the kinds its file names
// and gives nullopt for a definition whose kind part does not match.
KindName PositionEventName(const TEventDef& def);
KindName CalendarEventName(const TEventDef& def);
KindName CycleEventName(const TEventDef& def);
KindName AspectEventName(const TEventDef& def, bool show_orb, std::string_view orb_label);

}  // namespace pendrel::event_names
