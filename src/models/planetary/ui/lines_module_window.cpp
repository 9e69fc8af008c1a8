/*
 * Runs the window that searches for planetary lines through price points picked by the user. A
 * click on the first page becomes an entry in ActivePoints, the search on the second page reads
 * those points and fills Results, and the checked lines are drawn on the window's own chart and,
 * through DrawProjection, on the main one. NatalLines is a separate set, built straight from the
 * controls of the third page. Both chart pages share one View in bars, which ViewChanged turns
 * into moments. List rows double as indices into these vectors, so a list and its vector have to
 * change together.
 */
#include "models/planetary/ui/lines_module_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRubberBand>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "astro_events/ui/object_set_dialog.h"
#include "foundation/chart/name_tables.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "models/planetary/line_tables.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/field_ranges.h"
#include "price/series/temp_array.h"
#include "price/ui/filtered_wave.h"
#include "price/ui/price_chart.h"
#include "shell/shell_entry_points.h"

namespace platform = pendrel::platform;
using pendrel::TLinesViewCommand;
using pendrel::TRect;

namespace pendrel {

// Mouse tracking makes move events arrive with no button held, which the status bar readout in
// ChartMouseMove needs. WA_OpaquePaintEvent tells Qt not to clear the background, so whatever is
// set as OnPaint has to cover the whole box itself; the paint methods below therefore begin by
// filling it with white.
TLinesChartBox::TLinesChartBox(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLinesChartBox::paintEvent(QPaintEvent*) {
  platform::TCanvas canvas(this);
  if (OnPaint) OnPaint(canvas, TRect{0, 0, width(), height()});
}

void TLinesChartBox::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown)
    OnMouseDown(event->button(), static_cast<int>(event->position().x()),
                static_cast<int>(event->position().y()));
}

// A move carries no button of its own, so NoButton is passed on. The button that began a drag is
// remembered in DragButton by ChartMouseDown.
void TLinesChartBox::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove)
    OnMouseMove(Qt::NoButton, static_cast<int>(event->position().x()),
                static_cast<int>(event->position().y()));
}

void TLinesChartBox::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp)
    OnMouseUp(event->button(), static_cast<int>(event->position().x()),
              static_cast<int>(event->position().y()));
}

// Splits a box into price panel, time axis and price axis by fractions on a 1 to 100 scale: the
// prices take columns 15 to 98 and rows 3 to 78, the price axis lies to their left and the time
// axis below. Painting and mouse handling both derive the panel from here, so a changed number
// moves the drawing and the hit testing together.
TLinesChartAreas LinesChartAreas(const TRect& box) {
  const auto part = [&box](int left, int top, int right, int bottom) {
    TRect r;
    MapRect(TRect{1, 1, 100, 100}, TRect{left, top, right, bottom}, box, r);
    return r;
  };
  return TLinesChartAreas{part(15, 3, 98, 78), part(15, 78, 98, 100), part(1, 3, 15, 78)};
}

// Draws a dotted line at each axis tick. The bottom edge is passed first because pixel rows grow
// downwards while prices grow upwards. Ticks can fall outside the range from low to high, and
// those are skipped so that no line leaves the panel.
void DrawLinesValueGrid(platform::TCanvas& canvas, const TRect& panel, double low, double high) {
  canvas.pen = platform::TPen{platform::clSilver, 1, platform::PenStyle::Dot};
  for (double v : AxisTicks(low, high).values) {
    const int y = ValueToPixel(panel.Bottom, panel.Top, low, high, v);
    if (y < panel.Top || y > panel.Bottom) continue;
    canvas.MoveTo(panel.Left, y);
    canvas.LineTo(panel.Right, y);
  }
}

// Creates the five view buttons in the fixed order of kViews: whole, expand, narrow, right, left.
// The names are matched to them by position only, so a caller has to list its object names, and
// read the returned array, in that same order.
std::array<QToolButton*, 5> AddLinesViewButtons(QWidget* parent, QBoxLayout* row,
                                                const std::array<const char*, 5>& names,
                                                std::function<void(TLinesViewCommand)> command) {
  struct View {
    const char* text;
    const char* hint;
    TLinesViewCommand command;
  };
  static constexpr View kViews[] = {{"All", "Whole history", TLinesViewCommand::kWhole},
                                    {"<>", "Expand", TLinesViewCommand::kExpand},
                                    {"><", "Narrow", TLinesViewCommand::kNarrow},
                                    {">>", "Shift right", TLinesViewCommand::kShiftRight},
                                    {"<<", "Shift left", TLinesViewCommand::kShiftLeft}};
  std::array<QToolButton*, 5> buttons{};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    QToolButton* b = NewSpeedButton(parent, names[i], kViews[i].text);
    b->setToolTip(kViews[i].hint);
    row->addWidget(b);
    // The command is captured by value, so the callback outlives this call. With the parent as
    // context object, Qt drops the connection when the parent goes.
    QObject::connect(b, &QToolButton::clicked, parent,
                     [command, c = kViews[i].command] { command(c); });
    buttons[i] = b;
  }
  return buttons;
}

// Kind 0 gives a blue triangle pointing down, 1 a red one pointing up, 2 both, and any other
// number a plain white icon. For kind 2 the triangles are shifted by three pixels each way: red
// spans columns 0 to 8 and blue 6 to 14, so blue, drawn last, covers the overlap.
QIcon LinesKindIcon(int kind) {
  QPixmap pixmap(14, 14);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const auto triangle = [&p](bool up, QColor color, int dx) {
    const QPolygon t = up ? QPolygon({QPoint(3 + dx, 11), QPoint(7 + dx, 3), QPoint(11 + dx, 11)})
                          : QPolygon({QPoint(3 + dx, 3), QPoint(7 + dx, 11), QPoint(11 + dx, 3)});
    p.setBrush(color);
    p.setPen(color);
    p.drawPolygon(t);
  };
  if (kind == 0) triangle(false, Qt::blue, 0);
  if (kind == 1) triangle(true, Qt::red, 0);
  if (kind == 2) {
    triangle(true, Qt::red, -3);
    triangle(false, Qt::blue, 3);
  }
  return QIcon(pixmap);
}

void RegisterLinesModuleWindow() {
  RegisterWindowClass(kLinesModuleClassName,
                      [](QWidget* parent) { return new TMM_Lines_Tit(parent); });
}

}  // namespace pendrel

namespace {

constexpr int kTimerMs = 300;
constexpr char kStartText[] = " planetary lines being analyzed...";
constexpr char kNotFoundText[] =
    "Can not find planary lines that hit Active Points. Recommend to increase the \"Accuracy\" "
    "parameter or decrease the \"Min Hits\" and repeat optimization!";
constexpr platform::TColor kGrey = 0x808080;

QToolButton* Tool(QWidget* parent, const char* name, const char* text, const char* hint = "") {
  QToolButton* b = pendrel::NewSpeedButton(parent, name, text);
  b->setToolTip(hint);
  return b;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text, bool checked,
                 const char* hint = "") {
  QCheckBox* c = pendrel::NewNamedCheck(parent, name, text);
  c->setChecked(checked);
  c->setToolTip(hint);
  return c;
}

// Makes a percentage field with two decimals and an upper limit of 100. The value stays in percent
// here; SearchOptions and PaintStep2 divide it by 100 where they use it.
TNumInp* Accuracy(QWidget* parent, const char* name, double value) {
  auto* n = new TNumInp(parent);
  n->setObjectName(name);
  n->SetDatatype(TNumDataType::dtDouble);
  n->SetDecimals(2);
  n->SetMax(100);
  n->SetValue(value);
  return n;
}

std::string TrimmedName(int object) {
  return pendrel::TrimRightShort(pendrel::ObjectNames()[static_cast<std::size_t>(object)]);
}

}  // namespace

// ---- construction

