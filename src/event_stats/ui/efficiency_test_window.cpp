/*
 * Tests how prices moved around the occurrences of one event and lets the user try entry and exit
 * offsets on them. The first show searches the hits and computes the profile; from then on a press
 * on the curve sets Test.Entry and the release lists the trades and repaints the three boxes. Test
 * holds the state that the paint methods and handlers share, so a handler changes Test and then
 * asks for repaints. Handlers that would disturb a running computation return while Busy(). The
 * strategy search borrows an events information window, runs it, copies its results and deletes
 * it.
 */
#include "event_stats/ui/efficiency_test_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "astro_events/per_bar/dynamic_table.h"
#include "event_stats/ui/efficiency_drawing.h"
#include "event_stats/ui/efficiency_window_parts.h"
#include "event_stats/ui/events_information_window.h"
#include "event_stats/ui/price_points_dialog.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/progress_windows.h"
#include "foundation/ui/shared_dialogs.h"
#include "foundation/ui/table_output.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/table_progress.h"

using pendrel::platform::ToQt;

using namespace pendrel::efficiency_ui;

namespace {

// The moment is preset to kMissing, so a hit that GetHit does not fill in reads as missing, and
// the callers skip it.
double HitMoment(const pendrel::TSingleEventsList& hits, int i) {
  pendrel::TEventHit hit;
  hit.Moment = pendrel::kMissing;
  hits.GetHit(i, hit);
  return hit.Moment;
}

}  // namespace

// The window is not ready to show after construction: OpenEfficiencyTest still has to put the
// event and the line template into Test. `profile` may be null, which ResetInterval and
// UserMessage check.
RUR_S8_PD::RUR_S8_PD(pendrel::TFindDynamic& table, pendrel::TPredictorProfile* profile,
                     pendrel::TPrice_Ev_TTime_Set* price_events, QWidget* parent)
    : TEfficiencyTestForm(parent, 6), Test(table), profile_(profile), price_events_(price_events) {
  setObjectName("RUR_S8_PD");
  setWindowTitle("Efficiency Test");
  BuildControls();
  StartStateTimer();
  resize(632, 521);
}

RUR_S8_PD::~RUR_S8_PD() {
  ClearStrategies();
}

