// Turbo results files: the input is read as a results file. Every
// percentage is a number, within 0..100 when its counts are not negative;
// the summary texts can be made; what reads is saved, read again and saved
// again to the same bytes.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "models/spectrum/bt_info.h"
#include "models/spectrum/turbo_cycles/turbo_back_test.h"

using pendrel::TBT_Info;
using pendrel::fuzz::Check;

namespace {

void CheckPercent(double percent, std::int64_t hits, std::int64_t misses) {
  Check(std::isfinite(percent), "a percentage that is no number");
  if (hits >= 0 && misses >= 0) Check(percent >= 0 && percent <= 100, "a percentage out of range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  pendrel::fuzz::WriteTempFile(folder + "in.txt", pendrel::fuzz::Bytes(data, size));
  const std::vector<std::unique_ptr<TBT_Info>> records =
      pendrel::LoadTurboResults(folder + "in.txt");
  std::vector<std::string> lines;
  for (const auto& r : records) {
    CheckPercent(r->TestPercent, r->TestHits, r->TestMisses);
    CheckPercent(r->ValidPercent, r->ValidHits, r->ValidMisses);
    CheckPercent(r->OverallPercent(), std::int64_t{r->TestHits} + r->ValidHits,
                 std::int64_t{r->TestMisses} + r->ValidMisses);
    Check(!r->ResultText().empty(), "a record without a summary");
    r->BucketLines(lines);
    Check(lines.size() < static_cast<std::size_t>(TBT_Info::kBuckets), "too many bucket lines");
  }

  Check(pendrel::SaveTurboResults(folder + "once.txt", records), "results read cannot be saved");
  const std::vector<std::unique_ptr<TBT_Info>> back =
      pendrel::LoadTurboResults(folder + "once.txt");
  Check(back.size() == records.size(), "saved results read back with another count");
  for (std::size_t i = 0; i < back.size(); ++i) {
    const TBT_Info &a = *records[i], &b = *back[i];
    Check(a.TestHits == b.TestHits && a.TestMisses == b.TestMisses && a.ValidHits == b.ValidHits &&
              a.ValidMisses == b.ValidMisses && a.InvMemory == b.InvMemory &&
              a.InvThreshold == b.InvThreshold && a.InvTestHits == b.InvTestHits &&
              a.InvTestMisses == b.InvTestMisses && a.InvValidHits == b.InvValidHits &&
              a.InvValidMisses == b.InvValidMisses && a.BucketHits == b.BucketHits &&
              a.BucketMisses == b.BucketMisses,
          "a count changed through a save");
    Check(a.Params.Forecast == b.Params.Forecast && a.Params.Target == b.Params.Target,
          "a target changed through a save");
  }
  // A number read from the input may be written shorter once (a tiny
  // negative one as "-0.0", read back as 0); from then on a save is the
  // same bytes.
  Check(pendrel::SaveTurboResults(folder + "twice.txt", back), "results read back cannot be saved");
  const std::vector<std::unique_ptr<TBT_Info>> again =
      pendrel::LoadTurboResults(folder + "twice.txt");
  Check(pendrel::SaveTurboResults(folder + "thrice.txt", again),
        "results read back cannot be saved");
  Check(pendrel::fuzz::ReadTempFile(folder + "twice.txt") ==
            pendrel::fuzz::ReadTempFile(folder + "thrice.txt"),
        "results read back save to other bytes");
  return 0;
}
