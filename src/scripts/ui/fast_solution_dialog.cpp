/*
 * Asks for the style and the target of a fast solution. ExecuteFastSolutionDialog sets the bar
 * table and the style page on a new dialog and runs it modally; the first show then fills the
 * target frame and the style name. The buttons store their outcome in the "modalResult" property
 * and hide the window, which gives the caller its answer. The style itself is not held here but
 * read from the current solution style.
 */
#include "scripts/ui/fast_solution_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "scripts/ui/solution_target.h"
#include "scripts/ui/style_editor.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/state_rules/solution_defaults.h"
#include "shell/style_editor_hooks.h"

using namespace pendrel;

TWWPD_Fast_Solution::TWWPD_Fast_Solution(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("WWPD_Fast_Solution");
  setWindowTitle("Fast Solution");
  auto* layout = new QVBoxLayout(this);
  GroupBoxStyle = new QGroupBox("Style", this);
  GroupBoxStyle->setObjectName("GroupBoxStyle");
  auto* style = new QHBoxLayout(GroupBoxStyle);
  BitBtnStyle = new QPushButton("Style", GroupBoxStyle);
  BitBtnStyle->setObjectName("BitBtnStyle");
  style->addWidget(BitBtnStyle);
  PanelStyle = new QLabel(GroupBoxStyle);
  PanelStyle->setObjectName("PanelStyle");
  PanelStyle->setAutoFillBackground(true);
  QPalette yellow = PanelStyle->palette();
  yellow.setColor(QPalette::Window, QColor(255, 255, 0));
  PanelStyle->setPalette(yellow);
  style->addWidget(PanelStyle, 1);
  CheckBoxManually = new QCheckBox("Manually", GroupBoxStyle);
  CheckBoxManually->setObjectName("CheckBoxManually");
  style->addWidget(CheckBoxManually);
  layout->addWidget(GroupBoxStyle);
  GroupBoxTarget = new QGroupBox("Target (what to forecast)", this);
  GroupBoxTarget->setObjectName("GroupBoxTarget");
  auto* target = new QVBoxLayout(GroupBoxTarget);
  Frame_Stock_Index1 = new TFrame_Stock_Index(GroupBoxTarget);
  Frame_Stock_Index1->setObjectName("Frame_Stock_Index1");
  target->addWidget(Frame_Stock_Index1);
  layout->addWidget(GroupBoxTarget, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn2->setObjectName("BitBtn2");
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
  connect(BitBtnStyle, &QPushButton::clicked, this, [this] { BitBtnStyleClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    // Cancel leaves the target unsaved, but a style change made through the editor is not taken
    // back.
    setProperty("modalResult", platform::mrCancel);
    hide();
  });
}

void TWWPD_Fast_Solution::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // The fill waits for the first show because Dynamic is set only after the constructor has run.
  // Later shows skip it and so keep what the user has entered in the frame.
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

void TWWPD_Fast_Solution::FormShow() {
  PriceIndexKindSet kinds;
  // Sets bits 0 to 72, one for each target kind.
  for (int k = 0; k < kTargetKinds; ++k) kinds.set(static_cast<std::size_t>(k));
  ShowSolutionsTarget(*Frame_Stock_Index1, Dynamic, kinds, Target);
  PanelStyle->setText(platform::ToQt(CurrentSolutionStyle().Name));
}

void TWWPD_Fast_Solution::BitBtnStyleClick() {
  std::bitset<256> pages;
  // Only the page numbered Kind is set; an 8-bit Kind cannot exceed the 256 bits.
  pages.set(Kind);
  ExecuteStyleEditor(Dynamic, pages, false);
  // The name is read again whatever the editor did, as the current style may be another one now.
  PanelStyle->setText(platform::ToQt(CurrentSolutionStyle().Name));
}

void TWWPD_Fast_Solution::BitBtn1Click() {
  // Returning before the result is set is what keeps the dialog open after a failed save.
  if (!SaveSolutionsTarget(*Frame_Stock_Index1, Target)) return;
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
  setProperty("modalResult", platform::mrOk);
  hide();
}

namespace pendrel {

bool ExecuteFastSolutionDialog(TFindDynamic* table, int kind, bool& manual, bool show_manual) {
  TWWPD_Fast_Solution dialog;
  dialog.setFont(QApplication::font());
  PlaceNearCursor(dialog, true, true);
  // These must be set before the dialog is shown, since FormShow passes Dynamic to the target
  // frame.
  dialog.Dynamic = table;
  dialog.Kind = static_cast<std::uint8_t>(kind);
  dialog.CheckBoxManually->setVisible(show_manual);
  const bool ok = platform::ExecModal(dialog) == platform::mrOk;
  // Written on Cancel too; a hidden box gives false whatever its state.
  manual = show_manual && dialog.CheckBoxManually->isChecked();
  return ok;
}

void RegisterFastSolutionDialog() {
  ShellEntryPoints().ChooseFastSolution = &ExecuteFastSolutionDialog;
}

}  // namespace pendrel
