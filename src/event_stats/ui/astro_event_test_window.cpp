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

// A point of the curve answers the mouse closer than this, across and down.
constexpr int kPickRadius = 6;

pendrel::TRect Part(const pendrel::TRect& box, int left, int top, int right, int bottom) {
  pendrel::TRect r;
  pendrel::MapRect(pendrel::TRect{0, 0, 100, 100}, pendrel::TRect{left, top, right, bottom}, box,
                   r);
  return r;
}

}  // namespace

RUR_S8::RUR_S8(pendrel::TFindDynamic& table, QWidget* parent)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), Test(table) {
  setObjectName("RUR_S8");
  setWindowTitle("Efficiency Test for Astrological Event");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  TabbedNotebook1 = new QTabWidget(this);
  TabbedNotebook1->setObjectName("TabbedNotebook1");
  auto* page = new QWidget(TabbedNotebook1);
  TabbedNotebook1->addTab(page, "Efficiency Test");
  root->addWidget(TabbedNotebook1);
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(4, 4, 4, 4);
  BuildCurvePage(page);
  BuildControls(page);
  BuildIntervalStrip(page);
  BuildDetails(page);
  grid->addWidget(PaintBox1, 0, 0);
  grid->addWidget(Panel2, 1, 0, 1, 2);
  grid->setRowStretch(0, 3);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  resize(640, 520);
}

RUR_S8::~RUR_S8() = default;

std::string RUR_S8::SettingsFile() {
  return pendrel::ProgramFilePath("") + "EffTest.ini";
}

void RUR_S8::BuildCurvePage(QWidget* page) {
  PaintBox1 = NewPaintBox(page, "PaintBox1");
  PaintBox1->setMinimumSize(300, 200);
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox1Paint(canvas);
  };
  PaintBox1->installEventFilter(this);
  Panel6 = new QFrame(PaintBox1);
  Panel6->setObjectName("Panel6");
  Panel6->setFrameShape(QFrame::Panel);
  auto* inner = new QHBoxLayout(Panel6);
  inner->setContentsMargins(2, 2, 2, 2);
  Image1 = NewLabel(Panel6, "Image1", QString::fromUtf8("\u2195"));
  Label6 = NewLabel(Panel6, "Label6", "****");
  inner->addWidget(Image1);
  inner->addWidget(Label6);
  Panel6->move(4, 4);
  Panel6->hide();
  Panel2 = NewLabel(page, "Panel2", "");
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
  Label2 = NewLabel(box, "Label2", "Interval");
  SpinEdit1 = new QSpinBox(box);
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setRange(1, 30);
  SpinEdit1->setValue(10);
  BitBtn1 = NewButton(box, "BitBtn1", "ReCalculate");
  BitBtn9 = NewButton(box, "BitBtn9", "Price Points");
  CheckBox2 = new QCheckBox("Smoothed", box);
  CheckBox2->setObjectName("CheckBox2");
  Label1 = NewLabel(box, "Label1", "Min %");
  NumInp1 = new TNumInp(box);
  NumInp1->setObjectName("NumInp1");
  NumInp1->SetMin(0);
  NumInp1->SetMax(100);
  NumInp1->SetDecimals(3);
  NumInp1->SetValue(0);
  BitBtn3 = NewButton(box, "BitBtn3", "Profit");
  Label5 = NewLabel(box, "Label5", "Chart's Width");
  SpinEdit2 = new QSpinBox(box);
  SpinEdit2->setObjectName("SpinEdit2");
  SpinEdit2->setRange(2, 50);
  SpinEdit2->setValue(10);
  Label8 = NewLabel(box, "Label8", "D");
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
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { PaintBox2->update(); });
  connect(SpeedButtonExel, &QToolButton::clicked, this, [this] { SpeedButtonExelClick(); });
}

