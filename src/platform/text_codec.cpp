#include "platform/text_codec.h"

#include <array>
#include <cstddef>

namespace pendrel::platform {
namespace {

// Upper halves of the code pages (bytes 0x80..0xFF), from the published
// Windows-1251 and IBM866 mapping tables.
constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

constexpr std::array<char16_t, 128> kCp866High = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

unsigned char ReverseLookup(const std::array<char16_t, 128>& high, char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  for (int i = 0; i < 128; ++i)
    if (high[i] == cp) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The code point of the UTF-8 sequence at `at` and its length; length 0
// when no valid sequence starts there.
std::size_t ReadUtf8(std::string_view utf8, std::size_t at, char32_t& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[at + k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, least = 0x10000;
  }
  bool valid = length != 0 && at + length <= utf8.size();
  for (std::size_t k = 1; valid && k < length; ++k) {
    valid = (byte(k) & 0xC0) == 0x80;
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  valid = valid && cp >= least && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
  return valid ? length : 0;
}

// Decodes the UTF-8 sequence at `at` and appends its 1251 byte; returns its
// length, or 0 (and appends '?') when no valid sequence starts there.
size_t DecodeUtf8(std::string_view utf8, size_t at, std::string& out) {
  char32_t cp = 0;
  const size_t length = ReadUtf8(utf8, at, cp);
  out += length == 0 ? '?' : static_cast<char>(UnicodeToCp1251(cp));
  return length;
}

// Marks for single bytes of a name that is no valid UTF-8.
constexpr char32_t kRawByteFirst = 0xDC80, kRawByteLast = 0xDCFF;

}  // namespace

char32_t Cp1251ToUnicode(unsigned char byte) {
  return byte < 0x80 ? byte : kCp1251High[byte - 0x80];
}

unsigned char UnicodeToCp1251(char32_t code_point) {
  return ReverseLookup(kCp1251High, code_point);
}

char32_t Cp866ToUnicode(unsigned char byte) {
  return byte < 0x80 ? byte : kCp866High[byte - 0x80];
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // A byte-order mark at the start is no character.
  size_t i = utf8.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (i < utf8.size()) {
    const size_t length = DecodeUtf8(utf8, i, out);
    i += length == 0 ? 1 : length;
  }
  return out;
}

std::string Cp1251(std::u8string_view utf8) {
  return Utf8ToCp1251(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

char32_t MarkedLetterAt(std::string_view text, std::size_t at) {
  if (at + kMarkedLetterBytes > text.size() || text[at] != kLetterMark) return 0;
  char32_t cp = 0;
  for (std::size_t k = 1; k < kMarkedLetterBytes; ++k) {
    const char digit = text[at + k];
    if (digit < '0' || digit > '9') return 0;
    cp = cp * 10 + static_cast<char32_t>(digit - '0');
  }
  // A letter the code page has is never marked, U+0098 aside: a path keeps
  // that one marked so that no bare 0x98 of a name starts a mark.
  if (cp > 0x10FFFF || (cp != 0x98 && (cp < 0x80 || UnicodeToCp1251(cp) != '?'))) return 0;
  return cp;
}

std::string PathLetter(char32_t cp) {
  const unsigned char byte = UnicodeToCp1251(cp);
  if ((byte != '?' || cp == '?') && cp != 0x98) return std::string(1, static_cast<char>(byte));
  std::string mark(kMarkedLetterBytes, '0');
  mark[0] = kLetterMark;
  for (std::size_t k = kMarkedLetterBytes - 1; k > 0 && cp != 0; --k, cp /= 10)
    mark[k] = static_cast<char>('0' + cp % 10);
  return mark;
}

bool HoldsMarkedLetters(std::string_view text) {
  for (std::size_t at = text.find(kLetterMark); at != std::string_view::npos;
       at = text.find(kLetterMark, at + 1))
    if (MarkedLetterAt(text, at) != 0) return true;
  return false;
}

std::string PathToUtf8(std::string_view path) {
  std::string out;
  out.reserve(path.size() * 2);
  for (std::size_t i = 0; i < path.size();) {
    if (const char32_t cp = MarkedLetterAt(path, i); cp != 0) {
      if (cp >= kRawByteFirst && cp <= kRawByteLast)
        out += static_cast<char>(cp - 0xDC00);
      else
        AppendUtf8(out, cp >= 0xD800 && cp <= 0xDFFF ? char32_t{0xFFFD} : cp);
      i += kMarkedLetterBytes;
    } else {
      AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(path[i++])));
    }
  }
  return out;
}

std::string PathFromUtf8(std::string_view native) {
  std::string out;
  out.reserve(native.size());
  for (std::size_t i = 0; i < native.size();) {
    char32_t cp = 0;
    const std::size_t length = ReadUtf8(native, i, cp);
    if (length == 0) {
      cp = 0xDC00 + static_cast<unsigned char>(native[i]);
      i += 1;
    } else {
      i += length;
    }
    out += PathLetter(cp);
  }
  return out;
}

std::string Cp1251ToCp866(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size());
  for (char c : cp1251)
    out += static_cast<char>(
        ReverseLookup(kCp866High, Cp1251ToUnicode(static_cast<unsigned char>(c))));
  return out;
}

std::string Cp866ToCp1251(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size());
  for (char c : cp866)
    out += static_cast<char>(UnicodeToCp1251(Cp866ToUnicode(static_cast<unsigned char>(c))));
  return out;
}

}  // namespace pendrel::platform
