/*
 * Edits a list of scanning techniques through two modal windows. The arsenal builds one row per
 * technique on its first show, holds the scan box and option boxes in the row widgets, and copies
 * them into the techniques on OK. The object, aspect and orb buttons of a row open further dialogs
 * directly on the technique, apart from that copying. The orb window does the same for one
 * technique's orbs, with a grid as its working copy. Both windows need their data set before they
 * are shown.
 */
#include "astrology/ui/settings/scanning_arsenal.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "astro_events/techniques/technique.h"
#include "astrology/settings/orb_grid.h"
#include "astrology/ui/settings/object_mask_dialog.h"
#include "astrology/ui/settings/orb_grid_widgets.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/status_buttons.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"

namespace {

constexpr double kLargestSetOrb = 20;
constexpr char kUnusedCell[] = "**";
constexpr int kRowHeight = 24;
constexpr int kButtonStateMs = 300;

// The promissor options a row's boxes stand for, by member.
struct TOptionBox {
  int member;
  bool (TRaswStatus::*get)() const;
  void (TRaswStatus::*set)(bool);
};
constexpr TOptionBox kOptionBoxes[] = {
    {1, &TRaswStatus::UsePromisRadix, &TRaswStatus::SetUsePromisRadix},
    {2, &TRaswStatus::UsePromisPromis, &TRaswStatus::SetUsePromisPromis},
    {4, &TRaswStatus::UsePromisStar, &TRaswStatus::SetUsePromisStar},
    {5, &TRaswStatus::UsePromisInSign, &TRaswStatus::SetUsePromisInSign},
    {6, &TRaswStatus::UsePromisInHouse, &TRaswStatus::SetUsePromisInHouse},
    {7, &TRaswStatus::UsePromisChangeDirection, &TRaswStatus::SetUsePromisChangeDirection},
    {8, &TRaswStatus::UsePromisIngressDeg, &TRaswStatus::SetUsePromisIngressDeg},
    {9, &TRaswStatus::UsePromisIngressLunar, &TRaswStatus::SetUsePromisIngressLunar},
};

// Colours the scan box from its current state. It is called once when the row is built and then on
// each toggle, since the box is set before the toggled signal is connected.
void ShowScannedInRed(TRaswStatus& row) {
  QPalette palette = row.ScanBox->palette();
  palette.setColor(QPalette::WindowText, row.UseScanning() ? Qt::red : Qt::black);
  row.ScanBox->setPalette(palette);
}

}  // namespace

// ---- The arsenal -------------------------------------------------------------

TScDlg::TScDlg(QWidget* parent) : TAjustYForm(parent, Qt::Dialog) {
  setObjectName("ScDlg");
  setWindowTitle("Scanning Arsenal");
  ScrollBox1 = pendrel::Named(new QScrollArea(this), "ScrollBox1");
  Panel3 = pendrel::Named(new QWidget, "Panel3");
  ScrollBox1->setWidget(Panel3);
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Clear All");
  QHBoxLayout* buttons = pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2);
  buttons->insertWidget(0, BitBtn3);
  // OK takes the rows into the techniques before the window closes.
  disconnect(BitBtn1, &QPushButton::clicked, nullptr, nullptr);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ScrollBox1, 1);
  layout->addLayout(buttons);
  resize(560, 420);
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kButtonStateMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  // Rows is still empty here, so this call disables OK from the start instead of at the first
  // tick.
  Timer1Timer();
}

// Keeps only a pointer and builds nothing; the rows appear when the window is shown.
void TScDlg::SetTechniques(pendrel::TScanList& techniques) {
  techniques_ = &techniques;
}

void TScDlg::showEvent(QShowEvent* event) {
  TAjustYForm::showEvent(event);
  if (!shown_) FormShow();
}

