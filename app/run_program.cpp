// The program's start-up, event loop and end.
#include "run_program.h"

#include <sys/stat.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "analysis/ui/chaos/chaos_theory_window.h"
#include "analysis/ui/golden_mean/golden_mean_window.h"
#include "analysis/ui/intermarket/intermarket_window.h"
#include "analysis/ui/patterns/patterns_finder_window.h"
#include "analysis/ui/signals/strategy_report_windows.h"
#include "analysis/ui/similarity/similar_periods_window.h"
#include "analysis/ui/square_of_nine/square_window.h"
#include "analysis/ui/statistics/statistics_window.h"
#include "analysis/ui/tools/calculator_window.h"
#include "analysis/ui/tools/event_correlation_window.h"
#include "analysis/ui/tools/support_resistance_window.h"
#include "analysis/ui/turning_points/zigzag_window.h"
#include "analysis/ui/upcoming/upcoming_window.h"
#include "astro_events/orbs/orb_kernels.h"
#include "astro_events/ui/fast_ephemeris_window.h"
#include "astro_kernel/chart/aspect_finder.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astro_kernel/ui/high_latitude_house_dialog.h"
#include "astrology/objects/added_object_file.h"
#include "astrology/settings/astro_settings.h"
#include "astrology/settings/orb_table_file.h"
#include "astrology/ui/astronomy/astronomy_window.h"
#include "astrology/ui/chart_data/chart_data_dialog.h"
#include "astrology/ui/cycles/cycle_analyzer_window.h"
#include "astrology/ui/eclipses/eclipse_finder_window.h"
#include "astrology/ui/ephemeris/ephemeris_window.h"
#include "astrology/ui/ephemeris/turning_points_picture.h"
#include "astrology/ui/object_use_window.h"
#include "astrology/ui/objects/asteroid_list_dialog.h"
#include "astrology/ui/objects/customize_objects_dialog.h"
#include "astrology/ui/search/multi_search_window.h"
#include "astrology/ui/settings/fonts_dialog.h"
#include "astrology/ui/settings/orbs_dialog.h"
#include "astrology/ui/settings/picture_formula_dialog.h"
#include "astrology/ui/settings/rules_editor.h"
#include "astrology/ui/settings/swiss_settings_dialog.h"
#include "astrology/ui/tools/daily_aspects_window.h"
#include "astrology/ui/tools/prediction_window.h"
#include "astrology/ui/wheels/natal_wheel_window.h"
#include "astrology/wheel/technique_wheel.h"
#include "astrology/wheel/wheel_layout.h"
#include "commands/main_window_commands.h"
#include "event_editors/ui/auto_break_window.h"
#include "event_editors/ui/clipboard_window.h"
#include "event_editors/ui/events_model_editor.h"
#include "event_editors/ui/fast_view_window.h"
#include "event_editors/ui/hypothesis_sort_window.h"
#include "event_editors/ui/mirror_list_window.h"
#include "event_editors/ui/simple_models_window.h"
#include "event_editors/ui/term_inspector_window.h"
#include "event_stats/ui/astro_event_test_window.h"
#include "event_stats/ui/document_designer_window.h"
#include "event_stats/ui/efficiency_test_window.h"
#include "event_stats/ui/file_manager_window.h"
#include "event_stats/ui/formula_test_window.h"
#include "event_stats/ui/hypothesis_test_window.h"
#include "event_stats/ui/information_window.h"
#include "event_stats/ui/price_points_dialog.h"
#include "event_stats/zezuduvovuv/calendar_file.h"
#include "events/fundamentals/fundamental_series.h"
#include "events/models/model_groups.h"
#include "events/ui/event_model_windows.h"
#include "figures/ui/choose_figure_dialog.h"
#include "foundation/chart/chart_values.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/point_formula.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/picture_files.h"
#include "models/composite/smoothing_orbs.h"
#include "models/composite/ui/box_back_test_window.h"
#include "models/composite/ui/composite_box_window.h"
#include "models/composite/ui/newer_composite_window.h"
#include "models/composite/ui/older_composite_window.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/ui/backtest_option_dialogs.h"
#include "models/neural/ui/criteria_master.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_script_control.h"
#include "models/neural/ui/training_regime_dialogs.h"
#include "models/planetary/bradley_terms.h"
#include "models/planetary/ui/aspects_builder_window.h"
#include "models/planetary/ui/best_picture_window.h"
#include "models/planetary/ui/bradley_window.h"
#include "models/planetary/ui/fam_builder_window.h"
#include "models/planetary/ui/lines_analyzer_window.h"
#include "models/planetary/ui/lines_module_window.h"
#include "models/planetary/ui/model_index_window.h"
#include "models/planetary/ui/periods_window.h"
#include "models/planetary/ui/phenomena_window.h"
#include "models/planetary/ui/picture_time_window.h"
#include "models/planetary/ui/pl_lines_window.h"
#include "models/planetary/ui/terms_builder_window.h"
#include "models/planetary/ui/turning_points_window.h"
#include "models/spectrum/ui/astronomical_cycle_dialog.h"
#include "models/spectrum/ui/black_box_window.h"
#include "models/spectrum/ui/criteria_frame.h"
#include "models/spectrum/ui/mesa_window.h"
#include "models/spectrum/ui/natural_cycles_window.h"
#include "models/spectrum/ui/planetary_terms_windows.h"
#include "models/spectrum/ui/ruro_zuduv_window.h"
#include "models/spectrum/ui/side_windows.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "models/spectrum/ui/spectrum_script_control.h"
#include "models/spectrum/ui/turbo_astro_window.h"
#include "models/spectrum/ui/turbo_back_test_window.h"
#include "models/spectrum/ui/turbo_cycles_window.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/source/data_source.h"
#include "price/source/portfolio.h"
#include "price/ui/chart_drawing.h"
#include "price/ui/data_feed_window.h"
#include "price/ui/filtered_wave.h"
#include "price/ui/line_error_dialog.h"
#include "scripts/ui/fast_solution_dialog.h"
#include "scripts/ui/macro_commands_run.h"
#include "scripts/ui/model_run_windows.h"
#include "scripts/ui/open_scenario_window.h"
#include "scripts/ui/outlook_report.h"
#include "scripts/ui/portfolio_maker_window.h"
#include "scripts/ui/portfolio_options_window.h"
#include "scripts/ui/portfolio_run.h"
#include "scripts/ui/solution_maker_window.h"
#include "scripts/ui/solution_runner.h"
#include "scripts/ui/style_editor.h"
#include "scripts/ui/worksheet_commands.h"
#include "shell/main_window_files.h"
#include "shell/startup_hooks.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/strategy_list_windows.h"
#include "shell/ui/style_dialogs.h"
#include "shell/ui/view_options_window.h"
#include "shell/ui/window_registry.h"
#include "startup_windows.h"

