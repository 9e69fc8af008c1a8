/*
 * Runs the turning-point analyzer's window: its controls are copied into Model.Settings, Model
 * computes, and the paint callbacks draw from Model. HeightFromScale sets the swing height from
 * the scale and then calls Recalculate; Recalculate alone keeps the height, which "Sum" relies on
 * to try heights of its own. Results go to the labels, the paint boxes and the chart reached
 * through Links. The bar table behind all this may be absent, so its users test it first. The loop
 * of "Sum" handles messages while it runs, and the flags summing_ and close_pending_ hold back
 * closing and recalculating until it ends.
 */
#include "analysis/ui/turning_points/zigzag_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/ui/turning_points/ratio_statistic_window.h"
#include "analysis/ui/turning_points/zigzag_statistic_window.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/name_tables.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/ui/cursor_lines.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_paint_box.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/ui/window_registry.h"

namespace platform = pendrel::platform;
using pendrel::TRect;
using pendrel::TTurningPointAnalyzer;

namespace pendrel {

// One object for the whole program, made at the first call. Its functions are empty until
// RegisterZigzagWindow sets them, so callers test them before use.
TTurningPointStatistics& TurningPointStatistics() {
  static TTurningPointStatistics statistics;
  return statistics;
}

// Has to run before the first analyzer is made: the constructor asks for MakeRatioStatistic once,
// and a window made earlier would stay without its ratio statistic.
void RegisterZigzagWindow() {
  RegisterWindowClass(kZigzagWindowClass, [](QWidget* parent) { return new TWW_Zigzag(parent); });
  TTurningPointStatistics& statistics = TurningPointStatistics();
  statistics.MakeRatioStatistic = [](TWW_Zigzag& analyzer) {
    return std::make_unique<TWW_Zigzag_Stat>(&analyzer);
  };
  statistics.ShowZigzagStatistic = [](TWW_Zigzag& analyzer) {
    // The statistic takes the table by reference, so without one there is nothing to open.
    if (analyzer.Links().BarTable == nullptr) return;
    ShowZigzagStatistic(analyzer, analyzer.font(), analyzer.Model.TurnPoints,
                        *analyzer.Links().BarTable, analyzer.Model.SwingHeight,
                        analyzer.SpinEdit2->value());
  };
}

}  // namespace pendrel

namespace {

QString Qt8(const std::string& text) {
  return platform::ToQt(text);
}

using pendrel::Named;
using pendrel::NewNamedCheck;

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, int index) {
  auto* c = Named(new QComboBox(parent), name);
  c->addItems(items);
  c->setCurrentIndex(index);
  return c;
}

using pendrel::NamedSpin;

TNumInp* Number(QWidget* parent, const char* name, double low, double high, int decimals,
                double value) {
  auto* n = Named(new TNumInp(parent), name);
  n->SetDatatype(TNumDataType::dtDouble);
  n->SetNumericType(TNumericType::ntFixed);
  n->SetDigits(10);
  n->SetDecimals(decimals);
  n->SetMin(low);
  n->SetMax(high);
  n->SetValue(value);
  return n;
}

QToolButton* Tool(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(text);
  b->setToolTip(hint);
  return b;
}

// Changes only the WindowText role, so it suits widgets that draw their text with it, such as
// labels, check boxes and group titles.
void SetTextColor(QWidget* w, platform::TColor color) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, platform::ToQColor(color));
  w->setPalette(p);
}

}  // namespace

