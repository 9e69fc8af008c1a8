/*
 * Keeps the main window's small files and the default chart data up to date. The last worksheet
 * name and the view switches go through ini files under the OPTIONS section, each with a reader
 * and a writer that must agree on path and keys. Other functions prepare the work folders, list
 * the time zone files and recompute or store the program's charts. Readers take the current values
 * so that these can stand in for absent entries.
 */
#include "shell/main_window_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "astro_kernel/chart/aspect_finder.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astro_kernel/database/chart_database.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/main_window_controls.h"
#include "platform/os.h"

namespace pendrel {
namespace {

constexpr char kOptions[] = "OPTIONS";

// The folder (ending in "/") made with its parents; false when it is not
// there afterwards.
bool EnsureFolder(const std::string& folder) {
  // The error_code overloads report failure without throwing. The result of create_directories is
  // ignored because it is also false for a folder that already exists; the is_directory test
  // decides.
  std::error_code error;
  const std::filesystem::path path(platform::NativePath(folder));
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

}  // namespace

std::string LastWorksheetFile() {
  return ProgramFilePath("Ini") + "PD.ini";
}

std::string DefaultIndicatorProfileFile(bool make_folder) {
  // Looks for an existing folder in whatever letter case first, so that a second one differing
  // only in case is not made beside it.
  std::string folder = platform::FindFileIgnoringCase(ProgramFilePath("") + "Ini");
  if (folder.empty()) {
    folder = ProgramFilePath("") + "Ini";
    if (make_folder) {
      std::error_code error;
      std::filesystem::create_directories(platform::NativePath(folder), error);
    }
  }
  // The path is returned whether or not the folder exists, so a caller that means to write should
  // ask for the folder to be made.
  return folder + "/" + StockIndexIniFileName();
}

std::string ReadLastWorksheetName(const std::string& current) {
  const TSpecIniFile ini(LastWorksheetFile());
  return ini.ReadString(kOptions, "LastPDFile", current);
}

bool WriteLastWorksheetName(const std::string& name) {
  // The folder has to exist before the file can be saved in it, so a failure here ends the call
  // with nothing written.
  if (!EnsureFolder(ProgramFilePath("Ini"))) return false;
  TSpecIniFile ini(LastWorksheetFile());
  ini.WriteString(kOptions, "LastPDFile", name);
  return ini.UpdateFile();
}

std::string ViewSwitchesFile() {
  return ProgramFilePath("") + "PD_View1.ini";
}

TViewSwitches ReadViewSwitches(const TViewSwitches& current) {
  const TSpecIniFile ini(ViewSwitchesFile());
  TViewSwitches s = current;
  // The three panel switches default to shown, whatever the current state is; the settings after
  // them fall back to the current values.
  s.MainPanel = ini.ReadBool(kOptions, "View1", true);
  s.AdditionalPanel = ini.ReadBool(kOptions, "View2", true);
  s.SolutionPanel = ini.ReadBool(kOptions, "View3", true);
  s.PricePointer = ini.ReadBool(kOptions, "View4", current.PricePointer);
  s.DataPointer = ini.ReadBool(kOptions, "View6", current.DataPointer);
  s.Width = ini.ReadInteger(kOptions, "View7", current.Width);
  s.Height = ini.ReadInteger(kOptions, "View8", current.Height);
  s.Left = ini.ReadInteger(kOptions, "View9", current.Left);
  s.Top = ini.ReadInteger(kOptions, "View10", current.Top);
  s.State = ini.ReadInteger(kOptions, "View12", current.State);
  // Only 0..2 are accepted: a stored 7 leaves the current state in force.
  if (s.State < 0 || s.State > 2) s.State = current.State;
  s.NaturalCycles = ini.ReadBool(kOptions, "CheckBox7", current.NaturalCycles);
  return s;
}

bool WriteViewSwitches(const TViewSwitches& s) {
  // The keys repeat those of ReadViewSwitches; one renamed on a single side would come back as its
  // default at the next read.
  TSpecIniFile ini(ViewSwitchesFile());
  ini.WriteBool(kOptions, "View1", s.MainPanel);
  ini.WriteBool(kOptions, "View2", s.AdditionalPanel);
  ini.WriteBool(kOptions, "View3", s.SolutionPanel);
  ini.WriteBool(kOptions, "View4", s.PricePointer);
  ini.WriteBool(kOptions, "View6", s.DataPointer);
  ini.WriteInteger(kOptions, "View7", s.Width);
  ini.WriteInteger(kOptions, "View8", s.Height);
  ini.WriteInteger(kOptions, "View9", s.Left);
  ini.WriteInteger(kOptions, "View10", s.Top);
  ini.WriteInteger(kOptions, "View12", s.State);
  ini.WriteBool(kOptions, "CheckBox7", s.NaturalCycles);
  return ini.UpdateFile();
}

void PrepareWorkFolders() {
  const std::string work = ProgramFilePath("Work");
  // An info file that is already there, in whatever letter case, is left untouched, and none is
  // started when the folder cannot be made.
  if (platform::FindFileIgnoringCase(work + "Info.txt").empty() && EnsureFolder(work)) {
    ProcessPendingMessages();
    TSpecIniFile info(work + "Info.txt");
    info.WriteString(kOptions, "Info", "Working Directory");
  }
  WriteFolderInfo(ProgramFilePath("Temp"), "Temp Directory");
  WriteFolderInfo(ProgramFilePath("BT"), "Back Testing Directory");
}

std::vector<std::string> TimeZoneFiles() {
  const std::string folder = ProgramFilePath("");
  std::vector<std::string> files = platform::FindFiles(folder, "*.tz");
  std::sort(files.begin(), files.end());
  // The search results are joined to the folder after sorting; the shared prefix does not alter
  // the order.
  for (std::string& name : files) name = folder + name;
  return files;
}

std::string TimeZoneCaption(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Cuts at the first dot, so "a.b.tz" gives "a"; a name without a dot is kept whole, since substr
  // accepts npos as its length.
  return name.substr(0, name.find('.'));
}

void RecomputeDefaultChart(TChartRec& chart, TAspectList& aspects) {
  // The chart's own flags are set aside because the field is borrowed twice below: all ones for
  // the computation, then a narrower default set for the aspect search. They are put back at the
  // end, so the caller keeps its choice of objects.
  const ObjectFlags kept = chart.ObjectFlags;
  chart.ObjectFlags.fill(1);
  ComputeChartWithMotion(chart, 0, 1);
  ObjectSet defaults = ObjectSet::Range(0, 14);
  defaults.Add(18).Add(27);
  FlagsFromObjectSets(defaults, ObjectSet{}, chart.ObjectFlags);
  FindAspectsWithSet(chart.GeoLongitude, chart.ObjectFlags, Orbs().NatalAspectSet, aspects, 4.0);
  chart.ObjectFlags = kept;
}

void StoreCurrentChartHeaders() {
  for (int i = 0; i < 3; ++i) {
    TChartDbRecord record;
    // A slot that yields no record is skipped, not created. Reading the record first also lets the
    // fields not assigned below go back as they were.
    if (!ProgramChartList().Get(i, record)) continue;
    const TChartRec& chart = ProgramCharts()[static_cast<std::size_t>(i)];
    record.Header = chart.BirthData;
    // Held to the longest name the database record allows; a longer chart name is cut in the
    // record only.
    record.Name = chart.ChartName.substr(0, kChartDbNameMax);
    record.Reserved = 0;
    record.Mark = 0;
    ProgramChartList().Put(i, record);
  }
}

}  // namespace pendrel
