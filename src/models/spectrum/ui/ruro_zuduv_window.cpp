/*
 * Turns a candidate marked on the chart into a harmonic, triangle or trend line, collects such
 * components in a list and plots their sum as one curve. BitBtn1Click adds the candidate and
 * DropCycle adds a cycle fitted to a dropped period; RebuildList then mirrors Cycles row by row in
 * CheckListBox1. Marks, selection and edits all rely on the row number being the index in Cycles,
 * so the two have to change together. SumAt supplies the values for the main chart projection and
 * for the strategy element. The constructor only builds widgets; TakeHandOver brings the links,
 * and the first show sizes the oscillator and sets the starting view.
 */
#include "models/spectrum/ui/ruro_zuduv_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/settings_file.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "platform/check_list_box.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/temp_array.h"
#include "price/ui/form_parts.h"
#include "shell/notifications.h"
#include "shell/strategy_elements.h"
#include "shell/ui/strategy_element_creation.h"

using pendrel::Named;
using pendrel::TSingleCycle;
using pendrel::platform::TCanvas;

namespace {

// SaveState writes these two sections and LoadState reads them back. After a rename, settings
// saved earlier would no longer be found.
constexpr char kControlsSection[] = "CONTROLS";
constexpr char kElementsSection[] = "ELEMENTS";
// The strategy element keeps the curve on the price scale.
constexpr std::int32_t kElementStyle = 3;

// The mark is set before the caller connects to toggled, so the initial state triggers no repaint.
// A null colour leaves the style sheet alone.
QCheckBox* Check(QWidget* parent, const char* name, const char* text, bool checked,
                 const char* colour = nullptr) {
  auto* c = Named(new QCheckBox(text, parent), name);
  c->setChecked(checked);
  if (colour != nullptr) c->setStyleSheet(QString("color: ") + colour);
  return c;
}

QToolButton* Tool(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(text);
  b->setToolTip(hint);
  return b;
}

}  // namespace

// Has no signal of its own: the owning window connects to the clicked signals of Up and Down and
// passes true or false as the direction.
TRuroSpinButton::TRuroSpinButton(QWidget* parent, const char* name, const char* hint)
    : QWidget(parent) {
  setObjectName(name);
  setToolTip(hint);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  Up = Named(new QToolButton(this), "Up");
  Up->setArrowType(Qt::UpArrow);
  Down = Named(new QToolButton(this), "Down");
  Down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {Up, Down}) {
    b->setFixedSize(17, 11);
    b->setToolTip(hint);
    column->addWidget(b);
  }
}

TWW_EdEv_PickCycle1A::TWW_EdEv_PickCycle1A(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("WW_EdEv_PickCycle1A");
  setWindowTitle("Ruro Zuduv");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(900, 560);
  auto* layout = new QVBoxLayout(this);
  auto* strip = new QWidget(this);
  BuildToolStrip(strip);
  layout->addWidget(strip);

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  FlickerFreePaintBox1 = Named(new pendrel::TFlickerFreePaintBox(this), "FlickerFreePaintBox1");
  FlickerFreePaintBox1->setMinimumSize(420, 300);
  FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
  // Without tracking, Qt sends mouse moves only while a button is held down.
  FlickerFreePaintBox1->setMouseTracking(true);
  FlickerFreePaintBox1->setAcceptDrops(true);
  // Events of the paint box pass through this form's eventFilter first, so mouse and drag handling
  // can live in the form.
  FlickerFreePaintBox1->installEventFilter(this);
  // The size is read at each paint, so the chart follows the layout when the window is resized.
  // The rectangle is in the box's own coordinates.
  FlickerFreePaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    PaintChart(canvas, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  left->addWidget(FlickerFreePaintBox1, 1);
  Panel5 = Named(new QLabel("Drag mouse to draw cycle or drag cycle from Spectrum module "
                            "(\"Extracted cycles\" list)",
                            this),
                 "Panel5");
  left->addWidget(Panel5);
  body->addLayout(left, 1);

  auto* side = new QVBoxLayout;
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  PageControl1->setFixedWidth(230);
  auto* view = new QWidget(PageControl1);
  BuildViewPage(view);
  PageControl1->addTab(view, "View");
  auto* index = new QWidget(PageControl1);
  BuildIndexPage(index);
  PageControl1->addTab(index, "Index");
  auto* precise = new QWidget(PageControl1);
  auto* precise_layout = new QVBoxLayout(precise);
  ComboBox3 = Named(new QComboBox(precise), "ComboBox3");
  // PreciseFraction hands the row number, not the text, to PreciseStep. The rows can't be
  // reordered or extended here alone. Row 2, 0.5%, is the starting step.
  ComboBox3->addItems({"2%", "1%", "0.5%", "0.25%", "0.1%", "0.05%", "0.025%"});
  ComboBox3->setCurrentIndex(2);
  precise_layout->addWidget(ComboBox3);
  precise_layout->addStretch(1);
  PageControl1->addTab(precise, "Precise");
  side->addWidget(PageControl1);
  GroupBox1 = Named(new QGroupBox("Cycle Box", this), "GroupBox1");
  GroupBox1->setFixedWidth(230);
  BuildCycleBox(GroupBox1);
  side->addWidget(GroupBox1, 1);
  body->addLayout(side);
  layout->addLayout(body, 1);

  // Stands in until the first showEvent replaces it with one sized from the history. It is filled
  // with the missing mark because zero would be a real value.
  Oscillator = std::make_unique<pendrel::TTempArray>(1);
  Oscillator->Fill(pendrel::kMissing);
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, &TWW_EdEv_PickCycle1A::Timer1Timer);
  Timer1->start();
  Timer5 = Named(new QTimer(this), "Timer5");
  // A zero interval makes a QTimer fire on every pass of the event loop, and a negative one is
  // invalid, so the setting is raised to at least 1 ms.
  Timer5->setInterval(std::max(1, pendrel::Program().Mouse_Speed_Screen1));
  connect(Timer5, &QTimer::timeout, this, &TWW_EdEv_PickCycle1A::Timer5Timer);
  Timer5->start();
  pendrel::ResetMarker2(CursorLines);
  // Sets the enabled states at once instead of after the first 300 ms. It reads widgets of the
  // strip, the View page and the Cycle Box, so it has to follow all the Build calls.
  Timer1Timer();
}

