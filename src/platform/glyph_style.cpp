/*
 * Steps into the toolkit's caption drawing: text painted in the glyph font is turned back into
 * byte codes, measured with GlyphTextSize, aligned in its rectangle and drawn by DrawGlyphText.
 * Other text goes to the base style unchanged.
 */
#include "platform/glyph_style.h"

#include <QApplication>
#include <QPainter>

#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"

namespace pendrel::platform {
namespace {

bool InGlyphFont(const QFont& font) {
  return IsGlyphFontName(font.family().toStdString());
}

// The codes of a caption, without the mnemonic marks the toolkit adds.
std::string Codes(const QString& text, int flags) {
  QString plain = text;
  if (flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) {
    // A doubled ampersand is a literal one, so it is parked as \x01 while the single marks are
    // removed, then restored. A&&B &C thus becomes A&B C.
    plain.replace(QLatin1String("&&"), QLatin1String("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  }
  return FromQt(plain);
}

}  // namespace

TGlyphAwareStyle::TGlyphAwareStyle() = default;

void TGlyphAwareStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                    const QPalette& pal, bool enabled, const QString& text,
                                    QPalette::ColorRole text_role) const {
  if (painter == nullptr || text.isEmpty() || !InGlyphFont(painter->font())) {
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, text_role);
    return;
  }
  const std::string codes = Codes(text, flags);
  const QFont font = painter->font();
  const QSize size = GlyphTextSize(font, codes).toSize();
  const QRect at =
      QStyle::alignedRect(Qt::LeftToRight, static_cast<Qt::Alignment>(flags), size, rect);
  painter->save();
  // NoRole means the caller has already chosen the pen, so it stays.
  if (text_role != QPalette::NoRole)
    painter->setPen(pal.color(enabled ? QPalette::Active : QPalette::Disabled, text_role));
  DrawGlyphText(*painter, font, at.topLeft(), codes);
  painter->restore();
}

int TGlyphAwareStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* return_data) const {
  if (hint == QStyle::SH_TabBar_ElideMode) return Qt::ElideNone;
  return QProxyStyle::styleHint(hint, option, widget, return_data);
}

void InstallGlyphAwareStyle() {
  // The cast makes repeated calls harmless. QApplication takes ownership of the new style, so it
  // is not deleted here.
  if (qApp == nullptr || dynamic_cast<TGlyphAwareStyle*>(QApplication::style()) != nullptr) return;
  QApplication::setStyle(new TGlyphAwareStyle);
}

}  // namespace pendrel::platform
