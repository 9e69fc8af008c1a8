// WWW export records: the input's first 175 bytes (zeros after a short
// input) decode to a record; encoding that record and decoding it again must
// give the same values, so a record the export reads back never changes.
#include <algorithm>
#include <cstdint>

#include "fuzz_support.h"
#include "price/files/www_export.h"

using pendrel::fuzz::Check;
using pendrel::fuzz::SameDouble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pendrel::TWWWBytes bytes{};
  std::copy(data, data + std::min(size, bytes.size()), bytes.begin());
  const pendrel::TWWWRecord first = pendrel::DecodeWWWRecord(bytes);
  const pendrel::TWWWBytes encoded = pendrel::EncodeWWWRecord(first);
  const pendrel::TWWWRecord again = pendrel::DecodeWWWRecord(encoded);
  Check(SameDouble(first.Moment, again.Moment), "the moment changed");
  Check(first.Kind == again.Kind, "the kind changed");
  Check(SameDouble(first.Open, again.Open) && SameDouble(first.High, again.High) &&
            SameDouble(first.Low, again.Low) && SameDouble(first.Close, again.Close),
        "a price changed");
  for (std::size_t i = 0; i < 4; ++i)
    Check(SameDouble(first.Average[i], again.Average[i]) &&
              SameDouble(first.Deviation[i], again.Deviation[i]),
          "an average or deviation changed");
  for (std::size_t i = 0; i < 10; ++i)
    Check(SameDouble(first.Geocentric[i], again.Geocentric[i]) &&
              SameDouble(first.Heliocentric[i], again.Heliocentric[i]),
          "a longitude changed");
  Check(std::all_of(encoded.begin() + 35, encoded.begin() + 47,
                    [](std::uint8_t b) { return b == 0; }),
        "the reserved bytes are not zero");
  Check(pendrel::EncodeWWWRecord(again) == encoded, "a second encoding gave other bytes");
  return 0;
}
