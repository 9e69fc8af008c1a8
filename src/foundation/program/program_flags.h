#pragma once
// Program-wide switches and texts that the main window, the options dialogs
// and the option files set. They live here, in the lowest layer that reads
// them; their owners change them.
#include <cstdint>
#include <string>

namespace pendrel {

struct ProgramFlags {
  // True while the application is minimized by the main window's "Minimize"
  // command; progress windows then show nothing and do not stay on top.
  bool ProgramMinimized = false;
  // "Chinese Windows": glyphs are drawn from the glyph bitmap library in
  // place of the glyph font.
  bool ChineseWindows = false;
  // Window enlargement in per cent; above 100 windows are scaled up by it.
  int FormScalePercent = 100;
  // Column 0..17 of the sidereal correction table (1 = Lahiri).
  int SiderealSystem = 1;
  // Order of day and month in date texts: 0 day first, 1 month first.
  std::uint8_t DateOrder = 0;
  // Chart windows follow the mouse with cursor lines while this is not 0
  // (the main window's cross-hair menu item).
  std::uint8_t CrossHairCursor = 1;
  // Where chart data was last saved; empty until the chart-data dialog or
  // the astrology settings set them.
  std::string ChartDataSaveDrive;
  std::string ChartDataSaveDirectory;
  // Set by the key X in the main window and others (and by the advisor's
  // break key); long loops and pointer glides stop when they see it.
  bool GlobalBreakFlag = false;
};

// The one set of program-wide flags.
ProgramFlags& Program();

}  // namespace pendrel
