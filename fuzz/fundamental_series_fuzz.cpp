// The fundamental series readers: the input is read both as a binary series
// file and as a report file. The binary reader keeps every whole record; the
// report reader stores no more reports than the text has lines, each at a
// finite moment with a finite value.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "events/fundamentals/fundamental_series.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = pendrel::fuzz::Bytes(data, size);

  const pendrel::TOneFundamentalContinue series("in.fnd", bytes);
  Check(series.Count() == static_cast<std::int32_t>(size / 16), "a whole record was not read");

  const pendrel::TOneFundamentalDisckret reports("in.fnd_d", bytes);
  std::int32_t lines = 1;
  for (char c : bytes) lines += c == '\n';
  Check(reports.Count() <= lines, "more reports than lines");
  for (std::int32_t i = 0; i < reports.Count(); ++i) {
    const pendrel::TDoubleAndDouble& p = reports.Get(i);
    Check(std::isfinite(p.X) && std::isfinite(p.Y), "a report that is not finite");
    Check(p.Tag == 0, "a report with a tag");
  }
  return 0;
}