namespace {

// The title of the application, which the main window's caption follows.
constexpr char kApplicationTitle[] = "Pendrels";

constexpr char kPictureFormulaFile[] = "Planetary_Picture.ini";
constexpr std::size_t kPictureFormulaMax = 50;
constexpr const char* kOptionGroupsFile = pendrel::kOptionGroupsFileName;
constexpr const char* kZodiacColoursFile = pendrel::kWheelColoursFileName;
constexpr char kWheelDesignFile[] = "QORADINE.ZDI";

std::string InProgramFolder(const std::string& name) {
  return pendrel::ProgramFilePath("") + name;
}

template <class F, class... Args>
void Call(const F& service, Args&&... args) {
  if (service) service(std::forward<Args>(args)...);
}

// The libraries' own set-up, before any program state is read.
void SetUpLibraries() {
  // Name and glyph tables, and the Russian short day names, before any
  // window reads them.
  pendrel::InitNameTables();
  // Charts north of 66 degrees offer a house system that works there.
  pendrel::RegisterHighLatitudeHouseDialog();
  // The Swiss Ephemeris is bound before the default charts are computed;
  // its folder is "Swiss" under the program folder until the settings say
  // more.
  pendrel::Calculation().SwessPath = pendrel::DefaultSwissFolder();
  pendrel::LoadSwissLibrary();
  // The loaders ask the market location and about bad lines through these.
  pendrel::RegisterPriceDialogs();
  // The object-use "Options" window, a start-up window "Calculate" reads.
  pendrel::RegisterObjectUseWindow();
  // "Customize Aspects" and the options dialog's "Orbis".
  pendrel::RegisterOrbsDialog();
  // The added objects are kept in the glyph-font file the system settings
  // read and write.
  pendrel::RegisterAddedObjectFile();
  // The options dialog's "Planetary Picture Formula".
  pendrel::RegisterPlanetaryPictureDialog();
  // The options dialog's and the events editor's "Swiss Ephemeris".
  pendrel::RegisterSwissSettingsDialog();
  // The natal chart window, a start-up window the main window refreshes.
  pendrel::RegisterNatalWheelWindow();
  // "Customize Objects" of the main window's "Options" menu.
  pendrel::RegisterCustomizeObjectsDialog();
  // The Asteroid List of that dialog and of the events editor.
  pendrel::RegisterAsteroidList();
  // The program options' "Rulership".
  pendrel::RegisterRulesEditor();
  // The program options' "Astrological Font".
  pendrel::RegisterFontsDialog();
  // The graphical ephemeris's button for its stations' picture.
  pendrel::RegisterTurningPointsPicture();
  // "Ephemeris" of the main window's "Tools" menu.
  pendrel::RegisterEphemerisWindow();
  // "Astonomy" of the main window's "Tools" menu.
  pendrel::RegisterAstronomyWindow();
  // The cycle analyzer of "Tools", its kind chooser and the Cycle Chart view
  // that the start makes.
  pendrel::RegisterCycleAnalyzerWindows();
  // "Tools" > "Multi-Search", the natal multi-search.
  pendrel::RegisterMultiSearchWindow();
  // The tool button "Astrological Prediction Techniques".
  pendrel::RegisterPredictionWindow();
  // "Advanced" > "Eclipse Finder", with its path windows and report.
  pendrel::RegisterEclipseFinderWindow();
  // The upper tool bar's "Аспекты на день", the daily aspects.
  pendrel::RegisterDailyAspectsWindow();
  // The astro techniques draw their wheels through the chart wheel.
  pendrel::RegisterTechniqueWheel();
  // The windows edit chart data, and compare the clock with an Internet
  // time server, through the chart-data dialog.
  pendrel::RegisterChartDataDialog();
  // The portfolio entries of the price-file window, kept between runs.
  pendrel::LoadPortfolio();
  // The price histories make, name and store their figures through the
  // figures library, and figure steps and price keywords evaluate their
  // texts as formulas.
  pendrel::RegisterComputationHooks();
  pendrel::RegisterChooseFigureDialog();
  // Figures that show price curves or a time scale draw them through the
  // price chart drawing, which sits above the figures library.
  pendrel::RegisterChartDrawing();
  // The relative oscillator's defaults of the last "Default" press, and the
  // filtered-wave window as the zigzag dialog of the price index frames.
  pendrel::ReadRpoDefaults();
  pendrel::RegisterZigzagDialog();
  // Event models show the transfer notice and the progress picture.
  pendrel::RegisterEventModelWindows();
  // The Bradley group sums weigh items with an orb window by the engine's
  // orb kernels.
  pendrel::ModelOrbWeight() = &pendrel::OrbWeight;
  // Building the fast ephemeris shows its window, which takes all input.
  pendrel::RegisterFastEphemerisWindow();
  // The shell's line-style dialog edits every figure's and curve's style,
  // and its save dialog writes the exported time series.
  pendrel::RegisterStyleDialogs();
  // The price index frames' "Index from Main Window" lists the main chart's
  // indicators.
  pendrel::RegisterMainWindowIndicatorPicker();
  // The main window's Bradley term model, on its per-bar table for the run.
  pendrel::MainWindowHooks().MakeBradleyTerms = [](pendrel::TFindDynamic& table) {
    auto model = std::make_shared<pendrel::TBradleyTEvList>(table);
    model->InitGroups();
    return std::static_pointer_cast<void>(model);
  };
  // The strategy windows are made at the main window's first show and draw
  // the kept strategy elements on its chart.
  pendrel::RegisterStrategyWindows();
  // The window classes the main window's commands open by name.
  pendrel::RegisterSpectrumAnalyzerWindow();
  pendrel::RegisterSpectrumSideWindows();
  pendrel::RegisterPlanetaryTermsWindows();
  pendrel::RegisterTurboCyclesWindow();
  // "Back Testing" > "Turbo Cycles Back Testing".
  pendrel::RegisterTurboBackTestWindow();
  pendrel::RegisterWaveletModelWindows();
  pendrel::RegisterAstronomicalCycleDialog();
  // The natural-cycles window the start makes, with the main window's hooks
  // into it.
  pendrel::RegisterNaturalCyclesWindow();
  pendrel::RegisterTurboAstroWindow();
  pendrel::RegisterBlackBoxWindow();
  pendrel::RegisterRuroZuduvWindow();
  pendrel::RegisterOlderCompositeWindow();
  pendrel::RegisterNewerCompositeWindow();
  pendrel::RegisterNeuralNetWindow();
  // The back-testing options of the main window and the results viewer,
  // and the "Transparency" window of the run's progress window ("T").
  pendrel::RegisterBackTestingWindows();
  pendrel::RegisterTransparencyWindow();
  // The Composite Box, which its composite window makes by name.
  pendrel::RegisterCompositeBoxWindow();
  // The FAM builder of the neural-net windows and the script maker.
  pendrel::RegisterFamBuilder();
  // The rulers and terms builder and the transit-transit aspects builder of
  // the neural-net windows and the turning-points indicator.
  pendrel::RegisterTermsBuilder();
  pendrel::RegisterAspectsBuilder();
  // The main window's 'Astro Cycle Periods'.
  pendrel::RegisterPlanetaryPeriods();
  // The Bradley barometer window and the model index it opens models from.
  pendrel::RegisterModelIndex();
  pendrel::RegisterBradleyWindow();
  pendrel::RegisterPhenomenaWindow();
  pendrel::RegisterPlLinesWindow();
  pendrel::RegisterTurningPointsWindow();
  pendrel::RegisterBestPictureWindow();
  // "Advanced" > "Planetary Picture Time", which takes the chart's mouse.
  pendrel::RegisterPictureTimeWindow();
  // The 'Simple Models' window of the main window's ZAR commands.
  pendrel::RegisterSimpleModelsWindow();
  // The term inspector and the mirror list kept for the run, and the Auto
  // Break Inspector the main window makes on 1369.
  pendrel::RegisterTermInspectorWindow();
  pendrel::RegisterMirrorListWindow();
  pendrel::RegisterAutoBreakInspector();
  // The ZezudUvovuv page's "Fast View" and the events clipboard's window,
  // made at start.
  pendrel::RegisterFastViewWindow();
  pendrel::RegisterEventsClipboardWindow();
  // The hypothesis sort, made at start beside the hypothesis test.
  pendrel::RegisterHypothesisSortWindow();
  // The "Planetary Lines" module window of "Advanced".
  pendrel::RegisterLinesModuleWindow();
  // The "Planetary Lines Analyzer" of the main window's "Planetary Lines".
  pendrel::RegisterLinesAnalyzerWindow();
  // The "Chaos Theory" window of the main window's "Tools".
  pendrel::RegisterChaosTheoryWindow();
  // The tool windows of the technical analysis.
  pendrel::RegisterStatisticsWindow();
  // "Tools" > "Golden Mean Analyzer".
  pendrel::RegisterGoldenMeanWindow();
  // "Upcoming Events" (and its tool button) and "Calculator" of "Tools".
  pendrel::RegisterUpcomingEventsWindow();
  pendrel::RegisterCalculatorWindow();
  // The "Turning Points (TP) Analyzer" of "Solutions" and its tool button.
  pendrel::RegisterZigzagWindow();
  // The Options window's "Price Points" dialog.
  pendrel::RegisterPricePointsDialog();
  // The hypothesis test, made at start and shown from "Tools".
  pendrel::RegisterHypothesisTestWindow();
  pendrel::RegisterCalendarFileWriter();
  // The ZezudUvovuv page's "Document" button.
  pendrel::RegisterDocumentDesignerWindow();
  // The ZezudUvovuv page's "Info" window, made at start.
  pendrel::RegisterInformationWindow();
  // The ZezudUvovuv page's "File Manager".
  pendrel::RegisterFileManagerWindow();
  // The efficiency test of an astrological event, for the knowledge base
  // editor and the event editors.
  pendrel::RegisterAstroEventEfficiencyTest();
  pendrel::RegisterEfficiencyTest();
  pendrel::RegisterFormulaEfficiencyTest();
  // The "Intermarket Analysis" model window of "Tools" > "Pattern", and the
  // bar count its worksheets ask for.
  pendrel::RegisterIntermarketWindow();
  // The "Similar Periods Finder" model window of "Tools" > "Pattern".
  pendrel::RegisterSimilarPeriodsWindow();
  // The neural-net window's signals editor and strategy report.
  pendrel::RegisterSignalWindows();
  // The "Price Patterns Finder" of the main window's "Advanced".
  pendrel::RegisterPatternsFinderWindow();
  // The correlation window of the main window's two "Statistic" buttons.
  pendrel::RegisterEventCorrelationWindow();
  // The "Support/Resistance Line Analyzer" of the main window's "Tools".
  pendrel::RegisterSupportResistanceWindow();
  // The "Square of Nine" of the main window's "Tools".
  pendrel::RegisterSquareOfNineWindow();
  // The runner of the chosen solution script.
  pendrel::RegisterSolutionRunner();
  // Its macro commands, with the neural-net and spectrum windows they drive.
  pendrel::RegisterMacroCommands();
  pendrel::RegisterNeuralNetScriptControl();
  pendrel::RegisterSpectrumScriptControl();
  // "Save PD Worksheet" and "Open PD Worksheet".
  pendrel::RegisterWorksheetCommands();
  // The solution-style editor with the frames it borrows, the fast-solution
  // dialog and the script chooser of the Solutions command.
  pendrel::RegisterStyleEditorCriteria();
  pendrel::RegisterStyleEditorRegime();
  pendrel::RegisterStyleEditor();
  pendrel::RegisterFastSolutionDialog();
  pendrel::RegisterOpenScenario();
  // The Solution Maker with the library chooser it borrows, "Train all
  // Neural Nets" and "Random LBC".
  pendrel::RegisterLibraryModelChooser();
  pendrel::RegisterSolutionMaker();
  pendrel::RegisterModelRunWindows();
  // "Create", "Run" and "Options" of the main window's portfolio page.
  pendrel::RegisterPortfolioMaker();
  pendrel::RegisterPortfolioRun();
  // "Pendrel Outlook" of the "Back Testing" menu.
  pendrel::RegisterOutlookReport();
  pendrel::RegisterPortfolioOptions();
}

// Runs `action` once, on the event loop's next turn after the window's
// first expose (a first paint can then be grabbed).
class TFirstExpose : public QObject {
 public:
  explicit TFirstExpose(std::function<void()> action) : action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && action_) {
      QTimer::singleShot(0, this, std::exchange(action_, nullptr));
      watched->removeEventFilter(this);
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

// Ends the event loop once the main window's close was confirmed: the loop
// runs until the main window closes, also when another window stays on the
// screen because its running work refused to close.
class TEndWithMainWindow : public QObject {
 public:
  explicit TEndWithMainWindow(TForm1& main_window) : main_window_(main_window) {
    main_window_.installEventFilter(this);
  }
  ~TEndWithMainWindow() override { main_window_.removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &main_window_ || event->type() != QEvent::Close) return false;
    // The window decides first (its exit question may say No); the close
    // takes the answer from the event.
    static_cast<QObject&>(main_window_).event(event);
    if (event->isAccepted() && main_window_.Closing != 0) QCoreApplication::exit(0);
    return true;
  }

 private:
  TForm1& main_window_;
};

}  // namespace

