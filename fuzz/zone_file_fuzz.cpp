// Time-zone histories (".tz"): the input is read as a zone file. Every
// period read has an offset of at most a day each way, so its saved line
// fits the 255 characters a line is read to; what reads is saved, read
// again and saved again to the same bytes.
#include <cmath>
#include <cstdint>
#include <string>

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/files/multi_file.h"
#include "fuzz_support.h"

using pendrel::T_TZ;
using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  pendrel::fuzz::WriteTempFile(folder + "in.tz", pendrel::fuzz::Bytes(data, size));
  T_TZ zone;
  Check(zone.LoadFromFile(folder + "in.tz"), "a zone file that exists does not read");
  for (const pendrel::TZonePeriod& p : zone.Periods)
    Check(std::isfinite(p.Offset) && std::fabs(p.Offset) <= 24, "an offset beyond a day");

  Check(zone.SaveToFile(folder + "once.tz"), "a zone read cannot be saved");
  for (const std::string& line :
       pendrel::SplitLines(pendrel::fuzz::ReadTempFile(folder + "once.tz")))
    Check(line.size() <= 255 || line.starts_with("Place="), "a saved period line is too long");
  T_TZ back;
  Check(back.LoadFromFile(folder + "once.tz"), "a saved zone does not read");
  Check(back.Periods.size() == zone.Periods.size(), "a period was lost through a save");
  for (std::size_t i = 0; i < back.Periods.size(); ++i)
    Check(back.Periods[i].Year == zone.Periods[i].Year &&
              back.Periods[i].Month == zone.Periods[i].Month &&
              back.Periods[i].Day == zone.Periods[i].Day &&
              back.Periods[i].Hour == zone.Periods[i].Hour,
          "a period's start changed through a save");
  Check(back.SaveToFile(folder + "twice.tz"), "a zone read back cannot be saved");
  T_TZ again;
  Check(again.LoadFromFile(folder + "twice.tz") && again.SaveToFile(folder + "thrice.tz"),
        "a zone read back twice cannot be saved");
  Check(pendrel::fuzz::ReadTempFile(folder + "twice.tz") ==
            pendrel::fuzz::ReadTempFile(folder + "thrice.tz"),
        "a zone read back saves to other bytes");
  return 0;
}
