// The BMP reader and the glyph picture library: the input is a library
// file. Pictures are read one after the other; none larger than a glyph is
// taken, and the loaded pictures are drawn as glyph text.
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "foundation/program/program_flags.h"
#include "foundation/text/glyph_bitmaps.h"
#include "fuzz_support.h"
#include "platform/canvas.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pendrel::fuzz::EnsureApplication();  // the canvas below
  const std::span<const std::uint8_t> bytes(data, size);
  // The reader alone, picture after picture.
  std::size_t pos = 0;
  for (int n = 0; n < 64; ++n) {
    const std::size_t before = pos;
    const std::optional<QImage> image =
        pendrel::ReadBmpImage(bytes, pos, pendrel::kGlyphPictureMaxSide);
    if (!image) {
      Check(pos == before, "a failed read moved the position");
      break;
    }
    Check(pos > before && pos <= size, "a read picture has no bytes of its own");
    Check(!image->isNull() && image->width() <= pendrel::kGlyphPictureMaxSide &&
              image->height() <= pendrel::kGlyphPictureMaxSide,
          "a picture beyond the glyph limit was read");
  }

  // The program's library, drawn as glyph text at size 11.
  pendrel::TGlyphBitmapLibrary& library = pendrel::GlyphBitmaps();
  library.Clear();
  const int count = library.Load(bytes);
  Check(count >= 0 && count <= pendrel::kGlyphBitmapCount, "library count out of range");
  if (library.Loaded()) {
    pendrel::Program().ChineseWindows = true;
    QImage target(64, 32, QImage::Format_RGB32);
    {
      pendrel::platform::TCanvas canvas(&target);
      canvas.font.size = 11;
      std::string text;
      for (int code = 0; code < 256; code += 37) text += static_cast<char>(code);
      pendrel::GlyphTextOut(canvas, 0, 0, text);
    }
    pendrel::Program().ChineseWindows = false;
  }
  library.Clear();
  return 0;
}
