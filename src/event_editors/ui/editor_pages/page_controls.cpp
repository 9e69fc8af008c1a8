/*
 * Makes the controls of the editor's pages and moves values between them and the event fields.
 * Every Add function creates a control, names it and passes it to AddRow, which puts it into the
 * page's next free grid row; PageGrid makes that grid on first use. The Show and Read functions
 * are pairs: what a control cannot show is left unselected or unread, and the Read function then
 * returns the old value it was given. The pages rely on this to keep stored values that their
 * lists do not offer.
 */
#include "event_editors/ui/editor_pages/page_controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "event_editors/event_page_conversions.h"
#include "foundation/text/packed_dms.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "platform/check_list_box.h"
#include "platform/text_codec_qt.h"

namespace pendrel::editor_pages {

using platform::ToQt;

// Only the call that creates the grid can set a title, so a titled page needs this call before its
// first control. The title's object name is taken from the page's name at that moment, which must
// therefore be set already.
QGridLayout* PageGrid(QWidget* page, const std::string& title) {
  auto* grid = qobject_cast<QGridLayout*>(page->layout());
  if (grid) return grid;
  grid = new QGridLayout(page);
  if (!title.empty()) {
    auto* head = new QLabel(ToQt(title), page);
    head->setObjectName(page->objectName() + "_Title");
    grid->addWidget(head, 0, 0, 1, 2);
  }
  return grid;
}

void AddRow(QWidget* page, const std::string& label, QWidget* child) {
  QGridLayout* grid = PageGrid(page, {});
  // The title lies in row 0, so the first control goes to row 1 and the next to row 2. The label
  // and the control must share the row number taken here, because adding either one makes the grid
  // grow.
  const int row = grid->rowCount();
  if (!label.empty()) grid->addWidget(new QLabel(ToQt(label), page), row, 0);
  grid->addWidget(child, row, 1);
}

QComboBox* AddCombo(QWidget* page, const char* name, const std::string& label,
                    std::initializer_list<std::string> items) {
  auto* combo = new QComboBox(page);
  combo->setObjectName(name);
  // Qt selects item 0 when the first item joins the empty list, so a filled list starts on its
  // first item and not without a choice.
  for (const std::string& item : items) combo->addItem(ToQt(item));
  AddRow(page, label, combo);
  return combo;
}

QComboBox* AddFrameCombo(QWidget* page, const char* name, const std::string& label) {
  return AddCombo(page, name, label, {"Natal", "Transit"});
}

QPushButton* AddButton(QWidget* page, const char* name, const std::string& label) {
  auto* button = new QPushButton(page);
  button->setObjectName(name);
  AddRow(page, label, button);
  return button;
}

QCheckBox* AddCheck(QWidget* page, const char* name, const std::string& text) {
  auto* box = new QCheckBox(ToQt(text), page);
  box->setObjectName(name);
  AddRow(page, {}, box);
  return box;
}

QSpinBox* AddSpin(QWidget* page, const char* name, const std::string& label, int min, int max) {
  auto* spin = new QSpinBox(page);
  spin->setObjectName(name);
  spin->setRange(min, max);
  AddRow(page, label, spin);
  return spin;
}

THEditMask* AddAngle(QWidget* page, const char* name, const std::string& label, bool signed_angle) {
  auto* mask = new THEditMask(page);
  mask->setObjectName(name);
  mask->SetEditMaskType(signed_angle ? TEditMaskType::LPlusMinus360 : TEditMaskType::L360);
  AddRow(page, label, mask);
  return mask;
}

THEditMask* AddTime(QWidget* page, const char* name, const std::string& label) {
  auto* mask = new THEditMask(page);
  mask->setObjectName(name);
  mask->SetEditMaskType(TEditMaskType::H24);
  AddRow(page, label, mask);
  return mask;
}

TNumInp* AddNumber(QWidget* page, const char* name, const std::string& label) {
  auto* edit = new TNumInp(page);
  edit->setObjectName(name);
  edit->SetMin(TNumInp::LowestOf(TNumDataType::dtExtended));
  edit->SetMax(TNumInp::HighestOf(TNumDataType::dtExtended));
  AddRow(page, label, edit);
  return edit;
}

TCheckListBox* AddCheckList(QWidget* page, const char* name, const std::string& label) {
  auto* list = new TCheckListBox(page);
  list->setObjectName(name);
  AddRow(page, label, list);
  return list;
}

QLabel* AddLabel(QWidget* page, const char* name, const std::string& text) {
  auto* label = new QLabel(ToQt(text), page);
  label->setObjectName(name);
  AddRow(page, {}, label);
  return label;
}

void ShowIndex(QComboBox* combo, int value) {
  // In a list of three items the values 0 to 2 are selected, while 3 or a negative value clears
  // the choice. The cleared choice is what lets ReadIndex and ReadIndex32 keep the stored value.
  combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

std::uint8_t ReadIndex(const QComboBox* combo, std::uint8_t old) {
  return ListIndexValue(combo->currentIndex(), old);
}

std::int32_t ReadIndex32(const QComboBox* combo, std::int32_t old) {
  return combo->currentIndex() >= 0 ? combo->currentIndex() : old;
}

void ShowAngle(THEditMask* mask, double degrees) {
  // Seconds that round to 60 are carried, so 20' shows as 0 20 00, not 0 19 60.
  mask->SetValue(DecimalToPackedDMSCarry(degrees));
}

double ReadAngle(const THEditMask* mask, double old) {
  const std::optional<double> packed = mask->ValidValue(mask->Text());
  // A packed 1.30 is 1 degree 30 minutes and returns 1.5. The test is on the optional and not on
  // the number, so a valid zero is stored and only an unreadable text falls back to `old`.
  return packed ? PackedDMSToDecimal(*packed) : old;
}

}  // namespace pendrel::editor_pages
