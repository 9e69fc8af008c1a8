/*
 * Shows program chart 0 as a wheel with its positions and aspects, and exports the wheel as a
 * picture. The window holds no chart of its own: RefreshChart reads the program's chart and the
 * main window's aspects for the lists, and DrawWheel reads the chart again at each paint. A change
 * to that chart therefore shows fully only after RefreshChart, which is reached by showing the
 * window, by two redraw messages or through the main window's hook. The screen, the printer and
 * the image export share DrawWheel and differ only in canvas and rectangle.
 */
#include "astrology/ui/wheels/natal_wheel_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astrology/settings/astro_options.h"
#include "astrology/ui/wheels/glyph_lists.h"
#include "astrology/wheel/chart_wheels.h"
#include "astrology/wheel/wheel_layout.h"
#include "astrology/wheel/wheel_window_charts.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/text_printing.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/window_registry.h"

using pendrel::platform::ToQt;

namespace {

// Both limits are in points, while the height they are checked against starts out as a cell
// height.
constexpr int kSmallestTextSize = 5;
constexpr int kLargestTextSize = 11;

// The name and date: a line a 32nd of the wheel's height, held between 5
// and 11 points.
void SetNameFont(pendrel::platform::TCanvas& canvas, int height) {
  // The division drops the remainder: a wheel 650 high asks for a cell of 20, as does one 640
  // high. The resulting point size depends on the canvas, so it is read back from there before the
  // limits are applied.
  canvas.font.SetCellHeight(height / 32);
  const int points = canvas.FontPoints();
  if (points < kSmallestTextSize) canvas.font.size = kSmallestTextSize;
  if (points > kLargestTextSize) canvas.font.size = kLargestTextSize;
}

}  // namespace

