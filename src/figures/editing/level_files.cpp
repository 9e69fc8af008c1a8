/*
 * Converts level formulas between three forms: the figure's text with ";" after each, a list of
 * lines, and a level file with one formula a line. Reading drops comments and empty lines, so
 * writing a list back does not restore them.
 */
#include "figures/editing/level_files.h"

#include <algorithm>

#include "foundation/files/ini_file.h"
#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {

std::vector<std::string> SplitLevelFormulas(std::string_view text) {
  std::vector<std::string> formulas;
  for (std::string_view word : SplitFields(text, ';'))
    if (!word.empty()) formulas.emplace_back(word);
  return formulas;
}

std::string JoinLevelFormulas(const std::vector<std::string>& lines) {
  std::string text;
  // A line that itself holds ";" comes back from SplitLevelFormulas as several formulas.
  for (const std::string& line : lines) text += line + ";";
  return text;
}

bool ReadLevelFile(const std::string& file_name, std::vector<std::string>& formulas) {
  std::string bytes;
  if (!platform::ReadFileBytes(file_name, bytes)) return false;
  std::vector<std::string> read;
  for (std::string_view line : SplitFields(bytes, '\n')) {
    // Splitting at "\n" leaves the "\r" of a Windows line end, which would stick to the formula
    // and make blank lines look filled.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.find("//") != std::string_view::npos) continue;
    read.emplace_back(line);
  }
  // Replaces the caller's list; a readable file without formulas empties it.
  formulas = std::move(read);
  return true;
}

std::string LevelFileName(const std::string& chosen) {
  return ChangeFileExt(chosen, ".sr");
}

bool WriteLevelFile(const std::string& file_name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return platform::WriteFileAtomic(file_name, bytes);
}

void AddMissingFormulas(std::vector<std::string>& lines, const std::vector<std::string>& formulas) {
  for (const std::string& formula : formulas) {
    // Searches the growing list, so formulas A, b, B added to a line "a" append only b.
    const bool listed = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return SameTextIgnoringCase(line, formula);
    });
    if (!listed) lines.push_back(formula);
  }
}

}  // namespace pendrel
