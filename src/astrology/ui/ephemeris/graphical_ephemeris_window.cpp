/*
 * Opens and runs the window that plots how chosen aspects or object positions change over a span
 * of time and lists the special moments found in it. OpenGraphicalEphemeris copies the picked
 * table lines into Elements, picks a series function, finds a span and fills Series;
 * ComputeSpecialPointList then derives the event list and the legend from them. Drawing stores
 * PlotRect, which the mouse handlers need to turn pixels back into moments. Zooming and Back
 * change the interval and go through Recalculate, while editing an end just empties the results
 * until the next recalculation. Busy is held while a series is computed, because the progress
 * callback runs the event loop and handlers could otherwise re-enter.
 */
#include "astrology/ui/ephemeris/graphical_ephemeris_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRubberBand>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "astro_events/techniques/technique.h"
#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/ui/series_drawing.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/chart/aspect_event.h"
#include "foundation/chart/name_tables.h"
#include "foundation/drawing/degree_axes.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/notifications.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/progress_windows.h"
#include "platform/check_list_box.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::platform::Cp1251;
using pendrel::platform::TColor;
using pendrel::platform::ToQt;

namespace {

// Timer1Timer polls at this interval, so the Back and ->DB buttons can lag behind a change by up
// to 0.7 seconds.
constexpr int kTimerMs = 700;
// Stands in DragRect[0] while no drag is under way. It has to lie far outside the x values the
// mouse can report, since the handlers test nothing but this number.
constexpr int kNoDrag = -10000;
// Index of the program chart that EditMoment and BitBtn2Click overwrite to hand data to the dialog
// and to the chart list; whatever it held before is lost.
constexpr int kScratchChart = 5;
constexpr int kEventChart = 2;
constexpr int kNatalChart = 0;
// A zoom needs more than this many pixels and at least 15 seconds.
constexpr int kLeastZoomPixels = 5;
// Moments are counted in centuries, so the 15 seconds are taken as a share of the day's 86400 and
// scaled by DayInCenturies.
constexpr double kLeastZoomSpan = 15 * pendrel::DayInCenturies / 86400;
// One minute in centuries. EditMoment replaces a shorter interval with a whole day.
constexpr double kLeastSpan = pendrel::DayInCenturies / 1440;
// With more special points than this, DrawGraphicalEphemeris leaves out the event lines altogether
// instead of drawing the first ten.
constexpr int kMostEventLines = 10;

constexpr TColor kEventLineColor = pendrel::platform::RGBColor(128, 0, 128);
constexpr TColor kGridColor = pendrel::platform::RGBColor(0, 128, 128);
constexpr TColor kPastColor = pendrel::platform::RGBColor(246, 245, 246);
constexpr TColor kNowColor = pendrel::platform::RGBColor(192, 192, 192);
constexpr TColor kRed = pendrel::platform::RGBColor(255, 0, 0);
constexpr TColor kBlue = pendrel::platform::RGBColor(0, 0, 255);

// The order is the option index: PresetSpecialPointOptions ticks by position, and the ticks are
// passed to ComputeSpecialPoints under the same numbers. Reordering the texts would attach them to
// other options.
const char* const kOptionTexts[] = {"Ingress in Sign",          "Ingress in House",
                                    "Planet changes direction", "Aspect culminates",
                                    "Orbis changes direction",  "Begins, Ends Aspect"};
// Replaces the first five captions in FormShow, whose loop bound of 5 must match this array's
// length.
constexpr std::u8string_view kRussianOptionTexts[] = {
    u8"Вхождение в Знак", u8"Вхождение в Дом", u8"Планета меняет направление движения",
    u8"Кульминация Аспекта", u8"Орбис изменяет направление движения"};

using pendrel::NewNamedButton;

// Tells which axis DrawCurves uses: kinds 1, 3 and 10 get a plain value axis with a zero line, the
// others a position axis with grid lines.
bool IsAngleKind(int coord_kind) {
  return coord_kind != 1 && coord_kind != 3 && coord_kind != 10;
}

// The colour with each component at `share` of it.
TColor Darkened(TColor c, double share) {
  return pendrel::ColorByValue(0, c, 0, 1, share);
}

}  // namespace

// The window deletes itself on close, so it must be created with new, and a pointer kept across
// event processing has to be a QPointer.
TWW_TabGr::TWW_TabGr(QWidget* parent)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WW_TabGr");
  setWindowTitle("Chart");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* root = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  root->addWidget(PageControl1, 1);
  BuildChartPage();
  BuildOptionsPage();
  BitBtn5 = NewNamedButton(this, "BitBtn5", "Back");
  BitBtn5->hide();
  root->addWidget(BitBtn5, 0, Qt::AlignLeft);
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  resize(820, 600);
}

TWW_TabGr::~TWW_TabGr() = default;

