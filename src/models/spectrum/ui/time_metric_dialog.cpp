/*
 * Lets the user choose a time metric and previews planetary clocks as a curve over a hundred
 * years. EditTimeMetric fills the dialog from the settings, runs it modally and writes the choice
 * back only on OK. ComputePreview samples the selected pair into Preview and sets the statistics
 * line; PaintBox1Paint then draws from Preview alone, so painting needs no astronomy. The list
 * positions themselves are the stored values, which ties the order of the entries to the settings.
 */
#include "models/spectrum/ui/time_metric_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_kernel/time/planetary_time.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/window_services.h"
#include "models/spectrum/ui/side_window_parts.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::platform::TCanvas;

namespace {

// Steps, not points: the loop includes both ends and yields 101 samples.
constexpr int kPreviewSteps = 100;
constexpr pendrel::platform::TColor kPink = 0xB2B2FF;         // RGB 255, 178, 178
constexpr pendrel::platform::TColor kLightYellow = 0x80FFFF;  // RGB 255, 255, 128

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items) {
  auto* combo = pendrel::Named(new QComboBox(parent), name);
  combo->addItems(items);
  combo->setCurrentIndex(0);
  return combo;
}

QString PanelStyle(pendrel::platform::TColor c) {
  // The colour keeps red in its lowest byte, so the bytes are read from the bottom up: 0xB2B2FF
  // gives 255, 178, 178.
  return QString("background-color: rgb(%1, %2, %3)")
      .arg(c & 0xFF)
      .arg((c >> 8) & 0xFF)
      .arg((c >> 16) & 0xFF);
}

}  // namespace

TDD_Metric::TDD_Metric(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("DD_Metric");
  setWindowTitle("Time Metrics");
  resize(460, 380);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = pendrel::Named(new QTabWidget(this), "PageControl1");
  layout->addWidget(PageControl1, 1);

  TabSheet1 = pendrel::Named(new QWidget(PageControl1), "TabSheet1");
  auto* planetary = new QGridLayout(TabSheet1);
  QStringList bodies;
  // The position in the list is the object's own number, so ComputePreview can pass currentIndex()
  // on without a translation.
  for (int i = 0; i < 10; ++i) bodies << pendrel::platform::ToQt(pendrel::ObjectNames()[i]);
  ComboBox1 = Combo(TabSheet1, "ComboBox1", bodies);
  ComboBox2 = Combo(TabSheet1, "ComboBox2", bodies);
  ComboBox3 = Combo(TabSheet1, "ComboBox3", {"Geo", "Helio", "Phase"});
  planetary->addWidget(ComboBox1, 0, 0);
  planetary->addWidget(ComboBox2, 0, 1);
  planetary->addWidget(ComboBox3, 0, 2);
  auto* group = new QGroupBox("Planetary Time - Universal Time", TabSheet1);
  auto* g = new QVBoxLayout(group);
  PaintBox1 = pendrel::Named(new TSpectrumPaintBox(group), "PaintBox1");
  PaintBox1->setMinimumHeight(150);
  PaintBox1->OnPaint = [this](TCanvas& c, const pendrel::TRect& r) { PaintBox1Paint(c, r); };
  g->addWidget(PaintBox1, 1);
  Gauge1 = pendrel::Named(new QProgressBar(group), "Gauge1");
  Panel2 = pendrel::Named(new QLabel("...", group), "Panel2");
  Panel1 = pendrel::Named(new QLabel("...", group), "Panel1");
  Panel1->setAutoFillBackground(true);
  BitBtn3 = pendrel::Named(
      new QPushButton("Press this button before using planetary metrics", group), "BitBtn3");
  for (QWidget* w : {static_cast<QWidget*>(Gauge1), static_cast<QWidget*>(Panel2),
                     static_cast<QWidget*>(Panel1), static_cast<QWidget*>(BitBtn3)})
    g->addWidget(w);
  planetary->addWidget(group, 1, 0, 1, 3);
  PageControl1->addTab(TabSheet1, "Planetary Time (PT)");

  TabSheet2 = pendrel::Named(new QWidget(PageControl1), "TabSheet2");
  auto* price = new QVBoxLayout(TabSheet2);
  ComboBox4 = Combo(TabSheet2, "ComboBox4",
                    {"Abs. Commutative True Range", "Commutative Valatility", "Commutative ADX",
                     "Commutative Norm Volume"});
  Panel4 = pendrel::Named(new QLabel("Under Construction", TabSheet2), "Panel4");
  price->addWidget(ComboBox4);
  price->addWidget(Panel4);
  price->addStretch(1);
  PageControl1->addTab(TabSheet2, "Price Time Metric");

  pendrel::AddOkCancelRow(*this, *layout, BitBtn1, BitBtn2);
  // These signals come only from choices made by the user; entries set from code need a call of
  // ComputePreview afterwards.
  for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3})
    connect(c, &QComboBox::activated, this, [this] { ComputePreview(); });

  // Building the cache is the main window's business; the button only says
  // that the cache is missing.
  const bool present = CacheFilePresent();
  BitBtn3->setVisible(!present);
  Panel2->setVisible(!present);
  Gauge1->setVisible(!present);
  // The span is one century, so the preview steps are a year apart.
  PreviewStart = pendrel::DateToCenturies(1950, 1, 1, 0);
  PreviewEnd = pendrel::DateToCenturies(2050, 1, 1, 0);
}

