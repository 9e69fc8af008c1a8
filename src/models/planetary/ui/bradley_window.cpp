/*
 * Shows a planetary model as a barometer curve in its own chart box and on the main chart, and
 * trains the model's event weights against a price target. The first show makes the model and its
 * editor; loading a file then runs CalculateClick, which finds the events' hits, computes the
 * curves and marks the events in view. Term panels and option controls act through
 * RecomputeBarometer or a plain repaint, and the editor reports its changes by broadcast codes
 * that end in TermModelChanged. Training runs inside StartClick and serves the event loop after
 * each step, so other handlers can run in the middle of it; Running, StopRequest and a test of
 * Model keep them apart. The data from TakeHandOver has to be in place before the first show.
 */
#include "models/planetary/ui/bradley_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "astro_events/ui/grid_painters.h"
#include "astro_kernel/time/date_time_text.h"
#include "figures/editing/time_series_export.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/lists/list_drawing.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/price_index_record.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/window_services.h"
#include "foundation/ui/wrapping_row.h"
#include "models/planetary/bradley_files.h"
#include "models/planetary/bradley_terms.h"
#include "models/planetary/bradley_training.h"
#include "models/planetary/ui/bradley_term_editor.h"
#include "models/planetary/ui/model_index_window.h"
#include "models/planetary/ui/term_panel.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/field_ranges.h"
#include "price/series/temp_array.h"
#include "price/ui/form_parts.h"
#include "price/ui/price_chart.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"
#include "shell/shell_entry_points.h"
#include "shell/state_rules/solution_defaults.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/strategy_element_creation.h"
#include "shell/ui/table_progress.h"

using pendrel::Named;
using pendrel::NamedSpin;
namespace platform = pendrel::platform;

namespace {

// Term colours by group number mod 5.
const std::array<QColor, 5> TermColors{QColor(255, 172, 173), QColor(171, 172, 255),
                                       QColor(171, 255, 170), QColor(0, 255, 255),
                                       QColor(255, 255, 0)};

// The two pictures every term panel shows: a small "term" badge and a
// weight badge.
std::array<QPixmap, 2> PanelGlyphs() {
  std::array<QPixmap, 2> glyphs;
  for (int k = 0; k < 2; ++k) {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setPen(Qt::black);
    p.setBrush(k == 0 ? QColor(255, 255, 255) : QColor(255, 200, 0));
    if (k == 0)
      p.drawRect(2, 2, 11, 11);
    else
      p.drawEllipse(2, 2, 11, 11);
    glyphs[static_cast<std::size_t>(k)] = glyph;
  }
  return glyphs;
}

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, bool toggles = false) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(caption);
  button->setToolTip(hint);
  button->setCheckable(toggles);
  return button;
}

using pendrel::NewNamedCheck;

// "Start!" in red, or "Stop!" in blue while a run goes on; bold.
void ShowStartCaption(QPushButton* button, bool running) {
  button->setText(running ? "Stop!" : "Start!");
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, running ? Qt::blue : Qt::red);
  button->setPalette(palette);
  QFont bold = button->font();
  bold.setBold(true);
  button->setFont(bold);
}

// The own box draws the prices up to the end of its view, whatever the
// moment.
constexpr double kNoTimeLimit = 10000;

bool Exists(const std::string& path) {
  return !platform::FindFileIgnoringCase(path).empty();
}

void MakeFolder(const std::string& folder) {
  // With an error_code argument a failure does not throw, and a folder that already exists is no
  // error. Callers are not told of a failure.
  std::error_code error;
  std::filesystem::create_directories(platform::NativePath(folder), error);
}

}  // namespace

void TBradleyColorGrid::mousePressEvent(QMouseEvent* event) {
  // The base class handles the press first, so that OnChange reads the colour after the click and
  // not the one before it.
  TColorGrid::mousePressEvent(event);
  if (OnChange) OnChange();
}

TBradley_New_PD::TBradley_New_PD(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("Bradley_New_PD");
  setWindowTitle(QString::fromLatin1(pendrel::kBradleyCaption));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(786, 501);
  // BuildTermPanels passes both pictures to each panel, so they are made before a model can be
  // loaded.
  ImageList1 = PanelGlyphs();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  // The form keeps its design size: when it is narrower than its first tool
  // row, that row takes a second line; the chart box's row is clipped.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  BuildToolBar();
  auto* body = new QHBoxLayout();
  // The tab widget has to exist before the two page builders, which add their pages to it, just as
  // BuildToolBar above relies on the form's layout.
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  PageControl1->setFixedWidth(300);
  BuildTermsPage();
  BuildOptionsPage();
  body->addWidget(PageControl1);
  auto* right = new QVBoxLayout();
  BuildTargetPanel();
  right->addWidget(GroupBox4);
  FlickerFreePaintBox1 = Named(new pendrel::TFlickerFreePaintBox(this), "FlickerFreePaintBox1");
  FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
  FlickerFreePaintBox1->Color = platform::clWhite;
  FlickerFreePaintBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Without tracking, move events arrive only while a button is held; the time in the status bar
  // and the shared chart cursor have to follow the bare mouse too.
  FlickerFreePaintBox1->setMouseTracking(true);
  FlickerFreePaintBox1->OnMouseDown = [this](auto*, const auto& m) { BoxMouseDown(m); };
  FlickerFreePaintBox1->OnMouseMove = [this](auto*, const auto& m) { BoxMouseMove(m); };
  FlickerFreePaintBox1->OnMouseUp = [this](auto*, const auto& m) { BoxMouseUp(m); };
  FlickerFreePaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                                         platform::TCanvas& canvas) {
    canvas.brush.color = platform::clWhite;
    canvas.FillRect(box->rect());
    // A model that is not calculated, or a barometer of fewer than two entries, leaves the box
    // white. DrawBox uses Model without testing it and relies on this check.
    if (Model && Model->Calculated && Model->Barometer.Count() > 1) DrawBox(canvas, box->rect());
    // The rubber band, inverted over the picture.
    if (RubberBand && DownPoint.x() != -10000 && CurrentPoint.x() != -10000) {
      canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Not};
      canvas.brush.style = platform::BrushStyle::Clear;
      // Normalising lets the band be drawn from any corner: a drag from (80, 60) to (20, 10)
      // covers the same rectangle as one in the opposite direction.
      const QRect band = QRect(DownPoint, CurrentPoint).normalized();
      canvas.Rectangle(band.left(), band.top(), band.right() + 1, band.bottom() + 1);
      canvas.brush.style = platform::BrushStyle::Solid;
      canvas.pen.mode = platform::PenMode::Copy;
    }
  };
  right->addWidget(FlickerFreePaintBox1, 1);
  body->addLayout(right, 1);
  layout->addLayout(body, 1);
  ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setMaximumHeight(10);
  ProgressBar1->setTextVisible(false);
  layout->addWidget(ProgressBar1);
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  auto* moment = Named(new QLabel(StatusBar1), "StatusPanel0");
  moment->setMinimumWidth(50);
  StatusBar1->addWidget(moment);
  layout->addWidget(StatusBar1);

  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, &TBradley_New_PD::Timer1Timer);
  Timer1->start();
  Timer2 = new QTimer(this);
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, &TBradley_New_PD::Timer2Timer);
  Timer2->start();
  FinishCreate();
}

TBradley_New_PD::~TBradley_New_PD() {
  Tag = kModelWindowClosingTag;
  FreeTermPanels();
  // The editor is made without a parent, so Qt does not delete it along with this window. If it
  // was never made, the pointer is null and the delete does nothing.
  delete Editor.data();
}

