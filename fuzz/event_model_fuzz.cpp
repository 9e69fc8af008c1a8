// The event model reader: the input is read as a plain model file, as a
// protected one and as a model text. Whatever reads is saved and read
// again: the second reading must give the same items and options.
#include <cstdint>
#include <cstdio>
#include <string>

#include "events/models/event_models.h"
#include "fuzz_support.h"

using pendrel::TEvList;
using pendrel::fuzz::Check;

namespace {

void SameModel(const TEvList& a, const TEvList& b) {
  Check(a.Count() == b.Count(), "the number of items changed");
  for (int i = 0; i < a.Count(); ++i) {
    const pendrel::TEvListItem x = a.GetItem(i), y = b.GetItem(i);
    Check(x.event == y.event, "an event changed");
    Check(x.name == y.name, "a name changed");
    Check(pendrel::fuzz::SameDouble(x.WEIGHT, y.WEIGHT), "a weight changed");
    Check(pendrel::fuzz::SameDouble(x.Orb_Prop, y.Orb_Prop), "an orb changed");
    Check(pendrel::fuzz::SameDouble(x.Orb_Shift, y.Orb_Shift), "an orb shift changed");
  }
  Check(a.FORMULA == b.FORMULA, "the formula changed");
  Check(a.STYLE == b.STYLE && a.CycType == b.CycType, "a stored value changed");
  Check(a.Brad_Headers == b.Brad_Headers, "the group titles changed");
}

void ReadSaveRead(const std::string& file, const std::string& again, const std::string& prefix) {
  TEvList model;
  model.LoadFromFile(file, prefix, 0);
  TEvList limited;
  limited.LoadFromFile(file, prefix, 3);
  Check(limited.Count() <= 3, "a section limit read too many events");
  std::remove(again.c_str());
  if (!model.SaveToFile(again, prefix)) return;  // a prefix or name a file cannot hold
  TEvList back;
  back.LoadFromFile(again, prefix, 0);
  SameModel(model, back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = pendrel::fuzz::TempFolder();
  const std::string input(pendrel::fuzz::Bytes(data, size));
  pendrel::fuzz::WriteTempFile(folder + "in.hyp", input);
  pendrel::fuzz::WriteTempFile(folder + "in.hpp", pendrel::ScrambleModelBytes(input));
  ReadSaveRead(folder + "in.hyp", folder + "again.hyp", "");
  ReadSaveRead(folder + "in.hyp", folder + "again.hyp", "P_");
  ReadSaveRead(folder + "in.hpp", folder + "again.hpp", "");

  TEvList text;
  text.FromText(input, "");
  TEvList back;
  back.FromText(text.ToText(""), "");
  SameModel(text, back);
  return 0;
}
