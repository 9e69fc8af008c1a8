/*
 * Events are scored slot by slot through an evaluator, and the scores are kept so that the
 * weighted index can be rebuilt cheaply. Calculate fills the series and then calls ComputeIndex,
 * which is also what a weight edit calls. Slots count from 1 throughout, with cell 0 of every
 * series and of the index as a missing filler. The Calculated flag guards the index: until a run
 * has finished, ComputeIndex leaves it alone.
 */
#include "models/spectrum/black_box/black_box.h"

#include <algorithm>

#include "astro_events/engine/table_series_builder.h"
#include "astro_events/orbs/orb_kernels.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/orb_settings.h"
#include "events/models/event_info_profile.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "price/history/price_history.h"

namespace pendrel {

// The place is converted from packed degrees once, here. The table is held by reference and must
// outlive the evaluator.
TTableEventEvaluator::TTableEventEvaluator(const TFindDynamic& table)
    : table_(table),
      latitude_(PackedDMSToDecimal(table.History().DLatitude)),
      longitude_(PackedDMSToDecimal(table.History().DLongitude)) {}

void TTableEventEvaluator::Evaluate(const TEvList& model, std::int32_t slot,
                                    std::vector<TEvInfoElementAbout>& occurrences) {
  // The series builder reads the table's own records around the slot; the
  // two chart records only carry the slot's moment and the step.
  const std::int32_t n = table_.Positions();
  const double first = table_.FirstMoment();
  const double last = table_.LastMoment();
  // Slots are spread evenly from the first moment to the last: with 5 positions from 0 to 1, slot
  // 3 lies at 0.5. A table of one position would divide by zero, so it takes the first moment and
  // a step of 0.
  const double moment = n > 1 ? first + (last - first) * (slot - 1) / (n - 1) : first;
  const double step = n > 1 ? (last - first) / (n - 1) : 0;
  previous_.Moment = moment;
  current_.Moment = moment + step;
  const TTime_Set& history = table_.History();
  TTableSeriesBuilder builder(table_, slot,
                              history.ExchangeZone.OffsetAtUT(moment, table_.SeriesZoneHours()),
                              latitude_, longitude_);
  EventInfoProfile(model, builder, true, &occurrences, 1, current_, previous_);
}

bool TBlackBoxModel::Calculate(std::int32_t slot_count, TBlackBoxEvaluator& evaluator,
                               const TBlackBoxProgress& progress) {
  // Cleared first, so that a run broken by the progress callback does not count as calculated.
  Calculated = false;
  static constexpr double kEntryZero[] = {kMissing};
  Index.AssignValues(kEntryZero);
  const std::vector<TEvListItem>& items = Model.ItemList();
  Series.clear();
  for (std::size_t e = 0; e < items.size(); ++e) {
    Series.push_back(std::make_unique<TQoraSingleList>());
    // The filler for cell 0 makes the Add for slot p land in cell p.
    Series.back()->Add(kMissing);
  }
  std::vector<TEvInfoElementAbout> occurrences;
  const int kind = Orbs().OrbFigureKind;
  for (std::int32_t p = 1; p <= slot_count; ++p) {
    evaluator.Evaluate(Model, p, occurrences);
    // Every event gets a 0 for the slot before the occurrences are written, so an event that does
    // not occur reads as 0 and not as missing, and Put finds its cell.
    for (auto& series : Series) series->Add(0);
    for (const TEvInfoElementAbout& o : occurrences) {
      if (o.Index < 0 || o.Index >= static_cast<int>(items.size())) continue;
      const TEvListItem& item = items[static_cast<std::size_t>(o.Index)];
      const double cell =
          !IsMissing(item.Orb_Prop) && !IsMissing(item.Orb_Shift)
              ? OrbWeight(kind, item.Orb_Prop, item.Orb_Shift, item.OrbKernelParam, o.Distance)
              : o.Value;
      Series[static_cast<std::size_t>(o.Index)]->Put(p, cell);
    }
    occurrences.clear();
    // The product is taken in 64 bits because p * 100 leaves the 32-bit range beyond 21 million
    // slots. After a break the index is emptied, while the series keep the slots done so far.
    if (progress &&
        !progress(static_cast<std::int32_t>(static_cast<std::int64_t>(p) * 100 / slot_count))) {
      Index.Clear();
      return false;
    }
  }
  // Must come before ComputeIndex, which returns at once while the flag is off.
  Calculated = true;
  ComputeIndex();
  return true;
}

void TBlackBoxModel::ComputeIndex() {
  if (!Calculated) return;
  const std::vector<TEvListItem>& items = Model.ItemList();
  // An event added after the last calculation has no series yet, so it adds nothing to the index
  // until Calculate runs again.
  const std::size_t events = std::min(items.size(), Series.size());
  std::int32_t slot_count = 0;
  for (std::size_t e = 0; e < events; ++e)
    slot_count = std::max(slot_count, Series[e]->Count() - 1);
  // Summed event by event: each series is read in one pass.
  std::vector<double> sums(static_cast<std::size_t>(slot_count) + 1, 0.0);
  for (std::size_t e = 0; e < events; ++e) {
    const double weight = items[e].WEIGHT;
    // An unset weight (1e10) counts nothing, as a missing cell does.
    if (IsMissing(weight)) continue;
    const TQoraSingleList& series = *Series[e];
    for (std::int32_t p = 1; p < series.Count(); ++p) {
      const double cell = series.Get(p);
      if (!IsMissing(cell)) sums[static_cast<std::size_t>(p)] += cell * weight;
    }
  }
  // The loops above start at slot 1, so entry 0 is still 0 here and has to be marked as missing.
  sums[0] = kMissing;
  Index.AssignValues(sums);
}

void TBlackBoxModel::AddEvent(const TEventDef& event, const std::string& name) {
  // With orb and centre both missing, Calculate takes the occurrence's own value as the strength
  // instead of an orb kernel weight.
  Model.Add(event, name, kBlackBoxWeight, kMissing, kMissing, kBlackBoxKernelParam);
}

std::vector<int> TBlackBoxModel::GridList(bool selected_only, std::int32_t first,
                                          std::int32_t last) const {
  std::vector<int> listed;
  for (int e = 0; e < Model.Count(); ++e) {
    if (!selected_only) {
      listed.push_back(e);
      continue;
    }
    if (static_cast<std::size_t>(e) >= Series.size()) continue;
    const TQoraSingleList& series = *Series[static_cast<std::size_t>(e)];
    // The range is cut to the cells that exist, and starting at 1 at the lowest keeps the filler
    // cell out. One non-zero cell is enough to list the event.
    for (std::int32_t p = std::max(first, 1); p <= std::min(last, series.Count() - 1); ++p) {
      const double cell = series.Get(p);
      if (cell != 0 && !IsMissing(cell)) {
        listed.push_back(e);
        break;
      }
    }
  }
  return listed;
}

bool TBlackBoxModel::SetWeightText(int event, const std::string& text) {
  if (event < 0 || event >= Model.Count()) return false;
  // The text is parsed into a local, so a failed parse leaves the model's weight untouched. Before
  // a calculation the new weight is stored and the recomputation does nothing.
  double weight = 0;
  if (!TryStrToFloatAnySep(text, weight, 0)) return false;
  Model.ItemPtr(event)->WEIGHT = weight;
  ComputeIndex();
  return true;
}

}  // namespace pendrel
