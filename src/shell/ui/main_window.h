#pragma once
// The workbench's main window TForm1. It owns the program's per-bar table
// with the loaded price history and everything the model windows are handed
// (the LBC profile, the model's event list, the price-event source, the
// stack of earlier views), shows the main chart in PaintBoxM and keeps the
// service panels of the open model windows in its right column.
//
// Its life, as the window's handlers run it:
//   FormCreate (the constructor): the controls, the splash, the per-bar
//     table and the objects on it, the glyph font, the technique list;
//   FormShow (the first show): the work folders, the glyph library, the
//     Russian captions, the program options and the last worksheet name
//     (ReadLastWorksheetAndOptions), the default chart, the knowledge base,
//     the LBC profile, the view switches of "PD_View1.ini", the time-zone
//     menu; the splash goes;
//   FormClose: asks "Вы действительно выходите из программы (Да/Нет)"; on Yes
//     writes the options and the last worksheet name, closes every model
//     window, asks about a changed knowledge base and writes "PD_View1.ini".
//   A close request while a neural net trains is refused, and one after the
//   exit was confirmed (Closing) runs nothing again.
//
// The state the other parts of the main window share (field: when it is
// set; what it means):
//   BarTable(): creation; the per-bar table with the price history, the
//     program's ProgramPerBarTable() unless another was registered first.
//   ModelEvents: creation; the event list of the simple model.
//   PriceEvents(): creation; the price-event source on the table's history.
//   BradleyTerms, BlackBoxWeights: creation; made through MainWindowHooks(),
//     empty until their subsystems register.
//   IntervalStack: creation; the 15 earlier views ("Un-Magnify").
//   LbcProfile(): first show; the learning border, freed at exit.
//   ViewMode: creation, 0; 0 time view (x proportional to time), 1 bar view
//     (one step per axis entry); ViewModeSecond beside it.
//   ViewFirstSlot, ViewLastSlot: first show, 1 and BarCount; the viewed
//     table bars.
//   ViewFirstIndex, ViewLastIndex: first show, 1 and the axis entries - 1;
//     the viewed time-axis positions.
//   ViewFirstMoment, ViewLastMoment: first show, the table's moments; the
//     viewed moments.
//   BarCount: creation, 300; the bar count chosen for the table.
//   MouseUpHook, MouseDownHook, MouseMoveHook: creation, empty; a window
//     that takes over the chart's mouse.
//   CursorLines: creation, hidden; the cross hair on PaintBoxM.
//   Closing: creation, 0; 1 once the exit was confirmed, never back.
//   FigureUnderConstruction, SelectedFigures: none, empty; the drawing
//     tools' figures.
//   UleStripShown: 0; the ZAR strip is shown.
//   ToolbarHeight: first show; the height of Panel3 with its buttons.
//   PressPoint, PressAnchor, SecondPoint, MouseIndex, MouseMode: -10000,
//     1e10, -10000, -1, 0; the chart mouse, no press in progress.
//   CompanionWindow: 0; the companion astrology program's window.
//   LowerPanelMode: first show, 1; what FlickerFreePaintBox1 shows.
//   LastWorksheetName: "PD3.PD", then "Ini/PD.ini"; the last worksheet.
//   DefaultChartMoment: first show; chart 0's moment, to tell a changed
//     chart.
// The moment under the mouse is MainChartCursor() (shell/main_chart_cursor.h).
// Written by each paint of the main chart (DrawMainChart): PlotRect (the
// main panel), ViewPriceLow/High (its value range), the pointers
// (PricePointerShown, DataPointerShown, PricePointerLow/High), SlopeText and
// ScaleText.
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro_kernel/chart/aspect_finder.h"
#include "events/models/formula_models.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "foundation/ui/cursor_lines.h"
#include "platform/canvas.h"
#include "shell/lbc_profile.h"
#include "shell/main_window_files.h"
#include "shell/state_rules/view_navigation.h"
#include "shell/ui/model_window.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;
class RUR_AddIndex;
class RUR_S18;
class TShape;
class TWW_Primitive_Panel;
class TWWPD_Closing;

namespace pendrel {
class TTime_Set;
struct TDataFeed_Info;
class T_TZ;
class TFindDynamic;
class TBusyAnimation;
class TFlickerFreePaintBox;
class TKnowledgeDB;
class TPrice_Ev_TTime_Set;
class TPrimitive;
class TProgressBarRef;
class TStopButtonWidgetRef;
namespace platform {
class TMessageSocketClient;
class TTimer;
}  // namespace platform
}  // namespace pendrel

// The build text of the caption and the splash: " (Built <month> <day>,
// <year>)" of the build's configure date.
std::string BuildText();

// A press, release or move on the main chart, for a window that takes the
// chart's mouse over.
using TChartMouseHook =
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y)>;

class TForm1 : public TQoraFontForm {
  Q_OBJECT
 public:
  // FormCreate.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The price history of the program's per-bar table: this window's own
  // until another table is registered.
  static pendrel::TTime_Set* MainHistory();
  // The main window while it exists.
  static TForm1* Instance();
  TWW_Primitive_Panel* ChartingPanel() const { return panel_; }
  pendrel::TFindDynamic& BarTable() const { return *bar_table_; }
  pendrel::TPrice_Ev_TTime_Set& PriceEvents() const { return *price_events_; }
  // Null before the first show and after the exit.
  pendrel::TPredictorProfile* LbcProfile() const { return lbc_profile_.get(); }
  pendrel::TKnowledgeDB* KnowledgeBase() const { return knowledge_.get(); }
  pendrel::TSingleEventsList& SingleEvents() { return single_events_; }
  // The "Price Data Information" window once made; deleted with this
  // window, before the table it shows.
  QPointer<RUR_S18>& PriceDataInformationWindow() { return price_data_information_; }
  // What every model window is handed (CreateModelWindow).
  TModelWindowLinks ModelWindowLinks();

