/*
 * Lets the user pick an orb-weight curve and previews it against four other kinds.
 * ComputeOrbCurves samples the weights into curves_, and PaintCurves draws those samples without
 * computing any, so a change needs a new computation followed by a repaint. The kind and the
 * coefficient stay in the controls until OK, but the zero-at-orb switch is written to the
 * program-wide settings at once, because the weights depend on it there. For that reason both the
 * Cancel button and ShowAspectStrengthDialog put its old value back.
 */
#include "event_editors/ui/orb_figure_dialog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/orbs/orb_kernels.h"
#include "astro_kernel/chart/orb_settings.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/window_services.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "price/ui/form_parts.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window.h"

namespace {

using pendrel::TRect;
using pendrel::platform::TCanvas;

// This orb, the sample count and the step of a tenth in ComputeOrbCurves belong together: 100
// samples each side at 0.1 degrees reach exactly 10, the range PaintCurves labels.
constexpr double kPreviewOrb = 10;
constexpr int kSamplesEachSide = 100;
constexpr int kSampleCount = 2 * kSamplesEachSide + 1;
constexpr pendrel::platform::TColor kComparisonGrey = 0x808080;
constexpr pendrel::platform::TColor kGridGrey = 0xC0C0C0;

// The part of the client rectangle that a 1..100 scale on its edges maps
// from the given per-cent range.
TRect PartOf(const TRect& client, int left, int top, int right, int bottom) {
  TRect r;
  pendrel::MapRect(TRect{1, 1, 100, 100}, TRect{left, top, right, bottom}, client, r);
  return r;
}

// Decides only whether the controls are enabled; ComputeOrbCurves passes the coefficient to
// OrbWeight for each kind.
bool UsesCoefficient(int kind) {
  return kind == 2 || kind == 4;
}

}  // namespace

namespace pendrel {

// Returns the four lowest kinds other than the chosen one, in rising order: 2 gives 0, 1, 3, 4,
// and 5 is clamped to 4 and gives 0, 1, 2, 3. A negative kind is treated as 0.
std::array<int, 4> OrbComparisonKinds(int kind) {
  std::array<int, 4> kinds{};
  int n = 0;
  // Kind 5 (the constant) is compared with 0-3, like kind 4.
  const int chosen = std::clamp(kind, 0, 4);
  // The test on n keeps the writes inside the array of four.
  for (int k = 0; k < 5 && n < 4; ++k)
    if (k != chosen) kinds[static_cast<std::size_t>(n++)] = k;
  return kinds;
}

}  // namespace pendrel

