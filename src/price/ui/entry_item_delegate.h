#pragma once
// The item drawing of lists of source entries (portfolio, folder and file
// histories): the entry's first "*"-separated word in a font 15 pixels
// high, one pixel in from the left, or right-aligned three pixels from the
// right edge when it is wider than the item, so the end of a long path stays
// in sight.
#include <QPainter>
#include <QStyledItemDelegate>

namespace pendrel {

class TEntryItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QString name = index.data().toString().section('*', 0, 0);
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    QFont font = option.font;
    font.setPixelSize(15);
    painter->setFont(font);
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : option.palette.text().color());
    const int width = QFontMetrics(font).horizontalAdvance(name);
    const QRect r = option.rect;
    const int x = width > r.width() ? r.right() - 3 - width : r.left() + 1;
    painter->drawText(QRect(x, r.top(), width + 1, r.height()), Qt::AlignVCenter, name);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 16};
  }
};

}  // namespace pendrel
