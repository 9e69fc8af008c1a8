/*
 * Manages techniques from loading to drawing: each takes its settings from an ini section, is
 * known elsewhere by a numeric handle, and passes its data to an installed hook to be drawn.
 * Construction enters the technique's address in a table under a fresh handle and destruction
 * removes it, so a handle left in an aspect gives null rather than a dangling pointer. Loading
 * reads the fixed settings first, because the default object mask and the moving state are derived
 * from them. The orbs, aspect sets, mask and use switch come after, and they alone are saved back.
 */
#include "astro_events/techniques/technique.h"

#include <cmath>
#include <unordered_map>

#include "astro_kernel/chart/directed_angles.h"
#include "events/tables/technique_names.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// Kept to the end of the process: techniques held by program-wide lists
// leave it as those lists are destroyed at exit.
std::unordered_map<std::uint32_t, TScan*>& Handles() {
  static auto* handles = new std::unordered_map<std::uint32_t, TScan*>;
  return *handles;
}

TScanAbstract* ResolveTechnique(std::uint32_t handle) {
  return TechniqueOfHandle(handle);
}

std::uint32_t NewHandle(TScan* scan) {
  static std::uint32_t next = kNoScan;
  // The static makes the registration run once, with the first technique created. Handles in
  // aspect-event records can be resolved from then on.
  static const bool registered = (RegisterScanResolver(&ResolveTechnique), true);
  (void)registered;
  // The counter may wrap round, so the loop passes over kNoScan and every handle still in use.
  do ++next;
  while (next == kNoScan || Handles().contains(next));
  Handles()[next] = scan;
  return next;
}

TechniqueWheelHook& WheelHook() {
  // A local static exists from the first call on, so the hook can be set during program start in
  // any order.
  static TechniqueWheelHook hook;
  return hook;
}

std::string OrbKey(int row, int kind) {
  // Row 0 and kind 3 give "Scan_Orb_0_3". Loading and saving both build their keys here, so they
  // cannot drift apart.
  return "Scan_Orb_" + std::to_string(row) + "_" + std::to_string(kind);
}

}  // namespace

TimeKey TimeKeyFromText(const std::string& text) {
  // Case does not matter. Unknown or empty text gives None, which makes a technique of kind 0 or 2
  // incomplete.
  const std::string key = UpperAscii(text);
  if (key == "SIMPLE_RATIO") return TimeKey::SimpleRatio;
  if (key == "ANALITIC_PROGRESSION") return TimeKey::AnaliticProgression;
  if (key == "ANALITIC_DIRECTION") return TimeKey::AnaliticDirection;
  return TimeKey::None;
}

double ConvertedMoment(TimeKey key, const TBirthData& support, int method, double ratio, double T,
                       double T0) {
  const double lon = ChartLongitude(support), lat = ChartLatitude(support);
  double moment = kMissing;
  switch (key) {
    case TimeKey::SimpleRatio:
      // With ratio 4, T0 = 1 and T = 3 the moment is 1 + 2 / 4 = 1.5. A ratio of 0 leaves the
      // moment missing instead of dividing by it.
      if (ratio != 0) moment = T0 + (T - T0) / ratio;
      break;
    case TimeKey::AnaliticProgression:
      moment = DirectedMoment(method, lon, lat, T, T0);
      break;
    case TimeKey::AnaliticDirection:
      moment = DoubleDirectedMoment(method, lon, lat, T, T0);
      break;
    case TimeKey::None:
      break;
  }
  // Infinite and NaN results are turned into kMissing, so callers have one value to test for.
  return std::isfinite(moment) && !IsMissing(moment) ? moment : kMissing;
}

double ConvertedRate(TimeKey key, double ratio) {
  switch (key) {
    case TimeKey::SimpleRatio:
      // The rate matches the slope of ConvertedMoment: ratio 4 gives 0.25, and a negative ratio
      // gives a negative rate.
      return ratio != 0 ? 1 / ratio : kMissing;
    case TimeKey::AnaliticProgression:
      return 1 / kDirectionYearDays;
    case TimeKey::AnaliticDirection:
      return 1 / (kDirectionYearDays * kDirectionYearDays);
    case TimeKey::None:
      break;
  }
  return kMissing;
}