void RUR_S8_PD::BuildControls() {
  auto* root = new QGridLayout(this);
  root->setContentsMargins(4, 4, 4, 4);

  Panel11 = BuildCurve(this, "Panel11", false);

  // The controls at the right of the curve.
  auto* side = new QWidget(this);
  auto* form = new QGridLayout(side);
  form->setContentsMargins(0, 0, 0, 0);
  Label2 = NewNamedLabel(side, "Label2", "Interval");
  SpinEdit1 = new QSpinBox(side);
  SpinEdit1->setObjectName("SpinEdit1");
  // This range holds only until the first show, when ReadIntervalSetting puts
  // kMaxEfficiencyInterval in place of the 30. The 10 below stays if the settings file has no
  // value.
  SpinEdit1->setRange(1, 30);
  SpinEdit1->setValue(10);
  BitBtn1 = NewNamedButton(side, "BitBtn1", "ReCalculate");
  BitBtn9 = NewNamedButton(side, "BitBtn9", "$", "Price Points");
  ComboBox1 = new QComboBox(side);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"Time", "Price Bars"});
  ComboBox1->setCurrentIndex(0);
  CheckBox1 = new QCheckBox("Control", side);
  CheckBox1->setObjectName("CheckBox1");
  BitBtn4 = NewNamedButton(side, "BitBtn4", "Best", "Best Strategy");
  BitBtn3 = NewNamedButton(side, "BitBtn3", "Info", "Events Information");
  Label3 = NewNamedLabel(side, "Label3", "Scale");
  ComboBox2 = new QComboBox(side);
  ComboBox2->setObjectName("ComboBox2");
  StaticText1 = NewNamedLabel(side, "StaticText1", "");
  // This label lies outside the cursor panel and does not vanish with it, so it has to be cleared
  // when the pointer leaves the points.
  ShowOffsetIn(StaticText1, true);
  KeepIntervalSetting(SpinEdit1);
  form->addWidget(Label2, 0, 0);
  form->addWidget(SpinEdit1, 0, 1);
  form->addWidget(BitBtn1, 1, 0, 1, 2);
  form->addWidget(ComboBox1, 2, 0);
  form->addWidget(BitBtn9, 2, 1);
  form->addWidget(CheckBox1, 3, 0, 1, 2);
  form->addWidget(BitBtn3, 4, 0);
  form->addWidget(BitBtn4, 4, 1);
  form->addWidget(Label3, 5, 0, 1, 2);
  form->addWidget(ComboBox2, 6, 0, 1, 2);
  form->addWidget(StaticText1, 7, 0, 1, 2);
  form->setRowStretch(8, 1);

  GroupBox1 = new QGroupBox("Simple Strategy", side);
  GroupBox1->setObjectName("GroupBox1");
  auto* strategies = new QGridLayout(GroupBox1);
  ListBox2 = new QListWidget(GroupBox1);
  ListBox2->setObjectName("ListBox2");
  BitBtn5 = NewNamedButton(GroupBox1, "BitBtn5", "Hide");
  BitBtn6 = NewNamedButton(GroupBox1, "BitBtn6", "Recommended Strategy");
  SpeedButton2 = new QToolButton(GroupBox1);
  SpeedButton2->setObjectName("SpeedButton2");
  SpeedButton2->setText("C");
  SpeedButton2->setToolTip("To Clipboard");
  strategies->addWidget(ListBox2, 0, 0, 1, 3);
  strategies->addWidget(BitBtn5, 1, 0);
  strategies->addWidget(BitBtn6, 1, 1);
  strategies->addWidget(SpeedButton2, 1, 2);
  GroupBox1->hide();
  form->addWidget(GroupBox1, 9, 0, 1, 2);

  // The strip of the testing interval.
  const TIntervalStrip strip = BuildIntervalStrip(this);
  Label7 = strip.Caption;
  BitBtn2 = strip.All;

  // The bottom: the event, the trades and the lower-right box.
  auto* bottom = new QWidget(this);
  auto* lower = new QGridLayout(bottom);
  lower->setContentsMargins(0, 0, 0, 0);
  Panel2 = NewNamedLabel(bottom, "Panel2", "");
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setFrameShape(QFrame::Panel);
  Panel12 = NewNamedLabel(bottom, "Panel12", "Details");
  ListBox1 = new QListWidget(bottom);
  ListBox1->setObjectName("ListBox1");
  Panel8 = new QFrame(bottom);
  Panel8->setObjectName("Panel8");
  Panel8->setFrameShape(QFrame::Panel);
  auto* head = new QHBoxLayout(Panel8);
  head->setContentsMargins(2, 0, 2, 0);
  Panel8Caption = NewNamedLabel(Panel8, "Panel8Caption", "Price Chart");
  SpeedButton1 = new QToolButton(Panel8);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("<");
  SpeedButton1->setCheckable(true);
  SpinEdit2 = new QSpinBox(Panel8);
  SpinEdit2->setObjectName("SpinEdit2");
  SpinEdit2->setRange(2, 50);
  SpinEdit2->setValue(10);
  head->addWidget(Panel8Caption, 1);
  head->addWidget(SpeedButton1);
  head->addWidget(SpinEdit2);
  PaintBox2 = NewPaintBox(bottom, "PaintBox2");
  PaintBox2->setMinimumSize(200, 140);
  PaintBox2->setMouseTracking(false);
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox2Paint(canvas);
  };
  Panel7 = NewNamedLabel(bottom, "Panel7", "...");
  Panel7->setFrameShape(QFrame::Panel);
  lower->addWidget(Panel2, 0, 0, 1, 2);
  lower->addWidget(Panel12, 1, 0);
  lower->addWidget(ListBox1, 2, 0, 2, 1);
  lower->addWidget(Panel8, 1, 1);
  lower->addWidget(PaintBox2, 2, 1);
  lower->addWidget(Panel7, 3, 1);

  // BuildCurve creates PaintBox1 but puts it in no layout; its place is given here.
  root->addWidget(PaintBox1, 0, 0);
  root->addWidget(side, 0, 1);
  root->addWidget(strip.Row, 1, 0, 1, 2);
  root->addWidget(bottom, 2, 0, 1, 2);
  root->setRowStretch(0, 3);
  root->setRowStretch(2, 2);
  root->setColumnStretch(0, 3);

  // The connections come last, so the values and items set above do not run the handlers on a
  // half-built window.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [] { pendrel::ShowPricePointsDialog(true); });
  // activated comes only from a choice by the user, so setting the index in code starts no
  // computation. ComboBox2 below uses currentIndexChanged instead, so that FormShow's refill
  // repaints the curve as well.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { PaintBox1->update(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { PaintBox1->update(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, GroupBox1, &QWidget::hide);
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  // itemClicked also answers a second click on the current row, which brings a strategy back after
  // other offsets were picked on the curve.
  connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
  // currentRowChanged follows the arrow keys as well as the mouse.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { PaintBox2->update(); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { PaintBox2->update(); });
}

