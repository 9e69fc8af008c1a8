/*
 * Ties a window's controls to one TAstroEventTest and draws what that object holds. FormShow
 * resets the test, searches for the event and computes the profile; after that the handlers change
 * the entry, exit, interval or trades in Test and ask the paint boxes to repaint, so a painter
 * reads its state from Test at paint time. Long work is bracketed by a busy state, and the
 * handlers that would start or disturb a computation test Busy() first. The painters are free
 * functions that take the test as an argument, and the curve painter also records the screen point
 * of each offset in Points. OpenAstroEventEfficiencyTest fills Test before it shows the window,
 * because FormShow already searches with that data.
 */
#include "event_stats/ui/astro_event_test_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "event_stats/ui/efficiency_drawing.h"
#include "event_stats/ui/efficiency_window_parts.h"
#include "event_stats/ui/events_information_window.h"
#include "event_stats/ui/price_points_dialog.h"
#include "events/names/event_display_names.h"
#include "figures/editing/time_series_export.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/progress_windows.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/table_progress.h"

using pendrel::platform::ToQt;

using namespace pendrel::efficiency_ui;

namespace {

pendrel::TRect Part(const pendrel::TRect& box, int left, int top, int right, int bottom) {
  pendrel::TRect r;
  pendrel::MapRect(pendrel::TRect{0, 0, 100, 100}, pendrel::TRect{left, top, right, bottom}, box,
                   r);
  return r;
}

}  // namespace

RUR_S8::RUR_S8(pendrel::TFindDynamic& table, QWidget* parent)
    : TEfficiencyTestForm(parent, 6), Test(table) {
  setObjectName("RUR_S8");
  setWindowTitle("Efficiency Test for Astrological Event");
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  TabbedNotebook1 = new QTabWidget(this);
  TabbedNotebook1->setObjectName("TabbedNotebook1");
  auto* page = new QWidget(TabbedNotebook1);
  TabbedNotebook1->addTab(page, "Efficiency Test");
  root->addWidget(TabbedNotebook1);
  // The grid has to be the page's layout before BuildControls and BuildDetails run, since both
  // fetch it back from page->layout() with an unchecked static_cast and add their box to it.
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(4, 4, 4, 4);
  BuildCurvePage(page);
  BuildControls(page);
  const TIntervalStrip strip = BuildIntervalStrip(page);
  Label7 = strip.Caption;
  BitBtn2 = strip.All;
  grid->addWidget(strip.Row, 2, 0, 1, 2);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  BuildDetails(page);
  grid->addWidget(PaintBox1, 0, 0);
  grid->addWidget(Panel2, 1, 0, 1, 2);
  // Row 0 is the one row with a stretch factor, so spare height goes to the curve and the controls
  // beside it. Spare width is split 3 to 2 between those two columns.
  grid->setRowStretch(0, 3);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);

  StartStateTimer();
  resize(640, 520);
}

RUR_S8::~RUR_S8() = default;

void RUR_S8::BuildCurvePage(QWidget* page) {
  // BuildCurve returns the cursor panel and hands back the offset label through its last argument,
  // so both members are set by this one call.
  Panel6 = BuildCurve(page, "Panel6", true, &Label6);
  Panel2 = NewNamedLabel(page, "Panel2", "");
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setFrameShape(QFrame::Panel);
  QFont glyphs("QoraFont");
  glyphs.setBold(true);
  Panel2->setFont(glyphs);
}

