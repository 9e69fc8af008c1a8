/*
 * Shows a set of astrological techniques for one moment as a wheel, two glyph lists, a dignity
 * grid and a price scale. The moment lives in the program-wide chart selection: the stepping
 * buttons and the date dialog write it there through ApplyMoment and broadcast the change, and the
 * message comes back through UserMessage into Recompute. Recompute reads the controls and chart
 * records 0 and 2, fills Moment, WindowChart, the lines and the technique's positions, and then
 * asks for a repaint. The paint handlers work from that state, so a change to the computed values
 * has to go through Recompute. TakeHandOver supplies the bar table, and the first showing loads
 * the techniques and starts the timer.
 */
#include "astrology/ui/tools/prediction_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/techniques/technique.h"
#include "astro_kernel/time/planetary_hours.h"
#include "astrology/settings/astro_settings.h"
#include "astrology/tools/prediction_chart.h"
#include "astrology/ui/ephemeris/graphical_ephemeris_window.h"
#include "astrology/ui/settings/object_mask_dialog.h"
#include "astrology/ui/settings/scanning_arsenal.h"
#include "astrology/ui/settings/wheels_dialog.h"
#include "astrology/ui/wheels/glyph_lists.h"
#include "astrology/wheel/technique_wheel.h"
#include "foundation/chart/chart_values.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/label_spreading.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/text_printing.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/main_window.h"

using pendrel::kMissing;
using pendrel::platform::TCanvas;
using pendrel::platform::ToQt;

namespace {

constexpr char kClassName[] = "RUR_S33N";
constexpr char kCaption[] = "Astrological Prediction Techniques";
constexpr char kCurrentDate[] = "Current Date";
// The techniques are computed with their motions over two minutes.
constexpr double kMotionStepDays = 1.0 / 720;
constexpr std::uint32_t kNoMomentGrey = 12632256;
constexpr std::uint32_t kPriceGround = 0xF3F3F3;
// Column 0 holds the object, column 1 its position, and the rulers start at column 2. Both header
// tables are read up to index 7, so widening the grid needs longer headers too.
constexpr int kDignityColumns = 8;
// The entry of ComboBox4 at which Timer1Timer shows the house choice of ComboBox2. The entries of
// ComboBox4 are used directly as coordinate kinds, so this is a position in that list as well as a
// kind.
constexpr int kMundaneKind = 7;

// The parent owns the button, so the members that hold it are plain pointers and stay valid as
// long as the panel does.
QToolButton* ToolButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  return button;
}

// The codes of a glyph text as a grid cell shows them, kept readable.
QTableWidgetItem* GlyphCell(const std::string& codes, const QFont& base, int point_size) {
  auto* item = new QTableWidgetItem(pendrel::platform::GlyphTextForControl(codes));
  QFont font = pendrel::platform::GlyphControlFont(base);
  font.setPointSize(point_size);
  item->setFont(font);
  // The raw codes are kept beside the shown text, because that text has been converted for the
  // control font.
  item->setData(Qt::UserRole, QByteArray::fromStdString(codes));
  item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return item;
}

QTableWidgetItem* HeaderCell(const std::string& text) {
  auto* item = new QTableWidgetItem(ToQt(text));
  QFont font("Arial");
  font.setPointSize(8);
  item->setFont(font);
  item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return item;
}

}  // namespace

// Sets up the controls and the natal mask and computes nothing yet. The table arrives with
// TakeHandOver and the first computation runs from showEvent, so the pages can be built here
// before any data exist.
RUR_S33N::RUR_S33N(QWidget* parent)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      Techniques(std::make_unique<pendrel::TScanList>()) {
  setObjectName(kClassName);
  setWindowTitle(kCaption);
  // Qt deletes the window once a close is accepted, so a pointer to it must not be used after
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->addWidget(BuildTopPanel());
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->addTab(BuildChartPage(), "Chart");
  PageControl1->addTab(BuildDignityPage(), "Dignity");
  root->addWidget(PageControl1, 1);
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(pendrel::Program().Mouse_Speed_Cursor);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  // FormCreate: the cursor marker and the natal mask's start.
  pendrel::ResetMarker2(CursorMarker);
  NatalMask = pendrel::PredictionNatalMask();
  resize(900, 640);
}

// The lines of both lists carry objects that are released by this explicit call, as in Recompute
// before the lines are cleared.
RUR_S33N::~RUR_S33N() {
  pendrel::FreeStringObjects(PositionLines);
  pendrel::FreeStringObjects(AspectLines);
}

