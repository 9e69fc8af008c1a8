/*
 * Scores a list of natal charts against one transit moment with the events model and its formula,
 * then lists the results with weight bars and shows details of a clicked one. TakeHandOver has to
 * come before the first showing, because FormShow takes the transit moment from the handed-over
 * view. Results refer to charts by their index in NatalList, so a change to that list also clears
 * the results. While charts are being downloaded or searched, busy_ keeps the other handlers out,
 * and close_pending_ puts off a close until the loop has ended.
 */
#include "astrology/ui/search/multi_search_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/database/chart_database.h"
#include "astrology/ui/search/chart_list_picker.h"
#include "events/models/event_models.h"
#include "events/models/formula_models.h"
#include "foundation/drawing/gradient_bars.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/progress_windows.h"
#include "foundation/ui/window_sizes.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/notifications.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/event_editor_hooks.h"

using namespace pendrel;
using pendrel::platform::ToQt;

namespace {

constexpr int kTimerMs = 300;
constexpr char kSaveFilter[] = "Quorin charts (*.QRN)";
// The chart-data dialog's six options, one bit each from the lowest: the
// added chart 1, 1, 1, 0, 1, 0; the transit moment 0, 0, 0, 0, 1, 0.
constexpr int kAddChartFlags = 0b010111;
constexpr int kTransitFlags = 0b010000;
// Places in ProgramCharts() lent to the chart-data dialog, which edits a record by its index. The
// handlers fill the place before the dialog opens and read it back after OK.
constexpr int kAddChartRecord = 4;
constexpr int kTransitRecord = 5;
// In pixels and the same for each row, which the list's uniform item sizes rely on;
// DrawNatalResultItem places its text by fixed offsets within this height.
constexpr int kResultItemHeight = 21;

QToolButton* Tool(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(caption);
  button->setToolTip(hint);
  return button;
}

// Paints result rows from the window's Results instead of the item text. The list owns the
// delegate, and the window is only borrowed.
class ResultItemDelegate : public QStyledItemDelegate {
 public:
  ResultItemDelegate(const TS_ListSearch* window, QListWidget* list)
      : QStyledItemDelegate(list), window_(window) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The base class's painting is skipped, so the selection has to be shown here, before the row
    // is drawn on top.
    if (option.state & QStyle::State_Selected)
      painter->fillRect(option.rect, option.palette.highlight());
    else
      painter->fillRect(option.rect, Qt::white);
    window_->DrawNatalResultItem(*painter, option.rect, index.row());
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {100, kResultItemHeight};
  }

 private:
  const TS_ListSearch* window_;
};

}  // namespace

TS_ListSearch::TS_ListSearch(QWidget* parent)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("S_ListSearch");
  setWindowTitle("Multi Search");
  // An accepted close deletes the window, which is why closeEvent must refuse one while a loop
  // still uses the members.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildNatalColumn(), 2);
  layout->addWidget(BuildTransitColumn(), 1);
  layout->addWidget(BuildResultsPart(), 3);
  resize(760, 460);

  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
}

TS_ListSearch::~TS_ListSearch() = default;

QGroupBox* TS_ListSearch::BuildNatalColumn() {
  GroupBox1 = Named(new QGroupBox("Step #1: Natal Charts", this), "GroupBox1");
  auto* column = new QVBoxLayout(GroupBox1);
  ListBox1 = Named(new QListWidget(GroupBox1), "ListBox1");
  column->addWidget(ListBox1, 1);
  ProgressBar1 = Named(new QProgressBar(GroupBox1), "ProgressBar1");
  // The loop in BitBtn4NatClick reports percentages; outside it the bar stays hidden.
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  column->addWidget(ProgressBar1);
  auto* buttons = new QHBoxLayout;
  BitBtn4Nat = Tool(GroupBox1, "BitBtn4Nat", "Download", "Download Natal charts");
  BitBtnPLus = Tool(GroupBox1, "BitBtnPLus", "+", "Add one Natal Chart");
  BitBtnClear = Tool(GroupBox1, "BitBtnClear", "Clear", "Clear");
  BitBtn1 = Tool(GroupBox1, "BitBtn1", "Save", "Save list of Natal Charts");
  for (QToolButton* b : {BitBtn4Nat, BitBtnPLus, BitBtnClear, BitBtn1}) buttons->addWidget(b);
  buttons->addStretch(1);
  column->addLayout(buttons);
  connect(BitBtn4Nat, &QToolButton::clicked, this, [this] { BitBtn4NatClick(); });
  connect(BitBtnPLus, &QToolButton::clicked, this, [this] { BitBtnPLusClick(); });
  connect(BitBtnClear, &QToolButton::clicked, this, [this] { BitBtnClearClick(); });
  // The "Save" button BitBtn1 is served by BitBtn4Click.
  connect(BitBtn1, &QToolButton::clicked, this, [this] { BitBtn4Click(); });
  return GroupBox1;
}