// All controls are built with their starting values before WireControls connects them, so building
// starts no computation. ReadSettings then brings the model in line with the controls. The first
// computation waits for the window to be shown.
TWW_Zigzag::TWW_Zigzag(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("WW_Zigzag");
  setWindowTitle("Turning Points (TP) Analyzer");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(640, 600);
  auto* layout = new QGridLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(BuildHeightGroup());
  left->addWidget(BuildRatiosGroup());
  left->addWidget(BuildViewGroup());
  Panel7 = Named(new QLabel("****", this), "Panel7");
  Panel7->setAlignment(Qt::AlignCenter);
  Panel7->setFrameShape(QFrame::Panel);
  left->addWidget(Panel7);
  CheckBox9 = NewNamedCheck(this, "CheckBox9", "LBC", false);
  left->addWidget(CheckBox9);
  left->addStretch(1);
  layout->addLayout(left, 0, 0, 2, 1);
  layout->addWidget(BuildLastSwingsBox(), 0, 1);
  layout->addWidget(BuildDistributionBox(), 1, 1);
  layout->addWidget(BuildPages(), 2, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(1, 1);

  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(kTimerMs);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();

  // No position is under the mouse yet.
  Model.HoverPrice = Model.HoverMoment = pendrel::kMissing;
  ReadSettings();
  RefreshOrderAndScale();
  WireControls();
  // Made last, when the analyzer it gets as parent is complete. If no maker is registered the
  // pointer stays null, and the three buttons that use it cope with that.
  if (const auto& make = pendrel::TurningPointStatistics().MakeRatioStatistic)
    RatioStatWindow = make(*this);
}

// The statistic window is a Qt child as well as owned by the pointer. Freeing it here takes it off
// the child list before the base destructor deletes the remaining children, so it is deleted once.
TWW_Zigzag::~TWW_Zigzag() {
  // A window freed without its close (1352) keeps the standard ratios too.
  if (!ratios_written_) WriteRatios();
  RatioStatWindow.reset();
}

QWidget* TWW_Zigzag::BuildHeightGroup() {
  GroupBox2 = Named(new QGroupBox("Zigzags Minimum Swing Height", this), "GroupBox2");
  auto* g = new QGridLayout(GroupBox2);
  ComboBox2 = Combo(GroupBox2, "ComboBox2", {"0% - 20%", "0% - 10%", "0% - 2% ", "0%- 0.5%"}, 1);
  ScrollBar1 = Named(new QScrollBar(Qt::Horizontal, GroupBox2), "ScrollBar1");
  ScrollBar1->setRange(1, 400);
  ScrollBar1->setValue(200);
  Label2 = Named(new QLabel(GroupBox2), "Label2");
  Label4 = Named(new QLabel(" TP", GroupBox2), "Label4");
  SpinEdit5 = NamedSpin(GroupBox2, "SpinEdit5", 25, 100, 70);
  CheckBox8 = NewNamedCheck(GroupBox2, "CheckBox8", "Force", true);
  ComboBox9 = Combo(GroupBox2, "ComboBox9", {"Close-Close", "High-Low"}, 0);
  g->addWidget(ComboBox2, 0, 0);
  g->addWidget(Label2, 0, 1);
  g->addWidget(Label4, 0, 2);
  g->addWidget(ScrollBar1, 1, 0, 1, 3);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Last Sw.", GroupBox2));
  row->addWidget(SpinEdit5);
  row->addWidget(new QLabel("%", GroupBox2));
  row->addWidget(CheckBox8);
  row->addWidget(ComboBox9);
  g->addLayout(row, 2, 0, 1, 3);
  return GroupBox2;
}

QWidget* TWW_Zigzag::BuildRatiosGroup() {
  GroupBox1 = Named(new QGroupBox("Ratios", this), "GroupBox1");
  auto* g = new QGridLayout(GroupBox1);
  ComboBox4 = Combo(
      GroupBox1, "ComboBox4",
      {"Retracements Price", "TP Price Levels", "Retracements Time", "Sqr. Root of Price Swing"},
      0);
  ComboBox7 = Combo(GroupBox1, "ComboBox7",
                    {"2 waves", "4 waves", "6 waves", "8 waves (Elliot)", "10 waves"}, 0);
  // One row per entry of RatioOrders, in the same order: the row number is used as Settings.Order,
  // and RefreshOrderAndScale rewrites the captions by index.
  ComboBox1 = Named(new QComboBox(GroupBox1), "ComboBox1");
  // The rows as stored; RefreshOrderAndScale writes them for the kind.
  for (const pendrel::TRatioDefinition& row : pendrel::RatioOrders())
    ComboBox1->addItem(Qt8(pendrel::RatioDefinitionCaption(row)));
  ComboBox1->setCurrentIndex(0);
  g->addWidget(new QLabel("Kind", GroupBox1), 0, 0);
  g->addWidget(ComboBox4, 0, 1);
  g->addWidget(new QLabel("Pattern", GroupBox1), 1, 0);
  g->addWidget(ComboBox7, 1, 1);
  g->addWidget(new QLabel("Order", GroupBox1), 2, 0);
  g->addWidget(ComboBox1, 2, 1);
  return GroupBox1;
}

QWidget* TWW_Zigzag::BuildViewGroup() {
  GroupBox5 = Named(new QGroupBox("View", this), "GroupBox5");
  auto* g = new QGridLayout(GroupBox5);
  CheckBox1 = NewNamedCheck(GroupBox5, "CheckBox1", "Histogram", true);
  SpinEdit1 = NamedSpin(GroupBox5, "SpinEdit1", 5, 500, 100);
  FilterLabel = Named(new QLabel("Filter", GroupBox5), "FilterLabel");
  SpinEdit2 = NamedSpin(GroupBox5, "SpinEdit2", 50, 100, 85);
  FilterPercentLabel = Named(new QLabel("%", GroupBox5), "FilterPercentLabel");
  ComboBox3 = Combo(GroupBox5, "ComboBox3", {"Ratio", "Price"}, 1);
  CheckBox6 = NewNamedCheck(GroupBox5, "CheckBox6", "Fib", false);
  SetTextColor(CheckBox6, platform::clFuchsia);
  SpeedButton4 = Tool(GroupBox5, "SpeedButton4", "Stat.", "Zigzag Statistic");
  g->addWidget(CheckBox1, 0, 0);
  g->addWidget(new QLabel("Bins", GroupBox5), 0, 1);
  g->addWidget(SpinEdit1, 0, 2);
  g->addWidget(FilterLabel, 1, 0);
  g->addWidget(SpinEdit2, 1, 1);
  g->addWidget(FilterPercentLabel, 1, 2);
  g->addWidget(new QLabel("Scale", GroupBox5), 2, 0);
  g->addWidget(ComboBox3, 2, 1, 1, 2);
  g->addWidget(CheckBox6, 3, 0);
  g->addWidget(SpeedButton4, 3, 2);
  return GroupBox5;
}

QWidget* TWW_Zigzag::BuildLastSwingsBox() {
  GroupBox4 = Named(new QGroupBox("Last Swings", this), "GroupBox4");
  auto* v = new QVBoxLayout(GroupBox4);
  PaintBox4 = Named(new pendrel::TPicturePaintBox(GroupBox4), "PaintBox4");
  PaintBox4->setMinimumSize(200, 120);
  // The table is asked for at each paint, not kept, so a table that appears or goes later is
  // respected.
  PaintBox4->OnPaint = [this](platform::TCanvas& canvas, const TRect& rect) {
    if (pendrel::TFindDynamic* table = Table())
      pendrel::DrawLastSwings(*table, canvas, Model.TurnPoints, Model.Proportion, rect);
  };
  v->addWidget(PaintBox4);
  return GroupBox4;
}

QWidget* TWW_Zigzag::BuildDistributionBox() {
  GroupBox6 = Named(new QGroupBox("Distribution", this), "GroupBox6");
  auto* v = new QVBoxLayout(GroupBox6);
  PaintBox1 = Named(new pendrel::TPicturePaintBox(GroupBox6), "PaintBox1");
  PaintBox1->setMinimumSize(200, 180);
  PaintBox1->setCursor(Qt::CrossCursor);
  // Mouse goes along with the model, and the mouse handlers convert pixels with its ScaleRect. The
  // order's caption is read from ComboBox1 when the paint happens, not when it is requested.
  PaintBox1->OnPaint = [this](platform::TCanvas& canvas, const TRect& rect) {
    if (pendrel::TFindDynamic* table = Table())
      pendrel::DrawDistribution(canvas, rect, Model, *table,
                                platform::FromQt(ComboBox1->currentText()), Mouse);
  };
  // The handlers take the buttons still held.
  PaintBox1->OnMouseDown = [this](Qt::MouseButton, int x, int y) {
    // On a release the button let go is no longer in this set, so an empty set means that nothing
    // is held.
    PaintBox1MouseDown(QGuiApplication::mouseButtons(), x, y);
  };
  PaintBox1->OnMouseMove = [this](Qt::MouseButton, int x, int y) {
    PaintBox1MouseMove(QGuiApplication::mouseButtons(), x, y);
  };
  PaintBox1->OnMouseUp = [this](Qt::MouseButton, int x, int y) {
    PaintBox1MouseUp(QGuiApplication::mouseButtons(), x, y);
  };
  v->addWidget(PaintBox1, 1);
  auto* row = new QHBoxLayout;
  Panel3 = Named(new QLabel("...", GroupBox6), "Panel3");
  Panel3->setFrameShape(QFrame::Panel);
  CheckBox7 = NewNamedCheck(GroupBox6, "CheckBox7", "Main", true);
  row->addWidget(Panel3, 1);
  row->addWidget(CheckBox7);
  v->addLayout(row);
  return GroupBox6;
}

QWidget* TWW_Zigzag::BuildPages() {
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  PageControl1->addTab(BuildViewPage(), "View");
  PageControl1->addTab(BuildBandsPage(), "Bands");
  PageControl1->addTab(BuildProfilePage(), "Profile");
  PageControl1->addTab(BuildAstroPage(), "Astro");
  PageControl1->addTab(BuildRatiosPage(), "Ratios");
  PageControl1->setMaximumHeight(200);
  return PageControl1;
}

QWidget* TWW_Zigzag::BuildViewPage() {
  auto* page = new QWidget;
  auto* h = new QHBoxLayout(page);
  FlickerFreePaintBox1 = Named(new pendrel::TFlickerFreePaintBox(page), "FlickerFreePaintBox1");
  FlickerFreePaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                                         platform::TCanvas& canvas) {
    if (pendrel::TFindDynamic* table = Table())
      pendrel::DrawViewBox(canvas, TRect{0, 0, box->width(), box->height()}, Model, *table);
  };
  SpinEdit3 = NamedSpin(page, "SpinEdit3", 5, 10000, 50);
  h->addWidget(FlickerFreePaintBox1, 1);
  auto* v = new QVBoxLayout;
  v->addWidget(new QLabel("View Last", page));
  v->addWidget(SpinEdit3);
  v->addWidget(new QLabel("bars", page));
  v->addStretch(1);
  h->addLayout(v);
  return page;
}