void TBradley_New_PD::BuildToolBar() {
  Panel1 = Named(new QWidget(this), "Panel1");
  // The boxes keep their captions whole: a narrow window takes a second line.
  auto* row = new pendrel::TWrappingRowLayout(Panel1);
  row->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = ToolButton(Panel1, "SpeedButton1", "Open", "Open Bradley Model");
  SpeedButton2 = ToolButton(Panel1, "SpeedButton2", "Edit", "Edit Bradley Model");
  SpeedButton3 = ToolButton(Panel1, "SpeedButton3", "Save", "Save");
  SpeedButton13 = ToolButton(Panel1, "SpeedButton13", "Save As", "Save As");
  BitBtn1 = Named(new QPushButton("Calculate", Panel1), "BitBtn1");
  CheckBoxDerive = NewNamedCheck(Panel1, "CheckBoxDerive", "ROC");
  CheckBoxInverse = NewNamedCheck(Panel1, "CheckBoxInverse", "Inverted");
  CheckBoxTurnPoints = NewNamedCheck(Panel1, "CheckBoxTurnPoints", "Turning");
  CheckBoxZones = NewNamedCheck(Panel1, "CheckBoxZones", "Zones");
  // The value goes into ComputeBarometer. Changing it alone recomputes nothing; it takes effect
  // with the OK button or the next recomputation for another reason.
  SpinEdit7 = NamedSpin(Panel1, "SpinEdit7", 100, 1'000'000, 3000);
  BitBtn2 = Named(new QPushButton("OK", Panel1), "BitBtn2");
  InfoShape = Named(new TShape(Panel1), "InfoShape");
  InfoShape->setFixedSize(16, 16);
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton13, BitBtn1, CheckBoxDerive,
           CheckBoxInverse, CheckBoxTurnPoints, CheckBoxZones})
    row->addWidget(w);
  row->addWidget(new QLabel("View Last", Panel1));
  row->addWidget(SpinEdit7);
  row->addWidget(new QLabel("ticks", Panel1));
  row->addWidget(BitBtn2);
  row->addWidget(InfoShape);
  row->addStretch();
  static_cast<QVBoxLayout*>(layout())->addWidget(Panel1);

  // The chart box's buttons: mode, view range, exports, target panel, undo;
  // on a narrow screen they go on in a second line, as the first row does.
  auto* box_panel = Named(new QWidget(this), "ChartButtons");
  auto* box_row = new pendrel::TWrappingRowLayout(box_panel);
  box_row->setContentsMargins(0, 0, 0, 0);
  SpeedButton5 = ToolButton(this, "SpeedButton5", "Pan", "Pan", true);
  SpeedButton6 = ToolButton(this, "SpeedButton6", "Zoom", "Zoom a rectangle", true);
  // Exclusive buttons under one parent form a group, so checking Pan releases Zoom and the
  // reverse. The Target button is checkable too but stays outside the group and toggles by itself.
  SpeedButton5->setAutoExclusive(true);
  SpeedButton6->setAutoExclusive(true);
  SpeedButton5->setChecked(true);
  SpeedButton8 = ToolButton(this, "SpeedButton8", "All", "Whole range");
  SpeedButton7 = ToolButton(this, "SpeedButton7", "<>", "Widen");
  SpeedButton9 = ToolButton(this, "SpeedButton9", "><", "Narrow");
  SpeedButton10 = ToolButton(this, "SpeedButton10", ">", "Shift right");
  SpeedButton11 = ToolButton(this, "SpeedButton11", "<", "Shift left");
  SpeedButtonExel = ToolButton(this, "SpeedButtonExel", "Table", "Barometer as a table");
  SpeedButton4 = ToolButton(this, "SpeedButton4", "Strategy", "Barometer to strategy elements");
  SpeedButton12 = ToolButton(this, "SpeedButton12", "Target", "Target", true);
  Button1 = ToolButton(this, "Button1", "Undo", "Undo");
  // There is nothing to undo until StartClick has backed up the event weights, and that is where
  // the button is shown.
  Button1->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton5, SpeedButton6, SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton10,
           SpeedButton11, SpeedButtonExel, SpeedButton4, SpeedButton12, Button1})
    box_row->addWidget(w);
  box_row->addStretch();
  static_cast<QVBoxLayout*>(layout())->addWidget(box_panel);

  connect(SpeedButton1, &QToolButton::clicked, this, &TBradley_New_PD::OpenClick);
  connect(SpeedButton2, &QToolButton::clicked, this, &TBradley_New_PD::EditClick);
  connect(SpeedButton3, &QToolButton::clicked, this, &TBradley_New_PD::SaveClick);
  connect(SpeedButton13, &QToolButton::clicked, this, &TBradley_New_PD::SaveAsClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TBradley_New_PD::CalculateClick);
  // Inversion is part of ComputeBarometer, so it needs a recomputation. The three boxes connected
  // below merely decide which finished series are painted, and a repaint is enough.
  connect(CheckBoxInverse, &QCheckBox::clicked, this, [this] { RecomputeBarometer(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { RecomputeBarometer(); });
  for (QCheckBox* display : {CheckBoxDerive, CheckBoxTurnPoints, CheckBoxZones})
    connect(display, &QCheckBox::clicked, this, [this] { RepaintBoxAndChart(); });
  connect(SpeedButtonExel, &QToolButton::clicked, this, &TBradley_New_PD::TableExportClick);
  connect(SpeedButton4, &QToolButton::clicked, this, &TBradley_New_PD::StrategyExportClick);
  connect(SpeedButton12, &QToolButton::clicked, this, &TBradley_New_PD::TargetPanelClick);
  connect(Button1, &QToolButton::clicked, this, &TBradley_New_PD::UndoClick);
  const std::array<std::pair<QToolButton*, pendrel::TRangeStep>, 5> moves{
      {{SpeedButton8, pendrel::TRangeStep::Whole},
       {SpeedButton7, pendrel::TRangeStep::Widen},
       {SpeedButton9, pendrel::TRangeStep::Narrow},
       {SpeedButton10, pendrel::TRangeStep::Later},
       {SpeedButton11, pendrel::TRangeStep::Earlier}}};
  // Each handler keeps its own copy of the step, because the array is gone by the time a button is
  // clicked.
  for (const auto& [button, move] : moves)
    connect(button, &QToolButton::clicked, this, [this, move = move] { MoveViewClick(move); });
}

void TBradley_New_PD::BuildTermsPage() {
  ScrollBox1 = Named(new QScrollArea(this), "ScrollBox1");
  ScrollBox1->setWidgetResizable(true);
  ScrollBoxContents = new QWidget(ScrollBox1);
  auto* stack = new QVBoxLayout(ScrollBoxContents);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(1);
  // The stretch stays at the end and pushes the rows to the top; BuildTermPanels inserts its
  // panels at index 0, in front of it.
  stack->addStretch();
  ScrollBox1->setWidget(ScrollBoxContents);
  PageControl1->addTab(ScrollBox1, "Terms");
}

void TBradley_New_PD::BuildOptionsPage() {
  auto* page = new QWidget(PageControl1);
  auto* layout = new QVBoxLayout(page);
  auto* projection = Named(new QGroupBox("Projection Line", page), "GroupBox1");
  auto* grid = new QGridLayout(projection);
  SpinEdit1 = NamedSpin(projection, "SpinEdit1", 1, 10, 2);
  ColorGrid1 = Named(new TBradleyColorGrid(projection), "ColorGrid1");
  ColorGrid1->SetSelected(9);
  CheckBoxColored = NewNamedCheck(projection, "CheckBoxColored", "Colored Style");
  SpinEdit2 = NamedSpin(projection, "SpinEdit2", 1, 10, 2);
  grid->addWidget(new QLabel("Result Line Width=", projection), 0, 0);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addWidget(ColorGrid1, 1, 0, 1, 2);
  grid->addWidget(CheckBoxColored, 2, 0, 1, 2);
  grid->addWidget(new QLabel("Term Line Width=", projection), 3, 0);
  grid->addWidget(SpinEdit2, 3, 1);
  layout->addWidget(projection);

  auto* speed = Named(new QGroupBox("Speed", page), "GroupBox2");
  auto* speed_grid = new QGridLayout(speed);
  SpinEdit3 = NamedSpin(speed, "SpinEdit3", 1, 10, 2);
  ColorGrid2 = Named(new TBradleyColorGrid(speed), "ColorGrid2");
  ColorGrid2->SetSelected(12);
  SpinEdit4 = NamedSpin(speed, "SpinEdit4", 0, 50, 0);
  speed_grid->addWidget(new QLabel("Derive Line Width=", speed), 0, 0);
  speed_grid->addWidget(SpinEdit3, 0, 1);
  speed_grid->addWidget(ColorGrid2, 1, 0, 1, 2);
  speed_grid->addWidget(new QLabel("Smooth Speed", speed), 2, 0);
  speed_grid->addWidget(SpinEdit4, 2, 1);
  speed_grid->addWidget(new QLabel("times", speed), 2, 2);
  layout->addWidget(speed);
  layout->addStretch();
  PageControl1->addTab(page, "Options");

  for (QSpinBox* width : {SpinEdit1, SpinEdit2, SpinEdit3})
    connect(width, &QSpinBox::valueChanged, this, [this] { RepaintBoxAndChart(); });
  connect(CheckBoxColored, &QCheckBox::clicked, this, [this] { RepaintBoxAndChart(); });
  // Smoothing is done while the barometer is computed, so a new count needs a recomputation,
  // unlike the line widths above.
  connect(SpinEdit4, &QSpinBox::valueChanged, this, [this] { RecomputeBarometer(); });
  for (TBradleyColorGrid* colors : {ColorGrid1, ColorGrid2})
    colors->OnChange = [this] {
      // ApplyLineColor reads ColorGrid1. For a click in ColorGrid2 it sets the same line colour
      // again, and the new speed colour is picked up by the repaint.
      ApplyLineColor();
      RepaintBoxAndChart();
    };
}

void TBradley_New_PD::BuildTargetPanel() {
  GroupBox4 = Named(new QGroupBox("Target", this), "GroupBox4");
  auto* layout = new QHBoxLayout(GroupBox4);
  Frame_Stock_Index1 = Named(new TFrame_Stock_Index(GroupBox4), "Frame_Stock_Index1");
  layout->addWidget(Frame_Stock_Index1);
  auto* controls = new QWidget(GroupBox4);
  BuildTrainingControls(controls);
  layout->addWidget(controls);
  GroupBox5 = Named(new QGroupBox("Correlation", GroupBox4), "GroupBox5");
  auto* chart = new QVBoxLayout(GroupBox5);
  PaintBox1 = Named(new pendrel::TFlickerFreePaintBox(GroupBox5), "PaintBox1");
  PaintBox1->setMinimumSize(120, 80);
  PaintBox1->Color = platform::clWhite;
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    DrawCorrelationChart(canvas, box->rect());
  };
  chart->addWidget(PaintBox1);
  layout->addWidget(GroupBox5, 1);
  // The correlation chart is shown while a training run goes on. The whole target panel waits for
  // the Target button.
  GroupBox5->hide();
  GroupBox4->hide();
}

void TBradley_New_PD::BuildTrainingControls(QWidget* panel) {
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  ComboBox1 = Named(new QComboBox(panel), "ComboBox1");
  // The order counts: index 0 stops after a number of epochs, index 1 at a correlation. StartClick
  // and Timer1Timer test for index 0.
  ComboBox1->addItems({"After % epochs", "Correlation reaches"});
  LabelEpochs = new QLabel("Epochs", panel);
  SpinEdit5 = NamedSpin(panel, "SpinEdit5", 1, 1000, 20);
  LabelCorrelation = new QLabel("Correlation", panel);
  SpinEdit6 = NamedSpin(panel, "SpinEdit6", 10, 99, 75);
  LabelPercent = new QLabel("%", panel);
  ComboBox2 = Named(new QComboBox(panel), "ComboBox2");
  // Index 0 trains on the price history from its start, index 1 on the number of bars in
  // SpinEdit8. TrainStep, TrainingLength and CommitteeClick rely on this order.
  ComboBox2->addItems({"All price history before LBC", "%x bars before LBC"});
  ComboBox2->setCurrentIndex(1);
  SpinEdit8 = NamedSpin(panel, "SpinEdit8", 10, 100'000'000, 1000);
  LabelBars = new QLabel("bars", panel);
  CheckBoxTarget = NewNamedCheck(panel, "CheckBoxTarget", "Show Target");
  CheckBoxTarget->setChecked(true);
  QPalette teal = CheckBoxTarget->palette();
  teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
  CheckBoxTarget->setPalette(teal);
  BitBtnOpt = Named(new QPushButton("Start!", panel), "BitBtnOpt");
  BitBtnRandomize = Named(new QPushButton("Rand.", panel), "BitBtnRandomize");
  BitBtnRandomize->setToolTip("Randomize Model");
  Label7 = Named(new QLabel(panel), "Label7");
  Label12 = Named(new QLabel(panel), "Label12");
  QPalette red = Label12->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  Label12->setPalette(red);
  BitBtn4 = Named(new QPushButton("Committee", panel), "BitBtn4");
  SpinEdit9 = NamedSpin(panel, "SpinEdit9", 2, 100, 4);
  SpinEdit10 = NamedSpin(panel, "SpinEdit10", 10, 1000, 500);
  BitBtn3 = Named(new QPushButton("Hide", panel), "BitBtn3");
  Gauge1 = Named(new QProgressBar(panel), "Gauge1");
  Gauge1->setRange(0, 100);
  Gauge1->hide();

  grid->addWidget(new QLabel("Stop", panel), 0, 0);
  grid->addWidget(ComboBox1, 0, 1, 1, 3);
  grid->addWidget(LabelEpochs, 1, 0);
  grid->addWidget(SpinEdit5, 1, 1);
  grid->addWidget(LabelCorrelation, 1, 2);
  grid->addWidget(SpinEdit6, 1, 3);
  grid->addWidget(LabelPercent, 1, 4);
  grid->addWidget(new QLabel("Optimize", panel), 2, 0);
  grid->addWidget(ComboBox2, 2, 1, 1, 2);
  grid->addWidget(SpinEdit8, 2, 3);
  grid->addWidget(LabelBars, 2, 4);
  grid->addWidget(CheckBoxTarget, 3, 0, 1, 2);
  grid->addWidget(BitBtnOpt, 3, 2);
  grid->addWidget(BitBtnRandomize, 3, 3);
  grid->addWidget(Label7, 4, 0, 1, 5);
  grid->addWidget(Label12, 5, 0, 1, 5);
  grid->addWidget(BitBtn4, 6, 0);
  grid->addWidget(new QLabel("Intervals", panel), 6, 1);
  grid->addWidget(SpinEdit9, 6, 2);
  grid->addWidget(new QLabel("Min", panel), 6, 3);
  grid->addWidget(SpinEdit10, 6, 4);
  grid->addWidget(BitBtn3, 7, 0);
  grid->addWidget(Gauge1, 7, 1, 1, 4);
  ShowStartCaption(BitBtnOpt, false);

  connect(CheckBoxTarget, &QCheckBox::clicked, this, [this] { RepaintBoxAndChart(); });
  connect(BitBtnOpt, &QPushButton::clicked, this, &TBradley_New_PD::StartClick);
  connect(BitBtnRandomize, &QPushButton::clicked, this, &TBradley_New_PD::ResetWeights);
  connect(BitBtn4, &QPushButton::clicked, this, &TBradley_New_PD::CommitteeClick);
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    // setChecked does not emit clicked, so the handler has to be called by hand after the button
    // is released.
    SpeedButton12->setChecked(false);
    TargetPanelClick();
  });
}

