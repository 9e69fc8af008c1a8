// Every command of the main window as a user meets it: the program starts
// as app/main starts it (the same start routine and registrations) on the
// offscreen platform, in a copy of the program folder the build leaves (its
// data files, and nothing else but a daily and an intraday price history),
// loads the daily history through "Open Price History File" and calculates
// it. Then every control a user can press is tried in turn: the items of
// the menu bar (sub-menus included), the buttons of the two tool bars, the
// items of the chart's pop-up menu and of the upper tool bar's
// companion-program menu, the drawing-tool column with the items of its
// seven figure menus, and the solutions column. Every dialog is answered
// Cancel (or No) unless the command's own steps answer it.
//
// Each command has one expected outcome, in kOutcomes: the window class it
// opens, the menu or dialog it shows, a named change of the main window (its
// chart, a control, the view, a file of the program folder ...), the figure
// tool it arms (proved by drawing that figure on the chart) or the bar
// figures it adds. A command passes only when that outcome appears: the
// census waits for it, and one whose outcome does not come fails with what
// was expected and what was seen instead. A command whose whole answer is a
// message passes only when kMessages lists it with that message and why,
// and never when the message names a file the build ships. What a command
// opened is closed before the next one.
//
// A command that is disabled where a user would try it, or that does
// nothing, must stand in kNotOffered with its reason, and the README's "Not
// supported" names the same commands (but for a control the census cannot
// bring up, which says so). A listed command that now works is told in the
// output, so the list shrinks as the windows arrive.
//
// Its own main: the program makes its own application object. A census
// runs once per process (no --gtest_repeat, one test to a run): a second
// run in the same process finds the chart menu's "View ZAR" dead: the
// strip's placement, a program-wide flag, stays where the first run left
// it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/planetary_time.h"
#include "astro_kernel/time/time_zone_history.h"
#include "astrology/chart_data/internet_time.h"
#include "events/records/event_records.h"
#include "figures/charting_options.h"
#include "figures/primitive.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/base_forms.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "own_account.h"
#include "own_settings.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/download_dialog.h"
#include "price_file_opening.h"
#include "run_program.h"
#include "shell/lbc_profile.h"
#include "shell/state_rules/companion_programs.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/solution_commands.h"
#include "watchdog.h"

namespace fs = std::filesystem;
using pendrel::platform::DialogKind;
using pendrel::platform::ShownDialog;