TMM_Lines_Tit::TMM_Lines_Tit(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("MM_Lines_Tit");
  setWindowTitle("Planetary Lines");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(760, 560);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(2);
  // The root layout has to exist by now, because BuildTopBar fetches it through layout() and casts
  // it to QVBoxLayout.
  BuildTopBar();
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  root->addWidget(PageControl1, 1);
  auto* step1 = new QWidget;
  auto* step2 = new QWidget;
  auto* natal = new QWidget;
  // The tab order matters: loading a project switches to index 1, the page with the results.
  PageControl1->addTab(step1, "Step 1: Create Active Points List");
  PageControl1->addTab(step2, "Step 2 : Find the Best Lines");
  PageControl1->addTab(natal, "Natal Planetary Lines");
  BuildStep1Page(step1);
  BuildStep2Page(step2);
  BuildNatalPage(natal);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  root->addWidget(StatusBar1);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTimerMs);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  // BitBtn8 is created without a caption in BuildStep2Page, so this can only come after the pages
  // are built.
  BitBtn8->setText(platform::ToQt(pendrel::HarmonicsCaption(Harmonics)));
}

TMM_Lines_Tit::~TMM_Lines_Tit() {
  // The base's destructor repaints the main chart: nothing is drawn from
  // here on.
  Results.clear();
  NatalLines.clear();
}

void TMM_Lines_Tit::BuildTopBar() {
  auto* bar = new QHBoxLayout;
  static_cast<QVBoxLayout*>(layout())->addLayout(bar);
  SpeedButton17 = Tool(this, "SpeedButton17", "Open", "Open project");
  SpeedButton18 = Tool(this, "SpeedButton18", "Save", "Save project");
  auto* label = new QLabel("Transparency", this);
  TrackBar1 = new QSlider(Qt::Horizontal, this);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setRange(10, 255);
  TrackBar1->setValue(10);
  CheckBox11 = Check(this, "CheckBox11", "Header", false);
  for (QWidget* w :
       std::initializer_list<QWidget*>{SpeedButton17, SpeedButton18, label, TrackBar1, CheckBox11})
    bar->addWidget(w);
  bar->addStretch(1);
  connect(SpeedButton17, &QToolButton::clicked, this, [this] { SpeedButton17Click(); });
  connect(SpeedButton18, &QToolButton::clicked, this, [this] { SpeedButton18Click(); });
  // The slider got its starting value before this connection, so the opacity is first touched when
  // the user moves it. Qt takes opacity as 0 to 1, hence the division by 255.
  connect(TrackBar1, &QSlider::valueChanged, this,
          [this](int position) { setWindowOpacity(pendrel::TransparencyAlpha(position) / 255.0); });
  connect(CheckBox11, &QCheckBox::clicked, this, [this] { RepaintMainChart(); });
}

