// Back-testing scenarios with their results: the input's first two bytes
// (little-endian) give the length of the ".bt_result" text that follows
// them, the rest is its ".bt_dat" companion. A scenario that does not read
// names the key that stopped it; one that reads holds results only when
// the companion is as long as its counts need. What reads is written with
// its results, read again and written again to the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/time/calendar.h"
#include "fuzz_support.h"
#include "models/neural/backtest/backtest_files.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"

using pendrel::TBack_Testing_Info;
using pendrel::fuzz::Check;

namespace {

// The companion is written only with results.
std::string Companion(const std::string& file) {
  const std::string companion = pendrel::BackTestingDataFileName(file);
  return pendrel::platform::FindFileIgnoringCase(companion).empty()
             ? std::string()
             : pendrel::fuzz::ReadTempFile(companion);
}

void Write(const TBack_Testing_Info& info, const std::string& file) {
  std::remove(file.c_str());
  std::remove(pendrel::BackTestingDataFileName(file).c_str());
  Check(pendrel::WriteBackTestingInfo(info, file, true), "a scenario read could not be written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  static pendrel::TTime_Set history(10, pendrel::DayInCenturies);
  static pendrel::THistoryBarTable table(history);
  static const pendrel::TQoraDoubleList axis;
  const std::string_view input = pendrel::fuzz::Bytes(data, size);
  std::size_t split = 0;
  if (size >= 2) split = std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
  const std::string_view scenario = size >= 2 ? input.substr(2, split) : input;
  const std::string_view companion = size >= 2 ? input.substr(2 + split) : std::string_view();
  const std::string file = folder + "in.bt_result";
  pendrel::fuzz::WriteTempFile(file, scenario);
  pendrel::fuzz::WriteTempFile(pendrel::BackTestingDataFileName(file), companion);

  TBack_Testing_Info info;
  std::string error;
  if (!pendrel::ReadBackTestingInfo(info, file, table, axis, true, error)) {
    Check(!error.empty() && error.starts_with("BT_"), "a refused scenario names no key");
    Check(!info.HasResults(), "a refused scenario holds results");
    return 0;
  }
  if (info.HasResults())
    Check(pendrel::BackTestingDataBytes(info, info.Version >= 3) <= companion.size(),
          "results read from a companion shorter than the counts need");

  const std::string once = folder + "once.bt_result", twice = folder + "twice.bt_result";
  Write(info, once);
  TBack_Testing_Info back;
  Check(pendrel::ReadBackTestingInfo(back, once, table, axis, true, error) && error.empty(),
        "a written scenario does not read back");
  Check(back.HasResults() == info.HasResults(), "the results were lost or made through a save");
  Check(back.ModelCount() == info.ModelCount() && back.OutputCount() == info.OutputCount() &&
            back.CriterionCount() == info.CriterionCount() && back.Increments == info.Increments,
        "a count changed through a save");
  Write(back, twice);
  Check(pendrel::fuzz::ReadTempFile(once) == pendrel::fuzz::ReadTempFile(twice),
        "a scenario read back writes to another scenario file");
  Check(Companion(once) == Companion(twice), "a scenario read back writes to another companion");
  return 0;
}
