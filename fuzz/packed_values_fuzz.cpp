// Packed D.MMSS values, angle folds and angle texts: the input is a number
// text, or (eight bytes or more) the bits of a double, so NaN, infinities and
// the largest values are reached. Out-of-range values give no value or an
// empty text, never a wrapped number.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

namespace {

void Exercise(double x) {
  int whole = 0, minutes = 0, seconds = 0, sign = 0;
  pendrel::SplitPackedDMS(x, whole, minutes, seconds, sign);
  // Beyond 1e12 the four decimals are gone; only the absence of faults
  // counts there.
  if (std::fabs(x) < 1e12)
    Check(minutes >= 0 && minutes <= 100 && seconds >= 0 && seconds < 100,
          "packed fields out of range");
  (void)pendrel::PackDMS(whole, minutes, seconds, sign);
  (void)pendrel::PackedDMSToDecimal(x);
  (void)pendrel::DecimalToPackedDMS(x);
  (void)pendrel::DecimalToPackedDMSCarry(x);
  (void)pendrel::RoundPackedToMinutes(x);
  for (int mode = 0; mode <= 5; ++mode) {
    (void)pendrel::PackedAngleText(mode, x);
    (void)pendrel::PackedAngleTextMarks(mode, x);
  }

  (void)pendrel::FloorInt(x);
  const double folded = pendrel::FloatMod(360, x);
  if (std::isfinite(x))
    Check(folded >= 0 && folded <= 360, "FloatMod outside 0..360");
  else
    Check(std::isnan(folded), "FloatMod of no number is a number");
  const double arc = pendrel::ArcDistance(x);
  Check(!std::isfinite(x) || (arc >= 0 && arc <= 180), "arc distance outside 0..180");

  for (int style = 0; style <= 6; ++style) {
    (void)pendrel::AngleToStr(style, x);
    (void)pendrel::ZodiacPosToStr(style, x);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double x = 0;
  if (pendrel::StrToFloatCheck(pendrel::fuzz::Bytes(data, size), x)) Exercise(x);
  if (size >= sizeof(double)) {
    std::memcpy(&x, data, sizeof x);
    Exercise(x);
  }
  return 0;
}
