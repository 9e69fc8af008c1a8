#pragma once
// Price histories from a security of a MetaStock data folder, read through
// the folder reader of platform/msfl.h.
#include <cstdint>
#include <string>
#include <vector>

#include "price/files/bar_text_lines.h"

namespace pendrel {

class TTime_Set;
struct TDataFeed_Info;

// YYYYMMDD into its parts; 0 gives 0, 0, 0. True when the date is a day of
// the calendar (a month 1..12, a day up to its month's end).
bool SplitMsflDate(std::int32_t date, std::int16_t& year, std::int16_t& month, std::int16_t& day);
// The reader's time of day (HH * 100000 + MM * 1000 + SS) in hours.
double MsflTimeToHours(std::int32_t time);
// Equal once every blank and zero character is gone from both; case counts.
bool SameSecurityName(const std::string& a, const std::string& b);
// The folder reader writes no temporary files, so there is nothing to
// remove; kept so a load has one place to tidy the folder.
void DeleteMsflTempFiles(const std::string& folder);

// The grid text of a security's periodicity: "Daily", "Weekly", "Monthly",
// "Intradaily-<n>min" (n the interval in minutes), "Intradaily-tick" for
// interval 0, "N/A" for any other letter.
std::string MsflPeriodicityText(char period, std::int32_t interval);

// The price records of a locked security as bar records: Volume or open
// interest 0 is no value, an Open, High or Low of 0 the Close; a record
// whose date is no day is left out, one repeating the prices or the moment
// of the record with a day read before it is dropped, and the rest are put in time
// order (equal moments keep their order). `read` counts the records the
// folder delivered.
std::vector<TPriceData> ReadMsflRecords(std::int32_t handle, std::int32_t& read);
// Records whose first three all have time of day 0 are date-only data:
// every record then has no time of day. Fewer than three stay as they are.
void MarkDateOnlyRecords(std::vector<TPriceData>& records);

// The bar interval (centuries) of records in time order: the mean of the
// smallest nine tenths of the steps between the first 1001 records; 0 for
// fewer than two records.
double MsflRecordsInterval(const std::vector<TPriceData>& records);

// Loads the security named by the description (folder and security name)
// into the history, replacing its bars or, with `append`, after them, bars
// after `until` dropped; the completion step runs also when nothing loads.
// Volume or open interest 0 is no value, an Open, High or Low of 0 the
// Close (see ReadMsflRecords); with `append`, only records after the
// history's last bar are added. The time of day 0 of daily data stays. False when the folder does
// not open or the security is not in it.
bool ReadMetaStockSecurity(TTime_Set& history, const TDataFeed_Info& info, bool append,
                           double until);

}  // namespace pendrel
