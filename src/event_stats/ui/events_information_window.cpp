/*
 * Shows how one buy offset and one sell offset around an event would have traded, and searches for
 * a better pair. Tester holds the offsets, the interval and the results. A change of a spin box or
 * sort button goes through SpinEdit1Change to ComputeTradeStatistics and on to ShowEvaluation,
 * which refills the lists, labels, memos and preview. Two flags order this flow: Display at 0
 * keeps changes made by the code itself from starting a computation, and searching_ refuses a
 * close or a second search while RunSearch lets the event loop run. The table, offset range and
 * tested interval belong before the first show, because FormShow computes at once.
 */
#include "event_stats/ui/events_information_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/table_output.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"

using pendrel::platform::ToQt;

namespace {

using pendrel::NewNamedLabel;

QGroupBox* NewGroup(QWidget* parent, const char* name, const QString& title) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  return group;
}

QToolButton* NewClipboardButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText("Cl->");
  button->setToolTip("Into clipboard");
  return button;
}

QPlainTextEdit* NewMemo(QWidget* parent, const char* name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  // One trade or summary line stays one visual line, however narrow the memo is.
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

// Replaces the whole text; an empty list clears the memo.
void SetLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << ToQt(line);
  memo.setPlainText(text.join('\n'));
}

std::vector<std::string> Lines(const QPlainTextEdit& memo) {
  std::vector<std::string> lines;
  // Splitting an empty text would give one empty line, so an empty memo is answered with an empty
  // list here.
  if (memo.toPlainText().isEmpty()) return lines;
  for (const QString& line : memo.toPlainText().split('\n'))
    lines.push_back(pendrel::platform::FromQt(line));
  return lines;
}

}  // namespace