QWidget* RUR_S33N::BuildTopPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = ToolButton(panel, "SpeedButton1", "Techniques", "Techniques");
  SpeedButton4 = ToolButton(panel, "SpeedButton4", "Save", "Save as Default Settings");
  SpeedButton3 = ToolButton(panel, "SpeedButton3", "<", "Change date one tick back");
  SpeedButton2 = ToolButton(panel, "SpeedButton2", ">", "Change date one tick ahead");
  SpeedButton5 = ToolButton(panel, "SpeedButton5", "Date", "Change date");
  ComboBox1 = new QComboBox(panel);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setMinimumWidth(160);
  ComboBox4 = new QComboBox(panel);
  ComboBox4->setObjectName("ComboBox4");
  ComboBox4->setMinimumWidth(120);
  auto* h = new QLabel("H", panel);
  h->setObjectName("Label1");
  SpinEdit2 = new QSpinBox(panel);
  SpinEdit2->setObjectName("SpinEdit2");
  // Setting the range raises the value from Qt's default 0 to 1. It has to happen before
  // valueChanged is connected below, otherwise the change would run Recompute while the list boxes
  // do not exist yet.
  SpinEdit2->setRange(1, 100);
  CheckBox3 = new QCheckBox("Nat", panel);
  CheckBox3->setObjectName("CheckBox3");
  SpeedButton6 = ToolButton(panel, "SpeedButton6", "Natal Objects", "Natal Objects");
  ComboBox2 = new QComboBox(panel);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->addItems({"Nat. house", "Trs. house"});
  ComboBox2->setCurrentIndex(1);
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton1, SpeedButton4, SpeedButton3, SpeedButton2, SpeedButton5, ComboBox1,
           ComboBox4, h, SpinEdit2, CheckBox3, SpeedButton6, ComboBox2})
    row->addWidget(w);
  row->addStretch(1);
  // Both stepping buttons stay disabled until Timer1Timer finds a moment to step from.
  SpeedButton2->setEnabled(false);
  SpeedButton3->setEnabled(false);
  SpeedButton6->setEnabled(false);

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { StepMoment(1); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { StepMoment(-1); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
  // The activated signal comes from a choice by the user, so refilling the box in
  // FillTechniqueList does not start a computation here.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  // Unlike activated, currentIndexChanged also reports changes made by code. FillCoordinateList
  // and ComboBox1Change therefore block the box's signals while they refill or reset it; without
  // that, each intermediate index would run a full Recompute.
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] {
    TechniqueChange();
    RepaintBoxes();
  });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] {
    TechniqueChange();
    RepaintBoxes();
  });
  connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
  connect(ComboBox2, &QComboBox::activated, this, [this] { Recompute(); });
  return panel;
}

QWidget* RUR_S33N::BuildChartPage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);

  auto* wheel_side = new QWidget(page);
  auto* wheel_column = new QVBoxLayout(wheel_side);
  wheel_column->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout;
  SpeedButton13 = ToolButton(wheel_side, "SpeedButton13", "Pic", "Save picture as");
  BitBtn2 = new QPushButton("Charts View", wheel_side);
  BitBtn2->setObjectName("BitBtn2");
  buttons->addWidget(SpeedButton13);
  buttons->addWidget(BitBtn2);
  buttons->addStretch(1);
  wheel_column->addLayout(buttons);
  FlickerFreePaintBox1 = new pendrel::TFlickerFreePaintBox(wheel_side);
  FlickerFreePaintBox1->setObjectName("FlickerFreePaintBox1");
  FlickerFreePaintBox1->setMinimumSize(200, 200);
  // The wheel is drawn afresh at the box's present size on each paint, so a resize needs no
  // further handling.
  FlickerFreePaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& c) {
    DrawWheel(c, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  wheel_column->addWidget(FlickerFreePaintBox1, 1);
  row->addWidget(wheel_side, 3);

  auto* lists_side = new QWidget(page);
  auto* lists_column = new QVBoxLayout(lists_side);
  lists_column->setContentsMargins(0, 0, 0, 0);
  Splitter2 = new QSplitter(Qt::Vertical, lists_side);
  Splitter2->setObjectName("Splitter2");
  ListBox1 = pendrel::MakeGlyphList(Splitter2, "ListBox1", 13);
  ListBox2 = pendrel::MakeGlyphList(Splitter2, "ListBox2", 13);
  ListBox2->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Splitter2->addWidget(ListBox1);
  Splitter2->addWidget(ListBox2);
  lists_column->addWidget(Splitter2, 1);
  ScrollBar1 = new QScrollBar(Qt::Horizontal, lists_side);
  ScrollBar1->setObjectName("ScrollBar1");
  ScrollBar1->setRange(0, 200);
  ScrollBar1->setToolTip("Transparency");
  lists_column->addWidget(ScrollBar1);
  auto* under = new QHBoxLayout;
  Panel3 = new QLabel(lists_side);
  Panel3->setObjectName("Panel3");
  Panel3->setAutoFillBackground(true);
  Panel3->setStyleSheet("background: white;");
  Panel3->setAlignment(Qt::AlignCenter);
  Panel3->setMinimumHeight(24);
  Panel3->setToolTip("The ruler of the planetary hour");
  CheckBox1 = new QCheckBox("Price", lists_side);
  CheckBox1->setObjectName("CheckBox1");
  under->addWidget(Panel3, 1);
  under->addWidget(CheckBox1);
  lists_column->addLayout(under);
  row->addWidget(lists_side, 2);
  row->addWidget(BuildPricePanel(page), 1);

  connect(Splitter2, &QSplitter::splitterMoved, this, [this] {
    ListBox1->update();
    ListBox2->update();
    update();
  });
  connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { ListBox2DblClick(); });
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
  // The panel starts hidden and the box unchecked, so the two agree from the beginning.
  // DrawPriceScale tests the same box and draws just the ground while it is off.
  connect(CheckBox1, &QCheckBox::clicked, this,
          [this] { Panel5->setVisible(CheckBox1->isChecked()); });
  return page;
}

