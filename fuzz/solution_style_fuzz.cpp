// Solution styles (".pdo"): the input is read as a style file. The name
// stays within 50 characters; what reads is saved and read back with the
// same object sets (a set the writer could not write would come back as
// the default set), and from the first save on a save reads back and
// saves again to the same bytes (a number read may be written shorter
// once).
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "scripts/style_files.h"
#include "shell/solution_style.h"

using pendrel::T_PD_All_Options;
using pendrel::fuzz::Check;

namespace {

T_PD_All_Options SaveAndRead(const T_PD_All_Options& style, const std::string& file,
                             std::string& bytes) {
  Check(pendrel::SaveStyleFile(style, file), "a style read cannot be saved");
  bytes = pendrel::fuzz::ReadTempFile(file);
  T_PD_All_Options back;
  pendrel::LoadAllOptionsFromFile(back, file);
  return back;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  pendrel::fuzz::WriteTempFile(folder + "in.pdo", pendrel::fuzz::Bytes(data, size));
  T_PD_All_Options style;
  pendrel::LoadAllOptionsFromFile(style, folder + "in.pdo");
  Check(style.Name.size() <= 50, "a name longer than 50 characters");

  std::string once, twice, thrice;
  const T_PD_All_Options back = SaveAndRead(style, folder + "once.pdo", once);
  Check(back.AstroCycles.Objects == style.AstroCycles.Objects,
        "the objects changed through a save");
  const T_PD_All_Options again = SaveAndRead(back, folder + "twice.pdo", twice);
  SaveAndRead(again, folder + "thrice.pdo", thrice);
  Check(twice == thrice, "a style read back saves to other bytes");
  return 0;
}