void TWW_TabGr::BuildChartPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet1");
  PageControl1->addTab(page, "Chart");
  auto* layout = new QVBoxLayout(page);
  auto* splitter = new QSplitter(Qt::Vertical, page);
  splitter->setStyleSheet("QSplitter::handle { background: red; }");
  layout->addWidget(splitter);

  auto* top = new QWidget(splitter);
  auto* top_layout = new QVBoxLayout(top);
  top_layout->setContentsMargins(0, 0, 0, 0);
  BitBtn7 = NewNamedButton(top, "BitBtn7", "TP");
  BitBtn7->setToolTip("Turning Points Picture");
  BitBtn7->hide();
  top_layout->addWidget(BitBtn7, 0, Qt::AlignLeft);
  PaintBox1 = new pendrel::TFlickerFreePaintBox(top);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setCursor(Qt::CrossCursor);
  PaintBox1->setMouseTracking(true);
  // Any mouse button starts a drag, while a move counts as dragging with the left or the right
  // button held.
  PaintBox1->OnMouseDown = [this](auto*, const auto& m) { MouseDown(m.X, m.Y); };
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) {
    MouseMove(m.X, m.Y, (m.Buttons & (Qt::LeftButton | Qt::RightButton)) != 0);
  };
  PaintBox1->OnMouseUp = [this](auto*, const auto& m) { MouseUp(m.X, m.Y); };
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, pendrel::platform::TCanvas& c) {
    c.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
    c.FillRect(0, 0, box->width(), box->height());
    DrawGraphicalEphemeris(c, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  top_layout->addWidget(PaintBox1, 1);
  // In place of the find-file animation: a busy bar while the opening runs.
  Animate1 = new QProgressBar(top);
  Animate1->setObjectName("Animate1");
  Animate1->setRange(0, 0);
  Animate1->hide();
  top_layout->addWidget(Animate1);
  // As a child of PaintBox1 the band shares its coordinates, so mouse positions can be used for
  // its geometry unchanged.
  rubber_band_ = new QRubberBand(QRubberBand::Rectangle, PaintBox1);

  auto* bottom = new QWidget(splitter);
  auto* bottom_layout = new QHBoxLayout(bottom);
  bottom_layout->setContentsMargins(0, 0, 0, 0);
  ListBox1 = new QListWidget(bottom);
  ListBox1->setObjectName("ListBox1");
  QFont list_font = ListBox1->font();
  list_font.setPixelSize(9);
  ListBox1->setFont(list_font);
  bottom_layout->addWidget(ListBox1, 1);
  auto* buttons = new QVBoxLayout;
  BitBtn3 = NewNamedButton(bottom, "BitBtn3", "TMin");
  BitBtn4 = NewNamedButton(bottom, "BitBtn4", "TMax");
  BitBtn2 = NewNamedButton(bottom, "BitBtn2", "->DB");
  BitBtn2->setToolTip("Add to Data Base");
  BitBtn6 = NewNamedButton(bottom, "BitBtn6", "R");
  BitBtn6->setToolTip("Recalculate");
  for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn2, BitBtn6}) buttons->addWidget(b);
  Panel4 = new QFrame(bottom);
  Panel4->setObjectName("Panel4");
  auto* orb = new QHBoxLayout(Panel4);
  orb->setContentsMargins(0, 0, 0, 0);
  Label1 = new QLabel("orb", Panel4);
  HEditMask1 = new THEditMask(Panel4);
  HEditMask1->setObjectName("HEditMask1");
  HEditMask1->SetEditMaskType(TEditMaskType::L90);
  HEditMask1->SetMaxValue(30);
  HEditMask1->SetValue(0);
  orb->addWidget(Label1);
  orb->addWidget(HEditMask1);
  Panel4->hide();
  buttons->addWidget(Panel4);
  buttons->addStretch(1);
  bottom_layout->addLayout(buttons);
  CheckListBox2 = new TCheckListBox(bottom);
  CheckListBox2->setObjectName("CheckListBox2");
  CheckListBox2->setFont(QFont(pendrel::platform::kGlyphFontName));
  bottom_layout->addWidget(CheckListBox2);
  PaintBox1->setMinimumHeight(120);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({420, 140});

  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
  // Ticking a legend item or moving to another one needs just a repaint: DrawCurves reads the
  // ticks and the current row afresh, and the series stays as computed.
  connect(CheckListBox2, &QListWidget::itemChanged, this, [this] { PaintBox1->update(); });
  connect(CheckListBox2, &QListWidget::currentRowChanged, this, [this] { PaintBox1->update(); });
}

