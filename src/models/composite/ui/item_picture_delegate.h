#pragma once
// List items drawn by one of the program's item pictures (the interval
// letters with their swatches, the training ranges) in place of their text.
#include <QPainter>
#include <QStyledItemDelegate>
#include <functional>
#include <utility>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TItemPictureDelegate : public QStyledItemDelegate {
 public:
  using Draw = std::function<void(platform::TCanvas&, int index, const TRect&, bool selected)>;
  TItemPictureDelegate(QObject* parent, Draw draw)
      : QStyledItemDelegate(parent), draw_(std::move(draw)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painter->save();
    platform::TCanvas canvas(*painter);
    const QRect r = option.rect;
    draw_(canvas, index.row(), TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
          (option.state & QStyle::State_Selected) != 0);
    painter->restore();
  }

 private:
  Draw draw_;
};

}  // namespace pendrel
