/*
 * Reads one security out of a MetaStock folder through the MSFL1 reader and loads its records into
 * a price history as bars. ReadMetaStockSecurity opens the reader, walks the folder's securities
 * until a name matches, has ReadMsflRecords turn the raw records into a list sorted by time, and
 * hands that list to the history. The reader is shut down again on the way out, whether or not the
 * name was found. The remaining functions decode packed dates and times, compare names and
 * records, and estimate the spacing of a list.
 */
#include "price/files/metastock_security.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "foundation/math/missing_value.h"
#include "platform/msfl.h"
#include "price/files/bar_text_lines.h"
#include "price/files/date_text_parsing.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"

namespace pendrel {

namespace {

// Passed to the reader as the caller's name; the reader only records it.
constexpr char kMsflUser[] = "Pendrel";
constexpr char kMsflApplication[] = "MSFL ReadOnly";
constexpr std::int32_t kMsflVersion = 6510;

// Pending Qt events are handled between the reader's steps. Without an application object it does
// nothing, so a load also runs outside a Qt program.
void RunEvents() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

// Blanks go from the middle as well as the ends, so "AB C" and "ABC" become equal; letter case
// still counts.
std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (const char c : text)
    if (c != ' ' && c != '\0') out.push_back(c);
  return out;
}

// False, for a record to leave out, when its date is no day.
bool RecordToData(const MsflPriceRecord& r, TPriceData& d) {
  if (!SplitMsflDate(r.Date, d.Year, d.Month, d.Day)) return false;
  d.Time = MsflTimeToHours(r.Time);
  const double close = r.Close;
  // A zero open, high or low takes the close, so a record with only a close of 52 gives a flat bar
  // at 52. Zero volume or open interest becomes missing, not a real zero.
  const double open = r.Open == 0 ? close : r.Open;
  const double high = r.High == 0 ? close : r.High;
  const double low = r.Low == 0 ? close : r.Low;
  const double volume = r.Volume == 0 ? kMissing : r.Volume;
  const double interest = r.OpenInterest == 0 ? kMissing : r.OpenInterest;
  const double values[6] = {open, high, low, close, volume, interest};
  for (int f = 0; f < 6; ++f) d.SetValue(f, values[f]);
  return true;
}

// Only the first four values count: records that differ only in a later one are the same here.
bool SamePrices(const TPriceData& a, const TPriceData& b) {
  for (std::size_t f = 0; f < 4; ++f)
    if (Real6ToDouble(a.Values[f]) != Real6ToDouble(b.Values[f])) return false;
  return true;
}

bool SameMoment(const TPriceData& a, const TPriceData& b) {
  return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Time == b.Time;
}

}  // namespace

// 20030116 gives 2003, 1 and 16. The three outputs are written even when the result is false.
bool SplitMsflDate(std::int32_t date, std::int16_t& year, std::int16_t& month, std::int16_t& day) {
  year = static_cast<std::int16_t>(date / 10000);
  month = static_cast<std::int16_t>(date % 10000 / 100);
  day = static_cast<std::int16_t>(date % 100);
  return date > 0 && DayInMonth(year, month, day);
}

// 1545030 gives 15 hours, 45 minutes and 30 seconds, about 15.758 hours; 930000 gives 9.5.
double MsflTimeToHours(std::int32_t time) {
  const std::int32_t rest = time % 100000;
  const std::int32_t minutes = rest / 1000;
  return time / 100000 + minutes / 60.0 + (rest - minutes * 1000) / 3600.0;
}

bool SameSecurityName(const std::string& a, const std::string& b) {
  return WithoutBlanks(a) == WithoutBlanks(b);
}

void DeleteMsflTempFiles(const std::string&) {}

std::string MsflPeriodicityText(char period, std::int32_t interval) {
  switch (period) {
    case 'D':
      return "Daily";
    case 'W':
      return "Weekly";
    case 'M':
      return "Monthly";
    case 'I':
      return interval == 0 ? "Intradaily-tick" : "Intradaily-" + std::to_string(interval) + "min";
    default:
      return "N/A";
  }
}

