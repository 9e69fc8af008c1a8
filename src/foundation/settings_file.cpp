/*
 * Packs numbers, arrays, sets and lists of lines into the single text value of an ini key and
 * unpacks them again, through the class's own WriteString and ReadString. The integer, word and
 * bool arrays share one comma format in two templates, while doubles are split at semicolons.
 * Array readers lay down the defaults first and then overwrite the positions whose items parse, so
 * a short or damaged value still leaves a usable array. The two erase methods work on the section
 * list itself and call MarkModified only when lines are really lost.
 */
#include "foundation/settings_file.h"

#include <cstddef>

#include "foundation/number_text.h"

namespace pendrel {

namespace {

// The non-empty runs of `text` between `separator`, blanks and control
// characters.
std::vector<std::string> SplitItems(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::string item;
  for (char c : text) {
    // The cast matters where char is signed: bytes from 128 up would otherwise be negative and
    // count as blanks.
    if (c == separator || static_cast<unsigned char>(c) <= 32) {
      if (!item.empty()) items.push_back(std::move(item));
      // A moved-from string has no specified content, so it is emptied before the next item grows
      // in it.
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) items.push_back(std::move(item));
  return items;
}

// General form: up to 15 significant digits, exponent form ("1E20",
// "1.5E-7") for very large or small values; always ".".
std::string GeneralText(double value) {
  const std::string text = StrFormat("%.15G", value);
  const std::size_t e = text.find('E');
  if (e == std::string::npos) return text;
  // printf writes "1E+20" and "1E-07"; the plus and the leading zeros go.
  std::size_t digits = e + 1;
  const bool negative = digits < text.size() && text[digits] == '-';
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  // "1.5E-07" keeps "1.5E", gets its minus back and then "7", giving "1.5E-7". The loop above
  // stops before the last digit, so an exponent never ends up without one.
  std::string out(text, 0, e + 1);
  if (negative) out.push_back('-');
  out.append(text, digits, std::string::npos);
  return out;
}

template <typename T>
void WriteIntegers(TSpecIniFile& ini, const std::string& section, const std::string& ident,
                   std::span<const T> values) {
  std::string text;
  for (T v : values) {
    // to_string promotes bytes and words to int, so they come out as digits and not as characters.
    // The values 1, 2, 3 become "1,2,3,"; SplitItems drops the empty run after the last comma.
    text += std::to_string(v);
    text += ',';
  }
  ini.WriteString(section, ident, text);
}

template <typename T>
void ReadIntegers(const TSpecIniFile& ini, const std::string& section, const std::string& ident,
                  std::span<const T> defaults, std::span<T> values) {
  // Defaults go in first because the items below replace only what they can: positions beyond the
  // stored items, and those whose item is no number, keep them. Surplus items are ignored.
  for (std::size_t i = 0; i < values.size() && i < defaults.size(); ++i) values[i] = defaults[i];
  const std::vector<std::string> items = SplitItems(ini.ReadString(section, ident, ""), ',');
  for (std::size_t i = 0; i < items.size() && i < values.size(); ++i) {
    std::int32_t v = 0;
    // For a byte array a stored 300 becomes 44, that is 300 - 256.
    if (StrToIntCheck(items[i], v)) values[i] = static_cast<T>(v);  // cut to the width of the position
  }
}

}  // namespace

void TSpecIniFile::WriteFloat(const std::string& section, const std::string& ident, double value) {
  std::string text = FloatToFixed(0, 10, value);
  std::erase(text, ' ');
  WriteString(section, ident, text);
}

double TSpecIniFile::ReadFloat(const std::string& section, const std::string& ident, double default_value,
                               double& value) const {
  std::string text = ReadString(section, ident, "");
  // Only the first 255 characters take part in the parse.
  if (text.size() > 255) text.resize(255);
  double parsed = 0;
  // The result goes out both through the reference and as the return value. The default is a copy,
  // so a caller may pass the same variable as default and target, as the overload below does.
  value = StrToFloatCheck(text, parsed) ? parsed : default_value;
  return value;
}

double TSpecIniFile::ReadFloat(const std::string& section, const std::string& ident, double default_value) const {
  double value = default_value;
  return ReadFloat(section, ident, default_value, value);
}

void TSpecIniFile::WriteDoubleArray(const std::string& section, const std::string& ident,
                                    std::span<const double> values) {
  std::string text;
  for (double v : values) {
    // Up to 15 significant digits are kept, so a value read back may differ from the written one
    // in its last bits.
    text += GeneralText(v);
    text += ';';
  }
  WriteString(section, ident, text);
}

void TSpecIniFile::ReadDoubleArray(const std::string& section, const std::string& ident,
                                   std::span<const double> defaults, std::span<double> values) const {
  for (std::size_t i = 0; i < values.size() && i < defaults.size(); ++i) values[i] = defaults[i];
  const std::vector<std::string> items = SplitItems(ReadString(section, ident, ""), ';');
  for (std::size_t i = 0; i < items.size() && i < values.size(); ++i) {
    double v = 0;
    // SplitItems cuts here only at semicolons, blanks and control characters, so a comma inside an
    // item reaches the parser as part of the number.
    if (TryStrToFloatAnySep(items[i], v, values[i])) values[i] = v;
  }
}

void TSpecIniFile::WriteIntegerArray(const std::string& section, const std::string& ident,
                                     std::span<const std::int32_t> values) {
  WriteIntegers(*this, section, ident, values);
}
void TSpecIniFile::ReadIntegerArray(const std::string& section, const std::string& ident,
                                    std::span<const std::int32_t> defaults, std::span<std::int32_t> values) const {
  ReadIntegers(*this, section, ident, defaults, values);
}
void TSpecIniFile::WriteWordArray(const std::string& section, const std::string& ident,
                                  std::span<const std::uint16_t> values) {
  WriteIntegers(*this, section, ident, values);
}
void TSpecIniFile::ReadWordArray(const std::string& section, const std::string& ident,
                                 std::span<const std::uint16_t> defaults, std::span<std::uint16_t> values) const {
  ReadIntegers(*this, section, ident, defaults, values);
}
// The bytes are stored as plain numbers and not reduced to 0 and 1: a 2 is written as "2" and read
// back as 2.
void TSpecIniFile::WriteBoolArray(const std::string& section, const std::string& ident,
                                  std::span<const std::uint8_t> values) {
  WriteIntegers(*this, section, ident, values);
}
void TSpecIniFile::ReadBoolArray(const std::string& section, const std::string& ident,
                                 std::span<const std::uint8_t> defaults, std::span<std::uint8_t> values) const {
  ReadIntegers(*this, section, ident, defaults, values);
}

void TSpecIniFile::WriteSet(const std::string& section, const std::string& ident, const std::bitset<256>& value) {
  std::string text;
  for (int m = 0; m < 256; ++m)
    if (value.test(static_cast<std::size_t>(m))) text += std::to_string(m) + ",";
  // An empty text would make ReadSet take the default, so the empty set needs a visible sign. The
  // "*" is no number, so ReadSet skips it and ends with no members. The set of 1 and 5 is written
  // as "1,5,".
  WriteString(section, ident, text.empty() ? "*" : text);
}

void TSpecIniFile::ReadSet(const std::string& section, const std::string& ident,
                           const std::bitset<256>& default_value, std::bitset<256>& value) const {
  const std::string text = ReadString(section, ident, "");
  if (text.empty()) {
    value = default_value;
    return;
  }
  value.reset();
  for (const std::string& item : SplitItems(text, ',')) {
    std::int32_t v = 0;
    // Numbers are reduced to their low byte, so 257 means member 1. An item that is no number
    // stands as 255, and 255 is passed over.
    const unsigned member = StrToIntCheck(item, v) ? static_cast<unsigned>(v) & 0xFFu : 255u;
    if (member != 255) value.set(member);
  }
}

namespace {
std::bitset<256> BitsOf(const ObjectSet& set) {
  std::bitset<256> bits;
  for (int m = 0; m < 256; ++m)
    if (set.Contains(m)) bits.set(static_cast<std::size_t>(m));
  return bits;
}
}  // namespace

// Object sets go through the bitset form, so both kinds of set share one text format.
void TSpecIniFile::WriteSet(const std::string& section, const std::string& ident, const ObjectSet& value) {
  WriteSet(section, ident, BitsOf(value));
}

void TSpecIniFile::ReadSet(const std::string& section, const std::string& ident, const ObjectSet& default_value,
                           ObjectSet& value) const {
  std::bitset<256> bits;
  // The default is turned into bits before value is cleared, so both parameters may name the same
  // set.
  ReadSet(section, ident, BitsOf(default_value), bits);
  value.Clear();
  for (int m = 0; m < 256; ++m)
    if (bits.test(static_cast<std::size_t>(m))) value.Add(m);
}

void TSpecIniFile::WriteStrings(const std::string& section, const std::string& ident,
                                const std::vector<std::string>& lines, char separator) {
  std::string text;
  for (const std::string& line : lines) {
    // The separator stands before each line: "a" and "b" with '|' give "|a|b".
    text += separator;
    text += line;
  }
  WriteString(section, ident, text);
}

void TSpecIniFile::ReadStrings(const std::string& section, const std::string& ident, std::vector<std::string>& lines,
                               char separator) const {
  lines.clear();
  const std::string text = ReadString(section, ident, "");
  std::size_t start = 0;
  // Blanks inside a line survive here, unlike in SplitItems, and empty runs are dropped. "|a|bc"
  // gives nothing at 0, "a" at 1 and "bc" at 3; start then becomes 6, past the length of 5, which
  // ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

void TSpecIniFile::EraseAllSections() {
  bool any = false;
  // This has to be found out before the list is cleared. Sections without lines vanish without
  // marking the file modified.
  for (const Section& s : Sections()) any = any || !s.lines.empty();
  Sections().clear();
  if (any) MarkModified();
}

void TSpecIniFile::EraseSectionsWithPrefix(const std::string& prefix) {
  for (Section& s : Sections()) {
    // The comparison respects case, and an empty prefix matches every section that has a header.
    // Lines that stand under no header are never touched.
    if (!s.has_header || s.name.compare(0, prefix.size(), prefix) != 0 || s.lines.empty()) continue;
    // Only the lines go; the section's entry stays in the list, so the loop over it remains valid.
    s.lines.clear();
    MarkModified();
  }
}

}  // namespace pendrel
