/*
 * Builds the composite window, feeds its model from the controls and shows what the model returns.
 * A change in a control usually passes through Recalculate or SpeedButton1Click: ReadOptions
 * copies the controls into the model's options, zone events are collected if asked, the composite
 * is calculated, then the buy/sell marks and result labels are refreshed and the paint boxes
 * repainted. The paint boxes hold no data of their own; their handlers ask the view, which draws
 * from the model. SetLinks creates both model and view, so handlers that can run earlier test them
 * for null. FormShow does the first complete calculation, once, so SetLinks has to come before the
 * window is first shown or previewed.
 */
#include "models/composite/ui/older_composite_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "figures/editing/time_series_export.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/price_index_record.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/advisor.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/item_pictures.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/shared_dialogs.h"
#include "models/composite/box/box_term.h"
#include "models/composite/composite_colors.h"
#include "models/composite/composite_settings.h"
#include "models/composite/composite_term.h"
#include "models/composite/older/older_composite.h"
#include "models/composite/ui/color_legend.h"
#include "models/composite/ui/composite_report_options.h"
#include "models/composite/ui/composite_spectrum.h"
#include "models/composite/ui/item_picture_delegate.h"
#include "models/composite/ui/older_composite_box_window.h"
#include "models/composite/ui/older_composite_view.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/temp_array.h"
#include "price/ui/filtered_wave.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/strategy_elements.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/style_dialogs.h"

namespace pendrel {

// Returns a reference to the one shared pointer, so the constructor can register the window
// through it and the destructor can clear it. A QPointer turns null when its object dies, so
// callers should test it at each use and not keep a raw copy.
QPointer<RUR_S22_New>& OlderCompositeWindow() {
  static QPointer<RUR_S22_New> window;
  return window;
}

}  // namespace pendrel

namespace {

using pendrel::platform::TCanvas;

constexpr int kLbcMovedMessage = 1374;
// UserMessage recalculates on kLbcMovedMessage only when the first argument equals this value;
// with another argument the message still counts as handled.
constexpr int kLbcMovedArgument = 1001;
constexpr int kCloseMessage = 1352;
constexpr int kSelectionMessage = 2348;
constexpr int kPricePanelMessage = 1349;
constexpr int kIgnoredMessage = 1384;
// Used twice in SetContext: as the limit given to the event editor and again to cut the name that
// comes back.
constexpr std::size_t kContextNameMax = 255;
constexpr std::size_t kElementNameMax = 120;

// The display cell widths of the accuracy list, in degrees.
constexpr std::array<double, 11> kAccuracies = {0.1, 0.2, 0.5, 1, 2, 5, 6, 10, 12, 15, 20};

// The literal goes through Cp1251 on its way to Qt, the same route as the program's other narrow
// texts, so captions should keep to characters that code page has.
QString Russian(const char8_t* utf8) {
  return pendrel::platform::ToQt(pendrel::platform::Cp1251(utf8));
}

using pendrel::NewNamedButton;
using pendrel::NewNamedCheck;
using pendrel::NewNamedCombo;
using pendrel::NewNamedLabel;

QToolButton* Tool(QWidget* parent, const char* name, const char* text, bool checkable = false) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setCheckable(checkable);
  return button;
}

using pendrel::NamedSpin;
using pendrel::NewNumInp;

// The edit keeps its angle as D.MMSS, where 12.30 stands for 12 degrees 30 minutes. ReadOptions
// takes RealValue() for the model, while MakeBoxTerm takes Value() for the box terms. The defaults
// passed here are whole degrees, which have no minutes part to confuse.
THEditMask* Degrees(QWidget* parent, const char* name, double degrees) {
  auto* edit = new THEditMask(parent);
  edit->setObjectName(name);
  edit->SetEditMaskType(TEditMaskType::L360);
  edit->SetValue(degrees);
  return edit;
}

// Returns the panel and hands its layout back through `row`, overwriting whatever the pointer
// held. BuildZoneRows reuses one pointer for two panels, so the first panel's widgets must be
// added before the second call. The caller still has to place the panel in a layout.
QWidget* Row(QWidget* parent, const char* name, QHBoxLayout*& row) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  return panel;
}

using ItemPictureDelegate = pendrel::TItemPictureDelegate;

// The harmonic list: 1H..64H, the fractions and "Manual 1".
std::vector<std::string> HarmonicTexts() {
  // The position in this list is what counts, since ReadOptions passes the item index as
  // HarmonicItem. The whole harmonics take items 0 to 63 (5H is item 4), the nine fractions 64 to
  // 72 (1/2H is 64) and "Manual 1" is 73. Inserting or reordering an entry would shift the meaning
  // of the later ones.
  std::vector<std::string> items;
  for (int n = 1; n <= 64; ++n) items.push_back(std::to_string(n) + "H");
  for (const char* f : {"1/2H", "1/3H", "2/3H", "1/4H", "3/4H", "1/5H", "2/5H", "3/5H", "4/5H"})
    items.emplace_back(f);
  items.emplace_back("Manual 1");
  return items;
}

// Drops the trailing blanks of the name table's entry. The object number indexes the table with no
// range check here; FillObjectBoxes calls it with numbers from 0 to 39 only.
std::string ObjectText(int object) {
  std::string name = pendrel::ObjectNames()[static_cast<std::size_t>(object)];
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The item carrying the object number; -1 when none does.
int ItemOfObject(const QComboBox& box, int object) {
  // A search is needed because the boxes list only active objects, so item and object numbers
  // differ. With objects 0, 1 and 4 active, object 4 is item 2 and object 3 gives -1.
  for (int i = 0; i < box.count(); ++i)
    if (box.itemData(i).toInt() == object) return i;
  return -1;
}

}  // namespace

// Creates the controls first, then the captions and defaults that need them, and last the timer
// and the registration in OlderCompositeWindow. No model or view exists at this point, so the
// handlers that fire during construction must cope with null.
RUR_S22_New::RUR_S22_New(QWidget* parent)
    : TAjustXForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("RUR_S22_New");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Astronomy (Composite)");
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  auto* top = new QHBoxLayout;
  root->addLayout(top);
  BuildTermPage();
  BuildOptionPages();
  auto* column = new QWidget(this);
  column->setObjectName("GroupBox7");
  BuildCommandColumn(column);
  top->addWidget(PageControl1, 3);
  top->addWidget(PageControl2, 3);
  top->addWidget(column, 1);
  auto* zones = new QWidget(this);
  BuildZoneRows(zones);
  root->addWidget(zones);
  PaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumHeight(150);
  PaintBox1->setMouseTracking(true);
  PaintBox1->Color = pendrel::platform::clWhite;
  // A paint can arrive before SetLinks has made the view; the box then draws nothing of its own.
  // The rectangle is taken from the box at each paint, so a resize needs no further bookkeeping.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    if (view_ != nullptr)
      view_->DrawCompositeDiagram(canvas, pendrel::TRect{0, 0, box->width(), box->height()}, true,
                                  true, false);
  };
  root->addWidget(PaintBox1, 1);
  BuildPricePanel();
  root->addWidget(GroupBox3, 1);
  StatusBar1 = NewNamedLabel(this, "StatusBar1", "");
  StatusBar1->setFrameShape(QFrame::Panel);
  StatusBar1->setFrameShadow(QFrame::Sunken);
  root->addWidget(StatusBar1);

  // Creation: the captions, the program-wide defaults, the limits.
  SetRussianCaptions();
  AnalyzedIndex = pendrel::DefaultPriceIndex();
  // If the limit is below the current value, the spin box lowers that value and emits
  // valueChanged. That reaches Recalculate, which stops after HarmonicByCoordinate because model_
  // is still null.
  SpinEdit4->setMaximum(pendrel::kControlGroups);
  Label28->setText(QString::fromStdString(pendrel::CriticalChiSquareText(NumInp2->Value())));
  std::string caption;
  pendrel::IndicatorCaption(AnalyzedIndex, caption);
  IndexPanel->setText(pendrel::platform::ToQt(caption));
  pendrel::ReadDiagramColors();
  ReportOptions = new RUR_S22_AddSum1A(this);
  // The options window gets the address of this window's set, not a copy. FormShow refills the set
  // in place and then calls ShowObjects, so both windows work on the same objects.
  ReportOptions->Objects = &ActiveObjects;

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTimerInterval);
  connect(Timer1, &QTimer::timeout, this, &RUR_S22_New::Timer1Timer);
  Timer1->start();
  // Runs the first tick by hand; otherwise the buttons and zone controls would show their
  // construction state until the interval had passed.
  Timer1Timer();
  resize(797, 600);
  pendrel::OlderCompositeWindow() = this;
}

// The composite box is deleted here by hand. Left to Qt it would go with the child widgets, which
// the base class destroys only after this class's members, and by then the model that holds the
// zone mask would be gone.
RUR_S22_New::~RUR_S22_New() {
  // Its terms point at this window's zone mask.
  delete CompositeBox.data();
  pendrel::WriteDiagramColors();
  // Clears the shared pointer only while it still names this window. If a second window has been
  // created since, the pointer belongs to that one and must stay.
  if (pendrel::OlderCompositeWindow() == this) pendrel::OlderCompositeWindow() = nullptr;
}

