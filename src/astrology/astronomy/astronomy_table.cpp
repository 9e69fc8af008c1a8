/*
 * Computes a chart for one moment and turns it into a grid of finished texts, and maps diagram
 * step numbers to moments. FillAstronomyTable works on its own copy of the given chart: moment and
 * object flags go in first, then the chart is computed, then AstronomyCellText formats what
 * AstronomyColumnValue picks out. The object set is shared by the whole program, while the rest
 * lives in the state passed in. The step routines read the state's two birth records and take no
 * part in the table.
 */
#include "astrology/astronomy/astronomy_table.h"

#include <cstdio>
#include <utility>

#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/time/date_time_text.h"
#include "foundation/chart/chart_values.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {

const std::array<const char*, kAstronomyColumns + 1> kAstronomyHeaders = {
    "", "LONGITUDE", "LATITUDE", "R-ASC", "DECLIN", "SPEED", "DISTANCE", "ALTITUDE", "DECL LONGIT"};

ObjectSet DefaultAstronomyObjectSet() {
  return ObjectSet::Range(0, 9) | ObjectSet{30, 32, 33};
}

// The reference leads to the one shared set, so a caller's change shows at the next
// FillAstronomyTable, not in a table already filled.
ObjectSet& AstronomyObjectSet() {
  static ObjectSet set = DefaultAstronomyObjectSet();
  return set;
}

// HasSeries looks at Values[1] alone, so marking that slot is enough for an empty state.
TAstronomyState::TAstronomyState() {
  Values.fill(0);
  Values[1] = kMissing;
}

std::string UnitTextOf(int column) {
  if (column == 5) return " \xB0/d";
  if (column == 6) return " AU";
  return " \xB0";
}

// Column 1 is answered before the test for full objects: object 30 gives its longitude for column
// 1 and 1e10 for column 2.
double AstronomyColumnValue(const TChartRec& chart, int object, int column) {
  if (object < 0 || object >= kChartObjectCount) return kMissing;
  const auto o = static_cast<std::size_t>(object);
  if (column == 1) return chart.GeoLongitude[o];
  if (object > kLastFullObject) return kMissing;
  switch (column) {
    case 2:
      return chart.GeoLatitude[o];
    case 3:
      return chart.RightAscension[o];
    case 4:
      return chart.Declination[o];
    case 5:
      return chart.DailySpeed[o];
    case 6:
      return chart.GeoDistance[o];
    case 7:
      return chart.Altitude[o];
    case 8:
      return chart.DeclinationLongitude[o];
    default:
      return kMissing;
  }
}

std::string AstronomyCellText(const TChartRec& chart, int object, int column) {
  if (column == 0)
    return object >= 0 && object < kChartObjectCount
               ? ObjectGlyphs()[static_cast<std::size_t>(object)]
               : std::string();
  // The minor points have a longitude only.
  if (object > kLastFullObject && column > 1) return "***";
  const double v = AstronomyColumnValue(chart, object, column);
  if (IsMissing(v)) return column >= 6 ? "****" : "***";
  switch (column) {
    case 1:
      return ZodiacPosToStr(3, v);
    case 6: {
      char text[64];
      std::snprintf(text, sizeof text, "%11.7f", v);
      return text;
    }
    case 8:
      return ZodiacPosToStr(1, v);
    default:
      return AngleToStr(2, v);
  }
}

void FillAstronomyTable(TAstronomyState& state, const TChartRec& chart3, double selected_moment,
                        double chart1_moment, const TTime_Set* history) {
  TChartRec& chart = state.WindowChart;
  chart = chart3;
  // Set after the copy, which would otherwise bring back chart 3's own moment.
  chart.Moment = IsMissing(selected_moment) ? chart1_moment : selected_moment;
  std::string when;
  if (history != nullptr)
    history->TimeToText(0, false, chart.Moment, false, false, true, when);
  else
    LocalDateTimeText(1, false, when, chart.Moment, 0);
  state.Caption = "Astronomy: " + when;
  // The flags must be in place before the computation below; the intersection drops set members
  // that have no slot in the chart.
  SetFlagsFromSets(chart, AstronomyObjectSet() & ObjectSet::Range(0, kChartObjectCount - 1),
                   ObjectSet{});
  ComputeChartWithMotion(chart, 1, 1);

  state.Cells.clear();
  state.RowObjects.clear();
  std::array<std::string, kAstronomyColumns + 1> header;
  for (int c = 0; c <= kAstronomyColumns; ++c)
    header[static_cast<std::size_t>(c)] = kAstronomyHeaders[static_cast<std::size_t>(c)];
  state.Cells.push_back(header);
  state.RowObjects.push_back(-1);
  for (int object = 0; object < kChartObjectCount; ++object) {
    // Unflagged objects get no row, so row and object numbers differ: with 0..9, 30, 32 and 33
    // flagged, row 11 is object 30. Cells and RowObjects must therefore grow together.
    if (chart.ObjectFlags[static_cast<std::size_t>(object)] == 0) continue;
    std::array<std::string, kAstronomyColumns + 1> row;
    for (int c = 0; c <= kAstronomyColumns; ++c)
      row[static_cast<std::size_t>(c)] = AstronomyCellText(chart, object, c);
    state.Cells.push_back(std::move(row));
    state.RowObjects.push_back(object);
  }
  // SiderealOffset holds minus the ayanamsa.
  const double ayanamsa = IsMissing(chart.SiderealOffset) ? kMissing : -chart.SiderealOffset;
  state.AyanamsaText =
      "  Ayanamsa=" + (IsMissing(ayanamsa) ? std::string("***") : AngleToStr(2, ayanamsa));
}

// A step may be fractional: 750.5 is the middle of the interval, since (750.5 - 1) / 1499 = 0.5.
double StepMoment(const TAstronomyState& state, double step) {
  return LinearInterpolate(ChartUTCenturies(state.TMinData), ChartUTCenturies(state.TMaxData), 1,
                           kSeriesSteps, step);
}

double SeriesStartMoment(const TAstronomyState& state) {
  return StepMoment(state, state.FirstStep);
}

double SeriesEndMoment(const TAstronomyState& state) {
  return StepMoment(state, state.LastStep);
}

// The records are swapped whole, so a date keeps its own zone and place; equal moments stay as
// they are.
void OrderSeriesInterval(TAstronomyState& state) {
  if (ChartUTCenturies(state.TMaxData) < ChartUTCenturies(state.TMinData))
    std::swap(state.TMinData, state.TMaxData);
}

}  // namespace pendrel