// Builds the controls first and connects the handlers last, so the initial ranges and the checked
// sort button set on the way start no computation on a Tester that has no table yet.
RUR_S34A::RUR_S34A(QWidget* parent) : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("RUR_S34A");
  setWindowTitle("Events Information");
  // The window frees itself on close, so it must be created with new, and a pointer kept elsewhere
  // dangles after a close.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(6, 6, 6, 6);
  root->setSpacing(4);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  auto* top = new QVBoxLayout(Panel1);
  Panel1Caption = NewNamedLabel(Panel1, "Panel1Caption", "");
  Panel1Caption->setAlignment(Qt::AlignCenter);
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"Long Trade strategy (price UP)", "Short Trade strategy (price DOWN)"});
  Panel2 = new QFrame(Panel1);
  Panel2->setObjectName("Panel2");
  auto* progress = new QHBoxLayout(Panel2);
  progress->setContentsMargins(0, 0, 0, 0);
  Gauge1 = new QProgressBar(Panel2);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  BitBtn3 = new QPushButton("Break", Panel2);
  BitBtn3->setObjectName("BitBtn3");
  progress->addWidget(Gauge1, 1);
  progress->addWidget(BitBtn3);
  // Gauge and 'Break' are visible only while RunSearch is at work.
  Panel2->hide();
  top->addWidget(Panel1Caption);
  top->addWidget(ComboBox1);
  top->addWidget(Panel2);
  root->addWidget(Panel1);

  auto* facts = new QGridLayout;
  Label1 = NewNamedLabel(this, "Label1", "Start Date :");
  Label2 = NewNamedLabel(this, "Label2", "");
  Label3 = NewNamedLabel(this, "Label3", "Finish Date :");
  Label4 = NewNamedLabel(this, "Label4", "");
  Label5 = NewNamedLabel(this, "Label5", "Number of winning trades :");
  Label6 = NewNamedLabel(this, "Label6", "");
  Label6->setStyleSheet("color: red");
  Label7 = NewNamedLabel(this, "Label7", "Number of losing trades :");
  Label8 = NewNamedLabel(this, "Label8", "");
  Label8->setStyleSheet("color: blue");
  Label10 = NewNamedLabel(this, "Label10", "Largest winning trade");
  Label12 = NewNamedLabel(this, "Label12", "");
  Label11 = NewNamedLabel(this, "Label11", "Largest losing trade");
  Label13 = NewNamedLabel(this, "Label13", "");
  // Two columns of caption and value: start, winning count and largest
  // win on the left, finish, losing count and largest loss on the right.
  const std::pair<QLabel*, QLabel*> rows[] = {{Label1, Label2},   {Label5, Label6},
                                              {Label10, Label12}, {Label3, Label4},
                                              {Label7, Label8},   {Label11, Label13}};
  int row = 0;
  for (const auto& [caption, value] : rows) {
    // The first three pairs fill the left half, the next three the right half. For example, the
    // fifth pair has row 4: grid row 4 % 3 = 1, caption in column 4 / 3 * 2 = 2, value in column
    // 3.
    facts->addWidget(caption, row % 3, row / 3 * 2);
    facts->addWidget(value, row % 3, row / 3 * 2 + 1);
    ++row;
  }
  facts->setVerticalSpacing(2);
  root->addLayout(facts);

  GroupBox2 = NewGroup(this, "GroupBox2", "Traders Strategy");
  auto* strategy = new QHBoxLayout(GroupBox2);
  Label14 = NewNamedLabel(GroupBox2, "Label14", "Buy");
  SpinEdit1 = new QSpinBox(GroupBox2);
  SpinEdit1->setObjectName("SpinEdit1");
  Label15 = NewNamedLabel(GroupBox2, "Label15", "Sell");
  SpinEdit2 = new QSpinBox(GroupBox2);
  SpinEdit2->setObjectName("SpinEdit2");
  // A spin box starts with the range 0 to 99, which would refuse offsets before the event.
  // SetOffsetRange later puts the real limits in place.
  for (QSpinBox* box : {SpinEdit1, SpinEdit2}) box->setRange(-300, 300);
  BitBtn1 = new QPushButton("Optimize Profit", GroupBox2);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("Optimize Risk", GroupBox2);
  BitBtn2->setObjectName("BitBtn2");
  strategy->addWidget(Label14);
  strategy->addWidget(SpinEdit1);
  strategy->addWidget(Label15);
  strategy->addWidget(SpinEdit2);
  strategy->addWidget(BitBtn1);
  strategy->addWidget(BitBtn2);
  root->addWidget(GroupBox2);

  auto* middle = new QHBoxLayout;
  GroupBox3 = NewGroup(this, "GroupBox3", "Recommended Strategy");
  auto* recommended = new QHBoxLayout(GroupBox3);
  Memo1 = NewMemo(GroupBox3, "Memo1");
  SpeedButton1 = NewClipboardButton(GroupBox3, "SpeedButton1");
  recommended->addWidget(Memo1, 1);
  recommended->addWidget(SpeedButton1, 0, Qt::AlignTop);
  GroupBox4 = NewGroup(this, "GroupBox4", "Preview");
  auto* preview = new QVBoxLayout(GroupBox4);
  PaintBox1 = new pendrel::TFlickerFreePaintBox(GroupBox4);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumSize(160, 70);
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox1Paint(canvas);
  };
  preview->addWidget(PaintBox1);
  middle->addWidget(GroupBox3, 1);
  middle->addWidget(GroupBox4, 1);
  root->addLayout(middle, 1);

  auto* moves = new QHBoxLayout;
  GroupBox5 = NewGroup(this, "GroupBox5", "Winning Trades");
  ComboBox2 = new QComboBox(GroupBox5);
  ComboBox2->setObjectName("ComboBox2");
  (new QVBoxLayout(GroupBox5))->addWidget(ComboBox2);
  GroupBox6 = NewGroup(this, "GroupBox6", "Losing Trades");
  ComboBox3 = new QComboBox(GroupBox6);
  ComboBox3->setObjectName("ComboBox3");
  (new QVBoxLayout(GroupBox6))->addWidget(ComboBox3);
  GroupBox7 = NewGroup(this, "GroupBox7", "Sorted by");
  RadioButton1 = new QRadioButton("Data", GroupBox7);
  RadioButton1->setObjectName("RadioButton1");
  RadioButton2 = new QRadioButton("$", GroupBox7);
  RadioButton2->setObjectName("RadioButton2");
  auto* sorted = new QHBoxLayout(GroupBox7);
  sorted->addWidget(RadioButton1);
  sorted->addWidget(RadioButton2);
  sort_group_ = new QButtonGroup(this);
  // The ids only tell the buttons apart; the sort order itself is read from RadioButton2 in
  // FillMoveLists.
  sort_group_->addButton(RadioButton1, 0);
  sort_group_->addButton(RadioButton2, 1);
  RadioButton1->setChecked(true);
  moves->addWidget(GroupBox5, 2);
  moves->addWidget(GroupBox6, 2);
  moves->addWidget(GroupBox7, 1);
  root->addLayout(moves);

  GroupBox1 = NewGroup(this, "GroupBox1", "Summary");
  auto* summary = new QHBoxLayout(GroupBox1);
  Memo2 = NewMemo(GroupBox1, "Memo2");
  Memo2->setMaximumHeight(56);
  SpeedButton2 = NewClipboardButton(GroupBox1, "SpeedButton2");
  summary->addWidget(Memo2, 1);
  summary->addWidget(SpeedButton2, 0, Qt::AlignTop);
  root->addWidget(GroupBox1);

  Panel3 = NewNamedLabel(this, "Panel3", "...");
  Panel3->setStyleSheet("color: red");
  root->addWidget(Panel3);

  // Both boxes share one handler, since it reads the two values together and may swap them.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
  connect(sort_group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    // A switch of the sort order toggles two buttons, one off and one on. Only the one going on
    // counts, so the statistics are computed once per switch.
    if (checked) SpinEdit1Change();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  resize(546, 519);
}

