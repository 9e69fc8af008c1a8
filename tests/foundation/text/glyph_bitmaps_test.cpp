#include "foundation/text/glyph_bitmaps.h"

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/program/program_flags.h"
#include "platform/os.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

void U16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void U32(Bytes& b, std::uint32_t v) {
  U16(b, v & 0xFFFF);
  U16(b, v >> 16);
}
void Append(Bytes& b, const Bytes& more) {
  b.insert(b.end(), more.begin(), more.end());
}
Bytes FromString(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// The 14-byte file header; its size and offset fields are not read, so they
// hold nonsense here.
Bytes FileHeader() {
  Bytes b = {'B', 'M'};
  U32(b, 0xDEADBEEF);
  U32(b, 0);
  U32(b, 0xFFFFFFF0);
  return b;
}

// An info header of `size` bytes (at least 40) with the given fields; bytes
// from 40 on hold `masks` when given.
Bytes InfoHeader(std::uint32_t size, std::int32_t width, std::int32_t height, int bits,
                 std::uint32_t compression = 0, std::uint32_t image_size = 0,
                 std::uint32_t colours_used = 0, std::vector<std::uint32_t> masks = {}) {
  Bytes b;
  U32(b, size);
  U32(b, static_cast<std::uint32_t>(width));
  U32(b, static_cast<std::uint32_t>(height));
  U16(b, 1);
  U16(b, static_cast<std::uint32_t>(bits));
  U32(b, compression);
  U32(b, image_size);
  U32(b, 3780);
  U32(b, 3780);
  U32(b, colours_used);
  U32(b, 0);
  for (std::uint32_t m : masks) U32(b, m);
  b.resize(size, 0);
  return b;
}

std::optional<QImage> ReadOne(const Bytes& data, std::size_t& pos) {
  return ReadBmpImage(data, pos);
}

QRgb Px(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFF;
}

TEST(GlyphBitmapReader, CoreHeaderWithThreeByteColourEntries) {
  // 3 x 2 pixels, 4 bits, 16 colour entries of 3 bytes.
  Bytes b = FileHeader();
  U32(b, 12);
  U16(b, 3);
  U16(b, 2);
  U16(b, 1);
  U16(b, 4);
  for (int i = 0; i < 16; ++i)
    Append(b, {static_cast<std::uint8_t>(i * 16), 0, static_cast<std::uint8_t>(255 - i)});
  Append(b, {0x12, 0x30, 0, 0});  // bottom row: colours 1, 2, 3
  Append(b, {0xF0, 0x00, 0, 0});  // top row: colours 15, 0, 0
  b.push_back(0x99);              // the next picture would begin here
  std::size_t pos = 0;
  const std::optional<QImage> image = ReadOne(b, pos);
  ASSERT_TRUE(image);
  EXPECT_EQ(pos, b.size() - 1);
  EXPECT_EQ(image->size(), QSize(3, 2));
  EXPECT_EQ(Px(*image, 0, 1), qRgb(254, 0, 16) & 0xFFFFFF);  // entry 1: blue 16, red 254
  EXPECT_EQ(Px(*image, 2, 1), qRgb(252, 0, 48) & 0xFFFFFF);
  EXPECT_EQ(Px(*image, 0, 0), qRgb(240, 0, 240) & 0xFFFFFF);
}

TEST(GlyphBitmapReader, WrittenPictureReadsBackAndTheNextFollows) {
  QImage image(5, 3, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(0, 0, qRgb(0, 0, 0));
  image.setPixel(4, 2, qRgb(10, 20, 30));
  const Bytes one = FromString(WriteBmpImage(image));
  Bytes two = one;
  Append(two, one);
  std::size_t pos = 0;
  ASSERT_TRUE(ReadOne(two, pos));
  EXPECT_EQ(pos, one.size());
  const std::optional<QImage> second = ReadOne(two, pos);
  ASSERT_TRUE(second);
  EXPECT_EQ(pos, two.size());
  EXPECT_EQ(second->convertToFormat(QImage::Format_RGB32), image);
}

TEST(GlyphBitmapReader, BitFieldMasksAfterA40ByteHeaderAndInsideLongerHeaders) {
  // 16 bits 5-6-5, masks after the 40-byte header.
  Bytes a = FileHeader();
  Append(a, InfoHeader(40, 2, 1, 16, 3));
  U32(a, 0xF800);
  U32(a, 0x07E0);
  U32(a, 0x001F);
  U16(a, 0xF800);  // pure red
  U16(a, 0x07E0);  // pure green
  std::size_t pos = 0;
  std::optional<QImage> image = ReadOne(a, pos);
  ASSERT_TRUE(image);
  EXPECT_EQ(pos, a.size());
  EXPECT_EQ(Px(*image, 0, 0), 0xFF0000u);
  EXPECT_EQ(Px(*image, 1, 0), 0x00FF00u);

  // 32 bits with a 108-byte header holding the masks; rows top-down.
  Bytes b = FileHeader();
  Append(b, InfoHeader(108, 1, -2, 32, 3, 0, 0, {0x000000FF, 0x0000FF00, 0x00FF0000}));
  U32(b, 0x000000FF);  // top: red in the low byte
  U32(b, 0x00FF0000);  // bottom: blue
  pos = 0;
  image = ReadOne(b, pos);
  ASSERT_TRUE(image);
  EXPECT_EQ(pos, b.size());
  EXPECT_EQ(Px(*image, 0, 0), 0xFF0000u);
  EXPECT_EQ(Px(*image, 0, 1), 0x0000FFu);
}

TEST(GlyphBitmapReader, ColoursUsedSetsTheTableLength) {
  Bytes b = FileHeader();
  Append(b, InfoHeader(40, 2, 1, 8, 0, 0, 2));
  Append(b, {0, 0, 0, 0, 255, 255, 255, 0});
  Append(b, {1, 0, 0, 0});
  std::size_t pos = 0;
  const std::optional<QImage> image = ReadOne(b, pos);
  ASSERT_TRUE(image);
  EXPECT_EQ(pos, b.size());
  EXPECT_EQ(Px(*image, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(Px(*image, 1, 0), 0u);
}

TEST(GlyphBitmapReader, CompressedPictureTakesTheRestOfTheData) {
  // 2 x 1 pixels run-length coded: a run of two pixels of colour 1, end.
  Bytes b = {'B', 'M'};
  U32(b, 14 + 40 + 8 + 4);
  U32(b, 0);
  U32(b, 14 + 40 + 8);
  Append(b, InfoHeader(40, 2, 1, 8, 1, 4, 2));
  Append(b, {0, 0, 0, 0, 0, 0, 255, 0});  // black, red
  Append(b, {2, 1, 0, 1});
  Append(b, FromString(WriteBmpImage(QImage(1, 1, QImage::Format_RGB32))));
  std::size_t pos = 0;
  const std::optional<QImage> image = ReadOne(b, pos);
  ASSERT_TRUE(image);
  EXPECT_EQ(pos, b.size());  // the picture after it cannot be read
  EXPECT_EQ(Px(*image, 0, 0), 0xFF0000u);
  EXPECT_FALSE(ReadOne(b, pos));
}

TEST(GlyphBitmapReader, DamagedPicturesFailWithoutReadingPastTheEnd) {
  const Bytes good = FromString(WriteBmpImage(QImage(4, 4, QImage::Format_RGB32)));
  struct Row {
    const char* name;
    Bytes data;
  };
  std::vector<Row> rows;
  rows.push_back({"pixel rows cut short", Bytes(good.begin(), good.end() - 5)});
  rows.push_back({"cut inside the info header", Bytes(good.begin(), good.begin() + 30)});
  rows.push_back({"cut inside the file header", Bytes(good.begin(), good.begin() + 10)});
  Bytes past = FileHeader();
  Append(past, InfoHeader(40, 4, 4, 24));
  past[14] = 0xE8, past[15] = 0x03;  // header size 1000
  rows.push_back({"header size past the end", past});
  Bytes huge = FileHeader();
  Append(huge, InfoHeader(40, 4, 4, 8, 0, 0, 0x40000000));
  rows.push_back({"colour table past the end", huge});
  Bytes tiny = FileHeader();
  U32(tiny, 8);
  Append(tiny, {0, 0, 0, 0});
  rows.push_back({"header too small for its fields", tiny});
  Bytes planes = good;
  planes[26] = 2;
  rows.push_back({"two planes", planes});
  Bytes signature = good;
  signature[0] = 'X';
  rows.push_back({"no signature", signature});
  Bytes depth = good;
  depth[28] = 7;
  rows.push_back({"bit count 7", depth});
  rows.push_back({"nothing", {}});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::size_t pos = 0;
    EXPECT_FALSE(ReadOne(r.data, pos));
    EXPECT_EQ(pos, 0u);
  }
}

TEST(GlyphBitmapReader, BitFieldMasksOfAnyWidthScaleToFullChannels) {
  // 32-bit masks: FFFFFFFF on pixel FFFFFFFF is full white, not the black
  // of a wrapped 32-bit product.
  Bytes b = FileHeader();
  Append(b, InfoHeader(108, 3, 1, 32, 3, 0, 0, {0xFFFFFFFF, 0xFFFFFF00, 0x0000FFFF}));
  U32(b, 0xFFFFFFFF);
  U32(b, 0x80000000);  // half of red and green, no blue
  U32(b, 0x00000000);
  std::size_t pos = 0;
  const std::optional<QImage> image = ReadOne(b, pos);
  ASSERT_TRUE(image);
  EXPECT_EQ(Px(*image, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(Px(*image, 1, 0), 0x7F7F00u);
  EXPECT_EQ(Px(*image, 2, 0), 0u);
}

// 66 bytes of run-length picture declaring width x height pixels: the file
// header, the info header, two colours and an end-of-picture code.
Bytes DeclaredRunLengthPicture(std::int32_t width, std::int32_t height) {
  Bytes b = FileHeader();
  Append(b, InfoHeader(40, width, height, 8, 1, 4, 2));
  Append(b, {0, 0, 0, 0, 255, 255, 255, 0});
  Append(b, {0, 0, 0, 1});
  return b;
}

TEST(GlyphBitmapReader, PicturesLargerThanTheLimitAreRefusedBeforeUnpacking) {
  const Bytes huge = DeclaredRunLengthPicture(8192, 4096);
  EXPECT_EQ(huge.size(), 66u);
  std::size_t pos = 0;
  EXPECT_FALSE(ReadBmpImage(huge, pos, kGlyphPictureMaxSide));
  EXPECT_EQ(pos, 0u);
  const Bytes tall =
      FromString(WriteBmpImage(QImage(1, kGlyphPictureMaxSide + 1, QImage::Format_RGB32)));
  EXPECT_FALSE(ReadBmpImage(tall, pos, kGlyphPictureMaxSide));
  const Bytes widest =
      FromString(WriteBmpImage(QImage(kGlyphPictureMaxSide, 1, QImage::Format_RGB32)));
  EXPECT_TRUE(ReadBmpImage(widest, pos, kGlyphPictureMaxSide));
  EXPECT_EQ(pos, widest.size());
}

// A library of tiny pictures: at size s each picture is s pixels wide and 2
// high, black at (0, 0), mid-grey at (1, 0), white elsewhere.
std::string TinyLibrary(int pictures) {
  std::string out;
  for (int k = 0; k < pictures; ++k) {
    const int size = kGlyphBitmapMinSize + k / 256;
    QImage image(size, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(128, 128, 128));
    out += WriteBmpImage(image);
  }
  return out;
}

// Restores the program's library and the option after each test.
class GlyphLibraryTest : public test::ProgramDirTest {
 protected:
  void TearDown() override {
    GlyphBitmaps().Clear();
    Program().ChineseWindows = false;
  }
  static int LoadTiny(int pictures) {
    const std::string bytes = TinyLibrary(pictures);
    GlyphBitmaps().Clear();
    return GlyphBitmaps().Load(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
};

TEST_F(GlyphLibraryTest, TheSize11Code0PictureDecidesWhetherTheLibraryIsUsed) {
  const int before_11 = (11 - kGlyphBitmapMinSize) * 256;
  EXPECT_EQ(LoadTiny(before_11), before_11);
  EXPECT_FALSE(GlyphBitmaps().Loaded());
  EXPECT_EQ(LoadTiny(before_11 + 1), before_11 + 1);
  EXPECT_TRUE(GlyphBitmaps().Loaded());
  EXPECT_EQ(GlyphBitmaps().Bitmap(11, 1), nullptr);

  // A damaged picture ends the loading; the ones before it stay.
  std::string bytes = TinyLibrary(10);
  bytes.resize(bytes.size() - 3);
  GlyphBitmaps().Clear();
  EXPECT_EQ(GlyphBitmaps().Load(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())),
            9);

  // So does a picture larger than any glyph.
  bytes = TinyLibrary(3);
  const Bytes huge = DeclaredRunLengthPicture(8192, 4096);
  bytes.append(huge.begin(), huge.end());
  GlyphBitmaps().Clear();
  EXPECT_EQ(GlyphBitmaps().Load(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())),
            3);
}

TEST_F(GlyphLibraryTest, MissingFileIsMadeAtStartAndReadsBackWhole) {
  LoadGlyphLibrary();
  EXPECT_TRUE(GlyphBitmaps().Loaded());
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(dir_.file("Glyphs10.lib"), bytes));
  TGlyphBitmapLibrary again;
  EXPECT_EQ(
      again.Load(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())),
      kGlyphBitmapCount);
  // The Sun at size 11 has ink; a blank has none; larger sizes are taller.
  const auto ink = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  };
  EXPECT_GT(ink(*again.Bitmap(11, 0xD5)), 5);
  EXPECT_EQ(ink(*again.Bitmap(11, ' ')), 0);
  EXPECT_GT(again.Bitmap(15, 'A')->height(), again.Bitmap(3, 'A')->height());
}

QImage Blank(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

TEST_F(GlyphLibraryTest, WithTheOptionOffBothRoutinesArePlainText) {
  LoadTiny(kGlyphBitmapCount);
  for (const char* font : {"DejaVu Sans", "QoraFont"}) {
    SCOPED_TRACE(font);
    QImage plain = Blank(80, 30, qRgb(255, 255, 255)), glyph = plain, coloured = plain;
    const auto draw = [&](QImage& image, int how) {
      platform::TCanvas canvas(&image);
      canvas.font.name = font;
      canvas.font.size = 11;
      if (how == 0) canvas.TextOut(2, 2, "Ab\xD5");
      if (how == 1) GlyphTextOut(canvas, 2, 2, "Ab\xD5");
      if (how == 2) GlyphTextOutColored(canvas, 2, 2, "Ab\xD5");
    };
    draw(plain, 0);
    draw(glyph, 1);
    draw(coloured, 2);
    EXPECT_EQ(glyph, plain);
    EXPECT_EQ(coloured, plain);
  }
}

TEST_F(GlyphLibraryTest, PicturesFollowEachOtherByWidthAtTheClampedSize) {
  LoadTiny(kGlyphBitmapCount);
  Program().ChineseWindows = true;
  // The pictures are kept by point size: a character height of 15 pixels
  // on the picture's 96 dots per inch is 11 points, one of 11 pixels 8.
  struct Row {
    int font_size;
    int advance;  // the picture width of the size used
  } rows[] = {{-15, 11}, {-11, 8}, {1, 3}, {2, 3}, {20, 15}, {8, 8}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.font_size);
    QImage image = Blank(60, 4, qRgb(0, 255, 0));
    {
      platform::TCanvas canvas(&image);
      canvas.font.size = r.font_size;
      canvas.brush.color = platform::clWhite;
      GlyphTextOut(canvas, 1, 1, "xy");
    }
    EXPECT_EQ(Px(image, 1, 1), 0u);
    EXPECT_EQ(Px(image, 1 + r.advance, 1), 0u);
    EXPECT_EQ(Px(image, 1 + 2 * r.advance, 1), 0x00FF00u);  // beyond the text
    EXPECT_EQ(Px(image, 0, 1), 0x00FF00u);
  }
  // Source AND brush: white background takes the brush colour, black stays.
  QImage image = Blank(10, 4, qRgb(0, 255, 0));
  {
    platform::TCanvas canvas(&image);
    canvas.font.size = 3;
    canvas.brush.color = platform::clRed;
    GlyphTextOut(canvas, 0, 0, "x");
    GlyphTextOut(canvas, 0, 0, "");
  }
  EXPECT_EQ(Px(image, 0, 0), 0u);
  EXPECT_EQ(Px(image, 1, 0), 0x800000u);  // grey 128 AND red
  EXPECT_EQ(Px(image, 2, 0), 0xFF0000u);
  EXPECT_EQ(Px(image, 3, 0), 0x00FF00u);
}

TEST_F(GlyphLibraryTest, ColouredGlyphsBlendInkTowardTheFontColour) {
  LoadTiny(kGlyphBitmapCount);
  Program().ChineseWindows = true;
  QImage image = Blank(20, 4, qRgb(0, 255, 0));
  {
    platform::TCanvas canvas(&image);
    canvas.font.name = "QoraFont";
    canvas.font.size = 3;
    canvas.font.color = platform::clRed;
    GlyphTextOutColored(canvas, 0, 0, "x");
  }
  EXPECT_EQ(Px(image, 0, 0), 0xFF0000u);    // black ink becomes red
  EXPECT_EQ(qRed(image.pixel(1, 0)), 255);  // mid-grey becomes pink
  EXPECT_NEAR(qGreen(image.pixel(1, 0)), 128, 1);
  EXPECT_EQ(Px(image, 2, 0), 0x00FF00u);  // white leaves the canvas

  // Another font: plain text, no pictures.
  QImage arial = Blank(20, 4, qRgb(0, 255, 0)), plain = arial;
  {
    platform::TCanvas canvas(&arial);
    canvas.font.name = "Arial";
    canvas.font.size = 3;
    GlyphTextOutColored(canvas, 0, 0, "x");
    platform::TCanvas reference(&plain);
    reference.font.name = "Arial";
    reference.font.size = 3;
    reference.TextOut(0, 0, "x");
  }
  EXPECT_EQ(arial, plain);
}

}  // namespace
}  // namespace pendrel