void SetTechniqueWheelHook(TechniqueWheelHook hook) {
  // An empty hook may be set; DrawWheel then returns without drawing.
  WheelHook() = std::move(hook);
}

// The handle table stores this object's address, so a technique must stay where it was built.
// TScanList holds its techniques by unique_ptr, which keeps them in place when the list grows.
TScan::TScan(std::int32_t number) : Number(number), handle_(NewHandle(this)) {
  Motions.fill(kMissing);
  for (auto& row : Orbs) row.fill(1.0);
  Aspects = ObjectSet{1, 2, 3, 4, 5};
  Situations = ObjectSet{1};
}

TScan::~TScan() {
  // The marks are cleared while the handle still resolves to this technique; only then does it
  // leave the table.
  ClearWheelMarks();
  Handles().erase(handle_);
}

void TScan::Assign(const TScan& o) {
  // The handle is left out on purpose: each technique keeps its own, and aspects found by the
  // other still resolve to the other. The motions, aspect list and wheel marks are not taken over
  // either.
  Section = o.Section;
  FileSection = o.FileSection;
  Use = o.Use;
  AllCoordinateKinds = o.AllCoordinateKinds;
  Settings = o.Settings;
  Positions = o.Positions;
  Moving = o.Moving;
  Orbs = o.Orbs;
  Aspects = o.Aspects;
  Situations = o.Situations;
  Radix = o.Radix;
  Support = o.Support;
  Progressed = o.Progressed;
  Number = o.Number;
}

bool TScan::ReadTechniqueSettings(const TSpecIniFile& ini, const std::string& section,
                                  TechniqueSettings& s) {
  // Required keys are read with a default that no valid entry uses, and finding that default means
  // the key is absent. On false the settings are filled only up to the key that failed.
  s.Name = LeftShort(ini.ReadString(section, "Name", ""), kTechniqueNameLength);
  if (s.Name.empty()) return false;
  // The names fall back in a chain: a missing Break_Name takes Name, and a missing ULE_Name takes
  // Break_Name.
  s.Break_Name =
      LeftShort(ini.ReadString(section, "Break_Name", s.Name), kTechniqueSecondNameLength);
  s.ULE_Name =
      LeftShort(ini.ReadString(section, "ULE_Name", s.Break_Name), kTechniqueSecondNameLength);
  s.SupportChart = ini.ReadInteger(section, "SupportChart", 0);
  s.SupportChartUsesLocalChart = ini.ReadInteger(section, "SupportChartUsesLocalChart", 0);
  s.Kind = ini.ReadInteger(section, "Kind", -1);
  if (s.Kind == -1) return false;
  const int kind = s.Kind;
  if (kind == 0 || kind == 2) {
    s.TimeConv = TimeKeyFromText(ini.ReadString(section, "TimeConv", ""));
    if (s.TimeConv == TimeKey::None) return false;
    s.AdditionalR = ini.ReadFloat(section, "AdditionalR", 1e10);
    if (s.AdditionalR == 1e10) return false;
    s.AdditionalI = ini.ReadInteger(section, "AdditionalI", -1);
    if (s.AdditionalI == -1) return false;
  }
  if (kind == 0) {
    s.TransitCoordFrom = ini.ReadInteger(section, "TransitCoordFrom", -1);
    if (s.TransitCoordFrom == -1) return false;
    // The marker is -1000 here because -1 is a valid entry, which DefaultMask tests for.
    s.CuspFromObj = ini.ReadInteger(section, "CuspFromObj", -1000);
    if (s.CuspFromObj == -1000) return false;
  }
  if (kind == 2) {
    s.PlanetsArc = ini.ReadInteger(section, "PlanetsArc", -1);
    if (s.PlanetsArc == -1) return false;
  }
  if (kind == 1) {
    s.DegrPerYear = ini.ReadFloat(section, "DegrPerYear", 1e10);
    if (s.DegrPerYear == 1e10) return false;
    s.RefProection = ini.ReadInteger(section, "RefProection", -1);
    if (s.RefProection == -1) return false;
  }
  if (kind == 3) {
    s.MPKind = ini.ReadInteger(section, "MPKind", -1);
    if (s.MPKind == -1) return false;
    s.MPBeginPoint = ini.ReadFloat(section, "MPBeginPoint", 1e10);
    if (s.MPBeginPoint == 1e10) return false;
    s.MPBeginHouse = ini.ReadInteger(section, "MPBeginHouse", -1);
    // The begin house is required only when MPKind is 1; otherwise -1 is accepted and kept.
    if (s.MPBeginHouse == -1 && s.MPKind == 1) return false;
    s.MPDegrPerYear = ini.ReadFloat(section, "MPDegrPerYear", 1e10);
    if (s.MPDegrPerYear == 1e10) return false;
  }
  return true;
}

