/*
 * Searches a span of years for eclipses and occultations, lists them, and draws the path of the
 * chosen one on a world map that can be zoomed by dragging. Search appends to Events and ListBox1
 * together, so a list row is also an index into Events; a click on a row replaces CurrentPath,
 * which the paint handler draws over Map. The work runs inside the click that starts it, and
 * SearchRunning and computing_ keep other handlers and the closing of the window out meanwhile. A
 * zoom changes only Map.ViewRect and takes effect through LayoutMap, while pixels are converted to
 * degrees over Map.MapRect.
 */
#include "astrology/ui/eclipses/eclipse_finder_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astrology/eclipses/eclipse_report.h"
#include "astrology/eclipses/path_drawing.h"
#include "astrology/ui/eclipses/eclipse_path_window.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/busy_animation.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/progress_windows.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"

using namespace pendrel;
using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

constexpr int kTimerMs = 500;
// A drag has to pass both limits, each in width and in height: one of 60 by 4 pixels is dropped at
// once, and a larger one is dropped if it covers only 3 degrees either way.
constexpr int kLeastDrag = 5;            // pixels of a zoom rectangle either way
constexpr double kLeastZoomDegrees = 5;  // degrees of a zoom either way
// The codes offered in the occultation box, 13 in all. They also index ObjectGlyphs and
// ObjectNames, so both tables must reach the last code.
constexpr int kFirstBody = 2, kLastBody = 14;
constexpr int kJpegQuality = 90;
constexpr char kReportFilter[] = "Html Document (*.htm)";

QToolButton* Tool(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(caption);
  button->setToolTip(hint);
  return button;
}

using pendrel::NewNamedLabel;

}  // namespace

// ---- Building ----------------------------------------------------------------

TWEclipseFinder::TWEclipseFinder(QWidget* parent)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WEclipseFinder");
  setWindowTitle("Eclipse Finder");
  // Qt deletes the window once a close is accepted, so it has to be created with new, as the
  // registered factory does.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QHBoxLayout(this);
  Splitter1 = Named(new QSplitter(Qt::Horizontal, this), "Splitter1");
  Splitter1->addWidget(BuildOptions());
  Splitter1->addWidget(BuildPreview());
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({340, 560});
  layout->addWidget(Splitter1);
  resize(904, 530);

  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);

  // FormCreate.
  Map.LoadWorldMap();
  // The All page starts with codes 2 to 9, a smaller set than the 2 to 14 offered in the
  // occultation box.
  for (int b = 2; b <= 9; ++b) AllBodies.push_back(b);
}

TWEclipseFinder::~TWEclipseFinder() {
  // FormDestroy: a search still running ends at its next step.
  SpeedButton2Click();
  if (CurrentPath) CurrentPath->StopRequested = true;
}

QGroupBox* TWEclipseFinder::BuildPreview() {
  GroupBox1 = Named(new QGroupBox("Preview", this), "GroupBox1");
  auto* column = new QVBoxLayout(GroupBox1);
  Panel1 = Named(new QWidget(GroupBox1), "Panel1");
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);
  Panel1->setMinimumSize(200, 100);
  // No Qt layout holds the paint box; LayoutMap arranges it whenever the panel's size or the map's
  // view changes.
  PaintBox1 = Named(new TMapPaintBox(Panel1), "PaintBox1");
  PaintBox1->OnPaint = [this](platform::TCanvas& canvas) { PaintBox1Paint(canvas); };
  PaintBox1->OnMouseDown = [this](int x, int y) { PaintBox1MouseDown(x, y); };
  PaintBox1->OnMouseMove = [this](int x, int y) { PaintBox1MouseMove(x, y); };
  PaintBox1->OnMouseUp = [this](int x, int y) { PaintBox1MouseUp(x, y); };
  SpeedButton6 = Tool(Panel1, "SpeedButton6", "Whole map", "Whole map");
  // The button floats over the map in the panel's corner and appears only while the map is zoomed.
  SpeedButton6->move(4, 4);
  SpeedButton6->hide();
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
  column->addWidget(Panel1, 1);
  StatusBar1 = Named(new QStatusBar(GroupBox1), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  // Each number serves twice, halved as the least width in pixels and whole as the stretch weight:
  // 210 gives at least 105 pixels and 210 parts of 850 of the spare room.
  for (int width : {210, 180, 190, 270}) {
    auto* panel = new QLabel(StatusBar1);
    panel->setMinimumWidth(width / 2);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    StatusBar1->addWidget(panel, width);
    StatusPanels.push_back(panel);
  }
  column->addWidget(StatusBar1);
  return GroupBox1;
}

