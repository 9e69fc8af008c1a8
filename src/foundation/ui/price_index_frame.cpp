/*
 * Lets the user choose a kind of price index with its settings, and moves them between the
 * controls and a TPriceIndexRecord. The constructor builds the pages and connects the signals.
 * Init then fills the lists, limits the kinds on offer and loads the default record; it has to run
 * before LoadIndex and SaveIndex, which rely on kinds_. Edits are broadcast through Changed, which
 * initialized_ holds back while the code itself fills the controls. Two optional hooks supply
 * further dialogs, and EditPriceIndex wraps the frame in a modal dialog that changes the caller's
 * record only on OK.
 */
#include "foundation/ui/price_index_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <string>
#include <utility>

#include "foundation/chart/name_tables.h"
#include "foundation/program/notifications.h"
#include "foundation/program/price_index_kinds.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

namespace pendrel {
namespace {

// The hook lives in a function so that it is constructed on the first call; registration then
// works even from another file's static initialiser. Until something is registered it tests as
// false.
EditZigzagSettingsHook& ZigzagHook() {
  static EditZigzagSettingsHook hook;
  return hook;
}

ChooseMainWindowIndicatorHook& MainIndicatorHook() {
  static ChooseMainWindowIndicatorHook hook;
  return hook;
}

}  // namespace

// Sets the bits from 0 to kPriceIndexKindCount - 1, the same range that Init walks through.
PriceIndexKindSet AllPriceIndexKinds() {
  PriceIndexKindSet kinds;
  for (int k = 0; k < kPriceIndexKindCount; ++k) kinds.set(static_cast<std::size_t>(k));
  return kinds;
}

// A later registration replaces the earlier one.
void RegisterEditZigzagSettings(EditZigzagSettingsHook hook) {
  ZigzagHook() = std::move(hook);
}

void RegisterChooseMainWindowIndicator(ChooseMainWindowIndicatorHook hook) {
  MainIndicatorHook() = std::move(hook);
}

// Returns false both when no hook is registered and when the hook declines. The hook works on a
// copy, so `index` keeps its old value in either case, even if the hook changed its argument
// before declining.
bool EditZigzagSettings(const QFont& font, TPriceIndexRecord& index, TTime_Set* history) {
  if (!ZigzagHook()) return false;
  TPriceIndexRecord edited = index;
  if (!ZigzagHook()(font, edited, history)) return false;
  index = edited;
  return true;
}

// Follows the same rule as EditZigzagSettings: the hook gets a copy, and `index` is assigned only
// after it has returned true.
bool ChooseMainWindowIndicator(TTime_Set* history, TPriceIndexRecord& index) {
  if (!MainIndicatorHook()) return false;
  TPriceIndexRecord chosen = index;
  if (!MainIndicatorHook()(history, chosen)) return false;
  index = chosen;
  return true;
}

}  // namespace pendrel

namespace {

using pendrel::platform::ToQt;

// Upper limit of most period and window edits, and also of the smooth window that LoadIndex works
// out from a small alpha.
constexpr int kPeriodMax = 25000;
// The texts are read as Latin-1, so the literals passed in must not hold UTF-8 sequences.
QStringList Items(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* t : texts) list << QString::fromLatin1(t);
  return list;
}

// Takes the first `count` names; the caller must not ask for more than the table holds, as nothing
// checks it here.
QStringList FieldItems(std::size_t count) {
  QStringList list;
  for (std::size_t i = 0; i < count; ++i) list << ToQt(pendrel::PriceIndexFieldNames()[i]);
  return list;
}

// An item index from the record; a value the list does not hold leaves the
// selection as it is, so that saving never writes "no item".
void SelectItem(QComboBox* box, std::int32_t value) {
  if (value >= 0 && value < box->count()) box->setCurrentIndex(value);
}

