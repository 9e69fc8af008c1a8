#pragma once
// The sine and cosine sums of a harmonic fit over angles (in degrees): a
// value x seen at phase φ adds sin(hφ) x and cos(hφ) x to harmonic h, and
// the fit at a phase φ is the sum over h of sin(hφ) S(h) + cos(hφ) C(h).
// The natural cycles and Turbo Astro fit this way over many bars and
// evaluate over many more axis entries, so the harmonics of one phase come
// from one sine and cosine by the angle-addition recurrence; over 200
// harmonics that stays within about 1e-13 of the direct sines.
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pendrel {

inline constexpr int kMaxHarmonics = 200;

struct THarmonicSums {
  // Harmonics 1..Count take part; index 0 is unused.
  int Count = 0;
  std::array<double, kMaxHarmonics + 1> S{};
  std::array<double, kMaxHarmonics + 1> C{};

  void Reset(int count) {
    Count = count < 0 ? 0 : (count > kMaxHarmonics ? kMaxHarmonics : count);
    S.fill(0);
    C.fill(0);
  }

  // Adds `x` seen at `phase` degrees to every harmonic.
  void Add(double phase, double x) {
    const double a = std::fmod(phase, 360.0) * (std::numbers::pi / 180);
    const double s1 = std::sin(a);
    const double c1 = std::cos(a);
    double s = s1;
    double c = c1;
    for (int h = 1; h <= Count; ++h) {
      S[static_cast<std::size_t>(h)] += s * x;
      C[static_cast<std::size_t>(h)] += c * x;
      const double next = s * c1 + c * s1;
      c = c * c1 - s * s1;
      s = next;
    }
  }

  // The fit at `phase` degrees.
  double Evaluate(double phase) const {
    const double a = std::fmod(phase, 360.0) * (std::numbers::pi / 180);
    const double s1 = std::sin(a);
    const double c1 = std::cos(a);
    double s = s1;
    double c = c1;
    double sum = 0;
    for (int h = 1; h <= Count; ++h) {
      const auto k = static_cast<std::size_t>(h);
      sum += s * S[k] + c * C[k];
      const double next = s * c1 + c * s1;
      c = c * c1 - s * s1;
      s = next;
    }
    return sum;
  }

  // Every sum divided by n (n > 0).
  void Divide(double n) {
    for (int h = 1; h <= Count; ++h) {
      S[static_cast<std::size_t>(h)] /= n;
      C[static_cast<std::size_t>(h)] /= n;
    }
  }
};

// The harmonics 1..h of a period of `period` (any unit) whose periods P / h
// are at least `shortest` (same unit), at most `wanted`; 0 when even the
// first is too short.
inline int HarmonicsAbove(int wanted, double period, double shortest) {
  int h = 0;
  while (h < wanted && h < kMaxHarmonics && period / (h + 1) >= shortest) ++h;
  return h;
}

}  // namespace pendrel
