/*
 * Fills a grid of moments with transit positions and finds where the moving columns meet natal
 * points or one another. ComputeEphemeris is the main path: it refreshes the natal chart, has the
 * technique compute row after row, unwraps the columns if asked and ends in FindEphemerisAspects,
 * which can also run again alone on the kept rows. RowValues holds the positions, DiagramValues
 * the same or their midpoints with a partner, and both searches read DiagramValues. While
 * RowsLineCount is 0, HasRows is false and the search returns at once.
 */
#include "astrology/ephemeris/ephemeris_computation.h"

#include <algorithm>
#include <cmath>

#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/chart/midpoints.h"
#include "foundation/chart/chart_values.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"

namespace pendrel {

namespace {

constexpr double kHalfDay = DayInCenturies / 2;

bool Has(double v) {
  return !IsMissing(v);
}

// The distance of two values on the circle of `module`, the shorter way:
// a value passing 0 modulo the module moves only a little.
double ModuleDistance(double a, double b, double module) {
  // With module 90, the values 89 and 1 differ by 88, and the shorter way round gives 2.
  const double d = std::fmod(std::fabs(b - a), module);
  return std::min(d, module - d);
}

double Mod(double x, double module) {
  return FloatModPeriod(x, module);
}

}  // namespace

// The order is that of the box indexes, and NatalReferences tests those numbers directly (0, and
// up to 2), so moving an entry changes its results.
const std::array<TEphemerisCoordinate, kEphemerisCoordinateCount>& EphemerisCoordinates() {
  static const std::array<TEphemerisCoordinate, kEphemerisCoordinateCount> table{{
      {"Геоцентрический", 0, 0, 39, 0, 39, false},
      {"Гелиоцентрический", 4, 0, 39, 0, 14, false},
      {"Прямого восхождения", 2, 0, 14, 0, 14, false},
      {"Склонения", 3, 0, 39, 0, 39, true},
      {"Гео широта", 1, 1, 14, 1, 14, true},
      {"Гелио широта", 10, 2, 14, 2, 14, true},
      {"Сидерический", 5, 0, 39, 0, 39, false},
      {"Долготного склонения", 8, 0, 39, 0, 39, false},
  }};
  return table;
}

const TEphemerisCoordinate& EphemerisCoordinate(int index) {
  const auto& table = EphemerisCoordinates();
  return table[static_cast<std::size_t>(index >= 0 && index < kEphemerisCoordinateCount ? index
                                                                                        : 0)];
}

// kEphemerisDefaultStep is an index into this table, so an entry put before "1 d" would shift the
// default. Steps of a day or more have date style 4, shorter ones 1.
const std::array<TEphemerisStep, kEphemerisStepCount>& EphemerisSteps() {
  constexpr double d = DayInCenturies;
  static const std::array<TEphemerisStep, kEphemerisStepCount> table{{
      {"100 d", 100 * d, 4},
      {"30 d", 30 * d, 4},
      {"10 d", 10 * d, 4},
      {"5 d", 5 * d, 4},
      {"1 d", d, 4},
      {"12 h", d / 2, 1},
      {"6 h", d / 4, 1},
      {"1 h", d / 24, 1},
      {"15 min", d / 24 / 4, 1},
      {"10 min", d / 24 / 6, 1},
      {"5 min", d / 24 / 12, 1},
      {"4 min", d / 24 / 15, 1},
      {"1 min", d / 24 / 60, 1},
  }};
  return table;
}

// Each module is 360 divided by a whole number (1, 2, 3, 4, 5, 6, 8, 9, 10, 12), so the searches'
// scale 360 / module maps one module onto exactly one full circle.
double EphemerisModule(int item) {
  static constexpr std::array<double, 10> modules{360, 180, 120, 90, 72, 60, 45, 40, 36, 30};
  return item >= 0 && item < 10 ? modules[static_cast<std::size_t>(item)] : 360;
}

TEphemerisComputation::TEphemerisComputation() {
  // Zero would read as a real position at 0 degrees, so absent values need the missing mark.
  NatalValues.fill(kMissing);
}

void TEphemerisComputation::UpdateTimeRange(int step_index) {
  if (step_index >= 0 && step_index < kEphemerisStepCount) {
    const TEphemerisStep& step = EphemerisSteps()[static_cast<std::size_t>(step_index)];
    Step = step.Step;
    DateStyle = step.DateStyle;
  } else {
    Step = DayInCenturies;
    DateStyle = 1;
  }
  TMin = ChartDateCenturies(TransitBirthData) + kHalfDay;
  // N lines enclose N - 1 steps: 500 lines at one day span 499 days.
  TMax = TMin + (LineCount - 1) * Step;
}

void TEphemerisComputation::RecomputeNatalChart() {
  // The program chart is copied and stays as it is; the flags are set on the copy before it is
  // computed.
  NatalChart = ProgramCharts()[0];
  SetFlagsFromSets(NatalChart, NatalSet, ObjectSet());
  ComputeChart(NatalChart, 0);
}

// Uses the range saved by the last run, while GridMoment follows the live inputs; the two part as
// soon as the window changes the step, the date or the line count.
double TEphemerisComputation::RowMoment(double i) const {
  return LinearInterpolate(RowsTMin, RowsTMax, 1, RowsLineCount, i);
}

double TEphemerisComputation::GridMoment(double i) const {
  return LinearInterpolate(TMin, TMax, 1, LineCount, i);
}

void TEphemerisComputation::FreeRows() {
  RowValues.clear();
  DiagramValues.clear();
  RawValues.clear();
  // clear() alone keeps the capacity; these calls ask for the memory itself to be given back.
  RowValues.shrink_to_fit();
  DiagramValues.shrink_to_fit();
  RawValues.shrink_to_fit();
  RowsLineCount = 0;
}

// Takes objects 0 to 14 that are flagged in NatalChart, so RecomputeNatalChart has to come first.
void TEphemerisComputation::NatalPartnerCandidates(int kind, int harmonic,
                                                   TEphemerisRow& out) const {
  out.fill(kMissing);
  TPositionsRec positions;
  CopyChartPositions(ProgramCharts()[0], positions);
  for (int k = 0; k <= 14; ++k)
    if (NatalChart.ObjectFlags[static_cast<std::size_t>(k)] != 0)
      out[static_cast<std::size_t>(k)] = PositionsHarmonicValue(positions, kind, harmonic, k);
}

void TEphemerisComputation::FillPartnerIds(const TEphemerisRow& natal_candidates) {
  TransitPartnerIds.assign(1, -1);
  NatalPartnerIds.assign(1, -1);
  // A transit object is listed by membership alone; a natal one also needs a candidate value,
  // which limits the natal list to objects 0 to 14.
  for (int k = 0; k < kEphemerisObjectCount; ++k) {
    if (TransitSet.Contains(k)) TransitPartnerIds.push_back(k);
    if (NatalSet.Contains(k) && Has(natal_candidates[static_cast<std::size_t>(k)]))
      NatalPartnerIds.push_back(k);
  }
}

bool TEphemerisComputation::ComputeEphemeris(const TEphemerisRunOptions& options,
                                             TScanList& techniques,
                                             const TEphemerisAspectOptions& aspects,
                                             const RowCallback& on_row,
                                             const PercentCallback& on_percent) {
  if (techniques.Count() == 0) return false;
  // The run keeps what it started with.
  const std::int32_t n = std::clamp(LineCount, kEphemerisMinLines, kEphemerisMaxLines);
  // Local copies matter because on_row lets the window change the public inputs in mid-run. t_max
  // is rebuilt from the clamped n instead of read from TMax: a LineCount of 50 gives n = 100 and a
  // span of 99 steps.
  const double t_min = TMin;
  const double t_max = TMin + (n - 1) * Step;
  const std::uint8_t date_style = DateStyle;
  const ObjectSet transit_set = TransitSet;
  const int coordinate_index =
      options.Coordinate >= 0 && options.Coordinate < kEphemerisCoordinateCount ? options.Coordinate
                                                                                : 0;
  const TEphemerisCoordinate& coordinate = EphemerisCoordinate(coordinate_index);
  const int h = std::clamp(options.Harmonic, 1, 100);
  TScan& technique = techniques.GetItem(
      options.Technique >= 0 && options.Technique < techniques.Count() ? options.Technique : 0);

  BreakRequested = false;
  RecomputeNatalChart();
  NatalValues.fill(kMissing);
  TPositionsRec natal_positions;
  CopyChartPositions(NatalChart, natal_positions);
  // Only the natal chart's own objects: the copy of record 0 may still
  // hold values of objects outside the natal set.
  for (int k = coordinate.FirstNatalObject; k <= coordinate.LastNatalObject; ++k)
    if (transit_set.Contains(k) && NatalChart.ObjectFlags[static_cast<std::size_t>(k)] != 0)
      NatalValues[static_cast<std::size_t>(k)] =
          PositionsHarmonicValue(natal_positions, coordinate.Kind, h, k);

  ZoomFirst = 1;
  ZoomLast = n;
  // The tables of the last run are written over in the memory they hold:
  // a run of the same size asks the system for no fresh pages.
  RowsLineCount = 0;
  TEphemerisRow empty;
  empty.fill(kMissing);
  // Index 0 is unused and row n + 1 is filled too, hence n + 2 entries.
  const std::size_t size = static_cast<std::size_t>(n) + 2;
  RowValues.assign(size, empty);
  DiagramValues.assign(size, empty);
  RawValues.assign(size, empty);
  CoordinateIndex = coordinate_index;
  Harmonic = h;

  // The technique object outlives the run, so flags of an earlier transit set are cleared before
  // the present ones are set.
  technique.Positions.Flags.fill(0);
  for (int k = 0; k < kEphemerisObjectCount; ++k)
    if (transit_set.Contains(k)) technique.Positions.Flags[static_cast<std::size_t>(k)] = 1;

  // Row n + 1 is extrapolated to t_max plus one step. A row past kEphemerisLastMoment keeps its
  // missing values but is still reported to on_row.
  for (std::int32_t i = 1; i <= n + 1; ++i) {
    const double t = LinearInterpolate(t_min, t_max, 1, n, i);
    const auto row = static_cast<std::size_t>(i);
    if (t <= kEphemerisLastMoment) {
      technique.CalcPositions(NatalChart, TransitBirthData, 0, t);
      for (int k = coordinate.FirstRowObject; k <= coordinate.LastRowObject; ++k) {
        if (!transit_set.Contains(k)) continue;
        const auto j = static_cast<std::size_t>(k);
        RowValues[row][j] = PositionsHarmonicValue(technique.Positions, coordinate.Kind, h, k);
        // The same positions at harmonic 1, kept beside the multiplied ones.
        RawValues[row][j] = PositionsHarmonicValue(technique.Positions, coordinate.Kind, 1, k);
      }
      DiagramValues[row] = RowValues[row];
    }
    // BreakRequested is read after the callback, so a break asked for while on_row serves the
    // window's events ends the run at this very row.
    if ((on_row && !on_row(i)) || BreakRequested) {
      FreeRows();
      Computed = false;
      return false;
    }
  }
  // Set after the loop on purpose: until here the count was 0, so an aspect search started from
  // on_row found no rows and left the half-filled tables alone.
  RowsLineCount = n;
  RowsTMin = t_min;
  RowsTMax = t_max;
  RowsDateStyle = date_style;
  RowsZoneHours = ChartTimeZone(TransitBirthData);

  // Latitude-like values are signed and do not wrap at 360, so there is nothing to unwrap.
  PathMode = options.Path && !coordinate.LatitudeLike;
  if (PathMode) {
    TQoraDoubleList column;
    std::vector<double> values(static_cast<std::size_t>(n) + 1);
    for (std::size_t j = 0; j < kEphemerisObjectCount; ++j) {
      // The column counts from 0 and the rows from 1, hence i - 1. Row n + 1 goes along so that it
      // continues the same path as row n.
      for (std::int32_t i = 1; i <= n + 1; ++i)
        values[static_cast<std::size_t>(i - 1)] = RowValues[static_cast<std::size_t>(i)][j];
      column.AssignValues(values);
      column.UnwrapAngles(0);
      for (std::int32_t i = 1; i <= n + 1; ++i)
        RowValues[static_cast<std::size_t>(i)][j] = column.Get(i - 1);
    }
  }

  TEphemerisRow candidates;
  NatalPartnerCandidates(coordinate.Kind, h, candidates);
  FillPartnerIds(candidates);
  // A new run drops the partners of the last one. The search below overwrites these when
  // HasPartners is true and otherwise works with -1, the objects themselves.
  TransitPartner = -1;
  NatalPartner = -1;

  FindEphemerisAspects(aspects, on_percent);
  CursorMoment = t_min;
  Computed = true;
  return true;
}

void TEphemerisComputation::NatalReferences(TEphemerisRow& a, TEphemerisRow& b) const {
  a.fill(kMissing);
  b.fill(kMissing);
  const TEphemerisCoordinate& coordinate = EphemerisCoordinate(CoordinateIndex);
  // A natal partner above this limit has no value, and then A and B stay missing for all objects,
  // so the natal search finds nothing.
  const int last = CoordinateIndex == 0 ? 39 : 14;
  const auto value = [&](int k) {
    return NatalChart.ObjectFlags[static_cast<std::size_t>(k)] != 0
               ? ChartValue(NatalChart, coordinate.Kind, k)
               : kMissing;
  };
  // A is brought into one turn for box indexes 0 to 2; for the others it equals B until the
  // NatalSet filter.
  const bool mod_360 = CoordinateIndex <= 2;
  const double partner = NatalPartner >= 0 && NatalPartner <= last ? value(NatalPartner) : kMissing;
  for (int k = 0; k <= last; ++k) {
    const auto j = static_cast<std::size_t>(k);
    const double v = value(k);
    if (!Has(v)) continue;
    if (NatalPartner == -1) {
      a[j] = mod_360 ? FloatModPeriod(v, 360) : v;
      b[j] = v;
      continue;
    }
    // A midpoint needs both values; a partner without one leaves the point
    // out rather than pairing it with the missing value.
    if (!Has(partner)) continue;
    if (coordinate.LatitudeLike) {
      a[j] = b[j] = (v + partner) / 2;
    } else {
      const double m = Midpoint(v, partner);
      a[j] = mod_360 ? FloatModPeriod(m, 360) : m;
      b[j] = m;
    }
  }
  // Clearing A is enough to leave an object out, since FindNatalTransit tests A before it reads B.
  for (int k = 0; k < kEphemerisObjectCount; ++k)
    if (!NatalSet.Contains(k)) a[static_cast<std::size_t>(k)] = kMissing;
}

void TEphemerisComputation::FindEphemerisAspects(const TEphemerisAspectOptions& options,
                                                 const PercentCallback& on_percent) {
  if (!HasRows()) return;
  const std::int32_t n = RowsLineCount;
  const bool latitude_like = EphemerisCoordinate(CoordinateIndex).LatitudeLike;
  // With HasPartners false, both the partner ids and the DiagramValues of the last search stay in
  // use.
  if (options.HasPartners) {
    TransitPartner = options.TransitPartner;
    NatalPartner = options.NatalPartner;
    const int p = TransitPartner;
    for (std::int32_t i = 1; i <= n; ++i) {
      const auto row = static_cast<std::size_t>(i);
      if (p < 0 || p >= kEphemerisObjectCount) {
        DiagramValues[row] = RowValues[row];
        continue;
      }
      // A row where the partner has no value becomes missing for all objects, which keeps the
      // searches from pairing across it.
      const double partner = RowValues[row][static_cast<std::size_t>(p)];
      for (std::size_t j = 0; j < kEphemerisObjectCount; ++j) {
        const double v = RowValues[row][j];
        DiagramValues[row][j] = !Has(v) || !Has(partner) ? kMissing
                                : latitude_like          ? (v + partner) / 2
                                                         : Midpoint(v, partner);
      }
    }
  }
  ClearAspectList();
  const double module = EphemerisModule(options.ModuleItem);
  TEphemerisRow a, b;
  // Has to follow the partner assignment above, because it reads NatalPartner.
  NatalReferences(a, b);
  // Both searches append, so the list runs by row within one kind, with the natal events before
  // the transit ones; it is not in time order as a whole.
  if (options.NatalTransit) FindNatalTransit(module, a, b, on_percent);
  if (options.TransitTransit) FindTransitTransit(module, on_percent);
}

void TEphemerisComputation::FindNatalTransit(double module, const TEphemerisRow& a,
                                             const TEphemerisRow& b,
                                             const PercentCallback& on_percent) {
  const std::int32_t n = RowsLineCount;
  const bool latitude_like = EphemerisCoordinate(CoordinateIndex).LatitudeLike;
  // Scaling lets one crossing test catch every angle that is a multiple of the module. With module
  // 90 the scale is 4: a transit at 100 reduces to 10 and becomes 40, the same place as a natal
  // 10.
  const double scale = 360 / module;
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    const TEphemerisRow& now = DiagramValues[static_cast<std::size_t>(i)];
    const TEphemerisRow& next = DiagramValues[static_cast<std::size_t>(i) + 1];
    for (int j = 0; j < kEphemerisObjectCount; ++j) {
      const double x = now[static_cast<std::size_t>(j)];
      const double y = next[static_cast<std::size_t>(j)];
      if (!Has(x) || !Has(y)) continue;
      const double am = Mod(x, module), bm = Mod(y, module);
      // The step test, on the circle of the module.
      const bool small_step = ModuleDistance(am, bm, module) < module / 4;
      for (int k = 0; k < kEphemerisObjectCount; ++k) {
        const double natal = a[static_cast<std::size_t>(k)];
        if (!Has(natal)) continue;
        if (latitude_like) {
          // A positive product means both rows lie on one side of the natal value. For x = -1, y =
          // 3 and natal 0 in row 10 the event falls at 10 + 1/4 = 10.25. Equal x and y get here
          // only when both equal the natal value, and the test for it avoids 0 / 0.
          if ((x - natal) * (y - natal) > 0) continue;
          const double row_time = y == x ? i : i + (natal - x) / (y - x);
          AspectList.push_back(
              {row_time, natal, 1, 0, static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(j)});
          continue;
        }
        // From a quarter of the module on, the direction of travel is taken as unknown and the
        // pair of rows gives no event: at module 30 a move of 13 degrees exceeds the limit of 7.5.
        // Latitude-like values do not wrap and need no such test.
        if (!small_step) continue;
        const double a1 = am * scale, b1 = bm * scale, n1 = natal * scale;
        if (!IsBetweenArc(a1, n1, b1)) continue;
        const double row_time = InterpolateTimeOfAngle(i, i + 1, a1, b1, n1);
        // The reduced values show that some multiple of the module was met, not which one. The
        // angle is therefore taken again from the unreduced values: 100 against a natal 10 gives
        // 90, which picks the aspect. The event is listed whatever number comes back.
        const double v = InterpolateAngle2(x, y, i, i + 1, row_time);
        const double theta = ArcDistance(v - b[static_cast<std::size_t>(k)]);
        const auto aspect = static_cast<std::uint8_t>(FindAspectByAngle(1.0, theta));
        AspectList.push_back({row_time, natal, aspect, 0, static_cast<std::uint8_t>(k),
                              static_cast<std::uint8_t>(j)});
      }
    }
    if (on_percent) on_percent(ValueToPixel(1, 100, 1, n, i));
  }
}

