/*
 * Lists chart files in a folder or its whole tree and searches them by chart name. The scans
 * append full file names to a list, FindMatchingChartFiles narrows such a list to the files with a
 * match, and ChartFileNames with NextMatchingName steps through the matches inside one file. File
 * reading goes through VisitCharts and name comparison through RecordNameMatches, so a file search
 * and a row search agree on what matches.
 */
#include "astrology/data_bank/record_search.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"

namespace pendrel {
namespace {

// The sub-folders a scan enters: real folders (no links), not hidden.
std::vector<std::string> PlainSubFolders(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  // With an error code the iterator does not throw; a folder that cannot be opened skips the loop
  // and gives an empty list.
  fs::directory_iterator it(platform::NativePath(folder), error), end;
  for (; !error && it != end; it.increment(error)) {
    // A separate code, so that one entry whose status cannot be read is passed over without ending
    // the loop.
    std::error_code status_error;
    // symlink_status does not follow links, so a linked folder is not a directory here and a link
    // back to a parent cannot make the recursion endless.
    if (it->symlink_status(status_error).type() != fs::file_type::directory) continue;
    const std::string name = platform::FromNativePath(it->path().filename().string());
    if (name.empty() || name.front() == '.') continue;
    names.push_back(name);
  }
  // Directory iteration has no guaranteed order; sorting keeps the scan order stable.
  std::sort(names.begin(), names.end());
  return names;
}

QString Folded(std::string_view text, bool case_sensitive) {
  const QString q = platform::ToQt(text);
  return case_sensitive ? q : q.toUpper();
}

// Every chart of the file in order, handed to `visit` until it returns
// false. False when the file is of no chart kind or cannot be read.
bool VisitCharts(const std::string& file_name,
                 const std::function<bool(const TChartDbRecord&)>& visit) {
  const int format = ChartFileFormat(file_name);
  if (format < 0) return false;
  TChartFile file;
  if (!file.Open(file_name, format)) return false;
  if (file.Count() > 0) {
    while (!file.Eof()) {
      TChartDbRecord record;
      // The read result is not tested, so every record reaches the visitor and row numbers stay
      // equal to chart positions.
      file.ReadNext(record);
      // Leaves the loop rather than the function, so that the file is still closed.
      if (!visit(record)) break;
    }
  }
  file.Close();
  return true;
}

}  // namespace

std::string JoinFolderAndName(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (!joined.empty() && joined.back() != '/') joined += '/';
  return joined + std::string(name);
}

void ScanChartFolder(const std::string& folder, std::vector<std::string>& files,
                     const std::function<void()>& step) {
  for (const char* mask : kChartFileMasks) {
    for (const std::string& name : platform::FindFiles(folder, mask)) {
      files.push_back(JoinFolderAndName(folder, name));
      if (step) step();
    }
  }
}

void ScanChartFolderTree(const std::string& folder, std::vector<std::string>& files,
                         const std::function<void()>& step) {
  // Runs once on entering each folder too, so the caller is also called in folders without chart
  // files.
  if (step) step();
  ScanChartFolder(folder, files, step);
  for (const std::string& sub : PlainSubFolders(folder))
    ScanChartFolderTree(JoinFolderAndName(folder, sub), files, step);
}

bool RecordNameMatches(const TRecordQuery& query, std::string_view name) {
  // Without this test an empty text would match, since every string contains the empty one.
  if (query.Text.empty()) return false;
  const QString text = Folded(query.Text, query.CaseSensitive);
  const QString folded = Folded(name, query.CaseSensitive);
  // Any mode other than kMatchFragment compares the beginning.
  return query.Mode == kMatchFragment ? folded.contains(text) : folded.startsWith(text);
}

std::vector<std::string> ChartFileNames(const std::string& file_name) {
  std::vector<std::string> names;
  VisitCharts(file_name, [&names](const TChartDbRecord& r) {
    names.push_back(r.Name);
    return true;
  });
  return names;
}

bool ChartFileHasMatch(const std::string& file_name, const TRecordQuery& query) {
  bool found = false;
  VisitCharts(file_name, [&](const TChartDbRecord& r) {
    found = RecordNameMatches(query, r.Name);
    // Returning false on a match ends the visit, so the rest of the file is not read.
    return !found;
  });
  return found;
}

std::vector<std::string> FindMatchingChartFiles(std::span<const std::string> files,
                                                const TRecordQuery& query,
                                                const std::function<void()>& step) {
  std::vector<std::string> found;
  for (const std::string& file : files) {
    // A file that cannot be read counts as one without a match.
    if (ChartFileHasMatch(file, query)) found.push_back(file);
    if (step) step();
  }
  return found;
}

int NextMatchingName(std::span<const std::string> names, int after, const TRecordQuery& query) {
  // An `after` of -1 starts at row 0 and 4 starts at row 5. Lower values are raised to 0 before
  // the cast, which would otherwise turn them into huge indexes.
  for (std::size_t i = static_cast<std::size_t>(std::max(after + 1, 0)); i < names.size(); ++i)
    if (RecordNameMatches(query, names[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace pendrel