// Without a profile `lbc` stays empty and the interval is derived from the table alone.
void RUR_S8_PD::ResetInterval() {
  std::optional<std::int32_t> lbc;
  if (profile_ != nullptr) lbc = profile_->LbcTableBar();
  Test.Interval = pendrel::HistoryTestingInterval(Test.Table(), lbc);
}

// Runs once, at the first show, and needs Test.Event to be set. The order matters: the saved
// interval is read before ComputeProfile takes it from SpinEdit1, and the hits and control moments
// exist before the profile is computed. For an event whose CM is not 1 the hits stay empty, but
// the profile is still computed.
void RUR_S8_PD::FormShow() {
  ReadIntervalSetting();
  BandStart = -1000;
  Test.Entry = pendrel::kNoOffset;
  Test.Exit = pendrel::kNoOffset;
  ResetInterval();
  SelectedSlot = -1;
  Test.Hits.Clear();
  if (Test.Event.CM == 1) {
    // The search counts as work, so presses and closes are held off while it runs. CloseIfAsked is
    // not needed after it: if 1352 arrives here the flag stays set, Step returns false in the
    // profile computation that follows, and ComputeWithProgress closes the window.
    BeginWork();
    pendrel::TProgramTableProgress progress;
    Test.Table().FindEventHits(Test.Event, Test.Hits, &progress, true, price_events_);
    progress.Close();
    EndWork();
    // The seed is the low 32 bits of the clock in milliseconds, so the control moments differ from
    // one opening to the next.
    pendrel::ProgramRandom().Seed(
        static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF));
    Test.MakeControlMoments(pendrel::ProgramRandom());
  }
  ComputeProfile();
  Test.Rises = 0;
  Test.Falls = 0;
  Test.ExpectedRises = 0;
  Test.ExpectedFalls = 0;
  OccurrenceMoments.clear();
  ComboBox2->clear();
  const pendrel::TTime_Set& history = Test.Table().History();
  for (int i = 0; i < Test.Hits.Count(); ++i) {
    const double m = HitMoment(Test.Hits, i);
    // Skipped in both lists, so that a row of ComboBox2 is also the index into OccurrenceMoments.
    // Five hits with one missing give rows 0 to 3, and "#Before/After" becomes row 4.
    if (pendrel::IsMissing(m)) continue;
    std::string text;
    history.FormatTime(1, false, m, true, text);
    ComboBox2->addItem(ToQt(text));
    OccurrenceMoments.push_back(m);
  }
  // The missing moment pairs with "#Before/After": PaintBox1Paint then sets no ScaleMoment, and
  // the curve is labelled with offsets instead of times.
  OccurrenceMoments.push_back(pendrel::kMissing);
  ComboBox2->addItem("#Before/After");
  ComboBox2->setCurrentIndex(ComboBox2->count() - 1);
}

// Returns at once if work is already running. Otherwise the interval and the mode are copied from
// the controls before the start, and ComputeWithProgress ends the work that BeginWork opens here.
void RUR_S8_PD::ComputeProfile() {
  if (Busy()) return;
  BeginWork();
  // Painting reads Test.K and not the spin box, so turning the box leaves the picture alone until
  // the next computation.
  Test.K = SpinEdit1->value();
  Test.Mode =
      ComboBox1->currentIndex() == 1 ? pendrel::TOffsetMode::PriceBars : pendrel::TOffsetMode::Time;
  ComputeWithProgress([this](const pendrel::TOffsetProgress& step) { Test.ComputeProfile(step); });
}

void RUR_S8_PD::BitBtn1Click() {
  // ComputeProfile has this check too, but without it here a click during a computation would
  // still drop Test.Entry below.
  if (Busy()) return;
  ComputeProfile();
  // The entry was picked on the curve that has just been replaced. Using members here relies on
  // CloseIfAsked queuing its close, which leaves the window alive until this handler has returned.
  Test.Entry = pendrel::kNoOffset;
  PaintBox1->update();
  PaintBox2->update();
}