ObjectFlags TScan::DefaultMask(const TechniqueSettings& s) {
  ObjectFlags mask{};
  if (s.Kind == 3) {
    mask[0] = 1;
    return mask;
  }
  bool houses = false, all_planets = false;
  if (s.Kind == 0) {
    houses = s.CuspFromObj != -1 || s.TimeConv == TimeKey::AnaliticDirection;
    // A simple ratio of 1 takes in objects 7 to 9 as well, while 365 or -365 leaves them out.
    all_planets = s.TimeConv == TimeKey::SimpleRatio && std::fabs(s.AdditionalR) < 100;
  } else if (s.Kind == 1 || s.Kind == 2) {
    houses = all_planets = true;
  }
  for (int i = 0; i <= 6; ++i) mask[static_cast<std::size_t>(i)] = 1;
  if (all_planets)
    for (int i = 7; i <= 9; ++i) mask[static_cast<std::size_t>(i)] = 1;
  if (houses) {
    // The loop covers all twelve cusps, so the first and the tenth must be set to 1 after it. Code
    // that only tests the mask against 0 treats both values as present.
    for (int i = kObjCusp1; i <= kObjCusp12; ++i) mask[static_cast<std::size_t>(i)] = 9;
    mask[kObjCusp1] = mask[kObjCusp1 + 9] = 1;
  }
  if (s.Kind == 1 && s.DegrPerYear == 0 && s.SupportChart != 0)
    mask[kObjCusp1] = mask[kObjCusp1 + 9] = 1;
  return mask;
}

bool TScan::LoadFromIni(const TSpecIniFile& ini, const std::string& section) {
  TechniqueSettings settings;
  const bool complete = ReadTechniqueSettings(ini, section, settings);
  // The settings are stored even when incomplete, but the other members then keep their earlier
  // values.
  Settings = settings;
  if (!complete) return false;
  Section = LeftShort(section, kTechniqueSectionMax);
  // Section may be cut to its maximum length, so the full name is kept apart: saving must use it
  // to reach the same section of the file.
  FileSection = section;
  Use = ini.ReadBool(section, "Use", true);
  // Scan_Orb is the fallback for every cell of the table: with Scan_Orb 2 and Scan_Orb_0_1 3, that
  // one cell is 3 and the rest are 2.
  const double orb = ini.ReadFloat(section, "Scan_Orb", 1.0);
  for (int row = 0; row < 2; ++row)
    for (int kind = 0; kind < kTechniqueOrbKinds; ++kind)
      Orbs[static_cast<std::size_t>(row)][static_cast<std::size_t>(kind)] =
          ini.ReadFloat(section, OrbKey(row, kind), orb);
  // Kinds above 3 belong to no family: their positions stay put and their
  // mask is the seven classical bodies.
  Moving = settings.Kind == 0 ||
           (settings.Kind == 1 && settings.DegrPerYear == 0 && settings.SupportChart != 0);
  ini.ReadSet(section, "Scan_Aspects", ObjectSet{1, 2, 3, 4, 5}, Aspects);
  ini.ReadSet(section, "Scan_Situation", ObjectSet{1}, Situations);
  const ObjectFlags defaults = DefaultMask(settings);
  ini.ReadWordArray(section, "Scan_Maska", defaults, Positions.Flags);
  // Kind 3 ignores a mask stored in the file and always uses object 0 alone.
  if (settings.Kind == 3) Positions.Flags = defaults;
  return true;
}

