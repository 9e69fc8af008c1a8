/*
 * Lets the user set the two end moments, the tick step and the exchange location of a per-bar
 * table. ShowTimeFrameWindow lends the table to a window that is kept between calls, fills the
 * controls and runs it modally. A new moment or a click on a tick goes through ApplyRange, which
 * fits the interval to bars and passes the resulting count to ApplyBarCount for the reallocation.
 * Moments are entered by way of a shared chart record, whose zone is then copied into the price
 * history.
 */
#include "shell/ui/time_frame_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <utility>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/market_dialogs.h"
#include "shell/time_frame.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/table_progress.h"

using pendrel::platform::ToQt;

namespace {

// Chart record 2 is the date-entry record of both moments; its place is the
// exchange's.
constexpr int kEntryChart = 2;

pendrel::TChartRec& EntryChart() {
  return pendrel::ProgramCharts()[kEntryChart];
}

}  // namespace

RUR_IntervalN::RUR_IntervalN(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("RUR_IntervalN");
  setWindowTitle("Time Frame");
  resize(330, 300);

  auto* grid = new QGridLayout(this);
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "TMin");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "TMax");
  Panel2 = new QLabel(this);
  Panel2->setObjectName("Panel2");
  Panel3 = new QLabel(this);
  Panel3->setObjectName("Panel3");
  for (QLabel* panel : {Panel2, Panel3}) panel->setFrameShape(QFrame::Panel);
  grid->addWidget(BitBtn1, 0, 0);
  grid->addWidget(Panel2, 0, 1, 1, 2);
  grid->addWidget(BitBtn2, 1, 0);
  grid->addWidget(Panel3, 1, 1, 1, 2);

  Label1 = new QLabel("Tick Size =", this);
  Label1->setObjectName("Label1");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  grid->addWidget(Label1, 2, 0, Qt::AlignTop);
  grid->addWidget(ListBox1, 2, 1, 2, 1);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("TZ");
  SpeedButton1->setToolTip("Time Zone (Exchange location)");
  grid->addWidget(SpeedButton1, 2, 2, Qt::AlignTop);

  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setAutoFillBackground(true);
  // Light yellow.
  Panel1->setStyleSheet("background-color: #ffffc0;");
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Close");
  grid->addWidget(Panel1, 4, 0, 1, 2);
  grid->addWidget(BitBtn3, 4, 2);

  connect(BitBtn1, &QPushButton::clicked, this, &RUR_IntervalN::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &RUR_IntervalN::BitBtn2Click);
  // itemClicked answers to mouse clicks, not to setCurrentRow, so filling the list in FormShow
  // reallocates nothing. A row reached by keyboard is picked up by the next TakeTickStep.
  connect(ListBox1, &QListWidget::itemClicked, this, &RUR_IntervalN::ListBox1Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &RUR_IntervalN::SpeedButton1Click);
  connect(BitBtn3, &QPushButton::clicked, this, &RUR_IntervalN::BitBtn3Click);
}

void RUR_IntervalN::FormShow() {
  ListBox1->clear();
  for (const pendrel::TTickSize& tick : pendrel::kTickSizes)
    ListBox1->addItem(ToQt(std::string(tick.Name)));
  // The rows stand in the order of kTickSizes, so an index into that table serves as the row
  // number.
  if (Table != nullptr)
    ListBox1->setCurrentRow(pendrel::NearestTickSize(Table->History().TimeTick));
  // Both moments are entered through the chart-data dialog of the astrology
  // settings; without it they cannot be.
  const bool can_edit = static_cast<bool>(pendrel::ShellDialogs().EditChartData);
  BitBtn1->setEnabled(can_edit);
  BitBtn2->setEnabled(can_edit);
  RefreshPanels();
}

void RUR_IntervalN::BitBtn1Click() {
  EditMoment(true);
}

void RUR_IntervalN::BitBtn2Click() {
  EditMoment(false);
}