namespace {

// How long the census waits for an outcome: generous, since a wait ends as
// soon as its outcome holds, and only a failing command waits it out.
constexpr int kWaitLimitMs = 20'000;
// The mutation probe's replaced command can only change the caption: the
// wait for what it no longer does need not be generous.
constexpr int kReplacedWaitMs = 1'000;

// ---- What each command is expected to do ----

enum class TOutcomeKind {
  // A top-level window of this class (also one run modally).
  Window,
  // The pop-up menu of this object name.
  Menu,
  // A dialog whose caption, prompt or file filter holds this text.
  Dialog,
  // This named part of what the main window shows changes (TSnapshot).
  Change,
  // The figure tool of this kind and sub-kind is armed, and a press and a
  // drag on the chart then put that figure into the chart's list.
  Figure,
  // Bar figures of these sub-kinds of kind 13 join the chart's list at once.
  BarFigures,
  // The program folder holds this file, with this text in it.
  FileWritten,
  // A window opened after the command has its design size times this factor.
  WindowSize,
};

struct TOutcome {
  TOutcomeKind Kind = TOutcomeKind::Change;
  std::string What;
  int FigureKind = -1;
  std::vector<int> SubKinds;
  std::string Contains;
  double Factor = 1;
  // What the user does next for the outcome to show (the mouse over the
  // chart, for the read-outs that follow it).
  bool MouseOverChartAfter = false;
};

TOutcome Outcome(TOutcomeKind kind, std::string what) {
  TOutcome o;
  o.Kind = kind;
  o.What = std::move(what);
  return o;
}
TOutcome Opens(const char* window_class) {
  return Outcome(TOutcomeKind::Window, window_class);
}
TOutcome ShowsMenu(const char* menu) {
  return Outcome(TOutcomeKind::Menu, menu);
}
TOutcome Asks(const char* caption_or_filter) {
  return Outcome(TOutcomeKind::Dialog, caption_or_filter);
}
TOutcome Changes(const std::string& part) {
  return Outcome(TOutcomeKind::Change, part);
}
TOutcome ChangesControl(const char* control) {
  return Changes(std::string("control ") + control);
}
TOutcome ChangesFile(const char* file) {
  return Changes(std::string("file ") + file);
}
TOutcome ShowsOnMouseMove(const char* part) {
  TOutcome o = Changes(part);
  o.MouseOverChartAfter = true;
  return o;
}
TOutcome Arms(int kind, int sub_kind) {
  TOutcome o = Outcome(TOutcomeKind::Figure, "");
  o.FigureKind = kind;
  o.SubKinds = {sub_kind};
  return o;
}
TOutcome AddsBars(std::vector<int> sub_kinds) {
  TOutcome o = Outcome(TOutcomeKind::BarFigures, "");
  o.FigureKind = 13;
  o.SubKinds = std::move(sub_kinds);
  return o;
}
TOutcome Writes(const char* file, const char* contains) {
  TOutcome o = Outcome(TOutcomeKind::FileWritten, file);
  o.Contains = contains;
  return o;
}
TOutcome Sizes(double factor) {
  TOutcome o = Outcome(TOutcomeKind::WindowSize, "");
  o.Factor = factor;
  return o;
}

// The named parts of what the main window shows (TSnapshot).
constexpr char kChart[] = "the chart";
constexpr char kLowerPanel[] = "the lower panel";
constexpr char kView[] = "the viewed interval";
constexpr char kLbc[] = "the LBC";
constexpr char kWindowState[] = "the window state";
constexpr char kCaption[] = "the caption";
constexpr char kFigures[] = "the chart's figures";
constexpr char kFigureTool[] = "the armed figure tool";
constexpr char kMouseMode[] = "the chart's mouse mode";
constexpr char kStrategy[] = "the strategy elements";
constexpr char kZone[] = "the viewed time zone";
constexpr char kCursor[] = "the mouse pointer";
constexpr char kOtherButtons[] = "the buttons of the open windows";
constexpr char kTable[] = "the per-bar table";
constexpr char kLaunch[] = "a document or program handed to the desktop";
constexpr char kHighLow[] = "the figures' high/low catching";
constexpr char kFastEphemeris[] = "the fast-ephemeris option";
constexpr char kCrossHair[] = "the cross-hair option";
constexpr char kFormulaCurve[] = "the ZAR formula's curve";
constexpr char kLowerPanelMode[] = "the lower panel's mode";
constexpr char kPricePointer[] = "the price pointer's read-out shown";
constexpr char kDataPointer[] = "the data pointer's read-out shown";

// The window the size commands are checked on: opened by its menu item
// after the size command, and small enough that 125 % of it fits the
// screen ("Tools" > "Phenomena").
constexpr char kSizeProbeCommand[] = "Phenomena1";

// The fast ephemeris file a rebuild writes again.
constexpr char kFastEphemerisFile[] = "file fast_eph_14.ep1";

// The companion program the census sets up: a script that writes what it
// was started with.
constexpr char kCompanionScript[] = "census_companion.sh";
constexpr char kCompanionOutput[] = "census_companion.txt";

// One outcome per command, by control name (a figure menu's item as
// "menu/item": two menus share some items).
const std::map<std::string, TOutcome>& Outcomes() {
  static const std::map<std::string, TOutcome> rows = {
      // "File".
      {"OpenProject1", Opens("TFF_Open")},
      {"AddPriceData1", Opens("TFF_Add")},
      {"FirstTradeData1", Opens("TDATA_DLG")},
      // "View": the bars and columns, the mouse read-outs (shown as the
      // mouse moves: their items' checks are what changes here), the view
      // and the LBC.
      {"MainPanael1", ChangesControl("Panel3")},
      {"AdditionalPanel1", ChangesControl("Panel6")},
      {"SolutionPanel1", ChangesControl("Panel2")},
      {"ChartingPanel1", ChangesControl("Panel11")},
      {"PricePointer1", ShowsOnMouseMove(kPricePointer)},
      {"DataPointer1", ShowsOnMouseMove(kDataPointer)},
      {"MouseMovementCrossHair1", Changes(kCrossHair)},
      {"PriceChartOnly1", Changes(kChart)},
      {"MainWindowView1", Opens("RUR_S13_PD")},
      {"MinTmax1", Opens("RUR_IntervalN")},
      {"CurrentInformation1", Opens("TWW_Current_Info")},
      {"PriceDataInformation1", Opens("RUR_S18")},
      {"SetLBCatLastPriceBar1", Changes(kLbc)},
      {"ShiftLBConebarahead1", Changes(kLbc)},
      {"ShiftLBCViewonebar1", Changes(kView)},
      {"MinimizeMaximize1", Changes(kWindowState)},
      {"N125Size1", Sizes(1.25)},
      {"NormalSize1", Sizes(1.0)},
      // "Solutions".
      {"Pendrels1", Opens("TWWPD_PD_Script_Open")},
      {"Spectrum", Opens("RUR_S29N1")},
      {"NeuralNet1", Opens("TWWPD_NN")},
      {"AstronomyComposite1", Opens("RUR_S22_NewNew")},
      {"BradleyBarometer1", Opens("TBradley_New_PD")},
      {"ZigzagAnalyzer1", Opens("TWW_Zigzag")},
      {"RvealingAstroCycles1", Opens("TTPD_Pl_Terms")},
      {"AnnualCycle1", Opens("TWWPD_Annual")},
      {"PlanetaryLinesNew1", Opens("TMM_Pl_Lines")},
      {"PlanetaryLines1", Opens("RUR_S37_Tit")},
      {"TrainallNeuralNets1", Opens("TTPD_Train_All_NN")},
      {"FastAstronomySolution1", Opens("TWWPD_Fast_Solution")},
      {"FastSpectrumSolution1", Opens("TWWPD_Fast_Solution")},
      {"CloseAllSolutions1", Changes(kChart)},
      {"NN_EnableNeuralNetBuySellSignals1", Changes(kOtherButtons)},
      {"NN_DisableNeuralNetBuySellSignals1", Changes(kOtherButtons)},
      {"Strategy1", Opens("RUR_StratNew")},
      // "Tools".
      {"Similarity1", Opens("TMM_Simalarity1")},
      {"IntermarketAnalysis1", Opens("TMM_Intermarket")},
      {"ZARModelEditor1", Opens("TWW_EdEv")},
      {"Cycles1", Opens("TWW_EdEv_PickCycle1A")},
      {"SolutionMaker1", Opens("TWWPD_Make_PD")},
      {"ChaosTheory1", Opens("TWW_PDMemoryStatus")},
      {"AstroCyclePeriods1", Opens("TWW_Periods")},
      {"SpectrumCommittee1", Opens("TWSp_Committee")},
      {"Clipboard1", Opens("TWWPD_Clipboard")},
      {"StatisticInformation1", Opens("TWWPD_Stat")},
      {"SquareofNine1", Opens("TWWPD_Sq9")},
      {"SupportResistanceLineAnalyzer1", Opens("TWWPD_Sup_Res")},
      {"Phenomena1", Opens("TMM_Phenomen1")},
      {"Ephemeris1", Opens("TWW_EphemN")},
      {"UpcomingEvents1", Opens("TWWPD_Upcoming1")},
      {"BestPlanetaryPicture1", Opens("TWAdd_Ons_2")},
      {"Calculator1", Opens("TWWPD_Calculator")},
      {"Astonomy1", Opens("TWW_Astron")},
      {"MultiSearch1", Opens("TS_ListSearch")},
      {"CycleAnalyzer1", Opens("TCIR_WW")},
      {"GoldenMean1", Opens("RUR_Tovrin")},
      {"HypothesisTest1", Opens("TDD_Find")},
      // "Back Testing".
      {"RunBackTestingScenario1", Opens("TWWPD_NN_BT_Open")},
      {"CreateBackTestingSceanario1", Opens("TWWPD_NN_BT")},
      {"BackTestinOptions1", Opens("TWWPD_NN_BT_Opt")},
      {"PendrelOutlook1", Asks("HTML Report (*.htm)")},
      {"BackResultsTestingViewer1", Opens("TWWPD_NN_BT_View")},
      {"TurboCyclesBackTesting1", Opens("TTTPD_Turbo_Spectrum_BT")},
      {"SetRandomLBC1", Opens("TTPD_Random_LBC")},
      // "Options".
      {"MTOptions1", Opens("RUR_MTOptions")},
      {"CustomizeObjects1", Opens("TW_Add_NewObj")},
      {"CostomizeAspects1", Opens("TDD_Orb")},
      {"OrbisFigure1", Opens("TDD_OrbisFigure")},
      {"PrintSetup1", Asks("Print")},
      {"Pause1", Changes(kCaption)},
      {"CurrenExchaneTimeZoe1", Changes(kZone)},
      {"Options > Time Zone > Chicago", Changes(kZone)},
      {"Options > Time Zone > Frankfurt", Changes(kZone)},
      {"Options > Time Zone > London", Changes(kZone)},
      {"Options > Time Zone > Moscow", Changes(kZone)},
      {"Options > Time Zone > Mumbai", Changes(kZone)},
      {"Options > Time Zone > New_York", Changes(kZone)},
      {"Options > Time Zone > Sydney", Changes(kZone)},
      {"Options > Time Zone > Tokyo", Changes(kZone)},
      // "Advanced".
      {"ULEModelMainScreen1", Opens("TMM_ULE1")},
      {"KeyChart1", Opens("TWWEv_Iter")},
      {"PlanetaryLinesOptmizer1", Opens("TMM_Lines_Tit")},
      {"TurboCycles1", Opens("TTTPD_Turbo_Spectrum10")},
      {"TurningPointsAstroIndicator1", Opens("TWWPD_Stat_TP")},
      {"PlanetaryPictureTime1", Opens("RUR_Pl_Pict10A")},
      {"TurboWavelet1", Opens("TMMM_Wavelet1")},
      {"TurboAstro1", Opens("TMMM_Form_Comp")},
      {"MarketProfile1", Opens("TMM_Profile")},
      {"PricePatternsFinder1", Opens("TTPD_W_Analogy")},
      {"EclipseFinder1", Opens("TWEclipseFinder")},
      // "Help": the help pages go to the desktop's browser.
      {"Help2", Changes(kLaunch)},
      {"About1", Opens("TTPD_About")},
      // The upper tool bar.
      {"SpeedButton1", Opens("TFF_Open")},
      {"SpeedButton25", Opens("RUR_AddIndex")},
      {"SpeedButton3", Opens("TWWPD_PD_Script_Open")},
      {"SpeedButton18", Opens("RUR_S22_NewNew")},
      {"SpeedButton14", Opens("RUR_S29N1")},
      {"SpeedButton13", Opens("TWWPD_NN")},
      {"SpeedButtonChartPanel", Opens("TWW_Primitive_Panel")},
      {"SpeedButton57", Opens("TWW_Primitive_Panel")},
      {"SpeedButton60", Changes(kFigures)},
      {"SpeedButton58", Opens("RUR_StratNew")},
      {"SpeedButton61", ChangesControl("SpeedButton58")},
      {"SpeedButton59", Opens("TWW_EdEv")},
      {"SpeedButton62", Changes(kChart)},
      {"CheckBoxMarkEvents", Changes(kChart)},
      {"SpeedButton2", Opens("TFF_Add")},
      {"SpeedButton26", Opens("RUR_S13_PD")},
      {"SpeedButton4", Opens("TDATA_DLG")},
      {"SpeedButton17", Opens("RUR_S18")},
      {"SpeedButton33", Opens("TDD_Picture")},
      {"BitBtn4", Opens("RUR_MTOptions")},
      {"SpeedButton34", Opens("RUR_Natal")},
      {"SpeedButtonDailyAspects", Opens("TD_History")},
      {"SpeedButton19", Opens("TWW_EdEv")},
      {"SpeedButton53", Opens("RUR_S31")},
      {"SpeedButton54", Changes(kView)},
      {"SpeedButton55", Changes(kView)},
      {"SpeedButton56", Opens("TMM_ULE1")},
      {"SpeedButton24", Opens("TII_I1_Relative")},
      {"SpeedButton27", Opens("TII_I3")},
      {"SpeedButton23", Opens("RUR_S33N")},
      {"SpeedButton21", Opens("TWW_Zigzag")},
      {"SpeedButton47", Opens("TBradley_New_PD")},
      {"BitBtn9", Opens("TWW_EdEv_PickCycle1A")},
      {"SpeedButtonDataFeeding", Opens("TWW_DataFeed")},
      {"SpeedButton30", Opens("TWWPD_Annual")},
      {"SpeedButton65", Opens("TMM_Phenomen1")},
      {"SpeedButton63", Opens("TWWPD_Upcoming1")},
      {"SpeedButton20", Opens("TTTPD_Turbo_Spectrum10")},
      {"SpeedButtonMesa", Opens("TMM_Mesa")},
      {"SpeedButton71", Opens("TMM_Profile")},
      {"SpeedButton74", Opens("TMM_BB")},
      {"SpeedButton64", Opens("TMM_Pl_Lines")},
      {"SpeedButton69", Opens("TTTPD_Basic_Cycle")},
      {"SpeedButton45", Opens("TWWTSK_Dowload")},
      {"SpeedButton46", Opens("TWTSK_Save")},
      {"SpeedButtonComp_NN", Opens("TWWPD_Fast_Solution")},
      {"SpeedButtonSpectr_NN", Opens("TWWPD_Fast_Solution")},
      {"SpeedButtonHarmonicBox", Opens("TWWPD_Fast_Solution")},
      {"SpeedButtonAstroBox", Opens("TWWPD_Fast_Solution")},
      {"SpeedButtonStrat", Opens("RUR_StratNew")},
      // Its menu: the companion programs, once set up.
      {"AstrologyProgram1 (set up)", Writes(kCompanionOutput, "started")},
      {"AstrologyProgram2 (set up)", Writes(kCompanionOutput, "$Serve")},
      // The second tool bar.
      {"SpeedButton70", Changes(kChart)},
      {"CheckBox1", Changes(kChart)},
      {"CheckBox6", Changes(kFastEphemeris)},
      {"SpeedButton11", Changes(kView)},
      {"SpeedButton10", Changes(kView)},
      {"SpeedButton8", Changes(kView)},
      {"SpeedButtonUnDo", Changes(kView)},
      {"SpeedButton72", ChangesControl("ComboBoxViewTime")},
      {"SpeedButton9", Changes(kView)},
      {"SpeedButton12", Opens("RUR_IntervalN")},
      {"SpeedButton37", Changes(kTable)},
      {"SpeedButton7", Changes(kView)},
      {"SpeedButton16", Changes(kLbc)},
      {"SpeedButton15", Changes(kLbc)},
      {"SpeedButtonLBCManually", Opens("TWW_TestVerify1")},
      {"SpeedButton49", Changes(kView)},
      {"BitBtn5", ChangesFile("Ini/PD_StockIndex1_0.ini")},
      // The chart's menu.
      {"SetLBCat1", Changes(kLbc)},
      {"Maximizeviewedinterval1", Changes(kView)},
      {"ShowAllULEitems1", Changes(kChart)},
      {"ULEtoStrtegy1", Opens("RUR_S31")},
      {"DeleteULEEvent1", Changes(kChart)},
      {"ModelfromULElibrary1", Opens("TDD_GetHypFile")},
      {"ModelfromULElibraryandCalculate1", Opens("TDD_GetHypFile")},
      {"ViewUle1", Changes(kChart)},
      {"SolutionsULEswith1", ChangesControl("PageControl1")},
      {"ClearStrategy1", ChangesControl("SpeedButton58")},
      {"MagnifyingWindow1", Opens("RUR_S2")},
      {"SaveChartasText1", Asks("Save Chart as Text")},
      // The drawing-tool column: the chart's mouse modes and figure editing.
      {"SpeedButtonPrimiteveEdit", Changes(kChart)},
      {"SpeedButton5", Changes(kMouseMode)},
      {"SpeedButton6", Changes(kMouseMode)},
      {"SpeedButton100", Changes(kMouseMode)},
      {"SpeedButton44", Changes(kHighLow)},
      // Its figure tools, each with the kind and sub-kind it draws.
      {"SpeedButton31", Arms(0, 0)},
      {"SpeedButton32A", Arms(0, 0)},
      {"SpeedButton35", Arms(1, 0)},
      {"SpeedButton32B", Arms(1, 0)},
      {"SpeedButtonFib", Arms(2, 0)},
      {"SpeedButton38A", Arms(2, 0)},
      {"SpeedButtonFibArc", Arms(2, 1)},
      {"SpeedButton32lhyjkhkj", Arms(2, 1)},
      {"SpeedButton51", Arms(2, 2)},
      {"SpeedButton52", Arms(2, 2)},
      {"SpeedButton36", Arms(4, 0)},
      {"SpeedButton39", Arms(4, 0)},
      {"SpeedButtonPitchfork", Arms(5, 0)},
      {"SpeedButtonPitchforkFast", Arms(5, 0)},
      {"SpeedButtonChannel", Arms(6, 0)},
      {"SpeedButtonChannelFast", Arms(6, 0)},
      {"SpeedButton32432", Arms(7, 0)},
      {"SpeedButton38", Arms(7, 0)},
      {"SpeedButton32", Arms(7, 1)},
      {"SpeedButton40", Arms(7, 1)},
      {"SpeedButton41", Arms(8, 0)},
      {"SpeedButton42", Arms(8, 0)},
      {"SpeedButton43", Arms(9, 0)},
      {"SpeedButtonDataPrimitive", Arms(9, 1)},
      {"SpeedButton48", Arms(12, 0)},
      {"SpeedButton67", Arms(15, 0)},
      // Its seven menu openers.
      {"BitBtnFigure", ShowsMenu("PopupMenu5")},
      {"BitBtnWave", ShowsMenu("PopupMenu6")},
      {"SpeedButton50", ShowsMenu("PopupMenu7")},
      {"BitBtnMoreTools", ShowsMenu("PopupMenu9")},
      {"BitBtnAdvancedCharting", ShowsMenu("PopupMenu10")},
      {"SpeedButton66", ShowsMenu("PopupMenu12")},
      {"SpeedButton73", ShowsMenu("PopupMenu13")},
      // "Figures".
      {"PopupMenu5/Ractangle1", Arms(10, 0)},
      {"PopupMenu5/Ellipse1", Arms(10, 1)},
      {"PopupMenu5/riangle1", Arms(10, 2)},
      {"PopupMenu5/FreeRectangle1", Arms(10, 3)},
      {"PopupMenu5/Wedge1", Arms(10, 4)},
      {"PopupMenu5/FreeEllipse1", Arms(25, 1)},
      {"PopupMenu5/Spiral1", Arms(26, 1)},
      // "PD Waves".
      {"PopupMenu6/HarmonicWave1", Arms(11, 0)},
      {"PopupMenu6/Saw2", Arms(11, 1)},
      {"PopupMenu6/N2pointsSaw1", Arms(11, 2)},
      {"PopupMenu6/N4pointsSaw1", Arms(11, 3)},
      // "Astro based charting tools".
      {"PopupMenu7/EquidistantLines1", Arms(11, 7)},
      {"PopupMenu7/PlanetaryEquidistantLines1", Arms(13, 0)},
      {"PopupMenu7/PlanetaryReturnsamecycle1", Arms(13, 1)},
      {"PopupMenu7/AllPlanetaryReturns1", Arms(13, 2)},
      {"PopupMenu7/PlanetaryuserdefinedSteps1", Arms(13, 3)},
      {"PopupMenu7/PlanetaryBar1", Arms(13, 100)},
      {"PopupMenu7/PlanetaryFan2", Arms(24, 0)},
      {"PopupMenu7/EarthrotationPriceDistanceXEarthrotationYprice1", Arms(23, 20)},
      {"PopupMenu7/N2DEarthrotationPricedistance1", Arms(23, 22)},
      // "More".
      {"PopupMenu9/GannRectangle1", Arms(14, 0)},
      {"PopupMenu9/Percentage1", Arms(15, 0)},
      // "Advanced Charting Techniques".
      {"PopupMenu10/FourierString1", Arms(16, 0)},
      {"PopupMenu10/HarmonicString1", Arms(16, 2)},
      {"PopupMenu10/PriceChartSlice1", Arms(20, 0)},
      {"PopupMenu10/PlanetaryPriceChartSlice1", Arms(21, 0)},
      // "Counter".
      {"PopupMenu12/BarsCounter1", Arms(23, 0)},
      {"PopupMenu12/BarswithinintervalCounter1", Arms(23, 1)},
      {"PopupMenu12/Barswithininterval1", Arms(23, 2)},
      {"PopupMenu12/Upbarswithininterval1", Arms(23, 3)},
      {"PopupMenu12/SumValume1", Arms(23, 4)},
      {"PopupMenu12/Distanceinpixels1", Arms(23, 10)},
      {"PopupMenu12/Arrow1", Arms(23, 11)},
      {"PopupMenu12/Calendardayscounter1", Arms(23, 14)},
      {"PopupMenu12/HoursCounter1", Arms(23, 15)},
      {"PopupMenu12/EarthdegreesCounter1", Arms(23, 16)},
      {"PopupMenu12/Planetaryangleseparation1", Arms(23, 17)},
      {"PopupMenu12/DayPriceDitanceXdaysintervalYprice1", Arms(23, 18)},
      {"PopupMenu12/BarPriceDistanceXbarsintervalYPrice1", Arms(23, 19)},
      {"PopupMenu12/EarthrotationPriceDistanceXEarthrotationYprice1", Arms(23, 20)},
      // "Price Bar": two are placed with the mouse, the presets stand on
      // the chart at once.
      {"PopupMenu13/imeBar1", Arms(13, 101)},
      {"PopupMenu13/PlanetaryBar2", Arms(13, 100)},
      {"PopupMenu13/MonthlyBars1", AddsBars({102})},
      {"PopupMenu13/WeeklyChart1", AddsBars({103})},
      {"PopupMenu13/MonthlyWeeklyChart1", AddsBars({102, 103})},
      {"PopupMenu13/MoonPhasesBar1", AddsBars({100})},
      {"PopupMenu13/MoonQuartersBars1", AddsBars({100, 100})},
      {"PopupMenu13/SuninZodiacBars1", AddsBars({100})},
      {"PopupMenu13/JupiterinDegreeBars1", AddsBars({100})},
      {"PopupMenu13/MoonDegreesbarforintradelessthan15bar1", AddsBars({100})},
      {"PopupMenu13/MoonPhaseDegreesBar1", AddsBars({100})},
      {"PopupMenu13/Jupiter1minutebar1", AddsBars({100})},
      {"PopupMenu13/Ascdegreesforintrday1", AddsBars({100})},
      {"PopupMenu13/MCdegreesforintradaywithbarlessthan1min1", AddsBars({100})},
      // The solutions column: the page list, the pages' own controls and
      // "Calculate".
      {"ListView1/Solutions", ChangesControl("PageControl1")},
      {"ListView1/ZezudUvovuv", ChangesControl("PageControl1")},
      {"CheckBox7", Changes(kChart)},
      {"BitBtn7", Changes(kChart)},
      {"BitBtn6", Opens("TWW_EdEv")},
      {"BitBtn12", Opens("RUR_S16")},
      {"BitBtn46", Opens("RUR_S36")},
      {"BitBtn13", Opens("RUR_S3")},
      {"BitBtn14", Opens("RUR_FastView")},
      {"CheckBox5", Changes(kLowerPanelMode)},
      {"CheckBox3", Changes(kChart)},
      {"SpeedButton28", Opens("RUR_S26_PD")},
      {"SpeedButton29", Opens("RUR_S8_PD")},
      {"CheckBox2", Changes(kChart)},
      {"CheckBox4", ChangesControl("CheckBox4")},
      {"SpeedButtonFlip", Changes(kFormulaCurve)},
      {"BitBtn16", Opens("TWWPD_Ev_Corr")},
      {"BitBtn3", Opens("TWWPD_Ev_Corr")},
      {"BitBtn999", Opens("TDD_GetHypFile")},
      {"BitBtn8", Opens("TUUPD_UseObj")},
      {"BitBtn17", ChangesControl("GroupBox7")},
      {"BitBtn1", Changes(kTable)},
  };
  return rows;
}

constexpr char kNotOfferedText[] = "nothing (not offered)";
// The item the census adds to "Help", which does nothing: the census must
// find it so.
constexpr char kProbe[] = "CensusProbe";

// The commands this build does not offer, by control name, each with why.
struct TNotOffered {
  const char* Control;
  const char* Reason;
};
const std::vector<TNotOffered> kNotOffered = {
    {"SupportingLine1", "Help's \"Supporting Line\": no support service is described"},
    {"OrderSoftware1", "Help's \"Order Software\": no ordering is described"},
    // The figure menus' openers offer these disabled, every time.
    {"PopupMenu7/Astrodistance1",
     "\"Astro based charting tools\" offers \"2D Time-Price planetary distance\" disabled"},
    {"PopupMenu7/N2DPlanetarywaveXplanetaryangleYprice1",
     "\"Astro based charting tools\" offers \"2D Time-Price equidistant cycles\" disabled"},
    {"PopupMenu7/PlanetaryFan1",
     "\"Astro based charting tools\" offers \"Multi Planetary Fan (fixed scale)\" disabled"},
    {"PopupMenu7/PlaetaryFanfreescale1",
     "\"Astro based charting tools\" offers \"Multi Planetary Fan (free scale)\" disabled"},
    {"PopupMenu12/Astrodistance1",
     "\"Counter\" offers \"2D Time-Price planetary distance\" disabled"},
    // The portfolio page is hidden at the first show, and its entry taken
    // out of the page list.
    {"BitBtn10", "the hidden \"Portfolio\" page's \"Save\""},
    {"BitBtn11", "the hidden \"Portfolio\" page's \"Open\""},
    {"BitBtn2", "the hidden \"Portfolio\" page's \"Porfolio Options\""},
    {"BitBtnMakePortfolio", "the hidden \"Portfolio\" page's \"Make Porfolio\""},
    {"BitBtnPorfolioNew", "the hidden \"Portfolio\" page's \"Run Portfolio\""},
    {"CheckBox11",
     "the ZezudUvovuv page's \"Height=Orb\" only has the natural cycles computed again, and "
     "nothing reads it: nothing changes"},
    // Offered, but not in a state the census reaches: the README does not
    // list it.
    {"BitBtn18",
     "the stop button beside the progress gauge shows only while a long date list is sorted"},
};

// The commands whose whole answer, in the folder the build leaves, is a
// message: the control, the message's beginning, why, and the named change
// that comes with it, if any.
struct TMessageCommand {
  const char* Control;
  const char* Message;
  const char* Reason;
  const char* Changes = nullptr;
};
const std::vector<TMessageCommand> kMessages = {
    {"Close1", "Вы действительно выходите", "the exit asks first; the census answers No"},
    {"RectreateFastEphemersis1", "The fast ephemeris has been created!",
     "it rebuilds the fast ephemeris in place and says so when done", kFastEphemerisFile},
    {"SynchronizeyoucomputerwithInternet1", "No Internet connection!",
     "the census keeps off the network (a closed local port); this is the answer without one"},
    {"HelpOnline1", "No help address is set.",
     "the build sets no web address by default (PENDREL_WEB_ADDRESS); with one it opens it"},
    {"PopupMenu10/ARMESAstring1", "Under construction!",
     "\"AR (MESA) String\" makes no figure: nothing describes one"},
    {"AstrologyProgram1", "No companion program is set up.",
     "no companion program is set in the folder the build leaves"},
    {"AstrologyProgram2", "No companion program is set up.",
     "no companion program is set in the folder the build leaves"},
};

// The command being tried, for the watchdog's message.
class TRunning {
 public:
  void Set(const std::string& what) {
    std::lock_guard lock(mutex_);
    what_ = what;
  }
  std::string Get() {
    std::lock_guard lock(mutex_);
    return what_;
  }