// Prefers the text as it stands in the edit, so a number counts even if the edit has not taken it
// over as its value. With "20" typed over a value of 14 the result is 20; if ValidValue rejects
// the text, it is 14.
std::int32_t IntOf(const TLongEditMask* edit) {
  return edit->ValidValue(edit->Text()).value_or(edit->Value());
}

}  // namespace

TFrame_Stock_Index::TFrame_Stock_Index(QWidget* parent) : QFrame(parent) {
  setObjectName("Frame_Stock_Index1");
  auto* top = new QVBoxLayout(this);
  auto* selector_row = new QHBoxLayout;
  KindBox = new QComboBox(this);
  KindBox->setObjectName("KindBox");
  IndexFromMainWindow = new QToolButton(this);
  IndexFromMainWindow->setObjectName("IndexFromMainWindow");
  IndexFromMainWindow->setToolTip("Index from Main Window");
  IndexFromMainWindow->setText("...");
  selector_row->addWidget(KindBox, 1);
  selector_row->addWidget(IndexFromMainWindow);
  top->addLayout(selector_row);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  // The selector names and switches the page; the tabs do not.
  PageControl1->tabBar()->hide();
  top->addWidget(PageControl1, 1);
  // The pages have to exist before the connections below, because findChildren finds only the
  // controls created so far, and before Timer1Timer, which reads VolSmooth and ZigOk.
  BuildPages();

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, &TFrame_Stock_Index::Timer1Timer);
  Timer1->start();

  // The page is switched before the change is announced, so a receiver finds the frame already
  // showing the new kind.
  connect(KindBox, &QComboBox::currentIndexChanged, this, [this] {
    ShowKindPage();
    Changed();
  });
  // Keeps the unit label in step with the kind: item 0 counts in points, the other in percent.
  connect(BigKind, &QComboBox::currentIndexChanged, this,
          [this](int i) { BigUnit->setText(i == 0 ? "points" : "%"); });
  connect(ZigOk, &QPushButton::clicked, this, &TFrame_Stock_Index::ZigOkClick);
  connect(IndexFromMainWindow, &QToolButton::clicked, this,
          &TFrame_Stock_Index::IndexFromMainWindowClick);
  // KindBox is left out because its own handler above already calls Changed; connecting it here
  // too would broadcast each choice twice.
  for (QComboBox* box : findChildren<QComboBox*>())
    if (box != KindBox)
      connect(box, &QComboBox::currentIndexChanged, this, &TFrame_Stock_Index::Changed);
  for (QCheckBox* box : findChildren<QCheckBox*>())
    connect(box, &QCheckBox::toggled, this, &TFrame_Stock_Index::Changed);
  // A line edit inside a combo box is skipped, since the combo box reports its changes through its
  // index signal.
  for (QLineEdit* edit : findChildren<QLineEdit*>())
    if (edit->parent() != KindBox && !qobject_cast<QComboBox*>(edit->parent()))
      connect(edit, &QLineEdit::textChanged, this, &TFrame_Stock_Index::Changed);
  connect(SeriesList, &QListWidget::currentRowChanged, this, &TFrame_Stock_Index::Changed);
  // Sets the state of the two buttons at once instead of after the first 300 ms.
  Timer1Timer();
}