QGroupBox* TWEclipseFinder::BuildOptions() {
  GroupBox2 = Named(new QGroupBox("Options", this), "GroupBox2");
  GroupBox2->setFont(QFont("Arial"));
  auto* column = new QVBoxLayout(GroupBox2);
  auto* top = new QHBoxLayout;
  BitBtn20 = Tool(GroupBox2, "BitBtn20", "Path", "Create wheel");
  // Timer1Timer enables the button once there is a computed path.
  BitBtn20->setEnabled(false);
  connect(BitBtn20, &QToolButton::clicked, this, [this] { BitBtn20Click(); });
  Label10 = NewNamedLabel(GroupBox2, "Label10", "Quality");
  ComboBox1 = Named(new QComboBox(GroupBox2), "ComboBox1");
  ComboBox1->addItems({"Draft", "Medium", "High", "Highest"});
  ComboBox1->setCurrentIndex(1);
  // The activated signal comes from the user's choice only, not from setCurrentIndex above. A new
  // quality computes the selected event again; without a selected row nothing happens.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ListBox1Click(); });
  Animate1 = Named(new pendrel::TBusyAnimation(GroupBox2), "Animate1");
  Animate1->hide();
  top->addWidget(BitBtn20);
  top->addWidget(Label10);
  top->addWidget(ComboBox1);
  top->addWidget(Animate1);
  top->addStretch(1);
  column->addLayout(top);
  TrackBar1 = Named(new QSlider(Qt::Horizontal, GroupBox2), "TrackBar1");
  TrackBar1->setRange(50, 255);
  // Set before the signal is connected, so the opacity is first applied by FormShow's direct call.
  TrackBar1->setValue(70);
  TrackBar1->setToolTip("Transparency");
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
  column->addWidget(TrackBar1);
  column->addWidget(BuildSearchRow(GroupBox2));
  Panel4 = Named(new QLabel("...", GroupBox2), "Panel4");
  Panel4->setFrameShape(QFrame::Panel);
  Panel4->setFrameShadow(QFrame::Sunken);
  Panel4->hide();
  column->addWidget(Panel4);
  ProgressBar1 = Named(new QProgressBar(GroupBox2), "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  column->addWidget(ProgressBar1);
  column->addWidget(BuildPages(GroupBox2));
  ListBox1 = Named(new QListWidget(GroupBox2), "ListBox1");
  // Reacts to a click on a row, so filling or clearing the list starts no computation.
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  column->addWidget(ListBox1, 1);
  return GroupBox2;
}

QWidget* TWEclipseFinder::BuildSearchRow(QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* grid = new QGridLayout(row);
  grid->setContentsMargins(0, 0, 0, 0);
  Label5 = NewNamedLabel(row, "Label5", "From");
  // The year 0 is only a start value; TakeHandOver puts in the year it is given.
  SpinEdit3 = NamedSpin(row, "SpinEdit3", 0, 3000, 0);
  Label6 = NewNamedLabel(row, "Label6", "y");
  SpinEditDT = NamedSpin(row, "SpinEditDT", 1, 10000, 2);
  Label2 = NewNamedLabel(row, "Label2", "years");
  grid->addWidget(Label5, 0, 0);
  grid->addWidget(SpinEdit3, 0, 1);
  grid->addWidget(Label6, 0, 2);
  grid->addWidget(SpinEditDT, 0, 3);
  grid->addWidget(Label2, 0, 4);
  SpeedButton1 = Tool(row, "SpeedButton1", "Calculate", "Calculate");
  SpeedButton3 = Tool(row, "SpeedButton3", "HTML", "HTML Document");
  SpeedButton2 = Tool(row, "SpeedButton2", "Break", "Break");
  SpeedButton2->setEnabled(false);
  grid->addWidget(SpeedButton1, 1, 0, 1, 2);
  grid->addWidget(SpeedButton3, 1, 2);
  grid->addWidget(SpeedButton2, 1, 3, 1, 2);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  return row;
}

QTabWidget* TWEclipseFinder::BuildPages(QWidget* parent) {
  PageControl1 = Named(new QTabWidget(parent), "PageControl1");
  const auto page = [this](const char* name, const char* caption) {
    QWidget* p = Named(new QWidget(PageControl1), name);
    // The first addTab already emits currentChanged. Its handler clears ListBox1, which
    // BuildOptions creates only after these pages, so the signal is connected at the end of this
    // method.
    PageControl1->addTab(p, caption);
    return p;
  };
  // The order of the tabs carries meaning: SpeedButton1Click passes the page index to Search as
  // the mode, and the report receives it as its page. A new tab must not shift the first three.
  TabSheet1 = page("TabSheet1", "Solar");
  TabSheet2 = page("TabSheet2", "Lunar");
  TabSheet3 = page("TabSheet3", "Occultation");
  TabSheet4 = page("TabSheet4", "All");
  // Takes the member pointers by reference, so one lambda creates and stores the controls of both
  // coverage pages.
  const auto coverage_row = [](QWidget* p, QLabel*& label, const char* label_name, QSpinBox*& spin,
                               const char* spin_name, int value, QLabel*& unit,
                               const char* unit_name) {
    auto* row = new QHBoxLayout(p);
    label = NewNamedLabel(p, label_name, "Min coverage");
    spin = NamedSpin(p, spin_name, 5, 90, value);
    unit = NewNamedLabel(p, unit_name, "%");
    row->addWidget(label);
    row->addWidget(spin);
    row->addWidget(unit);
    row->addStretch(1);
  };
  coverage_row(TabSheet1, Label3, "Label3", SpinEdit2, "SpinEdit2", 15, Label4, "Label4");
  coverage_row(TabSheet2, Label8, "Label8", SpinEdit4, "SpinEdit4", 30, Label9, "Label9");
  auto* occultation = new QHBoxLayout(TabSheet3);
  Label7 = NewNamedLabel(TabSheet3, "Label7", "Occultation Moon with");
  ComboBox2 = Named(new QComboBox(TabSheet3), "ComboBox2");
  // The box lists glyphs from ObjectGlyphs, which need this font to be readable.
  QFont glyphs(platform::kGlyphFontName);
  glyphs.setPixelSize(16);
  ComboBox2->setFont(glyphs);
  occultation->addWidget(Label7);
  occultation->addWidget(ComboBox2);
  occultation->addStretch(1);
  // The page is left only after the list and the search were dropped.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Changing(); });
  return PageControl1;
}

void TWEclipseFinder::SetRussianCaptions() {
  setWindowTitle(ToQt(Cp1251(u8"Поиск затмений")));
  GroupBox1->setTitle(ToQt(Cp1251(u8"Обзор")));
  GroupBox2->setTitle(ToQt(Cp1251(u8"Опции")));
  Label3->setText(ToQt(Cp1251(u8"Мин. покрытие")));
  Label4->setText("%");
  Label2->setText(ToQt(Cp1251(u8"Затмения")));
  SpeedButton1->setText(ToQt(Cp1251(u8"Вычисление")));
  SpeedButton2->setText(ToQt(Cp1251(u8"Прервать")));
  Label5->setText(ToQt(Cp1251(u8"С")));
  Label6->setText(ToQt(Cp1251(u8"год")));
  PageControl1->setTabText(0, ToQt(Cp1251(u8"Солнечное затмение")));
  PageControl1->setTabText(1, ToQt(Cp1251(u8"Покрытие планет Луной")));
  Label7->setText(ToQt(Cp1251(u8"Луна покрывает")));
}

// ---- Opening, showing, closing ------------------------------------------------

void TWEclipseFinder::TakeHandOver(const TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  // Without charts the present FinderChart stays.
  if (!hand_over.Charts.empty()) FinderChart = hand_over.Charts.front();
  // The spin box clips the year to its range of 0 to 3000.
  SpinEdit3->setValue(hand_over.Year);
  // May be null; ListBox1Click then leaves the program's chart selection alone.
  DynamicTable = hand_over.Links.BarTable;
}

void TWEclipseFinder::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  // A spontaneous show comes from the window system, for instance after minimizing. Running
  // FormShow then would drop the list, the path and the zoom.
  if (!event->spontaneous()) FormShow();
}

