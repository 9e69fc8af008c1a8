/*
 * Builds the trade-economics form from plain Qt controls and carries values between them and a
 * TEconomicSettings record. The constructor stacks three blocks made by the Build methods, which
 * also fill the public control pointers, so the other methods may rely on those pointers from then
 * on. SetTradeOptions and GetTradeOptions are the two directions of the transfer, with
 * InitDefaults as a SetTradeOptions of the default record. The market buttons write typical values
 * straight into the controls, where the next GetTradeOptions finds them. No record is kept between
 * calls: the controls themselves are the state.
 */
#include "analysis/ui/upcoming/economic_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::TEconomicSettings;

namespace {

// The parent owns the edit, so the pointer kept in the frame must not be deleted by hand.
QLineEdit* Edit(QWidget* parent, const char* name, const char* text) {
  auto* edit = Named(new QLineEdit(text, parent), name);
  return edit;
}

// A number of the edit, read with '.' or ','; `fallback` when it is none.
double EditNumber(const QLineEdit& edit, double fallback) {
  // The value starts as the fallback and the parser gets the fallback too, so an empty or
  // unreadable text gives the caller's default instead of zero.
  double value = fallback;
  pendrel::TryStrToFloatAnySep(pendrel::CutToShort(pendrel::platform::FromQt(edit.text())), value,
                               fallback);
  return value;
}

// Used for capital, spread and commission alike, whose sizes differ widely (1000 against 0.0002),
// so no fixed count of decimals would suit them all.
QString Adaptive(double x) {
  return pendrel::platform::ToQt(pendrel::FloatToAdaptive(false, x));
}

}  // namespace

TFFr_Economic::TFFr_Economic(QWidget* parent) : QFrame(parent) {
  setObjectName("FFr_Economic");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildEconomics());
  layout->addWidget(BuildPresets());
  layout->addWidget(BuildRiskManagement());
  layout->addStretch(1);
}

// The texts given here are only starting values; InitDefaults or SetTradeOptions replaces them.
// What has to stay is the order of the items in both combo boxes, because the transfer methods
// work with item indexes and not with captions.
QWidget* TFFr_Economic::BuildEconomics() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  Edit8 = Edit(box, "Edit8", "1000");
  SpinEdit13 = pendrel::NamedSpin(box, "SpinEdit13", 0, 100'000'000, 100);
  ComboBox2 = Named(new QComboBox(box), "ComboBox2");
  // Eleven items in steps of ten, so the index times 10 is the percentage: item 7 reads "70%".
  // SetTradeOptions and GetTradeOptions both count on this step.
  for (int percent = 0; percent <= 100; percent += 10)
    ComboBox2->addItem(QString::number(percent) + "%");
  Edit7 = Edit(box, "Edit7", "0.0002");
  Edit1 = Edit(box, "Edit1", "0");
  ComboBox3 = Named(new QComboBox(box), "ComboBox3");
  // The index is stored as CommissionUnit: 0 for "$", 1 for "%".
  ComboBox3->addItems({"$", "%"});
  // Puts the caption in column 0, the control in column 1 and, where given, a second control in
  // column 2; only the commission row uses the third.
  const auto row = [&](int r, const char* caption, QWidget* control, QWidget* beside = nullptr) {
    grid->addWidget(new QLabel(caption, box), r, 0);
    grid->addWidget(control, r, 1);
    if (beside != nullptr) grid->addWidget(beside, r, 2);
  };
  row(0, "Initial capital:", Edit8);
  row(1, "Leverage:", SpinEdit13);
  row(2, "Reinvest:", ComboBox2);
  row(3, "Spread:", Edit7);
  row(4, "Comission:", Edit1, ComboBox3);
  return box;
}

// Each button is tied to its public click method through a lambda, so a host can also call the
// method directly and get the same result as a click.
QWidget* TFFr_Economic::BuildPresets() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel("Standard", box));
  BitBtn1 = Named(new QPushButton("Oil", box), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Index", box), "BitBtn2");
  BitBtn3 = Named(new QPushButton("Forex", box), "BitBtn3");
  BitBtn4 = Named(new QPushButton("Stock", box), "BitBtn4");
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) row->addWidget(b);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  return box;
}