// The count only tells whether there is anything to read; the loop ends at the first result other
// than kMsflOk. `read` also counts the records left out of the list.
std::vector<TPriceData> ReadMsflRecords(std::int32_t handle, std::int32_t& read) {
  std::vector<TPriceData> list;
  read = 0;
  std::int16_t count = 0;
  MSFL1_GetDataRecordCount(handle, count);
  if (count <= 0) return list;
  MSFL1_SeekBeginData(handle);
  MsflPriceRecord r;
  std::optional<TPriceData> previous;
  while (MSFL1_ReadDataRec(handle, r) == kMsflOk) {
    ++read;
    TPriceData d;
    if (!RecordToData(r, d)) continue;
    if (!previous || (!SamePrices(d, *previous) && !SameMoment(d, *previous))) list.push_back(d);
    // Set for dropped records too, so each is compared with its dated neighbour in the folder, not
    // with the last one kept.
    previous = d;
  }
  // Folders hold records out of order now and then; a history must not.
  std::stable_sort(list.begin(), list.end(), [](const TPriceData& a, const TPriceData& b) {
    // Being stable, the sort leaves records of equal moment in folder order.
    return a.GetCenturies() < b.GetCenturies();
  });
  return list;
}

// One non-zero time among the first three leaves the list as it is.
void MarkDateOnlyRecords(std::vector<TPriceData>& records) {
  if (records.size() < 3) return;
  for (std::size_t i = 0; i < 3; ++i)
    if (records[i].Time != 0) return;
  for (TPriceData& d : records) d.Time = kMissing;
}

// The mean, in centuries, of at most 1000 steps once the largest tenth is gone: 10 steps keep 9,
// while fewer than 10 keep all.
double MsflRecordsInterval(const std::vector<TPriceData>& records) {
  if (records.size() < 2) return 0;
  std::vector<double> steps;
  const std::size_t pairs = std::min<std::size_t>(records.size() - 1, 1000);
  for (std::size_t i = 0; i < pairs; ++i)
    steps.push_back(std::fabs(records[i + 1].GetCenturies() - records[i].GetCenturies()));
  std::sort(steps.begin(), steps.end());
  // The largest tenth holds the weekends and holidays.
  const std::size_t kept = std::max<std::size_t>(1, steps.size() - steps.size() / 10);
  double sum = 0;
  for (std::size_t i = 0; i < kept; ++i) sum += steps[i];
  return sum / static_cast<double>(kept);
}

bool ReadMetaStockSecurity(TTime_Set& history, const TDataFeed_Info& info, bool append,
                           double until) {
  const std::string& folder = info.FromFile.Folder;
  const std::string& wanted = info.FromFile.FileName;
  DeleteMsflTempFiles(folder);
  RunEvents();
  MSFL1_Initialize(kMsflApplication, kMsflUser, kMsflVersion);
  std::uint8_t directory = kMsflNoDirectory;
  MSFL1_CloseDirectory(kMsflNoDirectory);
  bool found = false;
  if (MSFL1_OpenDirectory(folder.c_str(), directory, 0) == kMsflOk) {
    std::int32_t count = 0;
    MSFL1_GetSecurityCount(directory, count);
    MsflSecurityInfo security;
    std::int32_t result = MSFL1_GetFirstSecurityInfo(directory, security);
    while (result == kMsflOk || result == kMsflLastSecurity) {
      if (SameSecurityName(security.Name.data(), wanted)) {
        found = true;
        break;
      }
      // The last security comes with its own result code, so its name is compared before the loop
      // ends.
      if (result == kMsflLastSecurity) break;
      result = MSFL1_GetNextSecurityInfo(security.Handle, security);
    }
    if (found) {
      std::int32_t read = 0;
      MSFL1_LockSecurity(security.Handle, 128);
      std::vector<TPriceData> list = ReadMsflRecords(security.Handle, read);
      MSFL1_UnlockSecurity(security.Handle);
      if (append && history.BarCount() > 0) {
        // The folder is read from its start each time; what the history
        // already holds must not come twice.
        const double last = history.Bar(history.BarCount())->Moment;
        // Each record is first made into a bar with the history's own zone and default time,
        // because only then can its moment be compared with the last bar's. An equal moment is
        // dropped too.
        std::erase_if(list, [&history, last](const TPriceData& d) {
          TSingle_Time_Set bar;
          AssignFromData(bar, d, history.ExchangeZone, history.DefaultTime);
          return bar.Moment <= last;
        });
      }
      history.LoadBarsFromData(list, nullptr, append, until, false,
                               std::string(security.Name.data()));
    }
  }
  if (directory != kMsflNoDirectory) MSFL1_CloseDirectory(directory);
  RunEvents();
  MSFL1_Shutdown();
  RunEvents();
  DeleteMsflTempFiles(folder);
  RunEvents();
  history.AfterLoad();
  // True means the name was matched, even when no record was left to load.
  return found;
}

}  // namespace pendrel
