/*
 * Keeps controls and figure fields in step in both directions. Fill runs the stored fillers from
 * field to control; the Qt handlers write from control to field through Edited(), which is null
 * during a fill, so that loading a figure does not echo into it. RefusePageChanges stands apart
 * and only blocks input on a tab bar.
 */
#include "figures/ui/tool_pages/tool_page_group.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

#include "figures/primitive.h"
#include "figures/ui/line_style_edit.h"

void TToolPageGroup::Fill(pendrel::TPrimitive& figure) {
  // The bound controls are set first, so ShowFigure already finds them at this figure's values.
  for (const auto& fill : fillers_) fill(figure);
  ShowFigure(figure);
}

QCheckBox* TToolPageGroup::BindCheck(QCheckBox* box, bool pendrel::TPrimitive::*field) {
  fillers_.push_back(
      [box, field](const pendrel::TPrimitive& figure) { box->setChecked(figure.*field); });
  QObject::connect(box, &QCheckBox::toggled, box, [this, field](bool checked) {
    pendrel::TPrimitive* figure = Edited();
    if (!figure) return;
    figure->*field = checked;
    Repaint();
  });
  return box;
}

QSpinBox* TToolPageGroup::BindSpin(QSpinBox* spin, std::int32_t pendrel::TPrimitive::*field) {
  // setValue clamps to the spin's range: with 0 to 100, a field of 150 shows as 100 and stays 150
  // until the user changes the spin.
  fillers_.push_back(
      [spin, field](const pendrel::TPrimitive& figure) { spin->setValue(figure.*field); });
  QObject::connect(spin, &QSpinBox::valueChanged, spin, [this, field](int value) {
    pendrel::TPrimitive* figure = Edited();
    if (!figure) return;
    figure->*field = value;
    Repaint();
  });
  return spin;
}

QWidget* TToolPageGroup::Page(int kind) const {
  return window_.Page(kind);
}

pendrel::TPrimitive* TToolPageGroup::Edited() const {
  return window_.Filling() ? nullptr : window_.Figure();
}

pendrel::TPrimitive* TToolPageGroup::Figure() const {
  return window_.Figure();
}

void TToolPageGroup::Repaint() const {
  window_.Repaint();
}

void TToolPageGroup::ConnectLineStyle(QAbstractButton* button,
                                      pendrel::TLineStyle pendrel::TPrimitive::*field) {
  // The field is looked up in the figure at the click, so the button follows whichever figure is
  // current.
  QObject::connect(button, &QAbstractButton::clicked, button, [this, field] {
    pendrel::TPrimitive* figure = Edited();
    if (!figure) return;
    pendrel::EditLineStyle(figure->*field);
    Repaint();
  });
}

namespace {

class TRefusePageChanges : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::Wheel:
      case QEvent::KeyPress:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void RefusePageChanges(QTabWidget* pages) {
  // The page control is the filter's parent, so the filter is deleted along with it.
  pages->tabBar()->installEventFilter(new TRefusePageChanges(pages));
  pages->tabBar()->setFocusPolicy(Qt::NoFocus);
}
