/*
 * Draws style rows in two passes, the base delegate first and then the text fetched by row number
 * from the callback, so a repaint shows the callback's current answer.
 */
#include "scripts/ui/style_list_delegate.h"

#include <QPainter>
#include <algorithm>

#include "platform/text_codec_qt.h"

namespace pendrel {

std::string StyleEntryText(const std::string& name, const std::string& file) {
  // An empty name counts as nameless too; "Trend" with "a.pdo" gives "Trend (a.pdo)".
  return name == " " || name.empty() ? file : name + " (" + file + ")";
}

// Whatever the callback captures must outlive the delegate, since painting calls it.
TStyleListDelegate::TStyleListDelegate(QObject* parent, std::function<std::string(int)> text,
                                       bool check_boxes)
    : QStyledItemDelegate(parent), text_(std::move(text)), check_boxes_(check_boxes) {}

void TStyleListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  // The background, the selection and any check box as the list draws
  // them; the text is the window's.
  QStyleOptionViewItem plain = option;
  plain.text.clear();
  QStyledItemDelegate::paint(painter, plain, index);
  painter->save();
  QFont font = option.font;
  // Qt rejects pixel sizes below 1, which a row of zero height would give.
  font.setPixelSize(std::max(1, option.rect.height()));
  painter->setFont(font);
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  painter->setPen(selected ? option.palette.highlightedText().color()
                           : option.palette.text().color());
  // At height 16 the text starts 1 pixel in, or 19 (1 + 16 + 2) with check boxes.
  const int left = option.rect.left() + 1 + (check_boxes_ ? option.rect.height() + 2 : 0);
  painter->drawText(
      QRect(left, option.rect.top() + 1, option.rect.right() - left, option.rect.height() - 1),
      Qt::AlignTop | Qt::AlignLeft, platform::ToQt(text_(index.row())));
  painter->restore();
}

QSize TStyleListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // Only the height is fixed; the width stays the base delegate's.
  size.setHeight(kItemHeight);
  return size;
}

}  // namespace pendrel
