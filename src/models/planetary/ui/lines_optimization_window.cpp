/*
 * Runs a two-step modal dialog: waves collected on the first page become turning points, a search
 * over them fills Results, and checked results are cloned into the caller's line list. Dynamic and
 * Target must be set before FormShow, which derives the price range that the painters, the search
 * and the mouse readout share. Row i of the list box stands for Results[i], so the two are rebuilt
 * together. Busy marks a running search; handlers that would change or read the half-built lists
 * test it and return. A timer keeps two of the buttons in step with this state.
 */
#include "models/planetary/ui/lines_optimization_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/progress_windows.h"
#include "models/planetary/ui/lines_module_window.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/temp_array.h"
#include "price/ui/filtered_wave.h"
#include "price/ui/price_chart.h"

namespace platform = pendrel::platform;
using pendrel::TRect;

// Both pages are built before the timer starts, because Timer1Timer uses BitBtn2 and BitBtn4,
// which BuildStep2Page creates. The data pointers are still null here, so nothing that depends on
// the table belongs in the constructor.
RUR_S37Opt::RUR_S37Opt(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("RUR_S37Opt");
  setWindowTitle("Planetary Lines Optimization");
  resize(720, 520);
  auto* root = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  root->addWidget(PageControl1);
  auto* step1 = new QWidget;
  auto* step2 = new QWidget;
  PageControl1->addTab(step1, "Step 1: Create Filtered Wave");
  PageControl1->addTab(step2, "Step 2 : Find the Best Lines");
  BuildStep1Page(step1);
  BuildStep2Page(step2);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
}

RUR_S37Opt::~RUR_S37Opt() = default;

void RUR_S37Opt::BuildStep1Page(QWidget* page) {
  auto* box = new QVBoxLayout(page);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = pendrel::NewNamedButton(page, "BitBtn1", "Add");
  BitBtn3 = pendrel::NewNamedButton(page, "BitBtn3", "Clear");
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn3);
  buttons->addStretch(1);
  box->addLayout(buttons);
  box->addWidget(new QLabel("Price + Filtered Wave Indexs", page));
  PaintBox1 = new pendrel::TLinesChartBox(page);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setCursor(Qt::ArrowCursor);
  PaintBox1->OnPaint = [this](platform::TCanvas& c, const TRect& r) { PaintBox1Paint(c, r); };
  box->addWidget(PaintBox1, 1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void RUR_S37Opt::BuildStep2Page(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* options = new QVBoxLayout;
  BitBtn2 = pendrel::NewNamedButton(page, "BitBtn2", "Optimize");
  // Puts one option on its own row of the options column: label, control and, when given, a unit
  // text. Rows appear in call order.
  const auto labelled = [&](const char* label, QWidget* w, const char* unit = nullptr) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, page));
    row->addWidget(w);
    if (unit != nullptr) row->addWidget(new QLabel(unit, page));
    options->addLayout(row);
  };
  options->addWidget(BitBtn2);
  SpinEdit1 = pendrel::NamedSpin(page, "SpinEdit1", 1, 1000, 5);
  labelled("Max Multiply", SpinEdit1);
  NumInp1 = new TNumInp(page);
  NumInp1->setObjectName("NumInp1");
  NumInp1->SetDatatype(TNumDataType::dtDouble);
  NumInp1->SetDecimals(2);
  NumInp1->SetMin(0);
  NumInp1->SetMax(100);
  // The field holds a percentage between 0 and 100; BitBtn2Click divides it by 100 before the
  // search sees it.
  NumInp1->SetValue(0.1);
  labelled("Error", NumInp1, "%");
  SpinEdit2 = pendrel::NamedSpin(page, "SpinEdit2", 1, 100, 3);
  labelled("Min Touch", SpinEdit2);
  CheckBox1 = pendrel::NewNamedCheck(page, "CheckBox1", "Draw Only Active");
  CheckBox1->setChecked(true);
  CheckBox3 = pendrel::NewNamedCheck(page, "CheckBox3", "Draw Only Selected");
  CheckBox2 = pendrel::NewNamedCheck(page, "CheckBox2", "Mixed Lines");
  CheckBox2->hide();
  Panel3 = new QLabel(page);
  Panel3->setObjectName("Panel3");
  options->addWidget(CheckBox1);
  options->addWidget(CheckBox3);
  options->addWidget(CheckBox2);
  options->addWidget(Panel3);
  options->addWidget(new QLabel("Results", page));
  CheckListBox1 = new TCheckListBox(page);
  CheckListBox1->setObjectName("CheckListBox1");
  CheckListBox1->setFont(QFont(platform::kGlyphFontName, 8));
  options->addWidget(CheckListBox1, 1);
  BitBtn4 = pendrel::NewNamedButton(page, "BitBtn4", "Add Checked");
  options->addWidget(BitBtn4);
  // The options column spans both grid rows, so the chart and the readout below it share the
  // second column; the stretch factors give spare space to the chart.
  grid->addLayout(options, 0, 0, 2, 1);
  PaintBox2 = new pendrel::TLinesChartBox(page);
  PaintBox2->setObjectName("PaintBox2");
  PaintBox2->OnPaint = [this](platform::TCanvas& c, const TRect& r) { PaintBox2Paint(c, r); };
  PaintBox2->OnMouseMove = [this](Qt::MouseButton, int x, int y) { PaintBox2MouseMove(x, y); };
  StaticText1 = new QLabel("....", page);
  StaticText1->setObjectName("StaticText1");
  grid->addWidget(PaintBox2, 0, 1);
  grid->addWidget(StaticText1, 1, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(0, 1);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  // These two boxes only change what is drawn, so a repaint is enough and the search need not run
  // again.
  for (QCheckBox* c : {CheckBox1, CheckBox3})
    connect(c, &QCheckBox::clicked, this, [this] { PaintBox2->update(); });
  connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { PaintBox2->update(); });
  // Ticking an item arrives as itemChanged, which is how a newly checked line reaches the chart.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { PaintBox2->update(); });
}

