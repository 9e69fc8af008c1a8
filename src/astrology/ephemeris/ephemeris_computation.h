#pragma once
// The ephemeris generator's computation: for an even grid of N moments the
// values of the chosen transit objects in one of eight coordinates, as an
// astro technique computes them, times a harmonic; the natal value of each
// listed object; the columns unwrapped into paths on request; and the
// aspect events of the moving objects with the natal points and among
// themselves, each at its moment interpolated between two rows.
//
// Moments are Julian centuries from JD 2415020; angles are degrees; 1e10 is
// the missing value. Rows are numbered 1..N + 1 (row N + 1 lies one step
// after the last moment and serves the retrograde mark of the last row).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {

class TScanList;

inline constexpr int kEphemerisObjectCount = 40;
inline constexpr std::int32_t kEphemerisMinLines = 100;
inline constexpr std::int32_t kEphemerisMaxLines = 150000;
inline constexpr std::int32_t kEphemerisDefaultLines = 500;
// Rows after this moment (the year 3400) stay empty.
inline constexpr double kEphemerisLastMoment = 15.0;
// Where a mark of an event was not drawn.
inline constexpr std::int32_t kEphemerisNoMark = -10000000;
// The aspect number of an event whose angle matches no aspect.
inline constexpr std::uint8_t kEphemerisNoAspect = 255;

using TEphemerisRow = std::array<double, kEphemerisObjectCount>;

// One entry of the coordinate box: the coordinate kind of the positions
// record, the objects asked for the rows and for the natal values, and
// whether the values are signed (latitude-like) rather than angles.
struct TEphemerisCoordinate {
  const char* Caption;  // UTF-8
  int Kind;
  int FirstRowObject, LastRowObject;
  int FirstNatalObject, LastNatalObject;
  bool LatitudeLike;
};
inline constexpr int kEphemerisCoordinateCount = 8;
const std::array<TEphemerisCoordinate, kEphemerisCoordinateCount>& EphemerisCoordinates();
// The entry of a box index; index 0 for one outside 0..7.
const TEphemerisCoordinate& EphemerisCoordinate(int index);

// One entry of the step box: the step in centuries and the date style of
// the row texts.
struct TEphemerisStep {
  const char* Caption;
  double Step;
  std::uint8_t DateStyle;
};
inline constexpr int kEphemerisStepCount = 13;
inline constexpr int kEphemerisDefaultStep = 4;  // "1 d"
const std::array<TEphemerisStep, kEphemerisStepCount>& EphemerisSteps();

// The module of the module box's items 0..9 (360, 180, ... 30); 360 for any
// other item.
double EphemerisModule(int item);

// One aspect event.
struct TEphemAspInfo {
  // The moment as a fractional row number: row i + fraction.
  double RowTime = 0;
  // Natal-transit: the natal object's value; transit-transit: the transit
  // object's value at the event, modulo the module.
  double Value = 0;
  std::uint8_t Aspect = kEphemerisNoAspect;
  std::uint8_t Kind = 0;  // 0 natal-transit, 1 transit-transit
  // The natal object (kind 0) or the second transit object (kind 1).
  std::uint8_t OtherObject = 0;
  std::uint8_t TransitObject = 0;
  // The mark's pixel in the last horizontal diagram.
  std::int32_t MarkX = kEphemerisNoMark;
  std::int32_t MarkY = kEphemerisNoMark;
};

// What a run of the rows starts with; changes the window makes while it
// runs apply to the next run.
struct TEphemerisRunOptions {
  int Coordinate = 0;  // box index 0..7
  int Technique = 0;   // index into the technique list
  int Harmonic = 1;    // 1..100
  bool Path = false;
};

// What an aspect search asks: the module box item, the partner ids (-1 the
// object itself) and the two kinds of events.
struct TEphemerisAspectOptions {
  int ModuleItem = 0;
  bool HasPartners = true;  // false: the last search's partners stay
  int TransitPartner = -1;
  int NatalPartner = -1;
  bool NatalTransit = true;
  bool TransitTransit = true;
};

