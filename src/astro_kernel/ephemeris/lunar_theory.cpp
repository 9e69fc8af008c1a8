#include "astro_kernel/ephemeris/lunar_theory.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "astro_kernel/ephemeris/lunar_terms.h"
#include "astro_kernel/reduction/geocentric_reduction.h"

namespace pendrel {
namespace {

using series::AddAngles;
using series::CosSin;
using series::SeriesFrac;

constexpr double kTwoPi = 6.283185308;  // as fitted with the lunar series
constexpr double kArc = 206264.81;      // arc seconds per radian

double SineOfRevolutions(double phi) {
  return std::sin(kTwoPi * SeriesFrac(phi));
}

// Scaled multiples FAC^|j| cos(j*arg), FAC^|j| sin(j*arg), j = -6..6, for the
// four arguments l, l', F, D (index 0..3), each built to its own depth.
class LunarMultiples {
 public:
  static constexpr int kMax = 6;
  void Build(int i, double arg, double fac, int max) {
    Set(i, 0, {1.0, 0.0});
    Set(i, 1, {fac * std::cos(arg), fac * std::sin(arg)});
    for (int j = 2; j <= max; ++j) Set(i, j, AddAngles(c(i, j - 1), s(i, j - 1), c(i, 1), s(i, 1)));
    for (int j = 1; j <= max; ++j) Set(i, -j, {c(i, j), -s(i, j)});
  }
  double c(int i, int j) const { return co_[i][j + kMax]; }
  double s(int i, int j) const { return si_[i][j + kMax]; }

  // Cosine and sine of P*l + Q*l' + R*F + S*D (each multiple scaled). The
  // multiples are the row's, known when the program is built: each row is
  // straight code, its zero multiples left out as the published routine
  // leaves them out, with its products in the same order. That routine
  // starts from the pair (1, 0), and the addition theorem with it gives the
  // first multiple's pair back (but for the sign of a zero, which no sum
  // sees), so the row starts from that pair.
  template <int P, int Q, int R, int S>
  CosSin LunarTermProduct() const {
    constexpr int k[4] = {P, Q, R, S};
    constexpr int first = P != 0 ? 0 : Q != 0 ? 1 : R != 0 ? 2 : 3;
    CosSin xy{c(first, k[first]), s(first, k[first])};
    if constexpr (first < 1 && Q != 0) xy = AddAngles(xy.c, xy.s, c(1, Q), s(1, Q));
    if constexpr (first < 2 && R != 0) xy = AddAngles(xy.c, xy.s, c(2, R), s(2, R));
    if constexpr (first < 3 && S != 0) xy = AddAngles(xy.c, xy.s, c(3, S), s(3, S));
    return xy;
  }

 private:
  void Set(int i, int j, CosSin v) {
    co_[i][j + kMax] = v.c;
    si_[i][j + kMax] = v.s;
  }
  double co_[4][2 * kMax + 1] = {};
  double si_[4][2 * kMax + 1] = {};
};

// Depth of each argument's table: the multiples the published rows use.
constexpr int kMaxL = 4, kMaxLs = 3, kMaxF = 4, kMaxD = 6;

template <typename Row, std::size_t N>
constexpr bool RowsFitTables(const Row (&rows)[N]) {
  for (const Row& r : rows) {
    if (r.p < -kMaxL || r.p > kMaxL || r.q < -kMaxLs || r.q > kMaxLs || r.r < -kMaxF ||
        r.r > kMaxF || r.s < -kMaxD || r.s > kMaxD)
      return false;
  }
  return true;
}
static_assert(RowsFitTables(series::kLunarSolarTerms1) &&
              RowsFitTables(series::kLunarSolarTerms2) &&
              RowsFitTables(series::kLunarSolarTerms3) &&
              RowsFitTables(series::kLunarLatitudeTerms));

struct LunarSums {
  double dlam = 0.0;      // longitude, arc seconds
  double ds = 0.0;        // latitude argument, arc seconds
  double gam1c = 0.0;     // latitude amplitude, arc seconds
  double sinpi = 3422.7;  // horizontal parallax, arc seconds
  double n = 0.0;         // latitude series, arc seconds

  // Row I of a table.
  template <const auto& Rows, std::size_t I>
  void AddSolarPerturbation(const LunarMultiples& m) {
    constexpr const series::LunarSolarTerm& Row = Rows[I];
    const CosSin xy = m.LunarTermProduct<Row.p, Row.q, Row.r, Row.s>();
    dlam += Row.coeff_l * xy.s;
    ds += Row.coeff_s * xy.s;
    gam1c += Row.coeff_g * xy.c;
    sinpi += Row.coeff_p * xy.c;
  }
  template <const auto& Rows, std::size_t I>
  void AddLatitudeTerm(const LunarMultiples& m) {
    constexpr const series::LunarLatitudeTerm& Row = Rows[I];
    n += Row.coeff_n * m.LunarTermProduct<Row.p, Row.q, Row.r, Row.s>().s;
  }

