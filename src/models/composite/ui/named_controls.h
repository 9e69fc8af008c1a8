/*
 * Makes plain Qt controls as children of the given parent, which deletes them with itself, so the
 * returned raw pointers are for use and not for ownership. No helper connects a signal or puts the
 * control into a layout; both are left to the caller.
 */
#pragma once
// Controls of the composite windows made with their objectName and design
// values in one call.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <vector>

#include "foundation/ui/num_input.h"

namespace pendrel::composite_ui {

// Works for a T that can be constructed from the parent alone; the name set here is what findChild
// looks for later.
template <class T>
T* Make(QWidget* parent, const char* name) {
  T* control = new T(parent);
  control->setObjectName(name);
  return control;
}

inline QToolButton* Speed(QWidget* parent, const char* name, const char* text,
                          bool toggles = false) {
  QToolButton* button = Make<QToolButton>(parent, name);
  button->setText(text);
  button->setCheckable(toggles);
  return button;
}

inline QCheckBox* Check(QWidget* parent, const char* name, const char* text, bool on) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setChecked(on);
  return box;
}

inline QComboBox* Combo(QWidget* parent, const char* name, const std::vector<const char*>& items,
                        int index) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  // Items go in before the index is set: in a still empty box no index is valid, and the wanted
  // item would not be selected.
  for (const char* item : items) combo->addItem(item);
  combo->setCurrentIndex(index);
  return combo;
}

inline QLabel* Label(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

inline QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

inline QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  // The range comes before the value, because a new QSpinBox spans 0 to 99 and would cut a value
  // of 150 down to 99.
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

inline TNumInp* Number(QWidget* parent, const char* name, double low, double high, int decimals,
                       double value) {
  auto* input = new TNumInp(parent);
  input->setObjectName(name);
  input->SetMin(low);
  input->SetMax(high);
  input->SetDecimals(decimals);
  input->SetValue(value);
  return input;
}

}  // namespace pendrel::composite_ui
