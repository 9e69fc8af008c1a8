#include "commands/worksheet_commands.h"

#include <QComboBox>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/analysis_window_commands.h"
#include "commands/command_controls.h"
#include "commands/model_window_commands.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "scripts/worksheet_file.h"
#include "shell/composite_worksheet.h"
#include "shell/neural_net_worksheet.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/main_window.h"
#include "shell/ui/market_profile_window.h"
#include "shell/ui/window_registry.h"
#include "shell/ui/worksheet_kinds.h"

namespace pendrel {
namespace {

// The download-length question of worksheet instruments, when its window
// is in this build.
constexpr char kIntermarketBarsClass[] = "TMMM_Intermarket_LastNBars";

// A part file the worksheet did not hold is given as no file.
std::string IfPresent(const std::string& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(platform::NativePath(file), error) ? file : std::string();
}

bool WriteThroughWriter(QWidget& window, const std::vector<std::string>& files) {
  auto* writer = dynamic_cast<TWindowSettingsWriter*>(&window);
  if (writer == nullptr) return false;
  return writer->SaveSettings(files[0], files.size() > 1 ? files[1] : std::string());
}

TWorksheetKind OneFileKind(const char* class_name, const char* prefix, const char* open_panel,
                           const char* save_panel = "") {
  TWorksheetKind kind;
  kind.ClassName = class_name;
  kind.Parts = {{prefix, "Temp.$$$"}};
  kind.SavePanel = save_panel;
  kind.OpenPanel = open_panel;
  kind.Write = WriteThroughWriter;
  return kind;
}

// -1 for all bars; asked once per opening.
std::int32_t IntermarketBars(TForm1& window, TWorksheetOpening& opening) {
  if (opening.IntermarketBars != -1000) return opening.IntermarketBars;
  opening.IntermarketBars = -1;
  QWidget* dialog = CreateWindowOfClass(kIntermarketBarsClass, &window);
  if (dialog == nullptr) return opening.IntermarketBars;
  const QPointer<QWidget> guard = dialog;
  platform::ExecModal(*dialog);
  if (guard) {
    const auto* choice = dialog->findChild<QComboBox*>("ComboBox1");
    const auto* count = dialog->findChild<QSpinBox*>("SpinEdit1");
    if (choice != nullptr && count != nullptr && choice->currentIndex() == 1)
      opening.IntermarketBars = count->value();
    delete dialog;
  }
  return opening.IntermarketBars;
}

// Only a composite window whose Box was ever opened is kept: its terms,
// then its options.
bool WriteCompositeWindow(QWidget& window, const std::vector<std::string>& files) {
  auto* composite = dynamic_cast<TCompositeWorksheetWindow*>(&window);
  if (composite == nullptr || !composite->HasCompositeBox()) return false;
  composite->SaveBoxTerms(files[0]);
  TSpecIniFile ini(files[1]);
  WriteCompositeWindowOptions(ini, composite->WorksheetOptions());
  ini.UpdateFile();
  return true;
}

// The composite's terms and options files never fail to read: it reports
// nothing.
void CreateCompositeWindowFromWorksheet(TForm1& window, const std::string& options_file,
                                        const std::string& terms_file) {
  TPredictorForm* made = OpenNewerCompositeWindow(window);
  auto* composite = dynamic_cast<TCompositeWorksheetWindow*>(made);
  if (composite == nullptr) return;
  const QPointer<TPredictorForm> guard = made;
  if (!options_file.empty()) {
    const TSpecIniFile ini(options_file);
    TCompositeWindowOptions options = composite->WorksheetOptions();
    ReadCompositeWindowOptions(ini, options);
    composite->ApplyWorksheetOptions(options);
  }
  ProcessPendingMessages();
  window.PaintBoxM->repaint();
  // The queue may have closed the new window.
  if (guard && !terms_file.empty()) composite->LoadBoxTerms(terms_file);
}

bool WriteNeuralNetWindow(QWidget& window, const std::vector<std::string>& files) {
  auto* net = dynamic_cast<TNeuralNetWorksheetWindow*>(&window);
  return net != nullptr && net->SaveWorksheetFiles(files[0]);
}

// The net's part among the window's three: the only file whose reader
// tells a damaged one (the settings and criteria read any text).
constexpr std::size_t kNetFilePart = 2;

// A new window through the main window's own command, its workspace read
// from the side files (a missing one is the loader's to deal with). The
// net file's part when the loader could not read the net: the window goes
// on with a fresh one.
TWorksheetUnread CreateNeuralNetWindowFromWorksheet(TForm1& window, const std::string& base_name,
                                                    bool history_cut) {
  TPredictorForm* made = SpeedButton13Click(window, false);
  auto* net = dynamic_cast<TNeuralNetWorksheetWindow*>(made);
  if (net == nullptr) return {};
  const QPointer<TPredictorForm> guard = made;
  const bool read = net->LoadWorksheetFiles(base_name, history_cut);
  const TWorksheetUnread unread = read ? TWorksheetUnread{} : TWorksheetUnread{kNetFilePart};
  // The load serves the queue, which may have closed the window.
  if (!guard) return unread;
  net->HideResultsPanel();
  net->SetCaption(net->WorkspaceCaption());
  return unread;
}

}  // namespace

void RegisterWorksheetWindowKinds() {
  TWorksheetKind composite;
  composite.ClassName = kNewerCompositeClass;
  composite.Parts = {{kCompositeTermsPrefix, "Temp.$$$"}, {kCompositeOptionsPrefix, "Temp1.$$$"}};
  composite.SavePanel = "Writing Astronomy";
  composite.OpenPanel = "Reading Composite Module";
  composite.Write = WriteCompositeWindow;
  composite.Create = [](TForm1& window, const std::vector<std::string>& files, TWorksheetOpening&) {
    CreateCompositeWindowFromWorksheet(window, IfPresent(files[1]), IfPresent(files[0]));
    return TWorksheetUnread{};
  };
  RegisterWorksheetKind(std::move(composite));

  // The second and third files are found by the first one's name.
  TWorksheetKind net;
  net.ClassName = kNeuralNetClass;
  net.Parts = {{kNeuralNetPrefix1, "Temp.nn1"},
               {kNeuralNetPrefix2, "Temp.nn2", false, false},
               {kNeuralNetPrefix3, "Temp.nn3", true, false}};
  net.SavePanel = "Writing Neural Network";
  net.OpenPanel = "Reading NN";
  net.Write = WriteNeuralNetWindow;
  net.Create = [](TForm1& window, const std::vector<std::string>& files,
                  TWorksheetOpening& opening) {
    return CreateNeuralNetWindowFromWorksheet(window, files[0], opening.HistoryCut);
  };
  RegisterWorksheetKind(std::move(net));

  struct TRow {
    const char* ClassName;
    const char* Prefix;
    const char* OpenPanel;
    const char* SavePanel;
  };
  static const TRow rows[] = {
      {kPlanetaryLinesNewClass, "PLANETARY_LINES_", "Reading Planetary Lines", ""},
      {kPhenomenaClass, "PHENOMENA_", "Reading Phenomena", ""},
      {kTurboCyclesClass, "TURBO_CYCLES_", "Downloading Turbo Cycle", ""},
      {kRuroZuduvClass, "EASY_CYCLES_", "", ""},
      {kSimilarityClass, "SIMILARITY_MODEL_", "Downloading Similarity", "Writing Similarity"},
      {kTurboAstroClass, "TURBO_ASTRO_", "Downloading Turbo Astro", ""},
  };
  // Their settings files never fail to read (a value that cannot be read
  // gives the default): they report nothing.
  for (const TRow& row : rows) {
    TWorksheetKind kind = OneFileKind(row.ClassName, row.Prefix, row.OpenPanel, row.SavePanel);
    const std::string class_name = row.ClassName;
    kind.Create = [class_name](TForm1& window, const std::vector<std::string>& files,
                               TWorksheetOpening&) {
      OpenAnalysisModelWindow(window, class_name, IfPresent(files[0]));
      return TWorksheetUnread{};
    };
    RegisterWorksheetKind(std::move(kind));
  }

  TWorksheetKind intermarket = OneFileKind(kIntermarketWindowClass, "INTERMARKET_MODEL_",
                                           "Downloading Intermarket", "Writing Intermarket");
  intermarket.Create = [](TForm1& window, const std::vector<std::string>& files,
                          TWorksheetOpening& opening) {
    const std::int32_t bars = IntermarketBars(window, opening);
    CreateIntermarketWindow(window, IfPresent(files[0]), bars);
    return TWorksheetUnread{};
  };
  RegisterWorksheetKind(std::move(intermarket));

  TWorksheetKind profile =
      OneFileKind("TMM_Profile", "MARKET_PROFILE_", "Downloading Market Profile");
  profile.Write = [](QWidget& window, const std::vector<std::string>& files) {
    auto* market_profile = qobject_cast<TMM_Profile*>(&window);
    if (market_profile == nullptr) return false;
    market_profile->SaveSettings(files[0]);
    return true;
  };
  profile.Create = [](TForm1& window, const std::vector<std::string>& files, TWorksheetOpening&) {
    OpenMarketProfileWindow(window, IfPresent(files[0]));
    return TWorksheetUnread{};
  };
  RegisterWorksheetKind(std::move(profile));
}

void InstallWorksheetCommands(TForm1& w) {
  RegisterWorksheetWindowKinds();
  TForm1* window = &w;
  QToolButton* open = CommandButton(w.Panel3, "SpeedButton45", "Open WS", "Open PD Worksheet");
  InsertAfter(w.Panel3, w.SpeedButton1, open);
  QToolButton* save = CommandButton(w.Panel3, "SpeedButton46", "Save WS", "Save PD Worksheet");
  InsertAfter(w.Panel3, open, save);
  QObject::connect(open, &QToolButton::clicked, &w, [window] {
    if (const auto& command = ShellEntryPoints().OpenWorksheet) command(*window);
  });
  QObject::connect(save, &QToolButton::clicked, &w, [window] {
    if (const auto& command = ShellEntryPoints().SaveWorksheet) command(*window);
  });
  MarkCommandBuilt(*open, [] { return static_cast<bool>(ShellEntryPoints().OpenWorksheet); });
  MarkCommandBuilt(*save, [] { return static_cast<bool>(ShellEntryPoints().SaveWorksheet); });
}

}  // namespace pendrel
