#pragma once
// The efficiency test of one astrological event over the loaded history:
// the mean price change from the event's bar to the bar k bar intervals
// away, for k = -K..K (the profile). A graded event (state flag 0) counts
// every per-bar slot where it holds; an instantaneous one (state flag 1)
// each of its occurrences, whose changes are kept per occurrence so that
// trades between two chosen offsets can be listed, their moves measured and
// gathered into a distribution.
//
//   TAstroEventTest test(table);
//   test.Event = event;
//   test.FindEvent(&progress);      // flags or occurrences
//   test.K = 10;
//   test.ComputeProfile(step);      // step(percent) after each offset
//   test.Entry = 3;                 // pressed on offset 3
//   test.ListTrades(-2);            // released on offset -2: -2..3
#include <cstdint>
#include <vector>

#include "event_stats/efficiency/efficiency_core.h"

namespace pendrel {

class TFindDynamic;
class TTableProgress;
class TPrice_Ev_TTime_Set;

class TAstroEventTest : public TEfficiencyState {
 public:
  explicit TAstroEventTest(TFindDynamic& table);

  bool Instantaneous() const { return Event.CM == 1; }

  // Graded events: the flag of every per-bar slot 1..N whose moment lies
  // within the table's first moment and the last bar (CalcEventSeries on
  // the slot's records i - 1..i + 2); the rest 0. Instantaneous events: the
  // occurrences over the table (FindEventHits, with the price-event source).
  // The progress window shows the slots done and may stop the graded pass.
  void FindEvent(TTableProgress* progress);

  // The profile over -K..K on the testing interval, with the linear trend
  // removed when Smoothed. Nothing but zeros when the table has fewer than
  // 2K slots. False when the progress callback stopped it (the profile is
  // then what the finished offsets gave).
  bool ComputeProfile(const TOffsetProgress& progress);

  // The mouse release on point k of the profile (kNoOffset off the
  // points): the trades between the chosen offsets, or the bar moves at k
  // when released where pressed; then the moves and their distribution.
  void ListTrades(std::int32_t k);
  // The rises and falls of the listed trades and, with at least one
  // counted, the moves of the occurrences and their distribution; only
  // while an entry offset is chosen.
  void BuildMoveDistribution();

  // Per-bar flags of a graded event, slot i at index i (0 unused).
  std::vector<std::int32_t> Flags;
  bool Smoothed = false;
  // 'Min %': the smallest move of a listed trade, per cent of its entry.
  double MinMove = 0;
  // Handed on to the occurrence search; not owned, may be null.
  TPrice_Ev_TTime_Set* PriceEvents = nullptr;

 private:
  void ComputeGraded(const TOffsetProgress& progress, bool& stopped);
  void ComputeInstantaneous(const TOffsetProgress& progress, bool& stopped);
  void ListDrag();
};

}  // namespace pendrel