void TBradley_New_PD::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  const TModelWindowLinks& links = hand_over.Links;
  Dynamic = links.BarTable;
  Profile = links.Profile;
  PriceEvents = links.PriceEvents;
  Animation = links.Animation;
  setFont(hand_over.Font);
  ViewFirst = 1;
  // The view starts as the whole bar table. Without a table, or with an empty one, it becomes 1 to
  // 1, for which DrawBox stops after the title.
  ViewLast = Dynamic != nullptr ? std::max(Dynamic->BarCount(), 1) : 1;
  ViewFirstTime = Dynamic != nullptr ? Dynamic->FirstMoment() : 0;
  ViewLastTime = Dynamic != nullptr ? Dynamic->LastMoment() : 0;
  // These are addresses of the main chart's view limits, not copies. DrawProjection reads through
  // them on each paint and so follows the main chart without being told.
  MainFirstBar = links.ViewFirstSlot;
  MainLastBar = links.ViewLastSlot;
  MainFirstPriceBar = links.ViewFirstIndex;
  MainLastPriceBar = links.ViewLastIndex;
}

void TBradley_New_PD::CreateServePanel() {
  TPredictorForm::CreateServePanel();
  TServePanel* panel = ServePanel();
  panel->NameLabel->setText(platform::ToQt(ModelName));
  panel->SeparatePanelButton->setChecked(true);
}

void TBradley_New_PD::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  if (shown_once_) return;
  // Set before FirstShow runs, because that serves the event loop and may open the model picker,
  // and a further show event in between must not build a second model and editor.
  shown_once_ = true;
  FirstShow();
}

void TBradley_New_PD::FirstShow() {
  const std::int32_t bars = Dynamic != nullptr ? Dynamic->BarCount() : 0;
  const std::int32_t history_bars = Dynamic != nullptr ? Dynamic->History().BarCount() : 0;
  // Bars count from 1, so there is one entry more than the larger bar count and entry 0 stays
  // missing: 500 table bars and 480 history bars give 501 entries.
  Target.assign(static_cast<std::size_t>(std::max(history_bars, bars)) + 1, pendrel::kMissing);
  Frame_Stock_Index1->Init(-1, 0, Dynamic != nullptr ? &Dynamic->History() : nullptr,
                           pendrel::AllPriceIndexKinds());
  // The target choice from an earlier session, which closeEvent writes to this file.
  if (Exists(TargetFile())) {
    const pendrel::TSpecIniFile ini(TargetFile());
    pendrel::TPriceIndexRecord target;
    pendrel::ReadIndicatorSettings(ini, pendrel::kSolutionsTargetSection, target);
    Frame_Stock_Index1->LoadIndex(target);
  }
  // Without a bar table there is no model, which is one reason why the handlers test Model first.
  if (Dynamic != nullptr) {
    Model = std::make_unique<pendrel::TBradleyTEvList>(*Dynamic);
    Model->InitGroups();
  }
  // Made without a parent, as a top-level window of its own; the destructor deletes it.
  auto* editor = new TWBradley_New_Edit();
  editor->setFont(font());
  editor->SetModel(Dynamic, Model.get(), Profile);
  Editor = editor;
  UpdateTermPanelControls();
  ApplyLineColor();
  // Events already queued are served before the picker or the loading of a model takes over.
  for (int i = 0; i < 4; ++i) pendrel::ProcessPendingMessages();
  if (OpenFile.empty()) OpenClick();
  Running = 0;
  ComboBox1->setCurrentIndex(0);
  // OpenClick loads its choice itself and leaves OpenFile alone, so a model is not loaded twice.
  // This branch serves a name that was set before the window was shown.
  if (!OpenFile.empty() && Exists(OpenFile)) OpenModelFile(OpenFile);
}

std::string TBradley_New_PD::TargetFile() const {
  return pendrel::ProgramFilePath("Solutions") + pendrel::kSolutionsTargetFile;
}

void TBradley_New_PD::changeEvent(QEvent* event) {
  TPredictorForm::changeEvent(event);
  // Activating this window can bring it in front of the editor, so a visible editor is raised
  // again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && Editor &&
      Editor->isVisible())
    Editor->raise();
}

void TBradley_New_PD::closeEvent(QCloseEvent* event) {
  // A training run serves the event loop; it holds the model until it ends.
  if (Running != 0) {
    event->ignore();
    return;
  }
  // A window can be asked to close more than once; the target is saved and the model given up the
  // first time.
  if (!closed_once_) {
    closed_once_ = true;
    pendrel::TPriceIndexRecord target;
    Frame_Stock_Index1->SaveIndex(target);
    MakeFolder(pendrel::ProgramFilePath("Solutions"));
    pendrel::TSpecIniFile ini(TargetFile());
    pendrel::WriteIndicatorSettings(ini, pendrel::kSolutionsTargetSection, target);
    ini.UpdateFile();
    FreeTermPanels();
    // The editor holds pointers into the model's items, so it is given a null model before the
    // model goes. The term panels, which refer to groups by index, are freed before that.
    if (Editor) Editor->SetModel(Dynamic, nullptr, Profile);
    Model.reset();
  }
  TPredictorForm::closeEvent(event);
}

bool TBradley_New_PD::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  switch (message) {
    case kModelDataInvalidMessage:
      for (int i = 0; i < 3; ++i) pendrel::ProcessPendingMessages();
      close();
      return true;
    case pendrel::kRepaintMessage:
      FlickerFreePaintBox1->update();
      return true;
    case kTermModelMessage:
      TermModelChanged(arg1);
      return true;
    case kTermPanelControlsMessage:
      UpdateTermPanelControls();
      return true;
    default:
      return TPredictorForm::UserMessage(message, arg1, arg2);
  }
}

void TBradley_New_PD::TermModelChanged(std::intptr_t code) {
  if (!Model) return;
  // Pending messages are served next. With the chart box and the start button disabled, a queued
  // click cannot begin a drag or a training run while the model is being updated.
  FlickerFreePaintBox1->setEnabled(false);
  BitBtnOpt->setEnabled(false);
  pendrel::ProcessPendingMessages();
  // The model may have gone while the messages were served.
  if (Model) {
    switch (code) {
      case 0:
        // Code 0 means that weights changed but the hits did not, so the group series and the
        // barometer are summed anew without another search for events. A model not yet calculated
        // has no hits to sum and is left for Calculate.
        if (Model->Calculated) {
          ProgressBar1->setValue(0);
          Model->RecomputeGroupSeries(nullptr);
          ProgressBar1->setValue(100);
          RecomputeBarometer(true);
        }
        break;
      case 1:
        // Code 1: the events themselves changed, so the stored hits no longer fit. Neither chart
        // draws the curves again until Calculate has run.
        Model->Calculated = false;
        break;
      case 2:
        // Code 2: terms were added or removed, which outdates the hits and also the row of panels.
        Model->Calculated = false;
        BuildTermPanels();
        break;
      case 3:
        BuildTermPanels();
        break;
      default:
        break;
    }
  }
  FlickerFreePaintBox1->setEnabled(true);
  BitBtnOpt->setEnabled(true);
  RepaintBoxAndChart();
}

void TBradley_New_PD::ApplyLineColor() {
  const platform::TColor color = ColorGrid1->SelectedColor();
  InfoShape->SetBrushColor(color);
  SetLineColor(color);
}

void TBradley_New_PD::RecomputeBarometer(bool defer_chart) {
  if (!Model) return;
  // The panels hold the current term weights and use flags, and they are copied into the model
  // before each recomputation. A value put straight into Weights or UseWeights is lost here unless
  // the panel shows it too.
  for (auto it = TermPanels.rbegin(); it != TermPanels.rend(); ++it) {
    TTermPanel1& panel = **it;
    const std::int32_t group = panel.TermIndex;
    // A panel can outlast its group until BuildTermPanels runs again, so the index is checked
    // before it is used.
    if (group < 0 || group >= Model->GroupCount) continue;
    bool use = true;
    double weight = 0;
    panel.GetParam(use, weight);
    Model->Weights.Put(group, weight);
    Model->UseWeights.Put(group, use ? 1 : 0);
  }
  Model->ComputeBarometer(SpinEdit4->value(), CheckBoxInverse->isChecked(), SpinEdit7->value());
  FlickerFreePaintBox1->update();
  // A dragged slider causes many recomputations. For these the main chart is just flagged, and
  // Timer2Timer repaints it at its next tick, while the own box is updated each time.
  if (defer_chart)
    ChartChanged = 1;
  else
    RepaintMainChart();
}

