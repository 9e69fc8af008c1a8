#pragma once
// The target of a price event (kinds 34 and 35): how the change of a price
// is measured and named, as points, per cent, a fuzzy grade among several
// levels, the value itself, or not at all. Its text form "kind;value;level;
// count" is what event settings store; the texts here are what lists and
// editors show.
#include <string>
#include <string_view>

#include "events/records/event_records.h"

namespace pendrel {

// The target every target editor starts from: a fuzzy grade, level 1 of 5.
inline constexpr TPriceChangeTarget DefaultPriceChangeTarget{2, 1.0, 1, 5};

// "kind;value;level;count", the value with adaptive decimals ("1;2.5;1;2").
std::string TargetToText(const TPriceChangeTarget& target);
// The reverse; an unreadable or missing field takes its default: kind 0,
// value 1.0 ("." or "," as separator), level 1, count 2.
TPriceChangeTarget TextToTarget(std::string_view text);
// The name of grade |level| among count grades: "No Changes" for level 0;
// the grade names for counts 2..9 ("Low", "Meddium", "High" among three);
// for more than nine grades the per cent |level| * 100 / count, halves to the
// even neighbour, and "%". Empty when the table has no name (a count below
// 2, a level past the count).
std::string PriceChangeText(int count, int level);
// The display text of a target: kind 0 "<value> pt.", 1 "<value> %", 2 the
// grade in " GRADE(...)" (mode 0) or " (...)" (mode 1) after the up or the
// down text and a blank, "No Changes" for level 0; 3 nothing; 4 "Value
// Itself".
std::string TargetChangeText(const TPriceChangeTarget& target, std::string_view up_text,
                             std::string_view down_text, int mode);
// -1, 0 or 1: the sign of the value (kinds 0 and 1) or of the level (kind
// 2); 0 for the other kinds.
int TargetSign(const TPriceChangeTarget& target);
// Same kind and, by kind, the same value (0, 1) or level and count (2);
// targets of kinds 3 and 4 are never the same.
bool SameTarget(const TPriceChangeTarget& a, const TPriceChangeTarget& b);
// Every kind but 3 (not active).
bool TargetIsActive(const TPriceChangeTarget& target);
// Membership 0..1 of x in the range low..high in the program's shape
// (Program().FuzzyMembershipShape): 0 Gaussian exp(-t^2) with t = ((x - mid)
// + shift * half) * sharpness / half, 1 triangle, 2 rectangle; 1 when the
// range is a single point, for any other shape and when the Gaussian
// cannot be computed.
double FuzzyMembership(double low, double high, double x, double shift, double sharpness);

}  // namespace pendrel