void RUR_S8_PD::ComboBox1Click() {
  if (Busy()) return;
  ComputeProfile();
  Test.Entry = pendrel::kNoOffset;
  PaintBox1->update();
}

// Besides drawing, a paint refreshes what others read later: Points for the mouse lookup and
// EnoughInformation for the buttons that Timer1Timer enables. Both therefore describe the curve as
// last painted. The picture only points into Test and is used for this one call.
void RUR_S8_PD::PaintBox1Paint(pendrel::platform::TCanvas& canvas) {
  pendrel::TProfilePicture picture;
  picture.Profile = &Test.Profile;
  picture.K = Test.K;
  picture.Entry = Test.Entry;
  picture.Exit = Test.Exit;
  picture.Rises = Test.Rises;
  picture.Falls = Test.Falls;
  picture.SampleSize = Test.SampleSize;
  if (pendrel::Program().Effic_Test_Value_Kind1 == 1) picture.AxisUnit.assign(1, '$');
  if (Test.Event.CM == 1 && CheckBox1->isChecked()) picture.Control = &Test.ControlProfile;
  picture.Table = &Test.Table();
  picture.BarInterval = Test.BarInterval();
  const int scale = ComboBox2->currentIndex();
  // The index is -1 while the box is empty. The bound covers the time when FormShow has added an
  // item but not yet its moment.
  if (scale >= 0 && static_cast<std::size_t>(scale) < OccurrenceMoments.size() &&
      !pendrel::IsMissing(OccurrenceMoments[static_cast<std::size_t>(scale)]))
    picture.ScaleMoment = OccurrenceMoments[static_cast<std::size_t>(scale)];
  EnoughInformation = pendrel::PaintEfficiencyProfile(canvas, BoxRect(*PaintBox1), picture, Points);
}

// The old exit is dropped so that it is not paired with the new entry. No repaint is asked for
// here, since the release that follows goes through ListTradesTo and ShowListing.
void RUR_S8_PD::ChooseEntry(std::int32_t k) {
  Test.Exit = pendrel::kNoOffset;
  Test.Entry = k;
}

// The lines are added in the order of Test.TradeLines, and ListBox1Click uses the row as an index
// into Test.Trades, so the two must stay in step.
void RUR_S8_PD::ShowListing() {
  ListBox1->clear();
  for (const std::string& line : Test.TradeLines) ListBox1->addItem(ToQt(line));
  Panel7->setText(ToQt(Test.UpDownText));
  PaintBox1->update();
  PaintBox2->update();
  PaintBox3->update();
}

void RUR_S8_PD::ListTradesTo(std::int32_t k) {
  Test.ListTrades(k, true);
  ShowListing();
}

// Lists the trades for offsets that did not come from the mouse. The callers put Test.Entry and
// Test.Exit in place first, and must have ended their own work, because nothing happens while
// busy.
void RUR_S8_PD::ListAgain() {
  if (Busy()) return;
  Test.ListTrades(pendrel::kNoOffset, false);
  ShowListing();
}

void RUR_S8_PD::PaintBox2Paint(pendrel::platform::TCanvas& canvas) {
  // The button chooses the view: up shows the distribution, down the price chart around the
  // selected occurrence. With SelectedSlot still -1 the chart is only a white box.
  if (!SpeedButton1->isChecked()) {
    pendrel::TMoveCounts counts;
    counts.Rises = Test.Rises;
    counts.Falls = Test.Falls;
    counts.ExpectedRises = Test.ExpectedRises;
    counts.ExpectedFalls = Test.ExpectedFalls;
    counts.EntryChosen = Test.Entry != pendrel::kNoOffset;
    pendrel::PaintMoveDistributionBox(canvas, BoxRect(*PaintBox2), Test.Distribution, counts);
    return;
  }
  pendrel::PaintOccurrenceChart(canvas, BoxRect(*PaintBox2), Test.Table(), SelectedSlot,
                                SelectedMoment, SpinEdit2->value(), isVisible());
}