void RUR_S8::BuildControls(QWidget* page) {
  auto* box = new QWidget(page);
  auto* form = new QGridLayout(box);
  form->setContentsMargins(0, 0, 0, 0);
  Label2 = NewNamedLabel(box, "Label2", "Interval");
  SpinEdit1 = new QSpinBox(box);
  SpinEdit1->setObjectName("SpinEdit1");
  // This range bounds K: at most 30, hence 61 offsets from -30 to 30. PaintAstroProfile leaves out
  // its crosses and dots for the larger values of K, so a wider range here also touches its
  // thresholds.
  SpinEdit1->setRange(1, 30);
  SpinEdit1->setValue(10);
  KeepIntervalSetting(SpinEdit1);
  BitBtn1 = NewNamedButton(box, "BitBtn1", "ReCalculate");
  BitBtn9 = NewNamedButton(box, "BitBtn9", "Price Points");
  CheckBox2 = new QCheckBox("Smoothed", box);
  CheckBox2->setObjectName("CheckBox2");
  Label1 = NewNamedLabel(box, "Label1", "Min %");
  NumInp1 = new TNumInp(box);
  NumInp1->setObjectName("NumInp1");
  NumInp1->SetMin(0);
  NumInp1->SetMax(100);
  NumInp1->SetDecimals(3);
  NumInp1->SetValue(0);
  BitBtn3 = NewNamedButton(box, "BitBtn3", "Profit");
  Label5 = NewNamedLabel(box, "Label5", "Chart's Width");
  SpinEdit2 = new QSpinBox(box);
  SpinEdit2->setObjectName("SpinEdit2");
  SpinEdit2->setRange(2, 50);
  SpinEdit2->setValue(10);
  Label8 = NewNamedLabel(box, "Label8", "D");
  QFont mark = Label8->font();
  mark.setBold(true);
  mark.setPointSize(16);
  Label8->setFont(mark);
  Label8->setAlignment(Qt::AlignCenter);
  SpeedButtonExel = new QToolButton(box);
  SpeedButtonExel->setObjectName("SpeedButtonExel");
  SpeedButtonExel->setText("XL");
  SpeedButtonExel->setToolTip("Save Time Series");
  form->addWidget(Label2, 0, 0);
  form->addWidget(SpinEdit1, 0, 1);
  form->addWidget(BitBtn1, 0, 2);
  form->addWidget(CheckBox2, 1, 0, 1, 2);
  form->addWidget(BitBtn9, 1, 2);
  form->addWidget(Label1, 2, 0);
  form->addWidget(NumInp1, 2, 1);
  form->addWidget(BitBtn3, 2, 2);
  form->addWidget(Label5, 3, 0);
  form->addWidget(SpinEdit2, 3, 1);
  form->addWidget(Label8, 3, 2);
  form->addWidget(SpeedButtonExel, 4, 2);
  static_cast<QGridLayout*>(page->layout())->addWidget(box, 0, 1);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  // Connected after setRange and setValue on purpose: both can emit valueChanged, and PaintBox2 is
  // not created until BuildDetails runs. A repaint is enough because the width is read while
  // painting, whereas a new 'Interval' reaches Test.K only in ComputeProfile.
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { PaintBox2->update(); });
  connect(SpeedButtonExel, &QToolButton::clicked, this, [this] { SpeedButtonExelClick(); });
}

void RUR_S8::BuildDetails(QWidget* page) {
  auto* details = new QWidget(page);
  auto* row = new QHBoxLayout(details);
  row->setContentsMargins(0, 0, 0, 0);
  auto* left = new QVBoxLayout;
  Label3 = NewNamedLabel(details, "Label3", "Details");
  ListBox1 = new QListWidget(details);
  ListBox1->setObjectName("ListBox1");
  left->addWidget(Label3);
  left->addWidget(ListBox1);
  auto* right = new QVBoxLayout;
  auto* head = new QHBoxLayout;
  Label4 = NewNamedLabel(details, "Label4", "Stock Chart");
  SpeedButton1 = new QToolButton(details);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("<");
  head->addWidget(Label4, 1);
  head->addWidget(SpeedButton1);
  PaintBox2 = NewPaintBox(details, "PaintBox2");
  PaintBox2->setMinimumSize(200, 140);
  PaintBox2->setMouseTracking(false);
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox2Paint(canvas);
  };
  right->addLayout(head);
  right->addWidget(PaintBox2, 1);
  row->addLayout(left, 1);
  row->addLayout(right, 1);
  static_cast<QGridLayout*>(page->layout())->addWidget(details, 3, 0, 1, 2);
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