// This body runs before the base destructor, so the tag is already set when the base repaints, and
// DrawProjection returns on seeing it.
TWW_EdEv_PickCycle1A::~TWW_EdEv_PickCycle1A() {
  // The base repaints the main chart: nothing of this window is drawn then.
  Tag = kModelWindowClosingTag;
}

// Runs before the paint box and the list exist. The handlers connected here look those members up
// when they fire, so none may fire while the strip is being built.
void TWW_EdEv_PickCycle1A::BuildToolStrip(QWidget* strip) {
  auto* bar = new QHBoxLayout(strip);
  bar->setContentsMargins(0, 0, 0, 0);
  SpeedButton5 = Tool(strip, "SpeedButton5", "Harmonic", "Draw Harmonic Wave");
  SpeedButton4 = Tool(strip, "SpeedButton4", "Triangle", "Draw Triangle Wave");
  SpeedButton3 = Tool(strip, "SpeedButton3", "Line", "Draw Trend Line");
  SpeedButton6 = Tool(strip, "SpeedButton6", "Zoom", "Zoom");
  auto* tools = new QButtonGroup(strip);
  for (QToolButton* b : {SpeedButton5, SpeedButton4, SpeedButton3, SpeedButton6}) {
    b->setCheckable(true);
    tools->addButton(b);
    bar->addWidget(b);
    // The button is captured by value because the loop variable is gone by the time of a click.
    // The drawing tools clear the candidate since its kind is not fixed until BitBtn1Click looks
    // at the checked tool. Zoom only changes the view and keeps it.
    connect(b, &QToolButton::clicked, this, [this, b] {
      FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
      if (b != SpeedButton6) ClearCandidate(false);
    });
  }
  tools->setExclusive(true);
  // setChecked does not emit clicked, so the handler above stays quiet while the paint box is
  // still to be created.
  SpeedButton5->setChecked(true);
  SpeedButton8 = Tool(strip, "SpeedButton8", "All", "Whole range");
  SpeedButton7 = Tool(strip, "SpeedButton7", "<>", "Wider");
  SpeedButton9 = Tool(strip, "SpeedButton9", "><", "Narrower");
  SpeedButton10 = Tool(strip, "SpeedButton10", ">>", "Later");
  SpeedButton11 = Tool(strip, "SpeedButton11", "<<", "Earlier");
  for (QToolButton* b : {SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton10, SpeedButton11})
    bar->addWidget(b);
  connect(SpeedButton8, &QToolButton::clicked, this, &TWW_EdEv_PickCycle1A::SpeedButton8Click);
  // The number selects the step: 0 wider, 1 narrower, 2 later, 3 earlier.
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { StepView(0); });
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { StepView(1); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { StepView(2); });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { StepView(3); });
  SpeedButtonDelTemp = Tool(strip, "SpeedButtonDelTemp", "X", "Delete temporary element");
  connect(SpeedButtonDelTemp, &QToolButton::clicked, this, [this] { ClearCandidate(false); });
  bar->addWidget(SpeedButtonDelTemp);
  ComboBoxViewTime = Named(new QComboBox(strip), "ComboBoxViewTime");
  ComboBoxViewTime->addItems({"Time", "Bar"});
  // Connected after addItems on purpose: the first item added to an empty combo box changes the
  // current index, and RebuildList would then run before CheckListBox1 exists. The list is rebuilt
  // on a change because entries made for the other axis turn into disabled rows.
  connect(ComboBoxViewTime, &QComboBox::currentIndexChanged, this, [this] {
    ClearCandidate(false);
    RebuildList();
  });
  bar->addWidget(ComboBoxViewTime);
  // Holds the fine adjustment of the candidate; Timer1Timer shows it only while a candidate
  // exists.
  Panel9 = Named(new QWidget(strip), "Panel9");
  auto* precise = new QHBoxLayout(Panel9);
  precise->setContentsMargins(0, 0, 0, 0);
  SpinButton4 = new TRuroSpinButton(Panel9, "SpinButton4", "Precise: Amplitude");
  SpinButton5 = new TRuroSpinButton(Panel9, "SpinButton5", "Precise:  Phase");
  SpinButton6 = new TRuroSpinButton(Panel9, "SpinButton6", "Precise: Period");
  const std::pair<TRuroSpinButton*, const char*> candidate_buttons[] = {
      {SpinButton4, "A"}, {SpinButton5, "Phase"}, {SpinButton6, "Period"}};
  for (const auto& [button, label] : candidate_buttons) {
    precise->addWidget(new QLabel(label, Panel9));
    precise->addWidget(button);
  }
  connect(SpinButton4->Up, &QToolButton::clicked, this, [this] { SpinButton4Click(true); });
  connect(SpinButton4->Down, &QToolButton::clicked, this, [this] { SpinButton4Click(false); });
  connect(SpinButton5->Up, &QToolButton::clicked, this, [this] { SpinButton5Click(true); });
  connect(SpinButton5->Down, &QToolButton::clicked, this, [this] { SpinButton5Click(false); });
  connect(SpinButton6->Up, &QToolButton::clicked, this, [this] { SpinButton6Click(true); });
  connect(SpinButton6->Down, &QToolButton::clicked, this, [this] { SpinButton6Click(false); });
  bar->addWidget(Panel9);
  Panel4 = Named(new QLabel(strip), "Panel4");
  Panel4->setStyleSheet("background: rgb(255, 255, 192)");
  Panel4->setMinimumWidth(120);
  bar->addWidget(Panel4);
  Panel2 = Named(new QLabel(strip), "Panel2");
  bar->addWidget(Panel2, 1);
  SpeedButton12 = Tool(strip, "SpeedButton12", "St", "To Strategy");
  connect(SpeedButton12, &QToolButton::clicked, this, &TWW_EdEv_PickCycle1A::SpeedButton12Click);
  bar->addWidget(SpeedButton12);
  InfoShape = Named(new TShape(strip), "InfoShape");
  InfoShape->setFixedSize(16, 16);
  bar->addWidget(InfoShape);
}

