#pragma once
// The scenario file ".bt" and the results file ".bt_result" (settings-file
// form: the output list, then section "BT_OPTIONS") with the results'
// binary companion ".bt_dat" beside them.
//
// The companion holds, little-endian, for every model, output, part (k),
// step 0..N and criterion the outcome pair, then the states, then per
// model, output, part and criterion the statistics record, then per step
// the label (a length byte and 30 characters) and the moment. Files
// written before version 3 end after the statistics and keep the labels and
// moments in sections "V_LBC" and "V_LBC_T".
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/lists/typed_lists.h"
#include "models/neural/backtest/backtest_record.h"

namespace pendrel {

class TPerBarTable;

// The legend keeps at most this many lines.
inline constexpr std::size_t kBackTestingLegendMax = 126;

// Writes the scenario and, with `with_results` and results present, the
// companion (replaced whole). False when a file could not be written.
bool WriteBackTestingInfo(const TBack_Testing_Info& info, const std::string& file_name,
                          bool with_results);

// Reads a scenario; the outputs are computed over the table for the axis.
// Keys that are missing or do not parse keep their reading defaults. A
// model or criterion text whose integer word is not one ends the reading:
// false, `error` naming the key and the word, the fields not yet read at
// their defaults, no results. With `with_results` the companion is read
// when it exists; one shorter than its blocks is refused whole (true, the
// scenario read, no results, `error` saying why).
bool ReadBackTestingInfo(TBack_Testing_Info& info, const std::string& file_name,
                         TPerBarTable& table, const TQoraDoubleList& time_axis, bool with_results,
                         std::string& error);

// The companion's bytes for the record's counts (those of a version 3 file,
// or of an older one with `with_steps` false).
std::size_t BackTestingDataBytes(const TBack_Testing_Info& info, bool with_steps);
std::string BackTestingDataFileName(const std::string& file_name);

}  // namespace pendrel
