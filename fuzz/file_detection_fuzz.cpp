// Format detection of a text price file to be appended by hand: the input
// is the file. A pair found must be one that read every sample, and the
// append with the detected choice must keep the bars already held and the
// history in time order.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/time/calendar.h"
#include "fuzz_support.h"
#include "price/files/price_file_detection.h"
#include "price/history/price_history.h"

using pendrel::fuzz::Check;

// Runs one input through detection and then through an append to a small history. Check aborts on
// failure, so each step may rely on the checks before it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = pendrel::fuzz::TempFolder() + "append.txt";
  pendrel::fuzz::WriteTempFile(file, pendrel::fuzz::Bytes(data, size));
  const pendrel::TPriceFileDetection found =
      pendrel::DetectPriceFileFormat(file, 0, 2, 0, pendrel::TLayoutReading{});
  Check(!found.ReadFailed, "a written file could not be read");
  Check(found.SkipMode >= 0 && found.SkipMode < pendrel::kDetectionSkipModes,
        "a skip mode out of range");
  if (found.Found) {
    Check(found.DateLayout >= 0 && found.DateLayout < pendrel::kDateLayoutCount &&
              found.TimeLayout >= 0 && found.TimeLayout < pendrel::kTimeLayoutCount,
          "a pair found out of range");
    // The range check above has to come first, since both layouts index the table here and again
    // when the choice is filled.
    const pendrel::TDetectionCell& cell = found.Cells[static_cast<std::size_t>(found.DateLayout)]
                                                     [static_cast<std::size_t>(found.TimeLayout)];
    Check(cell.Parsed, "a pair found that did not read the samples");
  }
  for (const auto& row : found.Cells)
    for (const pendrel::TDetectionCell& cell : row)
      Check(cell.Message.size() <= 50, "a message over 50");

  pendrel::TTime_Set history(60, pendrel::DayInCenturies);
  // The history starts with a header line and two bars, one day apart and in rising order, so the
  // order check below starts from a valid state.
  const std::vector<std::string> held = {"//NONINTRADAY", "03/14/2005 10 12 9 11 1000",
                                         "03/15/2005 11 13 10 12 1100"};
  Check(history.ImportAsciiFile("", &held, 1e10, nullptr, false, 5, 0, -1) == 0,
        "the bars held did not read");
  // Taken before the append, as the reference for the first bar afterwards.
  const double first = history.Bar(1)->Moment;
  pendrel::TFileAppendChoice choice;
  // With no pair found the choice keeps its defaults and the append still runs, so unrecognised
  // input is tried as well.
  if (found.Found) {
    choice.DateLayout = found.DateLayout;
    choice.TimeFormat = found.TimeLayout;
    choice.SkipMode = found.SkipMode;
    choice.Descending = found
                            .Cells[static_cast<std::size_t>(found.DateLayout)]
                                  [static_cast<std::size_t>(found.TimeLayout)]
                            .Descending;
  }
  std::string message;
  // Neither the outcome nor the message is checked: the conditions below must hold whether bars
  // were added or not.
  pendrel::AppendDetectedFile(history, file, choice, 1e10, nullptr, message);
  Check(history.BarCount() >= 2 && history.Bar(1)->Moment == first, "the bars held were lost");
  // Bars count from 1, so the loop starts at 2 to have a predecessor. Equal moments pass; a NaN
  // moment fails, as its comparison is false.
  for (std::int32_t i = 2; i <= history.BarCount(); ++i)
    Check(history.Bar(i - 1)->Moment <= history.Bar(i)->Moment, "bars out of time order");
  return 0;
}
