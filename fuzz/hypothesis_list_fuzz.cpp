// Hypothesis lists (".HYP"): the input is read as a hypothesis file, then
// saved over itself (which keeps the rest of the file) and into a new file.
// Either reads back to the same events, and the new file saves again to
// the same bytes: no section of the old file may come back as an event.
#include <cstdint>
#include <cstdio>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "event_stats/hypotheses/hypothesis_list.h"
#include "fuzz_support.h"

using pendrel::THypothesisList;
using pendrel::fuzz::Check;

namespace {

void SameEvents(const THypothesisList& a, const THypothesisList& b, const char* what) {
  Check(a.Count() == b.Count(), what);
  for (int i = 0; i < a.Count(); ++i) Check(a.Item(i).Event == b.Item(i).Event, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  static pendrel::TFindDynamic table;
  // Each list holds 12,001 records: made once.
  static THypothesisList read(table), back(table);

  const std::string file = folder + "in.hyp";
  pendrel::fuzz::WriteTempFile(file, pendrel::fuzz::Bytes(data, size));
  read.LoadFromFile(file, false);
  Check(read.Count() >= 0 && read.Count() <= pendrel::kHypothesisCapacity, "too many items");
  for (int i = 0; i < read.Count(); ++i)
    Check(read.Item(i).Selected == 0 && read.Item(i).Occurrences == 0, "an item read as tested");

  // A header or an event that a file cannot hold is refused whole.
  if (!read.SaveToFile(file, "Read")) return 0;
  back.LoadFromFile(file, false);
  SameEvents(read, back, "saved over the old file, the list reads back otherwise");

  const std::string once = folder + "once.hyp", twice = folder + "twice.hyp";
  std::remove(once.c_str());
  std::remove(twice.c_str());
  Check(read.SaveToFile(once, "Read"), "a list saved once cannot be saved into a new file");
  back.LoadFromFile(once, false);
  SameEvents(read, back, "saved into a new file, the list reads back otherwise");
  Check(back.SaveToFile(twice, "Read"), "a list read back cannot be saved");
  Check(pendrel::fuzz::ReadTempFile(once) == pendrel::fuzz::ReadTempFile(twice),
        "a list read back saves to other bytes");
  return 0;
}
