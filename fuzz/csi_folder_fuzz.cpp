// CSI data folders: the input is split into a QMASTER list and the data
// files F001.DTA .. F003.DTA, then every listed security is loaded. No
// input may make the reader go outside a file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "price/files/csi_file.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = pendrel::fuzz::TempFolder() + "csi/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Parts are separated by the 4 bytes "\n--\n".
  constexpr std::string_view separator = "\n--\n";
  std::string_view rest = pendrel::fuzz::Bytes(data, size);
  for (const char* name : {"QMASTER", "F001.DTA", "F002.DTA", "F003.DTA"}) {
    const std::size_t cut = rest.find(separator);
    pendrel::fuzz::WriteTempFile(folder + name, rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + separator.size());
  }
  pendrel::TCSI_File csi;
  csi.ReadMaster(folder);
  Check(csi.Names.size() <= size / 64 + 1, "more names than records");
  for (std::size_t i = 0; i < csi.Names.size() && i < 8; ++i) {
    const std::int32_t result = csi.LoadSecurity(static_cast<std::int32_t>(i));
    Check(result == 0 || result == -1 || result == -2, "unknown load result");
    Check(result != -2 || (csi.Bars.empty() && !csi.ErrorText.empty()), "failed load kept bars");
    Check(csi.Bars.size() <= size / 32, "more bars than records");
  }
  return 0;
}