void TEphemerisComputation::FindTransitTransit(double module, const PercentCallback& on_percent) {
  const std::int32_t n = RowsLineCount;
  const bool latitude_like = EphemerisCoordinate(CoordinateIndex).LatitudeLike;
  const double scale = 360 / module;
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    const TEphemerisRow& now = DiagramValues[static_cast<std::size_t>(i)];
    const TEphemerisRow& next = DiagramValues[static_cast<std::size_t>(i) + 1];
    for (int j = 0; j < kEphemerisObjectCount; ++j) {
      const double xj = now[static_cast<std::size_t>(j)];
      const double yj = next[static_cast<std::size_t>(j)];
      if (!Has(xj) || !Has(yj)) continue;
      // Starting at j + 1 takes each pair once; the higher object number is stored as OtherObject.
      for (int k = j + 1; k < kEphemerisObjectCount; ++k) {
        const double xk = now[static_cast<std::size_t>(k)];
        const double yk = next[static_cast<std::size_t>(k)];
        if (!Has(xk) || !Has(yk)) continue;
        if (latitude_like) {
          const double d0 = xj - xk, d1 = yj - yk;
          // Opposite signs also guarantee that d0 - d1 is not 0. With d0 = 2 and d1 = -6 the event
          // lies a quarter of the way to the next row.
          if (!(d0 * d1 < 0)) continue;
          const double row_time = i + d0 / (d0 - d1);
          const double value = xj + (yj - xj) * (row_time - i);
          AspectList.push_back(
              {row_time, value, 1, 1, static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(j)});
          continue;
        }
        const double mxj = Mod(xj, module), myj = Mod(yj, module);
        const double mxk = Mod(xk, module), myk = Mod(yk, module);
        if (ModuleDistance(mxj, myj, module) >= module / 4 ||
            ModuleDistance(mxk, myk, module) >= module / 4)
          continue;
        const double d0 = ArcDifference(mxj * scale, mxk * scale);
        // The folded difference changes sign at the far side of the circle as well, as from 179 to
        // -179, where the objects do not meet. Requiring less than 90 keeps just the change
        // through 0.
        if (!(std::fabs(d0) < 90)) continue;
        const double d1 = ArcDifference(myj * scale, myk * scale);
        if (!(d0 * d1 < 0)) continue;
        // With module 90, a separation going from 95 to 85 scales to 20 degrees on one side and
        // then 20 on the other, so the event is at i + 20 / 40, and the angle below comes out as
        // 90.
        const double row_time = i + ArcDifference(d0, 0) / ArcDifference(d0, d1);
        const double theta = ArcDistance(InterpolateAngle2(
            FloatModPeriod(xj - xk, 360), FloatModPeriod(yj - yk, 360), i, i + 1, row_time));
        const double value = Mod(InterpolateAngleLinear(xj, yj, i, i + 1, row_time), module);
        const auto aspect = static_cast<std::uint8_t>(FindAspectByAngle(1.0, theta));
        AspectList.push_back({row_time, value, aspect, 1, static_cast<std::uint8_t>(k),
                              static_cast<std::uint8_t>(j)});
      }
    }
    if (on_percent) on_percent(ValueToPixel(1, 100, 1, n, i));
  }
}

