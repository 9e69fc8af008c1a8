/*
 * Computes the curves of a graphical ephemeris, the time span they cover and the notable points on
 * them. SeriesFunctionFor picks one of four functions with a common signature, which lead to two
 * workers: one stores positions by object, the other aspect values by element. AutomaticSpan calls
 * the chosen function on one or two moments at a time until the curves have moved far enough.
 * ComputeSpecialPoints then searches a filled series, using RowElement to get from a row back to
 * its element, so it needs the element list and the start and end with which the series was
 * filled. Moments are in centuries, and a missing value marks a gap.
 */
#include "astrology/ephemeris/graphical_ephemeris.h"

#include <algorithm>
#include <cmath>

#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/time/date_time_text.h"
#include "foundation/chart/aspect_event.h"
#include "foundation/chart/chart_values.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// One minute in centuries, the unit of the moments here; AutomaticSpan starts its search with it.
constexpr double kMinute = DayInCenturies / 1440;
constexpr double kSpanGrowth = 1.3;
// Fifteen years of 365 days. AutomaticSpan tests the limits after a step, so its distance can end
// up to 1.3 times beyond them.
constexpr double kForwardLimit = 15 * 365 * DayInCenturies;
constexpr double kBackwardLimit = 10 * 365 * DayInCenturies;
// A turn back within the first step counts only beyond this many degrees.
constexpr double kReversalArc = 2;
// The twelve house cusps are stored as objects 18 to 29 of a chart's longitudes.
constexpr int kFirstCusp = 18;
constexpr double kCuspReach = 100;

// The three kinds left out are the ones SpanThreshold gives a small threshold.
// ComputeSpecialPoints looks for their zero crossings in place of the twelve sign borders.
bool IsAngleKind(int coord_kind) {
  return coord_kind != 1 && coord_kind != 3 && coord_kind != 10;
}

// Runs the per-step part of a series: progress above 5 steps, Pump after
// every step; false when stopped.
class StepRunner {
 public:
  // Whether progress is shown is settled once, here, so that Show and Close stay paired. The
  // progress object is not copied and has to outlive the runner.
  StepRunner(const TSeriesProgress* progress, int n)
      : progress_(progress), shown_(progress != nullptr && n >= kProgressStepCount), n_(n) {
    if (shown_ && progress_->Show) progress_->Show();
  }
  // Closing in the destructor covers a stopped run and an exception as well as a normal end.
  ~StepRunner() {
    if (shown_ && progress_->Close) progress_->Close();
  }
  // A copy would call Close a second time.
  StepRunner(const StepRunner&) = delete;
  StepRunner& operator=(const StepRunner&) = delete;

  // Takes the step's index from 0: the 50th of 200 steps, i = 49, reports 25 per cent. Pump runs
  // even when Step has asked to stop, and without a progress object the run goes on to its end.
  bool AfterStep(int i) {
    if (progress_ == nullptr) return true;
    bool go_on = true;
    if (shown_ && progress_->Step)
      go_on = progress_->Step(static_cast<int>(std::lround((i + 1) * 100.0 / n_)));
    if (progress_->Pump) progress_->Pump();
    return go_on;
  }

 private:
  const TSeriesProgress* progress_;
  bool shown_;
  int n_;
};

// Writes every flag, so flags set earlier in the record do not survive.
void SetPlottedFlags(TChartRec& chart, const ObjectSet& plotted) {
  for (int i = 0; i < kChartObjectCount; ++i)
    chart.ObjectFlags[static_cast<std::size_t>(i)] = plotted.Contains(i) ? 1 : 0;
}

void SetPlottedFlags(TPositionsRec& positions, const ObjectSet& plotted) {
  for (int i = 0; i < kChartObjectCount; ++i)
    positions.Flags[static_cast<std::size_t>(i)] = plotted.Contains(i) ? 1 : 0;
}