 private:
  std::mutex mutex_;
  std::string what_ = "the start";
};

// Commands that hold the program until the user acts again: what the user
// does then (on the event loop's next turn, while the command waits), and
// the named change it saw.
struct TWaitingCommand {
  const char* Control;
  std::function<std::optional<std::string>(TForm1& window)> Answer;
};
const std::vector<TWaitingCommand>& WaitingCommands() {
  static const std::vector<TWaitingCommand> rows = {
      // "Pause" waits with its caption until it is pressed again.
      {"Pause1",
       [](TForm1& w) -> std::optional<std::string> {
         const bool paused = w.windowTitle() == pendrel::platform::ToQt(pendrel::kPauseCaption);
         w.Pause1->trigger();
         if (paused) return std::string(kCaption);
         return std::nullopt;
       }},
  };
  return rows;
}

// 400 weekdays of a daily history from 2003 on: a trend, two cycles and a
// little saw, enough for the windows that want 150 bars or more.
constexpr int kBars = 400;
// 300 bars of five minutes, over the sessions of four days.
constexpr int kIntradayBars = 300;

double CensusClose(int bar) {
  const double t = bar;
  return 100 + 0.05 * t + 6 * std::sin(t / 9.0) + 3 * std::sin(t / 31.0) + ((bar * 7) % 5) * 0.3;
}

void WriteBarLine(std::ofstream& out, std::chrono::sys_days date, const char* time, int bar,
                  double scale = 1) {
  const std::chrono::year_month_day ymd{date};
  const double close = CensusClose(bar) * scale;
  char line[160];
  std::snprintf(line, sizeof line, "%02u/%02u/%04d%s,%.2f,%.2f,%.2f,%.2f,%d\r\n",
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(ymd.year()), time, close - 0.5 * scale, close + 1.5 * scale,
                close - 1.5 * scale, close, 1000 + bar);
  out << line;
}

bool Weekday(std::chrono::sys_days date) {
  const std::chrono::weekday weekday{date};
  return weekday != std::chrono::Saturday && weekday != std::chrono::Sunday;
}

void WriteDailyHistory(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  const std::chrono::sys_days first{std::chrono::year{2003} / 1 / 6};
  for (int day = 0, written = 0; written < kBars; ++day)
    if (const std::chrono::sys_days date = first + std::chrono::days{day}; Weekday(date))
      WriteBarLine(out, date, "", written++);
}

// The same prices at five-minute bars from 9:30 to 15:55, in the layout
// "MM/DD/YYYY hh:mm:ss"; one bar twenty times as high, a jump the loader
// notes as a possible corruption.
constexpr int kIntradayJumpBar = 200;
void WriteIntradayHistory(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  const std::chrono::sys_days first{std::chrono::year{2004} / 3 / 1};
  int written = 0;
  for (int day = 0; written < kIntradayBars; ++day) {
    const std::chrono::sys_days date = first + std::chrono::days{day};
    if (!Weekday(date)) continue;
    for (int minutes = 9 * 60 + 30; minutes < 16 * 60 && written < kIntradayBars; minutes += 5) {
      char time[32];
      std::snprintf(time, sizeof time, " %02d:%02d:00", minutes / 60, minutes % 60);
      WriteBarLine(out, date, time, written, written == kIntradayJumpBar ? 20 : 1);
      ++written;
    }
  }
}

// The companion program: a script that writes its arguments beside itself.
void WriteCompanionScript(const fs::path& folder) {
  const fs::path script = folder / kCompanionScript;
  {
    std::ofstream out(script, std::ios::binary);
    out << "#!/bin/sh\n"
        << "printf 'started %s\\n' \"$*\" > \"$(dirname \"$0\")/" << kCompanionOutput << "\"\n";
  }
  fs::permissions(script, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

std::vector<std::string> ShippedFileNames();
bool ContainsIgnoringCase(const std::string& text, const std::string& part);

// Whether a message shown names a file the build ships.
bool NamesShippedFile(const std::vector<ShownDialog>& shown) {
  static const std::vector<std::string> shipped = ShippedFileNames();
  for (const ShownDialog& d : shown)
    if (d.kind == DialogKind::Message)
      for (const std::string& file : shipped)
        if (ContainsIgnoringCase(pendrel::platform::ToQt(d.text).toStdString(), file)) return true;
  return false;
}

// ---- What the user sees ----

// What the user sees of the program: its windows, the dialogs it showed, and
// the named parts of the main window's state, each as bytes that change
// when the part changes.
struct TSnapshot {
  std::set<QWidget*> Windows;
  std::map<std::string, QByteArray> Parts;
  // The chart's figures as (kind, sub-kind).
  std::vector<std::pair<int, int>> Figures;
};

// The sub-kind a figure was made with, from the field its kind keeps it
// in; none for the kinds whose record keeps none.
std::optional<int> FigureSubKind(const pendrel::TPrimitive& f) {
  switch (f.Kind) {
    case 2:
      return f.FibKind;
    case 7:
      return f.Parallel_Lines_Kind;
    case 9:
      return f.Text_Orientation;
    case 10:
      return f.Figure_Kind;
    case 11:
    case 13:
      return f.Cycle_Kind;
    case 16:
    case 17:
      return f.Primitive1617_Kind;
    case 22:
      return f.PlLines_Kind;
    case 23:
      return f.Counter_Kind;
    default:
      return std::nullopt;
  }
}

// A figure as the census names it: its kind and the sub-kind its record
// keeps (-1 where it keeps none).
std::pair<int, int> FigureKindOf(const pendrel::TPrimitive& f) {
  return {f.Kind, FigureSubKind(f).value_or(-1)};
}

bool IsFigure(const std::pair<int, int>& figure, int kind, int sub_kind) {
  return figure.first == kind && (figure.second == -1 || figure.second == sub_kind);
}

std::string FigureName(int kind, int sub_kind) {
  return "figure " + std::to_string(kind) + "/" + std::to_string(sub_kind);
}

// The controls of the main window, each under its own name (an unnamed
// one under its nearest named parent).
void AddControlStates(QObject* object, const std::string& owner,
                      std::map<std::string, QByteArray>& parts) {
  for (QObject* child : object->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget != nullptr && widget->isWindow() && qobject_cast<QMenu*>(widget) == nullptr)
      continue;
    const std::string name =
        child->objectName().isEmpty() ? owner : child->objectName().toStdString();
    // The free memory changes on its own.
    if (name == "Panel10" || name == "Shape1") continue;
    QByteArray& state = parts["control " + name];
    if (widget != nullptr) state += widget->isHidden() ? 'h' : 'v';
    if (widget != nullptr) state += widget->isEnabled() ? 'e' : 'd';
    if (auto* button = qobject_cast<QAbstractButton*>(child))
      state += button->isChecked() ? 'c' : '-';
    if (auto* tabs = qobject_cast<QTabWidget*>(child))
      state += QByteArray::number(tabs->currentIndex());
    if (auto* combo = qobject_cast<QComboBox*>(child))
      state += QByteArray::number(combo->currentIndex());
    if (auto* spin = qobject_cast<QSpinBox*>(child)) state += QByteArray::number(spin->value());
    if (auto* edit = qobject_cast<QLineEdit*>(child)) state += edit->text().toUtf8();
    if (auto* label = qobject_cast<QLabel*>(child)) state += label->text().toUtf8();
    if (auto* list = qobject_cast<QListWidget*>(child))
      state += QByteArray::number(list->currentRow()) + ':' + QByteArray::number(list->count());
    if (auto* action = qobject_cast<QAction*>(child)) {
      state += action->isChecked() ? 'c' : '-';
      state += action->isVisible() ? 'v' : 'h';
      state += action->isEnabled() ? 'e' : 'd';
    }
    state += ';';
    AddControlStates(child, name, parts);
  }
}

QByteArray PictureHash(QWidget* box) {
  const QImage image = box->grab().toImage();
  return QCryptographicHash::hash(
      QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
      QCryptographicHash::Md5);
}

// The caption of a menu item as the user reads it.
std::string Caption(const QAction* action) {
  return action->text().remove('&').toStdString();
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

const char* DialogKindName(DialogKind kind) {
  switch (kind) {
    case DialogKind::Message:
      return "message";
    case DialogKind::Input:
      return "input dialog";
    case DialogKind::OpenFile:
      return "open-file dialog";
    case DialogKind::SaveFile:
      return "save-file dialog";
    case DialogKind::Folder:
      return "folder dialog";
    case DialogKind::Color:
      return "colour dialog";
    case DialogKind::Print:
      return "print dialog";
    case DialogKind::Modal:
      return "modal window";
  }
  return "dialog";
}

std::string Utf8(const std::string& cp1251) {
  return pendrel::platform::ToQt(cp1251).toStdString();
}

std::string Describe(const TOutcome& o) {
  switch (o.Kind) {
    case TOutcomeKind::Window:
      return "window " + o.What;
    case TOutcomeKind::Menu:
      return "menu " + o.What;
    case TOutcomeKind::Dialog:
      return "a dialog with " + Quoted(o.What);
    case TOutcomeKind::Change:
      return "a change of " + o.What;
    case TOutcomeKind::Figure:
      return FigureName(o.FigureKind, o.SubKinds.front()) + " armed and drawn";
    case TOutcomeKind::BarFigures: {
      std::string text = "bar figures";
      for (int s : o.SubKinds) text += " " + FigureName(o.FigureKind, s);
      return text + " added";
    }
    case TOutcomeKind::FileWritten:
      return "file " + o.What + " holding " + Quoted(o.Contains);
    case TOutcomeKind::WindowSize: {
      char text[96];
      std::snprintf(text, sizeof text, "a window opened after it at %.0f %% of its design size",
                    o.Factor * 100);
      return text;
    }
  }
  return "?";
}

void LoadHistory(TForm1& window, pendrel::platform::TestDialogs& dialogs, bool intraday) {
  if (!intraday) {
    OpenDailyPriceFile(window, dialogs, "daily.txt", [](bool offered) { EXPECT_TRUE(offered); });
    return;
  }
  OpenDailyPriceFile(
      window, dialogs, "intraday.txt", [](bool offered) { EXPECT_TRUE(offered); },
      [](TFF_Open& open) {
        open.ComboBox3->setCurrentIndex(3);  // " hh:mm:ss"
        open.ComboBox1->setCurrentIndex(5);  // MM/DD/YYYY
      });
}

// Commands that act in a state the user brings about first, beyond the one
// every command is tried in (TCensus::Prepare): what the user does before.
// The event of the census's ZezudUvovuv model: every Monday, graded (`yes_no`
// 0) or as a yes/no event (1), the kind the formula's efficiency test takes.
pendrel::TEventDef CensusModelEvent(int yes_no) {
  pendrel::TEventDef event;
  event.SetKind(14);
  event.Fields<14>()->DAY1 = 0;
  event.Fields<14>()->DAY2 = pendrel::ObjectSet{1};
  event.VVal1 = 1;
  event.CM = static_cast<std::uint8_t>(yes_no);
  return event;
}

class TCensus;
struct TPreparedCommand {
  const char* Control;
  std::function<void(TForm1& window, TCensus& census)> Before;
};
const std::vector<TPreparedCommand>& PreparedCommands();

// The commands tried on the census's intraday history: the price-bar
// presets that act on intraday histories only, and the "Hide" of the notes
// a suspicious jump of its closes brings up.
const std::set<std::string> kIntradayCommands = {
    "PopupMenu13/MoonDegreesbarforintradelessthan15bar1",
    "PopupMenu13/MoonPhaseDegreesBar1",
    "PopupMenu13/Ascdegreesforintrday1",
    "PopupMenu13/MCdegreesforintradaywithbarlessthan1min1",
    "BitBtn17",
};

// What one command did.
struct TTried {
  std::string Where;
  // It could be pressed where it was tried.
  bool Reached = false;
  // Nothing the user sees changed.
  bool Nothing = false;
  // Its expected outcome appeared.
  bool Passed = false;
  std::string Expected;
  std::string Seen;
  // The messages it showed (UTF-8).
  std::vector<std::string> Messages;
};

class TCensus {
 public:
  TCensus(TForm1& window, pendrel::platform::TestDialogs& dialogs, const fs::path& folder,
          TRunning& running)
      : window_(window), dialogs_(dialogs), folder_(folder), running_(running) {
    InstallLaunchHook();
    high_low_ = window_.SpeedButton44 != nullptr && window_.SpeedButton44->isChecked();
    for (QAction* item : window_.View1->actions())
      if (item->isCheckable()) view_switches_.emplace_back(item, item->isChecked());
    for (QWidget* column : {window_.Panel2, window_.Panel6})
      for (QCheckBox* box : column->findChildren<QCheckBox*>())
        check_boxes_.emplace_back(box, box->isChecked());
  }

  // The ZezudUvovuv page's model: the one event, calculated.
  void SetModel(const pendrel::TEventDef& event) {
    window_.ModelEvents.Clear();
    window_.ModelEvents.Add(event, false);
    window_.Edit1->setText("L1");
    window_.BitBtn7Click();
  }
  ~TCensus() { pendrel::platform::SetLaunchHookForTests(nullptr); }

  // Control name: what it did.
  std::map<std::string, TTried> Tried;
  // When set, only this control is tried (the probe of a missing file).
  std::string Only;
  // The control whose handler the mutation probe replaced: its outcome
  // cannot come, so its wait is short.
  std::string Replaced;

  TForm1& Window() { return window_; }
  pendrel::platform::TestDialogs& Dialogs() { return dialogs_; }
  const fs::path& Folder() const { return folder_; }
  // The history the next command is tried on: the intraday one when set.
  bool Intraday = false;

  // The state each command is tried in, as a user brings it about: the
  // history loaded and calculated on the "Solutions" page, a narrowed view
  // with the whole one to go back to, the LBC inside the history, one trend
  // line on the chart, a ZezudUvovuv model of one event calculated and
  // kept as a strategy element, the chart's pointer mode. A command that
  // undid some of it finds it again.
  void Prepare() {
    const pendrel::TTime_Set& history = window_.BarTable().History();
    if (history.BarCount() != (Intraday ? kIntradayBars : kBars) ||
        history.IsIntraday() != Intraday)
      LoadHistory(window_, dialogs_, Intraday);
    if (!window_.BarTable().BarsFilled) window_.BitBtn1->click();
    window_.SelectPageListEntry(0);
    if (pendrel::TPredictorProfile* profile = window_.LbcProfile();
        profile != nullptr && (profile->Lbc() >= history.LastBarTime)) {
      profile->SetLbcPercent(85);
      window_.ShowLbcStatus();
    }
    if (window_.IntervalStack.Count() == 0 ||
        (window_.ViewFirstSlot <= 1 && window_.ViewLastSlot >= window_.BarTable().BarCount()))
      window_.SpeedButton9->click();
    if (window_.UleStripShown == 0 || !HoldsCensusModel()) {
      SetModel(CensusModelEvent(0));
    }
    const auto& entries = pendrel::MainWindowHooks().StrategyEntryCount;
    if (entries && entries() <= 1) window_.AddULEModelToStrategy(0x0000FF, 1, "Census");
    // The view switches (tool bars, columns, pointers) as at start.
    for (const auto& [item, checked] : view_switches_)
      if (item && item->isChecked() != checked) item->trigger();
    for (const auto& [box, checked] : check_boxes_)
      if (box && box->isEnabled() && box->isChecked() != checked) box->click();
    // The pointer, no figure editing, the high/low catching as at start.
    if (window_.SpeedButtonPrimiteveEdit->isChecked()) window_.SpeedButtonPrimiteveEdit->click();
    if (!window_.SpeedButton5->isChecked() ||
        (window_.SpeedButton100 != nullptr && window_.SpeedButton100->isChecked()))
      window_.SpeedButton5->click();
    if (window_.SpeedButton44 != nullptr && window_.SpeedButton44->isChecked() != high_low_)
      window_.SpeedButton44->click();
    window_.ReleaseDrawingToolButtons();
    if (history.Primitives().empty()) DrawTrendLine();
    window_.Timer1Timer();
    // The counts and the ZAR buttons follow the chart's paint.
    window_.PaintBoxM->repaint();
    Drain();
  }

  // Tries one control: `reachable` (after Prepare) tells whether a user can
  // press it now, `trigger` presses it.
  void Try(const std::string& name, const std::string& where,
           const std::function<bool()>& reachable, const std::function<void()>& trigger) {
    if (!Only.empty() && name != Only) return;
    TTried& tried = Tried[name];
    tried.Where = where;
    const auto start = std::chrono::steady_clock::now();
    running_.Set(name + " (" + where + ")");
    Intraday = kIntradayCommands.count(name) != 0;
    Prepare();
    for (const TPreparedCommand& prepared : PreparedCommands())
      if (name == prepared.Control) prepared.Before(window_, *this);
    // The ZezudUvovuv page's controls, on their page.
    if (window_.TabSheet2->findChild<QObject*>(QString::fromStdString(name)) != nullptr)
      window_.SelectPageListEntry(1);
    // The state timer's rules follow what was done before.
    window_.Timer1Timer();
    Drain();
    if (!reachable()) {
      tried.Expected =
          ExpectedOutcome(name) ? Describe(*ExpectedOutcome(name)) : ExpectedMessage(name);
      tried.Seen = "it cannot be pressed";
      std::fprintf(stderr, "command census: %s %s (%s): expected %s; seen %s\n",
                   tried.Expected == kNotOfferedText ? "    " : "FAIL", name.c_str(), where.c_str(),
                   tried.Expected.c_str(), tried.Seen.c_str());
      CloseOpened({});
      return;
    }
    tried.Reached = true;
    const std::optional<TOutcome> expected = ExpectedOutcome(name);
    tried.Expected = expected ? Describe(*expected) : ExpectedMessage(name);
    dialogs_.ClearShown();
    const TSnapshot before = Snap();
    // A waiting command is answered once the event loop turns while it
    // waits. The timer ends with this call, so that an answer never lands on
    // the next command or on this call's finished locals.
    std::optional<std::string> answered;
    QTimer answer_timer;
    answer_timer.setSingleShot(true);
    for (const TWaitingCommand& waiting : WaitingCommands())
      if (name == waiting.Control) {
        QObject::connect(
            &answer_timer, &QTimer::timeout, &window_,
            [this, &answered, answer = waiting.Answer] { answered = answer(window_); });
        answer_timer.start(50);
      }
    const bool figure = expected && expected->Kind == TOutcomeKind::Figure;
    // A planetary figure asks for its planets first.
    if (figure) AnswerFigureWindows(2);
    if (real_launch_) pendrel::platform::SetLaunchHookForTests(nullptr);
    trigger();
    if (real_launch_) InstallLaunchHook();
    if (expected && expected->MouseOverChartAfter) {
      QTest::mouseMove(window_.PaintBoxM, InPricePanel(0.4, 0.5));
      QTest::mouseMove(window_.PaintBoxM, InPricePanel(0.5, 0.5));
    }
    // The wait ends as soon as the outcome is there. A command with no
    // outcome to wait for is judged by the lists (it does nothing, or the
    // table lacks it).
    const auto holds = [&] {
      if (expected && answered && expected->Kind == TOutcomeKind::Change &&
          *answered == expected->What)
        return true;
      if (expected) return Holds(*expected, before);
      return MessageHolds(name, before);
    };
    // A message naming a file the build ships decides it as well: that is
    // a failure, whatever follows.
    const auto decided = [&] { return holds() || NamesShippedFile(dialogs_.Shown()); };
    const int limit = name == Replaced ? kReplacedWaitMs : kWaitLimitMs;
    bool passed =
        (expected || MessageRow(name) != nullptr) && QTest::qWaitFor(decided, limit) && holds();
    dialogs_.DropQueued(0);
    std::string drawn;
    if (passed && figure) passed = DrawArmedFigure(*expected, before, drawn);
    if (passed && expected && expected->Kind == TOutcomeKind::WindowSize)
      passed = WindowSizeHolds(expected->Factor, drawn);
    Drain();
    const TSnapshot after = Snap();
    for (const ShownDialog& d : dialogs_.Shown())
      if (d.kind == DialogKind::Message) tried.Messages.push_back(Utf8(d.text));
    tried.Passed = passed;
    tried.Seen = Seen(before, after, answered);
    if (!drawn.empty()) tried.Seen += "; " + drawn;
    // Nothing but its own check mark.
    std::map<std::string, QByteArray> parts = after.Parts;
    const std::string own = "control " + name.substr(name.rfind('/') + 1);
    if (const auto was = before.Parts.find(own); was != before.Parts.end())
      parts[own] = was->second;
    tried.Nothing = after.Windows == before.Windows && dialogs_.Shown().empty() && !answered &&
                    parts == before.Parts && drawn.empty();
    const bool listed = !expected && MessageRow(name) == nullptr;
    std::fprintf(stderr, "command census: %s %s (%s): expected %s; seen %s [%.0f ms]\n",
                 passed   ? "ok  "
                 : listed ? "    "
                          : "FAIL",
                 name.c_str(), where.c_str(), tried.Expected.c_str(), tried.Seen.c_str(),
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    // Also what the steps before it opened.
    CloseOpened({});
    RemoveFiguresAfter(before);
    // The set-up companion program is the user's for that one command.
    real_launch_ = false;
  }

  void WalkMenu(QMenu* menu, std::vector<QPointer<QAction>> parents, const std::string& path) {
    // The items as they stand now; a command may add or remove some.
    std::vector<QPointer<QAction>> items;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) items.emplace_back(action);
    for (const QPointer<QAction>& action : items) {
      if (!action) continue;
      const std::string where = path + " > " + Caption(action);
      if (QMenu* sub = action->menu()) {
        std::vector<QPointer<QAction>> below = parents;
        below.emplace_back(action);
        WalkMenu(sub, below, where);
        continue;
      }
      std::string name = action->objectName().toStdString();
      if (name.empty()) name = where;
      // The exit comes last.
      if (name == "Close1") continue;
      const auto reachable = [action, parents] {
        // It and every menu above it shown and enabled.
        if (!action || !action->isVisible() || !action->isEnabled()) return false;
        for (const QPointer<QAction>& parent : parents)
          if (!parent || !parent->isVisible() || !parent->isEnabled()) return false;
        return true;
      };
      Try(name, where, reachable, [action] {
        if (action) action->trigger();
      });
    }
  }

  // The buttons of a bar, each under its object name; `skipped` are not
  // for the user (a hidden member of a button group).
  void WalkButtons(QWidget* bar, const std::string& title,
                   const std::set<std::string>& skipped = {}) {
    std::vector<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : bar->findChildren<QAbstractButton*>())
      // The tab bar's own scroll buttons are the toolkit's.
      if (b->window() == bar->window() && qobject_cast<QTabBar*>(b->parentWidget()) == nullptr)
        buttons.emplace_back(b);
    for (const QPointer<QAbstractButton>& b : buttons) {
      if (!b) continue;
      const std::string name = b->objectName().toStdString();
      if (name.empty() || name.rfind("qt_", 0) == 0 || skipped.count(name) != 0) continue;
      const std::string caption = (b->toolTip().isEmpty() ? b->text() : b->toolTip()).toStdString();
      Try(
          name, title + " > " + caption,
          [b, bar] { return b && b->isVisibleTo(bar->window()) && b->isEnabled(); },
          [b] {
            if (b) b->click();
          });
    }
  }

  // The chart's menu, opened each time by a right click in the middle of
  // the chart.
  void WalkChartMenu() {
    std::vector<QPointer<QAction>> items;
    for (QAction* action : window_.PopupMenu8->actions())
      if (!action->isSeparator()) items.emplace_back(action);
    for (const QPointer<QAction>& action : items) {
      if (!action) continue;
      const std::string name = action->objectName().toStdString();
      Try(
          name, "chart menu > " + Caption(action),
          [this, action] {
            OpenChartMenu();
            return action && action->isVisible() && action->isEnabled() &&
                   window_.PopupMenu8->isVisible();
          },
          [this, action] { ChooseItem(window_.PopupMenu8, action); });
    }
  }

  // The figure menus of the drawing-tool column, each opened by its button
  // every time, as the user opens it (the opener disables some items).
  void WalkFigureMenus() {
    for (QToolButton* opener : window_.Panel11->findChildren<QToolButton*>()) {
      QMenu* menu = nullptr;
      for (QMenu* m : window_.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        if (OpenerOf(m->objectName().toStdString()) == opener->objectName().toStdString()) menu = m;
      if (menu == nullptr) continue;
      const QPointer<QToolButton> button = opener;
      const QPointer<QMenu> shown = menu;
      const std::string menu_name = menu->objectName().toStdString();
      for (QAction* item : menu->actions()) {
        if (item->isSeparator()) continue;
        const QPointer<QAction> action = item;
        Try(
            menu_name + "/" + item->objectName().toStdString(),
            "drawing tools > " + opener->toolTip().toStdString() + " > " + Caption(item),
            [button, shown, action] {
              if (!button || !shown || !action || !button->isEnabled()) return false;
              button->click();
              return shown->isVisible() && action->isVisible() && action->isEnabled();
            },
            [shown, action] { ChooseItem(shown, action); });
      }
    }
  }

  // The upper tool bar's own menu, opened by a right click on the bar: the
  // companion programs, first as the build leaves them (none is set), then
  // with the census's script set up as both.
  void WalkCompanionMenu() {
    QMenu* menu = window_.PopupMenu1;
    for (const bool set_up : {false, true}) {
      for (QAction* item : menu->actions()) {
        if (item->isSeparator()) continue;
        const QPointer<QAction> action = item;
        const std::string name =
            item->objectName().toStdString() + (set_up ? " (set up)" : std::string());
        if (set_up) SetUpCompanion(true);
        real_launch_ = set_up;
        Try(
            name, "upper tool bar's menu > " + Caption(item),
            [this, menu, action] {
              OpenToolBarMenu();
              return action && menu->isVisible() && action->isEnabled();
            },
            [menu, action] { ChooseItem(menu, action); });
        real_launch_ = false;
        if (set_up) SetUpCompanion(false);
      }
    }
  }

  // The solutions column: the page list, the pages' buttons and check
  // boxes, and "Calculate" over the chart.
  void WalkSolutionColumn() {
    QListWidget* pages = window_.ListView1;
    for (int row = 0; row < pages->count(); ++row) {
      const std::string caption = pages->item(row)->text().toStdString();
      Try(
          "ListView1/" + caption, "solutions column > page list > " + caption,
          [pages, row] { return !pages->item(row)->isHidden() && pages->isVisible(); },
          [pages, row] {
            const QRect place = pages->visualItemRect(pages->item(row));
            QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, place.center());
          });
    }
    WalkButtons(window_.Panel2, "solutions column");
    QAbstractButton* calculate = window_.BitBtn1;
    Try(
        "BitBtn1", "chart > " + calculate->text().toStdString(),
        [calculate] {
          return calculate->isVisibleTo(calculate->window()) && calculate->isEnabled();
        },
        [calculate] { calculate->click(); });
  }

  // "Close" last: the exit question, answered No.
  void TryExit() {
    Try(
        "Close1", Caption(window_.File1->menuAction()) + " > " + Caption(window_.Close1),
        [this] { return window_.Close1->isEnabled(); }, [this] { window_.Close1->trigger(); });
  }

  // Answers the next `count` modal windows of the drawing tools with OK:
  // the planet picker and a figure's settings window; any other with
  // Cancel.
  void AnswerFigureWindows(int count) {
    for (int i = 0; i < count; ++i)
      dialogs_.AnswerModal([](QWidget& w) {
        const QString name = w.metaObject()->className();
        return name == "TWW_Primitive_PT" || name == "TWW_Primitive" ? pendrel::platform::mrOk
                                                                     : pendrel::platform::mrCancel;
      });
  }

 private:
  bool HoldsCensusModel() const {
    if (window_.ModelEvents.Count() != 1 || !window_.ModelEvents.Occupied(0)) return false;
    pendrel::TEventDef event;
    window_.ModelEvents.GetEvent(0, event);
    return event.T == 14 && event.CM == 0;
  }

  // A click on an item of an open pop-up menu: the menu closes, then the
  // item's command runs.
  static void ChooseItem(const QPointer<QMenu>& menu, const QPointer<QAction>& action) {
    if (menu) menu->hide();
    if (action) action->trigger();
  }

  void InstallLaunchHook() {
    pendrel::platform::SetLaunchHookForTests(
        [this](const std::string&, const std::vector<std::string>&) {
          ++launches_;
          return true;
        });
  }

  static std::string OpenerOf(const std::string& menu) {
    static const std::map<std::string, std::string> openers = {
        {"PopupMenu5", "BitBtnFigure"},
        {"PopupMenu6", "BitBtnWave"},
        {"PopupMenu7", "SpeedButton50"},
        {"PopupMenu9", "BitBtnMoreTools"},
        {"PopupMenu10", "BitBtnAdvancedCharting"},
        {"PopupMenu12", "SpeedButton66"},
        {"PopupMenu13", "SpeedButton73"},
    };
    const auto it = openers.find(menu);
    return it == openers.end() ? std::string() : it->second;
  }

  static std::optional<TOutcome> ExpectedOutcome(const std::string& name) {
    const auto it = Outcomes().find(name);
    if (it == Outcomes().end()) return std::nullopt;
    return it->second;
  }
  static const TMessageCommand* MessageRow(const std::string& name) {
    for (const TMessageCommand& m : kMessages)
      if (name == m.Control) return &m;
    return nullptr;
  }
  static std::string ExpectedMessage(const std::string& name) {
    if (const TMessageCommand* m = MessageRow(name)) {
      std::string text = "the message " + Quoted(m->Message);
      if (m->Changes != nullptr) text += std::string(" and a change of ") + m->Changes;
      return text;
    }
    for (const TNotOffered& n : kNotOffered)
      if (name == n.Control) return kNotOfferedText;
    if (name == kProbe) return "nothing (the census's own item)";
    return "(no outcome in the table)";
  }

  // The company program set up in the general settings file, or taken out.
  void SetUpCompanion(bool set_up) {
    pendrel::TSpecIniFile settings(pendrel::ProgramFilePath("") + pendrel::IniFileName());
    if (!set_up) settings.EraseSection(pendrel::kCompanionSection);
    for (const char* key : {pendrel::kCompanionProgramKey, pendrel::kCompanionServerKey})
      if (set_up) settings.WriteString(pendrel::kCompanionSection, key, kCompanionScript);
    std::error_code error;
    fs::remove(folder_ / kCompanionOutput, error);
  }

  // Whether the expected outcome has appeared since `before`.
  bool Holds(const TOutcome& o, const TSnapshot& before) {
    switch (o.Kind) {
      case TOutcomeKind::Window:
        for (const ShownDialog& d : dialogs_.Shown())
          if (d.kind == DialogKind::Modal && d.caption == o.What) return true;
        for (QWidget* w : NewWindows(before))
          if (o.What == w->metaObject()->className()) return true;
        return false;
      case TOutcomeKind::Menu:
        for (QWidget* w : NewWindows(before))
          if (qobject_cast<QMenu*>(w) != nullptr && w->objectName().toStdString() == o.What)
            return true;
        return false;
      case TOutcomeKind::Dialog:
        for (const ShownDialog& d : dialogs_.Shown())
          if (d.kind != DialogKind::Message && d.kind != DialogKind::Modal &&
              (Utf8(d.caption).find(o.What) != std::string::npos ||
               Utf8(d.text).find(o.What) != std::string::npos))
            return true;
        return false;
      case TOutcomeKind::Change:
        return PartChanged(o.What, before);
      case TOutcomeKind::Figure: {
        const pendrel::TPrimitive* armed = window_.FigureUnderConstruction.get();
        return armed != nullptr && IsFigure(FigureKindOf(*armed), o.FigureKind, o.SubKinds.front());
      }
      case TOutcomeKind::BarFigures: {
        std::vector<std::pair<int, int>> added = FiguresNow();
        added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                       added.size(), before.Figures.size())));
        std::vector<std::pair<int, int>> wanted;
        for (int s : o.SubKinds) wanted.emplace_back(o.FigureKind, s);
        return added == wanted;
      }
      case TOutcomeKind::FileWritten: {
        std::ifstream in(folder_ / o.What, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        return text.find(o.Contains) != std::string::npos;
      }
      case TOutcomeKind::WindowSize:
        // Checked once the command has run: a window is opened then.
        return true;
    }
    return false;
  }

