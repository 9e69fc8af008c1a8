#pragma once
// Pictures for drawing tests: a white canvas and its pixels as 0x00BBGGRR
// colours.
#include <QImage>
#include <cstdint>

#include "platform/canvas.h"

namespace pendrel::test {

inline QImage White(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

inline std::uint32_t At(const QImage& img, int x, int y) {
  return platform::FromQColor(img.pixelColor(x, y));
}

}  // namespace pendrel::test