void TWW_EdEv_PickCycle1A::BuildViewPage(QWidget* page) {
  auto* g = new QGridLayout(page);
  CheckBox2 = Check(page, "CheckBox2", "Top", true, "red");
  CheckBox1 = Check(page, "CheckBox1", "Bottom", true, "blue");
  CheckBox3 = Check(page, "CheckBox3", "Beginning", false, "lime");
  CheckBox4 = Check(page, "CheckBox4", "Half Way", false, "teal");
  g->addWidget(CheckBox2, 0, 0);
  g->addWidget(CheckBox1, 0, 1);
  g->addWidget(CheckBox3, 1, 0);
  g->addWidget(CheckBox4, 1, 1);
  for (QCheckBox* c : {CheckBox2, CheckBox1, CheckBox3, CheckBox4})
    connect(c, &QCheckBox::toggled, this, [this] { RepaintBoth(); });
  g->addWidget(new QLabel("Mouse Action", page), 2, 0, 1, 2);
  ComboBox1 = Named(new QComboBox(page), "ComboBox1");
  // kBottomToTop is used as a row number here and in showEvent, so the order of these rows is
  // fixed by the constants.
  ComboBox1->addItems({"Top -> Top", "Bottom->Bottom", "Beginning->Beginning", "Half Way->Half Way",
                       "Bottom->Top (Top->Bottom)"});
  ComboBox1->setCurrentIndex(pendrel::kBottomToTop);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ClearCandidate(false); });
  g->addWidget(ComboBox1, 3, 0, 1, 2);
  SpeedButton2 = Named(new QPushButton("Clear", page), "SpeedButton2");
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { ClearCandidate(true); });
  g->addWidget(SpeedButton2, 4, 0);
  CheckBox5 = Check(page, "CheckBox5", "Box", true);
  g->addWidget(CheckBox5, 5, 0);
  ComboBox2 = Named(new QComboBox(page), "ComboBox2");
  ComboBox2->addItems({"Real Scale", "Relative Scale"});
  g->addWidget(ComboBox2, 5, 1);
  Label3 = Named(new QLabel("Band", page), "Label3");
  NumInp3 = Named(new TNumInp(page), "NumInp3");
  NumInp3->SetDecimals(2);
  Label2 = Named(new QLabel("%", page), "Label2");
  BitBtn5 = Named(new QPushButton("Ok", page), "BitBtn5");
  auto* band = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Label3, NumInp3, Label2, BitBtn5})
    band->addWidget(w);
  g->addLayout(band, 6, 0, 1, 2);
  CheckBox6 = Check(page, "CheckBox6", "Terms", true);
  g->addWidget(CheckBox6, 7, 0);
  g->setRowStretch(8, 1);
  for (QCheckBox* c : {CheckBox5, CheckBox6})
    connect(c, &QCheckBox::toggled, this, [this] { RepaintBoth(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { RepaintBoth(); });
  // editingFinished comes on Enter or when the field loses focus, so the charts are not repainted
  // for every digit typed.
  connect(NumInp3, &QLineEdit::editingFinished, this, [this] { RepaintBoth(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { RepaintBoth(); });
}

void TWW_EdEv_PickCycle1A::BuildIndexPage(QWidget* page) {
  auto* g = new QGridLayout(page);
  CheckBox7 = Check(page, "CheckBox7", "View", false);
  g->addWidget(CheckBox7, 0, 0, 1, 2);
  g->addWidget(new QLabel("Oscillator", page), 1, 0);
  SpinEdit1 = pendrel::NamedSpin(page, "SpinEdit1", 3, 10000, 50);
  g->addWidget(SpinEdit1, 1, 1);
  CheckBox8 = Check(page, "CheckBox8", "Smooth", false);
  g->addWidget(CheckBox8, 2, 0, 1, 2);
  g->setRowStretch(3, 1);
  connect(CheckBox7, &QCheckBox::toggled, this, [this] { RepaintBoth(); });
  // Length and smoothing change only the oscillator, which DrawProjection does not draw, so the
  // main chart needs no repaint here.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] {
    ComputeOscillator();
    RepaintChart();
  });
  connect(CheckBox8, &QCheckBox::toggled, this, [this] {
    ComputeOscillator();
    RepaintChart();
  });
}

void TWW_EdEv_PickCycle1A::BuildCycleBox(QGroupBox* box) {
  auto* g = new QGridLayout(box);
  BitBtn1 = Named(new QPushButton("Add", box), "BitBtn1");
  BitBtn1->setToolTip("Add this cycle");
  BitBtn2 = Named(new QPushButton("Del", box), "BitBtn2");
  BitBtn2->setToolTip("Delete");
  BitBtn3 = Named(new QPushButton("Clr", box), "BitBtn3");
  BitBtn3->setToolTip("Clear");
  g->addWidget(BitBtn1, 0, 0);
  g->addWidget(BitBtn2, 0, 1);
  g->addWidget(BitBtn3, 0, 2);
  connect(BitBtn1, &QPushButton::clicked, this, &TWW_EdEv_PickCycle1A::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TWW_EdEv_PickCycle1A::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TWW_EdEv_PickCycle1A::BitBtn3Click);
  // These pairs adjust the selected row of the list, and Timer1Timer disables the whole panel when
  // no row is selected.
  Panel8 = Named(new QWidget(box), "Panel8");
  auto* precise = new QHBoxLayout(Panel8);
  precise->setContentsMargins(0, 0, 0, 0);
  Label5 = Named(new QLabel("A", Panel8), "Label5");
  Label6 = Named(new QLabel("Phase", Panel8), "Label6");
  Label7 = Named(new QLabel("Period", Panel8), "Label7");
  SpinButton1 = new TRuroSpinButton(Panel8, "SpinButton1", "Precise: Amplitude");
  SpinButton2 = new TRuroSpinButton(Panel8, "SpinButton2", "Precise: Phase");
  SpinButton3 = new TRuroSpinButton(Panel8, "SpinButton3", "Precise: Period");
  const std::pair<QLabel*, TRuroSpinButton*> pairs[] = {
      {Label5, SpinButton1}, {Label6, SpinButton2}, {Label7, SpinButton3}};
  for (const auto& [label, button] : pairs) {
    precise->addWidget(label);
    precise->addWidget(button);
  }
  connect(SpinButton1->Up, &QToolButton::clicked, this, [this] { SpinButton1Click(true); });
  connect(SpinButton1->Down, &QToolButton::clicked, this, [this] { SpinButton1Click(false); });
  connect(SpinButton2->Up, &QToolButton::clicked, this, [this] { SpinButton2Click(true); });
  connect(SpinButton2->Down, &QToolButton::clicked, this, [this] { SpinButton2Click(false); });
  connect(SpinButton3->Up, &QToolButton::clicked, this, [this] { SpinButton3Click(true); });
  connect(SpinButton3->Down, &QToolButton::clicked, this, [this] { SpinButton3Click(false); });
  g->addWidget(Panel8, 1, 0, 1, 3);
  CheckListBox1 = Named(new TCheckListBox(box), "CheckListBox1");
  // itemChanged reports a mark set by the user, but also marks and flags set by code, which is why
  // RebuildList blocks the list's signals.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { RepaintBoth(); });
  g->addWidget(CheckListBox1, 2, 0, 1, 3);
}

// ---- The protocol ----

void TWW_EdEv_PickCycle1A::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  // The window keeps no copies of single links: each use goes through Links() again, so a later
  // hand-over takes effect everywhere.
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
}

