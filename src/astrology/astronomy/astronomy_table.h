#pragma once
// The "Astronomy" window's data: the coordinate table of a set of objects at
// the chosen moment, and the 1500-step series of one object's coordinate
// behind its diagram. The window owns one TAstronomyState; the routines here
// fill it without widgets, so a test drives them directly.
//
// Moments are Julian centuries of universal time from JD 2415020.0. Table
// columns 1..8: longitude, latitude, right ascension, declination, daily
// speed, distance, altitude, declination longitude.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

class TTime_Set;

inline constexpr int kSeriesSteps = 1500;
inline constexpr int kAstronomyColumns = 8;
// Objects 0..14 have every coordinate; the others only a longitude.
inline constexpr int kLastFullObject = 14;

// The objects the table lists, one set for the whole run: objects 0..9, 30,
// 32 and 33 at start.
ObjectSet& AstronomyObjectSet();
ObjectSet DefaultAstronomyObjectSet();

struct TAstronomyState {
  TAstronomyState();
  TAstronomyState(const TAstronomyState&) = delete;
  TAstronomyState& operator=(const TAstronomyState&) = delete;

  // The window's chart: a copy of chart 3 computed at the table moment.
  TChartRec WindowChart;
  // First and last moment of the diagram, as local date, time and zone.
  TBirthData TMinData;
  TBirthData TMaxData;
  // Index 1..1500; Values[1] = 1e10 means that there is no series.
  std::array<double, kSeriesSteps + 1> Values{};
  // 1 where the declination lies outside the band of the obliquity.
  std::array<std::uint8_t, kSeriesSteps + 1> OutFlags{};
  // Merged step intervals of retrograde motion or out-of-band declination.
  TQoraDoubleAndDoubleList Intervals;
  int SeriesColumn = 1;
  std::string UnitText;
  std::string SeriesTitle;
  int FirstStep = 1;
  int LastStep = kSeriesSteps;

  // The table as the grid shows it: Cells[row][column], row 0 the header
  // row; RowObjects[row] the object of each row (-1 for the header row).
  std::vector<std::array<std::string, kAstronomyColumns + 1>> Cells;
  std::vector<int> RowObjects;
  std::string Caption;
  // "  Ayanamsa=" and the chart's ayanamsa.
  std::string AyanamsaText;

  bool HasSeries() const { return !IsMissing(Values[1]); }
  void DropSeries() { Values[1] = kMissing; }
};

// The headers of columns 1..8 (index 0 is the empty name column).
extern const std::array<const char*, kAstronomyColumns + 1> kAstronomyHeaders;
// " °" for columns 1..4, 7 and 8, " °/d" for 5, " AU" for 6.
std::string UnitTextOf(int column);

// Fills WindowChart (from `chart3`), the caption and the table for the
// selected moment (`selected_moment`, or `chart1_moment` when that is
// 1e10), the objects of AstronomyObjectSet within 0..39. `history` names the
// zone in the caption; without one the caption shows universal time.
void FillAstronomyTable(TAstronomyState& state, const TChartRec& chart3, double selected_moment,
                        double chart1_moment, const TTime_Set* history);

// The chart value of table column 1..8 of an object; 1e10 where the object
// has none (objects above 14 have only the longitude).
double AstronomyColumnValue(const TChartRec& chart, int object, int column);
// The text of one cell: column 0 the object's glyph text, 1..8 the
// coordinate, "***" or "****" when it is missing.
std::string AstronomyCellText(const TChartRec& chart, int object, int column);

// The moment of a step: step 1 at TMinData's moment, step 1500 at TMaxData's,
// linear between (and beyond).
double StepMoment(const TAstronomyState& state, double step);
double SeriesStartMoment(const TAstronomyState& state);
double SeriesEndMoment(const TAstronomyState& state);
// Swaps TMinData and TMaxData when the last moment lies before the first.
void OrderSeriesInterval(TAstronomyState& state);

}  // namespace pendrel
