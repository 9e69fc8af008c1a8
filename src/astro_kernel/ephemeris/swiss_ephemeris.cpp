/*
 * Binds the Swiss Ephemeris library at run time and turns its answers into SwissPosition values.
 * One shared state holds the handle, the function table and the data path in use; LoadSwissLibrary
 * fills it, and UseSwissFolder has to set the path before a query. Position queries convert T to a
 * dynamical Julian day, then ask for the geocentric and the heliocentric place. Body and node
 * queries that fail are tried once more in the second data folder, if one is configured.
 */
#include "astro_kernel/ephemeris/swiss_ephemeris.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include <swephexp.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {

// The table's types must be the library's own.
static_assert(std::is_same_v<decltype(SwissFunctions::julday), decltype(&::swe_julday)>);
static_assert(std::is_same_v<decltype(SwissFunctions::calc), decltype(&::swe_calc)>);
static_assert(std::is_same_v<decltype(SwissFunctions::close), decltype(&::swe_close)>);
static_assert(
    std::is_same_v<decltype(SwissFunctions::set_ephe_path), decltype(&::swe_set_ephe_path)>);
static_assert(
    std::is_same_v<decltype(SwissFunctions::get_planet_name), decltype(&::swe_get_planet_name)>);
static_assert(std::is_same_v<decltype(SwissFunctions::nod_aps), decltype(&::swe_nod_aps)>);
static_assert(std::is_same_v<decltype(SwissFunctions::fixstar), decltype(&::swe_fixstar)>);
static_assert(std::is_same_v<decltype(SwissFunctions::deltat), decltype(&::swe_deltat)>);
static_assert(std::is_same_v<decltype(SwissFunctions::house_pos), decltype(&::swe_house_pos)>);
// The library may write up to AS_MAXCH characters into the error, star and planet name buffers,
// which are all sized by kSwissTextSize.
static_assert(kSwissTextSize >= AS_MAXCH);
// The program's own constants go straight into library calls as flags and body numbers, so a
// mismatch has to stop the build.
static_assert(kSwissHeliocentric == SEFLG_HELCTR && kSwissTruePosition == SEFLG_TRUEPOS);
static_assert(kSwissMinorPlanetOffset == SE_AST_OFFSET &&
              kSwissFirstHypothetical == SE_FICT_OFFSET);
static_assert(kSwissChiron == SE_CHIRON && kSwissVesta == SE_VESTA && kSwissPallas == SE_PALLAS);

namespace {

bool g_hidden_for_tests = false;

template <typename F>
void Bind(void* handle, const char* name, F& target) {
  // A symbol the library lacks leaves a null pointer. That is why the functions below test their
  // pointers before calling.
  target = reinterpret_cast<F>(dlsym(handle, name));
}

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  // Resolves symbolic links. A path that cannot be resolved, such as one that does not exist,
  // comes back unchanged.
  if (realpath(path.c_str(), buffer) == nullptr) return path;
  return buffer;
}

// The file the loader resolved a handle to.
std::string HandleFile(void* handle) {
  link_map* map = nullptr;
  if (handle == nullptr || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr ||
      map->l_name == nullptr) {
    return {};
  }
  return RealPath(map->l_name);
}

bool IsInsideFolder(const std::string& file, const std::string& folder) {
  std::string base = RealPath(folder);
  if (base.empty()) return false;
  // The closing slash keeps sibling folders apart: without it "/opt/app" would also match
  // "/opt/application/lib.so".
  if (base.back() != '/') base += '/';
  return file.compare(0, base.size(), base) == 0;
}

// Universal time to the library's dynamical time (TT), in days.
double DynamicalJulianDay(double T) {
  // T counts Julian centuries of 36525 days, so a step of 0.01 is 365.25 days.
  const double jd_ut = T * 36525.0 + kJulianDayOfMomentZero;
  const auto& f = SwissBinding().functions;
  if (f.deltat != nullptr) return jd_ut + f.deltat(jd_ut);
  // Used when the library offers no swe_deltat; DeltaT(T) is scaled from centuries to days.
  return jd_ut + DeltaT(T) * 36525.0;
}

std::int32_t LightFlag() {
  // With UseVLight at 0 the library is asked for the true, geometric place; otherwise no flag is
  // set and its default, which allows for light time, applies.
  return Calculation().UseVLight == 0 ? kSwissTruePosition : 0;
}

