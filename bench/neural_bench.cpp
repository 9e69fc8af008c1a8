// The neural-net engine's passes and its net file, each beside an anchor
// run in the same program: the same arithmetic as plain loops over
// std::vector<double> and as OpenBLAS cblas_dgemv (one thread) for the
// passes, and the same bytes written and read without the format for the
// file.
//
// The net: 2,000 inputs, 256 hidden units, 8 outputs; 1,000 bars of inputs.
// The engine's passes also report their heap allocations per bar (through
// this program's operator new), which must stay 0.
//
// The training steps of the net and of the linear model run over the same
// net, one step per bar, beside the same updates as plain loops and as
// cblas_dger; the value an input gives the net, for each of its four
// storage kinds over 50,000 bars, beside a plain array read.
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
#include "models/neural/engine/neural_inputs.h"
#include "models/neural/engine/neuro_net.h"
#include "platform/dialogs.h"
#include "platform/os.h"

#include "allocation_counter.h"

using pendrel::bench::g_allocations;

namespace pendrel {
namespace {

// Times the net's passes, training steps, input reads and file work beside hand-written
// counterparts that use the same data. Two separate nets live in function-local statics: Shared()
// serves the passes and the file benchmarks, Training() the training steps, which change their
// weights in place. Each fixture copies its net's weights into flat vectors after the build, so
// the plain and BLAS versions start from the numbers the net holds. The fixtures are built on
// first use, so a filtered run pays for just those it touches. The load and read benchmarks depend
// on SavedBytes() having written net.nn3 first.
constexpr std::int32_t kInputs = 2000, kHidden = 256, kOutputs = 8, kBars = 1000;

// Inputs over a table, bar by bar, about one value in twenty missing.
class BenchInputs : public TInputsAbstract {
 public:
  // The fixed seed gives every instance the same table, so both fixtures see identical inputs. A
  // value that is present takes two draws, one for the missing test and one for itself; a missing
  // one takes a single draw.
  BenchInputs() : values_(static_cast<std::size_t>(kInputs) * kBars) {
    TUniformRandom random;
    random.Seed(1);
    for (double& v : values_) v = random.Value() < 0.05 ? kMissing : random.Value();
  }
  std::int32_t Count() const override { return kInputs; }
  double Value(std::int32_t i, std::int32_t bar, std::int32_t) const override {
    // Bars are the rows: input 5 of bar 3 is at 3 * 2000 + 5 = 6005. The index is not checked, so
    // bar must stay in 0..kBars - 1 and i in 0..kInputs - 1. The third argument has no effect
    // here.
    return values_[static_cast<std::size_t>(bar) * kInputs + static_cast<std::size_t>(i)];
  }
  std::string Name(std::int32_t) const override { return {}; }
  bool IsCycle(std::int32_t) const override { return false; }
  // Gives the kInputs consecutive values of one bar, so the plain and BLAS loops read them without
  // a virtual call per input.
  const double* Row(std::int32_t bar) const {
    return &values_[static_cast<std::size_t>(bar) * kInputs];
  }