// Before an entry is chosen each hit with a known moment gets a teal mark. Afterwards only the
// listed trades are marked, red where the exit price is above the entry price and blue otherwise,
// so a trade from 100 to 100 is blue.
void RUR_S8_PD::PaintStrip(pendrel::platform::TCanvas& canvas) {
  std::vector<pendrel::TStripMark> marks;
  if (Test.Entry == pendrel::kNoOffset) {
    for (int i = 0; i < Test.Hits.Count(); ++i)
      if (!pendrel::IsMissing(HitMoment(Test.Hits, i)))
        marks.push_back({HitMoment(Test.Hits, i), pendrel::platform::clTeal});
  } else {
    for (const pendrel::TInfo& trade : Test.Trades)
      marks.push_back({trade.Occurrence, trade.ExitPrice > trade.EntryPrice
                                             ? pendrel::platform::clRed
                                             : pendrel::platform::clBlue});
  }
  pendrel::PaintIntervalStrip(canvas, BoxRect(*PaintBox3), Test.Table(), Test.Interval, marks);
}

// Nothing is recomputed here: the curve stays as it is until ReCalculate or a change of mode. The
// base class repaints the strip after this call.
void RUR_S8_PD::SetIntervalFromStrip(std::int32_t x1, std::int32_t x2, std::int32_t width) {
  Test.SetIntervalFromStrip(x1, x2, width);
}

void RUR_S8_PD::ListBox1Click() {
  const int row = ListBox1->currentRow();
  // The row is -1 when no line is current; the earlier selection is then kept.
  if (row < 0 || static_cast<std::size_t>(row) >= Test.Trades.size()) return;
  SelectedMoment = Test.Trades[static_cast<std::size_t>(row)].Occurrence;
  SelectedSlot = Test.Table().BarOfTime(SelectedMoment);
  PaintBox2->update();
}

void RUR_S8_PD::BitBtn2Click() {
  if (Busy()) return;
  // Unlike ResetInterval, this does not ask the profile for its bar.
  Test.ResetIntervalToTable();
  PaintBox3->update();
}

// Fills a new events information window with the state of this test: the same table, the interval,
// the known hit moments, the profile and the chosen offsets. It has no parent, so it is not
// destroyed along with this window.
void RUR_S8_PD::BitBtn3Click() {
  if (Test.Event.CM != 1 || Busy()) return;
  auto* info = new RUR_S34A;
  info->setFont(font());
  info->SetTable(&Test.Table());
  info->Panel1Caption->setFont(Panel2->font());
  info->Panel1Caption->setText(Panel2->text());
  info->SetOffsetRange(Test.K);
  info->SetTestedInterval(Test.Interval.Start, Test.Interval.End);
  info->Panel3->hide();
  for (int i = 0; i < Test.Hits.Count(); ++i)
    if (!pendrel::IsMissing(HitMoment(Test.Hits, i)))
      info->Tester.Points.emplace_back(HitMoment(Test.Hits, i));
  // Both ends are included, so an interval of 10 copies 21 values.
  for (std::int32_t k = -Test.K; k <= Test.K; ++k) info->Profile(k) = Test.Profile[k];
  info->Tester.BuyOffset = Test.Entry;
  info->Tester.SellOffset = Test.Exit;
  // Only the window opened last is remembered, and StopWork reaches only that one. The QPointer
  // turns null when the window is destroyed.
  EventsInformation = info;
  info->show();
}

// Finds strategies by opening an events information window and running its BitBtn2Click as if it
// had been pressed, starting from entry 0 and exit 1.
void RUR_S8_PD::BitBtn4Click() {
  if (Test.Event.CM != 1 || Busy()) return;
  Test.Entry = 0;
  Test.Exit = 1;
  // Must come before BeginWork, because BitBtn3Click returns without opening a window while busy.
  BitBtn3Click();
  // The window can be destroyed while its search runs, so it is held by a QPointer and tested
  // again afterwards.
  QPointer<RUR_S34A> info = EventsInformation;
  if (info.isNull()) return;
  BeginWork();
  info->ComboBox1->setCurrentIndex(0);
  info->BitBtn2Click();
  EndWork();
  // Results are taken only if the window still exists, the search left a buy offset and no close
  // was asked for meanwhile.
  if (!info.isNull() && info->Tester.BuyOffset != pendrel::kNoOffset && !CloseAsked()) {
    GroupBox1->show();
    ClearStrategies();
    ListBox2->clear();
    for (const auto& record : info->Tester.Strategies) {
      // Copies are kept because the window and its Tester are deleted below. Each copy is added
      // together with its list line, so a row of ListBox2 is an index into Strategies.
      Strategies.push_back(pendrel::TSimpleStrategyInfo::CreateCopy(*record));
      ListBox2->addItem(ToQt(record->Description()));
    }
    Test.Entry = info->Tester.BuyOffset;
    Test.Exit = info->Tester.SellOffset;
    ListAgain();
  }
  // Deleting a null pointer does nothing, so a window that has already gone needs no test.
  delete info.data();
  CloseIfAsked();
}

