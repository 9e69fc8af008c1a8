#pragma once
// A quick profile of one moment for an event model: which of its items
// occur or hold there, with what result, and the weighted sum over all
// items. The moment is given by two chart records one step apart; the event
// engine reads four equally spaced records, so the profile extrapolates the
// two to four before it runs the series builder for each item.
//
// The series builder and the per-bar table it reads live in the layer
// above; the caller hands them in as a TEventSeriesBuilder bound to its own
// table, bar and further arguments, which the profile passes on unchanged.
#include <cstdint>
#include <vector>

#include "events/models/event_models.h"
#include "events/models/formula_models.h"
#include "events/models/model_groups.h"
#include "events/records/event_records.h"
#include "foundation/chart/chart_record.h"

namespace pendrel {

// The four chart records of one evaluation, one step apart, and the step
// in days and the moment of the current record.
struct TProfileCharts {
  const TChartRec& Previous;
  const TChartRec& Current;
  const TChartRec& Next;
  const TChartRec& AfterNext;
  double StepDays = 0;
  double Moment = 0;
};

// What the series builder gives for one event: the number of combinations
// that occur or hold, the sum of their graded values and its further value
// outputs, of which the third is the signed distance from exactness of a
// single-pair event.
struct TEventSeriesOutputs {
  std::int32_t Count = 0;
  double Value = 0;
  double Output1 = 0;
  double Output2 = 0;
  double Output3 = 0;
};

class TEventSeriesBuilder {
 public:
  virtual ~TEventSeriesBuilder() = default;
  // One run for `event` with the profile's charts; the occurrences go into
  // `hits` when it is given.
  virtual TEventSeriesOutputs CalcEventSeries(const TEventDef& event, const TProfileCharts& charts,
                                              TSingleEventsList* hits) = 0;
};

// One item that gave a result, with copies of the occurrences it found.
struct TEvInfoElementAboutExt {
  std::int32_t Index = 0;
  double Value = 0;
  std::vector<TEventHit> Hits;

  void AddHit(const TEventHit& hit) { Hits.push_back(hit); }
  void Clear() { Hits.clear(); }
};

// Empty the lists the profiles fill.
void FreeObjectList(std::vector<TEvInfoElementAbout>& elements);
void FreeInfoElementList(std::vector<TEvInfoElementAboutExt>& elements);

// The records one step before `current` and two steps after it, `next`
// being one step after: copies of `current` at those moments whose
// geocentric longitudes (40 objects), heliocentric longitudes and right
// ascensions (objects 0..14, along the shorter arc) and geocentric
// latitudes (objects 0..14, linearly) are extrapolated from the two. An
// entry missing in either record is missing in both copies.
void ExtrapolateProfileCharts(const TChartRec& next, const TChartRec& current, TChartRec& previous,
                              TChartRec& after_next);

// The sum over the items of WEIGHT x count (mode 0) or WEIGHT x value
// (mode 1) with chart B the current moment and chart A the next step. With
// an elements list every item is computed and an element appended for each
// item with a count (its result the count or the value, its distance 1e10
// unless the event is a single-pair event); the list is emptied first when
// `free_elements` is set. Without a list items of weight 0 are skipped.
// Other modes compute nothing and give 0.
double EventInfoProfile(const TEvList& model, TEventSeriesBuilder& series, bool free_elements,
                        std::vector<TEvInfoElementAbout>* elements, int mode,
                        const TChartRec& chart_a, const TChartRec& chart_b);

// The same sum; `occurrences` is the work list, emptied before each item,
// and each item with a count appends an element holding copies of the
// occurrences it found.
double EventInfoProfileHits(const TEvList& model, TSingleEventsList& occurrences,
                            std::vector<TEvInfoElementAboutExt>* elements, int mode,
                            const TChartRec& chart_a, const TChartRec& chart_b,
                            TEventSeriesBuilder& series);

}  // namespace pendrel
