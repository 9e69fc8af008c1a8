// The counters' list of harmonic distances ("2D_Harmonic_Angles.lst"): the
// input is read as that file. Every distance read must be a finite number,
// and the scales made from it for a few counter spans must be positive and
// finite, at most one a distance.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "figures/editing/counter_scales.h"
#include "foundation/lists/pair_lists.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = pendrel::fuzz::TempFolder() + "2D_Harmonic_Angles.lst";
  pendrel::fuzz::WriteTempFile(file, pendrel::fuzz::Bytes(data, size));
  const std::vector<double> distances = pendrel::ReadHarmonicAngles(file);
  for (const double d : distances)
    Check(std::isfinite(d), "a distance that is not a finite number");

  pendrel::TQoraDoubleAndStringList list;
  for (const auto& [time_span, price_span] : {std::pair{10.0, 100.0}, std::pair{-3.5, 0.25},
                                              std::pair{1e-6, 1e6}, std::pair{720.0, -5.0}}) {
    pendrel::HarmonicScales(distances, time_span, price_span, list);
    Check(list.Count() <= static_cast<std::int32_t>(distances.size()),
          "more scales than distances");
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      const double scale = list.Get(i).Value;
      Check(std::isfinite(scale) && scale > 0, "a scale that is not a positive number");
      Check(!list.Get(i).Text.empty(), "a scale without its text");
    }
  }
  return 0;
}