// The private copy of a technique, with the same number.
std::unique_ptr<TScan> CopyTechnique(const TScanAbstract* technique) {
  // The cast gives null for a null pointer as well as for another type, so callers have to allow
  // for an empty result. Working on a copy keeps the flags and positions written at each step out
  // of the caller's technique.
  const auto* scan = dynamic_cast<const TScan*>(technique);
  if (scan == nullptr) return nullptr;
  auto copy = std::make_unique<TScan>(scan->Number);
  copy->Assign(*scan);
  return copy;
}

const TScanAbstract* AspectTechnique(const TTableElement& element) {
  if (!element.Aspect) return nullptr;
  return EventScanObject(AspectEventOfElement(*element.Aspect));
}

// Fills one row per plotted object over n moments. Kind, coordinate and harmonic are read from the
// first element and the technique from the last, so the list has to agree in all of them. With
// by_birth_time the chart is recomputed for each moment and the technique applied at the fixed
// birth moment; otherwise the natal chart is fixed and the technique's moment moves.
void PositionSeries(const TElementList& elements, const TChartRec& natal,
                    const TChartRec& reference, TEphemerisSeries& series, int n, double end,
                    double start, const TSeriesProgress* progress, bool by_birth_time) {
  if (elements.empty() || n < 1) return;
  ObjectSet plotted;
  for (const auto& e : elements) plotted.Add(e->Object);
  series.Clear();
  // Rows are numbered by object, not by place in the list, and exist only for plotted objects.
  series.Values.InitRows(0, kChartObjectCount - 1, 0, n - 1, plotted);
  const TTableElement& first = *elements.front();
  const int kind = first.Kind;
  const int coord_kind = first.CoordKind;
  const int harmonic = first.Harmonic;
  std::unique_ptr<TScan> technique;
  if (kind == kTableTechniqueObject) technique = CopyTechnique(elements.back()->Technique);
  const double birth_moment = ChartUTCenturies(reference.BirthData);
  auto work = std::make_unique<TChartRec>(natal);
  SetPlottedFlags(*work, plotted);
  TPositionsRec positions;
  StepRunner runner(progress, n);
  for (int i = 0; i < n; ++i) {
    // Passing n - 1 puts the last column exactly on end.
    const double t = StepMoment(i, n - 1, start, end);
    const TPositionsRec* source = nullptr;
    if (kind == kTableRadixObject) {
      work->Moment = t;
      ComputeChart(*work, 1);
      // The chart's own values, as a positions record would give them, but
      // without copying the whole record at every step; the declination
      // of the objects above 14 only a positions record has.
      if (coord_kind != 3) {
        for (int object = 0; object < kChartObjectCount; ++object) {
          if (!plotted.Contains(object)) continue;
          const double value = ChartValue(*work, coord_kind, object);
          // The missing value is tested before it could be multiplied. Signed kinds keep their
          // sign, the others are folded into the circle: harmonic 4 of 100 degrees is 400, stored
          // as 40.
          series.Values.SetValue(object, i,
                                 IsMissing(value)          ? kMissing
                                 : KindHasSign(coord_kind) ? harmonic * value
                                                           : FloatMod(360, harmonic * value));
        }
      } else {
        CopyChartPositions(*work, positions);
        source = &positions;
      }
    } else if (kind == kTableTechniqueObject && technique) {
      SetPlottedFlags(technique->Positions, plotted);
      if (by_birth_time) {
        work->Moment = t;
        ComputeChart(*work, 1);
        technique->CalcPositions(*work, reference.BirthData, 0, birth_moment);
      } else {
        technique->CalcPositions(natal, reference.BirthData, 0, t);
      }
      source = &technique->Positions;
    }
    // Null when the chart branch has already stored its values, or when there was no technique to
    // copy.
    if (source != nullptr)
      for (int object = 0; object < kChartObjectCount; ++object)
        if (plotted.Contains(object))
          series.Values.SetValue(object, i,
                                 PositionsHarmonicValue(*source, coord_kind, harmonic, object));
    if (!runner.AfterStep(i)) {
      // A stopped run blanks the whole series, so no half-filled curve is left; the steps after
      // the loop still run.
      series.Values.Fill(kMissing);
      break;
    }
  }
  // Maps the object's row back to its element. If two elements share an object, the later one
  // wins.
  for (std::size_t k = 0; k < elements.size(); ++k)
    series.RowElement[elements[k]->Object] = static_cast<int>(k);
  // Unwrapping comes before the search for the extremes, so that these describe the continuous
  // curve and not its jumps at 360 degrees.
  series.Values.UnwrapAll();
  series.Values.FindMinMax();
}

