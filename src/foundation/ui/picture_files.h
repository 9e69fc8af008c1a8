#pragma once
// Pictures of charts saved as BMP, JPEG (libjpeg, quality 100) or GIF
// (giflib), and the header line drawn above an exported chart. A picture is
// encoded in memory and then written through the safe file writer, so a
// failed save leaves an old file of that name as it was.
#include <QImage>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/math/rect.h"

namespace pendrel::platform {
class TCanvas;
}

namespace pendrel {

enum TPictureFormat : int { pfBmp = 0, pfJpeg = 1, pfGif = 2 };

// ".bmp", ".jpg" or ".gif" by format; ".bmp" for any other number.
std::string_view PictureExtension(int format);

// The encoded file bytes; none when the image is empty or the encoder fails.
std::optional<std::string> EncodeBmp(const QImage& image);
// Baseline JPEG of the image's RGB colours at `quality` 0..100.
std::optional<std::string> EncodeJpeg(const QImage& image, int quality);
// An 8-bit GIF. A picture of at most 256 colours keeps them exactly; one of
// more is mapped, without dithering, to the fixed palette of 6 levels per
// channel (0, 51, ..., 255). None for a side above 65535 pixels, which the
// format cannot hold.
std::optional<std::string> EncodeGif(const QImage& image);

// Saves under `file_name` with its extension replaced by the format's. On
// failure the user is told ("Cannot write the picture file ...") and the
// result is false.
bool SavePicture(const QImage& bitmap, const std::string& file_name, int format);
bool SavePictureBmp(const QImage& bitmap, const std::string& file_name);
bool SavePictureJpeg(const QImage& bitmap, const std::string& file_name);
bool SavePictureGif(const QImage& bitmap, const std::string& file_name);

// What the picture export dialog remembers: for the run, the last target
// (0 file, 1 clipboard, 2 printer), the last folder and up to 25 sizes; across
// runs, in "PictureName.ini", the current picture file name.
struct PictureExportMemory {
  static constexpr std::size_t kMaxSizes = 25;
  int LastTarget = 0;
  std::string LastFolder;                        // ends with "/"; the program folder at first
  std::string FileName = "Picture.bmp";          // the current picture file name
  std::vector<std::pair<double, double>> Sizes;  // (height %, width %), newest first

  // A size already held keeps its place; a new one goes in front and pushes
  // the oldest out beyond 25.
  void AddSize(double height_percent, double width_percent);
};

// The memory, read from "PictureName.ini" in the program folder on first use
// (a missing or unreadable file, or one whose first line is no usable file
// name, leaves "Picture.bmp").
PictureExportMemory& PictureExport();
// Writes the current picture file name to "PictureName.ini"; at the end of
// the run. A failed write is ignored.
void SavePictureExportMemory();
// Forgets the memory; the next use reads the file again. For tests.
void ResetPictureExportMemory();

// Fills `rect` white; with a header, writes it in bold black Arial 9 centred
// one pixel below the top, and `content` becomes the part of `rect` below it
// (its top moved down by the text height + 2). Without one, `content` is
// `rect`.
void DrawPictureHeader(platform::TCanvas& canvas, const TRect& rect, const std::string& header,
                       TRect& content);

}  // namespace pendrel