RUR_Natal::RUR_Natal(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("RUR_Natal");
  setWindowTitle("Natal Chart");
  auto* root = new QHBoxLayout(this);
  PaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, pendrel::platform::TCanvas& c) {
    DrawWheel(c, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  root->addWidget(PaintBox1, 3);

  auto* side = new QWidget(this);
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = new QToolButton(side);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("Pic");
  SpeedButton1->setToolTip("Save, copy or print the wheel");
  column->addWidget(SpeedButton1, 0, Qt::AlignRight);
  Splitter1 = new QSplitter(Qt::Vertical, side);
  Splitter1->setObjectName("Splitter1");
  Splitter1->setStyleSheet("QSplitter::handle { background: yellow; }");
  // The splitter is the parent of both lists, so the user can shift the space between positions
  // and aspects.
  ListBox1 = pendrel::MakeGlyphList(Splitter1, "ListBox1", 12);
  ListBox2 = pendrel::MakeGlyphList(Splitter1, "ListBox2", 12);
  Splitter1->addWidget(ListBox1);
  Splitter1->addWidget(ListBox2);
  column->addWidget(Splitter1, 1);
  root->addWidget(side, 1);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  resize(760, 520);
}

bool RUR_Natal::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // A design change affects only the drawing, so the lists are left alone; the two redraw messages
  // refill them as well.
  if (message == kWheelDesignMessage) {
    PaintBox1->update();
    return true;
  }
  if (message == kRedrawMessage1 || message == kRedrawMessage2) {
    RefreshChart();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

void RUR_Natal::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // Runs at every show, so chart changes made while the window was hidden are picked up.
  FormShow();
}

void RUR_Natal::FormShow() {
  RefreshChart();
}

void RUR_Natal::RefreshChart() {
  pendrel::FillGlyphList(*ListBox1,
                         pendrel::WheelPositionLines(pendrel::ProgramCharts()[0], true, 1));
  // The main window that made it (the start makes it with that parent).
  const auto* main = qobject_cast<const TForm1*>(parentWidget());
  // With another parent, or none, the registered main window is used instead. If that is not found
  // either, the aspect list is emptied, so no aspects of an earlier chart remain.
  if (main == nullptr) main = qobject_cast<const TForm1*>(pendrel::StartupWindow("Form1"));
  pendrel::FillGlyphList(*ListBox2, main != nullptr
                                        ? pendrel::WheelAspectLines(main->DefaultChartAspects())
                                        : std::vector<std::string>{});
  PaintBox1->update();
}

void RUR_Natal::DrawWheel(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect) {
  pendrel::TWheelState& state = pendrel::ProgramWheelStates().Natal;
  // The natal state is shared by screen, print and image drawing, so marks placed for one
  // rectangle are cleared before drawing into another.
  pendrel::ResetWheelMarks(state);
  const std::uint32_t sky = pendrel::WheelColors().Color_SkyColor;
  canvas.brush = {sky, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  pendrel::DrawNatalWheel(state, 1, canvas, rect, pendrel::IdentityGlyphMap(),
                          pendrel::ZodiacOptions().Draw_Elements, sky, pendrel::AllWheelParts(),
                          false, true);
  const pendrel::TChartRec& chart = pendrel::ProgramCharts()[0];
  // A clear brush lets the text lie over the wheel without a filled box behind it.
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  // Starts from a default font, so no setting left over from the wheel drawing carries into the
  // text. The size comes last, after the family is set.
  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.name = pendrel::platform::FromQt(font().family());
  SetNameFont(canvas, rect.Bottom - rect.Top);
  canvas.TextOut(rect.Left + 1, rect.Top + 1, chart.ChartName);
  // The date starts one text height of the name below it: with Top 0 and a height of 14, the name
  // is at 1 and the date at 15.
  canvas.TextOut(rect.Left + 1, rect.Top + 1 + canvas.TextHeight(chart.ChartName),
                 pendrel::DateToStr(chart.BirthData, 0));
}

void RUR_Natal::SpeedButton1Click() {
  pendrel::TRect rect;
  int target = pendrel::ptFile;
  // The call gets rect, target and file_name to work with, and its false result ends the export
  // before anything is drawn.
  std::string file_name;
  if (!pendrel::ExportControlPicture(pendrel::kAllPictureTargets, rect, false, target, file_name,
                                     *PaintBox1))
    return;
  if (target == pendrel::ptPrinter) {
    QPrinter& printer = pendrel::ProgramPrinter();
    printer.setDocName("Document Printing ...");
    QPainter painter;
    if (!painter.begin(&printer)) return;
    // Declared after the painter, so the canvas is destroyed first and the painter then ends the
    // print job on leaving the block.
    pendrel::platform::TCanvas canvas(painter);
    // Printing uses the rectangle as it stands, offset included; the image below takes only its
    // size and draws from 0, 0.
    DrawWheel(canvas, rect);
    return;
  }
  // At least one pixel each way, since a QImage with a zero side is null and cannot be painted on.
  QImage bitmap(std::max(rect.Right - rect.Left, 1), std::max(rect.Bottom - rect.Top, 1),
                QImage::Format_RGB32);
  {
    // The inner block ends the canvas before the image is copied or saved, so nothing is still
    // painting on it.
    pendrel::platform::TCanvas canvas(&bitmap);
    DrawWheel(canvas, pendrel::TRect{0, 0, bitmap.width(), bitmap.height()});
  }
  if (target == pendrel::ptClipboard) {
    QApplication::clipboard()->setImage(bitmap);
    return;
  }
  // A GIF whatever format the dialog offered.
  pendrel::SavePicture(bitmap, file_name, pendrel::pfGif);
}

namespace pendrel {

void RegisterNatalWheelWindow() {
  RegisterWindowClass("RUR_Natal", [](QWidget* parent) { return new RUR_Natal(parent); });
  MainWindowHooks().RefreshNatalWheel = [] {
    // The window is looked up at each call, not captured, so the hook does nothing while no natal
    // window is registered.
    if (auto* natal = qobject_cast<RUR_Natal*>(StartupWindow(kNatalWheelFormName)))
      natal->RefreshChart();
  };
}

}  // namespace pendrel
