/*
 * Stores floats, number lists, sets and string lists as one text per key, on top of `ReadString`
 * and `WriteString`. Each writer has a reader that knows its separator, and floats are written so
 * that they read back as the same value. Number readers start from the defaults and replace only
 * what can be parsed, so a damaged or short entry costs no more than its own positions. The two
 * erasing methods work on the section list directly and therefore mark the file as modified
 * themselves.
 */
#include "foundation/files/settings_file.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

namespace {

// The non-empty runs of `text` between `separator`, blanks and control
// characters.
std::vector<std::string> SplitItems(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::string item;
  for (char c : text) {
    // Items hold no place of their own: "1,,2 3," gives "1", "2", "3", so a missing item moves the
    // later ones forward. The cast matters for bytes above 127, which as negative `char` values
    // would count as blanks.
    if (c == separator || static_cast<unsigned char>(c) <= 32) {
      if (!item.empty()) items.push_back(std::move(item));
      // A moved-from string has no certain content, so it is emptied before the next item.
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) items.push_back(std::move(item));
  return items;
}

// printf and to_chars write "1E+20", "1e-07"; the stored form is "1E20",
// "1E-7": upper-case "E", no plus, no leading zeros.
std::string TidyExponent(const std::string& text) {
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string::npos) return text;
  // For "1E-07" `digits` starts at the "-", steps over it and the "0" and stops at "7", giving
  // "1E-7". The last digit is kept even when it is 0, so "E+00" becomes "E0".
  std::size_t digits = e + 1;
  const bool negative = digits < text.size() && text[digits] == '-';
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  std::string out(text, 0, e);
  out += 'E';
  if (negative) out.push_back('-');
  out.append(text, digits, std::string::npos);
  return out;
}

// General form: up to 15 significant digits, exponent form ("1E20",
// "1.5E-7") for very large or small values; always ".". A value that 15
// digits do not hold exactly (1/3, the largest double) takes the shortest
// text that does, so that it reads back unchanged.
std::string GeneralText(double value) {
  const std::string text = TidyExponent(StrFormat("%.15G", value));
  double back = 0;
  // 0.1 passes as "0.1", while 1/3 gives "0.333333333333333", which reads back as another number.
  // NaN equals nothing, itself included, so it also goes on to the shortest form.
  if (TryStrToFloatAnySep(text, back, 0) && back == value) return text;
  return TidyExponent(FloatToShortest(value));
}

// The float form: fixed notation with 10 decimals where that reads back as
// the same value (1.5 as 1.5000000000), else the shortest exact text
// ("1e-12", "-1.7976931348623157e+308", "inf", "nan"), so that no value
// changes on its way through the file.
std::string FloatText(double value) {
  // False for NaN and the infinities too, which go straight to the shortest form. 1e-12 enters,
  // but ten decimals leave only zeros, so the comparison sends it on as well.
  if (std::fabs(value) < 1e15) {
    std::string text = FloatToFixed(0, 10, value);
    std::erase(text, ' ');
    double back = 0;
    if (StrToFloatCheck(text, back) && back == value) return text;
  }
  return FloatToShortest(value);
}

// The words the writer uses for the values without digits, in either letter
// case and with blanks around them.
bool ReadSpecialFloat(std::string_view text, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The longest words, "+INF" and "-INF", have four characters; longer text is a number or nothing
  // known.
  if (text.size() > 4) return false;
  const std::string word = UpperAscii(text);
  if (word == "INF" || word == "+INF")
    value = std::numeric_limits<double>::infinity();
  else if (word == "-INF")
    value = -std::numeric_limits<double>::infinity();
  else if (word == "NAN")
    value = std::numeric_limits<double>::quiet_NaN();
  else
    return false;
  return true;
}

template <typename T>
bool WriteIntegers(TSpecIniFile& ini, const std::string& section, const std::string& ident,
                   std::span<const T> values) {
  std::string text;
  // Each value is followed by a comma, the last too: {1, 2} gives "1,2,", and `SplitItems` makes
  // no item of the end. `std::to_string` takes the 8-bit values as `int`, so they come out as
  // digits, not as characters.
  for (T v : values) {
    text += std::to_string(v);
    text += ',';
  }
  return ini.WriteString(section, ident, text);
}

template <typename T>
void ReadIntegers(const TSpecIniFile& ini, const std::string& section, const std::string& ident,
                  std::span<const T> defaults, std::span<T> values) {
  // Positions beyond the defaults keep what the caller had in them. A stored list that is too
  // short leaves the defaults in the remaining positions, and surplus items are ignored.
  for (std::size_t i = 0; i < values.size() && i < defaults.size(); ++i) values[i] = defaults[i];
  const std::vector<std::string> items = SplitItems(ini.ReadString(section, ident, ""), ',');
  for (std::size_t i = 0; i < items.size() && i < values.size(); ++i) {
    std::int32_t v = 0;
    // An item that is no number leaves its position as it is. The cast below keeps the low bits:
    // 70000 in a 16-bit position becomes 70000 - 65536 = 4464.
    if (StrToIntCheck(items[i], v))
      values[i] = static_cast<T>(v);  // cut to the width of the position
  }
}

}  // namespace

