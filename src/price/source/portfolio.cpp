#include "price/source/portfolio.h"

#include <string>

#include "foundation/files/program_files.h"
#include "platform/os.h"

namespace pendrel {

std::vector<std::string>& PortfolioEntries() {
  static std::vector<std::string> entries;
  return entries;
}

void LoadPortfolio() {
  LoadPortfolioFrom(ProgramFilePath("") + kPortfolioFileName);
}

void LoadPortfolioFrom(const std::string& path) {
  auto& entries = PortfolioEntries();
  entries.clear();
  // Whole lines, however long: an entry names a folder, and folder paths
  // run past 255 bytes; a line cut here would be written back cut.
  std::string bytes;
  const std::string found = platform::FindFileIgnoringCase(path);
  if (found.empty() || !platform::ReadFileBytes(found, bytes)) return;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    std::erase(line, '\r');
    if (!line.empty()) entries.push_back(std::move(line));
    start = end + 1;
  }
}

bool SavePortfolio() {
  return SavePortfolioTo(ProgramFilePath("") + kPortfolioFileName);
}

bool SavePortfolioTo(const std::string& path) {
  std::string bytes;
  for (const auto& line : PortfolioEntries()) bytes += line + "\r\n";
  return platform::WriteFileAtomic(path, bytes);
}

}  // namespace pendrel
