#pragma once
// What the main window reads and writes when it first shows and when it
// closes, and the default chart it recomputes, as plain functions over the
// program folder and the program's charts:
//   "Ini/PD.ini"    section "OPTIONS", "LastPDFile": the last worksheet;
//   "PD_View1.ini"  section "OPTIONS", the view switches (TViewSwitches);
//   "Info.txt"      in "Work", "Temp" and "BT", written with a new folder;
//   "*.tz"          the time-zone histories offered in the time-zone menu.
#include <cstdint>
#include <string>
#include <vector>

namespace pendrel {

struct TChartRec;
struct TAspectList;

inline constexpr char kDefaultWorksheetName[] = "PD3.PD";

// "Ini/PD.ini" under the program folder.
std::string LastWorksheetFile();
// "LastPDFile", `current` when the file or the key is missing.
std::string ReadLastWorksheetName(const std::string& current);
// Makes "Ini" when it is missing; false when the file cannot be written.
bool WriteLastWorksheetName(const std::string& name);

// The default indicator profile (StockIndexIniFileName()) in the program's
// "Ini" folder, found whatever the letter case of the folder on disk; with
// `make_folder` the folder is made ("Ini") when there is none.
std::string DefaultIndicatorProfileFile(bool make_folder = false);

// The view switches of "PD_View1.ini" with their keys.
struct TViewSwitches {
  bool MainPanel = true;        // "View1": the upper tool bar
  bool AdditionalPanel = true;  // "View2": the second tool bar
  bool SolutionPanel = true;    // "View3": the solution column
  bool PricePointer = true;     // "View4"
  bool DataPointer = true;      // "View6"
  std::int32_t Width = 906;     // "View7"
  std::int32_t Height = 747;    // "View8"
  std::int32_t Left = 0;        // "View9"
  std::int32_t Top = 0;         // "View10"
  // "View12": 0 normal, 1 minimised, 2 maximised.
  std::int32_t State = 2;
  bool NaturalCycles = false;  // "CheckBox7"
};
std::string ViewSwitchesFile();
// The file over `current`: the three panels are shown when their key is
// missing, every other switch keeps its current value. A window state
// outside 0..2 keeps the current state.
TViewSwitches ReadViewSwitches(const TViewSwitches& current);
bool WriteViewSwitches(const TViewSwitches& switches);

// "Work" (its "Info.txt" an ini file, "Info" = "Working Directory"),
// "Temp" and "BT" under the program folder, each made with its "Info.txt"
// when that is missing. Failures are ignored.
void PrepareWorkFolders();

// The "*.tz" files of the program folder, by full path, in name order.
std::vector<std::string> TimeZoneFiles();
// The menu caption of a zone file: its name up to the first ".".
std::string TimeZoneCaption(const std::string& path);

// The default chart (program chart 0) computed with every object and its
// motion, and its aspects among the default object set (objects 0..14, 18
// and 27) within an orb of 4 degrees into `aspects`; the chart's object
// switches are put back afterwards.
void RecomputeDefaultChart(TChartRec& chart, TAspectList& aspects);

// Program charts 0..2 into the first three records of the program's chart
// list: header, name (at most 100 characters), the two bytes after the
// name cleared. A record the list lacks is left out.
void StoreCurrentChartHeaders();

}  // namespace pendrel