void TBradley_New_PD::CalculateClick() {
  if (!Model) return;
  pendrel::TProgramTableProgress progress;
  // The hits have to be found first: the barometer is computed from them, and MarkEventsInView
  // reads them bar by bar.
  Model->Calculate(PriceEvents, &progress);
  Model->ComputeBarometer(SpinEdit4->value(), CheckBoxInverse->isChecked(), SpinEdit7->value());
  MarkEventsInView();
  // With 0 here, the next StartClick sets the event weights to 0 before it trains. Later runs on
  // the same calculation go on from the weights already learned.
  WeightsReset = 0;
  RepaintBoxAndChart();
}

void TBradley_New_PD::MarkEventsInView() {
  if (!Model) return;
  std::vector<pendrel::TEvListItem>& items = Model->Events.ItemList();
  // The marks are rebuilt from nothing: all are cleared, then each event that hits a bar from
  // ViewFirst to ViewLast is marked. An event that hits several bars is simply marked again.
  for (pendrel::TEvListItem& item : items) item.event.SeriesTag = 0;
  for (std::int32_t bar = std::max(ViewFirst, 0); bar <= ViewLast; ++bar)
    for (const pendrel::TEvInfoElementAbout& hit : Model->BarHits(bar))
      if (hit.Index >= 0 && hit.Index < static_cast<std::int32_t>(items.size()))
        items[static_cast<std::size_t>(hit.Index)].event.SeriesTag = 1;
  // A view moved during a run changes which items learn.
  TrainingTable.Build(*Model);
  // The editor draws its mark column from SeriesTag, so its list has to be fetched again.
  if (Editor) Editor->RefreshTerms();
}

void TBradley_New_PD::OpenClick() {
  const std::string chosen = pendrel::PickModelFromIndex(
      "*.brd;*.legend", pendrel::ProgramFilePath(pendrel::kBradleyFolder),
      "Select the Bradley Style Model", Animation);
  if (chosen == "CLOSE") return;
  // An empty name asks for a new model, so the editor opens and at once prompts for a first term.
  // "CLOSE" above means that the picker was left without a choice.
  if (chosen.empty()) {
    EditClick();
    if (Editor) {
      Editor->raise();
      Editor->AddTermClick();
    }
    return;
  }
  OpenModelFile(chosen);
}

void TBradley_New_PD::OpenModelFile(const std::string& file_name) {
  if (!Model) return;
  // The panels refer to groups by index, so they go before the groups are cleared and come back
  // after the file has supplied new headers, weights and limits.
  FreeTermPanels();
  Model->ClearGroups();
  Model->LoadFromIni(file_name);
  BuildTermPanels();
  if (Editor) Editor->FillTerms(0);
  ModelName = pendrel::LeftShort(pendrel::BradleyDescription(Model->Events.HEADER), 255);
  setWindowTitle(platform::ToQt(std::string(pendrel::kBradleyCaption) + ": " + ModelName));
  if (TServePanel* panel = ServePanel()) {
    // The small panel shows the name shortened to 20 characters, and the tooltip keeps it whole.
    panel->NameLabel->setText(platform::ToQt(pendrel::ShortenWithDots(ModelName, 20)));
    panel->NameLabel->setToolTip(platform::ToQt(ModelName));
  }
  UpdateTermPanelControls();
  CalculateClick();
  WeightsReset = 0;
  // No training has run on the newly loaded model, so there are no earlier weights to go back to.
  Button1->hide();
  Running = 0;
}

void TBradley_New_PD::EditClick() {
  if (!Editor) return;
  pendrel::PlaceNearCursor(*Editor, true, true);
  // The editor gets the addresses of the view limits, so what it reads there keeps up when the
  // view moves.
  Editor->SetViewRange(&ViewFirst, &ViewLast);
  Editor->show();
  // The user may change events now, so the next training run starts again from weights of 0.
  WeightsReset = 0;
}

void TBradley_New_PD::SaveClick() {
  if (!Model) return;
  const std::string file = pendrel::BradleySaveFile(Model->Events.FileName);
  // A model that has no file yet is named by the user, not written as a
  // bare ".brd" that the next unnamed model would overwrite.
  if (file.empty()) {
    SaveAsClick();
    return;
  }
  MakeFolder(pendrel::ProgramFilePath(pendrel::kBradleyFolder));
  Model->SaveToIni(file);
}

void TBradley_New_PD::SaveAsClick() {
  if (!Model) return;
  const std::string folder = pendrel::ProgramFilePath(pendrel::kBradleyFolder);
  std::string initial = folder;
  // For this kind the user supplies a description, and the header is made from it and today's
  // date. Other kinds keep their header and propose their current file name.
  if (Model->ModelKind == 4) {
    std::string description = platform::InputBox("Input Model Description", "Description", " ");
    const std::string date =
        platform::FromQt(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    Model->Events.HEADER = pendrel::CustomModelName(description, date);
  } else {
    const std::string& current = Model->Events.FileName;
    // Drops the folder, so "x/y/sun.brd" proposes "sun.brd"; a name without a slash is taken
    // whole.
    const std::size_t slash = current.find_last_of('/');
    initial += slash == std::string::npos ? current : current.substr(slash + 1);
  }
  MakeFolder(folder);
  const std::optional<std::string> chosen =
      platform::SaveFileDialog("Save As", initial, pendrel::kBradleyFileFilter);
  if (!chosen || chosen->empty()) return;
  // The extension is set whatever the user typed, so a name ending in .legend is also saved as
  // .brd.
  Model->SaveToIni(pendrel::ChangeFileExt(*chosen, ".brd"));
}

void TBradley_New_PD::TableExportClick() {
  if (!Model || Dynamic == nullptr) return;
  pendrel::TTimeSeriesExport series;
  series.zone = &Dynamic->History().ViewTimeZone();
  // Bars run from 1, and entry 0 of the barometer is not exported, so its last usable bar is
  // Count() - 1. With 1000 table bars and 801 entries, bars 1 to 800 are read.
  const std::int32_t bars = std::min(Dynamic->BarCount(), Model->Barometer.Count() - 1);
  for (std::int32_t bar = 1; bar <= bars; ++bar) {
    const double v = Model->Barometer.Get(bar);
    if (!pendrel::IsMissing(v)) series.pairs.emplace_back(Dynamic->TimeOfBar(bar), v);
  }
  // Gaps were left out above; if fewer than two points remain, there is no series to save and the
  // dialog does not open.
  if (series.pairs.size() < 2) return;
  pendrel::ShowSaveTimeSeries(std::move(series));
}

void TBradley_New_PD::StrategyExportClick() {
  if (!Model || Dynamic == nullptr) return;
  const std::int32_t rows = Dynamic->BarCount();
  std::string chosen_name;
  const std::int32_t slot = pendrel::CreateStrategyElement(
      font(), "Bradley",
      [&](const std::string& name) -> std::unique_ptr<pendrel::TStrategyElement> {
        // Kept so that the speed curve further down can carry the same name with " Derive" added.
        chosen_name = name;
        return std::make_unique<pendrel::TCurveElement>(
            *Dynamic, pendrel::StrategyCurveValues(Model->Barometer, rows), name,
            pendrel::kOwnScale);
      });
  // A negative slot means that no element was made. The speed curve follows if the ROC box is on
  // and another slot is still free.
  if (slot < 0 || !CheckBoxDerive->isChecked() || pendrel::FreeElementSlot() < 0) return;
  pendrel::TStrategyElement* barometer = pendrel::StrategyElement(slot);
  auto speed = std::make_unique<pendrel::TCurveElement>(
      *Dynamic, pendrel::StrategyCurveValues(Model->Speed, rows), chosen_name + " Derive",
      pendrel::kOwnScale);
  // 70 per cent of the way from white to the barometer's colour.
  speed->Color = pendrel::ColorByValue(platform::clWhite, barometer->Color, 0, 1, 0.7);
  speed->Width = barometer->Width;
  pendrel::PutStrategyElement(pendrel::FreeElementSlot(), std::move(speed));
  platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
  platform::BroadcastUserMessage(pendrel::kStrategyElementsMessage, 0, 0);
}

TTermPanel1* TBradley_New_PD::PanelOf(QObject* sender) const {
  // The handlers receive just the widget that sent the signal, so its panel is found by comparing
  // that widget with each panel's controls. Null means that it belongs to none of them.
  for (const auto& panel : TermPanels)
    if (sender == panel->TrackBar || sender == panel->UseCheckBox ||
        sender == panel->ShowCheckBox || sender == panel->IncButton || sender == panel->DecButton)
      return panel.get();
  return nullptr;
}

void TBradley_New_PD::BuildTermPanels() {
  FreeTermPanels();
  if (!Model) return;
  auto* stack = static_cast<QVBoxLayout*>(ScrollBoxContents->layout());
  // Showing a term's own line changes nothing but the picture. Switching a term on or off changes
  // the sum, so it needs a recomputation.
  const auto on_check = [this](QObject* sender) {
    TTermPanel1* panel = PanelOf(sender);
    if (panel != nullptr && sender == panel->ShowCheckBox)
      RepaintBoxAndChart();
    else
      RecomputeBarometer();
  };
  const auto on_track = [this](QObject* sender) {
    if (TTermPanel1* panel = PanelOf(sender)) {
      bool use = true;
      double weight = 0;
      panel->GetParam(use, weight);
      panel->UpdateInfo();
    }
    // Deferred, because a drag sends a stream of changes and repainting the main chart for each
    // would hold up the slider.
    RecomputeBarometer(true);
  };
  const auto step = [this](QObject* sender, int direction) {
    TTermPanel1* panel = PanelOf(sender);
    if (panel == nullptr || panel->TrackBar == nullptr) return;
    QSlider& bar = *panel->TrackBar;
    // At either end of the range the slider is left alone, so a click there changes nothing.
    if (direction > 0 && bar.value() < bar.maximum()) bar.setValue(bar.value() + 1);
    if (direction < 0 && bar.value() > bar.minimum()) bar.setValue(bar.value() - 1);
  };
  // Built from the last term to the first; each new row goes on top, so
  // the first term ends up first.
  for (std::int32_t g = Model->GroupCount - 1; g >= 0; --g) {
    // Colours repeat after five terms: group 6 gets entry 6 % 5 = 1, the same as group 1.
    auto panel = std::make_unique<TTermPanel1>(
        ScrollBoxContents, TermColors[static_cast<std::size_t>(g % 5)],
        Model->Headers[static_cast<std::size_t>(g)], Model->WeightsMin.Get(g),
        Model->WeightsMax.Get(g), on_check, on_track, g, ImageList1[0], ImageList1[1],
        [step](QObject* sender) { step(sender, 1); },
        [step](QObject* sender) { step(sender, -1); });
    // The row is taken out of the layout before it goes in at the top, so it is not held twice if
    // the panel has already placed itself there.
    stack->removeWidget(panel->MainPanel);
    stack->insertWidget(0, panel->MainPanel, 0, Qt::AlignTop);
    // The panel lives on the heap, so this reference stays good after the pointer has moved into
    // TermPanels. It is stored first so that PanelOf can find it when SetParam changes the
    // controls.
    TTermPanel1& made = *panel;
    TermPanels.push_back(std::move(panel));
    made.SetParam(Model->UseWeights.Get(g) != 0, Model->Weights.Get(g));
    made.TrackBar->setVisible(Model->Active.Get(g) == 1);
  }
}

void TBradley_New_PD::FreeTermPanels() {
  TermPanels.clear();
}

void TBradley_New_PD::UpdateTermPanelControls() {
  if (Model)
    for (const auto& panel : TermPanels) {
      const std::int32_t g = panel->TermIndex;
      // The slider and its step buttons are shown for groups whose Active value is 1. A panel
      // whose group is gone counts as inactive.
      const bool active = g >= 0 && g < Model->GroupCount && Model->Active.Get(g) == 1;
      for (QWidget* control :
           std::initializer_list<QWidget*>{panel->TrackBar, panel->IncButton, panel->DecButton})
        if (control != nullptr) control->setVisible(active);
    }
  SpeedButton2->setVisible(true);
  SpeedButton12->setVisible(true);
}

void TBradley_New_PD::Timer1Timer() {
  // While the editor is visible, another model cannot be opened beneath it.
  SpeedButton1->setEnabled(!Editor || !Editor->isVisible());
  BitBtn1->setEnabled(Model && Model->Events.Count() > 0);
  const bool history = Dynamic != nullptr && Dynamic->History().Loaded;
  // Training needs at least two events, computed hits and a loaded price history to learn from,
  // and it is offered for model kinds 1 to 5.
  SpeedButton12->setEnabled(Model && Model->Events.Count() >= 2 && Model->Calculated && history &&
                            Model->ModelKind >= 1 && Model->ModelKind <= 5);
  const bool by_epochs = ComboBox1->currentIndex() == 0;
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit5, LabelEpochs})
    w->setVisible(by_epochs);
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit6, LabelCorrelation, LabelPercent})
    w->setVisible(!by_epochs);
  const bool bars_before = ComboBox2->currentIndex() == 1;
  SpinEdit8->setVisible(bars_before);
  LabelBars->setVisible(bars_before);
}