  bool MessageHolds(const std::string& name, const TSnapshot& before) {
    const TMessageCommand* m = MessageRow(name);
    if (m == nullptr) return false;
    bool shown = false;
    for (const ShownDialog& d : dialogs_.Shown())
      if (d.kind == DialogKind::Message && Utf8(d.text).rfind(m->Message, 0) == 0) shown = true;
    return shown && (m->Changes == nullptr || PartChanged(m->Changes, before));
  }

  std::vector<QWidget*> NewWindows(const TSnapshot& before) const {
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != &window_ && before.Windows.count(w) == 0) windows.push_back(w);
    return windows;
  }

  bool PartChanged(const std::string& part, const TSnapshot& before) {
    const std::map<std::string, QByteArray> now = Parts(part);
    const auto was = before.Parts.find(part);
    const auto is = now.find(part);
    if (was == before.Parts.end() || is == now.end())
      return (was == before.Parts.end()) != (is == now.end());
    return was->second != is->second;
  }

  std::vector<std::pair<int, int>> FiguresNow() const {
    std::vector<std::pair<int, int>> figures;
    for (const auto& f : window_.BarTable().History().Primitives())
      if (const auto* p = dynamic_cast<const pendrel::TPrimitive*>(f.get()))
        figures.push_back(FigureKindOf(*p));
    return figures;
  }

  // What the user sees now.
  TSnapshot Snap() {
    TSnapshot s;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != &window_) s.Windows.insert(w);
    s.Parts = Parts();
    s.Figures = FiguresNow();
    return s;
  }

  // Every part, or with `only` the one part a wait looks at (the pictures
  // take a paint each).
  std::map<std::string, QByteArray> Parts(const std::string& only = {}) {
    std::map<std::string, QByteArray> parts;
    const auto kind = [&only](const char* prefix) {
      return only.empty() || only.rfind(prefix, 0) == 0;
    };
    if (kind("control ")) AddControlStates(&window_, "TForm1", parts);
    if (kind("file ")) AddFileStates(parts);
    if (!only.empty() && (only.rfind("control ", 0) == 0 || only.rfind("file ", 0) == 0))
      return parts;
    if (kind(kChart)) parts[kChart] = PictureHash(window_.PaintBoxM);
    if (kind(kLowerPanel)) parts[kLowerPanel] = PictureHash(window_.FlickerFreePaintBox1);
    QByteArray& view = parts[kView];
    for (std::int32_t v : {window_.ViewFirstSlot, window_.ViewLastSlot, window_.ViewFirstIndex,
                           window_.ViewLastIndex, static_cast<std::int32_t>(window_.ViewMode)})
      view += QByteArray::number(v) + ',';
    view += QByteArray::number(window_.ViewFirstMoment, 'g', 17) + ',' +
            QByteArray::number(window_.ViewLastMoment, 'g', 17);
    if (const pendrel::TPredictorProfile* profile = window_.LbcProfile())
      parts[kLbc] = QByteArray::number(profile->Lbc(), 'g', 17);
    parts[kWindowState] = QByteArray::number(static_cast<int>(window_.windowState()));
    parts[kCaption] = window_.windowTitle().toUtf8();
    QByteArray& figures = parts[kFigures];
    for (const auto& f : window_.BarTable().History().Primitives())
      if (const auto* p = dynamic_cast<const pendrel::TPrimitive*>(f.get()))
        figures += QByteArray::fromStdString(p->Caption()) + ';';
    if (const pendrel::TPrimitive* armed = window_.FigureUnderConstruction.get())
      parts[kFigureTool] = QByteArray::fromStdString(
          FigureName(FigureKindOf(*armed).first, FigureKindOf(*armed).second));
    parts[kMouseMode] =
        QByteArray::number(window_.MouseMode) + (window_.SpeedButton5->isChecked() ? 'p' : '-') +
        (window_.SpeedButton6->isChecked() ? 'm' : '-') +
        (window_.SpeedButton100 != nullptr && window_.SpeedButton100->isChecked() ? 'l' : '-');
    parts[kStrategy] = QByteArray::number(pendrel::StrategyElementCount());
    const pendrel::TTime_Set& history = window_.BarTable().History();
    parts[kZone] = history.ViewZone != nullptr ? QByteArray::fromStdString(history.ViewZone->Place)
                                               : QByteArray("exchange zone");
    parts[kTable] =
        QByteArray::number(window_.BarTable().BarsFilled) + QByteArray::number(history.BarCount());
    // What the command switched in the other open windows.
    QByteArray& others = parts[kOtherButtons];
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &window_ && w->isVisible())
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
          others += b->isChecked() ? 'c' : '-';
    const QPoint cursor = QCursor::pos();
    parts[kCursor] = QByteArray::number(cursor.x()) + ',' + QByteArray::number(cursor.y());
    parts[kLaunch] = QByteArray::number(launches_);
    parts[kLowerPanelMode] = QByteArray::number(window_.LowerPanelMode);
    parts[kPricePointer] = QByteArray::number(window_.StaticTextPricePointer->isVisible());
    parts[kDataPointer] = QByteArray::number(window_.StaticTextDataPointer->isVisible());
    parts[kHighLow] = QByteArray::number(pendrel::ChartingOptions().HighLowCatching);
    parts[kFastEphemeris] = QByteArray::number(pendrel::Program().PD_Use_Fast_Ephemeris);
    parts[kCrossHair] = QByteArray::number(pendrel::Program().CrossHairCursor);
    const std::vector<float>& curve =
        window_.BarTable().WeightArrays[pendrel::kWeightArrayCount - 1].Values;
    parts[kFormulaCurve] =
        QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(curve.data()),
                                            static_cast<qsizetype>(curve.size() * sizeof(float))),
                                 QCryptographicHash::Md5);
    return parts;
  }

  // The program folder's files, with their sizes and times: a file written
  // again in place is seen.
  void AddFileStates(std::map<std::string, QByteArray>& parts) const {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_regular_file(error)) continue;
      QByteArray& file = parts["file " + fs::relative(it->path(), folder_).string()];
      file = QByteArray::number(static_cast<qulonglong>(it->file_size(error))) + ',' +
             QByteArray::number(
                 static_cast<qlonglong>(it->last_write_time(error).time_since_epoch().count()));
    }
  }

  // What appeared between the two snapshots, as the output names it.
  std::string Seen(const TSnapshot& before, const TSnapshot& after,
                   const std::optional<std::string>& answered) const {
    std::vector<std::string> seen;
    for (QWidget* w : after.Windows)
      if (before.Windows.count(w) == 0) {
        if (qobject_cast<QMenu*>(w) != nullptr)
          seen.push_back("menu " + w->objectName().toStdString());
        else
          seen.push_back(std::string("window ") + w->metaObject()->className());
      }
    for (const ShownDialog& d : dialogs_.Shown()) {
      if (d.kind == DialogKind::Modal)
        seen.push_back("window " + d.caption + " (modal)");
      else if (d.kind == DialogKind::Message)
        seen.push_back("the message " + Quoted(Utf8(d.text)));
      else
        seen.push_back(std::string("a ") + DialogKindName(d.kind) + " " + Quoted(Utf8(d.caption)) +
                       " " + Quoted(Utf8(d.text)));
    }
    if (answered) seen.push_back("a change of " + *answered + " (while it waited)");
    // The named parts first, then the files, then the controls.
    std::vector<std::string> changed;
    const auto rank = [](const std::string& part) {
      return part.rfind("control ", 0) == 0 ? 2 : part.rfind("file ", 0) == 0 ? 1 : 0;
    };
    for (int wanted = 0; wanted < 3; ++wanted) {
      for (const auto& [part, state] : after.Parts) {
        const auto was = before.Parts.find(part);
        if (rank(part) == wanted && (was == before.Parts.end() || was->second != state))
          changed.push_back(part);
      }
      for (const auto& [part, state] : before.Parts)
        if (rank(part) == wanted && after.Parts.count(part) == 0)
          changed.push_back(part + " (gone)");
    }
    if (!changed.empty()) {
      std::string text = "a change of ";
      for (std::size_t i = 0; i < changed.size(); ++i) {
        if (i == 12) {
          text += " and " + std::to_string(changed.size() - i) + " more controls";
          break;
        }
        text += (i == 0 ? "" : ", ") + changed[i];
      }
      seen.push_back(text);
    }
    if (seen.empty()) return "nothing";
    std::string text;
    for (const std::string& s : seen) text += (text.empty() ? "" : "; ") + s;
    return text;
  }

  // Serves the event loop until nothing is left to do: what a command
  // posted has then been delivered.
  static void Drain() {
    for (int turn = 0; turn < 10000; ++turn) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      if (!QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) break;
    }
  }

  // The armed tool drawn as a user draws: a press, a drag and a release on
  // the chart, again at new places until the figure is finished, its
  // settings window answered OK. True when a figure of the expected kind
  // joined the chart's list.
  bool DrawArmedFigure(const TOutcome& o, const TSnapshot& before, std::string& seen) {
    const auto at = [this](double x, double y) { return InPricePanel(x, y); };
    const QPoint places[] = {at(0.30, 0.62), at(0.45, 0.38), at(0.58, 0.55), at(0.70, 0.33),
                             at(0.80, 0.50), at(0.40, 0.70), at(0.52, 0.26)};
    const std::size_t figures = FiguresNow().size();
    for (std::size_t i = 0; i + 1 < std::size(places) && window_.FigureUnderConstruction; ++i) {
      AnswerFigureWindows(1);
      QTest::mouseMove(window_.PaintBoxM, places[i]);
      QTest::mousePress(window_.PaintBoxM, Qt::LeftButton, {}, places[i]);
      QTest::mouseMove(window_.PaintBoxM, places[i + 1]);
      QTest::mouseRelease(window_.PaintBoxM, Qt::LeftButton, {}, places[i + 1]);
      dialogs_.DropQueued(0);
    }
    const std::vector<std::pair<int, int>> now = FiguresNow();
    const bool drawn =
        now.size() == figures + 1 && IsFigure(now.back(), o.FigureKind, o.SubKinds.front());
    seen = drawn ? "drawn on the chart"
                 : (now.size() > figures
                        ? "drawn as " + FigureName(now.back().first, now.back().second)
                        : std::string("no figure drawn"));
    (void)before;
    return drawn;
  }

  // The size commands: the probe window opened by its command, at its
  // design size times `factor`.
  bool WindowSizeHolds(double factor, std::string& seen) {
    const TSnapshot before = Snap();
    QAction* command = window_.findChild<QAction*>(kSizeProbeCommand);
    if (command == nullptr) {
      seen = std::string("no item ") + kSizeProbeCommand + " to open a window with";
      return false;
    }
    command->trigger();
    TQoraFontForm* opened = nullptr;
    const bool appeared = QTest::qWaitFor(
        [&] {
          for (QWidget* w : NewWindows(before))
            if (auto* form = qobject_cast<TQoraFontForm*>(w)) opened = form;
          return opened != nullptr;
        },
        kWaitLimitMs);
    if (!appeared) {
      seen = std::string("no window from ") + kSizeProbeCommand + " within the wait";
      return false;
    }
    const int width = static_cast<int>(std::nearbyint(opened->DesignWidth() * factor));
    const int height = static_cast<int>(std::nearbyint(opened->DesignHeight() * factor));
    char text[160];
    std::snprintf(text, sizeof text, "%s opened at %dx%d, its design size %dx%d",
                  opened->metaObject()->className(), opened->width(), opened->height(),
                  opened->DesignWidth(), opened->DesignHeight());
    seen = text;
    const bool sized =
        std::abs(opened->width() - width) <= 1 && std::abs(opened->height() - height) <= 1;
    CloseOpened(before);
    return sized;
  }

  // Closes what the command opened and gives the main window back its
  // place.
  void CloseOpened(const TSnapshot& before) {
    for (int round = 0; round < 3; ++round) {
      bool closed = false;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &window_ || !w->isVisible() || before.Windows.count(w) != 0) continue;
        const QPointer<QWidget> guard = w;
        if (qobject_cast<QMenu*>(w) == nullptr) w->close();
        if (guard && guard->isVisible()) guard->hide();
        closed = true;
      }
      Drain();
      if (!closed) break;
    }
    if (window_.windowState() & Qt::WindowMinimized) window_.showMaximized();
    Drain();
  }

  // The figures a command added go again, so that each command finds the
  // one trend line.
  void RemoveFiguresAfter(const TSnapshot& before) {
    pendrel::TTime_Set& history = window_.BarTable().History();
    window_.SelectedFigures.clear();
    while (history.Primitives().size() > before.Figures.size())
      history.DeletePrimitive(history.Primitives().back().get());
  }

  // The trend line tool, its settings window answered OK, and a drag
  // across the chart.
  void DrawTrendLine() {
    auto* trend = window_.findChild<QToolButton*>("SpeedButton31");
    if (trend == nullptr || !trend->isEnabled()) return;
    trend->click();
    dialogs_.Answer(pendrel::platform::mrOk);
    const QPoint from = InPricePanel(0.3, 0.6);
    const QPoint to = InPricePanel(0.6, 0.3);
    QTest::mouseMove(window_.PaintBoxM, from);
    QTest::mousePress(window_.PaintBoxM, Qt::LeftButton, {}, from);
    QTest::mouseMove(window_.PaintBoxM, to);
    QTest::mouseRelease(window_.PaintBoxM, Qt::LeftButton, {}, to);
    dialogs_.DropQueued(0);
    window_.ReleaseDrawingToolButtons();
  }

  // A point of the price panel as the chart's last paint placed it, at
  // fractions of its width and height from its top left (the indicators'
  // panels and the time scale lie below it).
  QPoint InPricePanel(double x, double y) const {
    const pendrel::TRect& panel = window_.PlotRect;
    return QPoint(panel.Left + static_cast<int>((panel.Right - panel.Left) * x),
                  panel.Top + static_cast<int>((panel.Bottom - panel.Top) * y));
  }

  void OpenChartMenu() {
    const QPoint middle = window_.PaintBoxM->rect().center();
    QTest::mouseMove(window_.PaintBoxM, middle);
    QTest::mousePress(window_.PaintBoxM, Qt::RightButton, {}, middle);
    QTest::mouseRelease(window_.PaintBoxM, Qt::RightButton, {}, middle);
    WaitForMenu(window_.PopupMenu8);
  }

  // The menu a right click opens, once it is up (false when it does not
  // come within the wait).
  static bool WaitForMenu(QMenu* menu) {
    return QTest::qWaitFor([menu] { return menu->isVisible(); }, kWaitLimitMs);
  }

  // A right click on the upper tool bar, beside its buttons.
  void OpenToolBarMenu() {
    QWidget* bar = window_.Panel3;
    const QPoint at(bar->width() - 4, bar->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &event);
    WaitForMenu(window_.PopupMenu1);
  }

  TForm1& window_;
  pendrel::platform::TestDialogs& dialogs_;
  fs::path folder_;
  TRunning& running_;
  int launches_ = 0;
  bool high_low_ = false;
  std::vector<std::pair<QPointer<QAction>, bool>> view_switches_;
  std::vector<std::pair<QPointer<QCheckBox>, bool>> check_boxes_;
  bool real_launch_ = false;
};