TLocalClockReading SystemLocalClock() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

void ReadPlanetaryPictureFormula() {
  std::string bytes;
  if (!pendrel::platform::ReadFileBytes(InProgramFolder(kPictureFormulaFile), bytes)) return;
  // The codes are object numbers and operators, so a formula can hold the
  // bytes 10 and 13 (objects 10 and 13) alone; two objects never follow
  // each other, so only CR LF ends the line the program writes. A file that
  // has no CR LF ends its line at its first LF.
  std::size_t end = bytes.find("\r\n");
  if (end == std::string::npos) end = bytes.find('\n');
  bytes.resize(std::min({end, bytes.size(), kPictureFormulaMax}));
  pendrel::FigureFormula() = bytes;
}

bool WritePlanetaryPictureFormula() {
  return pendrel::platform::WriteFileAtomic(InProgramFolder(kPictureFormulaFile),
                                            pendrel::FigureFormula() + "\r\n");
}

void PrepareProgramState(const TStartServices& services) {
  using namespace pendrel;
  // 2 to 4.
  ReadPlanetaryPictureFormula();
  Call(services.ReadSystemSettings);
  if (!platform::FindFileIgnoringCase(InProgramFolder(kWheelDesignFile)).empty())
    Call(services.ReadWheelDesign, InProgramFolder(kWheelDesignFile), std::string("ZOD_2"));
  // 5 to 9. The program-wide tables start in their empty state.
  auto& charts = ProgramCharts();
  for (TChartRec& chart : charts) chart.BirthData.Text.clear();
  for (auto& row : ObjectPositionRows()) row.fill(kMissing);
  for (TAspectList& list : ProgramAspectLists()) list.Count = 0;
  for (auto& row : Orbs().AspectOrbTable) row.fill(20);
  Call(services.ResetWheelTables);
  // 10, 11.
  const TLocalClockReading now = services.LocalClock ? services.LocalClock() : SystemLocalClock();
  Call(services.ReadAstroSettings, InProgramFolder(kOptionGroupsFile), std::vector<int>{0, 1, 2});
  Call(services.ReadAstroSettings, InProgramFolder(kZodiacColoursFile), std::vector<int>{25});
  Call(services.ReadNNAdvancedOptions);
  // 12. Whatever the settings held, chart 0 shows these objects.
  ObjectSet set_a = ObjectSet::Range(0, 9);
  set_a.Add(18).Add(27).Add(30);
  ObjectSet set_b = ObjectSet::Range(10, 14);
  set_b.Add(19).Add(20).Add(21).Add(22).Add(23).Add(24).Add(25).Add(26).Add(28).Add(29);
  SetFlagsFromSets(charts[0], set_a, set_b);
  ObjectModeRows()[1][30] = 1;
  // 13. The first default chart: now, in New York.
  TChartRec& first = charts[0];
  first.ChartName = "No Name 1";
  first.BirthData.Year = now.Year;
  first.BirthData.Month = now.Month;
  first.BirthData.Day = now.Day;
  first.BirthData.LocalTime = now.Hour + now.Minute / 100.0 + now.Second / 10000.0;
  first.BirthData.TimeZone = -5;
  first.BirthData.Text = "New York";
  first.BirthData.Latitude = 40.4251;
  first.BirthData.Longitude = -74.0023;
  first.BirthData.FurtherValue = 0;
  // 14 to 16.
  Call(services.SetBuiltInWheelLayout1);
  Call(services.ReadOrbTable, InProgramFolder(OrbTableFileName()));
  Calculation().HouseSystem = 0;
  // 17 to 19. Chart 2 keeps chart 0's positions; only chart 1 is computed
  // again, from its moment.
  ComputeChart(first, 0);
  charts[1] = first;
  charts[1].ChartName = "No Name 2";
  charts[2] = first;
  charts[2].ChartName = "Event-1";
  ComputeChart(charts[1], 1);
  ObjectPositionRows()[2] = charts[1].GeoLongitude;
  // 20. The ordinary search between two charts.
  FindChartAspects(charts[0], charts[1], ProgramAspectLists()[0], AspectSet{}, 0, false, true,
                   false, kMissing);
  // 21. The chart list holds the three charts, numbered 3, 2 and 1.
  TOperating_BD& list = ProgramChartList();
  list.FillFromCurrentCharts();
  for (int i = 0; i < 3; ++i) {
    TChartDbRecord record;
    if (!list.Get(i, record)) continue;
    record.Mark = static_cast<std::uint8_t>(3 - i);
    list.Put(i, record);
  }
  // 22. New price histories take the exchange zone of "TZ.tz_def"; without
  // the file they fall back on the program's time-zone offset. No bar is
  // marked and the slope read-out is empty.
  Calculation().SwessPath = DefaultSwissFolder();
  StartPriceLibrary();
}

