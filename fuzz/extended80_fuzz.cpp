// The 80-bit extended real converter against the machine's own long double
// (the x87 format on x86-64): the first 10 bytes are read as an extended
// real, the first 8 as a double. A canonical extended real must read as
// the double the hardware rounds it to, and every double must convert to
// the bytes the hardware stores for it and back to itself.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/math/extended80.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

static_assert(LDBL_MANT_DIG == 64, "the check needs the x87 extended long double");

namespace {

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void CheckExtended(const pendrel::Extended80& bytes) {
  const double ours = pendrel::Extended80ToDouble(bytes);
  const int exponent = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
  const bool leading = (bytes[7] & 0x80) != 0;
  // Unnormals, pseudo-denormals and pseudo-infinities are not canonical:
  // the hardware refuses them, so only their being read at all is checked.
  const bool canonical = exponent == 0 ? !leading : leading;
  if (!canonical) return;
  long double ld = 0;
  std::memcpy(&ld, bytes.data(), bytes.size());
  const auto expected = static_cast<double>(ld);
  if (std::isnan(expected)) {
    Check(std::isnan(ours), "a NaN did not read as NaN");
    return;
  }
  Check(SameBits(ours, expected), "an extended real read as another double than the hardware's");
}

void CheckDouble(double value) {
  const pendrel::Extended80 bytes = pendrel::DoubleToExtended80(value);
  const double back = pendrel::Extended80ToDouble(bytes);
  if (std::isnan(value)) {
    Check(std::isnan(back) && std::signbit(back) == std::signbit(value), "a NaN lost on the way");
    return;
  }
  Check(SameBits(back, value), "a double did not come back");
  long double ld = value;
  pendrel::Extended80 expected{};
  std::memcpy(expected.data(), &ld, expected.size());
  Check(bytes == expected, "a double converted to other bytes than the hardware's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 10) {
    pendrel::Extended80 bytes{};
    std::memcpy(bytes.data(), data, bytes.size());
    CheckExtended(bytes);
  }
  if (size >= 8) {
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    CheckDouble(value);
  }
  return 0;
}