void TMM_Lines_Tit::BuildStep1Page(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* tools = new QHBoxLayout;
  SpeedButton1 = Tool(page, "SpeedButton1", "Moment", "Choose a moment");
  SpeedButton15 = Tool(page, "SpeedButton15", "Pick", "Pick active points");
  SpeedButton2 = Tool(page, "SpeedButton2", "Zoom", "Zoom");
  // A button group is exclusive by default, so just one of the three mouse modes is on at a time.
  // ChartMouseUp reads the checked button to decide what a click or drag means.
  auto* group = new QButtonGroup(page);
  for (QToolButton* b : {SpeedButton1, SpeedButton15, SpeedButton2}) {
    b->setCheckable(true);
    group->addButton(b);
    tools->addWidget(b);
  }
  SpeedButton15->setChecked(true);
  const auto step1_views = pendrel::AddLinesViewButtons(
      page, tools,
      {"SpeedButton3", "SpeedButton4", "SpeedButton12", "SpeedButton13", "SpeedButton14"},
      [this](TLinesViewCommand c) { ViewCommand(c); });
  SpeedButton3 = step1_views[0];
  SpeedButton4 = step1_views[1];
  SpeedButton12 = step1_views[2];
  SpeedButton13 = step1_views[3];
  SpeedButton14 = step1_views[4];
  tools->addStretch(1);
  grid->addLayout(tools, 0, 0);
  FPaintBox1 = new pendrel::TLinesChartBox(page);
  FPaintBox1->setObjectName("FPaintBox1");
  // The chart box knows nothing of this window; it only calls these functions. The first argument
  // of the mouse handlers is the page number, by which both pages share one set of handlers.
  FPaintBox1->OnPaint = [this](platform::TCanvas& c, const TRect& box) { PaintStep1(c, box); };
  FPaintBox1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { ChartMouseDown(1, b, x, y); };
  FPaintBox1->OnMouseMove = [this](Qt::MouseButton, int x, int y) { ChartMouseMove(1, x, y); };
  FPaintBox1->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { ChartMouseUp(1, b, x, y); };
  grid->addWidget(FPaintBox1, 1, 0, 4, 1);
  grid->setColumnStretch(0, 1);

  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel("Starting Point", page));
  ListBox1A = new QListWidget(page);
  ListBox1A->setObjectName("ListBox1A");
  ComboBox10 = pendrel::NewNamedCombo(page, "ComboBox10", {"Open", "High", "Low", "Close"});
  side->addWidget(ListBox1A, 1);
  side->addWidget(ComboBox10);
  side->addWidget(new QLabel("Active Points", page));
  ListBox1 = new QListWidget(page);
  ListBox1->setObjectName("ListBox1");
  side->addWidget(ListBox1, 2);
  auto* buttons = new QHBoxLayout;
  BitBtn4 = pendrel::NewNamedButton(page, "BitBtn4", "Delete");
  BitBtn3 = pendrel::NewNamedButton(page, "BitBtn3", "Clear");
  buttons->addWidget(BitBtn4);
  buttons->addWidget(BitBtn3);
  side->addLayout(buttons);
  // The turning-point extraction: laid out, never shown.
  TurningPointsPanel = new QWidget(page);
  TurningPointsPanel->setObjectName("TurningPointsPanel");
  auto* tp = new QVBoxLayout(TurningPointsPanel);
  ExtractButton =
      pendrel::NewNamedButton(TurningPointsPanel, "ExtractButton", "Extract Turning Points (TP)");
  TurningPointsRange =
      pendrel::NewNamedCombo(TurningPointsPanel, "TurningPointsRange",
                             {"TP on Selected interval", "TP for ALL price history"});
  TurningPointsKinds = pendrel::NewNamedCombo(
      TurningPointsPanel, "TurningPointsKinds",
      {"All Turning Points", "Top Turning Points Only", "Bottom Turning Points Only"});
  tp->addWidget(ExtractButton);
  tp->addWidget(TurningPointsRange);
  tp->addWidget(TurningPointsKinds);
  TurningPointsPanel->hide();
  side->addWidget(TurningPointsPanel);
  grid->addLayout(side, 0, 1, 5, 1);

  // Both signals report only what the user does, so filling the list and setting the rows in
  // showEvent does not come through here. Moving through ListBox1A with the keyboard does not
  // either, which is why BitBtn2Click calls UpdateStartPoint again before a search.
  connect(ListBox1A, &QListWidget::itemClicked, this, [this] { UpdateStartPoint(); });
  connect(ComboBox10, &QComboBox::activated, this, [this] { UpdateStartPoint(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { FPaintBox1->update(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(ExtractButton, &QPushButton::clicked, this, [this] { ExtractTurningPointsClick(); });
}

void TMM_Lines_Tit::BuildStep2Page(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* options = new QVBoxLayout;
  ComboBox2 =
      pendrel::NewNamedCombo(page, "ComboBox2", {"Whole Time Interval", "Selected Interval"});
  BitBtn2 = pendrel::NewNamedButton(page, "BitBtn2", "Find The Best Lines");
  auto* hits = new QHBoxLayout;
  hits->addWidget(new QLabel("Min Hits", page));
  SpinEdit2 = pendrel::NamedSpin(page, "SpinEdit2", 1, 100, 2);
  hits->addWidget(SpinEdit2);
  CheckBox2 = Check(page, "CheckBox2", "Geo", true);
  CheckBox5 = Check(page, "CheckBox5", "Helio", true);
  CheckBox9 = Check(page, "CheckBox9", "Declin.", false, "Declination");
  CheckBox10 = Check(page, "CheckBox10", "Sidereal", false, "Declination");
  CheckBox6 = Check(page, "CheckBox6", "Trans/Trans", true);
  CheckBox7 = Check(page, "CheckBox7", "Nat.", false, "Use Natal Planetary Lines");
  CheckBox8 = Check(page, "CheckBox8", "Subharmonics", true, "Use Subharmonics");
  BitBtn8 = pendrel::NewNamedButton(page, "BitBtn8", "");
  options->addWidget(ComboBox2);
  options->addWidget(BitBtn2);
  options->addLayout(hits);
  auto* kinds = new QGridLayout;
  kinds->addWidget(CheckBox2, 0, 0);
  kinds->addWidget(CheckBox5, 0, 1);
  kinds->addWidget(CheckBox9, 1, 0);
  kinds->addWidget(CheckBox10, 1, 1);
  kinds->addWidget(CheckBox6, 2, 0);
  kinds->addWidget(CheckBox7, 2, 1);
  options->addLayout(kinds);
  options->addWidget(CheckBox8);
  options->addWidget(BitBtn8);

  PageControl2 = new QTabWidget(page);
  PageControl2->setObjectName("PageControl2");
  auto* transit = new QWidget;
  auto* natal = new QWidget;
  PageControl2->addTab(transit, "Transit/Transit");
  PageControl2->addTab(natal, "Natal Lines");
  auto* t = new QVBoxLayout(transit);
  auto* ta = new QHBoxLayout;
  ta->addWidget(new QLabel("Accuracy", transit));
  NumInp1 = Accuracy(transit, "NumInp1", 0.2);
  ta->addWidget(NumInp1);
  ta->addWidget(new QLabel("%", transit));
  t->addLayout(ta);
  BitBtnObj = pendrel::NewNamedButton(transit, "BitBtnObj", "");
  BitBtn5 = pendrel::NewNamedButton(transit, "BitBtn5", "OK");
  Panel3 = new QLabel(transit);
  Panel3->setObjectName("Panel3");
  t->addWidget(BitBtnObj);
  t->addWidget(BitBtn5);
  t->addWidget(Panel3);
  auto* n = new QVBoxLayout(natal);
  auto* na = new QHBoxLayout;
  na->addWidget(new QLabel("Accuracy", natal));
  NumInp2 = Accuracy(natal, "NumInp2", 1.0);
  na->addWidget(NumInp2);
  na->addWidget(new QLabel("%", natal));
  n->addLayout(na);
  BitBtn7 = pendrel::NewNamedButton(natal, "BitBtn7", "");
  BitBtn6 = pendrel::NewNamedButton(natal, "BitBtn6", "OK");
  n->addWidget(BitBtn7);
  n->addWidget(BitBtn6);
  options->addWidget(PageControl2);

  Panel5 = new QWidget(page);
  Panel5->setObjectName("Panel5");
  auto* progress = new QVBoxLayout(Panel5);
  Gauge1 = new QProgressBar(Panel5);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  Label10 = new QLabel(Panel5);
  Label10->setObjectName("Label10");
  BitBtn9 = pendrel::NewNamedButton(Panel5, "BitBtn9", "Break");
  progress->addWidget(Gauge1);
  progress->addWidget(Label10);
  progress->addWidget(BitBtn9);
  Panel5->hide();
  options->addWidget(Panel5);

  ComboBox3 =
      pendrel::NewNamedCombo(page, "ComboBox3", {"Draw Active Line Only", "Draw Subharmonics"});
  CheckBox3 = Check(page, "CheckBox3", "Preview", true);
  CheckBox1 = Check(page, "CheckBox1", "Active Points", true);
  auto* list_tools = new QHBoxLayout;
  SpeedButton16 = Tool(page, "SpeedButton16", "Unchecked");
  SpeedButton19 = Tool(page, "SpeedButton19", "Clear");
  SpeedButton20 = Tool(page, "SpeedButton20", "Color", "Planetary Line Color");
  for (QToolButton* b : {SpeedButton16, SpeedButton19, SpeedButton20}) list_tools->addWidget(b);
  CheckListBox1 = new TCheckListBox(page);
  CheckListBox1->setObjectName("CheckListBox1");
  CheckListBox1->setFont(QFont(platform::kGlyphFontName, 8));
  options->addWidget(ComboBox3);
  options->addWidget(CheckBox3);
  options->addWidget(CheckBox1);
  options->addLayout(list_tools);
  options->addWidget(CheckListBox1, 1);
  grid->addLayout(options, 0, 0, 3, 1);

  auto* tools = new QHBoxLayout;
  SpeedButton5 = Tool(page, "SpeedButton5", "Moment", "Choose a moment");
  SpeedButton6 = Tool(page, "SpeedButton6", "Zoom", "Zoom");
  auto* group = new QButtonGroup(page);
  // The second page has no mode for picking points: its group holds only the moment and zoom
  // modes.
  for (QToolButton* b : {SpeedButton5, SpeedButton6}) {
    b->setCheckable(true);
    group->addButton(b);
    tools->addWidget(b);
  }
  SpeedButton6->setChecked(true);
  // The object names are not in numerical order: SpeedButton8 is the whole view and SpeedButton7
  // expands, following the order of AddLinesViewButtons.
  const auto step2_views = pendrel::AddLinesViewButtons(
      page, tools,
      {"SpeedButton8", "SpeedButton7", "SpeedButton9", "SpeedButton10", "SpeedButton11"},
      [this](TLinesViewCommand c) { ViewCommand(c); });
  SpeedButton8 = step2_views[0];
  SpeedButton7 = step2_views[1];
  SpeedButton9 = step2_views[2];
  SpeedButton10 = step2_views[3];
  SpeedButton11 = step2_views[4];
  tools->addStretch(1);
  grid->addLayout(tools, 0, 1);
  PaintBox2 = new pendrel::TLinesChartBox(page);
  PaintBox2->setObjectName("PaintBox2");
  PaintBox2->OnPaint = [this](platform::TCanvas& c, const TRect& box) { PaintStep2(c, box); };
  PaintBox2->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { ChartMouseDown(2, b, x, y); };
  PaintBox2->OnMouseMove = [this](Qt::MouseButton, int x, int y) { ChartMouseMove(2, x, y); };
  PaintBox2->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { ChartMouseUp(2, b, x, y); };
  PaintBox1 = new pendrel::TLinesChartBox(page);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setFixedHeight(14);
  PaintBox1->setCursor(Qt::ArrowCursor);
  PaintBox1->OnPaint = [this](platform::TCanvas& c, const TRect& box) { PaintStrip(c, box); };
  grid->addWidget(PaintBox2, 1, 1);
  grid->addWidget(PaintBox1, 2, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);

  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtnObj, &QPushButton::clicked, this, [this] { BitBtnObjClick(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  // The OK buttons only repaint. The accuracy fields are read afresh by PaintStep2, which sizes
  // the point marks from them, and by SearchOptions when a search starts.
  for (QPushButton* ok : {BitBtn5, BitBtn6})
    connect(ok, &QPushButton::clicked, this, [this] { PaintBox2->update(); });
  // The click only sets a flag. It can arrive during a search because the search callbacks serve
  // the event queue, and the Step callback then returns false to stop the run.
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BreakFlag = true; });
  // The open tab decides which of the two accuracies sizes the point marks, so changing tabs needs
  // a repaint.
  connect(PageControl2, &QTabWidget::currentChanged, this, [this] { PaintBox2->update(); });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] {
    PaintBox2->update();
    RepaintMainChart();
  });
  for (QCheckBox* c : {CheckBox3, CheckBox1})
    connect(c, &QCheckBox::clicked, this, [this] { PaintBox2->update(); });
  connect(SpeedButton16, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
  connect(SpeedButton19, &QToolButton::clicked, this, [this] { SpeedButton19Click(); });
  connect(SpeedButton20, &QToolButton::clicked, this, [this] { ColorOfSelectedLine(); });
  connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] { ColorOfSelectedLine(); });
  connect(CheckListBox1, &QListWidget::currentRowChanged, this,
          [this] { SelectedResultChanged(); });
  // itemChanged fires for a new text colour or icon as well as for a check mark. Code that
  // rewrites rows in bulk blocks the list's signals so that it does not ask for a main chart
  // repaint per row.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
    PaintBox2->update();
    RepaintMainChart();
  });
}