QWidget* TWW_Zigzag::BuildBandsPage() {
  auto* page = new QWidget;
  auto* h = new QHBoxLayout(page);
  auto* v = new QVBoxLayout;
  SpeedButton1 = Tool(page, "SpeedButton1", "Delete", "Delete");
  SpeedButton2 = Tool(page, "SpeedButton2", "Clear", "Clear");
  v->addWidget(SpeedButton1);
  v->addWidget(SpeedButton2);
  v->addStretch(1);
  ListBox1 = Named(new QListWidget(page), "ListBox1");
  h->addLayout(v);
  h->addWidget(ListBox1, 1);
  return page;
}

QWidget* TWW_Zigzag::BuildProfilePage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  CheckBox2 = NewNamedCheck(page, "CheckBox2", "View Profile", true);
  v->addWidget(CheckBox2);
  // The profile options share this panel so that Timer1Timer can enable or disable them in one
  // call.
  Panel8 = Named(new QWidget(page), "Panel8");
  auto* g = new QGridLayout(Panel8);
  CheckBox10 = NewNamedCheck(Panel8, "CheckBox10", "Commulative Distribution", false);
  ComboBox5 = Combo(Panel8, "ComboBox5",
                    {"Stripes", "Histogram", "Colored Diagram", "Stripes+Leading Index"}, 0);
  CheckBox3 = NewNamedCheck(Panel8, "CheckBox3", "Point Last TP", true);
  CheckBox4 = NewNamedCheck(Panel8, "CheckBox4", "Zigzag", true);
  ComboBox8 = Named(new QComboBox(Panel8), "ComboBox8");
  for (const std::string& name : pendrel::PriceFieldNames()) ComboBox8->addItem(Qt8(name));
  // The starting row 28 needs at least 29 names in PriceFieldNames.
  ComboBox8->setCurrentIndex(28);
  g->addWidget(CheckBox10, 0, 0, 1, 2);
  g->addWidget(new QLabel("Draw as", Panel8), 1, 0);
  g->addWidget(ComboBox5, 1, 1);
  g->addWidget(CheckBox3, 2, 0);
  g->addWidget(CheckBox4, 2, 1);
  g->addWidget(new QLabel("Lead. Ind.", Panel8), 3, 0);
  g->addWidget(ComboBox8, 3, 1);
  v->addWidget(Panel8);
  v->addStretch(1);
  return page;
}