// Fills one row per element, whose number is its place in the list. The object sets of all aspects
// are joined first, so each chart computation serves every row. Without a technique the chart
// itself moves through the moments.
void AspectSeries(const TElementList& elements, const TChartRec& natal, const TChartRec& reference,
                  TEphemerisSeries& series, int n, double end, double start,
                  const TSeriesProgress* progress, bool by_birth_time) {
  if (elements.empty() || n < 1) return;
  ObjectSet natal_side, technique_side;
  for (const auto& e : elements) {
    if (!e->Aspect) continue;
    ObjectSet radix, second, scan;
    AspectObjectsToSets(AspectEventOfElement(*e->Aspect), radix, second, scan);
    natal_side = natal_side | radix;
    technique_side = technique_side | scan;
  }
  // The first cusp is flagged whether or not an aspect uses it.
  natal_side.Add(18);
  // The last row number is passed as one byte, so 256 rows, 0 to 255, are the most; further
  // elements are left out.
  const int count = static_cast<int>(std::min<std::size_t>(elements.size(), 256));
  series.Clear();
  series.Values.Init(0, static_cast<std::uint8_t>(count - 1), 0, n - 1);
  std::unique_ptr<TScan> technique = CopyTechnique(AspectTechnique(*elements.back()));
  // Stands in where there is no technique, since ElementValue takes a scan by reference.
  const TScan no_technique;
  const double birth_moment = ChartUTCenturies(reference.BirthData);
  auto work = std::make_unique<TChartRec>(natal);
  SetFlagsFromSets(*work, natal_side, ObjectSet{});
  // The natal chart at its own moment, as the technique reads it.
  if (technique && !by_birth_time) ComputeChart(*work, 1);
  StepRunner runner(progress, n);
  for (int i = 0; i < n; ++i) {
    const double t = StepMoment(i, n - 1, start, end);
    if (technique) {
      SetPlottedFlags(technique->Positions, technique_side);
      if (by_birth_time) {
        work->Moment = t;
        ComputeChart(*work, 1);
        technique->CalcPositions(*work, reference.BirthData, 0, birth_moment);
      } else {
        technique->CalcPositions(*work, reference.BirthData, 0, t);
      }
    } else {
      work->Moment = t;
      ComputeChart(*work, 1);
    }
    const TScan& scan = technique ? *technique : no_technique;
    for (int k = 0; k < count; ++k) {
      const TTableElement& e = *elements[static_cast<std::size_t>(k)];
      // An element without an aspect keeps its row, filled with missing values, so that row and
      // element numbers still agree.
      series.Values.SetValue(k, i, e.Aspect ? ElementValue(*work, scan, *e.Aspect) : kMissing);
    }
    if (!runner.AfterStep(i)) {
      series.Values.Fill(kMissing);
      break;
    }
  }
  for (int k = 0; k < count; ++k) series.RowElement[static_cast<std::size_t>(k)] = k;
  series.Values.FindMinMax();
}

// The crossings' sign or house number: one less when crossed backward, 12
// in place of 0.
int EnteredNumber(int number, const TSeriesEvent& event) {
  // Direction 255 marks a backward crossing: going back over the border of sign 2 enters 1, and
  // over that of sign 1 enters 12.
  if (event.Direction == 255) --number;
  return number <= 0 ? number + 12 : number;
}

}  // namespace

// Spaces the moments evenly with both ends included: from 10 to 20 with last index 4, step 1 falls
// on 12.5. A single step has last index 0 and takes start, which avoids the division. End may lie
// before start, as AutomaticSpan uses it.
double StepMoment(int i, int last_index, double start, double end) {
  if (last_index == 0) return start;
  return start + (end - start) * i / last_index;
}

