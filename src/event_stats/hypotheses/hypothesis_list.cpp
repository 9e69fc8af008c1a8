/*
 * Keeps an ordered list of event hypotheses in preallocated records, loads and saves them, tests
 * them against the marked bars and folds their ratios into bar scores. TestItem counts occurrences
 * and hits and passes them to ComputeHypothesisStatistics, which derives the ratio and flags;
 * ApplyAll later uses those ratios, so testing has to come first for an item to have an effect.
 * Both paths find a yes/no event through the table's event search and a graded one through
 * GradedAtBar. The caller's work list is refilled by each such search.
 */
#include "event_stats/hypotheses/hypothesis_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_ini.h"
#include "events/models/formula_models.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

namespace {

constexpr const char* kOptions = "OPTIONS";

std::string EventSection(int i) {
  return "Event" + std::to_string(i);
}

// An item holding only the event: no statistics, flags or choices.
void ResetItem(THypothesisItem& item, const TEventDef& event) {
  item = THypothesisItem{};
  item.Event = event;
}

}  // namespace

// The table is kept by reference and must outlive the list. ApplyItem changes its bar scores even
// though the method is const.
THypothesisList::THypothesisList(TFindDynamic& table)
    : records_(static_cast<std::size_t>(kHypothesisRecords)), table_(table) {}

int THypothesisList::LoadFromFile(const std::string& file_name, bool append) {
  if (!append) Clear();
  const TSpecIniFile ini(file_name);
  int read = 0;
  for (int i = 0; i <= kHypothesisCapacity && !Full(); ++i) {
    // A fresh definition: reading into a record would keep fields of the
    // item that held it before.
    TEventDef event;
    std::string name;
    double weight = kNoEventValue, orb_prop = kNoEventValue, orb_shift = kNoEventValue;
    // The first unreadable section ends the load, so a gap hides what follows: with Event0, Event1
    // and Event3 present, two items are read. The weight is read but not kept, and the item starts
    // with ratio 1.0.
    if (!ReadEventFromIni(event, weight, ini, EventSection(i), name, orb_prop, orb_shift, 0)) break;
    ResetItem(Item(count_), event);
    ++count_;
    ++read;
  }
  return read;
}

bool THypothesisList::SaveToFile(const std::string& file_name, const std::string& header) {
  TSpecIniFile ini(file_name);
  // Without erasing, saving three items over a file of five would leave Event3 and Event4 behind,
  // and the next load would read them as part of the list.
  for (int i = 0; i <= kHypothesisCapacity; ++i) ini.EraseSection(EventSection(i));
  bool ok = ini.WriteString(kOptions, "HEADER", CutToShort(header));
  for (int i = 0; ok && i < count_; ++i) {
    const THypothesisItem& item = Item(i);
    ok = WriteEventToIni(item.Event, ini, EventSection(i), EffectSign(item), "", kNoEventValue,
                         kNoEventValue);
  }
  return ok && ini.UpdateFile();
}

bool THypothesisList::Append(const TEventDef& event) {
  return Insert(count_, event);
}

// Inserting at 1 into a, b, c swaps the free record from slot 3 down to slot 1, giving a, free, b,
// c. ResetItem then matters because Clear and Delete leave old contents in the free records.
bool THypothesisList::Insert(int index, const TEventDef& event) {
  if (Full() || index < 0 || index > count_) return false;
  // The free record after the last item travels down to the index.
  for (int i = count_; i > index; --i) std::swap(Item(i), Item(i - 1));
  ResetItem(Item(index), event);
  ++count_;
  return true;
}

void THypothesisList::Delete(int index) {
  if (index < 0 || index >= count_) return;
  // Swapping carries the deleted record to the end, where lowering the count turns it into a free
  // one.
  for (int i = index + 1; i < count_; ++i) std::swap(Item(i - 1), Item(i));
  --count_;
}

// Any non-zero series result counts as holding, whatever its sign. A bar for which the table can
// supply no call data counts as not holding.
bool THypothesisList::GradedAtBar(const TEventDef& event, std::int32_t bar) const {
  EventCall call;
  if (!table_.BarCall(bar, 0, call)) return false;
  EventSeriesSums sums;
  return CalcEventSeries(event, call, nullptr, sums) != 0;
}

void THypothesisList::TestItem(THypothesisItem& item, std::int32_t marked, std::int32_t total,
                               TSingleEventsList& work, std::int32_t last_bar) const {
  item.Flags.reset();
  item.Occurrences = 0;
  item.Hits = 0;
  if (item.Event.CM == 1) {
    table_.FindEventHits(item.Event, work, nullptr, true, nullptr);
    // Turns the bar limit into a moment, since yes/no occurrences are compared by time. Later hits
    // are skipped rather than ending the loop, so the work list need not be in time order.
    const double limit = LinearInterpolate(table_.FirstMoment(), table_.LastMoment(), 1,
                                           table_.BarCount(), last_bar);
    TEventHit hit;
    for (int k = 0; k < work.Count(); ++k) {
      work.GetHit(k, hit);
      if (IsMissing(hit.Moment) || hit.Moment > limit) continue;
      ++item.Occurrences;
      if (table_.TimeInMarkedInterval(hit.Moment)) ++item.Hits;
    }
  } else if (item.Event.CM == 0) {
    for (std::int32_t b = 1; b <= last_bar; ++b) {
      if (!GradedAtBar(item.Event, b)) continue;
      ++item.Occurrences;
      if (table_.InMarkedInterval(b)) ++item.Hits;
    }
  }

  // Reached for other CM values too; their counts stay 0, which yields the neutral ratio 1.0 and
  // no flags.
  ComputeHypothesisStatistics(item, marked, total);
}