void TWEclipseFinder::FormShow() {
  SetRussianCaptions();
  // A new map object drops the zoom of an earlier show before the world map is loaded again.
  Map = TMapFile();
  Map.LoadWorldMap();
  SpeedButton6->hide();
  Towns = LoadTowns(ProgramFilePath("") + kTownFileName);
  ClearEvents();
  CurrentPath.reset();
  SearchRunning = false;
  FillBodyList();
  TrackBar1Change();
  shown_ = true;
  // The panel has its size once the layout has run.
  QTimer::singleShot(0, this, [this] { LayoutMap(); });
  // Lays the map out with the size known so far; the queued call above repeats it with the final
  // one.
  LayoutMap();
}

void TWEclipseFinder::resizeEvent(QResizeEvent* event) {
  TAjustXYForm::resizeEvent(event);
  if (isVisible()) LayoutMap();
}

void TWEclipseFinder::LayoutMap() {
  // Before the first layout the panel can have no area, and there is nothing to fit the map into.
  if (Panel1->width() > 0 && Panel1->height() > 0) LayoutMapIn(*Panel1, *PaintBox1, Map);
}

void TWEclipseFinder::closeEvent(QCloseEvent* event) {
  // A running search or path computation reads the window's lists.
  if (SearchRunning || computing_) {
    // The close is refused, not postponed: the user has to close the window again once the work
    // has ended.
    event->ignore();
    return;
  }
  ClearEvents();
  CurrentPath.reset();
  TAjustXYForm::closeEvent(event);
}

