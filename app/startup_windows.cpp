/*
 * Builds the windows that live for the whole run and files each one under a form name. A fixed
 * table of rows sets the order, and its class names link the two sources of windows: a map of
 * makers in this file, and the shell's registry for classes that other subsystems put there. The
 * creation loop walks the table, asks the map first and the registry second, then hides and
 * records what it got. The main window must exist before this runs, since the makers use it as
 * parent or take parts from it.
 */
#include "startup_windows.h"

#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#include <map>

#include "astro_events/ui/object_set_dialog.h"
#include "figures/ui/charting_panel.h"
#include "foundation/ui/progress_windows.h"
#include "foundation/ui/shared_dialogs.h"
#include "platform/forms.h"
#include "price/ui/data_feed_window.h"
#include "price/ui/filtered_wave.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/ui/info_windows.h"
#include "shell/ui/magnifying_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/style_dialogs.h"
#include "shell/ui/time_frame_window.h"
#include "shell/ui/view_options_window.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

// A row no subsystem fills: a hidden window that only carries its name and
// caption.
QWidget* PlaceholderWindow(TForm1& main, const char* caption, Qt::WindowFlags extra = {}) {
  // Qt::Window keeps this a separate top-level window although it has a parent; the parent still
  // deletes it, so rows made here leave Owned false.
  auto* w = new TForm(&main, Qt::Window | extra);
  w->setWindowTitle(caption);
  return w;
}

// A placeholder with content: the layout attaches itself to the window by taking it as parent, so
// neither layout nor label needs freeing here.
QWidget* DemoStrip(TForm1& main) {
  QWidget* w = PlaceholderWindow(main, "", Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(w);
  layout->addWidget(new QLabel("Press \"X\" to break Demo", w));
  return w;
}

// What a maker hands to the creation loop. A null Window means the row has nothing to show and is
// skipped; Owned is passed on when the window is recorded.
struct TMade {
  QWidget* Window = nullptr;
  bool Owned = false;  // no parent and no accessor frees it
};

using TMaker = std::function<TMade(TForm1& main)>;

// The rows this build makes itself; the others come from the registry.
const std::map<std::string, TMaker>& OwnMakers() {
  // Built once, on the first call, but it holds only functions: a window comes into being when its
  // maker is called with the main window. Keys must equal a ClassName in the row table exactly, or
  // the maker is never reached.
  static const std::map<std::string, TMaker> makers = {
      {"TWMTExpertTools",
       [](TForm1& m) { return TMade{PlaceholderWindow(m, "Tools", Qt::WindowStaysOnTopHint)}; }},
      {"TTT_Progr",
       [](TForm1&) {
         // Made without the main window as parent, hence the true for Owned.
         return TMade{TT_Progr(), true};
       }},
      {"TDD_ObjSet", [](TForm1& m) { return TMade{&ObjectSetDialog(&m)}; }},
      {"RUR_S13_PD", [](TForm1& m) { return TMade{new RUR_S13_PD(&m)}; }},
      {"TProgressPicture",
       [](TForm1&) {
         return TMade{ProgressPicture(), true};
       }},
      {"TDD_Select", [](TForm1& m) { return TMade{PlaceholderWindow(m, "Select Intervals")}; }},
      {"RUR_S2",
       [](TForm1& m) {
         auto* magnifier = new RUR_S2(&m);
         // The magnifier points at the main window's own bar table rather than holding a copy.
         magnifier->Table = &m.BarTable();
         return TMade{magnifier};
       }},
      {"RUR_StpInfo", [](TForm1& m) { return TMade{new RUR_StpInfo(&m)}; }},
      {"RUR_S31", [](TForm1& m) { return TMade{new RUR_S31(&m)}; }},
      {"RUR_IntervalN", [](TForm1& m) { return TMade{&TimeFrameWindow(&m)}; }},
      {"TWW_DemoBr", [](TForm1& m) { return TMade{DemoStrip(m)}; }},
      {"TW_AdvisorMTExp", [](TForm1& m) { return TMade{PlaceholderWindow(m, "Adviser")}; }},
      {"TII_I3_Add", [](TForm1& m) { return TMade{new TII_I3_Add(&m)}; }},
      {"TII_I5", [](TForm1& m) { return TMade{new TII_I5(&m)}; }},
      // The live source of the main history; the end of the run deletes it
      // itself, which tells an outside feeder that real time is off.
      {"TWW_DataFeed", [](TForm1&) { return TMade{CreateDataFeedWindow(TForm1::MainHistory())}; }},
      {"TWW_Primitive_Panel", [](TForm1& m) { return TMade{m.ChartingPanel()}; }},
      {"TWW_Current_Info", [](TForm1& m) { return TMade{&CurrentInfoWindow(&m)}; }},
  };
  return makers;
}

}  // namespace

