#pragma once
// One value curve over the dynamic bars of the per-bar table: the curve of
// one event of the current event model, or the combined model curve. The
// table owns one per event an event list can hold (301) and one for the
// model curve; they start empty, and the evaluation of an event model sizes
// and fills them. The event model editors keep curves of their own.
//
// Beside them, the two program-wide tables of dynamic weights per aspect
// and object pair (TBlackBoxVeights, TBlackBoxVeightsStatus), which the main
// window creates and keeps for the whole run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"
#include "foundation/lists/pair_lists.h"

namespace pendrel {

class TEventsWeightArray {
 public:
  // Entries 0..N+1 once sized; bars 1..N are used. 1e10 marks no value.
  std::vector<float> Values;
  // A text per entry, sized and emptied with the values.
  std::vector<std::string> Texts;
  // The event the curve belongs to; for the model curve its state flag says
  // whether the model's formula check failed (1) or passed (0).
  TEventDef Event;
  // The value range over bars 1..N after ComputeRange; it always holds 0.
  double Minimum = 0;
  double Maximum = 0;
  // The display names of the occurrences found, each with its moment.
  TQoraDoubleAndStringList Names;

  // Clear, then Values and the texts get bars + 2 entries (zeros and empty
  // texts). A negative count sizes as 0.
  void SetSize(std::int32_t bars);
  // Empties the names and sets both arrays to length 0.
  void Clear();
  // The bars the curve was sized for (N); 0 when it is empty.
  std::int32_t Bars() const;
  // Minimum and maximum over the values of bars 1..N that are present
  // (below 1e10), widened to hold 0; 0..1 when every value is 0 or none is
  // present (N = 0 included).
  void ComputeRange();
  // Negates every present value of bars 1..N, then ComputeRange.
  void Invert();
};

// The colour field of the definition (red in the low byte), in which the
// statistics windows draw the event.
std::int32_t EventColor(const TEventDef& event);

// Aspects 1..50 by objects 0..39 and 0..39.
inline constexpr int kBlackBoxAspects = 50;
inline constexpr int kBlackBoxObjects = 40;
inline constexpr std::size_t kBlackBoxBlockSize = 80'000;
// Where aspect a (1..50) from object i to object j (0..39 each) lies in a
// block: (a - 1) * 1,600 + i * 40 + j.
constexpr std::size_t BlackBoxIndex(int aspect, int i, int j) {
  return static_cast<std::size_t>((aspect - 1) * kBlackBoxObjects * kBlackBoxObjects +
                                  i * kBlackBoxObjects + j);
}

// Dynamic weights -100..100 per aspect and object pair, one block for the
// aspect direction "0-180" and one for "180-360". Both start at 0.
struct TBlackBoxVeights {
  // Bits 1..50: the weights of that aspect may be edited.
  ObjectSet AspectsInUse;
  std::vector<std::int8_t> Weights0To180 = std::vector<std::int8_t>(kBlackBoxBlockSize);
  std::vector<std::int8_t> Weights180To360 = std::vector<std::int8_t>(kBlackBoxBlockSize);
  std::string Name;
};

// 1 marks an aspect and object pair of the selected interval, per
// direction; both blocks start at 0.
struct TBlackBoxVeightsStatus {
  std::vector<std::uint8_t> Status0To180 = std::vector<std::uint8_t>(kBlackBoxBlockSize);
  std::vector<std::uint8_t> Status180To360 = std::vector<std::uint8_t>(kBlackBoxBlockSize);
};

// Arrays 0..300 hold the events of a model, 301 its combined curve.
inline constexpr int kWeightArrayCount = 302;
inline constexpr int kModelCurveArray = 301;

}  // namespace pendrel
