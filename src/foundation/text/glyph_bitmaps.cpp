/*
 * Reads and writes BMP pictures, keeps an in-memory table of glyph pictures by point size and
 * code, and draws text from that table. At start LoadGlyphLibrary empties the table, gets the
 * library bytes from the file or draws them with BuildGlyphLibrary, and has Load cut them into
 * pictures by repeated ReadBmpImage calls that pass one position along. The bytes carry no index,
 * so the order in which BuildGlyphLibrary writes, Load fills and Bitmap looks up must stay the
 * same. The two text functions share that one table and fall back to the canvas's own text output
 * when it is not loaded or the option is off.
 */
#include "foundation/text/glyph_bitmaps.h"

#include <QByteArray>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "platform/glyph_font.h"
#include "platform/os.h"

namespace pendrel {

namespace {

// Little-endian fields at a position of the data; every read is checked
// against the end first.
class ByteReader {
 public:
  // `pos` must not lie past the end of the data, or Left() would wrap round to a huge number;
  // ReadBmpImage checks this before it makes a reader.
  ByteReader(std::span<const std::uint8_t> data, std::size_t pos) : data_(data), pos_(pos) {}
  std::size_t Pos() const { return pos_; }
  std::size_t Left() const { return data_.size() - pos_; }
  // The count is 64 bits wide so that a colour table's size, entries times entry size, arrives
  // here uncut.
  bool Has(std::uint64_t n) const { return n <= Left(); }
  // Does no check itself: the caller asks Has() first or limits n by Left().
  std::span<const std::uint8_t> Take(std::size_t n) {
    const auto out = data_.subspan(pos_, n);
    pos_ += n;
    return out;
  }