// Puts the window back to its starting state, finds the event and computes the first profile. The
// interval setting is read first because ComputeProfile takes K from SpinEdit1.
void RUR_S8::FormShow() {
  ReadIntervalSetting();
  Test.Entry = pendrel::kNoOffset;
  Test.Exit = pendrel::kNoOffset;
  BandStart = -1000;
  Test.ResetIntervalToHistory();
  SelectedSlot = -1;
  // The mark follows the same question that CurveAnswers() puts to the test, so "!" stands for an
  // event whose curve takes a drag and "C" for one whose curve does not.
  if (Test.Instantaneous()) {
    Label8->setText("!");
    Label8->setStyleSheet("color: white; background: red");
  } else {
    Label8->setText("C");
    Label8->setStyleSheet("color: yellow; background: blue");
  }
  // The search reports progress and may let the event loop run, so it is done in the busy state,
  // in which handlers such as BitBtn1Click and BitBtn2Click return at once.
  BeginWork();
  pendrel::TProgramTableProgress progress;
  Test.FindEvent(&progress);
  // The busy state has to end here: ComputeProfile returns immediately while Busy() holds, and the
  // window would open without a profile.
  EndWork();
  ComputeProfile();
  // With both counts at zero Timer1Timer keeps 'Profit' disabled until a listing of trades has
  // produced a rise or a fall.
  Test.Rises = 0;
  Test.Falls = 0;
}

// Starts one computation with the settings now in the controls. A call made while other work is
// running is dropped, not queued.
void RUR_S8::ComputeProfile() {
  if (Busy()) return;
  BeginWork();
  // K is fixed for the whole run at this point. OffsetRange() reports it and the painter and
  // exports loop over -K..K, so it must describe the profile held in Test and not the spin box's
  // latest value.
  Test.K = SpinEdit1->value();
  Test.Smoothed = CheckBox2->isChecked();
  ComputeWithProgress([this](const pendrel::TOffsetProgress& step) { Test.ComputeProfile(step); });
}

void RUR_S8::RepaintAll() {
  PaintBox1->update();
  PaintBox2->update();
  PaintBox3->update();
}

void RUR_S8::BitBtn1Click() {
  if (Busy()) return;
  ComputeProfile();
  // Clearing the entry is enough to remove the arrow from the curve and to turn PaintBox2 back to
  // the price chart, as both painters test it. An entry chosen under a larger K could also lie
  // outside the new range.
  Test.Entry = pendrel::kNoOffset;
  PaintBox1->update();
  PaintBox2->update();
}

void RUR_S8::CheckBox2Click() {
  PaintBox1->update();
}

void RUR_S8::PaintBox1Paint(pendrel::platform::TCanvas& canvas) {
  pendrel::PaintAstroProfile(canvas, BoxRect(*PaintBox1), Test, Points);
}

QString RUR_S8::OffsetText(std::int32_t k) const {
  // Negative offsets carry their sign and positive ones have no plus: -3 gives "dT=-3" and 4 gives
  // "dT=4".
  return "dT=" + QString::number(k);
}

void RUR_S8::ChooseEntry(std::int32_t k) {
  Test.Entry = k;
  // The previous exit is dropped together with the old entry; otherwise the next repaint would
  // draw an arrow from the new entry to an exit that belongs to the earlier drag.
  Test.Exit = pendrel::kNoOffset;
}

void RUR_S8::ListTradesTo(std::int32_t k) {
  // The list is emptied before the trades are rebuilt. Clearing can emit currentRowChanged, and
  // ListBox1Click then sees row -1 and returns.
  ListBox1->clear();
  Test.ListTrades(k);
  // Rows are added in the order of TradeLines, and ListBox1Click uses the row as an index into
  // Trades. The two vectors must therefore stay parallel, and the list must not be sorted or
  // filtered on its own.
  for (const std::string& line : Test.TradeLines) ListBox1->addItem(ToQt(line));
  PaintBox1->update();
  PaintBox2->update();
}

void RUR_S8::ListBox1Click() {
  const int row = ListBox1->currentRow();
  // There may be no current row, as after the list is cleared, and a row beyond Trades has no
  // occurrence. In both cases the earlier selection stays in place.
  if (row < 0 || static_cast<std::size_t>(row) >= Test.Trades.size()) return;
  SelectedMoment = Test.Trades[static_cast<std::size_t>(row)].Occurrence;
  SelectedSlot = Test.Table().BarOfTime(SelectedMoment);
  // While an entry is set PaintBox2 shows the distribution, so the picked occurrence becomes
  // visible only once SpeedButton1Click or a recalculation has cleared the entry.
  PaintBox2->update();
}

