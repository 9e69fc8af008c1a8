// The aspects of a technique chart: to the radix chart and among its own
// objects, in one coordinate kind and harmonic, and the value of one found
// aspect on demand.
#include <cmath>

#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/orb_settings.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

using Values = std::array<double, kChartObjectCount>;

// Absence has two forms here, the 1e10 marker and a non-finite result. Callers test before doing
// arithmetic, because an angle formed from the marker would be folded into 0..360 and look like a
// real position.
bool Present(double x) {
  return std::isfinite(x) && !IsMissing(x);
}

std::size_t Index(int object) {
  return static_cast<std::size_t>(object);
}

bool IsCusp(int object) {
  return object >= kObjCusp1 && object <= kObjCusp12;
}

double AngleOf(int aspect) {
  return AspectTable()[aspect].Angle;
}

// The signed distance from exactness of A to the aspect of B.
double Deviation(bool signed_kind, int aspect, double a, double b) {
  // The sign kinds know two relations: equal values (1) and opposite values. With 10.0 and -9.5
  // the second gives a + b = 0.5.
  if (signed_kind) return aspect == 1 ? a - b : a + b;
  return ArcValueByKind(aspect, a, b);
}

// 1 applying, -1 separating, 0 without a later value.
std::int8_t MotionOf(double d1, double d2) {
  // A change of sign means exactness is reached between the two moments, so it counts as applying:
  // 0.5 then -0.2 gives 1, while 0.5 then 0.8 gives -1. An aspect exact now (d1 = 0) counts as
  // separating.
  if (!Present(d2)) return 0;
  const double product = d1 * d2;
  return product < 0 || (product > 0 && std::fabs(d2) < std::fabs(d1)) ? 1 : -1;
}

std::uint8_t HouseAmong(const Values& cusps, double longitude) {
  return static_cast<std::uint8_t>(HouseOfLongitude(cusps, longitude));
}

// The values of the harmonic as the search compares them.
Values HarmonicOf(const TPositionsRec& positions, int kind, int harmonic) {
  Values v;
  HarmonicPositionsValues(positions, kind, harmonic, v);
  return v;
}

// The value tables are held by reference, so a Search must not outlive the FindAspects call that
// owns them.
struct Search {
  const TScan& scan;
  int kind;
  int harmonic;
  bool signed_kind;
  bool with_houses;
  double orb;
  const Values& R;  // radix
  const Values& V;  // technique
  const Values& W;  // technique, later

  // Sets what an element shares with others of its search. Aspect, Deviation and Motion are left
  // to the caller, which must set them before adding the element to the list.
  void Fill(TAspElement& e, int i, int j, double a, double b) const {
    e.Object1 = static_cast<std::uint8_t>(i);
    e.Object2 = static_cast<std::uint8_t>(j);
    e.Technique = scan.Handle();
    e.CoordKind = static_cast<std::int16_t>(kind);
    e.Harmonic = static_cast<std::int16_t>(harmonic);
    e.Position1 = static_cast<float>(a);
    e.Position2 = static_cast<float>(b);
    e.Orb = static_cast<float>(orb);
    // Houses and signs are read from longitudes, so elements of other coordinate kinds keep the
    // defaults of these fields.
    if (!with_houses || kind != 0) return;
    // House cusps stand in no house of their own chart.
    e.House1Radix = HouseAmong(R, a);
    e.House2Radix = IsCusp(j) ? 0 : HouseAmong(R, b);
    e.House1Technique = IsCusp(i) ? 0 : HouseAmong(V, a);
    e.House2Technique = HouseAmong(V, b);
    e.Sign1 = static_cast<std::uint8_t>(SignNumber(a));
    e.Sign2 = static_cast<std::uint8_t>(SignNumber(b));
  }
};

}  // namespace

bool AspectWithinOrb(double angle, double orb, double a, double b) {
  if (!Present(a) || !Present(b) || !std::isfinite(orb)) return false;
  if (angle < 500) {
    // The difference runs from 0 to 360, so an aspect can show as its angle or as 360 minus it.
    // For 120 degrees, a = 10 and b = 250 give d = 120, and the same places swapped give d = 240;
    // both are exact. The comparison is strict, so an orb of 0 matches nothing.
    const double d = FloatMod(360, a - b);
    return std::fmin(std::fabs(d - angle), std::fabs(d - 360 + angle)) < orb;
  }
  // Both antiscia are tested as a conjunction with the mirror place of A: 100 becomes 80 for the
  // antiscion and 260 for the contra-antiscion.
  if (angle == kAntiscionCode) return AspectWithinOrb(0, 1.0, FloatMod(360, 180 - a), b);
  if (angle == kContraAntiscionCode) return AspectWithinOrb(0, 1.0, FloatMod(360, -a), b);
  // Declinations carry a sign and do not wrap, so these two compare directly: 23 and -22.5 are
  // contraparallel within 0.5.
  if (angle == kParallelCode) return std::fabs(a - b) < orb;
  if (angle == kContraParallelCode) return std::fabs(a + b) < orb;
  return false;
}

