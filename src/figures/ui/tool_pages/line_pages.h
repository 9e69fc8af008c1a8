#pragma once
// The pages of the plain lines: "Trend Line", "Support/Resistance" and
// "Percentage" (the arrow's colour).
#include "figures/ui/tool_pages/tool_page_group.h"

class QComboBox;
class QToolButton;

class TLinePages : public TToolPageGroup {
 public:
  explicit TLinePages(TToolWindowPages& window);
  void ShowFigure(pendrel::TPrimitive& figure) override;

  QToolButton* SpeedButton1;   // trend line style
  QComboBox* ComboBox7;        // trend line prolongation
  QToolButton* SpeedButton5;   // support/resistance style
  QToolButton* SpeedButton20;  // percentage arrow colour
};