// The two object boxes are created empty and filled by FillObjectBoxes when the window is first
// shown. Mind the numbering: ComboBox2 holds the first object of the term and ComboBox1 the
// second.
void RUR_S22_New::BuildTermPage() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheet1");
  auto* form = new QVBoxLayout(page);
  form->addWidget(NewNamedLabel(page, "Panel18", "Terms"));
  QHBoxLayout* pair = nullptr;
  form->addWidget(Row(page, "Panel20", pair));
  ComboBox2 = NewNamedCombo(page, "ComboBox2", {}, -1);
  SpeedButton16 = Tool(page, "SpeedButton16", "-", true);
  SpeedButton16->setToolTip("- planets difference: / mid-point ");
  ComboBox1 = NewNamedCombo(page, "ComboBox1", {}, -1);
  pair->addWidget(ComboBox2, 1);
  pair->addWidget(SpeedButton16);
  pair->addWidget(ComboBox1, 1);
  QHBoxLayout* zodiac = nullptr;
  form->addWidget(Row(page, "Panel22", zodiac));
  Label4 = NewNamedLabel(page, "Label4", "Zodiac");
  // The item order is a contract: ReadOptions passes the index as CoordinateItem, and
  // HarmonicByCoordinate treats the first three items as the ones with harmonics. Translating the
  // texts is harmless, moving them is not.
  ComboBox5 = NewNamedCombo(
      page, "ComboBox5", {"Geo", "Right Asc", "Helio", "Decl", "Geo Lat", "Phase", "In Mundo"}, 0);
  ComboBox6 = NewNamedCombo(page, "ComboBox6", {}, -1);
  for (const std::string& item : HarmonicTexts()) ComboBox6->addItem(QString::fromStdString(item));
  ComboBox6->setCurrentIndex(0);
  zodiac->addWidget(Label4);
  zodiac->addWidget(ComboBox5, 1);
  zodiac->addWidget(ComboBox6);
  QHBoxLayout* index = nullptr;
  form->addWidget(Row(page, "Panel24", index));
  Label2 = NewNamedLabel(page, "Label2", "Analyzed Index");
  IndexPanel = NewNamedLabel(page, "IndexPanel", "");
  IndexPanel->setFrameShape(QFrame::Panel);
  BitBtn9 = NewNamedButton(page, "BitBtn9", "Edit");
  index->addWidget(Label2);
  index->addWidget(IndexPanel, 1);
  index->addWidget(BitBtn9);
  QHBoxLayout* algorithm = nullptr;
  form->addWidget(Row(page, "Panel21", algorithm));
  Label1 = NewNamedLabel(page, "Label1", "Algorithm");
  ComboBox8 = NewNamedCombo(
      page, "ComboBox8",
      {"Synodic algorithm", "Auto Adjust", "Simple Index", "Random Value (for testing)"}, 1);
  algorithm->addWidget(Label1);
  algorithm->addWidget(ComboBox8, 1);
  QHBoxLayout* context = nullptr;
  form->addWidget(Row(page, "Panel26", context));
  BitBtn12CTX = NewNamedButton(page, "BitBtn12CTX", "Set Context");
  BitBtn16 = NewNamedButton(page, "BitBtn16", "Clear Context");
  context->addWidget(BitBtn12CTX);
  context->addWidget(BitBtn16);
  form->addStretch();
  PageControl1->addTab(page, "Angle Between ...");

  // `activated` is sent only for a choice made by the user, so code may set these boxes freely.
  // ComboBox5 is connected to currentIndexChanged, which also answers changes made by code. That
  // is why code that sets it and does not want a calculation at that moment wraps it in a
  // QSignalBlocker.
  const auto recalc = [this] { Recalculate(false); };
  for (QComboBox* box : {ComboBox2, ComboBox1, ComboBox6, ComboBox8})
    connect(box, QOverload<int>::of(&QComboBox::activated), this, recalc);
  connect(ComboBox5, QOverload<int>::of(&QComboBox::currentIndexChanged), this, recalc);
  connect(SpeedButton16, &QToolButton::toggled, this, [this](bool down) {
    SpeedButton16->setText(down ? "/" : "-");
    // Lets waiting events, such as the repaint of the button's new text, be handled before the
    // calculation starts.
    pendrel::ProcessPendingMessages();
    Recalculate(false);
  });
  connect(BitBtn9, &QPushButton::clicked, this, &RUR_S22_New::EditIndex);
  connect(BitBtn12CTX, &QPushButton::clicked, this, &RUR_S22_New::SetContext);
  connect(BitBtn16, &QPushButton::clicked, this, &RUR_S22_New::ClearContext);
  // A page change calculates even when "Redraw automatically" is off, since the current page
  // decides the AngleBetweenPage option. The zone events already collected are used again.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    if (model_ == nullptr) return;
    ReadOptions();
    model_->CalculateComposite();
    WaitWhileBusy();
    ComputeBuySell();
    ShowResults();
    RepaintPanels();
  });
}

void RUR_S22_New::BuildOptionPages() {
  PageControl2 = new QTabWidget(this);
  PageControl2->setObjectName("PageControl2");
  // The sheet is added to the tabs before it is filled. The controls of these pages are created as
  // children of PageControl2, and addRow then moves them to the sheet that owns the form. Their
  // object names stay, so a search by name from the tab widget or the window still finds them.
  const auto page = [this](const char* name, const char* caption) {
    auto* sheet = new QWidget(PageControl2);
    sheet->setObjectName(name);
    PageControl2->addTab(sheet, caption);
    return new QFormLayout(sheet);
  };
  QFormLayout* basic = page("TabSheet3", "Basic Interval");
  ComboBox11 =
      NewNamedCombo(PageControl2, "ComboBox11", {"Use All Points", "Depending on Period"}, 0);
  Label31 = NewNamedLabel(PageControl2, "Label31", "Cycles (stock market memory)");
  NumInp8 = NewNumInp(PageControl2, "NumInp8", 1, 10000, 2, 12);
  BitBtn15 = NewNamedButton(PageControl2, "BitBtn15", "OK");
  basic->addRow(ComboBox11);
  basic->addRow(Label31, NumInp8);
  basic->addRow(BitBtn15);

  QFormLayout* orbs = page("TabSheet4", "Smoothing Orb");
  HEditMask1 = Degrees(PageControl2, "HEditMask1", 12);
  HEditMask4 = Degrees(PageControl2, "HEditMask4", 36);
  HEditMask2 = Degrees(PageControl2, "HEditMask2", 7);
  HEditMask3 = Degrees(PageControl2, "HEditMask3", 1);
  HEditMask6 = Degrees(PageControl2, "HEditMask6", 30);
  HEditMask5 = Degrees(PageControl2, "HEditMask5", 15);
  ComboBox4 = NewNamedCombo(PageControl2, "ComboBox4", {}, -1);
  BitBtn2 = NewNamedButton(PageControl2, "BitBtn2", "OK");
  orbs->addRow(NewNamedLabel(PageControl2, "Label3", "Geo,Helio Longitude, Right Asc,Phase"),
               HEditMask1);
  orbs->addRow(NewNamedLabel(PageControl2, "Label9", "Moon Geo,Right ASc,Phase"), HEditMask4);
  orbs->addRow(NewNamedLabel(PageControl2, "Label5", "Declination"), HEditMask2);
  orbs->addRow(NewNamedLabel(PageControl2, "Label6", "Geo Latitude"), HEditMask3);
  orbs->addRow(NewNamedLabel(PageControl2, "Label21", "In Mundo"), HEditMask6);
  orbs->addRow(NewNamedLabel(PageControl2, "Label10", "Numeric Circle "), HEditMask5);
  orbs->addRow(NewNamedLabel(PageControl2, "Label7", "Accuracy"), ComboBox4);
  orbs->addRow(BitBtn2);

  QFormLayout* target = page("TabSheet5", "Target Function");
  // Starts from the shared composite settings. ReadOptions does not carry this value to the model;
  // BitBtn7Click writes it back to the shared settings before it calculates.
  NumInp3 = NewNumInp(PageControl2, "NumInp3", 0, 1, 4, pendrel::CompositeSettings().Alpha);
  SpeedButton1OptimizeWave = Tool(PageControl2, "SpeedButton1OptimizeWave", "Optimize");
  CheckBox17 = NewNamedCheck(PageControl2, "CheckBox17", "Smooth Target Function", false);
  CheckBox13 = NewNamedCheck(PageControl2, "CheckBox13",
                             "Middle point moves twice as fast (to exclude 180 deg jumps)", true);
  ListBox2 = new QListWidget(PageControl2);
  ListBox2->setObjectName("ListBox2");
  BitBtn7 = NewNamedButton(PageControl2, "BitBtn7", "OK");
  auto* alpha = new QHBoxLayout;
  alpha->addWidget(NumInp3);
  alpha->addWidget(SpeedButton1OptimizeWave);
  target->addRow(NewNamedLabel(PageControl2, "Label15",
                               "Detrended oscillator period (Target Function)=astro period *"));
  target->addRow(alpha);
  target->addRow(CheckBox17);
  target->addRow(CheckBox13);
  target->addRow(ListBox2);
  target->addRow(BitBtn7);

  QFormLayout* strategy = page("TabSheet6", "Buy/Sell Strategy");
  NumInp1 = NewNumInp(PageControl2, "NumInp1", 0, 100, 2, 0);
  BitBtn4 = NewNamedButton(PageControl2, "BitBtn4", "OK");
  strategy->addRow(NewNamedLabel(PageControl2, "Label8", "Min Spread (%)"), NumInp1);
  strategy->addRow(BitBtn4);

  QFormLayout* view = page("TabSheet7", "View");
  CheckBox6 = NewNamedCheck(PageControl2, "CheckBox6", "Draw Target", true);
  CheckBox7 = NewNamedCheck(PageControl2, "CheckBox7", "Draw Index", false);
  SpinEdit1 = NamedSpin(PageControl2, "SpinEdit1", 1, 7, 2);
  Label11 = NewNamedLabel(PageControl2, "Label11", "Alignment");
  ComboBox9 = NewNamedCombo(PageControl2, "ComboBox9", {"Min / Max", "0 / Max"}, 0);
  CheckBox3 = NewNamedCheck(PageControl2, "CheckBox3", "Colored Style", true);
  view->addRow(CheckBox6);
  view->addRow(CheckBox7);
  view->addRow(NewNamedLabel(PageControl2, "Label12", "W"), SpinEdit1);
  view->addRow(Label11, ComboBox9);
  view->addRow(CheckBox3);

  QFormLayout* stats = page("TabSheet8", "Statistics (calculate active zones)");
  ComboBox3 =
      NewNamedCombo(PageControl2, "ComboBox3", {"Use All Points", "Depending on Period"}, 0);
  SpinEdit3 = NamedSpin(PageControl2, "SpinEdit3", 1, 100000, 30);
  NumInp2 = NewNumInp(PageControl2, "NumInp2", 0, 100, 2, 2.5);
  Label28 = NewNamedLabel(PageControl2, "Label28", "");
  SpinEdit4 = NamedSpin(PageControl2, "SpinEdit4", 1, 100, 20);
  BitBtn10 = NewNamedButton(PageControl2, "BitBtn10", "Ok");
  BitBtn13 = NewNamedButton(PageControl2, "BitBtn13", "OK");
  stats->addRow(ComboBox3);
  stats->addRow(NewNamedLabel(PageControl2, "Label24", "Min Sample Size"), SpinEdit3);
  stats->addRow(NewNamedLabel(PageControl2, "Label25", "Critical Chi Sq."), NumInp2);
  stats->addRow(Label28);
  stats->addRow(NewNamedLabel(PageControl2, "Label27", "Amount of Control Groups"), SpinEdit4);
  stats->addRow(BitBtn10, BitBtn13);

  // Each delegate captures its own box because the item painter needs it. The box is also the
  // delegate's parent, so the two are destroyed together and the captured pointer does not outlive
  // its use.
  for (QComboBox* box : {ComboBox11, ComboBox3}) {
    box->setItemDelegate(new ItemPictureDelegate(
        box, [box](TCanvas& canvas, int index, const pendrel::TRect& r, bool selected) {
          pendrel::DrawTrainingRangeItem(box, canvas, index, r,
                                         selected ? pendrel::kOdSelected : 0u);
        }));
  }

  // These OK buttons collect the zone events and calculate whatever "Redraw automatically" says.
  // BitBtn10 below goes through Recalculate instead and so obeys that check box.
  const auto chain = [this] { SpeedButton1Click(); };
  for (QPushButton* ok : {BitBtn15, BitBtn2, BitBtn13})
    connect(ok, &QPushButton::clicked, this, chain);
  connect(BitBtn7, &QPushButton::clicked, this, &RUR_S22_New::BitBtn7Click);
  // The minimal spread matters only to the buy/sell marks, so the composite itself is not
  // calculated again.
  connect(BitBtn4, &QPushButton::clicked, this, [this] {
    ComputeBuySell();
    RepaintPanels();
  });
  connect(SpeedButton1OptimizeWave, &QToolButton::clicked, this, &RUR_S22_New::OptimizeWave);
  connect(BitBtn10, &QPushButton::clicked, this, [this] { Recalculate(true); });
  connect(SpinEdit4, QOverload<int>::of(&QSpinBox::valueChanged), this,
          [this] { Recalculate(true); });
  for (QCheckBox* box : {CheckBox13})
    connect(box, &QCheckBox::clicked, this, [this] { Recalculate(false); });
  connect(ComboBox9, QOverload<int>::of(&QComboBox::activated), this,
          [this] { Recalculate(false); });
  // Switching the target or index curve changes only the drawing of the price panel, so
  // ViewChanged is enough. The colour style below also affects the diagram, hence its extra update
  // of PaintBox1.
  for (QCheckBox* box : {CheckBox6, CheckBox7})
    connect(box, &QCheckBox::clicked, this, [this] { ViewChanged(); });
  connect(SpinEdit1, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { ViewChanged(); });
  connect(CheckBox3, &QCheckBox::clicked, this, [this] {
    ViewChanged();
    PaintBox1->update();
  });
  // Uses currentIndexChanged so that SetBasicIntervalCycles and SetCycleTerm, which set the box
  // from code, enable the cycles edit too. No calculation starts here; the new mode reaches the
  // model with the next ReadOptions.
  connect(ComboBox11, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int item) {
    const bool period = item == pendrel::kDependingOnPeriod;
    Label31->setEnabled(period);
    NumInp8->setEnabled(period);
    PaintBox1->update();
  });
  // The box was given item 0 before the handler was connected, so the matching disabled state has
  // to be set by hand.
  Label31->setEnabled(false);
  NumInp8->setEnabled(false);
}

