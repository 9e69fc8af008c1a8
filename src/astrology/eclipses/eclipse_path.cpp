#include "astrology/eclipses/eclipse_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/cycles/lunations.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "astro_kernel/reduction/place_angles.h"
#include "foundation/chart/chart_values.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/main_window_controls.h"

namespace pendrel {

namespace {

constexpr double kRadianDegrees = 57.29577951308232;
// The Earth's and the Moon's radii, km, whose ratio scales the shadow.
constexpr double kEarthRadiusKm = 6.378;
constexpr double kMoonRadiusKm = 1.737;
constexpr double kShadowShare = 0.9;
constexpr std::size_t kTextMax = 255;
// The topocentric place of the Moon lies within its horizontal parallax of
// the geocentric one (a few per cent more in ecliptic co-ordinates): a
// step is passed over only well beyond that.
constexpr double kReachParallaxShare = 1.5;
constexpr double kReachMargin = 0.05;  // degrees

int RoundHalfEven(double x) {
  return static_cast<int>(std::nearbyint(x));
}

// The search for the least separation: the downhill simplex of Nelder and
// Mead (Nelder & Mead, The Computer Journal 7, 1965) over latitude,
// longitude and step position, with its usual coefficients.
using Point3 = std::array<double, 3>;
constexpr int kSimplexRounds = 400;
constexpr double kSimplexSettled = 1e-7;  // degrees of separation

template <typename F>
double SimplexMinimum(const F& f, const Point3& start, const Point3& scale) {
  std::array<Point3, 4> p;
  std::array<double, 4> v;
  for (std::size_t i = 0; i < 4; ++i) {
    p[i] = start;
    if (i > 0) p[i][i - 1] += scale[i - 1];
    v[i] = f(p[i]);
  }
  const auto along = [](const Point3& from, const Point3& to, double t) {
    Point3 r;
    for (std::size_t d = 0; d < 3; ++d) r[d] = from[d] + t * (to[d] - from[d]);
    return r;
  };
  for (int round = 0; round < kSimplexRounds; ++round) {
    std::array<std::size_t, 4> order{0, 1, 2, 3};
    std::sort(order.begin(), order.end(),
              [&v](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    const std::size_t best = order[0], worst = order[3], second = order[2];
    if (v[worst] - v[best] < kSimplexSettled) break;
    Point3 centre{};
    for (std::size_t i : {order[0], order[1], order[2]})
      for (std::size_t d = 0; d < 3; ++d) centre[d] += p[i][d] / 3;
    const Point3 reflected = along(p[worst], centre, 2);
    const double vr = f(reflected);
    if (vr < v[best]) {
      const Point3 expanded = along(p[worst], centre, 3);
      const double ve = f(expanded);
      p[worst] = ve < vr ? expanded : reflected;
      v[worst] = std::min(ve, vr);
    } else if (vr < v[second]) {
      p[worst] = reflected;
      v[worst] = vr;
    } else {
      const Point3 contracted = along(p[worst], centre, vr < v[worst] ? 1.5 : 0.5);
      const double vc = f(contracted);
      if (vc < std::min(vr, v[worst])) {
        p[worst] = contracted;
        v[worst] = vc;
      } else {
        for (std::size_t i : {order[1], order[2], order[3]}) {
          p[i] = along(p[best], p[i], 0.5);
          v[i] = f(p[i]);
        }
      }
    }
  }
  return *std::min_element(v.begin(), v.end());
}

std::uint8_t ToCell(int v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

TEclipseGridSize QualityGrid(int quality) {
  switch (quality) {
    case 0:
      return {10, 5.0};
    case 2:
      return {17, 2.0};
    case 3:
      return {21, 1.5};
    default:
      return {12, 3.0};
  }
}

double SunAngularRadius(double distance_au) {
  return kSunRadiusKmDegrees / (kKilometresPerAu * distance_au);
}

double MoonAngularRadius(double distance_au) {
  return kMoonRadiusKmDegrees / (kKilometresPerAu * distance_au);
}

double ShadowRadius(double moon_radius) {
  return kShadowShare * kEarthRadiusKm * moon_radius / kMoonRadiusKm;
}

int SolarCellValue(double rs, double rm, double d) {
  if (!(rs + rm > d)) return 0;
  const double s = std::sqrt(std::fabs(rs * rs - d * d / 4));
  const double a = ArcTanFull(s, d / 2);
  const double f = 2 * (rs * rs * a - s * d / 2) / (std::numbers::pi * rs * rs);
  // Beyond twice the Sun's radius (a Moon larger than the Sun) the lens
  // formula runs below 0: nothing of the Sun is covered there.
  return std::max(0, RoundHalfEven(f * kEclipseFullCover));
}

std::string SolarEclipseType(double least_separation, double rs, double rm) {
  if (!(least_separation < std::fabs(rm - rs))) return "Partial";
  if (std::max(rs, rm) / std::min(rs, rm) < kHybridBelowRatio) return "Hybrid";
  return rs < rm ? "Total" : "Annual";
}

TParallaxOff::TParallaxOff() : saved_(Calculation().ParalaksDetect) {
  Calculation().ParalaksDetect = 0;
}

TParallaxOff::~TParallaxOff() {
  Calculation().ParalaksDetect = saved_;
}

TEclipsePath::TEclipsePath(int half_steps, int kind, int body, double cell_degrees, double moment) {
  EventMoment = moment;
  TemplateChart.Moment = moment;
  // Bodies beyond Vesta have no latitude or distance in a chart.
  Body = static_cast<std::uint8_t>(std::clamp(body, 0, kChartBodyCount - 1));
  Kind = static_cast<std::uint8_t>(kind);
  HalfSteps = std::clamp(half_steps, 1, kEclipseMaxHalfSteps);
  LonCells = std::max(2, RoundHalfEven(360 / cell_degrees));
  LatCells = std::max(2, RoundHalfEven(180 / cell_degrees));
}

double TEclipsePath::CellLongitude(int k) const {
  return LinearInterpolate(-180, 180, 0, LonCells - 1, k);
}

double TEclipsePath::CellLatitude(int j) const {
  return LinearInterpolate(-90, 90, 0, LatCells - 1, j);
}

const TChartRec* TEclipsePath::StepChart(int i) const {
  if (i < -HalfSteps || i > HalfSteps) return nullptr;
  return StepCharts[static_cast<std::size_t>(i + kEclipseMaxHalfSteps)].get();
}

void TEclipsePath::Compute(const TEclipseComputeHooks& hooks) {
  MinSeparation = kNoSeparation;
  LeastSeparation = kNoSeparation;
  closest_k_ = -1;
  const TParallaxOff geocentric;
  if (hooks.ShowProgress) hooks.ShowProgress(true);
  const auto column = std::vector<std::uint8_t>(static_cast<std::size_t>(LatCells + 1), 0);
  MaxGrid.assign(static_cast<std::size_t>(LonCells + 1), column);
  CentralGrid.assign(static_cast<std::size_t>(LonCells + 1), column);
  const double h = kEclipseHalfSpanHours * (1.0 / 36525) / 24;
  SetFlagsFromSets(TemplateChart, ObjectSet{kObjSun, kObjMoon, Body}, ObjectSet{});
  StopRequested = false;
  bool computed = true;
  for (int i = -HalfSteps; i <= HalfSteps; ++i) {
    auto chart = std::make_unique<TChartRec>(TemplateChart);
    chart->Moment = EventMoment + LinearInterpolate(-h, h, -HalfSteps, HalfSteps, i);
    // Refused only when started from inside another chart computation; the
    // grids then stay empty rather than be filled from missing positions.
    computed = ComputeChart(*chart, 1) != 0 && computed;
    StepCharts[static_cast<std::size_t>(i + kEclipseMaxHalfSteps)] = std::move(chart);
  }
  TemplateChart = *StepCharts[kEclipseMaxHalfSteps];
  const double rs = SunAngularRadius(TemplateChart.GeoDistance[kObjSun]);
  const double rm = MoonAngularRadius(TemplateChart.GeoDistance[kObjMoon]);
  MaxCoverage = 0;
  StopRequested = false;
  const int total = (2 * HalfSteps + 1) * LonCells;
  int done = 0;
  bool any_visible = false;
  const bool solar = Body == kObjSun && Kind == 0;
  // What a cell must come within to count: the sum of the discs, the
  // shadow, or the Moon's disc.
  const double reach = solar ? rs + rm : Body == kObjSun && Kind == 1 ? ShadowRadius(rm) : rm;
  for (int i = -HalfSteps; computed && i <= HalfSteps && !StopRequested; ++i) {
    const TChartRec& chart = *StepCharts[static_cast<std::size_t>(i + kEclipseMaxHalfSteps)];
    // Seen from any place the Moon stands at most about its horizontal
    // parallax from where the Earth's centre sees it: at a step where that
    // is too little to bring it within reach no cell would change, and the
    // cells are passed over (the columns are still counted and served).
    // Half the globe sees the Sun at any step.
    const bool in_reach = StepInReach(chart, reach);
    if (!in_reach) any_visible = true;
    for (int k = 0; k < LonCells && !StopRequested; ++k) {
      if (hooks.Progress) hooks.Progress(RoundHalfEven(done * 100.0 / total));
      ++done;
      if (hooks.Serve) {
        hooks.Serve();
      } else {
        ProcessPendingMessages();
      }
      if (StopRequested) break;
      for (int j = 0; in_reach && j < LatCells && !StopRequested; ++j) {
        any_visible = ComputeCell(chart, i, k, j, rs, rm) || any_visible;
      }
    }
  }
  if (solar && any_visible) {
    // The type follows the shadow's axis, not the cover: a deep partial
    // eclipse covers more than 95 per cent of the Sun where no place sees
    // one disc inside the other.
    LeastSeparation = MinSeparation;
    if (!StopRequested && closest_k_ >= 0 && MaxCoverage >= kCentralPossibleFromPercent &&
        !(LeastSeparation < std::fabs(rm - rs)))
      LeastSeparation = std::min(LeastSeparation, SearchLeastSeparation());
    TypeText = SolarEclipseType(LeastSeparation, rs, rm);
  }
  if (hooks.ShowProgress) hooks.ShowProgress(false);
}

double TEclipsePath::SeparationAt(double lat, double lon, double u) const {
  u = std::clamp(u, static_cast<double>(-HalfSteps), static_cast<double>(HalfSteps));
  const int i0 = std::min(static_cast<int>(std::floor(u)), HalfSteps - 1);
  const double f = u - i0;
  const TChartRec& a = *StepChart(i0);
  const TChartRec& b = *StepChart(i0 + 1);
  const auto angle = [f](double x, double y) { return x + f * ArcDifference(x, y); };
  const auto plain = [f](double x, double y) { return x + f * (y - x); };
  double moon_longitude = angle(a.GeoLongitude[kObjMoon], b.GeoLongitude[kObjMoon]);
  double moon_latitude = plain(a.GeoLatitude[kObjMoon], b.GeoLatitude[kObjMoon]);
  TopocentricCorrection(moon_longitude, moon_latitude, std::clamp(lat, -90.0, 90.0), lon,
                        plain(a.Moment, b.Moment),
                        plain(a.GeoDistance[kObjMoon], b.GeoDistance[kObjMoon]));
  return Separation(moon_longitude, moon_latitude,
                    angle(a.GeoLongitude[Body], b.GeoLongitude[Body]),
                    plain(a.GeoLatitude[Body], b.GeoLatitude[Body]));
}

double TEclipsePath::SearchLeastSeparation() const {
  // Where the separation is least the Sun stands above the horizon unless
  // the shadow's axis misses the Earth; then the least lies on the Earth's
  // rim as the Moon sees it, with the Sun on the horizon, where the cells'
  // horizon test would only cut the search short of it.
  const auto at = [this](const Point3& x) { return SeparationAt(x[0], x[1], x[2]); };
  const double cell = 180.0 / (LatCells - 1);
  return SimplexMinimum(at,
                        {CellLatitude(closest_j_), CellLongitude(closest_k_), 1.0 * closest_step_},
                        {cell / 2, cell / 2, 0.5});
}

double TEclipsePath::Separation(double moon_longitude, double moon_latitude, double body_longitude,
                                double body_latitude) const {
  const double c = Kind == 0 ? CosDeg(std::fabs(moon_longitude - body_longitude)) *
                                   CosDeg(std::fabs(moon_latitude - body_latitude))
                             : CosDeg(std::fabs(moon_longitude - body_longitude - 180)) *
                                   CosDeg(std::fabs(moon_latitude + body_latitude));
  return std::fabs(ArcTanFull(std::sqrt(std::max(0.0, 1 - c * c)), std::fabs(c))) * kRadianDegrees;
}

bool TEclipsePath::StepInReach(const TChartRec& chart, double reach) const {
  const double geocentric = Separation(chart.GeoLongitude[kObjMoon], chart.GeoLatitude[kObjMoon],
                                       chart.GeoLongitude[Body], chart.GeoLatitude[Body]);
  const double parallax = kParallaxAtOneAu / chart.GeoDistance[kObjMoon];
  return !(geocentric >= reach + kReachParallaxShare * parallax + kReachMargin);
}

bool TEclipsePath::ComputeCell(const TChartRec& chart, int step, int k, int j, double rs,
                               double rm) {
  const double lat = CellLatitude(j);
  const double lon = CellLongitude(k);
  const double body_longitude = chart.GeoLongitude[Body];
  const double body_latitude = chart.GeoLatitude[Body];
  // A lunar eclipse is seen where the Moon is up; anything else where the
  // target is.
  const double seen = Kind == 1 ? chart.GeoLongitude[kObjMoon] : body_longitude;
  const double asc = AscendantOfPlace(false, lon, lat, chart.Moment);
  if (StopRequested) return false;
  if (ArcDifference(asc, seen) > 0) return false;
  double moon_longitude = chart.GeoLongitude[kObjMoon];
  double moon_latitude = chart.GeoLatitude[kObjMoon];
  // The Earth's shadow lies at the Moon's distance and is shifted by the
  // same parallax as the Moon: how deep the Moon stands in it is the same
  // from every place that sees it, the geocentric depth. Only a disc in
  // front of a far target is seen shifted.
  if (!(Body == kObjSun && Kind == 1)) {
    TopocentricCorrection(moon_longitude, moon_latitude, lat, lon, chart.Moment,
                          chart.GeoDistance[kObjMoon]);
  }
  const double d = Separation(moon_longitude, moon_latitude, body_longitude, body_latitude);
  std::uint8_t& max_cell = MaxGrid[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
  std::uint8_t& central_cell =
      CentralGrid[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
  if (Body == kObjSun && Kind == 0) {
    if (rs + rm > d) {
      if (d < MinSeparation) {
        MinSeparation = d;
        closest_step_ = step;
        closest_k_ = k;
        closest_j_ = j;
      }
      const std::uint8_t v = ToCell(SolarCellValue(rs, rm, d));
      max_cell = std::max(max_cell, v);
      MaxCoverage = std::max(MaxCoverage, RoundHalfEven(max_cell * 100.0 / kEclipseFullCover));
      if (step == 0) central_cell = v;
    }
  } else if (Body == kObjSun && Kind == 1) {
    const double r = ShadowRadius(rm);
    if (d < r) {
      // The map shows the deepest the Moon stood in the shadow over the
      // steps and, beside it, the depth at the event itself, as for a
      // solar eclipse; the last step inside the shadow lies near its edge.
      const std::uint8_t v = ToCell(RoundHalfEven((r - d) * 100 / r));
      max_cell = std::max(max_cell, v);
      if (step == 0) central_cell = v;
      MinSeparation = std::min(d, MinSeparation);
      MaxCoverage = std::max<std::int32_t>(max_cell, MaxCoverage);
    }
  } else if (d < rm) {
    MinSeparation = std::min(d, MinSeparation);
    const std::uint8_t v = ToCell(RoundHalfEven((rm - d) * kEclipseFullCover / rm));
    max_cell = std::max(v, max_cell);
    MaxCoverage = std::max(MaxCoverage, RoundHalfEven(max_cell * 100.0 / kEclipseFullCover));
    if (step == 0) central_cell = v;
  }
  return true;
}

std::string TEclipsePath::Description() const {
  std::string text;
  if (Body == kObjSun) {
    text = (Kind == 0 ? "Solar Eclipse " : "Lunar Eclipse ") + std::to_string(MaxCoverage) + "%  ";
  } else {
    text = "Moon covers " + ObjectNames()[Body];
  }
  if (!TypeText.empty()) text += "[" + TypeText + "]";
  if (text.size() > kTextMax) text.resize(kTextMax);
  return text;
}

}  // namespace pendrel
