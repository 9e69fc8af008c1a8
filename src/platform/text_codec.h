#pragma once
// Texts inside the system are byte strings in code page 1251, as the files
// hold them. These are the code-page tables and the conversions that need no
// toolkit; the conversions to and from the toolkit's strings are in
// text_codec_qt.h.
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

// Code page 866 (DOS Cyrillic) for table files in the DOS code page.
char32_t Cp866ToUnicode(unsigned char byte);
std::string Cp1251ToCp866(std::string_view cp1251);
std::string Cp866ToCp1251(std::string_view cp866);

}  // namespace pendrel::platform
