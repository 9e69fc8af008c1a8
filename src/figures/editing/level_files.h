#pragma once
// The level formulas of an advanced support and resistance figure as the
// Charting Tool window edits them: one formula a line in its memo, each
// followed by ";" in the figure, and level files (*.sr) of one formula a
// line.
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

// The formulas of the figure's text: its non-empty words between ";".
std::vector<std::string> SplitLevelFormulas(std::string_view text);
// Each line followed by ";", in order; no lines give the empty text.
std::string JoinLevelFormulas(const std::vector<std::string>& lines);

// The formulas of a level file: its lines without the empty ones and
// without any that holds "//" (a comment, whatever stands before it).
// False, leaving `formulas` as it was, when the file cannot be read.
bool ReadLevelFile(const std::string& file_name, std::vector<std::string>& formulas);
// The name a level file is written under: the chosen one with ".sr" as its
// extension.
std::string LevelFileName(const std::string& chosen);
// One line each, ended by "\r\n", written safely (an old file stays whole
// when the write fails). False when it cannot be written.
bool WriteLevelFile(const std::string& file_name, const std::vector<std::string>& lines);

// Appends each formula that is not yet one of the lines (letter case
// ignored), also skipping repeats within `formulas`.
void AddMissingFormulas(std::vector<std::string>& lines, const std::vector<std::string>& formulas);

}  // namespace pendrel
