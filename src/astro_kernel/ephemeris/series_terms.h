#pragma once
// The term machinery shared by the analytical series of the Sun, the Moon and
// the planets (O. Montenbruck, T. Pfleger, Astronomy on the Personal Computer,
// Springer): arguments in revolutions, the multiples cos kM, sin kM built once
// per call by the addition theorem, and one routine that adds a tabulated term.
// A term costs two multiplications and one addition per coordinate and no
// trigonometric call; nothing here allocates or keeps state between calls.

#include <array>
#include <cmath>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>

// A series is a long run of multiplications and additions. GCC builds each
// a second time for processors with AVX2, whose three-operand instructions
// spare the register copies, with the term routines inlined into it (a
// routine of the default build would not be), and the loader picks the
// build the processor runs. Neither build fuses a multiplication with an
// addition (no FMA), so both give the same results, bit for bit. Clang
// (the fuzzing builds) takes the one plain build.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PENDREL_SERIES_BUILDS __attribute__((target_clones("avx2", "default"), flatten))
#else
#define PENDREL_SERIES_BUILDS
#endif

namespace pendrel {

// Result of a series: ecliptic coordinates referred to the mean ecliptic and
// mean equinox of date. L and B in degrees (0 <= L < 360); R in astronomical
// units, except the Moon's, which is in Earth radii.
struct EclipticPosition {
  double L = 0.0;
  double B = 0.0;
  double R = 0.0;
};

namespace series {

// 2*pi as the published series use it: their arguments are fitted with it.
inline constexpr double kTwoPi = 6.283185307;

// x - trunc(x), plus 1 when that is negative: a result in [0, 1). A tiny
// negative fraction (-1e-17) plus 1 rounds to 1.0; that is the full turn, 0.
inline double SeriesFrac(double x) {
  double f = x - std::trunc(x);
  if (f < 0.0) {
    f += 1.0;
    if (f >= 1.0) f = 0.0;
  }
  return f;
}

struct CosSin {
  double c = 1.0;
  double s = 0.0;
};

// Cosine and sine of the sum of two angles from theirs (addition theorem).
inline CosSin AddAngles(double c1, double s1, double c2, double s2) {
  return {c1 * c2 - s1 * s2, s1 * c2 + c1 * s2};
}

// One tabulated term: argument i1*M (own anomaly) + i*Mp (perturber's);
// it != 0 makes the row the previous row's U, V times T (it = 2 after it = 1
// gives the T^2 term). Coefficients in the series' units: longitude and
// latitude in arc seconds, distance in the member's unit of AU.
struct SeriesTerm {
  int i1;
  int i;
  int it;
  double dlc, dls, drc, drs, dbc, dbs;
};

// A term without the T flag (the Pluto series has only periodic rows).
struct PeriodicTerm {
  int i1;
  int i;
  double dlc, dls, drc, drs, dbc, dbs;
};

// Lowest and highest multiple that a group of rows uses in one field (I1 or
// I), both ranges holding 0: the depth to which that group's table is built
// (no entry beyond it is written).
struct IndexRange {
  int lo = 0;
  int hi = 0;
};
template <typename Row, std::size_t N>
constexpr IndexRange RangeOf(std::span<const Row, N> rows, int Row::*field) {
  IndexRange r;
  for (const Row& row : rows) {
    r.lo = row.*field < r.lo ? row.*field : r.lo;
    r.hi = row.*field > r.hi ? row.*field : r.hi;
  }
  return r;
}

template <typename Row, std::size_t N>
constexpr bool PerturberIndicesWithin(std::span<const Row, N> rows, int lo, int hi) {
  for (const Row& r : rows) {
    if (r.i < lo || r.i > hi) return false;
  }
  return true;
}

// cos(k*M), sin(k*M) for k in [Lo, Hi], on the stack of the caller.
template <int Lo, int Hi>
class AngleMultiples {
 public:
  static_assert(Lo <= 0 && Hi >= 0, "the range holds index 0");
  static constexpr int kLow = Lo;
  static constexpr int kHigh = Hi;

  double c(int k) const { return c_[static_cast<std::size_t>(k - Lo)]; }
  double s(int k) const { return s_[static_cast<std::size_t>(k - Lo)]; }
  void Set(int k, CosSin v) {
    c_[static_cast<std::size_t>(k - Lo)] = v.c;
    s_[static_cast<std::size_t>(k - Lo)] = v.s;
  }

  // Own table of a series: k = 0..Hi by the addition theorem, and the
  // negative indices of the range as cos(-kM) = cos kM, sin(-kM) = -sin kM.
  void BuildOwn(double m) {
    static_assert(Hi >= -Lo, "negative own multiples mirror positive ones");
    Set(0, {1.0, 0.0});
    if constexpr (Hi >= 1) Set(1, {std::cos(m), std::sin(m)});
    for (int k = 2; k <= Hi; ++k) Set(k, AddAngles(c(k - 1), s(k - 1), c(1), s(1)));
    for (int k = 1; k <= -Lo; ++k) Set(-k, {c(k), -s(k)});
  }

  // Perturber table of one group over exactly [lo, hi], lo and hi being the
  // multiples that the group's rows use (Lo <= lo <= 0 <= hi <= Hi).
  void BuildPerturber(double mp, int lo, int hi) {
    Set(0, {1.0, 0.0});
    const double cm = std::cos(mp);
    const double sm = std::sin(mp);
    if (lo <= -1) Set(-1, {cm, -sm});
    for (int k = -2; k >= lo; --k) Set(k, AddAngles(c(k + 1), s(k + 1), cm, -sm));
    if (hi >= 1) Set(1, {cm, sm});
    for (int k = 2; k <= hi; ++k) Set(k, AddAngles(c(k - 1), s(k - 1), cm, sm));
  }

