/*
 * Builds a small modal form that asks whether to load all bars or only the newest few, and turns
 * the answer into one number. The combo box decides whether the spin box counts at all. OK ends
 * the modal loop, and AskIntermarketBarCount then reads the controls, so the form must still exist
 * at that point.
 */
#include "analysis/ui/intermarket/last_bars_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

#include "foundation/ui/window_sizes.h"
#include "platform/dialogs.h"
#include "price/ui/form_parts.h"

TMMM_Intermarket_LastNBars::TMMM_Intermarket_LastNBars(QWidget* parent) : TForm(parent) {
  setObjectName("MMM_Intermarket_LastNBars");
  setWindowTitle("Intermarket");
  auto* layout = new QHBoxLayout(this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"Download ALL bars", "Download last"});
  ComboBox1->setCurrentIndex(0);
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setRange(10, 1000000);
  SpinEdit1->setValue(1000);
  Label1 = new QLabel("bars", this);
  Label1->setObjectName("Label1");
  BitBtnOK = new QPushButton("OK", this);
  BitBtnOK->setObjectName("BitBtnOK");
  for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(SpinEdit1),
                     static_cast<QWidget*>(Label1), static_cast<QWidget*>(BitBtnOK)})
    layout->addWidget(w);
  const auto shown = [this] {
    const bool last = ComboBox1->currentIndex() == 1;
    SpinEdit1->setVisible(last);
    Label1->setVisible(last);
  };
  // Called once by hand because the connection below fires only on a later change of the index.
  shown();
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, shown);
  connect(BitBtnOK, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
}

void TMMM_Intermarket_LastNBars::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window; those leave the form where the user put it.
  if (!event->spontaneous()) pendrel::CentreOnScreen(*this);
}

namespace pendrel {

std::int32_t AskIntermarketBarCount(const TMMM_Intermarket_LastNBars& dialog) {
  return dialog.ComboBox1->currentIndex() == 0 ? -1 : dialog.SpinEdit1->value();
}

}  // namespace pendrel
