/*
 * Samples the sky in even steps over a period of days and collects the aspects, sign and house
 * entries, direction changes and planetary hours found in it. The settings become a list of event
 * definitions; ComputeDailyEvents first fills a row of bars, then runs every definition over a
 * window of four bars that slides along the row. TMemoInfo works apart from this and looks up the
 * interpretation text of an aspect through translated object and aspect codes. The chosen options
 * are kept in a settings file.
 */
#include "astrology/tools/daily_aspects.h"

#include <algorithm>
#include <fstream>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/planetary_hours.h"
#include "events/availability/hit_availability.h"
#include "events/definitions/event_templates.h"
#include "events/models/formula_models.h"
#include "events/records/event_kind.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {
namespace {

constexpr char kSection[] = "OPTIONS";
constexpr double kDaysPerCentury = 36525;
constexpr int kFastPoints[] = {35, 36, 38, 39};

bool HasFastPoint(const ObjectSet& objects) {
  for (int k = 18; k <= 29; ++k)
    if (objects.Contains(k)) return true;
  for (int k : kFastPoints)
    if (objects.Contains(k)) return true;
  return false;
}

}  // namespace

// Without a fast point there are 60 steps a day, about one every 24 minutes. A single fast point
// raises that to 600, or to 300 beyond four days, so 4 days give 2400 steps and 5 days 1500.
int DailyStepCount(int days, const ObjectSet& transit_objects) {
  if (!HasFastPoint(transit_objects)) return 60 * days;
  return days <= 4 ? 600 * days : 300 * days;
}

// Step 1 is the start and step step_count the end, so two days in 120 steps lie 2/119 day apart.
// Step numbers outside 1..step_count extrapolate along the same line, which ComputeDailyEvents
// relies on for its bars before and after the period.
double DailyStepMoment(int i, int step_count, double start, int days) {
  // LinearInterpolate gives y0 when x1 = x0, so one step is the start.
  return LinearInterpolate(start, start + days / kDaysPerCentury, 1, step_count, i);
}

// Translates to the object numbers of the interpretation file: 0..9 shift to 1..10 and three more
// objects follow. -1 marks an object without texts, for which FindText returns nothing.
int InterpretationObjectCode(int object) {
  if (object >= 0 && object <= 9) return object + 1;
  switch (object) {
    case 30:
      return 11;
    case 18:
      return 12;
    case 27:
      return 13;
    default:
      return -1;
  }
}

// The file orders the aspects differently: aspect 5 has code 2 and aspect 2 has code 5. The
// numbers must match the file's lines, not the program's aspect table.
int InterpretationAspectCode(int aspect) {
  switch (aspect) {
    case 1:
      return 1;
    case 5:
      return 2;
    case 4:
      return 3;
    case 3:
      return 4;
    case 2:
      return 5;
    default:
      return -1;
  }
}

std::string MissingInterpretationText() {
  return std::string("No interpretations: put ") + kInterpretationFileName + " into " +
         ProgramFilePath("");
}

TMemoInfo::TMemoInfo(const std::string& file_name) {
  std::ifstream in(platform::NativePath(file_name), std::ios::binary);
  // A file that does not open leaves Exists false and Lines empty, so look-ups find nothing.
  Exists = in.is_open();
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode may leave the carriage return of a CRLF ending, and FindText would then miss the
    // closing quote at the end of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Lines.push_back(line);
  }
}

std::optional<std::string> TMemoInfo::FindText(int transit_object, int natal_object,
                                               int aspect) const {
  const int t = InterpretationObjectCode(transit_object);
  const int n = InterpretationObjectCode(natal_object);
  const int a = InterpretationAspectCode(aspect);
  if (t < 0 || n < 0 || a < 0) return std::nullopt;
  // Transit object 0, natal object 1 and aspect 5 give "1 2 2 ". The last space ends the aspect
  // number, so code 1 cannot match a line that begins with "1 2 10".
  const std::string key =
      std::to_string(t) + " " + std::to_string(n) + " " + std::to_string(a) + " ";
  for (const std::string& line : Lines) {
    if (line.rfind(key, 0) != 0) continue;
    const std::size_t quote = line.find('\'');
    // The first matching line decides. Without a quote it yields an empty text, which differs from
    // the nullopt of no match; quotes inside the text are kept.
    std::string text = quote == std::string::npos ? std::string() : line.substr(quote + 1);
    if (!text.empty() && text.back() == '\'') text.pop_back();
    return text;
  }
  return std::nullopt;
}