class TEphemerisComputation {
 public:
  // The inputs, which the window changes live.
  ObjectSet TransitSet;
  ObjectSet NatalSet;
  TBirthData TransitBirthData;
  double TMin = 0, TMax = 0, Step = DayInCenturies;
  std::uint8_t DateStyle = 4;
  std::int32_t LineCount = kEphemerisDefaultLines;

  // The last run's rows, 1..RowCount() + 1 (index 0 unused); empty while
  // no run has completed its rows.
  std::vector<TEphemerisRow> RowValues;
  std::vector<TEphemerisRow> DiagramValues;
  std::vector<TEphemerisRow> RawValues;
  // The run's line count, first and last moment, step and date style.
  std::int32_t RowsLineCount = 0;
  double RowsTMin = 0, RowsTMax = 0;
  std::uint8_t RowsDateStyle = 4;
  double RowsZoneHours = 0;

  int CoordinateIndex = 0;
  int Harmonic = 1;
  bool Computed = false;
  bool BreakRequested = false;
  bool PathMode = false;
  TEphemerisRow NatalValues{};
  TChartRec NatalChart;
  // The midpoint boxes' ids, -1 first ("ITSELF").
  std::vector<int> TransitPartnerIds;
  std::vector<int> NatalPartnerIds;
  int TransitPartner = -1;
  int NatalPartner = -1;
  std::vector<TEphemAspInfo> AspectList;
  double CursorMoment = kMissing;
  std::int32_t ZoomFirst = 1, ZoomLast = 1;

  TEphemerisComputation();

  // Step, date style, TMin (local noon of the transit date) and TMax from
  // the step box's index (-1 none: a day, style 1) and LineCount.
  void UpdateTimeRange(int step_index);
  // NatalChart := program chart 0 with its flags from NatalSet, recomputed.
  void RecomputeNatalChart();

  // Called after each computed row with the row; false breaks the run
  // off. The window serves its event queue there.
  using RowCallback = std::function<bool(std::int32_t row)>;
  // Called after each row of the aspect search with the percent shown.
  using PercentCallback = std::function<void(int percent)>;

  // The whole computation; false when it was broken off (the rows freed,
  // Computed false) or there is no technique. The aspect search runs with
  // `aspects` at its end.
  bool ComputeEphemeris(const TEphemerisRunOptions& options, TScanList& techniques,
                        const TEphemerisAspectOptions& aspects, const RowCallback& on_row = {},
                        const PercentCallback& on_percent = {});
  // The aspect search on the last run's rows; nothing while there are none.
  void FindEphemerisAspects(const TEphemerisAspectOptions& options,
                            const PercentCallback& on_percent = {});
  void ClearAspectList() { AspectList.clear(); }
  void FreeRows();

  bool HasRows() const { return RowsLineCount > 0 && !RowValues.empty(); }
  // N of the rows of the last run, 0 without rows.
  std::int32_t RowCount() const { return HasRows() ? RowsLineCount : 0; }
  // The moment of row i of the last run (any real i).
  double RowMoment(double i) const;
  // The moment of row i of the grid the inputs give now.
  double GridMoment(double i) const;
  // The natal reference values of the aspect search: A on the circle (the
  // natal values, or their midpoints with the natal partner), B as read;
  // A only for members of NatalSet. The horizontal diagram draws A.
  void NatalReferences(TEphemerisRow& a, TEphemerisRow& b) const;

 private:
  void NatalPartnerCandidates(int kind, int harmonic, TEphemerisRow& out) const;
  void FillPartnerIds(const TEphemerisRow& natal_candidates);
  void FindNatalTransit(double module, const TEphemerisRow& a, const TEphemerisRow& b,
                        const PercentCallback& on_percent);
  void FindTransitTransit(double module, const PercentCallback& on_percent);
};

// The object's glyph text.
std::string ObjectGlyphText(int object);
// The object's glyph, or "glyph/partner's glyph" when the partner is not -1
// and differs from the object; at most 25 characters.
std::string ObjectPairText(int object, int partner);
// An event's text, at most 255 characters; empty for an event without an
// aspect.
std::string AspectInfoText(const TEphemAspInfo& info, int transit_partner, int natal_partner);

}  // namespace pendrel