 private:
  std::vector<double> values_;
};

// Member order matters: the net is given the inputs, settings and random generator, so these are
// declared before it and are built first and destroyed last.
struct Fixture {
  Fixture() : net(3, &inputs, settings, random) {
    // Seeded before Build3, so whatever the build draws repeats from run to run.
    random.Seed(2);
    net.Build3(kInputs, kHidden, kOutputs);
    // The same weights as plain matrices, row by target unit (and the
    // linear model input by input, as the net keeps it).
    for (std::int32_t h = 0; h < kHidden; ++h)
      for (const TNeuroConnection& c : net.Unit(2, h).Connections()) w1.push_back(double{c.weight});
    // The plain loops find a weight at u * kInputs + i in w1 and at o * kHidden + u in w2. This
    // relies on every unit listing one connection per unit of the layer below, in that layer's
    // order; an additional connection would shift all rows after it.
    for (std::int32_t o = 0; o < kOutputs; ++o)
      for (const TNeuroConnection& c : net.Unit(3, o).Connections()) w2.push_back(double{c.weight});
    // Laid out the other way round from w1 and w2: the kOutputs weights of one input lie together,
    // so the weight of input i to output o is at i * kOutputs + o.
    for (std::int32_t i = 0; i < kInputs; ++i)
      for (std::int32_t o = 0; o < kOutputs; ++o) lin.push_back(net.LinWeight(i, o));
  }
  BenchInputs inputs;
  TNNSettings settings;
  TUniformRandom random;
  TNeuroNet net;
  std::vector<double> w1, w2, lin;
};

// The fixture is built on the first call and then shared, so its net, its weights and the state of
// its random generator carry over from one benchmark to the next.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// Maps 0 to 0.5 and large positive or negative x towards 1 or 0 when g is positive; g sets the
// steepness.
double Logistic(double g, double x) {
  return 1.0 / (1.0 + std::exp(-g * x));
}

// The inputs as the forward pass takes them, one draw per input as the
// engine does (noise 0).
void PlainInputs(Fixture& f, std::int32_t bar, std::vector<double>& x) {
  const double* row = f.inputs.Row(bar);
  const double noise = f.settings.Noise;
  for (std::size_t i = 0; i < x.size(); ++i) {
    // A missing input becomes 0, which adds nothing to a weighted sum. The multiplication by 1.0
    // stands for the input scale, which RunEnginePass also sets to 1.0 for the engine.
    double v = IsMissing(row[i]) ? 0.0 : (row[i] - 0.5) * 1.0 + 0.5;
    // Drawn even when the noise is 0, so that the cost of the generator is part of the anchor too.
    // The generator is the one the net was given, so these draws advance it.
    const double u = f.random.Value();
    // With noise 0 both branches leave v as it was. With noise 0.1, v = 0.8 and u = 0.25 the
    // result is 0.8 + 0.2 * 0.25 = 0.85; a zero, missing or real, becomes u * noise instead.
    v = v == 0 ? u * noise : v + 2 * noise * (0.5 - u);
    x[i] = v;
  }
}

// Runs one of the engine's passes over every bar and counts the heap
// allocations it makes.
template <typename Pass>
void RunEnginePass(benchmark::State& state, Pass pass) {
  Fixture& f = Shared();
  // Both buffers are allocated before the timed loop and reused for every bar, so they do not
  // enter the count. ValuesRoom() gives the size the net asks for, which may differ from kOutputs.
  std::vector<double> values(f.net.ValuesRoom()), scales(kInputs, 1.0);
  long allocations = 0;
  for (auto _ : state) {
    // The difference is taken around the bar loop alone, so allocations by the benchmark library
    // between iterations are left out.
    const long before = g_allocations.load();
    for (std::int32_t bar = 0; bar < kBars; ++bar) pass(f.net, bar, scales, values);
    allocations += g_allocations.load() - before;
    benchmark::DoNotOptimize(values.data());
  }
  // The count is summed over all iterations, hence the division by iterations times bars: 3
  // iterations with 3,000 allocations would report 1 per bar.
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
      // Each hidden unit is the dot product of its row of w1 with the inputs, put through the
      // logistic.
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
        // The outputs are linear, not logistic: a sum of 0 gives 0.5 and a sum of 1 gives 0.75.
        y[o] = 0.25 * s + 0.5;
        // Written as a negated <= so that a NaN, for which every comparison is false, also becomes
        // missing. A sum of 398 gives exactly 100 and is kept; 400 gives 100.5 and is dropped.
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
      // Beta is 0, so h is overwritten and needs no clearing between bars. The last dimension
      // passed for w1 is its row length, kInputs.
      cblas_dgemv(CblasRowMajor, CblasNoTrans, kHidden, kInputs, 1.0, f.w1.data(), kInputs,
                  x.data(), 1, 0.0, h.data(), 1);
      for (double& v : h) v = Logistic(g, v);
      cblas_dgemv(CblasRowMajor, CblasNoTrans, kOutputs, kHidden, 1.0, f.w2.data(), kHidden,
                  h.data(), 1, 0.0, y.data(), 1);
      // A NaN fails the <= test and falls to the missing branch, as in the plain loop.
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
      // Inputs are the outer loop because lin keeps the weights of one input side by side: each
      // input adds its share to all outputs from eight neighbouring numbers. This is why y must be
      // cleared at the start of every bar.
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
      // lin is a kInputs by kOutputs matrix here, so the product is taken with its transpose to
      // get one sum per output. A missing input enters as 0, which gives the same sum as skipping
      // it.
      cblas_dgemv(CblasRowMajor, CblasTrans, kInputs, kOutputs, 1.0, f.lin.data(), kOutputs,
                  x.data(), 1, 0.0, y.data(), 1);
      benchmark::DoNotOptimize(y.data());
    }
  }
}
BENCHMARK(BM_BlasLinear)->Unit(benchmark::kMillisecond);