void TMM_Lines_Tit::BuildNatalPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  PaintBox3 = new pendrel::TLinesChartBox(page);
  PaintBox3->setObjectName("PaintBox3");
  PaintBox3->setCursor(Qt::ArrowCursor);
  PaintBox3->OnPaint = [this](platform::TCanvas& c, const TRect& box) { PaintNatal(c, box); };
  grid->addWidget(PaintBox3, 0, 0, 5, 1);
  grid->setColumnStretch(0, 1);
  CheckBox4 = Check(page, "CheckBox4", "Use", false);
  CheckListBox2 = new TCheckListBox(page);
  CheckListBox2->setObjectName("CheckListBox2");
  // Row o stands for object o, and RebuildNatalLines pushes its lines in the same order; the
  // drawing code relies on this when it uses one index for both. The row's text has the colour its
  // line will be drawn in. The first ten objects, 0 to 9, start checked.
  for (int o = 0; o < pendrel::kChartObjects; ++o) {
    CheckListBox2->AddItem(TrimmedName(o));
    CheckListBox2->item(o)->setForeground(platform::ToQColor(pendrel::ObjectColor(o)));
    CheckListBox2->SetChecked(o, o <= 9);
  }
  QStringList scales;
  for (int i = 0; i < 8; ++i) {
    const double s = pendrel::NatalScale(i);
    // The first three scales are printed with 3, 2 and 1 decimals, as 3 - i gives, and the later
    // ones are rounded to whole numbers. Entry 3 is then replaced by a fixed text.
    scales << (i < 3 ? QString("1 deg = %1 $").arg(s, 0, 'f', 3 - i)
                     : QString("1 deg = %1$").arg(static_cast<qint64>(std::llround(s))));
  }
  scales[3] = "1 deg = 1 $";
  ComboBox1 = pendrel::NewNamedCombo(page, "ComboBox1", scales);
  ComboBox1->setCurrentIndex(3);
  auto* multiply = new QHBoxLayout;
  multiply->addWidget(new QLabel("Multiply", page));
  SpinEdit3 = pendrel::NamedSpin(page, "SpinEdit3", 1, 1000000, 1);
  multiply->addWidget(SpinEdit3);
  grid->addWidget(CheckBox4, 0, 1);
  grid->addWidget(CheckListBox2, 1, 1);
  grid->addWidget(ComboBox1, 2, 1);
  grid->addLayout(multiply, 3, 1);
  grid->setRowStretch(1, 1);
  connect(CheckBox4, &QCheckBox::clicked, this, [this] {
    PaintBox3->update();
    RepaintMainChart();
  });
  // Until the first show the handler does nothing; showEvent builds the lines once all its
  // controls are set.
  connect(CheckListBox2, &QListWidget::itemChanged, this, [this] {
    if (shown_once_) RebuildNatalLines();
  });
  connect(ComboBox1, &QComboBox::activated, this, [this] { RebuildNatalLines(); });
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { RebuildNatalLines(); });
}

// ---- the model-window protocol

void TMM_Lines_Tit::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
  // Bars count from 1, so this is the whole history. ViewChanged must follow, since it derives the
  // moments that the charts draw by.
  View = pendrel::TLinesView{1, MaxBar()};
  ViewChanged();
  if (pendrel::TFindDynamic* table = Table()) {
    // The full price range matches the full view for the time being. ComputeViewRange replaces it
    // with the range of the visible part at each paint.
    ViewLow = table->History().FieldMin[pendrel::kClose];
    ViewHigh = table->History().FieldMax[pendrel::kClose];
  }
}

void TMM_Lines_Tit::CreateServePanel() {
  TPredictorForm::CreateServePanel();
}

// This count is the scale of View and of the bar numbers in ActivePoints and StartPoint. The rows
// of ListBox1A and the zigzag wave count the bars of the history instead, and StartPointOfBar and
// ExtractTurningPoints bring those over to points.
std::int32_t TMM_Lines_Tit::MaxBar() const {
  return pendrel::DynamicBarCount();
}

void TMM_Lines_Tit::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  // A window can be shown more than once, for instance after being hidden. Filling the lists again
  // would reset the user's choices, so it is done on the first show only.
  if (shown_once_) return;
  shown_once_ = true;
  ShowObjectSets();
  ListBox1A->clear();
  // This entry takes row 0, which makes row n of the list stand for bar n of the history.
  // UpdateStartPoint depends on that and passes the row on unchanged.
  ListBox1A->addItem("Real Position");
  if (pendrel::TFindDynamic* table = Table()) {
    const pendrel::TTime_Set& history = table->History();
    for (std::int32_t i = 1; i <= history.BarCount(); ++i) {
      std::string text;
      history.TimeToText(1, false, history.Bar(i)->Moment, false, true, false, text);
      ListBox1A->addItem(platform::ToQt(text));
    }
  }
  ListBox1A->setCurrentRow(0);
  ComboBox10->setCurrentIndex(0);
  ComboBox1->setCurrentIndex(3);
  ComboBox2->setCurrentIndex(0);
  ComboBox3->setCurrentIndex(0);
  // Setting ComboBox1 from code does not emit activated, so the natal lines have to be built by an
  // explicit call.
  RebuildNatalLines();
}

// While a search runs its loop is still on the stack inside BitBtn2Click, so a close by the user
// is refused. Closing by message takes another way, through close_pending_ in UserMessage.
void TMM_Lines_Tit::closeEvent(QCloseEvent* event) {
  if (Running) {
    platform::MessageBox("You should break optimization!", "");
    event->ignore();
    return;
  }
  TPredictorForm::closeEvent(event);
}

// A closing message that comes during a search is answered at once but carried out later: the flag
// stops the search, and BitBtn2Click releases the window when the run has returned. Other messages
// go to the base class even during a search.
bool TMM_Lines_Tit::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // The search walks the window's lists: the window may go only after it.
  const bool closes =
      message == kModelDataInvalidMessage ||
      (message == kModelWindowMessage && arg1 == kCloseAllCode && DescendantState == 0);
  if (Running && closes) {
    close_pending_ = true;
    BreakFlag = true;
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

void TMM_Lines_Tit::RepaintMainChart() {
  platform::BroadcastUserMessage(kModelWindowMessage, kRepaintCode, 0);
}

void TMM_Lines_Tit::RepaintCharts() {
  FPaintBox1->update();
  PaintBox2->update();
  PaintBox1->update();
}

// Draws the checked lines on a chart whose visible slots and moments come through Links. It stays
// out while a search is filling Results, when the window is on its way out, and when the slot
// links are missing. The natal lines come only if CheckBox4 is on, and the captions only if
// CheckBox11 is.
void TMM_Lines_Tit::DrawProjection(platform::TCanvas& canvas, const TRect& rect, const TRect&, bool,
                                   bool bar_view) {
  pendrel::TFindDynamic* table = Table();
  if (Running || bar_view || table == nullptr || Tag == kModelWindowClosingTag) return;
  const TModelWindowLinks& links = Links();
  if (links.ViewFirstSlot == nullptr || links.ViewLastSlot == nullptr) return;
  pendrel::TTime_Set& history = table->History();
  // The visible price range is stored in the history itself, where ComputeViewRange also sets it
  // for this window's charts. It is therefore computed anew for the moments shown here before
  // anything is drawn.
  if (links.ViewFirstMoment != nullptr && links.ViewLastMoment != nullptr)
    pendrel::ComputeFieldRangesInTime(history, false, *links.ViewFirstMoment, *links.ViewLastMoment,
                                      *links.ViewLastMoment);
  const std::int32_t first = *links.ViewFirstSlot, last = *links.ViewLastSlot;
  const bool only_hit = ComboBox3->currentIndex() == 0;
  // Both limits are tested because the list and the vector are changed one after the other, and a
  // repaint must not index past the shorter one.
  for (int i = 0; i < CheckListBox1->count() && i < static_cast<int>(Results.size()); ++i) {
    if (!CheckListBox1->Checked(i)) continue;
    pendrel::TLineAbstract& line = *Results[static_cast<std::size_t>(i)];
    pendrel::TLineColors colors{line.Color, line.Color, pendrel::TLineColors::kNotDrawn, -1};
    line.DrawOnIntervalByKind(canvas, rect, 0, colors, first, last, only_hit);
  }
  if (CheckBox4->isChecked())
    for (std::size_t o = 0; o < NatalLines.size(); ++o) {
      if (!CheckListBox2->Checked(static_cast<int>(o))) continue;
      pendrel::TLineNatal& line = *NatalLines[o];
      pendrel::TLineColors colors{line.Color, line.Color, pendrel::TLineColors::kNotDrawn, -1};
      line.DrawOnInterval(canvas, rect, 0, colors, first, last);
    }
  if (!CheckBox11->isChecked()) return;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = platform::kGlyphFontName;
  canvas.font.size = 8;
  canvas.brush.style = platform::BrushStyle::Clear;
  // The captions are stacked from the top left corner in each line's colour. Only checked lines
  // move y down, so there are no gaps for unchecked ones.
  int y = rect.Top;
  for (int i = 0; i < CheckListBox1->count() && i < static_cast<int>(Results.size()); ++i) {
    if (!CheckListBox1->Checked(i)) continue;
    const pendrel::TLineAbstract& line = *Results[static_cast<std::size_t>(i)];
    const std::string caption = line.GetCaption();
    canvas.font.color = line.Color;
    canvas.TextOut(rect.Left, y, caption);
    y += canvas.TextHeight(caption);
  }
}

// ---- Step 1 controls

void TMM_Lines_Tit::Timer1Timer() {
  BitBtn2->setEnabled(!ActivePoints.empty());
  BitBtn4->setEnabled(ListBox1->currentRow() >= 0);
}

// Resets the start point first, so row 0, no selection or a bar without a result all leave it
// unset. A Bar of -1 is what DrawStartPoint and BitBtn2Click take to mean that there is none.
// ComboBox10 gives the price to start from, in the order open, high, low, close.
void TMM_Lines_Tit::UpdateStartPoint() {
  StartPoint = pendrel::TStartPoint{};
  pendrel::TFindDynamic* table = Table();
  const int row = ListBox1A->currentRow();
  if (table == nullptr || row < 1) {
    RepaintCharts();
    return;
  }
  if (const auto start = pendrel::StartPointOfBar(*table, row, ComboBox10->currentIndex()))
    StartPoint = *start;
  RepaintCharts();
}

// Gives the price in the history's own format for closing prices, then a dollar sign and the time
// of the bar. Without a table the text is empty. A price text longer than 63 characters would be
// cut by snprintf, not overflow the buffer.
std::string TMM_Lines_Tit::PointText(const pendrel::LinesPoint& point) const {
  const pendrel::TFindDynamic* table = Table();
  if (table == nullptr) return {};
  const pendrel::TTime_Set& history = table->History();
  std::string format;
  history.FieldFormat(pendrel::kClose, format);
  char price[64];
  std::snprintf(price, sizeof price, format.c_str(), point.Price);
  std::string time;
  history.TimeToText(1, false, table->TimeOfBar(point.Bar), false, true, false, time);
  return std::string(price) + "$  " + time;
}

// Refills the list from ActivePoints, row for index, and puts the selection back on the same row
// number if that row still exists. After deleting row 2 of 5 the selection thus lands on the point
// that followed it.
void TMM_Lines_Tit::RebuildActivePointList() {
  const int row = ListBox1->currentRow();
  ListBox1->clear();
  for (const pendrel::LinesPoint& p : ActivePoints) ListBox1->addItem(platform::ToQt(PointText(p)));
  if (row >= 0 && row < ListBox1->count()) ListBox1->setCurrentRow(row);
  FPaintBox1->update();
  PaintBox2->update();
}

void TMM_Lines_Tit::BitBtn4Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(ActivePoints.size())) return;
  ActivePoints.erase(ActivePoints.begin() + row);
  RebuildActivePointList();
}

