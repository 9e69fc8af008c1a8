#pragma once
// Small pieces that several pages of the Charting Tool window share: the
// twelve objects of the planetary figures in a list, and named lists.
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "foundation/ui/named_controls.h"

class QPlainTextEdit;

namespace pendrel {

// "Sun" .. "Pluto" as the astrology settings name them, then "Asc" and "MC":
// item i is object i.
QStringList FigureObjectNames();
void FillObjectList(QComboBox* list);

// The list's item `index`, or no item for an index outside it (a value
// only a settings file can hold).
void SetIndex(QComboBox* list, int index);

// The lines of a memo as 1251 texts, as a user sees them: none for an
// empty memo, and no empty line after a closing line break.
std::vector<std::string> MemoLines(const QPlainTextEdit& memo);

}  // namespace pendrel