// ---- The training steps ------------------------------------------------------

// A net of its own, so the passes and the file above keep their weights;
// the forward pass of bar 0 gives the unit values every step trains from.
struct TrainFixture {
  TrainFixture() : net(3, &inputs, settings, random) {
    random.Seed(3);
    net.Build3(kInputs, kHidden, kOutputs);
    std::vector<double> values(net.ValuesRoom()), scales(kInputs, 1.0);
    net.Forward(0, kBars, true, scales, values, kNoProbe, false);
    // Copied at once, because LinearForward below writes its results into the same buffer.
    outputs.assign(values.begin(), values.begin() + kOutputs);
    net.LinearForward(0, kBars, scales, values, kNoProbe);
    linear.assign(values.begin(), values.begin() + kOutputs);
    // One random target per bar and output, kBars * kOutputs = 8,000 in all, stored bar by bar as
    // Targets() reads them.
    for (std::int32_t bar = 0; bar < kBars; ++bar)
      for (std::int32_t o = 0; o < kOutputs; ++o) targets.push_back(random.Value());
    for (std::int32_t i = 0; i < kInputs; ++i) x.push_back(net.Unit(1, i).value);
    // The weights are copied before any training step runs, in the same layouts as in Fixture:
    // rows by target unit for w1 and w2, by input for lin.
    for (std::int32_t h = 0; h < kHidden; ++h) {
      y1.push_back(net.Unit(2, h).value);
      for (const TNeuroConnection& c : net.Unit(2, h).Connections()) w1.push_back(double{c.weight});
    }
    for (std::int32_t o = 0; o < kOutputs; ++o)
      for (const TNeuroConnection& c : net.Unit(3, o).Connections()) w2.push_back(double{c.weight});
    for (std::int32_t i = 0; i < kInputs; ++i)
      for (std::int32_t o = 0; o < kOutputs; ++o) lin.push_back(net.LinWeight(i, o));
    // The previous weight changes start at 0, so the first step has no momentum from them.
    c1.assign(w1.size(), 0.0);
    c2.assign(w2.size(), 0.0);
    lin_c.assign(lin.size(), 0.0);
  }
  const double* Targets(std::int32_t bar) const {
    return &targets[static_cast<std::size_t>(bar) * kOutputs];
  }
  BenchInputs inputs;
  TNNSettings settings;
  TUniformRandom random;
  TNeuroNet net;
  TTrainingRegime regime;
  // outputs, linear, x and y1 stay as the constructor left them while the weights and their last
  // changes (c1, c2, lin_c) move. The differences from the targets therefore do not shrink as
  // training goes on: the steps measure the cost of an update, not learning.
  std::vector<double> outputs, linear, targets, x, y1, w1, c1, w2, c2, lin, lin_c;
};

// One fixture for all the training benchmarks. The plain and BLAS steps update the same vectors,
// so the later one goes on from the weights the earlier one left; the net keeps its own weights.
TrainFixture& Training() {
  static TrainFixture fixture;
  return fixture;
}

constexpr double kEta = 0.05, kMu = 0.8, kEtaLin = 0.0015;