void TFrame_Stock_Index::BuildPages() {
  // Adds the page for one kind. ShowKindPage and Init use the kind number as the tab index, so the
  // calls below must follow the order of the kind numbers without a gap.
  auto page = [this](int kind) {
    auto* w = new QWidget(PageControl1);
    w->setObjectName(QString("TabSheet%1").arg(kind + 1));
    Pages[static_cast<std::size_t>(kind)] = w;
    PageControl1->addTab(w, ToQt(pendrel::PriceIndexKinds()[static_cast<std::size_t>(kind)].page));
    return w;
  };
  auto form = [](QWidget* w) { return new QFormLayout(w); };
  // Both number helpers set the limits before the value, so the value arrives when its range is
  // already in place.
  auto long_edit = [](QWidget* parent, const char* name, std::int32_t low, std::int32_t high,
                      std::int32_t value) {
    auto* e = new TLongEditMask(parent);
    e->setObjectName(name);
    e->SetMinValue(low);
    e->SetMaxValue(high);
    e->SetValue(value);
    return e;
  };
  auto num = [](QWidget* parent, const char* name, double low, double high, int decimals,
                double value) {
    auto* e = new TNumInp(parent);
    e->setObjectName(name);
    e->SetDatatype(TNumDataType::dtDouble);
    e->SetNumericType(TNumericType::ntFixed);
    e->SetMax(high);
    e->SetMin(low);
    e->SetDecimals(decimals);
    e->SetValue(value);
    return e;
  };
  auto combo = [](QWidget* parent, const char* name, const QStringList& items) {
    auto* b = new QComboBox(parent);
    b->setObjectName(name);
    b->addItems(items);
    return b;
  };
  const QStringList methods = Items({"Simple", "Exponent", "Symmetric", "New Symmetric"});

  QWidget* w = page(pendrel::kIndexStandard);
  auto* f = form(w);
  SeriesList = new QListWidget(w);
  SeriesList->setObjectName("SeriesList");
  f->addRow(SeriesList);

  w = page(pendrel::kIndexMovingAverage);
  f = form(w);
  MaPeriod = long_edit(w, "MaPeriod", 1, kPeriodMax, 10);
  MaMethod = combo(w, "MaMethod", methods);
  // The field lists stay empty here; Init fills them from the name tables.
  MaField = combo(w, "MaField", {});
  f->addRow("Period", MaPeriod);
  f->addRow("Method", MaMethod);
  f->addRow("Field", MaField);

  w = page(pendrel::kIndexOscillator);
  f = form(w);
  OscPeriod = long_edit(w, "OscPeriod", 1, kPeriodMax, 10);
  OscMethod = combo(w, "OscMethod", methods);
  OscField = combo(w, "OscField", {});
  f->addRow("Period", OscPeriod);
  f->addRow("Method", OscMethod);
  f->addRow("Field", OscField);

  w = page(pendrel::kIndexRelativeOscillator);
  f = form(w);
  RpoMa1 = long_edit(w, "RpoMa1", 1, kPeriodMax, 1);
  RpoMa2 = long_edit(w, "RpoMa2", 2, kPeriodMax, 50);
  RpoMa3 = long_edit(w, "RpoMa3", 0, kPeriodMax, 50);
  RpoMethod = combo(w, "RpoMethod", Items({"Simple", "Exponent", "Symmetric1", "Symmetric2"}));
  RpoField = combo(w, "RpoField", {});
  f->addRow("MA1", RpoMa1);
  f->addRow("MA2", RpoMa2);
  f->addRow("MA3", RpoMa3);
  f->addRow("Method", RpoMethod);
  f->addRow("Price field", RpoField);

  // This kind has no settings, but its page is still needed to keep the tab indexes equal to the
  // kind numbers. LoadIndex and SaveIndex handle only its kind number.
  page(pendrel::kIndexMacd);

  w = page(pendrel::kIndexZigzag);
  auto* zig_layout = new QVBoxLayout(w);
  ZigPages = new QTabWidget(w);
  ZigPages->setObjectName("ZigPages");
  auto* zig_main = new QWidget(ZigPages);
  auto* zig_options = new QWidget(ZigPages);
  ZigPages->addTab(zig_main, "Zigzag");
  ZigPages->addTab(zig_options, "Options");
  ZigOk = new QPushButton("ok", w);
  ZigOk->setObjectName("ZigOk");
  zig_layout->addWidget(ZigPages);
  zig_layout->addWidget(ZigOk);
  f = form(zig_main);
  ZigHighLow = new QCheckBox("High/Low", zig_main);
  ZigHighLow->setObjectName("ZigHighLow");
  ZigField = combo(zig_main, "ZigField", {});
  ZigSmooth = long_edit(zig_main, "ZigSmooth", 0, 1000, 0);
  ZigCritical = num(zig_main, "ZigCritical", 0, 100, 3, 5);
  ZigOutput = combo(zig_main, "ZigOutput",
                    Items({"Zigzag Line", "Detrended Zigzag", "Up/Down Trend Zones",
                           "Half Way Trend Zones", "Trend Phase"}));
  ZigCurvature = num(zig_main, "ZigCurvature", 0.001, 10, 3, 1);
  f->addRow(ZigHighLow);
  f->addRow("Price field", ZigField);
  f->addRow("Smooth factor", ZigSmooth);
  f->addRow("Critical changes, %", ZigCritical);
  f->addRow("Output", ZigOutput);
  f->addRow("Curviture", ZigCurvature);
  f = form(zig_options);
  ZigSwing = combo(zig_options, "ZigSwing", Items({"Close-Close", "High-Low"}));
  ZigForce = new QCheckBox("Force", zig_options);
  ZigForce->setObjectName("ZigForce");
  ZigLastSwing = long_edit(zig_options, "ZigLastSwing", 25, 100, 50);
  f->addRow("Swing", ZigSwing);
  f->addRow(ZigForce);
  f->addRow("Last swing, %", ZigLastSwing);

  // Another page without settings, kept for the same reason as the one for kIndexMacd.
  page(pendrel::kIndexIntradayChange);

  w = page(pendrel::kIndexVolatility);
  f = form(w);
  VolKind = combo(w, "VolKind", Items({"True Range", "Close-prev Close"}));
  VolMethod = combo(w, "VolMethod", methods);
  VolSmooth = long_edit(w, "VolSmooth", 1, kPeriodMax, 12);
  // The start value belongs to the smooth window of 12 above: 2 / (12 + 1).
  VolAlpha = num(w, "VolAlpha", 0, 2, 4, 2.0 / 13);
  VolThreshold = num(w, "VolThreshold", 0, 100, 2, 0);
  f->addRow("Kind", VolKind);
  f->addRow("MA method", VolMethod);
  f->addRow("Smooth", VolSmooth);
  f->addRow("Alpha", VolAlpha);
  f->addRow("If less than, %", VolThreshold);

  w = page(pendrel::kIndexRsi);
  f = form(w);
  RsiPeriod = long_edit(w, "RsiPeriod", 1, kPeriodMax, 14);
  f->addRow("Period", RsiPeriod);

  w = page(pendrel::kIndexBigChanges);
  f = form(w);
  BigKind = combo(w, "BigKind", Items({"Absolute Changes", "% Changes"}));
  BigMinChange = num(w, "BigMinChange", 0, 1e9, 4, 1);
  // "points" matches item 0 of BigKind, which is selected at first; later changes come through the
  // connection made in the constructor.
  BigUnit = new QLabel("points", w);
  BigUnit->setObjectName("BigUnit");
  auto* min_row = new QHBoxLayout;
  min_row->addWidget(BigMinChange);
  min_row->addWidget(BigUnit);
  f->addRow("Kind", BigKind);
  f->addRow("Min changes", min_row);

  w = page(pendrel::kIndexAdx);
  f = form(w);
  AdxWindow = long_edit(w, "AdxWindow", 5, 100, 14);
  f->addRow("Window", AdxWindow);

  w = page(pendrel::kIndexHurst);
  f = form(w);
  HurstWindow = long_edit(w, "HurstWindow", 5, 100, 14);
  HurstKind = combo(w, "HurstKind", Items({"Hurst Exponent"}));
  f->addRow("Window", HurstWindow);
  f->addRow("Kind", HurstKind);

  w = page(pendrel::kIndexSmoothMomentum);
  f = form(w);
  SmIndex = combo(w, "SmIndex", {});
  SmWindow = long_edit(w, "SmWindow", 0, 1000, 2);
  SmMethod = combo(w, "SmMethod", Items({"Simple", "Exp", "Sym1", "Sym2"}));
  SmLag = long_edit(w, "SmLag", 1, 1000, 5);
  f->addRow("Index", SmIndex);
  f->addRow("Smooth win", SmWindow);
  f->addRow("Method", SmMethod);
  f->addRow("Momentum lag", SmLag);
}

