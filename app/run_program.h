#pragma once
// The program's start, event loop and end, shared by the executable and the
// start-to-close test.
//
// Start: every library's own set-up; the planetary-picture formula; the
// system settings and the second wheel layout; the program's charts, aspect
// lists, orb table and wheel tables; the option groups and the neural-net
// options; the three default charts and their aspects; the chart list; the
// ephemeris folder and the default time-zone history; then the main window
// and the windows kept for the run (app/startup_windows.h), and the loop
// until the main window closes. End: the option groups, the orb table, the
// zodiac colours, the system settings, the neural-net options and the
// planetary-picture formula are written back.
//
// What other subsystems read and write at start and end is reached through
// TStartServices: a member left empty keeps the values in force and writes
// nothing, so the program runs before those subsystems exist; each one fills
// its member when it arrives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/os.h"

class TForm1;

// The computer's local date and time.
struct TLocalClockReading {
  int Year = 2000, Month = 1, Day = 1;
  int Hour = 0, Minute = 0, Second = 0;
};
TLocalClockReading SystemLocalClock();

struct TStartServices {
  // The clock of the default charts; tests give a fixed one.
  std::function<TLocalClockReading()> LocalClock = SystemLocalClock;
  // The astrology option groups of a settings file (0 display, 1
  // calculation, 2 defaults and chart masks, 25 zodiac colours).
  std::function<void(const std::string&file, const std::vector<int>&groups)> ReadAstroSettings,
      WriteAstroSettings;
  // The aspect-orb table (Orbs().AspectOrbTable) from and to a file.
  std::function<void(const std::string&file)> ReadOrbTable, WriteOrbTable;
  // The system settings and the glyph-font tables.
  std::function<void()> ReadSystemSettings, WriteSystemSettings;
  // Wheel layout 2 from a section of a design file that exists.
  std::function<void(const std::string& file, const std::string& section)> ReadWheelDesign;
  // The chart-wheel drawing tables into their empty state, and wheel layout
  // 1 to its built-in values.
  std::function<void()> ResetWheelTables, SetBuiltInWheelLayout1;
  // The neural nets' advanced options.
  std::function<void()> ReadNNAdvancedOptions, WriteNNAdvancedOptions;
  // The composite windows' special smoothing orbs.
  std::function<void()> ReadSmoothingOrbs, WriteSmoothingOrbs;
};

struct TProgramServices {
  TStartServices Start;
  // Runs once inside the event loop, after the main window was first
  // exposed on the screen; a test drives the program from here.
  std::function<void(TForm1& main_window)> Started;
};

// The services this build has: the astrology settings (option groups, orb
// table, system settings and glyph fonts), the neural-net options and the
// special smoothing orbs; the others stay empty until their subsystems exist.
TProgramServices BuiltInProgramServices();

// The exit status: 0 after the main window closed.
int RunProgram(int argc, char** argv, const TProgramServices& services = BuiltInProgramServices());

// The start's steps before any window (after the libraries' own set-up),
// and the end's steps after the loop; the program's tests run them alone.
void PrepareProgramState(const TStartServices& services);
void WriteProgramStateBack(const TStartServices& services);

// A start on a program folder that another living copy holds: that copy
// would lose its changes to the state this one wrote back at its exit, so
// the user is told and chooses to go on without saving the state at the
// exit (Unsaved) or to stop. Own when the lock is held or cannot be taken
// for another reason (a folder that cannot be written).
enum class TFolderClaim { Own, Unsaved, Stop };
TFolderClaim ClaimProgramFolder(const pendrel::platform::TProgramFolderLock& lock);
// The same for the user's settings folder, which copies on two program
// folders share: a copy that does not hold it writes back, at its exit,
// neither it nor its own program folder.
TFolderClaim ClaimSettingsFolder(const pendrel::platform::TProgramFolderLock& lock);
// The settings folder made and locked; null when it is the program folder
// itself (no home), which the program folder's lock already guards.
std::unique_ptr<pendrel::platform::TProgramFolderLock> LockSettingsFolder();
// The temporaries a killed or crashed run left: in the program folder and
// its own sub-folders ("Ini", "Work", "Temp", ...), the system settings
// folder, and the folders of the user's bank and last worksheet that the
// settings remember (StaleTemporaryFolders lists those outside).
void RemoveStaleTemporaryFiles();
std::vector<std::string> StaleTemporaryFolders();
// Says, in a message and on standard error, which files the exit could not
// write and why; nothing when the list is empty.
void ReportUnsavedFiles(const std::vector<pendrel::platform::TFailedWrite>& failed);

// "Planetary_Picture.ini" in the program folder: its first line (at most 50
// bytes) becomes the planetary-picture formula when the file exists; writing
// puts the formula back as that one line, false when it cannot be written.
void ReadPlanetaryPictureFormula();
bool WritePlanetaryPictureFormula();
