#pragma once
// The grids of the orb dialogs: a table whose row 0 and column 0 are fixed
// headers, filled from and read back into rows of cell texts (1251 bytes),
// and the degree edit of their "Set all to...".
#include <QTableWidget>

#include "astrology/settings/orb_grid.h"
#include "foundation/ui/mask_edits.h"

namespace pendrel {

QTableWidget* MakeGrid(QWidget* parent, const char* name);
// The cells into the grid; row 0 and column 0 are fixed headers.
void CellsToGrid(const TCellRows& cells, QTableWidget& grid);
TCellRows GridToCells(const QTableWidget& grid);
THEditMask* MakeAngleEdit(QWidget* parent, const char* name, TEditMaskType kind, double max);

}  // namespace pendrel