bool TDD_Metric::CacheFilePresent() {
  return QFileInfo::exists(pendrel::platform::ToQt(pendrel::ProgramFilePath("") +
                                                   pendrel::TPlanetary_T::MetricsCacheFileName()));
}

void TDD_Metric::ComputePreview() {
  // Emptied first, so a pair without a record leaves nothing to draw and the paint box shows its
  // silver ground.
  Preview.Clear();
  const int a = ComboBox1->currentIndex();
  const int b = ComboBox2->currentIndex();
  const int kind = ComboBox3->currentIndex();
  pendrel::TPlanetary_T& scale = pendrel::ProgramPlanetaryTime();
  const pendrel::TPlanetaryRecord* record = scale.PairRecord(a, b, kind);
  if (record != nullptr) {
    for (int i = 0; i <= kPreviewSteps; ++i) {
      // Each time is computed from the index, not by adding up steps, so rounding errors do not
      // pile up and the last sample falls on PreviewEnd. Step 50 is the start of 2000.
      const double t = PreviewStart + i * (PreviewEnd - PreviewStart) / kPreviewSteps;
      Preview.Add(scale.PlanetaryTime(a, b, 0, 0, t, kind));
    }
    double low = 1e300;
    for (double v : Preview.Items())
      if (!pendrel::IsMissing(v)) low = std::min(low, v);
    // A single value below zero turns the whole curve over, so a clock that runs negative is drawn
    // rising: -2, -5 becomes 2, 5. Only the preview is affected, not the metric.
    if (low < 0) {
      pendrel::TQoraDoubleList negated;
      // A missing value is copied unchanged; negated it would no longer be recognised as missing.
      for (double v : Preview.Items()) negated.Add(pendrel::IsMissing(v) ? v : -v);
      Preview.Clear();
      for (double v : negated.Items()) Preview.Add(v);
    }
  }
  const std::string text = record != nullptr ? scale.PairStatisticsText(a, b, kind) : "";
  Panel1->setText(text.empty() ? "Not available" : pendrel::platform::ToQt(text));
  // The record is tested first, so the pair is asked about only when it exists. Pink warns of a
  // clock that does not run in one direction, where one reading can belong to several moments.
  const bool flagged = record != nullptr && scale.PairIsNonMonotonic(a, b, kind) != 0;
  Panel1->setStyleSheet(PanelStyle(flagged ? kPink : kLightYellow));
  PaintBox1->Invalidate();
  PaintBox1->update();
}

void TDD_Metric::PaintBox1Paint(TCanvas& canvas, const pendrel::TRect& rect) {
  const bool shown = Preview.Count() > 0;
  canvas.brush = {shown ? pendrel::platform::clWhite : pendrel::platform::clSilver,
                  pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (!shown) return;
  const int w = rect.Right - rect.Left;
  const int h = rect.Bottom - rect.Top;
  // The time scale gets the lower 30 percent of the box and the curve the part above it. Both use
  // the same left and right edges, 3 and 97 percent, so that the dates stand under their points.
  const pendrel::TRect axis{rect.Left + w * 3 / 100, rect.Top + h * 70 / 100,
                            rect.Left + w * 97 / 100, rect.Bottom};
  pendrel::DrawTimeScaleLabels(nullptr, canvas, axis, {}, false, nullptr, "Arial", 0, PreviewStart,
                               PreviewEnd);
  canvas.pen = {pendrel::platform::clRed, 1, pendrel::platform::PenStyle::Solid,
                pendrel::platform::PenMode::Copy};
  Preview.DrawCurve(canvas, {rect.Left + w * 3 / 100, rect.Top + h * 3 / 100,
                             rect.Left + w * 97 / 100, rect.Top + h * 70 / 100});
}

namespace pendrel {

// Returns true only on OK; otherwise the settings are left untouched and the caller has nothing to
// apply.
bool EditTimeMetric(TMetricSettings& settings, QWidget* owner) {
  TDD_Metric dialog;
  // The dialog is created without a parent, so the owner's font has to be handed over by hand.
  if (owner != nullptr) dialog.setFont(owner->font());
  PlaceNearCursor(dialog, true, true);
  // Kind is the page number, held to the two pages there are: a stored 5 opens page 1.
  dialog.PageControl1->setCurrentIndex(std::clamp<int>(settings.Kind, 0, 1));
  // A stored index outside the list is ignored and the first entry, selected when the list was
  // made, stays.
  const auto set = [](QComboBox* combo, std::int32_t index) {
    if (index >= 0 && index < combo->count()) combo->setCurrentIndex(index);
  };
  set(dialog.ComboBox1, settings.ObjectA);
  set(dialog.ComboBox2, settings.ObjectB);
  set(dialog.ComboBox3, settings.PlanetMode);
  set(dialog.ComboBox4, settings.Measure);
  // Filling the lists from code emits no activated signal, so the first preview is computed here,
  // before the dialog is shown.
  dialog.ComputePreview();
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  // All five values are stored whichever page is open, so the choice made on the other page is
  // kept for the next time.
  settings.Kind = static_cast<std::uint8_t>(dialog.PageControl1->currentIndex());
  settings.ObjectA = dialog.ComboBox1->currentIndex();
  settings.ObjectB = dialog.ComboBox2->currentIndex();
  settings.PlanetMode = dialog.ComboBox3->currentIndex();
  settings.Measure = dialog.ComboBox4->currentIndex();
  return true;
}

}  // namespace pendrel