  // The program options files into the program's settings and back. The
  // window's font is handed over through the options' font record: filled
  // from the window first, applied to it after reading.
  void ReadProgramOptionsFiles();
  bool WriteProgramOptionsFiles();

  void FormShow();
  // False when the window stays open.
  bool FormClose();
  void ReadLastWorksheetAndOptions();
  void WriteLastWorksheetAndOptions();
  // Chart 0 with its motion and aspects (also for Calculate and the
  // worksheet and option commands).
  void RecomputeDefaultChart();
  const pendrel::TAspectList& DefaultChartAspects() const { return default_aspects_; }

  // The paint handler of PaintBoxM.
  void PaintBoxMPaint(pendrel::TFlickerFreePaintBox* sender, pendrel::platform::TCanvas& canvas);
  // The main chart into any canvas rectangle (the screen, a picture).
  void DrawMainChart(pendrel::platform::TCanvas& canvas, bool on_screen,
                     const pendrel::TRect& paint);
  // The chart and price scale of the active page, for the mouse handling.
  pendrel::TRect ChartAreaRect(pendrel::platform::TCanvas& canvas,
                               const pendrel::TRect& paint) const;
  pendrel::TRect PriceScaleRect(pendrel::platform::TCanvas& canvas,
                                const pendrel::TRect& paint) const;
  // Units of the main panel per pixel: moments or axis entries across,
  // prices down.
  double TimePerPixel() const;
  double PricePerPixel() const;
  // The moment after which no series is drawn: none yet (10,000,000).
  double CutMoment() const;