pendrel::TTime_Set* TWW_EdEv_PickCycle1A::History() const {
  // Null while no bar table is linked. Each caller here tests for it before using the history.
  return Links().BarTable != nullptr ? &Links().BarTable->History() : nullptr;
}

void TWW_EdEv_PickCycle1A::CreateServePanel() {
  // The base call has to come first, as it creates the panel that is fetched below.
  TPredictorForm::CreateServePanel();
  // Down until the window's first show releases it.
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(true);
}

void TWW_EdEv_PickCycle1A::ShowLineColor(pendrel::platform::TColor color) {
  InfoShape->SetBrushColor(color);
}

void TWW_EdEv_PickCycle1A::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  // Everything below is done for the first show only. Hiding and showing the window again keeps
  // the cycles, the candidate and the view.
  if (shown_once_) return;
  shown_once_ = true;
  pendrel::TTime_Set* history = History();
  const std::int32_t bars = history != nullptr ? history->BarCount() : 0;
  const std::int32_t frame = Links().BarTable != nullptr ? Links().BarTable->Positions() : 0;
  // Sized by the larger of the history and the bar table's frame, plus one: 500 bars in a frame of
  // 520 positions ask for 521. Without links both counts are 0 and the size is 1, as in the
  // constructor.
  Oscillator = std::make_unique<pendrel::TTempArray>(std::max(bars + 1, frame + 1));
  Oscillator->Fill(pendrel::kMissing);
  ComputeOscillator();
  Timer5->setInterval(std::max(1, pendrel::Program().Mouse_Speed_Screen1));
  {
    // A worksheet's restore came before: the view and mouse action start
    // as always all the same.
    const QSignalBlocker quiet_view(ComboBoxViewTime);
    // With both signals held back, the handlers don't clear the candidate and rebuild the list for
    // each change; both are done once below.
    const QSignalBlocker quiet_action(ComboBox1);
    ComboBoxViewTime->setCurrentIndex(0);
    ComboBox1->setCurrentIndex(pendrel::kBottomToTop);
  }
  Candidate.Clear();
  // Needed even if LoadState has filled the list already: captions stay empty while there is no
  // history, and the axis mode may just have changed.
  RebuildList();
  if (TServePanel* panel = ServePanel()) {
    panel->NameLabel->setText(windowTitle());
    panel->SeparatePanelButton->setChecked(false);
  }
  ShowWholeRange();
}