void TFrame_Stock_Index::Init(int notify_message, std::int32_t notify_argument,
                              pendrel::TTime_Set* history,
                              const pendrel::PriceIndexKindSet& allowed_kinds) {
  // Holds back the broadcasts that refilling the lists would otherwise cause.
  initialized_ = false;
  // A message of -1 turns the broadcasts off, as EditPriceIndex does for its dialog.
  notify_message_ = notify_message;
  notify_argument_ = notify_argument;
  history_ = history;

  kinds_.clear();
  {
    // Adding the first item would select it and run ShowKindPage while the list is still being
    // built.
    const QSignalBlocker block(KindBox);
    KindBox->clear();
    for (int k = 0; k < pendrel::kPriceIndexKindCount; ++k) {
      const bool allowed = allowed_kinds.test(static_cast<std::size_t>(k));
      PageControl1->setTabVisible(k, allowed);
      if (!allowed) continue;
      // kinds_ runs parallel to the items of KindBox. If only kinds 0 and 4 are allowed, kinds_ is
      // {0, 4} and item 1 stands for kind 4, so an item index must go through kinds_ before it is
      // used as a kind.
      kinds_.push_back(k);
      KindBox->addItem(ToQt(pendrel::PriceIndexKinds()[static_cast<std::size_t>(k)].name));
    }
  }

  SeriesList->clear();
  for (const std::string& name : pendrel::PriceFieldNames()) SeriesList->addItem(ToQt(name));
  // SaveIndex stores the item index itself as the field number, so the order and the number of
  // entries in these lists are part of the record's meaning.
  for (QComboBox* box : {MaField, OscField, ZigField}) {
    box->clear();
    box->addItems(FieldItems(7));
  }
  RpoField->clear();
  // The two computed prices follow the six names and so get the indexes 6 and 7 in this list.
  RpoField->addItems(FieldItems(6) << "(High+Low+Close)/3"
                                   << "(High+Low)/2");
  SmIndex->clear();
  SmIndex->addItems(FieldItems(6) << "(High+Low+Close)/3");

  // These selections stay on the pages that LoadIndex does not fill, since it sets only the page
  // of the record's own kind. The number edits are not reset here and keep what they held.
  SeriesList->setCurrentRow(3);
  for (QComboBox* box : {MaField, OscField, RpoField, ZigField}) box->setCurrentIndex(3);
  for (QComboBox* box : {MaMethod, OscMethod, RpoMethod}) box->setCurrentIndex(1);
  VolKind->setCurrentIndex(1);
  VolMethod->setCurrentIndex(0);
  BigKind->setCurrentIndex(1);
  ZigOutput->setCurrentIndex(1);
  HurstKind->setCurrentIndex(0);
  // Index 6 is the last entry, "(High+Low+Close)/3", which was added after the six names.
  SmIndex->setCurrentIndex(6);
  SmMethod->setCurrentIndex(0);
  ZigSwing->setCurrentIndex(0);

  // Starts from a defined record; a caller with its own record calls LoadIndex after Init, as
  // EditPriceIndex does.
  LoadIndex(pendrel::DefaultPriceIndex());
  initialized_ = true;
  Timer1Timer();
}