  // The click step: a press or release at (x, y) to the figure in
  // progress; a finished figure goes to the history's figures (after its
  // settings window unless it is fast; "Cancel" there drops it), one on a
  // single spot is dropped.
  void PlaceFigurePoint(bool release, int x, int y);
  // Every figure tool up and the figure in progress dropped.
  void ReleaseDrawingToolButtons();
  // Routines the main window's other parts fill in.
  void ShowFreeMemory();
  // The solution column and the height of the upper tool bar by the
  // "Solutions Panel" item.
  void SolutionPanel1Click();
  // Entry `index` of the page list and its page; -1 does nothing.
  void SelectPageListEntry(int index);
  // A time-zone menu item: the zone file's path.
  void ChangeTSMenu(const std::string& zone_file);
  // The ZAR strip into a rectangle.
  void DrawULEModel(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void Timer5Timer();

  // "Charting Panel": the panel, its list rebuilt, next to the mouse
  // pointer.
  void SpeedButtonChartPanelClick();

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // ---- A solution script's run (scripts/ui/solution_runner.h) ----
  // Break asked by the run's progress window or a command; cleared when a
  // run starts.
  bool SolutionBreak = false;
  // The caption of the best net the run's ranking chose; emptied when a run
  // starts.
  std::string BestModelName;
  // The prediction-zone period FORCE_PZ_PERIOD: lines set for training,
  // -1 for none.
  std::int32_t ForcedPZPeriod = -1;

  // ---- A new price history (main_window_loading.cpp) ----
  // "Download historical price data": the price-history dialog, the table
  // sized for what it loaded, the old models closed, the whole history
  // viewed and the LBC placed.
  void SpeedButton1Click();
  // Both download commands (the button and the "File" menu's item): the
  // LBC goes to the last bar, or to 85 % of the span.
  void OpenPriceHistoryCommand(bool lbc_at_last_bar);
  // The same ending for a history a worksheet has just loaded: the table
  // spans its bars and the bars ahead.
  void AdoptLoadedPriceHistory();
  // True when the caller may go on: at once without model windows, else
  // after Yes to "Do you want to close strategies?" (1352 then closes them).
  bool ConfirmCloseStrategies();
  // The table's bar count and step for its moments and the history's bar
  // length; the count before stays when the table cannot be had. False, with
  // nothing changed, when the history gives nothing to size for.
  bool SizeBarTable();
  // Models invalidated, the default indicator profile, the place of chart 2,
  // the price events, the time axis, the diurnal estimate and the caption.
  // The flag has no effect.
  void PrepareForNewPriceHistory(bool flag = false);
  // The price events anew from the history: the window disabled and its
  // animation running meanwhile, events served after every step.
  void ComputePriceEvents();
  // The busy animation over the chart's top-left corner, above the rest.
  void PlaceBusyAnimation();
  // The planetary time cache for the history's place, unless it holds it.
  void RefreshPlanetaryTimeCache();
  // The mouse hooks cleared, the view stack emptied, 1374 with 101.
  void CloseAllSolutions();
  void ClearMouseHooks();

  // ---- Commands (main_window_view_commands.cpp, main_window_calculate.cpp,
  // main_window_zezud_page.cpp, main_window_window_commands.cpp) ----
  // "Maximize viewed interval": the view before pushed, the whole table.
  void SpeedButton8Click();
  // "Un-Magnify": the view before the last change back from the stack
  // (shell/ui/solution_commands.cpp); nothing with an empty stack.
  void SpeedButtonUnDoClick();
  // "Narrow viewed interval" about the zoom anchor, "Shift left" and
  // "Shift right". The time rules (Time view or the ZezudUvovuv page) move
  // table bars and push the view before; the bar rules move axis entries.
  // A request past the history or below the least width is ignored.
  void SpeedButton9Click();
  void SpeedButton11Click();
  void ShiftViewRight();
  // "Calculate": the solutions closed, the history placed at chart 2, the
  // table's astro data filled for the objects of the user-objects switches
  // (stopping part-way leaves it unfilled), the ZezudUvovuv results reset,
  // 1352 with 2.
  void BitBtn1Click();
  // An edit that leaves the table to be filled again says so in one line
  // inside the "Calculate" box; an empty text takes the line away (a new
  // history, a "Calculate").
  void ShowCalculateReason(const std::string& why);
  // The counts and the ZAR controls of the upper tool bar shown or hidden;
  // once shown they keep their room while hidden, until a new history
  // frees it.
  void ShowOnToolBar(QWidget* control, bool shown);
  void FreeToolBarRoom();
  // The history's place and zone from chart 2 (the exchange).
  void PlaceHistoryAtExchange();
  // Before the fill: with added objects stored and the user-objects
  // window's asteroid box off, asks whether to use them; Yes ticks the box.
  void AskForAddedObjects();
  // The ZezudUvovuv page's "Calculate": the model's event series over the
  // table from the range mode of ComboBox1; without events "Логическое
  // выражение неопределено !".
  void BitBtn7Click();
  // "Efficiency Test" of the event selected in ComboBox2 (`clicked`: by the
  // user, who is told when it cannot open). That of the model's formula is
  // a command (commands/main_chart_commands.h).
  void SpeedButton29Click(bool clicked = true);
  // 1376: the model just placed in ModelEvents is calculated and its page
  // shown; with `reopen_test` 1 the open efficiency test gives way to one of
  // the event selected in ComboBox2, in the same place.
  void ModelToZezudUvovuv(std::intptr_t reopen_test);
  // 1378: the events clipboard becomes the model, its formula from the
  // events' effects; calculated when it can be; with a colour (`colour` not
  // 0) the model curve also becomes a strategy element of width `width`
  // named after ModelLineName(). `show_page` 0 activates the page.
  void ClipboardToZezudUvovuv(std::intptr_t show_page, std::intptr_t colour);
  // The check boxes of the page and "Natural Cycles": the natural cycles
  // recomputed, both panels repainted.
  void CheckBox2Click();
  // The page's renderer (every page but "Solutions"): the ZAR diagram over
  // the page chart, the time axis below, the selection, the LBC and the
  // model windows' projections.
  void DrawZezudUvovuvPage(pendrel::platform::TCanvas& canvas, const pendrel::TRect& paint,
                           bool on_screen);
  // The ZAR diagram in `chart`: the summary rows with the curve of `curve`
  // (and the price when `price`; `plot` then becomes their rectangle), one
  // strip per event when `strips`. The value scales stand in the margin
  // between `chart` and `outer` on the side of the price scale.
  void DrawUleDiagram(pendrel::platform::TCanvas& canvas, const pendrel::TRect& chart, int curve,
                      pendrel::TRect& plot, const pendrel::TRect& outer, bool price, bool summary,
                      bool strips);
  // The page's time band and chart, and one rectangle per drawn event strip
  // (by the event's slot; empty for slots not drawn).
  pendrel::TRect PageTimeBandRect;
  pendrel::TRect PageChartRect;
  std::vector<pendrel::TRect> UleRowRects;
  // "TMin / TMax" (after "Do you want to close strategies?"): the Time
  // Frame window, then, whatever it answered, the history set up again, the
  // solutions closed, the table unfilled, the whole table viewed and the
  // LBC at 85 per cent.
  void SpeedButton12Click();
  // "Options": the dialog; on OK a stale model is refreshed, the price
  // events recomputed, 1422 and the planetary time cache for the place.
  void BitBtn4Click();
  // "Add Indicator": its window, then the chosen kind added (a kind with a
  // parameter window asks for them first) or, cancelled, the preview
  // dropped; 1350 and 1349 either way. "Слишком много индексов !" when no
  // slot is free.
  void SpeedButton25Click();
  // The open "Add Indicator" window's preview (1403): the earlier one
  // dropped, the selected kind computed into a free slot and shown.
  void ApplyIndicatorPreview();
  // The slot shows the extra price-derived series of that field code: its
  // scale, name, settings and every bar's value.
  void SetupExtraIndicator(std::int32_t slot, int code);
  // "Main Screen as picture": the active page's chart, at the size and with
  // the header chosen in the export dialog, to a BMP, JPEG or GIF file, the
  // clipboard or the printer. False when cancelled or not written (a file
  // that cannot be written is reported); the screen's chart is unchanged.
  bool SpeedButton33Click();
  // The chart of the active page below the header line into `rect`.
  void DrawExportedChart(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                         const std::string& header);
  // "First Trade Date" (after "Do you want to close strategies?"): chart 1
  // in the chart-data dialog as "Natal"; on OK the table is no longer
  // filled, chart 0 is recomputed and FirstTradeDateSet is 1.
  void SpeedButton4Click();
  // "Refresh": the solutions closed and the table no longer filled, so
  // "Calculate" is offered again.
  void SpeedButton37Click();
  // No ZezudUvovuv result and no event names.
  void ResetZezudUvovuvResults();
  // "Pointer" (0) and "Magnify Cursor" (1): the chart's mouse back from any
  // model window, the drawing tools released.
  void SetMouseMode(int mode);
  // A key typed anywhere in this window: "x", "X" and the Cyrillic keys in
  // their place set the program's break flag; every key counts in Tag.
  void FormKeyPress(char32_t key);
  bool eventFilter(QObject* watched, QEvent* event) override;

  // ---- LBC, widening, panels and the status bar
  // (main_window_lbc_commands.cpp) ----
  // "Set LBC at Last Price Bar (Final Forecast)": LBC and verification end
  // on the last bar, the status text, 1374 with 1001, then 1349 with 1001.
  void SpeedButton16Click();
  // "Shift LBC one bar ahead": only when the LBC moved, the status text,
  // 1349 with 1001, then 1374 with 1001.
  void SpeedButton15Click();
  // "Set LBC manually": the LBC picker; on OK the status text and 1374
  // with 1001.
  void SpeedButtonLBCManuallyClick();
  // "Learning Bound Cursor": mouse mode 100, the drag state cleared, the
  // drawing tools released.
  void SpeedButton100Click();
  // Status panel 1: "LBC: " and the LBC's date, with its time on a chart of
  // bars shorter than half a day, when it is set.
  void ShowLbcStatus();
  // A moment as the status line and the chart's read-outs show it, in the
  // viewed zone: the date alone on a chart of bars half a day or longer,
  // with the time of day on shorter bars; with `with_zone` the zone's offset
  // and place name follow. Empty for 1e10.
  std::string ChartMomentText(double moment, bool with_zone) const;
  // "Expand viewed interval": by table bars under the time rules (pushing
  // the view before), by axis positions in the bar view (more than three
  // axis entries, nothing pushed); see WidenView.
  void SpeedButton7Click();
  // The panel items of the View menu and notification 1388 (0 hides the
  // solution column and both tool bars, 1 shows them), each followed by
  // the re-layout.
  void ShowMainPanels(std::intptr_t code);
  // "Inverse Diagram": the ZAR model's curve negated where it has values.
  void SpeedButtonFlipClick();
  // The view-time choice (0 "Time", 1 "Bar") as the view mode; 1349.
  void ComboBoxViewTimeChange();
  // Status panels 0 (the cursor text) and 4 (the data-feed light), painted
  // by the window.
  void StatusBar1DrawPanel(pendrel::platform::TCanvas& canvas, int panel,
                           const pendrel::TRect& rect);
  // The navigation strip: the viewed moments as a band over the table's
  // span.
  void FlickerFreePaintBox1Paint(pendrel::platform::TCanvas& canvas);
  // A move over the lower panel or a tool bar with the right button held
  // while a chart drag is pending ends the drag on the chart's bottom row.
  void PaintBox1MouseMove(QWidget* sender, Qt::MouseButtons buttons, int x);

  // ---- Smaller view commands (main_window_nav_commands.cpp) ----
  // "Shift LBC+View on one bar": the LBC one bar on and the view with it
  // (by table bars under the time rules, by axis positions otherwise); 1349
  // and 1374 with 1001. Nothing when the LBC cannot move.
  void SpeedButton49Click();
  // The chart menu's "Set LBC at": the LBC at the moment the menu was
  // opened for; 1374 with 1001.
  void SetLBCat1Click();
  // "Magnifying Window" of the chart's menu (commands/main_chart_commands.h)
  // shows the kMagnifiedBars bars either side of the one under the menu's
  // point in the start-up window kMagnifierForm; offered only while the
  // calculated ZezudUvovuv model's event series are in the table.
  static constexpr std::int32_t kMagnifiedBars = 20;
  static constexpr char kMagnifierForm[] = "SS_S2";
  // "Minimize": the window minimized (1424 with 0) or, when it is, maximized
  // (1424 with 1).
  void MinimizeMaximize1Click();
  // "125% Size": "FormSize125.def" over "FormSize.ini" and 1433 with 0;
  // false, with nothing changed, without that file. "Normal Size":
  // "FormSize.ini" deleted and 1433 with 100.
  bool N125Size1Click();
  void NormalSize1Click();
  // The margin arrows: the top or bottom margin of the "Main Window View"
  // window one step up (1) or down (-1).
  void StepMargin(bool top, int direction);
  // "Current Exchange Time Zone": the viewed zone dropped (1349); without
  // one nothing changes. Either way status panel 0 says that the times are
  // in the exchange's zone.
  void CurrenExchaneTimeZoe1Click();
  // 1422, 1423 and 1432.
  bool NavigationNotice(int message);
  // An arrow key moves the mouse cursor one pixel, kept on the screen;
  // false for other keys.
  bool MoveCursorByKey(int key);
  // A release at status-bar x: within the feed light of panel 4 it switches
  // the data feed on or off.
  void StatusBar1MouseUp(int x);
  // 1390, the data feed's new bars: nothing during a long computation, a
  // "Calculate" or another update; else RealTimeUpdate on the history's
  // source and the status bar repainted.
  void OnDataFeedBars();
  // A copy of the source: a text or eSignal source updates the history from
  // its feed file, with the indicator settings kept; every kind then
  // refreshes.
  void RealTimeUpdate(const pendrel::TDataFeed_Info& source);
  // The indicators, ranges and time axis after new bars; the data feed's
  // "Set LBC on last bar" and "Auto scale" (unless a figure or a drag is
  // under way); the status texts; 1389 and 1349.
  void RefreshAfterNewBars();

  // ---- Drawing tools (main_window_drawing_tools.cpp) ----
  // A figure tool button after its click: down, a new figure of its kind
  // in progress (a fast button's without its settings window); up, none.
  void DrawingToolButtonClick(QToolButton* button);
  // A figure menu's button: the tools released, the menu at the mouse.
  void OpenFigureMenu(QMenu* menu);
  // A figure menu item: the tools released, its figure in progress. A
  // planetary item loads the planetary time cache first; with the planet
  // picker, false (and no figure) when the picker was cancelled.
  void StartFigure(std::int32_t kind, std::uint8_t sub_kind);
  bool StartPlanetaryFigure(std::int32_t kind, std::uint8_t sub_kind, bool choose_planet);
  // The figure in progress dropped.
  void CancelFigureConstruction();
  // The figure menu's "Options" and "Delete", for one selected figure.
  void Yes1Click();
  void Delete1Click();
  // ---- The feature set and the history's notes (main_window_features.cpp) ----
  // The buttons and menu items of each member of the feature set shown
  // exactly while it holds that member (at the first show and on 5120).
  void ApplyFeatureSet();
  // After a load: the notes group with the history's notes, shown only when
  // it has some; without the astro tools "Calculate" runs at once.
  void ShowHistoryNotes();
  // ---- The price-bar menu (main_window_price_bars.cpp) ----
  // "Price Bar": the tools released, the menu at the mouse.
  void SpeedButton73Click();
  // A seeded planetary bar appended (1420, repainted); false when the
  // seeding found none.
  bool AddPlanetaryBar(int body1, int body2, int step, double width,
                       const std::function<void(pendrel::TPrimitive&)>& style = {});
  // A figure appended to the history's figures, 1420, the chart repainted.
  void AppendFigure(std::unique_ptr<pendrel::TPrimitive> figure);

  // ---- The simple model (ZAR) (main_window_zar_commands.cpp) ----
  // The series ComboBox4 chooses: 301 for the whole model (item 0 or none),
  // k - 1 for item k.
  int ChosenUleSeries() const;
  bool ULEModelIsGraded() const;
  // An event of the model gives a graded curve or has a value scale of its
  // own: the lower panel can draw the model as a diagram.
  bool ModelHasDiagramEvents() const;
  // "Next ZAR interval" and "Previous ZAR interval": nothing in the bar
  // view or before the model was calculated.
  void NextULEinterval1Click();
  void PreviousULEinterval1Click();
  // "ZAR to Strategy": the chosen series scaled to 0..1 as a new strategy
  // curve named in the "Strategy" dialog; nothing with the table full.
  void SpeedButton53Click();
  // The same for the whole model (series 301) without the dialog (1378).
  void AddULEModelToStrategy(std::uint32_t colour, std::int32_t width, const std::string& name);
  void SolutionsULEswith1Click();
  void ViewUle1Click();
  void ShowAllULEitems1Click();
  // 1426: the model emptied, its formula "L1".
  void ClearULEModel();
  void ModelfromULElibrary1Click(bool and_calculate);
  // 1421: "Calculate" of the ZezudUvovuv page, when it is offered.
  void RecalculateSimpleModel();
  // "Simple ZAR Model": from its button or menu item with an empty model,
  // from elsewhere with a copy of the main window's model and formula.
  QWidget* ULEModelMainScreen1Click(bool from_control);
  // The window of the worksheet's file and section.
  QWidget* OpenSimpleModelWindowFromFile(const std::string& file_name, const std::string& section);
  // 1428: index -1 as from elsewhere; otherwise that one event as L1, in the
  // colour handed.
  QWidget* OpenSimpleModelWindowFor(std::intptr_t index, std::intptr_t colour);
  // "Key Chart Similarity".
  void KeyChart1Click();
  void SpinEditMarkEventsChange();

  // ---- Notifications and the status line (main_window_notices.cpp) ----
  // The numbers this window answers itself; false for the others.
  bool MainWindowNotice(int message, std::intptr_t arg1, std::intptr_t arg2);
  // 1383, 1385, 1388 and 1389 (main_window_lbc_commands.cpp); 1421, 1426
  // and 1428 (main_window_zar_commands.cpp).
  bool LbcViewNotice(int message, std::intptr_t arg1);
  bool ZarNotice(int message, std::intptr_t arg1, std::intptr_t arg2);
  // 1343: the formula and the model's events into the ZezudUvovuv lists.
  void RefreshZezudUvovuvLists();
  // 1349, 1362, 1368: both paint boxes.
  void RepaintPanels();
  // 2348: repaint, then the chart to the companion program.
  void CurrentMomentChanged();
  // 1363: 100 the zigzag dialog, 1000 the price-history source choice.
  void OpenDialogRequest(std::intptr_t code);
  // The price-history dialog choosing a source into ChosenDataSource() for
  // the table's moments; true when one was chosen.
  bool ChoosePriceDataSource();
  // 1369: the Auto Break Inspector of the window `owner`, shown or made.
  void ShowAutoBreakInspector(std::intptr_t owner);
  // 1374 with 0, 1, 2, 3, 5 or 100 (the status captions first, always).
  void ModelWindowNotice(std::intptr_t code, std::intptr_t argument);
  // 1404: 100 opens the Bradley barometer on the events clipboard.
  void EventsModelMessage(std::intptr_t code);
  // Panel 3 the train/test counts, panel 5 the corrections and time frame.
  void UpdateStatusCaptions();
  // "Colored" and "as Diagram": LowerPanelMode.
  void CheckBox1Click();

  // ---- The chart's mouse (main_window_mouse.cpp) ----
  // The toolkit's press, move and release on PaintBoxM; `buttons` are the
  // mouse buttons held during a move.
  void PaintBoxMMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void PaintBoxMMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
  void PaintBoxMMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // The viewed axis positions kept at least 4 apart, then 1434.
  void EnsureMinViewWidth();

  // ---- State updates, timers and resize (main_window_timers.cpp) ----
  // The enabled and visible states of the commands and panel 4's text.
  void Timer1Timer();
  // The companion program's connection (CompanionWindow).
  void Timer2Timer();
  void Timer3Timer();
  void FormResize();
  // The link file, then 1616 with 3 to the companion when it runs.
  void SendChartToCompanion();

  // ---- State (see the table above) ----
  pendrel::TEventsList ModelEvents;
  std::shared_ptr<void> BradleyTerms;
  std::shared_ptr<void> BlackBoxWeights;
  pendrel::TIntervalsStack IntervalStack{pendrel::TIntervalsStack::kDepth};
  QPointer<QWidget> Splash;
  std::string SearchFileName;
  std::uint8_t ViewMode = 0;
  std::uint8_t ViewModeSecond = 0;
  std::int32_t ViewFirstSlot = 1;
  std::int32_t ViewLastSlot = 1;
  std::int32_t ViewFirstIndex = 1;
  std::int32_t ViewLastIndex = 1;
  double ViewFirstMoment = 1e10;
  double ViewLastMoment = 1e10;
  std::int32_t BarCount = 300;
  TChartMouseHook MouseUpHook, MouseDownHook, MouseMoveHook;
  pendrel::TCrossHairMarker CursorLines;
  std::uint8_t Closing = 0;
  std::unique_ptr<pendrel::TPrimitive> FigureUnderConstruction;
  std::vector<pendrel::TPrimitive*> SelectedFigures;
  std::uint8_t UleStripShown = 0;
  // 2 while a calculated ZezudUvovuv model is shown, else 0; its event
  // names, one per event of ModelEvents, at most 60 characters each.
  std::uint8_t UleResultState = 0;
  // 1 once the first trade date was edited.
  std::uint8_t FirstTradeDateSet = 0;
  std::vector<std::string> UleEventNames;
  // Counts the keys typed and the clicks on the bare window, where no
  // control lies (from 10,000,000, far from a model window's closing mark).
  std::int32_t Tag = 10'000'000;
  // 1 while "Calculate" fills the table; the real-time update waits.
  std::uint8_t FillInProgress = 0;
  std::int32_t ToolbarHeight = 36;
  pendrel::TPoint PressPoint{-10000, 0};
  double PressAnchor = 1e10;
  pendrel::TPoint SecondPoint{-10000, 0};
  std::int32_t MouseIndex = -1;
  std::int32_t MouseMode = 0;
  std::uintptr_t CompanionWindow = 0;
  // The chart mouse's gesture (main_window_mouse.cpp).
  pendrel::TPoint DragPoint{-10000, 0};
  double PressSpan = 0;
  std::int32_t PanStartX = 0;
  std::uint8_t RubberBandShown = 0;
  double LbcCandidate = 1e10;
  Qt::KeyboardModifiers LastShiftState;
  std::int32_t LastMouseX = 0;
  // 0 the price read-out at the chart's left edge, 1 at its right edge.
  std::int32_t PricePointerSide = 0;
  // The colour (0x00BBGGRR) status panel 0 is painted in.
  std::uint32_t StatusBarTag = 0;
  std::int32_t LowerPanelMode = 0;
  std::string LastWorksheetName = pendrel::kDefaultWorksheetName;
  double DefaultChartMoment = 1e10;
  // Written by each paint.
  pendrel::TRect PlotRect;
  double ViewPriceLow = 0, ViewPriceHigh = 0;
  bool PricePointerShown = false, DataPointerShown = false;
  double PricePointerLow = 0, PricePointerHigh = 0;
  std::string SlopeText, ScaleText;
  // A list other windows share.
  std::vector<std::string> SharedStrings;

  // ---- Controls ----
  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* OpenProject1;
  QAction* AddPriceData1;
  QAction* FirstTradeData1;
  QAction* Close1;
  QMenu* View1;
  QAction* MainPanael1;
  QAction* AdditionalPanel1;
  QAction* SolutionPanel1;
  QAction* PricePointer1;
  QAction* DataPointer1;
  QAction* MouseMovementCrossHair1;
  QAction* PriceChartOnly1;
  QAction* MainWindowView1;
  QAction* ChartingPanel1;
  QAction* PriceDataInformation1;
  QMenu* Solutions1;
  QAction* Pendrels1;
  QAction* Spectrum;
  QAction* NeuralNet1;
  QAction* AstronomyComposite1;
  QMenu* Tools1;
  QAction* Pattern1;
  QMenu* BackTesting1;
  QAction* RunBackTestingScenario1;
  QAction* CreateBackTestingSceanario1;
  QAction* BackTestinOptions1;
  QMenu* Options1;
  QAction* CustomizeObjects1;
  QAction* PrintSetup1;
  QAction* Pause1;
  QMenu* PopupMenu11;  // the time-zone menu
  QMenu* Help1;
  QAction* Help2;
  QAction* SupportingLine1;
  QAction* About1;
  QAction* OrderSoftware1;

  QWidget* Panel3;  // the upper tool bar
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton25;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton18;
  QToolButton* SpeedButton14;
  QToolButton* SpeedButton13;
  QToolButton* SpeedButtonChartPanel;
  QToolButton* SpeedButton57;  // the figures' count, opens the charting panel
  QToolButton* SpeedButton60;  // "Clear Charting Tools"
  QToolButton* SpeedButton58;  // the strategy entries' count
  QToolButton* SpeedButton61;  // "Clear Strategy"
  QToolButton* SpeedButton59;
  QToolButton* SpeedButton62;  // "Delete ZAR Event"
  QCheckBox* CheckBoxMarkEvents;
  QLabel* Label1;
  QSpinBox* SpinEditMarkEvents;
  QLabel* Panel10;  // free memory
  TShape* Shape1;

  QWidget* Panel5;  // the chart area
  QWidget* Panel6;  // the second tool bar
  QComboBox* ComboBoxViewTime;
  QToolButton* SpeedButton70;  // "Invisible after LBC"
  QLabel* StaticTextPricePointer;
  QLabel* StaticTextDataPointer;
  QCheckBox* CheckBox1;  // "Colored"
  QCheckBox* CheckBox5;  // "as Diagram"
  QCheckBox* CheckBox6;  // "Fast Ephemeris"
  QWidget* Panel11;      // the drawing-tool bar
  QToolButton* SpeedButtonPrimiteveEdit;
  QToolButton* SpeedButton5;               // "Pointer"
  QToolButton* SpeedButton6;               // "Magnify Cursor"
  QToolButton* SpeedButton100 = nullptr;   // "Learning Bound Cursor"
  QToolButton* SpeedButton10 = nullptr;    // "Shift right"
  QToolButton* SpeedButton11 = nullptr;    // "Shift left"
  QToolButton* SpeedButton72 = nullptr;    // "Lock Time/Bar"
  QToolButton* SpeedButton8 = nullptr;     // "Maximize viewed interval"
  QToolButton* SpeedButtonUnDo = nullptr;  // "Un-Magnify"
  QWidget* SpinButton1 = nullptr;          // "Top Margin"
  QWidget* SpinButton2 = nullptr;          // "Bottom Margin"
  QPushButton* BitBtn19 = nullptr;         // "Viewed Time Zone"
  // The chart's context menu.
  QMenu* PopupMenu8 = nullptr;
  QAction* SetLBCat1 = nullptr;
  QAction* ShowAllULEitems1 = nullptr;
  QAction* ULEtoStrtegy1 = nullptr;
  QAction* DeleteULEEvent1 = nullptr;
  QAction* ModelfromULElibraryandCalculate1 = nullptr;
  QAction* ClearStrategy1 = nullptr;
  QAction* MagnifyingWindow1 = nullptr;
  QCheckBox* CheckBox3 = nullptr;        // "All Items"
  QToolButton* SpeedButton9 = nullptr;   // "Narrow viewed interval"
  QToolButton* SpeedButton12 = nullptr;  // "TMin / TMax"
  QToolButton* SpeedButton37 = nullptr;  // "Refresh"
  QToolButton* SpeedButton2 = nullptr;   // "Add Price Data"
  QToolButton* SpeedButton26 = nullptr;  // "Main Window View"
  QToolButton* SpeedButton4 = nullptr;   // "First Trade Date"
  QToolButton* SpeedButton17 = nullptr;  // "Price Data Information"
  QToolButton* SpeedButton33 = nullptr;  // "Main Screen as picture"
  QToolButton* SpeedButton34 = nullptr;  // "Natal Wheel"
  QToolButton* SpeedButtonDailyAspects = nullptr;
  QToolButton* SpeedButton19 = nullptr;  // "Universal Language of Events"
  // The upper tool bar's menu that starts the companion programs.
  QMenu* PopupMenu1 = nullptr;
  QAction* AstrologyProgram1 = nullptr;
  QAction* AstrologyProgram2 = nullptr;
  QToolButton* SpeedButton7 = nullptr;   // "Expand viewed interval"
  QToolButton* SpeedButton16 = nullptr;  // "Set LBC at Last Price Bar (Final Forecast)"
  QToolButton* SpeedButton15 = nullptr;  // "Shift LBC one bar ahead"
  QToolButton* SpeedButtonLBCManually = nullptr;
  QToolButton* SpeedButton44 = nullptr;    // "Enable/Disable High/Low Auto Catching"
  QToolButton* SpeedButtonFlip = nullptr;  // "Inverse Diagram"
  QToolButton* SpeedButton53 = nullptr;    // "ZAR Model to Strategy"
  QToolButton* SpeedButton28 = nullptr;    // "Efficiency Test" of the formula
  QToolButton* SpeedButton29 = nullptr;    // "Efficiency Test" of the selected event
  QToolButton* SpeedButton54 = nullptr;    // "Next ZAR interval"
  QToolButton* SpeedButton55 = nullptr;    // "Previous ZAR interval"
  QToolButton* SpeedButton56 = nullptr;    // "Simple ZAR Model"
  QAction* SetLBCatLastPriceBar1 = nullptr;
  QAction* ShiftLBConebarahead1 = nullptr;
  QAction* ViewUle1 = nullptr;              // "View ZAR"
  QAction* SolutionsULEswith1 = nullptr;    // "Solutions/ZAR switch"
  QAction* ModelfromULElibrary1 = nullptr;  // "Model from ZAR library"
  QAction* ULEModelMainScreen1 = nullptr;   // "Simple ZAR Model"
  QMenu* Advanced1 = nullptr;
  QToolButton* SpeedButton49 = nullptr;  // "Shift LBC + View Interval one bar ahead"
  QAction* ShiftLBCViewonebar1 = nullptr;
  QAction* MinimizeMaximize1 = nullptr;
  QAction* N125Size1 = nullptr;
  QAction* NormalSize1 = nullptr;
  QAction* Maximizeviewedinterval1 = nullptr;
  QAction* CurrenExchaneTimeZoe1 = nullptr;
  QAction* KeyChart1 = nullptr;    // "Key Chart Similarity"
  QPushButton* BitBtn4 = nullptr;  // "Options"
  QAction* MinTmax1 = nullptr;     // "TMin / TMax" of the View menu
  QAction* MTOptions1 = nullptr;   // the Options menu's first item
  // The figure tools' radio group; SpeedButton68 its hidden member.
  QButtonGroup* DrawingToolGroup = nullptr;
  QToolButton* SpeedButton68 = nullptr;
  QMenu* PopupMenu13 = nullptr;  // "Price Bar"
  QMenu* FigurePopupMenu = nullptr;
  QGroupBox* GroupBox7 = nullptr;  // the history's notes
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BitBtn17 = nullptr;  // "Hide"
  QAction* Yes1 = nullptr;          // "Options"
  QAction* Delete1 = nullptr;
  pendrel::TFlickerFreePaintBox* PaintBoxM;
  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox1;  // the lower panel
  QWidget* PD_NN_InfoWindow1;

  QWidget* Panel2;  // the solution column
  QListWidget* ListView1;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QScrollArea* ScrollBoxM1;
  QProgressBar* Gauge1;
  QPushButton* BitBtn18;
  QProgressBar* ProgressSecondGauge;
  QCheckBox* CheckBox7;  // "Natural Cycles"
  QGroupBox* GroupBox1;
  QPushButton* BitBtn1;
  QLabel* LabelCalculateReason;  // under "Calculate": why it is offered again
  QPushButton* BitBtn7;
  QPushButton* BitBtn6;
  QPushButton* BitBtn12;
  QPushButton* BitBtn46;
  QPushButton* BitBtn13;
  QPushButton* BitBtn14;
  QCheckBox* CheckBox11;
  QCheckBox* CheckBox2 = nullptr;  // "Price Chart"
  QCheckBox* CheckBox4 = nullptr;  // "Strategy, Neural Net"
  // The ZezudUvovuv model's formula and its event lists.
  QLineEdit* Edit1;
  QComboBox* ComboBox2;
  QComboBox* ComboBox4;
  // "Calculate all", "After LBC only", "After LBC + 50% prior".
  QComboBox* ComboBox1 = nullptr;

  QWidget* StatusBar1;
  std::array<QLabel*, 6> StatusPanels{};
  // Runs while the price events are computed from a new history.
  pendrel::TBusyAnimation* Animate1 = nullptr;

  pendrel::platform::TTimer* Timer5;
  pendrel::platform::TTimer* Timer1 = nullptr;
  pendrel::platform::TTimer* Timer2 = nullptr;
  pendrel::platform::TTimer* Timer3 = nullptr;
  // Image 0 "Show Window", 1 "Separate Panel" of the service panels.
  std::array<QIcon, 2> ImageList1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A click on the bare window counts in Tag.
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void BuildMenus();
  void BuildUpperToolBar();
  void BuildChartArea();
  void BuildSolutionColumn();
  void BuildStatusBar();
  void SetRussianCaptions();
  void FillTimeZoneMenu();
  void ApplyViewSwitches(const pendrel::TViewSwitches& switches);
  pendrel::TViewSwitches CurrentViewSwitches() const;
  void ApplyPanels();
  void StoreFontRecord() const;
  void PublishControls();
  void BuildCommands();
  void BuildZezudUvovuvCommands();
  void BuildWindowCommands();
  void BuildLbcCommands();
  void BuildZarCommands();
  void BuildNavigationCommands();
  void BuildDrawingTools();
  void BuildPriceBarCommands();
  void BuildHistoryNotes();
  // A view of table bars set with its moments and axis positions, kept at
  // least four axis positions wide, both panels repainted.
  void ApplyBarView(std::int32_t first, std::int32_t last);
  // The same for a view of axis positions, the bars and moments following.
  void ApplyAxisView(std::int32_t first, std::int32_t last);
  // The field code of the selected extra series.
  static int ExtraSeriesCode(const QListWidget& list);
  // The navigation rules in force, the view in their unit, and an accepted
  // view applied.
  bool TimeRulesApply() const;
  pendrel::TViewRules NavigationRules() const;
  pendrel::TViewSpan NavigatedView() const;
  void ApplyNavigatedView(const pendrel::TViewSpan& view);

  // The renderer's steps (main_chart_renderer.cpp).
  struct TPaintPass;
  struct TChartPaint;
  void DrawChartGround(TPaintPass& pass, const TChartPaint& p);
  void StackChartPanels(TPaintPass& pass, TChartPaint& p);
  void DrawMainPanel(TPaintPass& pass, const TChartPaint& p, const pendrel::TRect& main_scale);
  void DrawLowerPanels(TPaintPass& pass, const TChartPaint& p);
  void DrawChartScales(TPaintPass& pass, const TChartPaint& p);
  void DrawChartNotes(TPaintPass& pass, const TChartPaint& p);
  void DrawFigureLayer(TPaintPass& pass, std::uint8_t layer);
  void UpdatePointerRanges();

  // The mouse's controls and the timers with their controls.
  void BuildChartMouse();
  void BuildStateTimers();
  // The mouse's conversions (main_window_mouse.cpp).
  bool BarAxis() const;
  double AxisUnderX(int x) const;
  double MomentUnderX(int x) const;
  void PointerReadouts(Qt::MouseButtons buttons, int x, int y);
  void CursorStatus();
  void Pan(int x);
  void ReleaseGesture(int x);
  void DeselectFigures();

  std::unique_ptr<pendrel::TFindDynamic> bar_table_;
  std::unique_ptr<pendrel::TPrice_Ev_TTime_Set> price_events_;
  std::unique_ptr<pendrel::TPredictorProfile> lbc_profile_;
  std::unique_ptr<pendrel::TKnowledgeDB> knowledge_;
  // The viewed time zone the history shows its times in, when one is chosen.
  std::unique_ptr<pendrel::T_TZ> viewed_zone_;
  pendrel::TSingleEventsList single_events_;
  pendrel::TAspectList default_aspects_;
  std::unique_ptr<pendrel::TProgressBarRef> gauge_ref_, second_gauge_ref_;
  std::unique_ptr<pendrel::TStopButtonWidgetRef> stop_ref_;
  TWW_Primitive_Panel* panel_ = nullptr;
  QPointer<TWWPD_Closing> closing_notice_;
  bool shown_ = false;
  bool painting_ = false;
  QWidget* rubber_band_ = nullptr;
  std::unique_ptr<pendrel::platform::TMessageSocketClient> companion_;
  QPointer<RUR_S18> price_data_information_;
  // The "Add Indicator" window while it runs.
  QPointer<RUR_AddIndex> add_indicator_window_;
  // The figure tool being clicked was down when pressed.
  bool tool_was_down_ = false;
  // The key press last counted and the control it has reached.
  const QEvent* last_key_event_ = nullptr;
  QPointer<QObject> last_key_receiver_;
};

// The whole table in view: every slot, the table's moments and every axis
// entry.
void ViewWholeTable(TForm1& w);

// "Saving Parameters ...": the notice shown while the main window writes its
// files at exit.
class TWWPD_Closing : public TForm {
  Q_OBJECT
 public:
  explicit TWWPD_Closing(QWidget* parent = nullptr);
  QLabel* Panel1;
};

// A flat button of the main window's tool bars with its name, caption and
// hint.
QToolButton* MainWindowToolButton(QWidget* parent, const char* name, const char* text,
                                  const char* hint);

// The buy and sell marks of the trading signals, 9 pixels wide and 12 high:
// image 0 the buy mark, image 1 the sell mark.
const std::array<QImage, 2>& ImageList_Buy_Sell_Main();
