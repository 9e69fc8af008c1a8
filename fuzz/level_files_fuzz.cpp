// Level files ("*.sr") of the advanced support and resistance figure: the
// input is read as a level file. No formula read may be empty or hold a
// comment or a line break; the formulas written and read again come back
// as they were; and the figure's text made of them splits into words that
// are all among them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "figures/editing/level_files.h"
#include "foundation/files/ini_file.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = pendrel::fuzz::TempFolder() + "levels.sr";
  pendrel::fuzz::WriteTempFile(file, pendrel::fuzz::Bytes(data, size));
  std::vector<std::string> formulas;
  Check(pendrel::ReadLevelFile(file, formulas), "a written level file could not be read");
  for (const std::string& f : formulas) {
    Check(!f.empty() && f.find("//") == std::string::npos, "an empty or commented formula");
    Check(f.find('\n') == std::string::npos, "a formula holds a line break");
  }

  Check(pendrel::WriteLevelFile(file, formulas), "the level file could not be written");
  std::vector<std::string> back;
  Check(pendrel::ReadLevelFile(file, back) && back == formulas,
        "the formulas read back are others");

  const std::string text = pendrel::JoinLevelFormulas(formulas);
  const std::vector<std::string> words = pendrel::SplitLevelFormulas(text);
  for (const std::string& word : words) {
    Check(!word.empty() && word.find(';') == std::string::npos, "an empty word or one with ';'");
    Check(std::any_of(formulas.begin(), formulas.end(),
                      [&](const std::string& f) { return f.find(word) != std::string::npos; }),
          "a word that is in no formula");
  }

  std::vector<std::string> lines = words;
  pendrel::AddMissingFormulas(lines, formulas);
  Check(lines.size() >= words.size(), "lines lost on adding");
  for (const std::string& f : formulas)
    Check(std::any_of(
              lines.begin(), lines.end(),
              [&](const std::string& line) { return pendrel::SameTextIgnoringCase(line, f); }),
          "a formula missing after adding");
  return 0;
}
