#pragma once
// Small pieces the price windows build their controls from.
#include <QSpinBox>
#include <QWidget>

namespace pendrel {

// The control with its objectName, which the settings files key on.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

inline QSpinBox* NamedSpin(QWidget* parent, const char* name, int low, int high, int value) {
  auto* spin = Named(new QSpinBox(parent), name);
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

// Ends a window run by platform::ExecModal with `result`.
inline void FinishModal(QWidget& form, int result) {
  form.setProperty("modalResult", result);
  form.hide();
}

}  // namespace pendrel