void TFrame_Stock_Index::ShowKindPage() {
  const int item = KindBox->currentIndex();
  // Without a selected item there is no kind to show, and the current page stays.
  if (item < 0 || item >= static_cast<int>(kinds_.size())) return;
  PageControl1->setCurrentIndex(kinds_[static_cast<std::size_t>(item)]);
}

void TFrame_Stock_Index::LoadIndex(const pendrel::TPriceIndexRecord& r) {
  using namespace pendrel;
  // Setting the controls fires their change signals; with this flag off Changed ignores them, so
  // loading a record sends no broadcast.
  initialized_ = false;
  // Kept as the base for ZigOkClick and IndexFromMainWindowClick; later edits in the controls do
  // not change it.
  record_ = r;
  // A kind that is not on offer is not found in kinds_, and the selector keeps its item.
  for (std::size_t item = 0; item < kinds_.size(); ++item)
    if (kinds_[item] == r.Kind()) KindBox->setCurrentIndex(static_cast<int>(item));
  // Called directly because KindBox sends no signal when the item it is given is already selected.
  ShowKindPage();
  for (int k = 0; k < PageControl1->count(); ++k) PageControl1->setTabText(k, "");

  switch (r.Kind()) {
    case kIndexStandard:
      // An index outside the list leaves the selected row as it is, like SelectItem does for the
      // combo boxes.
      if (r.StdField() >= 0 && r.StdField() < SeriesList->count())
        SeriesList->setCurrentRow(r.StdField());
      break;
    case kIndexMovingAverage:
      MaPeriod->SetValue(r.MaWindow());
      SelectItem(MaMethod, r.MaMethod());
      SelectItem(MaField, r.MaField());
      break;
    case kIndexOscillator:
      OscPeriod->SetValue(r.OscWindow());
      SelectItem(OscMethod, r.OscMethod());
      SelectItem(OscField, r.OscField());
      break;
    case kIndexRelativeOscillator:
      RpoMa1->SetValue(r.RpoWindow1());
      RpoMa2->SetValue(r.RpoWindow2());
      RpoMa3->SetValue(r.RpoWindow3());
      SelectItem(RpoMethod, r.RpoMethod());
      SelectItem(RpoField, r.RpoField());
      break;
    case kIndexZigzag:
      ZigHighLow->setChecked(r.ZigHighLow());
      SelectItem(ZigField, r.ZigField());
      ZigSmooth->SetValue(r.ZigSmooth());
      ZigCritical->SetValue(r.ZigPercent());
      SelectItem(ZigOutput, r.ZigForm());
      ZigCurvature->SetValue(r.ZigCurvature());
      SelectItem(ZigSwing, r.ZigWaveHL());
      ZigForce->setChecked(r.ZigForce() != 0);
      ZigLastSwing->SetValue(r.ZigLastWave());
      break;
    case kIndexVolatility:
      SelectItem(VolKind, r.VolKind());
      SelectItem(VolMethod, r.VolMethod());
      VolAlpha->SetValue(r.VolAlpha());
      VolThreshold->SetValue(r.VolThreshold());
      // The smooth window that gives this alpha, alpha = 2 / (window + 1).
      if (r.VolAlpha() > 0 && r.VolAlpha() <= 2) {
        // An alpha of 0.15 gives 13.33 - 1, rounded to 12. The clamp covers both ends: an alpha of
        // 2 gives 0 and is raised to 1, while 0.00001 gives 199999 and is cut to 25000.
        const double window = std::nearbyint(2 / r.VolAlpha() - 1);
        VolSmooth->SetValue(static_cast<std::int32_t>(std::clamp(window, 1.0, double(kPeriodMax))));
      }
      // Marks the window as already applied. Otherwise the next timer tick would replace the
      // loaded alpha by the one computed from the rounded window, for example 0.15 by 2 / 13.
      applied_smooth_ = VolSmoothValue();
      break;
    case kIndexRsi:
      RsiPeriod->SetValue(r.RsiPeriod());
      break;
    case kIndexBigChanges:
      SelectItem(BigKind, r.BigInPercent());
      BigMinChange->SetValue(r.BigMinChange());
      break;
    case kIndexAdx:
      AdxWindow->SetValue(r.AdxPeriod());
      break;
    case kIndexHurst:
      HurstWindow->SetValue(r.HurstWindow());
      SelectItem(HurstKind, r.HurstKind());
      break;
    case kIndexSmoothMomentum:
      SelectItem(SmIndex, r.SmField());
      SmWindow->SetValue(r.SmWindow());
      SelectItem(SmMethod, r.SmMethod());
      SmLag->SetValue(r.SmLag());
      break;
    default:
      break;
  }
  initialized_ = true;
}

