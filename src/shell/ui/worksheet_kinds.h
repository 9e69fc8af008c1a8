#pragma once
// The model-window kinds a worksheet keeps. A subsystem (or the main
// window's commands, which hold the windows' openers) registers each kind
// by the prefix of its first section: the window class that saving walks,
// the sections one window fills, the writer and the creator from those
// files. Saving and opening walk the kinds in their own fixed order; a
// kind nobody registered is skipped on saving and its sections are left
// alone on opening, so worksheets work while the subsystems arrive.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class TForm1;

namespace pendrel {

// One section of a window and the scratch file it passes through.
struct TWorksheetPart {
  std::string Prefix;
  // The file's name in the "Ini" folder ("Temp.$$$", "Temp1.$$$",
  // "Temp.nn3").
  std::string ScratchName;
  bool Binary = false;
  // How opening finds this part from the first one: the directory entry
  // right after it (when that begins with Prefix), or the entry with the
  // same name after the prefix.
  bool RightAfterFirst = true;
};

// What one opening shares among the windows it makes.
struct TWorksheetOpening {
  // Bars were dropped from the front of the history (the last-N choice).
  bool HistoryCut = false;
  // The bars to download for intermarket windows: -1000 until asked, then
  // the answer (-1 all bars).
  std::int32_t IntermarketBars = -1000;
};

// The parts of one window that could not be read back.
using TWorksheetUnread = std::vector<std::size_t>;

struct TWorksheetKind {
  // The window class whose live windows saving walks; empty for a kind
  // written once for the main window.
  std::string ClassName;
  // Parts[0] names the kind; every part of one window takes its number.
  std::vector<TWorksheetPart> Parts;
  // The progress panel's text while saving and while opening; empty keeps
  // the text before.
  std::string SavePanel;
  std::string OpenPanel;
  // The window's files (full paths, in Parts order, none of them there
  // yet); false when the window is not written, and it takes no number. A
  // file the writer did not make adds no section.
  std::function<bool(QWidget& window, const std::vector<std::string>& files)> Write;
  // One window made from the files; a part the worksheet lacks is an
  // absent file. Returns the parts (indexes into Parts) whose files the
  // window's own reader rejected: the window still opens, with its defaults
  // for them, and opening names their sections. Empty when it read all it
  // was handed, or when its reader cannot tell.
  std::function<TWorksheetUnread(TForm1& main_window, const std::vector<std::string>& files,
                                 TWorksheetOpening& opening)>
      Create;
};

// A second registration of a prefix replaces the first; a kind without a
// writer or creator removes it.
void RegisterWorksheetKind(TWorksheetKind kind);
// Null when no kind of that first prefix is registered.
const TWorksheetKind* WorksheetKind(const std::string& prefix);
// The registry itself, for tests to save and put back.
std::vector<TWorksheetKind>& WorksheetKinds();

}  // namespace pendrel