TDD_OrbisFigure::TDD_OrbisFigure(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("DD_OrbisFigure");
  setWindowTitle("Orb Figure");
  auto* root = new QVBoxLayout(this);
  PaintBox1 = pendrel::Named(new pendrel::TFlickerFreePaintBox(this), "PaintBox1");
  PaintBox1->Color = pendrel::platform::clWhite;
  PaintBox1->setFixedSize(409, 296);
  // The paint box passes its own size, so PaintCurves depends on no widget and can draw on a
  // canvas of another size.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    PaintCurves(canvas, box->width(), box->height());
  };
  root->addWidget(PaintBox1);

  auto* panel = new QGridLayout;
  root->addLayout(panel);
  LabelKind = pendrel::Named(new QLabel("Kind", this), "LabelKind");
  ListBoxKind = pendrel::Named(new QListWidget(this), "ListBoxKind");
  ListBoxKind->addItems({"Triangle", "Synodic Curve", "Normal Distribution Curve",
                         "Synodic Square Curve", "Mexican wavelet", "Const"});
  ListBoxKind->setFixedHeight(6 * 18);
  LabelCoof = pendrel::Named(new QLabel("Sigmoid Coof=", this), "LabelCoof");
  EditCoof = pendrel::Named(new QDoubleSpinBox(this), "EditCoof");
  EditCoof->setDecimals(2);
  EditCoof->setRange(1, 10);
  EditCoof->setSingleStep(0.1);
  BitBtnCoofOk = pendrel::Named(new QPushButton("OK", this), "BitBtnCoofOk");
  CheckBoxZero = pendrel::Named(new QCheckBox("Strength(Orb)=0", this), "CheckBoxZero");
  panel->addWidget(LabelKind, 0, 0);
  panel->addWidget(ListBoxKind, 1, 0, 3, 1);
  panel->addWidget(LabelCoof, 1, 1);
  panel->addWidget(EditCoof, 1, 2);
  panel->addWidget(BitBtnCoofOk, 1, 3);
  panel->addWidget(CheckBoxZero, 2, 1, 1, 3);

  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  BitBtnOk = pendrel::Named(new QPushButton("OK", this), "BitBtnOk");
  BitBtnCancel = pendrel::Named(new QPushButton("Cancel", this), "BitBtnCancel");
  buttons->addStretch();
  buttons->addWidget(BitBtnOk);
  buttons->addWidget(BitBtnCancel);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(300);

  // The settings as they stand; the list shows no row for a kind out of range.
  const pendrel::OrbSettings& orbs = pendrel::Orbs();
  // Has to be read before the check box can change the setting, as Cancel restores this value.
  zero_at_orb_on_entry_ = orbs.OrbFigureForExpEqZero;
  ListBoxKind->setCurrentRow(orbs.OrbFigureKind >= 0 && orbs.OrbFigureKind < pendrel::kOrbCurveKinds
                                 ? orbs.OrbFigureKind
                                 : -1);
  // The spin box limits the value to 1 to 10 and rounds it to two decimals, so OK stores the
  // adjusted number.
  EditCoof->setValue(orbs.OrbFigureExpCoof);
  CheckBoxZero->setChecked(orbs.OrbFigureForExpEqZero);
  // The signals are not connected yet, so setting the controls above has computed nothing; the
  // first picture needs this call.
  ComputeOrbCurves();
  UpdateCoefficientControls();

  // Picking a kind also takes up a coefficient that was typed but not confirmed, because
  // ComputeOrbCurves reads the spin box afresh.
  connect(ListBoxKind, &QListWidget::currentRowChanged, this, [this] {
    ComputeOrbCurves();
    PaintBox1->update();
  });
  connect(BitBtnCoofOk, &QPushButton::clicked, this, [this] { ApplySwitchAndRedraw(); });
  connect(CheckBoxZero, &QCheckBox::clicked, this, [this] { ApplySwitchAndRedraw(); });
  // The row-change handler does not touch the coefficient's controls; they follow the chosen kind
  // at the next tick, at most about 300 ms later.
  connect(Timer1, &QTimer::timeout, this, [this] { UpdateCoefficientControls(); });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    pendrel::OrbSettings& settings = pendrel::Orbs();
    settings.OrbFigureKind = ChosenKind();
    settings.OrbFigureExpCoof = EditCoof->value();
    settings.OrbFigureForExpEqZero = CheckBoxZero->isChecked();
    pendrel::FinishModal(*this, pendrel::platform::mrOk);
  });
  connect(BitBtnCancel, &QPushButton::clicked, this, [this] {
    pendrel::Orbs().OrbFigureForExpEqZero = zero_at_orb_on_entry_;
    pendrel::FinishModal(*this, pendrel::platform::mrCancel);
  });
  Timer1->start();
}

TDD_OrbisFigure::~TDD_OrbisFigure() = default;

// With no row selected currentRow is -1, which becomes kind 0. If the stored kind was out of
// range, OK therefore saves 0 unless the user picks a row.
int TDD_OrbisFigure::ChosenKind() const {
  return std::clamp(ListBoxKind->currentRow(), 0, pendrel::kOrbCurveKinds - 1);
}

void TDD_OrbisFigure::ApplySwitchAndRedraw() {
  // The switch takes effect at once so that the preview, which weighs
  // through the program-wide setting, shows it.
  pendrel::Orbs().OrbFigureForExpEqZero = CheckBoxZero->isChecked();
  ComputeOrbCurves();
  PaintBox1->update();
}

// Sample i + 100 belongs to i / 10 degrees: index 0 is -10, index 100 is the exact aspect and
// index 200 is 10. The lists are cleared first because Add appends, and PaintCurves counts on 201
// samples in each.
void TDD_OrbisFigure::ComputeOrbCurves() {
  for (auto& list : curves_) list.Clear();
  const double a = EditCoof->value();
  const int kind = ChosenKind();
  const std::array<int, 4> others = pendrel::OrbComparisonKinds(kind);
  for (int i = -kSamplesEachSide; i <= kSamplesEachSide; ++i) {
    // The divisor must be a floating-point number; integer division would make steps of whole
    // degrees.
    const double x = i / 10.0;
    curves_[0].Add(pendrel::OrbWeight(kind, kPreviewOrb, 0, a, x));
    for (std::size_t k = 0; k < others.size(); ++k)
      curves_[k + 1].Add(pendrel::OrbWeight(others[k], kPreviewOrb, 0, a, x));
  }
}

void TDD_OrbisFigure::UpdateCoefficientControls() {
  const bool on = UsesCoefficient(ChosenKind());
  LabelCoof->setEnabled(on);
  EditCoof->setEnabled(on);
  CheckBoxZero->setEnabled(on);
}

