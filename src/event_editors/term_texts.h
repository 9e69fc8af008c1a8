#pragma once
// Weighted term models: a market described by terms, each an astronomical or
// price quantity per bar of the per-bar table with a weight. Here: the term
// record, its display text, its raw and normalised value per bar, the objects
// it involves, the market profile of a term set and what the term inspector
// computes over a set (the efficiency points of an aspect term, the weight
// threshold and its distribution).
//
// Bars run 1..N of the term's per-bar table; a stored series holds bar i at
// index i - 1, and a bar past its end reads as 0.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/lists/bit_sets.h"
#include "foundation/lists/data_series.h"

namespace pendrel {

class TDistribution;
class TEvList;
class TFindDynamic;
class ObjectSet;

// The kinds a term can be; other numbers name nothing and read 0.
enum TTermKind : std::uint8_t {
  kTermConst = 0,
  kTermAspectGeoTransit = 1,  // 1 to 4: aspects, geo/helio, to transit or natal
  kTermAspectHelioNatal = 4,
  kTermAngleFirst = 5,  // 5 to 9: angles between two bodies
  kTermSpeedLast = 14,  // 10 to 14: speed differences
  kTermBody = 15,       // phase, gravitation or distance of one body
  kTermHarmonicGeo = 16,
  kTermHarmonicHelio = 17,
  kTermEvent = 27,
  kTermCycleChart = 28,
  kTermCycle = 29,
  kTermAutoregression = 30,
  kTermFigure = 32,
  kTermShifted = 100,
};

struct TWeightedTerm {
  double Weight = 0;
  // 1 when the term takes part (listed with "?"), 0 when not ("@").
  std::uint8_t Active = 1;
  // The mark that starts the display text: 0 "@", 1 "?".
  std::uint8_t Mark = 0;
  // Not 0: the raw value is 0 on every bar.
  std::uint8_t Off = 0;
  // The stored series, by kind: bytes (signed for the aspect kinds 1 to 4,
  // 0..125 for graded event terms), 16-bit numbers (harmonic kinds 16 and
  // 17) or doubles (the others).
  std::vector<std::uint8_t> ByteValues;
  std::vector<std::int16_t> WordValues;
  std::vector<double> DoubleValues;
  double Orb = 0;    // scale of aspect terms, degrees
  double Width = 0;  // width of the cosine window of aspect terms, degrees
  std::uint8_t ObjectA = 0, ObjectB = 0;
  std::uint8_t Aspect = 1;     // from 1
  std::uint8_t Direction = 0;  // 0 "FRONT", 1 "BACK"
  // Harmonic terms: 0 "SIN", 1 "CON"; cycle terms: 0 sine, 1 cosine.
  std::uint8_t Wave = 0;
  std::int32_t Harmonic = 1;
  std::uint8_t Kind = kTermConst;
  // The range that normalises the raw value to 0..1.
  double Minimum = 0, Maximum = 1;
  TEventDef Event;
  std::uint8_t DrawMode = 0;
  TFindDynamic* Table = nullptr;
  // Cycle-chart terms: a list and the index of an event in it.
  const TEvList* Source = nullptr;
  std::int32_t SourceIndex = 0;
  double Period = 0;  // cycle terms, days
  // Event terms: 0 graded values, 1 yes/no bits (bit i for bar i).
  std::uint8_t EventMode = 0;
  std::shared_ptr<TQoraBits> Bits;
  // Autoregression terms: bars back, and the series per bar.
  std::int32_t Shift = 0;
  const std::vector<double>* PriceSeries = nullptr;
  // Shifted terms.
  const TWeightedTerm* Referenced = nullptr;
  std::int32_t ReferenceShift = 0;
};

// Terms 1..count at Terms[0..count - 1], and the price series the efficiency
// test reads: bar i of the per-bar table at PriceSeries[i - 1], 1e10 where
// there is none.
struct TWeightedTermSet {
  std::vector<TWeightedTerm> Terms;
  std::vector<double> PriceSeries;
  std::int32_t Count() const { return static_cast<std::int32_t>(Terms.size()); }
};

// The mark character, a blank and the text of the term's kind; a kind
// without a text gives the mark and the blank alone.
std::string TermDisplayName(const TWeightedTerm& term);
// The raw value of the term at bar i.
double TermRawValue(const TWeightedTerm& term, std::int32_t bar);
// The raw value normalised (aspect terms by their cosine window; most
// others onto Minimum..Maximum; the rest as they are).
double TermValue(const TWeightedTerm& term, std::int32_t bar);
// The objects the term involves: A and B for the two-body kinds, A for body
// terms, the event's objects for event and cycle-chart terms.
ObjectSet TermObjects(const TWeightedTerm& term);

// The objects of the market profile, in its order.
inline constexpr std::array<int, 13> kProfileObjects = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 18, 27};
// Per profile object: the mean |weight| of the active terms that involve it
// (0 when none does).
std::array<double, 13> ComputeObjectProfile(const TWeightedTermSet& set);

// The line of the inspector's weight list: 1/|weight| in 20.10 so that the
// text order puts the strongest weights first, two blanks, the number.
std::string TermListKey(const TWeightedTerm& term, std::int32_t number);
// The number at the end of such a line; 0 when it has none.
std::int32_t TermNumberOfKey(const std::string& key);

// The efficiency points of an aspect term over bars 1..bars: where the price
// has a value and the raw value is not 0, the point (orb - |raw|, negated for
// a negative raw; the price); a bar whose raw value is 0 ends the current
// series, a bar without a price is skipped. Series of fewer than 5 points are
// dropped.
std::vector<std::unique_ptr<TDataSeries>> TermEfficiencySeries(const TWeightedTerm& term,
                                                               const std::vector<double>& price,
                                                               std::int32_t bars);
// With many series: the mean price of the points whose rounded x is k, at
// [k + 50] for k = -50..50; 1e10 for an empty bin.
std::array<double, 101> EfficiencyBinMeans(const std::vector<std::unique_ptr<TDataSeries>>& series);

// The weight threshold of the inspector's sort page: over the active terms
// of a kind other than 0, the largest |weight|; 0 when there is none.
double LargestTermWeight(const TWeightedTermSet& set);
// "n from m terms": the terms of a kind other than 0 whose |weight| is at
// least the threshold, and all terms of a kind other than 0.
std::string ThresholdCaption(const TWeightedTermSet& set, double threshold);
// Every term of a kind other than 0 whose |weight| is below the threshold is
// made inactive; returns how many changed.
std::int32_t DeselectBelowThreshold(TWeightedTermSet& set, double threshold);
// The weights of those active terms, each counted once at its signed value
// over 0..largest (negative weights fall outside), in cells of 50 fine bins.
// False, the distribution untouched, when no such term weighs above 0.
bool FillWeightDistribution(const TWeightedTermSet& set, TDistribution& distribution);

}  // namespace pendrel
