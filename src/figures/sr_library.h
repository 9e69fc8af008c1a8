#pragma once
// The library of ready-made support and resistance formulas: a text file,
// one entry a line. A line that begins with "//" is a heading; any other
// line holds words separated by "@": a marker that colours the entry, the
// text shown and the level formula handed to the advanced levels figure.
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace pendrel {

struct TSRLibraryLine {
  std::string Line;      // the file's line as it stands
  bool Heading = false;  // shown whole, never checked
  std::string Text;      // what the list shows
  std::string Formula;   // word 3; empty when the line has fewer words
  platform::TColor Colour = platform::clBlack;
};

// "Lib/PD_SR_Library.rs_lib" in the program folder.
std::string SRLibraryFileName();

// One line of the library, read.
TSRLibraryLine ParseSRLibraryLine(std::string_view line);

// Every line of the file in order; a missing or unreadable file gives none.
std::vector<TSRLibraryLine> LoadSRLibrary(const std::string& file_name);

}  // namespace pendrel