void BM_NetTrainStep3(benchmark::State& state) {
  TrainFixture& f = Training();
  // Every bit is set, so the step is asked to train all the outputs.
  const TOutputSet all = TOutputSet().set();
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    for (std::int32_t bar = 0; bar < kBars; ++bar)
      f.net.TrainStep3(f.regime, bar, kEta, kMu, f.outputs, {f.Targets(bar), kOutputs}, nullptr,
                       nullptr, all);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
}
BENCHMARK(BM_NetTrainStep3)->Unit(benchmark::kMillisecond);

// The error terms of a 3-layer step (logistic hidden, linear outputs).
void PlainErrorTerms(const TrainFixture& f, const double* t, std::vector<double>& d2,
                     std::vector<double>& d1) {
  const double g = f.settings.SigmoidCoefficient;
  // 0.25 * g is the slope of the logistic at its middle, g * 0.5 * 0.5. With g = 1, a target of
  // 0.9 and an output of 0.5 the term is 0.25 * 0.4 = 0.1.
  for (std::size_t o = 0; o < kOutputs; ++o) d2[o] = 0.25 * g * (t[o] - f.outputs[o]);
  std::fill(d1.begin(), d1.end(), 0.0);
  // Each hidden unit collects the output terms through its weights, times y * (1 - y), which is
  // largest at y = 0.5 and nears 0 as the unit saturates. It reads w2, so it must run before the
  // step changes those weights.
  for (std::size_t o = 0; o < kOutputs; ++o)
    for (std::size_t h = 0; h < kHidden; ++h)
      d1[h] += f.y1[h] * (1 - f.y1[h]) * d2[o] * f.w2[o * kHidden + h];
}

void BM_PlainTrainStep3(benchmark::State& state) {
  TrainFixture& f = Training();
  std::vector<double> d2(kOutputs), d1(kHidden);
  for (auto _ : state) {
    for (std::int32_t bar = 0; bar < kBars; ++bar) {
      PlainErrorTerms(f, f.Targets(bar), d2, d1);
      for (std::size_t o = 0; o < kOutputs; ++o)
        for (std::size_t h = 0; h < kHidden; ++h) {
          const double step = kEta * d2[o] * f.y1[h];
          // The momentum here is taken from the current step, not from the change kept in c2, so
          // the change is 1.8 times the step. With d2 = 0.1 and y1 = 0.5 the step is 0.0025 and
          // the change 0.0045.
          const double change = kMu * step + step;
          f.c2[o * kHidden + h] = change;
          f.w2[o * kHidden + h] += change;
        }
      for (std::size_t h = 0; h < kHidden; ++h) {
        double* w = &f.w1[h * kInputs];
        double* c = &f.c1[h * kInputs];
        const double e = kEta * d1[h];
        for (std::size_t i = 0; i < kInputs; ++i) {
          // This layer does carry its previous change: a kept change of 0.01 and a new term of
          // 0.002 give 0.8 * 0.01 + 0.002 = 0.01. c must be updated before it is added to w.
          c[i] = kMu * c[i] + e * f.x[i];
          w[i] += c[i];
        }
      }
      benchmark::DoNotOptimize(f.w1.data());
    }
  }
}
BENCHMARK(BM_PlainTrainStep3)->Unit(benchmark::kMillisecond);

void BM_BlasTrainStep3(benchmark::State& state) {
  TrainFixture& f = Training();
  std::vector<double> d2(kOutputs), d1(kHidden);
  for (auto _ : state) {
    for (std::int32_t bar = 0; bar < kBars; ++bar) {
      PlainErrorTerms(f, f.Targets(bar), d2, d1);
      // cblas_dger adds its product to the matrix it is given, so c2 is cleared first to hold this
      // step's change alone. The factor (1 + kMu) is the plain loop's step plus kMu times the
      // step.
      std::fill(f.c2.begin(), f.c2.end(), 0.0);
      cblas_dger(CblasRowMajor, kOutputs, kHidden, (1 + kMu) * kEta, d2.data(), 1, f.y1.data(), 1,
                 f.c2.data(), kHidden);
      cblas_daxpy(kOutputs * kHidden, 1.0, f.c2.data(), 1, f.w2.data(), 1);
      // The old changes are scaled before the new product is added; in the other order the
      // momentum factor would shrink the new term as well.
      cblas_dscal(kHidden * kInputs, kMu, f.c1.data(), 1);
      cblas_dger(CblasRowMajor, kHidden, kInputs, kEta, d1.data(), 1, f.x.data(), 1, f.c1.data(),
                 kInputs);
      cblas_daxpy(kHidden * kInputs, 1.0, f.c1.data(), 1, f.w1.data(), 1);
      benchmark::DoNotOptimize(f.w1.data());
    }
  }
}
BENCHMARK(BM_BlasTrainStep3)->Unit(benchmark::kMillisecond);

