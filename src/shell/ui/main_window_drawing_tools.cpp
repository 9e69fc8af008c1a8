// The main window's drawing tools: the figure tool buttons of the tool bar
// (one radio group with a hidden member that sets them all up), the buttons
// that open the figure menus, the menu items that start a figure, the click
// step that places a figure's points and hands a finished figure to the
// price history, and the two items of the figure menu.
#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCursor>
#include <QGridLayout>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/planetary_time.h"
#include "figures/primitive.h"
#include "figures/ui/charting_tool_window.h"
#include "figures/ui/planet_picker_dialog.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "price/history/price_history.h"
#include "shell/main_chart_cursor.h"
#include "shell/state_rules/drawing_tools.h"
#include "shell/ui/command_items.h"
#include "shell/ui/main_window.h"

using namespace pendrel;

namespace {

// One figure tool button. Kind and SubKind go unchanged into the TPrimitive that the button
// starts, and Fast clears that figure's EditOnComplete, so two rows with the same pair of numbers
// differ just in whether the settings window opens.
struct TToolButtonRow {
  const char* Name;
  const char* Text;
  const char* Hint;
  std::int32_t Kind;
  std::uint8_t SubKind;
  bool Fast;
};

// In pairs: each tool beside its fast form, which places the figure
// without its settings window.
constexpr TToolButtonRow kToolButtons[] = {
    {"SpeedButton31", "TL", "Tend Line", 0, 0, false},
    {"SpeedButton32A", "TL'", "Fast Charting", 0, 0, true},
    {"SpeedButton35", "SR", "Support/Resistance Levels", 1, 0, false},
    {"SpeedButton32B", "SR'", "Fast Charting", 1, 0, true},
    {"SpeedButtonFib", "Fi", "Fibonacci", 2, 0, false},
    {"SpeedButton38A", "Fi'", "Fast Charting", 2, 0, true},
    {"SpeedButtonFibArc", "FE", "Fibonacci Ellipses", 2, 1, false},
    {"SpeedButton32lhyjkhkj", "FE'", "Fast Charting", 2, 1, true},
    {"SpeedButton51", "FX", "Fibonacci Expansion", 2, 2, false},
    {"SpeedButton52", "FX'", "Fast Charting", 2, 2, true},
    {"SpeedButton36", "128", "128", 4, 0, false},
    {"SpeedButton39", "128'", "Fast Charting", 4, 0, true},
    {"SpeedButtonPitchfork", "PF", "Pitchfork", 5, 0, false},
    {"SpeedButtonPitchforkFast", "PF'", "Fast Charting", 5, 0, true},
    {"SpeedButtonChannel", "Ch", "Channel", 6, 0, false},
    {"SpeedButtonChannelFast", "Ch'", "Fast Charting", 6, 0, true},
    {"SpeedButton32432", "PL", "Parallel Lines", 7, 0, false},
    {"SpeedButton38", "PL'", "Fast Charting", 7, 0, true},
    {"SpeedButton32", "Gr", "Grid", 7, 1, false},
    {"SpeedButton40", "Gr'", "Fast Charting", 7, 1, true},
    {"SpeedButton41", "GF", "Gann Fans", 8, 0, false},
    {"SpeedButton42", "GF'", "Fast Charting", 8, 0, true},
    {"SpeedButton43", "T", "Text", 9, 0, false},
    {"SpeedButtonDataPrimitive", "DM", "Date Mark", 9, 1, false},
    {"SpeedButton48", "AS", "Advanced Support/Resistance", 12, 0, false},
    {"SpeedButton67", "%", "Percentage", 15, 0, false},
};

// How a menu item starts its figure: M at once; P after the planetary time
// cache is loaded; P+ then with the planet picker.
enum class TItemPattern { M, P, PPlus };

// One menu item that starts a figure. Menu must equal the Menu of a kOpeners row, because the item
// is attached by looking that menu up by its object name.
struct TFigureItemRow {
  const char* Menu;
  const char* Name;
  const char* Caption;
  std::int32_t Kind;
  std::uint8_t SubKind;
  TItemPattern Pattern;
};

// A Name is unique just within its menu: Astrodistance1 stands in PopupMenu7 and again in
// PopupMenu12, so a search for an item has to go by menu and name together, as OpenedDisabled
// does.
constexpr TFigureItemRow kFigureItems[] = {
    {"PopupMenu5", "Ractangle1", "Ractangle", 10, 0, TItemPattern::M},
    {"PopupMenu5", "Ellipse1", "Ellipse", 10, 1, TItemPattern::M},
    {"PopupMenu5", "riangle1", "Triangle", 10, 2, TItemPattern::M},
    {"PopupMenu5", "FreeRectangle1", "Free Rectangle", 10, 3, TItemPattern::M},
    {"PopupMenu5", "Wedge1", "Wedge", 10, 4, TItemPattern::M},
    {"PopupMenu5", "FreeEllipse1", "Free Ellipse", 25, 1, TItemPattern::M},
    {"PopupMenu5", "Spiral1", "Spiral", 26, 1, TItemPattern::M},
    {"PopupMenu6", "HarmonicWave1", "Harmonic Wave", 11, 0, TItemPattern::M},
    {"PopupMenu6", "Saw2", "Saw", 11, 1, TItemPattern::M},
    {"PopupMenu6", "N2pointsSaw1", "2 Wing Wave", 11, 2, TItemPattern::M},
    {"PopupMenu6", "N4pointsSaw1", "4 Wings Wave", 11, 3, TItemPattern::M},
    {"PopupMenu7", "EquidistantLines1", "Equidistant Lines", 11, 7, TItemPattern::M},
    {"PopupMenu7", "PlanetaryEquidistantLines1", "Planetary Equidistant Lines", 13, 0,
     TItemPattern::PPlus},
    {"PopupMenu7", "PlanetaryReturnsamecycle1", "Planetary Returns (same cycle)", 13, 1,
     TItemPattern::PPlus},
    {"PopupMenu7", "AllPlanetaryReturns1", "All Planetary Returns", 13, 2, TItemPattern::PPlus},
    {"PopupMenu7", "PlanetaryuserdefinedSteps1", "Planetary Steps", 13, 3, TItemPattern::PPlus},
    {"PopupMenu7", "PlanetaryBar1", "Planetary Bar", 13, 100, TItemPattern::PPlus},
    {"PopupMenu7", "PlanetaryFan1", "Multi Planetary Fan (fixed scale)", 22, 0, TItemPattern::P},
    {"PopupMenu7", "PlaetaryFanfreescale1", "Multi Planetary Fan (free scale)", 22, 1,
     TItemPattern::P},
    {"PopupMenu7", "PlanetaryFan2", "Planetary Fan", 24, 0, TItemPattern::P},
    {"PopupMenu7", "Astrodistance1", "2D Time-Price planetary distance", 23, 9, TItemPattern::M},
    {"PopupMenu7", "EarthrotationPriceDistanceXEarthrotationYprice1",
     "2D Earth rotation-Price distance", 23, 20, TItemPattern::M},
    {"PopupMenu7", "N2DPlanetarywaveXplanetaryangleYprice1", "2D Time-Price equidistant cycles", 23,
     21, TItemPattern::M},
    {"PopupMenu7", "N2DEarthrotationPricedistance1", "2D Earth rotation-Price equidistant cycles",
     23, 22, TItemPattern::M},
    {"PopupMenu9", "GannRectangle1", "Gann Square", 14, 0, TItemPattern::M},
    {"PopupMenu9", "Percentage1", "Percentage", 15, 0, TItemPattern::M},
    {"PopupMenu10", "FourierString1", "Fourier String", 16, 0, TItemPattern::M},
    {"PopupMenu10", "HarmonicString1", "Harmonic String", 16, 2, TItemPattern::M},
    {"PopupMenu10", "PriceChartSlice1", "Price Chart Slice", 20, 0, TItemPattern::M},
    {"PopupMenu10", "PlanetaryPriceChartSlice1", "Planetary Adjusted Price Chart Slice", 21, 0,
     TItemPattern::PPlus},
    {"PopupMenu12", "BarsCounter1", "Bars' Counter", 23, 0, TItemPattern::M},
    {"PopupMenu12", "BarswithinintervalCounter1", "Bars within interval Counter", 23, 1,
     TItemPattern::M},
    {"PopupMenu12", "Barswithininterval1", "% Bars within interval", 23, 2, TItemPattern::M},
    {"PopupMenu12", "Upbarswithininterval1", "% Up bars within interval", 23, 3, TItemPattern::M},
    {"PopupMenu12", "SumValume1", "Sum Valume", 23, 4, TItemPattern::M},
    {"PopupMenu12", "Astrodistance1", "2D Time-Price planetary distance", 23, 9, TItemPattern::M},
    {"PopupMenu12", "Distanceinpixels1", "2D Distance: in Pixels", 23, 10, TItemPattern::M},
    {"PopupMenu12", "Arrow1", "Arrow", 23, 11, TItemPattern::M},
    {"PopupMenu12", "Calendardayscounter1", "Calendar days Counter", 23, 14, TItemPattern::M},
    {"PopupMenu12", "HoursCounter1", "Hours Counter", 23, 15, TItemPattern::M},
    {"PopupMenu12", "EarthdegreesCounter1", "Earth degrees' Counter", 23, 16, TItemPattern::M},
    {"PopupMenu12", "Planetaryangleseparation1", "Planetary angle separation", 23, 17,
     TItemPattern::M},
    {"PopupMenu12", "DayPriceDitanceXdaysintervalYprice1", "2D Day-Price distance", 23, 18,
     TItemPattern::M},
    {"PopupMenu12", "BarPriceDistanceXbarsintervalYPrice1", "2D Bar-Price Distance", 23, 19,
     TItemPattern::M},
    {"PopupMenu12", "EarthrotationPriceDistanceXEarthrotationYprice1",
     "2D Earth rotation-Price distance", 23, 20, TItemPattern::M},
};

// One button that opens a menu. Menu becomes the object name of the QMenu made for it, the key
// that the kFigureItems rows refer to.
struct TOpenerRow {
  const char* Name;
  const char* Text;
  const char* Hint;
  const char* Menu;
};

// PopupMenu13 has no rows in kFigureItems, and its button calls SpeedButton73Click in place of
// OpenFigureMenu.
constexpr TOpenerRow kOpeners[] = {
    {"BitBtnFigure", "Fig", "Figures", "PopupMenu5"},
    {"BitBtnWave", "Wav", "PD Waves", "PopupMenu6"},
    {"SpeedButton50", "Ast", "Astro based charting tools", "PopupMenu7"},
    {"BitBtnMoreTools", "More", "More", "PopupMenu9"},
    {"BitBtnAdvancedCharting", "Adv", "Advanced Charting Techniques", "PopupMenu10"},
    {"SpeedButton66", "Cnt", "Counter", "PopupMenu12"},
    {"SpeedButton73", "Bar", "Price Bar", "PopupMenu13"},
};

// The items an opener offers disabled: figures this chart cannot place yet.
bool OpenedDisabled(const QString& menu, const QString& item) {
  // The names are easy to mix up: PlanetaryFan1 (kind 22) is disabled here, while PlanetaryFan2
  // (kind 24) stays available.
  if (menu == "PopupMenu7")
    return item == "Astrodistance1" || item == "N2DPlanetarywaveXplanetaryangleYprice1" ||
           item == "PlanetaryFan1" || item == "PlaetaryFanfreescale1";
  if (menu == "PopupMenu12") return item == "Astrodistance1";
  return false;
}

// Dynamic properties carry a row's values on its button: BuildDrawingTools writes them and
// DrawingToolButtonClick reads them back, so both must use these names. A property that was not
// set would read as 0 or false.
constexpr const char* kKindProperty = "figureKind";
constexpr const char* kSubKindProperty = "figureSubKind";
constexpr const char* kFastProperty = "fastCharting";

}  // namespace