// A plain method, not a Qt event handler: the caller has to invoke it once Dynamic is set. It
// scans the closes of bars 1 to BarCount and skips missing ones, so closes of 10, missing and 14
// give Low 10 and High 14. With no table, or no usable close, both stay 0.
void RUR_S37Opt::FormShow() {
  Low = 0;
  High = 0;
  if (Dynamic == nullptr) return;
  const pendrel::TTime_Set& history = Dynamic->History();
  // Starting from plus and minus infinity makes low greater than high until a real close is seen,
  // so the test after the loop also detects an empty history.
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (std::int32_t i = 1; i <= history.BarCount(); ++i) {
    const double c = history.Bar(i)->Fields[pendrel::kClose];
    if (pendrel::IsMissing(c)) continue;
    low = std::min(low, c);
    high = std::max(high, c);
  }
  if (low <= high) {
    Low = low;
    High = high;
  }
}

// Closing in mid-search would destroy Results and the widgets while BitBtn2Click is still using
// them further up the call stack.
void RUR_S37Opt::closeEvent(QCloseEvent* event) {
  if (Busy) {
    event->ignore();
    return;
  }
  TAjustXYForm::closeEvent(event);
}

// Polls the state every 300 ms instead of being told of changes. BitBtn2 follows Waves alone, so
// during a search it is the Busy test in BitBtn2Click that turns a further click away.
void RUR_S37Opt::Timer1Timer() {
  BitBtn2->setEnabled(!Waves.empty());
  BitBtn4->setEnabled(!Busy);
}

// The dialog fills a temporary array with one slot per bar; the wave is kept only if the dialog
// returns true. Several waves may be added, and a later search takes all of them.
void RUR_S37Opt::BitBtn1Click() {
  if (Dynamic == nullptr || Busy) return;
  pendrel::TTempArray wave(Dynamic->History().BarCount());
  if (pendrel::EditZigzagSettings(font(), pendrel::SharedZigzagSettings(), Dynamic, &wave)) {
    std::vector<double> values;
    // The array counts from 1 and the vector from 0, so the value of bar i ends up at index i - 1.
    // PaintBox1Paint relies on this shift.
    for (std::int32_t i = 1; i <= wave.Count(); ++i) values.push_back(wave[i]);
    Waves.push_back(std::move(values));
  }
  PaintBox1->update();
}

// Only the waves go; Results and the list box keep the lines of the last search.
void RUR_S37Opt::BitBtn3Click() {
  if (Busy) return;
  Waves.clear();
  PaintBox1->update();
}

