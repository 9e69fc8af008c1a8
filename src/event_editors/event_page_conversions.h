#pragma once
// How the pages of the events model editor turn control values into the
// fields of an event definition and back. The pages call these; a test calls
// them without a window.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// The value a list stores for its item index: the index itself, or `old`
// when no item is chosen (index -1) or the index does not fit a byte. A list
// shown with a stored value it does not offer chooses no item, so reading it
// back keeps that value.
std::uint8_t ListIndexValue(int item, std::uint8_t old);

// A lower and upper bound in order: swapped when the lower is the greater.
void OrderBounds(double& lower, double& upper);
// The mode of a range event: 1 (a moment: the object reaches one value) when
// the bounds are equal, else 0 (it stays within them).
std::uint8_t ModeFromBounds(double lower, double upper);

// The aspect-direction list of the angle page ('Applying', 'Separating',
// "It doesn't matter") and its codes: items 0, 1, 2 are the codes 1, 2, 0;
// the codes 0 and 3 show as item 2, 1 as item 0, any other as item 1. A list
// with no item chosen gives `old`.
std::uint8_t AngleDirectionCode(int item, std::uint8_t old);
int AngleDirectionItem(std::uint8_t code);

// The frame pair of a planetary picture (frame of the picture's objects,
// frame of the aspected objects; 0 natal, 1 transit) as one code: natal and
// natal 3, natal and transit 1, transit and natal 0, transit and transit 2.
std::uint8_t PictureFramesCode(int picture_frame, int aspected_frame);
// The reverse; a code outside 0..3 gives transit and natal.
void PictureFramesFromCode(std::uint8_t code, int& picture_frame, int& aspected_frame);

// A time of day in minutes since midnight and the packed H.MMSS hours of a
// time mask: shown as its hours and minutes; read as the decimal hours times
// 60, rounded to the nearest whole minute.
double PackedHoursFromMinutes(std::int32_t minutes);
std::int32_t MinutesFromPackedHours(double packed_hours);

// The coordinate codes of the pages' coordinate lists, item by item.
std::span<const std::uint8_t> ZodiacCoordinateCodes();    // page 'Zodiac'
std::span<const std::uint8_t> AspectCoordinateCodes();    // page 'Aspects'
std::span<const std::uint8_t> MidpointCoordinateCodes();  // page 'Middle Points'
std::span<const std::uint8_t> PictureCoordinateCodes();   // page 'Pl. Picture Asp.'
// The item that offers the code, -1 when the list has none.
int CoordinateItem(std::span<const std::uint8_t> codes, std::uint8_t code);
// The code of the item; `old` when no item (or no such item) is chosen.
std::uint8_t CoordinateCode(std::span<const std::uint8_t> codes, int item, std::uint8_t old);

// The smallest orb a pattern event takes, in degrees.
inline constexpr double kMinPatternOrb = 0.2;
double PatternOrb(double orb);

// A set shown as check boxes or check-list items: item i stands for member
// i + first. Reading rebuilds the set from the items alone, so members
// outside the items are lost.
bool SetItemChecked(const ObjectSet& set, int item, int first);
ObjectSet SetFromCheckedItems(std::span<const bool> checked, int first);

// Bits of a byte shown as check boxes: reading clears the byte and sets the
// bit of every checked box.
std::uint8_t BitsFromChecks(std::span<const bool> checked);

// The year digit of a calendar event: shown as the lowest member 0..9 of its
// set (0 when it holds none), read back as the set of that digit alone.
int YearDigitShown(const ObjectSet& digits);

// The coordinate lists of the angle-function and rulership pages.
std::span<const std::uint8_t> AngleFunctionCoordinateCodes();  // page 'Angle Diff./Orbit'
std::span<const std::uint8_t> RulershipCoordinateCodes();      // page 'Terms/Faces/Decanates'

// The mode of an angle-function event: 1 (a moment) for the functions that
// find a turn or a crossing (3 to 8, 14 to 16, 21 and 22), else 0.
std::uint8_t AngleFunctionMode(int function);

// The asteroid numbers of an event: 70 slots, 0 an empty slot.
using TAsteroidSlots = std::array<std::int32_t, 70>;
// The numbers of the range lines in increasing order, each in the next free
// slot; the others stay 0 (a 0 in the text, the empty slot, takes none).
// Words that are no number are skipped. Returns
// false when the lines hold more numbers than there are slots (the first 70
// are kept).
bool AsteroidSlotsFromLines(const std::vector<std::string>& lines, TAsteroidSlots& slots);
// The non-empty slots as range lines ("1..3", "10"), in increasing order.
std::vector<std::string> AsteroidLines(const TAsteroidSlots& slots);

// How many targets a search over the target's choices tries: 2 for points
// and per cent (up and down), the grade count for a fuzzy grade, doubled
// with a direction and one more for the zero grade unless it is excluded;
// 1 for any other kind.
int TargetCombinations(const TPriceChangeTarget& target, bool show_sign, bool exclude_zero_grade);

}  // namespace pendrel