// Writes the kind and the settings of that kind only, so the caller passes in a record that
// already holds a usable state. With no kind selected `r` is left alone. record_ does not change.
void TFrame_Stock_Index::SaveIndex(pendrel::TPriceIndexRecord& r) const {
  using namespace pendrel;
  const int item = KindBox->currentIndex();
  if (item < 0 || item >= static_cast<int>(kinds_.size())) return;
  const int kind = kinds_[static_cast<std::size_t>(item)];
  r.SetKind(kind);
  switch (kind) {
    case kIndexStandard:
      r.SetStdField(SeriesList->currentRow());
      break;
    case kIndexMovingAverage:
      // IntOf reads the text of the edit, so a valid number just typed is saved as well.
      r.SetMaWindow(IntOf(MaPeriod));
      r.SetMaMethod(MaMethod->currentIndex());
      r.SetMaField(MaField->currentIndex());
      break;
    case kIndexOscillator:
      r.SetOscWindow(IntOf(OscPeriod));
      r.SetOscMethod(OscMethod->currentIndex());
      r.SetOscField(OscField->currentIndex());
      break;
    case kIndexRelativeOscillator:
      r.SetRpoWindow1(IntOf(RpoMa1));
      r.SetRpoWindow2(IntOf(RpoMa2));
      r.SetRpoWindow3(IntOf(RpoMa3));
      r.SetRpoMethod(RpoMethod->currentIndex());
      r.SetRpoField(RpoField->currentIndex());
      break;
    case kIndexZigzag:
      r.SetZigHighLow(ZigHighLow->isChecked());
      r.SetZigField(ZigField->currentIndex());
      r.SetZigSmooth(IntOf(ZigSmooth));
      r.SetZigPercent(ZigCritical->Value());
      r.SetZigForm(ZigOutput->currentIndex());
      r.SetZigCurvature(ZigCurvature->Value());
      r.SetZigWaveHL(static_cast<std::uint8_t>(ZigSwing->currentIndex()));
      r.SetZigForce(ZigForce->isChecked() ? 1 : 0);
      // The clamp comes before the cast to one byte, which would otherwise wrap: 300 would become
      // 44.
      r.SetZigLastWave(static_cast<std::uint8_t>(std::clamp(IntOf(ZigLastSwing), 0, 255)));
      break;
    case kIndexVolatility:
      r.SetVolKind(VolKind->currentIndex());
      r.SetVolMethod(VolMethod->currentIndex());
      // Only alpha goes into the record, not the smooth window; LoadIndex works the window out
      // again from alpha.
      r.SetVolAlpha(VolAlpha->Value());
      r.SetVolThreshold(VolThreshold->Value());
      break;
    case kIndexRsi:
      r.SetRsiPeriod(IntOf(RsiPeriod));
      break;
    case kIndexBigChanges:
      r.SetBigInPercent(static_cast<std::uint8_t>(BigKind->currentIndex()));
      r.SetBigMinChange(BigMinChange->Value());
      break;
    case kIndexAdx:
      r.SetAdxPeriod(IntOf(AdxWindow));
      break;
    case kIndexHurst:
      r.SetHurstWindow(IntOf(HurstWindow));
      r.SetHurstKind(HurstKind->currentIndex());
      break;
    case kIndexSmoothMomentum:
      r.SetSmField(SmIndex->currentIndex());
      r.SetSmWindow(IntOf(SmWindow));
      r.SetSmMethod(SmMethod->currentIndex());
      r.SetSmLag(IntOf(SmLag));
      break;
    default:
      break;
  }
}