bool TScan::SaveTablesToIni(TSpecIniFile& ini, const std::string& section) const {
  // The results are joined with &=, which does not short-circuit, so the remaining keys are still
  // written after one fails. Every orb cell gets its own key.
  bool written = ini.WriteBool(section, "Use", Use);
  for (int row = 0; row < 2; ++row)
    for (int kind = 0; kind < kTechniqueOrbKinds; ++kind)
      written &=
          ini.WriteFloat(section, OrbKey(row, kind),
                         Orbs[static_cast<std::size_t>(row)][static_cast<std::size_t>(kind)]);
  written &= ini.WriteSet(section, "Scan_Aspects", Aspects);
  written &= ini.WriteSet(section, "Scan_Situation", Situations);
  written &= ini.WriteWordArray(section, "Scan_Maska", Positions.Flags);
  return written;
}

double TScan::PositionValue(int coordinate, int object) const {
  if (object < 0 || object >= kChartObjectCount) return kMissing;
  const auto o = static_cast<std::size_t>(object);
  // Longitude is held for every object, cusps included; the other coordinates exist only for the
  // bodies below kChartBodyCount.
  if (coordinate == 0) return Positions.GeoLongitude[o];
  if (object >= kChartBodyCount) return kMissing;
  switch (coordinate) {
    case 1:
      return Positions.GeoLatitude[o];
    case 2:
      return Positions.RightAscension[o];
    case 3:
      return Positions.Declination[o];
    case 4:
      // The Moon has no heliocentric longitude here and reads as missing.
      return object == kObjMoon ? kMissing : Positions.HelioLongitude[o];
    default:
      return kMissing;
  }
}

void TScan::ClearPositions() {
  // The qualified name is needed: a plain ClearPositions would find this member, which takes no
  // argument.
  pendrel::ClearPositions(Positions);
}

void TScanList::ClearWheelMarks() {
  for (auto& scan : items_) scan->ClearWheelMarks();
}

void TScanList::LoadFromFile(const std::string& file_name) {
  // The old techniques are destroyed before the file is read, so pointers to them become invalid
  // and their handles resolve to null.
  items_.clear();
  const TSpecIniFile ini(file_name);
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  for (std::size_t k = 0; k < sections.size(); ++k) {
    // A name the file holds twice reads and writes its first copy alone:
    // a second technique of it would only take the first one's edits away.
    bool repeated = false;
    for (std::size_t j = 0; j < k && !repeated; ++j)
      repeated = SameTextIgnoringCase(sections[j], sections[k]);
    if (repeated) continue;
    // The number is the section's place in the file, counting repeated and incomplete sections,
    // while the names below are set under the place in the list. With sections A, a, B, technique
    // B has number 3 but is second in the list.
    auto scan = std::make_unique<TScan>(static_cast<std::int32_t>(k + 1));
    if (!scan->LoadFromIni(ini, sections[k])) continue;
    items_.push_back(std::move(scan));
    SetTechniqueNames(Count(), items_.back()->Settings.Name, items_.back()->Settings.ULE_Name);
  }
}

bool TScanList::SaveToFile(const std::string& file_name, std::vector<std::string>* refused) const {
  TSpecIniFile ini(file_name);
  // Every technique is written even when one is refused, so one damaged
  // section name costs no other technique its edits.
  bool written = true;
  for (const auto& scan : items_) {
    if (scan->SaveTablesToIni(ini, scan->FileSection)) continue;
    written = false;
    if (refused != nullptr) refused->push_back(scan->Settings.Name);
  }
  // UpdateFile stands first so that it runs even when a technique was refused; the other way
  // round, the && would skip it.
  return ini.UpdateFile() && written;
}

