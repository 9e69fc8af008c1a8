/*
 * Edits a weighted list of events, turns it into an index over the bar table's positions and
 * paints that index on the chart. Changes to the event list pass through ModelChanged, which marks
 * the index as not calculated, so DrawProjection paints nothing until Calculate has run to the
 * end; a weight edit takes a shorter path and just repaints. GridList ties grid rows to model
 * entries: FillGrid rebuilds it, and the weight and delete handlers look entries up in it. Two
 * flags guard against re-entry: filling_ while code writes the grid, busy_ while a calculation
 * serves the event loop. The table, the visible slots and the chart are reached through Links(),
 * whose pointers are tested before use.
 */
#include "models/spectrum/ui/black_box_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/lists/list_drawing.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/progress_windows.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "shell/criteria_sources.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/event_editor_hooks.h"

namespace platform = pendrel::platform;
using pendrel::platform::TCanvas;
using pendrel::platform::TColor;

namespace {

constexpr TColor kYellow = 0x00FFFF;
// Milliseconds between two runs of UpdateButtons, so about three a second.
constexpr int kTimerInterval = 300;
constexpr char kModelFolder[] = "Lib";
constexpr char kModelMasks[] = "*.hyp";

using pendrel::NewNamedButton;

}  // namespace

// Both page builders must run before FillGrid and UpdateButtons, which use ComboBox1, StringGrid1
// and BitBtn1 without testing them for null.
TMM_BB::TMM_BB(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("MM_BB");
  setWindowTitle("Black Box");
  resize(420, 480);
  auto* layout = new QVBoxLayout(this);
  auto* pages = new QTabWidget(this);
  pages->setObjectName("PageControl1");
  pages->addTab(BuildEditor(), "Model Editor");
  pages->addTab(BuildView(), "View");
  layout->addWidget(pages, 1);
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* progress = new QHBoxLayout(Panel1);
  Gauge1 = new QProgressBar(Panel1);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  BitBtn3 = NewNamedButton(Panel1, "BitBtn3", "Break");
  progress->addWidget(Gauge1, 1);
  progress->addWidget(BitBtn3);
  Panel1->hide();
  layout->addWidget(Panel1);
  // The click only sets a flag. The progress callback in Calculate reads it, so a run stops at its
  // next progress report and not at the click itself.
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BreakFlag = true; });
  Timer1 = new QTimer(this);
  Timer1->setInterval(kTimerInterval);
  // Box is public, so its model can change without ModelChanged being called; the poll brings the
  // button's state up to date in that case too.
  connect(Timer1, &QTimer::timeout, this, [this] { UpdateButtons(); });
  Timer1->start();
  FillGrid();
  UpdateButtons();
}

TMM_BB::~TMM_BB() {
  // The base repaints the chart: nothing of this window is drawn then.
  Tag = kModelWindowClosingTag;
}

