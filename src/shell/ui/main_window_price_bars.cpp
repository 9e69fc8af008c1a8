// The "Price Bar" menu of the main window: bar figures that shade the chart
// between calendar boundaries or between the moments a planetary cycle
// passes fixed degrees. The planetary presets are seeded from the cycle and
// stand on the chart at once; "Time Bar" and "Planetary Bar" are placed with
// the mouse.
#include <QAction>
#include <QMenu>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/planetary_time.h"
#include "figures/primitive.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "price/history/price_history.h"
#include "shell/state_rules/drawing_tools.h"
#include "shell/ui/command_items.h"
#include "shell/ui/main_window.h"

using namespace pendrel;

namespace {

constexpr std::int32_t kBarKind = 13;
constexpr std::uint8_t kPlanetaryBar = 100;
constexpr std::uint8_t kTimeBar = 101;
constexpr std::uint8_t kMonthlyBar = 102;
constexpr std::uint8_t kWeeklyBar = 103;
constexpr std::int32_t kTeal = 0x808000;
constexpr std::int32_t kRed = 0x0000FF;

// Body codes of the presets.
constexpr int kSun = 0, kMoon = 1, kJupiter = 5, kAscendant = 10, kMidheaven = 11;

void SetCycleLine(TPrimitive& figure, std::int32_t colour) {
  figure.Cycle_Line_Style.PenColor = colour;
  figure.Cycle_Line_Style.PenStyle = 0;
  figure.Cycle_Line_Style.PenWidth = 1;
}

// The second figure of a pair: the bar colours one shade deeper.
void DeepenBars(TPrimitive& figure) {
  figure.Bar_Color_Plus = static_cast<std::int32_t>(DeeperTint(kPlanetaryBarPlus));
  figure.Bar_Color_Minus = static_cast<std::int32_t>(DeeperTint(kPlanetaryBarMinus));
}

}  // namespace

void TForm1::BuildPriceBarCommands() {
  QMenu* menu = PopupMenu13;
  const auto item = [this, menu](const char* name, const char* caption, auto command) {
    QAction* a = pendrel::CommandMenuItem(menu, name, caption);
    connect(a, &QAction::triggered, this, command);
  };
  // A preset for intraday histories only; a daily one ignores it.
  const auto intraday = [this](int body1, int body2, int step, double width) {
    return [this, body1, body2, step, width] {
      if (bar_table_->History().IsIntraday()) AddPlanetaryBar(body1, body2, step, width);
    };
  };
  const auto bar = [this](std::uint8_t sub_kind) {
    return std::make_unique<TPrimitive>(kBarKind, ViewMode, &bar_table_->History(), sub_kind);
  };
  item("imeBar1", "Time Bar", [this] { StartFigure(kBarKind, kTimeBar); });
  item("PlanetaryBar2", "Planetary Bar",
       [this] { StartPlanetaryFigure(kBarKind, kPlanetaryBar, true); });
  item("MonthlyBars1", "Monthly Chart", [this, bar] { AppendFigure(bar(kMonthlyBar)); });
  item("WeeklyChart1", "Weekly Chart", [this, bar] { AppendFigure(bar(kWeeklyBar)); });
  item("MonthlyWeeklyChart1", "Monthly + Weekly Chart", [this, bar] {
    auto monthly = bar(kMonthlyBar);
    monthly->Bar_Color_Plus = kPlanetaryBarPlus;
    monthly->Bar_Color_Minus = kPlanetaryBarMinus;
    SetCycleLine(*monthly, kTeal);
    AppendFigure(std::move(monthly));
    auto weekly = bar(kWeeklyBar);
    DeepenBars(*weekly);
    SetCycleLine(*weekly, kRed);
    AppendFigure(std::move(weekly));
  });
  item("MoonPhasesBar1", "Moon Phases Bar", [this] { AddPlanetaryBar(kMoon, kSun, 360, 360.0); });
  item("MoonQuartersBars1", "Moon Quarters Bars", [this] {
    // Each figure is announced as it is appended, also when the quarter
    // that should follow it finds nothing.
    AddPlanetaryBar(kMoon, kSun, 360, 360.0,
                    [](TPrimitive& f) { f.Cycle_Line_Style.PenColor = kTeal; });
    AddPlanetaryBar(kMoon, kSun, 360, 90.0, [](TPrimitive& f) {
      DeepenBars(f);
      f.Cycle_Line_Style.PenColor = kRed;
    });
  });
  item("SuninZodiacBars1", "Sun in Zodiac Bars", [this] { AddPlanetaryBar(kSun, kSun, 30, 30.0); });
  item("JupiterinDegreeBars1", "Jupiter in Degree Bars",
       [this] { AddPlanetaryBar(kJupiter, kJupiter, 1, 1.0); });
  item("MoonDegreesbarforintradelessthan15bar1",
       "Moon Degrees bar (for intraday with bar less than 15 min)", intraday(kMoon, kMoon, 1, 1.0));
  item("MoonPhaseDegreesBar1", "Moon Phase  Degrees Bar  (for intraday with bar less than 15 min)",
       intraday(kMoon, kSun, 1, 1.0));
  // One arc minute wide; the caption's advice is not a test.
  item("Jupiter1minutebar1", "Jupiter 1 minute bar (for intraday with bar less than 15 min)",
       [this] { AddPlanetaryBar(kJupiter, kJupiter, 1, 1.0 / 60.0); });
  item("Ascdegreesforintrday1", "Asc  degrees  (for intraday with bar less than 1 min) ",
       intraday(kAscendant, kAscendant, 30, 1.0));
  item("MCdegreesforintradaywithbarlessthan1min1",
       "MC  degrees  (for intraday with bar less than 1 min) ",
       intraday(kMidheaven, kMidheaven, 30, 1.0));
}

void TForm1::SpeedButton73Click() {
  OpenFigureMenu(PopupMenu13);
}

bool TForm1::AddPlanetaryBar(int body1, int body2, int step, double width,
                             const std::function<void(TPrimitive&)>& style) {
  std::unique_ptr<TPrimitive> figure = SeedPlanetaryBar(
      bar_table_->History(), ProgramPlanetaryTime(), ViewMode, body1, body2, step, width, 0.0, 0);
  if (!figure) return false;
  if (style) style(*figure);
  AppendFigure(std::move(figure));
  return true;
}

void TForm1::AppendFigure(std::unique_ptr<TPrimitive> figure) {
  bar_table_->History().AddPrimitive(std::move(figure));
  BroadcastToForms(kFiguresChangedMessage, 0, 0);
  PaintBoxM->update();
}