void TMM_Lines_Tit::BitBtn3Click() {
  ActivePoints.clear();
  RebuildActivePointList();
}

// Lets the user set up a zigzag, which fills wave with one value per bar, and turns it into
// points. Cancelling changes nothing. The points found are added to those already in the list and
// do not replace them.
void TMM_Lines_Tit::ExtractTurningPointsClick() {
  pendrel::TFindDynamic* table = Table();
  if (table == nullptr) return;
  pendrel::TTempArray wave(table->History().BarCount());
  if (!pendrel::EditZigzagSettings(font(), pendrel::SharedZigzagSettings(), table, &wave)) return;
  std::vector<double> values;
  // The wave counts from 1 and the vector from 0, so values[0] belongs to bar 1.
  for (std::int32_t i = 1; i <= wave.Count(); ++i) values.push_back(wave[i]);
  pendrel::TTurningPointChoice choice;
  choice.InRange = TurningPointsRange->currentIndex() == 0;
  choice.First = ViewFirstMoment;
  choice.Last = ViewLastMoment;
  // Choice 0 leaves both flags true, choice 1 keeps only the tops and choice 2 only the bottoms.
  choice.Tops = TurningPointsKinds->currentIndex() != 2;
  choice.Bottoms = TurningPointsKinds->currentIndex() != 1;
  const auto found = pendrel::ExtractTurningPoints(*table, values, choice);
  ActivePoints.insert(ActivePoints.end(), found.begin(), found.end());
  RebuildActivePointList();
}

// ---- the view and the mouse

void TMM_Lines_Tit::ViewChanged() {
  if (const pendrel::TFindDynamic* table = Table()) {
    ViewFirstMoment =
        pendrel::LinesBarMoment(View.FirstBar, table->FirstMoment(), table->LastMoment(), MaxBar());
    ViewLastMoment =
        pendrel::LinesBarMoment(View.LastBar, table->FirstMoment(), table->LastMoment(), MaxBar());
  }
  RepaintCharts();
}

void TMM_Lines_Tit::ViewCommand(TLinesViewCommand command) {
  if (pendrel::ApplyLinesViewCommand(View, command, MaxBar())) ViewChanged();
}

double TMM_Lines_Tit::MomentAtX(const TRect& panel, int x) const {
  return pendrel::LinearInterpolate(ViewFirstMoment, ViewLastMoment, panel.Left, panel.Right, x);
}

// The inverse of the mapping used for drawing. With ViewLow 100, ViewHigh 200 and a panel from row
// 300 at the bottom to row 100 at the top, row 200 gives 150. The result follows the last painted
// range, since ComputeViewRange sets it during painting.
double TMM_Lines_Tit::PriceAtY(const TRect& panel, int y) const {
  return pendrel::LinearInterpolate(ViewLow, ViewHigh, panel.Bottom, panel.Top, y);
}

// Starts a drag and records the box it began in. The move and release handlers ignore the drag in
// any other box, so a drag cannot mix the coordinates of the two pages.
void TMM_Lines_Tit::ChartMouseDown(int step, Qt::MouseButton button, int x, int y) {
  DragStartX = DragX = x;
  DragStartY = DragY = y;
  DragButton = button;
  drag_box_ = step == 1 ? FPaintBox1 : PaintBox2;
}

// Shows the time and price under the pointer on each move, whether or not a button is held. The
// rubber band part runs only when a drag has begun in this same box.
void TMM_Lines_Tit::ChartMouseMove(int step, int x, int y) {
  pendrel::TLinesChartBox* box = step == 1 ? FPaintBox1 : PaintBox2;
  const pendrel::TFindDynamic* table = Table();
  if (table != nullptr) {
    const TRect panel = pendrel::LinesChartAreas(TRect{0, 0, box->width(), box->height()}).Prices;
    const pendrel::TTime_Set& history = table->History();
    std::string time, format;
    history.TimeToText(1, false, MomentAtX(panel, x), false, false, false, time);
    history.FieldFormat(pendrel::kClose, format);
    char price[64];
    std::snprintf(price, sizeof price, format.c_str(), PriceAtY(panel, y));
    StatusBar1->showMessage(
        platform::ToQt((step == 1 ? "" : "  ") + time + "  Price=" + std::string(price)));
  }
  if (DragStartX == pendrel::kNoDragX || drag_box_ != box) return;
  DragX = x;
  DragY = y;
  // The band is a child of the box it is drawn in, so a drag in the other box needs a new one.
  // Deleting a null pointer the first time does nothing.
  if (band_ == nullptr || band_->parentWidget() != box) {
    delete band_;
    band_ = new QRubberBand(QRubberBand::Rectangle, box);
  }
  // normalized() lets the user drag in any direction; otherwise a drag to the left or upwards
  // would give a negative size.
  band_->setGeometry(QRect(QPoint(DragStartX, DragStartY), QPoint(x, y)).normalized());
  band_->show();
}

