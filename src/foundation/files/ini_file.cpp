#include "foundation/files/ini_file.h"

#include <cstddef>
#include <string_view>

#include "platform/os.h"

namespace pendrel {

namespace {

unsigned char FoldCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0) return static_cast<unsigned char>(c - 32);  // 1251 Cyrillic а..я
  if (c == 0xB8) return 0xA8;                                // ё
  return c;
}

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) < 33;
}

std::string Trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The key of a key line, or false for a line without "=".
bool KeyOf(const std::string& line, std::string& key) {
  std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = line.substr(0, eq);
  return true;
}

// The escape byte of stored values (DLE): CR, LF and DLE itself are stored
// as DLE followed by "r", "n" or DLE.
constexpr char kEscape = '\x10';

std::string EscapedValue(const std::string& value) {
  if (value.find_first_of("\r\n\x10") == std::string::npos) return value;
  std::string out;
  out.reserve(value.size() + 8);
  for (char c : value) {
    if (c == '\r' || c == '\n' || c == kEscape) {
      out += kEscape;
      out += c == '\r' ? 'r' : c == '\n' ? 'n' : kEscape;
    } else {
      out += c;
    }
  }
  return out;
}

// A DLE followed by anything but "r", "n" or DLE stays as it stands.
std::string UnescapedValue(std::string_view stored) {
  if (stored.find(kEscape) == std::string_view::npos) return std::string(stored);
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const char next = i + 1 < stored.size() ? stored[i + 1] : '\0';
    if (stored[i] == kEscape && (next == 'r' || next == 'n' || next == kEscape)) {
      out += next == 'r' ? '\r' : next == 'n' ? '\n' : kEscape;
      ++i;
    } else {
      out += stored[i];
    }
  }
  return out;
}

bool StorableSection(const std::string& name) {
  return name.find_first_of("\r\n") == std::string::npos;
}

bool StorableKey(const std::string& key) {
  if (key.find_first_of("\r\n=") != std::string::npos) return false;
  for (char c : key)
    if (!IsBlank(c)) return c != '[';
  return true;
}

bool ParseInteger(const std::string& text, std::int32_t& value) {
  const std::string t = Trimmed(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    i += 2;
    if (i == t.size() || t.size() - i > 8) return false;
    std::uint32_t bits = 0;
    for (; i < t.size(); ++i) {
      const char c = t[i];
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0) return false;
      bits = bits * 16 + static_cast<std::uint32_t>(digit);
    }
    if (negative) bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
  }
  if (i == t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

TBigIniFile::TBigIniFile(const std::string& file_name) {
  file_name_ = platform::NormalizeSlashes(file_name);
  const std::string found = platform::FindFileIgnoringCase(file_name_);
  if (!found.empty()) file_name_ = found;
  std::string bytes;
  if (platform::ReadFileBytes(file_name_, bytes)) Parse(bytes);
}

TBigIniFile::~TBigIniFile() {
  UpdateFile();
}

void TBigIniFile::Parse(const std::string& bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string t = Trimmed(line);
    if (t.empty()) continue;
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      sections_.push_back({t.substr(1, t.size() - 2), true, {}});
      continue;
    }
    if (sections_.empty()) sections_.push_back({"", false, {}});
    sections_.back().lines.push_back(line);
  }
}

const TBigIniFile::Section* TBigIniFile::FindSection(const std::string& name) const {
  for (const Section& s : sections_)
    if (s.has_header && SameTextIgnoringCase(s.name, name)) return &s;
  return nullptr;
}

TBigIniFile::Section* TBigIniFile::FindSection(const std::string& name) {
  return const_cast<Section*>(static_cast<const TBigIniFile*>(this)->FindSection(name));
}

std::string TBigIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& default_value) const {
  if (const Section* s = FindSection(section)) {
    std::string key;
    for (const std::string& line : s->lines)
      if (KeyOf(line, key) && SameTextIgnoringCase(key, ident))
        return UnescapedValue(std::string_view(line).substr(key.size() + 1));
  }
  return default_value;
}

bool TBigIniFile::WriteString(const std::string& section, const std::string& ident,
                              const std::string& raw_value) {
  if (!StorableSection(section) || !StorableKey(ident)) return false;
  const std::string value = EscapedValue(raw_value);
  Section* s = FindSection(section);
  if (!s) {
    sections_.push_back({section, true, {}});
    s = &sections_.back();
  }
  std::string key;
  for (std::string& line : s->lines) {
    if (KeyOf(line, key) && SameTextIgnoringCase(key, ident)) {
      // The key keeps the spelling it has in the file.
      if (line.compare(key.size() + 1, std::string::npos, value) != 0) {
        line = key + "=" + value;
        modified_ = true;
      }
      return true;
    }
  }
  s->lines.push_back(ident + "=" + value);
  modified_ = true;
  return true;
}

std::int32_t TBigIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                      std::int32_t default_value) const {
  std::int32_t value = 0;
  return ParseInteger(ReadString(section, ident, ""), value) ? value : default_value;
}

bool TBigIniFile::WriteInteger(const std::string& section, const std::string& ident,
                               std::int32_t value) {
  return WriteString(section, ident, std::to_string(value));
}

bool TBigIniFile::ReadBool(const std::string& section, const std::string& ident,
                           bool default_value) const {
  return ReadInteger(section, ident, default_value ? 1 : 0) != 0;
}

bool TBigIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  return WriteString(section, ident, value ? "1" : "0");
}

void TBigIniFile::EraseSection(const std::string& section) {
  // Every copy of a name the file holds twice: reading takes the first
  // copy, so a later one left behind would come back as the section.
  for (Section& s : sections_) {
    if (!s.has_header || s.lines.empty() || !SameTextIgnoringCase(s.name, section)) continue;
    s.lines.clear();
    modified_ = true;
  }
}

void TBigIniFile::ReadSection(const std::string& section, std::vector<std::string>& keys) const {
  keys.clear();
  std::string key;
  if (const Section* s = FindSection(section))
    for (const std::string& line : s->lines)
      if (KeyOf(line, key)) keys.push_back(key);
}

void TBigIniFile::ReadSections(std::vector<std::string>& names) const {
  names.clear();
  for (const Section& s : sections_)
    if (s.has_header && !s.lines.empty()) names.push_back(s.name);
}

void TBigIniFile::ReadSectionValues(const std::string& section,
                                    std::vector<std::string>& lines) const {
  lines.clear();
  std::string key;
  if (const Section* s = FindSection(section))
    for (const std::string& line : s->lines)
      if (KeyOf(line, key)) lines.push_back(line);
}

void TBigIniFile::GetStrings(std::vector<std::string>& lines) const {
  lines.clear();
  for (const Section& s : sections_) {
    if (s.lines.empty()) continue;
    if (s.has_header) lines.push_back("[" + s.name + "]");
    lines.insert(lines.end(), s.lines.begin(), s.lines.end());
    lines.emplace_back();
  }
}

std::string TBigIniFile::Text() const {
  std::vector<std::string> lines;
  GetStrings(lines);
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

void TBigIniFile::SetText(const std::string& bytes) {
  sections_.clear();
  Parse(bytes);
  modified_ = true;
}

bool TBigIniFile::UpdateFile() {
  if (!modified_) return true;
  if (file_name_.empty()) return false;
  if (!platform::WriteFileAtomic(file_name_, Text())) return false;
  modified_ = false;
  return true;
}

}  // namespace pendrel
