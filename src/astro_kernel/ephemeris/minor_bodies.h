#pragma once
// Our own stand-in for the closed minor-body library: Chiron, Ceres, Pallas,
// Juno and Vesta from the Swiss Ephemeris binding and its asteroid files,
// read from the folder "EPHEM" under the program folder and then from the
// system's data folder, both by absolute path; the process's current folder
// is never changed. Without the Swiss library every request fails.
#include <array>

namespace pendrel {

// Body codes of the requests (objects 10..14 are Chiron, Ceres, Juno,
// Pallas, Vesta).
inline constexpr int kMinorCeres = 11;
inline constexpr int kMinorPallas = 12;
inline constexpr int kMinorVesta = 13;
inline constexpr int kMinorJuno = 14;
inline constexpr int kMinorChiron = 16;

inline constexpr int kMinorGeocentric = 1;
inline constexpr int kMinorHeliocentric = 3;

// Observer: 0 (height), latitude and longitude of the place in radians. The
// positions are geocentric; the place is accepted and not used.
using MinorBodyObserver = std::array<double, 3>;
// Result doubles 4, 5, 6, 7: right ascension, declination, longitude and
// latitude in radians (mode 1), or 6, 7 heliocentric longitude and latitude
// (mode 3; 4 and 5 stay missing). Doubles 0..3 are not used and stay 1e10.
using MinorBodyResult = std::array<double, 8>;

// One request: body code, Julian day in universal time, mode 1 geocentric or
// 3 heliocentric. Every result double is 1e10 before the call; false, with
// the result left so, when the body, the mode, the library or its file
// fails.
bool MinorBodyPosition(int code, double julian_day, int mode, const MinorBodyObserver& observer,
                       MinorBodyResult& result);

// The chart object (10..14) a code's result belongs to; -1 for none.
int MinorBodyObject(int code);

}  // namespace pendrel
