/*
 * Keeps the chooser's run-wide state and its table of orbs and steps in two function-local
 * statics, and moves such a table to and from an ini file. The constructor sets the starting picks
 * of the state. The shared table starts with defaults and is not loaded on first use, so a caller
 * has to pass it to the read function to get the stored values.
 */
#include "event_editors/chooser_state.h"

#include <cmath>
#include <filesystem>

#include "events/records/position_conditions.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"

namespace pendrel {
namespace {

constexpr const char* kOrbStepSection = "OPTIONS";

// Objects 0 and 2..last: the Sun and the planets without the Moon.
ObjectSet SunAndPlanets(int last) {
  ObjectSet set = ObjectSet::Range(2, last);
  set.Add(0);
  return set;
}

std::string OrbStepKey(int object) {
  return "D" + std::to_string(object);
}

}  // namespace

TChooserState::TChooserState() {
  const ObjectSet planets = SunAndPlanets(9);
  const ObjectSet first_ten = ObjectSet::Range(0, 9);
  MidpointFirst = MidpointSecond = MidpointThird = planets;
  AspectFirst = AspectSecond = planets;
  PatternFirst = PatternSecond = planets;
  PictureObjects = PictureSecond = planets;
  TowardsFirst = TowardsSecond = planets;
  WaxingFirst = WaxingSecond = planets;
  MidpointAspects = AspectAspects = ObjectSet::Range(1, 5);
  PictureAspects = ObjectSet{1};
  GravitationObjects = ObjectSet::Range(0, 4);
  SpeedObjects = first_ten;
  PositionObjects = first_ten;
  PositionSigns = ObjectSet{1};
  CoordinateObjects = SunAndPlanets(6);
  // Object 30 is added to a separate set, so the planets set used for the other pickers stays
  // without it.
  FamFirst = FamSecond = SunAndPlanets(9).Add(30);
  RetrogradeObjects = ObjectSet::Range(2, 9);
  BackFrontFirst = BackFrontSecond = first_ten;
  PhaseObjects = ObjectSet::Range(1, 9);
  StelliumObjects = first_ten;
  ZodiacalFirst = ZodiacalSecond = first_ten;
  AngleValueFirst = ObjectSet::Range(0, 4);
  AngleValueSecond = first_ten;
  BetweenFirst = ObjectSet::Range(0, 6);
  BetweenSecond = first_ten;
  DoubleFirst = DoubleSecond = first_ten;
  RisesFirst = SunAndPlanets(6);
  RisesSecond = ObjectSet::Range(2, 9);
  ArtificialTransit = SunAndPlanets(5);
  ArtificialNatal = ObjectSet::Range(0, 6);
  ArtificialAspects = ObjectSet{1, 5};
  KeyChartAngleObjects = KeyChartDignityObjects = planets;

  // Leaves out objects 15 to 17, 31 and 35 to 37.
  RestrictedTransit =
      ObjectSet::Range(0, 14) | ObjectSet::Range(18, 30) | ObjectSet{32, 33, 34, 38, 39};
  StelliumHarmonics = WaveHarmonics = ObjectSet{1};

  ClearPositionCondition(AspectFirstCondition);
  ClearPositionCondition(AspectSecondCondition);
  ClearPositionCondition(ZodiacalFirstCondition);
  ClearPositionCondition(ZodiacalSecondCondition);

  SavedBirthData.Year = kNoSavedBirthYear;
  FamCoordinateChecks = ObjectSet{0};
}

TChooserState& ChooserState() {
  // Built on the first call and kept until the program ends, so references to it stay valid
  // between openings of the window. Changes made through the reference are seen by every later
  // caller.
  static TChooserState state;
  return state;
}

TOrbStepTable& OrbStepTable() {
  // The initializer runs once. Without it the static array would start with zeros instead of the
  // default of 3.
  static TOrbStepTable table = [] {
    TOrbStepTable t;
    t.fill(kDefaultOrbStep);
    return t;
  }();
  return table;
}

std::string OrbStepFileName() {
  return ProgramFilePath("") + "IterOrbStep" + std::to_string(0) + ".ini";
}

void ReadOrbStepTable(TOrbStepTable& table) {
  const TSpecIniFile ini(OrbStepFileName());
  for (int i = 0; i < kOrbStepObjects; ++i) {
    const double value = ini.ReadFloat(kOrbStepSection, OrbStepKey(i), kDefaultOrbStep);
    // One bad value rejects the whole file, including entries already copied: if D7 is infinite,
    // D0 to D6 go back to 3 as well.
    if (!std::isfinite(value)) {
      table.fill(kDefaultOrbStep);
      return;
    }
    table[static_cast<std::size_t>(i)] = value;
  }
}

bool WriteOrbStepTable(const TOrbStepTable& table) {
  TSpecIniFile ini(OrbStepFileName());
  // Writes every entry, defaults included, under the same section and keys that ReadOrbStepTable
  // looks up, so the two have to change together.
  for (int i = 0; i < kOrbStepObjects; ++i)
    ini.WriteFloat(kOrbStepSection, OrbStepKey(i), table[static_cast<std::size_t>(i)]);
  return ini.UpdateFile();
}

std::string ChooserSettingsFileName() {
  return ProgramFilePath("Ini") + "Iterator3.ini";
}

}  // namespace pendrel
