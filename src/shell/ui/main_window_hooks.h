#pragma once
// What the main window asks of windows and models that other subsystems
// build, before those exist. Each subsystem fills its members when it
// registers at start; an empty member is a window that is not there (no
// natural cycles, no strategy elements ...), and the main window then does
// without it.
//
// Windows that draw on the main chart beside the model windows'
// projections derive from one of the bases below as well; the renderer finds
// them among the live windows.
#include <QFont>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

class QWidget;
class TForm1;

namespace pendrel {

class TFindDynamic;
class TTime_Set;

// A window with a column of its own at the right of the main chart: the
// turning-points windows take the first columns, the market-profile windows
// the next. A model window among them takes part only while its projection
// is shown.
class TChartSideColumn {
 public:
  enum TColumnGroup : int { kTurningPointsColumn = 0, kMarketProfileColumn = 1 };
  virtual ~TChartSideColumn() = default;
  virtual TColumnGroup SideColumnGroup() const = 0;
  // Called before the width, once per paint.
  virtual void PrepareSideColumn() {}
  // 0 while its column is switched off; StandardSideColumnWidth as a rule.
  virtual std::int32_t SideColumnWidth(platform::TCanvas& canvas, const TRect& chart) = 0;
  // `column` from the main panel's top to its bottom; `plot` the main panel.
  virtual void DrawSideColumn(platform::TCanvas& canvas, const TRect& column, const TRect& plot,
                              std::int32_t column_number, bool bar_view) = 0;
};

// A window whose curves must fit the main panel's price scale (the Ruro
// Zuduv windows): it widens the history's view ranges over the viewed
// moments before anything is drawn. Taken only while its projection shows.
class TChartScaleFitter {
 public:
  virtual ~TChartScaleFitter() = default;
  virtual void FitPanelScale(TTime_Set& history, std::uint8_t view_mode, double first,
                             double last) = 0;
};

// The planetary-picture time window, which alone takes over the main
// chart's mouse (1374 with 3): its paint-box handlers become the main
// window's mouse hooks.
class TChartMouseClient {
 public:
  virtual ~TChartMouseClient() = default;
  virtual void ChartMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y) = 0;
  virtual void ChartMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y) = 0;
  virtual void ChartMouseMove(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y) = 0;
  // Every press on the main chart, held or not: the window grabs one of its
  // handles when the point lies within its own reach of it.
  virtual void ChartPressPoint(int /*x*/, int /*y*/) {}
};

// The switches of the user-objects window that "Calculate" reads.
struct TUserObjectSwitches {
  bool Asteroids = false;  // "use Asteroids (and Additional objects)"
  bool EclipsePoints = false;
  bool PlanetaryHours = false;
  bool LunarDays = false;
};

struct TMainWindowHooks {
  // A neural-net window is training: true after telling the user to stop
  // it first; the main window then stays open.
  std::function<bool()> NeuralNetTraining;
  // The Bradley term model and the black-box weights, made with the window
  // on its per-bar table and kept until it goes.
  std::function<std::shared_ptr<void>(TFindDynamic& table)> MakeBradleyTerms;
  std::function<std::shared_ptr<void>(TFindDynamic& table)> MakeBlackBoxWeights;
  // The natural-cycles window: handed the main window's history, profile,
  // view fields, paint box and "Natural Cycles" box at first show; its
  // overlay drawn into the main panel while "Natural Cycles" is checked.
  std::function<void(TForm1& main_window)> SetUpNaturalCycles;
  std::function<void(platform::TCanvas& canvas, const TRect& panel, const TRect& scale,
                     bool on_screen, bool bar_view)>
      DrawNaturalCycles;
  // Its overlays recomputed after new bars or a changed LBC status (1389).
  std::function<void()> RecalculateNaturalCycles;
  // The strategy window: the per-bar table and font at first show; the
  // number of its list entries less one; the strategy elements widening the
  // view ranges over the viewed moments and drawn over the main panel
  // (mode 0: the viewed bars of the table in the time view; mode 1: the
  // viewed axis positions in the bar view).
  std::function<void(TFindDynamic& table, const QFont& font)> SetUpStrategyWindow;
  std::function<std::int32_t()> StrategyEntryCount;
  std::function<void(TFindDynamic& table, std::uint8_t mode, double first, double last)>
      ExtendPriceScalesForElements;
  std::function<void(platform::TCanvas& canvas, const TRect& panel, std::uint8_t mode,
                     std::int32_t first, std::int32_t last)>
      DrawStrategyElements;
  // The Bradley barometer module opened on the model of the events
  // clipboard (1404 with 100).
  std::function<void(TForm1& main_window)> OpenBradleyOnEventsClipboard;
  // 1402: a neural-net window built and trained from the model request in
  // the two arguments.
  std::function<void(TForm1& main_window, std::intptr_t arg1, std::intptr_t arg2)>
      NeuralNetModelRequest;
  // The events clipboard's window shown again (1411), as its menu item does.
  std::function<void(TForm1& main_window)> ShowEventsClipboard;
  // Whether the ZezudUvovuv page's model can be drawn as a diagram; without
  // it the main window asks whether an event of the model is graded.
  std::function<bool()> ZezudUvovuvDiagramPossible;
  // The natural-cycles window's bars per trading day and its label, after a
  // new intraday history.
  std::function<void(std::int32_t bars, const std::string& label)> ShowDiurnalEstimate;
  // The user-objects window's switches (all off without the window) and
  // the ZezudUvovuv information window's list emptied.
  std::function<TUserObjectSwitches()> UserObjectSwitches;
  // Ticks the user-objects window's "use Asteroids (and Additional
  // objects)", as the user would (nothing without the window).
  std::function<void()> TickUserAsteroids;
  // The natal chart window follows the main chart after it was computed
  // again.
  std::function<void()> RefreshNatalWheel;
  std::function<void()> ClearZezudUvovuvInformation;
  // The chart of the current moment to the companion astrology program.
  std::function<void(TForm1& main_window)> SendChartToCompanion;
  // 1425: one random-LBC step for the "Random LBC" window `sender` (the
  // window's address; one no longer alive runs nothing).
  std::function<void(TForm1& main_window, std::intptr_t sender)> RandomLbcStep;
  // The user has confirmed the exit; the main window writes its files next.
  std::function<void()> ExitConfirmed;
};
TMainWindowHooks& MainWindowHooks();

}  // namespace pendrel