void RUR_S8::BuildIntervalStrip(QWidget* page) {
  auto* strip = new QWidget(page);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  Label7 = NewLabel(strip, "Label7", "Testing Interval");
  PaintBox3 = NewPaintBox(strip, "PaintBox3");
  PaintBox3->setMinimumHeight(40);
  PaintBox3->setCursor(Qt::CrossCursor);
  PaintBox3->setMouseTracking(false);
  PaintBox3->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox3Paint(canvas);
  };
  PaintBox3->installEventFilter(this);
  BitBtn2 = NewButton(strip, "BitBtn2", "All");
  row->addWidget(Label7);
  row->addWidget(PaintBox3, 1);
  row->addWidget(BitBtn2);
  static_cast<QGridLayout*>(page->layout())->addWidget(strip, 2, 0, 1, 2);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void RUR_S8::BuildDetails(QWidget* page) {
  auto* details = new QWidget(page);
  auto* row = new QHBoxLayout(details);
  row->setContentsMargins(0, 0, 0, 0);
  auto* left = new QVBoxLayout;
  Label3 = NewLabel(details, "Label3", "Details");
  ListBox1 = new QListWidget(details);
  ListBox1->setObjectName("ListBox1");
  left->addWidget(Label3);
  left->addWidget(ListBox1);
  auto* right = new QVBoxLayout;
  auto* head = new QHBoxLayout;
  Label4 = NewLabel(details, "Label4", "Stock Chart");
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

void RUR_S8::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  if (!shown_once_) {
    shown_once_ = true;
    FormShow();
  }
}

void RUR_S8::ReadSettings() {
  SpinEdit1->setMaximum(pendrel::kMaxEfficiencyInterval);
  // A missing file or key keeps the interval the window has.
  const pendrel::TSpecIniFile ini(SettingsFile());
  const std::int32_t k = ini.ReadInteger("OPTIONS", "EffTest", SpinEdit1->value());
  SpinEdit1->setValue(std::clamp(k, 1, pendrel::kMaxEfficiencyInterval));
}

void RUR_S8::FormShow() {
  ReadSettings();
  Test.Entry = pendrel::kNoOffset;
  Test.Exit = pendrel::kNoOffset;
  BandStart = -1000;
  Test.ResetIntervalToHistory();
  SelectedSlot = -1;
  if (Test.Instantaneous()) {
    Label8->setText("!");
    Label8->setStyleSheet("color: white; background: red");
  } else {
    Label8->setText("C");
    Label8->setStyleSheet("color: yellow; background: blue");
  }
  computing_ = true;
  pendrel::TProgramTableProgress progress;
  Test.FindEvent(&progress);
  computing_ = false;
  ComputeProfile();
  Test.Rises = 0;
  Test.Falls = 0;
}

void RUR_S8::ComputeProfile() {
  if (computing_) return;
  computing_ = true;
  Test.K = SpinEdit1->value();
  Test.Smoothed = CheckBox2->isChecked();
  pendrel::ShowProgress("", "", false);
  Test.ComputeProfile([this](std::int32_t percent) {
    pendrel::SetProgress(static_cast<std::uint8_t>(std::clamp(percent, 0, 100)));
    return !close_after_computing_;
  });
  pendrel::CreateProgressWindow();
  computing_ = false;
  if (close_after_computing_) {
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
  }
}

void RUR_S8::RepaintAll() {
  PaintBox1->update();
  PaintBox2->update();
  PaintBox3->update();
}

void RUR_S8::BitBtn1Click() {
  if (computing_) return;
  ComputeProfile();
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

std::int32_t RUR_S8::PointAtPixel(int x, int y) const {
  for (std::int32_t k = -Test.K; k <= Test.K; ++k) {
    const QPoint& p = Points[k];
    if (std::abs(p.x() - x) < kPickRadius && std::abs(p.y() - y) < kPickRadius) return k;
  }
  return pendrel::kNoOffset;
}

void RUR_S8::PaintBox1MouseMove(int x, int y) {
  if (!Test.Instantaneous()) return;
  const std::int32_t k = PointAtPixel(x, y);
  if (k == pendrel::kNoOffset) {
    PaintBox1->setCursor(Qt::ArrowCursor);
    Panel6->hide();
    return;
  }
  PaintBox1->setCursor(Qt::CrossCursor);
  Panel6->show();
  Label6->setText("dT=" + QString::number(k));
}

void RUR_S8::PaintBox1MouseDown(int x, int y) {
  if (!Test.Instantaneous() || computing_) return;
  const std::int32_t k = PointAtPixel(x, y);
  if (k == pendrel::kNoOffset) return;
  Test.Entry = k;
  Test.Exit = pendrel::kNoOffset;
}

void RUR_S8::PaintBox1MouseUp(int x, int y) {
  // The listing replaces the series and moves a running computation fills.
  if (computing_) return;
  ListBox1->clear();
  Test.ListTrades(PointAtPixel(x, y));
  for (const std::string& line : Test.TradeLines) ListBox1->addItem(ToQt(line));
  PaintBox1->update();
  PaintBox2->update();
}

void RUR_S8::ListBox1Click() {
  const int row = ListBox1->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= Test.Trades.size()) return;
  SelectedMoment = Test.Trades[static_cast<std::size_t>(row)].Occurrence;
  SelectedSlot = Test.Table().BarOfTime(SelectedMoment);
  PaintBox2->update();
}

