#pragma once
// The fit of a wave event's harmonic terms to a target curve over the
// per-bar table: FitWaveEvent. Terms c = 1..min(overtones, 12) of the
// record's period get their sine and cosine coefficients (a, b) by least
// squares over the table rows first..last, on the same term parts the event
// engine evaluates (events/waves/wave_records.h), so that the fitted event
// redraws the target's shape on the grid.
#include <array>
#include <cstdint>

#include "events/records/event_records.h"

namespace pendrel {

class TFindDynamic;
class TTempArray;

// What the fit is asked for.
struct TWaveFitRequest {
  // Table rows first..last (clamped to 1..N and to the target's size).
  std::int32_t First = 1;
  std::int32_t Last = 1;
  // Terms 1..min(Overtones, 12); fewer than 1 fits nothing.
  std::int32_t Overtones = 6;
  // A term whose own period is not above this is left at 0: days for time
  // and metric-time waves, bars for bar waves.
  double Shortest = 0;
};

// The fitted coefficients in full precision (the record keeps floats);
// term k is harmonic k + 1. Solved is false when no term was fitted (no
// usable row, every term too short, or a singular system): the terms are
// then 0.
struct TWaveFit {
  std::array<double, 12> A{};
  std::array<double, 12> B{};
  bool Solved = false;
};

// Fits the terms of `record`, whose Type (1 time, 2 bars, 3 metric time),
// Form, Period (days, bars, or the rate 360 / metric period) and, for a
// metric-time wave, objects and coordinate are already set. The target is
// indexed by table row for time and metric-time waves and by price bar for
// bar waves: a row then stands for the price bar at or before its moment,
// as the engine counts it. Rows with a missing target value (or no bar, or
// no metric time) are left out. Every term's harmonic C becomes its number
// (terms beyond the fitted ones 0) and its A and B the fit.
TWaveFit FitWaveEvent(const TFindDynamic& table, const TTempArray& target,
                      const TWaveFitRequest& request, TWaveRecord& record);

}  // namespace pendrel
