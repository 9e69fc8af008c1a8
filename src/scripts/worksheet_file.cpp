/*
 * Stores parts of a worksheet as keys of a settings file and reads them back, finds a window's
 * sections in a list of names, and moves bars onto a new time zone. Readers and writers share
 * section and key names, and the caller's present values mostly serve as read defaults. Look-ups
 * return positions in the list they were given, so a result is good only while that list is
 * unchanged. For a zone change, LocalBarTimes must run while the history still has the old zone,
 * and RetimeBarsToLocal after the new one is set.
 */
#include "scripts/worksheet_file.h"

#include <algorithm>

#include "foundation/files/ini_file.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {

std::string ScratchFilePath() {
  return ProgramFilePath("Ini") + kScratchFile;
}

std::string ScratchFile2Path() {
  return ProgramFilePath("Ini") + kScratchFile2;
}

std::string NumberedSection(const std::string& prefix, std::int32_t number) {
  return prefix + std::to_string(number);
}

std::vector<int> EntriesWithPrefix(const std::vector<std::string>& names,
                                   const std::string& prefix) {
  std::vector<int> found;
  // The match is at the start of the name only, so "OPT_SIMPLE_ULE_3" is not listed under
  // "SIMPLE_ULE_".
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].starts_with(prefix)) found.push_back(static_cast<int>(i));
  return found;
}

int SecondEntry(const std::vector<std::string>& names, int index, const std::string& prefix) {
  // An index of -1 wraps round to 0 here and could pass the size test, so the sign is tested
  // separately below.
  const auto next = static_cast<std::size_t>(index) + 1;
  if (index < 0 || next >= names.size()) return -1;
  return names[next].starts_with(prefix) ? static_cast<int>(next) : -1;
}

int SiblingEntry(const std::vector<std::string>& names, const std::string& name,
                 const std::string& prefix, const std::string& other_prefix) {
  // The text may stand anywhere in the name, and what surrounds it is kept: "SIMPLE_ULE_3" with
  // "OPT_SIMPLE_ULE_" as the other prefix looks for "OPT_SIMPLE_ULE_3". This search is
  // case-sensitive, unlike the comparison below.
  const auto at = name.find(prefix);
  if (at == std::string::npos) return -1;
  std::string sibling = name;
  sibling.replace(at, prefix.size(), other_prefix);
  // With several equal names the first one wins.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameTextIgnoringCase(names[i], sibling)) return static_cast<int>(i);
  return -1;
}

std::string WorksheetFileName(const std::string& typed, const std::string& work_folder) {
  if (typed.empty()) return {};
  std::string name = ChangeFileExt(typed, kWorksheetExtension);
  // Either kind of slash counts as a folder. No separator is added, so "may.txt" with "Work/"
  // gives "Work/may.wpd", while "x/may.txt" becomes "x/may.wpd".
  if (name.find('/') == std::string::npos && name.find('\\') == std::string::npos)
    name = work_folder + name;
  return name;
}

namespace {

constexpr char kOptions[] = "OPTIONS";
constexpr char kView[] = "VIEW";

}  // namespace

void WriteWorksheetView(TSpecIniFile& ini, const TWorksheetView& view) {
  ini.WriteInteger(kView, "I1", view.FirstSlot);
  ini.WriteInteger(kView, "I2", view.LastSlot);
  ini.WriteFloat(kView, "I3", view.FirstMoment);
  ini.WriteFloat(kView, "I4", view.LastMoment);
  ini.WriteInteger(kView, "I5", view.FirstIndex);
  ini.WriteInteger(kView, "I6", view.LastIndex);
}

// Each field falls back on its own, so a file with only some of the keys gives a mix of stored and
// current values. Nothing is range-checked here; ClampWorksheetView does that against the loaded
// history.
TWorksheetView ReadWorksheetView(const TSpecIniFile& ini, const TWorksheetView& current) {
  TWorksheetView view;
  view.FirstSlot = ini.ReadInteger(kView, "I1", current.FirstSlot);
  view.LastSlot = ini.ReadInteger(kView, "I2", current.LastSlot);
  view.FirstMoment = ini.ReadFloat(kView, "I3", current.FirstMoment);
  view.LastMoment = ini.ReadFloat(kView, "I4", current.LastMoment);
  view.FirstIndex = ini.ReadInteger(kView, "I5", current.FirstIndex);
  view.LastIndex = ini.ReadInteger(kView, "I6", current.LastIndex);
  return view;
}

void WriteObjectSwitches(TSpecIniFile& ini, const TWorksheetObjectSwitches& switches) {
  // Slot 0 is stored as "B1", slot 3 as "B4".
  for (std::size_t i = 0; i < switches.On.size(); ++i)
    if (switches.On[i]) ini.WriteBool(kOptions, "B" + std::to_string(i + 1), *switches.On[i]);
}