// Ends a drag and decides what it meant: a zoom, a picked point or a chosen moment. The modes are
// read at release, not at press. The drag state is cleared at the end, because the branches above
// still need DragStartX.
void TMM_Lines_Tit::ChartMouseUp(int step, Qt::MouseButton button, int x, int y) {
  pendrel::TLinesChartBox* box = step == 1 ? FPaintBox1 : PaintBox2;
  if (band_ != nullptr) band_->hide();
  if (DragStartX == pendrel::kNoDragX || drag_box_ != box) return;
  const TRect panel = pendrel::LinesChartAreas(TRect{0, 0, box->width(), box->height()}).Prices;
  const bool zoom_mode = step == 1 ? SpeedButton2->isChecked() : SpeedButton6->isChecked();
  const bool moment_mode = step == 1 ? SpeedButton1->isChecked() : SpeedButton5->isChecked();
  // On the first page a drag with the right button zooms in any mode, so the user can zoom without
  // leaving the picking mode. On the second page the zoom mode has to be on.
  const bool zooms =
      zoom_mode || (step == 1 && (button == Qt::RightButton || DragButton == Qt::RightButton));
  if (zooms && pendrel::ZoomLinesView(View, DragStartX, x, panel.Left, panel.Right, MaxBar()))
    ViewChanged();
  // Only a left release less than 5 pixels sideways from the press counts as a pick; a release 4
  // pixels away still picks and one 5 away does not. Vertical movement is not tested.
  if (step == 1 && SpeedButton15->isChecked() && button == Qt::LeftButton &&
      std::abs(x - DragStartX) < 5)
    PickPoint(x, y);
  if (moment_mode && std::abs(x - DragStartX) <= 3 && Table() != nullptr) {
    pendrel::TChartSelection& selection = pendrel::ProgramChartSelection();
    pendrel::SetChartSelection(selection, -1, 0, MomentAtX(panel, x));
    // The index is looked up from the time just stored, and both are set before the broadcast, so
    // receivers find a complete selection.
    selection.Index = Table()->NearestBarOfTime(pendrel::ChartSelectionTime(selection));
    platform::BroadcastUserMessage(pendrel::kChartSelectionMessage, 0, 0);
    platform::BroadcastUserMessage(1349, 0, 0);
  }
  // kNoDragX in DragStartX is the mark for no drag, which the move and release handlers test
  // first.
  DragStartX = pendrel::kNoDragX;
  drag_box_ = nullptr;
  box->update();
}

// Turns a click into a bar and a price, then lets SnapActivePoint look for a point of the table
// near them. The size of the neighbourhood comes from the view and the panel width in pixels. If
// nothing is found no point is added.
void TMM_Lines_Tit::PickPoint(int x, int y) {
  const pendrel::TFindDynamic* table = Table();
  if (table == nullptr) return;
  const TRect panel =
      pendrel::LinesChartAreas(TRect{0, 0, FPaintBox1->width(), FPaintBox1->height()}).Prices;
  // The mapping is used backwards here: pixels go in and a bar comes out. A click in the margins
  // beside the panel would give a bar outside the view, so the result is limited to the visible
  // ones.
  const std::int32_t bar =
      std::clamp(pendrel::ValueToPixel(View.FirstBar, View.LastBar, panel.Left, panel.Right, x),
                 View.FirstBar, View.LastBar);
  const double price = PriceAtY(panel, y);
  const std::int32_t window = pendrel::PickWindowBars(View, panel.Right - panel.Left);
  const double moment =
      pendrel::LinesBarMoment(bar, table->FirstMoment(), table->LastMoment(), MaxBar());
  if (const auto point = pendrel::SnapActivePoint(*table, moment, price, window))
    pendrel::AddActivePoint(ActivePoints, *point);
  RebuildActivePointList();
}

// ---- the charts

void TMM_Lines_Tit::ComputeViewRange() {
  pendrel::TFindDynamic* table = Table();
  if (table == nullptr) return;
  pendrel::TTime_Set& history = table->History();
  pendrel::ComputeFieldRangesInTime(history, false, ViewFirstMoment, ViewLastMoment,
                                    ViewLastMoment);
  ViewLow = history.ViewMin[pendrel::kClose];
  ViewHigh = history.ViewMax[pendrel::kClose];
}

// The white fill comes before the test for a table, so an empty window is painted too. After this
// call ViewLow and ViewHigh are valid for the current view, and the methods that place points and
// lines by price depend on having called it first.
void TMM_Lines_Tit::PaintPriceChart(platform::TCanvas& canvas, const TRect& box) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  pendrel::TFindDynamic* table = Table();
  if (table == nullptr) return;
  ComputeViewRange();
  const TRect panel = pendrel::LinesChartAreas(box).Prices;
  pendrel::DrawChartByTime(table->History(), canvas, panel, platform::clBlack, 0, ViewFirstMoment,
                           ViewLastMoment, 0, ViewLastMoment);
}

// Called last by both pages, so the grid, the border and the start mark lie on top of the chart
// and the lines.
void TMM_Lines_Tit::PaintFrame(platform::TCanvas& canvas, const TRect& box) {
  const pendrel::TFindDynamic* table = Table();
  if (table == nullptr) return;
  const pendrel::TLinesChartAreas areas = pendrel::LinesChartAreas(box);
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.pen = platform::TPen{};
  pendrel::DrawValueAxis(canvas, areas.PriceAxis, 1, ViewLow, ViewHigh, "$");
  pendrel::DrawTimeAxis(
      *table, canvas, TRect{areas.Prices.Left, areas.Prices.Bottom, areas.Prices.Right, box.Bottom},
      ViewFirstMoment, ViewLastMoment);
  pendrel::DrawLinesValueGrid(canvas, areas.Prices, ViewLow, ViewHigh);
  canvas.pen = platform::TPen{};
  // With a solid brush the rectangle would be filled and wipe out the chart it frames.
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.Rectangle(areas.Prices.Left, areas.Prices.Top, areas.Prices.Right + 1,
                   areas.Prices.Bottom + 1);
  DrawStartPoint(canvas, areas.Prices);
}

// Draws a diamond reaching ten pixels from the start point in each direction. StartPoint.Bar is
// placed on the same bar scale as View.
void TMM_Lines_Tit::DrawStartPoint(platform::TCanvas& canvas, const TRect& panel) {
  if (StartPoint.Bar == -1) return;
  const int x =
      pendrel::ValueToPixel(panel.Left, panel.Right, View.FirstBar, View.LastBar, StartPoint.Bar);
  const int y = pendrel::ValueToPixel(panel.Bottom, panel.Top, ViewLow, ViewHigh, StartPoint.Price);
  canvas.pen = platform::TPen{platform::clRed, 1};
  canvas.MoveTo(x - 10, y);
  canvas.LineTo(x, y - 10);
  canvas.LineTo(x + 10, y);
  canvas.LineTo(x, y + 10);
  canvas.LineTo(x - 10, y);
}

// Draws the prices, then the active points in view, then the frame. The square of the selected
// point is drawn before its circle, so it shows as a background behind it.
void TMM_Lines_Tit::PaintStep1(platform::TCanvas& canvas, const TRect& box) {
  PaintPriceChart(canvas, box);
  if (Table() == nullptr) return;
  const TRect panel = pendrel::LinesChartAreas(box).Prices;
  const int selected = ListBox1->currentRow();
  for (std::size_t i = 0; i < ActivePoints.size(); ++i) {
    const pendrel::LinesPoint& p = ActivePoints[i];
    if (p.Bar < View.FirstBar || p.Bar > View.LastBar) continue;
    const int x =
        pendrel::ValueToPixel(panel.Left, panel.Right, View.FirstBar, View.LastBar, p.Bar);
    const int y = pendrel::ValueToPixel(panel.Bottom, panel.Top, ViewLow, ViewHigh, p.Price);
    if (static_cast<int>(i) == selected) {
      canvas.pen = platform::TPen{0x800080, 1};
      canvas.brush = platform::TBrush{0x00FFFF, platform::BrushStyle::Solid};
      canvas.Rectangle(x - 9, y - 9, x + 9, y + 9);
    }
    canvas.pen = platform::TPen{0xFF0000, 1};
    canvas.brush = platform::TBrush{platform::clRed, platform::BrushStyle::Solid};
    canvas.Ellipse(x - 4, y - 4, x + 4, y + 4);
  }
  PaintFrame(canvas, box);
}