void TBradley_New_PD::Timer2Timer() {
  // However many recomputations were deferred since the last tick, they cost one repaint of the
  // main chart.
  if (ChartChanged == 0) return;
  RepaintMainChart();
  ChartChanged = 0;
}

void TBradley_New_PD::RepaintBoxAndChart() {
  FlickerFreePaintBox1->update();
  RepaintMainChart();
}

void TBradley_New_PD::RepaintMainChart() {
  // repaint() paints at once, while the own box uses update(), which Qt merges with other pending
  // paints. Without a main chart there is nothing to do.
  if (QWidget* chart = Links().ChartPaintBox) chart->repaint();
}

namespace pendrel {

void RegisterBradleyWindow() {
  RegisterWindowClass(TBradley_New_PD::kClassName,
                      [](QWidget* parent) { return new TBradley_New_PD(parent); });
  // The main window's 1404 with 100: a Bradley window on the events
  // clipboard, handed over through the transfer file.
  MainWindowHooks().OpenBradleyOnEventsClipboard = [](TForm1& main_window) {
    const std::string file = ModelTransferFileName();
    // If the transfer file cannot be written, no window is opened, since there would be no model
    // to load.
    if (!EventsClipboard().SaveToFile(file, "")) return;
    TWindowHandOver hand_over;
    hand_over.Links = main_window.ModelWindowLinks();
    hand_over.Font = main_window.font();
    TPredictorForm* box =
        CreateModelWindow(hand_over.Links, [&](const TModelWindowLinks& links) -> TPredictorForm* {
          auto* window = new TBradley_New_PD();
          hand_over.Links = links;
          // The links, the hand-over and the file name are set before the window is returned,
          // because the first show reads the bar table and OpenFile.
          window->SetLinks(links);
          window->TakeHandOver(hand_over);
          window->OpenFile = file;
          return window;
        });
    // The fast command that asked for the box names it.
    if (box == nullptr) return;
    const QString caption = platform::ToQt(LeftShort(BoxCaption(), 12));
    box->setWindowTitle(caption);
    if (TServePanel* panel = box->ServePanel()) panel->NameLabel->setText(caption);
  };
}

platform::TColor BradleyMarkColour(int cell) {
  static constexpr platform::TColor kMarks[] = {0x00FFFF, 0x0000FF, 0x00FF00, 0x00FFFF,
                                                0xFF0000, 0x800080, 0xFFFF00, 0x00FFFF};
  // The table repeats every eight cells: the preset cell 9 gives 9 % 8 = 1, the second entry. A
  // negative cell is treated as 0.
  return kMarks[static_cast<std::size_t>(std::max(cell, 0) % 8)];
}

}  // namespace pendrel

// ---- training

bool TBradley_New_PD::RecomputeTarget() {
  if (Dynamic == nullptr) return false;
  pendrel::TPriceIndexRecord choice;
  Frame_Stock_Index1->SaveIndex(choice);
  pendrel::TTempArray resampled(0);
  // When the chosen price index cannot be brought onto the table's bars, the method leaves before
  // Target is touched, so the earlier target stays in use.
  if (pendrel::ResampleToBars(*Dynamic, choice, resampled) == -1) return false;
  const std::int32_t bars = Dynamic->BarCount();
  const std::int32_t history_bars = Dynamic->History().BarCount();
  Target.assign(static_cast<std::size_t>(std::max(history_bars, bars)) + 1, pendrel::kMissing);
  // The copy stops at the shorter of the two lists, and bars beyond it stay missing.
  for (std::int32_t bar = 1; bar <= std::min(bars, resampled.Count()); ++bar)
    Target[static_cast<std::size_t>(bar)] = resampled[bar];
  return true;
}

void TBradley_New_PD::TargetPanelClick() {
  if (!RecomputeTarget()) {
    // The panel stays as it was.
    SpeedButton12->setChecked(GroupBox4->isVisible());
    return;
  }
  if (SpeedButton12->isChecked()) {
    GroupBox4->show();
    StopRequest = 0;
    // The toolbar makes room for the target panel, which also keeps Open, Edit and Calculate out
    // of reach while a model is being trained.
    Panel1->hide();
  } else {
    GroupBox4->hide();
    // Hiding the panel also ends a run: the loop in StartClick sees StopRequest when it gets
    // control back after serving messages.
    StopRequest = 1;
    Running = 0;
    Panel1->show();
    for (int i = 0; i < 4; ++i) pendrel::ProcessPendingMessages();
  }
  FlickerFreePaintBox1->update();
}

std::int32_t TBradley_New_PD::TrainingEndBar() const {
  return Profile != nullptr ? Profile->LbcTableBar() : 1;
}

std::int32_t TBradley_New_PD::TrainingLength() const {
  // Counted in bars of the price history, not of the table. Without a profile or a valid LBC the
  // length is 0, and StartClick then makes no step.
  const std::int32_t p = Profile != nullptr ? Profile->LbcBarIndex() : -1;
  if (p < 1) return 0;
  if (ComboBox2->currentIndex() == 0) return p;
  // If the LBC is at bar 5000 and the start comes out at 4000, the length is 1000. Dynamic is not
  // null here, because StartClick leaves earlier when RecomputeTarget fails.
  return p - pendrel::BarsBeforeLbcStart(p, SpinEdit8->value(), Dynamic->History().BarCount());
}

void TBradley_New_PD::StartClick() {
  if (!Model || !RecomputeTarget()) return;
  // During a run the same button means stop. This call then comes from inside the loop below,
  // through the messages it serves; it raises StopRequest, hides the target panel and leaves the
  // loop to finish by itself.
  if (Running != 0) {
    StopRequest = 1;
    SpeedButton12->setChecked(false);
    TargetPanelClick();
    Running = 0;
    return;
  }
  // The editor's grid holds weight texts that ReadWeights would write over the trained weights, so
  // it does not stay open.
  if (Editor) Editor->close();
  PaintBox1->update();
  StopRequest = 0;
  // The backup has to come before ResetWeights, or Undo would bring back zeros instead of the
  // weights from before the run.
  BackupEventWeights();
  Button1->show();
  ShowStartCaption(BitBtnOpt, true);
  const int view_last = SpinEdit7->value();
  // Raises the view limit to the spin box's maximum for the time of the training. It has to be set
  // before RecomputeBarometer reads it, and the user's value comes back at the end.
  SpinEdit7->setValue(1'000'000);
  RecomputeBarometer();
  if (WeightsReset == 0) ResetWeights();
  // Built after the reset and the recomputation, so that training starts from the model in its
  // present state. MarkEventsInView builds it again if the view moves during the run.
  TrainingTable.Build(*Model);
  Running = 1;

  const bool by_epochs = ComboBox1->currentIndex() == 0;
  const std::int32_t length = TrainingLength();
  const pendrel::TTrainingSchedule schedule =
      pendrel::TrainingSchedule(by_epochs, SpinEdit5->value(), length);
  GroupBox5->show();
  Gauge1->setValue(0);
  Gauge1->show();
  // Without a bar to train on there is nothing to run.
  const std::int64_t steps = length > 0 ? schedule.Steps : 0;
  for (std::int64_t i = 1; i <= steps; ++i) {
    TrainStep();
    // Progress is measured at each multiple of the schedule's interval, and at step 500 as well.
    // The broadcast with code 0 calls for curves made from the new weights before the correlations
    // are taken.
    if (i == 500 || i % schedule.Interval == 0) {
      platform::BroadcastUserMessage(kTermModelMessage, 0, 0);
      EvaluateCorrelations();
      PaintBox1->update();
    }
    pendrel::ProcessPendingMessages();
    // A stop click, a hidden panel or a lost model can come about while messages are served, so
    // both are tested before the model is used again.
    if (StopRequest != 0 || !Model) break;
    // The product is formed in 64 bits, so many steps do not overflow it: step 250 of 1000 gives
    // 250 * 100 / 1000 = 25.
    Gauge1->setValue(static_cast<int>(i * 100 / steps));
    // Both sides are per cents, so 75 in the spin box stops at a correlation of 0.75. A
    // correlation that could not be computed does not end the run.
    if (!by_epochs && !pendrel::IsMissing(TrainCorr) && TrainCorr >= SpinEdit6->value()) break;
  }
  Gauge1->hide();
  // The last steps since the previous measurement have changed weights too, so the curves are
  // asked for once more before the final correlations.
  platform::BroadcastUserMessage(kTermModelMessage, 0, 0);
  Running = 0;
  GroupBox4->setTitle("Optimization, Finished");
  EvaluateCorrelations();
  ShowStartCaption(BitBtnOpt, false);
  BitBtnOpt->setText("Start");
  SpinEdit7->setValue(view_last);
  GroupBox5->hide();
}