const std::vector<TPreparedCommand>& PreparedCommands() {
  static const std::vector<TPreparedCommand> rows = {
      // Back from a viewed zone: one is chosen first.
      {"CurrenExchaneTimeZoe1",
       [](TForm1& w, TCensus&) {
         for (QAction* zone : w.PopupMenu11->actions())
           if (zone != w.CurrenExchaneTimeZoe1 && !zone->isSeparator()) {
             zone->trigger();
             break;
           }
       }},
      // Offered on the ZezudUvovuv page.
      {"ShowAllULEitems1", [](TForm1& w, TCensus&) { w.SelectPageListEntry(1); }},
      // They act on the open neural-net windows.
      {"NN_EnableNeuralNetBuySellSignals1", [](TForm1& w, TCensus&) { w.NeuralNet1->trigger(); }},
      {"NN_DisableNeuralNetBuySellSignals1", [](TForm1& w, TCensus&) { w.NeuralNet1->trigger(); }},
      // Back to the pointer from the magnifier.
      {"SpeedButton5", [](TForm1& w, TCensus&) { w.SpeedButton6->click(); }},
      // The page list's first entry from the second page.
      {"ListView1/Solutions", [](TForm1& w, TCensus&) { w.SelectPageListEntry(1); }},
      // "Calculate" is offered while the table is not calculated.
      {"BitBtn1",
       [](TForm1& w, TCensus&) {
         w.SpeedButton37->click();
         w.Timer1Timer();
       }},
      // The ZezudUvovuv model's "Calculate" after the table was calculated
      // again, which resets the model's results.
      {"BitBtn7",
       [](TForm1& w, TCensus&) {
         w.SpeedButton37->click();
         w.BitBtn1->click();
       }},
      // "as Diagram" draws a model of graded events as a diagram: one is
      // calculated first.
      {"CheckBox5",
       [](TForm1&, TCensus& census) {
         pendrel::TEventDef graded;
         graded.SetKind(13);
         census.SetModel(graded);
       }},
      // The model windows' projections on the chart, which these switch: an
      // astro composite is opened first.
      {"SpeedButton70",
       [](TForm1& w, TCensus&) {
         w.SpeedButton8->click();
         w.AstronomyComposite1->trigger();
       }},
      {"PriceChartOnly1", [](TForm1& w, TCensus&) { w.AstronomyComposite1->trigger(); }},
      // The events' marks are drawn on the ZezudUvovuv page.
      {"CheckBoxMarkEvents",
       [](TForm1& w, TCensus&) {
         w.SelectPageListEntry(1);
         if (!w.CheckBox3->isChecked()) w.CheckBox3->click();
       }},
      // The formula's efficiency test takes a model of yes/no events.
      {"SpeedButton28", [](TForm1&, TCensus& census) { census.SetModel(CensusModelEvent(1)); }},
      // "Normal Size" from the larger sizes.
      {"NormalSize1", [](TForm1& w, TCensus&) { w.N125Size1->trigger(); }},
  };
  return rows;
}

