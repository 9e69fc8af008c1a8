#include "astrology/ui/settings/scanning_arsenal.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "astro_events/techniques/technique.h"
#include "astrology/settings/orb_grid.h"
#include "astrology/ui/settings/orb_grid_widgets.h"
#include "foundation/ui/dialog_parts.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

namespace {

constexpr double kLargestSetOrb = 20;
constexpr char kUnusedCell[] = "**";

}  // namespace

TSSc_Orb::TSSc_Orb(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("SSc_Orb");
  setWindowTitle("Orb");
  StringGrid1 = pendrel::MakeGrid(this, "StringGrid1");
  HEditMask1 = pendrel::MakeAngleEdit(this, "HEditMask1", TEditMaskType::L90, kLargestSetOrb);
  HEditMask1->SetValue(1.0);
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Set all to...");
  QHBoxLayout* buttons = pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2);
  // OK reads the grid back before the window closes.
  disconnect(BitBtn1, &QPushButton::clicked, nullptr, nullptr);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  auto* set_all = new QHBoxLayout;
  set_all->addWidget(BitBtn3);
  set_all->addWidget(HEditMask1);
  set_all->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StringGrid1, 1);
  layout->addLayout(set_all);
  layout->addLayout(buttons);
  resize(300, 360);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TSSc_Orb::SetTechnique(pendrel::TScan& technique) {
  technique_ = &technique;
}

void TSSc_Orb::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  if (!shown_) FormShow();
}

void TSSc_Orb::FormShow() {
  shown_ = true;
  if (technique_ == nullptr) return;
  pendrel::CellsToGrid(pendrel::KindOrbsToCells(technique_->Orbs, true), *StringGrid1);
}

void TSSc_Orb::BitBtn3Click() {
  if (technique_ == nullptr) return;
  HEditMask1->AcceptInput();
  const std::string orb = pendrel::OrbCellText(HEditMask1->RealValue());
  for (std::size_t h = 0; h < 2; ++h)
    for (std::size_t k = 0; k < technique_->Orbs[h].size(); ++k) {
      const int row = static_cast<int>(k) + 1, column = static_cast<int>(h) + 1;
      if (QTableWidgetItem* item = StringGrid1->item(row, column))
        item->setText(pendrel::platform::ToQt(technique_->Orbs[h][k] == -1 ? kUnusedCell : orb));
    }
}

void TSSc_Orb::BitBtn1Click() {
  if (technique_ != nullptr)
    pendrel::CellsToKindOrbs(pendrel::GridToCells(*StringGrid1), technique_->Orbs);
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

namespace pendrel {

void ShowScanOrbDialog(const QFont& font, TScan& technique) {
  TSSc_Orb window;
  window.setFont(font);
  window.SetTechnique(technique);
  platform::ExecModal(window);
}

}  // namespace pendrel