void TWW_EdEv_PickCycle1A::closeEvent(QCloseEvent* event) {
  TPredictorForm::closeEvent(event);
  // The base may refuse to close, and the window then goes on using the oscillator. After a real
  // close the pointer is null, so code that uses it has to test it, as DropCycle does.
  if (event->isAccepted()) Oscillator.reset();
}

// Returns true for the messages handled here and leaves the rest to the base. New bars affect both
// charts, while a plain repaint request concerns only the window's own one.
bool TWW_EdEv_PickCycle1A::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  switch (message) {
    case kNewBarsMessage:
      RepaintBoth();
      return true;
    case kRepaintMessage:
      RepaintChart();
      return true;
    case kScrollSpeedMessage:
      // The new speed does not come with the message; it is read again from the program flags.
      Timer5->setInterval(std::max(1, pendrel::Program().Mouse_Speed_Screen1));
      return true;
    default:
      return TPredictorForm::UserMessage(message, arg1, arg2);
  }
}

std::uint8_t TWW_EdEv_PickCycle1A::AxisMode() const {
  // Only row 1 means bars. Any other index, including -1 for no selection, counts as time.
  return ComboBoxViewTime->currentIndex() == 1 ? pendrel::kCycleBarMode : pendrel::kCycleTimeMode;
}

std::vector<bool> TWW_EdEv_PickCycle1A::CheckMarks() const {
  // Entry i answers for Cycles[i] and is read from row i, so after a change to Cycles the list
  // must be rebuilt before a sum is taken.
  std::vector<bool> marks(Cycles.size(), false);
  for (std::size_t i = 0; i < Cycles.size(); ++i)
    marks[i] = CheckListBox1->Checked(static_cast<int>(i));
  return marks;
}

// The meaning of x depends on the mode: a moment in time mode, a position on the bar axis in bar
// mode. Callers must expect a missing value as the result.
double TWW_EdEv_PickCycle1A::SumAt(std::uint8_t mode, double x) const {
  return pendrel::CycleSum(Cycles, CheckMarks(), mode, x);
}

// Draws the sum over the visible part of the main chart. The mode follows the chart's own axis
// through bar_view, not this window's combo box, and so do the ends of the range: bar indexes in
// bar view, moments otherwise. The visible range of the close gives the price scale.
void TWW_EdEv_PickCycle1A::DrawProjection(TCanvas& canvas, const pendrel::TRect& panel,
                                          const pendrel::TRect&, bool, bool bar_view) {
  pendrel::TTime_Set* history = History();
  const TModelWindowLinks& links = Links();
  if (Tag == kModelWindowClosingTag || history == nullptr) return;
  canvas.pen.color = LineColor();
  canvas.pen.width = 2;
  double start = 0, end = 0;
  if (bar_view) {
    if (links.ViewFirstIndex == nullptr || links.ViewLastIndex == nullptr) return;
    start = *links.ViewFirstIndex;
    end = *links.ViewLastIndex;
  } else {
    if (links.ViewFirstMoment == nullptr || links.ViewLastMoment == nullptr) return;
    start = *links.ViewFirstMoment;
    end = *links.ViewLastMoment;
  }
  // The last argument makes a curve on a separate panel use its own scale, whatever ComboBox2
  // says.
  DrawCycleSum(canvas, panel, bar_view ? pendrel::kCycleBarMode : pendrel::kCycleTimeMode, start,
               end, history->ViewMin[pendrel::kClose], history->ViewMax[pendrel::kClose],
               SeparatePanel());
}

