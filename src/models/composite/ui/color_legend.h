#pragma once
// The "Color Legend" window of the older composite window: the eleven
// composite colours (models/composite/composite_colors.h) as swatches on
// buttons; a button asks the colour dialog for a new colour, "Restore
// Default" brings back the built-in ones. Every change repaints the diagram
// at once; the diagram's distributions take the new scale and clustering
// colours, the other colours are read when the diagram draws.
#include <QPointer>
#include <array>

#include "foundation/ui/base_forms.h"
#include "models/composite/composite_colors.h"

class QPushButton;
class TShape;

namespace pendrel {
class TDistribution;
}

class RUR_S22_Colors : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit RUR_S22_Colors(QWidget* parent = nullptr);

  // What the opener hands over; any may be null.
  QPointer<QWidget> Diagram;
  pendrel::TDistribution* MainDistribution = nullptr;
  pendrel::TDistribution* BuyZones = nullptr;
  pendrel::TDistribution* SellZones = nullptr;

  // One button and its swatch per colour, in the file's order.
  std::array<QPushButton*, pendrel::kCompositeColorCount> ColorButtons{};
  std::array<TShape*, pendrel::kCompositeColorCount> Shapes{};
  QPushButton* BitBtnRestore = nullptr;  // "Restore Default"
  QPushButton* BitBtnClose = nullptr;    // "Close"

  // The colour dialog on one colour; a cancelled dialog changes nothing.
  void ChooseColor(std::int32_t color);
  void RestoreDefaults();
  void ShowSwatches();

 private:
  void ApplyToDistributions(bool scale, bool clustering);
};

namespace pendrel {

// Opens the legend modally beside the mouse cursor in the main window's
// font with the diagram and its distributions; it is freed when it closes.
void OpenColorLegend(QWidget* diagram, TDistribution* main, TDistribution* buy_zones,
                     TDistribution* sell_zones);

}  // namespace pendrel