int QualityStepCount(int quality) {
  static constexpr int kFactors[] = {1, 10, 100, 500};
  // A quality outside 0..3 takes the base count.
  return kBaseStepCount * (quality >= 0 && quality < 4 ? kFactors[quality] : 1);
}

// Degrees an object has to move from its place at t0 before PositionSpanReached calls the span
// long enough.
double SpanThreshold(int coord_kind) {
  switch (coord_kind) {
    case 1:
    case 10:  // the other latitude
      return 3;
    case 3:
      return 20;
    default:
      return 100;
  }
}

// This and the next three functions only fix the by_birth_time argument, so that all four fit one
// SeriesFunction pointer.
void ComputePositionSeries(const TElementList& elements, const TChartRec& natal,
                           const TChartRec& reference, TEphemerisSeries& series, int n, double end,
                           double start, const TSeriesProgress* progress) {
  PositionSeries(elements, natal, reference, series, n, end, start, progress, false);
}

void ComputePositionSeriesByBirthTime(const TElementList& elements, const TChartRec& natal,
                                      const TChartRec& reference, TEphemerisSeries& series, int n,
                                      double end, double start, const TSeriesProgress* progress) {
  PositionSeries(elements, natal, reference, series, n, end, start, progress, true);
}

void ComputeAspectSeries(const TElementList& elements, const TChartRec& natal,
                         const TChartRec& reference, TEphemerisSeries& series, int n, double end,
                         double start, const TSeriesProgress* progress) {
  AspectSeries(elements, natal, reference, series, n, end, start, progress, false);
}

void ComputeAspectSeriesByBirthTime(const TElementList& elements, const TChartRec& natal,
                                    const TChartRec& reference, TEphemerisSeries& series, int n,
                                    double end, double start, const TSeriesProgress* progress) {
  AspectSeries(elements, natal, reference, series, n, end, start, progress, true);
}

// Modes 2 and 3 move the birth time, the others the moment. The first element's kind decides for
// the whole list; an unknown kind gives null, which has to be tested before AutomaticSpan, as that
// calls the pointer directly.
SeriesFunction SeriesFunctionFor(int mode, int first_kind) {
  const bool birth_time = mode == 2 || mode == 3;
  if (first_kind == kTableRadixObject || first_kind == kTableTechniqueObject)
    return birth_time ? &ComputePositionSeriesByBirthTime : &ComputePositionSeries;
  if (first_kind == kTableAspect)
    return birth_time ? &ComputeAspectSeriesByBirthTime : &ComputeAspectSeries;
  return nullptr;
}

// Needs the values at t0 by row number and a series of two columns, the moments one and two steps
// away from t0. A single object is enough to end the search, either by its distance or by turning
// back.
TSpanTest PositionSpanReached(const T2DArray& series, const std::array<double, 256>& at_t0,
                              int coord_kind) {
  TSpanTest test;
  const double threshold = SpanThreshold(coord_kind);
  for (int row = series.FirstRow(); row <= series.LastRow(); ++row) {
    if (series.Row(row) == nullptr) continue;
    const double a0 = at_t0[static_cast<std::size_t>(row)];
    const double a1 = series.GetValue(row, 0);
    const double a2 = series.GetValue(row, 1);
    if (IsMissing(a0) || IsMissing(a1) || IsMissing(a2)) continue;
    // The series is unwrapped while at_t0 comes from a separate run, so the values are brought
    // back to the circle before the arc is taken.
    const double d1 = ArcDifference(FloatMod(360, a0), FloatMod(360, a1));
    const double d2 = ArcDifference(FloatMod(360, a1), FloatMod(360, a2));
    if (std::fabs(d1) > threshold) test.Reached = true;
    // Opposite signs mean that the object turned back: +3 then -1 degrees ends the search even
    // where the threshold is 100, while +1 then -1 does not.
    if (d1 * d2 < 0 && std::fabs(d1) > kReversalArc) {
      test.Reached = true;
      test.Reversal = true;
    }
  }
  return test;
}

