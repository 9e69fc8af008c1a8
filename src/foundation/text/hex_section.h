#pragma once
// A byte block kept inside the lines of a settings file: a start mark
// "*NAME_BEGINS*", the bytes as groups "#" + two upper-case hexadecimal
// digits, and an end mark "*NAME_ENDS*", in lines of about 50 characters
// broken only between groups.
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

// Clears lines and writes the section into it.
void WriteHexSection(std::string_view data, std::vector<std::string>& lines, std::string_view name);
// Data is empty when a mark is missing or any group is malformed.
void ReadHexSection(const std::vector<std::string>& lines, std::string& data,
                    std::string_view name);

}  // namespace pendrel