QWidget* RUR_S33N::BuildPricePanel(QWidget* parent) {
  Panel5 = new QWidget(parent);
  Panel5->setObjectName("Panel5");
  // Room for the value axis and the two glyph columns.
  Panel5->setMinimumWidth(200);
  auto* column = new QVBoxLayout(Panel5);
  column->setContentsMargins(0, 0, 0, 0);
  FlickerFreePaintBox2 = new pendrel::TFlickerFreePaintBox(Panel5);
  FlickerFreePaintBox2->setObjectName("FlickerFreePaintBox2");
  // Qt reports mouse moves without a pressed button only when tracking is on; the price under the
  // cursor depends on that.
  FlickerFreePaintBox2->setMouseTracking(true);
  FlickerFreePaintBox2->OnMouseMove = [this](auto*, const auto& m) {
    PriceScaleMouseMove(m.X, m.Y);
  };
  FlickerFreePaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& c) {
    DrawPriceScale(c, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  column->addWidget(FlickerFreePaintBox2, 1);
  GroupBox1 = new QGroupBox("Price", Panel5);
  GroupBox1->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(GroupBox1);
  const auto price_input = [this](const char* name) {
    auto* input = new TNumInp(GroupBox1);
    input->setObjectName(name);
    input->SetDatatype(TNumDataType::dtDouble);
    input->SetDecimals(4);
    input->SetMin(-100000);
    input->SetMax(100000);
    input->SetValidate(true);
    return input;
  };
  NumInp1 = price_input("NumInp1");
  NumInp2 = price_input("NumInp2");
  // Both ends start at 100. PriceRange decides whether a pair makes a usable scale, and when it
  // returns nothing the axis, the columns and the cursor price are left out.
  NumInp1->SetValue(100);
  NumInp2->SetValue(100);
  grid->addWidget(new QLabel("0 ->", GroupBox1), 0, 0);
  grid->addWidget(NumInp1, 0, 1);
  grid->addWidget(new QLabel("360 ->", GroupBox1), 1, 0);
  grid->addWidget(NumInp2, 1, 1);
  BitBtn1 = new QPushButton("Ok", GroupBox1);
  BitBtn1->setObjectName("BitBtn1");
  grid->addWidget(BitBtn1, 2, 1);
  column->addWidget(GroupBox1);
  Panel8 = new QLabel(Panel5);
  Panel8->setObjectName("Panel8");
  Panel8->setMinimumHeight(20);
  column->addWidget(Panel8);
  Panel5->hide();
  // A repaint is enough, since the two prices are read while painting and play no part in
  // Recompute.
  connect(BitBtn1, &QPushButton::clicked, FlickerFreePaintBox2,
          [this] { FlickerFreePaintBox2->update(); });
  return Panel5;
}

QWidget* RUR_S33N::BuildDignityPage() {
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setColumnCount(kDignityColumns);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // An explicit hide keeps the grid hidden when its page is shown; FillDignityGrid makes it
  // visible once there are rows.
  StringGrid1->hide();
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->addWidget(StringGrid1);
  return page;
}

// Has to run before the window is first shown, as the first Recompute already uses Table for the
// time zone. With no table the first and last moments and the bar interval keep their initial
// values, and the zone comes from the chart's birth data instead.
void RUR_S33N::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  Table = hand_over.Links.BarTable;
  if (Table != nullptr) {
    FirstMoment = Table->FirstMoment();
    LastMoment = Table->LastMoment();
    BarInterval = Table->History().TimeTick;
  }
  // The cast yields null when the main window is gone or is of another class; NatalSwitch then
  // keeps the value it had.
  if (const auto* main = qobject_cast<const TForm1*>(hand_over.Links.MainWindow.data()))
    NatalSwitch = main->FirstTradeDateSet != 0;
  // Setting the box from code does not emit clicked, so CheckBox3Click does not run, and the
  // button for the natal objects has to be enabled separately on the next line.
  CheckBox3->setChecked(NatalSwitch);
  SpeedButton6->setEnabled(NatalSwitch);
}

// Returns true for a message handled here and passes the others to the base class. The selection
// message also arrives after this window's own ApplyMoment, which is why that method does not call
// Recompute itself.
bool RUR_S33N::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  switch (message) {
    case pendrel::kChartSelectionMessage:
      Recompute();
      return true;
    case kWheelDesignMessage:
      // The wheel's design is read while painting, so the computed positions can stay and a
      // repaint will do.
      RepaintBoxes();
      return true;
    case kOptionsChangedMessage:
      Timer1->SetInterval(pendrel::Program().Mouse_Speed_Cursor);
      return true;
    // Counted as handled with nothing to do, so the base class does not see it.
    case kModelsInvalidMessage:
      return true;
    default:
      return TAjustXYForm::UserMessage(message, arg1, arg2);
  }
}

void RUR_S33N::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  if (shown_once_) return;
  // The flag is set before FormShow, because FormShow can open a message box whose event loop may
  // deliver another show event; that one must not start the loading again.
  shown_once_ = true;
  FormShow();
}

// Resets the moments, loads the techniques and computes the first picture. The technique list must
// be filled before Recompute, since that sets CurrentTechnique; otherwise Technique() would find
// nothing to list or draw.
void RUR_S33N::FormShow() {
  Moment = kMissing;
  LastAppliedMoment = kMissing;
  IndexList.clear();
  Techniques->Clear();
  const std::string file = pendrel::platform::FindFileIgnoringCase(pendrel::ProgramFilePath("") +
                                                                   pendrel::kTechniqueFileName);
  if (!file.empty()) Techniques->LoadFromFile(file);
  FillTechniqueList();
  Recompute();
  FillCoordinateList();
  Timer1->SetInterval(pendrel::Program().Mouse_Speed_Cursor);
  Timer1->SetEnabled(true);
  // One tick is run by hand, so the stepping buttons and the house choice are right at once and
  // not after the first interval.
  Timer1Timer();
  // Without the file the list of techniques is empty and the steps above have passed over it, as
  // Technique() returns null. The user is told first, and the window is released after that.
  if (file.empty()) {
    pendrel::platform::MessageBox(pendrel::MissingTechniqueFileText(), "");
    Release();
  }
}

void RUR_S33N::closeEvent(QCloseEvent* event) {
  // The timer stops first, so no further tick can step the moment while the window is going away.
  Timer1->SetEnabled(false);
  IndexList.clear();
  TAjustXYForm::closeEvent(event);
}

// Null when nothing is chosen (index -1) or the index lies beyond the list, so callers test the
// result. The pointer refers into Techniques and must not be kept across a reload or an edit of
// that list.
pendrel::TScan* RUR_S33N::Technique() {
  if (CurrentTechnique < 0 || CurrentTechnique >= Techniques->Count()) return nullptr;
  return &Techniques->GetItem(CurrentTechnique);
}

