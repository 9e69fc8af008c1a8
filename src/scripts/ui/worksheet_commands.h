#pragma once
// The main window's "Save PD Worksheet" and "Open PD Worksheet".
//
// Saving asks the Save Task dialog for the options, writes the task file
// under the worksheet's name, then adds the data feed's real-time settings,
// the object switches and the view, one or more sections for every open
// model window of the registered kinds (shell/ui/worksheet_kinds.h), and
// the strategy curves, and writes the whole container.
//
// Opening reads the task file into the main history, brings it up to date
// from its source or keeps the newest bars, lets the main window adopt it,
// restores the indicators, the data feed's settings, the LBC, the view and
// the switches, calculates, recreates the model windows and the strategy
// curves, runs the worksheet's solution and may switch the feed to real
// time.
//
// Both serve the event queue while they run; neither starts while either
// runs.
#include <string>
#include <vector>

class TForm1;

namespace pendrel {

// The kinds in the order saving walks them and opening walks them; the
// event model's section is one of them, written once.
const std::vector<std::string>& WorksheetSaveOrder();
const std::vector<std::string>& WorksheetOpenOrder();

void SaveWorksheet(TForm1& window);
void OpenWorksheet(TForm1& window);
// Saving or opening is under way.
bool WorksheetBusy();

// "Cannot save worksheet into file" + name + " !" and the advice to
// correct it.
std::string CannotSaveWorksheetText(const std::string& file_name);
// The same when the disk is full: nothing of an old worksheet under the name
// was lost (`old_kept`), or nothing was written.
std::string DiskFullWorksheetText(const std::string& file_name, bool old_kept);
// Said after a worksheet was saved that names a path with letters outside
// code page 1251, which the file's texts cannot hold.
std::string WorksheetPathOutsideCodePageText(const std::string& file_name, const std::string& path);

// Fills the shell's entry points of the two commands.
void RegisterWorksheetCommands();

}  // namespace pendrel