void RUR_S8_PD::ListBox2Click() {
  const int row = ListBox2->currentRow();
  // Busy() is tested before the offsets are written, not only in ListAgain, so that a running
  // computation does not have them changed under it.
  if (Busy() || row < 0 || static_cast<std::size_t>(row) >= Strategies.size()) return;
  Test.Entry = Strategies[static_cast<std::size_t>(row)]->BuyOffset;
  Test.Exit = Strategies[static_cast<std::size_t>(row)]->SellOffset;
  ListAgain();
}

void RUR_S8_PD::BitBtn6Click() {
  const int row = ListBox2->currentRow();
  // Without a current row there is no strategy to show, and the click does nothing.
  if (row < 0 || static_cast<std::size_t>(row) >= Strategies.size()) return;
  pendrel::ShowInfoPopup("Simple Strategy", Strategies[static_cast<std::size_t>(row)]->Lines, "");
}

void RUR_S8_PD::SpeedButton2Click() {
  std::vector<std::string> lines;
  for (int i = 0; i < ListBox2->count(); ++i)
    lines.push_back(pendrel::platform::FromQt(ListBox2->item(i)->text()));
  pendrel::StringsToText(lines);
}

void RUR_S8_PD::ClearStrategies() {
  Strategies.clear();
}

// Runs every 300 ms and derives captions and button states from the current data, so the other
// handlers need not keep them up to date. The buttons can lag by that time, which is why their
// handlers check Busy() again.
void RUR_S8_PD::Timer1Timer() {
  const bool entry = Test.Entry != pendrel::kNoOffset;
  Panel8Caption->setText(entry ? "Price changes distr." : "Price Chart");
  SpinEdit2->setVisible(!entry);
  const bool time = ComboBox1->currentIndex() == 0;
  const bool info =
      Test.Event.CM == 1 && time && Test.Hits.Count() > 2 && EnoughInformation && !Busy();
  BitBtn3->setEnabled(info);
  BitBtn4->setEnabled(info);
  BitBtn9->setEnabled(!time);
}

// The strategy search does not ask Step, so it is stopped through the flag of the window that runs
// it.
void RUR_S8_PD::StopWork() {
  if (!EventsInformation.isNull()) EventsInformation->Tester.BreakFlag = true;
}

// On kModelWindowMessage the testing interval is set again: through the profile if there is one,
// else from the first moment of the table to the moment of the interval's last bar. Other
// messages, 1352 among them, go to the base class.
bool RUR_S8_PD::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kModelWindowMessage) {
    if (profile_ != nullptr) {
      ResetInterval();
    } else {
      Test.Interval.Start = Test.Table().FirstMoment();
      const pendrel::TSingle_Time_Set* last = Test.Table().History().Bar(Test.Interval.LastBar);
      // If the history has no such bar, the old end is kept.
      if (last != nullptr) Test.Interval.End = last->Moment;
    }
    PaintBox3->update();
    return true;
  }
  return TEfficiencyTestForm::UserMessage(message, arg1, arg2);
}

namespace pendrel {

// Test.LineTemplate and Test.Event must be set before show(), because the first show runs
// FormShow, which searches for the event. The caller does not own the returned window; it deletes
// itself when closed.
RUR_S8_PD* OpenEfficiencyTest(const TEventDef& event, TFindDynamic& table, const QFont& font,
                              TPrice_Ev_TTime_Set* price_events, TPredictorProfile* profile) {
  auto* window = new RUR_S8_PD(table, profile, price_events);
  window->Test.LineTemplate = TradeLineTemplate(table.History());
  window->Test.Event = event;
  window->setFont(font);
  QFont glyphs("QoraFont");
  glyphs.setBold(true);
  window->Panel2->setFont(glyphs);
  window->Panel2->setText(ToQt(EventDisplayName(event, true, "MAXORB")));
  window->show();
  return window;
}

void RegisterEfficiencyTest() {
  // The returned pointer can be ignored, since the window frees itself at its close.
  ShellEntryPoints().OpenEfficiencyTest = [](const TEventDef& event, TFindDynamic& table,
                                             const QFont& font, TPrice_Ev_TTime_Set* price_events,
                                             TPredictorProfile* profile) {
    OpenEfficiencyTest(event, table, font, price_events, profile);
  };
}

}  // namespace pendrel
