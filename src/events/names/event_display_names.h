#pragma once
// The display name of an event definition: the one short text (code page
// 1251 with glyph-font bytes, at most 255 bytes) that every list, editor,
// report and export shows for an event. It is built from the definition
// alone and touches no chart, price history or file.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "events/records/event_records.h"

namespace pendrel {

// Put before an object group by the kinds' natal/transit byte: 0 the natal
// chart (" NAT "), 1 the transits (nothing). Other values have no prefix.
const std::array<std::string, 2>& NatPrefixes();
// Coordinate numbers 0..13; the second table (the short "DEC" for 5) is
// that of the angle-difference kind.
const std::array<std::string, 14>& CoordinateNames();
const std::array<std::string, 14>& CoordinateNames2();

// Marks of the glyph font.
inline constexpr char kGradedMark = '\xF6';
inline constexpr char kYesNoMark = '\xF7';
inline constexpr std::string_view kYesNoSuffix = "\xF7!";
inline constexpr char kUpMark = '\xF4';
inline constexpr char kDownMark = '\xF5';
inline constexpr char kTowardsMark = '\xC8';
inline constexpr char kFromMark = '\xC7';

// N + " PRICE BARS BEFORE", or "NOW" for 0.
std::string BarsBeforeText(std::int64_t n);

// The name of the definition, then "  LAG:" + the lag when it is not 0. A
// kind whose fields leave nothing to name (an empty object set, say) gives
// the empty text, lag or not. `show_orb` adds the orb of a graded aspect
// event, `orb_label` is the word before it.
std::string EventDisplayName(const TEventDef& def, bool show_orb, std::string_view orb_label);

}  // namespace pendrel
