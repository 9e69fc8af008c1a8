/*
 * Keeps short newest-first lists of entries joined by "*" and carries them to and from text files
 * of one entry a line. Entries are compared as whole texts, so the same file with another page
 * counts as a different entry. The caller holds the list between reading, pushing and writing.
 */
#include "price/source/source_history.h"

#include <algorithm>
#include <filesystem>

#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "platform/os.h"

namespace pendrel {

std::string FileHistoryEntry(const std::string& name, const std::string& folder, int page) {
  return name + "*" + folder + "*" + std::to_string(page);
}

std::string FolderHistoryEntry(const std::string& folder, int page) {
  return folder + "*" + std::to_string(page);
}

std::string EntryWord(const std::string& entry, int index) {
  std::size_t start = 0;
  // Each round steps past one "*": for word 2 of "a*b*0" start goes 0, 2, 4, and the rest of the
  // text, "0", is the word.
  for (int i = 0; i < index; ++i) {
    const std::size_t star = entry.find('*', start);
    if (star == std::string::npos) return {};
    start = star + 1;
  }
  const std::size_t end = entry.find('*', start);
  return entry.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int EntryNumber(const std::string& entry, int index) {
  const std::string word = EntryWord(entry, index);
  std::int32_t value = 0;
  if (word.empty() || !StrToIntVar(word, value)) return -1;
  return value;
}

void PushHistoryEntry(std::vector<std::string>& list, const std::string& entry) {
  // Taking the old copy out first keeps the entry single; a new one on a list of 15 makes 16, and
  // the cut drops the last, which is the oldest.
  const auto found = std::find(list.begin(), list.end(), entry);
  if (found != list.end()) list.erase(found);
  list.insert(list.begin(), entry);
  if (list.size() > static_cast<std::size_t>(kSourceHistorySize))
    list.resize(static_cast<std::size_t>(kSourceHistorySize));
}

std::string SourceHistoryPath(const char* file_name) {
  return ProgramFilePath("Ini") + file_name;
}

std::vector<std::string> ReadSourceHistory(const std::string& path) {
  std::vector<std::string> list;
  // Whole lines: an entry holds a full file name and its folder, which a
  // deep folder takes past the 255 bytes of a short line.
  std::string bytes;
  const std::string found = platform::FindFileIgnoringCase(path);
  if (found.empty() || !platform::ReadFileBytes(found, bytes)) return list;
  std::size_t start = 0;
  while (start < bytes.size() && list.size() < static_cast<std::size_t>(kSourceHistorySize)) {
    std::size_t end = bytes.find('\n', start);
    // A last line without a line end runs to the end of the bytes.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    std::erase(line, '\r');
    if (!line.empty()) list.push_back(std::move(line));
    start = end + 1;
  }
  return list;
}

bool WriteSourceHistory(const std::string& path, const std::vector<std::string>& list) {
  std::string bytes;
  for (const std::string& entry : list) bytes += entry + "\r\n";
  // The error code keeps a failed folder creation from throwing; the result reported is that of
  // the write alone.
  std::error_code error;
  std::filesystem::create_directories(
      std::filesystem::path(platform::NativePath(path)).parent_path(), error);
  return platform::WriteFileAtomic(path, bytes);
}

}  // namespace pendrel