std::string ObjectGlyphText(int object) {
  return object >= 0 && object < kEphemerisObjectCount
             ? ObjectGlyphs()[static_cast<std::size_t>(object)]
             : std::string();
}

std::string ObjectPairText(int object, int partner) {
  std::string text = ObjectGlyphText(object);
  // A partner equal to the object is left out, since that midpoint is the object itself.
  if (partner != -1 && partner != object) text += "/" + ObjectGlyphText(partner);
  if (text.size() > 25) text.resize(25);
  return text;
}

std::string AspectInfoText(const TEphemAspInfo& info, int transit_partner, int natal_partner) {
  // The number is checked before it indexes the glyph table, so an event without an aspect gives
  // an empty text.
  if (info.Aspect == kEphemerisNoAspect || info.Aspect >= AspectGlyphs().size()) return {};
  const std::string& glyph = AspectGlyphs()[info.Aspect];
  // A natal event names the transit side first and gives each side its own partner. In a transit
  // event both sides share the transit partner, and OtherObject, the higher number, comes first.
  std::string text = info.Kind == 0
                         ? ObjectPairText(info.TransitObject, transit_partner) + " " + glyph + " " +
                               ObjectPairText(info.OtherObject, natal_partner) + " NAT"
                         : ObjectPairText(info.OtherObject, transit_partner) + " " + glyph + " " +
                               ObjectPairText(info.TransitObject, transit_partner);
  if (text.size() > 255) text.resize(255);
  return text;
}

}  // namespace pendrel
