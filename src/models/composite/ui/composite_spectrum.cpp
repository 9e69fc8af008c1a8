/*
 * Shows the spectrum of a composite's target as a curve over frequency, with zooming, a period
 * readout and a frequency mark. The window computes nothing itself: its Calculate button and its
 * two marking modes send the owner a message, while CalculateCompositeSpectrum, a free function,
 * fills in the curve and its frequency range. FirstIndex and LastIndex hold the visible part of
 * the curve and are shared by the view buttons, the zoom drag and the painting. Paint also records
 * the plot's edges and the frequencies shown, and the mouse handlers turn pixels into frequencies
 * and indexes with these, so they follow the last painted picture.
 */
#include "models/composite/ui/composite_spectrum.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/composite/target_spectrum.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "shell/lbc_profile.h"

namespace {

using pendrel::platform::TCanvas;

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, bool checkable) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setCheckable(checkable);
  return button;
}

// A band of the box on a 1-to-100 scale across and down.
pendrel::TRect Band(const pendrel::TRect& box, int left, int top, int right, int bottom) {
  pendrel::TRect r;
  pendrel::MapRect(pendrel::TRect{1, 1, 100, 100}, pendrel::TRect{left, top, right, bottom}, box,
                   r);
  return r;
}

}  // namespace

RUR_S22_New_Spectrum::RUR_S22_New_Spectrum(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("RUR_S22_New_Spectrum");
  setWindowTitle("Spectrum");
  auto* layout = new QVBoxLayout(this);
  BuildTopPanel();
  PaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumSize(300, 160);
  // Without tracking, Qt reports moves only while a button is held, and the period readout would
  // not follow a free pointer.
  PaintBox1->setMouseTracking(true);
  PaintBox1->Color = pendrel::platform::clWhite;
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    Paint(canvas, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  PaintBox1->OnMouseDown = [this](auto*, const auto& m) { MousePress(m.X, m.Y); };
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) { MouseMove(m.X, m.Y); };
  PaintBox1->OnMouseUp = [this](auto*, const auto& m) { MouseRelease(m.X, m.Y); };
  BuildBottomPanel();
  // The builders hand over their panels only through these object names; a name changed in one
  // place alone makes findChild return null.
  auto* top = findChild<QWidget*>("Panel1");
  auto* bottom = findChild<QWidget*>("Panel3");
  layout->addWidget(top);
  layout->addWidget(PaintBox1, 1);
  layout->addWidget(bottom);
  resize(420, 300);
}

void RUR_S22_New_Spectrum::BuildTopPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  SpeedButton5 = ToolButton(panel, "SpeedButton5", "|", true);
  SpeedButton6 = ToolButton(panel, "SpeedButton6", "Zoom", true);
  SpeedButton1 = ToolButton(panel, "SpeedButton1", "||", true);
  auto* modes = new QButtonGroup(panel);
  modes->setExclusive(true);
  for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton1}) {
    modes->addButton(b);
    row->addWidget(b);
  }
  // Zoom is the starting mode. MouseRelease never asks for this button: it zooms whenever neither
  // of the other two is checked.
  SpeedButton6->setChecked(true);
  row->addSpacing(8);
  SpeedButton8 = ToolButton(panel, "SpeedButton8", "All", false);
  SpeedButton7 = ToolButton(panel, "SpeedButton7", "-", false);
  SpeedButton9 = ToolButton(panel, "SpeedButton9", "+", false);
  SpeedButton11 = ToolButton(panel, "SpeedButton11", "<", false);
  SpeedButton10 = ToolButton(panel, "SpeedButton10", ">", false);
  const std::pair<QToolButton*, pendrel::TViewStep> steps[] = {
      {SpeedButton8, pendrel::kViewShowAll},
      {SpeedButton7, pendrel::kViewZoomOut},
      {SpeedButton9, pendrel::kViewZoomIn},
      {SpeedButton11, pendrel::kViewShiftEarlier},
      {SpeedButton10, pendrel::kViewShiftLater}};
  for (const auto& [button, step] : steps) {
    row->addWidget(button);
    // The step is copied into the handler because the array it comes from is gone when this
    // function returns.
    connect(button, &QToolButton::clicked, this, [this, s = step] { ViewStep(s); });
  }
  row->addStretch();
}

void RUR_S22_New_Spectrum::BuildBottomPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel3");
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  const auto days = [&](const char* name, const char* caption, double value) {
    row->addWidget(new QLabel(caption, panel));
    auto* input = new TNumInp(panel);
    input->setObjectName(name);
    input->SetDecimals(2);
    input->SetMin(1);
    input->SetMax(100000);
    input->SetValue(value);
    row->addWidget(input);
    row->addWidget(new QLabel("d", panel));
    return input;
  };
  NumInp1 = days("NumInp1", "Min=", 30);
  NumInp2 = days("NumInp2", "Max=", 50);
  LongEditMask1 = new TLongEditMask(panel);
  LongEditMask1->setObjectName("LongEditMask1");
  LongEditMask1->SetMinValue(10);
  LongEditMask1->SetMaxValue(10000);
  LongEditMask1->SetValue(300);
  row->addWidget(LongEditMask1);
  Label3 = new QLabel("Quality=", panel);
  Label3->setObjectName("Label3");
  row->addWidget(Label3);
  Panel2 = new QLabel(panel);
  Panel2->setObjectName("Panel2");
  Panel2->setMinimumWidth(100);
  row->addWidget(Panel2, 1);
  BitBtn1 = new QPushButton("Calculate", panel);
  BitBtn1->setObjectName("BitBtn1");
  row->addWidget(BitBtn1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { SendToOwner(0); });
}

