#pragma once
// Small questions that editors, model windows and the engine ask of an event
// definition: the object pair it measures, the cycle period that goes with
// it, the price field of a price event, and whether it is a limited wave
// form.
#include <cstdint>

#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// Empties an object selection (objects 0..47 as the criteria and neural-net
// windows keep them).
void ClearObjectSelection(ObjectSet& selection);

// What a caller of the criteria chooser hands it and reads back.
struct TChooserOptions {
  // 1: the "Num of Copies" panels are offered and the aspect builder adds an
  // event that the list already holds.
  std::uint8_t ShowCopies = 0;
  // 1: the extended-orb group and the orb pages' markers are shown.
  std::uint8_t ShowOrbExtension = 0;
  // The item index of the key-chart combination list (in and out).
  std::int32_t CombineMode = 0;
  bool operator==(const TChooserOptions&) const = default;
};
// Sets the options to 0, 0, 0.
void ClearObjectSelection(TChooserOptions& options);
// The lowest member 0..255; -1 for an empty set.
int LowestSetMember(const ObjectSet& set);
// The pair of objects of an event with two sides: a side whose mode is not 0
// (transit) gives its lowest object and must hold exactly one object, else
// the result is false; a natal side (mode 0) gives none and takes the other
// side's object. True when an object was found.
bool EventPairObjects(int mode1, const ObjectSet& set1, int mode2, const ObjectSet& set2,
                      int& object1, int& object2);
// The cycle period of an event in Julian centuries (time) or bars, 1e10
// where it has none: the mean cycle of its object pair for aspect, position,
// sign, angle, back/front and configuration events (kinds 2, 4, 5, 8, 11,
// 13; an aspect's divided by its harmonic), and the periods that number
// cycle, wavelet and wave-form events (30, 40, 44) hold in days or bars.
void EventPeriod(const TEventDef& event, double& period_time, double& period_bars);
// PRICE5 of a price event (kind 34); -1 for any other event.
int EventPriceField(const TEventDef& event);
// A wave-form event (kind 44) whose limit flag (the low byte of W_6) is set.
bool IsLimitedWaveFormEvent(const TEventDef& event);

}  // namespace pendrel
