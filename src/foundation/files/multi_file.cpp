/*
 * Keeps several named texts in one file, in two layouts that share the name list. In the plain
 * layout the whole file is loaded into `names_` and `sections_`, matched by index, changed in
 * memory and written back whole. In the indexed layout the constructor reads just the directory
 * and leaves `source_` open; `OpenSection` then moves the stream to a section and
 * `ReadSectionLine` walks on from there. `current_` and `section_end_` tell the caller when to
 * stop, so a section has to be opened before its lines are read.
 */
#include "foundation/files/multi_file.h"

#include <cstdlib>
#include <istream>

#include "foundation/files/ini_file.h"
#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {

namespace {

// The existing file of that name in any letter case; empty when none.
std::string ExistingFile(const std::string& file_name) {
  if (file_name.empty()) return std::string();
  return platform::FindFileIgnoringCase(platform::NormalizeSlashes(file_name));
}

void AppendLine(std::string& bytes, std::string_view line) {
  bytes += line;
  bytes += "\r\n";
}

bool WriteLines(const std::string& file_name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) AppendLine(bytes, line);
  return platform::WriteFileAtomic(platform::NormalizeSlashes(file_name), bytes);
}

// Decodes pairs of hexadecimal digits (either case); an odd last character
// is ignored. False on any other character.
bool DecodeHexLine(std::string_view line, std::string& bytes) {
  // On false, `bytes` still holds the pairs decoded before the bad one, so a caller must drop it.
  // "4A6" gives the single byte 16 * 4 + 10 = 74: the loop needs two characters and leaves the
  // "6".
  bytes.clear();
  for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
    const std::string pair = UpperAscii(line.substr(i, 2));
    const int high = HexDigitValue(pair[0]);
    const int low = HexDigitValue(pair[1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(16 * high + low);
  }
  return true;
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\r\nb\n" gives "a" and "b": after the last LF `start` equals the size and the loop ends.
  // "\n" gives one empty line, an empty text none.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

TMultiFile::TMultiFile(const std::string& file_name) : file_name_(file_name) {
  ReadSections(file_name);
}

TMultiFile::TMultiFile(IndexedKind, const std::string& file_name, LineTransform unscramble)
    : file_name_(file_name), unscramble_(std::move(unscramble)) {
  const std::string found = ExistingFile(file_name);
  if (!found.empty()) source_.open(platform::NativePath(found), std::ios::binary);
  std::string stored;
  // Without a "[$" line this runs to the end of the file and leaves the stream in its failed
  // state, which `OpenSection` clears. A file that was not opened ends the loop at once.
  while (ReadStoredLine(stored)) {
    const std::string text = Unscrambled(stored);
    const std::size_t mark = text.find("[$");
    if (mark == 0) break;
    // The name is kept as stored, so each later use has to turn it back first. A line with "[$"
    // further in is passed over: it neither ends the directory nor enters it.
    if (mark == std::string::npos) names_.push_back(stored);
  }
  current_ = -1;
}

void TMultiFile::ClearSections() {
  names_.clear();
  sections_.clear();
}

void TMultiFile::ReadSections(const std::string& file_name) {
  ClearSections();
  file_name_ = file_name;
  current_ = -1;
  const std::string found = ExistingFile(file_name);
  std::string bytes;
  if (found.empty() || !platform::ReadFileBytes(found, bytes)) return;
  const std::vector<std::string> lines = SplitLines(bytes);
  bool in_sections = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == kMultiFileSeparator) {
      in_sections = true;
      // The separator that closes the last section is the file's last line and must not open
      // another. "A", "B", separator, "x", separator, "y", separator gives two names and the
      // sections {"x"} and {"y"}. As a line always follows when `in_sections` meets ordinary text,
      // `sections_.back()` exists there.
      if (i + 1 < lines.size()) sections_.emplace_back();
      continue;
    }
    if (in_sections)
      sections_.back().push_back(lines[i]);
    else
      names_.push_back(lines[i]);
  }
}

bool TMultiFile::WriteSections(const std::string& file_name) {
  file_name_ = file_name;
  std::string bytes;
  for (const std::string& name : names_) AppendLine(bytes, name);
  AppendLine(bytes, kMultiFileSeparator);
  for (const std::vector<std::string>& section : sections_) {
    for (const std::string& line : section)
      if (!line.empty()) AppendLine(bytes, line);
    AppendLine(bytes, kMultiFileSeparator);
  }
  return platform::WriteFileAtomic(platform::NormalizeSlashes(file_name), bytes);
}

bool TMultiFile::WriteIndexed(const std::string& file_name, const std::vector<std::string>& names,
                              const std::vector<std::vector<std::string>>& sections) {
  if (names.size() != sections.size()) return false;
  // `OpenSection` takes the line numbers as the second and third "@" words, so an "@" in a name
  // would shift them. A line break would move every line number after it.
  for (const std::string& name : names)
    if (name.empty() || name.find_first_of("@\r\n") != std::string::npos ||
        name.find("[$") != std::string::npos)
      return false;
  for (const std::vector<std::string>& section : sections)
    for (const std::string& line : section)
      if (line.find_first_of("\r\n") != std::string::npos) return false;
  // Line numbers count from 0 at the top: the directory, its end line, then
  // the sections one after another.
  std::size_t next = names.size() + 1;
  std::string bytes;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::size_t end = next + sections[k].size();
    AppendLine(bytes, names[k] + "@" + std::to_string(next) + "@" + std::to_string(end));
    next = end;
  }
  AppendLine(bytes, "[$SECTIONS]");
  for (const std::vector<std::string>& section : sections)
    for (const std::string& line : section) AppendLine(bytes, line);
  return platform::WriteFileAtomic(platform::NormalizeSlashes(file_name), bytes);
}