void RUR_S37Opt::BitBtn2Click() {
  // One search at a time: the loop below serves the event queue.
  if (Busy || Dynamic == nullptr) return;
  // Set before the old results are dropped: PaintBox2Paint returns early while it is true, so a
  // repaint served during the search cannot walk a list that is being filled.
  Busy = true;
  Results.clear();
  CheckListBox1->clear();
  // One set of turning points per wave, in the order of Waves. The sets are moved into the search,
  // so this vector must not be used afterwards.
  std::vector<std::vector<pendrel::WavePoint>> points;
  for (const auto& wave : Waves) points.push_back(pendrel::WaveTurningPoints(*Dynamic, wave));
  pendrel::TLinesOptimizationOptions o;
  o.MaxMultiply = SpinEdit1->value();
  // Turns percent into a fraction: the default 0.1 becomes 0.001.
  o.Error = NumInp1->Value() / 100;
  o.MinTouch = SpinEdit2->value();
  o.PriceLow = Low;
  o.PriceHigh = High;
  pendrel::TLinesOptimization search(*Dynamic, o, std::move(points));
  pendrel::ShowProgress("Optimization", "Calculate ...", true);
  // Returning false asks the search to stop. Progress is the rounded percentage of lines done, so
  // 50 of 200 shows 25. A zero total yields 0 instead of a division by zero, and the clamp keeps
  // the value in range before it is narrowed to eight bits.
  search.Step = [](const pendrel::TLinesOptimizationResult& r) {
    const double percent =
        r.Total == 0 ? 0 : std::nearbyint(100.0 * static_cast<double>(r.Done) / r.Total);
    pendrel::SetProgress(static_cast<std::uint8_t>(std::clamp(percent, 0.0, 100.0)));
    return !pendrel::ProgressAborted();
  };
  const pendrel::TLinesOptimizationResult result = search.Run(Results);
  pendrel::CreateProgressWindow();
  FillResultList();
  // Cleared before the repaint is requested, since the painter draws neither bars nor lines while
  // it is set.
  Busy = false;
  PaintBox2->update();
  Panel3->setText(platform::ToQt(std::to_string(Results.size()) + " from " +
                                 std::to_string(result.Done) + " lines"));
  if (Results.empty()) platform::MessageBox(pendrel::kNoLinesFoundText, "Optimization");
}

// Rebuilds the rows in the order of Results, the pairing that painting and copying depend on.
// Signals are blocked because clearing, adding and setting an icon would each ask for a repaint;
// BitBtn2Click requests a single one afterwards.
void RUR_S37Opt::FillResultList() {
  const QSignalBlocker block(CheckListBox1);
  CheckListBox1->clear();
  for (const auto& line : Results) {
    CheckListBox1->AddItem(line->GetCaption());
    CheckListBox1->item(CheckListBox1->count() - 1)
        ->setIcon(pendrel::LinesKindIcon(pendrel::PointKindIcon(*line)));
  }
}

// The target receives clones, so Results keeps its own lines and the user can go on working with
// them. The loop is bounded by both the row count and the result count, so it never indexes past
// either.
void RUR_S37Opt::BitBtn4Click() {
  if (Busy || Target == nullptr) return;
  for (int i = 0; i < CheckListBox1->count() && i < static_cast<int>(Results.size()); ++i)
    if (CheckListBox1->Checked(i))
      Target->Add(pendrel::CloneWithHitCopies(*Results[static_cast<std::size_t>(i)]));
}

// Time runs from left to right over the table's whole span. In the price mapping Low sits on the
// bottom edge and High on the top edge, hence the swapped box arguments.
void RUR_S37Opt::PaintBox1Paint(platform::TCanvas& canvas, const TRect& box) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  if (Dynamic == nullptr) return;
  const pendrel::TTime_Set& history = Dynamic->History();
  const double t1 = Dynamic->FirstMoment(), t2 = Dynamic->LastMoment();
  pendrel::DrawBarsInTimeRange(history, canvas, box, platform::clBlack, 0, t1, t2, 0);
  canvas.pen = platform::TPen{0x0000FF, 1};
  for (const auto& wave : Waves)
    for (std::int32_t j = 1; j + 1 <= static_cast<std::int32_t>(wave.size()); ++j) {
      const double a = wave[static_cast<std::size_t>(j - 1)], b = wave[static_cast<std::size_t>(j)];
      const pendrel::TSingle_Time_Set* bar_a = history.Bar(j);
      const pendrel::TSingle_Time_Set* bar_b = history.Bar(j + 1);
      if (bar_a == nullptr || bar_b == nullptr || pendrel::IsMissing(a) || pendrel::IsMissing(b) ||
          pendrel::IsMissing(bar_a->Moment) || pendrel::IsMissing(bar_b->Moment))
        continue;
      const int x1 = pendrel::ValueToPixel(box.Left, box.Right, t1, t2, bar_a->Moment);
      const int x2 = pendrel::ValueToPixel(box.Left, box.Right, t1, t2, bar_b->Moment);
      // A segment with an end outside the box is dropped whole, not clipped.
      if (x1 < box.Left || x1 > box.Right || x2 < box.Left || x2 > box.Right) continue;
      canvas.MoveTo(x1, pendrel::ValueToPixel(box.Bottom, box.Top, Low, High, a));
      canvas.LineTo(x2, pendrel::ValueToPixel(box.Bottom, box.Top, Low, High, b));
    }
}