void RUR_S8::PaintBox2Paint(pendrel::platform::TCanvas& canvas) {
  pendrel::PaintAstroLowerBox(canvas, BoxRect(*PaintBox2), Test, SelectedSlot, SelectedMoment,
                              SpinEdit2->value(), isVisible());
}

void RUR_S8::SpeedButton1Click() {
  Test.Entry = pendrel::kNoOffset;
  PaintBox2->update();
}

void RUR_S8::PaintBox3Paint(pendrel::platform::TCanvas& canvas) {
  pendrel::PaintTestingStrip(canvas, BoxRect(*PaintBox3), Test);
  if (BandStart == -1000) return;
  // The band being drawn is painted over the strip, which the next paint
  // puts back: no inverted drawing is needed to take it away.
  canvas.pen =
      pendrel::platform::TPen{pendrel::platform::clBlack, 1, pendrel::platform::PenStyle::Dot};
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  canvas.Rectangle(std::min(BandStart, BandCurrent), 0, std::max(BandStart, BandCurrent) + 1,
                   PaintBox3->height());
}

void RUR_S8::PaintBox3MouseDown(int x) {
  if (computing_) return;
  BandStart = x;
  BandCurrent = x;
  PaintBox3->update();
}

void RUR_S8::PaintBox3MouseMove(int x) {
  if (BandStart == -1000) return;
  BandCurrent = x;
  PaintBox3->update();
}

void RUR_S8::PaintBox3MouseUp(int x) {
  if (BandStart == -1000) return;
  BandCurrent = x;
  Test.SetIntervalFromStrip(BandStart, BandCurrent, PaintBox3->width());
  BandStart = -1000;
  PaintBox3->update();
}

void RUR_S8::BitBtn2Click() {
  if (computing_) return;
  Test.ResetIntervalToTable();
  PaintBox3->update();
}

void RUR_S8::BitBtn3Click() {
  if (!Test.Instantaneous() || computing_) return;
  auto* info = new RUR_S34A;
  info->setFont(font());
  info->SetTable(&Test.Table());
  info->Panel1Caption->setFont(Panel2->font());
  info->Panel1Caption->setText(Panel2->text());
  info->SetOffsetRange(Test.K);
  info->SetTestedInterval(Test.Interval.Start, Test.Interval.End);
  info->Panel3->hide();
  for (const double m : Test.Moments)
    if (!pendrel::IsMissing(m)) info->Tester.Points.emplace_back(m);
  for (std::int32_t k = -Test.K; k <= Test.K; ++k) info->Profile(k) = Test.Profile[k];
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
  for (std::int32_t k = -Test.K; k <= Test.K; ++k) series.pairs.emplace_back(k, Test.Profile[k]);
  pendrel::ShowSaveTimeSeries(std::move(series));
}

void RUR_S8::Timer1Timer() {
  Label4->setText(Test.Entry == pendrel::kNoOffset ? "Stock chart" : "Price change distribution");
  BitBtn3->setEnabled(Test.Instantaneous() && Test.Rises + Test.Falls > 0 && !computing_);
}

bool RUR_S8::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kDataInvalidMessage) {
    // A close frees the series the computation fills: it ends after its
    // current offset and the window goes once it has returned.
    if (computing_)
      close_after_computing_ = true;
    else
      close();
    return true;
  }
  return TAjustXYForm::UserMessage(message, arg1, arg2);
}

void RUR_S8::closeEvent(QCloseEvent* event) {
  if (computing_) {
    event->ignore();
    return;
  }
  {
    pendrel::TSpecIniFile ini(SettingsFile());
    ini.WriteInteger("OPTIONS", "EffTest", SpinEdit1->value());
  }
  TAjustXYForm::closeEvent(event);
}

