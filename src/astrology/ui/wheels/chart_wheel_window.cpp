/*
 * Draws one chart record as a wheel beside its position and aspect lists. OpenChartWheelWindow
 * fills WheelChart and then shows the window; the first show leads to RecomputeWheelChart, which
 * updates the record and its aspects, refills both lists and asks for a repaint. Painting and the
 * buttons only read that result, so whoever changes WheelChart has to recompute before the picture
 * and lists agree with it. The wheel marks live in a program-wide state, not in the window.
 */
#include "astrology/ui/wheels/chart_wheel_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "astrology/settings/astro_options.h"
#include "astrology/ui/wheels/glyph_lists.h"
#include "astrology/wheel/chart_wheels.h"
#include "astrology/wheel/wheel_layout.h"
#include "astrology/wheel/wheel_window_charts.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/table_output.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/window_registry.h"

using pendrel::platform::ToQt;

TWW_Radix::TWW_Radix(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WW_Radix");
  // Closing deletes the window, so a plain pointer kept to it would dangle; ChartWheelWindow()
  // hands out a QPointer, which turns null by itself.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* root = new QHBoxLayout(this);
  PaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  // The box is measured at each paint, so the wheel follows a resize without any further handler.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, pendrel::platform::TCanvas& c) {
    DrawWheelWindow(c, pendrel::TRect{0, 0, box->width(), box->height()});
  };
  root->addWidget(PaintBox1, 3);
  auto* side = new QWidget(this);
  BuildLists(side);
  root->addWidget(side, 1);
  resize(760, 520);
}

TWW_Radix::~TWW_Radix() = default;

void TWW_Radix::BuildLists(QWidget* side) {
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(0, 0, 0, 0);
  const auto picture_button = [side](const char* name) {
    auto* button = new QPushButton("...", side);
    button->setObjectName(name);
    button->setToolTip("Print or save the list");
    button->setFixedSize(24, 20);
    return button;
  };
  BitBtn3 = picture_button("BitBtn3");
  column->addWidget(BitBtn3, 0, Qt::AlignRight);
  ListBox1 = pendrel::MakeGlyphList(side, "ListBox1", 13);
  column->addWidget(ListBox1, 1);
  BitBtn4 = picture_button("BitBtn4");
  column->addWidget(BitBtn4, 0, Qt::AlignRight);
  ListBox2 = pendrel::MakeGlyphList(side, "ListBox2", 13);
  column->addWidget(ListBox2, 1);
  auto* natal = new QHBoxLayout;
  BitBtn1 = new QPushButton("->Natal 1", side);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("->Natal 2", side);
  BitBtn2->setObjectName("BitBtn2");
  natal->addWidget(BitBtn1);
  natal->addWidget(BitBtn2);
  column->addLayout(natal);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

void TWW_Radix::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A null WheelAspects marks a window that has not computed yet. Hiding and showing it again
  // therefore keeps the chart and lists as they were.
  if (!WheelAspects) {
    WheelAspects = std::make_unique<pendrel::TAspectList>();
    RecomputeWheelChart();
  }
}

bool TWW_Radix::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // Handled here and reported as true; other messages go on to the base form.
  if (message == kChartAddedMessage) {
    RecomputeWheelChart();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

void TWW_Radix::RecomputeWheelChart() {
  // The message may arrive before the first show, so the list is made here too; showEvent then
  // finds it and does not compute a second time.
  if (!WheelAspects) WheelAspects = std::make_unique<pendrel::TAspectList>();
  pendrel::RecomputeWheelChart(WheelChart, *WheelAspects);
  // The lists are filled after the recompute because both are built from its results.
  pendrel::FillGlyphList(*ListBox1, pendrel::WheelPositionLines(WheelChart, true, 0));
  pendrel::FillGlyphList(*ListBox2, pendrel::WheelAspectLines(*WheelAspects));
  PaintBox1->update();
}

void TWW_Radix::DrawWheelWindow(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect) {
  // The same colour fills the background and is passed on to the wheel drawing as its back colour.
  const std::uint32_t back = pendrel::WheelColors().Color_SkyColor;
  canvas.brush = {back, pendrel::platform::BrushStyle::Solid};
  canvas.pen = {back};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  pendrel::TWheelStateEx& state = pendrel::ProgramWheelStates().RadixAndChart;
  // The state outlives a paint, so marks from the previous drawing are cleared before new ones are
  // made.
  pendrel::ResetWheelMarks(state);
  // Starts zeroed, so a body for which the chart has no speed keeps 0.
  pendrel::TBodySpeeds speeds{};
  std::copy(WheelChart.DailySpeed.begin(), WheelChart.DailySpeed.end(), speeds.begin());
  // This one chart is passed in both chart places, with its longitudes and flags given twice.
  pendrel::DrawChartWheel(state, canvas, rect, WheelChart.GeoLongitude, WheelChart.ObjectFlags,
                          false, WheelChart.GeoLongitude, WheelChart.ObjectFlags,
                          WheelAspects.get(), pendrel::IdentityGlyphMap(),
                          pendrel::ZodiacOptions().Draw_Elements, back, pendrel::AllWheelParts(),
                          false, true, speeds);
}

void TWW_Radix::BitBtn1Click() {
  // The whole record is copied, name and birth data included, and it must be in place before the
  // recalculation. The window keeps its own copy, so later changes to either do not reach the
  // other.
  pendrel::ProgramCharts()[0] = WheelChart;
  pendrel::RecalcChartsAndAspects(0, 0);
}

void TWW_Radix::BitBtn2Click() {
  pendrel::ProgramCharts()[1] = WheelChart;
  pendrel::RecalcChartsAndAspects(0, 0);
}

void TWW_Radix::BitBtn3Click() {
  pendrel::ExportListBox(*ListBox1, WheelChart.ChartName);
}

void TWW_Radix::BitBtn4Click() {
  pendrel::ExportListBox(*ListBox2, WheelChart.ChartName);
}

namespace pendrel {

// One pointer for the whole program: opening another wheel replaces it, while the earlier window
// stays open but is no longer reachable from here.
QPointer<TWW_Radix>& ChartWheelWindow() {
  static QPointer<TWW_Radix> window;
  return window;
}

TWW_Radix* OpenChartWheelWindow(const TBirthData& birth_data, const std::string& name) {
  auto* window = new TWW_Radix;
  ChartWheelWindow() = window;
  window->setWindowTitle(ToQt(platform::Cp1251(u8"Карта : ") + name));
  if (const QWidget* main = StartupWindow("Form1")) window->setFont(main->font());
  // The copy comes before the name and birth data, which it would otherwise overwrite. All three
  // come before show(), because the first show computes from them.
  window->WheelChart = ProgramCharts()[0];
  window->WheelChart.ChartName = name;
  window->WheelChart.BirthData = birth_data;
  window->show();
  return window;
}

}  // namespace pendrel