void RUR_S22_New::BuildCommandColumn(QWidget* column) {
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  CheckBox2 = NewNamedCheck(column, "CheckBox2", "Redraw automatically", true);
  CheckBox5 = NewNamedCheck(column, "CheckBox5", "Random Test", false);
  BitBtn11 = NewNamedButton(column, "BitBtn11", "Recalculate");
  BitBtn5 = NewNamedButton(column, "BitBtn5", "Color Legend");
  BitBtn1 = NewNamedButton(column, "BitBtn1", "Composite Box");
  SpeedButton4 = Tool(column, "SpeedButton4", "Add ONE Term to Composite Box");
  QHBoxLayout* tools = nullptr;
  QWidget* row = Row(column, "Panel28", tools);
  SpeedButtonSaveDeafult = Tool(row, "SpeedButtonSaveDeafult", "Save");
  SpeedButtonHelp = Tool(row, "SpeedButtonHelp", "?");
  SpeedButton18 = Tool(row, "SpeedButton18", "Report Panel", true);
  for (QToolButton* b : {SpeedButtonSaveDeafult, SpeedButtonHelp, SpeedButton18})
    tools->addWidget(b);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  QAction* save_default = PopupMenu1->addAction("Save as Default");
  save_default->setObjectName("SaveasDefault1");
  QAction* save_component = PopupMenu1->addAction("Save as PD Component");
  save_component->setObjectName("SaveasPDComponent1");
  GroupBox10 = new QGroupBox("Report", column);
  GroupBox10->setObjectName("GroupBox10");
  auto* report = new QVBoxLayout(GroupBox10);
  BitBtn3 = NewNamedButton(GroupBox10, "BitBtn3", "Report");
  QHBoxLayout* progress = nullptr;
  Panel13 = Row(GroupBox10, "Panel13", progress);
  Gauge1 = new QProgressBar(Panel13);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  BitBtn8 = NewNamedButton(Panel13, "BitBtn8", "Break");
  progress->addWidget(Gauge1, 1);
  progress->addWidget(BitBtn8);
  Panel13->hide();
  ListBox1 = new QListWidget(GroupBox10);
  ListBox1->setObjectName("ListBox1");
  report->addWidget(BitBtn3);
  report->addWidget(Panel13);
  report->addWidget(NewNamedLabel(GroupBox10, "Panel14", "Results"));
  report->addWidget(ListBox1);
  GroupBox10->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, CheckBox5, BitBtn11, BitBtn5,
                                                    BitBtn1, SpeedButton4, row, GroupBox10})
    layout->addWidget(w);
  layout->addStretch();
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(false); });
  // Row n of the list stands for ResultTerms[n], so the two must be filled in the same order. The
  // range check covers a row with no term behind it. ShowBoxTerm gets a plain pointer, and the
  // ownership stays in ResultTerms.
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = ListBox1->row(item);
    if (row >= 0 && row < static_cast<int>(ResultTerms.size()))
      ShowBoxTerm(ResultTerms[static_cast<std::size_t>(row)].get());
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(true); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });

  connect(CheckBox5, &QCheckBox::clicked, this, [this] { Recalculate(false); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  // The legend is handed pointers into the current model. SetLinks destroys that model when it
  // makes a new one, so they are good only until then.
  connect(BitBtn5, &QPushButton::clicked, this, [this] {
    if (model_ == nullptr) return;
    pendrel::OpenColorLegend(PaintBox1, &model_->Distribution, &model_->BuyZones,
                             &model_->SellZones);
  });
  connect(SpeedButtonSaveDeafult, &QToolButton::clicked, this,
          [this] { PopupMenu1->popup(QCursor::pos()); });
  connect(save_default, &QAction::triggered, this, &RUR_S22_New::SaveAsDefault);
  connect(save_component, &QAction::triggered, this, &RUR_S22_New::SaveAsComponent);
  connect(SpeedButtonHelp, &QToolButton::clicked, this, &RUR_S22_New::ShowHelp);
  connect(SpeedButton18, &QToolButton::toggled, GroupBox10, &QWidget::setVisible);
  // This only raises the flag; the running report has to look at it and stop by itself. The rounds
  // of pending messages let events already queued be handled before the handler returns.
  connect(BitBtn8, &QPushButton::clicked, this, [this] {
    BreakFlag = true;
    for (int i = 0; i < 3; ++i) pendrel::ProcessPendingMessages();
  });
}

// Two rows: the interval and correlation controls above, the zone controls below. Several widgets
// start hidden, because their visibility depends on the model or on the zone kind and is set later
// by ShowResults and Timer1Timer.
void RUR_S22_New::BuildZoneRows(QWidget* host) {
  auto* rows = new QVBoxLayout(host);
  rows->setContentsMargins(0, 0, 0, 0);
  QHBoxLayout* row = nullptr;
  Panel23 = Row(host, "Panel23", row);
  Label14 = NewNamedLabel(Panel23, "Label14", "Split on");
  // At least two intervals are needed for a split, and the upper limit is the number of interval
  // distributions the model provides for.
  SpinEdit2 = NamedSpin(Panel23, "SpinEdit2", 2, pendrel::kIntervalDistributions, 3);
  Label22 = NewNamedLabel(Panel23, "Label22", "intervals");
  CheckBox1 = NewNamedCheck(Panel23, "CheckBox1", "Dates", false);
  CheckBox8 = NewNamedCheck(Panel23, "CheckBox8", "View Summary", true);
  CheckBox9 = NewNamedCheck(Panel23, "CheckBox9", "Calculate", false);
  CheckBox12 = NewNamedCheck(Panel23, "CheckBox12", "Projection", false);
  Panel11 = NewNamedLabel(Panel23, "Panel11", "PZ");
  Image4 = NewNamedLabel(Panel23, "Image4", "*");
  // The index is used directly as the model's correlation interval, so the order must match the
  // kInterval constants. The item chosen here is provisional; FormShow picks B or C by the
  // verification share.
  ComboBox10 = NewNamedCombo(Panel23, "ComboBox10", {"A", "B", "A+B", "C", "B+C"}, 1);
  ComboBox10->setItemDelegate(new ItemPictureDelegate(
      ComboBox10, [](TCanvas& canvas, int index, const pendrel::TRect& r, bool selected) {
        pendrel::DrawIntervalKindItem(canvas, index, r, selected);
      }));
  Panel8 = NewNamedLabel(Panel23, "Panel8", "");
  Panel8->setMinimumWidth(160);
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label14, SpinEdit2, Label22, CheckBox1, CheckBox8, CheckBox9,
                                       CheckBox12, Panel11, Image4, ComboBox10, Panel8})
    row->addWidget(w);
  row->addStretch();
  Panel11->hide();
  Image4->hide();
  rows->addWidget(Panel23);

  Panel25 = Row(host, "Panel25", row);
  Label30 = NewNamedLabel(Panel25, "Label30", "Kind");
  ComboBox7 = NewNamedCombo(Panel25, "ComboBox7",
                            {"Empty", "Top/Bottom Turning Points", "Strong Up/Down"}, 0);
  QHBoxLayout* changes = nullptr;
  Panel27 = Row(Panel25, "Panel27", changes);
  Label13 = NewNamedLabel(Panel27, "Label13", "Min Changes");
  NumInp4 = NewNumInp(Panel27, "NumInp4", 0, 100, 2, 2);
  changes->addWidget(Label13);
  changes->addWidget(NumInp4);
  BitBtn6 = NewNamedButton(Panel25, "BitBtn6", "Zigzag Options");
  BitBtn14 = NewNamedButton(Panel25, "BitBtn14", "Ok");
  BitBtn12 = NewNamedButton(Panel25, "BitBtn12", "OK");
  Panel17 = NewNamedLabel(Panel25, "Panel17", "AZ Present");
  Image3 = NewNamedLabel(Panel25, "Image3", "*");
  Label29 = NewNamedLabel(Panel25, "Label29", "View");
  CheckBox10 = NewNamedCheck(Panel25, "CheckBox10", "Points", true);
  CheckBox11 = NewNamedCheck(Panel25, "CheckBox11", "AZ", true);
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label30, ComboBox7, Panel27, BitBtn6, BitBtn14, BitBtn12,
                                       Panel17, Image3, Label29, CheckBox10, CheckBox11})
    row->addWidget(w);
  row->addStretch();
  Panel17->hide();
  Image3->hide();
  Panel27->hide();
  BitBtn6->hide();
  rows->addWidget(Panel25);

  for (QCheckBox* box : {CheckBox9, CheckBox12})
    connect(box, &QCheckBox::clicked, this, [this] { Recalculate(false); });
  connect(SpinEdit2, QOverload<int>::of(&QSpinBox::valueChanged), this,
          [this] { Recalculate(false); });
  // These boxes change only what is drawn. ViewChanged passes the flags on and repaints the price
  // panel and the position strip but not the diagram, so that is requested separately.
  for (QCheckBox* box : {CheckBox1, CheckBox8, CheckBox10, CheckBox11})
    connect(box, &QCheckBox::clicked, this, [this] {
      ViewChanged();
      PaintBox1->update();
    });
  // Another interval needs only its correlation computed from the present results, so there is no
  // ReadOptions and no calculation of the composite.
  connect(ComboBox10, QOverload<int>::of(&QComboBox::activated), this, [this](int item) {
    if (model_ == nullptr) return;
    model_->CorrelationInterval = item;
    model_->ComputeCorrelation(item);
    ShowCorrelation();
  });
  connect(ComboBox7, QOverload<int>::of(&QComboBox::activated), this,
          [this] { Recalculate(true); });
  connect(BitBtn14, &QPushButton::clicked, this, [this] { Recalculate(true); });
  connect(BitBtn12, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, &RUR_S22_New::ZigzagOptions);
}