QGroupBox* TS_ListSearch::BuildTransitColumn() {
  GroupBox2 = Named(new QGroupBox("Step #2: Transit", this), "GroupBox2");
  auto* column = new QVBoxLayout(GroupBox2);
  Panel5 = Named(new QLabel(GroupBox2), "Panel5");
  Panel5->setFrameShape(QFrame::Panel);
  Panel5->setFrameShadow(QFrame::Sunken);
  Panel5->setAlignment(Qt::AlignCenter);
  column->addWidget(Panel5);
  BitBtn4Transit = Named(new QPushButton("Transit", GroupBox2), "BitBtn4Transit");
  column->addWidget(BitBtn4Transit);
  column->addStretch(1);
  BitBtn2 = Named(new QPushButton("Calculate", GroupBox2), "BitBtn2");
  // Stays off until Timer1Timer finds a model with events.
  BitBtn2->setEnabled(false);
  column->addWidget(BitBtn2);
  connect(BitBtn4Transit, &QPushButton::clicked, this, [this] { BitBtn4TransitClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  return GroupBox2;
}

QSplitter* TS_ListSearch::BuildResultsPart() {
  Splitter1 = Named(new QSplitter(Qt::Vertical, this), "Splitter1");
  GroupBox3 = Named(new QGroupBox("Results", Splitter1), "GroupBox3");
  auto* results = new QVBoxLayout(GroupBox3);
  ListBox3 = Named(new QListWidget(GroupBox3), "ListBox3");
  QFont arial("Arial");
  arial.setPixelSize(15);
  ListBox3->setFont(arial);
  // Lets the list measure one row for all of them, which holds because the delegate's sizeHint is
  // constant.
  ListBox3->setUniformItemSizes(true);
  ListBox3->setItemDelegate(new ResultItemDelegate(this, ListBox3));
  results->addWidget(ListBox3, 1);
  auto* strip = new QHBoxLayout;
  SpeedButton3 = Tool(GroupBox3, "SpeedButton3", "Range", "Range");
  strip->addWidget(SpeedButton3);
  strip->addStretch(1);
  results->addLayout(strip);
  GroupBox4 = Named(new QGroupBox("Details", Splitter1), "GroupBox4");
  auto* details = new QVBoxLayout(GroupBox4);
  ListBox4 = Named(new QListWidget(GroupBox4), "ListBox4");
  QFont glyphs(platform::kGlyphFontName);
  glyphs.setPixelSize(13);
  ListBox4->setFont(glyphs);
  details->addWidget(ListBox4);
  Splitter1->addWidget(GroupBox3);
  Splitter1->addWidget(GroupBox4);
  Splitter1->setStretchFactor(0, 3);
  Splitter1->setStretchFactor(1, 1);
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
  connect(ListBox3, &QListWidget::itemClicked, this, [this] { ListBox3Click(); });
  return Splitter1;
}

// Must run before the window is shown, since FormShow uses ViewStart and ViewEnd. The model and
// the bar table are pointers to objects of others and may be null; the handlers test them before
// use.
void TS_ListSearch::TakeHandOver(const TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  EventsModel = hand_over.Links.ModelEvents;
  FormulaEdit = hand_over.FormulaEdit;
  FindDynamic = hand_over.Links.BarTable;
  ViewStart = hand_over.FirstMoment;
  ViewEnd = hand_over.LastMoment;
}

// The window only borrows EventsModel, so it closes when the models are declared invalid. Other
// messages go on to the base class.
bool TS_ListSearch::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kModelsInvalidMessage) {
    close();
    return true;
  }
  return TAjustXYForm::UserMessage(message, arg1, arg2);
}

