/*
 * Chooses a branch by the upper-cased extension and builds one TFilePreview from it: plain text is
 * split into lines, while keyed files are opened as ini files that give their header lines first
 * and then a line for each numbered section that reads as an event. Lines are appended as they are
 * found, so the order of the calls is the order of the preview. The .BMD branch also looks for
 * neighbouring files of the same name.
 */
#include "event_stats/zezuduvovuv/file_previews.h"

#include <cctype>
#include <functional>

#include "events/definitions/event_ini.h"
#include "events/names/event_display_names.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "platform/os.h"

namespace pendrel {
namespace {

constexpr char kOptions[] = "OPTIONS";

// A failed read returns before anything is added, so header lines already in the preview stay.
void AddText(const std::string& path, bool as_events, TFilePreview& preview) {
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes)) return;
  for (std::string& line : SplitLines(bytes)) preview.Lines.push_back({std::move(line), as_events});
}

// The display name of the event a section holds; false when it holds none.
bool SectionEvent(const TSpecIniFile& ini, const std::string& section, std::string& name) {
  // The event, weight and orbs are scratch space the reader must fill; the name alone leaves this
  // function. The last argument, 0, reads object numbers as stored, without mapping.
  TEventDef event;
  std::string event_name;
  double weight = 0, orb_prop = 0, orb_shift = 0;
  if (!ReadEventFromIni(event, weight, ini, section, event_name, orb_prop, orb_shift, 0))
    return false;
  name = EventDisplayName(event, true, "MAXORB");
  return true;
}

// One event line per section prefix + n, n = first..last, that holds an
// event; `line` turns the number and the name into the line.
void AddEvents(const TSpecIniFile& ini, const std::string& prefix, int first, int last,
               const std::function<std::string(int, const std::string&)>& line,
               TFilePreview& preview) {
  // Gaps in the numbering are skipped, not treated as the end: with sections Event0 and Event2
  // present, the lines for 0 and 2 are added.
  for (int n = first; n <= last; ++n) {
    std::string name;
    if (SectionEvent(ini, prefix + std::to_string(n), name))
      preview.Lines.push_back({line(n, name), true});
  }
}

std::string NameOnly(int, const std::string& name) {
  return name;
}

void AddHeader(TFilePreview& preview, std::string text) {
  preview.Lines.push_back({std::move(text), false});
}

}  // namespace

std::string UpperCaseExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a directory: in "a.b/c" the dot is at 1 and the slash
  // at 3, so there is no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot);
  // toupper is undefined for negative values other than EOF, so a plain char goes through unsigned
  // char first.
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

std::string CompanionFile(const std::string& path, const std::string& extension) {
  return platform::FindFileIgnoringCase(ChangeFileExt(path, extension));
}

TFilePreview PreviewFile(const std::string& path, bool symbols) {
  TFilePreview preview;
  const std::string ext = UpperCaseExtension(path);
  if (ext == ".ASC" || ext == ".PRN" || ext == ".TXT" || ext == ".DMD") {
    AddText(path, false, preview);
  } else if (ext == ".INF" || ext == ".DAT") {
    preview.SymbolsBox = true;
    AddText(path, symbols, preview);
  } else if (ext == ".HYP") {
    const TSpecIniFile ini(path);
    AddHeader(preview, ini.ReadString(kOptions, "HEADER", ""));
    AddEvents(ini, "Event", 0, 300, NameOnly, preview);
  } else if (ext == ".LMD") {
    const TSpecIniFile ini(path);
    AddHeader(preview, ini.ReadString(kOptions, "USERNAME", ""));
    AddHeader(preview, ini.ReadString(kOptions, "FORMULA", ""));
    AddEvents(
        ini, "L", 1, 50,
        [](int n, const std::string& name) { return "L" + std::to_string(n) + " " + name; },
        preview);
  } else if (ext == ".CYC") {
    const TSpecIniFile ini(path);
    // Without the key, -1 is passed on as the chart kind.
    AddHeader(preview, CycleChartKindText(ini.ReadInteger(kOptions, "CycType", -1)));
    AddEvents(
        ini, "Event", 0, 50,
        [](int n, const std::string& name) { return std::to_string(n) + " " + name; }, preview);
  } else if (ext == ".BMD") {
    const TSpecIniFile ini(path);
    AddHeader(preview, "Stock File - " + ini.ReadString(kOptions, "STOCK_FILE", ""));
    AddHeader(preview, "Index - " + ini.ReadString(kOptions, "ANALYZING_INDEX", ""));
    AddHeader(preview, "Interval - " + ini.ReadString(kOptions, "TESTING_INTERVAL", ""));
    // The companion text follows the three header lines; without such a file they stand alone.
    const std::string text = CompanionFile(path, ".TXT");
    if (!text.empty()) AddText(text, false, preview);
    preview.Picture = CompanionFile(path, ".BMP");
  } else if (ext == ".KNW") {
    const TSpecIniFile ini(path);
    AddEvents(ini, "ITEM-", 0, 50, NameOnly, preview);
  }
  return preview;
}

}  // namespace pendrel
