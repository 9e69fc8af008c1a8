/*
 * Edits a contact block as an address line and a memo of text lines. EditContactBlock loads the
 * caller's block into a form on the stack, runs it modally and, on OK, packs the controls into a
 * new block. The form works on its own copy in the controls, so Cancel leaves the caller's block
 * untouched.
 */
#include "astrology/ui/chart_data/contact_editor.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <vector>

#include "astrology/chart_data/contact_block.h"
#include "astrology/ui/chart_data/chart_data_controls.h"
#include "foundation/chart/note_record.h"
#include "foundation/ui/dialog_parts.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

using pendrel::RussianText;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

TD_DataMemo::TD_DataMemo(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TD_DataMemo");
  setWindowTitle(RussianText(u8"Координаты"));
  Label1 = pendrel::NewNamedLabel(this, "Label1", RussianText(u8"Адрес"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Label2 = pendrel::NewNamedLabel(this, "Label2", "E-Mail ");
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  // Without wrapping, a row on the screen is a real line of the text, which matters because lines
  // are stored one by one.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "OK");
  BitBtn1->setDefault(true);
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", RussianText(u8"Отмена"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(Label2, 1, 0, Qt::AlignTop);
  grid->addWidget(Memo1, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  grid->addLayout(buttons, 2, 0, 1, 2);
  resize(420, 200);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { Finish(pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Finish(pendrel::platform::mrCancel); });
  setProperty("modalResult", pendrel::platform::mrNone);
}

// The packed block is first turned into a note record, which NoteRecordToLines then takes apart
// into memo lines and address.
void TD_DataMemo::LoadBlock(const pendrel::TContactBlock& block) {
  std::vector<std::string> lines;
  std::string address;
  pendrel::NoteRecordToLines(pendrel::UnpackContactBlock(block), lines, address,
                             static_cast<int>(pendrel::kContactAddressMax));
  Memo1->clear();
  for (const std::string& line : lines) Memo1->appendPlainText(ToQt(line));
  Edit1->setText(ToQt(address));
}

pendrel::TContactBlock TD_DataMemo::StoredBlock() const {
  std::vector<std::string> lines;
  const QString text = Memo1->toPlainText();
  // Splitting an empty text would still give one empty piece, so an empty memo is kept at no lines
  // here. "a\nb" gives two lines.
  if (!text.isEmpty())
    for (const QString& line : text.split('\n')) lines.push_back(FromQt(line));
  pendrel::TNoteRecord record;
  pendrel::LinesToNoteRecord(lines, FromQt(Edit1->text()), record);
  return pendrel::PackContactBlock(record);
}

int TD_DataMemo::Result() const {
  return property("modalResult").toInt();
}

void TD_DataMemo::Finish(int result) {
  setProperty("modalResult", result);
  hide();
}

namespace pendrel {

bool EditContactBlock(const QFont& font, TContactBlock& block) {
  TD_DataMemo form(QApplication::activeWindow());
  form.setFont(font);
  form.LoadBlock(block);
  // With no primary screen the form keeps its default position.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = form.frameGeometry();
    area.moveCenter(screen->availableGeometry().center());
    form.move(area.topLeft());
  }
  if (platform::ExecModal(form) != platform::mrOk) return false;
  // Finish only hides the form, so its controls can still be read here.
  block = form.StoredBlock();
  return true;
}

}  // namespace pendrel
