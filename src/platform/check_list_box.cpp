/*
 * Each item's own check state holds its mark, and text is converted from 1251 bytes on the way in
 * and back on the way out.
 */
#include "platform/check_list_box.h"

#include "platform/text_codec_qt.h"

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent) {}

void TCheckListBox::AddItem(const std::string& text) {
  // Constructing the item with the list as its parent also appends it, and the list then owns it.
  auto* item = new QListWidgetItem(pendrel::platform::ToQt(text), this);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
}

std::string TCheckListBox::ItemText(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? pendrel::platform::FromQt(it->text()) : std::string();
}

bool TCheckListBox::Checked(int index) const {
  const QListWidgetItem* it = item(index);
  return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool checked) {
  if (QListWidgetItem* it = item(index)) it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