RUR_S34A::~RUR_S34A() = default;

// Only the pointer is stored, and ShowEvaluation reads the history through it on every display, so
// the table must stay alive as long as this window uses it.
void RUR_S34A::SetTable(const pendrel::TFindDynamic* table) {
  Tester.Table = table;
}

void RUR_S34A::SetOffsetRange(std::int32_t n) {
  // The limit keeps every offset of -N..N inside the profile array, which has 2 * kMaxOffset + 1
  // values.
  N = std::clamp(n, 0, kMaxOffset);
  for (QSpinBox* box : {SpinEdit1, SpinEdit2}) {
    // A narrower range can change the value by itself: a box at 40 drops to 12 when N becomes 12.
    // With the signals blocked this does not start SpinEdit1Change, so Tester keeps its offsets
    // until the next change or FormShow.
    const QSignalBlocker quiet(box);
    box->setRange(-N, N);
  }
}

// Trades and the buy-and-hold comparison get the same interval. Nothing is recomputed here; the
// new bounds show after the next computation.
void RUR_S34A::SetTestedInterval(double start, double end) {
  Tester.TradeStart = Tester.HoldStart = start;
  Tester.TradeEnd = Tester.HoldEnd = end;
}

// Runs from FormShow and replaces the English captions of the constructor. Controls not named here
// keep theirs, and the titles of GroupBox5 and GroupBox6 are written by ShowEvaluation.
void RUR_S34A::SetRussianCaptions() {
  Label1->setText("Начальная дата :");
  Label3->setText("Конечная дата :");
  Label5->setText("Кол. выигрыей :");
  Label7->setText("Кол. проигрышей :");
  Label10->setText("Максимальный выигрыш");
  Label11->setText("Максимальный проигрыш");
  // The first letter is a Latin C, as the window has always shown it.
  GroupBox2->setTitle("Cтратегия");
  Label14->setText("Покупка");
  Label15->setText("Продажа");
  BitBtn1->setText("Оптимиз. дохода");
  BitBtn2->setText("Оптимиз. риска");
  GroupBox3->setTitle("Рекомендуемая стратегия");
  GroupBox4->setTitle("Вид");
  GroupBox1->setTitle("Вывод");
}