void TBradley_New_PD::TrainStep() {
  if (!Model || Dynamic == nullptr) return;
  // Each call learns from one bar, drawn at random between TrainStart and the LBC.
  const double r = pendrel::ProgramRandom().Value();
  const std::int32_t end = TrainingEndBar();
  if (ComboBox2->currentIndex() == 0) {
    TrainStart = 1;
  } else {
    const pendrel::TTime_Set& history = Dynamic->History();
    const std::int32_t p = Profile != nullptr ? Profile->LbcBarIndex() : -1;
    // The start is counted back in history bars, but training works on table bars. The start bar
    // is therefore turned into its moment and that into a table bar, which is kept at 1 or above.
    const std::int32_t k = pendrel::BarsBeforeLbcStart(p, SpinEdit8->value(), history.BarCount());
    const pendrel::TSingle_Time_Set* bar = history.Bar(k);
    TrainStart = bar != nullptr ? std::max(Dynamic->BarOfTime(bar->Moment), 1) : 1;
  }
  pendrel::TrainStep(*Model, TrainingTable, Target, pendrel::TrainingBar(r, TrainStart, end));
}

void TBradley_New_PD::EvaluateCorrelations() {
  if (!Model || Dynamic == nullptr) return;
  const std::int32_t end = TrainingEndBar();
  const auto evaluate = [&](std::int32_t first, std::int32_t last, QLabel* label,
                            const char* caption, double& corr, pendrel::TQoraDoubleList& history) {
    // Set to missing first, so that the early return below does not leave an older correlation
    // that StartClick could take for a new one.
    corr = pendrel::kMissing;
    const double r = pendrel::BarometerCorrelation(*Model, Target, first, last);
    if (pendrel::IsMissing(r)) {
      label->clear();
      return;
    }
    char text[64];
    // The correlation is a fraction and is shown as a per cent: 0.7532 appears as "75.32%". The
    // same per cent value goes into the history for the chart.
    std::snprintf(text, sizeof text, "%7.2f", r * 100);
    label->setText(QString(caption) + QString::fromLatin1(text).trimmed() + "%");
    corr = r * 100;
    history.Add(corr);
  };
  evaluate(TrainStart, end, Label7, "Corr. Optimize=", TrainCorr, TrainHistory);
  // The test range starts one bar after the training range, so no bar counts in both. Its history
  // grows separately and can be shorter if its correlation is missing at times.
  evaluate(end + 1, Dynamic->BarCount(), Label12, "Corr. Test=", TestCorr, TestHistory);
}

void TBradley_New_PD::ResetWeights() {
  if (!Model) return;
  // A count above 0 tells StartClick that the weights have been reset, so it does not do so again.
  ++WeightsReset;
  TrainCorr = pendrel::kMissing;
  TrainHistory.Clear();
  TestHistory.Clear();
  // Each event weight becomes 0; no random value is drawn here. Both histories were emptied above,
  // so the correlation chart starts anew as well.
  for (pendrel::TEvListItem& item : Model->Events.ItemList()) item.WEIGHT = 0;
  platform::BroadcastUserMessage(kTermModelMessage, 0, 0);
  EvaluateCorrelations();
  PaintBox1->update();
}

void TBradley_New_PD::BackupEventWeights() {
  if (!Model) return;
  for (pendrel::TEvListItem& item : Model->Events.ItemList()) item.SavedWeight = item.WEIGHT;
}

void TBradley_New_PD::RestoreEventWeights() {
  if (!Model) return;
  for (pendrel::TEvListItem& item : Model->Events.ItemList())
    if (!pendrel::IsMissing(item.SavedWeight)) item.WEIGHT = item.SavedWeight;
}

void TBradley_New_PD::UndoClick() {
  // The editor's grid still shows the trained weights, and its ReadWeights would write them back
  // over the restored ones.
  if (Editor) Editor->close();
  RestoreEventWeights();
  // Code 0 is enough, because just the weights changed and the hits still fit the events.
  TermModelChanged(0);
}

void TBradley_New_PD::CommitteeClick() {
  if (!Model || Dynamic == nullptr || Running != 0) return;
  const int bars_before = SpinEdit8->value();
  const int choice = ComboBox2->currentIndex();
  // The number of bars in SpinEdit8 is used only in this mode, and each member of the committee is
  // trained on a length of its own.
  ComboBox2->setCurrentIndex(1);
  const std::int32_t n = SpinEdit9->value();
  const std::vector<std::int32_t> lengths = pendrel::CommitteeLengths(
      n, SpinEdit10->value(), Profile != nullptr ? Profile->LbcAxisIndex() : 0);
  const double bar_days = Dynamic->History().MeanStep * 36525.0;
  for (std::int32_t k = 1; k <= static_cast<std::int32_t>(lengths.size()); ++k) {
    const std::int32_t basis = lengths[static_cast<std::size_t>(k - 1)];
    SpinEdit8->setValue(basis);
    // Each member starts from weights of 0. ResetWeights raises the count to 1 again, so
    // StartClick goes on without a second reset.
    WeightsReset = 0;
    ResetWeights();
    StartClick();
    // A stop during one member ends the whole committee, and no curve is stored for the
    // interrupted one.
    if (StopRequest != 0 || !Model) break;
    // The colour moves evenly from the first value at k = 1 to the second at k = n: with n = 4, k
    // = 2 lies a third of the way. The first and the last curve are also drawn wider.
    const platform::TColor color = pendrel::ColorByValue(0x0000FF, 0xFF0000, 1, n, k);
    const std::string caption =
        "Bradley Basis=" + pendrel::PeriodToStr(0, static_cast<long double>(basis * bar_days)) +
        " (" + std::to_string(basis) + " bars)";
    // Without a free slot the committee keeps training but stores nothing.
    AddCommitteeCurve(caption, color, k == 1 || k == n ? 2 : 1);
  }
  // The training controls were used to pass each member's length, so the user's own settings are
  // put back, also after a stop.
  SpinEdit8->setValue(bars_before);
  ComboBox2->setCurrentIndex(choice);
}

bool TBradley_New_PD::AddCommitteeCurve(const std::string& caption, platform::TColor color,
                                        std::int32_t width) {
  if (!Model || Dynamic == nullptr) return false;
  const std::int32_t slot = pendrel::FreeElementSlot();
  if (slot < 0) return false;
  auto curve = std::make_unique<pendrel::TCurveElement>(
      *Dynamic, pendrel::StrategyCurveValues(Model->Barometer, Dynamic->BarCount()), caption,
      pendrel::kOwnScale);
  curve->Color = color;
  curve->Width = width;
  if (!pendrel::PutStrategyElement(slot, std::move(curve))) return false;
  platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
  platform::BroadcastUserMessage(pendrel::kStrategyElementsMessage, 0, 0);
  return true;
}

void TBradley_New_PD::DrawCorrelationChart(platform::TCanvas& canvas, const QRect& box) {
  canvas.brush.color = platform::clWhite;
  canvas.FillRect(box);
  // A curve is drawn from the third measurement on; until then the chart stays white.
  if (TrainHistory.Count() < 3) return;
  // The search for the smallest value starts at kMissing and the one for the largest at its
  // negative, so the first real value replaces both.
  double low = pendrel::kMissing, high = -pendrel::kMissing;
  const auto extend = [](const pendrel::TQoraDoubleList& list, double& lo, double& hi) {
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      lo = std::min(lo, list.Get(i));
      hi = std::max(hi, list.Get(i));
    }
  };
  extend(TrainHistory, low, high);
  // The range is a divisor in the curve below, so a flat history is not drawn.
  if (!(low < high)) return;
  // The points are spread by their number, not by training step. Lists of different length would
  // place the same moment at different x positions, so the test curve is left out then.
  const bool with_test = TestHistory.Count() == TrainHistory.Count();
  if (with_test) {
    double test_low = pendrel::kMissing, test_high = -pendrel::kMissing;
    extend(TestHistory, test_low, test_high);
    if (test_high > test_low) {
      low = std::min(low, test_low);
      high = std::max(high, test_high);
    }
  }
  const auto at = [&](double share, int size) { return static_cast<int>(share * size); };
  // The margins are shares of the box: one of 200 by 100 pixels gets a plot from x 40 to 196 and
  // from y 5 to 90. The strip on the left is for the value axis.
  const pendrel::TRect plot{at(0.20, box.width()), at(0.05, box.height()), at(0.98, box.width()),
                            at(0.90, box.height())};
  canvas.pen = {platform::clBlack, 1};
  canvas.MoveTo(plot.Left, plot.Top);
  canvas.LineTo(plot.Left, plot.Bottom);
  canvas.LineTo(plot.Right, plot.Bottom);
  const auto curve = [&](const pendrel::TQoraDoubleList& list, platform::TColor color, int width) {
    canvas.pen = {color, width};
    std::vector<QPoint> points;
    const std::int32_t n = list.Count();
    for (std::int32_t i = 0; i < n; ++i) {
      // The first value lies on the left edge and the last on the right, so three points fall at
      // the left, the middle and the right. The lowest value lies on the bottom line.
      const double x = plot.Left + (plot.Right - plot.Left) * (n > 1 ? double(i) / (n - 1) : 0.0);
      const double y = plot.Bottom - (plot.Bottom - plot.Top) * (list.Get(i) - low) / (high - low);
      points.emplace_back(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }
    canvas.Polyline(points);
  };
  curve(TrainHistory, platform::clBlack, 2);
  if (with_test) curve(TestHistory, platform::clRed, 1);
  const pendrel::TRect labels{at(0.01, box.width()), plot.Top, plot.Left, plot.Bottom};
  pendrel::DrawValueAxis(canvas, labels, 1, low, high, "");
}

