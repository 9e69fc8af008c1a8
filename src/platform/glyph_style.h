#pragma once
// The program's widget style: the toolkit's own, except that a caption
// drawn in the glyph font (a button, label, check box, tab or group box
// whose font is "QoraFont") is drawn code by code through the glyph table,
// as the symbols the codes stand for; and a tab bar too narrow for its tabs
// scrolls them rather than cutting their captions. Controls whose text
// is set from glyph codes in another font use SetGlyphCaption instead.
#include <QProxyStyle>

namespace pendrel::platform {

class TGlyphAwareStyle : public QProxyStyle {
 public:
  TGlyphAwareStyle();
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal,
                    bool enabled, const QString& text,
                    QPalette::ColorRole text_role = QPalette::NoRole) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* return_data = nullptr) const override;
};

// Makes TGlyphAwareStyle the application's style (once).
void InstallGlyphAwareStyle();

}  // namespace pendrel::platform
