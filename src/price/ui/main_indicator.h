#pragma once
// What the main window's indicator menu runs to add an indicator to its
// chart: the first free indicator slot of the history, the dialog of the
// chosen kind with the values remembered from the last use, the series
// computed into the slot, its settings record, scale group and name.
// ComputeMainIndicator does it.
#include <cstdint>

class QWidget;

namespace pendrel {

class TTime_Set;

// Sent to the main window for the zigzag: it answers (100, 0) by running
// the filtered-wave window on the shared zigzag record and the program's
// per-bar table, which writes the zigzag into the first free slot.
inline constexpr int kZigzagDialogMessage = 1363;

// Choice 0..11 stands for kinds 1..12 (the indicator menu's order). The slot
// used, or -1 when slots 7..15 are all in use. A cancelled dialog leaves the
// slot free, without values or name, and still returns its number.
std::int32_t ComputeMainIndicator(TTime_Set& history, QWidget* owner, std::int32_t choice);

}  // namespace pendrel
