/*
 * Fills a tick list with the chart names of the standard data bank and appends the records of the
 * ticked rows to the caller's vector. The first show loads the names into the list and into names_
 * in the same order, so a row number means the same chart in both and in the tick vector sent to
 * the reader. Bulk changes silence the list, then let UpdateSelectionCounts recount ticked_ once.
 * The timer reads ticked_ to enable the take button, and only that button touches the caller's
 * vector.
 */
#include "astrology/ui/data_bank/standard_bank_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

#include "astrology/data_bank/record_search.h"
#include "astrology/data_bank/standard_bank.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/progress_windows.h"
#include "foundation/ui/window_services.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

// The take button is refreshed at this pace, so it can lag behind a changed tick by about 300 ms.
constexpr int kTimerMs = 300;
// Indexed together with StatusPanels in the constructor, so it needs an entry for each panel.
constexpr int kPanelWidths[] = {120, 190, 50};

// Row i of n done, as the gauge shows it.
std::uint8_t Percent(std::size_t i, std::size_t n) {
  // An empty list gives 0 instead of a division by zero. With i at most n the result stays within
  // 0 to 100 and fits the byte; 1 of 3 is 33.3 and shows as 33.
  return n == 0 ? 0
                : static_cast<std::uint8_t>(
                      std::nearbyint(100.0 * static_cast<double>(i) / static_cast<double>(n)));
}

void ShowGauge(std::size_t i, std::size_t n) {
  pendrel::ProgressPicture()->ShowProgressPicture(Percent(i, n));
}

void CloseGauge() {
  pendrel::ProgressPicture()->hide();
}

}  // namespace

// Only a reference to `result` is kept, so the caller's vector must outlive the window.
TWW_Standard_DB::TWW_Standard_DB(std::vector<pendrel::TChartDbRecord>& result, QWidget* parent)
    : TQoraFontForm(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), result_(result) {
  setObjectName("WW_Standard_DB");
  setWindowTitle("Data Base");
  // Both builders come before the layouts below, which place the boxes and the two bottom buttons
  // they create.
  BuildChartsBox();
  BuildCriteriaBox();
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
    StatusPanels[i] = new QLabel(StatusBar1);
    StatusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i));
    StatusPanels[i]->setMinimumWidth(kPanelWidths[i]);
    // Only the third panel stretches, which leaves the spare width to the long criteria message.
    StatusBar1->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
  }
  auto* columns = new QHBoxLayout;
  columns->addWidget(GroupBox1, 3);
  columns->addWidget(GroupBox3, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn6);
  buttons->addWidget(BitBtn7);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);
  layout->addWidget(StatusBar1);
  resize(760, 520);

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  // A tick that comes before the list is filled finds ticked_ at 0 and just keeps the take button
  // disabled.
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
}

void TWW_Standard_DB::BuildChartsBox() {
  GroupBox1 = Named(new QGroupBox("Select Chart", this), "GroupBox1");
  GroupBox2 = Named(new QGroupBox("All Charts", GroupBox1), "GroupBox2");
  CheckListBox1 = Named(new TCheckListBox(GroupBox2), "CheckListBox1");
  auto* inner = new QVBoxLayout(GroupBox2);
  inner->addWidget(CheckListBox1);
  BitBtn3 = pendrel::NewNamedButton(GroupBox1, "BitBtn3", "Select All");
  BitBtn4 = pendrel::NewNamedButton(GroupBox1, "BitBtn4", "Unselect All");
  BitBtn5 = pendrel::NewNamedButton(GroupBox1, "BitBtn5", "Inverse");
  auto* row = new QHBoxLayout;
  for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn5}) row->addWidget(b);
  auto* box = new QVBoxLayout(GroupBox1);
  box->addWidget(GroupBox2, 1);
  box->addLayout(row);
  BitBtn6 = pendrel::NewNamedButton(this, "BitBtn6", "Get selected charts");
  BitBtn7 = pendrel::NewNamedButton(this, "BitBtn7", "Cancel");
  // Covers ticks set by hand. The bulk routines block this signal, because each call walks the
  // whole list.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { UpdateSelectionCounts(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn7, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
}

void TWW_Standard_DB::BuildCriteriaBox() {
  GroupBox3 = Named(new QGroupBox("Select by criteria", this), "GroupBox3");
  CheckListBox2 = Named(new TCheckListBox(GroupBox3), "CheckListBox2");
  for (const char* row : pendrel::StandardBankCriteria()) CheckListBox2->AddItem(row);
  BitBtn1 = pendrel::NewNamedButton(GroupBox3, "BitBtn1", "Select by criteria");
  BitBtn2 = pendrel::NewNamedButton(GroupBox3, "BitBtn2", "Unselect by criteria");
  auto* row = new QHBoxLayout;
  row->addWidget(BitBtn1);
  row->addWidget(BitBtn2);
  auto* box = new QVBoxLayout(GroupBox3);
  box->addWidget(CheckListBox2, 1);
  box->addLayout(row);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TWW_Standard_DB::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A later show must not read the bank again, as that would drop the user's ticks.
  if (!shown_) FormShow();
}