void BM_NetTrainLinearStep(benchmark::State& state) {
  TrainFixture& f = Training();
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    for (std::int32_t bar = 0; bar < kBars; ++bar)
      f.net.TrainLinearStep(f.regime, bar, kEtaLin, kMu, kBars, f.linear,
                            {f.Targets(bar), kOutputs}, nullptr, nullptr);
    allocations += g_allocations.load() - before;
  }
  state.counters["allocations_per_bar"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kBars);
}
BENCHMARK(BM_NetTrainLinearStep)->Unit(benchmark::kMillisecond);

void BM_PlainTrainLinearStep(benchmark::State& state) {
  TrainFixture& f = Training();
  std::vector<double> e(kOutputs);
  for (auto _ : state) {
    for (std::int32_t bar = 0; bar < kBars; ++bar) {
      const double* row = f.inputs.Row(bar);
      const double* t = f.Targets(bar);
      for (std::size_t o = 0; o < kOutputs; ++o) e[o] = t[o] - f.linear[o];
      for (std::size_t o = 0; o < kOutputs; ++o)
        for (std::size_t i = 0; i < kInputs; ++i) {
          if (IsMissing(row[i])) continue;
          const double d = kEtaLin * e[o] * row[i];
          double& w = f.lin[i * kOutputs + o];
          double& c = f.lin_c[i * kOutputs + o];
          // lin_c holds the last step without its momentum part. With an error of 0.4 and an input
          // of 0.5, d is 0.0015 * 0.4 * 0.5 = 0.0003; a kept step of 0.0002 then moves w by
          // 0.00016 + 0.0003 = 0.00046. The old c is used before d replaces it.
          w = kMu * c + w + d;
          c = d;
        }
      benchmark::DoNotOptimize(f.lin.data());
    }
  }
}
BENCHMARK(BM_PlainTrainLinearStep)->Unit(benchmark::kMillisecond);

void BM_BlasTrainLinearStep(benchmark::State& state) {
  TrainFixture& f = Training();
  std::vector<double> e(kOutputs), x(kInputs);
  for (auto _ : state) {
    for (std::int32_t bar = 0; bar < kBars; ++bar) {
      const double* row = f.inputs.Row(bar);
      const double* t = f.Targets(bar);
      for (std::size_t o = 0; o < kOutputs; ++o) e[o] = t[o] - f.linear[o];
      for (std::size_t i = 0; i < kInputs; ++i) x[i] = IsMissing(row[i]) ? 0.0 : row[i];
      // The momentum of the previous step goes into the weights first, because the next line
      // clears lin_c to make room for the new step.
      cblas_daxpy(kInputs * kOutputs, kMu, f.lin_c.data(), 1, f.lin.data(), 1);
      std::fill(f.lin_c.begin(), f.lin_c.end(), 0.0);
      cblas_dger(CblasRowMajor, kInputs, kOutputs, kEtaLin, x.data(), 1, e.data(), 1,
                 f.lin_c.data(), kOutputs);
      cblas_daxpy(kInputs * kOutputs, 1.0, f.lin_c.data(), 1, f.lin.data(), 1);
      benchmark::DoNotOptimize(f.lin.data());
    }
  }
}
BENCHMARK(BM_BlasTrainLinearStep)->Unit(benchmark::kMillisecond);

// ---- The inputs' values ------------------------------------------------------

constexpr std::int32_t kInputBars = 50000;