// Panel5 has no layout: the info panel sits at its left edge and resizeEvent keeps the button
// panel at the right. The three paint boxes lie below it in one column, which lets MouseMove and
// MouseRelease use the width of PaintBox2 for all of them.
void RUR_S22_New::BuildPricePanel() {
  GroupBox3 = new QGroupBox("Composite (black line)", this);
  GroupBox3->setObjectName("GroupBox3");
  auto* layout = new QVBoxLayout(GroupBox3);
  layout->setContentsMargins(2, 2, 2, 2);
  Panel5 = new QWidget(GroupBox3);
  Panel5->setObjectName("Panel5");
  Panel5->setMinimumHeight(26);
  QHBoxLayout* left = nullptr;
  QWidget* info = Row(Panel5, "Panel6", left);
  CheckBox4 = NewNamedCheck(info, "CheckBox4", "Show Buy/Sell", true);
  Image1 = NewNamedLabel(info, "Image1", "+");
  Image2 = NewNamedLabel(info, "Image2", "-");
  Image1->setStyleSheet("color: green; font-weight: bold");
  Image2->setStyleSheet("color: red; font-weight: bold");
  Image1->hide();
  Image2->hide();
  StaticText1 = NewNamedLabel(info, "StaticText1", "");
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox4, Image1, Image2, StaticText1})
    left->addWidget(w);
  info->move(0, 0);
  QHBoxLayout* row = nullptr;
  Panel2 = Row(Panel5, "Panel2", row);
  SpeedButton5 = Tool(Panel2, "SpeedButton5", "|", true);
  SpeedButton6 = Tool(Panel2, "SpeedButton6", "Zoom", true);
  SpeedButton2 = Tool(Panel2, "SpeedButton2", "$", true);
  SpeedButton13 = Tool(Panel2, "SpeedButton13", "Z$", true);
  auto* modes = new QButtonGroup(Panel2);
  modes->setExclusive(true);
  const std::pair<QToolButton*, pendrel::TPanelMouseMode> mode_buttons[] = {
      {SpeedButton5, pendrel::kPanelSelection},
      {SpeedButton6, pendrel::kPanelZoom},
      {SpeedButton2, pendrel::kPanelTrading},
      {SpeedButton13, pendrel::kPanelZoomAndTrading}};
  for (const auto& [button, mode] : mode_buttons) {
    modes->addButton(button);
    row->addWidget(button);
    // The mode is copied into the lambda by an init capture. The button table is a local array
    // that is gone when this method returns, so a reference into it would dangle by the time of a
    // click.
    connect(button, &QToolButton::clicked, this, [this, m = mode] {
      if (view_ != nullptr) view_->MouseMode = m;
    });
  }
  // Matches the view's own starting mode, kPanelZoom. setChecked does not emit clicked, so the
  // button and the view agree only because both begin with the same value; change one and the
  // other must follow.
  SpeedButton6->setChecked(true);
  SpeedButton8 = Tool(Panel2, "SpeedButton8", "All");
  SpeedButton7 = Tool(Panel2, "SpeedButton7", "-");
  SpeedButton9 = Tool(Panel2, "SpeedButton9", "+");
  SpeedButton11 = Tool(Panel2, "SpeedButton11", "<");
  SpeedButton10 = Tool(Panel2, "SpeedButton10", ">");
  const std::pair<QToolButton*, pendrel::TViewStep> steps[] = {
      {SpeedButton8, pendrel::kViewShowAll},
      {SpeedButton7, pendrel::kViewZoomOut},
      {SpeedButton9, pendrel::kViewZoomIn},
      {SpeedButton11, pendrel::kViewShiftEarlier},
      {SpeedButton10, pendrel::kViewShiftLater}};
  for (const auto& [button, step] : steps) {
    row->addWidget(button);
    // ViewButton returns false when the view range did not move, for example when there is nothing
    // further to show, and the repaint is then skipped.
    connect(button, &QToolButton::clicked, this, [this, s = step] {
      if (view_ != nullptr && view_->ViewButton(s)) {
        PaintBox2->update();
        PaintBox4->update();
      }
    });
  }
  SpeedButton14 = Tool(Panel2, "SpeedButton14", "Picture");
  SpeedButtonExel = Tool(Panel2, "SpeedButtonExel", "Table");
  SpeedButton15 = Tool(Panel2, "SpeedButton15", "Composite");
  SpeedButton17 = Tool(Panel2, "SpeedButton17", "Inf");
  SpeedButtonSpectrum = Tool(Panel2, "SpeedButtonSpectrum", "Spectrum");
  SpeedButtonSpectrum->setToolTip("Spectrum of the target");
  for (QToolButton* b :
       {SpeedButton14, SpeedButtonExel, SpeedButton15, SpeedButton17, SpeedButtonSpectrum})
    row->addWidget(b);
  // The lambda captures `this` and reads table_ and profile_ at the click. Copies taken here would
  // hold the values from before SetLinks.
  connect(SpeedButtonSpectrum, &QToolButton::clicked, this,
          [this] { pendrel::ShowCompositeSpectrum(SpectrumWindow, *this, table_, profile_); });
  // No layout manages Panel2, so it must be given its size here; resizeEvent uses its width to
  // place it.
  Panel2->adjustSize();
  connect(SpeedButton14, &QToolButton::clicked, this, &RUR_S22_New::SpeedButton14Click);
  connect(SpeedButtonExel, &QToolButton::clicked, this, &RUR_S22_New::ExportTimeSeries);
  connect(SpeedButton15, &QToolButton::clicked, this, &RUR_S22_New::SpeedButton15Click);
  connect(SpeedButton17, &QToolButton::clicked, this, &RUR_S22_New::ShowBuySellPrices);
  connect(CheckBox4, &QCheckBox::clicked, this, [this](bool on) {
    if (on) ComputeBuySell();
    PaintBox2->update();
    PaintBox4->update();
  });

  // A height of 0 means no fixed height: PaintBox2 takes the space left over, while the result bar
  // stays 18 pixels high and the position strip 3. Mouse tracking is on so that moves arrive
  // without a pressed button and the cursor time can follow.
  const auto box = [this](const char* name, int height) {
    auto* paint = new pendrel::TFlickerFreePaintBox(GroupBox3);
    paint->setObjectName(name);
    paint->setMouseTracking(true);
    paint->Color = pendrel::platform::clWhite;
    if (height > 0) paint->setFixedHeight(height);
    return paint;
  };
  PaintBox3 = box("PaintBox3", 18);
  PaintBox2 = box("PaintBox2", 0);
  PaintBox2->setMinimumHeight(100);
  PaintBox4 = box("PaintBox4", 3);
  PaintBox3->OnPaint = [this](pendrel::TFlickerFreePaintBox* b, TCanvas& canvas) {
    if (view_ != nullptr)
      view_->DrawResultBar(canvas, pendrel::TRect{0, 0, b->width(), b->height()});
  };
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox* b, TCanvas& canvas) {
    if (view_ != nullptr)
      view_->DrawPricePanel(canvas, pendrel::TRect{0, 0, b->width(), b->height()}, true);
  };
  PaintBox4->OnPaint = [this](pendrel::TFlickerFreePaintBox* b, TCanvas& canvas) {
    if (view_ != nullptr)
      view_->DrawPositionStrip(canvas, pendrel::TRect{0, 0, b->width(), b->height()});
  };
  // The price panel and the result bar take the whole mouse; the position
  // strip only its moves.
  for (pendrel::TFlickerFreePaintBox* box : {PaintBox2, PaintBox3, PaintBox4})
    box->OnMouseMove = [this](auto*, const auto& m) { MouseMove(m.X, m.Y); };
  for (pendrel::TFlickerFreePaintBox* box : {PaintBox2, PaintBox3}) {
    box->OnMouseDown = [this](auto*, const auto& m) { MousePress(m.X, m.Y); };
    box->OnMouseUp = [this](auto*, const auto& m) { MouseRelease(m.X, m.Y); };
  }
  layout->addWidget(Panel5);
  layout->addWidget(PaintBox3);
  layout->addWidget(PaintBox2, 1);
  layout->addWidget(PaintBox4);
}

