#pragma once
// How objects, signs and aspects are drawn in the glyph font "QoraFont": per
// item a glyph style (the glyph text and its font, size, style and colour),
// and the glyph texts that every drawing and text routine reads.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pendrel {

struct TGlyphStyle {
  static constexpr std::uint8_t kBold = 1;    // style bit 0
  static constexpr std::uint8_t kItalic = 2;  // style bit 1

  std::string glyph;       // the characters drawn, at most 12
  std::string font_name;   // at most 39
  std::uint16_t size = 0;  // points
  std::uint8_t style = 0;
  std::uint32_t color = 0;  // 0x00BBGGRR

  bool operator==(const TGlyphStyle&) const = default;
};

// The style tables that the astrology settings edit and store: by object
// number 0..39, by sign 1..12 and by aspect number 1..84 (entry 0 of the
// sign and aspect tables is unused). They start with the built-in design.
std::array<TGlyphStyle, 40>& ObjectGlyphStyles();
std::array<TGlyphStyle, 13>& SignGlyphTable();
std::array<TGlyphStyle, 85>& AspectGlyphStyles();

// Copies of the glyph texts that drawing and text routines read; they start
// as the built-in glyphs and InitNameTables copies them from the style tables
// again. By object, by sign 1..12, by house 1..12 (the glyphs of the cusp
// objects 18..29, used in place of sign glyphs in house space) and by aspect
// 1..84.
std::array<std::string, 40>& ObjectGlyphs();
std::array<std::string, 13>& SignGlyphs();
std::array<std::string, 13>& AltSignGlyphs();
std::array<std::string, 85>& AspectGlyphs();
// The fixed one-character texts of the twelve 30-degree mundane sectors
// 1..12 (entry 0 empty): the built-in codes of the cusp objects 18..29,
// whatever the glyph settings say.
const std::array<std::string, 13>& SectorGlyphs();

// Fifteen values read by the chart wheel and the scanning engine; 1e10 is
// no value.
std::array<double, 15>& ChartMarkValues();

// Start-up: the glyph texts from the style tables, no chart marks, Russian
// short day names.
void InitNameTables();

// The stored text form of a style: "F_Ch" #2 glyph #1 "F_Size" #2 size #1
// "F_Color" #2 colour, then #2 "fsBold" and #2 "fsItalic" for the style bits
// (#1 and #2 are the characters of codes 1 and 2).
void GlyphStyleToText(const TGlyphStyle& style, std::string& out);
// Reads the text form back over `default_style`. A size or colour that is no
// number keeps the default's; the font name is always the glyph font's.
void TextToGlyphStyle(std::string_view text, const TGlyphStyle& default_style, TGlyphStyle& out);

}  // namespace pendrel
