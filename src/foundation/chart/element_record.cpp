/*
 * Converts an element record to and from its fixed byte image and derives equatorial coordinates
 * and distances from the Sun out of the stored values. Right ascension and declination depend on
 * the stored obliquity, so SetEpochValues or a read from bytes has to come before them. The
 * derived functions return kMissing when an input is absent.
 */
#include "foundation/chart/element_record.h"

#include <cmath>
#include <cstring>

#include "foundation/files/byte_fields.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

double Longitude(const TElementRecord& record, int n) {
  return Real6ToDouble(record.Longitudes[static_cast<std::size_t>(n)]);
}

bool IsBody(int n) {
  return n >= 0 && n < 15;
}

}  // namespace

// The buffer starts zeroed, so padding byte 35 is always 0. The longitudes end at 36 + 6 x 40 =
// 276, where the arrays begin, and those end at 276 + 60 x 6 = 636. Arrays[2][3], for example,
// sits at 276 + 120 + 12 = 408.
std::array<std::uint8_t, kElementRecordSize> ElementRecordToBytes(const TElementRecord& r) {
  std::array<std::uint8_t, kElementRecordSize> bytes{};
  PutField(&bytes[0], r.Moment);
  PutField(&bytes[8], r.Obliquity);
  bytes[16] = r.HourRuler;
  bytes[17] = r.LunarDay;
  PutField(&bytes[18], r.HourStart);
  PutField(&bytes[26], r.LunarDayStart);
  bytes[34] = r.NonTrading ? 1 : 0;
  for (std::size_t i = 0; i < 40; ++i)
    std::memcpy(&bytes[36 + 6 * i], r.Longitudes[i].bytes.data(), 6);
  for (std::size_t a = 0; a < 6; ++a)
    for (std::size_t i = 0; i < 15; ++i) PutField(&bytes[276 + 60 * a + 4 * i], r.Arrays[a][i]);
  return bytes;
}

TElementRecord ElementRecordFromBytes(std::span<const std::uint8_t, kElementRecordSize> bytes) {
  TElementRecord r;
  r.Moment = GetField<double>(&bytes[0]);
  r.Obliquity = GetField<double>(&bytes[8]);
  r.HourRuler = bytes[16];
  r.LunarDay = bytes[17];
  r.HourStart = GetField<double>(&bytes[18]);
  r.LunarDayStart = GetField<double>(&bytes[26]);
  // Any nonzero byte reads as true, and is written back as 1.
  r.NonTrading = bytes[34] != 0;
  for (std::size_t i = 0; i < 40; ++i)
    std::memcpy(r.Longitudes[i].bytes.data(), &bytes[36 + 6 * i], 6);
  for (std::size_t a = 0; a < 6; ++a)
    for (std::size_t i = 0; i < 15; ++i)
      r.Arrays[a][i] = GetField<float>(&bytes[276 + 60 * a + 4 * i]);
  return r;
}

// Moment, Obliquity and NonTrading keep their values.
void ClearElementRecord(TElementRecord& record) {
  const Real6 missing = *DoubleToReal6(kMissing);
  record.Longitudes.fill(missing);
  for (auto& array : record.Arrays) array.fill(static_cast<float>(kMissing));
  record.HourRuler = 100;
  record.LunarDay = 100;
  record.HourStart = kMissing;
  record.LunarDayStart = kMissing;
}

void SetEpochValues(TElementRecord& record, double t) {
  record.Moment = t;
  // Mean obliquity with the main nutation term, T in centuries from 1900.
  record.Obliquity =
      CosDeg(259.1833 - 1934.142 * t + 0.002078 * t * t) * (9.21 + 0.00091 * t) / 3600 +
      (23.452294 - 0.0130125 * t - 1.64e-06 * t * t + 5.03e-07 * t * t * t);
}

namespace {
// Longitude and latitude of body n, or false when either is missing.
bool EclipticOf(const TElementRecord& record, int n, double& lambda, double& beta) {
  // Longitudes has 40 entries but the latitude array only 15, so the check has to precede both
  // reads.
  if (!IsBody(n)) return false;
  lambda = Longitude(record, n);
  beta = record.Arrays[kLatitudeArray][static_cast<std::size_t>(n)];
  return !IsMissing(lambda) && !IsMissing(beta);
}
}  // namespace

double ElementRightAscension(const TElementRecord& record, int n) {
  double lambda = 0, beta = 0;
  if (!EclipticOf(record, n, lambda, beta)) return kMissing;
  const double eps = record.Obliquity;
  const double x = CosDeg(beta) * CosDeg(lambda);
  const double y = CosDeg(beta) * SinDeg(lambda) * CosDeg(eps) - SinDeg(beta) * SinDeg(eps);
  // Both components carry the cosine of the declination, which cancels in the quotient. Longitude
  // 90 with latitude 0 gives x = 0 and y = cos(eps), hence 90.
  return FloatMod(360, ArcTanFull(y, x) * kRadiansToDegrees);
}

double ElementDeclination(const TElementRecord& record, int n) {
  double lambda = 0, beta = 0;
  if (!EclipticOf(record, n, lambda, beta)) return kMissing;
  const double eps = record.Obliquity;
  return ArcSinSafe(SinDeg(beta) * CosDeg(eps) + CosDeg(beta) * SinDeg(eps) * SinDeg(lambda)) *
         kRadiansToDegrees;
}

double ElementElongation(const TElementRecord& record, int n) {
  if (!IsBody(n)) return kMissing;
  const double sun = Longitude(record, 0);
  // Array 0 holds heliocentric longitudes; the Moon alone is taken from Longitudes. With the Sun
  // at 350 and a body at 10, the difference -340 becomes 20.
  const double body = n == 1 ? Longitude(record, 1) : record.Arrays[0][static_cast<std::size_t>(n)];
  if (IsMissing(sun) || IsMissing(body)) return kMissing;
  return FloatMod(360, body - sun);
}

double ElementDifference(const TElementRecord& record, int n) {
  // The limit is 40 rather than 15 because only Longitudes is read.
  if (n < 0 || n >= 40) return kMissing;
  const double sun = Longitude(record, 0);
  const double body = Longitude(record, n);
  if (IsMissing(sun) || IsMissing(body)) return kMissing;
  return FloatMod(360, body - sun);
}

}  // namespace pendrel
