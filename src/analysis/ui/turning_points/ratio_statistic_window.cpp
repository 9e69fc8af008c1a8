/*
 * Keeps two growing pools of swing ratios and paints each as a density curve with a value axis
 * below it. The Add methods only append; RepaintPictures then invalidates both boxes, and their
 * OnPaint callbacks run DrawPool on the matching pool. DrawPool works out the trimmed range and
 * the plot band afresh at each paint and leaves them in the members passed by reference. The mouse
 * handlers turn a pixel back into a ratio with those members, so the read-out refers to the last
 * picture drawn.
 */
#include "analysis/ui/turning_points/ratio_statistic_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "analysis/turning_points/turning_point_model.h"
#include "analysis/ui/turning_points/analyzer_overlay.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/picture_paint_box.h"
#include "platform/text_codec_qt.h"

namespace platform = pendrel::platform;
using pendrel::TRect;

namespace {

constexpr platform::TColor kFibColor = platform::clFuchsia;
constexpr platform::TColor kReadOutColor = 0xE1FFFF;  // light yellow

template <class Widget>
Widget* Named(Widget* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// The background is filled only for the Window role: a QLabel does not paint its Window colour by
// itself, while a tinted text colour needs no fill.
void Tint(QWidget* w, QPalette::ColorRole role, platform::TColor color) {
  QPalette p = w->palette();
  p.setColor(role, platform::ToQColor(color));
  w->setPalette(p);
  w->setAutoFillBackground(role == QPalette::Window);
}

}  // namespace

TWW_Zigzag_Stat::TWW_Zigzag_Stat(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WW_Zigzag_Stat");
  setWindowTitle("Ratio Statistic");
  resize(521, 477);
  auto* layout = new QVBoxLayout(this);
  Splitter1 = Named(new QSplitter(Qt::Vertical, this), "Splitter1");
  Splitter1->setStyleSheet("QSplitter::handle { background: #FFFFE1; }");
  Splitter1->addWidget(BuildPriceGroup());
  Splitter1->addWidget(BuildTimeGroup());
  // The two heights add up to the 477 of the window; QSplitter shares out the room it really has
  // in this proportion.
  Splitter1->setSizes({226, 251});
  layout->addWidget(Splitter1);
}

QWidget* TWW_Zigzag_Stat::BuildPriceGroup() {
  GroupBox1 = Named(new QGroupBox("Price Ratio Distribution", this), "GroupBox1");
  auto* v = new QVBoxLayout(GroupBox1);
  auto* bar = new QHBoxLayout;
  Panel2 = Named(new QLabel("....", GroupBox1), "Panel2");
  Tint(Panel2, QPalette::Window, kReadOutColor);
  CheckBox6 = Named(new QCheckBox("Fib", GroupBox1), "CheckBox6");
  CheckBox6->setFont(QFont("Arial", CheckBox6->font().pointSize()));
  Tint(CheckBox6, QPalette::WindowText, kFibColor);
  BitBtn1 = Named(new QPushButton("Clear", GroupBox1), "BitBtn1");
  bar->addWidget(Panel2, 1);
  bar->addWidget(CheckBox6);
  bar->addWidget(BitBtn1);
  v->addLayout(bar);
  PaintBox1 = Named(new pendrel::TPicturePaintBox(GroupBox1), "PaintBox1");
  PaintBox1->Color = platform::clBtnFace;
  // The caption is put together inside the callback, so each paint shows the counts as they are
  // then.
  PaintBox1->OnPaint = [this](platform::TCanvas& canvas, const TRect& rect) {
    DrawPool(canvas, rect, PriceRatios, PriceMin, PriceMax, PricePlotRect,
             "Sample Size=" + std::to_string(PriceRatios.Count()) + " TP, " +
                 std::to_string(ZigzagCount) + " zigzags");
  };
  PaintBox1->OnMouseMove = [this](Qt::MouseButton, int x, int) { PaintBox1MouseMove(x); };
  v->addWidget(PaintBox1, 1);
  // DrawPool reads this one check box for both pools, so a click has to redraw both pictures.
  connect(CheckBox6, &QCheckBox::clicked, this, [this] { RepaintPictures(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  return GroupBox1;
}

QWidget* TWW_Zigzag_Stat::BuildTimeGroup() {
  GroupBox2 = Named(new QGroupBox("Time Ratio Distribution", this), "GroupBox2");
  auto* v = new QVBoxLayout(GroupBox2);
  PaintBox2 = Named(new pendrel::TPicturePaintBox(GroupBox2), "PaintBox2");
  PaintBox2->Color = platform::clBtnFace;
  PaintBox2->OnPaint = [this](platform::TCanvas& canvas, const TRect& rect) {
    DrawPool(canvas, rect, TimeRatios, TimeMin, TimeMax, TimePlotRect,
             "Sample Size=" + std::to_string(TimeRatios.Count()));
  };
  PaintBox2->OnMouseMove = [this](Qt::MouseButton, int x, int) { PaintBox2MouseMove(x); };
  v->addWidget(PaintBox2, 1);
  return GroupBox2;
}

void TWW_Zigzag_Stat::DrawPool(platform::TCanvas& canvas, const TRect& rect,
                               const pendrel::TQoraDoubleList& pool, double& low, double& high,
                               TRect& plot, const std::string& sample) {
  // The minimum is marked missing before anything can return, so after a picture without a curve
  // the mouse handlers stop at their IsMissing test and do not reach a maximum or plot band left
  // from an earlier picture.
  low = pendrel::kMissing;
  double min = 0, max = 0;
  // Both results start at 0, so they fail the test below even if the call leaves them alone.
  pool.MinMaxTrimmed(kKeepPercent, kRemovals, min, max);
  // Too few ratios, or all but the dropped ones equal: nothing at all.
  if (!(min < max)) return;
  low = min;
  high = max;
  canvas.brush = platform::TBrush{platform::clWhite};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  canvas.pen = platform::TPen{platform::clBlack, 1};
  canvas.brush.style = platform::BrushStyle::Clear;
  pendrel::DrawValueAxisVertical(canvas, pendrel::PercentPart(rect, 3, 75, 97, 100), "", low, high,
                                 0);
  // The left and right per cents are those of the axis, 3 and 97, so a value stands at the same x
  // on both.
  plot = pendrel::PercentPart(rect, 3, 3, 97, 70);
  // The sample size has a line of its own above the curve, which fills the
  // plot's width wherever the ratios spread.
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.color = platform::clTeal;
  // Moves the top below the caption but keeps it at least one pixel above the bottom. With a box
  // 200 high and text 14 high, 6 becomes 16; in a box 20 high the bottom is 14, so the top stops
  // at 13.
  plot.Top =
      std::min(std::max(plot.Top, rect.Top + canvas.TextHeight(sample) + 2), plot.Bottom - 1);
  canvas.pen = platform::TPen{platform::clRed, 2};
  pool.DrawSlidingDensity(&canvas, plot, kBins, kSteps, low, high, 1, nullptr);
  canvas.TextOut(rect.Left + 1, rect.Top + 1, sample);
  canvas.pen = platform::TPen{kFibColor, 1};
  if (CheckBox6->isChecked()) {
    // Each standard ratio is tried with both signs, as the range may reach below zero. In a range
    // of -0.5 to 1.2 a ratio of 0.618 is marked at 0.618, and -0.618 is left out.
    for (const int sign : {1, -1}) {
      for (const pendrel::TStandardRatio& slot : pendrel::StandardRatios()) {
        if (slot.Value == pendrel::kNotCollected || !slot.Enabled) continue;
        const double level = sign * slot.Value;
        if (level < low || level > high) continue;
        const std::int32_t x = pendrel::ValueToPixel(plot.Left, plot.Right, low, high, level);
        canvas.MoveTo(x, plot.Bottom);
        canvas.LineTo(x, plot.Top);
      }
    }
  }
  canvas.brush.style = platform::BrushStyle::Solid;
}

void TWW_Zigzag_Stat::ShowStatistic(const QFont& font) {
  setFont(font);
  show();
  raise();
}

// The zigzag count goes up once per call, even for an empty list. AddTimeRatios leaves it alone,
// so a zigzag that hands over both kinds counts once.
void TWW_Zigzag_Stat::AddPriceRatios(const pendrel::TQoraDoubleList& ratios) {
  for (std::int32_t k = 0; k < ratios.Count(); ++k) PriceRatios.Add(ratios.Get(k));
  ++ZigzagCount;
}

void TWW_Zigzag_Stat::AddTimeRatios(const pendrel::TQoraDoubleList& ratios) {
  for (std::int32_t k = 0; k < ratios.Count(); ++k) TimeRatios.Add(ratios.Get(k));
}

void TWW_Zigzag_Stat::RepaintPictures() {
  PaintBox1->Invalidate();
  PaintBox2->Invalidate();
}

// The ranges are not reset here; the repaint does it, as DrawPool marks the minimum missing first.
void TWW_Zigzag_Stat::BitBtn1Click() {
  PriceRatios.Clear();
  TimeRatios.Clear();
  ZigzagCount = 0;
  RepaintPictures();
}

// Inverse of the drawing's scale: with a range of 0.2 to 1.2 on pixels 10 to 210, x = 110 reads
// 0.7000.
void TWW_Zigzag_Stat::PaintBox1MouseMove(int x) {
  if (pendrel::IsMissing(PriceMin)) return;
  // Outside the band the value runs on.
  const double v =
      pendrel::LinearInterpolate(PriceMin, PriceMax, PricePlotRect.Left, PricePlotRect.Right, x);
  Panel2->setText(platform::ToQt("Price Ratio=" + pendrel::StrFormat("%6.4f", v)));
}

// Shares Panel2 with the price picture; the prefix tells which one the value belongs to.
void TWW_Zigzag_Stat::PaintBox2MouseMove(int x) {
  if (pendrel::IsMissing(TimeMin)) return;
  const double v =
      pendrel::LinearInterpolate(TimeMin, TimeMax, TimePlotRect.Left, TimePlotRect.Right, x);
  Panel2->setText(platform::ToQt("Time Ratio=" + pendrel::StrFormat("%6.4f", v)));
}

void TWW_Zigzag_Stat::closeEvent(QCloseEvent* event) {
  // Only hidden: the pools stay with the analyzer.
  event->ignore();
  hide();
}