void RUR_S34A::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  if (!shown_once_) {
    // Set before the call, because FormShow may run a search that processes events, and a second
    // show event arriving then must not start it all again.
    shown_once_ = true;
    FormShow();
  }
}

// Brings the controls in line with the Tester as the opener left it, then evaluates. It runs once,
// on the first show.
void RUR_S34A::FormShow() {
  SetRussianCaptions();
  ComboBox1->setCurrentIndex(0);
  // An opener without chosen offsets gets the search at once; the boxes
  // below can only hold offsets inside their limits.
  const bool none_chosen = Tester.BuyOffset == pendrel::kNoOffset;
  ComputeTradeStatistics();
  // With the handler active, setting the first box would copy the old value of the second box into
  // Tester.SellOffset, and the sell offset chosen by the opener would be lost before the next line
  // reads it.
  Display = 0;
  SpinEdit1->setValue(Tester.BuyOffset);
  SpinEdit2->setValue(Tester.SellOffset);
  Display = 1;
  // Called by hand because the two changes above were silent. It also takes back into Tester
  // whatever the boxes made of the offsets, and orders them.
  SpinEdit1Change();
  if (none_chosen) BitBtn2Click();
}

// Keeps the buy offset at or below the sell offset, whichever box was changed. With 8 and 3 in the
// boxes they are exchanged to 3 and 8; equal values stay. Tester then takes both and everything is
// computed again.
void RUR_S34A::SpinEdit1Change() {
  if (Display == 0) return;
  if (SpinEdit1->value() > SpinEdit2->value()) {
    // Each setValue below signals a change and would enter this handler again with only half of
    // the exchange done.
    Display = 0;
    const int buy = SpinEdit1->value();
    SpinEdit1->setValue(SpinEdit2->value());
    SpinEdit2->setValue(buy);
    Display = 1;
  }
  Tester.BuyOffset = SpinEdit1->value();
  Tester.SellOffset = SpinEdit2->value();
  ComputeTradeStatistics();
}

// Evaluates the current offsets, with the strategy read from the combo box at this moment: index 1
// is the short trade, anything else the long one. The results are displayed only while Display is
// not 0.
void RUR_S34A::ComputeTradeStatistics() {
  Tester.Strategy = ComboBox1->currentIndex() == 1 ? 1 : 0;
  Tester.BuildLines = true;
  const bool counted = Tester.ComputeTradeStatistics();
  if (!searching_) {
    // The latest computation decides. If one fails and a later one succeeds before the queued call
    // runs, the flag is false again and the window stays open.
    close_wanted_ = !counted;
    if (!counted) RequestClose();
  }
  if (Display != 0) ShowEvaluation();
}

void RUR_S34A::RequestClose() {
  // Takes effect after the running handler: a queued call, which a search
  // that pumps events in between ignores.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Both flags are read when the call runs, not when it was queued. After a search the
        // closing computation of RunSearch decides anew and queues its own request if needed.
        if (close_wanted_ && !searching_) close();
      },
      Qt::QueuedConnection);
}

void RUR_S34A::ClearMoveLists() {
  Tester.ClearMoveLists();
}

// The argument is true for the order by "$" and false for the order by "Data".
void RUR_S34A::FillMoveLists() {
  Tester.FillMoveLists(RadioButton2->isChecked());
}