QWidget* TWW_Zigzag::BuildAstroPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  CheckBox5 = NewNamedCheck(page, "CheckBox5", "Use Astro Confirmation", false);
  ComboBox6 = Combo(page, "ComboBox6",
                    {"Moon Phase (8 phases)", "Moon Phase (4 phases)", "Rising/Desc. Moon"}, 2);
  // Matches the unchecked CheckBox5; after this astro_changed keeps the two together.
  ComboBox6->setEnabled(false);
  GroupBox3 = Named(new QGroupBox("Under Construction !", page), "GroupBox3");
  auto* g = new QHBoxLayout(GroupBox3);
  BitBtn1 = Named(new QPushButton("Stat", GroupBox3), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Add", GroupBox3), "BitBtn2");
  BitBtn3 = Named(new QPushButton("Sum", GroupBox3), "BitBtn3");
  NumInp1 = Number(GroupBox3, "NumInp1", 0.1, 20, 2, 5);
  NumInp2 = Number(GroupBox3, "NumInp2", 0.1, 20, 2, 7);
  SpinEdit4 = NamedSpin(GroupBox3, "SpinEdit4", 3, 100, 10);
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn3, NumInp1, NumInp2, SpinEdit4})
    g->addWidget(w);
  v->addWidget(CheckBox5);
  v->addWidget(ComboBox6);
  v->addWidget(GroupBox3);
  v->addStretch(1);
  return page;
}

QWidget* TWW_Zigzag::BuildRatiosPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  Panel9 = Named(new QLabel("Standard Ratios", page), "Panel9");
  CheckListBox1 = Named(new TCheckListBox(page), "CheckListBox1");
  // Two columns.
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  NumInp3 = Number(page, "NumInp3", 0.001, 100, 4, 0.707);
  BitBtn4 = Named(new QPushButton("Add", page), "BitBtn4");
  SpeedButton3 = Tool(page, "SpeedButton3", "Delete", "Delete");
  g->addWidget(Panel9, 0, 0, 1, 3);
  g->addWidget(CheckListBox1, 1, 0, 3, 1);
  g->addWidget(NumInp3, 1, 1);
  g->addWidget(BitBtn4, 1, 2);
  g->addWidget(SpeedButton3, 2, 2);
  g->setColumnStretch(0, 1);
  return page;
}

// Sorts the controls by how much work a change needs: a new swing height, a computation at the
// kept height, or only a repaint. Combo boxes and check boxes are connected by activated and
// clicked, which only the user causes. The valueChanged of the scroll bar and the spin boxes also
// follows from setValue in code, so such code has to block signals.
void TWW_Zigzag::WireControls() {
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { HeightFromScale(); });
  connect(ComboBox2, &QComboBox::activated, this, [this] { HeightFromScale(); });
  connect(CheckBox9, &QCheckBox::clicked, this, [this] { HeightFromScale(); });
  connect(ComboBox1, &QComboBox::activated, this, [this] {
    Recalculate();
    PaintBox4->update();
  });
  // The captions are rewritten after the computation has asked for its repaints. They still reach
  // the picture, because update only queues a paint and the text is read when that paint runs.
  const auto model_changed = [this] {
    Recalculate();
    RefreshOrderAndScale();
    PaintBox4->update();
  };
  connect(ComboBox4, &QComboBox::activated, this, model_changed);
  connect(ComboBox7, &QComboBox::activated, this, model_changed);
  connect(SpinEdit5, &QSpinBox::valueChanged, this, model_changed);
  connect(CheckBox8, &QCheckBox::clicked, this, model_changed);
  connect(ComboBox9, &QComboBox::activated, this, model_changed);
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { Recalculate(); });
  connect(ComboBox3, &QComboBox::activated, this, [this] { Recalculate(); });
  connect(CheckBox10, &QCheckBox::clicked, this, [this] { Recalculate(); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { Recalculate(); });
  const auto astro_changed = [this] {
    ComboBox6->setEnabled(CheckBox5->isChecked());
    Recalculate();
  };
  connect(CheckBox5, &QCheckBox::clicked, this, astro_changed);
  connect(ComboBox6, &QComboBox::activated, this, astro_changed);
  connect(ComboBox5, &QComboBox::activated, this, [this] { Recalculate(); });
  connect(ComboBox8, &QComboBox::activated, this, [this] { Recalculate(); });
  // These options change the drawing only, but the drawing reads Model.Settings, so they must be
  // copied there before the repaint.
  const auto redraw_distribution = [this] {
    ReadSettings();
    PaintBox1->update();
  };
  connect(CheckBox1, &QCheckBox::clicked, this, redraw_distribution);
  connect(CheckBox6, &QCheckBox::clicked, this, redraw_distribution);
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] {
    ReadSettings();
    FlickerFreePaintBox1->update();
  });
  for (QCheckBox* c : {CheckBox2, CheckBox3, CheckBox4, CheckBox7})
    connect(c, &QCheckBox::clicked, this, [this] {
      ReadSettings();
      RepaintChart();
    });
  // The selected row travels to the chart as SelectedBand of ChartView, so a new selection needs a
  // repaint there.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { RepaintChart(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  // A ratio is found by the slot number stored with the item, not by its row. FillStandardRatios
  // blocks this signal, otherwise filling the list would switch ratios as well.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    pendrel::EnableStandardRatio(item->data(Qt::UserRole).toUInt(),
                                 item->checkState() == Qt::Checked);
    PaintBox1->update();
    RepaintChart();
  });
}

