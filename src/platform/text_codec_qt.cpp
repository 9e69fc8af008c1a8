#include "platform/text_codec_qt.h"

#include <QList>

#include "platform/text_codec.h"

namespace pendrel::platform {

QString ToQt(std::string_view cp1251) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1251.size()));
  for (std::size_t i = 0; i < cp1251.size();) {
    if (const char32_t cp = MarkedLetterAt(cp1251, i); cp != 0) {
      if (QChar::requiresSurrogates(cp)) {
        out += QChar(QChar::highSurrogate(cp));
        out += QChar(QChar::lowSurrogate(cp));
      } else {
        out += QChar(static_cast<char16_t>(cp));
      }
      i += kMarkedLetterBytes;
      continue;
    }
    out += QChar(static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(cp1251[i++]))));
  }
  return out;
}

std::string FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (char32_t cp : text.toUcs4()) out += static_cast<char>(UnicodeToCp1251(cp));
  return out;
}

std::string FromQtPath(const QString& path) {
  std::string out;
  out.reserve(static_cast<size_t>(path.size()));
  // Pairs of surrogates by hand: a lone one (a byte of a name that is no
  // valid UTF-8) keeps its own code point instead of becoming U+FFFD.
  for (qsizetype i = 0; i < path.size(); ++i) {
    char32_t cp = path[i].unicode();
    if (path[i].isHighSurrogate() && i + 1 < path.size() && path[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(path[i], path[i + 1]);
      ++i;
    }
    out += PathLetter(cp);
  }
  return out;
}

}  // namespace pendrel::platform