void RUR_S8::PaintBox2Paint(pendrel::platform::TCanvas& canvas) {
  pendrel::PaintAstroLowerBox(canvas, BoxRect(*PaintBox2), Test, SelectedSlot, SelectedMoment,
                              SpinEdit2->value(), isVisible());
}

void RUR_S8::SpeedButton1Click() {
  // The listed trades are kept, so after switching to the price chart the user can still pick a
  // row and see its surroundings.
  Test.Entry = pendrel::kNoOffset;
  PaintBox2->update();
}

void RUR_S8::PaintStrip(pendrel::platform::TCanvas& canvas) {
  pendrel::PaintTestingStrip(canvas, BoxRect(*PaintBox3), Test);
}

void RUR_S8::SetIntervalFromStrip(std::int32_t x1, std::int32_t x2, std::int32_t width) {
  Test.SetIntervalFromStrip(x1, x2, width);
}

void RUR_S8::BitBtn2Click() {
  if (Busy()) return;
  // Only the interval and its strip change here. The curve keeps the values of the last run until
  // ComputeProfile is started again.
  Test.ResetIntervalToTable();
  PaintBox3->update();
}

void RUR_S8::BitBtn3Click() {
  // Tested again although Timer1Timer disables the button, because the button's state is refreshed
  // by polling and can lag behind the test's.
  if (!Test.Instantaneous() || Busy()) return;
  auto* info = new RUR_S34A;
  info->setFont(font());
  info->SetTable(&Test.Table());
  // The font goes over with the text: the event's name may be written in glyphs of that font and
  // would show as ordinary letters in another one.
  info->Panel1Caption->setFont(Panel2->font());
  info->Panel1Caption->setText(Panel2->text());
  // The range is set before the loop below writes Profile(k), so the receiving window knows -K..K
  // when the values arrive.
  info->SetOffsetRange(Test.K);
  info->SetTestedInterval(Test.Interval.Start, Test.Interval.End);
  info->Panel3->hide();
  // Missing moments are left out, so Tester.Points can be shorter than Test.Moments and its
  // indexes do not match those of Moments.
  for (const double m : Test.Moments)
    if (!pendrel::IsMissing(m)) info->Tester.Points.emplace_back(m);
  for (std::int32_t k = -Test.K; k <= Test.K; ++k) info->Profile(k) = Test.Profile[k];
  // The drag's start becomes the buying offset and its end the selling offset: a drag from -2 to 3
  // hands over -2 and 3.
  info->Tester.BuyOffset = Test.Entry;
  info->Tester.SellOffset = Test.Exit;
  EventsInformation = info;
  info->show();
}

void RUR_S8::BitBtn9Click() {
  pendrel::ShowPricePointsDialog(true);
}

void RUR_S8::SpeedButtonExelClick() {
  pendrel::TTimeSeriesExport series;
  series.mode = 0;
  // Exports 2K+1 pairs in rising order of offset; K = 10 gives 21 pairs, from -10 to 10.
  for (std::int32_t k = -Test.K; k <= Test.K; ++k) series.pairs.emplace_back(k, Test.Profile[k]);
  pendrel::ShowSaveTimeSeries(std::move(series));
}

void RUR_S8::Timer1Timer() {
  // Uses the same test as PaintAstroLowerBox, so the caption agrees with what the box below it
  // draws. The two conditions have to be changed together.
  Label4->setText(Test.Entry == pendrel::kNoOffset ? "Stock chart" : "Price change distribution");
  BitBtn3->setEnabled(Test.Instantaneous() && Test.Rises + Test.Falls > 0 && !Busy());
}