TSpanTest AspectSpanReached(const T2DArray& series) {
  int present = 0, out_of_orb = 0;
  for (int row = series.FirstRow(); row <= series.LastRow(); ++row) {
    if (series.Row(row) == nullptr) continue;
    ++present;
    if (IsMissing(series.GetValue(row, 0))) ++out_of_orb;
  }
  TSpanTest test;
  // Reached when at least half of the rows have no value in the first column: 3 of 5 are enough, 2
  // are not. An empty series does not count.
  test.Reached = present > 0 && out_of_orb * 2 >= present;
  return test;
}

// Lengthens the distance d from t0 by 1.3 at a time until the test is met or the limit passed.
// Positions are searched forward only and get a fifth of d before t0; aspects are searched in both
// directions. The series is left holding the last trial, so it has to be computed again for the
// span returned.
TSpan AutomaticSpan(SeriesFunction series_function, bool aspects, const TElementList& elements,
                    const TChartRec& natal, const TChartRec& reference, double t0,
                    TEphemerisSeries& series) {
  // A run of one step at t0 gives the places from which the movement is measured.
  series_function(elements, natal, reference, series, 1, t0, t0, nullptr);
  std::array<double, 256> at_t0{};
  at_t0.fill(kMissing);
  for (int row = series.Values.FirstRow(); row <= series.Values.LastRow(); ++row)
    if (series.Values.Row(row) != nullptr)
      at_t0[static_cast<std::size_t>(row)] = series.Values.GetValue(row, 0);
  const int coord_kind = elements.empty() ? 0 : elements.front()->CoordKind;
  const auto test = [&] {
    return aspects ? AspectSpanReached(series.Values)
                   : PositionSpanReached(series.Values, at_t0, coord_kind);
  };
  // Divided in advance because the loop multiplies first, so the first trial is exactly one
  // minute.
  double d = kMinute / kSpanGrowth;
  TSpanTest last;
  do {
    d *= kSpanGrowth;
    // The arguments are end, then start: column 0 is t0 + d and column 1 is t0 + 2d.
    series_function(elements, natal, reference, series, 2, t0 + 2 * d, t0 + d, nullptr);
    last = test();
  } while (!last.Reached && d <= kForwardLimit);
  TSpan span;
  // With d at 10 days the end lies 10 days after t0, or 24 days when an object turned back, which
  // takes in the second trial moment at 2d.
  span.End = t0 + (!aspects && last.Reversal ? 2.4 * d : d);
  if (!aspects) {
    span.Start = t0 - d / 5;
    return span;
  }
  d = kMinute / kSpanGrowth;
  do {
    d *= kSpanGrowth;
    // Runs backward in time, which keeps the nearer moment in column 0, where AspectSpanReached
    // looks.
    series_function(elements, natal, reference, series, 2, t0 - 2 * d, t0 - d, nullptr);
    last = test();
  } while (!last.Reached && d <= kBackwardLimit);
  // Only half of the distance found is shown before t0, against the full distance after it.
  span.Start = t0 - d / 2;
  return span;
}

// Gives house 1 to 12, or 0 when no cusp with a value lies within 100 degrees. The strict
// comparison lets the lower house win a tie.
int NearestCuspHouse(const TChartRec& natal, double longitude) {
  int house = 0;
  double nearest = kCuspReach;
  for (int cusp = 0; cusp < 12; ++cusp) {
    const double position = natal.GeoLongitude[static_cast<std::size_t>(kFirstCusp + cusp)];
    if (IsMissing(position)) continue;
    const double arc = std::fabs(ArcDifference(position, longitude));
    if (arc < nearest) {
      nearest = arc;
      house = cusp + 1;
    }
  }
  return house;
}