bool TWEclipseFinder::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // Refilling the list also puts the choice back to the first body. Other messages go to the base
  // class.
  if (message == kBodyListMessage) {
    FillBodyList();
    return true;
  }
  return TAjustXYForm::UserMessage(message, arg1, arg2);
}

void TWEclipseFinder::FillBodyList() {
  // The codes and the combo box are filled in step, so item 0 stands for code 2 and item 12 for
  // code 14; ChosenBody relies on this.
  BodyCodes.Clear();
  ComboBox2->clear();
  for (int b = kFirstBody; b <= kLastBody; ++b) {
    ComboBox2->addItem(ToQt(ObjectGlyphs()[static_cast<std::size_t>(b)]));
    BodyCodes.Add(b);
  }
  ComboBox2->setCurrentIndex(0);
}

void TWEclipseFinder::ClearEvents() {
  // Both are emptied together, because a row left in the list would point past the end of Events.
  Events.clear();
  ListBox1->clear();
}

// ---- The search ----------------------------------------------------------------

int TWEclipseFinder::ChosenBody() const {
  const int item = ComboBox2->currentIndex();
  // With nothing selected the index is -1 and the first body is taken; item 3 gives code 5.
  const int body = item >= 0 && item < BodyCodes.Count() ? BodyCodes.Get(item) : kFirstBody;
  return std::max(body, kFirstBody);
}

// Runs one search of one mode and adds its finds to those already listed, so the caller clears the
// list beforehand. The hooks do the reporting while SearchEvents runs. False means the user broke
// it off, which tells the All page to skip the remaining searches.
bool TWEclipseFinder::Search(int mode, int body) {
  SearchRunning = true;
  // An earlier Break or page change leaves the flag set, and without this line the new search
  // would stop at its first check.
  BreakRequested = false;
  SpeedButton2->setEnabled(true);
  Panel4->show();
  TEclipseSearchSettings settings;
  settings.FinderChart = FinderChart;
  settings.FromYear = SpinEdit3->value();
  settings.Years = SpinEditDT->value();
  settings.SolarMinCoverage = SpinEdit2->value();
  settings.LunarMinCoverage = SpinEdit4->value();
  settings.ListGrid = QualityGrid(ComboBox1->currentIndex());
  TEclipseSearchHooks hooks;
  hooks.Candidate = [this](const std::string& caption) { Panel4->setText(ToQt(caption)); };
  // Asked by the search as it goes; this is how the Break button and a page change reach it.
  hooks.Stop = [this] { return BreakRequested; };
  // The event and its row are added in one step, which keeps row numbers and Events aligned even
  // if the search is broken off.
  hooks.Listed = [this](const TEclipseInfo& info) {
    Events.push_back(info);
    ListBox1->addItem(ToQt(info.EventText));
  };
  SearchEvents(mode, body, settings, hooks);
  SpeedButton2->setEnabled(false);
  Panel4->hide();
  SearchRunning = false;
  return !BreakRequested;
}

