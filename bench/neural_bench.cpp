// The neural-net engine's passes and its net file, each beside an anchor
// run in the same program: the same arithmetic as plain loops over
// std::vector<double> and as OpenBLAS cblas_dgemv (one thread) for the
// passes, and the same bytes written and read without the format for the
// file.
//
// The net: 2,000 inputs, 256 hidden units, 8 outputs; 1,000 bars of inputs.
// The engine's passes also report their heap allocations per bar (through
// this program's operator new), which must stay 0.
#include <benchmark/benchmark.h>
#include <cblas.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "foundation/math/missing_value.h"
#include "models/neural/engine/neuro_net.h"
#include "platform/dialogs.h"
#include "platform/os.h"

#include "allocation_counter.h"

using pendrel::bench::g_allocations;

namespace pendrel {
namespace {

constexpr std::int32_t kInputs = 2000, kHidden = 256, kOutputs = 8, kBars = 1000;

// Inputs over a table, bar by bar, about one value in twenty missing.
class BenchInputs : public TInputsAbstract {
 public:
  BenchInputs() : values_(static_cast<std::size_t>(kInputs) * kBars) {
    TUniformRandom random;
    random.Seed(1);
    for (double& v : values_) v = random.Value() < 0.05 ? kMissing : random.Value();
  }
  std::int32_t Count() const override { return kInputs; }
  double Value(std::int32_t i, std::int32_t bar, std::int32_t) const override {
    return values_[static_cast<std::size_t>(bar) * kInputs + static_cast<std::size_t>(i)];
  }
  std::string Name(std::int32_t) const override { return {}; }
  bool IsCycle(std::int32_t) const override { return false; }
  const double* Row(std::int32_t bar) const {
    return &values_[static_cast<std::size_t>(bar) * kInputs];
  }

