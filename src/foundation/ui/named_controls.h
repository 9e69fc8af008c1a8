#pragma once
// The makers of named controls: each makes a control with its objectName,
// which the settings files, the caption tables and the tests key on, and
// its design values, in one call. A window builds its controls from these
// rather than keeping makers of its own.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <vector>

#include "foundation/ui/num_input.h"

namespace pendrel {

// `control` with its objectName.
template <typename T>
T* Named(T* control, const char* name) {
  control->setObjectName(name);
  return control;
}

// A new T in `parent` with its objectName.
template <typename T>
T* Make(QWidget* parent, const char* name) {
  return Named(new T(parent), name);
}

inline QLabel* NewNamedLabel(QWidget* parent, const char* name, const QString& text) {
  return Named(new QLabel(text, parent), name);
}

// A push button; a hint, where given, is its tool tip.
inline QPushButton* NewNamedButton(QWidget* parent, const char* name, const QString& text,
                                   const QString& hint = {}) {
  auto* button = Named(new QPushButton(text, parent), name);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

inline QRadioButton* NewRadioButton(QWidget* parent, const char* name, const QString& text) {
  return Named(new QRadioButton(text, parent), name);
}

inline QCheckBox* NewNamedCheck(QWidget* parent, const char* name, const QString& text,
                                bool checked = false) {
  auto* box = Named(new QCheckBox(text, parent), name);
  box->setChecked(checked);
  return box;
}

// A tool button, a toggle with `toggles`.
inline QToolButton* NewSpeedButton(QWidget* parent, const char* name, const QString& text,
                                   bool toggles = false) {
  auto* button = Make<QToolButton>(parent, name);
  button->setText(text);
  button->setCheckable(toggles);
  return button;
}

inline QSpinBox* NamedSpin(QWidget* parent, const char* name, int low, int high, int value) {
  auto* spin = Make<QSpinBox>(parent, name);
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

// A combo box of `items` with item `index` current.
inline QComboBox* NewNamedCombo(QWidget* parent, const char* name,
                                const std::vector<const char*>& items, int index) {
  auto* combo = Make<QComboBox>(parent, name);
  for (const char* item : items) combo->addItem(item);
  combo->setCurrentIndex(index);
  return combo;
}

// A combo box of `items`, the first current (none when there are none).
inline QComboBox* NewNamedCombo(QWidget* parent, const char* name, const QStringList& items = {}) {
  auto* combo = Make<QComboBox>(parent, name);
  combo->addItems(items);
  return combo;
}

inline QLineEdit* NewNamedEdit(QWidget* parent, const char* name) {
  return Make<QLineEdit>(parent, name);
}

inline TNumInp* NewNumInp(QWidget* parent, const char* name, double low, double high, int decimals,
                          double value) {
  auto* input = Make<TNumInp>(parent, name);
  input->SetMin(low);
  input->SetMax(high);
  input->SetDecimals(decimals);
  input->SetValue(value);
  return input;
}

}  // namespace pendrel
