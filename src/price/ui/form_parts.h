#pragma once
// Small pieces the price windows build their controls from.
#include <QWidget>

#include "foundation/ui/named_controls.h"

namespace pendrel {

// Ends a window run by platform::ExecModal with `result`.
inline void FinishModal(QWidget& form, int result) {
  form.setProperty("modalResult", result);
  form.hide();
}

}  // namespace pendrel
