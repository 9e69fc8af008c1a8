#include "foundation/ui/wrapping_row.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace pendrel {

int TWrappingRowLayout::Arrange(const QRect& rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.marginsRemoved(m);
  const int gap = std::max(0, spacing());
  int x = area.left(), y = area.top(), line_height = 0;
  // A line is placed once its height is known: a lower item (a label beside
  // buttons) sits in its middle, as a box layout centres it in its row.
  struct Placed {
    QLayoutItem* item;
    QRect box;
  };
  std::vector<Placed> line;
  const auto place_line = [&] {
    if (apply)
      for (const Placed& p : line)
        p.item->setGeometry(p.box.translated(0, (line_height - p.box.height()) / 2));
    line.clear();
  };
  for (int i = 0; i < count(); ++i) {
    QLayoutItem* item = itemAt(i);
    if (item == nullptr || item->isEmpty() || item->spacerItem() != nullptr) continue;
    const QSize hint =
        item->sizeHint().boundedTo(item->maximumSize()).expandedTo(item->minimumSize());
    const int w = std::min(hint.width(), std::max(1, area.width()));
    if (x > area.left() && x + w > area.left() + area.width()) {
      place_line();
      x = area.left();
      y += line_height + gap;
      line_height = 0;
    }
    line.push_back(Placed{item, QRect(QPoint(x, y), QSize(w, hint.height()))});
    x += w + gap;
    line_height = std::max(line_height, hint.height());
  }
  place_line();
  return y + line_height - area.top() + m.top() + m.bottom();
}

int TWrappingRowLayout::heightForWidth(int width) const {
  return Arrange(QRect(0, 0, width, 0), false);
}

QSize TWrappingRowLayout::sizeHint() const {
  // Everything on one line.
  const QMargins m = contentsMargins();
  int width = 0, height = 0, shown = 0;
  for (int i = 0; i < count(); ++i) {
    QLayoutItem* item = itemAt(i);
    if (item == nullptr || item->isEmpty() || item->spacerItem() != nullptr) continue;
    width += item->sizeHint().width();
    height = std::max(height, item->sizeHint().height());
    ++shown;
  }
  width += std::max(0, shown - 1) * std::max(0, spacing());
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize TWrappingRowLayout::minimumSize() const {
  // The widest item alone on its line.
  const QMargins m = contentsMargins();
  int width = 0, height = 0;
  for (int i = 0; i < count(); ++i) {
    QLayoutItem* item = itemAt(i);
    if (item == nullptr || item->isEmpty() || item->spacerItem() != nullptr) continue;
    width = std::max(width, item->minimumSize().width());
    height = std::max(height, item->sizeHint().height());
  }
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void TWrappingRowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const int needed = Arrange(rect, true);
  // The lines need this much height: the row asks its widget for it (up to
  // a maximum a caller set), since the layouts above it do not all ask for
  // a height for the width they give.
  if (QWidget* panel = parentWidget(); panel != nullptr && panel->layout() == this) {
    const int wanted = std::min(needed, panel->maximumHeight());
    if (panel->minimumHeight() != wanted) panel->setMinimumHeight(wanted);
  }
}

void AdoptLooseWidgets(QWidget& panel) {
  auto* row = qobject_cast<QBoxLayout*>(panel.layout());
  if (row == nullptr) return;
  int stretch = row->count();
  for (int i = 0; i < row->count(); ++i)
    if (row->itemAt(i)->spacerItem() != nullptr) {
      stretch = i;
      break;
    }
  for (QWidget* w : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow() || row->indexOf(w) >= 0) continue;
    row->insertWidget(stretch++, w);
  }
}

}  // namespace pendrel