// Takes one sample per pixel column, both edges included, and draws the samples as a curve. The
// caller chooses the pen colour; the widths are set here.
void TWW_EdEv_PickCycle1A::DrawCycleSum(TCanvas& canvas, const pendrel::TRect& rect,
                                        std::uint8_t mode, double start, double end, double min,
                                        double max, bool force_relative) const {
  // The width is the divisor in the loop below, so a rectangle without width has to be turned away
  // first.
  if (rect.Right <= rect.Left) return;
  pendrel::TQoraDoubleList sum;
  // Maps each column linearly to the range. With columns 0 to 100, start 200 and end 300, column
  // 25 gives 200 + 100 * 25 / 100 = 225, and there are 101 samples. The product is already a
  // double, so the division loses no fraction.
  for (std::int32_t x = rect.Left; x <= rect.Right; ++x)
    sum.Add(SumAt(mode, start + (end - start) * (x - rect.Left) / (rect.Right - rect.Left)));
  const bool relative = ComboBox2->currentIndex() == 1 || force_relative;
  const double band = NumInp3->Value();
  // The band is a percentage of the curve's own value: with 2 entered, a sum of 50 gets thin lines
  // at 49 and 51. At 0 both lines would coincide with the curve, so they are skipped.
  if (band != 0 && ComboBox2->currentIndex() == 0) {
    canvas.pen.width = 1;
    for (double factor : {1 - band / 100, 1 + band / 100}) {
      pendrel::TQoraDoubleList line;
      // A missing value is passed on unscaled; multiplied by the factor it would no longer be
      // recognised as missing.
      for (double v : sum.Items()) line.Add(pendrel::IsMissing(v) ? v : v * factor);
      line.DrawCurveInScale(canvas, rect, min, max);
    }
  }
  canvas.pen.width = 2;
  if (relative)
    sum.DrawCurve(canvas, rect);
  else
    sum.DrawCurveInScale(canvas, rect, min, max);
}

// Lets the main panel's scale make room for the sum. Nothing changes when the chart's axis differs
// from the one chosen here, or when no range can be found for the checked cycles.
void TWW_EdEv_PickCycle1A::FitPanelScale(pendrel::TTime_Set& history, std::uint8_t view_mode,
                                         double first, double last) {
  if (view_mode != AxisMode()) return;
  if (const auto range =
          pendrel::CycleSumRange(Cycles, CheckMarks(), view_mode, history, first, last))
    pendrel::WidenMainPanelScales(history, range->first, range->second);
}

// ---- The Cycle Box ----

int TWW_EdEv_PickCycle1A::SelectedItem() const {
  // A current row alone is not enough, since Qt can keep one after its selection is cleared; the
  // item has to be selected too. The check against Cycles lets callers use the result as an index
  // unless it is -1.
  const int row = CheckListBox1->currentRow();
  return row >= 0 && row < static_cast<int>(Cycles.size()) && CheckListBox1->item(row) != nullptr &&
                 CheckListBox1->item(row)->isSelected()
             ? row
             : -1;
}

