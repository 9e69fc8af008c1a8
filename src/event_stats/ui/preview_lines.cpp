/*
 * Puts lines into a list widget and paints those in the glyph font. AddPreviewLine stores the raw
 * bytes under kGlyphTextRole for glyph lines only, and the presence of that role is what makes
 * paint leave the standard drawing.
 */
#include "event_stats/ui/preview_lines.h"

#include <QListWidget>
#include <QPainter>

#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

void TGlyphLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const QVariant codes = index.data(kGlyphTextRole);
  if (!codes.isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The view uses one painter for its items, so the pen change must be undone.
  painter->save();
  painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
  const std::string text = codes.toByteArray().toStdString();
  const QSizeF size = platform::GlyphTextSize(option.font, text);
  // Centred vertically: text 14 high in a row of 20 starts 3 below the row's top.
  platform::DrawGlyphText(*painter, option.font,
                          QPointF(option.rect.left() + 2,
                                  option.rect.top() + (option.rect.height() - size.height()) / 2),
                          text);
  painter->restore();
}

void AddPreviewLine(QListWidget& list, const std::string& text, bool glyphs, const QFont& font,
                    const QColor& colour) {
  // Giving the list as parent appends the item and makes the list its owner.
  auto* line = new QListWidgetItem(platform::ToQt(text), &list);
  QFont shown = font;
  if (glyphs) {
    shown.setFamily(platform::kGlyphFontName);
    line->setData(kGlyphTextRole, QByteArray::fromStdString(text));
  }
  line->setFont(shown);
  line->setForeground(colour);
}

}  // namespace pendrel
