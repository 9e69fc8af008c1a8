// Prediction files (".PRD"): the input is read as the hypothesis file it
// is read as elsewhere, and its header; the events read are then written
// back as a prediction over the old file (which keeps the rest of it) and
// into a new one. Each reads back to the written events, correlations and
// description, with no section of the old file back as an event, and the
// new file writes again to the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "event_editors/prediction_file.h"
#include "event_stats/hypotheses/hypothesis_list.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

namespace {

// The events read, each with a correlation of its own (every third none).
class TReadHypotheses : public pendrel::TSortableHypotheses {
 public:
  explicit TReadHypotheses(const pendrel::THypothesisList& list) {
    for (int i = 0; i < list.Count(); ++i) {
      events_.push_back(list.Item(i).Event);
      corrs_.push_back(i % 3 == 2 ? pendrel::kMissing : 0.25 * i - 1);
    }
  }
  int Count() const override { return static_cast<int>(events_.size()); }
  std::int32_t Occurrences(int) const override { return 0; }
  double Corr(int i) const override { return corrs_.at(static_cast<std::size_t>(i)); }
  void SetCorr(int, double) override {}
  bool Selected(int) const override { return true; }
  void SetSelected(int, bool) override {}
  void SetEssential(int, bool) override {}
  pendrel::TEventDef Event(int i) const override { return events_.at(static_cast<std::size_t>(i)); }
  void Delete(int) override {}

 private:
  std::vector<pendrel::TEventDef> events_;
  std::vector<double> corrs_;
};

void CheckWritten(const TReadHypotheses& written, const std::string& file,
                  pendrel::THypothesisList& back, const char* what) {
  back.LoadFromFile(file, false);
  Check(back.Count() == written.Count(), what);
  const pendrel::TSpecIniFile ini(file);
  for (int i = 0; i < back.Count(); ++i) {
    Check(back.Item(i).Event == written.Event(i), what);
    const double weight = ini.ReadFloat("Event" + std::to_string(i), "WEIGHT", pendrel::kMissing);
    Check(weight == written.Corr(i), "a correlation was not written as it was");
  }
  Check(pendrel::ReadPredictionHeader(file) == std::string("Read back"),
        "the description was not written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  static pendrel::TFindDynamic table;
  // Each list holds 12,001 records: made once.
  static pendrel::THypothesisList read(table), back(table);

  const std::string file = folder + "in.PRD";
  pendrel::fuzz::WriteTempFile(file, pendrel::fuzz::Bytes(data, size));
  const std::optional<std::string> header = pendrel::ReadPredictionHeader(file);
  Check(header.has_value(), "the header of a file that exists does not read");
  read.LoadFromFile(file, false);
  Check(read.Count() <= pendrel::kHypothesisCapacity, "too many items");

  const TReadHypotheses written(read);
  std::vector<int> all;
  for (int i = 0; i < written.Count(); ++i) all.push_back(i);
  // An event that a file cannot hold is refused whole.
  if (!pendrel::WritePredictionFile(file, "Read back", written, all)) return 0;
  CheckWritten(written, file, back, "written over the old file, the events read back otherwise");

  const std::string once = folder + "once.PRD", twice = folder + "twice.PRD";
  std::remove(once.c_str());
  std::remove(twice.c_str());
  Check(pendrel::WritePredictionFile(once, "Read back", written, all),
        "a prediction written once cannot be written into a new file");
  CheckWritten(written, once, back, "written into a new file, the events read back otherwise");
  const TReadHypotheses again(back);
  Check(pendrel::WritePredictionFile(twice, "Read back", again, all),
        "a prediction read back cannot be written");
  Check(pendrel::fuzz::ReadTempFile(once) == pendrel::fuzz::ReadTempFile(twice),
        "a prediction read back writes to other bytes");
  return 0;
}