// ---- the own chart box

void TBradley_New_PD::DrawSeries(platform::TCanvas& canvas, const pendrel::TRect& r,
                                 const pendrel::TQoraDoubleList& series, std::int32_t first,
                                 std::int32_t last, platform::TColor color, int width) const {
  // Views can reach past the series, so the range is cut to the entries there are. A line needs at
  // least two of them.
  first = std::max(first, 0);
  last = std::min(last, series.Count() - 1);
  if (last <= first) return;
  canvas.pen = {color, width};
  series.DrawCurveRangeExcept(canvas, r, first, last, pendrel::kMissing);
}

void TBradley_New_PD::DrawBarometer(platform::TCanvas& canvas, const pendrel::TRect& r,
                                    const pendrel::TQoraDoubleList& barometer, std::int32_t first,
                                    std::int32_t last) const {
  const platform::TColor color = ColorGrid1->SelectedColor();
  // The plain style draws one line in the chosen colour. The coloured style adds a second colour,
  // looked up from the selected cell of the grid.
  if (!CheckBoxColored->isChecked()) {
    DrawSeries(canvas, r, barometer, first, last, color, SpinEdit1->value());
    return;
  }
  canvas.pen = {color, SpinEdit1->value()};
  pendrel::DrawScaleAndMarks(barometer, canvas, r, std::max(first, 0), last, color,
                             pendrel::BradleyMarkColour(ColorGrid1->Selected()), color);
}

void TBradley_New_PD::DrawZones(platform::TCanvas& canvas, const pendrel::TRect& r,
                                const pendrel::TQoraDoubleList& zones, std::int32_t first,
                                std::int32_t last) const {
  first = std::max(first, 0);
  last = std::min(last, zones.Count() - 1);
  if (last <= first) return;
  // White where the speed is largest, yellow where the barometer turns.
  zones.DrawColorBand(canvas, r, 0x00FFFF, 0x00FFFF, first, last, platform::clWhite);
}

void TBradley_New_PD::DrawTurningPoints(platform::TCanvas& canvas, const pendrel::TRect& pane,
                                        std::int32_t first, std::int32_t last, double first_x,
                                        double last_x) {
  // The bar range is a divisor below, so an empty or one-bar range is not drawn.
  if (!Model || last <= first) return;
  canvas.pen = {0x808000, 1};
  for (std::int32_t i = 0; i < Model->TurningPoints.Count(); ++i) {
    const double at = Model->TurningPoints.Get(i);
    if (at < first || at > last) continue;
    // A straight mapping of bars to pixels: for bars 100 to 200 over x 0 to 500, a turning point
    // at 150 is drawn at x 250. The callers pass the x ends, so the method serves both charts.
    const int x =
        static_cast<int>(std::lround(first_x + (last_x - first_x) * (at - first) / (last - first)));
    canvas.MoveTo(x, pane.Top);
    canvas.LineTo(x, pane.Bottom);
  }
}

void TBradley_New_PD::DrawBox(platform::TCanvas& canvas, const QRect& box) {
  const std::int32_t bars = Dynamic != nullptr ? Dynamic->BarCount() : 0;
  // Title strip.
  // A line a 25th of the box's height, 13 points at most.
  canvas.font = {"Arial", 8, true, true};
  canvas.font.SetCellHeight(box.height() / 25);
  if (canvas.FontPoints() > 13) canvas.font.size = 13;
  canvas.font.color = platform::clBlack;
  const int strip = canvas.TextHeight("Ag") + 2;
  canvas.brush.color = 0xC0C0C0;
  canvas.FillRect(QRect(box.left(), box.top(), box.width(), strip));
  canvas.brush.color = platform::clWhite;
  canvas.FillRect(QRect(box.left(), box.top() + strip, box.width(), box.height() - strip));
  canvas.TextOut(box.left() + (box.width() - canvas.TextWidth(ModelName)) / 2, box.top() + 1,
                 ModelName);
  // With a single bar in view the mapping below would divide by zero, so just the title strip is
  // drawn.
  if (ViewLast <= ViewFirst) return;
  // The first bar in view falls on the left edge and the last on the last pixel: for bars 1 to 11
  // in a box 101 pixels wide, bar 6 lies at 100 * 5 / 10 = 50 from the left.
  const auto x_of_bar = [&](double bar) {
    return box.left() + (box.width() - 1) * (bar - ViewFirst) / (ViewLast - ViewFirst);
  };
  // The test interval right of the LBC.
  if (Dynamic->History().BarCount() > 2 && Profile != nullptr) {
    const std::int32_t lbc = Profile->LbcTableBar();
    canvas.brush.color = pendrel::TPredictorProfile::TestColor();
    // If the LBC lies at or before the view, all of the area is test interval. Inside the view the
    // tint starts at its x, and beyond the view there is none.
    if (lbc <= ViewFirst)
      canvas.FillRect(QRect(box.left(), box.top() + strip, box.width(), box.height() - strip));
    else if (lbc < ViewLast) {
      const int x = static_cast<int>(std::lround(x_of_bar(lbc)));
      canvas.FillRect(QRect(x, box.top() + strip, box.right() - x + 1, box.height() - strip));
    }
  }
  const int below = box.top() + strip;
  const int height = box.bottom() - below;
  // An indicator the history shows in a panel of its own gets the quarter
  // under the chart.
  pendrel::TTime_Set& history = Dynamic->History();
  pendrel::TSlotSet own_panel;
  history.IndicatorSlotsOfGroup(true, own_panel);
  int indicator_slot = -1;
  // The lowest slot number found is used; further indicators with panels of their own are not
  // drawn in this box.
  for (int slot = 0; slot < pendrel::kSlotCount && indicator_slot < 0; ++slot)
    if (own_panel.test(static_cast<std::size_t>(slot))) indicator_slot = slot;
  const int chart_share = indicator_slot >= 0 ? 2 : 3;
  // Kept as a member because the mouse handlers turn x positions into bars and moments with it.
  // With an indicator, a height of 400 is split into 200 for the chart, 100 for the indicator and
  // 100 for the axis; without one the chart gets 300.
  PaneRect = {box.left(), below, box.right(), below + height * chart_share / 4};
  const pendrel::TRect indicator_pane{box.left(), PaneRect.Bottom, box.right(),
                                      below + height * 3 / 4};
  const pendrel::TRect axis{box.left(), below + height * 3 / 4, box.right(), box.bottom()};
  const std::int32_t first = std::max(ViewFirst, 1);
  const std::int32_t last = std::min(ViewLast, bars);
  // Painted first so that the zones lie behind the barometer, the speed and the term lines.
  if (CheckBoxZones->isChecked()) DrawZones(canvas, PaneRect, Model->Zones, first, last);
  DrawBarometer(canvas, PaneRect, Model->Barometer, first, last);
  if (CheckBoxDerive->isChecked())
    DrawSeries(canvas, PaneRect, Model->Speed, first, last, ColorGrid2->SelectedColor(),
               SpinEdit3->value());
  if (CheckBoxTurnPoints->isChecked())
    DrawTurningPoints(canvas, PaneRect, first, last, x_of_bar(first), x_of_bar(last));
  for (const auto& panel : TermPanels) {
    const std::int32_t g = panel->TermIndex;
    if (panel->ShowCheckBox == nullptr || !panel->ShowCheckBox->isChecked() || g < 0 ||
        g >= Model->GroupCount)
      continue;
    const QColor c = panel->TermColor;
    DrawSeries(canvas, PaneRect, *Model->GroupSeries[static_cast<std::size_t>(g)], first, last,
               platform::RGBColor(c.red(), c.green(), c.blue()), SpinEdit2->value());
  }
  // The prices over the view, scaled to the view's own ranges; the main
  // chart's ranges are kept.
  if (history.BarCount() > 0 && ViewLastTime > ViewFirstTime) {
    // ComputeFieldRangesInTime writes its results into the shared price history, so the old limits
    // are saved here and put back after the last price drawing.
    const auto view_min = history.ViewMin;
    const auto view_max = history.ViewMax;
    pendrel::ComputeFieldRangesInTime(history, false, ViewFirstTime, ViewLastTime, kNoTimeLimit);
    if (indicator_slot >= 0) {
      const auto slot = static_cast<std::size_t>(indicator_slot);
      pendrel::DrawFieldByTime(history, canvas, indicator_pane, indicator_slot,
                               history.Slots.NormalColour[slot], history.Slots.SelectColour[slot],
                               pendrel::kSlotHistogram, ViewFirstTime, ViewLastTime, 0, -1,
                               kNoTimeLimit);
    }
    if (Dynamic->PriceBarsShown())
      pendrel::DrawChartByTime(history, canvas, PaneRect, pendrel::Program().StockColor, 0,
                               ViewFirstTime, ViewLastTime, 0, kNoTimeLimit);
    pendrel::TSlotSet over_prices;
    history.IndicatorSlotsOfGroup(false, over_prices);
    pendrel::DrawFieldsByTime(history, canvas, PaneRect, over_prices, history.Slots.NormalColour,
                              history.Slots.SelectColour, pendrel::kSlotLine, ViewFirstTime,
                              ViewLastTime, 0, kNoTimeLimit);
    history.ViewMin = view_min;
    history.ViewMax = view_max;
    pendrel::DrawTimeAxis(*Dynamic, canvas, axis, ViewFirstTime, ViewLastTime);
    // The marker is left out when the view already covers the whole table.
    if (ViewFirst > 1 || ViewLast < bars)
      pendrel::DrawSelectionMarker(*Dynamic, canvas, PaneRect, ViewFirst, ViewLast);
  }
  if (Profile != nullptr) Profile->DrawLbcMarker(canvas, PaneRect, ViewFirstTime, ViewLastTime);
  canvas.pen = {platform::clBlack, 1};
  canvas.MoveTo(axis.Left, axis.Top);
  canvas.LineTo(axis.Right, axis.Top);
  // The target against its own range.
  if (CheckBoxTarget->isChecked() && SpeedButton12->isChecked()) {
    // The range is taken over all of Target, not just the bars in view, so the curve keeps its
    // vertical scale when the view moves.
    double low = pendrel::kMissing, high = -pendrel::kMissing;
    for (double v : Target)
      if (!pendrel::IsMissing(v)) {
        low = std::min(low, v);
        high = std::max(high, v);
      }
    // The difference divides below, so a constant or entirely missing target is not drawn.
    if (low < high) {
      canvas.pen = {0x808000, 1};
      std::vector<QPoint> points;
      for (std::int32_t bar = first; bar <= last && bar < static_cast<std::int32_t>(Target.size());
           ++bar) {
        const double v = Target[static_cast<std::size_t>(bar)];
        // A missing bar adds no point, so the line runs straight between its neighbours.
        if (pendrel::IsMissing(v)) continue;
        const double y =
            PaneRect.Bottom - (PaneRect.Bottom - PaneRect.Top) * (v - low) / (high - low);
        points.emplace_back(static_cast<int>(std::lround(x_of_bar(bar))),
                            static_cast<int>(std::lround(y)));
      }
      canvas.Polyline(points);
    }
  }
}

