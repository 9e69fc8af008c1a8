#pragma once
// The turning-point model of the main price history: the inner vertices of
// a zigzag drawn through the bars with a minimum swing height, each with its
// bar, price, moment and optionally the Moon phase of its moment; the ratio
// of a swing to a reference swing at the same place of a wave pattern; and
// the projection of a ratio onto the price (or moment) of the turning point
// to come, and back.
//
// TTurnPoint_Info        one turning point
// TTurnPoint_Info_List   the turning points of one zigzag and the state of
//                        the last one (BuildTurningPoints, CollectRatios,
//                        SwingRatio, ProjectByRatio, RatioOfValue)
// TRatioDefinition       which swings a ratio compares
// TProportion_2Terms     the ratios collected for one definition
// TLine_Type             a band the user marked on a ratio distribution
// RatioOrders            the twelve definitions of the analyzer's "Order"
// StandardRatios         the program-wide table of 30 standard ratios
//
// Prices and moments are doubles, moments in Julian centuries; 1e10 is "no
// value". Nothing here reports an error: what cannot be measured is 1e10.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/distributed_lists.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

class TFindDynamic;
class TPredictorProfile;
class TTempArray;
class TTime_Set;

// Tops are drawn red and bottoms blue, in every drawing of turning points
// (colours 0x00BBGGRR).
inline constexpr std::uint32_t kTopTurnColor = 0x0000FF;
inline constexpr std::uint32_t kBottomTurnColor = 0xFF0000;

// The square root of |x| with the sign of x, and x |x|.
double SignedSqrt(double x);
double SignedSquare(double x);

// Astro confirmation kinds of a turning point.
enum TAstroMode : std::int32_t {
  kNoAstro = -1,
  kMoonPhase8 = 0,  // phases 0..7 of 45 degrees
  kMoonPhase4 = 1,  // phases 0..3 of 90 degrees
  kMoonHalves = 2,  // 0 from New to Full Moon, 1 after it
};

struct TTurnPoint_Info {
  std::int32_t BarIndex = 0;   // 1-based bar of the main history
  std::int32_t Direction = 0;  // +1 a top, -1 a bottom
  double Price = kMissing;     // the bar's high for a top, its low for a bottom
  double Moment = kMissing;
  std::int32_t AstroMode = kNoAstro;
  std::int32_t AstroPhase = -1;  // -1 without astro mode
  std::int32_t Number = 0;       // 0-based position in its list

  // AstroMode := mode; AstroPhase from the Moon's elongation from the Sun
  // at Moment (phase 0 begins at New Moon), -1 for another mode.
  void ComputeAstroPhase(std::int32_t mode);
};

struct TRatioDefinition {
  // 0 price retracement, 1 price level, 2 time retracement, 3 square root
  // of the price swing.
  std::int32_t Kind = 0;
  // Offsets from the measured point: where the reference swing ends (A)
  // and starts (B) for kinds 0, 2 and 3, the reference point of kind 1 (C).
  std::int32_t OffsetA = 0;
  std::int32_t OffsetB = -1;
  std::int32_t OffsetC = 0;
  // Half the number of waves of the pattern, 1 ("2 waves") to 5.
  std::int32_t WavePairs = 1;
};

enum TRatioKind : std::int32_t {
  kPriceRetracement = 0,
  kPriceLevel = 1,
  kTimeRetracement = 2,
  kSqrtPriceSwing = 3,
};

// The offset OffsetA of a definition while nothing was collected.
inline constexpr std::int32_t kNotCollected = -1000;

class TProportion_2Terms {
 public:
  TProportion_2Terms() { Clear(); }
  TRatioDefinition Definition;
  std::int32_t LastDirection = 0;
  TQoraIntegerList Bars;  // the turning-point bar of each ratio
  TQoraDoubleDistributedList Ratios;
  // Empties both lists; OffsetA := -1000.
  void Clear();
};

class TTurnPoint_Info_List {
 public:
  TTurnPoint_Info_List();
  ~TTurnPoint_Info_List();
  TTurnPoint_Info_List(TTurnPoint_Info_List&&) noexcept;
  TTurnPoint_Info_List& operator=(TTurnPoint_Info_List&&) noexcept;

  std::vector<TTurnPoint_Info> Items;
  std::int32_t LastDirection = 0;
  // The zigzag line at the last bar that has a value, within the bar limit
  // of the build (the very last bar not looked at); 1e10 when none.
  double EndValue = kMissing;
  std::int32_t AstroMode = kNoAstro;
  std::int32_t LastNumber = 0;
  std::int32_t LastPhase = 0;