namespace pendrel {

bool PaintAstroProfile(platform::TCanvas& canvas, const TRect& box, const TAstroEventTest& test,
                       TOffsetArray<QPoint>& points) {
  const std::int32_t k_max = test.K;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  // The starting bounds are inverted and far outside ordinary values, so the first offset replaces
  // both.
  double lo = 1e16, hi = -1e16;
  for (std::int32_t k = -k_max; k <= k_max; ++k) {
    lo = std::min(lo, test.Profile[k]);
    hi = std::max(hi, test.Profile[k]);
  }
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  // A flat profile has no span to scale by, so the function stops before any mapping is done.
  // Points is not written on this path and keeps what an earlier paint left in it.
  if (lo == hi) {
    canvas.brush.color = platform::clSilver;
    canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
    DrawTextFitted(canvas, box, 24, "Not enough Info", 0);
    return false;
  }
  // The value axis takes the columns from 1 to 20 percent and the curve those from 20 to 97. The
  // 15 percent below the plot leave room for the offset labels.
  const TRect plot = Part(box, 20, 3, 97, 85);
  const TRect scale = Part(box, 1, 3, 20, 85);
  DrawValueAxis(canvas, scale, 1, lo, hi, Program().Effic_Test_Value_Kind1 == 1 ? "$" : "%");
  auto x_of = [&](std::int32_t k) { return ValueToPixel(plot.Left, plot.Right, -k_max, k_max, k); };
  // Bottom and top are given in this order because screen y grows downwards: lo lands on
  // plot.Bottom and hi on plot.Top.
  auto y_of = [&](double v) { return ValueToPixel(plot.Bottom, plot.Top, lo, hi, v); };
  // Points is indexed by offset, not by position, so points[0] is the centre of the curve. It is
  // filled before the drawing below, which reads its coordinates from here.
  for (std::int32_t k = -k_max; k <= k_max; ++k) points[k] = QPoint(x_of(k), y_of(test.Profile[k]));

  canvas.brush.style = platform::BrushStyle::Clear;
  // Each cross is 10 pixels wide and there are 2K+1 of them, which makes 53 at K = 26. From K = 27
  // on the curve is drawn without them.
  if (k_max < 27) {
    canvas.pen = platform::TPen{platform::clTeal, 1};
    for (std::int32_t k = -k_max; k <= k_max; ++k) {
      const QPoint p = points[k];
      canvas.MoveTo(p.x() - 5, p.y() - 5);
      canvas.LineTo(p.x() + 5, p.y() + 5);
      canvas.MoveTo(p.x() - 5, p.y() + 5);
      canvas.LineTo(p.x() + 5, p.y() - 5);
    }
  }
  std::int32_t labels_top = plot.Bottom;
  // The product is zero or negative exactly when zero lies within the values. With lo = -0.4 and
  // hi = 1.2 the zero line is drawn and the offset labels hang from it; with lo = 0.3 they stay at
  // the plot's bottom.
  if (lo * hi <= 0) {
    labels_top = y_of(0);
    canvas.pen = platform::TPen{platform::clBlack, 1};
    canvas.MoveTo(plot.Left, labels_top);
    canvas.LineTo(plot.Right, labels_top);
  }
  canvas.pen = platform::TPen{platform::clBlack, 1, platform::PenStyle::DashDot};
  canvas.MoveTo(points[0].x(), box.Top);
  canvas.LineTo(points[0].x(), box.Bottom);
  canvas.pen = platform::TPen{};
  DrawValueAxisVertical(canvas, TRect{plot.Left, labels_top, plot.Right, box.Bottom}, " ", -k_max,
                        k_max, 0);
  // Stops one short of k_max because each segment reaches to k + 1. A segment between two equal
  // values counts as not rising and is drawn blue.
  for (std::int32_t k = -k_max; k < k_max; ++k) {
    const bool rises = test.Profile[k + 1] > test.Profile[k];
    canvas.pen = platform::TPen{rises ? platform::clRed : platform::clBlue, 2};
    canvas.MoveTo(points[k].x(), points[k].y());
    canvas.LineTo(points[k + 1].x(), points[k + 1].y());
  }
  if (k_max < 14) {
    canvas.pen = platform::TPen{platform::clPurple, 1};
    // The brush was set to Clear further up, so it has to be made solid again for filled dots.
    // They come after the segments in order to cover the joints.
    canvas.brush = platform::TBrush{platform::clYellow, platform::BrushStyle::Solid};
    for (std::int32_t k = -k_max; k <= k_max; ++k) {
      const QPoint p = points[k];
      canvas.Ellipse(p.x() - 5, p.y() - 5, p.x() + 5, p.y() + 5);
    }
  }
  // An offset may be unset or lie outside the current range, and either would index a point that
  // this paint has not filled. An exit of 12, for instance, is refused when K is 10.
  const auto on_curve = [&](std::int32_t k) { return k != kNoOffset && k >= -k_max && k <= k_max; };
  if (on_curve(test.Entry) && on_curve(test.Exit)) {
    canvas.pen = platform::TPen{platform::clPurple, 3};
    DrawArrow(canvas, points[test.Entry].x(), points[test.Entry].y(), points[test.Exit].x(),
              points[test.Exit].y(), 0.25, 12);
  }
  return true;
}

void PaintAstroLowerBox(platform::TCanvas& canvas, const TRect& box, TAstroEventTest& test,
                        std::int32_t selected_slot, double selected_moment, std::int32_t width,
                        bool chart_allowed) {
  // The entry alone selects the view. The selected slot, moment, width and chart_allowed matter
  // only in the price chart branch.
  if (test.Entry != kNoOffset) {
    TMoveCounts counts;
    counts.Rises = test.Rises;
    counts.Falls = test.Falls;
    counts.EntryChosen = true;
    PaintMoveDistributionWithCounts(canvas, box, test.Distribution, counts, false, " down", " up",
                                    false);
    return;
  }
  PaintOccurrenceChart(canvas, box, test.Table(), selected_slot, selected_moment, width,
                       chart_allowed);
}

void PaintTestingStrip(platform::TCanvas& canvas, const TRect& box, const TAstroEventTest& test) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  const TFindDynamic& table = test.Table();
  const double t1 = table.FirstMoment();
  const double tn = table.LastMoment();
  // Without a positive span the moments cannot be mapped to pixels, so the strip stays white. The
  // negated comparison also turns away a NaN at either end, which tn <= t1 would let through.
  if (!(tn > t1)) return;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  DrawTimeScaleLabels(&table.History().TradeTime, canvas, box, {}, false, nullptr, "Arial",
                      table.SeriesZoneHours(), t1, tn);
  // Both ends are mapped over the table's whole span: an interval covering its first half gives a
  // band from box.Left to the middle. It is painted last, 5 pixels high, so it lies over the
  // labels.
  const std::int32_t x1 = ValueToPixel(box.Left, box.Right, t1, tn, test.Interval.Start);
  const std::int32_t x2 = ValueToPixel(box.Left, box.Right, t1, tn, test.Interval.End);
  canvas.brush = platform::TBrush{platform::clLime, platform::BrushStyle::Solid};
  canvas.FillRect(x1, box.Top, x2, box.Top + 5);
}

RUR_S8* OpenAstroEventEfficiencyTest(const TEventDef& event, TFindDynamic& table,
                                     TPrice_Ev_TTime_Set* price_events, const QFont& font) {
  auto* window = new RUR_S8(table);
  // Template, event and price events must be in place before show(), because FormShow runs the
  // search and the first computation with them.
  window->Test.LineTemplate = TradeLineTemplate(table.History());
  window->Test.Event = event;
  window->Test.PriceEvents = price_events;
  window->setFont(font);
  QFont glyphs("QoraFont");
  glyphs.setBold(true);
  // Panel2 has a font of its own, so the event text keeps its glyphs whatever font the caller
  // passes for the window.
  window->Panel2->setFont(glyphs);
  window->Panel2->setText(ToQt(EventDisplayName(event, true, "MAXORB")));
  window->show();
  return window;
}

void RegisterAstroEventEfficiencyTest() {
  ShellEntryPoints().OpenAstroEventEfficiencyTest =
      [](const TEventDef& event, TFindDynamic& table, TPrice_Ev_TTime_Set* price_events,
         const QFont& font) { OpenAstroEventEfficiencyTest(event, table, price_events, font); };
}

}  // namespace pendrel
