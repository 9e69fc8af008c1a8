#pragma once
// Finding a chart by its name in every chart-database file of a folder
// tree: the walk over the folders, the name matching and the search of one
// file, as the Find Record dialog runs them.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

// The chart-database files a scan lists, in this order within a folder.
inline constexpr std::array<const char*, 4> kChartFileMasks = {"*.QRN", "*.DDD", "*.KVX", "*.WDD"};

// The folder and the name with one "/" between them (none added when the
// folder already ends with one).
std::string JoinFolderAndName(std::string_view folder, std::string_view name);

// Appends the folder's chart files (full names) by the masks in order,
// matched without regard to case; `step` runs after each file.
void ScanChartFolder(const std::string& folder, std::vector<std::string>& files,
                     const std::function<void()>& step = {});
// The folder's own files, then those of each plain sub-folder in name
// order, depth first. Hidden folders (a name starting with ".") and folder
// links are not entered, nor are folders that cannot be read.
void ScanChartFolderTree(const std::string& folder, std::vector<std::string>& files,
                         const std::function<void()>& step = {});

enum RecordMatchMode : int {
  kMatchBeginning = 0,  // the name begins with the text
  kMatchFragment = 1,   // the text occurs anywhere in the name
};

struct TRecordQuery {
  std::string Text;
  int Mode = kMatchBeginning;
  // Off: both texts are upper-cased first, Cyrillic letters as well.
  bool CaseSensitive = false;
};

// An empty text matches no name.
bool RecordNameMatches(const TRecordQuery& query, std::string_view name);

// The names of the file's charts in file order, one for every chart the
// chart-file reader gives (row i is chart i); empty for a file of no chart
// kind or one that cannot be read.
std::vector<std::string> ChartFileNames(const std::string& file_name);
// True when a chart of the file matches (the reading stops at the first).
bool ChartFileHasMatch(const std::string& file_name, const TRecordQuery& query);
// The files, in their order, that hold a matching chart; `step` runs after
// each file.
std::vector<std::string> FindMatchingChartFiles(std::span<const std::string> files,
                                                const TRecordQuery& query,
                                                const std::function<void()>& step = {});
// The first row after `after` whose name matches; -1 when none does (the
// search does not wrap around).
int NextMatchingName(std::span<const std::string> names, int after, const TRecordQuery& query);

}  // namespace pendrel
