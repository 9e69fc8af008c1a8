#pragma once
// Solar Fire binary chart files (".CHT"): fixed-size little-endian records
// of 115 bytes (versions 1-2, the first record a chart), 110 bytes
// (versions 3-4) or 292 bytes (version 5), whose first record is a header.
// Read only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "astrology/data_bank/foreign_chart_reader.h"

namespace pendrel {

inline constexpr std::size_t kChtV12RecordBytes = 115;
inline constexpr std::size_t kChtV34RecordBytes = 110;
inline constexpr std::size_t kChtV5RecordBytes = 292;

// The record size of format 1, 2 or 3.
std::size_t ChtRecordBytes(int format);
// Reads the records of the file's bytes in format 1, 2 or 3. A last record
// shorter than the record size ends the reading: its name field is the one
// error row.
void ReadChtBytes(std::string_view bytes, int format, std::vector<TNamedBirthData>& entries,
                  std::vector<std::string>& errors);

}  // namespace pendrel