// One run of the census and what it found.
struct TCensusRun {
  // When set, the one control tried, and a file the build ships taken out
  // of the folder first (the probe that the census tells a missing file).
  std::string Only;
  std::string Removed;
  // When set, the control whose command is replaced by one that only
  // changes the main window's caption (the mutation probe).
  std::string Replaced;
  std::map<std::string, TTried> Tried;
  int Status = -1;
  // What the run wrote to its home folder: nothing, when the program keeps
  // to the settings folders the test gave it.
  std::string WrittenToHome;
};

// The mutation: the control's own handlers go, and one that only changes
// the caption takes their place. It lives in the test alone.
void ReplaceHandler(TForm1& window, const std::string& control) {
  const auto caption_only = [&window] { window.setWindowTitle(window.windowTitle() + " *"); };
  if (auto* button = window.findChild<QAbstractButton*>(QString::fromStdString(control))) {
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(button, &QAbstractButton::clicked, &window, caption_only);
  } else if (auto* action = window.findChild<QAction*>(QString::fromStdString(control))) {
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, &window, caption_only);
  } else {
    ADD_FAILURE() << "no control " << control << " to replace the handler of";
  }
}

void DriveCensus(TForm1& window, pendrel::platform::TestDialogs& dialogs, const fs::path& folder,
                 TRunning& running, TCensusRun& run) {
  EXPECT_TRUE(fs::exists(folder / pendrel::TPlanetary_T::MetricsCacheFileName()))
      << "the first start left no planetary time cache";
  LoadHistory(window, dialogs, false);
  EXPECT_EQ(window.BarTable().History().BarCount(), kBars);
  // The pause serves the event loop without waiting for the next event, so
  // that its answer comes at once.
  pendrel::PauseMessagePump() = [] { QCoreApplication::processEvents(); };
  // An item that does nothing, which the census must find dead.
  QAction* probe = window.Help1->addAction("Census Probe");
  probe->setObjectName(kProbe);
  if (!run.Replaced.empty()) ReplaceHandler(window, run.Replaced);
  {
    TCensus census(window, dialogs, folder, running);
    census.Only = run.Only;
    census.Replaced = run.Replaced;
    for (QAction* top : window.MainMenu1->actions())
      if (QMenu* menu = top->menu()) census.WalkMenu(menu, {top}, Caption(top));
    census.WalkButtons(window.Panel3, "upper tool bar");
    census.WalkCompanionMenu();
    census.WalkButtons(window.Panel6, "second tool bar");
    census.WalkChartMenu();
    // The hidden member of the figure tools' group is not for the user.
    census.WalkButtons(window.Panel11, "drawing tools", {"SpeedButton68"});
    census.WalkFigureMenus();
    census.WalkSolutionColumn();
    census.TryExit();
    run.Tried = census.Tried;
  }
  running.Set("the exit");
  dialogs.Answer(pendrel::platform::mrYes);
  window.close();
}

