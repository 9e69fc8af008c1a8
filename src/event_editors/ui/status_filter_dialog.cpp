/*
 * Edits a position condition on a working copy and gives it back only on OK. SetCondition loads
 * the controls from the condition before the modal run, as the constructor fills the lists but
 * loads no values. From then on the set buttons change the working sets at once through ChooseSet,
 * while the lists and check boxes are read only when Accept runs. A row has no flag of its own in
 * the condition: an unused test is stored as an empty set or a zero mode, and SetCondition derives
 * the check boxes back from that. Cancel restores the incoming copy first.
 */
#include "event_editors/ui/status_filter_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/ui/object_set_dialog.h"
#include "foundation/text/glyph_text.h"
#include "foundation/ui/named_controls.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

// Each mode number goes both to SignGroupsText for the caption and to ChooseObjectSet for the
// picker, so the two must read it alike.
constexpr int kSignMode = 2;
constexpr int kHouseMode = 3;
// The condition's sets hold members 0..127.
constexpr int kConditionSetSize = 128;

QString Russian(std::u8string_view text) {
  return ToQt(Cp1251(text));
}

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items) {
  auto* combo = pendrel::Named(new QComboBox(parent), name);
  combo->addItems(items);
  return combo;
}

using pendrel::NewNamedLabel;

QCheckBox* UseBox(QWidget* parent, const char* name) {
  return pendrel::Named(new QCheckBox(Russian(u8"Использ."), parent), name);
}

// A list's index as a byte, or `current` when the list has no selection.
std::uint8_t Choice(const QComboBox* combo, std::uint8_t current) {
  // currentIndex() is -1 without a selection, and a bare cast would store that as 255.
  return combo->currentIndex() >= 0 ? static_cast<std::uint8_t>(combo->currentIndex()) : current;
}

}  // namespace