// Works through the three tables in an order that counts: the openers create the menus, the item
// rows then find them by name, and the finished button holder goes into the scroll area last, when
// its size is known. Panel11 must exist by then.
void TForm1::BuildDrawingTools() {
  DrawingToolGroup = new QButtonGroup(this);
  DrawingToolGroup->setExclusive(true);
  auto* holder = new QWidget;
  holder->setObjectName("DrawingToolButtons");
  auto* grid = new QGridLayout(holder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // Two columns, filled row by row: cell 5 lands in row 2, column 1. The last four tools (T, DM,
  // AS, %) have no fast form and simply sit side by side.
  int cell = 0;
  for (const TToolButtonRow& row : kToolButtons) {
    QToolButton* b = MainWindowToolButton(holder, row.Name, row.Text, row.Hint);
    b->setCheckable(true);
    b->setProperty(kKindProperty, row.Kind);
    b->setProperty(kSubKindProperty, row.SubKind);
    b->setProperty(kFastProperty, row.Fast);
    DrawingToolGroup->addButton(b);
    grid->addWidget(b, cell / 2, cell % 2);
    ++cell;
    // A click on the button that is down sets the tools up: the exclusive
    // group would keep it down.
    connect(b, &QToolButton::pressed, this, [this, b] { tool_was_down_ = b->isChecked(); });
    // The pressed signal comes before the check state changes, clicked after it. For a button that
    // was already down, checking SpeedButton68 raises it, and DrawingToolButtonClick then finds it
    // unchecked and just cancels the figure. For one that was up, the group has already checked it
    // and a new figure is started.
    connect(b, &QToolButton::clicked, this, [this, b] {
      if (tool_was_down_) SpeedButton68->setChecked(true);
      tool_was_down_ = false;
      DrawingToolButtonClick(b);
    });
  }
  // The hidden member: down, every visible tool is up.
  SpeedButton68 = MainWindowToolButton(holder, "SpeedButton68", "0", "Percentage");
  // An exclusive group refuses to uncheck its checked button directly; checking another member is
  // the way to raise it. This one has to be checkable for that, and it takes no grid cell.
  SpeedButton68->setCheckable(true);
  SpeedButton68->hide();
  DrawingToolGroup->addButton(SpeedButton68);
  SpeedButton68->setChecked(true);

  // Rounds up to an even cell so that the openers begin in a new row: the 26 tools leave cell at
  // 26, row 13, while a 27th would move it on to 28, row 14.
  cell += cell % 2;
  for (const TOpenerRow& row : kOpeners) {
    QToolButton* b = MainWindowToolButton(holder, row.Name, row.Text, row.Hint);
    grid->addWidget(b, cell / 2, cell % 2);
    ++cell;
    // The window as parent both owns the menu and makes it a direct child, which the findChild
    // calls below depend on.
    auto* menu = new QMenu(this);
    menu->setObjectName(row.Menu);
    if (menu->objectName() == "PopupMenu13")
      connect(b, &QToolButton::clicked, this, [this] { SpeedButton73Click(); });
    else
      connect(b, &QToolButton::clicked, this, [this, menu] { OpenFigureMenu(menu); });
  }
  for (const TFigureItemRow& row : kFigureItems) {
    auto* menu = findChild<QMenu*>(row.Menu, Qt::FindDirectChildrenOnly);
    QAction* item = pendrel::CommandMenuItem(menu, row.Name, row.Caption);
    const std::int32_t kind = row.Kind;
    const std::uint8_t sub_kind = row.SubKind;
    const TItemPattern pattern = row.Pattern;
    // The result of StartPlanetaryFigure is not needed here: when the planet is declined, the
    // figure has already been dropped there.
    connect(item, &QAction::triggered, this, [this, kind, sub_kind, pattern] {
      if (pattern == TItemPattern::M)
        StartFigure(kind, sub_kind);
      else
        StartPlanetaryFigure(kind, sub_kind, pattern == TItemPattern::PPlus);
    });
  }
  auto* advanced = findChild<QMenu*>("PopupMenu10", Qt::FindDirectChildrenOnly);
  QAction* mesa = pendrel::CommandMenuItem(advanced, "ARMESAstring1", "AR (MESA) String",
                                           advanced->actions().value(2));
  connect(mesa, &QAction::triggered, this, [] { platform::ShowMessage("Under construction!"); });
  PopupMenu13 = findChild<QMenu*>("PopupMenu13", Qt::FindDirectChildrenOnly);
  BuildPriceBarCommands();

  // The figure menu.
  FigurePopupMenu = new QMenu(this);
  FigurePopupMenu->setObjectName("FigurePopupMenu");
  Yes1 = pendrel::CommandMenuItem(FigurePopupMenu, "Yes1", "Options");
  Delete1 = pendrel::CommandMenuItem(FigurePopupMenu, "Delete1", "Delete");
  connect(Yes1, &QAction::triggered, this, [this] { Yes1Click(); });
  connect(Delete1, &QAction::triggered, this, [this] { Delete1Click(); });

  // Many tools on a narrow bar: they scroll rather than make the window
  // taller.
  auto* scroll = new QScrollArea(Panel11);
  scroll->setObjectName("DrawingToolScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The holder was made without a parent; the scroll area takes ownership of it here.
  scroll->setWidget(holder);
  scroll->setWidgetResizable(true);
  holder->adjustSize();
  // No horizontal scroll bar is offered, so the panel has to be at least as wide as the two button
  // columns.
  Panel11->setFixedWidth(holder->sizeHint().width() + 2);
  // The last layout item has to be the stretch at this moment, so anything added to the bar
  // earlier must stand before it. takeAt gives the item to the caller, hence the delete.
  if (auto* tools = qobject_cast<QVBoxLayout*>(Panel11->layout())) {
    // In place of the closing stretch: the tools take what the bar leaves.
    delete tools->takeAt(tools->count() - 1);
    tools->addWidget(scroll, 1);
  }
}

// Runs after the group has settled the check state. The old figure goes in either case, and a
// button that ends up checked starts a new one. It calls CancelFigureConstruction rather than
// ReleaseDrawingToolButtons, which would check SpeedButton68 and raise the button just pressed.
void TForm1::DrawingToolButtonClick(QToolButton* button) {
  CancelFigureConstruction();
  if (button->isChecked()) {
    TTime_Set& history = bar_table_->History();
    FigureUnderConstruction = std::make_unique<TPrimitive>(
        button->property(kKindProperty).toInt(), ViewMode, &history,
        static_cast<std::uint8_t>(button->property(kSubKindProperty).toInt()));
    // Plain tools keep the value the figure was built with. Once it is cleared, PlaceFigurePoint
    // hands the finished figure to the history without opening the settings window.
    if (button->property(kFastProperty).toBool()) FigureUnderConstruction->EditOnComplete = false;
  }
  PaintBoxM->update();
}

// Opening a menu already gives up the figure in progress, even if no item is chosen afterwards.
void TForm1::OpenFigureMenu(QMenu* menu) {
  ReleaseDrawingToolButtons();
  for (QAction* item : menu->actions())
    if (OpenedDisabled(menu->objectName(), item->objectName())) item->setEnabled(false);
  // Unlike exec, popup returns at once; the chosen item's triggered handler does the rest later.
  menu->popup(QCursor::pos());
}

// The release must come first: it resets FigureUnderConstruction and would destroy a figure made
// before it. No visible tool button is down when a menu figure starts.
void TForm1::StartFigure(std::int32_t kind, std::uint8_t sub_kind) {
  ReleaseDrawingToolButtons();
  FigureUnderConstruction =
      std::make_unique<TPrimitive>(kind, ViewMode, &bar_table_->History(), sub_kind);
  PaintBoxM->update();
}

// Returns true with the figure under construction, false when the planet picker was declined and
// nothing is left to place. A P item such as kind 24 returns before the picker; a PPlus item such
// as kind 21 goes on to it.
bool TForm1::StartPlanetaryFigure(std::int32_t kind, std::uint8_t sub_kind, bool choose_planet) {
  if (!ProgramPlanetaryTime().Loaded()) RefreshPlanetaryTimeCache();
  // The picker takes the figure itself, so the figure is started first and dropped again on
  // refusal.
  StartFigure(kind, sub_kind);
  if (!choose_planet) return true;
  if (ChoosePlanetForFigure(*FigureUnderConstruction)) {
    PaintBoxM->update();
    return true;
  }
  ReleaseDrawingToolButtons();
  return false;
}

void TForm1::CancelFigureConstruction() {
  FigureUnderConstruction.reset();
}

// Raises the tools and drops the unfinished figure. setChecked emits toggled, not clicked, so
// DrawingToolButtonClick does not run as a side effect.
void TForm1::ReleaseDrawingToolButtons() {
  // Before the tools are built (the window's first steps) there is nothing
  // to release but the figure.
  if (SpeedButton68 != nullptr) SpeedButton68->setChecked(true);
  CancelFigureConstruction();
}

// Feeds one mouse event to the figure in progress, if there is one. The figure stays under
// construction until it is complete; then it is dropped or moved into the history, and either way
// the tool comes up, so the next figure needs a new choice of tool.
void TForm1::PlaceFigurePoint(bool release, int x, int y) {
  if (!FigureUnderConstruction) return;
  const TMainChartCursor& cursor = MainChartCursor();
  const bool bar_view = ViewMode == 1;
  // The time axis has two units. In view mode 1 it counts bars, so indexes 100 to 199 become 100.0
  // to 199.0; in other modes it runs between moments. FigureClickPoint gets the same ViewMode, and
  // the two must agree.
  const TChartScales scales{PlotRect, ViewPriceLow, ViewPriceHigh,
                            bar_view ? double(ViewFirstIndex) : ViewFirstMoment,
                            bar_view ? double(ViewLastIndex) : ViewLastMoment};
  const std::optional<TClickPoint> point =
      FigureClickPoint(ViewMode, cursor.PointerMoment, cursor.Price, x, y, scales);
  // Without a point the event is ignored and the figure waits for the next one.
  if (!point) return;
  // Remembers which figure this was. After the settings window the pointer is compared, not
  // followed, since the figure may be gone by then.
  TPrimitive* figure = FigureUnderConstruction.get();
  figure->AddClickPoint(ViewMode, release, point->Price, point->Time);
  if (!figure->IsComplete()) return;
  if (figure->IsDegenerate()) {
    // Two clicks on one spot give nothing to draw.
    ReleaseDrawingToolButtons();
    PaintBoxM->update();
    return;
  }
  // A true result from ShowFigure is taken as the choice of the labelled button: Cancel here,
  // Delete in Yes1Click. Figures of the fast tools skip the window and are kept.
  bool keep = true;
  if (figure->EditOnComplete)
    keep = !TWW_Primitive::ShowFigure(*figure, PaintBoxM, "Cancel", {}, PricePerPixel(),
                                      TimePerPixel());
  // The settings window runs its own loop: keep only the figure it was
  // shown for.
  if (keep && FigureUnderConstruction.get() == figure) {
    // The move empties FigureUnderConstruction, so the release below cannot destroy the stored
    // figure. The broadcast follows the handover so that its receivers find the figure in the
    // history.
    bar_table_->History().AddPrimitive(std::move(FigureUnderConstruction));
    BroadcastToForms(kFiguresChangedMessage, 0, 0);
  }
  ReleaseDrawingToolButtons();
  PaintBoxM->update();
}

// Opens the settings of the one selected figure; with none or several selected it does nothing. A
// figure that stays is deselected itself, as emptying the list alone would not tell it.
void TForm1::Yes1Click() {
  if (SelectedFigures.size() != 1) return;
  TPrimitive* figure = SelectedFigures.front();
  if (TWW_Primitive::ShowFigure(*figure, PaintBoxM, "Delete", {}, PricePerPixel(), TimePerPixel()))
    bar_table_->History().DeletePrimitive(figure);
  else
    figure->Deselect();
  // The list holds plain pointers, so after a deletion it must be emptied before the next paint,
  // which update() merely schedules.
  SelectedFigures.clear();
  PaintBoxM->update();
}

// Deletes without asking. It acts on a selection of exactly one: two selected figures are both
// left alone.
void TForm1::Delete1Click() {
  if (SelectedFigures.size() != 1) return;
  bar_table_->History().DeletePrimitive(SelectedFigures.front());
  SelectedFigures.clear();
  PaintBoxM->update();
}