// The code tells the owner what happened: 0 asks for a calculation, 1 and 2 report a frequency
// marked in the "|" and "||" modes. Without an owner nothing is sent.
void RUR_S22_New_Spectrum::SendToOwner(std::intptr_t what) {
  if (Owner) pendrel::platform::SendUserMessage(Owner.data(), kCompositeSpectrumMessage, what, 0);
}

// Point 0 lies at FirstFrequency and the last point at LastFrequency, evenly spaced between. With
// 101 points from 0.02 to 0.04, index 50 gives 0.03. The lower bound of 0 keeps the end index from
// becoming -1 for an empty curve.
double RUR_S22_New_Spectrum::FrequencyOfIndex(double index) const {
  return pendrel::LinearInterpolate(FirstFrequency, LastFrequency, 0,
                                    std::max(Spectrum.Count() - 1, 0), index);
}

double RUR_S22_New_Spectrum::FrequencyAt(int x) const {
  return pendrel::LinearInterpolate(shown_first_, shown_last_, plot_left_, plot_right_, x);
}

// The nearest point of the visible range, halves going to the even index under the default
// rounding. With points 20 to 60 shown over pixels 100 to 500, x = 205 gives 30.5 and so 30. The
// result is not limited to the curve here; MouseRelease does that.
std::int32_t RUR_S22_New_Spectrum::IndexAt(int x) const {
  const double index =
      pendrel::LinearInterpolate(FirstIndex, LastIndex, plot_left_, plot_right_, x);
  return static_cast<std::int32_t>(std::nearbyint(index));
}

void RUR_S22_New_Spectrum::ViewStep(pendrel::TViewStep step) {
  if (!HasData()) return;
  if (pendrel::StepViewRange(step, FirstIndex, LastIndex, 0, Spectrum.Count() - 1, 5))
    PaintBox1->update();
}

void RUR_S22_New_Spectrum::Paint(TCanvas& canvas, const pendrel::TRect& box) {
  const pendrel::TRect plot = Band(box, 15, 5, 98, 70);
  // Stored before the data check, so the mouse handlers have the plot's edges even while there is
  // no curve.
  plot_left_ = plot.Left;
  plot_right_ = plot.Right;
  if (!HasData()) return;
  canvas.brush.color = pendrel::platform::clWhite;
  canvas.brush.style = pendrel::platform::BrushStyle::Solid;
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);

  const std::int32_t last = std::min(LastIndex, Spectrum.Count() - 1);
  canvas.pen.color = pendrel::platform::clRed;
  canvas.pen.width = 2;
  Spectrum.DrawCurveRange(canvas, plot, FirstIndex, last);
  canvas.pen.width = 1;
  canvas.pen.color = pendrel::platform::clBlack;

  // Kept for FrequencyAt, which must use the same range as the axis drawn here.
  shown_first_ = FrequencyOfIndex(FirstIndex);
  shown_last_ = FrequencyOfIndex(LastIndex);
  pendrel::DrawValueAxisVertical(canvas, Band(box, 15, 70, 98, 100), "", shown_first_, shown_last_,
                                 0);
  double low = 0, high = 0;
  // Only the visible points count, so the amplitude axis changes its limits with the zoom.
  Spectrum.MinMaxInRange(low, high, pendrel::kMissing, FirstIndex, last);
  pendrel::DrawValueAxis(canvas, Band(box, 1, 5, 15, 70), 1, low, high, "");

  // Ordered first, so the test holds whichever way the frequencies run. A mark exactly on an edge
  // of the view is not drawn.
  const double lo = std::min(shown_first_, shown_last_), hi = std::max(shown_first_, shown_last_);
  if (MarkedFrequency > lo && MarkedFrequency < hi) {
    const int x =
        pendrel::ValueToPixel(plot.Left, plot.Right, shown_first_, shown_last_, MarkedFrequency);
    canvas.pen.color = pendrel::platform::clTeal;
    canvas.MoveTo(x, plot.Top);
    canvas.LineTo(x, plot.Bottom);
    canvas.pen.color = pendrel::platform::clBlack;
  }
  if (drag_start_.x() != kSpectrumNoDrag) {
    // The rubber band, drawn so that a second drawing would take it away.
    canvas.pen.mode = pendrel::platform::PenMode::Xor;
    // Xor with white inverts what lies below, so the band shows on the white ground and on the
    // curve alike.
    canvas.pen.color = pendrel::platform::clWhite;
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    // Normalized because the drag may run left or upwards. QRect's right and bottom are inclusive,
    // hence the added 1 below.
    const QRect band = QRect(drag_start_, drag_now_).normalized();
    canvas.Rectangle(band.left(), band.top(), band.right() + 1, band.bottom() + 1);
    canvas.pen.mode = pendrel::platform::PenMode::Copy;
    canvas.brush.style = pendrel::platform::BrushStyle::Solid;
  }
}

