/*
 * Prepares what a price download needs and produces: a file name, a request size, text lines, and
 * small files in the Temp folder for a feeder program. The request size looks up its interval in
 * the shared bar-size table and steps on from the history's last bar. The file writers take their
 * paths from the same functions that callers can ask, so both name the same file.
 */
#include "price/feeds/data_feed.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "astro_kernel/time/date_time_text.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/axis/forecast_horizon.h"
#include "price/history/price_history.h"
#include "price/source/download_choices.h"

namespace pendrel {

bool IsFeederCode(std::int64_t code) {
  return code == kFeederStarted || code == kFeederProgress || code == kFeederFinished ||
         code == kFeederNewData || code == kFeederNotReady;
}

std::string FeedTextFileName(const std::string& symbol, const std::string& interval) {
  std::string name;
  for (char c : symbol + "_" + interval) {
    // Comes before the filter, which passes capitals only, so lower-case letters survive:
    // "eur/usd" with "D" gives EURUSD_D.txt.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '$' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) name += c;
  }
  return name + ".txt";
}

std::int32_t RefreshPeriodMs(std::int32_t seconds) {
  return seconds == 0 ? 300 : seconds * 1000;
}

int FeedIntervalIndex(const std::string& code) {
  const auto& table = BarSizeTable();
  // Entries with an empty feed code are passed over, so an empty code gives -1.
  for (int i = 0; i < kBarSizeCount; ++i)
    if (*table[static_cast<std::size_t>(i)].FeedCode != '\0' &&
        code == table[static_cast<std::size_t>(i)].FeedCode)
      return i;
  return -1;
}

std::int32_t BarsToRequest(std::uint8_t count_mode, std::int32_t amount, const TTime_Set& history,
                           const std::string& interval, double now) {
  if (count_mode == 0) return amount;
  if (count_mode != 1) return 1000;
  const int index = FeedIntervalIndex(interval);
  // An interval the table does not know counts as one day.
  const double days = index >= 0 ? BarSizeTable()[static_cast<std::size_t>(index)].Days : 1.0;
  const double step = days * DayInCenturies;
  std::int32_t count = days <= 5 ? 500 : days <= 25 ? 50 : 10;
  // Without a last bar there is nothing to step from, so the base count stands.
  if (history.LastBarTime >= kMissing) return count;
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(now, year, month, day, hours, packed);
  const double end = DateToCenturies(year, month, day, 12) + DayInCenturies;
  // With daily steps, a last bar on Friday at 10:00 and now on Monday, the steps are Saturday to
  // Tuesday; where weekends do not trade, 500 becomes 502.
  for (double t = history.LastBarTime + step; t <= end && count < 10000; t += step)
    if (IsHistoryTradingMoment(history, t)) ++count;
  return count;
}

std::vector<std::string> FeedBarLines(const TLBarList& bars) {
  std::vector<std::string> lines;
  // The gap between the first two bars chooses the format for the whole text, so both must exist.
  if (bars.Count() < 2) return lines;
  // 5.1 hours between the first two bars tells intraday bars from daily ones.
  // (with a hair of tolerance for the moments' rounding).
  const bool intraday =
      std::fabs(bars.Items[1].Time - bars.Items[0].Time) <= 0.2125 * DayInCenturies * (1 + 1e-9);
  lines.push_back(intraday ? "//INTRADAY" : "//NONINTRADAY");
  for (const TLBarRecord& bar : bars.Items) {
    std::string line;
    ZonedDateTimeText(intraday ? 102 : 101, line, bar.Time, 0);
    line += "  " + FloatToAdaptive(false, bar.Open) + "  " + FloatToAdaptive(false, bar.High) +
            "  " + FloatToAdaptive(false, bar.Low) + "  " + FloatToAdaptive(false, bar.Close) +
            " " + FloatToAdaptive(false, bar.Volume) + " " + FloatToAdaptive(false, bar.OpenInt);
    if (line.size() > 255) line.resize(255);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string FeederCommandFile() {
  return ProgramFilePath("Temp") + "eSignal_command.inf";
}

std::string FeederHideFile() {
  return ProgramFilePath("Temp") + "Hide.$$$";
}

bool WriteFeederCommandFile(const std::string& address) {
  const std::string folder = ProgramFilePath("Temp");
  const std::string info = folder + "Info.info";
  std::error_code ec;
  // Info.info stands for a prepared folder: when it exists, neither folder nor file is made again.
  if (!std::filesystem::exists(platform::NativePath(info), ec)) {
    std::filesystem::create_directories(platform::NativePath(folder), ec);
    if (!platform::WriteFileAtomic(info, "Temporary directory\r\n")) return false;
  }
  return platform::WriteFileAtomic(FeederCommandFile(), "Command~1~" + address + "~\r\n");
}

bool WriteFeederHideFile() {
  std::error_code ec;
  // An existing folder is no error; ec is not tested, so the write alone decides the result.
  std::filesystem::create_directories(platform::NativePath(ProgramFilePath("Temp")), ec);
  return platform::WriteFileAtomic(FeederHideFile(), "");
}

}  // namespace pendrel
