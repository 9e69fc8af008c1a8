#pragma once
// The small parts the efficiency-test windows build their controls from.
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "foundation/math/rect.h"
#include "foundation/ui/flicker_free_paint_box.h"

namespace pendrel::efficiency_ui {

inline QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

inline QPushButton* NewButton(QWidget* parent, const char* name, const QString& text,
                              const QString& hint = {}) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

// A paint box that follows the mouse.
inline TFlickerFreePaintBox* NewPaintBox(QWidget* parent, const char* name) {
  auto* box = new TFlickerFreePaintBox(parent);
  box->setObjectName(name);
  box->setMouseTracking(true);
  return box;
}

inline TRect BoxRect(const QWidget& box) {
  return TRect{0, 0, box.width(), box.height()};
}

}  // namespace pendrel::efficiency_ui
