#pragma once
// Small pieces that several pages of the Charting Tool window share: the
// twelve objects of the planetary figures in a list, and named lists.
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace pendrel {

// "Sun" .. "Pluto" as the astrology settings name them, then "Asc" and "MC":
// item i is object i.
QStringList FigureObjectNames();
void FillObjectList(QComboBox* list);

// A combo box with the given name and items.
QComboBox* NamedCombo(QWidget* parent, const char* name, const QStringList& items);

// The lines of a memo as 1251 texts, as a user sees them: none for an
// empty memo, and no empty line after a closing line break.
std::vector<std::string> MemoLines(const QPlainTextEdit& memo);

}  // namespace pendrel