// Null while no bar table is linked; callers have to test it.
pendrel::TFindDynamic* TWW_Zigzag::Table() const {
  return Links().BarTable;
}

// Copies the controls into the model, combo boxes as plain row numbers. ShowSettings is the way
// back and covers the same fields, so a new setting has to be added to both or it is lost in one
// direction.
void TWW_Zigzag::ReadSettings() {
  pendrel::TAnalyzerSettings& s = Model.Settings;
  s.HeightRange = ComboBox2->currentIndex();
  s.HeightPosition = ScrollBar1->value();
  s.LastSwingPercent = SpinEdit5->value();
  s.Force = CheckBox8->isChecked();
  s.Basis = ComboBox9->currentIndex();
  s.Kind = ComboBox4->currentIndex();
  s.Pattern = ComboBox7->currentIndex();
  s.Order = ComboBox1->currentIndex();
  s.Histogram = CheckBox1->isChecked();
  s.Bins = SpinEdit1->value();
  s.FilterPercent = SpinEdit2->value();
  s.Scale = ComboBox3->currentIndex();
  s.Fib = CheckBox6->isChecked();
  s.Main = CheckBox7->isChecked();
  s.UseLbc = CheckBox9->isChecked();
  s.ViewLast = SpinEdit3->value();
  s.ViewProfile = CheckBox2->isChecked();
  s.Cumulative = CheckBox10->isChecked();
  s.DrawAs = ComboBox5->currentIndex();
  s.PointLastTp = CheckBox3->isChecked();
  s.Zigzag = CheckBox4->isChecked();
  s.LeadIndicator = ComboBox8->currentIndex();
  s.UseAstro = CheckBox5->isChecked();
  s.MoonMode = ComboBox6->currentIndex();
}

// Writes the model's settings into the controls without starting their handlers. The blocking is
// essential: s refers to Model.Settings itself, and a handler set off halfway would call
// ReadSettings and overwrite the fields not yet shown with the old state of their controls.
void TWW_Zigzag::ShowSettings() {
  const pendrel::TAnalyzerSettings& s = Model.Settings;
  const auto set_index = [](QComboBox* c, int i) {
    const QSignalBlocker block(c);
    c->setCurrentIndex(i);
  };
  const auto set_value = [](auto* w, int v) {
    const QSignalBlocker block(w);
    w->setValue(v);
  };
  const auto set_check = [](QCheckBox* c, bool on) {
    const QSignalBlocker block(c);
    c->setChecked(on);
  };
  set_index(ComboBox2, s.HeightRange);
  set_value(ScrollBar1, s.HeightPosition);
  set_value(SpinEdit5, s.LastSwingPercent);
  set_check(CheckBox8, s.Force);
  set_index(ComboBox9, s.Basis);
  set_index(ComboBox4, s.Kind);
  set_index(ComboBox7, s.Pattern);
  set_index(ComboBox1, s.Order);
  set_check(CheckBox1, s.Histogram);
  set_value(SpinEdit1, s.Bins);
  set_value(SpinEdit2, s.FilterPercent);
  set_index(ComboBox3, s.Scale);
  set_check(CheckBox6, s.Fib);
  set_check(CheckBox7, s.Main);
  set_check(CheckBox9, s.UseLbc);
  set_value(SpinEdit3, s.ViewLast);
  set_check(CheckBox2, s.ViewProfile);
  set_check(CheckBox10, s.Cumulative);
  set_index(ComboBox5, s.DrawAs);
  set_check(CheckBox3, s.PointLastTp);
  set_check(CheckBox4, s.Zigzag);
  set_index(ComboBox8, s.LeadIndicator);
  set_check(CheckBox5, s.UseAstro);
  set_index(ComboBox6, s.MoonMode);
  // The captions depend on the kind and the pattern just set, and the blocked signals have not
  // refreshed them.
  RefreshOrderAndScale();
}

// Only the captions change; the number of rows and the selected row stay. Each caption is made
// from a copy of the stored definition, with the kind and pattern now chosen put in.
void TWW_Zigzag::RefreshOrderAndScale() {
  const auto& rows = pendrel::RatioOrders();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    pendrel::TRatioDefinition d = rows[i];
    d.Kind = ComboBox4->currentIndex();
    // The patterns start at 2 waves, so the row plus one is the number of wave pairs: row 2, "6
    // waves", gives 3.
    d.WavePairs = ComboBox7->currentIndex() + 1;
    ComboBox1->setItemText(static_cast<int>(i), Qt8(pendrel::RatioDefinitionCaption(d)));
  }
  // The second row keeps its number for Settings.Scale whichever caption it has.
  ComboBox3->setItemText(
      1, ComboBox4->currentIndex() == pendrel::kTimeRetracement ? "TP Time" : "Price");
}

// The settings are read first because the model takes the height from its own copy of the scale's
// range and position. This replaces any height set directly in the model.
void TWW_Zigzag::HeightFromScale() {
  ReadSettings();
  Model.TakeSwingHeightFromScale();
  Label2->setText(Qt8(pendrel::SwingHeightText(Model.SwingHeight)));
  Recalculate();
}