// Replaces the texts of controls that already exist, so it must run after all the Build methods.
// Only texts change: item indices and object names stay, and the rest of the code relies on those.
void RUR_S22_New::SetRussianCaptions() {
  setWindowTitle(Russian(u8"Астрономия (Композит)"));
  GroupBox3->setTitle(Russian(u8"Композит (черная линия)"));
  CheckBox4->setText(Russian(u8"Точки покупки/продажи"));
  GroupBox10->setTitle(Russian(u8"Отчет"));
  BitBtn3->setText(Russian(u8"Создать отчет"));
  BitBtn8->setText(Russian(u8"Прервать"));
  findChild<QLabel*>("Panel14")->setText(Russian(u8"Результаты"));
  CheckBox2->setText(Russian(u8"Перерисовать автоматически"));
  CheckBox5->setText(Russian(u8"Выборочный тест"));
  // Finds the sheet by object name and then asks for its position, so the tabs may be reordered
  // without touching these calls. A name that is not found is skipped.
  const auto tab = [](QTabWidget* pages, const char* name, const char8_t* text) {
    if (QWidget* sheet = pages->findChild<QWidget*>(name))
      pages->setTabText(pages->indexOf(sheet), Russian(text));
  };
  tab(PageControl2, "TabSheet3", u8"Базовый интервал");
  tab(PageControl2, "TabSheet4", u8"Сглаживающий орб");
  tab(PageControl2, "TabSheet5", u8"Целевой индикатор");
  tab(PageControl2, "TabSheet6", u8"Стратегия покупки/продажи");
  tab(PageControl2, "TabSheet7", u8"Вид");
  tab(PageControl2, "TabSheet8", u8"Статистика (вычислить активные зоны");
  tab(PageControl1, "TabSheet1", u8"Угол между ...");
  Label31->setText(Russian(u8"Циклы"));
  ComboBox11->setItemText(0, Russian(u8"Исп. все точки"));
  ComboBox11->setItemText(1, Russian(u8"В зависимости от периода"));
  const std::pair<const char*, const char8_t*> labels[] = {
      {"Label3", u8"Гео- и Гелио долгота, Прямое восхождение, Фаза"},
      {"Label9", u8"Луна(Гео), Гр. прям. восхождения, Фаза"},
      {"Label5", u8"Склонение"},
      {"Label7", u8"Точность"},
      {"Label21", u8"Мунданный"},
      {"Label6", u8"Гео-широта"},
      {"Label15", u8"Детрендовый осцилятор (Целевой индикатор)=астропериод *"},
      {"Label20", u8"Сглаживающий фактор"},
      {"Label8", u8"Min спрэд"},
      {"Label29", u8"Вид"},
      {"Label11", u8"Выравнивание"},
      {"Label24", u8"Min объем выборки"},
      {"Label25", u8"Критическое значение Chi Sq"},
      {"Label27", u8"Величина контрольных групп"},
      {"Label4", u8"Зодиак"},
      {"Panel18", u8"Термы"},
      {"Label2", u8"Анализируемый индикатор"},
      {"Label1", u8"Алгоритм"},
      {"Label14", u8"Используем"},
      {"Label22", u8"интервала"},
      {"Label30", u8"Показ"},
      {"Label13", u8"Min Изменения"},
      {"Panel17", u8"Представление АЗ"}};
  // Most of these labels have no member variable, hence the search by name. An entry that matches
  // no label is passed over silently, so a renamed label would just keep its English text.
  for (const auto& [name, text] : labels)
    if (auto* label = findChild<QLabel*>(name)) label->setText(Russian(text));
  CheckBox17->setText(Russian(u8"Сгладить целевой индикатор"));
  CheckBox13->setText(Russian(u8"Исп. оба мидпойнта (чтобы исключить скачки на 180 гр)"));
  CheckBox3->setText(Russian(u8"Использовать цвет"));
  const char8_t* zodiac[] = {u8"Гео",       u8"Прямое восхождение", u8"Гелио",
                             u8"Склонение", u8"Гео-широта",         u8"Фаза",
                             u8"Мунданный"};
  for (int i = 0; i < 7; ++i) ComboBox5->setItemText(i, Russian(zodiac[i]));
  const char8_t* algorithms[] = {u8"Синодический алгоритм", u8"Автонастройка", u8"Простой индекс",
                                 u8"Случайное значение (для тестирования)"};
  for (int i = 0; i < 4; ++i) ComboBox8->setItemText(i, Russian(algorithms[i]));
  BitBtn9->setText(Russian(u8"Редактировать"));
  CheckBox7->setText(Russian(u8"Отобразить цену"));
  CheckBox6->setText(Russian(u8"Отобразить индик."));
  CheckBox1->setText(Russian(u8"интервалов"));
  CheckBox8->setText(Russian(u8"Суммировать"));
  CheckBox9->setText(Russian(u8"Вычислить"));
  CheckBox12->setText(Russian(u8"Прогноз"));
  const char8_t* kinds[] = {u8"Ничего", u8"Верх./Нижн. поворотн. тчк.", u8"Скачки цен"};
  for (int i = 0; i < 3; ++i) ComboBox7->setItemText(i, Russian(kinds[i]));
  BitBtn6->setText(Russian(u8"Опции Зигзага"));
  CheckBox10->setText(Russian(u8"точек"));
  CheckBox11->setText(Russian(u8"АЗ"));
  // The menu actions are addressed by position, so this must follow the order in which
  // BuildCommandColumn added them.
  PopupMenu1->actions()[0]->setText(Russian(u8"Сохранить по умолчанию"));
  PopupMenu1->actions()[1]->setText(Russian(u8"Сохранить как компонент PD"));
}

void RUR_S22_New::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links.BarTable, hand_over.Links.Profile);
}

// Makes a new model and view for the given table and profile, either of which may be null. The
// window borrows both and they must outlive it. Call this before the first show: FormShow runs
// once and leaves out the first calculation when there is no model.
void RUR_S22_New::SetLinks(pendrel::TFindDynamic* table, pendrel::TPredictorProfile* profile) {
  table_ = table;
  profile_ = profile;
  ReportOptions->Table = table;
  model_ = std::make_unique<pendrel::TOlderCompositeModel>(table, profile);
  // The view keeps a reference to the model, so the model must exist first. On a repeated call the
  // old view refers to a destroyed model until this assignment is done, so nothing may paint or
  // run events between the two lines.
  view_ = std::make_unique<pendrel::TOlderCompositeView>(*model_, table, profile);
  // The constructor read the saved colours before any model existed, so each new distribution has
  // to be given them here.
  pendrel::ApplyDiagramColors(model_->Distribution);
}

