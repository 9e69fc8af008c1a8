/*
 * Measures how prices move around the bars where an events formula holds, and draws the average
 * profile, the trades between two offsets and their distribution. Test holds the settings and
 * results; ComputeProfile copies the controls into it and the paint methods read the results from
 * there. FormShow resets Test, finds the event bars and computes the first profile, in that order.
 * ChooseEntry then sets the first offset and ListTradesTo lists the trades up to a second one.
 * BitBtn2Click hands the results to a separate information window.
 */
#include "event_stats/ui/formula_test_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "astro_events/per_bar/dynamic_table.h"
#include "event_stats/ui/efficiency_drawing.h"
#include "event_stats/ui/efficiency_window_parts.h"
#include "event_stats/ui/events_information_window.h"
#include "events/models/formula_models.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/progress_windows.h"
#include "foundation/ui/shared_dialogs.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

using namespace pendrel::efficiency_ui;

// profile may be null. Otherwise it is kept as a plain pointer and read in FormShow, so it must
// live at least until then.
RUR_S26_PD::RUR_S26_PD(pendrel::TFindDynamic& table, pendrel::TPredictorProfile* profile,
                       QWidget* parent)
    : TEfficiencyTestForm(parent, 5), Test(table), profile_(profile) {
  setObjectName("RUR_S26_PD");
  setWindowTitle("Efficiency Test for Events Formula");
  // Timer1Timer uses BitBtn2, so the controls have to exist before the timer starts.
  BuildControls();
  StartStateTimer();
  resize(640, 520);
}

RUR_S26_PD::~RUR_S26_PD() = default;

