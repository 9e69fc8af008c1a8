/*
 * Hands the main chart's table, model events and formula text to two windows. The magnifier is
 * looked up among the start-up windows, refilled and shown again, while the efficiency test is
 * opened through a slot that may be empty. Both handlers read the main window's state at the
 * moment of the click.
 */
#include "commands/main_chart_commands.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/text_codec_qt.h"
#include "shell/shell_entry_points.h"
#include "shell/state_rules/event_balance.h"
#include "shell/ui/magnifying_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/window_registry.h"

namespace pendrel {

void MagnifyingWindow1Click(TForm1& window) {
  auto* magnifier = qobject_cast<RUR_S2*>(StartupWindow(TForm1::kMagnifierForm));
  TFindDynamic& table = window.BarTable();
  // An empty table has no bar to clamp to, and a candidate of 1e10 or more is not looked up as a
  // time.
  if (magnifier == nullptr || window.LbcCandidate >= 1e10 || table.BarCount() < 1) return;
  const std::int32_t bar = table.BarOfTimeClamped(window.LbcCandidate);
  // The magnifier gets a pointer to the main window's own table, not a copy.
  magnifier->Table = &table;
  magnifier->EventStrengths =
      ModelEventStrengths(table, window.ModelEvents, platform::FromQt(window.Edit1->text()));
  // The range is cut to 1 .. BarCount, so at bar 1 FirstBar stays 1 and at the last bar LastBar is
  // BarCount.
  magnifier->FirstBar = std::max(1, bar - TForm1::kMagnifiedBars);
  magnifier->LastBar = std::min(table.BarCount(), bar + TForm1::kMagnifiedBars);
  magnifier->Switch = true;
  magnifier->show();
  magnifier->raise();
  // update() only queues the painting, which therefore sees all the fields set above.
  magnifier->PaintBox1->update();
  magnifier->PaintBox2->update();
}

void SpeedButton28Click(TForm1& window) {
  const auto& open = ShellEntryPoints().OpenFormulaEfficiencyTest;
  if (!open) return;
  open(window.ModelEvents, platform::FromQt(window.Edit1->text()), window.BarTable(), window.font(),
       window.LbcProfile(), &window.PriceEvents());
}

void InstallMainChartCommands(TForm1& window) {
  QObject::connect(window.MagnifyingWindow1, &QAction::triggered, &window,
                   [&window] { MagnifyingWindow1Click(window); });
  QObject::connect(window.SpeedButton28, &QToolButton::clicked, &window,
                   [&window] { SpeedButton28Click(window); });
}

}  // namespace pendrel
