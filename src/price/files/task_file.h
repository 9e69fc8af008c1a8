#pragma once
// Settings of a price history beside its bars (the options file and the
// indicator profile), its chart figures as a settings file, and the task
// file that keeps a whole history in one container of named sections: zone
// history, trading time, options, bars, indicator profile, figures and, when
// asked for, the natal chart.
#include <cstdint>
#include <functional>
#include <string>

#include "price/files/text_price_files.h"

namespace pendrel {

class TTime_Set;

inline constexpr char kTaskSectionZone[] = "Task File:TZ";
inline constexpr char kTaskSectionTradeTime[] = "Task File:TradeTime";
inline constexpr char kTaskSectionOptions[] = "Task File:Options";
inline constexpr char kTaskSectionData[] = "Task File:Data";
inline constexpr char kTaskSectionIndicators[] = "Task File:Indicators";
inline constexpr char kTaskSectionPrimitives[] = "Task File:Primitives";
inline constexpr char kTaskSectionNatal[] = "Task File:Natal";

// The natal record of a task file: the birth data of chart record 0
// (kBirthDataBytes) and its name as a short string (a length byte and 255
// characters).
inline constexpr std::size_t kNatalRecordBytes = 387;

// Section "OPTIONS": the history's time of day for date-only bars, market
// place, bar interval, standard offset, worksheet fields, source names and
// description, task options, panel indexes, and the data feed's program-wide
// time window. Reading takes the market place into chart record 2 as well;
// a missing key keeps the field (the time of day becomes 9.5, the run
// solution empty, the time window off, 570 and 960).
void WriteOptions(const TTime_Set& history, const std::string& file_name);
void ReadOptions(TTime_Set& history, const std::string& file_name);

// Sections "INDEX<k>" for each named slot and "PD_INDEX_PROFILE" with the
// scale groups, colours and widths; nothing is written for a history that
// is not loaded. Reading (of an existing file) resets slots 6..15, reads and
// computes slots 7..15, the four lists, then the field ranges.
void WriteIndicatorProfile(const TTime_Set& history, const std::string& file_name);
void ReadIndicatorProfile(TTime_Set& history, const std::string& file_name);

// "Options"/"PrimitivesCount", then each figure k in section "Primitive<k>".
// Reading stops at the first figure whose section is missing.
void WritePrimitives(const TTime_Set& history, const std::string& file_name);
void ReadPrimitives(TTime_Set& history, const std::string& file_name, bool clear_first);

class TMultiFile;

// Appends the task file's sections to `container`, in memory (a worksheet
// adds its own and writes the whole once); the worksheet's learning border
// and view setting go into the history first. False when the sections could
// not be made.
bool AddTaskSections(TTime_Set& history, TMultiFile& container, std::uint8_t view_time,
                     double lbc_border, bool with_natal);
// Writes the task file; the worksheet's learning border and view setting go
// into the history first. 0 when written; 1 when the file could not be
// written, the old file then kept as it was.
std::int32_t WriteTaskFile(TTime_Set& history, const std::string& file_name, std::uint8_t view_time,
                           double lbc_border, bool with_natal);

// Reads a task file into the history: a missing file changes nothing; a
// missing section leaves its part as it was, except the bars, which are
// cleared first. With `data_only` the indicators, figures and chart record 0
// stay. `status` receives the captions of the steps.
using TaskStatus = std::function<void(const std::string& caption)>;
void ReadTaskFile(TTime_Set& history, const std::string& file_name, const TaskStatus& status,
                  const ImportProgress& progress, bool data_only);

}  // namespace pendrel