void RUR_S22_New_Spectrum::MousePress(int x, int y) {
  if (!HasData()) return;
  // A drag starts in the marking modes too; there the release ignores its extent and only marks.
  drag_start_ = drag_now_ = QPoint(x, y);
}

void RUR_S22_New_Spectrum::MouseMove(int x, int y) {
  const double frequency = FrequencyAt(x);
  // The readout is a period, the reciprocal of the frequency: 0.025 reads as 40 days. The test
  // avoids dividing by zero.
  if (frequency != 0 && std::isfinite(frequency))
    Panel2->setText(pendrel::platform::ToQt(pendrel::FloatToFixed(10, 5, 1 / frequency) + " days"));
  if (drag_start_.x() != kSpectrumNoDrag) {
    drag_now_ = QPoint(x, y);
    PaintBox1->update();
  }
}

void RUR_S22_New_Spectrum::MouseRelease(int x, int y) {
  if (!HasData()) {
    drag_start_ = QPoint(kSpectrumNoDrag, 0);
    return;
  }
  drag_now_ = QPoint(x, y);
  if (SpeedButton5->isChecked() || SpeedButton1->isChecked()) {
    // Set before the message goes out, so the owner can read the new mark while handling it.
    MarkedFrequency = FrequencyAt(x);
    SendToOwner(SpeedButton5->isChecked() ? 1 : 2);
  } else if (drag_start_.x() != kSpectrumNoDrag) {
    // With points 0 to 100 shown over pixels 100 to 500, a drag from x = 300 to 200 gives 50 and
    // 25, swapped to a view of 25 to 50.
    std::int32_t a = IndexAt(drag_start_.x()), b = IndexAt(x);
    if (a > b) std::swap(a, b);
    a = std::max(a, 0);
    b = std::min(b, Spectrum.Count() - 1);
    // The new view must hold at least three points, so a plain click or a tiny drag leaves the
    // view alone.
    if (b - a > 1) {
      FirstIndex = a;
      LastIndex = b;
    }
  }
  drag_start_ = QPoint(kSpectrumNoDrag, 0);
  PaintBox1->update();
}

namespace pendrel {

RUR_S22_New_Spectrum* ShowCompositeSpectrum(QPointer<RUR_S22_New_Spectrum>& kept, TForm& owner,
                                            TFindDynamic* table, const TPredictorProfile* profile) {
  // The pointer clears itself when the window is destroyed, for instance along with its parent,
  // the owner; the next call then makes a new one.
  if (kept == nullptr) {
    kept = new RUR_S22_New_Spectrum(&owner);
    kept->setFont(owner.font());
    kept->Owner = &owner;
  }
  // Refreshed on every call, as the window may outlive an earlier table or profile. Showing the
  // window does not calculate, so any previous curve stays.
  kept->Table = table;
  kept->Profile = profile;
  kept->show();
  kept->raise();
  return kept.data();
}

void CalculateCompositeSpectrum(RUR_S22_New_Spectrum& window, const TDArray* target) {
  const TFindDynamic* table = window.Table;
  const TPredictorProfile* profile = window.Profile;
  // Two bars are the least that give a bar spacing; the step below divides by the bar count less
  // one.
  if (target == nullptr || table == nullptr || profile == nullptr || IsMissing(profile->Lbc()) ||
      table->BarCount() < 2) {
    platform::MessageBox("Calculate the composite first: its target gives the spectrum.", "",
                         platform::MsgButtons::Ok);
    return;
  }
  // The mean bar spacing in calendar days, gaps included; moments are in centuries. 101 bars
  // spanning 140 days give 1.4.
  const double step_days =
      (table->LastMoment() - table->FirstMoment()) / DayInCenturies / (table->BarCount() - 1);
  const std::int32_t lbc_point = table->BarOfTimeClamped(profile->Lbc());
  std::string error;
  const auto spectrum =
      TargetSpectrum(*target, 1, lbc_point, step_days, window.NumInp1->Value(),
                     window.NumInp2->Value(), window.LongEditMask1->Value(), error);
  // Leaving before Clear keeps the previous curve and view when the calculation fails.
  if (!spectrum) {
    platform::MessageBox(error, "", platform::MsgButtons::Ok);
    return;
  }
  window.Spectrum.Clear();
  for (double a : spectrum->Amplitude) window.Spectrum.Add(a);
  // Frequencies grow to the right: the first point is the longest period.
  window.FirstFrequency = spectrum->FirstFrequency;
  window.LastFrequency = spectrum->LastFrequency;
  // The view returns to the whole curve, since the old indexes may not exist in the new one. The
  // mark needs no reset: it is held as a frequency, not an index.
  window.FirstIndex = 0;
  window.LastIndex = window.Spectrum.Count() - 1;
  window.Label3->setText("Quality=" + QString::number(spectrum->Samples));
  window.PaintBox1->update();
}

}  // namespace pendrel
