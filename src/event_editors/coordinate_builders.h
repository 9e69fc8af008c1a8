#pragma once
// The criteria chooser's builders over sectors of the circle and over
// sampled motion: coordinate sectors (kind 4), stellium (kind 23) and
// graded planetary speed (kind 5). Each takes the page's choices as one
// record and appends every definition they stand for, in loop order, as the
// builders do (no name, weight 1, no orb window, the kernel parameter 2.7).
// Chart choices are bytes: 0 natal, 1 transit.
#include <array>
#include <cstdint>
#include <functional>

#include "events/models/event_models.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

class TFindDynamic;

// Told the per cent done while a long build runs (the window keeps itself
// responsive there).
using TBuildProgress = std::function<void(int percent)>;

// The sector count of the coordinates step list ("10 min" 2160 .. "10 deg"
// 36); 360 outside the list.
int CoordinateSectors(int step_index);
// The coordinate code of the coordinates list: "Geo" 0, "Helio" 2,
// "Phase" 7.
std::uint8_t SectorCoordinateCode(int list_index);

struct TCoordinatesChoice {
  ObjectSet Objects = ObjectSet::Range(0, 9);
  std::uint8_t Chart = 1;
  int Coordinate = 0;  // list index, see SectorCoordinateCode
  int Step = 3;        // list index, see CoordinateSectors
  // Leave out the sectors the object never stood in over the history.
  bool Presence = false;
  int Extension = 0;
};
// For every object of the set that has the coordinate and every sector:
// C1 {o}, C2 the sign of the sector's start, C3 the code, C4 and C5 the
// sector's ends within that sign. With Presence and a history (not for
// the phase) only the sectors the history visits.
void BuildCoordinates(const TCoordinatesChoice& choice, const TFindDynamic* history, TEvList& list,
                      const TBuildProgress& progress = {});

// The centre step in degrees of the stellium step list ("1 deg" .. "10
// deg"); 3 outside the list.
int StelliumCentreStep(int step_index);

struct TStelliumChoice {
  ObjectSet Objects = ObjectSet::Range(0, 9);
  std::uint8_t Chart = 1;
  ObjectSet Harmonics{1};  // members 1..250
  std::uint8_t MinPlanets = 5;
  // The centre of gravity at steps round the circle, else anywhere.
  bool CentreMode = true;
  int Step = 5;         // list index, see StelliumCentreStep
  int Divisions = 10;   // "Divide on", 2..150
  int MaxSector = 120;  // degrees, 1..170
  bool Geo = true, Helio = false;
};
// For every harmonic, centre (g x k, or none) and sector MaxSector x j / N
// (j = 1..N): a geo variant with the set and a helio one with its objects
// that have a heliocentric position; a definition the list holds already
// (kind 23, equal IS1..IS7) is not appended again.
void BuildStellium(const TStelliumChoice& choice, TEvList& list);

// The coordinate items of the graded-speed list: geo, helio, phase, in
// mundo.
inline constexpr int kSpeedCoordinates = 4;
inline constexpr int kSpeedSamples = 1501;

struct TGradedSpeedChoice {
  ObjectSet Objects = ObjectSet::Range(0, 9);
  std::array<bool, kSpeedCoordinates> Coordinates{true, false, false, false};
  int Grades = 5;  // 2..15
  // The place of the price history, decimal degrees (0 and 0 without one).
  double Latitude = 0, Longitude = 0;
};
// For every ticked coordinate and every object 0..14 of the set that has
// it (no Sun or Moon in helio, no Sun in phase): 1501 speeds at random
// moments of ProgramRandom() split into grades; one definition per grade,
// V4 and V5 its bounds (0 and 10000 at the outer ends), V6 1. Speeds that
// can turn negative (geo from Mercury on, in mundo) are graded by sides:
// the forward grades from the fastest down, then the backward ones from
// the slowest up with V6 0.
void BuildGradedSpeed(const TGradedSpeedChoice& choice, TEvList& list,
                      const TBuildProgress& progress = {});

}  // namespace pendrel
