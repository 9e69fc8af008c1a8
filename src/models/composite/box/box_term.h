#pragma once
// One term of the Composite Box: an astro cycle (one object or a pair in one
// coordinate system at one harmonic) or a cycle of a fixed period, with the
// settings of the composite window it was made with, its weight in the
// Box's sum, its selection flag and its computed curve: the learnt profile
// of its target over the cycle's phase, looked up at every point 1..N of
// the per-bar table and scaled to 0..1 (1e10 where it has no value).
//
// Training follows the astro composites: every point before the LBC adds
// its target value to a distribution over the term's phase (or its linear
// value), spread as a bell of the spread orb's half-width; each cell of the
// distribution is the weighted mean target at that phase.
//
// Coordinate codes (Zod) are those of composite_term.h; orbs are packed
// D.MMSS values as the composite window's degree edits keep them; ForceOrb
// is in decimal degrees, 1e10 for none.
#include <cstdint>
#include <memory>
#include <string>

#include "events/records/event_records.h"
#include "foundation/drawing/distribution.h"
#include "foundation/program/price_index_record.h"

namespace pendrel {

class TDArray;
class TFindDynamic;
class TPredictorProfile;
class TQoraDoubleList;
class TSpecIniFile;

enum TBoxTermKind : std::int32_t {
  kAstroBoxTerm = 0,        // the curve of an astro cycle
  kFixedPeriodBoxTerm = 1,  // the curve of a cycle of Period days
};

enum TBoxTargetAlgorithm : std::int32_t {
  kBoxSynodicTarget = 0,     // "Synodic algorithm"
  kBoxAutoAdjustTarget = 1,  // "Auto Adjust"
  kBoxIndexItself = 2,       // "Index Itself"
  kBoxRandomTarget = 3,      // "Random Value (for testing)"
};

// The file's object numberings (ObjModel); see MapObjectIndex.
inline constexpr std::int32_t kCurrentObjectNumbering = 0;
// An object of an older numbering without a counterpart reads as this one.
inline constexpr std::int32_t kUnmappedTermObject = 39;

// Where the two generations of the Box compute and store a term apart. The
// older Box predates the sidereal code, the object renumbering (ObjModel)
// and the forced orb; its signed arc and Moon orb look at transits only.
struct TBoxTermRules {
  // Code 10 takes any objects and counts its cycles times H.
  bool Sidereal = true;
  // A natal-to-transit difference of an inner pair is a signed arc too.
  bool NatalSignedArc = true;
  // "Middle point moves twice as fast" doubles inner pairs as well.
  bool DoubleInnerMidpoint = false;
  // An astro term's Period follows its pair; otherwise it keeps its own.
  bool PairPeriod = true;
  // The last term period before the LBC trains more ("Emphasize").
  bool Emphasis = true;
  // The Moon orb serves a natal Moon (Obj1 with ObjectModel 0) too.
  bool NatalMoonOrb = true;
  // The fixed-period synodic target stops at a cycle without a base; the
  // older one goes on with the next bar.
  bool StopWithoutBase = true;
  // The list line and the term caption name the basic interval (" SM:",
  // "sm=") and the codes 6 and 10.
  bool NewerCaptions = true;
  // The term keys ObjModel and ForceOrb, and the term list's own target
  // (section "Opt_AnalyzedIndex").
  bool NewerFileForm = true;
};
const TBoxTermRules& NewerBoxTermRules();
const TBoxTermRules& OlderBoxTermRules();

class TCompositeBoxTerm {
 public:
  // The curve spans 1..points (the program's N by default), empty.
  explicit TCompositeBoxTerm(std::int32_t points, const TBoxTermRules& rules = NewerBoxTermRules());
  TCompositeBoxTerm();
  virtual ~TCompositeBoxTerm();

  const TBoxTermRules& Rules() const { return *rules_; }
  TCompositeBoxTerm(const TCompositeBoxTerm&) = delete;
  TCompositeBoxTerm& operator=(const TCompositeBoxTerm&) = delete;

  std::int32_t OscLength = 0;  // bars of the target's detrending; -1 before a curve
  double Quality = 0;          // per cent; 1e10 when undefined
  double SpreadOrb = 0;        // degrees of phase
  std::int32_t Kind = kAstroBoxTerm;
  TFindDynamic* PerBarTable = nullptr;  // not owned
  std::uint8_t Zod = 0;
  std::int32_t Obj1 = 0;
  std::int32_t Obj2 = 0;
  std::int32_t CyclesMode = 0;  // 0 "Use All Points", 1 "Depending on Period"
  double Cycles = 0;            // cycles learnt before the LBC in mode 1
  double OrbLongitude = 0;
  double OrbDeclination = 0;
  double OrbLatitude = 0;
  double OrbMoon = 0;
  double OrbInMundo = 0;
  std::int32_t TargetAlgorithm = kBoxSynodicTarget;
  double Harmonic = 0;
  // 0: the first object's natal position (chart record 0) against the
  // second's transit; 1: both transit.
  std::int32_t ObjectModel = 0;
  bool Midpoint = false;
  bool MiddleMoveTwiceFaster = false;
  bool SmoothTarget = false;
  TIndicatorSettings TargetSettings{};
  double CircleOrbis = 1.0;  // spread of a fixed-period term, degrees
  double Period = 30.0;      // days
  double ForceOrb = 1e10;
  double RangeLow = 0;
  double RangeHigh = 0;
  TDistribution Distribution;
  double CyclesBeforeLbc = 0;
  std::string Header;  // at most 255 characters
  double W = 1.0;
  bool Selected = true;
  const TQoraDoubleList* MaskList = nullptr;  // not owned; null or empty: no mask
  TEventDef Context{};
  std::int32_t SavedCyclesMode = 0;
  double SavedCycles = 0;

