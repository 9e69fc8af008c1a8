// The Add Price Record editor: every input line is an editor row of up to
// seven cells split at tabs, added to a history that already holds a few
// daily bars. A row is added or refused with its message, never both; a
// history only grows by the bars added and stays in time order; and the
// history saved as an ASCII file reads back with a bar for each date.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "fuzz_support.h"
#include "platform/os.h"
#include "price/files/import_layouts.h"
#include "price/files/price_record_editor.h"
#include "price/files/text_price_files.h"
#include "price/history/price_history.h"

using pendrel::fuzz::Check;

namespace {

constexpr std::size_t kMaxRows = 16;

void CheckInTimeOrder(const pendrel::TTime_Set& h) {
  for (std::int32_t i = 2; i <= h.BarCount(); ++i)
    Check(h.Bar(i - 1)->Moment <= h.Bar(i)->Moment, "bars out of time order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pendrel::TTime_Set history(40, pendrel::DayInCenturies);
  history.ExchangeZone = pendrel::T_TZ{};
  history.StandardOffset = 0;
  // Enough bars that the layout analysis of the saved file has its sample.
  std::vector<std::string> held = {"//NONINTRADAY"};
  for (int day = 14; day <= 24; ++day)
    held.push_back("03/" + std::to_string(day) + "/2005 10 12 9 11 " + std::to_string(1000 + day));
  Check(history.ImportAsciiFile("", &held, 1e10, nullptr, false, 5, 0, -1) == 0,
        "the bars held did not read");
  const double span_end = pendrel::DateToCenturies(2100, 1, 1, 0);

  std::size_t rows = 0;
  for (std::string_view text : pendrel::SplitFields(pendrel::fuzz::Bytes(data, size), '\n')) {
    if (++rows > kMaxRows) break;
    pendrel::TEditorCells cells;
    std::size_t cell = 0;
    for (std::string_view word : pendrel::SplitFields(text, '\t'))
      if (cell < cells.size()) cells[cell++] = std::string(word);
    for (const bool twelve_hour : {false, true}) {
      const std::uint8_t order = static_cast<std::uint8_t>(rows % 2);
      const std::int32_t before = history.BarCount();
      std::string message;
      const bool added =
          pendrel::AddEditorRecord(history, cells, order, twelve_hour, span_end, message);
      Check(added == message.empty(), "a row both added and refused");
      Check(history.BarCount() == before + (added ? 1 : 0), "the bar count is not the bars added");
      if (added)
        Check(history.Bar(history.BarCount())->Moment < span_end, "a bar at or after the span end");
      CheckInTimeOrder(history);
    }
  }

  // The row the editor offers for the next bar is one it accepts, when the
  // last bar's prices are known (a missing one is offered as "****").
  const pendrel::TSingle_Time_Set& newest = *history.Bar(history.BarCount());
  const bool known =
      std::none_of(newest.Fields.begin(), newest.Fields.begin() + 4, pendrel::IsMissing);
  const pendrel::TEditorCells next = pendrel::NextRecordCells(history, 0);
  std::string message;
  const std::int32_t before = history.BarCount();
  const bool added = pendrel::AddEditorRecord(history, next, 0, false, 1e10, message);
  Check(added || !known || history.BarCount() >= 40, "the editor refused the row it offered");
  Check(history.BarCount() <= before + 1, "more than one bar added");
  CheckInTimeOrder(history);

  const std::string file = pendrel::fuzz::TempFolder() + "records.ASC";
  Check(pendrel::SaveRecordsAsAscii(history, file, 0), "the records could not be saved");
  // Read back the way the price-file window reads a file: its layout
  // analysed first.
  const pendrel::TLayoutAnalysis layout =
      pendrel::AnalyseLayouts(file, nullptr, 0, pendrel::TLayoutReading{}, 0);
  Check(layout.Found, "the saved records' layout was not found");
  pendrel::TLineImportSettings settings;
  settings.Layout.DateLayout = static_cast<std::uint8_t>(layout.DateLayout);
  settings.Layout.TimeLayout = static_cast<std::uint8_t>(layout.TimeLayout);
  settings.Layout.SkipMode = static_cast<std::uint8_t>(layout.SkipMode);
  settings.Layout.Columns = {1, 2, 3, 4, 5, 6, 7};
  pendrel::TTime_Set back(40, pendrel::DayInCenturies);
  back.ExchangeZone = pendrel::T_TZ{};
  back.StandardOffset = 0;
  std::string last;
  std::int32_t count = 0;
  Check(back.ImportPriceLines(file, nullptr, settings, last, count, nullptr) == 0,
        "the saved records did not read back");
  // A daily history is saved by dates alone, and bars of one date read back
  // as one.
  std::string saved;
  Check(pendrel::platform::ReadFileBytes(file, saved), "the saved records could not be read");
  std::int32_t dates = 0;
  std::string_view previous;
  for (std::string_view line : pendrel::SplitFields(saved, '\n')) {
    const std::string_view date = line.substr(0, line.find(' '));
    if (!line.empty() && date != previous) ++dates;
    previous = date;
  }
  Check(back.BarCount() == dates, "the saved records read back with other bars");
  return 0;
}
