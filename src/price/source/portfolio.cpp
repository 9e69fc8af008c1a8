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
  auto& entries = PortfolioEntries();
  entries.clear();
  TLineReader reader;
  reader.Open(ProgramFilePath("") + kPortfolioFileName);
  std::string line;
  while (!reader.Eof()) {
    reader.ReadLine(line, 255);
    if (!line.empty()) entries.push_back(line);
  }
  reader.Close();
}

bool SavePortfolio() {
  std::string bytes;
  for (const auto& line : PortfolioEntries()) bytes += line + "\r\n";
  return platform::WriteFileAtomic(ProgramFilePath("") + kPortfolioFileName, bytes);
}

}  // namespace pendrel
