/*
 * Answers questions about an event definition by asking for its fields one kind at a time and
 * using the branch whose pointer is not null. For events that measure objects, EventPeriod reduces
 * the two sides to a pair through EventPairObjects and takes that pair's mean cycle; for events
 * that hold a number, it converts the number to centuries or bars. What cannot be answered is
 * reported as kMissing, -1 or false, so callers must test for these before calculating.
 */
#include "events/utilities/event_utilities.h"

#include <cmath>

#include "events/records/event_kind.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// The mean cycle of the pair in the coordinate, centuries; 1e10 when the
// sides give no pair or the pair has no cycle.
double PairPeriod(int mode1, const ObjectSet& set1, int mode2, const ObjectSet& set2,
                  int coordinate) {
  int a = -1;
  int b = -1;
  if (!EventPairObjects(mode1, set1, mode2, set2, a, b)) return kMissing;
  return PairCyclePeriod(a, b, coordinate);
}

// A period held as days when above 0, else as bars.
void DaysOrBars(double value, double& period_time, double& period_bars) {
  // 7 becomes seven days in centuries and -20 becomes 20 bars. 0 also goes to the bars, as a
  // period of 0 and not as a missing one.
  if (value > 0)
    period_time = value * DayInCenturies;
  else
    period_bars = std::fabs(value);
}

}  // namespace

void ClearObjectSelection(ObjectSet& selection) {
  selection.Clear();
}

void ClearObjectSelection(TChooserOptions& options) {
  options = TChooserOptions{};
}

int LowestSetMember(const ObjectSet& set) {
  for (int n = 0; n < 256; ++n)
    if (set.Contains(n)) return n;
  return -1;
}

bool EventPairObjects(int mode1, const ObjectSet& set1, int mode2, const ObjectSet& set2,
                      int& object1, int& object2) {
  object1 = -1;
  object2 = -1;
  // Only sides with a mode other than 0 are counted; the set of a natal side is ignored, whatever
  // it holds. On failure both objects stay -1.
  if ((mode1 != 0 && set1.Count() != 1) || (mode2 != 0 && set2.Count() != 1)) return false;
  if (mode1 != 0) object1 = LowestSetMember(set1);
  if (mode2 != 0) object2 = LowestSetMember(set2);
  // With mode1 1, set1 {4} and mode2 0, both objects become 4. With both modes 0 nothing fills
  // either one, and the result is false.
  if (object1 == -1) object1 = object2;
  if (object2 == -1) object2 = object1;
  return object1 != -1;
}

void EventPeriod(const TEventDef& event, double& period_time, double& period_bars) {
  // Both results start as missing, so a branch that does not apply needs no code of its own. At
  // most one of them is set afterwards.
  period_time = kMissing;
  period_bars = kMissing;
  if (const auto* f = event.Fields<EventKind::Aspects>()) {
    const double p = PairPeriod(f->A0, f->A1, f->A3, f->A4, f->V7);
    // Without a harmonic, or without a cycle of the pair, there is no period
    // (the missing value must not be divided into a plausible one).
    if (f->A9 != 0 && !IsMissing(p)) period_time = p / f->A9;
  } else if (const auto* f4 = event.Fields<EventKind::Position>()) {
    // This kind has a single side, which is passed twice so that both objects come out the same.
    period_time = PairPeriod(f4->C0, f4->C1, f4->C0, f4->C1, f4->C3);
  } else if (const auto* f5 = event.Fields<EventKind::Speed>()) {
    period_time = PairPeriod(f5->V1, f5->V2, f5->V1, f5->V2, f5->V3);
  } else if (const auto* f8 = event.Fields<EventKind::FamModel>()) {
    period_time = PairPeriod(f8->AN1, f8->AN2, f8->AN3, f8->AN4, f8->AN7);
  } else if (const auto* f11 = event.Fields<EventKind::BackFront>()) {
    period_time = PairPeriod(f11->LR1, f11->LR2, f11->LR3, ObjectSet{f11->LR4}, 0);
  } else if (const auto* f13 = event.Fields<EventKind::TowardsFrom>()) {
    // CT0 is an index into this table, not a coordinate itself: 1 selects coordinate 2, and 2
    // selects 7. Values above 2 leave the period missing.
    static constexpr int kCoordinates[] = {0, 2, 7};
    if (f13->CT0 <= 2)
      period_time =
          PairPeriod(f13->CT1, f13->CT2, f13->CT3, ObjectSet{f13->CT4}, kCoordinates[f13->CT0]);
  } else if (const auto* f30 = event.Fields<EventKind::CyclesGravitation>()) {
    if (f30->NEV1 == 4 || f30->NEV1 == 25) DaysOrBars(f30->NEV3, period_time, period_bars);
  } else if (const auto* f40 = event.Fields<EventKind::Wavelet>()) {
    DaysOrBars(f40->INTERACT_1, period_time, period_bars);
  } else if (const auto* f44 = event.Fields<EventKind::WaveForm>()) {
    if (f44->W_2 == 0) period_time = std::fabs(f44->W_3 * DayInCenturies);
    if (f44->W_2 == 1) period_bars = std::fabs(f44->W_3);
  }
}

int EventPriceField(const TEventDef& event) {
  const auto* f = event.Fields<EventKind::PriceRegression>();
  return f ? f->PRICE5 : -1;
}

bool IsLimitedWaveFormEvent(const TEventDef& event) {
  const auto* f = event.Fields<EventKind::WaveForm>();
  // Higher bits do not count: a W_6 of 0x100 gives false.
  return f && (f->W_6 & 0xFF) != 0;
}

}  // namespace pendrel