// Qt sends a show event each time the window appears, also after it was hidden. The flag keeps
// FormShow from resetting the user's choices then, and StartPreview sets the same flag when it has
// initialised the window unseen.
void RUR_S22_New::showEvent(QShowEvent* event) {
  TAjustXForm::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

// Lists the active objects and stores the object number as item data, since item positions vary
// with the set of active objects. Setting the index here starts no calculation, because these
// boxes react only to a choice by the user.
void RUR_S22_New::FillObjectBoxes() {
  for (QComboBox* box : {ComboBox2, ComboBox1}) {
    box->clear();
    for (int object = 0; object < 40; ++object)
      if (ActiveObjects.Contains(object))
        box->addItem(pendrel::platform::ToQt(ObjectText(object)), object);
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
  }
}

// The first initialisation, in a fixed order: active objects, control defaults, the saved option
// file over them, then one calculation. Controls set after LoadOptions would overwrite the user's
// saved values. Without a model it still prepares the controls but calculates nothing.
void RUR_S22_New::FormShow() {
  ComboBox3->setCurrentIndex(1);
  ActiveObjects = pendrel::ObjectSet();
  if (table_ != nullptr) table_->GetActiveObjects(ActiveObjects);
  ReportOptions->ShowObjects();
  // Positions in mundo need the hours of intraday bars.
  ReportOptions->CheckBox6->setEnabled(table_ != nullptr && table_->History().IsIntraday());
  NumInp3->SetValue(pendrel::CompositeSettings().Alpha);
  ComboBox4->clear();
  for (double accuracy : kAccuracies)
    ComboBox4->addItem(pendrel::platform::ToQt(pendrel::AngleToStr(1, accuracy)));
  ComboBox4->setCurrentIndex(0);
  ComboBox8->setCurrentIndex(pendrel::kAutoAdjustTarget);
  FillObjectBoxes();
  {
    // Without the blocker a changed index would start Recalculate in the middle of the set-up,
    // before the saved options are loaded.
    const QSignalBlocker block(ComboBox5);
    ComboBox5->setCurrentIndex(0);
  }
  ComboBox6->setCurrentIndex(0);
  ReportOptions->SetHarmonicItems(HarmonicTexts());
  if (view_ != nullptr) view_->ShowAll();
  ComboBox9->setCurrentIndex(0);
  // With a verification share of 0 the correlation is shown for interval C, otherwise for interval
  // B.
  ComboBox10->setCurrentIndex(pendrel::Program().VerificationShare == 0 ? pendrel::kIntervalC
                                                                        : pendrel::kIntervalB);
  Zigzag = pendrel::SharedZigzagSettings();
  {
    const QSignalBlocker block(ComboBox7);
    ComboBox7->setCurrentIndex(pendrel::kZonesEmpty);
  }
  // The user's saved defaults come before the first calculation.
  LoadOptions(pendrel::ProgramFilePath("Ini") + kDefaultOptionsFile);
  if (model_ == nullptr) return;
  // The trading range starts at the LBC point and runs to the last position of the table, or to 1
  // without a table. It is set before ComputeBuySell is first called below.
  model_->TradeFirst = model_->LbcPoint();
  model_->TradeLast = table_ != nullptr ? table_->Positions() : 1;
  ReadOptions();
  model_->CollectZoneEvents();
  model_->CalculateComposite();
  WaitWhileBusy();
  model_->ResultLine.clear();
  ComputeBuySell();
  ShowResults();
  ShowTargetCaption();
  model_->Busy = false;
}

// Copies the whole state of the controls into the model, which calculates from its Options and not
// from the widgets. A calculation started without this call would use old settings. It changes no
// results itself, but its closing ViewChanged also brings the view's switches up to date.
void RUR_S22_New::ReadOptions() {
  if (model_ == nullptr) return;
  pendrel::TOlderCompositeOptions& o = model_->Options;
  // The item data is the object number. An empty box has no valid data, and object 0 is used then.
  o.FirstObject = ComboBox2->currentData().isValid() ? ComboBox2->currentData().toInt() : 0;
  o.SecondObject = ComboBox1->currentData().isValid() ? ComboBox1->currentData().toInt() : 0;
  o.MidPoint = SpeedButton16->isChecked();
  o.DoubleMidPoint = CheckBox13->isChecked();
  o.CoordinateItem = ComboBox5->currentIndex();
  o.HarmonicItem = ComboBox6->currentIndex();
  o.Algorithm = ComboBox8->currentIndex();
  o.SmoothTarget = CheckBox17->isChecked();
  o.OrbLongitude = HEditMask1->RealValue();
  o.OrbMoon = HEditMask4->RealValue();
  o.OrbDeclination = HEditMask2->RealValue();
  o.OrbLatitude = HEditMask3->RealValue();
  o.OrbInMundo = HEditMask6->RealValue();
  const int accuracy = ComboBox4->currentIndex();
  // Nothing selected gives index -1, which must not reach the array; the accuracy is then 1
  // degree. Otherwise the index picks the width, for example item 2 gives 0.5.
  o.Accuracy = accuracy >= 0 ? kAccuracies[static_cast<std::size_t>(accuracy)] : 1;
  o.BasicIntervalMode = ComboBox11->currentIndex();
  o.Cycles = NumInp8->Value();
  o.SplitIntervals = SpinEdit2->value();
  o.ContextEvent = ContextEvent;
  o.RandomTest = CheckBox5->isChecked();
  o.AnalyzedIndex = AnalyzedIndex;
  o.AngleBetweenPage = PageControl1->currentIndex() == 0;
  o.CalculateZones = CheckBox9->isChecked();
  o.Projection = CheckBox12->isChecked();
  o.Alignment = ComboBox9->currentIndex();
  o.ControlGroupsUsed = SpinEdit4->value();
  o.ZoneKind = ComboBox7->currentIndex();
  o.MinChanges = NumInp4->Value();
  o.ZoneZigzag = Zigzag;
  o.CriticalChiSquare = NumInp2->Value();
  o.MinSampleSize = SpinEdit3->value();
  o.ShowZonePoints = CheckBox10->isChecked();
  o.ShowZoneAz = CheckBox11->isChecked();
  model_->MinSpread = NumInp1->Value();
  model_->ShowBuySell = CheckBox4->isChecked();
  // An empty selection (-1) becomes interval 0, so the model does not receive a negative index.
  model_->CorrelationInterval = std::max(ComboBox10->currentIndex(), 0);
  ViewChanged();
}

// Passes on the settings that affect only the drawing, so no calculation is needed. It repaints
// the price panel and the position strip; callers whose change also shows in the diagram must
// update PaintBox1 themselves.
void RUR_S22_New::ViewChanged() {
  if (view_ == nullptr) return;
  view_->Dates = CheckBox1->isChecked();
  view_->ViewSummary = CheckBox8->isChecked();
  view_->ColoredStyle = CheckBox3->isChecked();
  view_->LineWidth = SpinEdit1->value();
  view_->DrawIndex = CheckBox7->isChecked();
  view_->DrawTarget = CheckBox6->isChecked();
  if (model_ != nullptr) {
    model_->Options.ShowZonePoints = CheckBox10->isChecked();
    model_->Options.ShowZoneAz = CheckBox11->isChecked();
  }
  PaintBox2->update();
  PaintBox4->update();
}

// What the calculation decided about the controls.
void RUR_S22_New::ShowResults() {
  if (model_ == nullptr) return;
  // Besides greying the controls, this state is read elsewhere: MakeBoxTerm uses the zones only
  // while CheckBox9 is enabled, and ViewSummaryEnabled reports CheckBox8.
  const bool intervals = model_->IntervalControlsEnabled;
  for (QWidget* w :
       std::initializer_list<QWidget*>{CheckBox9, Label14, SpinEdit2, Label22, CheckBox8})
    w->setEnabled(intervals);
  ComboBox9->setEnabled(model_->AlignmentEnabled);
  Label11->setEnabled(model_->AlignmentEnabled);
  Image3->setVisible(model_->ActiveZonesPresent);
  Panel17->setVisible(model_->ActiveZonesPresent);
  // The first collection of events chooses the zone views.
  {
    const QSignalBlocker a(CheckBox10), b(CheckBox11);
    // These two flags travel both ways. ReadOptions sends them to the model, collecting events may
    // change them, and here the boxes take the model's values, so that the next ReadOptions does
    // not undo the change.
    CheckBox10->setChecked(model_->Options.ShowZonePoints);
    CheckBox11->setChecked(model_->Options.ShowZoneAz);
  }
  // The colour left by an earlier correlation is cleared and the variation text put in first.
  // ShowCorrelation then replaces both if the model has a correlation text; if not, the variation
  // stays visible.
  Panel8->setStyleSheet({});
  Panel8->setText(QString::fromStdString(model_->Variation));
  ShowCorrelation();
}

// Must run before ReadOptions, which picks up the harmonic item. Example: with 5H selected, a
// change to declination (item 3) sets the list back to 1H and disables it; going back to Geo
// enables it again but leaves it at 1H.
void RUR_S22_New::HarmonicByCoordinate() {
  // The linear coordinates and the phase have no harmonics.
  const bool harmonics = ComboBox5->currentIndex() < 3;
  if (!harmonics) ComboBox6->setCurrentIndex(0);
  ComboBox6->setEnabled(harmonics);
}

// The shared core of the calculating handlers. model_ must not be null here; the callers check.
// With `collect` false the zone events of the last collection stay in use, which fits changes that
// do not touch the events. Events must be collected before the composite is calculated.
void RUR_S22_New::CollectAndCalculate(bool collect) {
  ReadOptions();
  if (collect) model_->CollectZoneEvents();
  model_->CalculateComposite();
  WaitWhileBusy();
}

// The usual answer to a changed control; `prepare` asks for the zone events to be collected again.
// With "Redraw automatically" off only the view switches are passed on, and the other changes wait
// in the controls until a button such as BitBtn11 calculates. The diagram is repainted in both
// cases.
void RUR_S22_New::Recalculate(bool prepare) {
  HarmonicByCoordinate();
  if (model_ == nullptr) return;
  if (CheckBox2->isChecked()) {
    CollectAndCalculate(prepare);
    ComputeBuySell();
    ShowResults();
    ShowTargetCaption();
    PaintBox4->update();
    PaintBox2->update();
  } else {
    ViewChanged();
  }
  PaintBox1->update();
}

// The unconditional form of Recalculate(true): it ignores "Redraw automatically" and leaves the
// status bar caption as it was.
void RUR_S22_New::SpeedButton1Click() {
  if (model_ == nullptr) return;
  HarmonicByCoordinate();
  CollectAndCalculate(true);
  ComputeBuySell();
  ShowResults();
  RepaintPanels();
}

// Alpha must be in the shared settings before the calculation, which takes no alpha from
// ReadOptions. It is stored even when there is no model. OptimizeWave calls this method once for
// each value it tries.
void RUR_S22_New::BitBtn7Click() {
  pendrel::CompositeSettings().Alpha = NumInp3->Value();
  if (model_ == nullptr) return;
  CollectAndCalculate(false);
  ShowTargetCaption();
  ComputeBuySell();
  ShowResults();
  RepaintPanels();
}

// Keeps the event loop running until the model is no longer busy, and returns at once when it is
// not. Other handlers can run in the meantime, so model_ is tested again on each round and callers
// should not rely on control values read before the wait.
void RUR_S22_New::WaitWhileBusy() {
  while (model_ != nullptr && model_->Busy)
    for (int i = 0; i < 3; ++i) pendrel::ProcessPendingMessages();
}

void RUR_S22_New::RepaintPanels() {
  for (QWidget* box : std::initializer_list<QWidget*>{PaintBox1, PaintBox4, PaintBox2, PaintBox3})
    if (box->isVisible()) box->update();
}

// Refreshes the spread and the show flag itself, so it may be called without ReadOptions, as
// BitBtn4 does. A result image of 1 shows the plus sign and 2 the minus sign; another value hides
// both. The price list is copied for the "Inf" popup.
void RUR_S22_New::ComputeBuySell() {
  if (model_ == nullptr) return;
  model_->MinSpread = NumInp1->Value();
  model_->ShowBuySell = CheckBox4->isChecked();
  model_->ComputeBuySell();
  PriceList = model_->PriceList;
  Image1->setVisible(model_->ResultImage == 1);
  Image2->setVisible(model_->ResultImage == 2);
  ShowCorrelation();
  PaintBox3->update();
}

// An empty text leaves the panel as it is, so the variation written by ShowResults survives.
// Otherwise a correlation above zero is red, zero or below is blue, and one that could not be
// computed has no colour.
void RUR_S22_New::ShowCorrelation() {
  if (model_ == nullptr || model_->CorrelationText.empty()) return;
  Panel8->setStyleSheet(!model_->CorrelationComputed ? QString()
                        : model_->Correlation > 0    ? QString("color: red")
                                                     : QString("color: blue"));
  Panel8->setText(QString::fromStdString(model_->CorrelationText));
}

void RUR_S22_New::ShowTargetCaption() {
  if (model_ == nullptr) return;
  StatusBar1->setText(pendrel::platform::ToQt(model_->TargetCaption()));
}

// Reads the label and not the model, so it returns the caption of the last ShowTargetCaption call
// even if the options have changed since.
std::string RUR_S22_New::TargetCaptionText() const {
  return pendrel::platform::FromQt(StatusBar1->text());
}

// Sets the controls to a given term and calculates once at the end. Note the argument order: the
// second object comes before the harmonic and the first object after it. An object that is not in
// the lists leaves its box unchanged.
void RUR_S22_New::ShowTerm(std::int32_t code, std::int32_t second, double harmonic,
                           std::int32_t first) {
  {
    const QSignalBlocker block(ComboBox5);
    ComboBox5->setCurrentIndex(pendrel::OlderCoordinateItem(code));
  }
  if (const int item = ItemOfObject(*ComboBox1, second); item >= 0)
    ComboBox1->setCurrentIndex(item);
  if (const int item = ItemOfObject(*ComboBox2, first); item >= 0) ComboBox2->setCurrentIndex(item);
  // Starts from the whole harmonic: 5 gives item 4. The loop then looks for a better match among
  // the fractions and the manual entry, comparing with a small tolerance because values such as
  // 1/3 are not exact. So 0.5 first rounds to 1 and item 0, and the loop corrects it to 1/2H.
  int item = static_cast<int>(std::lround(harmonic)) - 1;
  for (int k = pendrel::kFirstFractionalHarmonic; k < pendrel::kHarmonicItems; ++k)
    if (std::abs(pendrel::HarmonicOfItem(k, pendrel::CompositeSettings().ManualHarmonic) -
                 harmonic) < 0.00001) {
      item = k;
      break;
    }
  // Covers values outside the list. 0.3, if the manual harmonic does not match it, rounds to 0 and
  // item -1, which becomes 1H; a very large harmonic ends at the last item.
  ComboBox6->setCurrentIndex(std::clamp(item, 0, pendrel::kHarmonicItems - 1));
  Recalculate(false);
}

// The one list for saving, loading and blocking signals, so a control added here takes part in all
// three. The objects, the coordinate, the harmonic and the algorithm are not in it: an option file
// holds settings and no term. The analyzed index is stored separately.
std::vector<QObject*> RUR_S22_New::OptionControls() const {
  return {CheckBox7,  CheckBox6,  SpinEdit1,  ComboBox7,  CheckBox10, CheckBox11, SpinEdit2,
          CheckBox9,  CheckBox8,  CheckBox9,  ComboBox11, NumInp8,    HEditMask1, HEditMask2,
          HEditMask3, HEditMask4, HEditMask5, HEditMask6, ComboBox4,  NumInp3,    CheckBox17,
          CheckBox13, ComboBox9,  CheckBox3,  SpinEdit3,  NumInp2,    SpinEdit4,  CheckBox12};
}

// Creates the folder if needed. The error_code form does not throw, so a failure there does not
// stop the call. The inner block ends the ini object before the diagram colours are written.
void RUR_S22_New::SaveOptions(const std::string& file_name) {
  std::error_code error;
  std::filesystem::create_directories(
      std::filesystem::path(pendrel::platform::NativePath(file_name)).parent_path(), error);
  {
    pendrel::TSpecIniFile ini(file_name);
    ini.WriteControls("OPTIONS", OptionControls());
    pendrel::WriteIndicatorSettings(ini, "INDEX", AnalyzedIndex);
  }
  pendrel::WriteDiagramColors();
}

void RUR_S22_New::LoadOptions(const std::string& file_name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(pendrel::platform::NativePath(file_name), error)) return;
  {
    // Loading sets the controls only: a script runs the window afterwards.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    // Several of these controls calculate when their value changes, so unblocked loading could run
    // a calculation on half-loaded settings.
    for (QObject* control : OptionControls())
      quiet.push_back(std::make_unique<QSignalBlocker>(control));
    pendrel::TSpecIniFile ini(file_name);
    ini.ReadControls("OPTIONS", OptionControls());
    pendrel::ReadIndicatorSettings(ini, "INDEX", AnalyzedIndex);
  }
  // The handler that normally enables the cycles edit was blocked during loading, so its effect is
  // repeated here. The index caption has no signal at all and is rewritten below.
  Label31->setEnabled(ComboBox11->currentIndex() == pendrel::kDependingOnPeriod);
  NumInp8->setEnabled(ComboBox11->currentIndex() == pendrel::kDependingOnPeriod);
  std::string caption;
  pendrel::IndicatorCaption(AnalyzedIndex, caption);
  IndexPanel->setText(pendrel::platform::ToQt(caption));
}