// The geocentric half of the results (xx as the library returns it).
void StoreGeocentric(const ObliquityOfDate& e, const double* xx, SwissPosition& out) {
  // A longitude of exactly 0 counts as no value: the default stays and no equatorial place is
  // computed. The conversion below reads the latitude and longitude from out, so both are stored
  // first.
  if (xx[0] != 0) out.geo_longitude = xx[0];
  out.geo_latitude = xx[1];
  if (xx[2] != 0) out.geo_distance = xx[2];
  if (xx[0] != 0) {
    EclipticToEquatorial(e, out.geo_latitude, out.geo_longitude, out.right_ascension,
                         out.declination);
  }
}

void StoreGeocentric(double T, const double* xx, SwissPosition& out) {
  // The obliquity is worked out only when the conversion will use it. The batch routine calls the
  // other overload and shares one obliquity among its bodies.
  StoreGeocentric(xx[0] != 0 ? ObliquityAt(T) : ObliquityOfDate{}, xx, out);
}

void StoreHeliocentric(const double* xx, SwissPosition& out) {
  if (xx[0] != 0) out.helio_longitude = xx[0];
  out.helio_latitude = xx[1];
  if (xx[0] != 0) out.helio_distance = xx[2];
}

// A failed call: true when the second folder is to be tried (once).
bool RetryInSecondFolder(int& failures) {
  // The counter failures belongs to one query, while failed_calls runs on across queries. The
  // first failure switches folder and returns true if SwessPathAdd is set; the second makes
  // failures 2 and ends the query, so there are at most two attempts.
  auto& binding = SwissBinding();
  ++binding.failed_calls;
  ++failures;
  if (failures > 1 || Calculation().SwessPathAdd.empty()) return false;
  UseSwissFolder(Calculation().SwessPathAdd);
  return true;
}

}  // namespace

SwissBindingState& SwissBinding() {
  // Built on first use, so callers do not depend on the order in which static objects are
  // initialised.
  static SwissBindingState state;
  return state;
}

std::string DefaultSwissFolder() {
  return platform::ProgramFolder() + "Swiss/";
}

