#include "price/source/portfolio.h"

#include "foundation/files/program_files.h"
#include "platform/os.h"

namespace pendrel {

std::vector<std::string>& PortfolioEntries() {
  static std::vector<std::string> entries;
  return entries;
}

bool LoadPortfolio() {
  auto& entries = PortfolioEntries();
  entries.clear();
  const std::string path = platform::FindFileIgnoringCase(ProgramFilePath("") + kPortfolioFileName);
  if (path.empty()) return true;
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes)) return false;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) entries.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

bool SavePortfolio() {
  std::string bytes;
  for (const auto& line : PortfolioEntries()) bytes += line + "\r\n";
  return platform::WriteFileAtomic(ProgramFilePath("") + kPortfolioFileName, bytes);
}

}  // namespace pendrel
