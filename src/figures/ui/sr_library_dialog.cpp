/*
 * Turns each library line into one list item, so item index and lines_ index stay equal, and reads
 * the checks back through that shared index once the dialog closes. ShowSRLibrary runs the dialog
 * modally and copies the formulas out only after OK.
 */
#include "figures/ui/sr_library_dialog.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/window_services.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"

namespace {

// Row height in pixels. The font is sized one pixel less, 16, so text fits its row.
constexpr int kItemHeight = 17;

}  // namespace

TWW_Primitive_Add_SR::TWW_Primitive_Add_SR(QWidget* parent) : QDialog(parent) {
  setObjectName("TWW_Primitive_Add_SR");
  setWindowTitle("Add Support/Resistance Lines");
  // activeWindow() is null when no window of the application is active; the dialog then keeps its
  // default font.
  if (QWidget* main = QApplication::activeWindow()) setFont(main->font());
  resize(642, 511);

  CheckListBox1 = new TCheckListBox(this);
  CheckListBox1->setObjectName("CheckListBox1");
  lines_ = pendrel::LoadSRLibrary(pendrel::SRLibraryFileName());
  QFont font("Arial");
  font.setPixelSize(kItemHeight - 1);
  for (const pendrel::TSRLibraryLine& line : lines_) {
    CheckListBox1->AddItem(line.Text);
    QListWidgetItem* item = CheckListBox1->item(CheckListBox1->count() - 1);
    QFont item_font = font;
    item_font.setBold(line.Heading);
    item->setFont(item_font);
    item->setForeground(pendrel::platform::ToQColor(line.Colour));
    item->setBackground(pendrel::platform::ToQColor(line.Heading ? pendrel::platform::clSilver
                                                                 : pendrel::platform::clWhite));
    item->setSizeHint(QSize(0, kItemHeight));
    // Headings keep their place in the list for the index match, but the user can neither enable
    // nor tick them.
    if (line.Heading)
      item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CheckListBox1);
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "OK");
  BitBtn1->setDefault(true);
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Cancel");
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
}

std::vector<std::string> TWW_Primitive_Add_SR::CheckedFormulas() const {
  std::vector<std::string> formulas;
  // Relies on the constructor having added exactly one item per line, headings included.
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    if (CheckListBox1->Checked(i)) formulas.push_back(lines_[static_cast<std::size_t>(i)].Formula);
  }
  return formulas;
}

namespace pendrel {

bool ShowSRLibrary(std::vector<std::string>& formulas) {
  TWW_Primitive_Add_SR form;
  PlaceNearCursor(form, true, true);
  // Returns before `formulas` is touched; after OK its old content is replaced, not extended.
  if (platform::ExecModal(form) != platform::mrOk) return false;
  formulas = form.CheckedFormulas();
  return true;
}

}  // namespace pendrel
