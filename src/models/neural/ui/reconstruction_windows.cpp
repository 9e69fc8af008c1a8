/*
 * Draws how a net's output translates into price, and builds the two windows that show it. The
 * drawing functions take a canvas, a size and the data, while the constructors hook them to paint
 * boxes through OnPaint callbacks. Those callbacks read the public members First, Second, A and B
 * at paint time, so the records behind the two pointers must outlive the window's last repaint.
 * Saving goes a separate way: it writes Lines and does not use the plotted series.
 */
#include "models/neural/ui/reconstruction_windows.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "models/neural/backtest/net_inspection.h"
#include "models/neural/engine/model_request.h"
#include "models/neural/ui/backtest_paint_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using namespace pendrel;

namespace pendrel {

namespace {

// Replaces the whole pen, so a width, style or mode left by an earlier drawing call does not carry
// over.
void SetPen(platform::TCanvas& canvas, platform::TColor color) {
  canvas.pen = {color, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
}

// Leaves the brush solid white; callers that need a hollow brush must change it afterwards.
void ClearWhite(platform::TCanvas& canvas, int width, int height) {
  canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
}

}  // namespace

void DrawReconstruction(platform::TCanvas& canvas, int width, int height, const TRPO_Reconstr& r,
                        QListWidget& lines) {
  ClearWhite(canvas, width, height);
  // The box is already white here, so a record with too few points shows an empty box, and the
  // value list is not touched.
  if (r.Count() < 5) return;
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  r.MinMaxXY(min_x, max_x, min_y, max_y);
  const TRect r0 = PercentRect({0, 0, width, height}, 2, 98, 2, 98);
  // The scatter and both value axes share the 1 to 80 vertical span, and the scatter and the x
  // axis share the 30 to 100 horizontal span. Change these numbers together, or the ticks no
  // longer line up with the points.
  const TRect scatter = PercentRect(r0, 30, 100, 1, 80);
  canvas.brush = {platform::clRed, platform::BrushStyle::Solid};
  r.DrawPoints(canvas, scatter, min_x, max_x, min_y, max_y, 1,
               static_cast<std::int32_t>(platform::clRed));
  SetPen(canvas, platform::clBlack);
  canvas.brush.style = platform::BrushStyle::Clear;
  DrawValueAxis(canvas, PercentRect(r0, 1, 15, 1, 80), 1, min_y, max_y, "");
  // Same pixel span as the axis before it, but with both ends converted through r.Low and r.High,
  // so one height reads as a value on the left and as a percentage here.
  DrawValueAxis(canvas, PercentRect(r0, 15, 30, 1, 80), 1,
                NormalisedToPercent(r.Low, r.High, min_y),
                NormalisedToPercent(r.Low, r.High, max_y), "%");
  DrawValueAxisVertical(canvas, PercentRect(r0, 30, 100, 80, 100), "", min_x, max_x, 0);
  if (const auto zero = ZeroPercentLevel(r.Low, r.High)) {
    // Bottom goes with min_y and Top with max_y because pixel rows grow downwards.
    const std::int32_t y = ValueToPixel(scatter.Bottom, scatter.Top, min_y, max_y, *zero);
    SetPen(canvas, platform::clBlack);
    canvas.MoveTo(scatter.Left, y);
    canvas.LineTo(scatter.Right, y);
  }
  lines.clear();
  for (const std::string& line : ReconstructionLines(r)) lines.addItem(platform::ToQt(line));
}

void DrawReconstructionClose(platform::TCanvas& canvas, int width, int height,
                             const TQoraDoubleList& a, const TQoraDoubleList& b) {
  ClearWhite(canvas, width, height);
  const auto scale = CommonScale(a.Items(), b.Items());
  if (!scale) return;
  const TRect client{0, 0, width, height};
  const TRect area = PercentRect(client, 20, 100, 1, 80);
  // The black series is drawn first so that the red one stays visible where the two coincide.
  SetPen(canvas, platform::clBlack);
  b.DrawCurveInScale(canvas, area, scale->first, scale->second);
  SetPen(canvas, platform::clRed);
  a.DrawCurveInScale(canvas, area, scale->first, scale->second);
  SetPen(canvas, platform::clBlack);
  canvas.brush.style = platform::BrushStyle::Clear;
  DrawValueAxis(canvas, PercentRect(client, 1, 20, 1, 80), 1, scale->first, scale->second, "");
}

}  // namespace pendrel

TWWPD_NN_Experiment1::TWWPD_NN_Experiment1(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("WWPD_NN_Experiment1");
  setWindowTitle("Reconstruction");
  // Qt deletes the window after it closes, so it has to be created with new and its pointer must
  // not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QHBoxLayout(this);
  // Builds one half of the window and stores the new paint box and list through references to the
  // member pointers, with heights in the ratio 3 to 1.
  const auto side = [this, layout](const char* box_name, const char* paint_name,
                                   const char* list_name, TBTPaintBox*& paint, QListWidget*& list) {
    auto* box = Named(new QGroupBox("NN", this), box_name);
    auto* column = new QVBoxLayout(box);
    paint = Named(new TBTPaintBox(box), paint_name);
    list = Named(new QListWidget(box), list_name);
    column->addWidget(paint, 3);
    column->addWidget(list, 1);
    layout->addWidget(box);
    return box;
  };
  GroupBox1 = side("GroupBox1", "PaintBox1", "ListBox1", PaintBox1, ListBox1);
  GroupBox2 = side("GroupBox2", "PaintBox2", "ListBox2", PaintBox2, ListBox2);
  PaintBox1->OnPaint = [this](platform::TCanvas& canvas, int w, int h) {
    if (First != nullptr) DrawReconstruction(canvas, w, h, *First, *ListBox1);
  };
  PaintBox2->OnPaint = [this](platform::TCanvas& canvas, int w, int h) {
    if (Second != nullptr) DrawReconstruction(canvas, w, h, *Second, *ListBox2);
  };
  resize(760, 460);
}

TWWPD_NN_Experiment2A::TWWPD_NN_Experiment2A(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WWPD_NN_Experiment2A");
  setWindowTitle("Reconstruction Close");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  PaintBox1 = Named(new TBTPaintBox(this), "PaintBox1");
  PaintBox1->OnPaint = [this](platform::TCanvas& canvas, int w, int h) {
    DrawReconstructionClose(canvas, w, h, A, B);
  };
  GroupBox1 = Named(new QGroupBox("Data", this), "GroupBox1");
  auto* data = new QHBoxLayout(GroupBox1);
  RichEdit1 = Named(new QPlainTextEdit(GroupBox1), "RichEdit1");
  // Read-only because the Save button writes Lines, so text typed here would not reach the file.
  RichEdit1->setReadOnly(true);
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  SpeedButton1 = Named(new QToolButton(GroupBox1), "SpeedButton1");
  SpeedButton1->setText("Save");
  SpeedButton1->setToolTip("Save the data as a text file");
  auto* panel = new QVBoxLayout;
  panel->addWidget(SpeedButton1);
  panel->addStretch(1);
  data->addWidget(RichEdit1, 1);
  data->addLayout(panel);
  layout->addWidget(PaintBox1, 2);
  layout->addWidget(GroupBox1, 1);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  resize(640, 480);
  // Centring comes after resize because it uses the window's current size; without a primary
  // screen the position is left alone.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = geometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void TWWPD_NN_Experiment2A::SpeedButton1Click() {
  // QFileDialog asks before replacing a file and adds no extension.
  const auto name = platform::SaveFileDialog("Save", "", "Text file (*.txt)");
  if (!name) return;
  std::string bytes;
  // The last line gets its line end too: "a" and "b" become the six bytes a, CR, LF, b, CR, LF.
  // With no lines the file is written empty.
  for (const std::string& line : Lines) bytes += line + "\r\n";
  if (!platform::WriteFileAtomic(*name, bytes))
    platform::ShowMessage("The file could not be written: " + *name);
}
