#pragma once
// The main window's commands that open a model window or a tool window of
// a subsystem above the shell: "Neural Net", "Spectrum", "Astronomy
// (Composite)", "Ruro Zuduv", "Bradley Barometer", "Turning Points
// Analyzer", "Revealing Astro Cycles", "Solutions Maker", "Chaos Theory",
// "Astrological Prediction Techniques", the two "Statistic" buttons, "Astro
// Cycle Periods", the "Back Testing" menu, "Pendrels" (the ready solutions)
// and "Read from Models Library".
//
// The windows come from the shell's window registry by class name, with
// the main window's hand-over (TWindowHandOver); the operations from
// ShellEntryPoints(). A command whose window class nobody registered, or
// whose operation slot is empty, is offered disabled (MarkCommandBuilt).
//
// Controls made here: the items "Bradley Barometer" (BradleyBarometer1),
// "Turning Points Analyzer" (ZigzagAnalyzer1) and "Revealing Astro Cycles"
// (RvealingAstroCycles1) of "Solutions"; "Ruro Zuduv" (Cycles1), "Solutions
// Maker" (SolutionMaker1), "Chaos Theory" (ChaosTheory1) and "Astro Cycle
// Periods" (AstroCyclePeriods1) of "Tools"; "Intermarket Analysis"
// (IntermarketAnalysis1) of "Tools" > "Pattern"; "Pendrel Outlook"
// (PendrelOutlook1) of "Back Testing"; the buttons "Ruro Zuduvs" (BitBtn9),
// "Bradley Model" (SpeedButton47), "Turning Points Analyzer"
// (SpeedButton21) and "Astrological Prediction Techniques" (SpeedButton23)
// on the upper tool bar; "Statistic" of the event panel (BitBtn16) and of
// the indicator panel (BitBtn3) and "Read from Models Library" (BitBtn999)
// on the ZezudUvovuv page, whose "Document" (BitBtn12) they wire.
#include <string>

class QWidget;
class TForm1;
class TPredictorForm;

namespace pendrel {

// The window classes these commands open.
inline constexpr char kNeuralNetClass[] = "TWWPD_NN";
inline constexpr char kSpectrumClass[] = "RUR_S29N1";
inline constexpr char kNewerCompositeClass[] = "RUR_S22_NewNew";
inline constexpr char kOlderCompositeClass[] = "RUR_S22_New";
inline constexpr char kRuroZuduvClass[] = "TWW_EdEv_PickCycle1A";
inline constexpr char kBradleyClass[] = "TBradley_New_PD";
inline constexpr char kZigzagClass[] = "TWW_Zigzag";
inline constexpr char kPlanetaryTermsClass[] = "TTPD_Pl_Terms";
inline constexpr char kSolutionMakerClass[] = "TWWPD_Make_PD";
inline constexpr char kChaosClass[] = "TWW_PDMemoryStatus";
inline constexpr char kTechniquesClass[] = "RUR_S33N";
inline constexpr char kCorrelationClass[] = "TWWPD_Ev_Corr";
inline constexpr char kIntermarketWindowClass[] = "TMM_Intermarket";
inline constexpr char kDocumentDesignerClass[] = "RUR_S16";

// The form name of the "Main Window View" window, which the ready
// solutions close first.
inline constexpr char kMainWindowViewForm[] = "SS_S13_PD";
// The message of a missing technique file.
inline constexpr char kTechniqueFileAbsent[] = "The file Qoradine.scn is absent!";

void InstallModelWindowCommands(TForm1& window);

// `from_control` is false when code gives the command (a script, the
// annual-cycle command); it is true for a menu item or button.

// "Neural Net": a new neural-net window numbered one more than the
// neural-net windows open; null without the class.
TPredictorForm* SpeedButton13Click(TForm1& window, bool from_control = true);
// "Spectrum": a new Spectrum Analyzer, shown; null without the class.
QWidget* SpeedButton14Click(TForm1& window, bool from_control = true);
// The newer composite window, its whole history in view; null without the
// class.
TPredictorForm* OpenNewerCompositeWindow(TForm1& window);
// "Astronomy (Composite)": the newer window with "Version 2" and a
// control, else the older one, which is returned (null for the newer one
// or without the class).
QWidget* SpeedButton18Click(TForm1& window, bool from_control = true);
void Cycles1Click(TForm1& window);
void BradleyBarometer1Click(TForm1& window);
void ZigzagAnalyzer1Click(TForm1& window);
void RvealingAstroCycles1Click(TForm1& window);
void SolutionMaker1Click(TForm1& window);
void ChaosTheory1Click(TForm1& window);
// "Document" beside the formula box: a new ZezudUvovuv Document Designer on
// the main window's table, price-event source and logical model, named by
// the box's text. With the button's "tag" 0 it runs modally and is freed
// afterwards; with 100 it is shown without waiting in calendar-only mode
// (showing makes the calendar file) and freed at once.
void BitBtn12Click(TForm1& window);
void SpeedButton23Click(TForm1& window);
// The two "Statistic" buttons: the correlation window, modally, on the
// chosen event's curve (nothing without a chosen event) or on the formula
// curve with the upper-cased formula as its name.
void BitBtn16Click(TForm1& window);
void BitBtn3Click(TForm1& window);
void AstroCyclePeriods1Click(TForm1& window);
void RunBackTestingScenario1Click(TForm1& window);
void CreateBackTestingSceanario1Click(TForm1& window);
void BackTestinOptions1Click(TForm1& window);
void PendrelOutlook1Click(TForm1& window);
// "Pendrels": the solution chooser, then the chosen script's run.
void SpeedButton3Click(TForm1& window);
// "Read from Models Library"; `own_button` when the ZezudUvovuv page's own
// button gave it.
void BitBtn999Click(TForm1& window, bool own_button);

// "Tools" > "Pattern" > "Intermarket Analysis": a new window each time;
// with a settings file (a worksheet's) the window reads it right after it
// is shown, keeping `keep_bars` bars of each instrument (-1 all). Null
// without the class.
TPredictorForm* CreateIntermarketWindow(TForm1& window, const std::string& settings_file = {},
                                        int keep_bars = -1);

// The number a new neural-net window gets: one more than those open now.
int NextNeuralNetNumber();

}  // namespace pendrel
