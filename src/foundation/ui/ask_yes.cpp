/*
 * Builds a red dialog with an edit and an OK/Cancel row, which AskYes runs modally before judging
 * the answer. The edit turns its text to upper case while the user types, so the exact comparison
 * afterwards also accepts "yes" typed in small letters.
 */
#include "foundation/ui/ask_yes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/dialog_parts.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

TWWAsk_Yes::TWWAsk_Yes(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("WWAsk_Yes");
  setWindowTitle("Confirmation");
  setAutoFillBackground(true);
  QPalette red = palette();
  red.setColor(QPalette::Window, QColor(255, 0, 0));
  setPalette(red);
  auto* layout = new QVBoxLayout(this);
  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  Panel1->setText(pendrel::platform::ToQt(
      pendrel::platform::Cp1251(u8"Напечатайте \"YES\", если Ваше решение окончательно")));
  layout->addWidget(Panel1);
  MaskEdit1 = new QLineEdit(this);
  MaskEdit1->setObjectName("MaskEdit1");
  // textEdited reports the user's edits only, so the setText below does not call this handler
  // again.
  connect(MaskEdit1, &QLineEdit::textEdited, this, [this](const QString& text) {
    // setText moves the cursor to the end; without this an edit in the middle of the word would
    // throw the cursor there.
    const int at = MaskEdit1->cursorPosition();
    MaskEdit1->setText(text.toUpper());
    MaskEdit1->setCursorPosition(at);
  });
  layout->addWidget(MaskEdit1);
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
}

bool AskYes() {
  TWWAsk_Yes dialog;
  dialog.setFont(QApplication::font());
  const bool ok = pendrel::platform::ExecModal(dialog) == pendrel::platform::mrOk;
  return ok && dialog.MaskEdit1->text() == QStringLiteral("YES");
}