void ReadObjectSwitches(const TSpecIniFile& ini, TWorksheetObjectSwitches& switches) {
  // An empty slot stays empty even when the file has its key, so the caller must fill the slots it
  // supports before reading.
  for (std::size_t i = 0; i < switches.On.size(); ++i)
    if (switches.On[i])
      switches.On[i] = ini.ReadBool(kOptions, "B" + std::to_string(i + 1), *switches.On[i]);
}

namespace {

constexpr char kTargetSection[] = "TARGET";
constexpr char kCurrent[] = "CURRENT";
constexpr char kCurrentTerm[] = "CURRENT_M";
// Position i names the key of options.Current[i] for both writing and reading. Reordering the
// entries would load the values of existing files into the wrong members.
constexpr std::array<const char*, 4> kCurrentCombos = {"ComboBox2", "ComboBox1", "ComboBox5",
                                                       "ComboBox6"};

}  // namespace

void WriteCompositeWindowOptions(TSpecIniFile& ini, const TCompositeWindowOptions& options) {
  ini.WriteBool(kOptions, "DrawButton", options.DrawButton);
  // These keys count from 0, unlike the object switches, which count from 1.
  for (std::size_t i = 0; i < options.Lines.size(); ++i)
    ini.WriteBool(kOptions, "CheckListBox" + std::to_string(i), options.Lines[i]);
  WriteIndicatorSettings(ini, kTargetSection, options.Target);
  ini.WriteInteger(kOptions, "ComboBox8", options.Algorithm);
  // The reader takes the current term only when this value is 0, so it is written together with
  // the term.
  ini.WriteInteger(kCurrent, "ObjModel", 0);
  // The combo boxes as a settings file keeps a combo box: its item index.
  for (std::size_t i = 0; i < kCurrentCombos.size(); ++i)
    ini.WriteInteger(kCurrentTerm, kCurrentCombos[i], options.Current[i]);
  ini.WriteBool(kCurrent, "SpeedButton16", options.MidPoint);
}

void ReadCompositeWindowOptions(const TSpecIniFile& ini, TCompositeWindowOptions& options) {
  options.DrawButton = ini.ReadBool(kOptions, "DrawButton", options.DrawButton);
  for (std::size_t i = 0; i < options.Lines.size(); ++i)
    options.Lines[i] = ini.ReadBool(kOptions, "CheckListBox" + std::to_string(i), options.Lines[i]);
  ReadIndicatorSettings(ini, kTargetSection, options.Target);
  options.Algorithm = ini.ReadInteger(kOptions, "ComboBox8", options.Algorithm);
  // A missing key counts as 0 and lets the term be read. On any other value the options read above
  // stay applied, while MidPoint and Current keep what the caller had.
  if (ini.ReadInteger(kCurrent, "ObjModel", 0) != 0) return;
  options.MidPoint = ini.ReadBool(kCurrent, "SpeedButton16", options.MidPoint);
  for (std::size_t i = 0; i < kCurrentCombos.size(); ++i)
    options.Current[i] = ini.ReadInteger(kCurrentTerm, kCurrentCombos[i], options.Current[i]);
}

std::vector<double> LocalBarTimes(const TTime_Set& history) {
  // One entry more than there are bars, so that the index is the 1-based bar number.
  std::vector<double> local(static_cast<std::size_t>(history.BarCount()) + 1, kMissing);
  for (std::int32_t i = 1; i <= history.BarCount(); ++i) {
    const double moment = history.Bar(i)->Moment;
    const double offset = history.ExchangeZone.OffsetAtUT(moment, history.StandardOffset);
    // The offset is in hours and the moment in centuries: -5 hours is -5/24 of a day, scaled by
    // the length of a day in centuries.
    local[static_cast<std::size_t>(i)] = moment + offset / 24.0 * DayInCenturies;
  }
  return local;
}

void RetimeBarsToLocal(TTime_Set& history, const std::vector<double>& local_times) {
  // Bars without a saved time are left alone. An empty list gives -1 here, so nothing is moved.
  const std::int32_t bars =
      std::min<std::int32_t>(history.BarCount(), static_cast<std::int32_t>(local_times.size()) - 1);
  for (std::int32_t i = 1; i <= bars; ++i) {
    TSingle_Time_Set& bar = *history.Bar(i);
    const double offset = history.ExchangeZone.OffsetAtUT(bar.Moment, history.StandardOffset);
    // The reverse of the step in LocalBarTimes: a bar at 15:00 UT under offset -5 was saved as
    // 10:00, and under a new offset of -6 it moves to 16:00 UT.
    bar.Moment = local_times[static_cast<std::size_t>(i)] - offset / 24.0 * DayInCenturies;
  }
  // Called after the loop because the range has to follow the moved moments.
  if (bars > 0) history.ComputeTimeRange();
}

}  // namespace pendrel