namespace {

// The aspect definitions: transit objects to the transit objects (A, C) or
// to the natal ones (B, D); C and D are the parallels, asked for as the
// conjunction and the contra-antiscion of the declinations.
TEventDef AspectDefinition(const TDailyAspectSettings& s, bool natal, bool parallels) {
  TEventDef def;
  def.Lag = 0;
  def.CM = 1;
  def.SetKind(EventKind::Aspects);
  auto* f = def.Fields<EventKind::Aspects>();
  f->A0 = 1;
  f->A1 = s.UseTrans;
  if (parallels) {
    // Either 22 or 23 among the chosen aspects asks for both declination aspects.
    if (s.UseAspects.Contains(22) || s.UseAspects.Contains(23)) f->A2 = ObjectSet{1, 20};
    f->V7 = 5;
  } else {
    f->A2 = s.UseAspects;
    // 22 and 23 are taken out here because the parallels definition handles them.
    f->A2.Remove(22);
    f->A2.Remove(23);
  }
  f->A3 = natal ? 0 : 1;
  f->A4 = natal ? s.RadixSet : s.UseTrans;
  f->A5 = 0;
  f->A6 = 6.0;
  f->A8 = 0;
  f->A9 = 1;
  f->A55 = 0;
  return def;
}

TEventDef EntryDefinition(const TDailyAspectSettings& s, bool houses) {
  TEventDef def;
  def.CM = 1;
  def.SetKind(EventKind::Zodiac);
  auto* f = def.Fields<EventKind::Zodiac>();
  f->P0 = 1;
  f->P1 = s.UseTrans;
  // The twelve numbers go into just one of the two sets, so sign entries and house entries need a
  // definition each.
  ObjectSet twelve;
  for (int k = 1; k <= 12; ++k) twelve.Add(k);
  (houses ? f->P2 : f->P3) = twelve;
  return def;
}

TEventDef DirectionDefinition(const TDailyAspectSettings& s) {
  TEventDef def;
  def.CM = 1;
  def.SetKind(EventKind::DirectRetro);
  auto* f = def.Fields<EventKind::DirectRetro>();
  f->V0 = 1;
  // Of the chosen transit objects only 0..9 and 30 are passed on; others, such as 18, get no
  // direction events.
  for (int k = 0; k <= 9; ++k)
    if (s.UseTrans.Contains(k)) f->V1.Add(k);
  if (s.UseTrans.Contains(30)) f->V1.Add(30);
  f->V2 = 0;
  f->V3 = 0;
  f->V4 = 3;  // both directions
  f->V5 = 0;
  return def;
}

}  // namespace

// Each aspect switch adds two definitions, one in longitude and one for the parallels, and
// planetary hours add one per ruler. With everything switched on the list holds 2 + 2 + 1 + 1 + 1
// + 7 = 14.
std::vector<TEventDef> DailyEventDefinitions(const TDailyAspectSettings& s) {
  std::vector<TEventDef> definitions;
  if (s.CheckBox2) {
    definitions.push_back(AspectDefinition(s, false, false));
    definitions.push_back(AspectDefinition(s, false, true));
  }
  if (s.CheckBox1) {
    definitions.push_back(AspectDefinition(s, true, false));
    definitions.push_back(AspectDefinition(s, true, true));
  }
  if (s.CheckBox3) definitions.push_back(EntryDefinition(s, false));
  if (s.CheckBox4) definitions.push_back(EntryDefinition(s, true));
  if (s.CheckBox5) definitions.push_back(DirectionDefinition(s));
  if (s.PlanetaryHours) {
    // The Sun, the Moon, Mercury .. Saturn: the bodies that rule hours.
    for (int ruler = 0; ruler <= 6; ++ruler) {
      TEventDef hour;
      MakePlanetaryHourEvent(ObjectSet{ruler}, 1, hour);
      definitions.push_back(hour);
    }
  }
  return definitions;
}

