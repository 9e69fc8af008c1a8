#pragma once
// The rules behind the events model editor's pickers and page tools, kept
// apart from the window so they are tested without it: the sets a picker
// may offer, the single-object rule, the phase fills of the phase page, the
// search for the best combination of the bar-proportion targets, the
// angle-range line of the step page, the asteroid list tools and the choice
// of a fundamentals series file.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "event_editors/event_page_conversions.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// The transit objects the editor offers: 0..35, 38 and 39.
ObjectSet EditorTransitObjects();
// The objects a picker offers. With a frame field, a natal frame (0) offers
// the objects that have a position in the natal chart, any other frame the
// transit objects; without a frame field (no value) every object 0..39.
ObjectSet AllowedObjects(std::optional<std::uint8_t> frame, const TChartRec& natal);
// The aspects 1 .. the aspects in use, without the parallel and the
// contra-parallel (22 and 23).
ObjectSet AllowedAspects();
// Signs and houses: 1..12.
ObjectSet AllowedSignsOrHouses();
// The set picker's choice of members by the kind of set (0 objects, 1
// aspects, 2 signs, 3 houses).
ObjectSet AllowedMembers(int set_kind, std::optional<std::uint8_t> frame, const TChartRec& natal);

// The one object a single-object picker stores: the lowest member of the
// answer within 0..last; an answer without one stores object 0.
std::uint8_t SingleObjectFromAnswer(const ObjectSet& answer, int last);

// The phases 1..8 checked by 'Waxing' and 'Waning' on the phase page for
// the planet of list item `planet_item` (items 0..2 are the Moon, Mercury
// and Venus; the others have the outer planets' phase order).
std::array<bool, 8> WaxingPhases(int planet_item);
std::array<bool, 8> WaningPhases(int planet_item);

// The best of every combination of four list rows, rows[k] running over
// 0..counts[k] - 1 with the first list outermost. `value` is asked once per
// combination; values of 1e10 and more are no value. The combination of the
// largest value wins, the earlier one among equal values.
struct TCombinationSearch {
  std::optional<std::array<int, 4>> Best;
  double BestValue = 0;
  int Evaluated = 0;
};
TCombinationSearch BestCombination(const std::array<int, 4>& counts,
                                   const std::function<double(const std::array<int, 4>&)>& value);

// "ANGLE RANGE: " low " ... " high for the step page: low = initial - below
// x step, high = initial + above x step, written as zodiac positions for the
// coordinate items 0..2 and as plain angles for the others.
std::string AngleRangeLine(int coordinate_item, double initial, double step, int below, int above);

// The 48 asteroid numbers of '48 Most Importan Asteroids', in their order.
const std::array<int, 48>& MostImportantAsteroids();
// The asteroid numbers of the slots in increasing order, each once.
std::vector<int> AsteroidNumbers(const TAsteroidSlots& slots);
// One line per number: "# n (name) available" when `available` finds the
// body and gives its name, "# n unvailable" otherwise.
std::vector<std::string> AsteroidCheckLines(
    const std::vector<int>& numbers,
    const std::function<bool(int number, std::string& name)>& available);
// The lines 'Add' puts into the memo from the asteroid dialog's lines: the
// second word of each line, words separated by "@"; a line without one adds
// nothing.
std::vector<std::string> AsteroidNumbersFromDialogLines(const std::vector<std::string>& lines);

// A fundamentals series file chosen on the fundamentals page: its name
// without folder split at "."; the first word is the series name, the
// second, upper-cased "FND_D", makes the moment mode 1 (single events),
// anything else (no extension included) 0 (a series of values).
struct TFundamentalChoice {
  std::string Name;
  std::uint8_t Mode = 0;
};
TFundamentalChoice FundamentalFileChoice(const std::string& file_name);

// The built-in geocentric longitudes of the motion page's sample picture: a
// retrograde loop falling from 172.45° to 169.0° and then rising to 275.98°.
const std::array<double, 200>& SampleTrack();

}  // namespace pendrel