void WriteProgramStateBack(const TStartServices& services) {
  Call(services.WriteAstroSettings, InProgramFolder(kOptionGroupsFile), std::vector<int>{0, 1, 2});
  Call(services.WriteOrbTable, InProgramFolder(pendrel::OrbTableFileName()));
  Call(services.WriteAstroSettings, InProgramFolder(kZodiacColoursFile), std::vector<int>{25});
  Call(services.WriteSystemSettings);
  Call(services.WriteNNAdvancedOptions);
  Call(services.WriteSmoothingOrbs);
  // A formula that cannot be written leaves the old file; the run still
  // ends normally.
  WritePlanetaryPictureFormula();
}

namespace {

// `opening` names the folder ("The program folder", "The settings folder").
TFolderClaim ClaimFolder(const pendrel::platform::TProgramFolderLock& lock, const char8_t* opening,
                         const std::string& folder) {
  using pendrel::platform::Cp1251;
  if (!lock.InUse()) return TFolderClaim::Own;
  std::string text = Cp1251(opening) + Cp1251(u8" уже используется другой копией программы");
  if (lock.HolderPid() > 0) text += Cp1251(u8" (процесс ") + std::to_string(lock.HolderPid()) + ")";
  text += ": " + folder +
          Cp1251(
              u8"\nПри выходе эта копия записала бы свои настройки поверх настроек другой."
              u8"\nПродолжить без сохранения настроек при выходе? \"Нет\" завершает эту "
              u8"копию.");
  const int answer =
      pendrel::platform::MessageBox(text, kApplicationTitle, pendrel::platform::MsgButtons::YesNo,
                                    pendrel::platform::MsgIcon::Warning);
  return answer == pendrel::platform::mrYes ? TFolderClaim::Unsaved : TFolderClaim::Stop;
}

// The two folders are one when the user has no home: the settings then stay
// with the program, under the program folder's lock.
bool SameFolder(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return stat(pendrel::platform::NativePath(a).c_str(), &first) == 0 &&
         stat(pendrel::platform::NativePath(b).c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

TFolderClaim ClaimProgramFolder(const pendrel::platform::TProgramFolderLock& lock) {
  return ClaimFolder(lock, u8"Папка программы", pendrel::platform::ProgramFolder());
}

TFolderClaim ClaimSettingsFolder(const pendrel::platform::TProgramFolderLock& lock) {
  return ClaimFolder(lock, u8"Папка настроек пользователя",
                     pendrel::platform::SystemSettingsFolder());
}

std::unique_ptr<pendrel::platform::TProgramFolderLock> LockSettingsFolder() {
  namespace platform = pendrel::platform;
  // Made now, so that a copy started before the first settings are written
  // finds the lock too.
  platform::MakeSystemSettingsFolder();
  if (SameFolder(platform::SystemSettingsFolder(), platform::ProgramFolder())) return nullptr;
  return std::make_unique<platform::TProgramFolderLock>(platform::SystemSettingsFolder());
}

std::vector<std::string> StaleTemporaryFolders() {
  namespace platform = pendrel::platform;
  std::vector<std::string> folders = {platform::SystemSettingsFolder()};
  // The banks and the worksheet the user last had, wherever they are.
  const pendrel::ProgramFlags& flags = pendrel::Program();
  for (const std::string& remembered :
       {flags.ChartDataSaveDirectory, pendrel::ReadLastWorksheetName("")}) {
    if (pendrel::TrimShort(remembered).empty()) continue;
    const std::string path = platform::NormalizeSlashes(remembered);
    const std::size_t slash = path.rfind('/');
    // A remembered name without a folder is in the program folder's.
    if (slash != std::string::npos)
      folders.push_back(path.back() == '/' ? path : path.substr(0, slash + 1));
  }
  return folders;
}

void RemoveStaleTemporaryFiles() {
  namespace platform = pendrel::platform;
  // The program folder and its own sub-folders ("Ini", "Work", "Temp", ...).
  platform::RemoveStaleTemporaries(platform::ProgramFolder(), true);
  for (const std::string& folder : StaleTemporaryFolders()) {
    // The program folder's own were cleared with it.
    if (folder.starts_with(platform::ProgramFolder())) continue;
    platform::RemoveStaleTemporaries(folder);
  }
}

void ReportUnsavedFiles(const std::vector<pendrel::platform::TFailedWrite>& failed) {
  if (failed.empty()) return;
  std::string text = pendrel::platform::Cp1251(u8"При выходе не удалось сохранить:");
  // A file written twice at the exit is named once.
  std::vector<std::string> lines;
  for (const pendrel::platform::TFailedWrite& f : failed) {
    std::string line = f.Path + ": " + f.Reason;
    if (std::find(lines.begin(), lines.end(), line) != lines.end()) continue;
    text += "\n" + line;
    lines.push_back(std::move(line));
  }
  text += pendrel::platform::Cp1251(u8"\nПрежние файлы остались без изменений.");
  pendrel::platform::StartupWarning(text, kApplicationTitle);
}

TProgramServices BuiltInProgramServices() {
  TProgramServices services;
  // The astrology settings: option groups, orb table, system settings and
  // glyph fonts.
  services.Start.ReadAstroSettings = [](const std::string& file, const std::vector<int>& groups) {
    pendrel::ReadAstroSettings(file, groups);
  };
  services.Start.WriteAstroSettings = [](const std::string& file, const std::vector<int>& groups) {
    pendrel::WriteAstroSettings(file, groups);
  };
  services.Start.ReadOrbTable = [](const std::string& file) { pendrel::ReadOrbTable(file); };
  services.Start.WriteOrbTable = [](const std::string& file) { pendrel::WriteOrbTable(file); };
  services.Start.ReadSystemSettings = [] { pendrel::ReadSystemSettings(); };
  services.Start.WriteSystemSettings = [] { pendrel::WriteSystemSettings(); };
  services.Start.ReadNNAdvancedOptions = [] { pendrel::ReadNNAdvancedOptions(); };
  services.Start.WriteNNAdvancedOptions = [] { pendrel::WriteNNAdvancedOptions(); };
  services.Start.ReadSmoothingOrbs = [] { pendrel::LoadSmoothingOrbTable(); };
  services.Start.WriteSmoothingOrbs = [] { pendrel::SaveSmoothingOrbTable(); };
  // Only the second design keeps the design file's values from one run to
  // the next: the first is set back to its built-in values once the charts
  // are set up.
  services.Start.ReadWheelDesign = [](const std::string& file, const std::string& section) {
    pendrel::ReadWheelLayout(pendrel::WheelLayout2(), file, section);
  };
  services.Start.ResetWheelTables = [] { pendrel::ResetProgramWheelStates(); };
  services.Start.SetBuiltInWheelLayout1 = [] {
    pendrel::WheelLayout1() = pendrel::kBuiltInWheelLayout1;
  };
  return services;
}

int RunProgram(int argc, char** argv, const TProgramServices& services) {
  // The toolkit's application object comes first: the libraries' set-up
  // already makes fonts and pictures.
  pendrel::platform::TApplication app(argc, argv);
  // Another copy on this folder, or on the user's settings folder, is asked
  // about before anything is read.
  const pendrel::platform::TProgramFolderLock lock(pendrel::platform::ProgramFolder());
  TFolderClaim claim = ClaimProgramFolder(lock);
  if (claim == TFolderClaim::Stop) return 0;
  std::unique_ptr<pendrel::platform::TProgramFolderLock> settings_lock;
  if (claim == TFolderClaim::Own) {
    settings_lock = LockSettingsFolder();
    if (settings_lock) claim = ClaimSettingsFolder(*settings_lock);
    if (claim == TFolderClaim::Stop) return 0;
  }
  SetUpLibraries();
  Call(services.Start.ReadSmoothingOrbs);
  PrepareProgramState(services.Start);
  // Only the holder clears: the other copy may be writing them. After the
  // settings, which name the user's own bank folder.
  if (claim == TFolderClaim::Own) RemoveStaleTemporaryFiles();
  // What the exit could not write is named once it is over: from the exit
  // question on, where the main window writes its files. A copy that holds
  // neither folder writes back nothing of its state from then on.
  std::optional<pendrel::platform::TFailedWrites> failed;
  const auto exit_begins = [&failed, claim] {
    if (!failed) failed.emplace();
    if (claim == TFolderClaim::Unsaved)
      pendrel::platform::GuardFoldersFromWrites(
          {pendrel::platform::ProgramFolder(), pendrel::platform::SystemSettingsFolder()});
  };
  pendrel::MainWindowHooks().ExitConfirmed = exit_begins;

  app.setApplicationName(kApplicationTitle);
  int status = 0;
  {
    // The main window holds the program's per-bar table with its price
    // history and makes the Charting Panel, which lives as long as it does;
    // it installs the glyph font for itself.
    TForm1 main_window;
    pendrel::InstallMainWindowCommands(main_window);
    pendrel::CreateStartupWindows(main_window);
    // The events model editor lives for the run; other windows reach its
    // single-event edit through the shell's hooks.
    pendrel::CreateEventsModelEditor(&main_window);
    pendrel::RegisterEventsModelEditor();
    // Settings, window sizes and the glyph picture library are written
    // there; the program still starts when it cannot be.
    pendrel::platform::CheckProgramFolderWritable();
    // The first show reads the settings and loads the glyph library; the
    // view switches it reads may give another state.
    main_window.setWindowState(main_window.windowState() | Qt::WindowMaximized);
    main_window.show();
    const auto start = [&main_window, &services] {
      if (services.Started) services.Started(main_window);
    };
    TFirstExpose first_expose(start);
    if (QWindow* handle = main_window.windowHandle())
      handle->installEventFilter(&first_expose);
    else
      QTimer::singleShot(0, &first_expose, start);

    // Closing the main window (after its exit question) ends the loop.
    const TEndWithMainWindow end_with_main_window(main_window);
    status = app.exec();
    pendrel::MainWindowHooks().ExitConfirmed = nullptr;
    exit_begins();
    // The windows closed at the exit, and those that refused the close, go
    // before anything is written.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pendrel::FreeWindowsLeftOpen(&main_window);
    pendrel::FreeStrategyWindows();
    pendrel::ClearStrategyElements();
    pendrel::FreeFundamentals();
    // Tells an outside feeder that real time is off.
    delete pendrel::DataFeedWindow().data();
    // The last picture file name is kept for the next run.
    if (claim == TFolderClaim::Own) {
      pendrel::SavePictureExportMemory();
      pendrel::SavePortfolio();
      WriteProgramStateBack(services.Start);
    }
    pendrel::FreeStartupWindows();
    if (!failed->List().empty()) {
      // The loop has been told to end, and a dialog's own loop then ends at
      // once: the message gets a turn of the loop of its own.
      QTimer::singleShot(0, [&failed] {
        ReportUnsavedFiles(failed->List());
        QCoreApplication::exit(0);
      });
      app.exec();
    }
  }
  pendrel::platform::GuardFoldersFromWrites({});
  pendrel::CloseSwissLibrary();
  return status;
}