bool TSpecIniFile::WriteFloat(const std::string& section, const std::string& ident, double value) {
  return WriteString(section, ident, FloatText(value));
}

double TSpecIniFile::ReadFloat(const std::string& section, const std::string& ident,
                               double default_value, double& value) const {
  // The whole text counts: a cut would change a long number's value.
  const std::string text = ReadString(section, ident, "");
  double parsed = 0;
  // `||` binds tighter than `?:`, so `parsed` is taken when either reader accepts the text. The
  // words are tried first, then the digits.
  value = ReadSpecialFloat(text, parsed) || StrToFloatCheck(text, parsed) ? parsed : default_value;
  return value;
}

double TSpecIniFile::ReadFloat(const std::string& section, const std::string& ident,
                               double default_value) const {
  // Only gives the other overload a place to write to; the result is the returned value.
  double value = default_value;
  return ReadFloat(section, ident, default_value, value);
}

bool TSpecIniFile::WriteDoubleArray(const std::string& section, const std::string& ident,
                                    std::span<const double> values) {
  std::string text;
  for (double v : values) {
    text += GeneralText(v);
    // With ";" between the items, a decimal comma inside a number does not split it.
    text += ';';
  }
  return WriteString(section, ident, text);
}

void TSpecIniFile::ReadDoubleArray(const std::string& section, const std::string& ident,
                                   std::span<const double> defaults,
                                   std::span<double> values) const {
  for (std::size_t i = 0; i < values.size() && i < defaults.size(); ++i) values[i] = defaults[i];
  const std::vector<std::string> items = SplitItems(ReadString(section, ident, ""), ';');
  for (std::size_t i = 0; i < items.size() && i < values.size(); ++i) {
    double v = 0;
    // `values[i]` is assigned only on success, so a bad item leaves the default copied above.
    if (ReadSpecialFloat(items[i], v) || TryStrToFloatAnySep(items[i], v, values[i])) values[i] = v;
  }
}

bool TSpecIniFile::WriteIntegerArray(const std::string& section, const std::string& ident,
                                     std::span<const std::int32_t> values) {
  return WriteIntegers(*this, section, ident, values);
}
void TSpecIniFile::ReadIntegerArray(const std::string& section, const std::string& ident,
                                    std::span<const std::int32_t> defaults,
                                    std::span<std::int32_t> values) const {
  ReadIntegers(*this, section, ident, defaults, values);
}
bool TSpecIniFile::WriteWordArray(const std::string& section, const std::string& ident,
                                  std::span<const std::uint16_t> values) {
  return WriteIntegers(*this, section, ident, values);
}
void TSpecIniFile::ReadWordArray(const std::string& section, const std::string& ident,
                                 std::span<const std::uint16_t> defaults,
                                 std::span<std::uint16_t> values) const {
  ReadIntegers(*this, section, ident, defaults, values);
}
bool TSpecIniFile::WriteBoolArray(const std::string& section, const std::string& ident,
                                  std::span<const std::uint8_t> values) {
  return WriteIntegers(*this, section, ident, values);
}
void TSpecIniFile::ReadBoolArray(const std::string& section, const std::string& ident,
                                 std::span<const std::uint8_t> defaults,
                                 std::span<std::uint8_t> values) const {
  ReadIntegers(*this, section, ident, defaults, values);
}