// Leaves Model.SwingHeight as it stands. Without a table nothing is computed and the present
// results are merely shown again. The chart is repainted only with "View Profile" on; handlers
// that change anything else drawn there ask for it themselves.
void TWW_Zigzag::Recalculate() {
  ReadSettings();
  if (pendrel::TFindDynamic* table = Table()) Model.Recalculate(*table, Links().Profile);
  ShowResults();
  RepaintBoxes();
  if (Model.Settings.ViewProfile) RepaintChart();
}

// The two captions go to different places, the first into the group title and the second into
// Panel7, while one forecast colour serves both.
void TWW_Zigzag::ShowResults() {
  Label4->setText(QString::number(Model.TurnPoints.Count()) + " TP");
  const platform::TColor forecast = Model.TurnPoints.ForecastColor(platform::clBlack);
  const auto [last, next] = Model.ForecastCaptions();
  GroupBox4->setTitle(Qt8(last));
  Panel7->setText(Qt8(next));
  SetTextColor(GroupBox4, forecast);
  SetTextColor(Panel7, forecast);
}

void TWW_Zigzag::RepaintBoxes() {
  PaintBox1->update();
  PaintBox4->update();
  FlickerFreePaintBox1->update();
}

// There may be no chart linked, in which case nothing happens.
void TWW_Zigzag::RepaintChart() {
  if (QWidget* chart = Links().ChartPaintBox) chart->update();
}

// Derives the enabled states again at each tick, so the handlers need not keep them up to date.
// The filter controls are usable only once at least kFilterMinimum ratios lie in the range.
void TWW_Zigzag::Timer1Timer() {
  const bool filter = Model.RatiosInRange >= TTurningPointAnalyzer::kFilterMinimum;
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit2, FilterLabel, FilterPercentLabel})
    w->setEnabled(filter);
  GroupBox6->setTitle("Drag mouse to choose active zones");
  Panel8->setEnabled(CheckBox2->isChecked());
  ComboBox8->setEnabled(ComboBox5->currentIndex() == pendrel::kProfileStripesLeading);
}

void TWW_Zigzag::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  // The opening below is done once; showing the window again keeps the model, the bands and the
  // ratios as they are.
  if (opened_) return;
  opened_ = true;
  ReadSettings();
  // Open may change the settings, so ShowSettings follows to bring the controls back in line. The
  // labels come after both, as they show the height and the results found by then.
  if (pendrel::TFindDynamic* table = Table()) Model.Open(*table, Links().Profile);
  Mouse.DragStartX = pendrel::kNoDrag;
  ShowSettings();
  Label2->setText(Qt8(pendrel::SwingHeightText(Model.SwingHeight)));
  ShowResults();
  // The file is read before the list is filled, as the list shows the ratios in memory.
  pendrel::ReadStandardRatios(pendrel::StandardRatiosFile());
  FillStandardRatios();
  RepaintBoxes();
}

// The flag tells the destructor that a close has already written the file.
void TWW_Zigzag::WriteRatios() {
  ratios_written_ = true;
  pendrel::WriteStandardRatios(pendrel::StandardRatiosFile());
}

void TWW_Zigzag::closeEvent(QCloseEvent* event) {
  // The loop of "Sum" recalculates the model a close would free.
  if (summing_) {
    event->ignore();
    return;
  }
  WriteRatios();
  TPredictorForm::closeEvent(event);
}

// ---- the ratio statistic

void TWW_Zigzag::BitBtn1Click() {
  // The statistic window takes over the analyzer's present font each time it is brought up.
  if (RatioStatWindow) RatioStatWindow->ShowStatistic(font());
}

// Hands over the ratios of the last computation; the kind in ComboBox4 picks the pool. Kind and
// ratios must therefore belong together, which is why "Sum" recalculates after each change of kind
// and before it calls this.
void TWW_Zigzag::BitBtn2Click() {
  if (!RatioStatWindow) return;
  const std::int32_t kind = ComboBox4->currentIndex();
  if (kind == pendrel::kPriceRetracement || kind == pendrel::kPriceLevel)
    RatioStatWindow->AddPriceRatios(Model.Proportion.Ratios);
  else
    RatioStatWindow->AddTimeRatios(Model.Proportion.Ratios);
  RatioStatWindow->RepaintPictures();
}

