#pragma once
// The text exports of the ZezudUvovuv Document Designer's result list: the
// printed list, the text file of one item (its first run of five blanks
// turned into a tab) and the text file of all items, each line cut to 255
// characters. Text files end each line with CR LF and are written safely.
#include <string>
#include <vector>

namespace pendrel {

// Each line cut to 255 characters.
std::vector<std::string> ListLinesCut(const std::vector<std::string>& lines);
// Each line with its first run of five blanks replaced by a tab, then cut
// to 255 characters; a line without such a run stays as it is.
std::vector<std::string> TabbedListLines(const std::vector<std::string>& lines);
// Each line followed by CR LF, replacing the file safely; false when it
// could not be written.
bool SaveTextLines(const std::string& file_name, const std::vector<std::string>& lines);

}  // namespace pendrel