bool TSpecIniFile::WriteSet(const std::string& section, const std::string& ident,
                            const std::bitset<256>& value) {
  std::string text;
  for (int m = 0; m < 256; ++m)
    if (value.test(static_cast<std::size_t>(m))) text += std::to_string(m) + ",";
  // An empty text makes `ReadSet` take the default, so an empty set needs a mark of its own. {3,
  // 17} is stored as "3,17,".
  return WriteString(section, ident, text.empty() ? "*" : text);
}

void TSpecIniFile::ReadSet(const std::string& section, const std::string& ident,
                           const std::bitset<256>& default_value, std::bitset<256>& value) const {
  const std::string text = ReadString(section, ident, "");
  if (text.empty()) {
    value = default_value;
    return;
  }
  // From here the stored text alone decides; the default adds no members.
  value.reset();
  for (const std::string& item : SplitItems(text, ',')) {
    std::int32_t v = 0;
    // An item that is no number becomes 255, and 255 is not entered, which is how "*" reads as the
    // empty set. Other numbers keep their low eight bits: 258 sets member 2.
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

bool TSpecIniFile::WriteSet(const std::string& section, const std::string& ident,
                            const ObjectSet& value) {
  // Going through the bitset gives both set types the same stored text.
  return WriteSet(section, ident, BitsOf(value));
}

void TSpecIniFile::ReadSet(const std::string& section, const std::string& ident,
                           const ObjectSet& default_value, ObjectSet& value) const {
  std::bitset<256> bits;
  // The default is turned into bits before `value` is cleared, so the same object may be passed
  // for both.
  ReadSet(section, ident, BitsOf(default_value), bits);
  value.Clear();
  for (int m = 0; m < 256; ++m)
    if (bits.test(static_cast<std::size_t>(m))) value.Add(m);
}

bool TSpecIniFile::WriteStrings(const std::string& section, const std::string& ident,
                                const std::vector<std::string>& lines, char separator) {
  std::string text;
  // The separator stands before each line: {"a", "b"} with "|" gives "|a|b". A line that holds the
  // separator comes back as several, so the caller has to choose a character the lines do not use.
  for (const std::string& line : lines) {
    text += separator;
    text += line;
  }
  return WriteString(section, ident, text);
}

void TSpecIniFile::ReadStrings(const std::string& section, const std::string& ident,
                               std::vector<std::string>& lines, char separator) const {
  lines.clear();
  const std::string text = ReadString(section, ident, "");
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    // Empty pieces are dropped, among them the one before the leading separator, so empty lines do
    // not come back. An empty text gives no lines: `end` is 0 and the next `start` is 1, past the
    // size.
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

void TSpecIniFile::EraseAllSections() {
  bool any = false;
  // Asked before the list is cleared, as nothing could be found afterwards. Sections without lines
  // do not count as a change.
  for (const Section& s : Sections()) any = any || !s.lines.empty();
  Sections().clear();
  if (any) MarkModified();
}

void TSpecIniFile::EraseSectionsWithPrefix(const std::string& prefix) {
  for (Section& s : Sections()) {
    // Letter case counts, and an empty prefix matches every section with a header. Sections
    // already empty are passed over, so they do not mark the file as modified.
    if (!s.has_header || s.name.compare(0, prefix.size(), prefix) != 0 || s.lines.empty()) continue;
    // Only the lines go; the section stays in the list with its name.
    s.lines.clear();
    MarkModified();
  }
}

}  // namespace pendrel