// Chooses the colour by the kinds of points the line hits. The first three tests need the set to
// be exactly equal, so a set of bottoms and undirected hits passes none of them and gets the
// colour of the fourth, which only asks whether undirected hits are present.
platform::TColor TMM_Lines_Tit::KindColor(const pendrel::TLineAbstract& line) {
  const pendrel::ObjectSet& kinds = line.HitKinds;
  if (kinds == pendrel::ObjectSet{pendrel::kHitBottoms}) return 0xFF0000;
  if (kinds == pendrel::ObjectSet{pendrel::kHitTops}) return 0x0000FF;
  if (kinds == (pendrel::ObjectSet{pendrel::kHitBottoms, pendrel::kHitTops})) return 0x008000;
  if (kinds.Contains(pendrel::kHitUndirected)) return 0x808000;
  // No kinds known (a line from a project): its own colour.
  return line.Color;
}

void TMM_Lines_Tit::PaintStep2(platform::TCanvas& canvas, const TRect& box) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  // During a search the page stays white, because painting can happen between two found lines
  // while Results is still being filled.
  if (Running || Table() == nullptr) return;
  PaintPriceChart(canvas, box);
  const TRect panel = pendrel::LinesChartAreas(box).Prices;
  if (CheckBox1->isChecked()) {
    const double accuracy =
        (PageControl2->currentIndex() == 0 ? NumInp1->Value() : NumInp2->Value()) / 100;
    const int height = panel.Bottom - panel.Top;
    for (const pendrel::LinesPoint& p : ActivePoints) {
      const int x =
          pendrel::ValueToPixel(panel.Left, panel.Right, View.FirstBar, View.LastBar, p.Bar);
      const int y = pendrel::ValueToPixel(panel.Bottom, panel.Top, ViewLow, ViewHigh, p.Price);
      // The mark shows the accuracy as a height: a line passing through the ellipse is within
      // tolerance of the price. For a price of 100, an accuracy of 0.2 percent, a visible range of
      // 10 and a panel 500 pixels high, 100 * 0.002 / 10 * 500 gives 10 pixels up and down. The
      // width stays at 3 pixels each way.
      int half = 3;
      const double range = ViewHigh - ViewLow;
      if (range > 0 && std::isfinite(range)) {
        const double pixels = std::abs(p.Price * accuracy) / range * height;
        // A very narrow price range can make the quotient huge, and converting such a double to
        // int is undefined. Then, as with an empty range, the height stays at 3.
        if (std::isfinite(pixels) && pixels < 1e6) half = static_cast<int>(std::nearbyint(pixels));
      }
      canvas.pen = platform::TPen{0xFF0000, 1};
      canvas.brush = platform::TBrush{platform::clRed, platform::BrushStyle::Solid};
      canvas.Ellipse(x - 3, y - half, x + 3, y + half);
    }
  }
  const bool only_hit = ComboBox3->currentIndex() == 0;
  const auto draw = [&](pendrel::TLineAbstract& line, platform::TColor color) {
    pendrel::TLineColors colors{color, color, pendrel::TLineColors::kNotDrawn, -1};
    line.DrawOnIntervalByKind(canvas, panel, 0, colors, View.FirstBar, View.LastBar, only_hit);
  };
  // With the preview on, only the selected row is drawn, in grey and whether checked or not. With
  // it off, the checked rows are drawn in the colours of their kinds and the selection has no
  // effect.
  if (CheckBox3->isChecked()) {
    const int row = CheckListBox1->currentRow();
    if (row >= 0 && row < static_cast<int>(Results.size()))
      draw(*Results[static_cast<std::size_t>(row)], kGrey);
  } else {
    for (int i = 0; i < CheckListBox1->count() && i < static_cast<int>(Results.size()); ++i)
      if (CheckListBox1->Checked(i)) {
        pendrel::TLineAbstract& line = *Results[static_cast<std::size_t>(i)];
        draw(line, KindColor(line));
      }
  }
  PaintFrame(canvas, box);
}

// Shows where the visible stretch lies within the whole history.
void TMM_Lines_Tit::PaintStrip(platform::TCanvas& canvas, const TRect& box) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  if (const pendrel::TFindDynamic* table = Table())
    pendrel::DrawValueBar(canvas, box, ViewFirstMoment, ViewLastMoment, table->FirstMoment(),
                          table->LastMoment());
}

// Covers the whole history whatever View is, so zooming on the other pages leaves this one as it
// is. Here the whole box is the panel, with no axes around it.
void TMM_Lines_Tit::PaintNatal(platform::TCanvas& canvas, const TRect& box) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  const pendrel::TFindDynamic* table = Table();
  if (table == nullptr) return;
  pendrel::DrawBarsInTimeRange(table->History(), canvas, box, platform::clBlack, 0,
                               table->FirstMoment(), table->LastMoment(), 0);
  for (std::size_t o = 0; o < NatalLines.size(); ++o) {
    if (!CheckListBox2->Checked(static_cast<int>(o))) continue;
    pendrel::TLineNatal& line = *NatalLines[o];
    pendrel::TLineColors colors{line.Color, line.Color, pendrel::TLineColors::kNotDrawn, -1};
    line.DrawOnHistory(canvas, box, 0, colors);
  }
}

// ---- the natal lines

void TMM_Lines_Tit::RebuildNatalLines() {
  NatalLines.clear();
  // A combo box without a selection reports -1, which is raised to 0 so that a valid scale is
  // looked up.
  const double scale = pendrel::NatalScale(std::max(ComboBox1->currentIndex(), 0));
  const int multiply = SpinEdit3->value();
  for (int o = 0; o < pendrel::kChartObjects; ++o) {
    auto line = std::make_unique<pendrel::TLineNatal>(Table(), static_cast<std::uint8_t>(o), scale,
                                                      multiply, pendrel::ObjectColor(o),
                                                      pendrel::kCoordinateGeo);
    line->Harmonic = multiply;
    // ScaleIndex counts from 1: the entry at position 3 of the combo box is stored as 4.
    line->ScaleIndex = std::max(ComboBox1->currentIndex(), 0) + 1;
    NatalLines.push_back(std::move(line));
  }
  PaintBox3->update();
  RepaintMainChart();
}

// ---- the search

void TMM_Lines_Tit::ShowObjectSets() {
  std::string transit, natal;
  pendrel::SignGroupsText(TransitObjects, 0, transit);
  pendrel::SignGroupsText(NatalObjects, 0, natal);
  BitBtnObj->setText(platform::ToQt(transit));
  BitBtn7->setText(platform::ToQt(natal));
}

void TMM_Lines_Tit::BitBtn8Click() {
  const auto& pick = pendrel::ShellEntryPoints().PickHarmonics;
  // Until a harmonics picker is registered the set stays as it is.
  if (!pick) return;
  // The picker works on a copy, so cancelling it leaves the current set untouched.
  pendrel::ObjectSet chosen = Harmonics;
  if (!pick(50, chosen)) return;
  Harmonics = chosen;
  BitBtn8->setText(platform::ToQt(pendrel::HarmonicsCaption(Harmonics)));
}

void TMM_Lines_Tit::BitBtnObjClick() {
  // Only the objects active in the table are offered. Without a table the offered set stays empty.
  pendrel::ObjectSet offered;
  if (const pendrel::TFindDynamic* table = Table()) table->GetActiveObjects(offered);
  pendrel::ChooseObjectSet(TransitObjects, offered, "Use Transit Planets", 0, 100);
  ShowObjectSets();
}

void TMM_Lines_Tit::BitBtn7Click() {
  pendrel::ChooseObjectSet(NatalObjects, pendrel::ObjectSet::Range(0, 39), "Use Natal Planets", 0,
                           100);
  ShowObjectSets();
}

