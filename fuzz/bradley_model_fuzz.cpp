// Bradley models (".brd"): the input is read as a model file. The groups
// may be no more than the headers the file names, every per-group list
// holds one entry per group, and what reads is saved, read again and
// saved again to the same bytes.
#include <cstdint>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "fuzz_support.h"
#include "models/planetary/bradley_terms.h"

using pendrel::TBradleyTEvList;
using pendrel::fuzz::Check;

namespace {

void SameGroups(const TBradleyTEvList& a, const TBradleyTEvList& b) {
  Check(a.GroupCount == b.GroupCount, "the number of groups changed");
  Check(a.Headers == b.Headers, "a header changed");
  Check(a.ModelKind == b.ModelKind, "the model kind changed");
  Check(a.Events.Count() == b.Events.Count(), "the number of events changed");
  for (std::int32_t g = 0; g < a.GroupCount; ++g) {
    Check(pendrel::fuzz::SameDouble(a.Weights.Get(g), b.Weights.Get(g)) &&
              pendrel::fuzz::SameDouble(a.WeightsMin.Get(g), b.WeightsMin.Get(g)) &&
              pendrel::fuzz::SameDouble(a.WeightsMax.Get(g), b.WeightsMax.Get(g)),
          "a weight changed");
    Check(a.UseWeights.Get(g) == b.UseWeights.Get(g), "a use switch changed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  static pendrel::TFindDynamic table;
  pendrel::fuzz::WriteTempFile(folder + "in.brd", pendrel::fuzz::Bytes(data, size));
  TBradleyTEvList model(table);
  Check(model.LoadFromIni(folder + "in.brd"), "a model file was refused");
  Check(model.GroupCount >= 0 && static_cast<std::size_t>(model.GroupCount) <= size + 1,
        "more groups than the file has headers");
  const auto groups = static_cast<std::size_t>(model.GroupCount);
  Check(model.Headers.size() == groups && model.GroupSeries.size() == groups &&
            model.GroupSpeeds.size() == groups && model.Weights.Count() == model.GroupCount &&
            model.Active.Count() == model.GroupCount,
        "a per-group list holds another number of entries");

  // An event whose texts a file cannot hold is refused by the event model.
  if (!model.SaveToIni(folder + "once.brd")) return 0;
  TBradleyTEvList back(table);
  Check(back.LoadFromIni(folder + "once.brd"), "a saved model was refused");
  SameGroups(model, back);
  Check(back.SaveToIni(folder + "twice.brd"), "a model read back could not be saved");
  Check(pendrel::fuzz::ReadTempFile(folder + "once.brd") ==
            pendrel::fuzz::ReadTempFile(folder + "twice.brd"),
        "a saved model saves again to other bytes");
  return 0;
}
