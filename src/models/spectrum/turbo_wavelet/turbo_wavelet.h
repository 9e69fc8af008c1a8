#pragma once
// The Turbo Wavelet projection: a bank of N sine and cosine wavelets of
// periods spaced geometrically from the shortest to the longest cycle, all
// centred at the LBC bar. Each pair is weighted by its correlation with the
// closes of the bars before the LBC inside its support, and the weighted
// wavelets are summed over the time axis into one curve that runs on past
// the last bar.
#include <cstdint>
#include <span>
#include <vector>

namespace pendrel {

class TQoraDoubleList;
class TTime_Set;

struct TTurboWaveletSettings {
  double MinCycle = 7;  // bars, 2 .. 10,000
  double MaxCycle = 50;
  std::int32_t Periods = 5;  // N, 2 .. 1,000
  // The flat top of the envelope in periods either side of the centre, and
  // the width of its Gaussian edges in periods.
  double Alpha = 5;  // 2 .. 10,000
  double Beta = 5;   // 0 .. 10
};

// The N periods, the shortest first; the shortest alone N times when the
// longest is 0.
std::vector<double> TurboWaveletPeriods(const TTurboWaveletSettings& settings);

// `closes` holds the close of bar k at index k (1 .. bar count; empty
// closes, 1e10, take no part); `curve` receives `axis_count` entries, 1e10
// outside first .. last. The centre is clamped to the bars, first and last
// to 1 .. axis_count - 1. Entries beyond every wavelet's support are 0.
void TurboWaveletProjection(std::span<const double> closes, std::int32_t axis_count,
                            const TTurboWaveletSettings& settings, std::int32_t centre,
                            std::int32_t first, std::int32_t last, std::vector<double>& curve);

// The same over a price history and its time axis, into a list.
void TurboWaveletProjection(const TTime_Set& history, const TTurboWaveletSettings& settings,
                            std::int32_t centre, std::int32_t first, std::int32_t last,
                            TQoraDoubleList& curve);

}  // namespace pendrel
