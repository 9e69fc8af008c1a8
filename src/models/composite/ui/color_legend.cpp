/*
 * Lets the user edit the program's shared composite colours in place. The constructor builds one
 * swatch and one button per colour from two tables, and both are addressed by the colour's slot
 * number. ChooseColor and RestoreDefaults write to the shared array first, then pass the colours
 * on to the distributions, refresh the swatches and ask the diagram to repaint. That order
 * matters, because the later steps read the array.
 */
#include "models/composite/ui/color_legend.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/drawing/distribution.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/shape.h"
#include "price/ui/form_parts.h"
#include "shell/ui/main_window.h"

namespace {

// A group box and the colour slots it shows, with both first and last included.
struct LegendGroup {
  const char* caption;
  std::int32_t first, last;
};
// Together the ranges have to cover every colour slot: ShowSwatches uses each entry of Shapes, and
// a slot left out here would stay null.
constexpr LegendGroup kGroups[] = {
    {"Composite Diagram", pendrel::kMinHotColor, pendrel::kMaxColdColor},
    {"Special Points Marker", pendrel::kTopPointColor, pendrel::kClusteringLowColor},
    {"Predictable Zones", pendrel::kPredictabilityLowColor, pendrel::kInactiveZonesColor}};

// Indexed by colour slot, so the order has to follow the colour constants.
constexpr const char* kCaptions[pendrel::kCompositeColorCount] = {
    "Min Hot Color (small posiive)",
    "Max Hot Color (big positive)",
    "Min Cold Color (small negative)",
    "Max Cold Color (big negative)",
    "Top (Upward) point",
    "Bottom (Downward) point",
    "Clustering - Probability High",
    "Clustering - Probability Low",
    "Predictability is Low",
    "Predictability is High",
    "Inactive Zones",
};

}  // namespace

RUR_S22_Colors::RUR_S22_Colors(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("RUR_S22_Colors");
  setWindowTitle("Color Legend");
  auto* layout = new QVBoxLayout(this);
  for (const LegendGroup& group : kGroups) {
    auto* box = new QGroupBox(group.caption, this);
    auto* grid = new QGridLayout(box);
    // Object names count from 1 while slots count from 0, so slot 0 owns Shape1 and BitBtn1. Grid
    // rows restart at 0 in each group.
    for (std::int32_t k = group.first; k <= group.last; ++k) {
      const auto slot = static_cast<std::size_t>(k);
      auto* shape = new TShape(box);
      shape->setObjectName(QString("Shape%1").arg(k + 1));
      shape->setFixedSize(24, 16);
      auto* button = new QPushButton(kCaptions[slot], box);
      button->setObjectName(QString("BitBtn%1").arg(k + 1));
      connect(button, &QPushButton::clicked, this, [this, k] { ChooseColor(k); });
      grid->addWidget(shape, k - group.first, 0);
      grid->addWidget(button, k - group.first, 1);
      Shapes[slot] = shape;
      ColorButtons[slot] = button;
    }
    layout->addWidget(box);
  }
  auto* row = new QHBoxLayout;
  BitBtnRestore = new QPushButton("Restore Default", this);
  BitBtnRestore->setObjectName("BitBtnRestore");
  BitBtnClose = new QPushButton("Close", this);
  BitBtnClose->setObjectName("BitBtnClose");
  row->addWidget(BitBtnRestore);
  row->addStretch();
  row->addWidget(BitBtnClose);
  layout->addLayout(row);
  connect(BitBtnRestore, &QPushButton::clicked, this, [this] { RestoreDefaults(); });
  connect(BitBtnClose, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  ShowSwatches();
}

void RUR_S22_Colors::ShowSwatches() {
  const pendrel::TCompositeColors& colors = pendrel::CompositeColors();
  for (std::size_t k = 0; k < Shapes.size(); ++k) Shapes[k]->SetBrushColor(colors[k]);
}

// The two flags limit the work to the distributions a change concerns. With both false nothing is
// touched, as after a new top or bottom point colour.
void RUR_S22_Colors::ApplyToDistributions(bool scale, bool clustering) {
  if (scale && MainDistribution != nullptr) pendrel::ApplyDiagramColors(*MainDistribution);
  if (clustering) {
    for (pendrel::TDistribution* zones : {BuyZones, SellZones})
      if (zones != nullptr) pendrel::ApplyClusteringColors(*zones);
  }
}

void RUR_S22_Colors::ChooseColor(std::int32_t color) {
  if (color < 0 || color >= pendrel::kCompositeColorCount) return;
  // A reference into the shared array, so the assignment below changes the colour for all its
  // readers, not just for this window.
  auto& slot = pendrel::CompositeColors()[static_cast<std::size_t>(color)];
  const std::optional<pendrel::platform::TColor> chosen = pendrel::platform::ColorDialog(slot);
  if (!chosen) return;
  slot = *chosen;
  ApplyToDistributions(color <= pendrel::kMaxColdColor, color == pendrel::kClusteringHighColor ||
                                                            color == pendrel::kClusteringLowColor);
  ShowSwatches();
  if (Diagram) Diagram->update();
}

void RUR_S22_Colors::RestoreDefaults() {
  pendrel::CompositeColors() = pendrel::DefaultCompositeColors();
  // All colours may have changed, so both kinds of distribution are updated.
  ApplyToDistributions(true, true);
  ShowSwatches();
  if (Diagram) Diagram->update();
}

namespace pendrel {

void OpenColorLegend(QWidget* diagram, TDistribution* main, TDistribution* buy_zones,
                     TDistribution* sell_zones) {
  // The legend lives on the stack, and ExecModal returns only when it is closed. The distributions
  // are held as plain pointers and must outlive that call; the diagram is held in a QPointer,
  // which turns null if the widget goes away.
  RUR_S22_Colors legend;
  if (TForm1* form = TForm1::Instance()) legend.setFont(form->font());
  legend.Diagram = diagram;
  legend.MainDistribution = main;
  legend.BuyZones = buy_zones;
  legend.SellZones = sell_zones;
  // Sized after the font is set, because the buttons' size depends on it.
  legend.adjustSize();
  PlaceNearCursor(legend, true, true);
  platform::ExecModal(legend);
}

}  // namespace pendrel
