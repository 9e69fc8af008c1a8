/*
 * Lets the user change how the main chart looks, through a tabbed window of settings, and adds two
 * small dialogs that pick one named slot of the price history. Each page builder creates its
 * controls and binds them to fields; a binding leaves a loader for the next showing and a handler
 * that stores an edit at once. While the loaders run, loading_ keeps those handlers quiet.
 * Settings of the table and its history go through BitBtn4Click instead, which copies the controls
 * into them and broadcasts a repaint. Table has to be set before the window is shown, or the
 * indicator list stays empty.
 */
#include "shell/ui/view_options_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "figures/editing/time_series_export.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/window_services.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/form_parts.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_layout.h"
#include "shell/notifications.h"
#include "shell/ui/main_window.h"
#include "shell/view_options.h"

namespace platform = pendrel::platform;
using pendrel::Named;
using pendrel::NamedSpin;
using pendrel::Program;
using platform::Cp1251;
using platform::FromQt;
using platform::ToQt;

namespace {

// The indicators of the main history changed.
constexpr int kIndicatorsChangedMessage = 1350;
// The share of the verification interval changed.
constexpr int kVerificationShareMessage = 1383;
// The main window's model-window notice; 0 refreshes the status figures.
constexpr int kModelWindowNotice = 1374;
// Windows apply their translucency setting.
constexpr int kTranslucencyMessage = 1408;
// The first slot that holds a computed indicator, and how many there are.
constexpr std::int32_t kFirstIndicatorSlot = 7;
// Counted from slot 7, so the computed indicators take slots 7 to 15.
constexpr int kIndicatorSlots = 9;
// Qt takes opacity as a fraction from 0 to 1, so the byte value 240 becomes about 0.94.
constexpr double kOwnOpacity = 240.0 / 255.0;

// Where a box is bound to a setting, the item's position is the stored value, so items can be
// reworded freely but not reordered without changing what saved settings mean.
QComboBox* NewCombo(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* box = Named(new QComboBox(parent), name);
  for (const char* item : items) box->addItem(item);
  return box;
}

// Qt clamps a value outside the range, so a setting below `low` or above `high` shows at the
// nearest end. The loaders do not write that end back, so the setting itself stays as it was until
// the user moves the bar.
QScrollBar* NewScrollBar(QWidget* parent, const char* name, int low, int high) {
  auto* bar = Named(new QScrollBar(Qt::Horizontal, parent), name);
  bar->setRange(low, high);
  return bar;
}

QSlider* NewTrackBar(QWidget* parent, const char* name, int low, int high) {
  auto* bar = Named(new QSlider(Qt::Horizontal, parent), name);
  bar->setRange(low, high);
  return bar;
}

QToolButton* NewSpeedButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(text);
  return button;
}

using pendrel::NewNamedButton;

// Adding a widget to the layout makes it a child of the new row, whatever parent it was created
// with. The member pointers to the controls stay valid, but parent() no longer gives the page.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) layout->addWidget(w);
  return row;
}

// The swatch of a colour setting on its button.
void ShowColor(QAbstractButton* button, std::uint32_t color) {
  QPixmap swatch(14, 14);
  swatch.fill(platform::ToQColor(color));
  button->setIcon(QIcon(swatch));
}

}  // namespace

// ---- binding controls to settings -------------------------------------------

pendrel::TTime_Set* RUR_S13_PD::History() const {
  // Null without a table. Methods that hold a slot of 0 or more use the result unchecked: such a
  // slot comes from listed_slots_, which is filled only from a history, so Table must not be
  // cleared while the list is filled.
  return Table != nullptr ? &Table->History() : nullptr;
}

// What follows once a setting is stored. Repaint goes through BitBtn4Click, so it also copies the
// table's controls and does nothing without a table; Notify just broadcasts and works without one.
void RUR_S13_PD::After(TAfter after) {
  switch (after) {
    case TAfter::Repaint:
      BitBtn4Click();
      break;
    case TAfter::Notify:
      platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
      break;
    case TAfter::Share:
      // The end of the verification interval is worked out before the three messages go out, so
      // that their receivers find the profile already matching the new share.
      VerificationShareChanged();
      platform::BroadcastUserMessage(kVerificationShareMessage, 0, 0);
      platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
      platform::BroadcastUserMessage(kModelWindowNotice, 0, 0);
      break;
    case TAfter::Translucency:
      platform::BroadcastUserMessage(kTranslucencyMessage, 0, 0);
      break;
    case TAfter::None:
      break;
  }
}

// Both lambdas keep a reference to `field`, so it has to outlive the window; a local or a copied
// record would dangle. Setting the value in the loader fires valueChanged, and the loading_ test
// stops that from storing a clamped number: a field of 0 on a 1 to 10 spin shows 1 but stays 0
// until the user edits it.
template <typename Field>
void RUR_S13_PD::Bind(QSpinBox* spin, Field& field, TAfter after) {
  loaders_.push_back([spin, &field] { spin->setValue(static_cast<int>(field)); });
  connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this, &field, after](int v) {
    if (loading_) return;
    field = static_cast<Field>(v);
    After(after);
  });
}

// With Qt's default tracking, valueChanged fires all through a drag, so the field is stored and
// `after` runs for every position passed, not once on release.
template <typename Field>
void RUR_S13_PD::Bind(QAbstractSlider* slider, Field& field, TAfter after) {
  loaders_.push_back([slider, &field] { slider->setValue(static_cast<int>(field)); });
  connect(slider, &QAbstractSlider::valueChanged, this, [this, &field, after](int v) {
    if (loading_) return;
    field = static_cast<Field>(v);
    After(after);
  });
}