void TScan::FindAspects(int coord_kind, int harmonic, bool clear_first, bool build,
                        bool with_houses) {
  if (clear_first) AspectList.Clear();
  // The kind is also the column of the orb table, so it must be checked before Orbs is read. A
  // kind out of range still empties the list if asked to, but adds and builds nothing.
  if (coord_kind < 0 || coord_kind >= kTechniqueOrbKinds) return;
  Values R, V, W;
  HarmonicChartValues(Radix, coord_kind, harmonic, R);
  V = HarmonicOf(Positions, coord_kind, harmonic);
  W = HarmonicOf(NextPositions, coord_kind, harmonic);
  const bool signed_kind = KindHasSign(coord_kind);
  // Row 0 holds the orbs of the plain chart (harmonic 1), row 1 those shared by the other
  // harmonics.
  const double orb = Orbs[harmonic == 1 ? 0 : 1][Index(coord_kind)];

  std::vector<int> tried;
  const int count = AspectsInUse();
  for (int a = 1; a <= count; ++a) {
    // Deviation defines no other aspects for kinds with a sign.
    if (signed_kind && a != 1 && a != 20) continue;
    // An aspect must be switched on both in the program's orb settings and in this technique's own
    // set.
    if (pendrel::Orbs().AspectsOn.Contains(a) && Aspects.Contains(a)) tried.push_back(a);
  }
  const Search search{*this, coord_kind, harmonic, signed_kind, with_houses, orb, R, V, W};
  auto wanted = [this](int i) { return Positions.Flags[Index(i)] == 1; };

  // Declinations, searched only for plain longitudes.
  const bool declinations = coord_kind == 0 && harmonic == 1;
  TPositionsRec radix_positions;
  CopyChartPositions(Radix, radix_positions);
  // Column 3 is declination. Its plain-chart orb applies here although the search itself runs in
  // kind 0.
  const double declination_orb = Orbs[0][3];
  auto declination_aspect = [&](int i, int j, double dj, bool pair) {
    const double di = Positions.Declination[Index(i)];
    for (int a : {kAspectParallel, kAspectContraParallel}) {
      // Only the technique's own set is asked here; the program-wide set that limits `tried` plays
      // no part.
      if (!Aspects.Contains(a) || !AspectWithinOrb(AngleOf(a), declination_orb, di, dj)) continue;
      TAspElement e;
      const Search plain{*this, 0, 1, false, with_houses, declination_orb, R, V, W};
      plain.Fill(e, i, j, V[Index(i)], pair ? V[Index(j)] : R[Index(j)]);
      // Fill was given the longitudes so that houses and signs come out right. The positions it
      // stored are now replaced by the declinations in which the aspect was found, so this must
      // follow Fill.
      e.Position1 = static_cast<float>(di);
      e.Position2 = static_cast<float>(dj);
      e.Aspect = static_cast<std::uint8_t>(a);
      const double d1 = ArcValueByKind(a, di, dj);
      const double later = NextPositions.Declination[Index(i)];
      // Without a later declination the missing marker makes MotionOf return 0.
      const double d2 = Present(later) ? ArcValueByKind(a, later, dj) : kMissing;
      e.Deviation = static_cast<float>(d1);
      e.Motion = MotionOf(d1, d2);
      if (pair)
        AspectList.AddTechniquePair(e);
      else
        AspectList.AddTechniqueRadix(e);
    }
  };

  if (Situations.Contains(1)) {
    for (int i = 0; i < kChartObjectCount; ++i) {
      if (!wanted(i) || !Present(V[Index(i)])) continue;
      // The inner loop covers the whole radix, including j equal to i, because a technique object
      // may aspect its own radix place. Sun to Moon and Moon to Sun are different aspects here.
      for (int j = 0; j < kChartObjectCount; ++j) {
        if (Radix.ObjectFlags[Index(j)] != 1 || !Present(R[Index(j)])) continue;
        // There is no stop at the first hit, so one pair can yield several elements when orbs
        // overlap.
        for (int a : tried) {
          if (!AspectWithinOrb(AngleOf(a), orb, V[Index(i)], R[Index(j)])) continue;
          TAspElement e;
          search.Fill(e, i, j, V[Index(i)], R[Index(j)]);
          e.Aspect = static_cast<std::uint8_t>(a);
          const double d1 = Deviation(signed_kind, a, V[Index(i)], R[Index(j)]);
          // The radix does not move, so the later deviation changes the technique's side alone.
          const double d2 =
              Present(W[Index(i)]) ? Deviation(signed_kind, a, W[Index(i)], R[Index(j)]) : kMissing;
          e.Deviation = static_cast<float>(d1);
          e.Motion = MotionOf(d1, d2);
          AspectList.AddTechniqueRadix(e);
        }
      }
    }
    // Declinations are kept for bodies alone, hence the shorter loops.
    if (declinations)
      for (int i = 0; i < kChartBodyCount; ++i) {
        if (!wanted(i) || !Present(Positions.Declination[Index(i)])) continue;
        for (int j = 0; j < kChartBodyCount; ++j) {
          const double dj = radix_positions.Declination[Index(j)];
          if (Radix.ObjectFlags[Index(j)] == 1 && Present(dj)) declination_aspect(i, j, dj, false);
        }
      }
  }

  if (Situations.Contains(2)) {
    for (int i = 0; i < kChartObjectCount - 1; ++i) {
      if (!wanted(i) || !Present(V[Index(i)])) continue;
      // Starting after i takes each pair once and keeps an object from being paired with itself.
      for (int j = i + 1; j < kChartObjectCount; ++j) {
        if (!wanted(j) || !Present(V[Index(j)])) continue;
        for (int a : tried) {
          if (!AspectWithinOrb(AngleOf(a), orb, V[Index(i)], V[Index(j)])) continue;
          TAspElement e;
          search.Fill(e, i, j, V[Index(i)], V[Index(j)]);
          e.Aspect = static_cast<std::uint8_t>(a);
          const double d1 = Deviation(signed_kind, a, V[Index(i)], V[Index(j)]);
          // Both objects of the technique move: the later positions of both.
          const double wj = Present(W[Index(j)]) ? W[Index(j)] : V[Index(j)];
          // If only j lacks a later place it is held at its present one; if i lacks it, no motion
          // is given.
          const double d2 =
              Present(W[Index(i)]) ? Deviation(signed_kind, a, W[Index(i)], wj) : kMissing;
          e.Deviation = static_cast<float>(d1);
          e.Motion = MotionOf(d1, d2);
          AspectList.AddTechniquePair(e);
        }
      }
    }
    if (declinations)
      for (int i = 0; i < kChartBodyCount - 1; ++i) {
        if (!wanted(i) || !Present(Positions.Declination[Index(i)])) continue;
        for (int j = i + 1; j < kChartBodyCount; ++j) {
          const double dj = Positions.Declination[Index(j)];
          if (wanted(j) && Present(dj)) declination_aspect(i, j, dj, true);
        }
      }
  }
  // The two switches let a caller gather several kinds or harmonics in one list: clear on the
  // first call, build on the last.
  if (build) AspectList.BuildAspectList(Calculation().AspectsOrder);
}