bool ComputeDailyEvents(const TDailyAspectSettings& s, const TBirthData& place,
                        const TChartRec& natal, TSingleEventsList& hits,
                        const std::function<bool(int percent)>& go_on) {
  hits.Clear();
  const int days = std::clamp(s.SpinEdit2, 1, kMostDailyDays);
  const int steps = DailyStepCount(days, s.UseTrans);
  TBirthData birth = place;
  // These changes to the copy must come before ChartDateCenturies, which derives the start of the
  // period from it; the time of day in place is thus ignored.
  birth.LocalTime = 12.0;
  birth.FurtherValue = 0;
  ObjectFlags flags{};
  for (int k = 0; k < kChartObjectCount; ++k)
    if (s.UseTrans.Contains(k)) flags[static_cast<std::size_t>(k)] = 1;
  const double start = ChartDateCenturies(birth);
  const double latitude = PackedDMSToDecimal(birth.Latitude);
  const double longitude = PackedDMSToDecimal(birth.Longitude);
  // The window of step i covers bars i - 1 to i + 2, so the last step needs index steps + 2 and
  // the first needs index 0: steps + 3 bars.
  std::vector<TDynamicBar> bars(static_cast<std::size_t>(steps) + 3);
  // Both passes share one percentage: filling bars runs from 0 to 50 and the search goes on from
  // there. With 60 steps total is 124, so bar 62 reports 50 and the last search step 98.
  const int total = 2 * (steps + 2);
  for (int i = 0; i <= steps + 2; ++i) {
    TDynamicBar& bar = bars[static_cast<std::size_t>(i)];
    const double t = DailyStepMoment(i, steps, start, days);
    FillBarAstroFromChart(bar, birth, flags, t);
    PlanetaryHourTable table;
    int current = 0;
    // The range check protects the index current - 1. Without a valid hour the bar keeps its
    // initial ruler and start.
    if (s.PlanetaryHours && ComputePlanetaryHours(longitude, latitude, t, table, current) &&
        current >= 1 && current <= 24) {
      bar.HourRuler = table[static_cast<std::size_t>(current - 1)].Ruler;
      bar.HourStart = table[static_cast<std::size_t>(current - 1)].Start;
    }
    if (go_on && !go_on(100 * i / total)) return false;
  }
  const std::vector<TEventDef> definitions = DailyEventDefinitions(s);
  EventCall call;
  call.Charts = {&natal, &natal, &natal, &natal};
  call.BarStepDays = call.ChartStepDays = static_cast<double>(days) / steps;
  call.CurChartMoment = natal.Moment;
  call.ZoneHours = PackedDMSToDecimal(birth.TimeZone);
  call.RefineMoment = true;
  call.PlaceLatitude = latitude;
  call.PlaceLongitude = longitude;
  for (int i = 1; i <= steps; ++i) {
    const auto at = [&](int k) { return &bars[static_cast<std::size_t>(k)]; };
    call.Bars = {at(i - 1), at(i), at(i + 1), at(i + 2)};
    // The same formula dated the bars, so this moment is exactly that of bar i, the second in the
    // window.
    call.CurBarMoment = DailyStepMoment(i, steps, start, days);
    // The sums start afresh at each step and are shared by the definitions of that step.
    EventSeriesSums sums;
    for (const TEventDef& def : definitions) CalcEventSeries(def, call, &hits, sums);
    if (go_on && !go_on(50 + 100 * i / total)) {
      // Partial results are dropped, so a false return leaves the list empty, as it does when the
      // first pass is stopped.
      hits.Clear();
      return false;
    }
  }
  // The definitions run one after another within each step, so the hits are put in time order only
  // here.
  hits.SortByMoment();
  return true;
}

void ReadDailyAspectSettings(const std::string& file_name, TDailyAspectSettings& s) {
  const TSpecIniFile ini(file_name);
  // The copy supplies the defaults, so no set is passed both as default and as output of the same
  // ReadSet call. PlanetaryHours has no key here and keeps the caller's value.
  const TDailyAspectSettings before = s;
  ini.ReadSet(kSection, "RadixSet", before.RadixSet, s.RadixSet);
  ini.ReadSet(kSection, "UseTrans", before.UseTrans, s.UseTrans);
  ini.ReadSet(kSection, "UseAspects", before.UseAspects, s.UseAspects);
  s.CheckBox1 = ini.ReadBool(kSection, "CheckBox1", s.CheckBox1);
  s.CheckBox2 = ini.ReadBool(kSection, "CheckBox2", s.CheckBox2);
  s.CheckBox3 = ini.ReadBool(kSection, "CheckBox3", s.CheckBox3);
  s.CheckBox4 = ini.ReadBool(kSection, "CheckBox4", s.CheckBox4);
  s.CheckBox5 = ini.ReadBool(kSection, "CheckBox5", s.CheckBox5);
  // A stored 0 becomes 1 day. ComputeDailyEvents applies the same limits again for settings that
  // did not come from a file.
  s.SpinEdit2 = std::clamp(ini.ReadInteger(kSection, "SpinEdit2", s.SpinEdit2), 1, kMostDailyDays);
}

// Section and key names must stay equal to those in ReadDailyAspectSettings. The day count is
// written as it stands, since reading limits it, and the result is that of UpdateFile.
bool WriteDailyAspectSettings(const std::string& file_name, const TDailyAspectSettings& s) {
  TSpecIniFile ini(file_name);
  ini.WriteSet(kSection, "RadixSet", s.RadixSet);
  ini.WriteSet(kSection, "UseTrans", s.UseTrans);
  ini.WriteSet(kSection, "UseAspects", s.UseAspects);
  ini.WriteBool(kSection, "CheckBox1", s.CheckBox1);
  ini.WriteBool(kSection, "CheckBox2", s.CheckBox2);
  ini.WriteBool(kSection, "CheckBox3", s.CheckBox3);
  ini.WriteBool(kSection, "CheckBox4", s.CheckBox4);
  ini.WriteBool(kSection, "CheckBox5", s.CheckBox5);
  ini.WriteInteger(kSection, "SpinEdit2", s.SpinEdit2);
  return ini.UpdateFile();
}

}  // namespace pendrel
