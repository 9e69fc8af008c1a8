/*
 * Shows a Square of Nine whose cells stand for prices or dates, lets the user mark cells with the
 * mouse, by angle or from chart events, and turns cells into price levels on the main chart. The
 * controls are copied into Square.Options by TakeOptions, Square computes layout and marks, and
 * PaintSquare draws them both on screen and into an exported picture. Mouse moves set
 * Square.HoverCell, on which the popup's cell commands then act. The flag quiet_ holds back
 * rebuilding while many controls are set at once. Levels is shared between the list box, the
 * pattern files and DrawProjection, so a change to it is followed by RefreshLevelList and
 * RepaintMainChart.
 */
#include "analysis/ui/square_of_nine/square_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "analysis/square_of_nine/turning_point_pick.h"
#include "analysis/ui/square_of_nine/turning_points_picker.h"
#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/chart_computation.h"
#include "figures/line_drawing.h"
#include "figures/ui/line_style_edit.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace pendrel {

// The text is a function static returned by reference, so every window shares it and Pattern1Click
// overwrites it in place. It lives as long as the program runs.
std::string& Sq9PatternText() {
  static std::string text = "72 144 216 288";
  return text;
}

namespace {

constexpr char kOptionsSection[] = "OPTIONS";
// These colours keep red in the low byte: 0xFF9999 is a light blue, 0x47FFFF a yellow and 0xC5C5C8
// a grey.
constexpr std::int32_t kHoverRingColor = 0xC5C5C8;
constexpr std::int32_t kRingMarkedColor = 0xFF9999;
constexpr std::int32_t kSideEndColor = 0x47FFFF;
// The cells of the catches: top and bottom prices, top and bottom dates.
constexpr std::int32_t kTopPriceColor = 0x0000FF;
constexpr std::int32_t kBottomPriceColor = 0xFF0000;
constexpr std::int32_t kTopDateColor = 0x8A65FF;
constexpr std::int32_t kBottomDateColor = 0xFF7277;
// The chart the transit is edited in, and the chart-data dialog's flags:
// the data bank offered and the computer location enabled.
constexpr int kTransitChart = 5;
constexpr int kTransitFlags = 0b010001;

using pendrel::NewNamedLabel;

// Both Metrics and PaintSquare build their font here. If they differed, the cells would be
// measured for one font and the numbers drawn in another.
platform::TFontSpec SquareFont(std::int32_t height) {
  platform::TFontSpec font;
  font.name = SquareFontName();
  font.SetCellHeight(height);
  font.color = platform::clBlack;
  return font;
}

}  // namespace

// Registers a factory under the class name, so the window can be created by that name without the
// caller knowing the type.
void RegisterSquareOfNineWindow() {
  RegisterWindowClass(TWWPD_Sq9::kClassName, [](QWidget* parent) { return new TWWPD_Sq9(parent); });
}

}  // namespace pendrel

using namespace pendrel;

// Here the controls are merely built; their starting values, the settings file and the first
// square wait for FormShow, when the window is first shown.
TWWPD_Sq9::TWWPD_Sq9(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("WWPD_Sq9");
  setWindowTitle("Square of Nine");
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  resize(980, 680);
  BuildControls();
}

TWWPD_Sq9::~TWWPD_Sq9() = default;

std::string TWWPD_Sq9::SettingsFile() {
  return ProgramFilePath("Ini") + "SQ9_1.ini";
}

// ConnectControls has to come last: it dereferences controls made by the three builders before it,
// and values set while building then trigger no handlers.
void TWWPD_Sq9::BuildControls() {
  auto* outer = new QHBoxLayout(this);
  outer->addLayout(BuildSquareArea(), 1);
  outer->addWidget(BuildRightPanel());
  BuildPopupMenu();
  ConnectControls();
}

// The red read-outs, the square in its scroll box and the bottom row.
QVBoxLayout* TWWPD_Sq9::BuildSquareArea() {
  auto* left = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  Panel3 = NewNamedLabel(this, "Panel3", {});
  Panel7 = NewNamedLabel(this, "Panel7", {});
  for (QLabel* panel : {Panel3, Panel7}) {
    panel->setStyleSheet("background-color: red; color: yellow; font-weight: bold;");
    panel->setMinimumHeight(20);
  }
  top->addWidget(Panel3, 3);
  top->addWidget(Panel7, 1);
  left->addLayout(top);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  FlickerFreePaintBox1 = new TFlickerFreePaintBox;
  FlickerFreePaintBox1->setObjectName("FlickerFreePaintBox1");
  FlickerFreePaintBox1->Color = platform::clWhite;
  FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
  // Without tracking, Qt reports moves only while a button is held, and the hovered cell would not
  // follow the pointer.
  FlickerFreePaintBox1->setMouseTracking(true);
  FlickerFreePaintBox1->OnMouseMove = [this](auto*, const auto& m) { MouseMoveAt(m.X, m.Y); };
  FlickerFreePaintBox1->OnMouseDown = [this](auto*, const auto& m) {
    MouseDownAt(m.X, m.Y, m.Button);
  };
  // The paint box was made without a parent; the scroll area takes ownership of it here. Its size
  // is set by BuildSquare, and the scroll ranges follow from that.
  ScrollBox1->setWidget(FlickerFreePaintBox1);
  left->addWidget(ScrollBox1, 1);
  auto* bottom = new QHBoxLayout;
  Panel5 = NewNamedLabel(this, "Panel5", "Click mouse to make selection");
  SpeedButton4 = NewSpeedButton(this, "SpeedButton4", "Picture");
  SpeedButton4->setToolTip("Save as picture");
  BitBtn2 = NewNamedButton(this, "BitBtn2", "<");
  BitBtn2->setToolTip("Show Panel");
  // This button brings the side panel back, so it is visible just while that panel is hidden.
  BitBtn2->hide();
  bottom->addWidget(Panel5, 1);
  bottom->addWidget(SpeedButton4);
  bottom->addWidget(BitBtn2);
  left->addLayout(bottom);
  return left;
}