  std::int32_t Count() const { return static_cast<std::int32_t>(Items.size()); }
  // The point at a 0-based index; nullptr outside the list.
  const TTurnPoint_Info* Get(std::int32_t index) const;
  // Frees the points; the last-point fields keep their values.
  void Clear() { Items.clear(); }

  // The turning points of the zigzag of the table's price history with a
  // minimum swing of `swing_height` per cent on the basis (0 Close-Close,
  // 1 High-Low). `flags`: low byte the force flag, high byte the last-swing
  // percentage. With `lbc` only the bars up to its axis index count.
  void BuildTurningPoints(const TFindDynamic& table, std::int32_t astro_mode,
                          const TPredictorProfile* lbc, std::uint16_t flags, std::int32_t basis,
                          double swing_height);
  // The same on a price history, the bars up to `bar_limit`.
  void BuildTurningPoints(const TTime_Set& history, std::int32_t astro_mode, std::int32_t bar_limit,
                          std::uint16_t flags, std::int32_t basis, double swing_height);
  // The same on a line the zigzag already drew, bars 1..line.Count() with
  // their moments; `bar_limit` the last bar that counts.
  void TakeTurningPoints(const TTempArray& line, const TTempArray& moments, std::int32_t astro_mode,
                         std::int32_t bar_limit);

  // The ratio of the swing after every earlier point of the last point's
  // direction, place in the pattern and Moon phase.
  void CollectRatios(const TRatioDefinition& definition, TProportion_2Terms& proportion) const;
  // The ratio of the swing after point i to its reference swing.
  double SwingRatio(const TRatioDefinition& definition, std::int32_t i) const;
  // The price (moment for kind 2) of the point after point i for ratio r,
  // and its inverse.
  double ProjectByRatio(const TRatioDefinition& definition, std::int32_t i, double r) const;
  double RatioOfValue(const TRatioDefinition& definition, std::int32_t i, double value) const;

  // The colour of the turning point to come, and of the last one.
  std::uint32_t ForecastColor(std::uint32_t default_color) const;
  std::uint32_t TurnColor(std::uint32_t default_color) const;

 private:
  double Price(std::int32_t j) const { return Items[static_cast<std::size_t>(j)].Price; }
  double Moment(std::int32_t j) const { return Items[static_cast<std::size_t>(j)].Moment; }
  bool Has(std::int32_t j) const { return j >= 0 && j < Count(); }
  // What the next point after point i is measured from (its price or
  // moment; 0 for price levels) and the reference swing: false when a point
  // the definition needs is missing.
  bool Reference(const TRatioDefinition& definition, std::int32_t i, double& base,
                 double& swing) const;

  // The zigzag's series of the last build, written over by the next one.
  struct TZigzagSeries;
  std::unique_ptr<TZigzagSeries> series_;
};

// A band marked on the ratio distribution and what it projects.
struct TLine_Type {
  TRatioDefinition Definition;
  double RatioFrom = kMissing, RatioTo = kMissing;
  // Prices (kinds 0, 1, 3) or moments (kind 2), LevelFrom <= LevelTo.
  double LevelFrom = kMissing, LevelTo = kMissing;
  // Kind 2: copies of the levels.
  double TimeFrom = kMissing, TimeTo = kMissing;
  std::int32_t Direction = 0;  // the last turning point's when made
  std::int32_t HitCount = 0;
  double HitPercent = 0;

  // "<hits>  <per cent>%  Top TP  <from> : <to>", the moments of a time
  // band written as the table's history writes times.
  std::string Caption(const TFindDynamic& table) const;
};

// The analyzer's "Order" rows: row k < 10 is (-k, -k-1, -k), row 10 (0, -2,
// -5), row 11 (-1, -3, -6) as (OffsetA, OffsetB, OffsetC), kind 0, one
// wave pair.
const std::array<TRatioDefinition, 12>& RatioOrders();

// "Height: Swing/Swing(1 back)", "Time: Swing/Swing(0;-2)",
// "Sqrt. H Swing/Swing(...)", "Nx. Turning Pt./TP(-5)".
std::string RatioDefinitionCaption(const TRatioDefinition& definition);

// One slot of the standard ratios; the value -1000 marks a free slot.
struct TStandardRatio {
  double Value = kNotCollected;
  bool Enabled = false;
};
inline constexpr std::size_t kStandardRatioSlots = 30;
using TStandardRatioTable = std::array<TStandardRatio, kStandardRatioSlots>;
// Shared by every analyzer for the whole run; at start 0.382, 0.5, 0.618,
// 1, 1.618, 2, 2.618, 3 and 4.236, enabled, and 21 free slots.
TStandardRatioTable& StandardRatios();
TStandardRatioTable BuiltInStandardRatios();

}  // namespace pendrel
