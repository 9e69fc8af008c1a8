#pragma once
// Small pieces that several pages of the Charting Tool window share: the
// twelve objects of the planetary figures in a list, and named lists.
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "foundation/ui/named_controls.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace pendrel {

// "Sun" .. "Pluto" as the astrology settings name them, then "Asc" and "MC":
// item i is object i.
QStringList FigureObjectNames();
void FillObjectList(QComboBox* list);

// Controls with their object names, beside those of named_controls.h.
QComboBox* NamedCombo(QWidget* parent, const char* name, const QStringList& items);
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text);
QToolButton* NamedToolButton(QWidget* parent, const char* name, const QString& text);
QCheckBox* NamedCheck(QWidget* parent, const char* name, const QString& text);
QLineEdit* NamedEdit(QWidget* parent, const char* name);

// The list's item `index`, or no item for an index outside it (a value
// only a settings file can hold).
void SetIndex(QComboBox* list, int index);

// The lines of a memo as 1251 texts, as a user sees them: none for an
// empty memo, and no empty line after a closing line break.
std::vector<std::string> MemoLines(const QPlainTextEdit& memo);

}  // namespace pendrel