// Any non-zero field shows as ticked, while a change by the user stores exactly 1 or 0. A field of
// 2 therefore stays 2 until the box is toggled.
template <typename Field>
void RUR_S13_PD::Bind(QCheckBox* box, Field& field, TAfter after) {
  loaders_.push_back([box, &field] { box->setChecked(field != 0); });
  connect(box, &QCheckBox::toggled, this, [this, &field, after](bool on) {
    if (loading_) return;
    field = static_cast<Field>(on ? 1 : 0);
    After(after);
  });
}

// Qt reports index -1 when no item is current, for example when the stored value lies past the
// last item. The test for i < 0 keeps that -1 out of the field.
template <typename Field>
void RUR_S13_PD::Bind(QComboBox* box, Field& field, TAfter after) {
  loaders_.push_back([box, &field] { box->setCurrentIndex(static_cast<int>(field)); });
  connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, &field, after](int i) {
    if (loading_ || i < 0) return;
    field = static_cast<Field>(i);
    After(after);
  });
}

// The loader only paints the swatch, which emits no clicked signal, so this handler needs no
// loading_ test, unlike the Bind handlers.
template <typename Field>
void RUR_S13_PD::BindColor(QAbstractButton* button, Field& field, TAfter after) {
  loaders_.push_back([button, &field] { ShowColor(button, static_cast<std::uint32_t>(field)); });
  connect(button, &QAbstractButton::clicked, this, [this, button, &field, after] {
    const std::optional<platform::TColor> color =
        platform::ColorDialog(static_cast<platform::TColor>(field));
    // An empty result means no colour was chosen; the setting and its swatch stay as they are and
    // nothing is repainted.
    if (!color) return;
    field = static_cast<Field>(*color);
    ShowColor(button, *color);
    After(after);
  });
}

// ---- RUR_S13_PD --------------------------------------------------------------

RUR_S13_PD::RUR_S13_PD(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("RUR_S13_PD");
  setWindowTitle("Main Window View");
  // The order in which the pages are added is the order of the tabs. The builders run here, before
  // the window has a table, so they may create and connect controls but must not read the history.
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  PageControl1->addTab(BuildIndicatorPage(), "Indicators");
  PageControl1->addTab(BuildPriceBarPage(), "Price Bar");
  PageControl1->addTab(BuildViewPage(), "View");
  PageControl1->addTab(BuildProportionsPage(), "Proportions");
  PageControl1->addTab(BuildMousePage(), "Mouse");
  PageControl1->addTab(BuildRsiPage(), "RSI");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  // Started after the pages are built, because Timer1Timer touches controls from more than one
  // page.
  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  setWindowOpacity(kOwnOpacity);
  // This box reacts to `activated`, which Qt emits for the user's choice and not for a change made
  // by code, so setting the index here stores nothing.
  ComboBox3->setCurrentIndex(0);
  resize(460, 420);
}

