#pragma once
// A settings file of named sections holding "key=value" lines: read whole
// when the object is created, changed in memory, and written back (only when
// something changed) when it is destroyed or UpdateFile is called.
//
// Texts are 1251 byte strings as the file holds them. Section names and keys
// are compared without regard to letter case (Latin and Cyrillic). Lines that
// are not key lines are kept as they are; empty lines are dropped on reading
// and one is written after each section. Lines end with "\r\n" when written
// and with "\r\n" or "\n" when read.
//
// Every write reads back equal. A value's CR, LF and the escape byte DLE
// (0x10) are stored as DLE "r", DLE "n" and DLE DLE, so a value stays on its
// line; plain text files never hold DLE, so existing files read as before.
// A key or section name that a line cannot hold is refused.
#include <cstdint>
#include <string>
#include <vector>

namespace pendrel {

class TBigIniFile {
 public:
  // Reads `file_name` when it exists; the name is found whatever the case of
  // its letters. A missing file reads as an empty one.
  explicit TBigIniFile(const std::string& file_name);
  // Writes the file back when something changed (see UpdateFile).
  virtual ~TBigIniFile();
  TBigIniFile(const TBigIniFile&) = delete;
  TBigIniFile& operator=(const TBigIniFile&) = delete;

  const std::string& FileName() const { return file_name_; }
  // True when the text in memory differs from the file as read or last
  // written.
  bool Modified() const { return modified_; }

  // The value of the first line of `ident` in `section`; `default_value`
  // when there is none.
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& default_value) const;
  // Replaces the first line of `ident` in `section`, or appends one at the
  // end of the section; a new section is appended at the end of the file.
  // False, and nothing written, for a section name holding CR or LF, or a
  // key holding CR, LF or "=" or whose first non-blank character is "["
  // (such a line would read back as a header or another key).
  bool WriteString(const std::string& section, const std::string& ident, const std::string& value);
  // Decimal, or hexadecimal after "0x" (up to 8 digits, read as the 32-bit
  // pattern), blanks around it allowed; `default_value` when the key is missing or its text is
  // no number of that range.
  std::int32_t ReadInteger(const std::string& section, const std::string& ident,
                           std::int32_t default_value) const;
  bool WriteInteger(const std::string& section, const std::string& ident, std::int32_t value);
  // Any integer other than 0 is true.
  bool ReadBool(const std::string& section, const std::string& ident, bool default_value) const;
  // "1" or "0".
  bool WriteBool(const std::string& section, const std::string& ident, bool value);

  // Removes every line of `section`, in every copy of its name the file
  // holds; a section without lines is not written.
  void EraseSection(const std::string& section);

  // The keys of the key lines of `section`, in order.
  void ReadSection(const std::string& section, std::vector<std::string>& keys) const;
  // The names of the sections that hold at least one line.
  void ReadSections(std::vector<std::string>& names) const;
  // The key lines ("key=value") of `section`, in order.
  void ReadSectionValues(const std::string& section, std::vector<std::string>& lines) const;
  // Every line of the file as it would be written.
  void GetStrings(std::vector<std::string>& lines) const;

  // Writes the file when something changed, through a temporary file that
  // replaces the old one (its mode kept; a read-only file is refused). True
  // when the file now holds the text in memory. An object made on an empty
  // file name lives in memory alone: it never writes (false when changed).
  bool UpdateFile();

  // The whole text as UpdateFile would write it, and its reverse: the
  // contents replaced by the parsed text (as if read from a file), which
  // counts as a change. With an empty file name these keep a file's text in
  // memory for callers that store it in another form.
  std::string Text() const;
  void SetText(const std::string& bytes);

 protected:
  struct Section {
    std::string name;
    bool has_header = true;  // false for lines before the first header
    std::vector<std::string> lines;
  };
  std::vector<Section>& Sections() { return sections_; }
  void MarkModified() { modified_ = true; }

 private:
  const Section* FindSection(const std::string& name) const;
  Section* FindSection(const std::string& name);
  void Parse(const std::string& bytes);

  std::string file_name_;
  std::vector<Section> sections_;
  bool modified_ = false;
};

// Letter case ignored for Latin and 1251 Cyrillic letters.
bool SameTextIgnoringCase(const std::string& a, const std::string& b);

}  // namespace pendrel
