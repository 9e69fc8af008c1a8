/*
 * Shows a modal window for pasting an e-mail and gives back its text line by line; PasteMailText()
 * builds the window, runs it and reads Lines() only after OK.
 */
#include "foundation/ui/mail_text_window.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/ui/dialog_parts.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

TWWPD_T_Solutions_Options_EMail::TWWPD_T_Solutions_Options_EMail(QWidget* parent)
    : TForm(parent, Qt::Dialog) {
  setObjectName("WWPD_T_Solutions_Options_EMail");
  setWindowTitle("Information from e-Mail");
  auto* layout = new QVBoxLayout(this);
  Panel1 = new QLabel(" PASTE THE CONTENT UP TO \"END INFO\" ", this);
  Panel1->setObjectName("Panel1");
  layout->addWidget(Panel1);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  layout->addWidget(Memo1, 1);
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
  resize(520, 360);
  Memo1->setFocus();
}

std::vector<std::string> TWWPD_T_Solutions_Options_EMail::Lines() const {
  std::vector<std::string> lines;
  // Blank lines are kept, and an empty memo gives one empty line, not an empty list.
  for (const QString& line : Memo1->toPlainText().split('\n'))
    lines.push_back(pendrel::platform::FromQt(line));
  return lines;
}

namespace pendrel {

bool PasteMailText(const QFont& font, std::vector<std::string>& lines) {
  TWWPD_T_Solutions_Options_EMail window;
  window.setFont(font);
  // rect() starts at the window's own corner, so the difference is the top left position: a screen
  // centre of 959,539 less 259,179 gives 700,360.
  if (const QScreen* screen = window.screen())
    window.move(screen->availableGeometry().center() - window.rect().center());
  // On Cancel the caller's `lines` stay as they were.
  if (platform::ExecModal(window) != platform::mrOk) return false;
  lines = window.Lines();
  return true;
}

}  // namespace pendrel
