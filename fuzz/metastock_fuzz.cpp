// MetaStock folders: the input is split into a MASTER list, an XMASTER list
// and the price files they name, then every security of the folder is read
// through the folder reader and loaded into a history. No input may make
// the reader go outside a file; loaded bars must be in time order.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/time/calendar.h"
#include "fuzz_support.h"
#include "platform/msfl.h"
#include "price/files/metastock_security.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"

using pendrel::fuzz::Check;

namespace {

// Parts are separated by the 4 bytes "\n--\n"; in turn MASTER, XMASTER,
// F1.DAT, F2.DAT, F257.MWD, F258.MWD.
constexpr std::string_view kSeparator = "\n--\n";
constexpr const char* kNames[] = {"MASTER", "XMASTER", "F1.DAT", "F2.DAT", "F257.MWD", "F258.MWD"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = pendrel::fuzz::TempFolder() + "ms/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string_view rest = pendrel::fuzz::Bytes(data, size);
  for (const char* name : kNames) {
    const std::size_t cut = rest.find(kSeparator);
    pendrel::fuzz::WriteTempFile(folder + name, rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + kSeparator.size());
  }

  std::uint8_t directory = pendrel::kMsflNoDirectory;
  std::vector<std::string> names;
  if (pendrel::MSFL1_OpenDirectory(folder.c_str(), directory, 0) == pendrel::kMsflOk) {
    pendrel::MsflSecurityInfo info;
    std::int32_t result = pendrel::MSFL1_GetFirstSecurityInfo(directory, info);
    while (result == pendrel::kMsflOk || result == pendrel::kMsflLastSecurity) {
      Check(info.Name.back() == '\0', "security name not terminated");
      names.emplace_back(info.Name.data());
      if (result == pendrel::kMsflLastSecurity) break;
      result = pendrel::MSFL1_GetNextSecurityInfo(info.Handle, info);
    }
    pendrel::MSFL1_CloseDirectory(directory);
  }
  pendrel::MSFL1_Shutdown();

  for (const std::string& name : names) {
    pendrel::TTime_Set history(300, pendrel::DayInCenturies);
    pendrel::TDataFeed_Info source;
    source.FromFile.FileKind = 2;
    source.FromFile.Folder = folder;
    source.FromFile.FileName = name;
    pendrel::ReadMetaStockSecurity(history, source, false, 1e10);
    Check(history.BarCount() <= 300, "more bars than the history holds");
    for (std::int32_t i = 2; i <= history.BarCount(); ++i)
      Check(history.Bar(i - 1)->Moment <= history.Bar(i)->Moment, "bars out of time order");
  }
  return 0;
}