// The side panel: its head row, the figure and view groups and the pages.
QWidget* TWWPD_Sq9::BuildRightPanel() {
  RightPanel = new QWidget(this);
  RightPanel->setObjectName("Panel1");
  RightPanel->setFixedWidth(300);
  auto* side = new QVBoxLayout(RightPanel);
  side->setContentsMargins(0, 0, 0, 0);
  auto* head = new QHBoxLayout;
  InfoShape = new TShape(RightPanel);
  InfoShape->setObjectName("InfoShape");
  InfoShape->setFixedSize(16, 16);
  SpeedButton2 = NewSpeedButton(RightPanel, "SpeedButton2", "Open");
  SpeedButton2->setToolTip("Open pattern");
  SpeedButton3 = NewSpeedButton(RightPanel, "SpeedButton3", "Save");
  SpeedButton3->setToolTip("Save pattern");
  BitBtn3 = NewNamedButton(RightPanel, "BitBtn3", "Hide Panel");
  head->addWidget(InfoShape);
  head->addWidget(SpeedButton2);
  head->addWidget(SpeedButton3);
  head->addStretch(1);
  head->addWidget(BitBtn3);
  side->addLayout(head);
  side->addWidget(BuildFigureGroup());
  side->addWidget(BuildViewGroup());
  side->addWidget(BuildPages(), 1);
  return RightPanel;
}

QGroupBox* TWWPD_Sq9::BuildFigureGroup() {
  auto* figure = new QGroupBox("Figure", RightPanel);
  auto* f = new QGridLayout(figure);
  f->addWidget(new QLabel("Kind", figure), 0, 0);
  ComboBox2 = NewNamedCombo(figure, "ComboBox2", {"Square of Nine"});
  f->addWidget(ComboBox2, 0, 1, 1, 2);
  f->addWidget(new QLabel("Initial", figure), 1, 0);
  SpinEdit4 = NamedSpin(figure, "SpinEdit4", -1'000'000, 1'000'000, 1);
  f->addWidget(SpinEdit4, 1, 1);
  DateTimePicker1 = new QDateEdit(figure);
  DateTimePicker1->setObjectName("DateTimePicker1");
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setDisplayFormat("dd.MM.yyyy");
  DateTimePicker1->setDate(QDate(2000, 1, 1));
  f->addWidget(DateTimePicker1, 1, 2);
  f->addWidget(new QLabel("Step", figure), 2, 0);
  SpinEdit5 = NamedSpin(figure, "SpinEdit5", -10'000, 10'000, 1);
  f->addWidget(SpinEdit5, 2, 1);
  ComboBox5 = NewNamedCombo(figure, "ComboBox5", {"+weekend", "no weekend"});
  f->addWidget(ComboBox5, 2, 2);
  SpinEdit8 = NamedSpin(figure, "SpinEdit8", 1, 1000, 1);
  f->addWidget(SpinEdit8, 3, 1);
  f->addWidget(new QLabel("days", figure), 3, 2);
  f->addWidget(new QLabel("Scale:", figure), 4, 0);
  // The index of the chosen entry goes straight into Options.ScaleIndex, so the order of these
  // texts is part of their meaning. FormShow starts with index 3, "1 cell unit =1$".
  ComboBox7 = NewNamedCombo(
      figure, "ComboBox7",
      {"1000 cell unit = 1$", "100 cell unit =1$", "10 cell unit =1$", "1 cell unit =1$",
       "1 cell unit =10$", "1 cell unit =100$", "1 cell unit =1000$"});
  f->addWidget(ComboBox7, 4, 1, 1, 2);
  return figure;
}

QGroupBox* TWWPD_Sq9::BuildViewGroup() {
  auto* view = new QGroupBox("View", RightPanel);
  auto* v = new QGridLayout(view);
  v->addWidget(new QLabel("Cycles", view), 0, 0);
  SpinEdit2 = NamedSpin(view, "SpinEdit2", kSq9MinCycles, kSq9MaxCycles, 18);
  v->addWidget(SpinEdit2, 0, 1);
  v->addWidget(new QLabel("Font", view), 0, 2);
  SpinEdit1 = NamedSpin(view, "SpinEdit1", 1, 100, 11);
  v->addWidget(SpinEdit1, 0, 3);
  // Index 1 selects the date view and any other index the price view, as TakeOptions reads it.
  ComboBox6 = NewNamedCombo(view, "ComboBox6", {"Price", "Data"});
  v->addWidget(ComboBox6, 1, 0, 1, 2);
  ComboBox3 = NewNamedCombo(view, "ComboBox3", {"Clockwise", "Anticlockwise"});
  v->addWidget(ComboBox3, 1, 2, 1, 2);
  CheckBox3 = NewNamedCheck(view, "CheckBox3", "Height=Width");
  v->addWidget(CheckBox3, 2, 0, 1, 2);
  CheckBox4 = NewNamedCheck(view, "CheckBox4", "Point Angle");
  v->addWidget(CheckBox4, 2, 2, 1, 2);
  return view;
}

