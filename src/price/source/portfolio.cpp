#include "price/source/portfolio.h"

#include "foundation/files/line_reader.h"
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
  TLineReader reader;
  reader.Open(path);
  std::string line;
  while (!reader.Eof()) {
    reader.ReadLine(line, 255);
    if (!line.empty()) entries.push_back(line);
  }
  reader.Close();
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