// Only prepares the controls; the caller must start the calculation. Changing the mode also
// enables the cycles edit through the box's own handler.
void RUR_S22_New::SetBasicIntervalCycles(double cycles) {
  NumInp8->SetValue(cycles);
  ComboBox11->setCurrentIndex(pendrel::kDependingOnPeriod);
}

std::string RUR_S22_New::TermHeader() const {
  if (PageControl1->currentIndex() != 0) return {};
  const auto text = [](const QComboBox* box) {
    return pendrel::platform::FromQt(box->currentText());
  };
  return pendrel::OlderTermHeader(ComboBox2->currentData().toInt(), text(ComboBox2),
                                  ComboBox1->currentData().toInt(), text(ComboBox1),
                                  SpeedButton16->isChecked(), ComboBox5->currentIndex(),
                                  ComboBox6->currentIndex(), text(ComboBox6));
}

void RUR_S22_New::SaveAsDefault() {
  SaveOptions(pendrel::ProgramFilePath("Ini") + kDefaultOptionsFile);
}

// Only the file name of the user's choice is kept, and its extension is replaced: "mars" and
// "mars.txt" both become "mars.in1". The name is appended directly to the folder, so this relies
// on ProgramFilePath returning a path that ends with a separator.
void RUR_S22_New::SaveAsComponent() {
  const std::string folder = pendrel::ProgramFilePath("Solutions");
  const std::optional<std::string> chosen =
      pendrel::platform::SaveFileDialog("", folder, "PD Component (Composite) (*.in1)");
  if (!chosen) return;
  // Components are kept in the solutions folder, wherever the dialog was.
  std::filesystem::path name = std::filesystem::path(*chosen).filename();
  if (name.empty()) return;
  name.replace_extension(".in1");
  SaveOptions(folder + name.string());
}

void RUR_S22_New::ExportTimeSeries() {
  if (model_ == nullptr || table_ == nullptr) return;
  pendrel::TTimeSeriesExport series;
  series.mode = 1;
  series.zone = &table_->History().ViewTimeZone();
  const pendrel::TDArray& curve = model_->Composite();
  // Positions count from 1. The loop stops at the shorter of table and curve, and missing values
  // are left out, so neighbouring pairs need not be neighbouring bars. The time zone set above is
  // a borrowed pointer into the table's history.
  for (std::int32_t i = 1; i <= table_->Positions() && i <= curve.Last(); ++i) {
    const double v = curve.GetValue(i);
    if (!pendrel::IsMissing(v)) series.pairs.emplace_back(table_->TimeOfBar(i), v);
  }
  pendrel::ShowSaveTimeSeries(std::move(series));
}

void RUR_S22_New::SpeedButton15Click() {
  // Checks for a free element slot before opening the dialog, so the user does not fill it in for
  // nothing.
  if (model_ == nullptr || pendrel::FreeElementSlot() < 0) return;
  RUR_S31 dialog(this);
  dialog.setFont(font());
  dialog.Edit1->setText("Composite");
  if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk) return;
  const std::string name = pendrel::platform::FromQt(dialog.Edit1->text());
  model_->AddCompositeElement(pendrel::LeftShort(name, kElementNameMax), dialog.Color,
                              dialog.Width);
}

void RUR_S22_New::EditIndex() {
  pendrel::TTime_Set* history = table_ != nullptr ? &table_->History() : nullptr;
  if (pendrel::EditPriceIndex(AnalyzedIndex, history)) {
    // An oscillator is used as the target directly, any other index with automatic adjustment. The
    // advisor points at the algorithm box only if the choice really changes. Setting the box from
    // code starts nothing, so Recalculate follows, with collection because the events depend on
    // the index.
    const int algorithm = pendrel::IsOscillatorIndicator(AnalyzedIndex)
                              ? pendrel::kSimpleIndexTarget
                              : pendrel::kAutoAdjustTarget;
    if (algorithm != ComboBox8->currentIndex()) pendrel::AdvisorMoveCursor(BitBtn9, *ComboBox8);
    ComboBox8->setCurrentIndex(algorithm);
    pendrel::ProcessPendingMessages();
    Recalculate(true);
  }
  // Runs after a cancelled dialog as well, so the panel always matches AnalyzedIndex.
  std::string caption;
  pendrel::IndicatorCaption(AnalyzedIndex, caption);
  IndexPanel->setText(pendrel::platform::ToQt(caption));
}

// The dialog edits the program-wide zigzag settings. This window calculates with its own copy,
// which is taken only after OK; a change made to the shared settings elsewhere does not reach the
// window's zones by itself.
void RUR_S22_New::ZigzagOptions() {
  if (table_ == nullptr) return;
  pendrel::TTempArray work(table_->Positions() + 1);
  if (!pendrel::EditZigzagSettings(font(), pendrel::SharedZigzagSettings(), table_, &work)) return;
  Zigzag = pendrel::SharedZigzagSettings();
  pendrel::ProcessPendingMessages();
  pendrel::ProcessPendingMessages();
  Recalculate(true);
  pendrel::ProcessPendingMessages();
}

void RUR_S22_New::SetContext() {
  const auto& edit = pendrel::EventEditorHooks().EditSingleEvent;
  if (!edit) return;
  // The editor works on copies, so a cancelled dialog leaves the present context event and its
  // name untouched.
  pendrel::TEventDef def = ContextEvent;
  std::string name = ContextName;
  if (!edit(def, name, static_cast<int>(kContextNameMax), false)) return;
  ContextEvent = def;
  ContextName = pendrel::LeftShort(name, kContextNameMax);
  Recalculate(true);
}

// Goes back to the model's default event, or to an empty definition without a model, and collects
// the events again because the context has changed.
void RUR_S22_New::ClearContext() {
  ContextEvent = model_ != nullptr ? model_->DefaultEvent : pendrel::TEventDef{};
  ContextName.clear();
  Recalculate(true);
}

void RUR_S22_New::OptimizeWave() {
  if (model_ == nullptr) return;
  ListBox2->clear();
  // Each trial reads ComboBox10 through ReadOptions, so the box is set to interval A for the
  // search and the user's choice is put back afterwards. The blockers keep both changes silent.
  const int interval = ComboBox10->currentIndex();
  {
    const QSignalBlocker block(ComboBox10);
    ComboBox10->setCurrentIndex(pendrel::kIntervalA);
  }
  std::vector<std::string> lines;
  // The model chooses the alpha values and calls back for each one. The callback does what the
  // user would do: it sets the edit and runs BitBtn7Click, so the window shows every trial. The
  // pending messages let those repaints happen.
  const double alpha = model_->OptimizeWave(
      [this](double a) {
        NumInp3->SetValue(a);
        BitBtn7Click();
        pendrel::ProcessPendingMessages();
        pendrel::ProcessPendingMessages();
      },
      lines);
  NumInp3->SetValue(alpha);
  for (const std::string& line : lines) ListBox2->addItem(QString::fromStdString(line));
  const QSignalBlocker block(ComboBox10);
  ComboBox10->setCurrentIndex(interval);
}

// Creates the box window on first need and reuses it afterwards. With `from_button` false it is
// made ready but not shown.
void RUR_S22_New::BitBtn1Click(bool from_button) {
  if (CompositeBox == nullptr) {
    auto* box = new RUR_S22NNN_SumNew1(this);
    box->PictureOptions = ReportOptions->ScrollBar1;
    box->setFont(font());
    box->SetContext(table_, profile_);
    CompositeBox = box;
  }
  if (from_button) {
    CompositeBox->show();
    CompositeBox->raise();
  }
}

