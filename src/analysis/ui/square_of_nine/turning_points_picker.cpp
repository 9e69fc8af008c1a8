/*
 * Builds a dialog that finds the turning points of the current price history from a zigzag line
 * and lets the user tick the ones to use. A calculation replaces TurningPoints and then rebuilds
 * the list from it, one row per point in the same order, so a row number is also the index of its
 * point. CheckedPoints and Marks hand the ticks out, while the OK and Cancel buttons only set a
 * result and hide the window.
 */
#include "analysis/ui/square_of_nine/turning_points_picker.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/ui/named_controls.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/temp_array.h"
#include "price/ui/filtered_wave.h"

using namespace pendrel;

TWWPD_Sq9_Add::TWWPD_Sq9_Add(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("WWPD_Sq9_Add");
  setWindowTitle("Turning Points");
  resize(520, 400);
  auto* outer = new QHBoxLayout(this);
  auto* group = new QGroupBox("Turning Points", this);
  auto* g = new QVBoxLayout(group);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = NewNamedButton(group, "BitBtn1", "Calculate Turning Points");
  BitBtn2 = NewNamedButton(group, "BitBtn2", "Check All");
  BitBtn3 = NewNamedButton(group, "BitBtn3", "Uncheck All");
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) buttons->addWidget(b);
  g->addLayout(buttons);
  CheckListBox1 = new TCheckListBox(group);
  CheckListBox1->setObjectName("CheckListBox1");
  g->addWidget(CheckListBox1, 1);
  outer->addWidget(group, 1);
  auto* side = new QVBoxLayout;
  // Each row holds the address of a member pointer, so the loop below creates a box and stores it
  // in its member in one pass.
  const struct {
    QCheckBox** box;
    const char* name;
    const char* text;
    platform::TColor color;
  } checks[] = {{&CheckBox1, "CheckBox1", "High Price", kHighPriceColor},
                {&CheckBox2, "CheckBox2", "High Data", kHighDateColor},
                {&CheckBox3, "CheckBox3", "Low Price", kLowPriceColor},
                {&CheckBox4, "CheckBox4", "Low Data", kLowDateColor}};
  for (const auto& c : checks) {
    *c.box = NewNamedCheck(this, c.name, c.text);
    (*c.box)->setChecked(true);
    // The text in the colour its cells are marked with, bold.
    (*c.box)->setStyleSheet(QString("QCheckBox { font-weight: bold; color: %1; }")
                                .arg(platform::ToQColor(c.color).name()));
    side->addWidget(*c.box);
  }
  side->addStretch(1);
  BitBtn4 = NewNamedButton(this, "BitBtn4", "OK");
  BitBtn5 = NewNamedButton(this, "BitBtn5", "Cancel");
  side->addWidget(BitBtn4);
  side->addWidget(BitBtn5);
  outer->addLayout(side);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  // A window run modally ends when it hides, with the result it sets.
  const auto finish = [this](int result) {
    // The result has to be set before hide(), because hiding is what ends the modal run.
    setProperty("modalResult", result);
    hide();
  };
  connect(BitBtn4, &QPushButton::clicked, this, [finish] { finish(platform::mrOk); });
  connect(BitBtn5, &QPushButton::clicked, this, [finish] { finish(platform::mrCancel); });
}

void TWWPD_Sq9_Add::BitBtn1Click() {
  if (FindDynamic == nullptr) return;
  TTime_Set& history = FindDynamic->History();
  // The dialog fills bars 1 .. n only: the array is sized by the history.
  TTempArray line(std::max<std::int32_t>(history.BarCount() + 1, 1));
  // A slot the dialog leaves unwritten still holds 1e10 when FindTurningPoints reads the line.
  for (double& v : line.Values) v = 1e10;
  TIndicatorSettings& zigzag = SharedZigzagSettings();
  // The settings object is shared, so its form is saved, set to 0 for this dialog and put back
  // afterwards; otherwise the 0 would stay for its other users.
  const std::int32_t form = zigzag.ZigForm();
  zigzag.SetZigForm(0);
  EditZigzagSettings(font(), zigzag, FindDynamic, &line);
  zigzag.SetZigForm(form);
  FindTurningPoints(history, line.Values, TurningPoints);
  FillList();
}

void TWWPD_Sq9_Add::FillList() {
  CheckListBox1->clear();
  // The list is cleared before this test, so without a history it ends up empty.
  if (FindDynamic == nullptr) return;
  for (std::int32_t i = 0; i < TurningPoints.Count(); ++i) {
    CheckListBox1->AddItem(TurningPointText(FindDynamic->History(), TurningPoints.Get(i)));
    CheckListBox1->SetChecked(i, true);
  }
}

void TWWPD_Sq9_Add::BitBtn2Click() {
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->SetChecked(i, true);
}

void TWWPD_Sq9_Add::BitBtn3Click() {
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->SetChecked(i, false);
}

// Flag i belongs to TurningPoints.Get(i): three rows with the middle one unticked give true,
// false, true. Before a calculation the result is empty.
std::vector<bool> TWWPD_Sq9_Add::CheckedPoints() const {
  std::vector<bool> checked;
  for (int i = 0; i < CheckListBox1->count(); ++i) checked.push_back(CheckListBox1->Checked(i));
  return checked;
}

TTurningPointMarks TWWPD_Sq9_Add::Marks() const {
  // The values are matched by position: high price, high date, low price, low date.
  return {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
          CheckBox4->isChecked()};
}