// The controls for width, colour and panel are not bound through Bind, because their target
// changes with the selected row. Their handlers look up SelectedSlot each time and write into that
// slot of the history.
QWidget* RUR_S13_PD::BuildIndicatorPage() {
  auto* page = new QWidget(this);
  GroupBox1 = Named(new QGroupBox("Draw", page), "GroupBox1");
  CheckBox1 = Named(new QCheckBox("Price Chart", GroupBox1), "CheckBox1");
  ComboBox1 =
      NewCombo(GroupBox1, "ComboBox1", {"Close Line", "Bar", "Candle sticks", "Colored Bar"});
  auto* draw = new QHBoxLayout(GroupBox1);
  draw->addWidget(CheckBox1);
  draw->addWidget(ComboBox1);
  CheckListBox1 = Named(new TCheckListBox(page), "CheckListBox1");
  ColorGrid1 = Named(new TColorGrid(page), "ColorGrid1");
  // Sends the grid's events through eventFilter, which calls ColorGrid1Click when the mouse button
  // is released.
  ColorGrid1->installEventFilter(this);
  Label1 = Named(new QLabel("W", page), "Label1");
  SpinEdit1 = NamedSpin(page, "SpinEdit1", 1, 10, 1);
  ComboBox3 = NewCombo(page, "ComboBox3",
                       {"Main Panel", "Panel 1", "Panel 2", "Panel 3", "Panel 4", "Panel 5"});
  BitBtn3 = NewNamedButton(page, "BitBtn3", "Delete");
  BitBtnDelAll = NewNamedButton(page, "BitBtnDelAll", "Del All");
  BitBtn4 = NewNamedButton(page, "BitBtn4", "Repaint");
  Normalize = NewNamedButton(page, "Normalize", "Normalize");
  SpeedButton4 = NewSpeedButton(page, "SpeedButton4", "Save");
  SpeedButton4->setToolTip("Save index into file");
  SpeedButton5 = NewSpeedButton(page, "SpeedButton5", "?");
  Panel2 = Named(new QLabel(page), "Panel2");

  auto* grid = new QGridLayout(page);
  grid->addWidget(GroupBox1, 0, 0, 1, 3);
  grid->addWidget(CheckListBox1, 1, 0, 6, 1);
  grid->addWidget(ColorGrid1, 1, 1, 1, 2);
  grid->addWidget(Row(page, {Label1, SpinEdit1}), 2, 1);
  grid->addWidget(ComboBox3, 2, 2);
  grid->addWidget(Row(page, {BitBtn3, BitBtnDelAll}), 3, 1, 1, 2);
  grid->addWidget(Row(page, {Normalize, SpeedButton4, SpeedButton5}), 4, 1, 1, 2);
  grid->addWidget(BitBtn4, 5, 1, 1, 2);
  grid->addWidget(Panel2, 7, 0, 1, 3);

  // toggled also fires when FormShow or UserMessage sets the tick from the table, and the loading_
  // test keeps those changes from being taken as the user's.
  connect(CheckBox1, &QCheckBox::toggled, this, [this] {
    if (!loading_) BitBtn4Click();
  });
  // activated comes from the user alone, so no loading_ test is needed. SpinEdit6 is created
  // later, by BuildViewPage, so it may be read inside the lambda but not while this page is being
  // built.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] {
    Program().VerificationShare = SpinEdit6->value();
    BitBtn4Click();
  });
  // Selecting a row and ticking a row lead to the same handler, through this signal and
  // itemChanged. Without the loading_ test, FillIndicatorList would set it off while the list and
  // its slot numbers are only half built.
  connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] {
    if (!loading_) CheckListBox1Click();
  });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
    if (!loading_) CheckListBox1Click();
  });
  connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this](int width) {
    const std::int32_t slot = SelectedSlot();
    // Updating is 1 while CheckListBox1Click loads the width of a newly selected slot; without
    // this test that load would count as an edit. The slot test has to come before History() is
    // used.
    if (loading_ || Updating == 1 || slot < 0) return;
    History()->Slots.LineWidth[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(width);
    BitBtn4Click();
  });
  connect(ComboBox3, qOverload<int>(&QComboBox::activated), this, [this](int chosen) {
    const std::int32_t slot = SelectedSlot();
    if (slot < 0) return;
    // The slot is known to be 0 or more here, so a history exists. What is stored is the result of
    // PanelChoiceWithoutGaps for the choice, not the raw index of the box.
    pendrel::TTime_Set& h = *History();
    h.Slots.PanelIndex[static_cast<std::size_t>(slot)] =
        pendrel::PanelChoiceWithoutGaps(h, slot, chosen);
    BitBtn4Click();
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtnDelAll, &QPushButton::clicked, this, [this] { BitBtnDelAllClick(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(Normalize, &QPushButton::clicked, this, [this] { NormalizeClick(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  return page;
}

QWidget* RUR_S13_PD::BuildPriceBarPage() {
  // A reference to the program's own flags, not a copy. The bindings below keep references into it
  // long after this method has returned.
  pendrel::ProgramFlags& p = Program();
  auto* page = new QWidget(this);
  SpinEdit5 = NamedSpin(page, "SpinEdit5", 1, 10, 1);
  SpeedButton1 = NewSpeedButton(page, "SpeedButton1", "Close>Open");
  SpeedButton3 = NewSpeedButton(page, "SpeedButton3", "Close<Open");
  SpeedButton6 = NewSpeedButton(page, "SpeedButton6", "Line");
  ScrollBar5 = NewScrollBar(page, "ScrollBar5", 10, 200);
  CheckBox3 = Named(new QCheckBox("Prolong last price bar", page), "CheckBox3");
  SpinEdit9 = NamedSpin(page, "SpinEdit9", 1, 10000, 50);
  ComboBox5 = NewCombo(page, "ComboBox5", {"None", "Kind 1", "Kind 2"});
  auto* intervals = new QGroupBox("Intervals", page);
  BitBtnBk = NewNamedButton(intervals, "BitBtnBk", "Background");
  BitBtnTrain = NewNamedButton(intervals, "BitBtnTrain", "Training");
  BitBtnTest = NewNamedButton(intervals, "BitBtnTest", "Testing");
  ScrollBarVerifyDensity = NewScrollBar(intervals, "ScrollBarVerifyDensity", 0, 100);
  auto* interval_layout = new QFormLayout(intervals);
  interval_layout->addRow(Row(intervals, {BitBtnBk, BitBtnTrain, BitBtnTest}));
  interval_layout->addRow("Verifying Interval Dencity", ScrollBarVerifyDensity);

  auto* form = new QFormLayout(page);
  form->addRow("Line thickness", SpinEdit5);
  form->addRow(Row(page, {SpeedButton1, SpeedButton3, SpeedButton6}));
  form->addRow("Bar Width", ScrollBar5);
  form->addRow(CheckBox3, SpinEdit9);
  form->addRow("Countdown", ComboBox5);
  form->addRow(intervals);

  // Not bound through Bind: BitBtn4Click reads this box and stores PriceLineWidth, and FormShow
  // loads it by hand. A loader added here as well would duplicate that work.
  connect(SpinEdit5, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
    if (!loading_) BitBtn4Click();
  });
  // With TAfter::Repaint the new colour is stored at once even without a table, but the repaint
  // message goes out only when there is one.
  BindColor(SpeedButton1, p.GraphBarColorPlus, TAfter::Repaint);
  BindColor(SpeedButton3, p.GraphBarColorMinus, TAfter::Repaint);
  BindColor(SpeedButton6, p.StockColor, TAfter::Notify);
  Bind(ScrollBar5, p.JapaneseDensity, TAfter::Notify);
  Bind(CheckBox3, p.ProlongLastPriceBar, TAfter::Repaint);
  Bind(SpinEdit9, p.ProlongLastPriceBarWidth, TAfter::Repaint);
  Bind(ComboBox5, p.DisplayCountDown, TAfter::Repaint);
  BindColor(BitBtnBk, p.ChartBackColor, TAfter::Notify);
  BindColor(BitBtnTrain, p.BeforeLbcColor, TAfter::Notify);
  BindColor(BitBtnTest, p.AfterLbcColor, TAfter::Notify);
  Bind(ScrollBarVerifyDensity, p.VerificationDensity, TAfter::Notify);
  return page;
}

QWidget* RUR_S13_PD::BuildViewPage() {
  pendrel::ProgramFlags& p = Program();
  auto* page = new QWidget(this);
  // The margins are kept in one byte each, so the edits stop at 255.
  SpinEdit2 = NamedSpin(page, "SpinEdit2", 0, pendrel::kMostMarginPercent, 6);
  SpinEdit3 = NamedSpin(page, "SpinEdit3", 0, pendrel::kMostMarginPercent, 5);
  SpinEdit4 = NamedSpin(page, "SpinEdit4", 1, 15000, 30);
  SpinEdit6 = NamedSpin(page, "SpinEdit6", 0, 100, 50);
  Panel1 = Named(new QLabel(page), "Panel1");
  ComboBoxDate = NewCombo(page, "ComboBoxDate", {"DD/MM/YYYY", "MM/DD/YYYY"});
  ComboBoxTime = NewCombo(page, "ComboBoxTime", {"21:45 (military)", "9:45pm"});
  CheckBoxHeader = Named(new QCheckBox("Display Header", page), "CheckBoxHeader");
  CheckBoxGrid = Named(new QCheckBox("Grids", page), "CheckBoxGrid");
  ComboBoxGrid = NewCombo(page, "ComboBoxGrid", {"Solid", "Dash", "Dot", "DashDot", "DashDotDot"});
  BitBtnGrid = NewNamedButton(page, "BitBtnGrid", "Color");
  TrackBarGrid = NewTrackBar(page, "TrackBarGrid", 0, 900);
  TrackBarGridD = NewTrackBar(page, "TrackBarGridD", 20, 300);
  BitBtnWeekend = NewNamedButton(page, "BitBtnWeekend", "Weekend");
  CheckBoxTransp = Named(new QCheckBox("Use", page), "CheckBoxTransp");
  ScrollBarTransp = NewScrollBar(page, "ScrollBarTransp", 50, 255);
  ComboBox4 = NewCombo(page, "ComboBox4", {"Draw LBC", "Do not draw LBC", "LBC on time scale"});
  CheckBox4 = Named(new QCheckBox("Set LBC to last bar when download", page), "CheckBox4");

  auto* form = new QFormLayout(page);
  form->addRow("Margins: Top %", SpinEdit2);
  form->addRow("Bottom %", SpinEdit3);
  form->addRow("LBC n bars", SpinEdit4);
  form->addRow("Validate Interval %", Row(page, {SpinEdit6, Panel1}));
  form->addRow("Date", ComboBoxDate);
  form->addRow("Time", ComboBoxTime);
  form->addRow(CheckBoxHeader);
  form->addRow(Row(page, {CheckBoxGrid, ComboBoxGrid, BitBtnGrid}));
  form->addRow("Incline", TrackBarGrid);
  form->addRow("Density", TrackBarGridD);
  form->addRow(BitBtnWeekend);
  form->addRow("Transparent Windows", Row(page, {CheckBoxTransp, ScrollBarTransp}));
  form->addRow(ComboBox4);
  form->addRow(CheckBox4);

  Bind(SpinEdit2, p.ExpandMaxVForClose, TAfter::Notify);
  Bind(SpinEdit3, p.ExpandMinVForClose, TAfter::Notify);
  Bind(SpinEdit4, p.LbcViewLeftMargin, TAfter::Notify);
  // The Share follow-up also refreshes Panel1, the label beside this box that shows the time at
  // which the interval ends.
  Bind(SpinEdit6, p.VerificationShare, TAfter::Share);
  Bind(ComboBoxDate, p.DateOrder, TAfter::Notify);
  Bind(ComboBoxTime, p.TimeOrder, TAfter::Notify);
  Bind(CheckBoxHeader, pendrel::MainChartView().ShowHeader, TAfter::Notify);
  Bind(CheckBoxGrid, p.DrawTimeGrid, TAfter::Notify);
  Bind(ComboBoxGrid, p.DrawTimeGridStyle, TAfter::Notify);
  BindColor(BitBtnGrid, p.DrawTimeGridColor, TAfter::Notify);
  Bind(TrackBarGrid, p.AxisLabelAngle, TAfter::Notify);
  // The track bar runs the other way from the density it sets.
  loaders_.push_back([this] {
    // Not a plain Bind, as both directions need a conversion: TrackPositionOfDensity for showing
    // and DensityOfTrackPosition for storing. The two have to stay each other's inverse, or the
    // bar would jump at the next showing.
    TrackBarGridD->setValue(pendrel::TrackPositionOfDensity(Program().TimeScaleDensity));
  });
  connect(TrackBarGridD, &QSlider::valueChanged, this, [this](int position) {
    if (loading_) return;
    Program().TimeScaleDensity = pendrel::DensityOfTrackPosition(position);
    After(TAfter::Notify);
  });
  BindColor(BitBtnWeekend, p.TimeScaleWeekendColor, TAfter::Notify);
  Bind(CheckBoxTransp, p.PD_AlphaBlendValue_Use, TAfter::Translucency);
  Bind(ScrollBarTransp, p.PD_AlphaBlendValue, TAfter::Translucency);
  Bind(ComboBox4, p.IntervalCaptionPlacement, TAfter::Repaint);
  // Stored without any message, so changing it does not redraw the chart.
  Bind(CheckBox4, p.LbcAtLastBarAfterDownload, TAfter::None);
  return page;
}

QWidget* RUR_S13_PD::BuildProportionsPage() {
  pendrel::ProgramFlags& p = Program();
  auto* page = new QWidget(this);
  ScrollBar3 = NewScrollBar(page, "ScrollBar3", 5, 120);
  ComboBox11 = NewCombo(page, "ComboBox11", {"Left", "Right"});
  ScrollBar4 = NewScrollBar(page, "ScrollBar4", 1, 30);
  ScrollBar1 = NewScrollBar(page, "ScrollBar1", 200, 500);
  ScrollBar2 = NewScrollBar(page, "ScrollBar2", 30, 200);
  ScrollBar6 = NewScrollBar(page, "ScrollBar6", 30, 200);
  ScrollBar7 = NewScrollBar(page, "ScrollBar7", 30, 200);
  ScrollBar8 = NewScrollBar(page, "ScrollBar8", 30, 200);
  GroupBoxZar = Named(new QGroupBox("ZAR", page), "GroupBoxZar");
  ComboBox2 = NewCombo(GroupBoxZar, "ComboBox2", {"No Draw", "Main Panel", "Separate"});
  ColorBox1 = Named(new QComboBox(GroupBoxZar), "ColorBox1");
  // Each swatch carries its colour as item data and has no text. The setting is found through that
  // data and not through the item's position, so this list may be reordered.
  for (platform::TColor color : TColorGrid::kColors) {
    QPixmap swatch(14, 14);
    swatch.fill(platform::ToQColor(color));
    ColorBox1->addItem(QIcon(swatch), QString(), static_cast<uint>(color));
  }
  SpinEdit7 = NamedSpin(GroupBoxZar, "SpinEdit7", 1, 10, 2);
  auto* zar = new QHBoxLayout(GroupBoxZar);
  zar->addWidget(ComboBox2);
  zar->addWidget(ColorBox1);
  zar->addWidget(new QLabel("W", GroupBoxZar));
  zar->addWidget(SpinEdit7);

  auto* form = new QFormLayout(page);
  form->addRow("Price Scale Width", ScrollBar3);
  form->addRow("Alignment", ComboBox11);
  form->addRow("Time Scale", ScrollBar4);
  form->addRow("Main Panel", ScrollBar1);
  form->addRow("Volume", ScrollBar2);
  form->addRow("Indicators", ScrollBar6);
  form->addRow("ZAR", ScrollBar7);
  form->addRow("Solutions", ScrollBar8);
  form->addRow(GroupBoxZar);

  Bind(ScrollBar3, p.PriceScaleWidth, TAfter::Notify);
  Bind(ComboBox11, p.PriceScaleSide, TAfter::Notify);
  Bind(ScrollBar4, p.TimeScaleFontSize, TAfter::Notify);
  Bind(ScrollBar1, p.MainPanelHeight, TAfter::Notify);
  Bind(ScrollBar2, p.VolumePanelHeight, TAfter::Notify);
  Bind(ScrollBar6, p.IndicatorPanelHeight, TAfter::Notify);
  Bind(ScrollBar7, p.UlePanelHeight, TAfter::Notify);
  Bind(ScrollBar8, p.SolutionPanelHeight, TAfter::Notify);
  Bind(ComboBox2, p.UlePlacement, TAfter::Notify);
  // A colour off the list is added to it, so it shows as it is.
  loaders_.push_back([this] {
    // The colour is read as uint to match the type stored with the items, which findData compares
    // against.
    const uint color = Program().ULE_Result_Color;
    int i = ColorBox1->findData(color);
    // findData gives -1 for a colour that is not in the list. The added item stays for the life of
    // the window, so the next showing finds it and does not add it twice.
    if (i < 0) {
      QPixmap swatch(14, 14);
      swatch.fill(platform::ToQColor(color));
      ColorBox1->addItem(QIcon(swatch), QString(), color);
      i = ColorBox1->count() - 1;
    }
    ColorBox1->setCurrentIndex(i);
  });
  connect(ColorBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    // The loader above changes the index too, and adding an item to an empty box would as well;
    // neither may write the setting back, nor may an index of -1, which has no colour.
    if (loading_ || i < 0) return;
    Program().ULE_Result_Color = ColorBox1->itemData(i).toUInt();
    After(TAfter::Notify);
  });
  Bind(SpinEdit7, pendrel::MainChartView().UleLineWidth, TAfter::Notify);
  return page;
}

QWidget* RUR_S13_PD::BuildMousePage() {
  pendrel::ProgramFlags& p = Program();
  auto* page = new QWidget(this);
  TrackBar1 = NewTrackBar(page, "TrackBar1", 0, 100);
  SpinEditScrSpeed = NamedSpin(page, "SpinEditScrSpeed", 50, 3000, 70);
  SpinEdit8 = NamedSpin(page, "SpinEdit8", 1, 20, 5);
  auto* form = new QFormLayout(page);
  form->addRow("Focus", TrackBar1);
  form->addRow("Speed ms", SpinEditScrSpeed);
  form->addRow("Vertical margins increment %", SpinEdit8);
  Bind(TrackBar1, p.ZoomAnchorPercent, TAfter::None);
  Bind(SpinEditScrSpeed, p.Mouse_Speed_Screen1, TAfter::None);
  // The held navigation buttons repeat at the new speed at once.
  connect(SpinEditScrSpeed, qOverload<int>(&QSpinBox::valueChanged), this, [this](int ms) {
    // The binding above was connected first, so the setting is already stored when this runs.
    // ScrollTimer is null until ShowMainWindowView assigns it after construction, hence the test.
    if (!loading_ && ScrollTimer != nullptr) ScrollTimer->SetInterval(ms);
  });
  Bind(SpinEdit8, p.PD_Vertical_Scale_Step, TAfter::None);
  return page;
}

QWidget* RUR_S13_PD::BuildRsiPage() {
  auto* page = new QWidget(this);
  CheckBox2 = Named(new QCheckBox("Point overbought/oversell", page), "CheckBox2");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(CheckBox2);
  layout->addStretch();
  // This setting belongs to the chart view record and not to the program flags, but it is bound in
  // the same way.
  Bind(CheckBox2, pendrel::MainChartView().ShowZones, TAfter::Notify);
  return page;
}

void RUR_S13_PD::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A spontaneous event comes from the window system, for example when a minimised window is
  // restored. Reloading is left to the times when the program itself shows the window.
  if (!event->spontaneous()) FormShow();
}

// Brings the window in line with the current settings at each showing: captions first, then the
// bound controls, then those that belong to the table, and last the indicator list and the enabled
// states.
void RUR_S13_PD::FormShow() {
  setWindowTitle(ToQt(Cp1251(u8"Свойства")));
  CheckBox1->setText(ToQt(Cp1251(u8"Вид Карты")));
  ComboBox1->setItemText(0, ToQt(Cp1251(u8"Кривая цены закрытия")));
  ComboBox1->setItemText(1, ToQt(Cp1251(u8"Карта цены")));
  GroupBox1->setTitle(ToQt(Cp1251(u8"Что изображаем")));
  BitBtn4->setText(ToQt(Cp1251(u8"Обновить")));
  BitBtn3->setText(ToQt(Cp1251(u8"Удалить")));
  Label1->setText(ToQt(Cp1251(u8"Толщина")));
  // Two guards are at work: loading_ silences the control handlers, and Updating makes
  // BitBtn4Click return at once, so a half-loaded window is not copied into the history.
  Updating = 1;
  loading_ = true;
  for (const auto& load : loaders_) load();
  // These two values come from the table, which can be a different one at each showing, so they
  // are read here and not through a loader that holds a fixed reference.
  if (Table != nullptr) {
    CheckBox1->setChecked(Table->ShowPriceBars);
    ComboBox1->setCurrentIndex(Table->History().ChartStyle);
  }
  SpinEdit5->setValue(Program().PriceLineWidth);
  loading_ = false;
  FillIndicatorList();
  Updating = 0;
  // Called directly so that the buttons fit the refilled list now and not up to 300 ms later.
  Timer1Timer();
}

// Rebuilds the list and the map from its rows to slots together. If slots 0, 3 and 7 have names,
// rows 0, 1 and 2 appear and listed_slots_ holds 0, 3, 7. Clearing the list also drops the
// selection.
void RUR_S13_PD::FillIndicatorList() {
  const bool was_loading = loading_;
  loading_ = true;
  CheckListBox1->clear();
  listed_slots_.clear();
  if (const pendrel::TTime_Set* h = History()) {
    for (int slot = 0; slot < pendrel::kSlotCount; ++slot) {
      const auto i = static_cast<std::size_t>(slot);
      // A slot without a name is unused and gets no row, which is why a row number must not be
      // taken for a slot number.
      if (h->FieldNames[i].empty()) continue;
      CheckListBox1->AddItem(h->FieldNames[i]);
      CheckListBox1->SetChecked(CheckListBox1->count() - 1, h->ShownSlots.test(i));
      // Pushed once for each item added, which keeps entry n of listed_slots_ matched to row n.
      listed_slots_.push_back(slot);
    }
  }
  // The earlier value is put back, not false, so a caller that is itself loading stays guarded.
  loading_ = was_loading;
}

// Translates the current row into a slot: with listed_slots_ holding 0, 3, 7, row 2 gives slot 7.
// No selection, or a row beyond the map, gives -1, which callers test before they touch the
// history.
std::int32_t RUR_S13_PD::SelectedSlot() const {
  const int row = CheckListBox1->currentRow();
  return row >= 0 && row < static_cast<int>(listed_slots_.size())
             ? listed_slots_[static_cast<std::size_t>(row)]
             : -1;
}

// Loads the selected slot's colour, width and panel into the controls. Updating stays 1 meanwhile,
// so that setting SpinEdit1 is not taken as an edit, and must be 0 again before BitBtn4Click,
// which would otherwise return without storing the ticks.
void RUR_S13_PD::CheckListBox1Click() {
  const std::int32_t slot = SelectedSlot();
  Updating = 1;
  BitBtn3->setEnabled(slot >= kFirstIndicatorSlot);
  if (slot >= 0) {
    const pendrel::TTime_Set& h = *History();
    const auto i = static_cast<std::size_t>(slot);
    ColorGrid1->SelectColor(h.Slots.NormalColour[i]);
    SpinEdit1->setValue(h.Slots.LineWidth[i]);
    // The box has six items, so a stored panel of 7 would show as item 5. Only the display is
    // clamped; the stored index is kept.
    ComboBox3->setCurrentIndex(std::clamp(h.Slots.PanelIndex[i], 0, ComboBox3->count() - 1));
    ComboBox3->setVisible(slot != pendrel::kVolume && h.Slots.ScaleGroup[i] != 1);
  }
  Updating = 0;
  BitBtn4Click();
}

bool RUR_S13_PD::eventFilter(QObject* watched, QEvent* event) {
  // The colour grid takes the click itself; the slot follows it.
  if (watched == ColorGrid1 && event->type() == QEvent::MouseButtonRelease) ColorGrid1Click();
  // The event is passed on, so the grid still gets its release. The filter runs before the grid's
  // own release handling, so the chosen colour must already be set by then.
  return TQoraFontForm::eventFilter(watched, event);
}

void RUR_S13_PD::ColorGrid1Click() {
  const std::int32_t slot = SelectedSlot();
  if (slot < 0) return;
  pendrel::TTime_Set& h = *History();
  const auto i = static_cast<std::size_t>(slot);
  // Both the normal and the selected colour are set, so the line keeps the same colour in either
  // state.
  h.Slots.NormalColour[i] = h.Slots.SelectColour[i] = ColorGrid1->SelectedColor();
  BitBtn4Click();
}

void RUR_S13_PD::BitBtn3Click() {
  const std::int32_t slot = SelectedSlot();
  // Slots 0 to 6 are not computed indicators and cannot be deleted here; this also covers -1 for
  // no selection.
  if (slot < kFirstIndicatorSlot) return;
  History()->DeleteIndicator(slot);
  // The map has to be rebuilt before BitBtn4Click runs. Deleting moves later indicators down, and
  // the old map would write their ticks to the wrong slots.
  FillIndicatorList();
  platform::BroadcastUserMessage(kIndicatorsChangedMessage, 0, 0);
  BitBtn4Click();
}

// Makes nine passes over slot 7, which counts as used when it has either a settings kind or a
// name. With two indicators the first two passes delete and the other seven find the slot empty.
void RUR_S13_PD::BitBtnDelAllClick() {
  pendrel::TTime_Set* h = History();
  if (h == nullptr) return;
  // Deleting moves the later indicators down, so slot 7 is deleted each
  // time; an empty slot is left as it is.
  for (int n = 0; n < kIndicatorSlots; ++n)
    if (h->Slots.IndicatorSettings[kFirstIndicatorSlot].Kind() != -1 ||
        !h->FieldNames[kFirstIndicatorSlot].empty())
      h->DeleteIndicator(kFirstIndicatorSlot);
  FillIndicatorList();
  platform::BroadcastUserMessage(kIndicatorsChangedMessage, 0, 0);
  BitBtn4Click();
}

// The one place where the table's controls are copied back: price bars, chart style, line width
// and the ticks of the list. It tests Updating but not loading_, so handlers that can fire during
// loading must test that themselves before calling it.
void RUR_S13_PD::BitBtn4Click() {
  if (Updating == 1 || Table == nullptr) return;
  pendrel::TTime_Set& h = Table->History();
  Table->ShowPriceBars = CheckBox1->isChecked();
  // An index of -1 means no style is chosen; cast to a byte it would become 255, so the old style
  // is kept.
  if (ComboBox1->currentIndex() >= 0)
    h.ChartStyle = static_cast<std::uint8_t>(ComboBox1->currentIndex());
  Program().PriceLineWidth = static_cast<std::uint8_t>(SpinEdit5->value());
  // Goes by the rows of the list, so a slot without a row keeps its shown state.
  for (std::size_t row = 0; row < listed_slots_.size(); ++row)
    h.ShownSlots.set(static_cast<std::size_t>(listed_slots_[row]),
                     CheckListBox1->Checked(static_cast<int>(row)));
  platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
}

void RUR_S13_PD::NormalizeClick() {
  const std::int32_t slot = SelectedSlot();
  if (slot < kFirstIndicatorSlot) return;
  pendrel::TTime_Set& h = *History();
  // The dialog starts on the close price and overwrites this value only when the user confirms a
  // choice.
  std::int32_t divisor = pendrel::kClose;
  if (pendrel::ShowNormalizeDialog(this, Cp1251(u8"Нормализуем на :"), divisor, h)) {
    pendrel::DivideSlot(h, slot, divisor);
    // The division changes the slot's values, so the ranges are computed again before the messages
    // cause anything to be drawn from them.
    pendrel::ComputeFieldRanges(h);
    platform::BroadcastUserMessage(kIndicatorsChangedMessage, 0, 0);
    platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
  }
  // Runs after a cancelled dialog as well; it then just stores the controls again and repaints.
  BitBtn4Click();
}

void RUR_S13_PD::SpeedButton4Click() {
  const std::int32_t slot = SelectedSlot();
  if (slot < 0) return;
  const pendrel::TTime_Set& h = *History();
  pendrel::TTimeSeriesExport series;
  series.mode = 1;
  // A pointer into what the history supplies, not a copy, so the history must stay alive while the
  // series is in use.
  series.zone = &h.ViewTimeZone();
  // Bars are numbered from 1 to BarCount() inclusive.
  for (std::int32_t k = 1; k <= h.BarCount(); ++k) {
    const pendrel::TSingle_Time_Set& bar = *h.Bar(k);
    const double value = bar.Fields[static_cast<std::size_t>(slot)];
    // Bars without a value are left out, not written as zero. With 100 bars of which the first 13
    // are missing, 87 pairs are saved.
    if (!pendrel::IsMissing(value)) series.pairs.emplace_back(bar.Moment, value);
  }
  pendrel::ShowSaveTimeSeries(std::move(series));
}

void RUR_S13_PD::SpeedButton5Click() {
  const std::int32_t slot = SelectedSlot();
  if (slot < 0) return;
  const std::string text =
      pendrel::BarDirectionsText(pendrel::CountBarDirections(*History(), slot));
  // An empty text opens no message box.
  if (!text.empty()) platform::MessageBox(text, "");
}

// Polled every 300 ms and also called from FormShow, because refilling the list drops the
// selection while the handlers are silenced, and no signal would then update the buttons.
void RUR_S13_PD::Timer1Timer() {
  const std::int32_t slot = SelectedSlot();
  Normalize->setEnabled(slot >= kFirstIndicatorSlot);
  BitBtn3->setEnabled(slot >= kFirstIndicatorSlot);
  SpeedButton4->setEnabled(slot >= 0);
  SpeedButton5->setEnabled(slot >= 0);
  ComboBox3->setEnabled(slot >= 0);
  SpinEdit1->setEnabled(slot >= 0);
  const int style = ComboBox1->currentIndex();
  // Styles 1 and 3 are "Bar" and "Colored Bar" in the order in which ComboBox1 was filled; the
  // line thickness can be edited for these two alone.
  SpinEdit5->setEnabled(style == 1 || style == 3);
}

// Moves the end of the verification interval in the profile and shows its time in Panel1. Without
// a profile or a table the label keeps its last text.
void RUR_S13_PD::VerificationShareChanged() {
  if (Profile == nullptr || Table == nullptr) return;
  // Has to come before VerifyEndTableBar is read below, and runs for a share of 0 too, where only
  // the label is left empty.
  Profile->SetVerifyEnd();
  if (Program().VerificationShare == 0) {
    Panel1->clear();
    return;
  }
  std::string text;
  Table->History().FormatTime(1, true, Table->TimeOfBar(Profile->VerifyEndTableBar()), false, text);
  Panel1->setText(ToQt(text));
}

// This window sends the message itself after deleting or normalizing, and gets the table's state
// back through here. A hidden window skips the work because FormShow does it at the next showing,
// yet the message still counts as handled.
bool RUR_S13_PD::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kIndicatorsChangedMessage) {
    if (isVisible() && Table != nullptr) {
      // Without the flag, setting the tick would call BitBtn4Click and copy half-updated controls
      // back into the table.
      loading_ = true;
      CheckBox1->setChecked(Table->ShowPriceBars);
      ComboBox1->setCurrentIndex(Table->History().ChartStyle);
      loading_ = false;
      FillIndicatorList();
    }
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// ---- TII_I2 and RUR_S13_Main -------------------------------------------------

namespace {

// The slots that have a name, in slot order.
std::vector<std::int32_t> UsedSlots(const pendrel::TTime_Set& history) {
  // The place in this vector matches the row in the dialogs below, and the value is the slot: row
  // 1 of 0, 3, 7 means slot 3.
  std::vector<std::int32_t> used;
  for (int slot = 0; slot < pendrel::kSlotCount; ++slot)
    if (!history.FieldNames[static_cast<std::size_t>(slot)].empty()) used.push_back(slot);
  return used;
}

void AddOkCancel(QWidget& form, QBoxLayout& layout, QPushButton*& ok, QPushButton*& cancel) {
  // Creates both buttons and hands them back through the references, so it must come before
  // `cancel` is used.
  layout.addLayout(pendrel::NewOkCancelRow(form, ok, cancel));
  cancel->setShortcut(QKeySequence(Qt::Key_Escape));
}

}  // namespace

// Built with an empty box; ShowNormalizeDialog fills it and reads the choice back.
TII_I2::TII_I2(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("II_I2");
  setWindowTitle("Normalize");
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ComboBox1);
  AddOkCancel(*this, *layout, BitBtn1, BitBtn2);
  resize(260, 90);
}

// The list is filled by PickMainWindowIndicator. The timer keeps the OK button in step with the
// selection.
RUR_S13_Main::RUR_S13_Main(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("RUR_S13_Main");
  setWindowTitle("Indicator from Main Window");
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox1);
  AddOkCancel(*this, *layout, BitBtn1, BitBtn2);
  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  resize(260, 260);
}

void RUR_S13_Main::Timer1Timer() {
  BitBtn1->setEnabled(ListBox1->currentRow() >= 0);
}

namespace pendrel {

// `slot` is both the preset and the result: it is matched against the named slots on entry and
// overwritten only when true is returned. With named slots 0, 3 and 7, a preset of 3 selects item
// 1; a preset without a name leaves the box empty.
bool ShowNormalizeDialog(QWidget* owner, const std::string& caption, std::int32_t& slot,
                         const TTime_Set& history) {
  TII_I2 form(owner);
  const std::vector<std::int32_t> used = UsedSlots(history);
  for (std::int32_t s : used)
    form.ComboBox1->addItem(ToQt(history.FieldNames[static_cast<std::size_t>(s)]));
  const auto preset = std::find(used.begin(), used.end(), slot);
  form.ComboBox1->setCurrentIndex(preset != used.end() ? static_cast<int>(preset - used.begin())
                                                       : -1);
  if (owner != nullptr) form.setFont(owner->font());
  form.setWindowTitle(ToQt(caption));
  if (platform::ExecModal(form) != platform::mrOk) return false;
  const int chosen = form.ComboBox1->currentIndex();
  // Catches OK pressed with nothing selected, which is treated like a cancel.
  if (chosen < 0 || chosen >= static_cast<int>(used.size())) return false;
  slot = used[static_cast<std::size_t>(chosen)];
  return true;
}

// Holds the row last confirmed in the picker, for the whole run of the program. It is a row and
// not a slot, so after indicators are added or deleted it can stand for another one.
std::int32_t& MainWindowIndicatorIndex() {
  static std::int32_t index = 0;
  return index;
}

// Lets the user pick a named slot and assigns its settings record to `index`. Without a history,
// on cancel or without a selected row it returns false and leaves `index` and the remembered row
// unchanged.
bool PickMainWindowIndicator(TTime_Set* history, TPriceIndexRecord& index) {
  if (history == nullptr) return false;
  RUR_S13_Main form;
  if (TForm1* main = TForm1::Instance()) form.setFont(main->font());
  const std::vector<std::int32_t> used = UsedSlots(*history);
  for (std::int32_t s : used)
    form.ListBox1->addItem(ToQt(history->FieldNames[static_cast<std::size_t>(s)]));
  // A remembered row past the end of the present list falls back to row 0: with 3 names, a
  // remembered 5 selects the first. An empty list gets no selection.
  const std::int32_t remembered = MainWindowIndicatorIndex();
  if (!used.empty())
    form.ListBox1->setCurrentRow(
        remembered >= 0 && remembered < static_cast<int>(used.size()) ? remembered : 0);
  // Sets the OK button before the dialog opens, so an empty list does not offer it until the first
  // timer tick.
  form.Timer1Timer();
  PlaceNearCursor(form, true, true);
  if (platform::ExecModal(form) != platform::mrOk) return false;
  const int row = form.ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(used.size())) return false;
  index = history->Slots
              .IndicatorSettings[static_cast<std::size_t>(used[static_cast<std::size_t>(row)])];
  MainWindowIndicatorIndex() = row;
  return true;
}

void RegisterMainWindowIndicatorPicker() {
  RegisterChooseMainWindowIndicator(&PickMainWindowIndicator);
}

RUR_S13_PD* ShowMainWindowView(TForm1& main) {
  // Turns null by itself when the main window deletes its child, so a later call makes a new
  // window and does not use a dead pointer.
  static QPointer<RUR_S13_PD> window;
  if (!window || window->parent() != &main) window = new RUR_S13_PD(&main);
  // These three are set again on every call and before show(), because show() leads to FormShow,
  // which reads Table.
  window->Table = &main.BarTable();
  window->ScrollTimer = main.Timer5;
  window->Profile = main.LbcProfile();
  window->show();
  // show() does nothing for a window that is already visible, so it is brought to the front
  // separately.
  window->raise();
  return window.data();
}

}  // namespace pendrel