// Collects the price and time ratios of several swing heights in one go. Each serve call handles
// pending messages, so anything may happen there, the end of this window included; after each one
// the result is tested before a member is touched. The limits and the number of steps are read
// once at the start, so changing them during the run has no effect on it.
void TWW_Zigzag::BitBtn3Click() {
  // A second click can arrive through the messages handled in the loop; it must not start a loop
  // inside the loop.
  if (summing_) return;
  summing_ = true;
  if (RatioStatWindow) RatioStatWindow->ShowStatistic(font());
  // QPointer turns null when the window is destroyed. It is a local variable, so it can still be
  // asked when the members are gone.
  const QPointer<TWW_Zigzag> alive(this);
  const double kept_height = Model.SwingHeight;
  const std::int32_t kept_phase = Model.TurnPoints.LastPhase;
  // No list has -1 entries, so the first height is not taken for a repetition.
  std::int32_t last_count = -1;
  const std::int32_t n = SpinEdit4->value();
  const double from = NumInp1->Value(), to = NumInp2->Value();
  // False both when the window is gone and when its release has been asked for; the test of alive
  // comes first because the flag is a member.
  const auto serve = [&alive] {
    pendrel::ProcessPendingMessages();
    return alive && !alive->close_pending_;
  };
  for (std::int32_t k = 0; k < n; ++k) {
    Model.SwingHeight = pendrel::SumStepHeight(from, to, k, n);
    Label2->setText(Qt8(pendrel::SwingHeightText(Model.SwingHeight)));
    if (!serve()) break;
    // Set in code, the row does not emit activated, so the computation has to be called
    // explicitly.
    ComboBox4->setCurrentIndex(pendrel::kPriceRetracement);
    Recalculate();
    const std::int32_t count = Model.Proportion.Ratios.Count();
    // Heights that give as many ratios as the last one collected are taken as the same zigzag, and
    // a zigzag ending in another phase than at the start is passed over. With counts of 12, 12 and
    // 9 in the starting phase, the first and third heights are collected.
    if (count == last_count || Model.TurnPoints.LastPhase != kept_phase) continue;
    if (!serve()) break;
    // Noted only for heights really collected, so a skipped one does not change what the next is
    // compared with.
    last_count = count;
    BitBtn2Click();
    ComboBox4->setCurrentIndex(pendrel::kTimeRetracement);
    Recalculate();
    if (!serve()) break;
    // The second call fills the time pool. Only the price call counts a zigzag, so each height
    // collected counts once.
    BitBtn2Click();
    if (!serve()) break;
  }
  // From here on members are used, so a destroyed window has to leave now.
  if (!alive) return;
  // Cleared before the final computation, so that closing and recalculating by message work again.
  summing_ = false;
  Model.SwingHeight = kept_height;
  Label2->setText(Qt8(pendrel::SwingHeightText(Model.SwingHeight)));
  // The loop moved ComboBox4, and the captions of the order and scale follow it.
  RefreshOrderAndScale();
  Recalculate();
  // 1352 came while the loop ran: the window goes now.
  if (close_pending_) Release();
}

void TWW_Zigzag::SpeedButton4Click() {
  // Without a registered function the button does nothing.
  if (const auto& show = pendrel::TurningPointStatistics().ShowZigzagStatistic) show(*this);
}

// ---- standard ratios

void TWW_Zigzag::FillStandardRatios() {
  // Adding, checking and tagging an item each emit itemChanged, whose handler would switch ratios
  // and repaint for a list still being built.
  const QSignalBlocker block(CheckListBox1);
  CheckListBox1->clear();
  for (const pendrel::TStandardRatioEntry& e : pendrel::StandardRatioEntries()) {
    CheckListBox1->AddItem(e.Text);
    const int i = CheckListBox1->count() - 1;
    CheckListBox1->SetChecked(i, true);
    // The slot is kept with the row because the two numbers need not agree; enabling and deleting
    // go by the slot.
    CheckListBox1->item(i)->setData(Qt::UserRole, static_cast<uint>(e.Slot));
  }
}

void TWW_Zigzag::BitBtn4Click() {
  // A value that was not taken up leaves the list and the pictures alone.
  if (!pendrel::AddStandardRatio(NumInp3->Value())) return;
  FillStandardRatios();
  PaintBox1->update();
  RepaintChart();
}

void TWW_Zigzag::SpeedButton3Click() {
  const QListWidgetItem* item = CheckListBox1->currentItem();
  if (item == nullptr) return;
  // The slot is read before FillStandardRatios clears the list, which deletes the item.
  pendrel::FreeStandardRatio(item->data(Qt::UserRole).toUInt());
  FillStandardRatios();
  PaintBox1->update();
  RepaintChart();
}

// ---- bands

void TWW_Zigzag::FillBandList() {
  // Rebuilds the list so that row and index in Model.Bands agree, which deleting and the chart's
  // selection rely on. Signals are blocked so that the clearing does not repaint the chart; the
  // callers do that once afterwards. Without a table the list stays empty even if there are bands,
  // as their captions need one.
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  if (pendrel::TFindDynamic* table = Table())
    for (const pendrel::TLine_Type& band : Model.Bands)
      ListBox1->addItem(Qt8(band.Caption(*table)));
}

void TWW_Zigzag::SpeedButton1Click() {
  const int row = ListBox1->currentRow();
  // The row is -1 when nothing is selected.
  if (row < 0 || row >= static_cast<int>(Model.Bands.size())) return;
  Model.Bands.erase(Model.Bands.begin() + row);
  FillBandList();
  PaintBox1->update();
  RepaintChart();
}

void TWW_Zigzag::SpeedButton2Click() {
  Model.Bands.clear();
  FillBandList();
  PaintBox1->update();
  RepaintChart();
}

// ---- the distribution box's mouse

void TWW_Zigzag::PaintBox1MouseDown(Qt::MouseButtons, int x, int y) {
  if (!Mouse.DistributionReady) return;
  // Start and current point begin equal, which the move handler takes as no frame drawn yet.
  Mouse.DragStartX = Mouse.DragCurrentX = x;
  Mouse.DragStartY = Mouse.DragCurrentY = y;
}

