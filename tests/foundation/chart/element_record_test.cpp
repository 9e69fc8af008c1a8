/*
 * Tests the element record, which keeps the positions for one moment in a compact form: 6-byte
 * reals for the longitudes of 40 objects and singles for shorter arrays of 15. Right ascension,
 * declination and elongation are not stored but worked out on request from these values and the
 * obliquity, so SetEpochValues has to run before the equatorial ones are asked for. Other tests
 * fix the byte layout and the markers for an empty field.
 */
#include "foundation/chart/element_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

TEST(ElementRecord, ObliquityAtMomentZero) {
  TElementRecord r;
  SetEpochValues(r, 0);
  EXPECT_EQ(r.Moment, 0);
  // The second term is the nutation in seconds of arc, hence the division by 3600. It comes to
  // 9.21 * cos(259.1833) = -1.73 seconds, or about -0.00048 degrees.
  EXPECT_NEAR(r.Obliquity, 23.452294 + 9.21 * std::cos(259.1833 * std::numbers::pi / 180) / 3600,
              1e-12);
}

TEST(ElementRecord, ClearedRecordHasNoValues) {
  TElementRecord r;
  ClearElementRecord(r);
  SetEpochValues(r, 1);
  for (int n : {0, 1, 5, 14}) {
    EXPECT_TRUE(IsMissing(ElementRightAscension(r, n)));
    EXPECT_TRUE(IsMissing(ElementDeclination(r, n)));
    EXPECT_TRUE(IsMissing(ElementElongation(r, n)));
  }
  // These two are the last slots of their arrays, so clearing must reach the very end.
  EXPECT_EQ(Real6ToDouble(r.Longitudes[39]), kMissing);
  EXPECT_EQ(r.Arrays[5][14], static_cast<float>(kMissing));
}

TEST(ElementRecord, EquatorialCoordinatesAndElongation) {
  TElementRecord r;
  ClearElementRecord(r);
  SetEpochValues(r, 1);
  const double eps = r.Obliquity;
  r.Longitudes[0] = *DoubleToReal6(90);  // the Sun at the summer solstice
  r.Arrays[kLatitudeArray][0] = 0;
  r.Longitudes[1] = *DoubleToReal6(30);
  r.Arrays[kLatitudeArray][1] = 5;
  // Object 2 has no entry in Longitudes, so its elongation comes from this slot: 80 - 90 = -10,
  // which wraps to 350. The slot is a single, hence the wider tolerance below.
  r.Arrays[0][2] = 80;
  EXPECT_NEAR(ElementRightAscension(r, 0), 90, 1e-9);
  // At the solstice point the Sun's declination equals the obliquity itself.
  EXPECT_NEAR(ElementDeclination(r, 0), eps, 1e-9);
  // Meeus, Astronomical Algorithms, eq. 13.3 and 13.4.
  const double rad = std::numbers::pi / 180;
  const double ra =
      std::atan2(std::sin(30 * rad) * std::cos(eps * rad) - std::tan(5 * rad) * std::sin(eps * rad),
                 std::cos(30 * rad)) /
      rad;
  const double dec = std::asin(std::sin(5 * rad) * std::cos(eps * rad) +
                               std::cos(5 * rad) * std::sin(eps * rad) * std::sin(30 * rad)) /
                     rad;
  EXPECT_NEAR(ElementRightAscension(r, 1), ra, 1e-9);
  EXPECT_NEAR(ElementDeclination(r, 1), dec, 1e-9);
  EXPECT_NEAR(ElementElongation(r, 1), 300, 1e-9);
  EXPECT_NEAR(ElementElongation(r, 2), 350, 1e-5);
  EXPECT_TRUE(IsMissing(ElementRightAscension(r, 20)));  // no latitude beyond object 14
}

TEST(ElementRecord, StoredBytesRoundTrip) {
  TElementRecord r;
  ClearElementRecord(r);
  SetEpochValues(r, 0.25);
  r.HourRuler = 3;
  r.LunarDay = 29;
  r.HourStart = 0.2499;
  r.NonTrading = true;
  r.Longitudes[17] = *DoubleToReal6(123.456);
  r.Arrays[kLatitudeArray][4] = -1.5f;
  const auto bytes = ElementRecordToBytes(r);
  // The 40 longitudes take 240 bytes and the six arrays of 15 singles 360, which leaves 36 for the
  // fields ahead of them.
  EXPECT_EQ(bytes.size(), 636u);
  EXPECT_EQ(bytes[16], 3);
  EXPECT_EQ(bytes[17], 29);
  double hour_start;
  // Offset 18 is not aligned for a double, so the bytes are copied out and not read through a
  // pointer.
  std::memcpy(&hour_start, &bytes[18], 8);
  EXPECT_EQ(hour_start, 0.2499);
  EXPECT_EQ(bytes[34], 1);
  // Arrays[1] stands at byte 336: object 4's latitude at 336 + 16.
  float latitude;
  std::memcpy(&latitude, &bytes[336 + 16], 4);
  EXPECT_EQ(latitude, -1.5f);
  const TElementRecord back = ElementRecordFromBytes(bytes);
  EXPECT_EQ(ElementRecordToBytes(back), bytes);
  EXPECT_NEAR(Real6ToDouble(back.Longitudes[17]), 123.456, 1e-9);
  EXPECT_EQ(back.LunarDay, 29);
  EXPECT_EQ(back.LunarDayStart, 1e10);
  EXPECT_TRUE(back.NonTrading);
}

TEST(ElementRecord, FreshAndClearedBlocksHoldNoHourOrLunarDay) {
  TElementRecord r;
  EXPECT_EQ(r.HourRuler, 100);  // never the Sun's hour
  EXPECT_EQ(r.LunarDay, 100);
  EXPECT_EQ(r.HourStart, 1e10);
  // 0 and 4 are real values for these fields, so clearing must bring back 100 and not 0.
  r.HourRuler = 0;
  r.LunarDay = 4;
  r.LunarDayStart = 1.0;
  ClearElementRecord(r);
  EXPECT_EQ(r.HourRuler, 100);
  EXPECT_EQ(r.LunarDay, 100);
  EXPECT_EQ(r.LunarDayStart, 1e10);
}

TEST(ElementRecord, DifferenceIsLongitudeFromTheSun) {
  TElementRecord r;
  ClearElementRecord(r);
  r.Longitudes[0] = *DoubleToReal6(350);
  r.Longitudes[5] = *DoubleToReal6(20);
  r.Longitudes[30] = *DoubleToReal6(100);
  // 20 - 350 is -330, which wraps to 30. Object 6 was never set, and 40 and -1 are no objects, so
  // those three give the missing value.
  EXPECT_NEAR(ElementDifference(r, 5), 30, 1e-9);
  EXPECT_NEAR(ElementDifference(r, 30), 110, 1e-9);
  EXPECT_NEAR(ElementDifference(r, 0), 0, 1e-9);
  EXPECT_TRUE(IsMissing(ElementDifference(r, 6)));
  EXPECT_TRUE(IsMissing(ElementDifference(r, 40)));
  EXPECT_TRUE(IsMissing(ElementDifference(r, -1)));
}

}  // namespace
}  // namespace pendrel