 private:
  std::vector<double> values_;
};

struct Fixture {
  Fixture() : net(3, &inputs, settings, random) {
    random.Seed(2);
    net.Build3(kInputs, kHidden, kOutputs);
    // The same weights as plain matrices, row by target unit (and the
    // linear model input by input, as the net keeps it).
    for (std::int32_t h = 0; h < kHidden; ++h)
      for (const TNeuroConnection& c : net.Unit(2, h).Connections()) w1.push_back(double{c.weight});
    for (std::int32_t o = 0; o < kOutputs; ++o)
      for (const TNeuroConnection& c : net.Unit(3, o).Connections()) w2.push_back(double{c.weight});
    for (std::int32_t i = 0; i < kInputs; ++i)
      for (std::int32_t o = 0; o < kOutputs; ++o) lin.push_back(net.LinWeight(i, o));
  }
  BenchInputs inputs;
  TNNSettings settings;
  TUniformRandom random;
  TNeuroNet net;
  std::vector<double> w1, w2, lin;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

double Logistic(double g, double x) {
  return 1.0 / (1.0 + std::exp(-g * x));
}

// The inputs as the forward pass takes them, one draw per input as the
// engine does (noise 0).
void PlainInputs(Fixture& f, std::int32_t bar, std::vector<double>& x) {
  const double* row = f.inputs.Row(bar);
  const double noise = f.settings.Noise;
  for (std::size_t i = 0; i < x.size(); ++i) {
    double v = IsMissing(row[i]) ? 0.0 : (row[i] - 0.5) * 1.0 + 0.5;
    const double u = f.random.Value();
    v = v == 0 ? u * noise : v + 2 * noise * (0.5 - u);
    x[i] = v;
  }
}

// Runs one of the engine's passes over every bar and counts the heap
// allocations it makes.
template <typename Pass>
void RunEnginePass(benchmark::State& state, Pass pass) {
  Fixture& f = Shared();
  std::vector<double> values(f.net.ValuesRoom()), scales(kInputs, 1.0);
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    for (std::int32_t bar = 0; bar < kBars; ++bar) pass(f.net, bar, scales, values);
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
}

void BM_NetForward(benchmark::State& state) {
  RunEnginePass(state, [](TNeuroNet& net, std::int32_t bar, const std::vector<double>& scales,
                          std::vector<double>& values) {
    net.Forward(bar, kBars, true, scales, values, kNoProbe, false);
  });
}
BENCHMARK(BM_NetForward)->Unit(benchmark::kMillisecond);

void BM_PlainForward(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<double> x(kInputs), h(kHidden), y(kOutputs);
  const double g = f.settings.SigmoidCoefficient;
  for (auto _ : state) {
    for (std::int32_t bar = 0; bar < kBars; ++bar) {
      PlainInputs(f, bar, x);
      for (std::size_t u = 0; u < h.size(); ++u) {
        const double* w = &f.w1[u * kInputs];
        double s = 0;
        for (std::size_t i = 0; i < x.size(); ++i) s += w[i] * x[i];
        h[u] = Logistic(g, s);
      }
      for (std::size_t o = 0; o < y.size(); ++o) {
        const double* w = &f.w2[o * kHidden];
        double s = 0;
        for (std::size_t u = 0; u < h.size(); ++u) s += w[u] * h[u];
        y[o] = 0.25 * s + 0.5;
        if (!(std::fabs(y[o]) <= 100)) y[o] = kMissing;
      }
      benchmark::DoNotOptimize(y.data());
    }
  }
}
BENCHMARK(BM_PlainForward)->Unit(benchmark::kMillisecond);

void BM_BlasForward(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<double> x(kInputs), h(kHidden), y(kOutputs);
  const double g = f.settings.SigmoidCoefficient;
  for (auto _ : state) {
    for (std::int32_t bar = 0; bar < kBars; ++bar) {
      PlainInputs(f, bar, x);
      cblas_dgemv(CblasRowMajor, CblasNoTrans, kHidden, kInputs, 1.0, f.w1.data(), kInputs,
                  x.data(), 1, 0.0, h.data(), 1);
      for (double& v : h) v = Logistic(g, v);
      cblas_dgemv(CblasRowMajor, CblasNoTrans, kOutputs, kHidden, 1.0, f.w2.data(), kHidden,
                  h.data(), 1, 0.0, y.data(), 1);
      for (double& v : y) v = std::fabs(0.25 * v + 0.5) <= 100 ? 0.25 * v + 0.5 : kMissing;
      benchmark::DoNotOptimize(y.data());
    }
  }
}
BENCHMARK(BM_BlasForward)->Unit(benchmark::kMillisecond);

void BM_NetLinearForward(benchmark::State& state) {
  RunEnginePass(state, [](TNeuroNet& net, std::int32_t bar, const std::vector<double>& scales,
                          std::vector<double>& values) {
    net.LinearForward(bar, kBars, scales, values, kNoProbe);
  });
}
BENCHMARK(BM_NetLinearForward)->Unit(benchmark::kMillisecond);

void BM_PlainLinear(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<double> y(kOutputs);
  for (auto _ : state) {
    for (std::int32_t bar = 0; bar < kBars; ++bar) {
      const double* row = f.inputs.Row(bar);
      std::fill(y.begin(), y.end(), 0.0);
      for (std::size_t i = 0; i < kInputs; ++i) {
        if (IsMissing(row[i])) continue;
        const double x = (row[i] - 0.5) * 1.0 + 0.5;
        const double* w = &f.lin[i * kOutputs];
        for (std::size_t o = 0; o < kOutputs; ++o) y[o] += w[o] * x;
      }
      benchmark::DoNotOptimize(y.data());
    }
  }
}
BENCHMARK(BM_PlainLinear)->Unit(benchmark::kMillisecond);

void BM_BlasLinear(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<double> x(kInputs), y(kOutputs);
  for (auto _ : state) {
    for (std::int32_t bar = 0; bar < kBars; ++bar) {
      const double* row = f.inputs.Row(bar);
      for (std::size_t i = 0; i < kInputs; ++i)
        x[i] = IsMissing(row[i]) ? 0.0 : (row[i] - 0.5) * 1.0 + 0.5;
      cblas_dgemv(CblasRowMajor, CblasTrans, kInputs, kOutputs, 1.0, f.lin.data(), kOutputs,
                  x.data(), 1, 0.0, y.data(), 1);
      benchmark::DoNotOptimize(y.data());
    }
  }
}
BENCHMARK(BM_BlasLinear)->Unit(benchmark::kMillisecond);

// ---- The net file ----------------------------------------------------------

std::string BenchFolder() {
  const char* tmp = std::getenv("PENDREL_BENCH_INPUTS");
  std::string folder = std::string(tmp ? tmp : "/tmp") + "/neural_bench/";
  std::filesystem::create_directories(folder);
  return folder;
}

std::string SavedBytes() {
  static const std::string bytes = [] {
    TTrainingRegime regime;
    const std::string path = BenchFolder() + "net.nn3";
    Shared().net.SaveToFile(path, regime);
    std::string read;
    platform::ReadFileBytes(path, read);
    return read;
  }();
  return bytes;
}

void BM_NetSave(benchmark::State& state) {
  TTrainingRegime regime;
  const std::string path = BenchFolder() + "save.nn3";
  for (auto _ : state)
    if (!Shared().net.SaveToFile(path, regime)) state.SkipWithError("SaveToFile failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(SavedBytes().size()));
}
BENCHMARK(BM_NetSave)->Unit(benchmark::kMillisecond);

// The same bytes through the same safe writer: the cost of the format.
void BM_BareWrite(benchmark::State& state) {
  const std::string bytes = SavedBytes();
  const std::string path = BenchFolder() + "bare.nn3";
  for (auto _ : state)
    if (!platform::WriteFileAtomic(path, bytes)) state.SkipWithError("write failed");
}
BENCHMARK(BM_BareWrite)->Unit(benchmark::kMillisecond);

// The same bytes into a plain stream: no temporary file, no flush to disk.
void BM_PlainWrite(benchmark::State& state) {
  const std::string bytes = SavedBytes();
  const std::string path = BenchFolder() + "plain.nn3";
  for (auto _ : state) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

void BM_NetLoad(benchmark::State& state) {
  SavedBytes();
  const std::string path = BenchFolder() + "net.nn3";
  TNNSettings settings;
  TUniformRandom random;
  platform::TestDialogs dialogs;  // a failed read must not wait for a click
  for (auto _ : state) {
    TTrainingRegime regime;
    auto net = TNeuroNet::CreateFromFile(path, regime, settings, random);
    if (net->LayerCount() != 3) state.SkipWithError("CreateFromFile failed");
    benchmark::DoNotOptimize(net.get());
  }
}
BENCHMARK(BM_NetLoad)->Unit(benchmark::kMillisecond);

void BM_BareRead(benchmark::State& state) {
  SavedBytes();
  const std::string path = BenchFolder() + "net.nn3";
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

int main(int argc, char** argv) {
  // One thread, as the engine runs on one.
  openblas_set_num_threads(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
