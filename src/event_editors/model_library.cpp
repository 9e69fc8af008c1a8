/*
 * Finds model files on disk, reads their descriptive entries and prepares the copy in which a
 * chosen body replaces the placeholder. The prefix of a category from ReadModelCategories selects
 * its files in ListLibraryModels. The keys from ReadReplaceKeys are then what
 * PreparePlaceholderCopy needs to decide whether to replace anything. The listing and reading
 * functions return empty results for a missing folder or file; only PreparePlaceholderCopy writes,
 * and it reports failure with an empty optional.
 */
#include "event_editors/model_library.h"

#include <algorithm>
#include <filesystem>

#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {

namespace {

constexpr char kOptionsSection[] = "OPTIONS";
constexpr char kReplaceSection[] = "REPLACE";

bool FolderExists(const std::string& folder) {
  // With an error code argument, is_directory returns false on a failure instead of throwing.
  std::error_code error;
  return std::filesystem::is_directory(platform::NativePath(folder), error);
}

// The file's name without its folder.
std::string BareName(const std::string& path) {
  // Accepts both separators, so paths written in either style work on every platform.
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ModelLibraryFolder() {
  return ProgramFilePath("Events_Lib");
}

std::string DefaultModelFolder() {
  return ProgramFilePath("DYN");
}

std::vector<TModelCategory> ReadModelCategories(const std::string& index_file) {
  std::vector<TModelCategory> categories;
  if (platform::FindFileIgnoringCase(index_file).empty()) return categories;
  const TSpecIniFile ini(index_file);
  const std::string items = ini.ReadString(kOptionsSection, "ITEMS", "");
  const CharSet at{'@'};
  const CharSet caret{'^'};
  const int count = WordCount(items, at);
  // Words are counted from 1, hence the loop bounds. "A^First@B^Second" has two items, and each is
  // then split at its caret.
  for (int i = 1; i <= count; ++i) {
    const std::string item = ExtractWord(i, items, at);
    categories.push_back({ExtractWord(1, item, caret), ExtractWord(2, item, caret)});
  }
  return categories;
}

std::vector<TModelFile> ListModelFolder(const std::string& folder, const std::string& mask) {
  std::vector<TModelFile> files;
  if (!FolderExists(folder)) return files;
  const std::string base = AddBackslash(folder);
  for (const std::string& name : platform::FindFiles(folder, mask))
    files.push_back({base + name, name});
  return files;
}

// The cut is at the first dot, not at the extension: "A^Sun v1.2.lmd" shows as "Sun v1".
std::string LibraryModelShownName(const std::string& file_name) {
  return ExtractWord(1, ExtractWord(2, file_name, CharSet{'^'}), CharSet{'.'});
}

std::vector<TModelFile> ListLibraryModels(const std::string& folder, const std::string& mask,
                                          const std::string& prefix) {
  std::vector<TModelFile> models;
  if (!FolderExists(folder)) return models;
  // The caret belongs to the compared text; without it prefix "A" would also take the files of a
  // category "AB".
  const std::string start = UpperAscii(prefix) + "^";
  const std::string base = AddBackslash(folder);
  for (const std::string& name : platform::FindFiles(folder, mask)) {
    // Searching backwards from position 0 can match only at the start of the name. Both sides are
    // upper-cased for the test alone, and the entry keeps the name's own letter case.
    if (UpperAscii(name).rfind(start, 0) != 0) continue;
    models.push_back({base + name, LibraryModelShownName(name)});
  }
  return models;
}

std::vector<std::string> ReadReplaceKeys(const std::string& model_file, std::string& caption) {
  std::vector<std::string> keys;
  // Cleared before the early return, so a missing file can't leave the caption of an earlier model
  // behind.
  caption.clear();
  if (platform::FindFileIgnoringCase(model_file).empty()) return keys;
  const TSpecIniFile ini(model_file);
  ini.ReadSection(kReplaceSection, keys);
  caption = ini.ReadString(kReplaceSection, kPlaceholderCaptionKey, "");
  return keys;
}

std::string ReadModelDescription(const std::string& model_file) {
  if (platform::FindFileIgnoringCase(model_file).empty()) return "";
  const TSpecIniFile ini(model_file);
  std::string text = ini.ReadString(kOptionsSection, "USERNAME", "");
  // An empty "USERNAME" falls through to "Header" just like a missing one.
  if (text.empty()) text = ini.ReadString(kOptionsSection, "Header", "");
  return text;
}

std::string ModelDocumentFile(const std::string& model_file) {
  return ChangeFileExt(model_file, ".doc");
}

const std::vector<std::string>& PlaceholderBodies() {
  // The position in this list is the body number that PreparePlaceholderCopy writes into the copy,
  // so the order must not change.
  static const std::vector<std::string> bodies = {
      "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
  return bodies;
}

std::optional<std::string> PreparePlaceholderCopy(const std::string& model_file,
                                                  const std::vector<std::string>& replace_keys,
                                                  int body) {
  std::string bytes;
  const std::string source = platform::FindFileIgnoringCase(model_file);
  if (source.empty() || !platform::ReadFileBytes(source, bytes)) return std::nullopt;
  std::vector<std::string> lines = SplitLines(bytes);
  // The key is compared exactly, including letter case. Without it the copy is still made, only
  // with no replacement.
  const bool replace =
      std::find(replace_keys.begin(), replace_keys.end(), kPlaceholderKey) != replace_keys.end();
  if (replace) {
    const std::string number = std::to_string(body);
    // Works on every line of the file, whatever its section, so the key in "REPLACE" itself
    // becomes the number too. "@HEADER_OBJECT1" does not contain the placeholder, as its "@" is
    // followed by other letters.
    for (std::string& line : lines) line = ReplaceAll(kPlaceholderKey, number, line);
  }
  std::string text;
  // Every line, including the last, ends with CR LF in the copy, whatever line ends the model had.
  for (const std::string& line : lines) text += line + "\r\n";
  // Only the bare name is kept, so models of the same name from different folders share one copy
  // path. A caller should use the returned copy before preparing the next.
  const std::string copy = ProgramFilePath("Ini") + BareName(model_file);
  if (!platform::WriteFileAtomic(copy, text)) return std::nullopt;
  return copy;
}

}  // namespace pendrel