// The entry's position is the kind itself. An empty box gives -1, which callers must rule out
// before they use it.
int RUR_S33N::CoordinateKind() const {
  return ComboBox4->currentIndex();
}

int RUR_S33N::Harmonic() const {
  return SpinEdit2->value();
}

// Fills ComboBox1 with the offered techniques and IndexList with their positions in Techniques. A
// leading "-1" shifts IndexList by one against the box: for offered positions 0, 3 and 5 it holds
// "-1", "0", "3", "5", so entry 1 of the box is read from IndexList[2] and means technique 3.
void RUR_S33N::FillTechniqueList() {
  IndexList.assign(1, "-1");
  const pendrel::TOfferedTechniques offered = pendrel::OfferedTechniques(*Techniques);
  {
    const QSignalBlocker block(ComboBox1);
    ComboBox1->clear();
    for (std::size_t i = 0; i < offered.Names.size(); ++i) {
      ComboBox1->addItem(ToQt(offered.Names[i]));
      IndexList.push_back(std::to_string(offered.Positions[i]));
    }
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
  }
  CurrentTechnique = IndexList.size() > 1 ? std::stoi(IndexList[1]) : -1;
  FillCoordinateList();
}

// Takes the technique from the selected entry and lists its coordinate kinds, going back to kind
// 0. With no technique the box stays empty and CoordinateKind() returns -1, which keeps the
// drawing and the lists from running.
void RUR_S33N::FillCoordinateList() {
  const QSignalBlocker block(ComboBox4);
  ComboBox4->clear();
  const int selected = ComboBox1->currentIndex();
  if (selected >= 0 && static_cast<std::size_t>(selected + 1) < IndexList.size())
    CurrentTechnique = std::stoi(IndexList[static_cast<std::size_t>(selected + 1)]);
  pendrel::TScan* scan = Technique();
  if (scan == nullptr) return;
  ComboBox4->addItem("Geo Long.");
  // Such a technique offers eleven entries, kinds 0 to 10, and others just kind 0. The captions
  // must be added in rising order without gaps, as the position of an entry is later read as its
  // kind.
  if (scan->AllCoordinateKinds) {
    for (int kind = 1; kind <= 10; ++kind) {
      std::string caption;
      pendrel::CoordinateCaption(kind, caption);
      ComboBox4->addItem(ToQt(caption));
    }
  }
  ComboBox4->setCurrentIndex(0);
}

void RUR_S33N::ComboBox1Change() {
  // Another technique may offer other kinds; the chosen kind stays while it
  // is offered.
  const int kind = ComboBox4->currentIndex();
  FillCoordinateList();
  // With kind 7 chosen and a new technique that offers one entry, 7 is not below the count of 1,
  // so the box stays at kind 0.
  if (kind >= 0 && kind < ComboBox4->count()) {
    const QSignalBlocker block(ComboBox4);
    ComboBox4->setCurrentIndex(kind);
  }
  Recompute();
}

// Runs when the coordinate kind or the harmonic changes. CurrentTechnique is read again from
// ComboBox1, with the same shift by one as in FillCoordinateList, and becomes -1 when nothing is
// selected.
void RUR_S33N::TechniqueChange() {
  const int selected = ComboBox1->currentIndex();
  CurrentTechnique = selected >= 0 && static_cast<std::size_t>(selected + 1) < IndexList.size()
                         ? std::stoi(IndexList[static_cast<std::size_t>(selected + 1)])
                         : -1;
  Recompute();
}

// Rebuilds everything shown from the shared selection. The order matters: the old lines go first,
// then the window's chart gets its zone and moment, then all techniques are computed, and only
// after that are aspects and lines taken from the chosen one. With no moment the middle part is
// skipped, but the lists, the hour ruler, the caption and the boxes are still refreshed, so they
// show the empty state.
void RUR_S33N::Recompute() {
  Moment = pendrel::ChartSelectionTime(pendrel::ProgramChartSelection());
  // The attached objects are released before the containers are cleared, because afterwards the
  // lines that lead to them would be gone.
  pendrel::FreeStringObjects(PositionLines);
  pendrel::FreeStringObjects(AspectLines);
  PositionLines.clear();
  AspectLines.clear();
  HourRuler = -1;
  if (!pendrel::IsMissing(Moment)) {
    // A copy of record 2 gives the place and the other birth data. The moment and the zone are
    // then changed in the copy, so record 2 itself keeps its contents.
    WindowChart = pendrel::ProgramCharts()[2];
    WindowChart.Moment = Moment;
    // With a table the zone is the exchange's offset at this very moment, so it can change as the
    // moment is stepped; without one it is the zone already in the birth data.
    const double zone = Table != nullptr ? Table->History().ExchangeZone.OffsetAtUT(
                                               Moment, Table->History().StandardOffset)
                                         : pendrel::ChartTimeZone(WindowChart.BirthData);
    pendrel::SetChartTimeZone(WindowChart.BirthData, zone);
    pendrel::SetChartFromCenturies(WindowChart.BirthData, Moment);

    pendrel::PlanetaryHourTable hours{};
    int current = 0;
    // The current hour counts from 1 and the table from 0, so hour 1 reads hours[0] and hour 24
    // reads hours[23]. If the computation fails or the number is out of range, HourRuler stays at
    // -1 and ShowHourRuler clears the panel.
    if (pendrel::ComputePlanetaryHours(pendrel::ChartLongitude(WindowChart.BirthData),
                                       pendrel::ChartLatitude(WindowChart.BirthData), Moment, hours,
                                       current) &&
        current >= 1 && current <= 24)
      HourRuler = hours[static_cast<std::size_t>(current - 1)].Ruler;

    // Every technique is computed, not just the chosen one, from record 0 as the natal chart and
    // the window's chart for the moment. ComboBox2 gives the index of the house choice.
    Techniques->CalcAllWithMotion(pendrel::ProgramCharts()[0], WindowChart.BirthData,
                                  ComboBox2->currentIndex(), kMotionStepDays, Moment);
    // The aspects and position lines need the positions and motions just computed. With no
    // technique or an empty ComboBox4 this is skipped and both lists stay empty.
    if (pendrel::TScan* scan = Technique(); scan != nullptr && CoordinateKind() >= 0) {
      scan->AspectList.Clear();
      scan->FindAspects(CoordinateKind(), Harmonic(), false, true, true);
      const auto& natal = pendrel::ProgramCharts()[0].GeoLongitude;
      pendrel::FillPositionStrings(scan->Positions, scan->Motions, scan->Positions.Flags, natal,
                                   scan, pendrel::kTableTechniqueObject, Harmonic(),
                                   CoordinateKind(), true, 2, PositionLines);
      scan->AspectList.FillStrings(AspectLines, 1, 1);
    }
  }
  // The list boxes receive the texts alone, in the order of the lines. The objects stay with
  // PositionLines and AspectLines, which OpenEphemerisOf passes on together with the list, so rows
  // and lines must keep matching.
  const auto fill = [](QListWidget& list, const pendrel::TTableStrings& lines) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const pendrel::TTableLine& line : lines) texts.push_back(line.Text);
    pendrel::FillGlyphList(list, texts);
  };
  fill(*ListBox1, PositionLines);
  fill(*ListBox2, AspectLines);
  ShowHourRuler();
  UpdateCaption();
  RepaintBoxes();
  if (CoordinateKind() >= 0) FillDignityGrid();
}

