#pragma once
// Scoring a list of natal charts against one transit moment with a formula
// model: for each natal chart the model's events (transits at the moment to
// that chart) are evaluated and the model's formula over their counts gives
// the chart's weight W; the charts whose W is neither 0 nor missing are
// listed. Also the occurrences behind one chart's score, the geometry of
// its weight bar and the natal list's file.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/chart/chart_record.h"
#include "foundation/chart/element_record.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/math/rect.h"
#include "foundation/time/calendar.h"

namespace pendrel {

class TEventsList;
struct TChartDbRecord;
struct TEventHit;

// One natal chart of the list: its birth data, its name (at most 100) and
// all 40 object flags 1; the weight of the last search that listed it, 0
// after any change of the list.
struct TNatal_Info {
  TChartRec NatalChart;
  double Weight = 0;

  // From a chart-database record: its birth data and name; the rest of the
  // record (its contact block among it) is dropped.
  static TNatal_Info Create(const TChartDbRecord& record);
};

// The natal list's line: the name, two blanks and the birth date.
std::string NatalListLine(const TNatal_Info& natal);

// The transit records stand one hour apart; the event engine's speed step
// is a day / 1,152 (75 seconds).
inline constexpr double kNatalTransitStep = DayInCenturies / 24;
inline constexpr double kNatalSpeedStep = DayInCenturies / 1152;
inline constexpr std::size_t kNatalFormulaMax = 255;

// What a search holds fixed over the list.
struct TNatalSearch {
  const TEventsList* Events = nullptr;
  std::string Formula;  // at most 255 characters
  double Moment = 0;    // T, Julian centuries UT
  // The price history's place with zone 0; decimal degrees beside it.
  TBirthData Place;
  double Latitude = 0;
  double Longitude = 0;
  // 1 for the objects the model's events use on that side, else 0.
  ObjectFlags NatalFlags{};
  ObjectFlags TransitFlags{};
  // The transit positions at T - 1 hour, T and T + 1 hour.
  std::array<TElementRecord, 3> Transit{};
};

// The object flags of the model's events and the three transit records at
// the place (packed D.MMSS); the formula cut to 255. Program chart 4 is the
// computation's work record.
TNatalSearch PrepareNatalSearch(const TEventsList& events, std::string_view formula, double moment,
                                double packed_latitude, double packed_longitude);

// The natal chart computed (program chart 4, mode 1) with the natal flags;
// the three natal records the event engine takes are this one chart.
TChartRec ComputeNatalRecord(const TNatalSearch& search, const TNatal_Info& natal);

// W of one chart; 1e10 when the formula fails.
double NatalWeight(const TNatalSearch& search, const TNatal_Info& natal);

// The result list's line: the name, "  W=" and W by "%5.1f", blanks trimmed.
std::string NatalResultLine(const std::string& name, double weight);

struct TNatalSearchRun {
  int Found = 0;
  bool Stopped = false;
  double MinWeight = 1e25;
  double MaxWeight = -1e25;
};

// Scores the charts in order. A chart whose W is neither 0 nor 1e10 gets
// that weight and is appended to `results` (its name, W, its index in the
// list as the tag) and to `lines`; the others keep their weights. After
// each chart `step(i, n)` runs; false ends the search there, the results
// found kept.
TNatalSearchRun RunNatalSearch(const TNatalSearch& search, std::vector<TNatal_Info>& natals,
                               TQoraDoubleAndStringList& results, std::vector<std::string>& lines,
                               const std::function<bool(int, int)>& step = {});

// The lines behind one chart's score: every occurrence that holds at T of
// every event of the model in order, by its display name, with " ORB: "
// and the absolute orb in degrees and minutes when it has one; each at
// most 255 characters.
std::vector<std::string> NatalDetails(const TNatalSearch& search, const TNatal_Info& natal);
// One line of the details: the occurrence's display name, and the orb when
// the occurrence carries one (its deviation is not 1e10).
std::string NatalDetailLine(const TEventHit& hit);

// A weight bar for DrawGradientBarH.
struct TGradientBarSpec {
  TRect Rect;
  std::uint32_t From = 0;  // colours 0x00BBGGRR
  std::uint32_t To = 0;
  std::int32_t Steps = 0;
  double Min = 0;
  double Max = 0;
  double Value = 0;
  std::uint8_t Direction = 0;  // 0 from the left, 1 from the right
};

inline constexpr int kNatalWeightCellWidth = 150;
inline constexpr std::uint32_t kNatalWeightCellColor = 0xE8E5E6;

// The weight cell of a result line (its rightmost 150 pixels) and the bar
// in it: with weights on both sides of zero the zero point splits the cell,
// a positive bar going right from it in green, a negative one left from it
// in pink to red; with no negative weight one green bar over the cell from
// the smallest weight; nothing for a missing weight, an empty range or
// negative weights alone.
struct TNatalBarLayout {
  TRect Cell;
  bool HasBar = false;
  TGradientBarSpec Bar;
  std::int32_t ZeroX = -1;  // -1 without a zero point
};
TNatalBarLayout NatalBarLayout(const TRect& line, double weight, double min_weight,
                               double max_weight);

// The natal list's file name: the chosen name with the extension ".QRN"
// (any other replaced).
std::string NatalListFileName(const std::string& chosen);
// Writes one chart-database record per chart in list order (packed birth
// data, name, flag bytes 0, the contact block cleared) into the file, the
// old file kept when writing fails; false then.
bool SaveNatalList(std::span<const TNatal_Info> natals, const std::string& file_name);

}  // namespace pendrel