void TScDlg::FormShow() {
  shown_ = true;
  setWindowTitle(pendrel::platform::ToQt(pendrel::platform::Cp1251(u8"Арсенал Разворотов")));
  // Old rows are deleted before the pointer check, so without a list the window ends up empty
  // rather than showing stale rows.
  for (TRaswStatus* row : Rows) delete row;
  Rows.clear();
  if (techniques_ == nullptr) return;
  const int count = techniques_->Count();
  // The rows follow the viewport's width but never get narrower than kScanWidth + 120; below that
  // the scroll area has to scroll sideways.
  const int width = std::max(ScrollBox1->viewport()->width(), TRaswStatus::kScanWidth + 120);
  // Each row takes 24 pixels and a gap of 3, the same step as in SetBounds below: ten techniques
  // need 270 pixels, and row 3 starts at 81.
  Panel3->resize(width, count * (kRowHeight + 3));
  for (int i = 0; i < count; ++i) {
    pendrel::TScan& scan = techniques_->GetItem(i);
    auto* row = new TRaswStatus(Panel3);
    row->Configure(scan.Settings.Name, static_cast<std::uint8_t>(i), scan.Settings.Kind != 3, true,
                   pendrel::OffersTechniqueAspects(scan.Settings), false, false, false, false,
                   false, false, true);
    row->SetBounds(1, i * (kRowHeight + 3), width - 2, kRowHeight);
    row->SetUseScanning(scan.Use);
    for (const TOptionBox& box : kOptionBoxes)
      (row->*box.set)(scan.Situations.Contains(box.member));
    ShowScannedInRed(*row);
    connect(row->ScanBox, &QCheckBox::toggled, this, [row] { ShowScannedInRed(*row); });
    // The three handlers hold a reference to the list's own technique, so the list must not drop
    // or move its items while the rows exist. What these dialogs change is not part of what
    // BitBtn1Click copies.
    row->OnObjClick = [this, &scan](TRaswStatus*) {
      pendrel::ShowObjectMask(scan.Positions.Flags, font(), scan.Settings.Name);
    };
    row->OnAspClick = [&scan](TRaswStatus*) {
      pendrel::ChooseAspectSet(scan.Settings.Name, scan.Aspects);
    };
    row->OnOrbClick = [this, &scan](TRaswStatus*) { pendrel::ShowScanOrbDialog(font(), scan); };
    row->show();
    Rows.push_back(row);
  }
  Timer1Timer();
}

// Clears only the boxes on screen. The techniques keep their switches until OK, and the next tick
// of the timer disables OK because no row is left ticked.
void TScDlg::BitBtn3Click() {
  for (TRaswStatus* row : Rows) row->SetUseScanning(false);
}

// Polls the rows instead of listening to each box, so OK follows a change within about 300 ms.
// With no ticked row, or no rows, OK stays disabled.
void TScDlg::Timer1Timer() {
  bool any = false;
  for (const TRaswStatus* row : Rows) any = any || row->UseScanning();
  BitBtn1->setEnabled(any);
}

void TScDlg::BitBtn1Click() {
  if (techniques_ != nullptr)
    for (std::size_t i = 0; i < Rows.size() && static_cast<int>(i) < techniques_->Count(); ++i) {
      pendrel::TScan& scan = techniques_->GetItem(static_cast<int>(i));
      const TRaswStatus& row = *Rows[i];
      scan.Use = row.UseScanning();
      // The set is rebuilt from the boxes, so a member without an entry in kOptionBoxes, such as
      // 3, does not outlast OK.
      scan.Situations.Clear();
      for (const TOptionBox& box : kOptionBoxes)
        if ((row.*box.get)()) scan.Situations.Add(box.member);
    }
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

void TScDlg::keyPressEvent(QKeyEvent* event) {
  const QString key = event->text();
  // The key is compared by the character it types, so both cases and both keyboard layouts have to
  // be listed. The event goes on to the base class in any case.
  if (key == "X" || key == "x" || key == QString::fromUtf8("ч") || key == QString::fromUtf8("Ч"))
    pendrel::Program().GlobalBreakFlag = true;
  TAjustYForm::keyPressEvent(event);
}

// ---- The technique's orbs ----------------------------------------------------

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
  // Must follow the disconnect, or it would be removed along with the row's standard handler.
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
  // Only the grid is filled here; edits live in its cells until OK turns them back into orbs.
  pendrel::CellsToGrid(pendrel::KindOrbsToCells(technique_->Orbs, true), *StringGrid1);
}

// Writes the orb from the edit box into the grid and leaves the technique alone, so Cancel still
// discards it.
void TSSc_Orb::BitBtn3Click() {
  if (technique_ == nullptr) return;
  HEditMask1->AcceptInput();
  const std::string orb = pendrel::OrbCellText(HEditMask1->RealValue());
  for (std::size_t h = 0; h < 2; ++h)
    for (std::size_t k = 0; k < technique_->Orbs[h].size(); ++k) {
      // Row 0 and column 0 are skipped, so kinds run down and harmonics across: Orbs[1][4] is the
      // cell at row 5, column 2.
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

// With Kind 1, a DegrPerYear of 0 and a SupportChart of 2 the answer is true; a DegrPerYear of 1
// makes it false. Kinds other than 0 and 1 never qualify.
bool OffersTechniqueAspects(const TechniqueSettings& settings) {
  return settings.Kind == 0 ||
         (settings.Kind == 1 && settings.DegrPerYear == 0 && settings.SupportChart != 0);
}

void ShowScanningArsenal(const QFont& font, TScanList& techniques, int /*layout*/) {
  TScDlg window;
  // Font and list come before ExecModal: the first show builds the rows, and the object and orb
  // dialogs are later opened with this window's font.
  window.setFont(font);
  window.SetTechniques(techniques);
  platform::ExecModal(window);
}

void ShowScanOrbDialog(const QFont& font, TScan& technique) {
  TSSc_Orb window;
  window.setFont(font);
  window.SetTechnique(technique);
  platform::ExecModal(window);
}

}  // namespace pendrel