void RUR_S33N::ShowHourRuler() {
  if (HourRuler < 0) {
    Panel3->clear();
    return;
  }
  pendrel::platform::SetGlyphCaption(Panel3,
                                     pendrel::ObjectGlyphs()[static_cast<std::size_t>(HourRuler)]);
  const QColor color = pendrel::platform::ToQColor(pendrel::TechniquePlanetColor(HourRuler));
  // A new style sheet replaces the old one as a whole, so the white ground has to be given again
  // along with the colour.
  Panel3->setStyleSheet(QString("background: white; color: %1;").arg(color.name()));
}

void RUR_S33N::UpdateCaption() {
  setWindowTitle(ToQt(CaptionText()));
}

// Joins the time of the shared selection and, in brackets, the moment this window last applied.
// The two differ when the selection was changed from elsewhere. Moments are put into words by the
// table's history, so without a table the texts are empty.
std::string RUR_S33N::CaptionText() const {
  const double selection = pendrel::ChartSelectionTime(pendrel::ProgramChartSelection());
  const auto text_of = [this](double t) {
    std::string text;
    if (Table != nullptr) Table->History().TimeToText(0, false, t, false, false, false, text);
    return text;
  };
  std::string caption = pendrel::IsMissing(selection) ? std::string() : text_of(selection);
  caption += "  ";
  if (!pendrel::IsMissing(LastAppliedMoment)) caption += "(" + text_of(LastAppliedMoment) + "  )";
  return caption;
}

// The calls only queue a paint, and Qt merges repeated requests, so calling this more than once in
// a row costs little.
void RUR_S33N::RepaintBoxes() {
  FlickerFreePaintBox1->update();
  FlickerFreePaintBox2->update();
}

// Has three outcomes: a grey ground with a prompt when there is no moment, the bare sky colour
// when no technique or kind is chosen, and otherwise the technique's wheel over the sky.
void RUR_S33N::DrawWheel(TCanvas& canvas, const pendrel::TRect& rect) {
  const bool no_moment = pendrel::IsMissing(Moment);
  const std::uint32_t sky = no_moment ? kNoMomentGrey : pendrel::WheelColors().Color_SkyColor;
  canvas.brush = {sky, pendrel::platform::BrushStyle::Solid};
  canvas.pen = {sky};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (no_moment) {
    canvas.font = pendrel::platform::TFontSpec{};
    canvas.font.name = "Areal";
    canvas.font.size = 9;
    canvas.font.bold = true;
    canvas.font.color = 255;
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    canvas.TextOut(rect.Left + 4, rect.Top + 4, "Click mouse anywhere in the Main screen");
    return;
  }
  pendrel::TScan* scan = Technique();
  if (scan == nullptr || CoordinateKind() < 0) return;
  pendrel::TTechniqueWheelOptions options = pendrel::DefaultTechniqueWheelOptions();
  options.CoordKind = CoordinateKind();
  options.Harmonic = Harmonic();
  options.Parts = pendrel::TWheelParts{0b110};
  options.BackColor = sky;
  const bool natal = CheckBox3->isChecked();
  // The natal ring shows the objects of the window's natal mask, for this
  // drawing only, and none the technique's radix does not hold.
  const pendrel::ObjectFlags own = scan->Radix.ObjectFlags;
  // An object whose own flag is 0 stays 0 even where the mask has 1; an object the radix holds
  // takes the mask's value, so own 1 with mask 0 gives 0.
  if (natal)
    for (std::size_t i = 0; i < own.size(); ++i)
      scan->Radix.ObjectFlags[i] = own[i] == 0 ? 0 : NatalMask[i];
  scan->DrawWheel(canvas, rect, 2, pendrel::PredictionWheelMode(natal), true, &options);
  // The flags belong to the technique and are not local to the drawing. Left masked, the next
  // paint would take them as the starting set, and objects switched on again in the mask could not
  // come back.
  scan->Radix.ObjectFlags = own;
}

