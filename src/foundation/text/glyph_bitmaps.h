#pragma once
// The glyph bitmap library: one small picture per glyph code 0..255 for each
// font size 3..15, drawn in place of the glyph font when the program option
// ChineseWindows is on. The library file "Glyphs10.lib" in the program
// folder is 3,328 BMP files back to back (size-major, then code), with no
// header, index or padding; each picture's length follows from its own
// headers only. We make the file ourselves from the glyph layer: the build
// writes it into the program folder, and the program writes it at start when
// it is missing.
//
// In a picture, pure white is background and every other pixel is ink, its
// darkness giving its weight.
#include <QImage>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace pendrel {

inline constexpr int kGlyphBitmapMinSize = 3;
inline constexpr int kGlyphBitmapMaxSize = 15;
inline constexpr int kGlyphBitmapCount =
    (kGlyphBitmapMaxSize - kGlyphBitmapMinSize + 1) * 256;  // 3,328
inline constexpr char kGlyphLibraryFileName[] = "Glyphs10.lib";
// No glyph picture is wider or taller: a larger one in the library is damage.
inline constexpr int kGlyphPictureMaxSide = 1024;
// The largest side ReadBmpImage takes by default.
inline constexpr int kBmpMaxSide = 32768;

// Reads one BMP picture starting at `pos` of `data` and moves `pos` to the
// byte after it. Headers read: the 14-byte file header ("BM"; the rest is
// skipped), the 12-byte core header or a longer info header of any size,
// three bit-field masks after a 40-byte header with compression 3, the colour
// table and the pixel rows, which follow the colour table directly. A
// picture with a compression other than none or bit fields takes everything
// left in `data`. Returns nothing (and leaves `pos`) when the picture is
// damaged, would need bytes past the end of `data`, or declares a width or
// height above `max_side` (checked before any pixel is unpacked).
std::optional<QImage> ReadBmpImage(std::span<const std::uint8_t> data, std::size_t& pos,
                                   int max_side = kBmpMaxSide);
// One picture as a BMP file: 40-byte info header, 24 bits per pixel.
std::string WriteBmpImage(const QImage& image);

class TGlyphBitmapLibrary {
 public:
  // Empties every entry.
  void Clear();
  // Reads the pictures in library order until the data ends or a picture
  // cannot be read (a side above kGlyphPictureMaxSide counts as damage);
  // the entries read so far stay. Returns their count.
  int Load(std::span<const std::uint8_t> data);
  // The library counts as loaded when it has the picture of size 11, code 0.
  bool Loaded() const;
  // The picture of a glyph code at a font size 3..15; null when not loaded.
  const QImage* Bitmap(int size, unsigned char code) const;

 private:
  std::array<QImage, kGlyphBitmapCount> entries_;
};

// The program's library.
TGlyphBitmapLibrary& GlyphBitmaps();

// The library file's full name in the program folder.
std::string GlyphLibraryFileName();
// The library's bytes, drawn through the glyph layer: each code in black on
// white at each size (a code that draws nothing is one white column).
// Needs the application object (fonts).
std::string BuildGlyphLibrary();
// Empties the program's library, writes the library file first when it is
// missing, then reads it. A damaged file ends the reading silently.
void LoadGlyphLibrary();

// Text that may hold glyph codes: with the library loaded and the option on,
// each code is drawn as its picture at |font size| (clamped to 3..15), each
// picture's pixels combined with the brush colour (source AND brush), the
// next one following by the picture's width; otherwise the canvas's own text
// output.
void GlyphTextOut(platform::TCanvas& canvas, int x, int y, std::string_view text);
// The same in the font colour, for texts in the glyph font: ink pixels are
// set one by one to white blended toward the font colour by their darkness,
// white pixels leave the canvas. Plain text output unless the canvas font is
// exactly "QoraFont".
void GlyphTextOutColored(platform::TCanvas& canvas, int x, int y, std::string_view text);

}  // namespace pendrel
