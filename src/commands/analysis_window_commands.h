#pragma once
// The main window's commands that open the analysis model windows and the
// tool windows of "Tools", "Advanced", "Pattern", "Solutions" and "Back
// Testing", the "Market Profile" command, and the random-LBC run.
//
// Model windows go through the model windows' creation (CreateModelWindow)
// with the main window's hand-over, a new one on every use; each opener
// also takes a settings file (and section) so that a worksheet can open
// the window with what it saved, the window reading it through
// TWindowSettingsReceiver at the moment its row says. Tool windows are made
// new each time (the newest kept in NewestToolWindow), or run modally and
// freed, or, for "Natural Cycles", the start-up window shown again.
//
// "Set Random LBC (and train Neural Networks)" opens a "Random LBC" window;
// its notification 1425, with the window as argument, runs one step
// (RandomLbcStep) with the settings of its controls.
//
// A command whose window class nobody registered is offered disabled.
#include <QPointer>
#include <string>

#include "commands/random_lbc.h"

class QWidget;
class TForm1;
class TPredictorForm;
class TMM_Profile;

namespace pendrel {

inline constexpr char kSquareOfNineClass[] = "TWWPD_Sq9";
inline constexpr char kPhenomenaClass[] = "TMM_Phenomen1";
inline constexpr char kLinesOptimizerClass[] = "TMM_Lines_Tit";
inline constexpr char kTurboCyclesClass[] = "TTTPD_Turbo_Spectrum10";
inline constexpr char kTurningPointsIndicatorClass[] = "TWWPD_Stat_TP";
inline constexpr char kPictureTimeClass[] = "RUR_Pl_Pict10A";
inline constexpr char kPlanetaryLinesNewClass[] = "TMM_Pl_Lines";
inline constexpr char kSimilarityClass[] = "TMM_Simalarity1";
inline constexpr char kTurboWaveletClass[] = "TMMM_Wavelet1";
inline constexpr char kMesaClass[] = "TMM_Mesa";
inline constexpr char kTurboAstroClass[] = "TMMM_Form_Comp";
inline constexpr char kBlackBoxClass[] = "TMM_BB";

inline constexpr char kEphemerisClass[] = "TWW_EphemN";
inline constexpr char kUpcomingEventsClass[] = "TWWPD_Upcoming1";
inline constexpr char kBestPictureClass[] = "TWAdd_Ons_2";
inline constexpr char kCalculatorClass[] = "TWWPD_Calculator";
inline constexpr char kAstronomyClass[] = "TWW_Astron";
inline constexpr char kMultiSearchClass[] = "TS_ListSearch";
inline constexpr char kPlanetaryLinesClass[] = "RUR_S37_Tit";
inline constexpr char kPricePatternsClass[] = "TTPD_W_Analogy";
inline constexpr char kSupportResistanceClass[] = "TWWPD_Sup_Res";
inline constexpr char kEclipseFinderClass[] = "TWEclipseFinder";
inline constexpr char kCycleAnalyzerClass[] = "TCIR_WW";
inline constexpr char kBackTestViewerClass[] = "TWWPD_NN_BT_View";
inline constexpr char kRandomLbcClass[] = "TTPD_Random_LBC";
inline constexpr char kTrainAllNetsClass[] = "TTPD_Train_All_NN";
inline constexpr char kGoldenMeanClass[] = "RUR_Tovrin";
inline constexpr char kTurboBackTestClass[] = "TTTPD_Turbo_Spectrum_BT";
// The hypothesis test, made at start.
inline constexpr char kHypothesisTestForm[] = "DD_Find";
// The natural-cycles window, made at start.
inline constexpr char kNaturalCyclesForm[] = "TTPD_Basic_Cycle";

// "Similarity" needs this many price bars; with fewer it does nothing.
inline constexpr int kSimilarityMinBars = 150;
// Notification from the "Random LBC" window: run one step.
inline constexpr int kRandomLbcStepMessage = 1425;

void InstallAnalysisWindowCommands(TForm1& window);

// A model window of one of the classes above (or "TWW_EdEv_PickCycle1A",
// which only worksheets open this way, or "TMM_Intermarket" through its own
// opener), with the settings file and section
// when they are given; null when the class is missing or the window
// refused (Similarity below kSimilarityMinBars bars).
TPredictorForm* OpenAnalysisModelWindow(TForm1& window, const std::string& class_name,
                                        const std::string& settings_file = {},
                                        const std::string& section = {});
// "Market Profile": the strip's colour 0xC2FFFF and the service panel's
// "Separate Panel" button up and hidden; the settings file read after the
// show.
TMM_Profile* OpenMarketProfileWindow(TForm1& window, const std::string& settings_file = {});

// A tool window of a class above, made and shown (or run modally and freed
// for "Back Results Testing Viewer" and "Train all Neural Nets"); null
// when it was modal or the class is missing. `caption` is the command's
// caption (the "Astonomy" window takes it without "&").
QWidget* OpenToolWindowOf(TForm1& window, const std::string& class_name,
                          const std::string& caption = {});
// The newest window a tool command opened of that class; empty when none
// was opened or it has closed.
QPointer<QWidget>& NewestToolWindow(const std::string& class_name);

// The step's settings from a "Random LBC" window's controls; the defaults
// for controls it lacks.
TRandomLbcParams RandomLbcParamsOf(const QWidget& random_lbc_window);
// One random-LBC step on the main window: the LBC placed, "LBC: " in the
// status bar, the view around it, 1374 with 1001 and a repaint, then the
// spectrum analyzers and neural nets among the live windows. Nothing
// without bars.
void RandomLbcStep(TForm1& window, const TRandomLbcParams& params);

}  // namespace pendrel