void TS_ListSearch::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  // FormShow empties the chart list, so running it at a later showing would lose the user's
  // charts.
  if (shown_) return;
  shown_ = true;
  CentreOnScreen(*this);
  FormShow();
}

void TS_ListSearch::FormShow() {
  FreeNatalList();
  ListBox1->clear();
  ClearResults();
  BitBtn2->setEnabled(false);
  // The middle of the visible time span, in centuries: a view from 0.20 to 0.22 gives 0.21.
  TransitMoment = (ViewStart + ViewEnd) * 0.5;
  ShowTransitMoment();
  // The first "+" offers this chart for editing; later ones offer the chart added last.
  WorkChart = ProgramCharts()[0];
}

void TS_ListSearch::closeEvent(QCloseEvent* event) {
  if (busy_) {
    // The loop ends after its current chart and closes the window then.
    close_pending_ = true;
    event->ignore();
    return;
  }
  TAjustXYForm::closeEvent(event);
  // The base class may refuse the close, and then the lists must survive. After an accepted close
  // they can still be used here, as Qt deletes the window only later.
  if (!event->isAccepted()) return;
  FreeNatalList();
  Results.Clear();
  ListBox3->clear();
}

void TS_ListSearch::resizeEvent(QResizeEvent* event) {
  TAjustXYForm::resizeEvent(event);
  // The text clip and the weight cell are placed from the row's right edge, so a new width needs
  // whole rows redrawn, not just the newly exposed strip.
  ListBox3->viewport()->update();
}

// The model can change outside this window, so its event count is polled. An empty natal list does
// not turn the button off.
void TS_ListSearch::Timer1Timer() {
  BitBtn2->setEnabled(!busy_ && EventsModel != nullptr && EventsModel->Count() > 0);
}

// Formats the moment through the bar table's price history; without a bar table the panel is
// blank.
void TS_ListSearch::ShowTransitMoment() {
  std::string text;
  if (FindDynamic != nullptr)
    FindDynamic->History().FormatTime(0, false, TransitMoment, false, text);
  Panel5->setText(ToQt(text));
}

// The three go together: rows are drawn and clicked by their index in Results, and the details
// belong to one of those rows.
void TS_ListSearch::ClearResults() {
  ListBox3->clear();
  ListBox4->clear();
  Results.Clear();
}

void TS_ListSearch::RefreshNatalListBox() {
  ListBox1->clear();
  for (const TNatal_Info& natal : NatalList) ListBox1->addItem(ToQt(NatalListLine(natal)));
}

// Called after charts are added, so that no chart carries a weight from an earlier search into the
// changed list.
void TS_ListSearch::ResetNatalWeights() {
  for (TNatal_Info& natal : NatalList) natal.Weight = 0;
}

void TS_ListSearch::FreeNatalList() {
  NatalList.clear();
}

void TS_ListSearch::AppendNatal(const TChartDbRecord& record) {
  NatalList.push_back(TNatal_Info::Create(record));
}

void TS_ListSearch::BitBtn4NatClick() {
  if (busy_) return;
  // Set before the picker opens and put back on leaving the method, whichever way that happens.
  const QScopedValueRollback<bool> busy(busy_, true);
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  TDDSocio_AddList_24 picker(this);
  picker.setFont(font());
  if (platform::ExecModal(picker) == platform::mrOk) {
    GroupBox3->show();
    const std::size_t n = picker.ChosenCharts.size();
    for (std::size_t i = 0; i < n && !close_pending_; ++i) {
      AppendNatal(picker.ChosenCharts[i]);
      // Whole percent of the charts done: the third of 8 gives 3 * 100 / 8 = 37. With no charts
      // the loop does not run, so there is no division by zero.
      ProgressBar1->setValue(static_cast<int>((i + 1) * 100 / n));
      // Lets the bar repaint and a click on close arrive during the loop; closeEvent then sets
      // close_pending_, which ends the loop before the next chart.
      ProcessPendingMessages();
    }
  }
  // From here on the steps also run after Cancel: the charts stay, but the results are cleared.
  ResetNatalWeights();
  RefreshNatalListBox();
  ProgressBar1->hide();
  ClearResults();
  // Calling close() directly would be refused, because busy_ is still true here. The zero timer
  // fires once this method has returned and busy_ is false again.
  if (close_pending_) QTimer::singleShot(0, this, [this] { close(); });
}