TSpecialPointList ComputeSpecialPoints(const TEphemerisSeries& series, const TElementList& elements,
                                       const SpecialPointOptions& options, double start, double end,
                                       const TChartRec& natal) {
  TSpecialPointList points;
  const T2DArray& values = series.Values;
  const double first = values.FirstIndex();
  const double span = values.LastIndex() - first;
  // Turns a position between columns into a moment: 2.5 on columns 0 to 10 lies a quarter of the
  // way from start to end. A series of one column has no length to divide by and gives start.
  const auto moment_of = [&](double position) {
    return span == 0 ? start : start + (end - start) * (position - first) / span;
  };
  for (int row = values.FirstRow(); row <= values.LastRow(); ++row) {
    const TDArray* data = values.Row(row);
    const int element_index = series.RowElement[static_cast<std::size_t>(row)];
    // A row without data or without an element in this list is skipped, which also guards the
    // index below.
    if (data == nullptr || element_index < 0 || element_index >= static_cast<int>(elements.size()))
      continue;
    const TTableElement& e = *elements[static_cast<std::size_t>(element_index)];
    const bool aspect = e.Kind == kTableAspect;
    const auto add = [&](const TSeriesEvent& event, double value, int kind, int number) {
      points.push_back(std::make_unique<TTableElementSpecPoint>(e, moment_of(event.Position), value,
                                                                kind, number));
    };
    for (int option = 0; option < kSpecialPointOptions; ++option) {
      // Options 0 to 2 apply to positions and those from 3 on to aspects, so each row runs through
      // just one of the groups.
      if (!options[static_cast<std::size_t>(option)] || aspect != (option >= 3)) continue;
      SeriesEventList events;
      switch (option) {
        case 0:
          if (IsAngleKind(e.CoordKind)) {
            std::array<double, 12> levels{};
            for (int s = 0; s < 12; ++s) levels[static_cast<std::size_t>(s)] = 30.0 * s;
            data->FindLevelCrossings(events, true, levels);
            for (const auto& ev : events)
              add(ev, kMissing, kSpecPointSign,
                  EnteredNumber(SignNumber(FloatMod(360, ev.Level)), ev));
          } else {
            data->FindZeroCrossings(events);
            for (const auto& ev : events) add(ev, kMissing, kSpecPointSign, 1);
          }
          break;
        case 1: {
          if (e.CoordKind != 0) break;
          std::array<double, 12> levels{};
          for (int c = 0; c < 12; ++c)
            levels[static_cast<std::size_t>(c)] =
                natal.GeoLongitude[static_cast<std::size_t>(kFirstCusp + c)];
          data->FindLevelCrossings(events, true, levels);
          for (const auto& ev : events)
            add(ev, kMissing, kSpecPointHouse,
                EnteredNumber(NearestCuspHouse(natal, ev.Level), ev));
          break;
        }
        case 2:
          data->FindTurningPoints(events, true, false);
          for (const auto& ev : events) add(ev, ev.Value, kSpecPointStation, ev.Kind == 1 ? 1 : 2);
          break;
        case 3:
          data->FindZeroCrossings(events);
          for (const auto& ev : events) add(ev, kMissing, kSpecPointExact, 0);
          break;
        case 4:
          data->FindTurningPoints(events, false, false);
          for (const auto& ev : events) add(ev, kMissing, kSpecPointOrbTurn, 0);
          break;
        default:
          data->FindDataEdges(events);
          for (const auto& ev : events)
            add(ev, kMissing, ev.Kind == 3 ? kSpecPointBegins : kSpecPointEnds, 0);
          break;
      }
    }
  }
  // Equal moments keep the order in which they were found.
  std::stable_sort(points.begin(), points.end(),
                   [](const auto& a, const auto& b) { return a->Moment < b->Moment; });
  return points;
}

bool IsUnplottable(const TScan& technique) {
  const TechniqueSettings& settings = technique.Settings;
  return settings.Kind == 1 && settings.DegrPerYear == 0 && settings.SupportChart != 0;
}

std::string SpecialPointLine(const TTableElementSpecPoint& point, double zone) {
  std::string when;
  LocalDateTimeText(0, true, when, point.Moment, PackedDMSToDecimal(zone));
  return point.EventTableRowText() + " " + when;
}

}  // namespace pendrel
