// The program's start-up, event loop and end.
#include "run_program.h"

#include <QTimer>

#include "astro_events/orbs/orb_kernels.h"
#include "astro_events/ui/fast_ephemeris_window.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astro_kernel/ui/high_latitude_house_dialog.h"
#include "events/fundamentals/fundamental_series.h"
#include "events/models/model_groups.h"
#include "events/ui/event_model_windows.h"
#include "figures/ui/choose_figure_dialog.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/ui/picture_files.h"
#include "models/neural/engine/neural_settings.h"
#include "models/planetary/bradley_terms.h"
#include "platform/application.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/source/data_source.h"
#include "price/source/portfolio.h"
#include "price/ui/chart_drawing.h"
#include "price/ui/data_feed_window.h"
#include "price/ui/filtered_wave.h"
#include "price/ui/line_error_dialog.h"
#include "shell/startup_hooks.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/strategy_list_windows.h"
#include "shell/ui/style_dialogs.h"
#include "shell/ui/view_options_window.h"

int RunProgram(int argc, char** argv, const TProgramServices& services) {
  pendrel::platform::TApplication app(argc, argv);
  app.setApplicationName("Pendrel");
  // Name and glyph tables, and the Russian short day names, before any
  // window reads them.
  pendrel::InitNameTables();
  // Charts north of 66 degrees offer a house system that works there.
  pendrel::RegisterHighLatitudeHouseDialog();
  // The Swiss Ephemeris is bound before any window exists; its main folder
  // starts as "Swiss" under the program folder until the settings say more.
  pendrel::Calculation().SwessPath = pendrel::DefaultSwissFolder();
  pendrel::LoadSwissLibrary();
  // New price histories take the exchange zone of "TZ.tz_def"; without the
  // file they fall back on the program's time-zone offset. No bar is marked
  // and the slope read-out is empty.
  pendrel::StartPriceLibrary();
  // The loaders ask the market location and about bad lines through these.
  pendrel::RegisterPriceDialogs();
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
  // The orb sub-optimisation settings of the neural nets, kept between runs.
  pendrel::ReadNNAdvancedOptions();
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

  // The main window holds the program's per-bar table with its price
  // history and makes the Charting Panel, which lives as long as it does;
  // it installs the glyph font for itself.
  TForm1 main_window;
  // One data-feed window for the run keeps the main history's live source.
  pendrel::CreateDataFeedWindow(TForm1::MainHistory());
  // Settings, window sizes and the glyph picture library are written there;
  // the program still starts when it cannot be.
  pendrel::platform::CheckProgramFolderWritable();
  // The first show reads the settings and loads the glyph library.
  main_window.show();
  if (services.Started)
    QTimer::singleShot(0, &main_window,
                       [&main_window, &services] { services.Started(main_window); });

  // Closing the main window (after its exit question) ends the loop and the
  // process with status 0.
  const int status = app.exec();
  pendrel::FreeStrategyWindows();
  pendrel::ClearStrategyElements();
  pendrel::FreeFundamentals();
  // Tells an outside feeder that real time is off.
  delete pendrel::DataFeedWindow().data();
  // The last picture file name is kept for the next run.
  pendrel::SavePictureExportMemory();
  pendrel::SavePortfolio();
  pendrel::WriteNNAdvancedOptions();
  pendrel::CloseSwissLibrary();
  return status;
}