// Hands Compute a scripted occurrence: every bar for the dense kinds, every
// tenth for the sparse one.
class ScriptedEngine : public TEventSeriesBuilder {
 public:
  // Set by the caller before each Compute; CalcEventSeries returns it whatever the event and
  // charts are.
  TEventSeriesOutputs next;
  TEventSeriesOutputs CalcEventSeries(const TEventDef&, const TProfileCharts&,
                                      TSingleEventsList*) override {
    return next;
  }
};

// One input of each storage kind over kInputBars bars, and the same values
// in a plain array.
struct InputFixture {
  InputFixture() {
    // The position in this list is the benchmark argument of BM_InputValue, so a change in its
    // length must be matched in the DenseRange there.
    const std::pair<int, std::uint8_t> kinds[] = {{2, 0}, {5, 1}, {4, 1}, {33, 0}};
    TUniformRandom r;
    r.Seed(4);
    TChartRec rec;
    const TProfileCharts charts{rec, rec, rec, rec, 1, 0};
    ScriptedEngine engine;
    for (const auto& [kind, state] : kinds) {
      TEvListItem item;
      item.event.SetKind(kind);
      item.event.CM = state;
      auto& input = inputs.emplace_back(std::make_unique<TSimpleInputSSearch>(item, true));
      input->SetBarCount(kInputBars);
      // Runs up to and including kInputBars, so each input holds 50,001 values; the readers and
      // the plain array use the same bounds.
      for (std::int32_t bar = 0; bar <= kInputBars; ++bar) {
        const bool occurs = input->StorageKind() != kInputStoreSparse || bar % 10 == 0;
        // r.Value() is drawn whether or not the event occurs, so the random sequence advances by
        // one per bar for each storage kind.
        engine.next = {occurs ? 1 : 0, r.Value(), 0, 0, 0};
        input->Compute(bar, engine, charts);
      }
    }
    plain.resize(kInputBars + 1);
    // The plain array holds the values of the first input, so its sum matches BM_InputValue/0 and
    // not the other three.
    for (std::int32_t bar = 0; bar <= kInputBars; ++bar)
      plain[static_cast<std::size_t>(bar)] = inputs[0]->Value(bar, kInputBars);
  }
  std::vector<std::unique_ptr<TSimpleInputSSearch>> inputs;
  std::vector<double> plain;
};

InputFixture& Inputs() {
  static InputFixture fixture;
  return fixture;
}

void BM_InputValue(benchmark::State& state) {
  const TSimpleInputSSearch& input = *Inputs().inputs[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    double sum = 0;
    // The values are summed and the sum handed to DoNotOptimize, so the compiler cannot drop the
    // reads.
    for (std::int32_t bar = 0; bar <= kInputBars; ++bar) sum += input.Value(bar, kInputBars);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_InputValue)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_PlainInputRead(benchmark::State& state) {
  const std::vector<double>& plain = Inputs().plain;
  for (auto _ : state) {
    double sum = 0;
    for (std::size_t bar = 0; bar < plain.size(); ++bar) sum += plain[bar];
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainInputRead)->Unit(benchmark::kMicrosecond);

// ---- The net file ----------------------------------------------------------

std::string BenchFolder() {
  const char* tmp = std::getenv("PENDREL_BENCH_INPUTS");
  std::string folder = std::string(tmp ? tmp : "/tmp") + "/neural_bench/";
  std::filesystem::create_directories(folder);
  return folder;
}

// The first call saves the shared net and reads the file back; later calls touch no file and
// return a copy of the kept bytes. BM_NetLoad and BM_BareRead call it just to have net.nn3 in
// place.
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
  // A file of its own, so that the repeated saves do not rewrite the net.nn3 that the load
  // benchmarks read.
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
    // The stream is local to the iteration, so opening, flushing its buffer and closing are all
    // part of the time.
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
    // The regime and the net are new in each iteration, so freeing the loaded net is timed too.
    // The settings and the generator are declared outside the loop and outlive every net that was
    // given them.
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
    // Opened at the end so that tellg gives the file size; without the seek back to 0 the read
    // would find nothing left.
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
  // Takes the benchmark flags, such as the filter, out of the arguments, so it must come before
  // the run.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
