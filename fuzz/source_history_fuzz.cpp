// The price-file window's source histories ("OpenDir.ini", "OpenDirF.ini"):
// the input is read as a history file. At most 15 entries come back, none
// empty or holding a line break; an entry pushed goes on top without the
// list growing past 15; and the list written and read again is the same.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "price/source/source_history.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = pendrel::fuzz::TempFolder() + pendrel::kFolderHistoryFile;
  pendrel::fuzz::WriteTempFile(file, pendrel::fuzz::Bytes(data, size));
  std::vector<std::string> list = pendrel::ReadSourceHistory(file);
  Check(list.size() <= static_cast<std::size_t>(pendrel::kSourceHistorySize),
        "more than 15 entries");
  for (const std::string& entry : list) {
    Check(!entry.empty(), "an empty entry");
    Check(entry.find_first_of("\r\n") == std::string::npos, "an entry holds a line break");
    for (int word = 0; word < 3; ++word)
      Check(entry.find(pendrel::EntryWord(entry, word)) != std::string::npos,
            "a word not in its entry");
  }

  Check(pendrel::WriteSourceHistory(file, list), "the history could not be written");
  Check(pendrel::ReadSourceHistory(file) == list, "the history read back is another");

  if (!list.empty()) {
    // The oldest entry pushed again moves to the top; the list keeps its size.
    const std::size_t before = list.size();
    const std::string entry = list.back();
    pendrel::PushHistoryEntry(list, entry);
    Check(list.front() == entry && list.size() == before, "a pushed entry is not on top");
    pendrel::PushHistoryEntry(list, pendrel::FolderHistoryEntry(entry, 1));
    Check(list.size() <= static_cast<std::size_t>(pendrel::kSourceHistorySize),
          "the list grew past 15");
  }
  return 0;
}
