// The support and resistance library reader: the input is a library file.
// Every line must come back in order, and a line's parts must be words of
// it: no shown text or formula of an entry holds the separator.
#include <cstdint>
#include <cstdio>
#include <string>

#include "figures/sr_library.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = pendrel::fuzz::TempFolder();
  const std::string name = folder + "in.rs_lib";
  const std::string_view bytes = pendrel::fuzz::Bytes(data, size);
  pendrel::fuzz::WriteTempFile(name, bytes);

  const auto lines = pendrel::LoadSRLibrary(name);
  std::string joined;
  for (const pendrel::TSRLibraryLine& line : lines) {
    Check(line.Line.find('\n') == std::string::npos, "a line holds a line break");
    if (line.Heading) {
      Check(line.Line.rfind("//", 0) == 0 && line.Text == line.Line, "a heading changed");
      Check(line.Formula.empty(), "a heading has a formula");
    } else {
      Check(line.Text.find('@') == std::string::npos && line.Formula.find('@') == std::string::npos,
            "a word holds the separator");
      Check(line.Line.find(line.Text) != std::string::npos &&
                line.Line.find(line.Formula) != std::string::npos,
            "a word that is not in the line");
    }
    joined += line.Line;
  }
  Check(joined.size() <= bytes.size(), "lines grew on reading");
  std::remove(name.c_str());
  return 0;
}