QWidget* TFFr_Economic::BuildRiskManagement() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  CheckBox1 = Named(new QCheckBox("Risk Managment", box), "CheckBox1");
  CheckBox1->setEnabled(false);
  grid->addWidget(CheckBox1, 0, 0, 1, 2);
  // Builds one side's panel. The edits come in as references to the member pointers, so a single
  // lambda fills Edit5 and Edit6 for the long side and Edit13 and Edit14 for the short one.
  const auto side = [&](const char* title, QLineEdit*& stop, const char* stop_name,
                        const char* stop_caption, QLineEdit*& limit, const char* limit_name,
                        const char* limit_caption) {
    auto* panel = new QGroupBox(title, box);
    auto* g = new QGridLayout(panel);
    stop = Edit(panel, stop_name, "2");
    limit = Edit(panel, limit_name, "5");
    g->addWidget(new QLabel(stop_caption, panel), 0, 0);
    g->addWidget(stop, 0, 1);
    g->addWidget(new QLabel("%", panel), 0, 2);
    auto* limit_label = new QLabel(limit_caption, panel);
    g->addWidget(limit_label, 1, 0);
    g->addWidget(limit, 1, 1);
    // Both edits are disabled against typing only; setText from code still reaches them, which
    // BitBtn5Click depends on.
    stop->setEnabled(false);
    limit->setEnabled(false);
    // The limits are laid out but not offered.
    limit->hide();
    limit_label->hide();
    return panel;
  };
  grid->addWidget(side("Long", Edit5, "Edit5", "Buy stop loss:", Edit6, "Edit6", "Buy limit:"), 1,
                  0);
  grid->addWidget(
      side("Short", Edit13, "Edit13", "Sell stop loss:", Edit14, "Edit14", "Sell limit:"), 1, 1);
  auto* all = new QWidget(box);
  auto* all_row = new QHBoxLayout(all);
  all_row->setContentsMargins(0, 0, 0, 0);
  Edit17 = Edit(all, "Edit17", "5");
  BitBtn5 = Named(new QPushButton("All", all), "BitBtn5");
  all_row->addWidget(Edit17);
  all_row->addWidget(new QLabel("%", all));
  all_row->addWidget(BitBtn5);
  grid->addWidget(all, 2, 0, 1, 2);
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  return box;
}

void TFFr_Economic::SetTradeOptions(const TEconomicSettings& options) {
  Edit8->setText(Adaptive(options.InitialCapital));
  Edit7->setText(Adaptive(options.Spread));
  Edit1->setText(Adaptive(options.Commission));
  SpinEdit13->setValue(options.Leverage);
  // Any unit other than 1 falls back to "$", so an unexpected number in the record cannot select a
  // missing item.
  ComboBox3->setCurrentIndex(options.CommissionUnit == 1 ? 1 : 0);
  // Only shares that have an item of their own are shown: 70 selects item 7, while 75, 110 or -10
  // select item 0. Reading the record back after such a value therefore gives 0, not the number
  // put in.
  const int reinvest = options.Reinvest;
  ComboBox2->setCurrentIndex(reinvest >= 0 && reinvest <= 100 && reinvest % 10 == 0 ? reinvest / 10
                                                                                    : 0);
}

TEconomicSettings TFFr_Economic::GetTradeOptions() const {
  TEconomicSettings options;
  // The defaults go in first because EditNumber takes each field's present value as its fallback,
  // and because fields without a control here keep their default.
  pendrel::InitEconomicSettings(options);
  options.InitialCapital = EditNumber(*Edit8, options.InitialCapital);
  options.Spread = EditNumber(*Edit7, options.Spread);
  options.Commission = EditNumber(*Edit1, options.Commission);
  options.Leverage = SpinEdit13->value();
  // The reverse of the index rule in BuildEconomics: item 3 gives 30.
  options.Reinvest = ComboBox2->currentIndex() * 10;
  options.CommissionUnit = ComboBox3->currentIndex();
  return options;
}

void TFFr_Economic::InitDefaults() {
  TEconomicSettings options;
  pendrel::InitEconomicSettings(options);
  SetTradeOptions(options);
}

// Writes into the controls without passing through a record, so the numbers stand in the edits
// exactly as spelled by the caller. The leverage is still held to the spin box's range.
void TFFr_Economic::Preset(const char* capital, int leverage, const char* spread,
                           const char* commission) {
  Edit8->setText(capital);
  SpinEdit13->setValue(leverage);
  Edit7->setText(spread);
  Edit1->setText(commission);
  // The preset commissions are amounts of money, so the unit must return to "$"; left on "%", a
  // preset of 13 would be read as 13 per cent.
  ComboBox3->setCurrentIndex(0);
}

void TFFr_Economic::BitBtn1Click() {
  Preset("4050", 15, "0.02", "13");
}

void TFFr_Economic::BitBtn2Click() {
  Preset("17500", 21, "0.25", "13");
}

void TFFr_Economic::BitBtn3Click() {
  Preset("1000", 50, "0.0002", "0");
}

void TFFr_Economic::BitBtn4Click() {
  Preset("100", 1, "0", "0");
}

void TFFr_Economic::BitBtn5Click() {
  // The text is copied unparsed, so whatever Edit17 holds, even an empty text, lands in the four
  // edits. The two hidden limit edits are included.
  for (QLineEdit* edit : {Edit5, Edit6, Edit13, Edit14}) edit->setText(Edit17->text());
}
