/*
 * Encodes QImage pictures as BMP, JPEG or GIF bytes in memory, writes them to disk, and keeps the
 * small state of the picture export. SavePicture picks the encoder by format; an encoder that
 * gives up returns no bytes, so nothing is written and the user sees the same message as for a
 * failed write. The export memory is one object created on demand: PictureExport fills it on first
 * use, SavePictureExportMemory writes its file name back, and ResetPictureExportMemory drops it.
 * DrawPictureHeader stands apart and works only on the canvas it is given.
 */
#include "foundation/ui/picture_files.h"

#include <gif_lib.h>
#include <jpeglib.h>

#include <QBuffer>
#include <QHash>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/files/program_files.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/os.h"

namespace pendrel {

// The default here has to agree with the default in SavePicture: an unknown number is encoded as
// BMP there, so it must be named ".bmp" here.
std::string_view PictureExtension(int format) {
  switch (format) {
    case pfJpeg:
      return ".jpg";
    case pfGif:
      return ".gif";
    default:
      return ".bmp";
  }
}

std::optional<std::string> EncodeBmp(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // RGB32 brings any source format to one 32-bit layout without alpha before the BMP writer sees
  // it.
  if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")) return std::nullopt;
  return bytes.toStdString();
}

// ---- JPEG -------------------------------------------------------------------

namespace {

// libjpeg ends the process on an error unless its error handler jumps out.
struct JpegError {
  // Must stay the first member: info->err points at it, and JpegErrorExit casts that pointer to
  // the whole JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg expects this handler not to return. The jump arrives at setjmp in CompressJpeg with the
// value 1, which takes the failure branch.
[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Stands in for the default handler, which would print warnings to stderr.
void JpegSilence(j_common_ptr, int) {}

// Only plain C data lives across setjmp here: the rows are prepared by the
// caller, the output buffer is freed by the caller.
bool CompressJpeg(const unsigned char* rgb, int width, int height, int stride, int quality,
                  unsigned char** out, unsigned long* out_size) {
  jpeg_compress_struct info;
  JpegError error;
  // The handlers go in before jpeg_create_compress, because creating the object can already report
  // an error through them.
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.emit_message = JpegSilence;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, out_size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set above; they also choose a quality, so
  // jpeg_set_quality has to come after.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Rows are stepped by stride, not by width * 3, because QImage pads each row to a multiple of
    // 4 bytes: a width of 5 has 15 pixel bytes but a stride of 16. jpeg_write_scanlines advances
    // next_scanline, which ends the loop.
    JSAMPROW row =
        const_cast<JSAMPROW>(rgb + static_cast<std::ptrdiff_t>(info.next_scanline) * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::optional<std::string> EncodeJpeg(const QImage& image, int quality) {
  if (image.isNull()) return std::nullopt;
  // RGB888 stores three bytes per pixel in the order red, green, blue, as the JCS_RGB input with 3
  // components needs.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool ok =
      CompressJpeg(rgb.constBits(), rgb.width(), rgb.height(), static_cast<int>(rgb.bytesPerLine()),
                   std::clamp(quality, 0, 100), &out, &size);
  std::optional<std::string> bytes;
  if (ok && out) bytes.emplace(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return bytes;
}

// ---- GIF --------------------------------------------------------------------

namespace {

// giflib takes a return value other than `length` as a write error; appending to the string takes
// all bytes, so the full length is reported.
int GifWrite(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  return length;
}

// The colour index of the fixed palette: 6 levels per channel.
int CubeIndex(QRgb c) {
  // Rounds to the nearest multiple of 51: 127 gives 152 / 51 = 2 and 128 gives 153 / 51 = 3. The
  // colour (255, 128, 0) becomes 5 * 36 + 3 * 6 + 0 = 198, the entry (255, 153, 0).
  auto level = [](int v) { return (v + 25) / 51; };
  return level(qRed(c)) * 36 + level(qGreen(c)) * 6 + level(qBlue(c));
}

}  // namespace

std::optional<std::string> EncodeGif(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width();
  const int h = rgb.height();
  // The format keeps each side in 16 bits: a larger one would be stored
  // wrapped and the file would not be the picture.
  if (w > 0xFFFF || h > 0xFFFF) return std::nullopt;

  // Exact palette while the picture has at most 256 colours.
  std::vector<GifColorType> palette;
  QHash<QRgb, int> index_of;
  bool exact = true;
  // The 257th distinct colour ends the scan: the break leaves the row, and the test of `exact`
  // leaves the outer loop.
  for (int y = 0; y < h && exact; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      // Drops the top byte so that the key is the colour alone. The writing loop below must mask
      // in the same way or its lookups would miss.
      const QRgb c = line[x] & 0xFFFFFF;
      if (index_of.contains(c)) continue;
      if (palette.size() == 256) {
        exact = false;
        break;
      }
      index_of.insert(c, static_cast<int>(palette.size()));
      palette.push_back(GifColorType{static_cast<GifByteType>(qRed(c)),
                                     static_cast<GifByteType>(qGreen(c)),
                                     static_cast<GifByteType>(qBlue(c))});
    }
  }
  if (!exact) {
    // The partly collected colours go first. Red then changes slowest and blue fastest, which puts
    // each colour at r * 36 + g * 6 + b, the index CubeIndex returns.
    palette.clear();
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          palette.push_back(GifColorType{static_cast<GifByteType>(r * 51),
                                         static_cast<GifByteType>(g * 51),
                                         static_cast<GifByteType>(b * 51)});
  }
  // A GIF colour table holds a power of two of entries.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(palette.size())) ++bits;
  // Black padding goes at the end, so indexes already given stay valid. 5 colours give 3 bits and
  // 8 entries, the 216 fixed ones give 8 bits and 256; a single colour still gets 2 entries.
  palette.resize(static_cast<std::size_t>(1) << bits, GifColorType{0, 0, 0});

  std::string bytes;
  int error = 0;
  // `bytes` has to outlive `gif`, since GifWrite appends to it through UserData until
  // EGifCloseFile has written the end of the file.
  GifFileType* gif = EGifOpen(&bytes, GifWrite, &error);
  if (!gif) return std::nullopt;
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), palette.data());
  // The image gets no colour table of its own (nullptr), so its pixels refer to the screen's
  // table.
  bool ok = map && EGifPutScreenDesc(gif, w, h, bits, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<std::size_t>(w));
  for (int y = 0; y < h && ok; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb c = line[x] & 0xFFFFFF;
      row[static_cast<std::size_t>(x)] =
          static_cast<GifPixelType>(exact ? index_of.value(c) : CubeIndex(c));
    }
    ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
  }
  // Runs after a failed step too, because it also releases `gif`. Its result can clear `ok` but
  // never set it again.
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  if (!ok) return std::nullopt;
  return bytes;
}

// ---- Saving -----------------------------------------------------------------

bool SavePicture(const QImage& bitmap, const std::string& file_name, int format) {
  const std::string target = ChangeFileExt(file_name, PictureExtension(format));
  std::optional<std::string> bytes;
  switch (format) {
    case pfJpeg:
      bytes = EncodeJpeg(bitmap, 100);
      break;
    case pfGif:
      bytes = EncodeGif(bitmap);
      break;
    default:
      bytes = EncodeBmp(bitmap);
      break;
  }
  // Without bytes the write is skipped, so a failed encoding leaves the target untouched.
  if (bytes && platform::WriteFileAtomic(target, *bytes)) return true;
  platform::ShowMessage("Cannot write the picture file " + target);
  return false;
}

bool SavePictureBmp(const QImage& bitmap, const std::string& file_name) {
  return SavePicture(bitmap, file_name, pfBmp);
}

bool SavePictureJpeg(const QImage& bitmap, const std::string& file_name) {
  return SavePicture(bitmap, file_name, pfJpeg);
}

bool SavePictureGif(const QImage& bitmap, const std::string& file_name) {
  return SavePicture(bitmap, file_name, pfGif);
}

// ---- Memory -----------------------------------------------------------------

void PictureExportMemory::AddSize(double height_percent, double width_percent) {
  const std::pair<double, double> size{height_percent, width_percent};
  // The doubles are compared exactly: 50 and 50.001 count as two sizes.
  if (std::find(Sizes.begin(), Sizes.end(), size) != Sizes.end()) return;
  Sizes.insert(Sizes.begin(), size);
  if (Sizes.size() > kMaxSizes) Sizes.resize(kMaxSizes);
}

namespace {

constexpr char kPictureNameFile[] = "PictureName.ini";

// An empty optional means the memory has not been used in this run, which SavePictureExportMemory
// relies on.
std::optional<PictureExportMemory>& Memory() {
  static std::optional<PictureExportMemory> memory;
  return memory;
}

// The first line of the file when it is a usable file name.
std::optional<std::string> ReadPictureName() {
  const std::string path = platform::FindFileIgnoringCase(ProgramFilePath("") + kPictureNameFile);
  std::string bytes;
  if (path.empty() || !platform::ReadFileBytes(path, bytes)) return std::nullopt;
  // Without a line break find_first_of gives npos and the whole text is the line;
  // "Chart.bmp\r\nmore" gives "Chart.bmp".
  std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
  if (line.empty() || line.size() > 255) return std::nullopt;
  // The bytes are read as unsigned: with a signed char, those from 0x80 up would be negative and
  // fail the test below, and names with non-ASCII letters would be refused.
  for (unsigned char c : line)
    if (c < 0x20 || c == 0x7F) return std::nullopt;
  return platform::NormalizeSlashes(line);
}

}  // namespace

// The reference stays valid until ResetPictureExportMemory, which destroys the object behind it.
PictureExportMemory& PictureExport() {
  auto& memory = Memory();
  if (!memory) {
    memory.emplace();
    memory->LastFolder = ProgramFilePath("");
    if (auto name = ReadPictureName()) memory->FileName = *name;
  }
  return *memory;
}

void SavePictureExportMemory() {
  if (!Memory()) return;  // never used in this run: the file stays as it is
  // ReadPictureName cuts the line end off again.
  platform::WriteFileAtomic(ProgramFilePath("") + kPictureNameFile, Memory()->FileName + "\r\n");
}

void ResetPictureExportMemory() {
  Memory().reset();
}

void DrawPictureHeader(platform::TCanvas& canvas, const TRect& rect, const std::string& header,
                       TRect& content) {
  canvas.brush.color = platform::clWhite;
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  content = rect;
  if (header.empty()) return;
  // The font has to be set before the header is measured. In a rect 400 wide from Left 0, a text
  // 100 wide starts at 150; a text wider than the rect starts left of it.
  canvas.font.name = "Arial";
  canvas.font.size = 9;
  canvas.font.bold = true;
  canvas.font.color = platform::clBlack;
  const int text_width = canvas.TextWidth(header);
  const int text_height = canvas.TextHeight(header);
  canvas.TextOut(rect.Left + (rect.Right - rect.Left - text_width) / 2, rect.Top + 1, header);
  content.Top = rect.Top + text_height + 2;
}

}  // namespace pendrel