  // The rows of a table in their published order.
  template <const auto& Rows, std::size_t... I>
  void AddSolarRows(const LunarMultiples& m, std::index_sequence<I...>) {
    (AddSolarPerturbation<Rows, I>(m), ...);
  }
  template <const auto& Rows>
  void AddSolarRows(const LunarMultiples& m) {
    AddSolarRows<Rows>(m, std::make_index_sequence<std::size(Rows)>());
  }
  template <const auto& Rows, std::size_t... I>
  void AddLatitudeRows(const LunarMultiples& m, std::index_sequence<I...>) {
    (AddLatitudeTerm<Rows, I>(m), ...);
  }
};

// Long-period corrections of the fundamental arguments (arc seconds) and of
// the latitude amplitude (dimensionless).
struct LongPeriodic {
  double dl0, dl, dls, df, dd, dgam;
};

LongPeriodic LunarLongPeriodic(double T) {
  const double s1 = SineOfRevolutions(0.19833 + 0.05611 * T);
  const double s2 = SineOfRevolutions(0.27869 + 0.04508 * T);
  const double s3 = SineOfRevolutions(0.16827 - 0.36903 * T);
  const double s4 = SineOfRevolutions(0.34734 - 5.37261 * T);
  const double s5 = SineOfRevolutions(0.10498 - 5.37899 * T);
  const double s6 = SineOfRevolutions(0.42681 - 0.41855 * T);
  const double s7 = SineOfRevolutions(0.14943 - 5.37511 * T);
  LongPeriodic c;
  c.dl0 = 0.84 * s1 + 0.31 * s2 + 14.27 * s3 + 7.26 * s4 + 0.28 * s5 + 0.24 * s6;
  c.dl = 2.94 * s1 + 0.31 * s2 + 14.27 * s3 + 9.34 * s4 + 1.12 * s5 + 0.83 * s6;
  c.dls = -6.40 * s1 - 1.89 * s6;
  c.df = 0.21 * s1 + 0.31 * s2 + 14.27 * s3 - 88.70 * s4 - 15.30 * s5 + 0.24 * s6 - 1.86 * s7;
  c.dd = c.dl0 - c.dls;
  c.dgam = -3332e-9 * SineOfRevolutions(0.59734 - 5.37261 * T) -
           539e-9 * SineOfRevolutions(0.35498 - 5.37899 * T) -
           64e-9 * SineOfRevolutions(0.39943 - 5.37511 * T);
  return c;
}

// Planetary perturbations of the longitude, arc seconds.
double LunarPlanetaryTerms(double T) {
  return 0.82 * SineOfRevolutions(0.7736 - 62.5512 * T) +
         0.31 * SineOfRevolutions(0.0466 - 125.1025 * T) +
         0.35 * SineOfRevolutions(0.5785 - 25.1042 * T) +
         0.66 * SineOfRevolutions(0.4591 + 1335.8075 * T) +
         0.64 * SineOfRevolutions(0.3130 - 91.5680 * T) +
         1.14 * SineOfRevolutions(0.1480 + 1331.2898 * T) +
         0.21 * SineOfRevolutions(0.5918 + 1056.5859 * T) +
         0.44 * SineOfRevolutions(0.5784 + 1322.8595 * T) +
         0.24 * SineOfRevolutions(0.2275 - 5.7374 * T) +
         0.28 * SineOfRevolutions(0.2965 + 2.6929 * T) +
         0.33 * SineOfRevolutions(0.3132 + 6.3368 * T);
}

}  // namespace

PENDREL_SERIES_BUILDS EclipticPosition LunarCoordinates(double T) {
  const double t2 = T * T;
  const LongPeriodic c = LunarLongPeriodic(T);

  // Fundamental arguments, radians.
  const double l0 =
      kTwoPi * SeriesFrac(0.60643382 + 1336.85522467 * T - 0.00000313 * t2) + c.dl0 / kArc;
  const double l =
      kTwoPi * SeriesFrac(0.37489701 + 1325.55240982 * T + 0.00002565 * t2) + c.dl / kArc;
  const double ls =
      kTwoPi * SeriesFrac(0.99312619 + 99.99735956 * T - 0.00000044 * t2) + c.dls / kArc;
  const double f =
      kTwoPi * SeriesFrac(0.25909118 + 1342.22782980 * T - 0.00000892 * t2) + c.df / kArc;
  const double d =
      kTwoPi * SeriesFrac(0.82736186 + 1236.85308708 * T - 0.00000397 * t2) + c.dd / kArc;

  const double fac_f = 1.000002708 + 139.978 * c.dgam;
  LunarMultiples m;
  m.Build(0, l, 1.000002208, kMaxL);
  m.Build(1, ls, 0.997504612 - 0.002495388 * T, kMaxLs);
  m.Build(2, f, fac_f, kMaxF);
  m.Build(3, d, 1.0, kMaxD);

  LunarSums sums;
  sums.AddSolarRows<series::kLunarSolarTerms1>(m);
  sums.AddSolarRows<series::kLunarSolarTerms2>(m);
  sums.AddSolarRows<series::kLunarSolarTerms3>(m);
  sums.AddLatitudeRows<series::kLunarLatitudeTerms>(
      m, std::make_index_sequence<std::size(series::kLunarLatitudeTerms)>());
  sums.dlam += LunarPlanetaryTerms(T);

  EclipticPosition result;
  result.L = 360.0 * SeriesFrac((l0 + sums.dlam / kArc) / kTwoPi);
  const double s = f + sums.ds / kArc;
  result.B =
      (fac_f * (18519.7 + sums.gam1c) * std::sin(s) - 6.24 * std::sin(3 * s) + sums.n) / 3600.0;
  result.R = kArc / (sums.sinpi * 0.999953253);
  return result;
}

EquatorialPosition MoonEquatorial(const EquatorialFrame& frame, double T) {
  const EclipticPosition ecl = LunarCoordinates(T);
  const PolarCoordinates p =
      CartesianToPolar(TrueEquatorial(frame, PolarToCartesian(ecl.R, ecl.B, ecl.L)));
  return {p.phi, p.theta, p.R};
}

EquatorialPosition MoonEquatorial(double T) {
  return MoonEquatorial(EquatorialFrameAt(T), T);
}

}  // namespace pendrel