void TWEclipseFinder::SpeedButton1Click() {
  // One search at a time; the window is disabled while a path is computed.
  if (SearchRunning || computing_) return;
  ClearEvents();
  const int page = PageControl1->currentIndex();
  // The first three pages search their own kind only. The All page falls through to the combined
  // run below.
  if (page >= kSearchSolar && page <= kSearchOccultation) {
    Search(page, ChosenBody());
    return;
  }
  // The condition stops at the first broken search. What was found until then stays listed in the
  // order of finding, unsorted.
  if (!Search(kSearchSolar, 0) || !Search(kSearchLunar, 0)) return;
  // Walking the codes instead of AllBodies gives ascending order and tries a code once even if it
  // is entered twice. With codes 2 to 9 this makes eight searches.
  for (int b = 2; b <= 250; ++b) {
    if (std::find(AllBodies.begin(), AllBodies.end(), b) == AllBodies.end()) continue;
    if (!Search(kSearchOccultation, b)) return;
  }
  SortEventsByMoment();
  // Sorting moved the events, so the rows are written anew to match their indexes again.
  ListBox1->clear();
  for (const TEclipseInfo& e : Events) ListBox1->addItem(ToQt(e.EventText));
}

void TWEclipseFinder::SortEventsByMoment() {
  // Neighbouring pairs exchanged, one pass per event: equal moments keep
  // the order in which they were found.
  const std::size_t n = Events.size();
  // Moments 5, 3, 4 become 3, 4, 5 in the first pass. Writing i + 1 < n keeps an empty list out of
  // the loop, where the unsigned n - 1 would wrap around.
  for (std::size_t pass = 0; pass < n; ++pass)
    for (std::size_t i = 0; i + 1 < n; ++i)
      if (Events[i + 1].Moment < Events[i].Moment) std::swap(Events[i], Events[i + 1]);
}

void TWEclipseFinder::SpeedButton2Click() {
  // Only raises the flag; Search returns when its Stop hook is next asked. With no search running
  // it has no effect, since Search resets it.
  BreakRequested = true;
}

void TWEclipseFinder::PageControl1Changing() {
  // The results belong to the page they were searched on, so another page starts with an empty
  // list.
  ClearEvents();
  SpeedButton2Click();
}

// ---- The chosen event -------------------------------------------------------------

void TWEclipseFinder::SetComputing(bool on) {
  computing_ = on;
  if (on) {
    Animate1->show();
    Animate1->Start();
  } else {
    Animate1->Stop();
    Animate1->hide();
  }
  // Disabling the window keeps clicks from changing Events or CurrentPath during the work;
  // computing_ guards the handlers and the closing as well.
  setEnabled(!on);
}

void TWEclipseFinder::ListBox1Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(Events.size()) || computing_) return;
  // A copy, so that the event stays valid whatever happens to Events while messages are processed
  // below.
  const TEclipseInfo event = Events[static_cast<std::size_t>(row)];
  // Must come before the messages are processed, or a waiting click could enter this method a
  // second time.
  SetComputing(true);
  if (CurrentPath) {
    // The old path is told to stop and pending messages are handled before it is freed.
    CurrentPath->StopRequested = true;
    ProcessPendingMessages();
    CurrentPath.reset();
  }
  // The same quality setting also supplies the grid that Search hands over for the list.
  const TEclipseGridSize grid = QualityGrid(ComboBox1->currentIndex());
  CurrentPath = std::make_unique<TEclipsePath>(grid.HalfSteps, event.Kind, event.Body,
                                               grid.CellDegrees, event.Moment);
  CurrentPath->Compute();
  SetComputing(false);
  PaintBox1->update();
  if (DynamicTable != nullptr) {
    // The selection takes the moment from the computed path and is set even while the table has no
    // bars; the other forms are notified only when the bars are filled.
    SetChartSelection(ProgramChartSelection(), -1, 1, CurrentPath->EventMoment);
    if (DynamicTable->BarsFilled) BroadcastToForms(kChartSelectionMessage, 0, 0);
  }
}