bool TMultiFile::ImportTextFile(const std::string& file_name, const std::string& section_name) {
  const std::string found = ExistingFile(file_name);
  std::string bytes;
  if (found.empty() || !platform::ReadFileBytes(found, bytes)) return false;
  std::vector<std::string> lines = SplitLines(bytes);
  if (lines.empty()) lines.emplace_back();
  // The new name and section belong together only if both lists had the same length before the
  // call.
  names_.push_back(section_name);
  sections_.push_back(std::move(lines));
  return true;
}

int TMultiFile::FindName(const std::string& section_name) const {
  // The first match wins; a later section of the same name cannot be reached by name.
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (SameTextIgnoringCase(names_[i], section_name)) return static_cast<int>(i);
  return -1;
}

bool TMultiFile::ExtractTextSection(const std::string& section_name, const std::string& file_name) {
  const int index = FindName(section_name);
  // The old target goes before the name is checked, so after a failed extraction no earlier file
  // is taken for the result.
  DeleteFileIfExists(platform::NormalizeSlashes(file_name));
  if (index < 0 || static_cast<std::size_t>(index) >= sections_.size()) return false;
  return WriteLines(file_name, sections_[static_cast<std::size_t>(index)]);
}

bool TMultiFile::ImportBinaryFile(const std::string& file_name, const std::string& section_name) {
  const std::string found = ExistingFile(file_name);
  std::string bytes;
  if (found.empty() || !platform::ReadFileBytes(found, bytes)) return false;
  std::string line;
  line.reserve(2 * bytes.size());
  // The cast keeps a byte such as 0xE9 at 233; where `char` is signed it would be negative.
  for (char c : bytes) line += ByteToHex(static_cast<unsigned char>(c));
  names_.push_back(section_name);
  sections_.push_back({std::move(line)});
  return true;
}

bool TMultiFile::ExtractBinarySection(const std::string& section_name,
                                      const std::string& file_name) {
  const int index = FindName(section_name);
  DeleteFileIfExists(platform::NormalizeSlashes(file_name));
  // A name without a section (a container cut short) has nothing to give.
  if (index < 0 || static_cast<std::size_t>(index) >= sections_.size()) return false;
  // An empty binary file is stored as an empty line, which writing drops:
  // a section without lines stands for no bytes.
  std::string_view line;
  if (!sections_[static_cast<std::size_t>(index)].empty())
    line = sections_[static_cast<std::size_t>(index)].front();
  std::string bytes;
  // Decoding is finished before anything is written, so a bad digit leaves no partial file.
  if (!DecodeHexLine(line, bytes)) return false;
  return platform::WriteFileAtomic(platform::NormalizeSlashes(file_name), bytes);
}

std::string TMultiFile::Unscrambled(std::string_view stored) const {
  return unscramble_ ? unscramble_(stored) : std::string(stored);
}

bool TMultiFile::ReadStoredLine(std::string& line) {
  line.clear();
  // `getline` still succeeds on a last line without a line end; the call after it returns false.
  if (!source_.is_open() || !std::getline(source_, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string TMultiFile::DirectoryName(int index) const {
  if (index < 0 || index >= DirectoryCount()) return std::string();
  return ExtractWord(1, Unscrambled(names_[static_cast<std::size_t>(index)]), CharSet{'@'});
}

bool TMultiFile::OpenSection(const std::string& name) {
  // Both counters at 0 make `EndOfSection` true, which is what a caller finds when the lookup
  // fails.
  current_ = 0;
  section_end_ = 0;
  // The "@" makes the whole name count: "Sun" does not match a line beginning "Sunday@".
  const std::string prefix = name + "@";
  for (const std::string& stored : names_) {
    const std::string text = Unscrambled(stored);
    if (text.compare(0, prefix.size(), prefix) != 0) continue;
    std::int32_t first = 0;
    std::int32_t end = 0;
    const CharSet at{'@'};
    if (!StrToIntVar(ExtractWord(2, text, at), first) ||
        !StrToIntVar(ExtractWord(3, text, at), end) || first < 0)
      return false;
    // An earlier read may have reached the end of the file, and `seekg` does nothing on a failed
    // stream.
    source_.clear();
    source_.seekg(0);
    std::string skipped;
    for (std::int32_t i = 0; i < first; ++i)
      if (!ReadStoredLine(skipped)) break;
    // Set even when the file ended during the skipping. `ReadSectionLine` then returns false while
    // `EndOfSection` may still be false, so a loop has to watch both.
    current_ = first;
    section_end_ = end;
    return true;
  }
  return false;
}

// The section's end is not checked here: past it the call goes on into the next section's lines,
// so callers ask `EndOfSection` first.
bool TMultiFile::ReadSectionLine(std::string& text) {
  std::string stored;
  // Only a line read counts: the counter never runs past the file, however
  // far a damaged directory placed the section.
  if (!ReadStoredLine(stored)) {
    text.clear();
    return false;
  }
  text = Unscrambled(stored);
  ++current_;
  return true;
}

bool TMultiFile::ReadSectionLineShort(std::string& text, int max_length) {
  const bool ok = ReadSectionLine(text);
  // A negative length is raised to 0 first, as the cast would turn it into a huge one. The stream
  // has moved past the whole line, so the part cut off is not given by the next call.
  text = CutToShort(LeftShort(text, static_cast<std::size_t>(max_length < 0 ? 0 : max_length)));
  return ok;
}

}  // namespace pendrel