void TWW_Standard_DB::FormShow() {
  shown_ = true;
  setWindowTitle(ToQt(Cp1251(u8"Банк Данных")));
  GroupBox1->setTitle(ToQt(Cp1251(u8"Выбор Карт")));
  GroupBox3->setTitle(ToQt(Cp1251(u8"Критерий выбора")));
  BitBtn1->setText(ToQt(Cp1251(u8"Выбрать по крит.")));
  BitBtn2->setText(ToQt(Cp1251(u8"Очистить по крит.")));
  BitBtn3->setText(ToQt(Cp1251(u8"Выбрать всё")));
  BitBtn4->setText(ToQt(Cp1251(u8"Очистить всё")));
  BitBtn5->setText(ToQt(Cp1251(u8"Инверсия")));
  BitBtn6->setText(ToQt(Cp1251(u8"Взять выбранное")));
  BitBtn7->setText(ToQt(Cp1251(u8"Отмена")));
  GroupBox2->setTitle(ToQt(Cp1251(u8"Содержание Банка Данных")));
  {
    // Blocks the widget's own signals only; its model still tells the view about the new rows. The
    // block ends before the count below.
    const QSignalBlocker quiet(CheckListBox1);
    CheckListBox1->clear();
    names_ = pendrel::ChartFileNames(pendrel::StandardDataBankFile());
    ShowGauge(0, names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i) {
      CheckListBox1->AddItem(names_[i]);
      ShowGauge(i, names_.size());
    }
    CloseGauge();
  }
  UpdateSelectionCounts();
  // Sets the button at once instead of waiting for the first timer period.
  Timer1Timer();
}

void TWW_Standard_DB::UpdateSelectionCounts() {
  const int n = CheckListBox1->count();
  StatusPanels[0]->setText(ToQt(" " + std::to_string(n) + " charts"));
  // Counted afresh rather than adjusted by one, so the figure is right after a single tick and
  // after a bulk change alike.
  ticked_ = 0;
  for (int i = 0; i < n; ++i) ticked_ += CheckListBox1->Checked(i) ? 1 : 0;
  StatusPanels[1]->setText(ToQt(" " + std::to_string(ticked_) + " selected"));
}

// Sends the texts of the ticked criteria and names_ to RowsMatchingCriteria, then sets or clears
// just the rows it returns. Other rows keep their ticks, so a selection can be built up by one set
// of criteria and thinned out by another.
void TWW_Standard_DB::MarkByCriteria(bool tick) {
  std::vector<std::string> criteria;
  for (int i = 0; i < CheckListBox2->count(); ++i)
    if (CheckListBox2->Checked(i)) criteria.push_back(CheckListBox2->ItemText(i));
  const std::vector<int> rows = pendrel::RowsMatchingCriteria(names_, criteria);
  {
    const QSignalBlocker quiet(CheckListBox1);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      CheckListBox1->SetChecked(rows[k], tick);
      // The gauge follows the row's place in the list, not the number of matches: rows 10 and 50
      // of 100 show 10 and then 50 percent.
      ShowGauge(static_cast<std::size_t>(rows[k]), names_.size());
    }
  }
  // Counts the matching rows, including those that already had the wanted state, so it can differ
  // from the change in the selected total.
  StatusPanels[2]->setText(
      ToQt(std::to_string(rows.size()) +
           (tick ? " charts selected by criteria" : " charts unselected by criteria")));
  UpdateSelectionCounts();
  CloseGauge();
}

void TWW_Standard_DB::BitBtn1Click() {
  MarkByCriteria(true);
}

void TWW_Standard_DB::BitBtn2Click() {
  MarkByCriteria(false);
}

// `rule` receives a row's present tick and returns the new one, which lets one loop serve select
// all, unselect all and inverse.
template <typename Rule>
void TWW_Standard_DB::SetEveryTick(Rule rule) {
  {
    const QSignalBlocker quiet(CheckListBox1);
    const auto n = static_cast<std::size_t>(CheckListBox1->count());
    for (std::size_t i = 0; i < n; ++i) {
      const int row = static_cast<int>(i);
      CheckListBox1->SetChecked(row, rule(CheckListBox1->Checked(row)));
      ShowGauge(i, n);
    }
  }
  UpdateSelectionCounts();
  // The criteria message no longer describes the ticks after a change of every row.
  StatusPanels[2]->clear();
  CloseGauge();
}

void TWW_Standard_DB::BitBtn3Click() {
  SetEveryTick([](bool) { return true; });
}

void TWW_Standard_DB::BitBtn4Click() {
  SetEveryTick([](bool) { return false; });
}

void TWW_Standard_DB::BitBtn5Click() {
  SetEveryTick([](bool ticked) { return !ticked; });
}

void TWW_Standard_DB::BitBtn6Click() {
  std::vector<bool> ticked;
  // One flag per row in list order, unticked rows included, since a flag's position is what names
  // the chart.
  for (int i = 0; i < CheckListBox1->count(); ++i) ticked.push_back(CheckListBox1->Checked(i));
  ShowGauge(0, ticked.size());
  const std::vector<pendrel::TChartDbRecord> charts =
      pendrel::ReadTickedCharts(pendrel::StandardDataBankFile(), ticked);
  CloseGauge();
  // Appended behind whatever the caller's vector already holds.
  result_.insert(result_.end(), charts.begin(), charts.end());
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

void TWW_Standard_DB::Timer1Timer() {
  BitBtn6->setEnabled(ticked_ != 0);
}

namespace pendrel {

void ShowStandardDataBank(std::vector<TChartDbRecord>& list) {
  if (!StandardDataBankExists()) return;
  // The window can live on the stack because the modal call returns only after it is finished; by
  // then `list` has its new records.
  TWW_Standard_DB window(list);
  window.setFont(MainWindowFont());
  platform::ExecModal(window);
}

}  // namespace pendrel