// The chart travels from WorkChart to the dialog's record and back. Cancel returns before
// WorkChart and the natal list are changed. Without a registered chart-data dialog the button does
// nothing.
void TS_ListSearch::BitBtnPLusClick() {
  const auto& edit = ShellDialogs().EditChartData;
  if (busy_ || !edit) return;
  ProgramCharts()[kAddChartRecord] = WorkChart;
  if (!edit(kAddChartRecord, font(), "Add Chart", kAddChartFlags)) return;
  WorkChart = ProgramCharts()[kAddChartRecord];
  TBirthData block;
  std::string name;
  CopyBirthData(WorkChart, block, name);
  AppendNatal(ChartToDbRecord(block, name));
  ResetNatalWeights();
  RefreshNatalListBox();
  ClearResults();
}

void TS_ListSearch::BitBtnClearClick() {
  if (busy_) return;
  FreeNatalList();
  RefreshNatalListBox();
  ClearResults();
}

void TS_ListSearch::BitBtn4Click() {
  if (busy_) return;
  const std::optional<std::string> chosen =
      platform::SaveFileDialog("", ProgramFilePath(""), kSaveFilter);
  if (!chosen) return;
  // The name is settled before writing, so an error message names the file that was really tried.
  const std::string file = NatalListFileName(*chosen);
  if (!SaveNatalList(NatalList, file)) platform::ShowFileError(file, platform::FileAccess::Write);
}

void TS_ListSearch::BitBtn4TransitClick() {
  const auto& edit = ShellDialogs().EditChartData;
  if (busy_ || !edit) return;
  TChartRec& transit = ProgramCharts()[kTransitRecord];
  // The record starts as a copy of chart 2, and then its time is replaced by the present transit
  // moment. The dialog so opens with that moment, and Cancel leaves TransitMoment as it was.
  transit = ProgramCharts()[2];
  SetChartFromCenturies(transit.BirthData, TransitMoment);
  if (!edit(kTransitRecord, font(), "Transit", kTransitFlags)) return;
  TransitMoment = ChartUTCenturies(ProgramCharts()[kTransitRecord].BirthData);
  ShowTransitMoment();
}

// Read from the edit at each call, so a search uses the text as it stands now; no edit gives an
// empty formula.
std::string TS_ListSearch::Formula() const {
  return FormulaEdit ? platform::FromQt(FormulaEdit->text()) : std::string();
}

// EventsModel and FindDynamic must not be null here; both callers test them first. The place for
// the calculation comes from the price history.
TNatalSearch TS_ListSearch::Search() const {
  const TTime_Set& prices = FindDynamic->History();
  return PrepareNatalSearch(*EventsModel, Formula(), TransitMoment, prices.DLatitude,
                            prices.DLongitude);
}

void TS_ListSearch::BitBtn2Click() {
  if (busy_ || EventsModel == nullptr || FindDynamic == nullptr || EventsModel->Count() == 0)
    return;
  const QScopedValueRollback<bool> busy(busy_, true);
  BitBtn2->setEnabled(false);
  // The model as the events editor shows it.
  if (const auto& refresh = EventEditorHooks().RefreshEventsEditor) refresh();
  ClearResults();
  const TNatalSearch search = Search();
  std::vector<std::string> lines;
  ShowProgress("", "Testing Charts List ...", true);
  bool stopped = false;
  const TNatalSearchRun run = RunNatalSearch(search, NatalList, Results, lines, [&](int i, int n) {
    // The line of a chart just listed.
    for (int k = ListBox3->count(); k < static_cast<int>(lines.size()); ++k)
      ListBox3->addItem(ToQt(lines[static_cast<std::size_t>(k)]));
    // At chart 50 of 200 this is 25; the value fits the byte as long as i does not exceed n.
    SetProgress(static_cast<std::uint8_t>(i * 100 / n));
    stopped = ProgressAborted() || close_pending_;
    return !stopped;
  });
  // Stored before ListResults, because the weight bars are scaled between these two values.
  MinWeight = run.MinWeight;
  MaxWeight = run.MaxWeight;
  CreateProgressWindow();
  // A stopped run keeps the previous title, as its count would not cover the whole list. A full
  // one reads, for example, "Results (7/40)".
  if (!stopped)
    GroupBox3->setTitle(ToQt("Results (" + std::to_string(run.Found) + "/" +
                             std::to_string(NatalList.size()) + ")"));
  // Replaces the lines shown during the search with lines made from Results, so that row and
  // result index agree.
  ListResults();
  // The close put off during the search, again delayed until busy_ is false.
  if (close_pending_) QTimer::singleShot(0, this, [this] { close(); });
}