// Works from back to front: background, axes, curves, caption and degree scale, then the grid
// lines. Each stage sets the pen, brush or font values it changes, so moving a stage can alter the
// look of those after it.
void TDD_OrbisFigure::PaintCurves(TCanvas& canvas, int width, int height) const {
  namespace pf = pendrel::platform;
  const TRect c{0, 0, width, height};
  canvas.brush.color = pf::clWhite;
  canvas.brush.style = pf::BrushStyle::Solid;
  canvas.FillRect(c.Left, c.Top, c.Right, c.Bottom);
  const TRect p = PartOf(c, 5, 12, 95, 65);
  // The plot runs evenly from -10 to 10 degrees, so its middle is degree 0, where the strength
  // axis stands.
  const int middle = (p.Left + p.Right) / 2;

  canvas.pen.color = pf::clBlack;
  canvas.pen.width = 1;
  canvas.pen.style = pf::PenStyle::Solid;
  canvas.MoveTo(p.Left, p.Bottom);
  canvas.LineTo(p.Right, p.Bottom);
  pendrel::DrawArrow(canvas, middle, p.Bottom, middle, c.Top + 1, 0.08, 12);

  canvas.font.color = pf::clRed;
  canvas.font.bold = true;
  pendrel::DrawValueAxis(canvas, TRect{middle - 1, p.Top, middle + 50, p.Bottom}, 0, 0, 1.00001,
                         "");
  canvas.font.bold = false;

  // The curves run from -10 to 10 degrees across the plot, strengths 0 to 1
  // upward; the wavelet's dip below 0 falls under the base line.
  const int last = kSampleCount - 1;
  // The chosen curve comes first and three pixels wide, so the one-pixel grey curves drawn over it
  // cannot hide it.
  canvas.pen.width = 3;
  curves_[0].DrawSignedCurve(canvas, p, pf::clBlue, pf::clRed, 0, 1, 0, last);
  canvas.pen.width = 1;
  for (std::size_t k = 1; k < curves_.size(); ++k)
    curves_[k].DrawSignedCurve(canvas, p, kComparisonGrey, kComparisonGrey, 0, 1, 0, last);

  canvas.brush.style = pf::BrushStyle::Clear;
  canvas.font.name = "Arial";
  canvas.font.size = 11;
  canvas.font.color = pf::clBlue;
  canvas.TextOut(middle + 4, c.Top + 3, "Aspect's Strength");

  canvas.pen.color = pf::clBlack;
  canvas.pen.width = 1;
  // Uses the same 5 to 95 per cent across as the plot, which keeps the degree labels under their
  // places on the curves.
  pendrel::DrawValueAxisVertical(canvas, PartOf(c, 5, 65, 95, 98), "\xB0", -kPreviewOrb,
                                 kPreviewOrb, 0);

  canvas.pen.color = kGridGrey;
  canvas.pen.style = pf::PenStyle::DashDot;
  for (int degree = -10; degree <= 10; ++degree) {
    const int x = pendrel::ValueToPixel(p.Left, p.Right, -kPreviewOrb, kPreviewOrb, degree);
    canvas.MoveTo(x, p.Bottom);
    canvas.LineTo(x, p.Top);
  }
  // Bottom is passed before top because pixel rows grow downward: strength 0 lies on the base line
  // and 1 on the plot's upper edge. The base line is already drawn, so 0 is left out.
  for (double strength : {0.25, 0.5, 0.75, 1.0}) {
    const int y = pendrel::ValueToPixel(p.Bottom, p.Top, 0, 1, strength);
    canvas.MoveTo(p.Left, y);
    canvas.LineTo(p.Right, y);
  }
  canvas.pen.style = pf::PenStyle::Solid;
}

namespace pendrel {

bool ShowAspectStrengthDialog() {
  TDD_OrbisFigure dialog;
  // Without a main window the dialog keeps its default font.
  if (TForm1* main = TForm1::Instance()) dialog.setFont(main->font());
  PlaceNearCursor(dialog, true, true);
  // Must be saved before the dialog runs, since a click on the check box changes the setting
  // immediately.
  const bool zero_at_orb = Orbs().OrbFigureForExpEqZero;
  if (platform::ExecModal(dialog) == platform::mrOk) return true;
  // Closing the window any other way than OK is a Cancel too.
  Orbs().OrbFigureForExpEqZero = zero_at_orb;
  return false;
}

void RegisterAspectStrengthDialog() {
  // This hook drops the answer, while the event editors' hook passes on whether OK was chosen.
  ShellDialogs().ShowAspectStrengthDialog = [] { ShowAspectStrengthDialog(); };
  EventEditorHooks().OrbFigureDialog = [] { return ShowAspectStrengthDialog(); };
}

}  // namespace pendrel
