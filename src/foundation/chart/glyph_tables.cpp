#include "foundation/chart/glyph_tables.h"

#include <type_traits>

#include "foundation/chart/name_tables.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"

namespace pendrel {
namespace {

constexpr char kItemMark = '\x01';  // separates the items of the text form
constexpr char kWordMark = '\x02';  // separates an item's name from its value

TGlyphStyle Style(unsigned char code, std::uint16_t size, std::uint8_t style, std::uint32_t color) {
  return {std::string(1, static_cast<char>(code)), platform::kGlyphFontName, size, style, color};
}

// The built-in design: sizes in points for a wheel of radius 250 pixels,
// colours 0x00BBGGRR. The planets stand out in their traditional colours, the
// Sun largest; the cusps of the later houses are a little smaller.
struct ObjectDesign {
  std::uint16_t size;
  std::uint32_t color;
};
constexpr std::array<ObjectDesign, 40> kObjectDesign = {{
    {34, 37119},   {27, 10485760}, {27, 8421376}, {30, 32768},   {27, 255}, {27, 8388736},
    {27, 0},       {27, 8388736},  {27, 8421376}, {27, 8388736}, {27, 0},   {27, 0},
    {27, 0},       {27, 0},        {27, 0},       {27, 0},       {27, 0},   {27, 0},
    {27, 8388736}, {27, 0},        {27, 0},       {27, 8388736}, {27, 0},   {25, 0},
    {25, 8388736}, {25, 0},        {25, 0},       {25, 8388736}, {25, 0},   {25, 0},
    {27, 8388736}, {27, 0},        {31, 8388736}, {31, 0},       {27, 0},   {27, 0},
    {27, 8388736}, {25, 0},        {25, 0},       {25, 0},
}};

// Signs by element: fire, earth, air, water.
constexpr std::uint16_t kSignSize = 20;
constexpr std::array<std::uint32_t, 4> kElementColors = {145, 0, 8388608, 32768};

// Aspects are drawn bold: the major ones red and green, the minor ones in
// dark reds, blues and teal.
constexpr std::uint16_t kAspectSize = 20;
constexpr std::array<std::uint32_t, 24> kAspectColors = {
    255,     32768,   255,     32768,   255,     32768, 128,     128,
    128,     8388608, 8388608, 8388608, 8388608, 0,     8421376, 8421376,
    8421376, 8421376, 0,       0,       8421376, 0,     0,       0};
constexpr std::uint32_t kOtherAspectColor = 255;

std::array<TGlyphStyle, 40> BuiltInObjectStyles() {
  std::array<TGlyphStyle, 40> t;
  for (std::size_t i = 0; i < t.size(); ++i)
    t[i] = Style(platform::kObjectGlyphCodes[i], kObjectDesign[i].size, 0, kObjectDesign[i].color);
  return t;
}

std::array<TGlyphStyle, 13> BuiltInSignStyles() {
  std::array<TGlyphStyle, 13> t;
  for (std::size_t s = 1; s <= 12; ++s)
    t[s] = Style(platform::kSignGlyphCodes[s - 1], kSignSize, 0, kElementColors[(s - 1) % 4]);
  return t;
}

std::array<TGlyphStyle, 85> BuiltInAspectStyles() {
  std::array<TGlyphStyle, 85> t;
  for (std::size_t a = 1; a < t.size(); ++a)
    t[a] = a <= 24 ? Style(platform::kAspectGlyphCodes[a - 1], kAspectSize, TGlyphStyle::kBold,
                           kAspectColors[a - 1])
                   : Style(platform::kOtherAspectGlyphCode, kAspectSize, TGlyphStyle::kBold,
                           kOtherAspectColor);
  return t;
}

// A whole decimal number that fits the type, or nothing.
template <typename T>
bool ReadNumber(std::string_view text, T& value) {
  std::int32_t v = 0;
  if (text.empty() || !StrToIntCheck(text, v)) return false;
  if constexpr (std::is_same_v<T, std::uint16_t>) {
    if (v < 0 || v > 0xFFFF) return false;
  }
  value = static_cast<T>(v);
  return true;
}

}  // namespace

std::array<TGlyphStyle, 40>& ObjectGlyphStyles() {
  static std::array<TGlyphStyle, 40> table = BuiltInObjectStyles();
  return table;
}

std::array<TGlyphStyle, 13>& SignGlyphTable() {
  static std::array<TGlyphStyle, 13> table = BuiltInSignStyles();
  return table;
}

std::array<TGlyphStyle, 85>& AspectGlyphStyles() {
  static std::array<TGlyphStyle, 85> table = BuiltInAspectStyles();
  return table;
}

// The glyph texts start as copies of the built-in styles, so that they hold
// the design's glyphs even before InitNameTables runs.
template <std::size_t N>
std::array<std::string, N> GlyphsOf(const std::array<TGlyphStyle, N>& styles) {
  std::array<std::string, N> glyphs;
  for (std::size_t i = 0; i < N; ++i) glyphs[i] = styles[i].glyph;
  return glyphs;
}

std::array<std::string, 40>& ObjectGlyphs() {
  static std::array<std::string, 40> table = GlyphsOf(ObjectGlyphStyles());
  return table;
}

std::array<std::string, 13>& SignGlyphs() {
  static std::array<std::string, 13> table = GlyphsOf(SignGlyphTable());
  return table;
}

std::array<std::string, 13>& AltSignGlyphs() {
  static std::array<std::string, 13> table = [] {
    std::array<std::string, 13> t;
    for (std::size_t h = 1; h <= 12; ++h) t[h] = ObjectGlyphs()[17 + h];
    return t;
  }();
  return table;
}

std::array<std::string, 85>& AspectGlyphs() {
  static std::array<std::string, 85> table = GlyphsOf(AspectGlyphStyles());
  return table;
}

std::array<double, 15>& ChartMarkValues() {
  static std::array<double, 15> values = [] {
    std::array<double, 15> v;
    v.fill(kMissing);
    return v;
  }();
  return values;
}

const std::array<std::string, 13>& SectorGlyphs() {
  static const std::array<std::string, 13> table = [] {
    std::array<std::string, 13> t;
    for (std::size_t h = 1; h <= 12; ++h)
      t[h] = std::string(1, static_cast<char>(platform::kObjectGlyphCodes[17 + h]));
    return t;
  }();
  return table;
}

void InitNameTables() {
  for (std::size_t i = 0; i < 40; ++i) ObjectGlyphs()[i] = ObjectGlyphStyles()[i].glyph;
  for (std::size_t s = 1; s <= 12; ++s) SignGlyphs()[s] = SignGlyphTable()[s].glyph;
  for (std::size_t a = 1; a <= 84; ++a) AspectGlyphs()[a] = AspectGlyphStyles()[a].glyph;
  for (std::size_t h = 1; h <= 12; ++h) AltSignGlyphs()[h] = ObjectGlyphs()[17 + h];
  ChartMarkValues().fill(kMissing);
  ShortDayNames() = {platform::Cp1251(u8"Вс"), platform::Cp1251(u8"Пн"), platform::Cp1251(u8"Вт"),
                     platform::Cp1251(u8"Ср"), platform::Cp1251(u8"Чт"), platform::Cp1251(u8"Пт"),
                     platform::Cp1251(u8"Сб")};
}

void GlyphStyleToText(const TGlyphStyle& style, std::string& out) {
  // Colours are written as the signed 32-bit numbers that stored settings
  // hold (system colours are negative there).
  std::string text = std::string("F_Ch") + kWordMark + style.glyph + kItemMark + "F_Size" +
                     kWordMark + std::to_string(style.size) + kItemMark + "F_Color" + kWordMark +
                     std::to_string(static_cast<std::int32_t>(style.color));
  if (style.style & TGlyphStyle::kBold) text += std::string(1, kWordMark) + "fsBold";
  if (style.style & TGlyphStyle::kItalic) text += std::string(1, kWordMark) + "fsItalic";
  out = CutToShort(text);
}

void TextToGlyphStyle(std::string_view text, const TGlyphStyle& default_style, TGlyphStyle& out) {
  TGlyphStyle result = default_style;
  if (!text.empty()) result.style = 0;
  const CharSet items{kItemMark};
  const CharSet words{kWordMark};
  // Each item and word is found once: a long damaged text stays linear.
  for (const std::string_view whole_item : SplitWords(text, items)) {
    const std::string_view item = whole_item.substr(0, 150);
    const std::vector<std::string_view> item_words = SplitWords(item, words);
    const auto word = [&](std::size_t n) {
      return n <= item_words.size() ? std::string(item_words[n - 1]) : std::string();
    };
    std::size_t first_mark = 1;  // the first word that may be a style mark
    if (item.starts_with(std::string("F_Ch") + kWordMark)) {
      result.glyph = word(2).substr(0, 12);
      first_mark = 3;
    } else if (item.starts_with(std::string("F_Size") + kWordMark)) {
      if (!ReadNumber(word(2), result.size)) result.size = default_style.size;
      first_mark = 3;
    } else if (item.starts_with(std::string("F_Color") + kWordMark)) {
      if (!ReadNumber(word(2), result.color)) result.color = default_style.color;
      first_mark = 3;
    }
    // The writer appends the marks to the colour item; an item of its own
    // holding a mark is read too.
    for (std::size_t w = first_mark; w <= item_words.size(); ++w) {
      if (item_words[w - 1] == "fsBold") result.style |= TGlyphStyle::kBold;
      if (item_words[w - 1] == "fsItalic") result.style |= TGlyphStyle::kItalic;
    }
    if (result.glyph == std::string(1, '\0')) result.glyph = default_style.glyph;
  }
  result.font_name = platform::kGlyphFontName;
  out = result;
}

}  // namespace pendrel