// Builds one grid row per dignity row for the chosen kind and harmonic. Without a moment, a
// technique or resulting rows the grid is emptied and hidden.
void RUR_S33N::FillDignityGrid() {
  pendrel::TScan* scan = Technique();
  const int kind = CoordinateKind();
  std::vector<pendrel::TDignityRow> rows;
  if (scan != nullptr && kind >= 0 && !pendrel::IsMissing(Moment)) {
    std::array<double, 40> values{};
    for (int i = 0; i < 40; ++i) values[static_cast<std::size_t>(i)] = scan->PositionValue(kind, i);
    rows = pendrel::DignityRows(values, kind, Harmonic());
  }
  StringGrid1->setVisible(!rows.empty());
  if (rows.empty()) {
    StringGrid1->setRowCount(0);
    return;
  }
  // Two header rows come first, so result r goes into grid row r + 2: three results make five
  // rows.
  StringGrid1->setRowCount(static_cast<int>(rows.size()) + 2);
  // The table takes ownership of each cell and deletes the one it replaces, so refilling the grid
  // at each computation needs no clearing first.
  for (int c = 0; c < kDignityColumns; ++c) {
    StringGrid1->setItem(0, c, HeaderCell(pendrel::DignityHeader1()[static_cast<std::size_t>(c)]));
    StringGrid1->setItem(1, c, HeaderCell(pendrel::DignityHeader2()[static_cast<std::size_t>(c)]));
  }
  // Objects are numbered 0 to 39; a number outside that range gives an empty cell and does not
  // read past the glyph table.
  const auto glyph = [](int object) {
    return object >= 0 && object < 40 ? pendrel::ObjectGlyphs()[static_cast<std::size_t>(object)]
                                      : std::string();
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r) + 2;
    StringGrid1->setItem(row, 0, GlyphCell(glyph(rows[r].Object), font(), 12));
    StringGrid1->setItem(row, 1,
                         GlyphCell(pendrel::ZodiacPosToStr(2, rows[r].Position), font(), 8));
    for (std::size_t c = 0; c < rows[r].Rulers.size(); ++c)
      StringGrid1->setItem(row, static_cast<int>(c) + 2,
                           GlyphCell(glyph(rows[r].Rulers[c]), font(), 12));
  }
  StringGrid1->resizeColumnsToContents();
}

// Draws the value axis between the two prices and beside it the objects at their places from 0 to
// 360. It also sets PriceRect, which DrawScaleColumn and the mouse handler use, so those work with
// the geometry of the latest paint.
void RUR_S33N::DrawPriceScale(TCanvas& canvas, const pendrel::TRect& rect) {
  canvas.brush = {kPriceGround, pendrel::platform::BrushStyle::Solid};
  canvas.pen = {kPriceGround};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  // Set before the first return, so PriceRect matches the box even when nothing but the ground is
  // drawn.
  PriceRect = rect;
  if (!CheckBox1->isChecked() || pendrel::IsMissing(Moment)) return;
  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.size = 11;
  const int margin = canvas.TextHeight("T");
  // One text line is left free above and below. In a box from 0 to 500 with a text height of 18,
  // the scale runs from 18 to 482.
  PriceRect = pendrel::TRect{rect.Left, rect.Top + margin, rect.Right, rect.Bottom - margin};
  const auto range = pendrel::PriceRange(NumInp1->Value(), NumInp2->Value());
  if (!range) return;
  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.size = 8;
  pendrel::DrawValueAxis(canvas, PriceRect, 0, range->Low, range->High, "");
  const int kind = CoordinateKind();
  // For these two kinds the axis appears without any object columns.
  if (kind != 1 && kind != 3) {
    const bool natal = CheckBox3->isChecked();
    const int width = PriceRect.Right - PriceRect.Left;
    std::array<double, 40> values{};
    values.fill(kMissing);
    if (pendrel::TScan* scan = Technique())
      pendrel::ScaledChartValues(scan->Positions, scan->Positions.Flags, kind, values, Harmonic());
    // A single column stands in the middle; with the natal column shown it moves left to make
    // room. For a width of 200 that is offset 100 alone, or 40 with the natal column at 140.
    DrawScaleColumn(canvas, PriceRect.Left + (natal ? width / 5 : width / 2), values);
    if (natal) {
      const pendrel::TChartRec& chart = pendrel::ProgramCharts()[0];
      pendrel::TPositionsRec positions;
      pendrel::CopyChartPositions(chart, positions);
      // The flags start at zero and are copied for the listed objects alone, so others do not
      // appear even if the natal chart holds them.
      pendrel::ObjectFlags flags{};
      for (int i : pendrel::PredictionNatalScaleObjects())
        flags[static_cast<std::size_t>(i)] = chart.ObjectFlags[static_cast<std::size_t>(i)];
      values.fill(kMissing);
      pendrel::ScaledChartValues(positions, flags, kind, values, Harmonic());
      const int x = PriceRect.Left + width * 7 / 10;
      canvas.font = pendrel::platform::TFontSpec{};
      canvas.font.size = 8;
      canvas.brush.style = pendrel::platform::BrushStyle::Clear;
      // Written at the top of the box, in the margin kept free above PriceRect.
      canvas.TextOut(x, rect.Top, "Nat");
      DrawScaleColumn(canvas, x, values);
    }
  }
  // Comes last, over the finished axis and columns. PriceScaleMouseMove merely moves the marker
  // and relies on this call to bring its lines into the picture.
  pendrel::EraseCursorLines(CursorMarker, canvas, PriceRect);
}

