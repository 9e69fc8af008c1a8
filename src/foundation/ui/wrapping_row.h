#pragma once
// A tool bar row whose buttons keep the width of their captions: when the
// row is narrower than all of them, it goes on in a second line (and a
// third) instead of squeezing them. It is a horizontal box layout to the
// code that fills it (insertWidget, indexOf, addStretch), only laid out as a
// flow; stretches take no room. It keeps its widget's minimum height at the
// height of its lines, within the widget's maximum height.
#include <QHBoxLayout>

class QWidget;

namespace pendrel {

class TWrappingRowLayout : public QHBoxLayout {
 public:
  using QHBoxLayout::QHBoxLayout;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  Qt::Orientations expandingDirections() const override { return {}; }
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items (when `apply`) in lines within `rect`; returns the
  // height used.
  int Arrange(const QRect& rect, bool apply) const;
};

// Adds the child widgets of `panel` that its box layout does not hold yet
// (a button made on the panel and never put into its row would sit over the
// row's first one) before the row's first stretch.
void AdoptLooseWidgets(QWidget& panel);

}  // namespace pendrel