// Recreates all rows from Cycles. Marks are taken from Enabled, not from what the list showed
// before. A negative or too large selected leaves the selection alone.
void TWW_EdEv_PickCycle1A::RebuildList(int selected) {
  // Filling a row sets its mark and flags, and each would emit itemChanged and ask for a repaint.
  // Methods that change Cycles repaint once themselves afterwards.
  const QSignalBlocker quiet(CheckListBox1);
  CheckListBox1->clear();
  pendrel::TTime_Set* history = History();
  for (const TSingleCycle& c : Cycles) {
    const bool other = c.AxisMode != AxisMode();
    std::string text = other ? "Not use" : (history != nullptr ? c.Caption(*history) : "");
    CheckListBox1->AddItem(text);
    const int row = CheckListBox1->count() - 1;
    CheckListBox1->SetChecked(row, c.Enabled);
    // A cycle of the other axis still gets a row, only a disabled one. Leaving it out would shift
    // the rows after it away from their index in Cycles.
    if (other) {
      QListWidgetItem* item = CheckListBox1->item(row);
      item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
  }
  if (selected >= 0 && selected < CheckListBox1->count()) {
    CheckListBox1->setCurrentRow(selected);
    CheckListBox1->item(selected)->setSelected(true);
  }
}

// Common end of adding a drawn component. The period decides its place, so the new row need not be
// the last and the whole list is rebuilt. The candidate is cleared because it now lives on as an
// entry.
void TWW_EdEv_PickCycle1A::AppendComponent(const TSingleCycle& cycle) {
  pendrel::AddSortedByPeriod(Cycles, cycle);
  RebuildList();
  Candidate.Clear();
  Panel4->clear();
  RepaintBoth();
}

void TWW_EdEv_PickCycle1A::BitBtn1Click() {
  // Tested again although the button is disabled without a candidate, because the timer updates
  // that state with a delay.
  if (!Candidate.Exists()) return;
  const std::uint8_t m = AxisMode();
  // The ends are asked for in the current mode, the same one stored in the new component, so its x
  // values and its axis always agree.
  const double x1 = Candidate.X1(m), x2 = Candidate.X2(m);
  const double y1 = Candidate.P1, y2 = Candidate.P2;
  if (SpeedButton3->isChecked())
    AppendComponent(TSingleCycle::CreateTrendLine(m, x1, x2, y1, y2));
  else if (SpeedButton4->isChecked())
    AppendComponent(TSingleCycle::CreateTriangle(m, x1, x2, y1, y2));
  else
    AppendComponent(TSingleCycle::CreateHarmonic(m, x1, x2, y1, y2));
}

void TWW_EdEv_PickCycle1A::BitBtn2Click() {
  const int k = SelectedItem();
  if (k < 0) return;
  // The index comes from the list, so the list is rebuilt right after the erase; until then the
  // rows from k on stand for the wrong cycles.
  Cycles.erase(Cycles.begin() + k);
  RebuildList();
  RepaintBoth();
}

void TWW_EdEv_PickCycle1A::BitBtn3Click() {
  Cycles.clear();
  RebuildList();
  RepaintBoth();
}

double TWW_EdEv_PickCycle1A::PreciseFraction() const {
  return pendrel::PreciseStep(ComboBox3->currentIndex());
}

void TWW_EdEv_PickCycle1A::SpinButton1Click(bool up) {
  const int k = SelectedItem();
  if (k < 0) return;
  // Only the direction is passed on; the step chosen in ComboBox3 is used for phase and period
  // below.
  Cycles[static_cast<std::size_t>(k)].ScaleAmplitude(up);
  // The marks stay as the user left them.
  RepaintBoth();
}

void TWW_EdEv_PickCycle1A::SpinButton2Click(bool up) {
  const int k = SelectedItem();
  if (k < 0) return;
  Cycles[static_cast<std::size_t>(k)].ShiftPhase(up ? PreciseFraction() : -PreciseFraction());
  // Passing k selects the same row again, so the arrow can be clicked repeatedly. Without it the
  // rebuild would lose the selection.
  RebuildList(k);
  RepaintBoth();
}

void TWW_EdEv_PickCycle1A::SpinButton3Click(bool up) {
  const int k = SelectedItem();
  if (k < 0) return;
  // The cycle keeps its place even if the new period would sort elsewhere, so k still points at it
  // in the rebuild below.
  Cycles[static_cast<std::size_t>(k)].ChangePeriod(up ? PreciseFraction() : -PreciseFraction());
  RebuildList(k);
  RepaintBoth();
}

// Offers the current sum as a strategy element with one value for each position of the bar table.
// CreateStrategyElement supplies the name and calls back for the element.
void TWW_EdEv_PickCycle1A::SpeedButton12Click() {
  pendrel::TTime_Set* history = History();
  if (history == nullptr || Links().BarTable == nullptr) return;
  pendrel::TFindDynamic& table = *Links().BarTable;
  const std::uint8_t m = AxisMode();
  // Holds references to local variables of this method, so it may be called only while the method
  // is still running.
  const auto make = [&](const std::string& name) -> std::unique_ptr<pendrel::TStrategyElement> {
    const std::int32_t n = table.Positions();
    // A negative count converted to size_t would become huge, hence the lower limit of 0. Cells
    // that get no value below keep the missing mark.
    std::vector<float> values(static_cast<std::size_t>(std::max(n, 0)), pendrel::kMissingSingle);
    // Bars count from 1 and the vector from 0: bar 1 fills values[0] and bar n fills values[n -
    // 1].
    for (std::int32_t i = 1; i <= n; ++i) {
      const double moment = table.TimeOfBar(i);
      double v = pendrel::kMissing;
      if (m == pendrel::kCycleTimeMode) {
        v = SumAt(m, moment);
      } else {
        // In bar mode the cycles expect an axis position, so the moment is converted first. A
        // moment without a position leaves its cell missing.
        const double position = history->TimeToAxisPosition(moment);
        if (!pendrel::IsMissing(position)) v = SumAt(m, position);
      }
      // The missing mark for float is a constant of its own, so a missing double is skipped rather
      // than cast.
      if (!pendrel::IsMissing(v)) values[static_cast<std::size_t>(i - 1)] = static_cast<float>(v);
    }
    return std::make_unique<pendrel::TCurveElement>(table, values, name.substr(0, 120),
                                                    kElementStyle);
  };
  pendrel::CreateStrategyElement(font(), "Ruro Zuduv", make, this);
}

// Decides whether a drag source offers a usable cycle: a check list with a current row, in a
// window of the expected class, set to the same axis, whose text yields a period. A null source
// fails the cast and is refused.
bool TWW_EdEv_PickCycle1A::AcceptsCycleDrop(QObject* source) const {
  auto* list = qobject_cast<TCheckListBox*>(source);
  if (list == nullptr || list->count() < 1 || list->currentRow() < 0) return false;
  QWidget* owner = list->window();
  if (owner == nullptr || std::string(owner->metaObject()->className()) != "RUR_S29N1")
    return false;
  // Row numbers are compared, so both combo boxes must list time and bars in the same order. A
  // period measured on one axis would mean something else on the other.
  const auto* metric = owner->findChild<QComboBox*>("ComboBox4");
  if (metric == nullptr || metric->currentIndex() != ComboBoxViewTime->currentIndex()) return false;
  return pendrel::DroppedCyclePeriod(list->ItemText(list->currentRow())).has_value();
}

void TWW_EdEv_PickCycle1A::DropCycle(QObject* source) {
  pendrel::TTime_Set* history = History();
  // This test also guards the lines below: once it passes, the cast, the current row and the
  // period are known to be good, so the optional can be read directly.
  if (history == nullptr || !AcceptsCycleDrop(source)) return;
  auto* list = qobject_cast<TCheckListBox*>(source);
  const double period = *pendrel::DroppedCyclePeriod(list->ItemText(list->currentRow()));
  // Has to be read before the scale is switched below. With View checked and Real Scale on, the
  // first drop passes no oscillator, but it leaves Relative Scale set, so the next drop does pass
  // it.
  const bool to_oscillator =
      CheckBox7->isChecked() && ComboBox2->currentIndex() == 1 && Oscillator != nullptr;
  const std::uint8_t m = AxisMode();
  const TSingleCycle fit = TSingleCycle::CreateFitted(
      *history, View.End(m), View.Start(m), m, to_oscillator ? Oscillator.get() : nullptr, period);
  pendrel::AddSortedByPeriod(Cycles, fit);
  RebuildList();
  Candidate.Clear();
  {
    // The repaint at the end covers the change of scale, so the combo box need not ask for one
    // too.
    const QSignalBlocker quiet(ComboBox2);
    ComboBox2->setCurrentIndex(1);
  }
  RepaintBoth();
}

// Polls the state every 300 ms, so no method has to update the buttons itself. A button can
// therefore lag behind for a moment, and the click handlers have to check their own conditions.
void TWW_EdEv_PickCycle1A::Timer1Timer() {
  const bool candidate = Candidate.Exists();
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, SpeedButtonDelTemp, SpeedButton2})
    w->setEnabled(candidate);
  Panel9->setVisible(candidate);
  const bool selected = SelectedItem() >= 0;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn2, Panel8, SpinButton1, SpinButton2,
                                                    SpinButton3, Label5, Label6, Label7})
    w->setEnabled(selected);
  BitBtn3->setEnabled(!Cycles.empty());
  SpeedButton12->setEnabled(!Cycles.empty());
  ComboBox2->setEnabled(CheckBox5->isChecked());
  // The band fields follow the same condition under which DrawCycleSum draws the band.
  const bool real = ComboBox2->currentIndex() == 0;
  for (QWidget* w : std::initializer_list<QWidget*>{Label3, NumInp3, Label2, BitBtn5})
    w->setEnabled(real);
}

