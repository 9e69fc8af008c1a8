// The events list of a formula model ("*.lmd"): the input is read over a
// model loaded before. A file the reader takes is saved and read again and
// must give the same events, user name and formula; one it refuses leaves
// the model loaded before, its file name and the formula as they were.
#include <cstdint>
#include <cstdio>
#include <string>

#include "events/models/formula_models.h"
#include "fuzz_support.h"

using pendrel::TEventDef;
using pendrel::TEventsList;
using pendrel::fuzz::Check;

namespace {

constexpr char kKnownModel[] =
    "[OPTIONS]\r\nUSERNAME=kept\r\nFORMULA=L1\r\nVERSION_ULE_FILE=2\r\n"
    "[Event0]\r\n_H=kept\r\n_Lag=2\r\n_CM=1\r\n_T=2\r\n";

bool SameEvents(const TEventsList& a, const TEventsList& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < pendrel::kFormulaModelSlots; ++i) {
    if (a.Occupied(i) != b.Occupied(i)) return false;
    if (!a.Occupied(i)) continue;
    TEventDef x, y;
    a.GetEvent(i, x);
    b.GetEvent(i, y);
    if (!(x == y)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = pendrel::fuzz::TempFolder();
  const std::string known = folder + "known.lmd", input = folder + "in.lmd";
  pendrel::fuzz::WriteTempFile(known, kKnownModel);
  pendrel::fuzz::WriteTempFile(input, pendrel::fuzz::Bytes(data, size));

  TEventsList model, before;
  std::string formula;
  Check(model.LoadFromFile(known, formula), "the known model does not read");
  before.LoadFromFile(known, formula);
  std::string message;
  std::string read_formula = "unchanged";
  if (!model.LoadFromFile(input, read_formula, &message)) {
    Check(!message.empty() && message.find(input) != std::string::npos,
          "a refusal's message does not name the file");
    Check(read_formula == "unchanged", "a refused file changed the formula");
    Check(model.FileName == known && model.UserName == before.UserName,
          "a refused file changed the model's names");
    Check(SameEvents(model, before), "a refused file changed the events");
    return 0;
  }
  const std::string again = folder + "again.lmd";
  std::remove(again.c_str());
  if (!model.SaveToFile(again, read_formula)) return 0;
  TEventsList back;
  std::string back_formula;
  Check(back.LoadFromFile(again, back_formula), "a saved model does not read back");
  Check(back_formula == read_formula, "the formula changed");
  Check(back.UserName == model.UserName, "the user name changed");
  Check(SameEvents(model, back), "the events changed");
  return 0;
}