 private:
  std::span<const std::uint8_t> data_;
  // Counted from the start of the whole data, not of the picture, so it can be handed back as the
  // next picture's start.
  std::size_t pos_;
};

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A channel of a bit-field pixel scaled to 0..255.
int Channel(std::uint32_t pixel, std::uint32_t mask) {
  // A zero mask has no lowest bit to shift to and would make the division below one by zero. For
  // mask 0x7C00 the shift is 10 and the maximum 31, so a field value of 16 gives 16 * 255 / 31 =
  // 131.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint64_t max = mask >> shift;
  // In 64 bits: a mask of up to 32 bits times 255 does not fit in 32.
  return static_cast<int>(((pixel & mask) >> shift) * std::uint64_t{255} / max);
}

struct Header {
  std::int64_t width = 0;
  // Held in 64 bits so that the absolute value of even the lowest 32-bit height can be taken.
  std::int64_t height = 0;  // negative: rows top-down
  int bits = 0;
  std::uint32_t compression = 0;
  std::uint32_t image_size = 0;
  std::uint32_t colours_used = 0;
  // While false, DecodeRows uses its default masks for 16 and 32 bits.
  bool has_masks = false;
  std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue
};

// Expects a header that ReadBmpImage has checked: width above 0, height not 0, and one of the six
// bit counts. `pixels` starts at the first stored row.
std::optional<QImage> DecodeRows(const Header& h, const std::vector<QRgb>& palette,
                                 std::span<const std::uint8_t> pixels) {
  const std::int64_t rows = std::llabs(h.height);
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
  // 4 words, so 16 bytes for 15 bytes of colour.
  const std::uint64_t row_bytes = ((static_cast<std::uint64_t>(h.width) * h.bits + 31) / 32) * 4;
  // Checked once for the whole picture, before the image is allocated; the row and pixel reads
  // below rely on it.
  if (row_bytes * static_cast<std::uint64_t>(rows) > pixels.size()) return std::nullopt;
  QImage image(static_cast<int>(h.width), static_cast<int>(rows), QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  std::uint32_t masks[3] = {h.masks[0], h.masks[1], h.masks[2]};
  if (!h.has_masks) {
    if (h.bits == 16) {
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else {
      masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
  }
  // A pixel may name a colour beyond a shortened table, such as index 200 with 16 entries; it
  // becomes black instead of reading past the palette.
  const auto from_palette = [&](std::size_t index) {
    return index < palette.size() ? palette[index] : qRgb(0, 0, 0);
  };
  for (std::int64_t r = 0; r < rows; ++r) {
    const auto row = pixels.subspan(static_cast<std::size_t>(r * row_bytes), row_bytes);
    // With a positive height the first stored row is the bottom one: of 10 rows, row 0 goes to y =
    // 9.
    const int y = static_cast<int>(h.height > 0 ? rows - 1 - r : r);
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (std::int64_t x = 0; x < h.width; ++x) {
      const auto i = static_cast<std::size_t>(x);
      switch (h.bits) {
        case 1:
          // The leftmost pixel is the highest bit: pixel 10 is bit 5 of byte 1.
          line[x] = from_palette((row[i / 8] >> (7 - i % 8)) & 1);
          break;
        case 4:
          line[x] = from_palette((row[i / 2] >> (i % 2 ? 0 : 4)) & 0x0F);
          break;
        case 8:
          line[x] = from_palette(row[i]);
          break;
        case 24:
          line[x] = qRgb(row[3 * i + 2], row[3 * i + 1], row[3 * i]);
          break;
        case 16:
        case 32: {
          const std::uint32_t p = h.bits == 16 ? U16(row, 2 * i) : U32(row, 4 * i);
          line[x] = qRgb(Channel(p, masks[0]), Channel(p, masks[1]), Channel(p, masks[2]));
          break;
        }
      }
    }
  }
  return image;
}

void PutU16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void PutU32(std::string& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

bool IsWhite(QRgb p) {
  // The top byte is masked off because QRgb keeps its alpha there.
  return (p & 0xFFFFFF) == 0xFFFFFF;
}

// The picture's colour as a colour value 0x00BBGGRR.
std::uint32_t ColourValue(QRgb p) {
  return static_cast<std::uint32_t>(qRed(p)) | (static_cast<std::uint32_t>(qGreen(p)) << 8) |
         (static_cast<std::uint32_t>(qBlue(p)) << 16);
}

// The bitmaps are kept by point size: a font given by its pixel height
// takes those of its size in points on the canvas's device.
int BitmapSizeFor(const platform::TCanvas& canvas) {
  // A 24-point font is thus drawn with the 15-point pictures, and Bitmap is not asked for a size
  // outside its table.
  return EnsureRangeInt(canvas.FontPoints(), kGlyphBitmapMaxSize, kGlyphBitmapMinSize);
}

bool GlyphPicturesInUse() {
  return GlyphBitmaps().Loaded() && Program().ChineseWindows;
}

}  // namespace

std::optional<QImage> ReadBmpImage(std::span<const std::uint8_t> data, std::size_t& pos,
                                   int max_side) {
  // A position exactly at the end passes here and fails at the 14-byte check below, which is how
  // Load normally stops.
  if (pos > data.size()) return std::nullopt;
  const std::size_t start = pos;
  ByteReader in(data, pos);
  // File header: only the signature counts; size and pixel offset are not
  // trusted.
  if (!in.Has(14)) return std::nullopt;
  const auto file_header = in.Take(14);
  if (file_header[0] != 'B' || file_header[1] != 'M') return std::nullopt;

  if (!in.Has(4)) return std::nullopt;
  // Read without moving on, since the size field is itself the first part of the header and the
  // field offsets below count from it.
  const std::uint32_t header_size = U32(data, in.Pos());
  Header h;
  std::size_t entry_size = 4;
  int planes = 0;
  if (header_size == 12) {
    // The old core header: 16-bit width, height, planes and bit count.
    if (!in.Has(12)) return std::nullopt;
    const auto b = in.Take(12);
    h.width = U16(b, 4);
    h.height = U16(b, 6);
    planes = U16(b, 8);
    h.bits = U16(b, 10);
    entry_size = 3;
  } else {
    // An info header of any other size: the fields it holds are read, the
    // rest counts as 0.
    if (header_size < 16 || !in.Has(header_size)) return std::nullopt;
    const auto b = in.Take(header_size);
    const auto field = [&](std::size_t at) { return at + 4 <= b.size() ? U32(b, at) : 0u; };
    // Taken as signed: a negative height means rows stored top-down, and a width that turns out
    // negative is refused below.
    h.width = static_cast<std::int32_t>(field(4));
    h.height = static_cast<std::int32_t>(field(8));
    planes = U16(b, 12);
    h.bits = U16(b, 14);
    h.compression = field(16);
    h.image_size = field(20);
    h.colours_used = field(32);
    if (header_size >= 52 && h.compression == 3) {
      // Longer headers hold the bit-field masks themselves.
      h.has_masks = true;
      for (int i = 0; i < 3; ++i) h.masks[i] = field(40 + 4 * static_cast<std::size_t>(i));
    }
  }
  if (planes != 1) return std::nullopt;
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
    return std::nullopt;
  if (h.width <= 0 || h.width > max_side || h.height == 0 || std::llabs(h.height) > max_side)
    return std::nullopt;

  // After a 40-byte header the masks stand before the colour table, so they must be taken first or
  // the table and pixels would be read 12 bytes early.
  if (header_size == 40 && (h.bits == 16 || h.bits == 32) && h.compression == 3) {
    if (!in.Has(12)) return std::nullopt;
    const auto b = in.Take(12);
    h.has_masks = true;
    for (int i = 0; i < 3; ++i) h.masks[i] = U32(b, 4 * static_cast<std::size_t>(i));
  }

  // A count of 0 means the full table for up to 8 bits, so 16 entries for 4 bits. Deeper pictures
  // need no table, but one that is declared is still taken so that the pixels are found behind it.
  std::uint64_t entries = h.colours_used;
  if (entries == 0 && h.bits <= 8) entries = std::uint64_t{1} << h.bits;
  // Comes before the reserve below, so a huge declared count fails here instead of asking for
  // memory.
  if (!in.Has(entries * entry_size)) return std::nullopt;
  const auto table = in.Take(static_cast<std::size_t>(entries * entry_size));
  std::vector<QRgb> palette;
  palette.reserve(static_cast<std::size_t>(entries));
  for (std::size_t i = 0; i < entries; ++i)
    palette.push_back(
        qRgb(table[i * entry_size + 2], table[i * entry_size + 1], table[i * entry_size]));

  if (h.compression != 0 && h.compression != 3) {
    // A compressed picture runs to the end of the data; the toolkit's own
    // reader unpacks it from its complete bytes.
    in.Take(in.Left());
    // Begins at the file header, because Qt's reader needs the complete file. The byte array only
    // borrows these bytes and does not outlive the call.
    const auto whole = data.subspan(start, in.Pos() - start);
    QImage image =
        QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(whole.data()),
                                                 static_cast<qsizetype>(whole.size())),
                         "BMP");
    if (image.isNull() || image.width() > max_side || image.height() > max_side)
      return std::nullopt;
    pos = in.Pos();
    return image.convertToFormat(QImage::Format_RGB32);
  }

  // A declared size larger than the rows need also moves `pos` past the surplus; one that is too
  // small makes DecodeRows refuse the picture.
  std::uint64_t pixel_bytes = h.image_size;
  if (pixel_bytes == 0)
    pixel_bytes =
        ((static_cast<std::uint64_t>(h.width) * h.bits + 31) / 32) * 4 * std::llabs(h.height);
  pixel_bytes = std::min<std::uint64_t>(pixel_bytes, in.Left());
  const auto pixels = in.Take(static_cast<std::size_t>(pixel_bytes));
  std::optional<QImage> image = DecodeRows(h, palette, pixels);
  if (image) pos = in.Pos();
  return image;
}

std::string WriteBmpImage(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const auto width = static_cast<std::uint32_t>(image.width());
  const auto height = static_cast<std::uint32_t>(image.height());
  // For a width of 7 this is 24 bytes: 21 of colour and 3 of padding.
  const std::uint32_t row_bytes = ((width * 24 + 31) / 32) * 4;
  const std::uint32_t pixel_bytes = row_bytes * height;
  std::string out;
  out.reserve(54 + pixel_bytes);
  out += "BM";
  PutU32(out, 54 + pixel_bytes);
  PutU32(out, 0);   // two reserved words
  PutU32(out, 54);  // pixels right after the headers
  PutU32(out, 40);
  PutU32(out, width);
  PutU32(out, height);  // rows bottom-up
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, 0);  // no compression
  PutU32(out, pixel_bytes);
  PutU32(out, 3780);  // 96 dots per inch
  PutU32(out, 3780);
  // No colours are declared, so ReadBmpImage takes no table at 24 bits and finds the pixels right
  // after the header.
  PutU32(out, 0);
  PutU32(out, 0);
  for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (std::uint32_t x = 0; x < width; ++x) {
      out += static_cast<char>(qBlue(line[x]));
      out += static_cast<char>(qGreen(line[x]));
      out += static_cast<char>(qRed(line[x]));
    }
    out.append(row_bytes - width * 3, '\0');
  }
  return out;
}

void TGlyphBitmapLibrary::Clear() {
  for (QImage& e : entries_) e = QImage();
}

// Does not empty entries it fails to reach, so call Clear first when older pictures must not
// remain.
int TGlyphBitmapLibrary::Load(std::span<const std::uint8_t> data) {
  std::size_t pos = 0;
  int count = 0;
  for (QImage& e : entries_) {
    std::optional<QImage> image = ReadBmpImage(data, pos, kGlyphPictureMaxSide);
    // Without an index the start of the next picture is unknown after a failure, so reading cannot
    // skip ahead.
    if (!image) break;
    e = std::move(*image);
    ++count;
  }
  return count;
}

bool TGlyphBitmapLibrary::Loaded() const {
  // This is entry (11 - 3) * 256 = 2048, so the sizes 3 to 10 have been read completely by then.
  return Bitmap(11, 0) != nullptr;
}

const QImage* TGlyphBitmapLibrary::Bitmap(int size, unsigned char code) const {
  if (size < kGlyphBitmapMinSize || size > kGlyphBitmapMaxSize) return nullptr;
  // Size 12, code 65 is entry 9 * 256 + 65 = 2369. The pointer returned refers into the table,
  // whose pictures Clear and Load replace.
  const QImage& e = entries_[static_cast<std::size_t>((size - kGlyphBitmapMinSize) * 256 + code)];
  return e.isNull() ? nullptr : &e;
}

TGlyphBitmapLibrary& GlyphBitmaps() {
  static TGlyphBitmapLibrary library;
  return library;
}

std::string GlyphLibraryFileName() {
  return ProgramFilePath("") + kGlyphLibraryFileName;
}

std::string BuildGlyphLibrary() {
  std::string out;
  for (int size = kGlyphBitmapMinSize; size <= kGlyphBitmapMaxSize; ++size) {
    // Point sizes on a 96 dots-per-inch screen.
    QFont font(QString::fromLatin1(platform::kGlyphFontName));
    // Set in pixels so that the result does not depend on the screen's resolution: size 12 gives
    // 16 pixels, size 11 gives 14.67, rounded to 15.
    font.setPixelSize(static_cast<int>(std::lround(size * 96.0 / 72.0)));
    for (int code = 0; code < 256; ++code) {
      const std::string text(1, static_cast<char>(code));
      const QSizeF extent = platform::GlyphTextSize(font, text);
      // At least one pixel, because ReadBmpImage refuses a width of 0 and Load would stop at the
      // first empty glyph.
      const int width = std::max(1, static_cast<int>(std::ceil(extent.width())));
      const int height = std::max(1, static_cast<int>(std::ceil(extent.height())));
      QImage image(width, height, QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        // The inner block ends the painter before the image is read for writing.
        QPainter painter(&image);
        painter.setPen(Qt::black);
        platform::DrawGlyphText(painter, font, QPointF(0, 0), text);
      }
      out += WriteBmpImage(image);
    }
  }
  return out;
}

void LoadGlyphLibrary() {
  TGlyphBitmapLibrary& library = GlyphBitmaps();
  library.Clear();
  const std::string file = GlyphLibraryFileName();
  std::string bytes;
  if (!platform::ReadFileBytes(file, bytes)) {
    bytes = BuildGlyphLibrary();
    // Without a file the pictures still serve this run.
    platform::WriteFileAtomic(file, bytes);
  }
  // Loads from memory in both cases, so a drawn library passes through the same reader as one from
  // the file.
  library.Load(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void GlyphTextOut(platform::TCanvas& canvas, int x, int y, std::string_view text) {
  if (!GlyphPicturesInUse()) {
    canvas.TextOut(x, y, text);
    return;
  }
  const int size = BitmapSizeFor(canvas);
  const QRgb brush = platform::ToQColor(canvas.brush.color).rgb();
  for (char c : text) {
    const QImage* bitmap = GlyphBitmaps().Bitmap(size, static_cast<unsigned char>(c));
    if (!bitmap) continue;  // a picture that did not load draws nothing
    // Works on a copy so that the brush colour does not get into the library's own picture.
    QImage merged = bitmap->copy();
    for (int py = 0; py < merged.height(); ++py) {
      auto* line = reinterpret_cast<QRgb*>(merged.scanLine(py));
      // White AND brush gives the brush colour and black stays black, so the background is filled
      // and the ink keeps its darkness; grey 0x808080 on brush 0xFFFF00 gives 0x808000. The top
      // byte is then set again to keep the pixel opaque.
      for (int px = 0; px < merged.width(); ++px) line[px] = (line[px] & brush) | 0xFF000000;
    }
    canvas.Draw(x, y, merged);
    x += bitmap->width();
  }
}

void GlyphTextOutColored(platform::TCanvas& canvas, int x, int y, std::string_view text) {
  if (!GlyphPicturesInUse() || canvas.font.name != platform::kGlyphFontName) {
    canvas.TextOut(x, y, text);
    return;
  }
  const int size = BitmapSizeFor(canvas);
  const std::uint32_t colour = ColourValue(platform::ToQColor(canvas.font.color).rgb());
  for (char c : text) {
    const QImage* bitmap = GlyphBitmaps().Bitmap(size, static_cast<unsigned char>(c));
    // A missing picture takes no width either: the next code is drawn at the same x.
    if (!bitmap) continue;
    for (int py = 0; py < bitmap->height(); ++py) {
      const auto* line = reinterpret_cast<const QRgb*>(bitmap->constScanLine(py));
      for (int px = 0; px < bitmap->width(); ++px) {
        if (IsWhite(line[px])) continue;
        // White ink stays white, black ink takes the font colour.
        canvas.SetPixel(
            x + px, y + py,
            ColorByValue(platform::clWhite, colour, 16777215, 0, ColourValue(line[px])));
      }
    }
    x += bitmap->width();
  }
}

}  // namespace pendrel
