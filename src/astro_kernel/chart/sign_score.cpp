/*
 * Scores a chart by comparing the sign distances between twelve items with the distances between
 * their natural signs. ComputeSignScore fills a local record with longitudes, motions and signs,
 * mirrors some retrograde bodies, and calls Relate to build the relation table. It then tries
 * late-degree items in the next sign, calling Relate again after each change because the sums and
 * counts are derived from the signs. The mode and the second chart number are only stored in the
 * record.
 */
#include "astro_kernel/chart/sign_score.h"

#include <cmath>
#include <cstdlib>

#include "foundation/chart/chart_record.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

// Both natural orders are indexed by item number, not by sign; entry 10 belongs to the placeholder
// and is not read.
constexpr std::array<std::uint8_t, 12> kNaturalDirect = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
constexpr std::array<std::uint8_t, 12> kNaturalRetrograde = {4, 5, 3, 2, 1, 12, 11, 10, 9, 8, 2, 3};
// Sign s goes to 9 - s for 1..8 and to 21 - s for 9..12, so mirroring twice gives the sign back.
constexpr std::array<std::uint8_t, 12> kMirror = {8, 7, 6, 5, 4, 3, 2, 1, 12, 11, 10, 9};

std::uint8_t Mirror(std::uint8_t sign) {
  return sign >= 1 && sign <= 12 ? kMirror[sign - 1u] : sign;
}

// Steps between two signs the shorter way round, 0..6: signs 1 and 12 differ by 11, which gives 1.
int SignDistance(int x, int y) {
  const int d = std::abs(x - y);
  return std::min(d, 12 - d);
}

// The relation of item i to item j.
int Relation(const TSignScoreRecord& r, int i, int j) {
  if (i == j) return 0;
  const TSignScoreItem& a = r.Items[static_cast<std::size_t>(i)];
  const TSignScoreItem& b = r.Items[static_cast<std::size_t>(j)];
  // The placeholder has no sign of its own, so its relation to an item is how far that item stands
  // from its natural sign.
  if (i == kSignScorePlaceholder) return SignDistance(b.Sign, b.NaturalSign);
  if (j == kSignScorePlaceholder) return SignDistance(a.Sign, a.NaturalSign);
  // Moon in sign 1 and Sun in sign 12 are 1 apart, and so are their natural signs 4 and 5: the
  // relation is 0. Swapping i and j gives the same value.
  return std::abs(SignDistance(a.Sign, b.Sign) - SignDistance(a.NaturalSign, b.NaturalSign));
}

void Relate(TSignScoreRecord& r) {
  for (int k = 0; k < 12; ++k) {
    TSignScoreItem& item = r.Items[static_cast<std::size_t>(k)];
    int sum = 0, strong = 0;
    for (int j = 0; j < 12; ++j) {
      const int rel = Relation(r, j, k);
      item.Relations[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(rel);
      sum += rel;
      // The item's relation to itself is 0 and counts as one strong relation; a strong relation to
      // the placeholder counts twice.
      if (rel == 0 || rel == 6) strong += (j == kSignScorePlaceholder && k != j) ? 2 : 1;
    }
    item.RelationSum = static_cast<std::int16_t>(sum);
    item.StrongCount = static_cast<std::int16_t>(strong);
  }
}

}  // namespace

bool ComputeSignScore(int chart_number, int second_chart_number, int mode,
                      TSignScoreRecord& record) {
  if (chart_number < 1 || chart_number > kProgramChartCount) return false;
  const TChartRec& chart = ProgramCharts()[static_cast<std::size_t>(chart_number - 1)];
  TSignScoreRecord r;
  r.Mode = static_cast<std::uint8_t>(mode);
  r.ChartNumber = static_cast<std::uint8_t>(chart_number);
  r.SecondChartNumber = static_cast<std::uint8_t>(second_chart_number);

  const double moon = chart.GeoLongitude[kObjMoon];
  const double north = chart.GeoLongitude[kObjNode], south = chart.GeoLongitude[kObjSouthNode];
  // On a tie the south node is taken.
  r.NodeChoice = ArcDistance(south - moon) <= ArcDistance(north - moon) ? 1 : 0;
  const std::array<int, 12> objects = {
      kObjMoon,    kObjSun,     kObjMercury, kObjVenus,
      kObjMars,    kObjJupiter, kObjSaturn,  kObjUranus,
      kObjNeptune, kObjPluto,   -1,          r.NodeChoice ? kObjSouthNode : kObjNode};
  for (int k = 0; k < 12; ++k) {
    TSignScoreItem& item = r.Items[static_cast<std::size_t>(k)];
    const int object = objects[static_cast<std::size_t>(k)];
    if (object < 0) continue;
    item.Longitude = chart.GeoLongitude[static_cast<std::size_t>(object)];
    // The Moon, the Sun and the node keep the default direct motion. A speed of exactly 0 counts
    // as retrograde.
    if (k >= 2 && k <= 9) item.Motion = chart.DailySpeed[static_cast<std::size_t>(object)] > 0;
    item.Sign = static_cast<std::uint8_t>(SignNumber(item.Longitude));
    item.NaturalSign =
        (item.Motion ? kNaturalDirect : kNaturalRetrograde)[static_cast<std::size_t>(k)];
  }
  const std::uint8_t sun_sign = r.Items[1].Sign;
  if (sun_sign == 4 || sun_sign == 10) {
    for (int k = 2; k <= 9; ++k) {
      TSignScoreItem& item = r.Items[static_cast<std::size_t>(k)];
      if (item.Motion) continue;
      item.Sign = Mirror(item.Sign);
      item.NaturalSign = Mirror(item.NaturalSign);
    }
  }
  Relate(r);

  // A body in the last three degrees of its sign is tried in the next
  // sign, and kept there only when it relates strongly enough.
  for (int k = 0; k < 12; ++k) {
    if (k == kSignScorePlaceholder) continue;
    TSignScoreItem& item = r.Items[static_cast<std::size_t>(k)];
    const long degree = std::lround(std::nearbyint(item.Longitude)) % 30;
    if (degree < 27) continue;
    item.Sign = static_cast<std::uint8_t>(item.Sign == 12 ? 1 : item.Sign + 1);
    // One changed sign alters the relations of the other items too, so the whole table is rebuilt.
    // Moves kept for earlier items affect the test of later ones.
    Relate(r);
    // The count includes the item's relation to itself, so three more are needed, of which the
    // placeholder can supply two.
    if (item.StrongCount < 4) {
      item.Sign = static_cast<std::uint8_t>(item.Sign == 1 ? 12 : item.Sign - 1);
      Relate(r);
    }
  }
  int total = 0;
  // Relations are symmetric, so each pair enters the total twice.
  for (const TSignScoreItem& item : r.Items) total += item.RelationSum;
  r.Total = static_cast<std::int16_t>(total);
  record = r;
  return true;
}

}  // namespace pendrel