QWidget* TMM_BB::BuildEditor() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  BitBtn1 = NewNamedButton(page, "BitBtn1", "Calculate");
  BitBtn2 = NewNamedButton(page, "BitBtn2", "Open");
  BitBtn4 = NewNamedButton(page, "BitBtn4", "Add Event");
  BitBtn5 = NewNamedButton(page, "BitBtn5", "Delete");
  BitBtn6 = NewNamedButton(page, "BitBtn6", "Clear");
  BitBtn7 = NewNamedButton(page, "BitBtn7", "Criteria");
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn4, BitBtn5, BitBtn6, BitBtn7})
    buttons->addWidget(b);
  ComboBox1 = new QComboBox(page);
  ComboBox1->setObjectName("ComboBox1");
  // Adding the first item moves the index from -1 to 0 and emits currentIndexChanged. The
  // connection to FillGrid is made further down, once StringGrid1 exists; connected before this
  // line, it would reach a grid that is not yet set.
  ComboBox1->addItems({"View ALL events", "View events on SELECTED interval only"});
  layout->addWidget(ComboBox1);
  StringGrid1 = new QTableWidget(0, 2, page);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setHorizontalHeaderLabels({"Event", "Weight"});
  StringGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(StringGrid1, 1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Calculate(true); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { OpenModel(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { AddEvent(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { DeleteSelectedEvent(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { ClearModel(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { AddChosenCriteria(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { FillGrid(); });
  // cellChanged is emitted for cells written by code as well as for cells typed by the user, which
  // is why WeightEdited tests filling_.
  connect(StringGrid1, &QTableWidget::cellChanged, this,
          [this](int row, int column) { WeightEdited(row, column); });
  return page;
}

QWidget* TMM_BB::BuildView() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  CheckBox1 = new QCheckBox("Colored", page);
  CheckBox1->setObjectName("CheckBox1");
  // Checked before the signal is connected, so building the page asks for no repaint.
  CheckBox1->setChecked(true);
  layout->addWidget(CheckBox1);
  InfoShape = new TShape(page);
  InfoShape->setObjectName("InfoShape");
  InfoShape->setFixedSize(16, 16);
  layout->addWidget(InfoShape);
  layout->addStretch(1);
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { RepaintChart(); });
  return page;
}

// The links are read afresh by each method that needs them, so nothing here has to be recalculated
// or copied further.
void TMM_BB::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
}

// The shape's brush is the only place this window keeps the line colour: DrawProjection reads it
// back from there.
void TMM_BB::ShowLineColor(TColor color) {
  InfoShape->SetBrushColor(color);
}

// The button belongs to the panel the base class makes, so the base call comes first; with no
// panel the default is skipped.
void TMM_BB::CreateServePanel() {
  TPredictorForm::CreateServePanel();
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(true);
}

void TMM_BB::closeEvent(QCloseEvent* event) {
  // A running calculation serves the event loop: the window stays until it
  // ends.
  if (busy_) {
    event->ignore();
    return;
  }
  TPredictorForm::closeEvent(event);
}

// Calculate tests busy_ itself as well, since OpenModel and outside callers reach it without the
// button.
void TMM_BB::UpdateButtons() {
  BitBtn1->setEnabled(Box.Model.Count() > 0 && !busy_);
}

// update() queues a paint event instead of painting at once, so several calls in a row normally
// end in one repaint.
void TMM_BB::RepaintChart() {
  if (Links().ChartPaintBox) Links().ChartPaintBox->update();
}

// The mark is cleared before the repaint is asked for; otherwise the chart would show a curve that
// belongs to the former events.
void TMM_BB::ModelChanged() {
  Box.Calculated = false;
  FillGrid();
  UpdateButtons();
  RepaintChart();
}

void TMM_BB::FillGrid() {
  const bool selected = ComboBox1->currentIndex() == 1;
  // Without links to the visible slots the range becomes 1 to 0, which holds no slot.
  const std::int32_t first = Links().ViewFirstSlot != nullptr ? *Links().ViewFirstSlot : 1;
  const std::int32_t last = Links().ViewLastSlot != nullptr ? *Links().ViewLastSlot : 0;
  // Each entry is a position in Box.Model.ItemList(), so the list goes stale as soon as entries
  // are added or removed. With GridList {2, 5}, row 1 of the grid stands for model entry 5.
  GridList = Box.GridList(selected, first, last);
  // setItem emits cellChanged; without the flag WeightEdited would write the formatted text of
  // each weight back into the model.
  filling_ = true;
  StringGrid1->setRowCount(static_cast<int>(GridList.size()));
  const std::vector<pendrel::TEvListItem>& items = Box.Model.ItemList();
  for (std::size_t row = 0; row < GridList.size(); ++row) {
    const pendrel::TEvListItem& item = items[static_cast<std::size_t>(GridList[row])];
    auto* name =
        new QTableWidgetItem(platform::ToQt(pendrel::EventDisplayName(item.event, true, "MAXORB")));
    // Names are read-only, which leaves the weight column as the editable one.
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    StringGrid1->setItem(static_cast<int>(row), 0, name);
    StringGrid1->setItem(
        static_cast<int>(row), 1,
        new QTableWidgetItem(platform::ToQt(pendrel::FloatToAdaptive(false, item.WEIGHT))));
  }
  filling_ = false;
  StringGrid1->setVisible(!GridList.empty());
}

void TMM_BB::WeightEdited(int row, int column) {
  if (filling_ || column != 1 || row < 0 || row >= static_cast<int>(GridList.size())) return;
  const QTableWidgetItem* cell = StringGrid1->item(row, column);
  if (cell == nullptr) return;
  // A weight that cannot be read is ignored.
  if (Box.SetWeightText(GridList[static_cast<std::size_t>(row)], platform::FromQt(cell->text())))
    RepaintChart();
}

void TMM_BB::Calculate(bool from_button) {
  if (busy_ || Links().BarTable == nullptr) return;
  // Set before the callback can serve the event loop, so that a second Calculate returns at once
  // and closeEvent refuses to close the window during the run.
  busy_ = true;
  UpdateButtons();
  // A break left over from an earlier run would end this one at its first progress report.
  BreakFlag = false;
  pendrel::TFindDynamic& table = *Links().BarTable;
  if (from_button) {
    Gauge1->setValue(0);
    Panel1->show();
  } else {
    pendrel::ShowProgress("", "Calculate ...", true);
  }
  // Built in either case and used when no Evaluator is set; as a local it lives until the
  // calculation has returned.
  pendrel::TTableEventEvaluator own(table);
  pendrel::TBlackBoxEvaluator& evaluator = Evaluator ? *Evaluator : own;
  const bool done = Box.Calculate(table.Positions(), evaluator, [&](std::int32_t percent) {
    if (from_button) {
      Gauge1->setValue(percent);
      // Serving the queue here is what lets a click on "Break" arrive while the calculation holds
      // the thread.
      pendrel::ProcessPendingMessages();
    } else {
      // Clamped before the cast, because a value outside 0 to 255 would wrap: 300 would turn into
      // 44.
      pendrel::SetProgress(static_cast<std::uint8_t>(std::clamp(percent, 0, 100)));
      if (pendrel::ProgressAborted()) BreakFlag = true;
    }
    // A window released meanwhile (1352, "Close All Solutions") stops at
    // once: it is freed after this handler, and another pass of the event
    // loop could free it under the calculation.
    return !BreakFlag && !Released();
  });
  if (from_button)
    Panel1->hide();
  else
    pendrel::CreateProgressWindow();
  if (done) FillGrid();
  // Cleared before UpdateButtons, which would otherwise leave BitBtn1 disabled until the next
  // timer tick.
  busy_ = false;
  UpdateButtons();
  RepaintChart();
}

void TMM_BB::OpenModel() {
  const auto& pick = pendrel::ShellEntryPoints().PickModelFromIndex;
  if (!pick) return;
  const std::string folder = pendrel::ProgramFilePath(kModelFolder);
  std::string chosen = pick(kModelMasks, folder, "Read Black Box Index", nullptr);
  // Both answers leave the present model and its index untouched, as nothing has been cleared yet.
  if (chosen.empty() || chosen == "CLOSE") return;
  // A bare file name is taken from the library folder, while a choice that contains a slash is
  // used as it stands.
  if (chosen.find('/') == std::string::npos) chosen = folder + chosen;
  Box.Model.Clear();
  Box.Model.LoadFromFile(chosen, "", 0);
  Box.Index.Clear();
  ModelChanged();
  // An opened model is calculated at once, unlike events added, deleted or chosen by hand, which
  // wait for the button.
  Calculate(true);
}

void TMM_BB::AddEvent() {
  const auto& edit = pendrel::EventEditorHooks().EditSingleEventTitled;
  if (!edit) return;
  std::string name;
  if (!edit(NewEvent, name, 255, false, "Add Event")) return;
  Box.AddEvent(NewEvent, name);
  ModelChanged();
}

// Removes the entry behind the current row, one for each call, however many rows are selected.
void TMM_BB::DeleteSelectedEvent() {
  const int row = StringGrid1->currentRow();
  if (row < 0 || row >= static_cast<int>(GridList.size())) return;
  Box.Model.DeleteIndices({GridList[static_cast<std::size_t>(row)]});
  ModelChanged();
}

void TMM_BB::ClearModel() {
  Box.Model.Clear();
  ModelChanged();
}

void TMM_BB::AddChosenCriteria() {
  const auto& choose = pendrel::CriteriaSources().RunCriteriaChooser;
  if (!choose) return;
  // The choice is gathered in a list of its own, so a cancelled chooser leaves the model as it
  // was; accepted events are appended to those already there.
  pendrel::TEvList chosen;
  if (!choose(chosen, {})) return;
  Box.Model.AppendFrom(chosen);
  ModelChanged();
}

void TMM_BB::DrawProjection(TCanvas& canvas, const pendrel::TRect& panel, const pendrel::TRect&,
                            bool, bool) {
  const TModelWindowLinks& links = Links();
  if (Tag == kModelWindowClosingTag || !Box.Calculated || links.ViewFirstSlot == nullptr ||
      links.ViewLastSlot == nullptr)
    return;
  const pendrel::TQoraDoubleList& index = Box.Index;
  const std::int32_t first = std::max(*links.ViewFirstSlot, 1);
  const std::int32_t last = *links.ViewLastSlot;
  // The index is addressed by slot number, so slot 100 needs a Count() of at least 101. A curve
  // also needs two slots, hence nothing is drawn when last equals first.
  if (index.Count() - 1 < last || last <= first) return;
  const TColor color = InfoShape->BrushColor();
  const bool separate = SeparatePanel();
  // "Colored" takes effect in a separate panel alone; laid over the chart, the index is a plain
  // line of width 2.
  if (separate && CheckBox1->isChecked()) {
    pendrel::DrawScaleAndMarks(index, canvas, panel, first, last, color, color, kYellow);
  } else {
    canvas.pen.color = color;
    canvas.pen.width = 2;
    index.DrawCurveRange(canvas, panel, first, last);
  }
  if (!separate) return;
  double low = 0;
  double high = 0;
  index.MinMaxInRange(low, high, pendrel::kMissing, first, last);
  // The zero line is drawn only when the values in view lie on both sides of 0; a range such as 0
  // to 5 gets none.
  if (!(low < 0 && high > 0)) return;
  // The level of 0 as the index is scaled between its least and greatest
  // value in view.
  const int y = pendrel::ValueToPixel(panel.Bottom, panel.Top, low, high, 0);
  canvas.pen =
      platform::TPen{platform::clBlack, 1, platform::PenStyle::DashDot, platform::PenMode::Copy};
  canvas.MoveTo(panel.Left, y);
  canvas.LineTo(panel.Right, y);
}

bool TMM_BB::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kVisibleRangeMessage) {
    // The list of all events does not depend on the visible slots, so that mode skips the rebuild;
    // the message counts as handled either way.
    if (ComboBox1->currentIndex() == 1) FillGrid();
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

namespace pendrel {

void RegisterBlackBoxWindow() {
  RegisterWindowClass(TMM_BB::kClassName, [](QWidget* parent) { return new TMM_BB(parent); });
}

}  // namespace pendrel
