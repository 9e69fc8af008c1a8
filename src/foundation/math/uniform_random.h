#pragma once
// The program's one uniform pseudo-random source. Analysis windows may seed
// it (from the clock, or a fixed number to repeat a run); the routines that
// draw from it never reseed it. Tests seed it to get repeatable results.
#include <cstdint>
#include <random>

namespace pendrel {

class TUniformRandom {
 public:
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // Uniform in [0, 1).
  double Value();
  // Uniform in 0..n-1; 0 for n < 1.
  std::int32_t Below(std::int32_t n);

 private:
  std::mt19937 engine_{5489u};
};

TUniformRandom& ProgramRandom();

}  // namespace pendrel