// Works from the charts passed in and not from the positions stored in the element, so the value
// follows a recalculated chart. The element supplies the objects, aspect, kind, harmonic and the
// orb it was found with.
double ElementValue(const TChartRec& radix, const TScan& technique, const TAspElement& e) {
  const int kind = e.CoordKind;
  const int aspect = e.Aspect;
  // These numbers index the aspect table and the value arrays below, so they are checked first.
  if (aspect < 1 || aspect > kAspectTableSize || e.Object1 >= kChartObjectCount ||
      e.Object2 >= kChartObjectCount)
    return kMissing;
  const bool signed_kind = KindHasSign(kind);
  Values chart_values, technique_values;
  HarmonicChartValues(radix, kind, e.Harmonic, chart_values);
  HarmonicPositionsValues(technique.Positions, kind, e.Harmonic, technique_values);
  TPositionsRec radix_positions;
  CopyChartPositions(radix, radix_positions);
  auto declination = [&](bool of_technique, int object) {
    if (object >= kChartBodyCount) return kMissing;
    return of_technique ? technique.Positions.Declination[Index(object)]
                        : radix_positions.Declination[Index(object)];
  };
  bool first_technique = false, second_technique = false;
  // The event kind tells which chart each object is looked up in: technique and radix, technique
  // twice, or radix twice.
  switch (e.Kind) {
    case kEventScanToNatal:
      first_technique = true;
      break;
    case kEventScanToScan:
      first_technique = second_technique = true;
      break;
    case kEventNatal:
      break;
    default:
      return kMissing;
  }
  const double angle = AngleOf(aspect);
  if (pendrel::Orbs().AspectsOn.Contains(aspect)) {
    const double a = (first_technique ? technique_values : chart_values)[e.Object1];
    const double b = (second_technique ? technique_values : chart_values)[e.Object2];
    if (!AspectWithinOrb(angle, e.Orb, a, b)) return kMissing;
    if (signed_kind) return aspect == 1 ? a - b : aspect == 20 ? a + b : kMissing;
    return ArcValueByKind(aspect, a, b);
  }
  // Aspects outside the settings' set are the declination aspects.
  const double a = declination(first_technique, e.Object1);
  const double b = declination(second_technique, e.Object2);
  // The stored orb is the declination orb, since FindAspects passed that one to Fill for these
  // elements.
  if (!AspectWithinOrb(angle, e.Orb, a, b)) return kMissing;
  return ArcValueByKind(aspect, a, b);
}

}  // namespace pendrel
