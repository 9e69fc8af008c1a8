// Cycle model files (*.CYC): the input is read as a model and as a
// hypothesis file. A model has no more events than its highest "Event"
// section names; what reads is saved, loads back with the same kind,
// events and weights, and saves to the same bytes again.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astrology/cycles/cycle_model_file.h"
#include "fuzz_support.h"

using pendrel::TCir_History;
using pendrel::fuzz::Check;

namespace {

// The highest n + 1 of an "[Event<n>" in the text, letter case ignored.
std::size_t HighestEvent(const std::string& text) {
  std::size_t highest = 0;
  for (std::size_t at = 0; (at = text.find('[', at)) != std::string::npos; ++at) {
    if (text.size() - at < 6) break;
    std::string word = text.substr(at + 1, 5);
    for (char& c : word) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (word != "EVENT") continue;
    std::size_t n = 0, i = at + 6;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 100000000)
      n = n * 10 + static_cast<std::size_t>(text[i++] - '0');
    highest = std::max(highest, n + 1);
  }
  return highest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pendrel::TFindDynamic* const table = new pendrel::TFindDynamic();
  const std::string& folder = pendrel::fuzz::TempFolder();
  const std::string input(pendrel::fuzz::Bytes(data, size));
  pendrel::fuzz::WriteTempFile(folder + "in.CYC", input);
  TCir_History model(*table);
  model.LoadFromFile(folder + "in.CYC");
  Check(model.Events.size() <= HighestEvent(input), "more events than the sections name");
  Check(model.Events.size() <= static_cast<std::size_t>(pendrel::kMostCycleModelEvents),
        "more events than a model holds");
  std::vector<pendrel::TCirEvent> hypotheses;
  Check(pendrel::ReadHypothesisEvents(hypotheses, folder + "in.CYC"), "hypothesis events lost");
  Check(hypotheses.size() <= static_cast<std::size_t>(pendrel::kMostHypothesisEvents),
        "more hypothesis events than a file gives");

  // A section numbered in the tens of thousands still makes that many
  // events, whose save walks the settings file once per key: minutes, not
  // a fault of the reader.
  if (model.Events.size() > 4096) return 0;
  const std::string once = folder + "once.CYC", twice = folder + "twice.CYC";
  std::remove(once.c_str());
  std::remove(twice.c_str());
  Check(model.SaveToFile(once), "a model cannot be saved");
  TCir_History back(*table);
  back.LoadFromFile(once);
  Check(back.Kind == model.Kind, "the kind changed through a save");
  Check(back.Events.size() == model.Events.size(), "a model loads back with another count");
  for (std::size_t i = 0; i < model.Events.size(); ++i) {
    Check(back.Events[i].Definition == model.Events[i].Definition,
          "an event changed through a save");
    Check(pendrel::fuzz::SameDouble(back.Events[i].Weight, model.Events[i].Weight),
          "a weight changed through a save");
  }
  Check(back.SaveToFile(twice), "a model loaded back cannot be saved");
  Check(pendrel::fuzz::ReadTempFile(once) == pendrel::fuzz::ReadTempFile(twice),
        "a model loaded back saves to other bytes");
  return 0;
}