// Builds a box term from the current controls. Returns null without a model or when the curve
// cannot be computed, so callers must test the result. On a page other than the first, the term
// comes back with an empty header and no curve.
std::unique_ptr<pendrel::TCompositeBoxTerm> RUR_S22_New::MakeBoxTerm() {
  auto term = std::make_unique<pendrel::TCompositeBoxTermOld>();
  // The mask is attached only if zones are calculated, their projection is on and the mask has
  // entries. The term merely points at the model's mask, so the model must outlive it; the
  // destructor deletes the box window early for this reason.
  if (model_ != nullptr && CheckBox9->isChecked() && CheckBox9->isEnabled() &&
      CheckBox12->isChecked() && model_->ZonesMask.Count() > 0)
    term->MaskList = &model_->ZonesMask;
  term->Header = TermHeader();
  if (PageControl1->currentIndex() != 0) return term;
  if (model_ == nullptr) return nullptr;
  // Brings the model's options up to date, since the coordinate, the objects and the harmonic
  // factor below come from the model while the remaining arguments are read from the controls.
  ReadOptions();
  const pendrel::TOlderCompositeOptions& o = model_->Options;
  // The Box's terms keep the orbs as the degree edits hold them (D.MMSS).
  const bool computed = term->ComputeAstroCurve(
      ContextEvent, ComboBox11->currentIndex(), NumInp8->Value(), table_, profile_,
      static_cast<std::uint8_t>(pendrel::OlderCoordinateCode(o.CoordinateItem)), o.SecondObject,
      o.FirstObject, AnalyzedIndex, HEditMask1->Value(), HEditMask2->Value(), HEditMask3->Value(),
      HEditMask4->Value(), HEditMask6->Value(), ComboBox8->currentIndex(), model_->HarmonicFactor(),
      1, SpeedButton16->isChecked(), CheckBox13->isChecked(), CheckBox17->isChecked());
  if (!computed) return nullptr;
  return term;
}

// The term is made first, so a failure neither opens the box window nor changes its list. The box
// then takes ownership, the offset returns to 0, and the sum is recalculated before the list is
// refreshed.
void RUR_S22_New::SpeedButton4Click() {
  std::unique_ptr<pendrel::TCompositeBoxTerm> term = MakeBoxTerm();
  if (term == nullptr) return;
  if (CompositeBox == nullptr) BitBtn1Click(true);
  CompositeBox->PictureOptions = ReportOptions->ScrollBar1;
  pendrel::TCompositeBoxModel& box = CompositeBox->Box();
  box.Terms.push_back(std::move(term));
  box.Offset = 0;
  CompositeBox->RecalculateSum();
  CompositeBox->RefreshTermList();
}

void RUR_S22_New::ShowBuySellPrices() {
  pendrel::ShowInfoPopup("Buy/Sell Prices", PriceList, font().family().toStdString());
}

void RUR_S22_New::ShowHelp() {
  pendrel::ShowHtmlHelp(pendrel::ProgramFilePath("Help") + "pd_composite.htm", false, 1);
}

// Polls states that send no signal to this window, such as the model's validity and an event
// editor hook that may be installed later. The zigzag button belongs to turning points and the
// minimal change to strong moves; the empty kind disables the zone view boxes.
void RUR_S22_New::Timer1Timer() {
  SpeedButton4->setEnabled(model_ != nullptr && model_->Valid);
  BitBtn12CTX->setEnabled(static_cast<bool>(pendrel::EventEditorHooks().EditSingleEvent));
  if (model_ != nullptr) {
    Panel11->setVisible(model_->PredictableZones);
    Image4->setVisible(model_->PredictableZones);
  }
  const int kind = ComboBox7->currentIndex();
  BitBtn6->setVisible(kind == pendrel::kZonesTurningPoints);
  Panel27->setVisible(kind == pendrel::kZonesStrongMoves);
  for (QWidget* w : std::initializer_list<QWidget*>{Label29, CheckBox10, CheckBox11})
    w->setEnabled(kind != pendrel::kZonesEmpty);
  // Follows the text while the user is typing, before the edit has accepted a value. Text that is
  // not yet a number, such as an empty field, leaves the last label standing.
  if (NumInp2->hasFocus()) {
    bool ok = false;
    const double x = NumInp2->text().toDouble(&ok);
    if (ok) Label28->setText(QString::fromStdString(pendrel::CriticalChiSquareText(x)));
  }
}

// Returns true for a handled message; unknown ones go to the base class. kIgnoredMessage is
// reported as handled without any action, which keeps it from the base class.
bool RUR_S22_New::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  switch (message) {
    case kCompositeSpectrumMessage:
      // Only "Calculate" asks for something; a marked frequency is kept by
      // the spectrum window alone.
      if (arg1 == 0 && SpectrumWindow != nullptr)
        pendrel::CalculateCompositeSpectrum(
            *SpectrumWindow,
            model_ != nullptr && model_->EnoughTargetPoints ? &model_->Index() : nullptr);
      return true;
    case kCloseMessage:
      close();
      return true;
    case kSelectionMessage:
      PaintBox1->update();
      PaintBox4->update();
      PaintBox2->update();
      return true;
    case kLbcMovedMessage:
      if (arg1 == kLbcMovedArgument) Recalculate(true);
      return true;
    case kPricePanelMessage:
      PaintBox2->update();
      return true;
    case kIgnoredMessage:
      return true;
    default:
      return TAjustXForm::UserMessage(message, arg1, arg2);
  }
}

void RUR_S22_New::closeEvent(QCloseEvent* event) {
  // A calculation that lets the event loop run must finish first.
  if ((model_ != nullptr && model_->Busy) || ReportBusy ||
      (CompositeBox != nullptr && CompositeBox->Optimizing())) {
    // The window deletes itself on close, and waiting for a calculation lets events run. Accepting
    // a close at that moment would destroy the object whose method is still on the stack.
    event->ignore();
    return;
  }
  TAjustXForm::closeEvent(event);
}

void RUR_S22_New::resizeEvent(QResizeEvent* event) {
  TAjustXForm::resizeEvent(event);
  // Right-aligns the buttons with a margin of 2 pixels. With Panel5 800 wide and the buttons 500,
  // x is 298; if the buttons do not fit, x stays 0 and they are cut at the right instead of moving
  // off the left edge.
  Panel2->move(std::max(Panel5->width() - Panel2->width() - 2, 0), 0);
}

void RUR_S22_New::MousePress(int x, int y) {
  if (view_ != nullptr) view_->MousePress(x, y);
}

// Serves all three price boxes. The panel is repainted only if the rubber band changed, while the
// time text is refreshed on each move.
void RUR_S22_New::MouseMove(int x, int y) {
  if (view_ == nullptr) return;
  if (view_->MouseMove(x, y, PaintBox2->width())) PaintBox2->update();
  StaticText1->setText(pendrel::platform::ToQt(view_->CursorText));
}

// Ending a drag may change the trading range and with it the model's buy/sell result. The window
// therefore takes over the image, the price list and the correlation again, and repaints the
// result bar as well as the two lower boxes.
void RUR_S22_New::MouseRelease(int x, int y) {
  if (view_ == nullptr) return;
  view_->MouseRelease(x, y, PaintBox2->width());
  if (model_ != nullptr) {
    Image1->setVisible(model_->ResultImage == 1);
    Image2->setVisible(model_->ResultImage == 2);
    PriceList = model_->PriceList;
    ShowCorrelation();
  }
  PaintBox2->update();
  PaintBox4->update();
  PaintBox3->update();
}

// Takes item positions in the boxes, unlike PreviewTerm, which takes object numbers. It starts no
// calculation: the object boxes react only to the user, the coordinate box is blocked, and the
// interval box merely enables the cycles edit. ComputeWithMemory can then calculate.
void RUR_S22_New::SetCycleTerm(std::int32_t second_item, std::int32_t first_item,
                               std::int32_t coordinate_item) {
  const QSignalBlocker block(ComboBox5);
  ComboBox1->setCurrentIndex(second_item);
  ComboBox2->setCurrentIndex(first_item);
  ComboBox5->setCurrentIndex(coordinate_item);
  ComboBox11->setCurrentIndex(pendrel::kDependingOnPeriod);
}

// Presses the OK button of the basic interval page. click() runs the connected handler before it
// returns, so the results are ready afterwards.
void RUR_S22_New::ComputeWithMemory(double cycles) {
  NumInp8->SetValue(cycles);
  BitBtn15->click();
}

// Gives the missing value without a model, so the caller has to test for it before using the
// number.
double RUR_S22_New::CyclePeriodDays() const {
  return model_ != nullptr ? model_->TermPeriodDays() : pendrel::kMissing;
}

bool RUR_S22_New::AddCycleElement(const std::string& name, std::uint32_t colour,
                                  std::int32_t width) {
  return model_ != nullptr && model_->AddCompositeElement(name, colour, width);
}

// Prepares the window for drawing without showing it. The flag is set first, so a later real show
// does not initialise again. setChecked sends no clicked signal, hence the explicit ViewChanged
// after the summary is switched off.
void RUR_S22_New::StartPreview() {
  if (!shown_once_) {
    shown_once_ = true;
    FormShow();
  }
  SpeedButton8->click();
  CheckBox8->setChecked(false);
  ViewChanged();
}

// Looks the objects up by number; one that is not listed, or a coordinate outside the list, leaves
// the present choice. The blocker avoids an extra calculation for the coordinate, so the whole
// term is calculated once at the end, provided "Redraw automatically" is on.
void RUR_S22_New::PreviewTerm(std::int32_t first_object, std::int32_t second_object,
                              std::int32_t coordinate_item) {
  {
    const QSignalBlocker block(ComboBox5);
    const int first = ComboBox2->findData(first_object);
    const int second = ComboBox1->findData(second_object);
    if (first >= 0) ComboBox2->setCurrentIndex(first);
    if (second >= 0) ComboBox1->setCurrentIndex(second);
    if (coordinate_item >= 0 && coordinate_item < ComboBox5->count())
      ComboBox5->setCurrentIndex(coordinate_item);
  }
  Recalculate(false);
}

bool RUR_S22_New::ViewSummaryEnabled() const {
  return CheckBox8->isEnabled();
}

void RUR_S22_New::SetViewSummary(bool checked) {
  CheckBox8->setChecked(checked);
  ViewChanged();
}

// Draws the diagram with the same switches as the window's own paint box, only into the caller's
// canvas and rectangle. Without a view nothing is drawn, not even the white fill.
void RUR_S22_New::DrawPreview(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect) {
  if (view_ != nullptr) view_->DrawCompositeDiagram(canvas, rect, true, true, false);
}
