/*
 * Draws how the price moves after it meets a line given by a formula, as an average path and, on
 * request, the single paths. BitBtn1Click reads the controls through Settings, lets
 * FindSupportResistancePaths fill Result from the history of the handed-over table and asks for a
 * repaint; until then the chart has no analysis to show. The paint handler works from Result and
 * ResultHorizon, not from the input fields, so edits made after a calculation do not disturb the
 * picture. The window releases itself when it is closed or told that its data became invalid.
 */
#include "analysis/ui/tools/support_resistance_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "platform/canvas.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace pendrel {

namespace {

constexpr TRect kPercentFrame{1, 1, 100, 100};

TRect Part(const TRect& box, int left, int top, int right, int bottom) {
  TRect r;
  MapRect(kPercentFrame, TRect{left, top, right, bottom}, box, r);
  return r;
}

}  // namespace

// The adjacent literals join into one string, so a new entry needs its own line end or it runs
// into the next one.
const char kSupportResistanceNotations[] =
    "H - Highest high for covered interval\n"
    "L - Lowest low for covered interval\n"
    "O - Open for covered interval\n"
    "C - Close for covered interval\n"
    "HLC - (High+Low+Close)/3  pivot point for covered interval\n"
    "\n"
    "AH - Average High\n"
    "AL - Average Low\n"
    "AO - Average Open\n"
    "AC - Average Close\n"
    "\n"
    "LAST_BAR_H - High the for last price bar\n"
    "PREV_BAR_H - High for the previous price bar\n"
    "\n"
    "CURR_DAY_H - Highest high for the current day (use for \n"
    "intraday data)\n"
    "PREV_DAY_H - Highest high for the previous day (use for \n"
    "intraday data)\n"
    "\n"
    "CURR_WEEK_H - Highest high for the current week\n"
    "PREV_WEEK_H - Highest high for the previous week\n"
    "\n"
    "CURR_MONTH_H - Highest high for the current month\n"
    "PREV_MONTH_H - Highest high for the previous month\n"
    "\n"
    "Similar notation is used for Low(L), Open(O), Close(C), HLC";

// Paints the single paths first and the thicker average over them, then the scales and last the
// legend, so the average is not hidden under many paths. The legend is composed early, because its
// height decides where the chart begins.
void PaintSupportResistanceChart(platform::TCanvas& canvas, const TRect& box,
                                 const TSupResPaths& paths, bool separate, std::int32_t horizon) {
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  TRect chart = Part(box, 20, 3, 97, 80);
  const auto count = static_cast<std::int32_t>(paths.Paths.size());
  // What was measured, in lines of their own above the chart: the paths
  // fill the chart's width, so no corner of it is sure to stay free.
  canvas.font = platform::TFontSpec{"Arial", 8};
  std::vector<std::pair<std::string, platform::TColor>> legend;
  if (count > 0) {
    const std::string events =
        "Average of " + std::to_string(count) + (count == 1 ? " event" : " events");
    const std::string measure = "close change since event, %";
    const int room = box.Right - box.Left - 4;
    // Joins both texts in one line if they fit, otherwise gives each its own. The room leaves 2
    // pixels free on either side: a box 300 wide offers 296.
    if (canvas.TextWidth(events + ": " + measure) <= room)
      legend.emplace_back(events + ": " + measure, platform::clTeal);
    else
      legend = {{events, platform::clTeal}, {measure, platform::clTeal}};
    if (separate)
      legend.emplace_back(count == 1 ? "single path: red" : "paths: first blue, last red",
                          platform::clRed);
  }
  // Measured with the font set above, so that font has to match the one the legend is drawn in.
  // The sample has a tall letter and one with a descender, to cover the full line height.
  const int line_h = canvas.TextHeight("Ag");
  // Remembers the upper edge before the chart is moved down, since the legend is drawn there at
  // the end.
  const int legend_top = chart.Top;
  // Two legend lines of 14 pixels move the chart down by 2 * 14 + 3 = 31. In a very low box the
  // limit keeps the chart one pixel high instead of letting its top pass its bottom.
  if (!legend.empty())
    chart.Top =
        std::min(chart.Bottom - 1, chart.Top + line_h * static_cast<int>(legend.size()) + 3);
  if (separate)
    for (std::int32_t i = 0; i < count; ++i) {
      // From blue for the first event to red for the last.
      const platform::TColor color =
          count == 1 ? platform::clRed
                     : ColorByValue(platform::clBlue, platform::clRed, 0, count - 1, i);
      canvas.pen = platform::TPen{color, 1};
      paths.Paths[static_cast<std::size_t>(i)]->DrawCurve(canvas, chart);
    }
  canvas.pen = platform::TPen{platform::clTeal, 2};
  paths.Average.DrawCurve(canvas, chart);
  canvas.pen = platform::TPen{platform::clBlack, 1};
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font = platform::TFontSpec{"Arial", 8};
  // Spans 20 to 97 across like the chart, so the bar numbers stand under the curve. With a horizon
  // of 10 the scale runs from 0 to 9, bar 0 being its left end.
  DrawValueAxisVertical(canvas, Part(box, 20, 80, 97, 100), "", 0, horizon - 1, 0);
  // The average's own scale, in per cent of the close at the event, to the
  // left of the chart; the single paths each have their own range.
  double low = 0, high = 0;
  paths.Average.MinMax(low, high);
  // An empty or completely flat average has no range to divide into a scale, so the left strip
  // stays blank.
  if (paths.Average.Count() > 0 && low < high) {
    canvas.font = platform::TFontSpec{"Arial", 8};
    // The strip takes its top from the chart, not from its own percentage, because the legend may
    // have moved the chart down and the scale has to match the curve.
    const TRect scale = Part(box, 1, 3, 20, 80);
    // The path holds closes as multiples of the close at the event, so 1.02 is labelled 2 % and
    // 0.97 is labelled -3 %.
    DrawValueAxis(canvas, TRect{scale.Left, chart.Top, scale.Right, scale.Bottom}, 1,
                  (low - 1) * 100, (high - 1) * 100, "%");
  }
  canvas.font = platform::TFontSpec{"Arial", 8};
  for (std::size_t i = 0; i < legend.size(); ++i) {
    canvas.font.color = legend[i].second;
    canvas.TextOut(box.Left + 2, legend_top + line_h * static_cast<int>(i), legend[i].first);
  }
}

