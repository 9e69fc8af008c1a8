#include "platform/text_codec_qt.h"

#include <QList>

#include "platform/text_codec.h"

namespace pendrel::platform {

QString ToQt(std::string_view cp1251) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1251.size()));
  for (char c : cp1251)
    out += QChar(static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(c))));
  return out;
}

std::string FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (char32_t cp : text.toUcs4()) out += static_cast<char>(UnicodeToCp1251(cp));
  return out;
}

}  // namespace pendrel::platform