void TWEclipseFinder::Timer1Timer() {
  // Polled, so the places that create or drop CurrentPath need not update the button themselves.
  BitBtn20->setEnabled(CurrentPath != nullptr);
}

void TWEclipseFinder::BitBtn20Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(Events.size()) || computing_) return;
  const TEclipseInfo event = Events[static_cast<std::size_t>(row)];
  auto* window = new TEEclipsePath_Quor(nullptr);
  EclipsePathWindow() = window;
  // The path window gets its own map and path, so choosing another event here later does not
  // change what it shows.
  window->Map = std::make_unique<TMapFile>();
  window->Map->LoadWorldMap();
  // It opens on the whole map even when this window is zoomed in.
  window->Map->ViewRect = Map.MapRect;
  SetComputing(true);
  // Uses a fixed grid, independent of the quality box, so the path is computed anew rather than
  // taken from CurrentPath.
  window->Path = std::make_unique<TEclipsePath>(kPathWindowGrid.HalfSteps, event.Kind, event.Body,
                                                kPathWindowGrid.CellDegrees, event.Moment);
  window->Path->Compute();
  SetComputing(false);
  window->setWindowTitle(ToQt(event.EventText));
  window->show();
}

void TWEclipseFinder::TrackBar1Change() {
  // Mirrors the slider, as moving it right means more transparent: 70 gives 50 + 255 - 70 = 235,
  // about 0.92 opacity. The right end gives 50, about 0.2, so the window never vanishes entirely.
  alpha_ = TrackBar1->minimum() + TrackBar1->maximum() - TrackBar1->value();
  setWindowOpacity(alpha_ / 255.0);
}

// ---- The map ------------------------------------------------------------------------

void TWEclipseFinder::PaintBox1Paint(platform::TCanvas& canvas) {
  // The drawing order matters: the towns lie on the map, the path cells over both, and the zoom
  // rectangle comes last because it inverts what is already there.
  const TRect p = PaintBox1->ClientRect();
  Map.Draw(canvas, p);
  DrawTowns(canvas, p, Map.MapRect, Towns);
  if (CurrentPath) DrawCells(canvas, p, 0, 0, Map.MapRect, *CurrentPath);
  TRect r;
  if (Dragging && DragRect(r)) {
    // The zoom rectangle inverts what lies under it.
    canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Not};
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  }
}

bool TWEclipseFinder::DragRect(TRect& r) const {
  // Orders the corners so that a drag in any direction works: from (80, 60) to (20, 10) gives left
  // 20, top 10, right 80, bottom 60. The result says whether it is large enough, and `r` is filled
  // either way.
  r = {std::min(DragStart.X, DragEnd.X), std::min(DragStart.Y, DragEnd.Y),
       std::max(DragStart.X, DragEnd.X), std::max(DragStart.Y, DragEnd.Y)};
  return r.Right - r.Left >= kLeastDrag && r.Bottom - r.Top >= kLeastDrag;
}

void TWEclipseFinder::PaintBox1MouseDown(int x, int y) {
  // Both ends start at the same point, so no rectangle of an earlier drag is painted.
  DragStart = DragEnd = {x, y};
  Dragging = true;
}

void TWEclipseFinder::PaintBox1MouseMove(int x, int y) {
  if (Dragging) {
    DragEnd = {x, y};
    PaintBox1->update();
  }
  // The position is shown with or without a drag.
  double lon = 0, lat = 0;
  PixelToDegrees(PaintBox1->ClientRect(), Map.MapRect, x, y, lon, lat);
  // The panel shows the latitude at a fixed width, the longitude as it comes.
  StatusPanels[0]->setText(
      ToQt("   " + AngleToStrFixed(1, lat) + "   " + AngleToStr(1, lon) + "  "));
}