void RegisterSupportResistanceWindow() {
  RegisterWindowClass(TWWPD_Sup_Res::kClassName,
                      [](QWidget* parent) { return new TWWPD_Sup_Res(parent); });
}

}  // namespace pendrel

using namespace pendrel;

TWWPD_Sup_Res::TWWPD_Sup_Res(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WWPD_Sup_Res");
  setWindowTitle("Support/Resistance Line Analyzer");
  resize(780, 520);
  auto* outer = new QHBoxLayout(this);
  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel("Next Trade Event", this));
  // The position of an entry is its meaning: Settings casts the index to TSupResEvent, so the
  // order here has to follow that enumeration.
  ComboBox1 = NewNamedCombo(
      this, "ComboBox1",
      {"Line between (Next day High, Next day Low)", "Line between (Today Close, Next day Open)"});
  ComboBox1->setCurrentIndex(0);
  side->addWidget(ComboBox1);
  side->addWidget(new QLabel("Line Formula", this));
  Edit1 = NewNamedEdit(this, "Edit1");
  Edit1->setText("CURR_WEEK_HLC");
  side->addWidget(Edit1);
  auto* notations = new QGroupBox("Notations", this);
  notations->setObjectName("GroupBox2");
  auto* n = new QVBoxLayout(notations);
  RichEdit1 = new QPlainTextEdit(notations);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setPlainText(ToQt(kSupportResistanceNotations));
  n->addWidget(RichEdit1);
  side->addWidget(notations, 1);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Forecast Horizon", this), 0, 0);
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 5, 1000, 10);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addWidget(new QLabel("Left Margin", this), 1, 0);
  SpinEdit2 = NamedSpin(this, "SpinEdit2", 5, 1000, 10);
  grid->addWidget(SpinEdit2, 1, 1);
  side->addLayout(grid);
  CheckBox1 = NewNamedCheck(this, "CheckBox1", "Separate");
  side->addWidget(CheckBox1);
  BitBtn1 = NewNamedButton(this, "BitBtn1", "Calculate");
  side->addWidget(BitBtn1);
  outer->addLayout(side);
  auto* chart = new QGroupBox("Price Movement after event", this);
  chart->setObjectName("GroupBox1");
  auto* c = new QVBoxLayout(chart);
  PaintBox1 = new TFlickerFreePaintBox(chart);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->Color = platform::clWhite;
  c->addWidget(PaintBox1);
  outer->addWidget(chart, 1);

  // Passes ResultHorizon instead of the spin box's value, so the scale still fits the paths on
  // show while the user types a new horizon.
  PaintBox1->OnPaint = [this](TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    PaintSupportResistanceChart(canvas, TRect{0, 0, box->width(), box->height()}, Result,
                                CheckBox1->isChecked(), ResultHorizon);
  };
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // The single paths are already in Result, so switching them on or off needs no new analysis.
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
}

TWWPD_Sup_Res::~TWWPD_Sup_Res() = default;

// The table is borrowed and not deleted here; BitBtn1Click goes through this pointer to the
// history at each calculation and skips the analysis when it is null.
void TWWPD_Sup_Res::TakeHandOver(const TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  FindDynamic = hand_over.Links.BarTable;
}

// Returning true marks a notification as handled and keeps it from the base class. Invalid data
// ends the window, since FindDynamic can no longer be relied on; new bars leave the last result
// standing until the user calculates again.
bool TWWPD_Sup_Res::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kDataInvalidMessage) {
    Release();
    return true;
  }
  if (message == kNewBarsMessage) return true;
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// The base class decides first whether the close is accepted; a refused one leaves the window
// alive. Released() prevents a second release when the data notification has already asked for
// one.
void TWWPD_Sup_Res::closeEvent(QCloseEvent* event) {
  TQoraFontForm::closeEvent(event);
  if (event->isAccepted() && !Released()) Release();
}

TSupResSettings TWWPD_Sup_Res::Settings() const {
  TSupResSettings s;
  // Qt reports -1 when no entry is selected; that is raised to 0, the first event, so the cast
  // does not get a negative number.
  s.Event = static_cast<TSupResEvent>(std::max(0, ComboBox1->currentIndex()));
  s.Formula = FromQt(Edit1->text());
  s.Horizon = SpinEdit1->value();
  s.LeftMargin = SpinEdit2->value();
  return s;
}

void TWWPD_Sup_Res::BitBtn1Click() {
  // The controls are read once, so the horizon kept for the scale and the one used by the analysis
  // are the same.
  const TSupResSettings settings = Settings();
  ResultHorizon = settings.Horizon;
  if (FindDynamic != nullptr) FindSupportResistancePaths(FindDynamic->History(), settings, Result);
  PaintBox1->update();
}