// "Main Screen/Selection", "Support/Resistance" and "Planetary Positions".
QTabWidget* TWWPD_Sq9::BuildPages() {
  auto* pages = new QTabWidget(RightPanel);
  pages->setObjectName("PageControl1");
  auto* selection = new QWidget;
  auto* s = new QGridLayout(selection);
  // ApplyChartMoment compares the index of this box with the kSq9 action constants, so entries
  // must keep their order when one is added or reworded.
  ComboBox1 = NewNamedCombo(
      selection, "ComboBox1",
      {"No Action", "Catch Top Price", "Catch Bottom Price", "Catch Top Date", "Catch Bottom Date",
       "Catch Close Price", "Catch Close Time", "Set Initial Date"});
  s->addWidget(ComboBox1, 0, 0, 1, 2);
  SpinEdit3 = NamedSpin(selection, "SpinEdit3", 1, 100, 3);
  s->addWidget(SpinEdit3, 0, 2);
  SpeedButton1 = NewSpeedButton(selection, "SpeedButton1", "Clear Selection");
  SpeedButton1->setToolTip("Clear Market Point");
  s->addWidget(SpeedButton1, 1, 0);
  BitBtn7 = NewNamedButton(selection, "BitBtn7", "Auto");
  s->addWidget(BitBtn7, 1, 1);
  BitBtn8 = NewNamedButton(selection, "BitBtn8", "Color");
  BitBtn8->setToolTip("Cells Color");
  s->addWidget(BitBtn8, 1, 2);
  pages->addTab(selection, "Main Screen/Selection");
  auto* levels = new QWidget;
  auto* l = new QGridLayout(levels);
  ListBox1 = new QListWidget(levels);
  ListBox1->setObjectName("ListBox1");
  l->addWidget(ListBox1, 0, 0, 3, 1);
  BitBtn5 = NewNamedButton(levels, "BitBtn5", "Delete");
  BitBtn5->setToolTip("Delete");
  BitBtn6 = NewNamedButton(levels, "BitBtn6", "Clear");
  BitBtn6->setToolTip("Clear");
  l->addWidget(BitBtn5, 0, 1);
  l->addWidget(BitBtn6, 1, 1);
  pages->addTab(levels, "Support/Resistance");
  auto* planets = new QWidget;
  auto* p = new QGridLayout(planets);
  Panel2 = NewNamedLabel(planets, "Panel2", {});
  Panel2->setFrameShape(QFrame::Panel);
  p->addWidget(Panel2, 0, 0, 1, 3);
  BitBtn1 = NewNamedButton(planets, "BitBtn1", "Transit");
  BitBtn1->setToolTip("Transit Data");
  p->addWidget(BitBtn1, 0, 3);
  ComboBox4 = NewNamedCombo(planets, "ComboBox4", {"Geo", "Helio"});
  p->addWidget(ComboBox4, 1, 0);
  p->addWidget(new QLabel("H", planets), 1, 1);
  SpinEdit6 = NamedSpin(planets, "SpinEdit6", -100, 100, 1);
  p->addWidget(SpinEdit6, 1, 2);
  auto* shift = new QLabel("Shift", planets);
  p->addWidget(shift, 2, 0);
  // The range is wider than one turn on purpose of wrapping: a step below 0 or above 359 is
  // accepted by the spin box and then brought back by SpinEdit7Change.
  SpinEdit7 = NamedSpin(planets, "SpinEdit7", -760, 760, 0);
  p->addWidget(SpinEdit7, 2, 1);
  auto* degree = new QLabel(ToQt(std::string(1, '\xB0')), planets);
  QFont glyphs(ToQt(platform::kGlyphFontName));
  degree->setFont(glyphs);
  p->addWidget(degree, 2, 2);
  CheckBox1 = NewNamedCheck(planets, "CheckBox1", "Show Planet Position");
  CheckBox1->setChecked(true);
  p->addWidget(CheckBox1, 3, 0, 1, 2);
  CheckBox2 = NewNamedCheck(planets, "CheckBox2", "Symbol");
  CheckBox2->setChecked(true);
  p->addWidget(CheckBox2, 3, 2, 1, 2);
  CheckListBox1 = new TCheckListBox(planets);
  CheckListBox1->setObjectName("CheckListBox1");
  p->addWidget(CheckListBox1, 4, 0, 1, 4);
  pages->addTab(planets, "Planetary Positions");
  return pages;
}

void TWWPD_Sq9::BuildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  // Creates one menu entry; the menu owns the action, and the returned pointer is what
  // ConnectControls hooks up.
  const auto item = [this](const char* name, const char* text) {
    QAction* a = PopupMenu1->addAction(text);
    a->setObjectName(name);
    return a;
  };
  MarkCell1 = item("MarkCell1", "Mark Cell");
  Mark45degrees1 = item("Mark45degrees1", "Mark 45 degrees");
  Mark60degrees1 = item("Mark60degrees1", "Mark 60 degrees");
  Mark90degrees1 = item("Mark90degrees1", "Mark 90 degrees");
  Mark120degrees1 = item("Mark120degrees1", "Mark 120 degrees");
  Pattern1 = item("Pattern1", "Pattern");
  MarkCycle1 = item("MarkCycle1", "Mark Cycle");
  UnmarkCell1 = item("UnmarkCell1", "Unmark Cell (Right button)");
  PopupMenu1->addSeparator();
  SupportResistancetoMainscreen1 =
      item("SupportResistancetoMainscreen1", "Support/Resistance to Main screen");
  AllMarkedSupportResistancetoMainScreen1 = item("AllMarkedSupportResistancetoMainScreen1",
                                                 "All Marked Support/Resistance to Main Screen");
}

