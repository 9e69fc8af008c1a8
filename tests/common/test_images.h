#pragma once
// Pictures for drawing tests: a white canvas and its pixels as 0x00BBGGRR
// colours.
#include <QByteArrayView>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QStyleHints>
#include <QTabWidget>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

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

// The size of a font of that face whose line is `pixels` high, as a
// drawing that gives its text a font height sets it.
inline int CellSize(const std::string& name, int pixels, bool bold = false) {
  platform::TFontSpec font;
  font.name = name;
  font.bold = bold;
  font.SetCellHeight(pixels);
  return font.size;
}

// A digest of a picture's pixels, to hold a drawing to the pixels it had
// when the digest was taken. Texts in the picture tie it to the fonts of the
// machine the digest was taken on.
inline std::string PictureDigest(const QImage& img) {
  const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (int y = 0; y < rgb.height(); ++y)
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)),
                                static_cast<qsizetype>(rgb.width()) * 4));
  return hash.result().toHex().toStdString();
}

// The digests of a window's pictures at a fixed size, one with each page of
// `pages` shown (or the one picture without pages), for holding a window's
// layout to the pixels it had; the window is shown first, where its layouts
// are worked out, and text cursors stop blinking. The widgets in `masked` (a folder tree, a
// temporary path) show what differs from run to run and are painted over.
inline std::vector<std::string> WindowDigests(QWidget& window, QTabWidget* pages = nullptr,
                                              std::initializer_list<QWidget*> masked = {},
                                              QSize size = {900, 700}) {
  window.resize(size);
  window.show();
  // A steady text cursor: a blinking one is on or off by the clock.
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  std::vector<std::string> digests;
  const int count = pages ? pages->count() : 1;
  for (int page = 0; page < count; ++page) {
    if (pages) pages->setCurrentIndex(page);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    {
      QPainter painter(&image);
      for (QWidget* w : masked)
        if (w->isVisibleTo(&window))
          painter.fillRect(QRect(w->mapTo(&window, QPoint(0, 0)), w->size()), Qt::magenta);
    }
    digests.push_back(PictureDigest(image));
  }
  return digests;
}

}  // namespace pendrel::test