bool RUR_S8::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
      type != QEvent::MouseButtonRelease)
    return TAjustXYForm::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint p = mouse->position().toPoint();
  if (watched == PaintBox1) {
    if (type == QEvent::MouseMove)
      PaintBox1MouseMove(p.x(), p.y());
    else if (type == QEvent::MouseButtonPress)
      PaintBox1MouseDown(p.x(), p.y());
    else
      PaintBox1MouseUp(p.x(), p.y());
    return true;
  }
  if (watched == PaintBox3) {
    if (type == QEvent::MouseMove)
      PaintBox3MouseMove(p.x());
    else if (type == QEvent::MouseButtonPress)
      PaintBox3MouseDown(p.x());
    else
      PaintBox3MouseUp(p.x());
    return true;
  }
  return TAjustXYForm::eventFilter(watched, event);
}

namespace pendrel {

bool PaintAstroProfile(platform::TCanvas& canvas, const TRect& box, const TAstroEventTest& test,
                       TOffsetArray<QPoint>& points) {
  const std::int32_t k_max = test.K;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  double lo = 1e16, hi = -1e16;
  for (std::int32_t k = -k_max; k <= k_max; ++k) {
    lo = std::min(lo, test.Profile[k]);
    hi = std::max(hi, test.Profile[k]);
  }
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  if (lo == hi) {
    canvas.brush.color = platform::clSilver;
    canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
    DrawTextFitted(canvas, box, 24, "Not enough Info", 0);
    return false;
  }
  const TRect plot = Part(box, 20, 3, 97, 85);
  const TRect scale = Part(box, 1, 3, 20, 85);
  DrawValueAxis(canvas, scale, 1, lo, hi, Program().Effic_Test_Value_Kind1 == 1 ? "$" : "%");
  auto x_of = [&](std::int32_t k) { return ValueToPixel(plot.Left, plot.Right, -k_max, k_max, k); };
  auto y_of = [&](double v) { return ValueToPixel(plot.Bottom, plot.Top, lo, hi, v); };
  for (std::int32_t k = -k_max; k <= k_max; ++k) points[k] = QPoint(x_of(k), y_of(test.Profile[k]));

  canvas.brush.style = platform::BrushStyle::Clear;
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
  for (std::int32_t k = -k_max; k < k_max; ++k) {
    const bool rises = test.Profile[k + 1] > test.Profile[k];
    canvas.pen = platform::TPen{rises ? platform::clRed : platform::clBlue, 2};
    canvas.MoveTo(points[k].x(), points[k].y());
    canvas.LineTo(points[k + 1].x(), points[k + 1].y());
  }
  if (k_max < 14) {
    canvas.pen = platform::TPen{platform::clPurple, 1};
    canvas.brush = platform::TBrush{platform::clYellow, platform::BrushStyle::Solid};
    for (std::int32_t k = -k_max; k <= k_max; ++k) {
      const QPoint p = points[k];
      canvas.Ellipse(p.x() - 5, p.y() - 5, p.x() + 5, p.y() + 5);
    }
  }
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
  if (!(tn > t1)) return;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  DrawTimeScaleLabels(&table.History().TradeTime, canvas, box, {}, false, nullptr, "Arial",
                      table.SeriesZoneHours(), t1, tn);
  const std::int32_t x1 = ValueToPixel(box.Left, box.Right, t1, tn, test.Interval.Start);
  const std::int32_t x2 = ValueToPixel(box.Left, box.Right, t1, tn, test.Interval.End);
  canvas.brush = platform::TBrush{platform::clLime, platform::BrushStyle::Solid};
  canvas.FillRect(x1, box.Top, x2, box.Top + 5);
}

RUR_S8* OpenAstroEventEfficiencyTest(const TEventDef& event, TFindDynamic& table,
                                     TPrice_Ev_TTime_Set* price_events, const QFont& font) {
  auto* window = new RUR_S8(table);
  window->Test.LineTemplate = TradeLineTemplate(table.History());
  window->Test.Event = event;
  window->Test.PriceEvents = price_events;
  window->setFont(font);
  QFont glyphs("QoraFont");
  glyphs.setBold(true);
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