// Writes the results held by Tester into the controls. The lists are rebuilt on every call, which
// is how a change of the sort button takes effect.
void RUR_S34A::ShowEvaluation() {
  const pendrel::TTradeStatistics& t = Tester.Stats;
  const bool is_long = Tester.Strategy == 0;
  SetLines(*Memo1, Tester.TransactionLines);

  ClearMoveLists();
  FillMoveLists();
  const pendrel::TTime_Set* history = Tester.Table != nullptr ? &Tester.Table->History() : nullptr;
  auto time_text = [&](double moment) {
    std::string text;
    // Without a table there is no history to format a moment, and the text stays empty.
    if (history != nullptr) history->TimeToText(1, false, moment, false, false, false, text);
    return text;
  };
  // Move is a fraction, so 0.0525 is listed as 5.25 followed by the word and the moment. Because
  // some entries get no item, a position in the box need not be the same position in the list.
  auto fill = [&](QComboBox& box, const std::vector<pendrel::TInfoBreak>& list, const char* word) {
    box.clear();
    for (const pendrel::TInfoBreak& e : list) {
      // A move of exactly 100 % stays in the list but shows no item.
      if (e.Move == 1) continue;
      box.addItem(ToQt(pendrel::StrFormat("%5.2f", e.Move * 100) + word + time_text(e.Moment)));
    }
    box.setCurrentIndex(box.count() > 0 ? 0 : -1);
  };
  // Rising prices win for a long trade and lose for a short one, so the two lists change places
  // between the winning box and the losing box.
  fill(is_long ? *ComboBox2 : *ComboBox3, Tester.UpList, "%up  ");
  fill(is_long ? *ComboBox3 : *ComboBox2, Tester.DownList, "%down  ");

  Label2->setText(ToQt(time_text(Tester.TradeStart)));
  Label4->setText(ToQt(time_text(Tester.TradeEnd)));
  const std::int32_t w = t.WinningTrades;
  const std::int32_t l = t.LosingTrades;
  const std::int32_t n = w + l;
  // The shares divide by the number of trades. With 3 wins and 1 loss, n is 4 and the labels show
  // 75.0 and 25.0 percent.
  if (n > 0) {
    const char* first = is_long ? " (price UP " : " (price DOWN ";
    const char* second = is_long ? " (price DOWN " : " (price UP ";
    Label6->setText(
        ToQt(std::to_string(w) + first + pendrel::StrFormat("%4.1f", w * 100.0 / n) + "% )"));
    Label8->setText(
        ToQt(std::to_string(l) + second + pendrel::StrFormat("%4.1f", l * 100.0 / n) + "% )"));
    GroupBox5->setTitle(is_long ? "Winning Trades (price UP)" : "Winning Trades (price DOWN)");
    GroupBox6->setTitle(is_long ? "Losing Trades (price DOWN)" : "Losing Trades (price UP)");
  }
  // The ratio compares with 1: a BestWinRatio of 1.08 is shown as 8.00%. Without a winning trade
  // the label is empty.
  Label12->setText(t.LargestWin > 0
                       ? ToQt(pendrel::TrimShort(pendrel::StrFormat("%11.5f", t.LargestWin)) +
                              "$(" + pendrel::StrFormat("%6.2f", (t.BestWinRatio - 1) * 100) + "%)")
                       : QString());
  // Losses are shown without their sign: a WorstLossRatio of 0.95 gives 5.00%.
  Label13->setText(
      t.LargestLoss < 0
          ? ToQt(pendrel::TrimShort(pendrel::StrFormat("%11.5f", std::fabs(t.LargestLoss))) + "$(" +
                 pendrel::StrFormat("%6.2f", std::fabs((t.WorstLossRatio - 1) * 100)) + "%)")
          : QString());

  std::vector<std::string> summary;
  if (n > 0) {
    // CapitalFactor is what one unit of capital has become. With 1.2 after 4 trades, the first
    // line reports a profit of $200.00, 20.00% in all and 5.00% per action; the total is spread
    // evenly, not compounded.
    const double c = t.CapitalFactor;
    summary.push_back(pendrel::StrFormat(
        "If you invest $1000 , your profit will be $%8.2f or %5.2f%% for %d action  %5.2f%%/action",
        (c - 1) * 1000, (c - 1) * 100, n, (c - 1) * 100 / n));
    // The average per action is weighted by the share of wins or losses. With 5% per action, 3
    // wins and 1 loss, the first figure is 5 * 3 / 4 = 3.75 and the second, with its sign turned,
    // -5 * 1 / 4 = -1.25.
    summary.push_back(
        pendrel::StrFormat("Avg Win%%X Avg Chg%%=%5.2f%%    Avg Lose%%X Avg Chg%%=%5.2f%%",
                           (c - 1) * 100 / n * w / n, (c - 1) * (-100) / n * l / n));
    summary.push_back("Buy and Hold strategy=" + pendrel::StrFormat("%6.2f", t.BuyAndHold) + "%");
  }
  SetLines(*Memo2, summary);
  // The preview draws from Tester's offsets, so it has to be painted again after each evaluation.
  PaintBox1->update();
}

