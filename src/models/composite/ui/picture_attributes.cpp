/*
 * Copies the program's picture settings into a small dialog and writes them back on OK. The copy
 * is made once, in the constructor, so a dialog kept and shown again does not reread them. Until
 * OK nothing outside the dialog changes. The header text is not stored with the settings; it stays
 * in its edit for the caller.
 */
#include "models/composite/ui/picture_attributes.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>

#include "foundation/drawing/watermark.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/named_controls.h"
#include "models/composite/composite_settings.h"

TDD_WWW::TDD_WWW(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("DD_WWW");
  setWindowTitle("Picture Attributes");
  Label1 = pendrel::NewNamedLabel(this, "Label1", "Header");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  CheckBox1 = pendrel::NewNamedCheck(this, "CheckBox1", "Use grade colored background",
                                     pendrel::Watermark().gradient_background);
  const pendrel::TCompositeSettings& now = pendrel::CompositeSettings();
  SpinEdit1 = pendrel::NamedSpin(this, "SpinEdit1", kLeast, kMost, now.PictureWidth);
  SpinEdit2 = pendrel::NamedSpin(this, "SpinEdit2", kLeast, kMost, now.PictureHeight);
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1, 1, 3);
  grid->addWidget(CheckBox1, 1, 0, 1, 4);
  grid->addWidget(pendrel::NewNamedLabel(this, "Label2", "Width"), 2, 0);
  grid->addWidget(SpinEdit1, 2, 1);
  grid->addWidget(pendrel::NewNamedLabel(this, "Label3", "Height"), 2, 2);
  grid->addWidget(SpinEdit2, 2, 3);
  // Fills in both button members, so it must come before the connect that uses BitBtn1.
  QHBoxLayout* row = pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2);
  // Every handler of the click runs before the modal run returns.
  connect(BitBtn1, &QPushButton::clicked, this, &TDD_WWW::BitBtn1Click);
  grid->addLayout(row, 3, 0, 1, 4);
  resize(330, 130);
}

void TDD_WWW::DisableHeader() {
  Label1->setEnabled(false);
  Edit1->setEnabled(false);
}

void TDD_WWW::BitBtn1Click() {
  pendrel::TCompositeSettings& settings = pendrel::CompositeSettings();
  settings.PictureWidth = SpinEdit1->value();
  settings.PictureHeight = SpinEdit2->value();
  pendrel::Watermark().gradient_background = CheckBox1->isChecked();
}

void TDD_WWW::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A spontaneous show comes from the window system, such as a restore after minimising; the
  // window then stays where the user left it.
  if (event->spontaneous()) return;
  // The available geometry leaves out task bars. With 1920 x 1040 free at the origin the centre is
  // (959, 519), so a 330 x 130 window goes to (794, 454).
  if (const QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}