// The timer, the square's paint handler and what each control does.
void TWWPD_Sq9::ConnectControls() {
  // The timer polls the state of a few buttons. It is started at the end of FormShow and stopped
  // in closeEvent.
  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this] { Timer1Timer(); };

  FlickerFreePaintBox1->OnPaint = [this](TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    // The visible size of the scroll area is passed beside the full size, because PaintSquare
    // clips the planet rays to it.
    PaintSquare(canvas, TRect{0, 0, box->width(), box->height()}, ScrollBox1->viewport()->width(),
                ScrollBox1->viewport()->height());
  };

  // The controls that lay the square out afresh, those that clear its
  // marks, and those that only repaint.
  for (QSpinBox* spin : {SpinEdit2, SpinEdit8, SpinEdit1})
    connect(spin, &QSpinBox::valueChanged, this, [this] {
      // quiet_ is set while FormShow, LoadSq9File and ApplyChartMoment write to controls. They
      // call BuildSquare once themselves afterwards, instead of once for each control that
      // changes.
      if (!quiet_) BuildSquare();
    });
  for (QComboBox* combo : {ComboBox5, ComboBox3, ComboBox6})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
      if (!quiet_) BuildSquare();
    });
  connect(CheckBox3, &QCheckBox::toggled, this, [this] {
    if (!quiet_) BuildSquare();
  });
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] {
    if (!quiet_) BuildSquare();
  });
  for (QSpinBox* spin : {SpinEdit4, SpinEdit5})
    connect(spin, &QSpinBox::valueChanged, this, [this] {
      // A new start or step gives the cells other numbers, so marks set for the old ones are
      // dropped. The layout is not computed again.
      if (!quiet_) ClearMarks();
    });
  connect(ComboBox7, &QComboBox::currentIndexChanged, this, [this] {
    if (!quiet_) ClearMarks();
  });
  // These need no test of quiet_, since a repaint is merely scheduled and several requests in a
  // row end in one painting.
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox4})
    connect(box, &QCheckBox::toggled, this, [this] { RepaintSquare(); });
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { RepaintSquare(); });
  connect(SpinEdit6, &QSpinBox::valueChanged, this, [this] { RepaintSquare(); });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { RepaintSquare(); });
  connect(SpinEdit7, &QSpinBox::valueChanged, this, [this] { SpinEdit7Change(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { ClearMarks(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    RightPanel->hide();
    BitBtn2->show();
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    RightPanel->show();
    BitBtn2->hide();
  });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(MarkCell1, &QAction::triggered, this, [this] { MarkCell1Click(); });
  connect(UnmarkCell1, &QAction::triggered, this, [this] { UnmarkCell1Click(); });
  connect(MarkCycle1, &QAction::triggered, this, [this] { MarkCycle1Click(); });
  // The argument is a mode and not an angle: 0 to 3 stand for 45, 60, 90 and 120 degrees.
  connect(Mark45degrees1, &QAction::triggered, this, [this] { MarkAngle(0); });
  connect(Mark60degrees1, &QAction::triggered, this, [this] { MarkAngle(1); });
  connect(Mark90degrees1, &QAction::triggered, this, [this] { MarkAngle(2); });
  connect(Mark120degrees1, &QAction::triggered, this, [this] { MarkAngle(3); });
  connect(Pattern1, &QAction::triggered, this, [this] { Pattern1Click(); });
  connect(SupportResistancetoMainscreen1, &QAction::triggered, this,
          [this] { SupportResistanceToMain1Click(); });
  connect(AllMarkedSupportResistancetoMainScreen1, &QAction::triggered, this,
          [this] { AllMarkedToMain1Click(); });
}

// ---- the model-window protocol

void TWWPD_Sq9::TakeHandOver(const TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
}

void TWWPD_Sq9::CreateServePanel() {
  TPredictorForm::CreateServePanel();
  // The base class has just been asked to create the panel, but there may be none, so the pointer
  // is tested before its button is switched off and hidden.
  if (TServePanel* panel = ServePanel()) {
    panel->SeparatePanelButton->setChecked(false);
    panel->SeparatePanelButton->hide();
  }
}

void TWWPD_Sq9::ShowLineColor(platform::TColor color) {
  InfoShape->SetBrushColor(color);
}

// A chart selection is handled here and reported as handled; other messages go on to the base
// class.
bool TWWPD_Sq9::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kChartSelectionMessage) {
    ApplyChartMoment();
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

// Draws the levels as horizontal lines across the main chart's panel. Without a price range, or
// with the low above the high, nothing is drawn.
void TWWPD_Sq9::DrawProjection(platform::TCanvas& canvas, const TRect& panel, const TRect&, bool,
                               bool) {
  const TModelWindowLinks& links = Links();
  if (links.ViewPriceLow == nullptr || links.ViewPriceHigh == nullptr) return;
  const double low = *links.ViewPriceLow, high = *links.ViewPriceHigh;
  if (low > high) return;
  for (const TSuppResistLine& line : Levels) {
    if (IsMissing(line.Level)) continue;
    // The low price is paired with the bottom of the panel and the high with its top, since pixel
    // rows grow downwards. A level that falls outside is skipped, not moved to the edge.
    const std::int32_t y = ValueToPixel(panel.Bottom, panel.Top, low, high, line.Level);
    if (y < panel.Top || y > panel.Bottom) continue;
    DrawLabeledLine(canvas, panel, line.Style, panel.Left, y, panel.Right, y, "");
  }
}

void TWWPD_Sq9::RepaintMainChart() {
  // Once Closing is non-zero no request is sent out.
  if (Closing == 0) BroadcastToForms(kModelWindowMessage, kRepaintCode, 0);
}

// ---- showing and closing

const TTime_Set* TWWPD_Sq9::History() const {
  return Links().BarTable != nullptr ? &Links().BarTable->History() : nullptr;
}

// The settings file and the .sq9 files write and read their controls through this one list, so a
// control added here appears in both. The start date, the day step and the weekend choice are not
// in it.
std::vector<QObject*> TWWPD_Sq9::StoredControls() const {
  return {ComboBox2, SpinEdit4, SpinEdit5,     ComboBox7, SpinEdit2,
          SpinEdit1, ComboBox3, SpinEdit3,     ComboBox4, SpinEdit6,
          CheckBox1, CheckBox2, CheckListBox1, CheckBox3, CheckBox4};
}

void TWWPD_Sq9::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  // Qt sends a show event each time the window reappears. Without this flag, hiding and showing it
  // would reset the controls and lose the user's marks.
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

// Sets defaults first, then lets the settings file override them, and builds the square once at
// the end. The planets come after that, and the timer last, when everything it looks at is ready.
void TWWPD_Sq9::FormShow() {
  quiet_ = true;
  Square.MouseX = kSq9NoMouse;
  ChartCopy = ProgramCharts()[0];
  PlanetMoment = kMissing;
  const TTime_Set* history = History();
  if (history != nullptr && history->BarCount() > 0) {
    // The local date of the first bar.
    int year, month, day;
    double hours, packed;
    // Moments are counted in centuries, so the zone offset goes from hours to days to centuries.
    // An offset of +3 hours is 0.125 day, and a first bar at 22:00 on the 1st then gives the 2nd
    // as its local date.
    CenturiesToDate(
        history->Bar(1)->Moment + Links().BarTable->SeriesZoneHours() / 24 * kDaysToCenturies, year,
        month, day, hours, packed);
    DateTimePicker1->setDate(QDate(year, month, day));
  }
  ComboBox5->setCurrentIndex(1);
  ComboBox7->setCurrentIndex(3);
  ComboBox6->setCurrentIndex(0);
  ComboBox3->setCurrentIndex(0);
  ComboBox1->setCurrentIndex(kSq9NoAction);
  ComboBox4->setCurrentIndex(0);
  CheckListBox1->clear();
  for (int i = 0; i < 10; ++i) {
    CheckListBox1->AddItem(ObjectNames()[static_cast<std::size_t>(i)]);
    CheckListBox1->SetChecked(i, true);
  }
  // The check list's items all end unchecked when the file lacks its key:
  // without a file the bodies stay checked.
  const std::string file = platform::FindFileIgnoringCase(SettingsFile());
  if (!file.empty()) TSpecIniFile(file).ReadControls(kOptionsSection, StoredControls());
  quiet_ = false;
  BuildSquare();
  // The square starts in its centre cell: that is what the user reads first.
  // The scroll ranges follow the picture's size once the window is laid out.
  CentreSquareInView();
  // The timer has this window as its context, so the call is dropped if the window is destroyed
  // before the event loop gets to it.
  QTimer::singleShot(0, this, [this] { CentreSquareInView(); });
  if (history != nullptr && history->BarCount() > 2) {
    // Bars are numbered from 1, so the last one is Bar(BarCount()). With two bars or fewer
    // PlanetMoment stays missing, and PaintSquare draws no planet rays.
    PlanetMoment = history->Bar(history->BarCount())->Moment;
    ChartCopy.Moment = PlanetMoment;
    // The positions in ChartCopy belong to its old moment until this call, so it must follow each
    // change of Moment that is to be drawn.
    ComputeChart(ChartCopy, 1);
    ShowPlanetMoment();
  }
  Timer1->SetEnabled(true);
  // One direct call puts the buttons in their right state now, rather than after the first half
  // second.
  Timer1Timer();
}

void TWWPD_Sq9::closeEvent(QCloseEvent* event) {
  std::error_code error;
  // Passing an error code makes a failure to create the folder return quietly instead of throwing
  // out of the event handler.
  std::filesystem::create_directories(platform::NativePath(ProgramFilePath("Ini")), error);
  {
    TSpecIniFile ini(SettingsFile());
    ini.WriteControls(kOptionsSection, StoredControls());
  }
  Timer1->SetEnabled(false);
  TPredictorForm::closeEvent(event);
}

// ---- the square

TSq9TextMetrics TWWPD_Sq9::Metrics() const {
  // The font is captured by value, so the returned functions keep measuring with the size that was
  // set when Metrics was called.
  const platform::TFontSpec font = SquareFont(SpinEdit1->value());
  const auto measure = [font](const std::string& text, bool width) {
    // A canvas needs something to paint on, and one pixel is enough, as text is measured here and
    // not drawn.
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::TCanvas canvas(&scratch);
    canvas.font = font;
    return width ? canvas.TextWidth(text) : canvas.TextHeight(text);
  };
  return {[measure](const std::string& s) { return measure(s, true); },
          [measure](const std::string& s) { return measure(s, false); }};
}

// Collects the time zones the square needs for its dates. Both offsets start from the program's
// own zone; a linked bar table replaces the one for moments. The exchange zone is a pointer into
// the history, so the result should not outlive it.
TSq9Zone TWWPD_Sq9::Zone() const {
  TSq9Zone zone;
  zone.LocalDefault = Program().TimeZoneHours;
  zone.MomentDefault = Program().TimeZoneHours;
  if (const TTime_Set* history = History()) zone.Zone = &history->ExchangeZone;
  if (Links().BarTable != nullptr) zone.MomentDefault = Links().BarTable->SeriesZoneHours();
  return zone;
}

void TWWPD_Sq9::TakeOptions() {
  TSq9Options& o = Square.Options;
  o.Cycles = SpinEdit2->value();
  o.Initial = SpinEdit4->value();
  o.Step = SpinEdit5->value();
  o.ScaleIndex = ComboBox7->currentIndex();
  const QDate date = DateTimePicker1->date();
  o.StartYear = date.year();
  o.StartMonth = date.month();
  o.StartDay = date.day();
  o.DayStep = SpinEdit8->value();
  o.Weekend = ComboBox5->currentIndex() == 0 ? TSq9Weekend::kWithWeekend : TSq9Weekend::kNoWeekend;
  // Anything but index 1 counts as clockwise, which includes -1 for a box with no selection.
  o.Clockwise = ComboBox3->currentIndex() != 1;
  o.FontSize = SpinEdit1->value();
  o.HeightEqualsWidth = CheckBox3->isChecked();
  o.View = ComboBox6->currentIndex() == 1 ? TSq9View::kDate : TSq9View::kPrice;
}

// The options have to be taken before the build, and the paint box resized after it, because the
// width and height are results of the build.
void TWWPD_Sq9::BuildSquare() {
  TakeOptions();
  Square.BuildSquare(Metrics(), Zone());
  FlickerFreePaintBox1->resize(Square.Width, Square.Height);
  RepaintSquare();
}

// Puts the centre cell in the middle of the view: with CentreX at 900 and a view 600 wide the
// scroll bar goes to 900 - 300 = 600. Scroll bars limit the value to their current range, so a
// call before the layout is done can fall short.
void TWWPD_Sq9::CentreSquareInView() {
  const QWidget* view = ScrollBox1->viewport();
  ScrollBox1->horizontalScrollBar()->setValue(Square.CentreX - view->width() / 2);
  ScrollBox1->verticalScrollBar()->setValue(Square.CentreY - view->height() / 2);
}

void TWWPD_Sq9::ClearMarks() {
  TakeOptions();
  Square.ClearAllMarks();
  RepaintSquare();
}

void TWWPD_Sq9::RepaintSquare() {
  FlickerFreePaintBox1->update();
}

void TWWPD_Sq9::SpinEdit7Change() {
  const int shift = SpinEdit7->value();
  if (shift < 0 || shift >= 360) {
    // Adding 720 does not lift the lowest values above 0, but the nested call finishes the job.
    // From -760 the first pass gives -40, and the second (-40 + 720) % 360 = 320. From 360 a
    // single pass gives 0.
    SpinEdit7->setValue((shift + 720) % 360);  // calls this again
    return;
  }
  RepaintSquare();
}

// ---- the mouse and the popup

void TWWPD_Sq9::MouseMoveAt(int x, int y) {
  Square.HoverAt(x, y);
  ShowHoverPanels();
  RepaintSquare();
}

void TWWPD_Sq9::ShowHoverPanels() {
  // A HoverCell below 1 means that no cell is hovered. The moment panel is then emptied, while the
  // label may still hold the angle of the pointer.
  Panel3->setText(ToQt(HoverLabel()));
  Panel7->setText(Square.HoverCell >= 1 ? ToQt(MomentText(Square.Cell(Square.HoverCell).CellMoment))
                                        : QString());
}

void TWWPD_Sq9::MouseDownAt(int x, int y, Qt::MouseButton button) {
  if (button == Qt::RightButton) {
    // The right button clears the hovered cell at once, without opening the menu; another button
    // opens it.
    UnmarkCell1Click();
    return;
  }
  // The menu at the pointer; the pointer is put back where it was.
  const QPoint cursor = QCursor::pos();
  // popup returns at once, unlike exec, so the pointer is restored while the menu is open. The
  // commands chosen there act on the cell stored in HoverCell by the last mouse move.
  PopupMenu1->popup(FlickerFreePaintBox1->mapToGlobal(QPoint(x, y)));
  QCursor::setPos(cursor);
}

void TWWPD_Sq9::MarkCell1Click() {
  if (Square.HoverCell < 1) return;
  Square.Cell(Square.HoverCell).Framed = 1;
  RepaintSquare();
}

void TWWPD_Sq9::UnmarkCell1Click() {
  if (Square.HoverCell < 1) return;
  Square.Cell(Square.HoverCell).ClearCellMarks();
  RepaintSquare();
}

// Marks each cell that lies in the same ring as the hovered one. Cells are numbered from 1, and
// InUse ends the walk after the last cell of the current square.
void TWWPD_Sq9::MarkCycle1Click() {
  if (Square.HoverCell < 1) return;
  for (std::int32_t k = 1; Square.InUse(k); ++k)
    if (Square.Cell(k).RingNo == Square.HoverRing) Square.Cell(k).RingMarked = 1;
  RepaintSquare();
}

void TWWPD_Sq9::MarkAngle(std::int32_t mode) {
  Square.MarkAngleSet(mode);
  RepaintSquare();
}

// Asks for angles and a colour, then marks the cells at those angles. Cancelling either dialog, or
// leaving the text empty, changes nothing, since the text and the colour are stored after both
// were confirmed.
void TWWPD_Sq9::Pattern1Click() {
  std::string answer = Sq9PatternText();
  if (!platform::InputQuery("Pattern", "Type pattern angles", answer) || answer.empty()) return;
  const std::optional<platform::TColor> color = platform::ColorDialog(CatchColor);
  if (!color) return;
  CatchColor = *color;
  // The remembered text is cut to the short-string limit, but the marking below still works
  // through the whole answer.
  Sq9PatternText() = LeftShort(answer, kShortStringMax);
  const auto c = static_cast<std::int32_t>(*color);
  // Angle 0 is marked whether it was typed or not, so "72 144;216" marks 0, 72, 144 and 216.
  Square.MarkAtAngle(c, 0);
  // Spaces and semicolons split the angles; a comma does not. A word that cannot be read as a
  // number is skipped, and the rest are still marked.
  const CharSet separators{' ', ';'};
  for (int i = 1; i <= WordCount(answer, separators); ++i) {
    double angle = 0;
    if (TryStrToFloatAnySep(ExtractWordShort(i, answer, separators), angle, 0))
      Square.MarkAtAngle(c, angle);
  }
}

// ---- the catches and the planets

std::string TWWPD_Sq9::MomentText(double moment) const {
  std::string text;
  if (const TTime_Set* history = History()) history->FormatTime(0, true, moment, false, text);
  return text;
}

void TWWPD_Sq9::ShowPlanetMoment() {
  Panel2->setText(ToQt(MomentText(PlanetMoment)));
}

// Takes the moment selected on the chart, moves the planets there, and then carries out the action
// chosen in ComboBox1: a new start date, or colouring the cell that matches the caught price or
// date.
void TWWPD_Sq9::ApplyChartMoment() {
  const double moment = ChartSelectionTime(ProgramChartSelection());
  if (IsMissing(moment)) {
    RepaintSquare();
    return;
  }
  PlanetMoment = moment;
  ChartCopy.Moment = moment;
  TFindDynamic* table = Links().BarTable;
  if (table == nullptr || !table->BarsFilled) return;
  ComputeChart(ChartCopy, 1);
  ShowPlanetMoment();
  const TTime_Set& history = table->History();
  const int action = ComboBox1->currentIndex();
  if (action == kSq9SetInitialDate) {
    int year, month, day;
    double hours, packed;
    CenturiesToDate(moment + table->SeriesZoneHours() / 24 * kDaysToCenturies, year, month, day,
                    hours, packed);
    // The date change would rebuild the square through its signal. That is held back, and the
    // explicit call below rebuilds it once, also when the date turns out to be the same as before.
    quiet_ = true;
    DateTimePicker1->setDate(QDate(year, month, day));
    quiet_ = false;
    BuildSquare();
  } else if (action != kSq9NoAction) {
    // The kind is 1 for the two top actions, 0 for the two bottom ones and 2 for the close. "Catch
    // Bottom Date", for instance, looks up kind 0 and then searches the cells by the bar's moment.
    const std::uint8_t kind = action == kSq9TopPrice || action == kSq9TopDate
                                  ? 1
                                  : (action == kSq9BottomPrice || action == kSq9BottomDate ? 0 : 2);
    double price = kMissing, bar_moment = kMissing;
    history.BarPriceAtTime(kind, SpinEdit3->value(), price, bar_moment, moment);
    const bool by_price =
        action == kSq9TopPrice || action == kSq9BottomPrice || action == kSq9ClosePrice;
    const std::int32_t k = by_price ? Square.CellOfPrice(price) : Square.CellOfMoment(bar_moment);
    // A result of 0 or less means that no cell of the square matches, and nothing is coloured.
    if (k > 0) {
      // The two close actions keep the user's CatchColor; top and bottom catches have fixed
      // colours that replace it.
      std::int32_t color = static_cast<std::int32_t>(CatchColor);
      if (action == kSq9TopPrice) color = kTopPriceColor;
      if (action == kSq9BottomPrice) color = kBottomPriceColor;
      if (action == kSq9TopDate) color = kTopDateColor;
      if (action == kSq9BottomDate) color = kBottomDateColor;
      Square.Cell(k).MarkColor = color;
    }
  }
  RepaintSquare();
}

void TWWPD_Sq9::BitBtn1Click() {
  // The dialog is reached through a hook that may not be set, in which case the button does
  // nothing.
  const auto& edit = ShellDialogs().EditChartData;
  if (!edit) return;
  ProgramCharts()[kTransitChart] = ChartCopy;
  if (!edit(kTransitChart, font(), "Transit", kTransitFlags)) return;
  // Of the edited chart just the moment is taken over. If the dialog is cancelled the function has
  // already returned, and the planets stay where they were.
  PlanetMoment = ChartUTCenturies(ProgramCharts()[kTransitChart].BirthData);
  ChartCopy.Moment = PlanetMoment;
  ComputeChart(ChartCopy, 1);
  ShowPlanetMoment();
  RepaintSquare();
}

void TWWPD_Sq9::BitBtn8Click() {
  if (const auto color = platform::ColorDialog(CatchColor)) CatchColor = *color;
}

void TWWPD_Sq9::BitBtn7Click() {
  // The dialog has this window as its parent, but the unique_ptr deletes it when the function
  // ends, so closed dialogs do not pile up until the window goes.
  auto picker = std::make_unique<TWWPD_Sq9_Add>(this);
  picker->setFont(font());
  picker->FindDynamic = Links().BarTable;
  if (platform::ExecModal(*picker) == platform::mrOk)
    MarkTurningPoints(Square, picker->TurningPoints, picker->CheckedPoints(), picker->Marks());
  RepaintSquare();
}

// ---- the levels

void TWWPD_Sq9::SupportResistanceToMain1Click() {
  if (Square.HoverCell < 1 || Square.Options.Step == 0) return;
  TSuppResistLine line;
  line.Level = Square.PriceOfCell(Square.HoverCell);
  // The line takes the default style as the dialog leaves it, confirmed or
  // not.
  EditLineStyle(DefaultLevelStyle());
  line.Style = DefaultLevelStyle();
  Levels.push_back(line);
  RefreshLevelList();
  RepaintMainChart();
}

// The levels of the marked cells are added behind those already listed and are not compared with
// them, so using the command twice lists them twice.
void TWWPD_Sq9::AllMarkedToMain1Click() {
  if (Square.Options.Step == 0) return;
  for (const TSuppResistLine& line : MarkedCellLevels(Square)) Levels.push_back(line);
  RefreshLevelList();
  RepaintMainChart();
}

void TWWPD_Sq9::BitBtn5Click() {
  // A row number in the list is also the index in Levels, because RefreshLevelList adds the items
  // in that order. It is -1 when no row is selected.
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(Levels.size())) return;
  Levels.erase(Levels.begin() + row);
  RefreshLevelList();
  RepaintMainChart();
}

void TWWPD_Sq9::BitBtn6Click() {
  Levels.clear();
  RefreshLevelList();
  RepaintMainChart();
}

// Refilling the list also drops its selection, and Timer1Timer then disables the delete button
// until a row is picked again.
void TWWPD_Sq9::RefreshLevelList() {
  ListBox1->clear();
  for (const TSuppResistLine& line : Levels) ListBox1->addItem(ToQt(LevelListText(line)));
}

bool TWWPD_Sq9::SaveSq9File(const std::string& file_name) {
  TSpecIniFile ini(file_name);
  // The file may hold an earlier pattern. Without erasing it, old entries that the new pattern
  // does not overwrite would come back on loading.
  ini.EraseAllSections();
  ini.WriteControls(kSq9OptionsSection, StoredControls());
  WriteSq9Marks(ini, Square, Levels);
  return ini.UpdateFile();
}

// The order matters: the controls decide the size and layout of the square, and the marks can be
// put on its cells once it has been built from them.
void TWWPD_Sq9::LoadSq9File(const std::string& file_name) {
  TSpecIniFile ini(file_name);
  quiet_ = true;
  ini.ReadControls(kSq9OptionsSection, StoredControls());
  quiet_ = false;
  BuildSquare();
  // The hovered cell was numbered in the old square and may not exist in a smaller new one, so it
  // is forgotten before anything is painted.
  Square.HoverCell = Square.HoverRing = -1;
  ReadSq9Marks(ini, Square, Levels);
  RefreshLevelList();
  RepaintSquare();
  RepaintMainChart();
}

void TWWPD_Sq9::SpeedButton3Click() {
  const std::optional<std::string> chosen =
      platform::SaveFileDialog("Save", ProgramFilePath(""), "SQ9 data (*.sq9)");
  if (!chosen) return;
  std::string name = *chosen;
  // The comparison is case-sensitive: "nine.txt" and "nine" become "nine.sq9", and "nine.SQ9" is
  // changed to the lower-case extension too.
  if (std::filesystem::path(name).extension() != ".sq9")
    name = std::filesystem::path(name).replace_extension(".sq9").string();
  if (!SaveSq9File(name)) platform::ShowFileError(name, platform::FileAccess::Write);
}

void TWWPD_Sq9::SpeedButton2Click() {
  const std::optional<std::string> chosen =
      platform::OpenFileDialog("Open", ProgramFilePath(""), "SQ9 data (*.sq9)");
  if (chosen) LoadSq9File(*chosen);
}

// ---- the picture

void TWWPD_Sq9::SpeedButton4Click() {
  TRect rect{0, 0, Square.Width, Square.Height};
  int target = 0, format = 0;
  std::string file_name, header = "NO_HEADER";
  if (!ExportPicture(PictureTargetBit(ptFile), rect, true, target, file_name, header, 0, format,
                     100, 100))
    return;
  // The square's own size, whatever size was typed.
  QImage picture(Square.Width, Square.Height, QImage::Format_RGB32);
  {
    // The canvas lives in a block of its own, so painting on the image has ended before the image
    // is saved.
    platform::TCanvas canvas(&picture);
    // The full size is passed as the visible size, so the planet rays are not cut to what the
    // scroll box happens to show.
    PaintSquare(canvas, TRect{0, 0, Square.Width, Square.Height}, Square.Width, Square.Height);
  }
  // Format 1 is JPEG and 2 is GIF; any other value is written as BMP.
  if (format == 1)
    SavePictureJpeg(picture, file_name);
  else if (format == 2)
    SavePictureGif(picture, file_name);
  else
    SavePictureBmp(picture, file_name);
}

// Runs twice a second, so the buttons follow changes that send this window no signal, such as bars
// being loaded into the history.
void TWWPD_Sq9::Timer1Timer() {
  BitBtn5->setEnabled(ListBox1->currentRow() >= 0);
  const TTime_Set* history = History();
  BitBtn7->setEnabled(history != nullptr && history->BarCount() > 0);
  const int action = ComboBox1->currentIndex();
  // The colour button appears for the two close actions, the catches that are painted in
  // CatchColor. Its text is drawn in that colour as a preview.
  BitBtn8->setVisible(action == kSq9ClosePrice || action == kSq9CloseTime);
  QPalette palette = BitBtn8->palette();
  palette.setColor(QPalette::ButtonText, platform::ToQColor(CatchColor));
  BitBtn8->setPalette(palette);
}

// Builds the label of the hovered cell: number first in the price view, moment first in the date
// view. The dollar price is added when a cell unit is not exactly one dollar, as the number would
// otherwise repeat it. With "Point Angle" checked the angle follows in brackets, or stands alone
// if no cell is hovered.
std::string TWWPD_Sq9::HoverLabel() const {
  std::string label;
  const std::int32_t k = Square.HoverCell;
  if (k >= 1) {
    const std::string number = std::to_string(Square.CellNumber(k));
    const std::string moment = MomentText(Square.Cell(k).CellMoment);
    if (Square.Options.View == TSq9View::kPrice) {
      label = number + "  ";
      if (Square.CellsPerDollar() != 1) label += "$" + FloatToStrPoint(Square.PriceOfCell(k)) + " ";
      label += moment;
    } else {
      label = moment + "  " + number;
    }
  }
  if (CheckBox4->isChecked() && Square.MouseX != kSq9NoMouse) {
    const std::string angle = AngleToStr(1, Square.PointAngle(Square.MouseX, Square.MouseY));
    label = label.empty() ? angle : label + "  (" + angle + ")";
  }
  return label;
}

// Paints from the back to the front: white ground, cells, frames, planet rays, the angle line and
// last the hovered cell, so that its label stays readable over the rest. The square is taken as
// const, so painting cannot alter it.
void TWWPD_Sq9::PaintSquare(platform::TCanvas& canvas, const TRect& rect, int visible_width,
                            int visible_height) {
  const TSquareOfNine& sq = Square;
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  canvas.font = SquareFont(sq.Options.FontSize);
  const TTime_Set* history = History();
  const auto text_of = [&](std::int32_t k) {
    // In the date view a cell stays without text when there is no history to format its moment.
    if (sq.Options.View == TSq9View::kPrice) return std::to_string(sq.CellNumber(k));
    std::string text;
    if (history != nullptr)
      history->TimeToText(0, false, sq.Cell(k).CellMoment, false, true, false, text);
    return text;
  };
  const std::int32_t w = sq.CellWidth, h = sq.CellHeight;
  const auto outline = [&canvas](int l, int t, int r, int b, platform::TColor color) {
    canvas.pen = platform::TPen{color, 1};
    canvas.MoveTo(l, t);
    canvas.LineTo(r, t);
    canvas.LineTo(r, b);
    canvas.LineTo(l, b);
    canvas.LineTo(l, t);
  };
  // The cells: their fills in order, later ones over earlier ones, a red
  // frame on framed cells, then the number or date.
  for (std::int32_t k = 1; sq.InUse(k); ++k) {
    // The hovered cell is painted at the very end, larger than the others, so it is left out here.
    if (k == sq.HoverCell) continue;
    const TSq9Cell& c = sq.Cell(k);
    // -1 stands for no fill. The tests run from weak to strong: a side-end cell in the hovered
    // ring takes the side-end colour, unless its ring is marked, and then the hover colour stays.
    // A MarkColor replaces both, and MarkKind 1 or 2 replaces even that.
    std::int32_t fill = -1;
    if (c.RingMarked != 0) fill = kRingMarkedColor;
    if (c.RingNo == sq.HoverRing) fill = kHoverRingColor;
    if (c.SideEnd != 0 && c.RingMarked == 0) fill = kSideEndColor;
    if (c.MarkColor != kSq9White) fill = c.MarkColor;
    if (c.MarkKind == 1) fill = 0x0000FF;
    if (c.MarkKind == 2) fill = 0xFF0000;
    if (fill >= 0) {
      canvas.brush =
          platform::TBrush{static_cast<platform::TColor>(fill), platform::BrushStyle::Solid};
      canvas.FillRect(c.CellLeft, c.CellTop, c.CellLeft + w - 1, c.CellTop + h - 1);
    }
    if (c.Framed != 0)
      outline(c.CellLeft, c.CellTop, c.CellLeft + w - 1, c.CellTop + h - 1, platform::clRed);
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(c.CellLeft + 1, c.CellTop + 1, text_of(k));
  }
  // Frames get a second pass, because their outer line lies one pixel outside the cell and a
  // neighbour filled later would cover it. For a cell at 100 with width 40 the red line runs from
  // 99 to 140, and the blue one from 100 to 139 over the red line of the first pass.
  for (std::int32_t k = 1; sq.InUse(k); ++k) {
    const TSq9Cell& c = sq.Cell(k);
    if (k == sq.HoverCell || c.Framed == 0) continue;
    outline(c.CellLeft - 1, c.CellTop - 1, c.CellLeft + w, c.CellTop + h, platform::clRed);
    outline(c.CellLeft, c.CellTop, c.CellLeft + w - 1, c.CellTop + h - 1, 0xFF0000);
  }
  // The bodies as rays from the centre.
  const TRect clip{15, 15, std::min(visible_width, sq.Width) - 15,
                   std::min(visible_height, sq.Height) - 15};
  if (CheckBox1->isChecked() && !IsMissing(PlanetMoment)) {
    const bool helio = ComboBox4->currentIndex() == 1;
    platform::TFontSpec glyph_font;
    glyph_font.name = platform::kGlyphFontName;
    glyph_font.size = 13;
    for (int i = 0; i < 10; ++i) {
      // Body 1 is left out in the heliocentric view, as are the bodies unchecked in the list.
      if (!CheckListBox1->Checked(i) || (helio && i == 1)) continue;
      const double angle =
          Sq9PlanetAngle(ChartCopy, helio, i, SpinEdit6->value(), SpinEdit7->value());
      if (IsMissing(angle)) continue;
      const TSq9Point end = sq.PlanetRayEnd(angle);
      glyph_font.color = static_cast<platform::TColor>(kSq9PlanetColors[i]);
      canvas.font = glyph_font;
      const TLineStyle style{kSq9PlanetColors[i], 0, 0, 1};
      // The line is carried on past the computed end point within the clip, with the body's glyph
      // as its text; with "Symbol" unchecked the text is empty and the bare line remains.
      DrawProlongedLine(
          canvas, clip, style, sq.CentreX, sq.CentreY, end.X, end.Y, 1,
          CheckBox2->isChecked() ? ObjectGlyphs()[static_cast<std::size_t>(i)] : std::string());
    }
  }
  const std::string label = HoverLabel();
  // MouseX keeps its "no mouse" value until the pointer first moves over the square, and there is
  // no direction to draw before that.
  if (CheckBox4->isChecked() && sq.MouseX != kSq9NoMouse) {
    const TRect whole{15, 15, sq.Width - 15, sq.Height - 15};
    DrawProlongedLine(canvas, whole, TLineStyle{0x0000FF, 0, 0, 1}, sq.CentreX, sq.CentreY,
                      sq.MouseX, sq.MouseY, 1, "");
  }
  // The hovered cell as its label: bold yellow on red.
  if (sq.HoverCell >= 1) {
    const TSq9Cell& c = sq.Cell(sq.HoverCell);
    // The label uses at least height 15, so it stays legible with small cell fonts: the default 11
    // becomes 15, while 20 stays 20.
    platform::TFontSpec font = SquareFont(std::max(15, sq.Options.FontSize));
    font.bold = true;
    font.color = platform::clYellow;
    canvas.font = font;
    // The label is at least as wide as the cell, so a short text still covers its full width.
    const int width = std::max(canvas.TextWidth(label), w) + 1;
    int left = c.CellLeft;
    // Near the right edge the label is moved left to fit: on a square 900 wide, a label of 100
    // pixels at 870 starts at 800 instead.
    if (left + width > sq.Width) left = sq.Width - width;
    canvas.brush = platform::TBrush{platform::clRed, platform::BrushStyle::Solid};
    canvas.FillRect(left, c.CellTop, left + width, c.CellTop + canvas.TextHeight(label));
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(left + 1, c.CellTop, label);
  }
  // The panels are refreshed with each painting, so they also follow changes made without a mouse
  // move, such as another view or a loaded pattern.
  ShowHoverPanels();
}
