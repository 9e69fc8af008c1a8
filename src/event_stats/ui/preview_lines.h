#pragma once
// Preview lists whose lines are in the window's font or, for lines of event
// names, in the glyph font, drawn through the glyph layer as the glyph font
// has no font file of its own.
#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>
#include <string>

class QListWidget;

namespace pendrel {

// The byte text of a line in the glyph font.
inline constexpr int kGlyphTextRole = Qt::UserRole + 1;

// Draws the lines that carry kGlyphTextRole through the glyph layer, the
// others as the toolkit does.
class TGlyphLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

// Appends one line (1251 text) in `font`, or in the glyph font at its size,
// in `colour`.
void AddPreviewLine(QListWidget& list, const std::string& text, bool glyphs, const QFont& font,
                    const QColor& colour);

}  // namespace pendrel
