#pragma once
// The daily aspects list's plain parts: how many steps a span of days is
// computed in and at which moments, the interpretation lines of
// "Daytr.lst" with their object and aspect codes, and the window's settings
// file "DayAspects.ini".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

inline constexpr char kInterpretationFileName[] = "Daytr.lst";
// The one line a lookup shows when the interpretation file is missing: what
// is missing and the folder it goes in.
std::string MissingInterpretationText();
inline constexpr char kDailyAspectsFileName[] = "DayAspects.ini";
inline constexpr int kMostDailyDays = 30;

// 60 steps a day; with a house cusp or another fast chart point (18..29, 35,
// 36, 38, 39) among the transit objects 600 a day for up to 4 days, else
// 300 a day.
int DailyStepCount(int days, const ObjectSet& transit_objects);

// Step i of step_count over `days` days from `start` (UT of local
// midnight): step 1 is `start`, step step_count the midnight `days` later;
// 0 and the steps after step_count lie one step beyond. Every step is
// `start` when step_count is 1.
double DailyStepMoment(int i, int step_count, double start, int days);

// The interpretation file's codes: objects 0..9 are 1..10, the north node
// 11, the ascendant 12, the MC 13; aspects 1, 5, 4, 3, 2 are 1..5. -1 for
// anything else (no lookup).
int InterpretationObjectCode(int object);
int InterpretationAspectCode(int aspect);

// The lines of the interpretation file (none when it does not exist).
class TMemoInfo {
 public:
  explicit TMemoInfo(const std::string& file_name);
  // The text of the line that begins with the three codes, each followed
  // by a blank: what follows its first single quote, a closing quote
  // removed. Nothing for objects or aspects without a code or no such line.
  std::optional<std::string> FindText(int transit_object, int natal_object, int aspect) const;

  std::vector<std::string> Lines;
  // Whether the file was there to read: the program ships none, and the
  // window then says where the user puts one.
  bool Exists = false;
};

// What "DayAspects.ini" keeps (section "OPTIONS"), with the window's start
// values.
struct TDailyAspectSettings {
  ObjectSet RadixSet;
  ObjectSet UseTrans{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ObjectSet UseAspects{1, 2, 3, 4, 5};
  bool CheckBox1 = true;  // natal-transit aspects
  bool CheckBox2 = true;  // transit-transit aspects
  bool CheckBox3 = true;  // sign entries
  bool CheckBox4 = true;  // house entries
  bool CheckBox5 = true;  // changes of direction
  int SpinEdit2 = 1;      // days, 1..30
  // Not kept in the file: the changes of the planetary hour (CheckBox7).
  bool PlanetaryHours = false;
};

// The definitions searched at every step, in the order they run: A and C
// (transit-transit aspects, then the parallels) with CheckBox2, B and D
// (transit-natal) with CheckBox1, the sign entries with CheckBox3, the house
// entries with CheckBox4, the changes of direction with CheckBox5 and the
// seven planetary hours (the Sun .. Saturn as rulers) with PlanetaryHours.
// The parallels are searched as the conjunction and the contra-antiscion of
// the declinations, and only when the aspects hold 22 or 23.
struct TEventDef;
std::vector<TEventDef> DailyEventDefinitions(const TDailyAspectSettings& settings);

// The events of the days from the chosen date on: transit charts through
// program chart 4 at every step (the place, zone and date of `place`; its
// local time is set to noon), then every definition of the switched-on
// groups at every step, each occurrence with the moment it culminates,
// sorted by moment. `go_on` gets the per cent done after every step (the
// first pass 0..50, the second 50..100); false stops, and the result is
// then empty. With PlanetaryHours each step record also holds the ruler and
// the start of the planetary hour in force at its moment, at the place.
class TSingleEventsList;
bool ComputeDailyEvents(const TDailyAspectSettings& settings, const TBirthData& place,
                        const TChartRec& natal, TSingleEventsList& hits,
                        const std::function<bool(int percent)>& go_on);

// A missing file or key keeps the value passed in; days are held to 1..30.
void ReadDailyAspectSettings(const std::string& file_name, TDailyAspectSettings& settings);
bool WriteDailyAspectSettings(const std::string& file_name, const TDailyAspectSettings& settings);

}  // namespace pendrel