// Collects the controls into one set of options before a search, so changes made while it runs do
// not reach it. Accuracies become fractions, 0.2 percent turning into 0.002.
pendrel::TBestLinesOptions TMM_Lines_Tit::SearchOptions() const {
  pendrel::TBestLinesOptions o;
  o.MinHits = SpinEdit2->value();
  o.Geo = CheckBox2->isChecked();
  o.Helio = CheckBox5->isChecked();
  o.Declination = CheckBox9->isChecked();
  o.Sidereal = CheckBox10->isChecked();
  o.Transit = CheckBox6->isChecked();
  o.Natal = CheckBox7->isChecked();
  o.Subharmonics = CheckBox8->isChecked();
  o.TransitObjects = TransitObjects;
  o.NatalObjects = NatalObjects;
  o.Harmonics = Harmonics;
  o.TransitAccuracy = NumInp1->Value() / 100;
  o.NatalAccuracy = NumInp2->Value() / 100;
  // Both choices leave out the outermost bars. A view from 100 to 200 is searched from 101 to 199,
  // and the whole history from 2 to one before the last bar.
  if (ComboBox2->currentIndex() == 1) {
    o.FirstBar = View.FirstBar + 1;
    o.LastBar = View.LastBar - 1;
  } else {
    o.FirstBar = 2;
    o.LastBar = MaxBar() - 1;
  }
  if (const pendrel::TFindDynamic* table = Table()) {
    o.PriceLow = table->History().FieldMin[pendrel::kClose];
    o.PriceHigh = table->History().FieldMax[pendrel::kClose];
  }
  return o;
}

// Runs the search on the user interface thread and keeps the window alive by serving events from
// the callbacks. Running is what holds this together: it blocks a second search, drawing from
// Results, and closing. It is set before the first event is served and cleared only after Run has
// returned.
void TMM_Lines_Tit::BitBtn2Click() {
  pendrel::TFindDynamic* table = Table();
  // One search at a time: the loop below serves the event queue.
  if (Running || table == nullptr) return;
  Panel5->show();
  BreakFlag = false;
  UpdateStartPoint();
  std::optional<pendrel::TStartPoint> start;
  // Without a chosen start bar the search gets an empty optional, not a point with bar -1.
  if (StartPoint.Bar != -1) start = StartPoint;
  pendrel::TBestLinesSearch search(*table, SearchOptions(), ActivePoints, start);
  Running = true;
  const std::int64_t total = search.CountCandidates();
  const std::string start_text = std::to_string(total) + kStartText;
  Label10->setText(platform::ToQt(start_text));
  QPointer<TMM_Lines_Tit> alive(this);
  // Called for a line the search keeps; adds its row straight away so the user sees results come
  // in. Signals are not blocked here, but the repaints they cause draw no lines, since the drawing
  // methods return early while Running is set.
  search.Kept = [this](pendrel::TLineAbstract& line) {
    CheckListBox1->AddItem(line.GetCaption());
    const int row = CheckListBox1->count() - 1;
    CheckListBox1->item(row)->setForeground(platform::ToQColor(line.Color));
    CheckListBox1->item(row)->setIcon(pendrel::LinesKindIcon(pendrel::PointKindIcon(line)));
    pendrel::ProcessPendingMessages();
  };
  // Reports progress and tells the search whether to go on. With 50 of 200 candidates done the
  // gauge shows 25; a total of 0 is caught to avoid a division by zero.
  search.Step = [&](const pendrel::TBestLinesResult& r) {
    Gauge1->setValue(r.Total == 0
                         ? 0
                         : static_cast<int>(std::nearbyint(100.0 * static_cast<double>(r.Done) /
                                                           static_cast<double>(r.Total))));
    // The flag is tested twice: here because events served in Kept may have set it, and at the end
    // because the events served in between may have done so.
    if (BreakFlag) return false;
    pendrel::ProcessPendingMessages();
    Label10->setText(
        platform::ToQt(start_text + "\r\n" + std::to_string(r.Important) + " are important."));
    return !BreakFlag;
  };
  const pendrel::TBestLinesResult result = search.Run(Results);
  // This must come before the repaints below. While Running is set, DrawProjection and PaintStep2
  // would leave the new lines out.
  Running = false;
  PaintBox2->update();
  PaintBox1->update();
  Panel3->setText(platform::ToQt(std::to_string(Results.size()) + " from " +
                                 std::to_string(result.Done) + " lines"));
  Panel5->hide();
  RepaintMainChart();
  // Carries out the close that UserMessage put off. The tag keeps DrawProjection from drawing any
  // more, and the method returns right after Release so that no member is used and no message box
  // opens on a window that is going away.
  if (close_pending_) {
    // The window goes without a summary.
    Tag = kModelWindowClosingTag;
    Release();
    return;
  }
  if (Results.empty()) {
    platform::MessageBox(kNotFoundText, "Optimization");
    return;
  }
  if (TServePanel* panel = ServePanel()) panel->LampShape->SetBrushColor(0x00FF00);
  platform::MessageBox(std::to_string(result.Done) + " planetary lines have been analyzed ! " +
                           std::to_string(result.Important) + " of them are important",
                       "Optimization");
}

// ---- the results list

void TMM_Lines_Tit::FillResultsList(bool checked) {
  const QSignalBlocker block(CheckListBox1);
  CheckListBox1->clear();
  for (std::size_t i = 0; i < Results.size(); ++i) {
    const pendrel::TLineAbstract& line = *Results[i];
    CheckListBox1->AddItem(line.GetCaption());
    const int row = static_cast<int>(i);
    CheckListBox1->SetChecked(row, checked);
    CheckListBox1->item(row)->setForeground(platform::ToQColor(line.Color));
    CheckListBox1->item(row)->setIcon(pendrel::LinesKindIcon(pendrel::PointKindIcon(line)));
  }
}

void TMM_Lines_Tit::SelectedResultChanged() {
  PaintBox2->update();
  PaintBox1->update();
}

// Keeps the checked lines and destroys the others when Results is replaced. The list still has the
// old rows until FillResultsList runs, so that call must follow directly. Passing true restores
// the check marks, as every line kept was checked.
void TMM_Lines_Tit::SpeedButton16Click() {
  std::vector<std::unique_ptr<pendrel::TLineAbstract>> kept;
  for (int i = 0; i < static_cast<int>(Results.size()); ++i)
    if (CheckListBox1->Checked(i)) kept.push_back(std::move(Results[static_cast<std::size_t>(i)]));
  Results = std::move(kept);
  FillResultsList(true);
  PaintBox2->update();
  RepaintMainChart();
}

void TMM_Lines_Tit::SpeedButton19Click() {
  Results.clear();
  const QSignalBlocker block(CheckListBox1);
  CheckListBox1->clear();
  PaintBox2->update();
  RepaintMainChart();
}

// Serves both the colour button and a double click on a row. Cancelling the dialog returns no
// colour and changes nothing. The row's signals are blocked so that its new text colour does not
// ask for a second repaint of the main chart.
void TMM_Lines_Tit::ColorOfSelectedLine() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(Results.size())) return;
  pendrel::TLineAbstract& line = *Results[static_cast<std::size_t>(row)];
  const std::optional<platform::TColor> color = platform::ColorDialog(line.Color);
  if (!color) return;
  line.Color = *color;
  {
    const QSignalBlocker block(CheckListBox1);
    CheckListBox1->item(row)->setForeground(platform::ToQColor(line.Color));
  }
  RepaintMainChart();
}

// ---- project files

void TMM_Lines_Tit::SpeedButton18Click() {
  const std::string filter =
      std::string("Planetary Lines (*") + pendrel::kLinesProjectExtension + ")";
  const auto name = platform::SaveFileDialog("", pendrel::ProgramFilePath(""), filter);
  if (!name) return;
  const std::string file = pendrel::ChangeFileExt(*name, pendrel::kLinesProjectExtension);
  if (!pendrel::SaveLinesProject(file, Results))
    platform::MessageBox("Can not write " + file, "Planetary Lines");
}

// Reads the file completely before touching Results, so cancelling or a file that cannot be read
// leaves the present lines in place. Otherwise the loaded lines replace them, all checked, and the
// window switches to the results page. A table is needed, since the lines are built on it and on
// its range of closing prices.
void TMM_Lines_Tit::SpeedButton17Click() {
  pendrel::TFindDynamic* table = Table();
  if (table == nullptr) return;
  const std::string filter =
      std::string("Planetary Lines (*") + pendrel::kLinesProjectExtension + ")";
  const auto name = platform::OpenFileDialog("", pendrel::ProgramFilePath(""), filter);
  if (!name) return;
  const pendrel::TTime_Set& history = table->History();
  auto lines = pendrel::ReadLinesProject(*name, *table, history.FieldMin[pendrel::kClose],
                                         history.FieldMax[pendrel::kClose]);
  if (!lines) return;
  Results.clear();
  for (auto& line : *lines) Results.push_back(std::move(line));
  PageControl1->setCurrentIndex(1);
  FillResultsList(true);
  RepaintCharts();
  RepaintMainChart();
}