 private:
  std::array<double, Hi - Lo + 1> c_{};
  std::array<double, Hi - Lo + 1> s_{};
};

// Accumulators of one series evaluation: DL (arc seconds), DR (the member's
// distance unit), DB (arc seconds), and the U, V that one term leaves for the
// next (T-multiplied rows reuse them).
struct SeriesSums {
  explicit SeriesSums(double t) : T(t) {}

  // Row I of a table, known when the program is built: its multiples and its
  // T flag are constants, so the row is straight code.
  template <const auto& Rows, std::size_t I, typename Own, typename Perturber>
  void AddPerturbationTerm(const Own& own, const Perturber& p) {
    constexpr const SeriesTerm& Row = Rows[I];
    if constexpr (Row.it == 0) {
      const CosSin uv = RowAngle<Row.i1, Row.i>(own, p);
      U = uv.c;
      V = uv.s;
    } else {
      U *= T;
      V *= T;
    }
    DL += Row.dlc * U + Row.dls * V;
    DR += Row.drc * U + Row.drs * V;
    DB += Row.dbc * U + Row.dbs * V;
  }

  // Periodic row: U, V local to the row (the Pluto series).
  template <const auto& Rows, std::size_t I, typename Own, typename Perturber>
  void AddPlutoTerm(const Own& own, const Perturber& p) {
    constexpr const PeriodicTerm& Row = Rows[I];
    const CosSin uv = RowAngle<Row.i1, Row.i>(own, p);
    DL += Row.dlc * uv.c + Row.dls * uv.s;
    DR += Row.drc * uv.c + Row.drs * uv.s;
    DB += Row.dbc * uv.c + Row.dbs * uv.s;
  }

  // Cosine and sine of I1 M + I Mp from the tables. A zero multiple is the
  // pair (1, 0); the addition theorem with it gives the other pair back (but
  // for the sign of a zero, which no sum sees), so it is left out.
  template <int I1, int I, typename Own, typename Perturber>
  static CosSin RowAngle(const Own& own, const Perturber& p) {
    if constexpr (I1 == 0) {
      return {p.c(I), p.s(I)};
    } else if constexpr (I == 0) {
      return {own.c(I1), own.s(I1)};
    } else {
      return AddAngles(own.c(I1), own.s(I1), p.c(I), p.s(I));
    }
  }

  // Adds a hand-coded term given by the cosine X and sine Y of its argument.
  void AddCosSin(CosSin xy, double lc, double ls, double rc, double rs, double bc, double bs) {
    DL += lc * xy.c + ls * xy.s;
    DR += rc * xy.c + rs * xy.s;
    DB += bc * xy.c + bs * xy.s;
  }

  // The rows of a group in their published order.
  template <const auto& Rows, typename Own, typename Perturber>
  void AddGroup(const Own& own, const Perturber& p) {
    AddRows<Rows>(own, p, std::make_index_sequence<std::size(Rows)>());
  }

  double T;
  double DL = 0.0;
  double DR = 0.0;
  double DB = 0.0;
  double U = 0.0;
  double V = 0.0;

 private:
  template <const auto& Rows, typename Own, typename Perturber, std::size_t... I>
  void AddRows(const Own& own, const Perturber& p, std::index_sequence<I...>) {
    using Row = std::remove_cvref_t<decltype(Rows[0])>;
    if constexpr (std::is_same_v<Row, SeriesTerm>) {
      (AddPerturbationTerm<Rows, I>(own, p), ...);
    } else {
      (AddPlutoTerm<Rows, I>(own, p), ...);
    }
  }
};

// Builds the group's perturber table exactly to the depth its rows use (no
// entry beyond it is written) and applies the rows. The compile-time checks
// prove that every row's multiples lie inside both tables.
template <const auto& Rows, typename Own, typename Perturber>
void ApplyPerturberGroup(SeriesSums& sums, const Own& own, Perturber& table, double mp) {
  using Row = std::remove_cvref_t<decltype(Rows[0])>;
  constexpr std::span kRows(Rows);
  constexpr IndexRange kPerturber = RangeOf(kRows, &Row::i);
  constexpr IndexRange kOwn = RangeOf(kRows, &Row::i1);
  static_assert(kPerturber.lo >= Perturber::kLow && kPerturber.hi <= Perturber::kHigh,
                "perturber table too small");
  static_assert(kOwn.lo >= Own::kLow && kOwn.hi <= Own::kHigh, "own table too small");
  table.BuildPerturber(mp, kPerturber.lo, kPerturber.hi);
  sums.AddGroup<Rows>(own, table);
}

// Closing longitude of every planetary series and of the Sun:
// 360 * frac(L0 + M/2pi + (P*T + DL)/1296000), degrees in [0, 360).
inline double SeriesLongitude(double l0, double m, double pt, double dl) {
  return 360.0 * SeriesFrac(l0 + m / kTwoPi + (pt + dl) / 1296000.0);
}

// Mean anomaly 2pi * frac(a + b*T), radians.
inline double MeanAnomaly(double a, double b, double t) {
  return kTwoPi * SeriesFrac(a + b * t);
}

}  // namespace series
}  // namespace pendrel
