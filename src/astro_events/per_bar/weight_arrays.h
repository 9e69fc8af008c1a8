#pragma once
// One value curve over the dynamic bars of the per-bar table: the curve of
// one event of the current event model, or the combined model curve. The
// table owns one per event an event list can hold (301) and one for the
// model curve; they start empty, and the evaluation of an event model sizes
// and fills them.
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/lists/pair_lists.h"

namespace pendrel {

struct TEventsWeightArray {
  // Entries 0..N+1 once sized; bars 1..N are used. 1e10 marks no value.
  std::vector<float> Values;
  // A text per bar, sized with the values.
  std::vector<std::string> Texts;
  // The event the curve belongs to; for the model curve its state flag says
  // whether the model's formula check failed.
  TEventDef Event;
  // The value range over bars 1..N.
  double Minimum = 0;
  double Maximum = 0;
  // The display names of the occurrences found, each with its moment.
  TQoraDoubleAndStringList Names;
};

// Arrays 0..300 hold the events of a model, 301 its combined curve.
inline constexpr int kWeightArrayCount = 302;
inline constexpr int kModelCurveArray = 301;

}  // namespace pendrel
