#pragma once
// Cutting, extending, searching and splitting texts. Texts are byte strings
// in code page 1251; every routine works on bytes, so Cyrillic letters pass
// through unchanged. A short string holds at most 255 bytes: the forms named
// ...Short cut their result there, the others are unbounded.
#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

inline constexpr std::size_t kShortStringMax = 255;

// The one helper that cuts a text to a short string's 255 bytes.
std::string CutToShort(std::string_view s);

// A set of byte values, used as delimiter set or deletion set.
class CharSet {
 public:
  CharSet() = default;
  CharSet(std::initializer_list<char> chars);
  // Every byte of the text belongs to the set.
  static CharSet Of(std::string_view chars);

  bool Contains(char c) const { return bits_.test(static_cast<unsigned char>(c)); }
  CharSet& Add(char c) {
    bits_.set(static_cast<unsigned char>(c));
    return *this;
  }

 private:
  std::bitset<256> bits_;
};

// Upper case of the Latin letters a..z only; every other byte unchanged.
std::string UpperAscii(std::string_view s);

std::string CharString(char c, std::size_t n);
std::string PadRight(std::string_view s, char c, std::size_t n);
std::string PadRightBlanks(std::string_view s, std::size_t n);
std::string PadLeft(std::string_view s, char c, std::size_t n);
// Remove the bytes below 33 (blanks and control characters).
std::string TrimLeftShort(std::string_view s);
std::string TrimRightShort(std::string_view s);
std::string TrimShort(std::string_view s);
std::string LeftShort(std::string_view s, std::size_t n);
// s when it has at most n bytes, else its first n - 2 bytes and "..".
std::string ShortenWithDots(std::string_view s, std::size_t n);
void DeleteLastChar(std::string& s);
std::string NonEmptyText(std::string_view s);

std::string DelBlanks(std::string_view s);
std::string DelCharShort(std::string_view s, char c);
std::string DelChar(std::string_view s, char c);
std::string DelCharSetShort(std::string_view s, const CharSet& set);
std::string DelCharSet(std::string_view s, const CharSet& set);

std::string ReplaceFirstShort(std::string_view old_text, std::string_view new_text,
                              std::string_view s);
std::string ReplaceFirst(std::string_view old_text, std::string_view new_text, std::string_view s);
// Replaces the first occurrence of old_text again and again on the whole
// result until none is left, so "ab" -> "b" turns "aab" into "b". It ends on
// every input: when a pass changes nothing, and after a bounded number of
// passes when the replacement makes the text grow or go round in a cycle
// (a replacement that contains old_text). An empty old_text changes nothing.
std::string ReplaceAllShort(std::string_view old_text, std::string_view new_text,
                            std::string_view s);
std::string ReplaceAll(std::string_view old_text, std::string_view new_text, std::string_view s);

// Ends a folder with "/" unless the text is empty or already ends in "/",
// "\" or ":".
std::string AddBackslash(std::string_view path);

// Codes 32..57 (blank to "9") and 65..90 ("A" to "Z").
bool IsPlainChar(char c);
bool AllPlainChars(std::string_view s);

// A word is a maximal run of bytes outside the delimiter set; words are
// numbered from 1.
int WordCount(std::string_view s, const CharSet& delims);
int WordCountShort(std::string_view s, const CharSet& delims);
int CountWords(std::string_view s, const CharSet& delims);
// The n-th word; empty when there are fewer words.
std::string ExtractWord(int n, std::string_view s, const CharSet& delims);
std::string ExtractWordShort(int n, std::string_view s, const CharSet& delims);
std::string GetWord(int n, std::string_view s, const CharSet& delims);
// Every word in order, in one pass (views into s): for reading all the words
// of a long text, where ExtractWord would scan from the start each time.
std::vector<std::string_view> SplitWords(std::string_view s, const CharSet& delims);
// 1-based index of the first byte of the n-th word; 0 when there is none.
int WordPosition(int n, std::string_view s, const CharSet& delims);
// Every field between the separators, empty ones included (unlike words), so
// a missing field keeps the later ones in their places: "a;;b" gives "a", "",
// "b"; the empty text gives one empty field. The views point into `s`.
std::vector<std::string_view> SplitFields(std::string_view s, char separator);

// Cyrillic texts of older DOS files (code page 866) to and from code page
// 1251. Box-drawing characters and the symbols without an image become blanks.
std::string DosToWinText(std::string_view s);
std::string WinToDosText(std::string_view s);

}  // namespace pendrel
