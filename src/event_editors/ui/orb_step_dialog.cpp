/*
 * Edits one number per object in a two-column grid, as text in packed degrees and minutes.
 * EditOrbStepTable runs the sequence: ShowTable fills the grid, the dialog runs modally, and
 * ReadTable copies the cells back only after OK, so a cancelled dialog leaves the caller's table
 * untouched.
 */
#include "event_editors/ui/orb_step_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/chart/name_tables.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

TWWEv_Iter_Step::TWWEv_Iter_Step(QWidget* parent) : QDialog(parent) {
  setObjectName("WWEv_Iter_Step");
  setWindowTitle("Manual Orb/Step");
  auto* root = new QVBoxLayout(this);
  Panel1 = new QLabel("Orb/Step for Fastest Transit Planet", this);
  Panel1->setObjectName("Panel1");
  root->addWidget(Panel1);
  // Row 0 is left empty, so object i is in row i + 1 in both ShowTable and ReadTable.
  StringGrid1 = new QTableWidget(pendrel::kOrbStepObjects + 1, 2, this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  root->addWidget(StringGrid1, 1);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn2->setObjectName("BitBtn2");
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  root->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  resize(260, 520);
}

void TWWEv_Iter_Step::ShowTable(const pendrel::TOrbStepTable& table) {
  const auto& names = pendrel::ObjectNames();
  for (int i = 0; i < pendrel::kOrbStepObjects; ++i) {
    const auto at = static_cast<std::size_t>(i);
    StringGrid1->setItem(i + 1, 0, new QTableWidgetItem(ToQt(names[at])));
    // Leaving out the editable flag keeps the names fixed; only the value column accepts typing.
    StringGrid1->item(i + 1, 0)->setFlags(Qt::ItemIsEnabled);
    // Packed form puts minutes after the point: 1.5 degrees is shown as 1.30, and ReadTable turns
    // 1.30 back into 1.5.
    const std::string text =
        pendrel::FloatToAdaptive(false, pendrel::DecimalToPackedDMS(table[at]));
    StringGrid1->setItem(i + 1, 1, new QTableWidgetItem(ToQt(text)));
  }
}

// The table must hold valid values on entry, because rows that cannot be read are skipped. Rows
// the user left alone are also rewritten, from their displayed text.
void TWWEv_Iter_Step::ReadTable(pendrel::TOrbStepTable& table) const {
  for (int i = 0; i < pendrel::kOrbStepObjects; ++i) {
    const QTableWidgetItem* cell = StringGrid1->item(i + 1, 1);
    if (!cell) continue;
    double packed = 0;
    // The finite test keeps an infinity or NaN from reaching the table.
    if (!pendrel::TryStrToFloatAnySep(FromQt(cell->text()), packed, 0) || !std::isfinite(packed))
      continue;
    table[static_cast<std::size_t>(i)] = pendrel::PackedDMSToDecimal(packed);
  }
}

namespace pendrel {

bool EditOrbStepTable(TOrbStepTable& table, const QFont& font) {
  TWWEv_Iter_Step dialog;
  dialog.setFont(font);
  dialog.ShowTable(table);
  PlaceNearCursor(dialog, true, true);
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  dialog.ReadTable(table);
  return true;
}

}  // namespace pendrel