// The row order is the creation order. ClassName selects the maker and FormName is the key for
// later lookup, and they can differ: class RUR_S2 is found as SS_S2. The creation loop does not
// read Caption, so a placeholder's title has to be changed in its maker as well.
const std::vector<TStartupWindowRow>& StartupWindowRows() {
  static const std::vector<TStartupWindowRow> rows = {
      {"TForm1", "Form1", "main window"},
      {"TWMTExpertTools", "WMTExpertTools", "Tools"},
      {"TTT_Progr", "TT_Progr", "progress window"},
      {"TDD_ObjSet", "DD_ObjSet", "object-set chooser"},
      {"RUR_S13_PD", "SS_S13_PD", "Main Window View"},
      {"TProgressPicture", "ProgressPicture", "small progress window"},
      {"TDD_Select", "DD_Select", "Select Intervals"},
      {"TWW_EdEv", "WW_EdEv", "Events Model Editor"},
      {"RUR_S2", "SS_S2", "Magnifying Window"},
      {"TTT_Import", "TT_Import", "Import Chart"},
      {"TDD_Find", "DD_Find", "Hypothesis  Test"},
      {"TDD_Find2", "DD_Find2", " Hypothesis Sort"},
      {"RUR_StpInfo", "SS_StpInfo", "Information"},
      {"TCIR_Chart", "CIR_Chart", "Cycle Chart"},
      {"TWW_Knowl", "WW_Knowl", "Knowledge"},
      {"RUR_Info", "SS_Info", "Information"},
      {"RUR_Strat", "SS_Strat", "Trader's Strategy"},
      {"RUR_S31", "SS_S31", "Strategy"},
      {"RUR_Mirror", "SS_Mirror", "Mirror List"},
      {"TNEU_INFOW", "NEU_INFOW", "Vovuv Uzizazo Information"},
      {"RUR_IntervalN", "SS_IntervalN", "Time Frame"},
      {"TWW_DemoBr", "WW_DemoBr", "demo strip"},
      {"RUR_S3", "SS_S3", "Information Window"},
      {"TW_AdvisorMTExp", "W_AdvisorMTExp", "Adviser"},
      {"RUR_StratNew", "SS_StratNew", "Trader's Strategy"},
      {"RUR_Natal", "SS_Natal", "Natal Chart"},
      {"RUR_S1", "SS_S1", "Correct Dynamic Weights"},
      {"TII_I3_Add", "II_I3_Add", "Save to File"},
      {"TII_I5", "II_I5", "Big Changes"},
      {"TUUPD_UseObj", "UUPD_UseObj", "Options"},
      {"TWSp_Committee", "WSp_Committee", "Spectrum Committee"},
      {"TWWPD_Clipboard", "WWPD_Clipboard", "Events Clipboard Content"},
      {"TWW_DataFeed", "WW_DataFeed", "Data Feeding"},
      {"TWWPD_Annual", "WWPD_Annual", "Astronomical Cycle"},
      {"TWW_Primitive_Panel", "WW_Primitive_Panel", "Charting Panel"},
      {"TWW_Current_Info", "WW_Current_Info", "Info"},
      {"TTTPD_Basic_Cycle", "TTPD_Basic_Cycle", "Natural Cycles"},
  };
  return rows;
}

void CreateStartupWindows(TForm1& main_window) {
  // Recorded ahead of the loop so that it comes first, and as not owned because the caller
  // supplied it.
  AddStartupWindow("Form1", &main_window, false);
  const auto& makers = OwnMakers();
  for (const TStartupWindowRow& row : StartupWindowRows()) {
    // A std::string makes the comparison and the map search go by text, not by pointer.
    const std::string name = row.ClassName;
    // Already recorded above; going on would ask the registry for a second main window.
    if (name == "TForm1") continue;
    TMade made;
    // This file's makers win over the registry. Of the 37 rows, one is the main window and 17 have
    // a maker here, which leaves 19 for the registry; those keep Owned false.
    if (const auto own = makers.find(name); own != makers.end())
      made = own->second(main_window);
    else
      made.Window = CreateWindowOfClass(name, &main_window);
    // A class nobody registered ends here, before the pointer is used, and its form name stays
    // unrecorded.
    if (made.Window == nullptr) continue;
    // An explicit hide also stops a plain child widget from appearing together with its parent
    // when that is shown.
    made.Window->hide();
    AddStartupWindow(row.FormName, made.Window, made.Owned);
  }
}

}  // namespace pendrel
