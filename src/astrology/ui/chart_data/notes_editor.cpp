/*
 * Edits a chart's notes file in a memo. EditNotes reads the lines into a form on the stack, runs
 * it modally and writes the file after OK. True means the file was written; Cancel, an empty memo
 * and a failed write all give false.
 */
#include "astrology/ui/chart_data/notes_editor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "astrology/chart_data/chart_notes.h"
#include "astrology/ui/chart_data/chart_data_controls.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

TDD_Data2::TDD_Data2(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TDD_Data2");
  setWindowTitle(pendrel::RussianText(u8"Координаты"));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", pendrel::RussianText(u8"Отмена"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(Memo1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  column->addLayout(buttons);
  resize(420, 300);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Finish(pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Finish(pendrel::platform::mrCancel); });
  setProperty("modalResult", pendrel::platform::mrNone);
}

int TDD_Data2::Result() const {
  return property("modalResult").toInt();
}

// EditNotes reads the result through ExecModal and the text from Memo1 after this, so the form is
// hidden and not destroyed.
void TDD_Data2::Finish(int result) {
  setProperty("modalResult", result);
  hide();
}

namespace pendrel {

bool EditNotes(const std::string& path) {
  TDD_Data2 form(QApplication::activeWindow());
  form.setFont(ChartDataFont());
  for (const std::string& line : ReadNotes(path)) form.Memo1->appendPlainText(platform::ToQt(line));
  PlaceNearCursor(form, true, true);
  if (platform::ExecModal(form) != platform::mrOk) return false;
  std::vector<std::string> lines;
  const QString text = form.Memo1->toPlainText();
  // Splitting an empty text would give one empty line and defeat the test below. A memo holding
  // just one line break does count: it gives two empty lines and is written.
  if (!text.isEmpty())
    for (const QString& line : text.split('\n')) lines.push_back(platform::FromQt(line));
  if (lines.empty()) return false;
  // Of the ways to get false, this is the one the user is told about.
  if (!WriteNotes(path, lines)) {
    platform::ShowFileError(path, platform::FileAccess::Write);
    return false;
  }
  return true;
}

}  // namespace pendrel
