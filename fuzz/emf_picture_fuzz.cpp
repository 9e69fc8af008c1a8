// Enhanced metafiles (the eclipse map's "World.emf"): the input is read as
// a metafile and, when it reads, drawn over a small image. A picture holds
// no more figures than its records could carry, reads the same a second
// time, and drawing it ends.
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/emf_picture.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pendrel::fuzz::EnsureApplication();
  const std::string bytes(pendrel::fuzz::Bytes(data, size));
  pendrel::platform::TMetafilePicture picture;
  if (!picture.LoadFromBytes(bytes)) {
    Check(picture.Empty(), "a refused metafile left a picture");
    return 0;
  }
  // Every record is at least 8 bytes.
  Check(picture.FigureCount() <= size / 8, "more figures than records");
  pendrel::platform::TMetafilePicture again;
  Check(again.LoadFromBytes(bytes) && again.FigureCount() == picture.FigureCount(),
        "a metafile reads differently a second time");
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  picture.StretchDraw(painter, QRect(0, 0, 64, 48));
  return 0;
}
