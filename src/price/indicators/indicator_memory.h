#pragma once
// What the main window's indicator dialogs remember between uses, and the
// file "RPO.ini" in the program folder that keeps the relative oscillator's
// defaults for the next start. The averaging method, the field and the
// three relative-oscillator windows are the program's Rpo* values
// (foundation/program/program_flags.h); the method and field are shared
// with the moving-average and oscillator dialogs.
#include <cstdint>

#include "foundation/program/price_index_record.h"

namespace pendrel {

inline constexpr char kRpoDefaultsFile[] = "RPO.ini";

struct TIndicatorMemory {
  // The last moving-average and oscillator window.
  std::int32_t MaWindow = 10;
};
TIndicatorMemory& IndicatorMemory();

// The zigzag record that the filtered-wave window updates on every
// recalculation and the main window's indicator path copies into its slot.
TIndicatorSettings& SharedZigzagSettings();

// Section "RPO" of "RPO.ini" into the program's Rpo* values. A missing key,
// or a value that is no number or lies outside its range (method 0..3, field
// 0..7, windows 1.., 2.. and 0..25000), keeps the value in force. False when
// the file is missing.
bool ReadRpoDefaults();
// The values into "RPO.ini"; false when the file could not be written.
bool WriteRpoDefaults(std::int32_t method, std::int32_t field, std::int32_t window1,
                      std::int32_t window2, std::int32_t window3);

}  // namespace pendrel