// The callers check Table first. With no row selected currentRow is -1, which is raised to 0, the
// first tick size.
void RUR_IntervalN::TakeTickStep() {
  Table->History().TimeTick = pendrel::TickStep(std::max(ListBox1->currentRow(), 0));
}

void RUR_IntervalN::EditMoment(bool first) {
  pendrel::TShellDialogHooks& hooks = pendrel::ShellDialogs();
  if (Table == nullptr || !hooks.EditChartData) return;
  pendrel::TTime_Set& history = Table->History();
  pendrel::TChartRec& chart = EntryChart();
  const double moment = first ? Table->FirstMoment() : Table->LastMoment();
  const std::string name = first ? "TMin" : "TMax";
  // The zone in force at the exchange at that moment.
  pendrel::SetChartTimeZone(chart.BirthData,
                            history.ExchangeZone.OffsetAtUT(moment, Table->SeriesZoneHours()));
  pendrel::SetChartFromCenturies(chart.BirthData, moment);
  chart.ChartName = name;
  // The step is taken before the dialog opens, so cancelling keeps the interval but not the
  // earlier TimeTick.
  TakeTickStep();
  if (!hooks.EditChartData(kEntryChart, font(), name, pendrel::kChartDataDateOnly)) return;

  // The end not being edited comes from the table. With an interval of 10 to 20, entering 25 as
  // TMin gives 25 and 20, which the swap below turns into 20 to 25.
  double t1 = Table->FirstMoment();
  double t2 = Table->LastMoment();
  (first ? t1 : t2) = pendrel::ChartUTCenturies(chart.BirthData);
  history.StandardOffset = pendrel::ChartTimeZone(chart.BirthData);
  if (t1 > t2) {
    // Tells the user in Russian that Tmin is greater than TMax and that the two are therefore
    // being swapped.
    pendrel::platform::MessageBox(
        pendrel::platform::Cp1251(u8"Tmin > TMax поэтому мы меняем их местами"), "");
    std::swap(t1, t2);
  }
  ApplyRange(t1, t2, !first);
  RefreshPanels();
}

void RUR_IntervalN::ListBox1Click() {
  if (Table == nullptr) return;
  TakeTickStep();
  Table->History().StandardOffset = pendrel::ChartTimeZone(EntryChart().BirthData);
  ApplyRange(Table->FirstMoment(), Table->LastMoment(), false);
  RefreshPanels();
}

// With loaded history, keep_step chooses how the range is divided: true, after an edit of TMax,
// uses GridOfSteps and leaves the active objects alone; false, after an edit of TMin or a tick
// click, uses GridWithBothEnds and resets them. If the interval cannot be snapped, the table keeps
// its range and bars.
void RUR_IntervalN::ApplyRange(double first, double last, bool keep_step) {
  pendrel::TTime_Set& history = Table->History();
  if (!history.SnapIntervalToBars(first, last, pendrel::kMaxDynamicBars, history.TimeTick)) return;
  const double range = last - first;
  if (history.Loaded) {
    history.CropToInterval(first, last);
    Table->SetTimeRange(first, last);
    const pendrel::TBarGrid grid = keep_step ? pendrel::GridOfSteps(range, history.TimeTick)
                                             : pendrel::GridWithBothEnds(range, history.TimeTick);
    // The grid may come with a step of its own, so it is stored together with the bar count that
    // belongs to it.
    history.TimeTick = grid.Step;
    ApplyBarCount(grid.Bars);
    // The objects computed per bar back to their defaults: with Chiron to
    // Vesta, without the conjunction points.
    if (!keep_step) Table->SetActiveObjects(true, false);
    return;
  }
  // Without loaded history there is nothing to crop, and TimeTick stays as chosen whatever
  // keep_step says.
  Table->SetTimeRange(first, last);
  ApplyBarCount(pendrel::GridOfSteps(range, history.TimeTick).Bars);
}

