/*
 * Offers six house systems in a modal list and makes the chosen one the current system. The
 * registered hook calls ShowHighLatitudeHouseDialog, which builds the form, waits for it to close,
 * turns the list row into a system number and writes it to the shared Calculation() settings.
 * Other windows learn of the change through a broadcast.
 */
#include "astro_kernel/ui/high_latitude_house_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/houses/house_cusps.h"
#include "foundation/chart/name_tables.h"
#include "foundation/program/notifications.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::ToQt;

THighLatitudeHouseForm::THighLatitudeHouseForm(QWidget* parent) : QDialog(parent) {
  setObjectName("THighLatitudeHouseForm");
  setWindowTitle(ToQt(pendrel::platform::Cp1251(u8"Система Домов")));
  // Read before this window is shown, while the window in use is still the active one; with none
  // active the default font stays.
  if (QWidget* main = QApplication::activeWindow()) setFont(main->font());

  Label1 = new QLabel(
      ToQt(pendrel::platform::Cp1251(u8"На высоких широтах мы рекомендуем Вам использовать одну из "
                                     u8"нижеперечисленных систем Домов")),
      this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  const auto& names = pendrel::HouseSystemNames();
  // Rows must follow the system numbers without a gap, because the chosen row is later added to
  // kFirstHighLatitudeSystem: row 4 is system 9.
  for (int i = 0; i < pendrel::kHighLatitudeSystemCount; ++i)
    ListBox1->addItem(ToQt(names[pendrel::kFirstHighLatitudeSystem + i]));
  ListBox1->setCurrentRow(4);  // "1 ДЕНЬ - 12 EP"

  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn2->setObjectName("BitBtn2");
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(ListBox1);
  layout->addLayout(buttons);
  resize(360, 260);
}

namespace pendrel {

bool ShowHighLatitudeHouseDialog() {
  THighLatitudeHouseForm form;
  const int result = platform::ExecModal(form);
  // The form outlives its modal loop, so the row can still be read here; -1 means that nothing is
  // selected.
  const int row = form.ListBox1->currentRow();
  if (result != platform::mrOk || row < 0 || row >= kHighLatitudeSystemCount) return false;
  Calculation().HouseSystem = static_cast<std::uint8_t>(kFirstHighLatitudeSystem + row);
  // Sent after the store, so that a window redrawing at once reads the new system.
  BroadcastToForms(kHouseSystemChangedMessage, 0, 0);
  return true;
}

void RegisterHighLatitudeHouseDialog() {
  SetHighLatitudeHouseHook([] { ShowHighLatitudeHouseDialog(); });
}

}  // namespace pendrel
