/*
 * Asks for the name and value of one retracement ratio in a modal dialog of fixed size. Both
 * buttons end it through FinishModal, and the confirmed pair stays in Edit1 and NumInp1 for the
 * caller to read.
 */
#include "analysis/ui/golden_mean/ratio_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "analysis/golden_mean/retracement_ratios.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/window_sizes.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

RUR_S35Add::RUR_S35Add(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("RUR_S35Add");
  setWindowTitle("Retracement proportion");
  auto* grid = new QGridLayout(this);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  NumInp1 = new TNumInp(this);
  NumInp1->setObjectName("NumInp1");
  NumInp1->SetDatatype(TNumDataType::dtDouble);
  NumInp1->SetNumericType(TNumericType::ntFixed);
  NumInp1->SetDecimals(6);
  // Negative ratios are admitted too, down to -100.
  NumInp1->SetMin(-100);
  NumInp1->SetMax(100);
  NumInp1->SetValue(1.0);
  grid->addWidget(new QLabel("Name", this), 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(new QLabel("Ratio", this), 1, 0);
  grid->addWidget(NumInp1, 1, 1);
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Cancel");
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(BitBtn1);
  row->addWidget(BitBtn2);
  grid->addLayout(row, 2, 0, 1, 2);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  // A fixed border.
  setFixedSize(sizeHint());
}

void RUR_S35Add::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // Spontaneous show events come from the window system, for example after minimising. Centring
  // only on the program's own show leaves the dialog where the user has moved it.
  if (!event->spontaneous()) pendrel::CentreOnScreen(*this);
}

void RUR_S35Add::BitBtn1Click() {
  // Filled in before FinishModal, so that the caller finds a name on mrOk; a name of blanks counts
  // as given.
  if (Edit1->text().isEmpty())
    Edit1->setText(pendrel::platform::ToQt(pendrel::UnnamedRatioName(NumInp1->Value())));
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}
