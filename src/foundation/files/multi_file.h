#pragma once
// Several named texts kept in one text file.
//
// Plain kind (multi-part documents such as task files and worksheets): the
// file holds a block of section names, one per line, then the sections in
// the same order, each closed by the separator line. Names and sections are
// paired by position only. A section can carry a whole binary file as one
// line of upper-case hexadecimal digit pairs.
//
// Indexed kind (large read-only data files read section by section without
// loading them): every line is stored passed through a line transform (a
// scrambler) and is turned back by the inverse transform given here. The
// file begins with directory lines "name@first@end" (line numbers counted
// from 0 at the top of the file, end excluded) and the directory ends at the
// first line that begins with "[$".
//
// Texts are 1251 byte strings as the file holds them; lines are written with
// "\r\n" and read with "\r\n" or "\n".
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

// The lines of a text: split at "\n", a "\r" before it dropped; a last line
// without a line end counts, a final line end opens no further line.
std::vector<std::string> SplitLines(const std::string& bytes);

// The 40-character line that closes the name block and every section.
inline constexpr char kMultiFileSeparator[] = "-*--------*------*--*-------*---*-*---*-";

class TMultiFile {
 public:
  // Turns a stored line of an indexed file back into its text.
  using LineTransform = std::function<std::string(std::string_view)>;
  struct IndexedKind {};

  // Plain kind: reads `file_name` when it exists (see ReadSections).
  explicit TMultiFile(const std::string& file_name);
  // Indexed kind: opens `file_name` for reading while the object lives and
  // reads its directory. `unscramble` is applied to every stored line; an
  // empty transform stands for the identity. A missing file gives an empty
  // directory.
  TMultiFile(IndexedKind, const std::string& file_name, LineTransform unscramble = {});
  TMultiFile(const TMultiFile&) = delete;
  TMultiFile& operator=(const TMultiFile&) = delete;

  const std::string& FileName() const { return file_name_; }
  // Plain kind: the section names in section order. Indexed kind: the
  // directory lines as stored (still scrambled).
  std::vector<std::string>& Names() { return names_; }
  const std::vector<std::string>& Names() const { return names_; }
  // Plain kind: the sections' lines, section k belonging to Names()[k].
  std::vector<std::vector<std::string>>& Sections() { return sections_; }
  const std::vector<std::vector<std::string>>& Sections() const { return sections_; }
  // -1 after creation; indexed kind: the number of the next line to be read.
  std::int32_t Current() const { return current_; }
  // Indexed kind: the line number at which the open section ends.
  std::int32_t SectionEnd() const { return section_end_; }

  // --- plain kind ---

  // Empties the object and reads `file_name`: lines up to the first
  // separator are names; every separator starts a new section unless the
  // file ends right after it; other lines go to the current section. A
  // missing file, an empty name or a file without separators leaves what
  // was read (nothing, or names only).
  void ReadSections(const std::string& file_name);
  // Writes every name (empty ones too), the separator, then each section's
  // non-empty lines followed by the separator. Empty lines inside sections
  // are not written, so they are lost on reading back. The file is replaced
  // safely; false when it could not be written (a read-only file is
  // refused).
  bool WriteSections(const std::string& file_name);
  void ClearSections();

  // Appends a section named `section_name` holding the lines of the text
  // file (an empty file gives one empty line). False when the file does not
  // exist.
  bool ImportTextFile(const std::string& file_name, const std::string& section_name);
  // Deletes `file_name` when it exists, then writes every line of the first
  // section whose name matches `section_name` (letter case ignored), empty
  // lines included. False when there is no such section or the file could
  // not be written.
  bool ExtractTextSection(const std::string& section_name, const std::string& file_name);
  // Appends a section of one line: the file's bytes in order, two upper-case
  // hexadecimal digits each. False when the file does not exist.
  bool ImportBinaryFile(const std::string& file_name, const std::string& section_name);
  // Deletes `file_name` when it exists, then decodes the first line of the
  // named section (pairs of hexadecimal digits of either case; an odd last
  // character is ignored) and writes the bytes. False, with nothing written,
  // when there is no such name or no section at its place, a pair holds any
  // other character, or the file could not be written.
  bool ExtractBinarySection(const std::string& section_name, const std::string& file_name);

  // --- indexed kind ---

  int DirectoryCount() const { return static_cast<int>(names_.size()); }
  // The section name of directory line `index` (its first "@"-separated
  // word); empty for an index outside the directory.
  std::string DirectoryName(int index) const;
  // Positions the file at the first line of the section whose directory
  // line begins with `name` + "@" (letter case counting). False, with an
  // empty open section, when there is no such entry or its line numbers are
  // no numbers.
  bool OpenSection(const std::string& name);
  // The next line of the file, turned back; Current() += 1. False (and an
  // empty text) at the end of the file, where Current() stays.
  bool ReadSectionLine(std::string& text);
  // The same cut to `max_length` and to 255 characters.
  bool ReadSectionLineShort(std::string& text, int max_length);
  bool EndOfSection() const { return current_ >= section_end_; }

  // Writes `names` and `sections` (paired by position) as an indexed file
  // with the identity transform: the directory, the line "[$SECTIONS]"
  // that ends it, then every section's lines, empty ones included. The file
  // is replaced safely; false when the counts differ, a name holds "@" or
  // a line break, a line starts the directory's end early ("[$" in a
  // name), or the file could not be written.
  static bool WriteIndexed(const std::string& file_name, const std::vector<std::string>& names,
                           const std::vector<std::vector<std::string>>& sections);

 private:
  // The index of the first name matching case-insensitively, or -1.
  int FindName(const std::string& section_name) const;
  std::string Unscrambled(std::string_view stored) const;
  bool ReadStoredLine(std::string& line);

  std::string file_name_;
  std::ifstream source_;
  LineTransform unscramble_;
  std::vector<std::string> names_;
  std::vector<std::vector<std::string>> sections_;
  std::int32_t current_ = -1;
  std::int32_t section_end_ = 0;
};

}  // namespace pendrel