void TS_ListSearch::ListResults() {
  ListBox3->clear();
  for (std::int32_t i = 0; i < Results.Count(); ++i)
    ListBox3->addItem(ToQt(NatalResultLine(Results.Get(i).Text, Results.Get(i).Value)));
  ListBox3->viewport()->update();
}

// Sorting moves the results to other rows, so the list has to be filled again in the new order.
void TS_ListSearch::SpeedButton3Click() {
  if (busy_) return;
  Results.SortByValue(+1, nullptr);
  ListResults();
}

// Details are not stored with the results; they are worked out afresh for the clicked chart, with
// the present model, formula and transit moment.
void TS_ListSearch::ListBox3Click() {
  ListBox4->clear();
  const int row = ListBox3->currentRow();
  if (busy_ || row < 0 || row >= Results.Count() || EventsModel == nullptr ||
      FindDynamic == nullptr)
    return;
  // The row cannot index NatalList, since sorting changes the order. If row 0 has Tag 12, the
  // details are those of NatalList[12].
  const std::int32_t natal = Results.Get(row).Tag;
  if (natal < 0 || static_cast<std::size_t>(natal) >= NatalList.size()) return;
  for (const std::string& line : NatalDetails(Search(), NatalList[static_cast<std::size_t>(natal)]))
    ListBox4->addItem(ToQt(line));
}

// Draws the name on the left and the weight cell on the right. A row without an entry in Results
// is left with just its background.
void TS_ListSearch::DrawNatalResultItem(QPainter& painter, const QRect& rect, int index) const {
  if (index < 0 || index >= Results.Count()) return;
  const TDoubleAndString& item = Results.Get(index);
  platform::TCanvas canvas(painter);
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font.name = "Arial";
  canvas.font.size = 10;
  canvas.font.bold = true;
  canvas.font.color = platform::clBlack;
  // QRect's right and bottom are the last pixels inside, while TRect's lie one past them: a row
  // 200 wide from 0 has right() 199 and Right 200.
  const TRect line{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
  // The name is clipped 100 pixels short of the right edge: in a row from 0 to 200 it may fill 9
  // to 100, so a long name does not run into the weight.
  canvas.TextRect(QRect(QPoint(line.Left + 9, line.Top), QPoint(line.Right - 100, line.Bottom - 1)),
                  line.Left + 9, line.Top + 5, item.Text);
  const TNatalBarLayout layout = NatalBarLayout(line, item.Value, MinWeight, MaxWeight);
  canvas.brush = {static_cast<platform::TColor>(kNatalWeightCellColor),
                  platform::BrushStyle::Solid};
  canvas.FillRect(layout.Cell.Left, layout.Cell.Top, layout.Cell.Right, layout.Cell.Bottom);
  // A missing weight leaves the cell empty, and so does a range without width, as when all weights
  // are equal, because it gives no scale for a bar.
  if (item.Value == kMissing || !(MaxWeight > MinWeight)) return;
  if (layout.HasBar) {
    const TGradientBarSpec& bar = layout.Bar;
    DrawGradientBarH(canvas, bar.Rect, bar.From, bar.To, bar.Steps, bar.Min, bar.Max, bar.Value,
                     bar.Direction);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%5.2f", item.Value);
  // The brush is still solid from filling the cell; cleared, it lets the number stand on the bar
  // without a background of its own.
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font.size = 8;
  canvas.font.italic = true;
  canvas.TextOut(layout.Cell.Left + 1, layout.Cell.Top + 1, text);
}

namespace pendrel {

// Registers a factory under the class name, so the window can be created without its type being
// known. The caller need not delete it, as it frees itself when closed.
void RegisterMultiSearchWindow() {
  RegisterWindowClass(TS_ListSearch::kClassName,
                      [](QWidget* parent) { return new TS_ListSearch(parent); });
}

}  // namespace pendrel