// Draws in layers: bars, then the current row's line in silver, then the checked lines. A line
// that is both current and checked therefore ends up in its checked colour.
void RUR_S37Opt::PaintBox2Paint(platform::TCanvas& canvas, const TRect& box) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  if (Busy || Dynamic == nullptr) return;
  pendrel::DrawBarsInTimeRange(Dynamic->History(), canvas, box, platform::clBlack, 0,
                               Dynamic->FirstMoment(), Dynamic->LastMoment(), 0);
  const bool only_hit = CheckBox1->isChecked();
  const auto draw = [&](pendrel::TPlanetsLine& line, platform::TColor color) {
    pendrel::TLineColors colors{color, color, pendrel::TLineColors::kNotDrawn, -1};
    line.DrawOnOwnRangeByKind(canvas, box, 0, colors, only_hit);
  };
  const int row = CheckListBox1->currentRow();
  // currentRow is -1 when no row is current, so the lower bound matters as much as the upper one.
  if (row >= 0 && row < static_cast<int>(Results.size()))
    draw(*Results[static_cast<std::size_t>(row)], platform::clSilver);
  if (CheckBox3->isChecked()) return;
  for (int i = 0; i < CheckListBox1->count() && i < static_cast<int>(Results.size()); ++i) {
    if (!CheckListBox1->Checked(i)) continue;
    pendrel::TPlanetsLine& line = *Results[static_cast<std::size_t>(i)];
    const pendrel::ObjectSet& kinds = line.HitKinds;
    // The two tests compare whole sets, so the special colours apply only to a line whose kinds
    // are exactly bottoms or exactly tops. A line holding both, or none, keeps this default.
    platform::TColor color = 0x008000;
    if (kinds == pendrel::ObjectSet{pendrel::kHitBottoms}) color = 0xFF0000;
    if (kinds == pendrel::ObjectSet{pendrel::kHitTops}) color = 0x0000FF;
    draw(line, color);
  }
}

// Reverses the painters' mapping, with y = 0 at High and y = height at Low. With Low 10, High 20
// and a height of 200, y = 50 reads as 17.5.
void RUR_S37Opt::PaintBox2MouseMove(int x, int y) {
  if (Dynamic == nullptr) return;
  const double moment = pendrel::LinearInterpolate(Dynamic->FirstMoment(), Dynamic->LastMoment(), 0,
                                                   PaintBox2->width(), x);
  const double price = pendrel::LinearInterpolate(Low, High, PaintBox2->height(), 0, y);
  std::string time, format;
  pendrel::LocalDateTimeText(1, false, time, moment, Dynamic->SeriesZoneHours());
  // The price is printed with the close field's own format, which comes from the history at run
  // time; snprintf cuts longer text to fit the buffer.
  Dynamic->History().FieldFormat(pendrel::kClose, format);
  char text[64];
  std::snprintf(text, sizeof text, format.c_str(), price);
  StaticText1->setText(platform::ToQt(time + "  Price=" + text));
}

namespace pendrel {

// FormShow comes after the two pointers are set, because it reads Dynamic. The window lives on the
// stack and only borrows the table and the list, and Results dies with it; what remains is what
// was cloned into target.
void RunLinesOptimization(const QFont& font, TFindDynamic& dynamic, TLineList& target) {
  RUR_S37Opt window;
  window.setFont(font);
  window.Dynamic = &dynamic;
  window.Target = &target;
  window.FormShow();
  platform::ExecModal(window);
}

}  // namespace pendrel
