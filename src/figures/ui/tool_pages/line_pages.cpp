/*
 * Builds tool pages 0, 1 and 15 and ties each control to a figure field as it is created, so edits
 * need no handlers here. The three style buttons share one field, Trend_Line, and the prolongation
 * list on page 0 adds the one other.
 */
#include "figures/ui/tool_pages/line_pages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "figures/primitive.h"
#include "figures/ui/tool_pages/owner_drawn_items.h"
#include "foundation/ui/named_controls.h"

TLinePages::TLinePages(TToolWindowPages& window) : TToolPageGroup(window) {
  QWidget* trend = Page(0);
  SpeedButton1 = pendrel::NewSpeedButton(trend, "SpeedButton1", "Line Style");
  ConnectLineStyle(SpeedButton1, &pendrel::TPrimitive::Trend_Line);
  ComboBox7 =
      BindIndex(NewProlongCombo(trend, "ComboBox7"), &pendrel::TPrimitive::Trend_Line_Prolong);
  auto* trend_layout = new QFormLayout(trend);
  trend_layout->addRow(SpeedButton1);
  trend_layout->addRow("Prolong", ComboBox7);

  QWidget* level = Page(1);
  SpeedButton5 = pendrel::NewSpeedButton(level, "SpeedButton5", "Line Style");
  ConnectLineStyle(SpeedButton5, &pendrel::TPrimitive::Trend_Line);
  auto* level_layout = new QVBoxLayout(level);
  level_layout->addWidget(SpeedButton5);
  level_layout->addStretch();

  QWidget* percentage = Page(15);
  SpeedButton20 = pendrel::NewSpeedButton(percentage, "SpeedButton20", "Arrow Color");
  ConnectLineStyle(SpeedButton20, &pendrel::TPrimitive::Trend_Line);
  auto* percentage_layout = new QVBoxLayout(percentage);
  percentage_layout->addWidget(SpeedButton20);
  percentage_layout->addStretch();
}

// Loads nothing itself; ComboBox7, the one control here that holds a value, is tied to its field
// by BindIndex in the constructor.
void TLinePages::ShowFigure(pendrel::TPrimitive&) {}
