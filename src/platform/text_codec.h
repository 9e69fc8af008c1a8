#pragma once
// Texts inside the system are byte strings in code page 1251, as the files
// hold them. These are the code-page tables and the conversions that need no
// toolkit; the conversions to and from the toolkit's strings are in
// text_codec_qt.h.
#include <cstddef>
#include <string>
#include <string_view>

namespace pendrel::platform {

// Unicode code point of one 1251 byte. Every byte has one: the single byte
// without a character in the code page (0x98) maps to U+0098, so any byte
// string survives a trip through Unicode unchanged.
char32_t Cp1251ToUnicode(unsigned char byte);
// The 1251 byte of a code point; '?' for a code point outside the code page.
unsigned char UnicodeToCp1251(char32_t code_point);

// A UTF-8 literal (Russian captions in the source) as 1251 bytes.
std::string Cp1251(std::u8string_view utf8);
// Invalid UTF-8 (a stray or missing continuation byte, an overlong form, a
// surrogate) gives one '?' per byte that starts no valid sequence; a
// byte-order mark at the start is dropped.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);

// A path may hold letters that the code page lacks: a Linux file name holds
// any. Inside a 1251 text such a letter is marked: the byte 0x98, which has
// no character in the code page, then its code point in seven decimal
// digits ("\x98" "0000233" for U+00E9). Digits pass unchanged through
// every case mapping, trimming and slash rule that texts go through. Code
// points U+DC80..U+DCFF stand for the single bytes of a file name that is
// no valid UTF-8. Only the path conversions (FromNativePath, FromQtPath)
// make marks; ToQt and PathToUtf8 read them back.
inline constexpr char kLetterMark = '\x98';
inline constexpr std::size_t kMarkedLetterBytes = 8;
// The code point of the mark at text[at]; 0 when no whole mark starts there
// (then a 0x98 is the code page's own U+0098).
char32_t MarkedLetterAt(std::string_view text, std::size_t at);
// The letter as a path text holds it: its 1251 byte, or its mark.
std::string PathLetter(char32_t code_point);
// Whether a text holds a marked letter: a path that the code page cannot
// hold.
bool HoldsMarkedLetters(std::string_view text);
// A path text as the file system's bytes (UTF-8, marked single bytes as
// themselves) and back: PathFromUtf8 then PathToUtf8 gives back any byte
// string.
std::string PathToUtf8(std::string_view path);
std::string PathFromUtf8(std::string_view native);

// Code page 866 (DOS Cyrillic) for table files in the DOS code page.
char32_t Cp866ToUnicode(unsigned char byte);
std::string Cp1251ToCp866(std::string_view cp1251);
std::string Cp866ToCp1251(std::string_view cp866);

}  // namespace pendrel::platform