void THypothesisList::ApplyItem(const THypothesisItem& item, TSingleEventsList& work,
                                int mode) const {
  if (mode != 0 && mode != 1) return;
  // Ratios 1.25 and 0.8 on one bar cancel in both modes: the product is 1, and the logarithms,
  // about +0.223 and -0.223, add up to 0.
  const double r = item.Ratio;
  auto fold = [&](std::int32_t bar) {
    TDynamicBar* record = table_.Bar(bar);
    if (record == nullptr) return;
    if (mode == 0)
      record->Mark *= r;
    else if (r > 0)
      record->Mark += std::log(r);
  };
  if (item.Event.CM == 1) {
    table_.FindEventHits(item.Event, work, nullptr, true, nullptr);
    TEventHit hit;
    for (int k = 0; k < work.Count(); ++k) {
      work.GetHit(k, hit);
      if (IsMissing(hit.Moment)) continue;
      const std::int32_t bar = table_.NearestBarOfTime(hit.Moment);
      // Bar 0 holds the state, so it must never be scored. Two occurrences nearest to the same bar
      // fold the ratio in twice, whereas a graded event counts once per bar.
      if (bar >= 1) fold(bar);
    }
  } else if (item.Event.CM == 0) {
    for (std::int32_t b = 1; b <= table_.BarCount(); ++b)
      if (GradedAtBar(item.Event, b)) fold(b);
  }
}

void THypothesisList::ApplyAll(int mode, TSingleEventsList& work,
                               const THypothesisProgress& progress) {
  if (TDynamicBar* state = table_.Bar(0)) state->Mark = -1;
  // The starting score must be the neutral value of the folding: 1 for products, 0 for sums.
  if (progress.Show) progress.Show(0);
  // Sets the state to -1 as well.
  table_.SetBarMarks(mode == 0 ? 1.0 : 0.0);
  for (int i = 0; i < count_; ++i) {
    if (progress.Show) progress.Show(static_cast<std::uint8_t>((i + 1) * 100 / count_));
    if (Item(i).Apply != 0) ApplyItem(Item(i), work, mode);
  }
  if (progress.Close) progress.Close();
  // Set last, so that a state of 1 is seen only once all the scores are folded.
  if (TDynamicBar* state = table_.Bar(0)) state->Mark = 1;
}

// With 200 of 1000 bars marked, 500 occurrences and 150 hits, the share is 0.2, the ratio 0.3 /
// 0.2 = 1.5 and the expected hits 100. The margin is 1.5 * 10 / 500 / 0.2 = 0.15, so 1.5 lies
// above 1.15 and, with more than 120 hits, the item is significant.
void ComputeHypothesisStatistics(THypothesisItem& item, std::int32_t marked, std::int32_t total) {
  item.Flags.reset();
  const double share = total != 0 ? static_cast<double>(marked) / total : 0.0;
  const bool counted = marked != 0 && item.Occurrences != 0 && share != 0;
  const double hit_share =
      item.Occurrences != 0 ? static_cast<double>(item.Hits) / item.Occurrences : 0.0;
  item.Ratio = counted ? hit_share / share : 1.0;
  item.ExpectedHits = static_cast<std::int32_t>(std::nearbyint(item.Occurrences * share));
  // An event that never hits is treated as having no effect; a ratio of 0 would otherwise wipe out
  // a bar's whole product in mode 0.
  if (item.Ratio == 0) item.Ratio = 1.0;
  const double margin =
      counted ? 1.5 * std::sqrt(static_cast<double>(item.ExpectedHits)) / item.Occurrences / share
              : 0.0;
  item.ErrorMargin = std::isfinite(margin) ? margin : 0.0;
  if ((item.Ratio < 1 - item.ErrorMargin || item.Ratio > 1 + item.ErrorMargin) && item.Hits > 120)
    item.Flags.set(kSignificantBit);
  // Four hits in five occurrences (0.8) pass at a marked share of 0.2, but not at 0.9, where the
  // bar rises to 0.9.
  const double frequent_share = std::max(share, 0.75);
  if (item.Occurrences > 0 && hit_share >= frequent_share && item.Hits > 3)
    item.Flags.set(kFrequentBit);
}

// A ratio of 0.5 is inverted to 2 and reads "100.00%", so the direction is lost here and has to
// come from EffectSign.
std::string RatioText(double ratio) {
  const double r = ratio < 1 ? 1 / ratio : ratio;
  return StrFormat("%6.2f", (r - 1) * 100) + "%";
}

int EffectSign(const THypothesisItem& item) {
  return item.Ratio > 0 && item.Ratio < 1 ? -1 : 1;
}

// Strength 1.25 accepts ratios up to 0.8 or from 1.25 upwards. At strength 1 every ratio
// qualifies, leaving the frequency to decide for items without a flag.
bool PassesHypothesisFilter(const THypothesisItem& item, double strength, std::int32_t frequency) {
  if (item.Flags.any()) return true;
  const bool strong = item.Ratio <= 1 / strength || item.Ratio >= strength;
  return strong && item.Occurrences >= frequency;
}

}  // namespace pendrel