// ---- Saved state ----

std::vector<QObject*> TWW_EdEv_PickCycle1A::StoredControls() const {
  // Saving and loading share this list, so a control added here is covered by both. The Index page
  // and the Precise step are not in it and are not kept.
  return {ComboBoxViewTime, CheckBox2, CheckBox1, CheckBox3, CheckBox4,
          ComboBox1,        CheckBox5, ComboBox2, CheckBox6, NumInp3};
}

void TWW_EdEv_PickCycle1A::SaveState(const std::string& file_name) {
  pendrel::TSpecIniFile ini(file_name);
  ini.WriteControls(kControlsSection, StoredControls());
  // After five cycles were saved and two deleted, the entries E3 and E4 would otherwise stay in
  // the file beside a Count of 3.
  ini.EraseSection(kElementsSection);
  ini.WriteInteger(kElementsSection, "Count", static_cast<std::int32_t>(Cycles.size()));
  for (std::size_t i = 0; i < Cycles.size(); ++i)
    ini.WriteString(kElementsSection, "E" + std::to_string(i), Cycles[i].ToRecordString());
  ini.UpdateFile();
}

// Replaces the current cycles; a file without the section gives a Count of 0 and an empty list.
// The inner block ends before RebuildList, which needs the restored axis mode to tell which rows
// to disable.
void TWW_EdEv_PickCycle1A::LoadState(const std::string& file_name) {
  Cycles.clear();
  {
    pendrel::TSpecIniFile ini(file_name);
    // These two controls have handlers that clear the candidate, and one also rebuilds the list,
    // which is done once after loading. The handlers of the other stored controls only repaint.
    const QSignalBlocker quiet_view(ComboBoxViewTime);
    const QSignalBlocker quiet_action(ComboBox1);
    ini.ReadControls(kControlsSection, StoredControls());
    const std::int32_t count = ini.ReadInteger(kElementsSection, "Count", 0);
    for (std::int32_t i = 0; i < count; ++i) {
      const std::string text = ini.ReadString(kElementsSection, "E" + std::to_string(i), "");
      // An empty record is skipped, so Cycles can end up shorter than Count. The order is that of
      // the file, with no new sorting.
      if (!text.empty()) Cycles.push_back(TSingleCycle::FromRecordString(text));
    }
  }
  RebuildList();
  Candidate.Clear();
  RepaintBoth();
}

void TWW_EdEv_PickCycle1A::LoadSettings(const std::string& file_name, const std::string&) {
  LoadState(file_name);
}

bool TWW_EdEv_PickCycle1A::SaveSettings(const std::string& file_name, const std::string&) {
  SaveState(file_name);
  return true;
}

void TWW_EdEv_PickCycle1A::RepaintChart() {
  // update() only schedules a paint, and Qt merges several requests into one, so handlers may call
  // this freely.
  FlickerFreePaintBox1->update();
}

// For changes that also show on the main chart, where DrawProjection puts the sum. That chart's
// paint box may be absent.
void TWW_EdEv_PickCycle1A::RepaintBoth() {
  RepaintChart();
  if (QWidget* chart = Links().ChartPaintBox) chart->update();
}

namespace pendrel {

// Lets the window be created by its class name; it has to run before anything asks for that name.
// The parent passed in becomes the Qt owner of the new window.
void RegisterRuroZuduvWindow() {
  RegisterWindowClass(TWW_EdEv_PickCycle1A::kClassName,
                      [](QWidget* parent) { return new TWW_EdEv_PickCycle1A(parent); });
}

}  // namespace pendrel