void RUR_S33N::DrawScaleColumn(TCanvas& canvas, int x, const std::array<double, 40>& values) {
  // Each glyph has a mark at its exact height and is moved apart from its
  // neighbours.
  std::array<std::int32_t, 40> positions{}, placed{}, marks{};
  // The value 0 lies at the bottom and 360 at the top: with the bottom at 500 and the top at 20, a
  // value of 90 falls on pixel 380. Missing values get a place far outside the box, so all 40
  // entries keep their index for the spreading, and the drawing loop leaves them out.
  for (std::size_t i = 0; i < 40; ++i)
    positions[i] = pendrel::IsMissing(values[i])
                       ? -10000
                       : pendrel::ValueToPixel(PriceRect.Bottom, PriceRect.Top, 0, 360, values[i]);
  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.name = pendrel::platform::kGlyphFontName;
  canvas.font.size = 12;
  // The height is the spacing for the labels, and the lower limit of 1 keeps it positive.
  const int height = std::max(canvas.TextHeight("W"), 1);
  pendrel::SpreadLabels40(positions, placed, marks, height, 0, 0);
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  for (std::size_t i = 0; i < 40; ++i) {
    if (pendrel::IsMissing(values[i])) continue;
    const std::uint32_t color = pendrel::TechniquePlanetColor(static_cast<int>(i));
    canvas.pen = {color};
    // The tick uses the exact position while the glyph uses the spread one, so crowded glyphs may
    // stand away from their ticks. The glyph is centred: with a placed position of 100 and a
    // height of 16 its top is at 92.
    canvas.MoveTo(x - 6, positions[i]);
    canvas.LineTo(x, positions[i]);
    canvas.font.color = color;
    pendrel::GlyphTextOutColored(canvas, x + 2, placed[i] - height / 2, pendrel::ObjectGlyphs()[i]);
  }
}

void RUR_S33N::PriceScaleMouseMove(int x, int y) {
  // Cleared before the checks, so leaving early does not keep an old price on the panel.
  Panel8->clear();
  if (pendrel::IsMissing(Moment)) return;
  const auto range = pendrel::PriceRange(NumInp1->Value(), NumInp2->Value());
  if (!range) return;
  // The reverse of the axis: the top of PriceRect is the high price and the bottom the low one.
  // For prices 100 to 200 and a rectangle from 20 to 520, y = 145 is a quarter of the way down and
  // gives 175.
  const double price =
      pendrel::LinearInterpolate(range->High, range->Low, PriceRect.Top, PriceRect.Bottom, y);
  Panel8->setText(ToQt(pendrel::FloatToStrPoint(price)));
  {
    // The marker moves; the repaint puts the lines on the picture.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // DrawCursorLines needs a canvas to work on; whatever it draws on this tiny image is thrown
    // away, and just the change to CursorMarker is kept.
    TCanvas canvas(&scratch);
    pendrel::DrawCursorLines(CursorMarker, x, y, false, PriceRect, canvas);
  }
  FlickerFreePaintBox2->update();
}

void RUR_S33N::StepMoment(int direction) {
  const double selection = pendrel::ChartSelectionTime(pendrel::ProgramChartSelection());
  // The step starts from the shared selection, so it follows changes made in other windows. When
  // SteppedMoment returns nothing, neither the selection nor LastAppliedMoment changes.
  if (const auto t =
          pendrel::SteppedMoment(selection, direction, BarInterval, FirstMoment, LastMoment))
    ApplyMoment(*t);
}

// Makes t the program's selected moment. The selection, LastAppliedMoment and the bar index must
// all be set before the broadcast, since the receivers read them, this window's Recompute and
// caption among them.
void RUR_S33N::ApplyMoment(double t) {
  pendrel::TChartSelection& selection = pendrel::ProgramChartSelection();
  pendrel::SetChartSelection(selection, -1, 0, t);
  LastAppliedMoment = t;
  // Written after SetChartSelection, so the nearest bar is the index that remains; without a table
  // it is -1.
  selection.Index = Table != nullptr ? Table->NearestBarOfTime(t) : -1;
  pendrel::BroadcastToForms(pendrel::kChartSelectionMessage, 0, 0);
}

// Lets the user edit the date in chart record 2 and applies the result. The dialog is supplied by
// the shell, and the button does nothing while none is set. Here record 2 itself is written,
// unlike in Recompute, because the dialog is given the record's number.
void RUR_S33N::SpeedButton5Click() {
  const auto& edit = pendrel::ShellDialogs().EditChartData;
  if (!edit) return;
  // The dialog opens at the moment this window applied last, or at the table's first moment if it
  // has not applied one.
  const double start = pendrel::IsMissing(LastAppliedMoment) ? FirstMoment : LastAppliedMoment;
  pendrel::TChartRec& record = pendrel::ProgramCharts()[2];
  const double zone = Table != nullptr ? Table->History().ExchangeZone.OffsetAtUT(
                                             LastMoment, Table->History().StandardOffset)
                                       : pendrel::ChartTimeZone(record.BirthData);
  pendrel::SetChartTimeZone(record.BirthData, zone);
  pendrel::SetChartFromCenturies(record.BirthData, start);
  record.ChartName = kCurrentDate;
  // When the dialog returns false, ApplyMoment is not reached, so the selection and the other
  // windows stay as they are.
  if (!edit(2, font(), kCurrentDate, 0)) return;
  ApplyMoment(pendrel::ChartUTCenturies(record.BirthData));
}

void RUR_S33N::SpeedButton1Click() {
  pendrel::ShowScanningArsenal(font(), *Techniques);
  Techniques->ClearWheelMarks();
  // The dialog works on Techniques itself, so the positions in IndexList may no longer fit and are
  // rebuilt before anything is computed. The choice goes back to the first technique offered.
  FillTechniqueList();
  Recompute();
}

void RUR_S33N::SpeedButton4Click() {
  const std::string file = pendrel::ProgramFilePath("") + pendrel::kTechniqueFileName;
  std::vector<std::string> refused;
  // A false result has two causes, told apart by the refused names: none means the file could not
  // be written, while some means that just those sections were left out.
  if (Techniques->SaveToFile(file, &refused)) return;
  if (refused.empty()) {
    pendrel::platform::MessageBox("Cannot write the file " + file, "");
    return;
  }
  // The others were written; these sections' names cannot stand on a line.
  std::string names;
  for (const std::string& name : refused) names += "\n" + name;
  pendrel::platform::MessageBox("The settings of these techniques could not be written to " + file +
                                    ", as their section names hold a line break:" + names,
                                "");
}

