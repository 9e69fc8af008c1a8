/*
 * Answers a request for one of five minor bodies through the Swiss Ephemeris binding, with angles
 * in radians. The request code is mapped to the library's body number, the ephemeris folder is
 * set, and universal time becomes terrestrial time before any position is computed. Mapping a code
 * to its chart object is separate and needs no library.
 */
#include "astro_kernel/ephemeris/minor_bodies.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "platform/os.h"

namespace pendrel {

namespace {

// The library's equatorial flag (SEFLG_EQUATORIAL).
constexpr std::int32_t kSwissEquatorial = 2048;

// A negative result marks an unknown code, which MinorBodyPosition rejects before any library
// call.
int SwissBodyOfCode(int code) {
  switch (code) {
    case kMinorCeres:
      return kSwissCeres;
    case kMinorPallas:
      return kSwissPallas;
    case kMinorVesta:
      return kSwissVesta;
    case kMinorJuno:
      return kSwissJuno;
    case kMinorChiron:
      return kSwissChiron;
    default:
      return -1;
  }
}

std::string DataFolder() {
  std::error_code error;
  const std::string relative = ProgramFilePath(EphemerisFolderName);
  const std::filesystem::path folder =
      std::filesystem::absolute(platform::NativePath(relative), error);
  // The error_code overload reports failure here, and the path is then used as ProgramFilePath
  // gave it.
  return error ? relative : platform::FromNativePath(folder.string());
}

}  // namespace

// Codes and objects share numbers but not order: 12 is Pallas as a code but Juno as an object, so
// code 12 gives 13.
int MinorBodyObject(int code) {
  switch (code) {
    case kMinorCeres:
      return 11;
    case kMinorPallas:
      return 13;
    case kMinorVesta:
      return 14;
    case kMinorJuno:
      return 12;
    case kMinorChiron:
      return 10;
    default:
      return -1;
  }
}

bool MinorBodyPosition(int code, double julian_day, int mode, const MinorBodyObserver& observer,
                       MinorBodyResult& result) {
  (void)observer;
  result.fill(kMissing);
  const int body = SwissBodyOfCode(code);
  const auto& f = SwissBinding().functions;
  if (body < 0 || (mode != kMinorGeocentric && mode != kMinorHeliocentric) ||
      f.set_ephe_path == nullptr || f.calc == nullptr || f.deltat == nullptr) {
    return false;
  }
  UseSwissFolder(DataFolder());
  // deltat returns TT minus UT in days, so it adds directly to the Julian day.
  const double jd_tt = julian_day + f.deltat(julian_day);
  const std::int32_t light = Calculation().UseVLight == 0 ? kSwissTruePosition : 0;
  char error[kSwissTextSize] = "";
  double ecliptic[6] = {};
  const std::int32_t flags = mode == kMinorHeliocentric ? kSwissHeliocentric | light : light;
  if (f.calc(jd_tt, body, flags, ecliptic, error) < 0) return false;
  if (mode == kMinorGeocentric) {
    double equatorial[6] = {};
    // Nothing is stored before this call succeeds, so a failure still leaves every double missing.
    if (f.calc(jd_tt, body, flags | kSwissEquatorial, equatorial, error) < 0) return false;
    result[4] = equatorial[0] * kDegreesToRadians;
    result[5] = equatorial[1] * kDegreesToRadians;
  }
  result[6] = ecliptic[0] * kDegreesToRadians;
  result[7] = ecliptic[1] * kDegreesToRadians;
  return true;
}

}  // namespace pendrel