void LoadSwissLibrary() {
  auto& binding = SwissBinding();
  // Once bound, further calls do nothing. After a failed attempt the handle is still null, so a
  // later call tries again.
  if (binding.handle != nullptr) return;
  binding.loaded = false;
  if (g_hidden_for_tests) return;
  // A name without "/" is looked up only where the system keeps libraries.
  void* handle = dlopen(kSwissLibrarySoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return;
  // The loader's search can still lead into the program's folder, for instance through
  // LD_LIBRARY_PATH. The file actually opened is therefore checked, and such a library is released
  // before anything is bound.
  if (IsInsideFolder(HandleFile(handle), platform::NativePath(platform::ProgramFolder()))) {
    dlclose(handle);
    return;
  }
  binding.handle = handle;
  // An empty path makes the next UseSwissFolder hand the search path to the newly bound library.
  binding.path_in_use.clear();
  auto& f = binding.functions;
  Bind(handle, "swe_julday", f.julday);
  Bind(handle, "swe_calc", f.calc);
  Bind(handle, "swe_close", f.close);
  Bind(handle, "swe_set_ephe_path", f.set_ephe_path);
  Bind(handle, "swe_get_planet_name", f.get_planet_name);
  Bind(handle, "swe_nod_aps", f.nod_aps);
  Bind(handle, "swe_fixstar", f.fixstar);
  Bind(handle, "swe_deltat", f.deltat);
  Bind(handle, "swe_house_pos", f.house_pos);
  // Says that the library is open, not that every symbol was found.
  binding.loaded = true;
}

void CloseSwissLibrary() {
  auto& binding = SwissBinding();
  if (binding.functions.close != nullptr) binding.functions.close();
  // Closing makes the library drop its open files and settings, so the path must be given again
  // before the next query. The handle and the functions stay bound.
  binding.path_in_use.clear();
}

void SetSwissLibraryHiddenForTests(bool hidden) {
  g_hidden_for_tests = hidden;
  // The library itself stays loaded; only the binding forgets it.
  auto& binding = SwissBinding();
  // LoadSwissLibrary returns at once while a handle is set, so it has to be cleared for the reload
  // below to bind again.
  binding.handle = nullptr;
  binding.loaded = false;
  binding.functions = {};
  binding.path_in_use.clear();
  if (!hidden) LoadSwissLibrary();
}

std::string SwissLibraryFile() {
  const auto& binding = SwissBinding();
  return binding.loaded ? HandleFile(binding.handle) : std::string();
}

void UseSwissFolder(const std::string& folder) {
  auto& binding = SwissBinding();
  // Quick exit for the usual repeated call, without building the path. An empty path_in_use means
  // that the library has not been given one since it was bound or closed.
  if (!binding.path_in_use.empty() && folder == binding.folder_in_use) return;
  if (binding.functions.set_ephe_path == nullptr) return;
  std::string path = SwissSearchPath(folder);
  // Two spellings of a folder can give the same search path once slashes are normalised; then only
  // the remembered folder changes.
  if (path != binding.path_in_use) {
    // The library opens its files by the file system's names.
    binding.functions.set_ephe_path(platform::NativePath(path).c_str());
    binding.path_in_use = std::move(path);
  }
  binding.folder_in_use = folder;
}

std::string SwissSearchPath(const std::string& folder) {
  std::string path = platform::NormalizeSlashes(folder);
  // The colon separates entries of the library's search list. The given folder comes before the
  // system folder and so is searched first; an empty one leaves just the system folder.
  if (!path.empty()) path += ':';
  return path + kSystemSwissDataFolder;
}

void CenturiesToSwissDate(double T, int& year, int& month, int& day, double& hours,
                          double& packed_hours) {
  // Julian days begin at noon; the added half day makes f the fraction since midnight. For Julian
  // day 2451545.0, z is 2451545 and f is 0.5, which ends as 1 January 2000, 12 hours.
  const double jd = T * 36525.0 + kJulianDayOfMomentZero + 0.5;
  const double z = std::trunc(jd);
  const double f = jd - z;
  // The Gregorian century correction is applied whatever the date, so days before 1582 also come
  // out in the Gregorian calendar. In the example alpha is 15 and a is 2451558.
  const double alpha = std::trunc((z - 1867216.25) / 36524.25);
  const double a = z + 1 + alpha - std::trunc(alpha / 4);
  const double b = a + 1524;
  const double c = std::trunc((b - 122.1) / 365.25);
  const double d = std::trunc(365.25 * c);
  const double e = std::trunc((b - d) / 30.6001);
  const double day_with_fraction = b - d - std::trunc(30.6001 * e) + f;
  // Months are counted in a year that starts in March, so e = 14 and 15 are January and February
  // and belong to the next year. The example has e = 14 and c = 6715: month 1, year 6715 - 4715 =
  // 2000.
  month = static_cast<int>(e < 13.5 ? e - 1 : e - 13);
  year = static_cast<int>(month > 2.5 ? c - 4716 : c - 4715);
  if (year < 0) --year;
  day = static_cast<int>(std::trunc(day_with_fraction));
  hours = (day_with_fraction - std::trunc(day_with_fraction)) * 24.0;
  packed_hours = DecimalToPackedDMS(hours);
}

bool SwissBodyPosition(int body, double T, SwissPosition& out) {
  out = SwissPosition{};
  auto& binding = SwissBinding();
  const auto& f = binding.functions;
  if (f.set_ephe_path == nullptr || f.calc == nullptr) return false;
  // An earlier query may have left the second folder in use, so each query starts again from the
  // first.
  UseSwissFolder(Calculation().SwessPath);
  // The moment's own Julian day: no calendar round trip, so that years
  // before 0 stay right. swe_calc takes dynamical time on both calls.
  const double jd = DynamicalJulianDay(T);
  const std::int32_t light = LightFlag();
  int failures = 0;
  for (;;) {
    // Clears the geocentric half left by an attempt whose heliocentric call failed.
    out = SwissPosition{};
    double xx[6] = {};
    char error[kSwissTextSize] = "";
    if (f.calc(jd, body, light, xx, error) < 0) {
      if (RetryInSecondFolder(failures)) continue;
      return false;
    }
    StoreGeocentric(T, xx, out);
    double helio[6] = {};
    if (f.calc(jd, body, kSwissHeliocentric | light, helio, error) < 0) {
      // The retry repeats the geocentric call too, so both halves come from the same folder.
      if (RetryInSecondFolder(failures)) continue;
      out = SwissPosition{};
      return false;
    }
    StoreHeliocentric(helio, out);
    return true;
  }
}

void SwissBodyPositions(std::span<const int> bodies, double T, std::span<SwissPosition> out,
                        std::span<bool> found) {
  // Works on as many bodies as the shortest span holds, up to kSwissBatchBodies. Entries beyond n
  // are left untouched.
  const std::size_t n = std::min({bodies.size(), out.size(), found.size(), kSwissBatchBodies});
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = SwissPosition{};
    found[i] = false;
  }
  const auto& f = SwissBinding().functions;
  if (n == 0 || f.set_ephe_path == nullptr || f.calc == nullptr) return;
  UseSwissFolder(Calculation().SwessPath);
  const double jd = DynamicalJulianDay(T);
  const std::int32_t light = LightFlag();
  // The same date applies to the whole batch, so one obliquity serves every body.
  const ObliquityOfDate obliquity = ObliquityAt(T);
  char error[kSwissTextSize] = "";
  bool failed = false;
  for (std::size_t i = 0; i < n && !failed; ++i) {
    double xx[6] = {};
    failed = f.calc(jd, bodies[i], light, xx, error) < 0;
    if (!failed) StoreGeocentric(obliquity, xx, out[i]);
  }
  for (std::size_t i = 0; i < n && !failed; ++i) {
    double helio[6] = {};
    failed = f.calc(jd, bodies[i], kSwissHeliocentric | light, helio, error) < 0;
    if (!failed) StoreHeliocentric(helio, out[i]);
  }
  if (!failed) {
    // Bodies are marked found only after both passes have succeeded for all of them.
    std::fill_n(found.begin(), n, true);
    return;
  }
  // One failure sends the whole batch through the single query, which resets each entry, counts
  // failures and can use the second folder. A body with no data then does not spoil the others.
  for (std::size_t i = 0; i < n; ++i) found[i] = SwissBodyPosition(bodies[i], T, out[i]);
}