// The names of the files the build ships into the program folder.
std::vector<std::string> ShippedFileNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(PENDREL_SHIPPED_DIR))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  return names;
}

bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
  return QString::fromStdString(text).contains(QString::fromStdString(part), Qt::CaseInsensitive);
}

void RunCensus(TCensusRun& run) {
  std::string pattern = (fs::temp_directory_path() / "pendrel-census-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  const fs::path folder = root / "program";
  const fs::path runtime = root / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  UseOwnSettingsFolders(root);
  // The program folder as the build leaves it, and the user's histories and
  // companion program.
  fs::copy(PENDREL_SHIPPED_DIR, folder, fs::copy_options::recursive);
  if (!run.Removed.empty()) {
    ASSERT_TRUE(fs::remove(folder / run.Removed)) << run.Removed;
  }
  fs::create_directories(folder / "TIME_SET");
  WriteDailyHistory(folder / "TIME_SET" / "daily.txt");
  WriteIntradayHistory(folder / "TIME_SET" / "intraday.txt");
  WriteCompanionScript(folder);
  pendrel::platform::SetProgramFolder(folder.string());

  TRunning running;
  {
    TTestWatchdog watchdog("command census", std::chrono::seconds(600),
                           [&running] { return running.Get(); });
    pendrel::platform::TestDialogs dialogs;
    // The first start builds the planetary time cache while its window is
    // up, and offers "Click here to continue ..." when done.
    dialogs.AnswerShown([](QWidget& w) {
      if (std::string(w.metaObject()->className()) != "TDDD_Metric_Create")
        return pendrel::platform::mrCancel;
      auto* next = w.findChild<QPushButton*>("BitBtn1");
      EXPECT_TRUE(next != nullptr &&
                  QTest::qWaitFor([next] { return next->isVisible(); }, kWaitLimitMs))
          << "the planetary time cache was not built within the wait";
      return pendrel::platform::mrOk;
    });
    // The clock command asks a time server: a closed port of this machine,
    // so that the census never reaches the network.
    pendrel::InternetTimeServer().Host = "127.0.0.1";
    pendrel::InternetTimeServer().Port = 9;
    TProgramServices services = BuiltInProgramServices();
    services.Started = [&](TForm1& window) { DriveCensus(window, dialogs, folder, running, run); };
    char name[] = "pendrel";
    char* argv[] = {name, nullptr};
    int argc = 1;
    run.Status = RunProgram(argc, argv, services);
  }
  run.WrittenToHome = WrittenToHome(root);
  std::error_code error;
  fs::remove_all(root, error);
}

// What the census found wrong, one line each, by control name.
std::map<std::string, std::string> CensusFailures(TCensusRun& run) {
  std::map<std::string, std::string> failures;
  const auto fail = [&failures](const std::string& name, const std::string& why) {
    std::string& line = failures[name];
    line += (line.empty() ? "" : "; ") + why;
  };
  std::map<std::string, std::string> listed;
  std::map<std::string, const TMessageCommand*> messages;
  for (const TNotOffered& n : kNotOffered) listed[n.Control] = n.Reason;
  for (const TMessageCommand& m : kMessages) messages[m.Control] = &m;
  const std::vector<std::string> shipped = ShippedFileNames();
  for (const auto& [name, tried] : run.Tried) {
    const std::string at = name + " (" + tried.Where + ")";
    // A message that names a file the build ships: the file is missing
    // from the folder a user gets, or the command looks in the wrong place.
    for (const std::string& text : tried.Messages)
      for (const std::string& file : shipped)
        if (ContainsIgnoringCase(text, file))
          fail(name, at + " says \"" + text + "\", naming " + file + ", which the build ships");
    // A listed command that works now is told, not failed: the windows
    // arrive from work landed apart from this list, and a command that
    // works is no fault of the program.
    if (listed.count(name) != 0) {
      if (tried.Reached && !tried.Nothing)
        std::fprintf(stderr,
                     "command census: %s works now (%s): take it out of the list and the README\n",
                     name.c_str(), tried.Seen.c_str());
    } else if (!tried.Reached) {
      fail(name, at + " cannot be pressed and is not listed");
    } else if (Outcomes().count(name) == 0 && messages.count(name) == 0) {
      fail(name, at + " has no expected outcome in the census' table; seen " + tried.Seen);
    } else if (!tried.Passed) {
      fail(name, at + ": expected " + tried.Expected + ", seen " + tried.Seen);
    }
  }
  if (run.Only.empty()) {
    for (const auto& [name, reason] : listed)
      if (run.Tried.count(name) == 0) fail(name, name + " is listed but no longer in the window");
    for (const auto& [name, message] : messages)
      if (run.Tried.count(name) == 0)
        fail(name, name + " is listed in kMessages but no longer in the window");
    for (const auto& [name, outcome] : Outcomes())
      if (run.Tried.count(name) == 0)
        fail(name, name + " has an outcome in the table but is no longer in the window");
  }
  return failures;
}

int ReachedCount(const TCensusRun& run) {
  int reached = 0;
  for (const auto& [name, tried] : run.Tried) reached += tried.Reached ? 1 : 0;
  return reached;
}

TEST(CommandCensus, EveryCommandOfTheMainWindowHasItsNamedOutcome) {
  TCensusRun run;
  const auto start = std::chrono::steady_clock::now();
  RunCensus(run);
  EXPECT_EQ(run.Status, 0);
  EXPECT_TRUE(run.Tried[kProbe].Nothing)
      << "the census tells a dead item: " << run.Tried[kProbe].Seen;
  run.Tried.erase(kProbe);
  for (const auto& [name, failure] : CensusFailures(run)) ADD_FAILURE() << failure;
  EXPECT_EQ(run.WrittenToHome, "") << "the run wrote to the home folder";
  // The summary, for the README and the lists.
  for (const auto& [name, tried] : run.Tried)
    if (!tried.Reached || tried.Nothing)
      std::fprintf(stderr, "command census: %-12s %s (%s)\n",
                   tried.Reached ? "does nothing" : "not offered", name.c_str(),
                   tried.Where.c_str());
  std::fprintf(stderr, "command census: %zu commands tried, %d of them reached, in %.1f s\n",
               run.Tried.size(), ReachedCount(run),
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// The probe of a missing file: with the technique file taken out of the
// folder, "Techniques" answers with a message naming it, and the census
// counts that a failure.
TEST(CommandCensus, AShippedFileMissingFromTheFolderFails) {
  TCensusRun run;
  run.Only = "SpeedButton23";
  run.Removed = "Qoradine.scn";
  RunCensus(run);
  EXPECT_EQ(run.Status, 0);
  ASSERT_EQ(run.Tried.count("SpeedButton23"), 1u);
  ASSERT_FALSE(run.Tried["SpeedButton23"].Messages.empty()) << run.Tried["SpeedButton23"].Seen;
  const std::map<std::string, std::string> failures = CensusFailures(run);
  ASSERT_EQ(failures.count("SpeedButton23"), 1u);
  EXPECT_TRUE(ContainsIgnoringCase(failures.at("SpeedButton23"), "Qoradine.scn"))
      << failures.at("SpeedButton23");
}

// The mutation probe: "Techniques" made to change only the caption. The
// census must fail on it, naming the window it expected and the caption
// it saw, and on no other command.
TEST(CommandCensus, ACommandThatOpensTheWrongThingFailsAlone) {
  TCensusRun run;
  run.Replaced = "SpeedButton23";
  RunCensus(run);
  EXPECT_EQ(run.Status, 0);
  run.Tried.erase(kProbe);
  const std::map<std::string, std::string> failures = CensusFailures(run);
  ASSERT_EQ(failures.count("SpeedButton23"), 1u);
  const std::string& failure = failures.at("SpeedButton23");
  EXPECT_NE(failure.find("expected window"), std::string::npos) << failure;
  EXPECT_NE(failure.find(kCaption), std::string::npos) << failure;
  for (const auto& [name, line] : failures)
    if (name != "SpeedButton23") ADD_FAILURE() << "also failed: " << line;
}

}  // namespace

int main(int argc, char** argv) {
  // Off the user's account, like every test program.
  const pendrel::test::TOwnAccountFolders account;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (std::getenv("PENDREL_TEST_OWN_FONTCONFIG") == nullptr)
    setenv("FONTCONFIG_FILE", PENDREL_TEST_FONTCONFIG, 1);
  bool filtered = std::getenv("GTEST_FILTER") != nullptr;
  for (int i = 1; i < argc; ++i)
    filtered = filtered || std::strstr(argv[i], "gtest_filter") != nullptr;
  ::testing::InitGoogleTest(&argc, argv);
  // One census to a process (see above): without a filter, the census
  // itself; ctest runs each probe in a process of its own.
  if (!filtered)
    GTEST_FLAG_SET(filter, "CommandCensus.EveryCommandOfTheMainWindowHasItsNamedOutcome");
  return RUN_ALL_TESTS();
}