void TWEclipseFinder::PaintBox1MouseUp(int x, int y) {
  if (!Dragging) return;
  // Cleared before the repaint at the end, which thereby removes the rectangle even when the zoom
  // is refused.
  Dragging = false;
  DragEnd = {x, y};
  TRect r;
  if (DragRect(r)) {
    const TRect p = PaintBox1->ClientRect();
    const TGeoRect& g = Map.MapRect;
    double west = 0, north = 0, east = 0, south = 0;
    // Pixel rows grow downwards, so the top left corner gives west and north and the bottom right
    // one east and south.
    PixelToDegrees(p, g, r.Left, r.Top, west, north);
    PixelToDegrees(p, g, r.Right, r.Bottom, east, south);
    // A drag can end outside the paint box and yield degrees beyond the map, which are clipped to
    // its edges. For latitudes the Bottom value is the lower limit and Top the upper.
    west = EnsureRangeFloat(g.Left, g.Right, west);
    east = EnsureRangeFloat(g.Left, g.Right, east);
    north = EnsureRangeFloat(g.Bottom, g.Top, north);
    south = EnsureRangeFloat(g.Bottom, g.Top, south);
    // Checked after the clipping: a drag that keeps 12 by 4 degrees of the map leaves the view as
    // it was.
    if (east - west >= kLeastZoomDegrees && north - south >= kLeastZoomDegrees) {
      Map.ViewRect = {west, north, east, south};
      LayoutMap();
      SpeedButton6->show();
      SpeedButton6->raise();
    }
  }
  PaintBox1->update();
}

void TWEclipseFinder::SpeedButton6Click() {
  // Only the view is reset; the path and the list stay.
  Map.ViewRect = Map.MapRect;
  LayoutMap();
  PaintBox1->update();
  SpeedButton6->hide();
}

// ---- The report ------------------------------------------------------------------------

void TWEclipseFinder::SpeedButton3Click() {
  if (Events.empty() || SearchRunning || computing_) return;
  const std::optional<std::string> chosen =
      platform::SaveFileDialog("HTML Document", ProgramFilePath(""), kReportFilter);
  if (!chosen) return;
  TEclipseReportJob job;
  job.ChosenName = *chosen;
  job.Page = PageControl1->currentIndex();
  job.SolarMinCoverage = SpinEdit2->value();
  job.BodyName = ObjectNames()[static_cast<std::size_t>(ChosenBody())];
  job.Events = Events;
  // The report's pictures take the paint box's present size, so they depend on how large the map
  // is on screen.
  job.PictureWidth = PaintBox1->width();
  job.PictureHeight = PaintBox1->height();
  TEclipseReportHooks hooks;
  // The bar in this window follows the computing hooks, while the separate progress window follows
  // the Step hook.
  hooks.Compute.ShowProgress = [this](bool visible) { ProgressBar1->setVisible(visible); };
  hooks.Compute.Progress = [this](int percent) { ProgressBar1->setValue(percent); };
  hooks.SavePicture = [](const QImage& picture, const std::string& file_name) {
    // False when the picture cannot be encoded or its file cannot be written.
    const std::optional<std::string> bytes = EncodeJpeg(picture, kJpegQuality);
    return bytes && platform::WriteFileAtomic(file_name, *bytes);
  };
  // Returning false asks the report to stop. The messages are handled after the check, so an abort
  // pressed during them counts at the next step.
  hooks.Step = [](int percent) {
    SetProgress(static_cast<std::uint8_t>(percent));
    if (ProgressAborted()) return false;
    ProcessPendingMessages();
    return true;
  };
  // Disabled while the paths are computed: a page change or Calculate
  // would free the events the report reads.
  SetComputing(true);
  ProgressBar1->show();
  ShowProgress("", "Calculate ...", true);
  const TEclipseReportResult result = WriteEclipseReport(job, Map, hooks);
  CreateProgressWindow();
  ProgressBar1->hide();
  SetComputing(false);
  // A report that was not written is announced alone; otherwise only the first failed picture is
  // named, so the user gets one message at most.
  if (!result.Written)
    platform::ShowFileError(result.FileName, platform::FileAccess::Write);
  else if (!result.FailedPictures.empty())
    platform::ShowFileError(result.FailedPictures.front(), platform::FileAccess::Write);
}

namespace pendrel {

void RegisterEclipseFinderWindow() {
  RegisterWindowClass(TWEclipseFinder::kClassName,
                      [](QWidget* parent) -> QWidget* { return new TWEclipseFinder(parent); });
}

}  // namespace pendrel