std::int32_t TFrame_Stock_Index::VolSmoothValue() const {
  return IntOf(VolSmooth);
}

// Runs on each tick of the timer and also directly from the constructor and Init. It carries a
// changed smooth window over into alpha and refreshes the two buttons.
void TFrame_Stock_Index::Timer1Timer() {
  const std::int32_t smooth = VolSmoothValue();
  // Only a window that differs from the last applied one rewrites alpha, so an alpha typed by hand
  // survives the following ticks. Requiring smooth >= 0 keeps the divisor at 1 or more.
  if (smooth != applied_smooth_ && smooth >= 0) {
    // A window of 19 gives 2 / 20 = 0.1.
    const double alpha = 2.0 / (smooth + 1);
    if (VolAlpha->Value() != alpha) VolAlpha->SetValue(alpha);
    applied_smooth_ = smooth;
  }
  // Checked on each tick because a hook may be registered after the frame was built, and history_
  // comes only with Init.
  ZigOk->setEnabled(history_ != nullptr && pendrel::ZigzagHook());
  IndexFromMainWindow->setEnabled(history_ != nullptr && pendrel::MainIndicatorHook());
}

void TFrame_Stock_Index::Changed() {
  // Silent while controls are being filled and when the owner asked for no message.
  if (!initialized_ || notify_message_ == -1) return;
  pendrel::BroadcastToForms(notify_message_, 0, notify_argument_);
}