TW_EdEvStatus::TW_EdEvStatus(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("W_EdEvStatus");
  setWindowTitle(Russian(u8"Фильтр"));
  auto* root = new QVBoxLayout(this);
  // Grid rows 0, 2, 4 and 6 hold the tests; rows 1, 3 and 5 hold the OR/AND words between them.
  auto* grid = new QGridLayout;
  root->addLayout(grid);
  const QString use = Russian(u8"Использ.");
  const QString houses = Russian(u8"Дома");
  // The position in this list is what HousesTransit and RuledTransit store (0 Natal, 1 Transit),
  // so the order must not change.
  const QStringList charts{"Natal", "Transit"};

  CheckBoxSign = UseBox(this, "CheckBoxSign");
  LabelSign = NewNamedLabel(this, "LabelSign", Russian(u8"Планета в знаке"));
  BitBtnSigns = pendrel::Named(new QPushButton("...", this), "BitBtnSigns");
  grid->addWidget(CheckBoxSign, 0, 0);
  grid->addWidget(LabelSign, 0, 1);
  grid->addWidget(BitBtnSigns, 0, 3);
  LabelLogic1 = NewNamedLabel(this, "LabelLogic1", "OR");
  grid->addWidget(LabelLogic1, 1, 1);

  CheckBoxHouse = UseBox(this, "CheckBoxHouse");
  LabelHouse = NewNamedLabel(this, "LabelHouse", Russian(u8"Планета в доме"));
  BitBtnHouses = pendrel::Named(new QPushButton("...", this), "BitBtnHouses");
  LabelHouseUse = NewNamedLabel(this, "LabelHouseUse", use);
  ComboBoxHouseChart = Combo(this, "ComboBoxHouseChart", charts);
  LabelHouseHouse = NewNamedLabel(this, "LabelHouseHouse", houses);
  grid->addWidget(CheckBoxHouse, 2, 0);
  grid->addWidget(LabelHouse, 2, 1);
  grid->addWidget(BitBtnHouses, 2, 3);
  grid->addWidget(LabelHouseUse, 2, 4);
  grid->addWidget(ComboBoxHouseChart, 2, 5);
  grid->addWidget(LabelHouseHouse, 2, 6);
  LabelLogic2 = NewNamedLabel(this, "LabelLogic2", "OR");
  grid->addWidget(LabelLogic2, 3, 1);

  CheckBoxRuler = UseBox(this, "CheckBoxRuler");
  LabelRuler = NewNamedLabel(this, "LabelRuler", Russian(u8"Планета управляет домом"));
  // The index goes straight into NotRuler: 0 rules, 1 does not rule.
  ComboBoxRulerMode = Combo(this, "ComboBoxRulerMode", {"Rules the house", "Not Rules"});
  BitBtnRuledHouses = pendrel::Named(new QPushButton("...", this), "BitBtnRuledHouses");
  LabelRulerUse = NewNamedLabel(this, "LabelRulerUse", use);
  ComboBoxRulerChart = Combo(this, "ComboBoxRulerChart", charts);
  LabelRulerHouse = NewNamedLabel(this, "LabelRulerHouse", houses);
  grid->addWidget(CheckBoxRuler, 4, 0);
  grid->addWidget(LabelRuler, 4, 1);
  grid->addWidget(ComboBoxRulerMode, 4, 2);
  grid->addWidget(BitBtnRuledHouses, 4, 3);
  grid->addWidget(LabelRulerUse, 4, 4);
  grid->addWidget(ComboBoxRulerChart, 4, 5);
  grid->addWidget(LabelRulerHouse, 4, 6);
  LabelLogic3 = NewNamedLabel(this, "LabelLogic3", "OR");
  grid->addWidget(LabelLogic3, 5, 1);

  CheckBoxVelocity = UseBox(this, "CheckBoxVelocity");
  LabelVelocity = NewNamedLabel(this, "LabelVelocity", Russian(u8"Движение"));
  // The index is stored as CondMode. "Not tested" has to stay first, because Accept and
  // ClearStatus write 0 to switch the row off.
  ComboBoxVelocity =
      Combo(this, "ComboBoxVelocity",
            {Russian(u8"Не учитывается"), Russian(u8"Директное"), Russian(u8"Ретроградное")});
  LabelLogic = NewNamedLabel(this, "LabelLogic", Russian(u8"Логика"));
  ComboBoxLogic = Combo(this, "ComboBoxLogic", {"OR", "AND"});
  grid->addWidget(CheckBoxVelocity, 6, 0);
  grid->addWidget(LabelVelocity, 6, 1);
  grid->addWidget(ComboBoxVelocity, 6, 2);
  grid->addWidget(LabelLogic, 6, 4);
  grid->addWidget(ComboBoxLogic, 6, 5);

  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  BitBtnClear = pendrel::Named(new QPushButton(Russian(u8"Очистить"), this), "BitBtnClear");
  BitBtnOk = pendrel::Named(new QPushButton("OK", this), "BitBtnOk");
  BitBtnCancel = pendrel::Named(new QPushButton("Cancel", this), "BitBtnCancel");
  buttons->addWidget(BitBtnClear);
  buttons->addStretch();
  buttons->addWidget(BitBtnOk);
  buttons->addWidget(BitBtnCancel);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // The captions are rebuilt on each tick, about three times a second while events are processed.
  Timer1->setInterval(300);

  // The three set buttons pass a reference into working_, so a choice lands there even while the
  // row's box is clear; Accept drops it in that case.
  connect(BitBtnSigns, &QPushButton::clicked, this,
          [this] { ChooseSet(working_.Signs, kSignMode); });
  connect(BitBtnHouses, &QPushButton::clicked, this,
          [this] { ChooseSet(working_.Houses, kHouseMode); });
  connect(BitBtnRuledHouses, &QPushButton::clicked, this,
          [this] { ChooseSet(working_.RuledHouses, kHouseMode); });
  // activated fires for the user's choice only, not for setCurrentIndex, which is why SetCondition
  // calls UpdateLogicLabels itself.
  connect(ComboBoxLogic, qOverload<int>(&QComboBox::activated), this,
          [this] { UpdateLogicLabels(); });
  connect(BitBtnClear, &QPushButton::clicked, this, [this] { ClearStatus(); });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { Accept(); });
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] {
    // After this Condition() returns what SetCondition received, whatever the set buttons or Clear
    // changed in between.
    working_ = incoming_;
    pendrel::FinishModal(*this, pendrel::platform::mrCancel);
  });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
}

TW_EdEvStatus::~TW_EdEvStatus() = default;

