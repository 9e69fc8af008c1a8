#pragma once
// What the criteria chooser keeps between its openings for the whole run:
// one set per picker, the position conditions of its aspect pages, its own
// chart, the last state of a few controls, and the table of manual orbs and
// steps per object. Only the orb/step table and the two harmonic sets are
// written to files; everything else starts afresh with the program.
#include <array>
#include <cstdint>
#include <string>

#include "events/records/event_records.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// The year of a saved birth-data block that was never set.
inline constexpr std::int32_t kNoSavedBirthYear = -10000;

struct TChooserState {
  // Picker sets of objects 0..39 (aspects 1.., signs and houses 1..12).
  ObjectSet AspectFirst, AspectSecond, AspectAspects;
  ObjectSet MidpointFirst, MidpointSecond, MidpointThird, MidpointAspects;
  ObjectSet PositionObjects, PositionSigns, PositionHouses;
  ObjectSet PatternFirst, PatternSecond;
  ObjectSet CoordinateObjects;
  ObjectSet RetrogradeObjects;
  ObjectSet FamFirst, FamSecond;
  ObjectSet PictureObjects, PictureSecond, PictureAspects;
  ObjectSet BackFrontFirst, BackFrontSecond;
  ObjectSet TowardsFirst, TowardsSecond;
  ObjectSet PhaseObjects;
  ObjectSet StelliumObjects;
  ObjectSet ZodiacalFirst, ZodiacalSecond;
  ObjectSet AngleValueFirst, AngleValueSecond;
  ObjectSet ArtificialTransit, ArtificialNatal, ArtificialAspects;
  ObjectSet GravitationObjects;
  ObjectSet SpeedObjects;
  ObjectSet WaxingFirst, WaxingSecond;
  ObjectSet BetweenFirst, BetweenSecond;
  ObjectSet KeyChartAngleObjects, KeyChartDignityObjects;
  ObjectSet DoubleFirst, DoubleSecond;
  ObjectSet RisesFirst, RisesSecond;
  // What the object pickers offer for "Transit" when the caller restricts
  // the objects.
  ObjectSet RestrictedTransit;
  // Harmonic sets 1..250 of the stellium and angle-value pages.
  ObjectSet StelliumHarmonics, WaveHarmonics;

  TPositionCondition AspectFirstCondition, AspectSecondCondition;
  TPositionCondition ZodiacalFirstCondition, ZodiacalSecondCondition;

  // The chart of the artificial-chart and key-chart pages, and the birth
  // data of the last closed window (its year kNoSavedBirthYear until then).
  TChartRec WindowChart;
  TBirthData SavedBirthData;
  std::int32_t KeyChartCounter = 0;

  // The controls kept from one opening to the next.
  ObjectSet FamCoordinateChecks;
  std::int32_t FamStepIndex = 7;
  std::int32_t FamOverlapIndex = 8;
  std::int32_t AspectChart1 = 1;
  std::int32_t AspectChart2 = 1;
  std::int32_t AspectFrontBack = 0;
  std::int32_t AspectCulmination = 0;
  std::int32_t AspectCoordinate = 0;
  double AspectOrb = 10.0;  // packed D.MMSS
  std::int32_t ActivePage = 0;
  bool FamPosition = true;
  bool FamAspects = false;

  // The model file last saved from the window; empty until then.
  std::string LastModelFile;

  TChooserState();
};

// The program's one state.
TChooserState& ChooserState();

// The manual orb (aspects) or step (angle pages) in decimal degrees used
// when an object is the fastest of an event's objects.
inline constexpr int kOrbStepObjects = 40;
inline constexpr double kDefaultOrbStep = 3.0;
using TOrbStepTable = std::array<double, kOrbStepObjects>;
TOrbStepTable& OrbStepTable();

// "IterOrbStep0.ini" in the program folder.
std::string OrbStepFileName();
// Section "OPTIONS", keys "D0".."D39"; a missing key gives 3. A value that
// is no finite number leaves the file suspect, so all 40 become 3.
void ReadOrbStepTable(TOrbStepTable& table);
// False when the file cannot be written; the chooser goes on without it.
bool WriteOrbStepTable(const TOrbStepTable& table);

// "Ini/Iterator3.ini" in the program folder.
std::string ChooserSettingsFileName();

}  // namespace pendrel
