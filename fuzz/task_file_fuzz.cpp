// Task files: the input is read as a whole task file into a fresh history,
// and again with only its data. Bars must come back in time order within
// the history's capacity, and the natal record must keep its name short.
#include <cstdint>
#include <string>

#include "foundation/chart/chart_record.h"
#include "fuzz_support.h"
#include "price/files/task_file.h"
#include "price/history/price_history.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = pendrel::fuzz::TempFolder() + "input.tsk";
  pendrel::fuzz::WriteTempFile(file, pendrel::fuzz::Bytes(data, size));
  for (const bool data_only : {false, true}) {
    pendrel::TTime_Set history(200, pendrel::DayInCenturies);
    pendrel::ReadTaskFile(history, file, nullptr, nullptr, data_only);
    Check(history.BarCount() <= 200, "more bars than the history holds");
    for (std::int32_t i = 2; i <= history.BarCount(); ++i)
      Check(history.Bar(i - 1)->Moment <= history.Bar(i)->Moment, "bars out of time order");
    Check(pendrel::ProgramCharts()[0].ChartName.size() <= 255, "natal name longer than 255");
  }
  return 0;
}