void RUR_S26_PD::BuildControls() {
  auto* root = new QGridLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  Panel2 = NewNamedLabel(this, "Panel2", "");
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setFrameShape(QFrame::Panel);

  Panel11 = BuildCurve(this, "Panel11", true, &Label6);

  auto* side = new QWidget(this);
  auto* form = new QGridLayout(side);
  form->setContentsMargins(0, 0, 0, 0);
  Label2 = NewNamedLabel(side, "Label2", "Interval");
  SpinEdit1 = new QSpinBox(side);
  SpinEdit1->setObjectName("SpinEdit1");
  // A first range only; FormShow replaces the upper limit with kMaxEfficiencyInterval.
  SpinEdit1->setRange(1, 30);
  SpinEdit1->setValue(10);
  BitBtn1 = new QPushButton("ReCalculate", side);
  BitBtn1->setObjectName("BitBtn1");
  CheckBox1 = new QCheckBox("Proportional", side);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setChecked(true);
  ComboBox1 = new QComboBox(side);
  ComboBox1->setObjectName("ComboBox1");
  // The order matters: ComputeProfile reads index 0 as absolute time and any other index as trade
  // days.
  ComboBox1->addItems({"Absolute Time", "Trade Days"});
  ComboBox1->setCurrentIndex(1);
  Label1 = NewNamedLabel(side, "Label1", "Scale");
  Label3 = NewNamedLabel(side, "Label3", "");
  ComboBox2 = new QComboBox(side);
  ComboBox2->setObjectName("ComboBox2");
  BitBtn2 = new QPushButton("Info", side);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setToolTip("Events Information");
  form->addWidget(Label2, 0, 0);
  form->addWidget(SpinEdit1, 0, 1);
  form->addWidget(BitBtn1, 1, 0, 1, 2);
  form->addWidget(CheckBox1, 2, 0, 1, 2);
  form->addWidget(ComboBox1, 3, 0, 1, 2);
  form->addWidget(Label1, 4, 0);
  form->addWidget(Label3, 4, 1);
  form->addWidget(ComboBox2, 5, 0, 1, 2);
  form->addWidget(BitBtn2, 6, 0, 1, 2);
  form->setRowStretch(7, 1);

  Panel5 = NewNamedLabel(this, "Panel5", "");
  Panel5->setStyleSheet("color: red");
  Panel5->setFrameShape(QFrame::Panel);

  auto* bottom = new QWidget(this);
  auto* lower = new QGridLayout(bottom);
  lower->setContentsMargins(0, 0, 0, 0);
  Panel10 = NewNamedLabel(bottom, "Panel10", "Details");
  ListBox1 = new QListWidget(bottom);
  ListBox1->setObjectName("ListBox1");
  auto* head = new QHBoxLayout;
  SpeedButton1 = new QToolButton(bottom);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("<");
  SpinEdit2 = new QSpinBox(bottom);
  SpinEdit2->setObjectName("SpinEdit2");
  SpinEdit2->setRange(2, 50);
  SpinEdit2->setValue(10);
  head->addWidget(SpeedButton1);
  head->addWidget(SpinEdit2);
  head->addStretch(1);
  PaintBox2 = NewPaintBox(bottom, "PaintBox2");
  PaintBox2->setMinimumSize(200, 140);
  PaintBox2->setMouseTracking(false);
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox2Paint(canvas);
  };
  Panel6 = NewNamedLabel(bottom, "Panel6", "...");
  Panel6->setStyleSheet("background: #B7FFB7");
  Panel6->setFrameShape(QFrame::Panel);
  lower->addWidget(Panel10, 0, 0);
  lower->addWidget(ListBox1, 1, 0, 2, 1);
  lower->addLayout(head, 0, 1);
  lower->addWidget(PaintBox2, 1, 1);
  lower->addWidget(Panel6, 2, 1);

  root->addWidget(Panel2, 0, 0, 1, 2);
  root->addWidget(PaintBox1, 1, 0);
  root->addWidget(side, 1, 1);
  root->addWidget(Panel5, 2, 0, 1, 2);
  root->addWidget(bottom, 3, 0, 1, 2);
  root->setRowStretch(1, 3);
  root->setRowStretch(3, 2);
  root->setColumnStretch(0, 3);

  // Connected last, so the starting values set above do not call handlers while controls are still
  // being built. SpinEdit1, CheckBox1 and ComboBox1 have no connection here: changing them has no
  // effect until BitBtn1 recalculates.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // Filling the box in FormShow fires this too, which costs little because update() only schedules
  // a paint and several requests are merged.
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { PaintBox1->update(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { PaintBox2->update(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void RUR_S26_PD::FormShow() {
  setWindowTitle(QString::fromUtf8("Тест на эффективность"));
  Label2->setText(QString::fromUtf8("Интервал"));
  BitBtn1->setText(QString::fromUtf8("Пересчет"));
  CheckBox1->setText(QString::fromUtf8("Пропорц."));
  SpinEdit1->setMaximum(pendrel::kMaxEfficiencyInterval);
  Test.Trades.clear();
  Test.TradeLines.clear();
  // Without an entry offset PaintBox2Paint draws the occurrence chart instead of the distribution.
  Test.Entry = pendrel::kNoOffset;
  Test.Exit = pendrel::kNoOffset;
  SelectedSlot = -1;
  // Without a profile LbcSlot keeps the value it has.
  if (profile_ != nullptr) Test.LbcSlot = profile_->LbcTableBar();
  Test.ResetTestedInterval();
  Test.FindEventBars();
  Test.Rises = Test.Falls = Test.ExpectedRises = Test.ExpectedFalls = 0;
  // Must come before the event list below, which uses the Test.K that this call takes from
  // SpinEdit1.
  ComputeProfile();
  const pendrel::TTime_Set& history = Test.Table().History();
  // The division turns the bar interval into days, and half of it is the accuracy shown: bars of
  // one day give 0.5, that is 12 hours either way.
  const double half_bar_days = history.TimeTick / pendrel::kDaysToCenturies / 2;
  Panel5->setText(
      "Accuracy of calculation Buy/Sell points for EVENTS FORMULA= " + QString::fromUtf8("\u00B1") +
      ToQt(pendrel::PeriodToStr(0, static_cast<long double>(half_bar_days))));
  EventMoments.clear();
  ComboBox2->clear();
  const std::int32_t n = Test.Table().Positions();
  // Takes only event bars with K bars on both sides. With 100 bars and K = 10 it runs from 11 to
  // 90: bar 11 reaches back to bar 1 and bar 90 forward to bar 100.
  for (std::int32_t i = Test.K + 1; i <= n - Test.K; ++i) {
    if (static_cast<std::size_t>(i) >= Test.Flags.size() ||
        Test.Flags[static_cast<std::size_t>(i)] == 0)
      continue;
    const double m = Test.Table().TimeOfBar(i);
    std::string text;
    history.FormatTime(1, false, m, true, text);
    // EventMoments and ComboBox2 grow together, so the box index is also the index of the moment.
    // Anything added to one must be added to the other.
    EventMoments.push_back(m);
    ComboBox2->addItem(ToQt(text));
  }
  // The missing value stands for the last item, "#Before/After"; PaintBox1Paint then sets no
  // ScaleMoment. This item is the one selected at the start.
  EventMoments.push_back(pendrel::kMissing);
  ComboBox2->addItem("#Before/After");
  ComboBox2->setCurrentIndex(ComboBox2->count() - 1);
}

void RUR_S26_PD::ComputeProfile() {
  // Returns before touching Test, so that K and the modes do not change under a calculation that
  // is still running.
  if (Busy()) return;
  BeginWork();
  Test.K = SpinEdit1->value();
  Test.Proportional = CheckBox1->isChecked();
  Test.Mode = ComboBox1->currentIndex() == 0 ? pendrel::TFormulaOffsetMode::AbsoluteTime
                                             : pendrel::TFormulaOffsetMode::TradeDays;
  ComputeWithProgress([this](const pendrel::TOffsetProgress& step) { Test.ComputeProfile(step); });
}

void RUR_S26_PD::BitBtn1Click() {
  // ComputeProfile checks this as well; the test here also saves a repaint when nothing was
  // calculated.
  if (Busy()) return;
  ComputeProfile();
  PaintBox1->update();
}

void RUR_S26_PD::PaintBox1Paint(pendrel::platform::TCanvas& canvas) {
  pendrel::TProfilePicture picture;
  // The picture points to Test.Profile instead of copying it, so it is built anew for each paint.
  // It also takes Proportional from Test and not from CheckBox1, so the axis fits the calculated
  // profile even when the box has been changed since.
  picture.Profile = &Test.Profile;
  picture.K = Test.K;
  picture.Entry = Test.Entry;
  picture.Exit = Test.Exit;
  picture.Rises = Test.Rises;
  picture.Falls = Test.Falls;
  picture.SampleSize = Test.EventBars;
  picture.FlatNotice = false;
  if (Test.Proportional) {
    // Ratios to the event bar's price, read as per cent changes.
    picture.AxisBase = 1;
    // A profile value of 1.02 is thus read as (1.02 - 1) * 100 = 2 per cent, and the baseline at
    // 1.0 marks no change.
    picture.AxisScale = 100;
    picture.AxisUnit = "%";
    picture.Baseline = 1.0;
  } else {
    // Mean prices: no line at 1, which is no price level of the history.
    picture.AxisUnit = "$";
    picture.Baseline.reset();
  }
  picture.Table = &Test.Table();
  picture.BarInterval = Test.Table().History().TimeTick;
  const int scale = ComboBox2->currentIndex();
  // An index of -1, one beyond the list or the missing value of the last item leaves ScaleMoment
  // unset.
  if (scale >= 0 && static_cast<std::size_t>(scale) < EventMoments.size() &&
      !pendrel::IsMissing(EventMoments[static_cast<std::size_t>(scale)]))
    picture.ScaleMoment = EventMoments[static_cast<std::size_t>(scale)];
  pendrel::PaintEfficiencyProfile(canvas, BoxRect(*PaintBox1), picture, Points);
}

// A new entry makes the old exit meaningless, so it is dropped. Nothing is repainted here.
void RUR_S26_PD::ChooseEntry(std::int32_t k) {
  Test.Entry = k;
  Test.Exit = pendrel::kNoOffset;
}

void RUR_S26_PD::ListTradesTo(std::int32_t k) {
  ListBox1->clear();
  // Called for kNoOffset too, so that Test learns of the dropped choice; ListBox1 then stays
  // empty, and Panel6 and the pictures are not refreshed here.
  Test.ListTrades(k);
  if (k == pendrel::kNoOffset) return;
  for (const std::string& line : Test.TradeLines) ListBox1->addItem(ToQt(line));
  Panel6->setText(ToQt(Test.UpDownText));
  PaintBox1->update();
  PaintBox2->update();
}

void RUR_S26_PD::ListBox1Click() {
  const int row = ListBox1->currentRow();
  // The row is used as an index into Test.Trades, so the lines in ListBox1 must keep the order of
  // the trades. The row is -1 when no item is current.
  if (row < 0 || static_cast<std::size_t>(row) >= Test.Trades.size()) return;
  SelectedMoment = Test.Trades[static_cast<std::size_t>(row)].Occurrence;
  // Kept even while the distribution is on view; the chart of this occurrence appears once Entry
  // is cleared.
  SelectedSlot = Test.Table().BarOfTime(SelectedMoment);
  PaintBox2->update();
}

void RUR_S26_PD::PaintBox2Paint(pendrel::platform::TCanvas& canvas) {
  // One box serves two pictures: the distribution of moves while an entry is chosen, otherwise the
  // price chart around the selected occurrence, with SpinEdit2 as a setting.
  if (Test.Entry != pendrel::kNoOffset) {
    pendrel::TMoveCounts counts;
    counts.Rises = Test.Rises;
    counts.Falls = Test.Falls;
    counts.ExpectedRises = Test.ExpectedRises;
    counts.ExpectedFalls = Test.ExpectedFalls;
    counts.EntryChosen = true;
    pendrel::PaintMoveDistributionWithCounts(canvas, BoxRect(*PaintBox2), Test.Distribution, counts,
                                             true, " down", " up", true);
    return;
  }
  pendrel::PaintOccurrenceChart(canvas, BoxRect(*PaintBox2), Test.Table(), SelectedSlot,
                                SelectedMoment, SpinEdit2->value(), isVisible());
}

void RUR_S26_PD::SpeedButton1Click() {
  // Clearing Entry is what makes PaintBox2Paint go back to the chart; the occurrence selected
  // earlier is still there to be drawn.
  Test.Entry = pendrel::kNoOffset;
  PaintBox2->update();
}

void RUR_S26_PD::BitBtn2Click() {
  if (Busy()) return;
  // Made without a parent, so it is not destroyed along with this window; closing it frees it.
  // Everything it needs is set before show().
  auto* info = new RUR_S34A;
  info->setFont(font());
  info->SetTable(&Test.Table());
  info->Panel1Caption->setFont(Panel2->font());
  info->Panel1Caption->setText(Panel2->text());
  info->SetOffsetRange(Test.K);
  info->SetTestedInterval(Test.Interval.Start, Test.Interval.End);
  info->Panel3->setText(Panel5->text());
  info->Panel3->show();
  const std::int32_t n = Test.Table().Positions();
  // Bars count from 1. Unlike the list in FormShow, this takes the flagged bars near the ends of
  // the history too, without the margin of K.
  for (std::int32_t i = 1; i <= n && static_cast<std::size_t>(i) < Test.Flags.size(); ++i)
    if (Test.Flags[static_cast<std::size_t>(i)] != 0)
      info->Tester.Points.emplace_back(Test.Table().TimeOfBar(i));
  // Offsets run from -K to K, and Profile adds 370 to find the element: K = 10 fills elements 360
  // to 380.
  for (std::int32_t k = -Test.K; k <= Test.K; ++k) info->Profile(k) = Test.Profile[k];
  // Either offset can still be kNoOffset when no choice has been made.
  info->Tester.BuyOffset = Test.Entry;
  info->Tester.SellOffset = Test.Exit;
  EventsInformation = info;
  info->show();
}

void RUR_S26_PD::Timer1Timer() {
  // Info stays disabled until Test has counted at least one rise or fall. BitBtn2Click tests
  // Busy() again, because work can begin between two timer ticks.
  BitBtn2->setEnabled(Test.Rises + Test.Falls > 0 && !Busy());
}

namespace pendrel {

RUR_S26_PD* OpenFormulaEfficiencyTest(const TEventsList& events, const std::string& formula,
                                      TFindDynamic& table, const QFont& font,
                                      TPredictorProfile* profile) {
  // Tested before the formula, so an empty events list gets its own message. Both refusals return
  // null and make no window.
  if (events.Count() == 0) {
    platform::MessageBox(platform::Cp1251(u8"Логическое выражение неопределено !"), "");
    return nullptr;
  }
  std::string message;
  if (events.CheckFormula(formula, message) != kFormulaGivesMoments) {
    platform::MessageBox(InstantaneousEventsOnlyMessage(), "");
    return nullptr;
  }
  auto* window = new RUR_S26_PD(table, profile);
  // The template, fonts and formula text are in place before show(), so the first display already
  // has them.
  window->Test.LineTemplate = TradeLineTemplate(table.History());
  window->setFont(font);
  QFont glyphs("QoraFont");
  glyphs.setBold(true);
  // Set after the window font, so the formula keeps its own bold font. BitBtn2Click later copies
  // this font and text to the information window.
  window->Panel2->setFont(glyphs);
  window->Panel2->setText(platform::ToQt(formula));
  window->show();
  return window;
}

void RegisterFormulaEfficiencyTest() {
  // The entry takes a sixth argument that is not used here, and the returned window pointer is
  // dropped, so callers through the shell do not learn whether a window was opened.
  ShellEntryPoints().OpenFormulaEfficiencyTest =
      [](const TEventsList& events, const std::string& formula, TFindDynamic& table,
         const QFont& font, TPredictorProfile* profile, TPrice_Ev_TTime_Set*) {
        OpenFormulaEfficiencyTest(events, formula, table, font, profile);
      };
}

}  // namespace pendrel