void TFrame_Stock_Index::ZigOkClick() {
  // The record passed on is the loaded one with the current state of the controls written over it,
  // so edits made since loading reach the zigzag dialog.
  pendrel::TPriceIndexRecord r = record_;
  SaveIndex(r);
  if (pendrel::EditZigzagSettings(font(), r, history_)) LoadIndex(r);
  // LoadIndex sends no broadcast of its own, so the change is announced here; this also happens
  // when the dialog was declined or no hook is registered.
  Changed();
}

void TFrame_Stock_Index::IndexFromMainWindowClick() {
  if (history_ == nullptr) return;
  pendrel::TPriceIndexRecord r = record_;
  // A declined choice leaves the controls and record_ as they were.
  if (pendrel::ChooseMainWindowIndicator(history_, r)) LoadIndex(r);
}

TDD_Stock_Index::TDD_Stock_Index(QWidget* parent) : TAjustXYForm(parent) {
  setWindowTitle("Price Index");
  resize(420, 330);
  auto* layout = new QVBoxLayout(this);
  Frame_Stock_Index1 = new TFrame_Stock_Index(this);
  layout->addWidget(Frame_Stock_Index1, 1);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn2->setObjectName("BitBtn2");
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
  // The result is stored before the form is hidden, so whatever reacts to the hiding already finds
  // it.
  auto finish = [this](int result) {
    setProperty("modalResult", result);
    hide();
  };
  connect(BitBtn1, &QPushButton::clicked, this, [finish] { finish(pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [finish] { finish(pendrel::platform::mrCancel); });
}

namespace pendrel {

// Returns true only after OK; on any other result `index` is untouched, because SaveIndex is not
// reached.
bool EditPriceIndex(TPriceIndexRecord& index, TTime_Set* history) {
  TDD_Stock_Index dialog;
  dialog.setFont(QApplication::font());
  // Init comes before LoadIndex: it fills kinds_ and the lists in which LoadIndex looks for its
  // items, and it would overwrite a record loaded earlier with the default one.
  dialog.Frame_Stock_Index1->Init(-1, 0, history, AllPriceIndexKinds());
  dialog.Frame_Stock_Index1->LoadIndex(index);
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  dialog.Frame_Stock_Index1->SaveIndex(index);
  return true;
}

}  // namespace pendrel