void RUR_IntervalN::ApplyBarCount(std::int32_t bars) {
  // Read before Reallocate, because this is the count to return to when memory runs out.
  const std::int32_t old_bars = pendrel::DynamicBarCount();
  Panel1->setText(QString::number(bars) + " records");
  pendrel::TProgramTableProgress progress;
  if (Table->Reallocate(bars, Table->EventCount(), &progress) ==
      pendrel::TReallocation::OutOfMemory) {
    Panel1->setText(QString::number(old_bars) + " records");
    Table->Reallocate(old_bars, Table->EventCount(), &progress);
  }
  // Cleared even when the count is unchanged or the old one was restored, so the bars count as not
  // yet computed.
  Table->BarsFilled = false;
}

// The dialog works on a local copy, so cancelling changes none of the location fields set below.
// Accepting leaves the interval and the bar count as they are.
void RUR_IntervalN::SpeedButton1Click() {
  if (Table == nullptr) return;
  pendrel::TTime_Set& history = Table->History();
  pendrel::TChartRec& chart = EntryChart();
  pendrel::ProgramFlags& program = pendrel::Program();
  pendrel::TMarketLocation location{history.DefaultTime, program.TimeZoneHours,
                                    chart.BirthData.Latitude, chart.BirthData.Longitude};
  // The trading start matters only for bars of seconds.
  if (!pendrel::EditMarketLocation(location, history.ExchangeZone, ListBox1->currentRow() == 0,
                                   this))
    return;
  history.DefaultTime = location.TradingStart;
  program.TimeZoneHours = location.ZoneOffset;
  history.DLatitude = location.Latitude;
  history.DLongitude = location.Longitude;
  // The entry chart gets the same place and zone as the history and the program; the next opening
  // of this dialog reads its coordinates from here.
  chart.BirthData.Latitude = location.Latitude;
  chart.BirthData.Longitude = location.Longitude;
  chart.BirthData.TimeZone = pendrel::DecimalToPackedDMS(program.TimeZoneHours);
  RefreshPanels();
}

// Closing takes the tick from the list once more, replacing a step that ApplyRange may have
// stored, and reallocates even if nothing was edited.
void RUR_IntervalN::BitBtn3Click() {
  if (Table != nullptr) {
    TakeTickStep();
    pendrel::TTime_Set& history = Table->History();
    ApplyBarCount(
        pendrel::GridOfSteps(Table->LastMoment() - Table->FirstMoment(), history.TimeTick).Bars);
  }
  Finish(pendrel::platform::mrOk);
}

void RUR_IntervalN::RefreshPanels() {
  Panel1->setText(QString::number(pendrel::DynamicBarCount()) + " records");
  if (Table == nullptr) return;
  std::string text;
  Table->History().TimeToText(0, false, Table->FirstMoment(), false, false, false, text);
  Panel2->setText(ToQt(text));
  // Emptied before reuse so that nothing of the first moment can carry over into the second panel.
  text.clear();
  Table->History().TimeToText(0, false, Table->LastMoment(), false, false, false, text);
  Panel3->setText(ToQt(text));
}

// The result is stored before the window disappears. Hiding instead of deleting lets
// TimeFrameWindow hand out the same window again.
void RUR_IntervalN::Finish(int result) {
  setProperty("modalResult", result);
  hide();
}

namespace pendrel {

// QPointer turns null when the window is destroyed along with its owner, so the next call builds a
// new one instead of using a dangling pointer. While the window lives, a different owner is
// ignored.
RUR_IntervalN& TimeFrameWindow(QWidget* owner) {
  static QPointer<RUR_IntervalN> window;
  if (window == nullptr) window = new RUR_IntervalN(owner);
  return *window;
}

// Table must be set before FormShow, which selects the row and fills the panels from it. It is
// cleared afterwards because the window outlives this call and the table may not.
int ShowTimeFrameWindow(TFindDynamic& table, const QFont& font, QWidget* owner) {
  RUR_IntervalN& window = TimeFrameWindow(owner);
  window.Table = &table;
  window.setFont(font);
  window.FormShow();
  PlaceNearCursor(window, true, true);
  const int result = platform::ExecModal(window);
  window.Table = nullptr;
  return result;
}

}  // namespace pendrel
