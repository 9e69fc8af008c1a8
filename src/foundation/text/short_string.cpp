#include "foundation/text/short_string.h"

#include <algorithm>
#include <array>

#include "platform/text_codec.h"

namespace pendrel {

std::string CutToShort(std::string_view s) {
  return std::string(s.substr(0, std::min(s.size(), kShortStringMax)));
}

CharSet::CharSet(std::initializer_list<char> chars) {
  for (char c : chars) Add(c);
}

CharSet CharSet::Of(std::string_view chars) {
  CharSet set;
  for (char c : chars) set.Add(c);
  return set;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string CharString(char c, std::size_t n) {
  return std::string(n, c);
}

std::string PadRight(std::string_view s, char c, std::size_t n) {
  std::string out(s);
  if (out.size() < n) out.append(n - out.size(), c);
  return out;
}

std::string PadRightBlanks(std::string_view s, std::size_t n) {
  return PadRight(s, ' ', n);
}

std::string PadLeft(std::string_view s, char c, std::size_t n) {
  if (s.size() >= n) return std::string(s);
  return std::string(n - s.size(), c) + std::string(s);
}

namespace {

bool IsTrimmed(char c) {
  return static_cast<unsigned char>(c) < 33;
}

}  // namespace

std::string TrimLeftShort(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsTrimmed(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string TrimRightShort(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && IsTrimmed(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string TrimShort(std::string_view s) {
  return TrimLeftShort(TrimRightShort(s));
}

std::string LeftShort(std::string_view s, std::size_t n) {
  return std::string(s.substr(0, std::min(n, s.size())));
}

std::string ShortenWithDots(std::string_view s, std::size_t n) {
  if (s.size() <= n) return std::string(s);
  return std::string(s.substr(0, n >= 2 ? n - 2 : 0)) + "..";
}

void DeleteLastChar(std::string& s) {
  if (!s.empty()) s.pop_back();
}

std::string NonEmptyText(std::string_view s) {
  return s.empty() ? std::string(" ") : std::string(s);
}

std::string DelCharSet(std::string_view s, const CharSet& set) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (!set.Contains(c)) out += c;
  return out;
}

std::string DelCharSetShort(std::string_view s, const CharSet& set) {
  return CutToShort(DelCharSet(s, set));
}

std::string DelChar(std::string_view s, char c) {
  return DelCharSet(s, CharSet{c});
}
std::string DelCharShort(std::string_view s, char c) {
  return CutToShort(DelChar(s, c));
}
std::string DelBlanks(std::string_view s) {
  return DelChar(s, ' ');
}

std::string ReplaceFirst(std::string_view old_text, std::string_view new_text, std::string_view s) {
  std::string out(s);
  if (old_text.empty()) return out;
  const std::size_t pos = out.find(old_text);
  if (pos != std::string::npos) out.replace(pos, old_text.size(), new_text);
  return out;
}

std::string ReplaceFirstShort(std::string_view old_text, std::string_view new_text,
                              std::string_view s) {
  return CutToShort(ReplaceFirst(old_text, new_text, s));
}

namespace {

// A replacement no longer than what it replaces ends by itself (shrinking)
// or may only wander round a finite set of texts (same length); a longer one
// ends when the occurrences run out, which takes at most a few passes per
// byte of the text. Beyond these bounds the loop could only go on for ever.
std::size_t PassBound(std::size_t old_size, std::size_t new_size, std::size_t text_size) {
  constexpr std::size_t kCap = std::size_t{1} << 20;
  const std::size_t n = text_size + 1;
  if (new_size < old_size) return kCap;
  if (new_size == old_size) return std::min(kCap, n * n);
  return std::min(kCap, 2 * n + 2);
}

std::string ReplaceAllCapped(std::string_view old_text, std::string_view new_text,
                             std::string_view s, std::size_t cap) {
  std::string text(s.substr(0, std::min(s.size(), cap)));
  if (old_text.empty()) return text;
  const std::size_t bound = PassBound(old_text.size(), new_text.size(), text.size());
  for (std::size_t pass = 0; pass < bound; ++pass) {
    const std::size_t pos = text.find(old_text);
    if (pos == std::string::npos) break;
    std::string next = text;
    next.replace(pos, old_text.size(), new_text);
    if (next.size() > cap) next.resize(cap);
    if (next == text) break;
    text = std::move(next);
  }
  return text;
}

}  // namespace

std::string ReplaceAll(std::string_view old_text, std::string_view new_text, std::string_view s) {
  return ReplaceAllCapped(old_text, new_text, s, std::string::npos);
}

std::string ReplaceAllShort(std::string_view old_text, std::string_view new_text,
                            std::string_view s) {
  return ReplaceAllCapped(old_text, new_text, s, kShortStringMax);
}

std::string AddBackslash(std::string_view path) {
  if (path.empty()) return std::string();
  const char last = path.back();
  if (last == '/' || last == '\\' || last == ':') return std::string(path);
  return std::string(path) + "/";
}

bool IsPlainChar(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return (b >= 32 && b <= 57) || (b >= 65 && b <= 90);
}

bool AllPlainChars(std::string_view s) {
  return std::all_of(s.begin(), s.end(), IsPlainChar);
}

namespace {

// The next word at or after `i`, as a view; empty when there is none. `i`
// moves past it.
std::string_view NextWord(std::string_view s, const CharSet& delims, std::size_t& i) {
  while (i < s.size() && delims.Contains(s[i])) ++i;
  const std::size_t start = i;
  while (i < s.size() && !delims.Contains(s[i])) ++i;
  return s.substr(start, i - start);
}

// Start (0-based) and length of the n-th word; start = npos when missing.
std::pair<std::size_t, std::size_t> FindWord(int n, std::string_view s, const CharSet& delims) {
  int count = 0;
  std::size_t i = 0;
  for (std::string_view word = NextWord(s, delims, i); !word.empty(); word = NextWord(s, delims, i))
    if (++count == n) return {i - word.size(), word.size()};
  return {std::string_view::npos, 0};
}

}  // namespace

int WordCount(std::string_view s, const CharSet& delims) {
  int count = 0;
  std::size_t i = 0;
  while (!NextWord(s, delims, i).empty()) ++count;
  return count;
}

int WordCountShort(std::string_view s, const CharSet& delims) {
  return WordCount(s, delims);
}
int CountWords(std::string_view s, const CharSet& delims) {
  return WordCount(s, delims);
}

std::string ExtractWord(int n, std::string_view s, const CharSet& delims) {
  const auto [start, length] = FindWord(n, s, delims);
  if (start == std::string_view::npos) return std::string();
  return std::string(s.substr(start, length));
}

std::string ExtractWordShort(int n, std::string_view s, const CharSet& delims) {
  return CutToShort(ExtractWord(n, s, delims));
}

std::string GetWord(int n, std::string_view s, const CharSet& delims) {
  return ExtractWord(n, s, delims);
}

std::vector<std::string_view> SplitWords(std::string_view s, const CharSet& delims) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  for (std::string_view word = NextWord(s, delims, i); !word.empty(); word = NextWord(s, delims, i))
    words.push_back(word);
  return words;
}

int WordPosition(int n, std::string_view s, const CharSet& delims) {
  const auto found = FindWord(n, s, delims);
  return found.first == std::string_view::npos ? 0 : static_cast<int>(found.first) + 1;
}

std::vector<std::string_view> SplitFields(std::string_view s, char separator) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = s.find(separator, start);
    if (end == std::string_view::npos) {
      fields.push_back(s.substr(start));
      return fields;
    }
    fields.push_back(s.substr(start, end - start));
    start = end + 1;
  }
}

namespace {

using ByteTable = std::array<unsigned char, 256>;

ByteTable BuildDosToWin() {
  ByteTable t{};
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    t[b] = static_cast<unsigned char>(platform::Cp866ToCp1251(one)[0]);
  }
  for (int b = 0xB0; b <= 0xDF; ++b) t[b] = ' ';
  t[0xF0] = 0xA1;
  t[0xF1] = 0xBF;
  t[0xF2] = 0xAB;
  t[0xF3] = 0xBB;
  t[0xF4] = t[0xF5] = '"';
  t[0xF6] = t[0xF7] = t[0xFB] = t[0xFC] = t[0xFF] = ' ';
  t[0xF9] = t[0xFE] = 0xB7;
  return t;
}

ByteTable BuildWinToDos() {
  ByteTable t{};
  for (int b = 0; b < 0x80; ++b) t[b] = static_cast<unsigned char>(b);
  for (int b = 0x80; b < 0xC0; ++b) t[b] = ' ';
  for (int b = 0xC0; b < 0x100; ++b) {
    const std::string one(1, static_cast<char>(b));
    t[b] = static_cast<unsigned char>(platform::Cp1251ToCp866(one)[0]);
  }
  t[0xA1] = 0xF0;
  t[0xA4] = 0xFD;
  t[0xAB] = 0xF2;
  t[0xB0] = 0xF8;
  t[0xB7] = 0xF9;
  t[0xBB] = 0xF3;
  t[0xBF] = 0xF1;
  return t;
}

std::string MapBytes(std::string_view s, const ByteTable& table) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace

std::string DosToWinText(std::string_view s) {
  static const ByteTable table = BuildDosToWin();
  return MapBytes(s, table);
}

std::string WinToDosText(std::string_view s) {
  static const ByteTable table = BuildWinToDos();
  return MapBytes(s, table);
}

}  // namespace pendrel