void TBradley_New_PD::MoveViewClick(pendrel::TRangeStep move) {
  if (Dynamic == nullptr) return;
  const pendrel::TBarRange next =
      pendrel::StepBarRange({ViewFirst, ViewLast}, move, Dynamic->BarCount());
  // At the end of the table a step can give the same range again; the events are then not marked
  // anew and nothing is repainted.
  if (next != pendrel::TBarRange{ViewFirst, ViewLast}) SetView(next.First, next.Last);
}

void TBradley_New_PD::SetView(std::int32_t first, std::int32_t last) {
  ViewFirst = first;
  ViewLast = last;
  if (Dynamic != nullptr) {
    // The view is held both as bars and as moments, the bars for the model's curves and the
    // moments for the prices. They have to be set together or the two would drift apart.
    ViewFirstTime = Dynamic->TimeOfBar(first);
    ViewLastTime = Dynamic->TimeOfBar(last);
  }
  MarkEventsInView();
  RepaintBoxAndChart();
}

double TBradley_New_PD::MomentAtX(int x) const {
  // PaneRect is empty until DrawBox has drawn a view, and its width is a divisor. An x outside the
  // pane is not limited and gives a moment beyond the view.
  if (PaneRect.Right <= PaneRect.Left) return ViewFirstTime;
  return ViewFirstTime +
         (ViewLastTime - ViewFirstTime) * (x - PaneRect.Left) / (PaneRect.Right - PaneRect.Left);
}

std::int32_t TBradley_New_PD::BarAtX(int x) const {
  if (PaneRect.Right <= PaneRect.Left) return ViewFirst;
  // Rounds to the nearest bar: with bars 1 to 11 over a pane from x 0 to 100, x 47 gives 1 + 4.7 =
  // 5.7 and so bar 6.
  return static_cast<std::int32_t>(
      std::lround(ViewFirst + (ViewLast - ViewFirst) * double(x - PaneRect.Left) /
                                  (PaneRect.Right - PaneRect.Left)));
}

void TBradley_New_PD::BoxMouseDown(const pendrel::TBoxMouse& mouse) {
  DownPoint = CurrentPoint = QPoint(mouse.X, mouse.Y);
  // The moment under the mouse and the length of the view are fixed at the press. Panning keeps
  // that moment under the mouse and that length unchanged.
  DownMoment = MomentAtX(DownPoint.x());
  DownSpan = ViewLastTime - ViewFirstTime;
  FlickerFreePaintBox1->setCursor(Qt::ClosedHandCursor);
  RubberBand = false;
}

void TBradley_New_PD::BoxMouseMove(const pendrel::TBoxMouse& mouse) {
  const QPoint at(mouse.X, mouse.Y);
  // The right button draws a rectangle in pan mode as well.
  const bool rectangle = SpeedButton6->isChecked() || (mouse.Buttons & Qt::RightButton);
  if (DownPoint.x() != -10000) {
    // A press is on record but no button is down, so the release went unseen; the drag is dropped.
    // An x of -10000 stands for no press.
    if (mouse.Buttons == Qt::NoButton) {
      DownPoint = {-10000, -10000};
    } else if (rectangle) {
      CurrentPoint = at;
      RubberBand = true;
      FlickerFreePaintBox1->update();
    }
  }
  const double moment = MomentAtX(at.x());
  if (Dynamic != nullptr) {
    std::string text;
    const pendrel::TTime_Set& history = Dynamic->History();
    // The zone offset is looked up for this very moment, so the text follows changes of local time
    // within the history.
    pendrel::LocalDateTimeText(1, false, text, moment,
                               history.ViewTimeZone().OffsetAtUT(moment, history.StandardOffset));
    if (auto* panel = StatusBar1->findChild<QLabel*>("StatusPanel0"))
      panel->setText(platform::ToQt(text));
  }
  // The moment is shared with the other charts, and the broadcast below tells them that it has
  // moved.
  pendrel::MainChartCursor().Moment = moment;
  platform::BroadcastUserMessage(pendrel::kCursorMovedMessage, 0, 0);
  // Panning needs a live press, a real sideways move and no rectangle in progress. BoxMouseUp sets
  // DownMoment to missing, which ends it.
  if (SpeedButton5->isChecked() && !pendrel::IsMissing(DownMoment) && DownPoint.x() != -10000 &&
      at.x() != DownPoint.x() && !RubberBand && Dynamic != nullptr &&
      PaneRect.Right > PaneRect.Left) {
    const double width = PaneRect.Right - PaneRect.Left;
    // The view is laid out around the held moment: with a span of 100, moment 50 and the mouse a
    // quarter of the way across the pane, it runs from 50 - 25 = 25 to 50 + 75 = 125.
    const double first = DownMoment - DownSpan * (at.x() - PaneRect.Left) / width;
    const double last = DownMoment + DownSpan * (PaneRect.Right - at.x()) / width;
    // A move that would leave the table at either end is ignored, so the view stays where it last
    // fitted.
    if (first >= Dynamic->FirstMoment() && last <= Dynamic->LastMoment()) {
      ViewFirst = std::max(Dynamic->BarOfTime(first), 1);
      ViewLast = std::min(Dynamic->BarOfTime(last), Dynamic->BarCount());
      // The exact moments are kept instead of those of the rounded bars, so prices drawn by time
      // move smoothly with the mouse.
      ViewFirstTime = first;
      ViewLastTime = last;
      RepaintBoxAndChart();
    }
  }
}

void TBradley_New_PD::BoxMouseUp(const pendrel::TBoxMouse& mouse) {
  const QPoint at(mouse.X, mouse.Y);
  DownMoment = pendrel::kMissing;
  FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
  if (DownPoint.x() == -10000 || Dynamic == nullptr) return;
  const std::int32_t bars = Dynamic->BarCount();
  if (SpeedButton6->isChecked() || RubberBand) {
    // RectangleView may give no range, and the view then stays as it is.
    if (auto next = pendrel::RectangleView(BarAtX(DownPoint.x()), BarAtX(at.x()), bars))
      SetView(next->First, next->Last);
  } else {
    pendrel::TChartSelection& selection = pendrel::ProgramChartSelection();
    // A shift of less than 5 pixels counts as a click and selects one moment; a longer drag
    // selects the bars between both points.
    if (std::abs(at.x() - DownPoint.x()) < 5) {
      const double moment = MomentAtX(at.x());
      pendrel::SetChartSelection(selection, Dynamic->BarOfTime(moment), 0, moment);
    } else {
      const std::int32_t a = BarAtX(DownPoint.x()), b = BarAtX(at.x());
      // The single-bar selection is cleared before the range goes in. The ends are then sorted and
      // limited, so a drag to the left works and the range stays within 1 and the last bar.
      pendrel::SetChartSelection(selection, -1, 0, pendrel::kMissing);
      selection.FirstBar = std::max(std::min(a, b), 1);
      selection.LastBar = std::min(std::max(a, b), bars);
    }
    if (Dynamic->BarsFilled) platform::BroadcastUserMessage(pendrel::kChartSelectionMessage, 0, 0);
  }
  RubberBand = false;
  // Back to the value for no press, which BoxMouseMove and the painting of the rubber band test
  // for.
  CurrentPoint = {-10000, -10000};
  DownPoint = {-10000, -10000};
  FlickerFreePaintBox1->update();
}

void TBradley_New_PD::DrawProjection(platform::TCanvas& canvas, const pendrel::TRect& panel,
                                     const pendrel::TRect&, bool, bool bar_view) {
  if (!Model || !Model->Calculated) return;
  // The main chart can run by price bar or by table bar. The view limits and the series have to
  // come from the same side, because their indexes do not match.
  const bool by_price_bar = bar_view;
  const std::int32_t* first_ref = by_price_bar ? MainFirstPriceBar : MainFirstBar;
  const std::int32_t* last_ref = by_price_bar ? MainLastPriceBar : MainLastBar;
  // The addresses come from TakeHandOver; without them there is no view to draw.
  if (first_ref == nullptr || last_ref == nullptr) return;
  const std::int32_t first = *first_ref, last = *last_ref;
  const pendrel::TQoraDoubleList& barometer =
      by_price_bar ? Model->BarometerByPriceBar : Model->Barometer;
  const pendrel::TQoraDoubleList& speed = by_price_bar ? Model->SpeedByPriceBar : Model->Speed;
  const pendrel::TQoraDoubleList& zones = by_price_bar ? Model->ZonesByPriceBar : Model->Zones;
  // The zones would hide the price bars in the price panel.
  if (CheckBoxZones->isChecked() && SeparatePanel()) DrawZones(canvas, panel, zones, first, last);
  DrawBarometer(canvas, panel, barometer, first, last);
  if (CheckBoxDerive->isChecked())
    DrawSeries(canvas, panel, speed, first, last, ColorGrid2->SelectedColor(), SpinEdit3->value());
  // Turning points and term series are held by table bar only, so they are left out when the chart
  // runs by price bar.
  if (!by_price_bar) {
    if (CheckBoxTurnPoints->isChecked())
      DrawTurningPoints(canvas, panel, first, last, panel.Left, panel.Right);
    for (const auto& term : TermPanels) {
      const std::int32_t g = term->TermIndex;
      if (term->ShowCheckBox == nullptr || !term->ShowCheckBox->isChecked() || g < 0 ||
          g >= Model->GroupCount)
        continue;
      const QColor c = term->TermColor;
      DrawSeries(canvas, panel, *Model->GroupSeries[static_cast<std::size_t>(g)], first, last,
                 platform::RGBColor(c.red(), c.green(), c.blue()), SpinEdit2->value());
    }
  }
  if (SeparatePanel()) {
    canvas.font = {platform::FromQt(font().family()), 10, false, true};
    canvas.font.color = platform::clBlack;
    // A clear brush lets the title stand on the chart without a filled box behind it; the solid
    // style is put back for the drawing that follows.
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(panel.Left + 3, panel.Top, platform::FromQt(windowTitle()));
    canvas.brush.style = platform::BrushStyle::Solid;
  }
}
