// The full planetary time cache: every record computed from the charts of
// the 107,999 grid moments and written to "Metrics_pd_v7.dat" in a temporary
// program folder, then loaded; the Sun's accumulated longitude at a moment
// is checked against swe_calc_ut of the same moment.

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "astro_kernel/time/planetary_time.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace {

using namespace pendrel;

void BM_BuildAndLoadCache(benchmark::State& state) {
  char pattern[] = "/tmp/pendrel_planetary_XXXXXX";
  const char* folder = mkdtemp(pattern);
  if (folder == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  platform::SetProgramFolder(std::string(folder) + "/");
  for (auto _ : state) {
    if (!BuildMetricsCache(0, 0, nullptr, nullptr)) {
      state.SkipWithError("the cache was not written");
      break;
    }
    TPlanetary_T scale(TPlanetary_T::MetricsCacheFileName());
    scale.LoadCache();
    const double moment = DateToCenturies(2000, 1, 1, 0);
    const double value = scale.PlanetaryTime(0, 0, 0, 0, moment, 0);
    double xx[6] = {};
    char error[256] = "";
    swe_calc_ut(moment * 36525 + 2415020, SE_SUN, SEFLG_SWIEPH, xx, error);
    state.counters["sun_error_deg"] = std::abs(ArcDifference(FloatMod(360, value), xx[0]));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildAndLoadCache)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