void TWW_TabGr::BuildOptionsPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet2");
  PageControl1->addTab(page, "Options");
  auto* layout = new QVBoxLayout(page);
  GroupBox1 = new QFrame(page);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setFrameShape(QFrame::StyledPanel);
  auto* group = new QVBoxLayout(GroupBox1);
  GroupBox1Caption = new QLabel("Special Points", GroupBox1);
  group->addWidget(GroupBox1Caption);
  CheckListBox1 = new TCheckListBox(GroupBox1);
  CheckListBox1->setObjectName("CheckListBox1");
  for (const char* text : kOptionTexts) CheckListBox1->AddItem(text);
  group->addWidget(CheckListBox1);
  layout->addWidget(GroupBox1);
  CheckBox1 = new QCheckBox("Draw Event's lines", page);
  CheckBox2 = new QCheckBox("Horizontal grids", page);
  CheckBox3 = new QCheckBox("Fill out past interval", page);
  // The boxes are ticked before they are connected, so setting the defaults asks for no repaint.
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) {
    box->setChecked(true);
    layout->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
  }
  CheckBox1->setObjectName("CheckBox1");
  CheckBox2->setObjectName("CheckBox2");
  CheckBox3->setObjectName("CheckBox3");
  auto* quality = new QHBoxLayout;
  BitBtn1 = NewNamedButton(page, "BitBtn1", "R");
  BitBtn1->setToolTip("Recalculate");
  Label2 = new QLabel("Quality", page);
  ComboBox1 = new QComboBox(page);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"Normal", "Medium", "High", "Super"});
  quality->addWidget(BitBtn1);
  quality->addWidget(Label2);
  quality->addWidget(ComboBox1);
  quality->addStretch(1);
  layout->addLayout(quality);
  layout->addStretch(1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

// Qt sends a show event again when a hidden window reappears. The flag keeps FormShow from running
// then, which would drop the zoom history and reset the quality.
void TWW_TabGr::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

// Runs inside the first show() call, thus after OpenGraphicalEphemeris has set the font that the
// event list takes over, and after the options were preset; it changes their captions but not
// their ticks.
void TWW_TabGr::FormShow() {
  DragRect[0] = kNoDrag;
  ListBox1->setFont(font());
  IntervalHistory.clear();
  ComboBox1->setCurrentIndex(0);
  GroupBox1Caption->setText(ToQt(Cp1251(u8"Спец. Точки")));
  CheckBox1->setText(ToQt(Cp1251(u8"Метка Событий")));
  CheckBox2->setText(ToQt(Cp1251(u8"Горизонтальные Линии")));
  BitBtn5->setText(ToQt(Cp1251(u8"Назад")));
  for (int i = 0; i < 5; ++i) CheckListBox1->item(i)->setText(ToQt(Cp1251(kRussianOptionTexts[i])));
  Label2->setText(ToQt(Cp1251(u8"Качество")));
}

void TWW_TabGr::closeEvent(QCloseEvent* event) {
  // The opening computation runs from inside this window's event loop.
  if (Busy) {
    event->ignore();
    return;
  }
  // Reached with Busy false. The base class accepts the close, and the window is then freed
  // through WA_DeleteOnClose.
  TAjustXYForm::closeEvent(event);
}

// Back is shown while there is an interval to return to. The ->DB button needs a row that is both
// current and selected, since a list can keep a current row with nothing selected.
void TWW_TabGr::Timer1Timer() {
  BitBtn5->setVisible(!IntervalHistory.empty());
  BitBtn2->setEnabled(ListBox1->currentRow() >= 0 && !ListBox1->selectedItems().isEmpty());
}

// Cycles through four colours for any int. In C++ the remainder of a negative number is negative,
// so 4 is added and the remainder taken again: k = 5 gives 1, blue, and k = -1 gives 3, teal.
TColor TWW_TabGr::PaletteColor(int k) {
  static constexpr TColor kPalette[] = {
      pendrel::platform::RGBColor(255, 0, 0), pendrel::platform::RGBColor(0, 0, 255),
      pendrel::platform::RGBColor(0, 255, 0), pendrel::platform::RGBColor(0, 128, 128)};
  return kPalette[((k % 4) + 4) % 4];
}

// Ticks culminations and orb direction changes for aspects, sign ingresses and direction changes
// for positions. AspectMode and Elements must be set before the call. For a first aspect of
// CoordKind 7 the orb direction option is taken off again.
void TWW_TabGr::PresetSpecialPointOptions() {
  for (int i = 0; i < pendrel::kSpecialPointOptions; ++i) {
    const bool on = AspectMode ? (i == 3 || i == 4) : (i == 0 || i == 2);
    CheckListBox1->SetChecked(i, on);
  }
  if (AspectMode && !Elements.empty() && Elements.front()->Aspect &&
      Elements.front()->Aspect->CoordKind == 7)
    CheckListBox1->SetChecked(4, false);
}

// Copies the typed orb into the aspect, which happens just when a single aspect is plotted.
// AcceptInput comes first so that text still being edited counts. A zero keeps the aspect's own
// orb; during the opening the edit still holds the 0 it was built with, so nothing changes then.
void TWW_TabGr::StoreOrbEdit() {
  if (Elements.size() != 1 || !Elements.front()->Aspect) return;
  HEditMask1->AcceptInput();
  const double orb = HEditMask1->Value();
  if (orb == 0) return;
  Elements.front()->Aspect->Orb = static_cast<float>(pendrel::PackedDMSToDecimal(orb));
}

// Recomputes Series for the current interval at the chosen quality, then the special points and
// the picture. It does nothing while another run is under way or before a series function is set.
// The orb is stored first because the series function receives the elements that carry it.
void TWW_TabGr::Recalculate() {
  if (SeriesFunction == nullptr || Busy) return;
  StoreOrbEdit();
  Busy = true;
  pendrel::TSeriesProgress progress;
  progress.Show = [] { pendrel::ShowProgress("", "Calculate ...", true); };
  // Returning false tells the series function that the user has pressed abort in the progress
  // window.
  progress.Step = [](int percent) {
    pendrel::SetProgress(static_cast<std::uint8_t>(percent));
    return !pendrel::ProgressAborted();
  };
  // Keeps the window painting and the abort button working during the run. Handlers of this window
  // can therefore be called in the middle of it, and their Busy tests turn them away.
  progress.Pump = [] { QCoreApplication::processEvents(); };
  progress.Close = [] { pendrel::CreateProgressWindow(); };
  auto& charts = pendrel::ProgramCharts();
  // The end of the interval is passed before its start. Both are plain numbers, so the compiler
  // would not notice a swap.
  SeriesFunction(Elements, charts[kNatalChart], charts[kEventChart], Series,
                 pendrel::QualityStepCount(ComboBox1->currentIndex()), EndMoment, StartMoment,
                 &progress);
  Busy = false;
  ComputeSpecialPointList();
  PaintBox1->update();
}

// Rebuilds what depends on Series: the special points, their list, the legend, the TP button and
// the orb edit. The series itself is not computed again, so it must already match StartMoment and
// EndMoment.
void TWW_TabGr::ComputeSpecialPointList() {
  SpecialPoints.clear();
  ListBox1->clear();
  pendrel::SpecialPointOptions options{};
  for (int i = 0; i < pendrel::kSpecialPointOptions; ++i)
    options[static_cast<std::size_t>(i)] = CheckListBox1->Checked(i);
  SpecialPoints = pendrel::ComputeSpecialPoints(Series, Elements, options, StartMoment, EndMoment,
                                                pendrel::ProgramCharts()[kNatalChart]);
  HasSpecialPoints = true;
  // One list row is added per point in the same order, so a row number doubles as an index into
  // SpecialPoints; the event lines and the ->DB button rely on this.
  for (const auto& point : SpecialPoints)
    ListBox1->addItem(ToQt(pendrel::SpecialPointLine(*point, ReferenceBirthData.TimeZone)));
  // The stations picture: one element, at least two stations, the last in
  // plain geocentric longitude.
  const pendrel::TTableElementSpecPoint* last_station = nullptr;
  int stations = 0;
  // A point whose Value is missing does not count as a station. The last one that has a value is
  // kept for the coordinate and harmonic test on the button.
  for (const auto& point : SpecialPoints)
    if (!pendrel::IsMissing(point->Value)) {
      ++stations;
      last_station = point.get();
    }
  BitBtn7->setVisible(Elements.size() == 1 && stations >= 2 && last_station != nullptr &&
                      last_station->Element.CoordKind == 0 && last_station->Element.Harmonic == 1);
  // Legend item i stands for Elements[i], which DrawCurves relies on when it asks for ticks.
  // Rebuilding ticks each item anew, so curves the user had hidden come back after a
  // recalculation.
  CheckListBox2->clear();
  for (const auto& e : Elements) {
    CheckListBox2->AddItem(e->Text());
    CheckListBox2->SetChecked(CheckListBox2->count() - 1, true);
  }
  for (int i = 0; i < CheckListBox2->count(); ++i) {
    QFont bold = CheckListBox2->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    CheckListBox2->item(i)->setFont(bold);
    CheckListBox2->item(i)->setForeground(pendrel::platform::ToQColor(PaletteColor(i)));
  }
  // The orb edit is offered for a single aspect, the same condition under which StoreOrbEdit
  // writes back. The orb is stored in decimal degrees and converted to the packed form the edit
  // works with.
  const bool one_aspect = Elements.size() == 1 && Elements.front()->Aspect != nullptr;
  Panel4->setVisible(one_aspect);
  if (one_aspect) HEditMask1->SetValue(pendrel::DecimalToPackedDMS(Elements.front()->Aspect->Orb));
}

// Gives -1 when nothing is current. That equals no element index, so no curve is then drawn thick.
int TWW_TabGr::SelectedLegendItem() const {
  return CheckListBox2->currentRow();
}

// Maps a moment linearly onto the plot's width and rounds to a pixel. With PlotRect from 200 to
// 1000, a moment a quarter of the way through the interval lands on 400. An interval of no length
// gives the left edge, avoiding a division by zero.
int TWW_TabGr::XOfMoment(double t) const {
  if (EndMoment == StartMoment) return PlotRect.Left;
  return PlotRect.Left +
         static_cast<int>(std::lround((t - StartMoment) * (PlotRect.Right - PlotRect.Left) /
                                      (EndMoment - StartMoment)));
}

// The inverse of XOfMoment, valid for the PlotRect of the last drawing. Positions outside the plot
// are not clamped: with the plot from 200 to 1000, x = 0 gives a moment a quarter of the interval
// before StartMoment, so a drag begun over the axis can reach beyond the shown range.
double TWW_TabGr::MomentAtX(int x) const {
  const int width = PlotRect.Right - PlotRect.Left;
  if (width <= 0) return StartMoment;
  return StartMoment + (x - PlotRect.Left) * (EndMoment - StartMoment) / width;
}

// Draws in layers, later ones over earlier ones: the shaded past, the curves with their axis, the
// time scale, the event lines and the line of the reference moment. Besides painting, it renews
// PlotRect and GridLines.
void TWW_TabGr::DrawGraphicalEphemeris(pendrel::platform::TCanvas& canvas,
                                       const pendrel::TRect& rect) {
  using pendrel::platform::BrushStyle;
  using pendrel::platform::PenStyle;
  canvas.font.bold = false;
  canvas.pen.width = 1;
  // Emptied on each drawing, since aspect plots and plain value plots put nothing in and would
  // otherwise keep the lines of an earlier picture.
  GridLines.Clear();
  const int w = rect.Right - rect.Left;
  const int h = rect.Bottom - rect.Top;
  const auto at = [&](int px, int py) {
    return QPoint(rect.Left + w * px / 100, rect.Top + h * py / 100);
  };
  const pendrel::TRect axis_strip{at(0, 5).x(), at(0, 5).y(), at(20, 70).x(), at(20, 70).y()};
  // The plot takes the right 80 percent of the width and the height from 5 to 70 percent: in a box
  // of 1000 by 600 that is x 200 to 1000 and y 30 to 420. It is set ahead of the early return
  // below, so the mouse can still be mapped to moments when there are no curves.
  PlotRect = pendrel::TRect{at(20, 5).x(), at(20, 5).y(), at(100, 70).x(), at(100, 70).y()};
  const pendrel::TRect time_strip{at(20, 70).x(), at(20, 70).y(), at(100, 100).x(),
                                  at(100, 100).y()};
  const bool now_inside = StartMoment <= ReferenceMoment && ReferenceMoment <= EndMoment;
  // The shading comes before the curves because it is opaque. It needs the reference moment inside
  // the interval; otherwise XOfMoment would give an edge outside the plot.
  if (CheckBox3->isChecked() && now_inside) {
    canvas.brush = {kPastColor, BrushStyle::Solid};
    canvas.FillRect(PlotRect.Left, PlotRect.Top, XOfMoment(ReferenceMoment), PlotRect.Bottom);
    canvas.brush.style = BrushStyle::Clear;
  }
  const pendrel::T2DArray& values = Series.Values;
  // An empty or constant series has no spread to scale by, so the picture ends here. Written as a
  // negated comparison, the test also catches values that are not numbers.
  if (!(values.Maximum > values.Minimum)) return;
  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.font.size = 9;
  canvas.font.color = pendrel::platform::clBlack;
  // Keeps the text within a twentieth of the height, so that it still fits in a low window.
  if (canvas.TextHeight("0") > h / 20) canvas.font.SetCellHeight(h / 20);
  const double range = values.Maximum - values.Minimum;
  // Chooses the unit for the spread printed in the corner. The limits are 1 degree, 1/30 degree
  // (two arc minutes) and 1/1800 degree (two arc seconds): a spread of 0.5 gets style 1, 0.01 gets
  // style 2 and 0.0001 gets style 3. A spread of a degree or more prints nothing.
  int style = 0;
  if (range > 1.0 / 30 && range < 1)
    style = 1;
  else if (range > 1.0 / 1800 && range < 1.0 / 30)
    style = 2;
  else if (range < 1.0 / 1800)
    style = 3;
  canvas.brush.style = BrushStyle::Clear;
  if (style != 0) canvas.TextOut(rect.Left, rect.Top, pendrel::AngleToStr(style, range));
  DrawCurves(canvas, axis_strip);
  pendrel::DrawTimeScaleLabels(nullptr, canvas, time_strip, {}, true, nullptr, "Arial",
                               pendrel::PackedDMSToDecimal(ReferenceBirthData.TimeZone),
                               StartMoment, EndMoment);
  if (CheckBox1->isChecked() && !SpecialPoints.empty() &&
      SpecialPoints.size() <= static_cast<std::size_t>(kMostEventLines)) {
    // A row of -1 matches no point, so with nothing chosen the lines are all thin and purple.
    const int selected = ListBox1->currentRow();
    for (std::size_t i = 0; i < SpecialPoints.size(); ++i) {
      const bool chosen = static_cast<int>(i) == selected;
      canvas.pen = {chosen ? kRed : kEventLineColor, chosen ? 2 : 1};
      const int x = XOfMoment(SpecialPoints[i]->Moment);
      canvas.MoveTo(x, PlotRect.Top);
      canvas.LineTo(x, PlotRect.Bottom);
    }
  }
  if (now_inside) {
    canvas.pen = {kNowColor, 1, PenStyle::DashDot};
    const int x = XOfMoment(ReferenceMoment);
    // Unlike the event lines, this one runs over the full height of the drawing, through the time
    // scale as well.
    canvas.MoveTo(x, rect.Top);
    canvas.LineTo(x, rect.Bottom);
  }
}

// Draws the curves of the ticked legend items, then the axis that suits them. Aspects are drawn as
// magnitudes against their orb, positions between the smallest and largest value of the whole
// series, so that several curves share one scale.
void TWW_TabGr::DrawCurves(pendrel::platform::TCanvas& canvas, const pendrel::TRect& axis_strip) {
  using pendrel::platform::BrushStyle;
  using pendrel::platform::PenStyle;
  const pendrel::T2DArray& values = Series.Values;
  const int selected = SelectedLegendItem();
  // A lone row is drawn in fixed red and blue; with several rows the palette tells them apart.
  const bool single = values.FirstRow() == values.LastRow();
  int k = 0;
  for (int row = values.FirstRow(); row <= values.LastRow(); ++row) {
    const pendrel::TDArray* data = values.Row(row);
    if (data == nullptr) continue;
    // Rows and elements need not have the same numbers: RowElement leads from a row to its
    // element, whose index is also its legend item.
    const int index = Series.RowElement[static_cast<std::size_t>(row)];
    // Counted before the tick is tested, so hiding one curve does not shift the colours of the
    // others.
    const int colour_index = k++;
    if (index < 0 || index >= static_cast<int>(Elements.size()) || !CheckListBox2->Checked(index))
      continue;
    const int width = index == selected ? 2 : 1;
    if (AspectMode) {
      const TColor separating = single ? kBlue : PaletteColor(colour_index);
      // The applying part takes the same hue at 80 percent, so red 255 becomes 204, and both parts
      // still read as one curve.
      const TColor applying = single ? kRed : Darkened(PaletteColor(colour_index), 0.8);
      const double orb = Elements[static_cast<std::size_t>(index)]->Aspect
                             ? Elements[static_cast<std::size_t>(index)]->Aspect->Orb
                             : 0;
      canvas.pen = {separating, width};
      pendrel::DrawSeriesMagnitude(*data, canvas, PlotRect, separating, applying, orb);
    } else {
      canvas.pen = {single ? kRed : Darkened(PaletteColor(colour_index), 0.8), width};
      pendrel::DrawSeries(*data, canvas, PlotRect, values.Minimum, values.Maximum);
    }
  }
  canvas.pen = {pendrel::platform::clBlack, 1};
  canvas.font.color = pendrel::platform::clBlack;
  const int strip_w = axis_strip.Right - axis_strip.Left;
  const int strip_h = axis_strip.Bottom - axis_strip.Top;
  // Magnitudes have no coordinate scale, so the axis is a bare line with one tick at its top,
  // marked ORB=0, and the method ends here.
  if (AspectMode) {
    canvas.font.name = "Arial";
    canvas.font.SetCellHeight(strip_h / 12);
    canvas.brush.style = BrushStyle::Clear;
    const int tick = strip_w / 15;
    canvas.MoveTo(axis_strip.Right - tick, axis_strip.Top);
    canvas.LineTo(axis_strip.Right, axis_strip.Top);
    const std::string text = "ORB=0";
    canvas.TextOut(axis_strip.Right - tick - canvas.TextWidth(text),
                   axis_strip.Top - canvas.TextHeight(text) / 2, text);
    canvas.MoveTo(axis_strip.Right, axis_strip.Top);
    canvas.LineTo(axis_strip.Right, axis_strip.Bottom);
    return;
  }
  // The first element's coordinate decides the axis for all of them; with no elements, kind 0 is
  // assumed.
  const int coord_kind = Elements.empty() ? 0 : Elements.front()->CoordKind;
  if (IsAngleKind(coord_kind)) {
    // This call comes before the grid is drawn because it supplies the pixel rows in GridLines
    // that the loop below reads.
    pendrel::DrawPositionAxis(canvas, axis_strip, values.Minimum, values.Maximum, &GridLines);
    if (CheckBox2->isChecked()) {
      canvas.pen = {kGridColor, 1, PenStyle::DashDot};
      for (int i = 0; i < GridLines.Count(); ++i) {
        canvas.MoveTo(PlotRect.Left, GridLines.Get(i));
        canvas.LineTo(PlotRect.Right, GridLines.Get(i));
      }
    }
  } else {
    pendrel::DrawValueAxis(canvas, axis_strip, 1, values.Minimum, values.Maximum, "\xB0");
    // The product is negative just when zero lies strictly inside the range: -0.5 to 1.2 gets the
    // dotted zero line, 0 to 1.2 does not.
    if (values.Minimum * values.Maximum < 0) {
      canvas.pen = {kGridColor, 1, PenStyle::Dot};
      const int y =
          pendrel::ValueToPixel(PlotRect.Bottom, PlotRect.Top, values.Minimum, values.Maximum, 0);
      canvas.MoveTo(PlotRect.Left, y);
      canvas.LineTo(PlotRect.Right, y);
    }
  }
}

// Starts a drag with both corners on the same point, so a click without movement has no width and
// cannot zoom.
void TWW_TabGr::MouseDown(int x, int y) {
  if (Busy) return;
  DragRect[0] = DragRect[2] = x;
  DragRect[1] = DragRect[3] = y;
}

void TWW_TabGr::MouseMove(int x, int y, bool button_held) {
  if (Busy) return;
  if (DragRect[0] != kNoDrag) {
    DragRect[2] = x;
    DragRect[3] = y;
    // The move arrives with no button held although a drag is recorded, so the release went
    // unnoticed; the drag is dropped without zooming.
    if (!button_held) {
      DragRect[0] = kNoDrag;
      rubber_band_->hide();
    } else {
      rubber_band_->setGeometry(QRect(QPoint(DragRect[0], DragRect[1]), QPoint(x, y)).normalized());
      rubber_band_->show();
    }
  }
  std::string caption = pendrel::platform::FromQt(windowTitle());
  // Cuts off the moment added by the previous move, so the title does not grow. Without a slash,
  // find returns npos and the whole title is kept.
  caption = caption.substr(0, caption.find('/'));
  std::string when;
  pendrel::LocalDateTimeText(0, true, when, MomentAtX(x),
                             pendrel::PackedDMSToDecimal(ReferenceBirthData.TimeZone));
  setWindowTitle(ToQt(caption + "/ " + when));
}

// Ends the drag and zooms if it was wide enough in both pixels and time. With 30 days across 800
// pixels one pixel is 54 minutes: a drag of 5 pixels is ignored, one of 6 zooms. Just the
// horizontal extent counts.
void TWW_TabGr::MouseUp(int x, int y) {
  if (Busy) return;
  rubber_band_->hide();
  if (DragRect[0] == kNoDrag) {
    PaintBox1->update();
    return;
  }
  DragRect[2] = x;
  DragRect[3] = y;
  const int x0 = DragRect[0];
  DragRect[0] = kNoDrag;
  const double ta = MomentAtX(x0);
  const double tb = MomentAtX(x);
  if (std::abs(x0 - x) > kLeastZoomPixels && std::fabs(tb - ta) >= kLeastZoomSpan) {
    // Saved before the ends change, so that Back can restore the interval. Taking the smaller and
    // larger moment below allows dragging to the left as well.
    IntervalHistory.push_back({StartMoment, EndMoment});
    StartMoment = std::min(ta, tb);
    EndMoment = std::max(ta, tb);
    Recalculate();
    return;
  }
  PaintBox1->update();
}

void TWW_TabGr::BitBtn6Click() {
  Recalculate();
}

// Applies changed option ticks to the existing series. In contrast to BitBtn6Click it computes no
// new values, so a changed quality has no effect here.
void TWW_TabGr::BitBtn1Click() {
  ComputeSpecialPointList();
  PaintBox1->update();
}

// Returns to the interval before the last zoom. The entry is taken off the stack before the
// recalculation, which stores nothing there itself, so repeated presses walk back step by step.
void TWW_TabGr::BitBtn5Click() {
  if (Busy || IntervalHistory.empty()) return;
  StartMoment = IntervalHistory.back().Start;
  EndMoment = IntervalHistory.back().End;
  IntervalHistory.pop_back();
  Recalculate();
}

// Lets the user edit one end of the interval through the chart data dialog, using the scratch
// chart to carry the moment both ways. Nothing changes if the dialog hook is not set or the dialog
// is not accepted.
void TWW_TabGr::EditMoment(bool end) {
  const auto& edit = pendrel::ShellDialogs().EditChartData;
  if (Busy || !edit) return;
  const char* name = end ? "TMax" : "TMin";
  pendrel::TChartRec& scratch = pendrel::ProgramCharts()[kScratchChart];
  scratch.ChartName = name;
  scratch.BirthData = ReferenceBirthData;
  pendrel::SetChartFromCenturies(scratch.BirthData, end ? EndMoment : StartMoment);
  if (!edit(kScratchChart, font(), name, kMomentDialogFlags)) return;
  // The edited data also supplies the time zone for the time scale, the event texts and the title.
  // ReferenceMoment is left as it is, so the shaded past keeps its boundary.
  ReferenceBirthData = scratch.BirthData;
  (end ? EndMoment : StartMoment) = pendrel::ChartUTCenturies(ReferenceBirthData);
  // Ends entered in reverse order are exchanged. An interval under a minute would be too short to
  // plot, so it becomes one day from its start: two ends 20 seconds apart give 24 hours.
  if (StartMoment > EndMoment) std::swap(StartMoment, EndMoment);
  if (EndMoment - StartMoment < kLeastSpan) EndMoment = StartMoment + pendrel::DayInCenturies;
  // The old series no longer fits the interval. It is cleared along with the points, and the plot
  // stays empty until the user recalculates.
  Series.Clear();
  SpecialPoints.clear();
  ListBox1->clear();
  PaintBox1->update();
}

void TWW_TabGr::BitBtn3Click() {
  EditMoment(false);
}

void TWW_TabGr::BitBtn4Click() {
  EditMoment(true);
}

// Adds the chosen special point to the chart list as a chart named after its list line.
// ReferenceBirthData is moved to that moment too and keeps its other data, such as the time zone.
void TWW_TabGr::BitBtn2Click() {
  const int row = ListBox1->currentRow();
  if (Busy || row < 0 || row >= static_cast<int>(SpecialPoints.size())) return;
  pendrel::SetChartFromCenturies(ReferenceBirthData,
                                 SpecialPoints[static_cast<std::size_t>(row)]->Moment);
  pendrel::TChartRec& scratch = pendrel::ProgramCharts()[kScratchChart];
  scratch.ChartName = pendrel::platform::FromQt(ListBox1->item(row)->text());
  scratch.BirthData = ReferenceBirthData;
  std::int16_t index = 0;
  // Chart number 6 is program chart 5.
  pendrel::ProgramChartList().AddChart(kScratchChart + 1, OpenMode <= 1 ? 1 : 2, index);
  // Tells the other forms that a chart was added; it follows AddChart so that they find the new
  // entry.
  pendrel::BroadcastToForms(kChartAddedMessage, 0, 0);
}

void TWW_TabGr::BitBtn7Click() {
  if (const auto& open = pendrel::TurningPointsPictureHook()) open(*this);
}

// The full line goes into the tool tip, as the list may cut it off, and the repaint moves the
// thick red line to the chosen event.
void TWW_TabGr::ListBox1Click() {
  if (QListWidgetItem* item = ListBox1->currentItem()) ListBox1->setToolTip(item->text());
  PaintBox1->update();
}

namespace pendrel {

// Refers to the window opened last. The QPointer turns null by itself when that window is
// destroyed, so callers must test it.
QPointer<TWW_TabGr>& GraphicalEphemerisWindow() {
  static QPointer<TWW_TabGr> window;
  return window;
}

// Holds what BitBtn7Click calls. Until a function is assigned it is empty, and the button then
// does nothing. Being local to the function, the object is created on first use, whatever the
// order of static initialisation.
std::function<void(TWW_TabGr& window)>& TurningPointsPictureHook() {
  static std::function<void(TWW_TabGr&)> hook;
  return hook;
}

// The harmonic is appended when it is not 1: harmonic 4 adds " 4H" to the coordinate's caption.
std::string CoordinateText(int coord_kind, int harmonic) {
  std::string text;
  CoordinateCaption(coord_kind, text);
  if (harmonic != 1) text += " " + std::to_string(harmonic) + "H";
  return text;
}

// Builds the window from the selected table lines, shows it and computes its first series before
// returning. Modes 1 and 3 take all selected rows, the others the current row if it is selected.
// The result is null when nothing can be plotted, when the window vanishes meanwhile or when the
// computation throws.
TWW_TabGr* OpenGraphicalEphemeris(const QListWidget& list, const TTableStrings& lines, int mode,
                                  const QFont& font) {
  const bool several = mode == 1 || mode == 3;
  std::vector<int> rows;
  if (several) {
    for (int i = 0; i < list.count(); ++i)
      if (list.item(i)->isSelected()) rows.push_back(i);
  } else if (list.currentRow() >= 0 && list.currentItem() != nullptr &&
             list.currentItem()->isSelected()) {
    rows.push_back(list.currentRow());
  }
  if (!several && rows.empty()) return nullptr;
  auto* window = new TWW_TabGr;
  GraphicalEphemerisWindow() = window;
  window->setFont(font);
  window->OpenMode = mode;
  // Set from the start, so that clicks and a close are refused until the first series is ready.
  window->Busy = true;
  for (int row : rows) {
    if (row < 0 || row >= static_cast<int>(lines.size())) continue;
    // Lines whose object is not a table element are passed over; the cast gives null for them and
    // for lines without an object.
    const auto* element =
        dynamic_cast<const TTableElement*>(lines[static_cast<std::size_t>(row)].Object.get());
    if (element == nullptr) continue;
    auto copy = std::make_unique<TTableElement>();
    copy->Assign(*element);
    const TScanAbstract* technique = nullptr;
    if (copy->Aspect)
      technique = EventScanObject(AspectEventOfElement(*copy->Aspect));
    else if (several && copy->Kind == kTableTechniqueObject)
      technique = copy->Technique;
    // A single technique that cannot be plotted cancels the whole opening, not just its own row.
    // The window has not been shown yet, so it can be deleted directly.
    if (const auto* scan = dynamic_cast<const TScan*>(technique); scan && IsUnplottable(*scan)) {
      delete window;
      return nullptr;
    }
    window->Elements.push_back(std::move(copy));
  }
  const int first_kind = window->Elements.empty() ? -1 : window->Elements.front()->Kind;
  window->SeriesFunction = SeriesFunctionFor(mode, first_kind);
  // No element, or a first element that no series follows: an empty selection.
  if (window->SeriesFunction == nullptr) {
    window->Busy = false;
    window->deleteLater();
    return nullptr;
  }
  // Has to precede the preset, which picks its options by this flag.
  window->AspectMode = first_kind == kTableAspect;
  window->PresetSpecialPointOptions();
  window->show();
  // The plot stays hidden behind the busy bar because the interval and the series do not exist
  // yet.
  window->PaintBox1->hide();
  window->Animate1->show();
  const auto& elements = window->Elements;
  std::string caption;
  if (elements.size() == 1) {
    caption = elements.front()->TextLong();
  } else if (window->AspectMode) {
    const TAspElement* aspect = elements.front()->Aspect.get();
    caption = std::to_string(elements.size()) + " Aspects " +
              CoordinateText(aspect ? aspect->CoordKind : 0, aspect ? aspect->Harmonic : 1);
  } else {
    caption = "Position " +
              CoordinateText(elements.front()->CoordKind, elements.front()->Harmonic) + " of " +
              std::to_string(elements.size()) + " objects";
  }
  window->setWindowTitle(platform::ToQt(caption));
  // Modes up to 1 take the event chart as reference, the others the natal chart. Its moment is
  // what the span is built from and where the past ends in the picture.
  const TChartRec& reference = ProgramCharts()[mode <= 1 ? kEventChart : kNatalChart];
  const double t0 = reference.Moment;
  window->ReferenceBirthData = reference.BirthData;
  window->ReferenceMoment = t0;
  // Processing events lets the new window appear, but it may also destroy it, so the pointer is
  // tested before it is used again.
  QPointer<TWW_TabGr> alive(window);
  QCoreApplication::processEvents();
  if (!alive) return nullptr;
  window->StoreOrbEdit();
  auto& charts = ProgramCharts();
  TSeriesProgress progress;
  progress.Show = [] { ShowProgress("", "Calculate ...", true); };
  progress.Step = [](int percent) {
    SetProgress(static_cast<std::uint8_t>(percent));
    return !ProgressAborted();
  };
  progress.Pump = [] { QCoreApplication::processEvents(); };
  progress.Close = [] { CreateProgressWindow(); };
  try {
    // The span has to be found first, as the series function needs both ends; StartMoment and
    // EndMoment are stored before the special points are computed from them.
    const TSpan span = AutomaticSpan(window->SeriesFunction, window->AspectMode, elements,
                                     charts[kNatalChart], charts[kEventChart], t0, window->Series);
    window->StartMoment = span.Start;
    window->EndMoment = span.End;
    window->SeriesFunction(elements, charts[kNatalChart], charts[kEventChart], window->Series,
                           kBaseStepCount, span.End, span.Start, &progress);
    window->ComputeSpecialPointList();
    window->Animate1->hide();
    window->PaintBox1->show();
    window->Busy = false;
  } catch (const std::exception&) {
    // Busy must be cleared before close(), since closeEvent refuses while it is set and the failed
    // window would stay open.
    window->Busy = false;
    window->close();
    CreateProgressWindow();
    return nullptr;
  }
  return window;
}

}  // namespace pendrel
