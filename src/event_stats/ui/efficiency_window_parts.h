#pragma once
// The small parts the efficiency-test windows build their controls from,
// beside the named controls of every window.
#include <QWidget>

#include "foundation/math/rect.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"

namespace pendrel::efficiency_ui {

using pendrel::NewNamedButton;
using pendrel::NewNamedLabel;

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
