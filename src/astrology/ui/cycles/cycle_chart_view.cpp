/*
 * Shows the cycle chart picked in the analyzer as a wheel beside a list of its object positions.
 * RefreshChart copies the chosen chart's longitudes and the history's switches into the view, and
 * the wheel's paint callback draws from those copies, never from the history's chart itself.
 * ShowsChart guards both paths, so a missing history or an index outside the charts leaves the
 * copies alone and the wheel undrawn.
 */
#include "astrology/ui/cycles/cycle_chart_view.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QStyle>
#include <string>
#include <vector>

#include "astrology/cycles/cycle_history.h"
#include "astrology/settings/astro_options.h"
#include "astrology/wheel/chart_wheels.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/text/glyph_text.h"
#include "foundation/ui/picture_paint_box.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/window_registry.h"

using namespace pendrel;

namespace {

// Position format 1: degrees and minutes in the sign.
constexpr int kPositionFormat = 1;
// The wheel's box when the view opens: below this the position labels of
// a crowded chart run into each other and into the glyphs; the cusp
// labels stand outside the wheel's circle, so the box is wider than tall.
constexpr int kOpeningWheelWidth = 560, kOpeningWheelHeight = 440;
// A floor, not a fixed size: the list opens at this width and RefreshChart may widen it but never
// narrows it.
constexpr int kLeastListWidth = 122;

}  // namespace

TCIR_Chart::TCIR_Chart(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(kFormName);
  setWindowTitle("Cycle Chart");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  YES = new TPicturePaintBox(this);
  YES->setObjectName("YES");
  // The test is repeated at every paint, because the history or the chosen index can change after
  // the last refresh.
  YES->OnPaint = [this](platform::TCanvas& canvas, const TRect& rect) {
    if (!ShowsChart()) return;
    DrawChartWheel(WheelMarks, canvas, rect, Positions, Switches, false, Positions, Switches,
                   nullptr, IdentityGlyphMap(), ZodiacOptions().Draw_Elements,
                   WheelColors().Color_SkyColor, AllWheelParts(), false, true, ChartMarkValues());
  };
  layout->addWidget(YES, 1);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  QFont glyphs(platform::kGlyphFontName);
  glyphs.setPixelSize(13);
  ListBox1->setFont(glyphs);
  ListBox1->setFixedWidth(kLeastListWidth);
  layout->addWidget(ListBox1);
  resize(kOpeningWheelWidth + kLeastListWidth, kOpeningWheelHeight);
}

// The sign is tested before the cast, as -1 turned into an unsigned size would be a huge index.
bool TCIR_Chart::ShowsChart() const {
  const int selected = SelectedCycleChart();
  return History != nullptr && selected >= 0 &&
         static_cast<std::size_t>(selected) < History->Charts.size();
}

void TCIR_Chart::RefreshChart() {
  if (!ShowsChart()) return;
  const TCirChart& chart = History->Charts[static_cast<std::size_t>(SelectedCycleChart())];
  Switches = History->ObjectSwitches;
  // The loop runs over the view's own array; the stored longitudes are Real6 values and need
  // converting one by one.
  for (std::size_t n = 0; n < Positions.size(); ++n)
    Positions[n] = Real6ToDouble(chart.Astro.Longitudes[n]);
  ResetWheelMarks(WheelMarks);
  std::vector<std::string> lines;
  ListPositions(Positions, {}, Switches, false, kPositionFormat, lines);
  ListBox1->clear();
  for (const std::string& line : lines) ListBox1->addItem(platform::ToQt(line));
  // The list as wide as its longest line, so that no position is cut.
  const int fitting = ListBox1->sizeHintForColumn(0) + 2 * ListBox1->frameWidth() +
                      ListBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6;
  // The window grows by what the list gains, so the wheel keeps its width: a list of 122 that
  // needs 150 makes the window 28 wider.
  if (fitting > ListBox1->width()) {
    const int grow = fitting - ListBox1->width();
    ListBox1->setFixedWidth(fitting);
    resize(width() + grow, height());
  }
  YES->Invalidate();
  YES->update();
}

// A choice made while the view was hidden is picked up here, since each showing reads the selected
// index again.
void TCIR_Chart::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  RefreshChart();
}

namespace pendrel {

void RegisterCycleChartView() {
  RegisterWindowClass(TCIR_Chart::kClassName,
                      [](QWidget* parent) { return new TCIR_Chart(parent); });
}

// The lookup uses the form name, which the constructor also sets as object name, not the class
// name; the cast gives null for a window of another type.
TCIR_Chart* CycleChartView() {
  return qobject_cast<TCIR_Chart*>(StartupWindow(TCIR_Chart::kFormName));
}

}  // namespace pendrel
