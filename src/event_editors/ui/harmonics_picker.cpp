/*
 * Lets the user tick harmonics in a modal check list and hands the ticks back only on OK.
 * PickHarmonics builds the dialog, fills its rows from the caller's set, runs it and reads the
 * rows back into that set. The row number is the link between the two directions: row 0 stands for
 * harmonic 1, so Fill and Ticked must keep the same shift by one.
 */
#include "event_editors/ui/harmonics_picker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "foundation/chart/object_set.h"
#include "foundation/ui/window_services.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "price/ui/form_parts.h"
#include "shell/shell_entry_points.h"

namespace {

// A set holds members 0..255; harmonic 0 has no row.
constexpr int kMaxHarmonic = 255;

}  // namespace

RUR_S50_Master_PickH::RUR_S50_Master_PickH(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("RUR_S50_Master_PickH");
  setWindowTitle("Harmonics");
  auto* root = new QVBoxLayout(this);
  CheckListBox1 = pendrel::Named(new TCheckListBox(this), "CheckListBox1");
  root->addWidget(CheckListBox1, 1);
  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  BitBtn1 = pendrel::Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = pendrel::Named(new QPushButton("Cancel", this), "BitBtn2");
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  resize(160, 360);
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
}

void RUR_S50_Master_PickH::Fill(int n, const pendrel::ObjectSet& harmonics) {
  CheckListBox1->clear();
  for (int h = 1; h <= n; ++h) {
    CheckListBox1->AddItem("H " + std::to_string(h));
    CheckListBox1->SetChecked(h - 1, harmonics.Contains(h));
  }
}

pendrel::ObjectSet RUR_S50_Master_PickH::Ticked() const {
  pendrel::ObjectSet ticked;
  // The shift undoes the one in Fill: a tick on row 4 adds harmonic 5.
  for (int row = 0; row < CheckListBox1->count(); ++row)
    if (CheckListBox1->Checked(row)) ticked.Add(row + 1);
  return ticked;
}

namespace pendrel {

bool PickHarmonics(int n, ObjectSet& harmonics) {
  RUR_S50_Master_PickH dialog;
  dialog.setFont(QApplication::font());
  // A negative n gives an empty list, and OK then empties the set; an n of 300 gives 255 rows.
  dialog.Fill(std::clamp(n, 0, kMaxHarmonic), harmonics);
  // Any result other than OK returns before the set is written.
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  harmonics = dialog.Ticked();
  return true;
}

void RegisterHarmonicsPicker() {
  ShellEntryPoints().PickHarmonics = &PickHarmonics;
}

}  // namespace pendrel