  TDArray& Curve() { return *curve_; }
  const TDArray& Curve() const { return *curve_; }

  // The settings-file form: Context into section + "_CONTEXT", then the
  // term's keys. The cycles mode goes into the term's own section and, for
  // the readers of older files, into the shared section "Section".
  void WriteToIni(const std::string& section, TSpecIniFile& ini) const;
  // Every key but the Context, with the defaults of a missing key, then the
  // curve by Kind (the smoothing of the target off).
  void ReadFromIni(const std::string& section, const TSpecIniFile& ini, TFindDynamic* table,
                   const TPredictorProfile* profile);
  // The program's default event into Context, then Context and every key as
  // ReadFromIni reads them; no curve.
  void ReadTemplate(const std::string& section, const TSpecIniFile& ini);
  // The curve again from the stored fields (the smoothing of the target
  // off), on `table`.
  bool Recompute(TFindDynamic* table, const TPredictorProfile* profile);

  void SaveCycles();
  void RestoreCycles();
  // "Depending on Period" with `count` cycles.
  void ForceCycles(double count);

  // The curve of an astro term; every argument is stored first. False when
  // the table has no astro data or the term is invalid (the curve and the
  // distribution then keep what they held). Without `train` the term gets
  // everything but its target, distribution, Quality and curve (its value
  // range, spread orb, period and cycles are those of a trained term):
  // enough to name it, select it and place events on it, and Recompute
  // trains it later.
  bool ComputeAstroCurve(const TEventDef& context, std::int32_t cycles_mode, double cycles,
                         TFindDynamic* table, const TPredictorProfile* profile, std::uint8_t zod,
                         std::int32_t obj1, std::int32_t obj2, const TIndicatorSettings& target,
                         double orb_longitude, double orb_declination, double orb_latitude,
                         double orb_moon, double orb_in_mundo, std::int32_t target_algorithm,
                         double harmonic, std::int32_t object_model, bool midpoint,
                         bool middle_move_twice_faster, bool smooth_target, bool train = true);
  // The curve of a fixed-period term of `period` days; `price_field` is the
  // bar field of the target (-1 stands for the close, field 3). False when
  // the table has no bars or the period is 0.
  bool ComputeFixedPeriodCurve(TFindDynamic* table, const TPredictorProfile* profile,
                               std::int32_t target_algorithm, double period, double circle_orbis,
                               std::int32_t price_field);

  // The term's period in days (for the cyclic codes that of its harmonic
  // cycle); a fixed-period term's own Period; 1e10 when the pair has none.
  double TermPeriodDays() const;
  // The first point of the basic interval: 1, or with "Depending on Period"
  // the point from which the last Cycles term cycles before the LBC run.
  std::int32_t BasicIntervalStart(const TPredictorProfile* profile) const;
  // SpreadOrb from the orbs, the harmonic, the pair and ForceOrb.
  void ComputeSpreadOrb();
  // Term cycles between the table's first moment and the LBC (times H on
  // the cyclic codes); 1e10 without a period.
  double CyclesBeforeLbcOf(const TPredictorProfile* profile) const;

  // The pair is an inner pair under Zod and the term is a difference (the
  // older rules: between two transits): its value is the signed shortest
  // arc.
  bool SignedArc() const;

 private:
  // The LBC's table point and moment (point 1's moment without an LBC).
  std::int32_t LbcPoint(const TPredictorProfile* profile) const;
  double LbcMoment(const TPredictorProfile* profile) const;
  void ReadKeys(const std::string& section, const TSpecIniFile& ini);
  bool CurveByKind(TFindDynamic* table, const TPredictorProfile* profile);
  // Training from the points first..LBC of `target` at the term values
  // `phase`, then the distribution's cells, Quality and the curve scaled
  // to 0..1.
  void TrainAndLookUp(const TDArray& phase, const TDArray& target, bool wrap, std::int32_t first,
                      const TPredictorProfile* profile);

  const TBoxTermRules* rules_;
  std::unique_ptr<TDArray> curve_;
};

// A term of the older Box: the same record under the older rules.
class TCompositeBoxTermOld : public TCompositeBoxTerm {
 public:
  explicit TCompositeBoxTermOld(std::int32_t points)
      : TCompositeBoxTerm(points, OlderBoxTermRules()) {}
  TCompositeBoxTermOld();
};

// A new empty term of the generation that `rules` name.
std::unique_ptr<TCompositeBoxTerm> MakeBoxTerm(const TBoxTermRules& rules, std::int32_t points);

}  // namespace pendrel