void RUR_S34A::BitBtn1Click() {
  RunSearch(pendrel::TStrategyCriterion::Profit);
}

// Also called by FormShow when the opener has chosen no offsets.
void RUR_S34A::BitBtn2Click() {
  RunSearch(pendrel::TStrategyCriterion::Risk);
}

// The click gets here during a search only because the search processes events; it asks for a stop
// and does not end the search itself.
void RUR_S34A::BitBtn3Click() {
  Tester.BreakFlag = true;
}

// Searches for the best pair within the limits of the boxes, then shows the result like any other
// pair. The flags are raised before the first event can be processed and lowered in a fixed order
// at the end.
void RUR_S34A::RunSearch(pendrel::TStrategyCriterion criterion) {
  // While a search runs only 'Break' is honoured.
  if (searching_) return;
  searching_ = true;
  // Values typed into the boxes while events are processed are ignored, and the pair found
  // overwrites them below.
  Display = 0;
  Panel2->show();
  Tester.Strategy = ComboBox1->currentIndex() == 1 ? 1 : 0;
  Tester.BoxLow = SpinEdit1->minimum();
  Tester.BoxHigh = SpinEdit1->maximum();
  pendrel::TSimpleStrategyTester::TSearchHooks hooks;
  hooks.ShowGauge = [this](std::int32_t gauge) {
    if (Gauge1->value() != gauge) Gauge1->setValue(gauge);
  };
  // Keeps the gauge painted and 'Break' usable. Any handler of the window can run inside this
  // call, which is why the others check searching_ or Display.
  hooks.ProcessEvents = [] { QCoreApplication::processEvents(); };
  Tester.Optimize(criterion, hooks);
  if (close_after_search_) Tester.BreakFlag = true;
  SpinEdit1->setValue(Tester.BuyOffset);
  SpinEdit2->setValue(Tester.SellOffset);
  // Must come after the two boxes are set and before ComputeTradeStatistics, which would otherwise
  // skip the display.
  Display = 1;
  Panel2->hide();
  // Lowered before the computation, so that a failed one may request a close, and before close()
  // below, which closeEvent would otherwise ignore.
  searching_ = false;
  ComputeTradeStatistics();
  if (close_after_search_) close();
}

void RUR_S34A::SpeedButton1Click() {
  pendrel::StringsToText(Lines(*Memo1));
}

void RUR_S34A::SpeedButton2Click() {
  pendrel::StringsToText(Lines(*Memo2));
}

void RUR_S34A::PaintBox1Paint(pendrel::platform::TCanvas& canvas) {
  // The box's own coordinates, with the origin at its top left corner.
  const pendrel::TRect r{0, 0, PaintBox1->width(), PaintBox1->height()};
  pendrel::DrawStrategyPreview(canvas, r, profile_, N, Tester.BuyOffset, Tester.SellOffset,
                               Tester.Strategy);
}