bool SwissNodeApsides(int body, int which, double T, SwissPosition& out) {
  out = SwissPosition{};
  auto& binding = SwissBinding();
  const auto& f = binding.functions;
  // The value of which selects a row of the results: 0 ascending node, 1 descending node, 2
  // perihelion, 3 aphelion.
  if (f.set_ephe_path == nullptr || f.nod_aps == nullptr || which < 0 || which > 3) return false;
  UseSwissFolder(Calculation().SwessPath);
  const double jd = DynamicalJulianDay(T);
  int failures = 0;
  for (;;) {
    out = SwissPosition{};
    double points[4][6] = {};
    char error[kSwissTextSize] = "";
    // Only the heliocentric call's answer tells success, as the geocentric
    // one fails alike.
    f.nod_aps(jd, body, 0, kSwissNodeMethodMean, points[0], points[1], points[2], points[3], error);
    StoreGeocentric(T, points[which], out);
    double helio[4][6] = {};
    if (f.nod_aps(jd, body, kSwissHeliocentric, kSwissNodeMethodMean, helio[0], helio[1], helio[2],
                  helio[3], error) < 0) {
      if (RetryInSecondFolder(failures)) continue;
      // Drops the geocentric half already stored, so a failed query returns defaults.
      out = SwissPosition{};
      return false;
    }
    StoreHeliocentric(helio[which], out);
    return true;
  }
}

bool SwissFixedStar(const std::string& name, double T, SwissPosition& out) {
  out = SwissPosition{};
  auto& binding = SwissBinding();
  const auto& f = binding.functions;
  if (f.set_ephe_path == nullptr || f.fixstar == nullptr) return false;
  UseSwissFolder(Calculation().SwessPath);
  const double jd = DynamicalJulianDay(T);
  const std::int32_t light = LightFlag();
  // The library writes the star's full name back into the buffer.
  char star[kSwissTextSize] = "";
  // Copies at most one character less than the buffer, which starts zeroed, so the text stays
  // terminated; a longer name is cut.
  std::strncpy(star, name.c_str(), sizeof star - 1);
  char error[kSwissTextSize] = "";
  double xx[6] = {};
  if (f.fixstar(star, jd, light, xx, error) < 0) {
    ++binding.failed_calls;
    return false;
  }
  StoreGeocentric(T, xx, out);
  // The first call replaced the search name with the full one, so the caller's name is put back
  // for the second lookup.
  std::strncpy(star, name.c_str(), sizeof star - 1);
  double helio[6] = {};
  if (f.fixstar(star, jd, kSwissHeliocentric | light, helio, error) < 0) {
    ++binding.failed_calls;
    return false;
  }
  StoreHeliocentric(helio, out);
  return true;
}

std::string SwissPlanetName(int body) {
  const auto& f = SwissBinding().functions;
  if (f.get_planet_name == nullptr) return {};
  char name[kSwissTextSize] = "";
  f.get_planet_name(body, name);
  // Ends the text within the buffer before it is turned into a string.
  name[sizeof name - 1] = '\0';
  return name;
}

}  // namespace pendrel