void TScanList::CalcAll(const TChartRec& radix, const TBirthData& local, double T) {
  // A technique that is switched off is passed over and keeps the positions of its last
  // calculation.
  for (auto& scan : items_)
    if (scan->Use) scan->CalcPositions(radix, local, 0, T);
}

void TScanList::CalcAllWithMotion(const TChartRec& radix, const TBirthData& local, int mode,
                                  double step_days, double T) {
  for (auto& scan : items_)
    if (scan->Use) scan->CalcWithMotion(radix, local, mode, step_days, T);
}

TScan* TScanList::FindHandle(std::uint32_t handle) {
  // Searches this list only, whereas TechniqueOfHandle finds any living technique, including ones
  // outside the list.
  for (auto& scan : items_)
    if (scan->Handle() == handle) return scan.get();
  return nullptr;
}

TScan* TechniqueOfHandle(std::uint32_t handle) {
  const auto found = Handles().find(handle);
  return found == Handles().end() ? nullptr : found->second;
}

TScanList& ProgramTechniques() {
  static TScanList list;
  return list;
}

void LoadProgramTechniques() {
  ProgramTechniques().LoadFromFile(ProgramFilePath("") + kTechniqueFileName);
}

void TScan::DrawWheel(platform::TCanvas& canvas, const TRect& rect, int cusp_mode, int wheel_mode,
                      bool reset_marks, const void* options) {
  // Without a hook, or with a mode outside 0 to 2, nothing is drawn and the marks stay as they
  // were.
  if (wheel_mode < 0 || wheel_mode > 2 || !WheelHook()) return;
  TechniqueWheelData data;
  data.Canvas = &canvas;
  data.Rect = rect;
  data.WheelMode = wheel_mode;
  data.ResetMarks = reset_marks;
  // The hook gets pointers to this technique's own list and marks, so what it changes there
  // remains after the call. The positions are copies.
  data.Aspects = &AspectList;
  data.Marks = &WheelMarks;
  data.Options = options;
  data.InnerMotions.fill(kMissing);
  data.OuterMotions.fill(kMissing);

  TPositionsRec radix;
  CopyChartPositions(Radix, radix);
  // Cusp mode 0 hides all twelve cusps, mode 1 all but the first and the tenth, and any other mode
  // hides none.
  auto hide_cusps = [cusp_mode](TPositionsRec& p) {
    for (int i = kObjCusp1; i <= kObjCusp12; ++i) {
      if (cusp_mode == 1 && (i == kObjCusp1 || i == kObjCusp1 + 9)) continue;
      if (cusp_mode == 0 || cusp_mode == 1) p.Flags[static_cast<std::size_t>(i)] = 0;
    }
  };
  std::array<double, kChartBodyCount> radix_motions{};
  for (std::size_t i = 0; i < radix_motions.size(); ++i) radix_motions[i] = Radix.DailySpeed[i];
  // Mode 0 shows the technique alone, mode 1 the radix alone, and mode 2 the radix inside with the
  // technique outside.
  if (wheel_mode == 0) {
    data.Inner = Positions;
    data.DefaultMotions = true;
  } else if (wheel_mode == 1) {
    data.Inner = radix;
    data.DefaultMotions = true;
  } else {
    data.Inner = radix;
    data.Outer = Positions;
    data.HasOuter = true;
    data.InnerMotions = radix_motions;
    data.OuterMotions = Motions;
    // A converse technique runs backwards: its motions and the radix
    // motions beside it turn round.
    if (!IsMissing(Motions[kObjSun]) && Motions[kObjSun] < 0) {
      // The Sun's motion decides for all objects, as a missing one leaves everything unturned.
      // Missing entries are skipped so that their marker survives the change of sign.
      for (auto* motions : {&data.InnerMotions, &data.OuterMotions})
        for (double& m : *motions)
          if (!IsMissing(m)) m = -m;
    }
  }
  // This must follow the filling of both rings, and it changes only the copies: the technique's
  // own mask keeps its cusps.
  hide_cusps(data.Inner);
  if (data.HasOuter) hide_cusps(data.Outer);
  WheelHook()(data);
}

}  // namespace pendrel