bool RUR_S34A::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kDataInvalidMessage) {
    // A search fills the records a close would free: it stops after its
    // current pair and the window goes once it has returned.
    if (searching_) {
      // Unlike 'Break', this also remembers the close, which RunSearch carries out as its last
      // step. The message counts as handled in both cases.
      Tester.BreakFlag = true;
      close_after_search_ = true;
    } else {
      close();
    }
    return true;
  }
  return TAjustXYForm::UserMessage(message, arg1, arg2);
}

void RUR_S34A::closeEvent(QCloseEvent* event) {
  if (searching_) {
    // Closing frees the window while RunSearch is still running on it. A close by the user is
    // refused and not remembered, so it has to be repeated after the search.
    event->ignore();
    return;
  }
  TAjustXYForm::closeEvent(event);
}

namespace pendrel {

// Draws the profile over the offsets -n..n, scaled to fill the rectangle, with an arrow from the
// buy point to the sell point.
void DrawStrategyPreview(platform::TCanvas& canvas, const TRect& r,
                         std::span<const double, 2 * RUR_S34A::kMaxOffset + 1> profile,
                         std::int32_t n, std::int32_t buy, std::int32_t sell,
                         std::int32_t strategy) {
  n = std::clamp(n, 0, RUR_S34A::kMaxOffset);
  auto a = [&](std::int32_t i) {
    // Offset 0 lies in the middle of the array, at index kMaxOffset, and offset -kMaxOffset at
    // index 0. The clamp of n above keeps the index in bounds.
    return profile[static_cast<std::size_t>(i + RUR_S34A::kMaxOffset)];
  };
  // Start values beyond any expected profile value, so the first point replaces both.
  double lo = 1e16;
  double hi = -1e16;
  for (std::int32_t i = -n; i <= n; ++i) {
    lo = std::min(lo, a(i));
    hi = std::max(hi, a(i));
  }
  canvas.brush = platform::TBrush{};
  canvas.brush.color = platform::clWhite;
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  // A flat profile or a single point spans no range to scale by, so only the white background
  // remains.
  if (hi == lo || n == 0) return;
  auto x = [&](std::int32_t i) { return ValueToPixel(r.Left, r.Right, -n, n, i); };
  // The highest value goes to the top edge, since pixel rows count downwards.
  auto y = [&](double v) { return ValueToPixel(r.Top, r.Bottom, hi, lo, v); };
  canvas.pen = platform::TPen{};
  // Each step joins offset i to i + 1, so the loop ends before n. A rising step is red; a falling
  // or level one is blue.
  for (std::int32_t i = -n; i < n; ++i) {
    canvas.pen.color = a(i + 1) > a(i) ? platform::clRed : platform::clBlue;
    canvas.MoveTo(x(i), y(a(i)));
    canvas.LineTo(x(i + 1), y(a(i + 1)));
  }
  // Dots mark the single offsets only while there are at most 25 of them, from -12 to 12.
  if (n <= 12) {
    canvas.pen.color = platform::clPurple;
    canvas.brush.color = platform::clYellow;
    for (std::int32_t i = -n; i <= n; ++i) {
      const int px = x(i);
      const int py = y(a(i));
      canvas.Ellipse(px - 2, py - 2, px + 2, py + 2);
    }
  }
  // An offset not chosen or outside the drawn range has no point on the curve, and reading it
  // could leave the array. Both offsets must pass, or no arrow is drawn.
  const auto inside = [&](std::int32_t o) { return o != kNoOffset && o >= -n && o <= n; };
  if (inside(buy) && inside(sell)) {
    canvas.pen.width = 2;
    canvas.pen.color = strategy == 0 ? platform::clRed : platform::clBlue;
    DrawArrow(canvas, x(buy), y(a(buy)), x(sell), y(a(sell)), 0.35, 12);
  }
}

}  // namespace pendrel
