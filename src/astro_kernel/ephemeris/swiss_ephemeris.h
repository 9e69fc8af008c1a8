#pragma once
// Binding of the Swiss Ephemeris library (Debian libswe), loaded at start by
// its soname through the system's library path and called through the
// pointers looked up by name. When the library is absent every call returns
// false with all results missing, and the callers use the built-in theories.
//
// Moments T are the kernel's: Julian centuries of universal time from
// JD 2415020.0. Angles are degrees, distances astronomical units.
#include <cstdint>
#include <span>
#include <string>

#include "foundation/math/missing_value.h"

namespace pendrel {

// Body numbers of the library.
inline constexpr int kSwissMeanNode = 10;
inline constexpr int kSwissTrueNode = 11;
inline constexpr int kSwissMeanApogee = 12;
inline constexpr int kSwissChiron = 15;
inline constexpr int kSwissCeres = 17;
inline constexpr int kSwissPallas = 18;
inline constexpr int kSwissJuno = 19;
inline constexpr int kSwissVesta = 20;
// Minor planet number n is requested as body kSwissMinorPlanetOffset + n.
inline constexpr int kSwissMinorPlanetOffset = 10000;
// The library's ten hypothetical bodies are 40..49, in the library's order.
inline constexpr int kSwissFirstHypothetical = 40;
inline constexpr int kSwissHypotheticalCount = 10;

// Flags of the library calls.
inline constexpr std::int32_t kSwissHeliocentric = 8;
inline constexpr std::int32_t kSwissTruePosition = 16;  // no light time, no aberration
inline constexpr std::int32_t kSwissNodeMethodMean = 1;

// The system's folder of the ephemeris files (Debian swe-standard-data); it
// is searched after the user's folder.
inline constexpr char kSystemSwissDataFolder[] = "/usr/share/libswe/ephe";
// The name the library is loaded by, searched on the system's library path.
inline constexpr char kSwissLibrarySoname[] = "libswe.so.2.0";

// The functions bound by name, with the library's C signatures (its int32
// is int here); null when the library or the name is absent.
struct SwissFunctions {
  double (*julday)(int year, int month, int day, double hour, int gregorian) = nullptr;
  std::int32_t (*calc)(double tjd_tt, int body, std::int32_t flags, double* xx,
                       char* error) = nullptr;
  void (*close)() = nullptr;
  void (*set_ephe_path)(const char* path) = nullptr;
  char* (*get_planet_name)(int body, char* name) = nullptr;
  std::int32_t (*nod_aps)(double tjd_tt, std::int32_t body, std::int32_t flags, std::int32_t method,
                          double* ascending, double* descending, double* perihelion,
                          double* aphelion, char* error) = nullptr;
  std::int32_t (*fixstar)(char* star, double tjd_tt, std::int32_t flags, double* xx,
                          char* error) = nullptr;
  double (*deltat)(double tjd_ut) = nullptr;
  double (*house_pos)(double armc, double geolat, double eps, int hsys, double* xpin,
                      char* error) = nullptr;  // bound, not called
};
// Buffers handed to the library hold at least this many bytes.
inline constexpr int kSwissTextSize = 256;

// The one program-wide binding state. Tests may replace functions to
// simulate library answers and restore the table afterwards.
struct SwissBindingState {
  void* handle = nullptr;
  bool loaded = false;
  SwissFunctions functions;
  // Library calls that returned an error, counted since the start.
  int failed_calls = 0;
  // The search path last handed to the library. Handing a path makes the
  // library close its files, so an unchanged path is not handed again;
  // clearing this makes the next call hand it.
  std::string path_in_use;
  // The folder that path was made from: a call with the same folder neither
  // builds the path again nor hands it.
  std::string folder_in_use;
};
SwissBindingState& SwissBinding();

// Loads the library at program start when no handle is held yet. The name is
// resolved by the system's loader alone; a library file that resolves inside
// the program folder is refused, so no library placed beside the program is
// ever run. A missing library leaves the loaded flag clear, silently.
void LoadSwissLibrary();
// At program end: lets the library close its files. It stays loaded.
void CloseSwissLibrary();
// The folders searched for the ephemeris files are the calculation settings
// "Swess_Path" (main) and "Swess_Path_Add" (tried once when a call fails in
// the main folder), read at every call. At start the program sets the main
// folder to this one, "Swiss/" under the program folder.
std::string DefaultSwissFolder();
// Test switch: while set, LoadSwissLibrary finds no library, and setting it
// clears the binding (loaded flag and function table) as if the library had
// never been there. Clearing it binds the library again.
void SetSwissLibraryHiddenForTests(bool hidden);
// The file the library was loaded from; empty when none is loaded.
std::string SwissLibraryFile();

// Hands the search path for a folder to the library unless it is the one in
// use already.
void UseSwissFolder(const std::string& folder);
// The search path handed to the library for a folder: the folder, then the
// system's data folder (":" separates them, as the library reads it).
std::string SwissSearchPath(const std::string& folder);

// Calendar date of moment T (Meeus, Astronomical Algorithms, ch. 7, with
// the Gregorian correction for every date): astronomical year lowered by one
// more when negative, decimal hours and packed H.MMSS hours of the day.
void CenturiesToSwissDate(double T, int& year, int& month, int& day, double& hours,
                          double& packed_hours);

// The eight results of a library position, all 1e10 until set.
struct SwissPosition {
  double geo_longitude = kMissing;
  double geo_latitude = kMissing;
  double helio_longitude = kMissing;
  double helio_latitude = kMissing;
  double right_ascension = kMissing;
  double declination = kMissing;
  double helio_distance = kMissing;
  double geo_distance = kMissing;
};

// Position of a library body (0 Sun .. 9 Pluto, 10 mean node, 11 true node,
// 12 mean apogee, 15 Chiron, 17 Ceres, 18 Pallas, 19 Juno, 20 Vesta, 10000 + n
// minor planet n, 40..49 hypothetical bodies) at moment T. The main folder is
// tried first, then once the second folder when it is set. A longitude of
// exactly 0 from the library counts as no value. Both calls are made at the
// moment's dynamical time (TT = UT + the library's delta T).
bool SwissBodyPosition(int body, double T, SwissPosition& out);
// SwissBodyPosition for several bodies at one moment (at most
// kSwissBatchBodies): found[i] and out[i] are what SwissBodyPosition gives
// for bodies[i]. The library is asked for every geocentric position first
// and then for the heliocentric ones, since it keeps the Earth's and the
// Sun's places from one call to the next of the same kind; when any call
// fails, the bodies are asked for again one by one, each as
// SwissBodyPosition asks (the second folder included), so the answers do
// not depend on the order.
inline constexpr std::size_t kSwissBatchBodies = 16;
void SwissBodyPositions(std::span<const int> bodies, double T, std::span<SwissPosition> out,
                        std::span<bool> found);
// which: 0 ascending node, 1 descending node, 2 perihelion, 3 aphelion of
// the body's orbit, by the mean method.
bool SwissNodeApsides(int body, int which, double T, SwissPosition& out);
// A fixed star named as the library's star file names it ("Aldebaran").
// No second folder is tried.
bool SwissFixedStar(const std::string& name, double T, SwissPosition& out);
// The library's name of a body; empty while the library is not loaded.
std::string SwissPlanetName(int body);

}  // namespace pendrel
