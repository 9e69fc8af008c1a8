#pragma once
// The input sets of the neural-net workspace's criteria menu and of the
// script commands that set inputs: position cycles of body sets at an orb
// step, aspect sets, FAM and angle-step events of body pairs; and the two
// analyses of a trained net's inputs: their importance (Sort Inputs) and
// the non-linear spectrum of the cycle inputs.
//
// Body codes: 0 Sun, 1 Moon, 2 Mercury .. 9 Pluto. Coordinates: 0
// geocentric longitude, 2 heliocentric longitude, 7 phase; kind 5 in
// AddFamInputs selects the FAM events.
#include <cstdint>

#include "events/models/event_models.h"
#include "foundation/chart/object_set.h"
#include "models/neural/backtest/net_inspection.h"

namespace pendrel {

class TNNWorkspace;

inline constexpr int kGeoInputs = 0;
inline constexpr int kHelioInputs = 2;
inline constexpr int kPhaseInputs = 7;
inline constexpr int kFamInputs = 5;

// The Sun, Mercury, Venus, Mars and Jupiter; Mercury to Pluto; the Moon.
ObjectSet FamPlanets();
ObjectSet PhasePlanets();
ObjectSet MoonOnly();

// Each builder appends to `built`.
//
// For each body of the set, position events from 0 degrees in steps of the
// orb up to below 360.
void AddPositionInputs(TEvList& built, const ObjectSet& bodies, int coordinate, double orb);
// The standard aspects between the Sun, Mercury .. Jupiter and the Sun,
// Mercury .. Pluto, geocentric, at the orb.
void AddAspectInputs(TEvList& built, double orb);
// The same between the Moon and the Sun, Mercury .. Pluto.
void AddMoonAspectInputs(TEvList& built, double orb);
// Kind 5: the FAM events of the pair; other kinds: the pair's angle steps
// in that coordinate.
void AddFamInputs(TEvList& built, int body_a, int body_b, int coordinate, double orb);
// The angle steps of body a with each body of the set.
void AddFamInputsForObjects(TEvList& built, int body_a, const ObjectSet& bodies, int coordinate,
                            double orb);

// The criteria of the active inputs, each with its importance in its
// weight (and 0 in its spare weight), sorted by the importance's size,
// largest first, equal ones in their order. The importance of a criterion
// is the net's first output with the criterion's own input alone at 1
// (every other at 0), at the LBC, minus the mean of those outputs over the
// active inputs. Empty without an active input or a built net.
TEvList SortInputsByImportance(TNNWorkspace& ws);
// The program-wide list of the last sort.
TEvList& SortedCriteria();

// One record per period of the cycle inputs (kind 40 with a period in
// days), in the order the periods first occur; each input adds |first
// output with every input - first output with that input left out| at the
// LBC, tagged with the input's number.
TNonLinSpectrRecords NonLinearSpectrum(TNNWorkspace& ws);

}  // namespace pendrel