void RUR_S33N::SpeedButton6Click() {
  pendrel::ShowObjectMask(NatalMask, font(), "Natal Objects");
  // The mask is applied while the wheel is drawn, and the lists and the price scale do not use it,
  // so repainting the wheel is enough.
  FlickerFreePaintBox1->update();
}

void RUR_S33N::CheckBox3Click() {
  Recompute();
  RepaintBoxes();
  SpeedButton6->setEnabled(CheckBox3->isChecked());
}

void RUR_S33N::BitBtn2Click() {
  pendrel::ShowWheelsDialog(font());
}

void RUR_S33N::OpenEphemerisOf(QListWidget& list, const pendrel::TTableStrings& lines, int mode) {
  if (pendrel::IsMissing(Moment)) return;
  // Chart record 2 is the graphical ephemeris's event chart: it holds this
  // window's chart for the opening and has its own back however that ends.
  struct TRestore {
    pendrel::TChartRec saved = pendrel::ProgramCharts()[2];
    ~TRestore() { pendrel::ProgramCharts()[2] = saved; }
  } restore;
  // Follows the construction of restore, which has copied the record by now; in the reverse order
  // this window's chart would be saved and put back in place of the former one.
  pendrel::ProgramCharts()[2] = WindowChart;
  pendrel::OpenGraphicalEphemeris(list, lines, mode, font());
}

void RUR_S33N::ListBox1DblClick() {
  OpenEphemerisOf(*ListBox1, PositionLines, 0);
}

void RUR_S33N::ListBox2DblClick() {
  OpenEphemerisOf(*ListBox2, AspectLines, 1);
}

void RUR_S33N::ScrollBar1Change() {
  // Qt takes opacity from 0.0 to 1.0, so the alpha value is divided by 255: an alpha of 255 is
  // fully opaque and 51 gives 0.2.
  setWindowOpacity(pendrel::AlphaForBar(ScrollBar1->value()) / 255.0);
}

void RUR_S33N::SpeedButton13Click() {
  pendrel::TScan* scan = Technique();
  if (pendrel::IsMissing(Moment) || scan == nullptr || CoordinateKind() < 0) return;
  pendrel::TRect rect;
  int target = pendrel::ptFile;
  std::string file_name;
  std::string header = "NO_HEADER";
  int format = pendrel::pfBmp;
  // Fills in the target, rectangle, file name and format, starting from the wheel box's present
  // size. False ends the export before anything is drawn.
  if (!pendrel::ExportPicture(pendrel::kAllPictureTargets, rect, false, target, file_name, header,
                              255, format, FlickerFreePaintBox1->width(),
                              FlickerFreePaintBox1->height()))
    return;
  // Each side is at least 1, as Qt makes a null image from a zero size and nothing can be painted
  // on that.
  QImage bitmap(std::max(rect.Right - rect.Left, 1), std::max(rect.Bottom - rect.Top, 1),
                QImage::Format_RGB32);
  {
    // The canvas lives in its own block, so painting on the bitmap has ended before the image goes
    // to the clipboard, the printer or a file.
    TCanvas canvas(&bitmap);
    pendrel::TTechniqueWheelOptions options = pendrel::DefaultTechniqueWheelOptions();
    options.CoordKind = CoordinateKind();
    options.Harmonic = Harmonic();
    options.Parts = pendrel::TWheelParts{0b110};
    const pendrel::TRect area{0, 0, bitmap.width(), bitmap.height()};
    canvas.brush = {options.BackColor, pendrel::platform::BrushStyle::Solid};
    canvas.FillRect(area.Left, area.Top, area.Right, area.Bottom);
    scan->DrawWheel(canvas, area, 2, 0, true, &options);
  }
  if (target == pendrel::ptClipboard) {
    QApplication::clipboard()->setImage(bitmap);
  } else if (target == pendrel::ptPrinter) {
    QPrinter& printer = pendrel::ProgramPrinter();
    printer.setDocName("Document Printing ...");
    QPainter painter;
    // If the printer cannot be started, begin returns false and nothing is drawn. The rectangle's
    // corner sets the place on the page; for the other targets only its size counts.
    if (painter.begin(&printer)) painter.drawImage(QPoint(rect.Left, rect.Top), bitmap);
  } else {
    pendrel::SavePicture(bitmap, file_name, format);
  }
  FlickerFreePaintBox1->update();
}

void RUR_S33N::Timer1Timer() {
  // Held down, the stepping buttons step again at every tick.
  if (SpeedButton2->isDown() && SpeedButton2->isEnabled()) StepMoment(1);
  if (SpeedButton3->isDown() && SpeedButton3->isEnabled()) StepMoment(-1);
  // Read after the steps above, which can change Moment through the broadcast and Recompute.
  const bool moment = !pendrel::IsMissing(Moment);
  SpeedButton2->setEnabled(moment);
  SpeedButton3->setEnabled(moment);
  // Checked at each tick, so no handler that changes the coordinate kind has to care about the
  // house choice.
  ComboBox2->setVisible(CoordinateKind() == kMundaneKind);
}

namespace pendrel {

std::string MissingTechniqueFileText() {
  return "Can\"t find the file Qoradine.scn !";
}

// Has to run before the window is asked for by its class name. The factory makes a new window at
// each call, and WA_DeleteOnClose frees it, so the caller need not delete it after a close.
void RegisterPredictionWindow() {
  RegisterWindowClass(kClassName, [](QWidget* parent) { return new RUR_S33N(parent); });
}

}  // namespace pendrel