void TWW_Zigzag::PaintBox1MouseMove(Qt::MouseButtons buttons, int x, int y) {
  if (!Mouse.DistributionReady || Table() == nullptr) return;
  // A range without width has no value per pixel, so the read-out is emptied.
  if (Model.RatioMin < Model.RatioMax)
    Panel3->setText(
        Qt8(Model.Hover(pendrel::ScaleValueAtX(Model, Mouse.ScaleRect, x), Table()->History())));
  else
    Panel3->clear();
  const bool held = buttons != Qt::NoButton;
  // Draws straight onto the finished picture, so following the mouse needs no new distribution.
  PaintBox1->DrawOnPicture([&](platform::TCanvas& canvas) {
    pendrel::DrawCrossCursor(Mouse.CrossMarker, x, held, Mouse.ScaleRect, canvas);
    if (Mouse.DragStartX == pendrel::kNoDrag) return;
    // The focus rectangle, inverted: drawn again where it was it vanishes.
    canvas.pen =
        platform::TPen{platform::clWhite, 1, platform::PenStyle::Dot, platform::PenMode::Xor};
    canvas.brush.style = platform::BrushStyle::Clear;
    // None stands while the pointer has not left the press point.
    const auto frame = [&] {
      if (Mouse.DragCurrentX == Mouse.DragStartX && Mouse.DragCurrentY == Mouse.DragStartY) return;
      // The corners are sorted so that dragging works in every direction. From a press at (50, 40)
      // to (30, 60) the call gets 30, 40, 51 and 61.
      canvas.Rectangle(std::min(Mouse.DragStartX, Mouse.DragCurrentX),
                       std::min(Mouse.DragStartY, Mouse.DragCurrentY),
                       std::max(Mouse.DragStartX, Mouse.DragCurrentX) + 1,
                       std::max(Mouse.DragStartY, Mouse.DragCurrentY) + 1);
    };
    // The first call removes the frame at the old position, the one after the new coordinates
    // draws it at the new. The order matters, since the old frame can be erased only with the old
    // coordinates.
    frame();
    // A move with no button held while a drag is still open means the release did not arrive here;
    // the frame is gone by now and the drag ends without a band.
    if (!held) {
      Mouse.DragStartX = pendrel::kNoDrag;
      return;
    }
    Mouse.DragCurrentX = x;
    Mouse.DragCurrentY = y;
    frame();
  });
  FlickerFreePaintBox1->update();
  if (CheckBox7->isChecked()) RepaintChart();
}

// A horizontal move of at least 3 pixels makes a band: from a press at 100, a release at 103 or 97
// does, one at 102 counts as a click. The height of the move plays no part. The drag ends either
// way.
void TWW_Zigzag::PaintBox1MouseUp(Qt::MouseButtons, int x, int) {
  if (!Mouse.DistributionReady) return;
  if (Mouse.DragStartX != pendrel::kNoDrag && std::abs(x - Mouse.DragStartX) >= 3)
    Model.MakeBand(pendrel::ScaleValueAtX(Model, Mouse.ScaleRect, Mouse.DragStartX),
                   pendrel::ScaleValueAtX(Model, Mouse.ScaleRect, x));
  Mouse.DragStartX = pendrel::kNoDrag;
  FillBandList();
  PaintBox1->update();
  RepaintChart();
}

// ---- the model window and the side column

pendrel::TAnalyzerChartView TWW_Zigzag::ChartView() const {
  pendrel::TAnalyzerChartView v;
  const TModelWindowLinks& l = Links();
  v.Table = l.BarTable;
  if (l.ViewFirstSlot != nullptr) v.FirstSlot = *l.ViewFirstSlot;
  if (l.ViewLastSlot != nullptr) v.LastSlot = *l.ViewLastSlot;
  if (l.ViewFirstIndex != nullptr) v.FirstIndex = *l.ViewFirstIndex;
  if (l.ViewLastIndex != nullptr) v.LastIndex = *l.ViewLastIndex;
  if (l.ViewFirstMoment != nullptr) v.FirstMoment = *l.ViewFirstMoment;
  if (l.ViewLastMoment != nullptr) v.LastMoment = *l.ViewLastMoment;
  v.HeightText = platform::FromQt(Label2->text());
  v.SelectedBand = ListBox1->currentRow();
  v.WindowVisible = isVisible();
  return v;
}

void TWW_Zigzag::CreateServePanel() {
  // The base makes the panel, so it has to go first; the button can be set only on a panel that
  // exists.
  TPredictorForm::CreateServePanel();
  // Down until the main window puts it up and hides it.
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(true);
}

void TWW_Zigzag::DrawProjection(platform::TCanvas& canvas, const TRect& panel, const TRect&, bool,
                                bool) {
  pendrel::DrawAnalyzerProjection(Model, ChartView(), canvas, panel);
}

// While "Sum" runs the message is accepted but not followed, because HeightFromScale would replace
// the height the loop is working with.
bool TWW_Zigzag::ModelWindowMessage(std::intptr_t, std::intptr_t) {
  // Every code, the close-all request among them: the analyzer stays and
  // follows the LBC when asked to.
  if (!summing_ && CheckBox9->isChecked()) HeightFromScale();
  return true;
}

// The recalculate message is answered as handled even during "Sum", where it is dropped; the loop
// ends with a computation of its own.
bool TWW_Zigzag::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kTurningPointsRecalculateMessage) {
    if (!summing_) HeightFromScale();
    return true;
  }
  // Passing this on during the loop could free the window under it, so only the wish is noted. The
  // next serve call then stops the loop, and the window is released at its end. At other times the
  // base handles the message.
  if (message == kModelDataInvalidMessage && summing_) {
    close_pending_ = true;
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

// Needs the price history, so without a table the model's price range stays unchanged.
void TWW_Zigzag::PrepareSideColumn() {
  if (pendrel::TFindDynamic* table = Table()) Model.ExtendPriceRange(table->History());
}

std::int32_t TWW_Zigzag::SideColumnWidth(platform::TCanvas& canvas, const TRect& chart) {
  return pendrel::ProfileWidth(Model, canvas, chart);
}

// The chart view is gathered anew for each drawing, so the strip matches the part of the chart in
// view at that moment.
void TWW_Zigzag::DrawSideColumn(platform::TCanvas& canvas, const TRect& column, const TRect& plot,
                                std::int32_t column_number, bool bar_view) {
  pendrel::DrawProfileStrip(Model, ChartView(), canvas, column, bar_view, column_number, plot);
}
