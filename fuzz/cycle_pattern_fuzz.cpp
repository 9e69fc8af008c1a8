// Cycle pattern files ("*.c_p") of the harmonic strings: the input's lines,
// as the cycles memo joins them with "@", are read as the string's list of
// periods, with 0..15 overtones (the first byte) by bar and by time. Every
// word that reads gives its period and at most `overtones` - 1 overtones,
// and no period read is NaN.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "figures/figure_frame.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int overtones = data[0] % 16;
  std::string text;
  std::size_t words = 0;
  for (std::string_view line :
       pendrel::SplitFields(pendrel::fuzz::Bytes(data + 1, size - 1), '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    text += std::string(line) + "@";
    for (std::string_view word : pendrel::SplitFields(line, ' '))
      for (std::string_view part : pendrel::SplitFields(word, '@')) words += part.empty() ? 0 : 1;
  }
  for (const bool by_bar : {false, true}) {
    const std::vector<double> periods =
        pendrel::HarmonicPeriods(text, overtones, by_bar, pendrel::DayInCenturies);
    Check(periods.size() <= words * static_cast<std::size_t>(std::max(overtones, 1)),
          "more periods than words and overtones");
    for (const double p : periods) Check(!std::isnan(p), "a period that is not a number");
  }
  return 0;
}
