// Nine one-harmonic least-squares fits (TSingleCycle::CreateFitted, each its
// own 3 x 3 normal system in c, a, b) over 20,000 daily bars in the time
// mode, beside the same sums with their normal equations solved by LAPACK's
// dgels (Debian liblapack-dev) in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

#include "foundation/math/angle_math.h"
#include "models/spectrum/ruro_zuduv/single_cycle.h"
#include "price_bench_history.h"

// Both benchmarks walk the same random-walk history once per period in kPeriods, one through the
// library's own fit, the other by building nine sums per period and handing the 3 x 3 system to
// dgels_. Each fetches the history before its timed loop, so building it isn't measured. Each adds
// one coefficient per fit into a total that is kept alive, so the compiler can't drop the work.
extern "C" void dgels_(const char* trans, const int* m, const int* n, const int* nrhs, double* a,
                       const int* lda, double* b, const int* ldb, double* work, const int* lwork,
                       int* info);

namespace {

constexpr int kBars = 20000;
constexpr std::array<double, 9> kPeriods{7, 13.5, 21, 34, 55, 89, 144, 233, 377};

const pendrel::TTime_Set& BenchHistory() {
  static const std::unique_ptr<pendrel::TTime_Set> history = [] {
    auto h = pendrel::bench::RandomWalkHistory(kBars);
    h->ComputeTimeRange();
    h->BuildTimeAxis(h->LastBarTime);
    return h;
  }();
  return *history;
}

void BM_CycleFitNine(benchmark::State& state) {
  const pendrel::TTime_Set& h = BenchHistory();
  // Bars count from 1, so these are the first and last moments; CreateFitted takes the end before
  // the start.
  const double start = h.Bar(1)->Moment, end = h.Bar(kBars)->Moment;
  for (auto _ : state) {
    double total = 0;
    for (double period : kPeriods)
      total += pendrel::TSingleCycle::CreateFitted(h, end, start, pendrel::kCycleTimeMode, nullptr,
                                                   period)
                   .A;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_CycleFitNine)->Unit(benchmark::kMillisecond);

void BM_NormalEquationsDgels(benchmark::State& state) {
  const pendrel::TTime_Set& h = BenchHistory();
  for (auto _ : state) {
    double total = 0;
    for (double period : kPeriods) {
      // The period in the units of Moment: the angle turns 360 degrees as Moment advances by l, so
      // a quarter of l gives 90.
      const double l = period * pendrel::kCycleDay;
      double n = 0, ss = 0, sk = 0, sss = 0, ssk = 0, skk = 0, sy = 0, sys = 0, syk = 0;
      for (int i = 1; i <= kBars; ++i) {
        const pendrel::TSingle_Time_Set* bar = h.Bar(i);
        const double angle =
            pendrel::FloatMod(360, 360 * bar->Moment / l) * pendrel::kDegreesToRadians;
        const double s = std::sin(angle), k = std::cos(angle), y = bar->Fields[pendrel::kClose];
        n += 1;
        ss += s;
        sk += k;
        sss += s * s;
        ssk += s * k;
        skk += k * k;
        sy += y;
        sys += y * s;
        syk += y * k;
      }
      // Column-major; the matrix is symmetric.
      std::array<double, 9> a{n, ss, sk, ss, sss, ssk, sk, ssk, skk};
      std::array<double, 3> b{sy, sys, syk};
      std::array<double, 64> work{};
      // Fortran takes arguments by address, hence the named constants; 64 exceeds the minimum
      // workspace of 6 for this size.
      const int three = 3, one = 1, lwork = 64;
      int info = 0;
      dgels_("N", &three, &three, &one, a.data(), &three, b.data(), &three, work.data(), &lwork,
             &info);
      // dgels_ overwrites b with the solution in column order (constant, sine, cosine), so b[1] is
      // the sine coefficient.
      total += b[1];
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_NormalEquationsDgels)->Unit(benchmark::kMillisecond);

}  // namespace