void TW_EdEvStatus::SetCondition(const pendrel::TPositionCondition& cond) {
  working_ = cond;
  incoming_ = cond;
  ComboBoxHouseChart->setCurrentIndex(cond.HousesTransit);
  ComboBoxRulerChart->setCurrentIndex(cond.RuledTransit);
  ComboBoxVelocity->setCurrentIndex(cond.CondMode);
  ComboBoxLogic->setCurrentIndex(cond.CondCombine ? 1 : 0);
  ComboBoxRulerMode->setCurrentIndex(cond.NotRuler);
  // A row counts as used when its set has members or its mode is not 0. A condition with Signs {3,
  // 7}, both house sets empty and CondMode 0 ticks the first box alone.
  CheckBoxSign->setChecked(!cond.Signs.Empty());
  CheckBoxHouse->setChecked(!cond.Houses.Empty());
  CheckBoxRuler->setChecked(!cond.RuledHouses.Empty());
  CheckBoxVelocity->setChecked(cond.CondMode != 0);
  UpdateLogicLabels();
  // Called directly so that the buttons show the new sets at once rather than after the first 300
  // ms tick.
  Timer1Timer();
}

// The captions follow the working sets and not the check boxes, so a row that is unticked still
// shows its set.
void TW_EdEvStatus::Timer1Timer() {
  const auto show = [](QPushButton* button, const pendrel::ObjectSet& set, int mode) {
    std::string text;
    pendrel::SignGroupsText(set, mode, text);
    button->setText(ToQt(text));
  };
  show(BitBtnSigns, working_.Signs, kSignMode);
  show(BitBtnHouses, working_.Houses, kHouseMode);
  show(BitBtnRuledHouses, working_.RuledHouses, kHouseMode);
}

void TW_EdEvStatus::UpdateLogicLabels() {
  const QString word = ComboBoxLogic->currentIndex() == 0 ? "OR" : "AND";
  for (QLabel* label : {LabelLogic1, LabelLogic2, LabelLogic3}) label->setText(word);
}

void TW_EdEvStatus::ChooseSet(pendrel::ObjectSet& set, int mode) {
  pendrel::ObjectSet chosen = set;
  // Signs and houses both number 12, so one range 1..12 serves all three buttons. The picker works
  // on a copy, and the condition's set changes only after the trimming below.
  pendrel::ChooseObjectSet(chosen, pendrel::ObjectSet::Range(1, 12), "",
                           static_cast<std::uint8_t>(mode), 100);
  // Only the condition's part of the chosen set comes back.
  for (int n = kConditionSetSize; n < 256; ++n) chosen.Remove(n);
  // No result of the picker is tested: whatever chosen holds by now becomes the working set.
  set = chosen;
  Timer1Timer();
}

// Empties the tests but leaves the two chart choices and the OR/AND choice alone. The dialog stays
// open and incoming_ is not touched, so Cancel still undoes the clearing.
void TW_EdEvStatus::ClearStatus() {
  working_.Signs.Clear();
  working_.Houses.Clear();
  working_.RuledHouses.Clear();
  working_.CondMode = 0;
  working_.NotRuler = 0;
  ComboBoxVelocity->setCurrentIndex(0);
  ComboBoxRulerMode->setCurrentIndex(0);
  for (QCheckBox* box : {CheckBoxSign, CheckBoxHouse, CheckBoxRuler, CheckBoxVelocity})
    box->setChecked(false);
  Timer1Timer();
}

// Reads the lists first and the check boxes last, since a clear box must override its list: with
// "retrograde" chosen and the velocity box clear, CondMode becomes 2 and then 0. The chart choices
// and NotRuler are stored even when their row is unused.
void TW_EdEvStatus::Accept() {
  working_.HousesTransit = Choice(ComboBoxHouseChart, working_.HousesTransit);
  working_.RuledTransit = Choice(ComboBoxRulerChart, working_.RuledTransit);
  working_.CondCombine = Choice(ComboBoxLogic, working_.CondCombine ? 1 : 0) != 0;
  working_.CondMode = Choice(ComboBoxVelocity, working_.CondMode);
  // Unlike Choice, a list without a selection gives 0 here, not the value held before.
  working_.NotRuler = static_cast<std::uint8_t>(std::max(0, ComboBoxRulerMode->currentIndex()));
  if (!CheckBoxSign->isChecked()) working_.Signs.Clear();
  if (!CheckBoxHouse->isChecked()) working_.Houses.Clear();
  if (!CheckBoxRuler->isChecked()) working_.RuledHouses.Clear();
  if (!CheckBoxVelocity->isChecked()) working_.CondMode = 0;
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

namespace pendrel {

void EditPositionCondition(TPositionCondition& cond, const QFont& font) {
  TW_EdEvStatus dialog;
  dialog.setFont(font);
  dialog.SetCondition(cond);
  // Condition() refers into the dialog, so the copy must be made before the dialog goes out of
  // scope.
  if (platform::ExecModal(dialog) == platform::mrOk) cond = dialog.Condition();
}

}  // namespace pendrel
