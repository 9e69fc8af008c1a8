// Price lines of imported files: every line is read as a date and time by
// each date and time layout, as a clock text and as a bar editor line, and
// the whole input is imported as a text price file, full and appended. The
// fields read must lie in their ranges and the bars must stay in time order.
#include <cstdint>
#include <string>
#include <vector>

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "fuzz_support.h"
#include "price/files/bar_text_lines.h"
#include "price/files/date_text_parsing.h"
#include "price/files/text_price_files.h"
#include "price/history/price_history.h"

using pendrel::fuzz::Check;

namespace {

constexpr std::size_t kMaxLines = 24;

void CheckDate(const pendrel::TParsedDate& d) {
  Check(d.Month >= 1 && d.Month <= 12, "month out of range");
  Check(d.Day >= 1 && d.Day <= 31, "day out of range");
  Check(d.Year <= 3100, "year above 3100");
  Check(d.Hour >= 0 && d.Hour <= 24, "hour out of range");
  Check(d.Minute >= 0 && d.Minute <= 60 && d.Second >= 0 && d.Second <= 60,
        "minute or second out of range");
  Check(d.Rest.size() <= 200, "rest longer than 200");
}

void CheckInTimeOrder(const pendrel::TTime_Set& h) {
  for (std::int32_t i = 2; i <= h.BarCount(); ++i)
    Check(h.Bar(i - 1)->Moment <= h.Bar(i)->Moment, "bars out of time order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = pendrel::fuzz::Bytes(data, size);
  std::vector<std::string> lines;
  for (std::string_view line : pendrel::SplitFields(input, '\n')) {
    if (lines.size() >= kMaxLines) break;
    lines.emplace_back(line);
  }
  const pendrel::T_TZ zone;
  for (const std::string& line : lines) {
    for (std::uint8_t date = 0; date <= 22; ++date)
      for (std::uint8_t time = 0; time <= 8; ++time) {
        pendrel::TParsedDate d;
        std::string error;
        if (pendrel::ParseDateText(line, date, time, static_cast<std::uint8_t>(date % 6),
                                   date % 2 == 0, d, &error))
          CheckDate(d);
        else
          Check(date > 21 || time > 7 || !error.empty(), "a failure without its text");
      }
    for (bool twelve : {false, true}) {
      const double hours = pendrel::ParseClockText(line, twelve);
      Check(pendrel::IsMissing(hours) || hours == hours, "clock hours not a number");
    }
    pendrel::TTime_Set history(50, pendrel::DayInCenturies);
    for (std::uint8_t layout = 0; layout <= 9; ++layout)
      for (std::uint8_t mode = 0; mode <= 4; ++mode) history.AppendEditorLine(line, layout, mode);
    CheckInTimeOrder(history);
  }

  // Every bad line is ignored, so the whole input goes through the importer.
  pendrel::LineErrorDialog() = [](const std::string&, std::int32_t) {
    return pendrel::kLineErrorIgnore;
  };
  pendrel::TTime_Set history(40, pendrel::DayInCenturies / 24);
  pendrel::TLineImportSettings settings;
  settings.Layout.DateLayout = 5;
  settings.Layout.TimeLayout = 3;
  settings.Layout.Columns = {1, 2, 3, 4, 5, 6, 7};
  settings.ExcludeDoubles = true;
  std::string last;
  std::int32_t count = 0;
  const std::int32_t full =
      history.ImportPriceLines("fuzz", &lines, settings, last, count, nullptr);
  // It ends, filled up, or with no line that read (the history then left
  // empty, as it was).
  Check(full == pendrel::kImportDone || full == pendrel::kImportHistoryFull ||
            (full == pendrel::kImportNothingRead && history.BarCount() == 0),
        "an import with every bad line ignored stopped");
  CheckInTimeOrder(history);
  const std::int32_t before = history.BarCount();
  history.AppendPriceLines("fuzz", &lines, 1e10, settings, last, count, nullptr, 10000.0);
  Check(history.BarCount() >= before, "an append lost bars");
  CheckInTimeOrder(history);
  const std::string file = pendrel::fuzz::TempFolder() + "prices.txt";
  Check(history.WriteAsciiFile(file, 0, true, true), "the file could not be written");
  pendrel::TTime_Set back(40, pendrel::DayInCenturies / 24);
  back.ImportAsciiFile(file, nullptr, 1e10, nullptr, false, 5, 0, -1);
  Check(back.BarCount() <= history.BarCount(), "reading back made bars");
  pendrel::LineErrorDialog() = nullptr;
  return 0;
}
