/*
 * Builds the small table and degree-edit widgets of the orb dialogs and moves cell texts between a
 * table and rows of 1251 strings. Filling replaces the whole table, size included, and reading
 * back returns headers and body alike, so both directions share one row and column numbering.
 */
#include "astrology/ui/settings/orb_grid_widgets.h"

#include <QHeaderView>

#include "platform/text_codec_qt.h"

namespace pendrel {

using platform::FromQt;
using platform::ToQt;

QTableWidget* MakeGrid(QWidget* parent, const char* name) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(20);
  return grid;
}

void CellsToGrid(const TCellRows& cells, QTableWidget& grid) {
  const int rows = static_cast<int>(cells.size());
  // The first row sets the width for the whole grid, so every later row must have at least as many
  // cells. No rows gives a 0 by 0 grid.
  const int columns = rows > 0 ? static_cast<int>(cells[0].size()) : 0;
  grid.clearContents();
  grid.setRowCount(rows);
  grid.setColumnCount(columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      auto* item = new QTableWidgetItem(
          ToQt(cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
      if (r == 0 || c == 0) {
        // Enabled alone leaves out the editable and selectable flags, so the user cannot type over
        // a header.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(grid.palette().button());
      }
      grid.setItem(r, c, item);
    }
}

TCellRows GridToCells(const QTableWidget& grid) {
  TCellRows cells(static_cast<std::size_t>(grid.rowCount()));
  for (int r = 0; r < grid.rowCount(); ++r) {
    auto& row = cells[static_cast<std::size_t>(r)];
    // Every row gets the full width first; a position without an item then stays an empty string.
    row.resize(static_cast<std::size_t>(grid.columnCount()));
    for (int c = 0; c < grid.columnCount(); ++c)
      if (const QTableWidgetItem* item = grid.item(r, c))
        row[static_cast<std::size_t>(c)] = FromQt(item->text());
  }
  return cells;
}

THEditMask* MakeAngleEdit(QWidget* parent, const char* name, TEditMaskType kind, double max) {
  auto* edit = new THEditMask(parent);
  edit->setObjectName(name);
  edit->SetEditMaskType(kind);
  edit->SetMaxValue(max);
  return edit;
}

}  // namespace pendrel
