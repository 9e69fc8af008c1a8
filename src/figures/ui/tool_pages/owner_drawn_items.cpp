/*
 * Lets a drawing callback replace the toolkit's look of list and combo box items. A delegate fixes
 * the row height, works out the item's state and rectangle, and calls the callback for the open
 * list as well as for a combo box's closed face. The prolongation pictures and the retracement
 * level rows are drawn by functions that fit such callbacks.
 */
#include "figures/ui/tool_pages/owner_drawn_items.h"

#include <QComboBox>
#include <QEvent>
#include <QListWidget>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <array>

#include "figures/line_drawing.h"
#include "foundation/ui/item_pictures.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/text_codec_qt.h"

namespace {

using pendrel::platform::TCanvas;

// Serves both as item delegate and, for a combo box, as event filter, since a delegate by itself
// draws the open list but not the closed face. The control is its parent and so frees it.
class TOwnerDrawDelegate : public QStyledItemDelegate {
 public:
  TOwnerDrawDelegate(QWidget* control, int item_height, TDrawItem draw)
      : QStyledItemDelegate(control),
        control_(control),
        item_height_(item_height),
        draw_(std::move(draw)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool focused =
        (option.state & QStyle::State_HasFocus) || (option.state & QStyle::State_MouseOver);
    const bool selected = option.state & QStyle::State_Selected;
    QRect rect = option.rect;
    // In a check list the toolkit's box is drawn first, and the callback gets the rectangle that
    // is left.
    if (qobject_cast<TCheckListBox*>(control_)) {
      QStyleOptionViewItem opt = option;
      initStyleOption(&opt, index);
      rect = pendrel::DrawItemCheckBox(control_, *painter, opt);
    }
    // In a combo box's open list the highlighted item is the selected one.
    const bool in_combo = qobject_cast<QComboBox*>(control_) != nullptr;
    // Callbacks change pen, brush and font freely; without the save these would leak into the next
    // item.
    painter->save();
    draw_(*painter, index.row(), rect, selected, focused || (in_combo && selected));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(item_height_);
    return size;
  }

  // The combo box's face shows its current item the same way.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (!combo || event->type() != QEvent::Paint)
      return QStyledItemDelegate::eventFilter(watched, event);
    QStylePainter painter(combo);
    const QRect field = pendrel::PaintComboFace(combo, painter);
    // With no current item the index is -1 and the face stays empty, so the callback need not
    // handle negative indexes.
    if (combo->currentIndex() >= 0)
      draw_(painter, combo->currentIndex(), field, false, combo->hasFocus());
    // Returning true stops the combo box's own paint, which would otherwise cover this one.
    return true;
  }

 private:
  QWidget* control_;
  int item_height_;
  TDrawItem draw_;
};

constexpr int kPictureWidth = 40, kPictureHeight = 14;

QImage MakeProlongPicture(int mode) {
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  TCanvas canvas(&image);
  const pendrel::TRect clip{0, 0, kPictureWidth - 1, kPictureHeight - 1};
  const int x1 = 14, y1 = 8, x2 = 26, y2 = 6;
  // The line goes first so that the red marks around (14, 8) and (26, 6) lie on top of it. The
  // clip is the whole 40 by 14 picture, which leaves room on both sides for the prolonged parts.
  pendrel::DrawProlongedLine(canvas, clip, pendrel::TLineStyle{pendrel::platform::clNavy, 0, 0, 1},
                             x1, y1, x2, y2, mode, "");
  canvas.pen.color = pendrel::platform::clRed;
  canvas.brush.color = pendrel::platform::clRed;
  canvas.Rectangle(x1 - 1, y1 - 1, x1 + 2, y1 + 2);
  canvas.Rectangle(x2 - 1, y2 - 1, x2 + 2, y2 + 2);
  return image;
}

}  // namespace

void OwnerDrawCombo(QComboBox* combo, int item_height, TDrawItem draw) {
  auto* delegate = new TOwnerDrawDelegate(combo, item_height, std::move(draw));
  combo->setItemDelegate(delegate);
  combo->installEventFilter(delegate);
}

void OwnerDrawList(QListWidget* list, int item_height, TDrawItem draw) {
  // The list does not take ownership of a delegate; the parent passed to it does.
  list->setItemDelegate(new TOwnerDrawDelegate(list, item_height, std::move(draw)));
}

const QImage& ProlongPicture(int mode) {
  // All six pictures are made on the first call and kept, so the returned reference stays valid
  // while items are repainted. Other modes get the empty image.
  static const std::array<QImage, 6> pictures = [] {
    std::array<QImage, 6> made;
    for (int i = 0; i < 6; ++i) made[static_cast<std::size_t>(i)] = MakeProlongPicture(i);
    return made;
  }();
  static const QImage none;
  return mode >= 0 && mode < 6 ? pictures[static_cast<std::size_t>(mode)] : none;
}

void DrawProlongItem(QPainter& painter, int mode, const QRect& rect, bool focused) {
  painter.fillRect(rect, focused ? pendrel::platform::ToQColor(0xFFA128) : QColor(Qt::white));
  if (focused) {
    const QPoint triangle[3] = {rect.topLeft(), QPoint(rect.left() + 9, rect.center().y()),
                                rect.bottomLeft()};
    painter.setPen(Qt::red);
    painter.setBrush(Qt::red);
    painter.drawPolygon(triangle, 3);
  }
  // The triangle ends 9 pixels from the left, clear of the picture at 15. The picture's 14 pixels
  // plus 2 above and 2 below make up the item height of 18.
  painter.drawImage(rect.left() + 15, rect.top() + 2, ProlongPicture(mode));
}

QComboBox* NewProlongCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  // The items have no text; their number and order are what count, as the row is passed on as the
  // mode.
  for (int i = 0; i < 6; ++i) combo->addItem(QString());
  combo->setMinimumWidth(kPictureWidth + 40);
  OwnerDrawCombo(combo, kProlongItemHeight,
                 [](QPainter& painter, int index, const QRect& rect, bool, bool focused) {
                   DrawProlongItem(painter, index, rect, focused);
                 });
  return combo;
}

void DrawLevelItem(QPainter& painter, const pendrel::TRatioLevel& level, const QRect& rect,
                   bool selected, const QColor& ground) {
  painter.fillRect(rect, selected ? pendrel::platform::ToQColor(0xFFD8D5) : ground);
  QFont font = painter.font();
  // A row 18 pixels high gives a 16 pixel font; the lower bound of 1 keeps the size valid for very
  // flat rows.
  font.setPixelSize(std::max(rect.height() - 2, 1));
  painter.setFont(font);
  const QString text = pendrel::platform::ToQt(pendrel::FormatPercentLabel(level.Ratio));
  painter.setPen(
      pendrel::platform::ToQColor(static_cast<pendrel::platform::TColor>(level.PenColor)));
  const QFontMetrics metrics(font);
  // drawText expects the baseline, so the ascent is added to reach it from the top.
  painter.drawText(rect.left() + 1, rect.top() + 1 + metrics.ascent(), text);
  // The sample starts 3 pixels after the label: with left 0 and a label 30 wide it runs from 34 to
  // the right edge.
  const int from = rect.left() + 1 + metrics.horizontalAdvance(text) + 3;
  const int middle = rect.top() + rect.height() / 2;
  TCanvas canvas(painter);
  pendrel::DrawLabeledLine(
      canvas, pendrel::TRect{rect.left(), rect.top(), rect.right(), rect.bottom()},
      pendrel::LevelToLineStyle(level), from, middle, rect.right(), middle, "");
}
