#pragma once
// The active and predictable zones of the newer composite window.
//
// Active zones: price events of a chosen kind (turning points, strong up or
// down moves, or a fundamentals series) before the LBC are placed on the
// term's cycle by the term's value at the event, and so are random control
// groups of the same size. Where the events fall more often than the
// control groups (a chi-square against the groups' mean), that part of the
// cycle is an active zone.
//
// Predictable zones: the training cells are split into sub-intervals, each
// spread into a diagram of its own; where the sub-interval diagrams agree
// with each other, that part of the cycle is a predictable zone.
//
// The model calls the TCompositeZoneHooks members during its calculation;
// the window calls CollectZonePoints before it (when the events may have
// changed) with the settings taken from its controls.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/lists/typed_lists.h"
#include "models/composite/newer/newer_composite.h"
#include "price/indicators/indicator_settings.h"

namespace pendrel {

// The 'Kind' list of the active zones.
enum TZonePointKind : std::int32_t {
  kZoneKindNone = 0,         // "None"
  kZoneKindTurning = 1,      // "Turning Points"
  kZoneKindStrong = 2,       // "Strong Up/Down"
  kZoneKindFundamental = 3,  // "Fundamentals"
};

// The window keeps this many control-group lists.
inline constexpr std::int32_t kZoneControlLists = 30;

// What the zones take from the window's controls.
struct TNewerZoneSettings {
  std::int32_t Kind = kZoneKindNone;
  double MinChanges = 2;           // 'Min Changes' %, for "Strong Up/Down"
  double CriticalChiSquare = 2.5;  // 'Critical Chi Sq.'
  std::int32_t MinSampleSize = 30;
  std::int32_t ControlGroups = 20;  // 'Amount of Control Groups'; at most 30 are used
  // The zigzag whose turning points are the events (a copy of the
  // program's zigzag settings).
  TIndicatorSettings Zigzag{};
  // 0 none, 1 brief, 2 detailed statistics in the zone texts.
  std::int32_t StatLevel = 0;
};

// Counts of one value interval for one kind of events.
struct TZoneIntervalCounts {
  std::int32_t Inside = 0;   // events in the interval
  std::int32_t Control = 0;  // the control groups' mean count there, rounded
  double ChiSquare = 0;      // unsigned, without the sample-size rule
  double Probability = 0;    // % that the difference is not chance
};

// One pair of sub-interval diagrams over a window of display cells: the
// cells where both have values and their correlation (1e10 when it cannot
// be computed).
struct TIntervalPair {
  std::int32_t First = 0, Second = 0;  // diagram numbers, First < Second
  std::vector<double> FirstValues, SecondValues;
  double Correlation = 1e10;
};

// The +1 and -1 events' names in the zone texts; empty for "None".
std::string ZonePointKindName(std::int32_t kind, std::int32_t sign);

// A coordinate value of the diagram as the zone texts and the pointer show
// it: a zodiac position for one body in a full-circle coordinate, a signed
// fixed angle for one body otherwise, an angle for two bodies.
std::string DiagramValueText(const TNewerCompositeModel& model, double value);

class TNewerCompositeZones : public TCompositeZoneHooks {
 public:
  TNewerZoneSettings Settings;
  // The fundamentals series per time-axis cell 0..N (1e10 unknown); empty
  // when none is loaded.
  std::vector<double> FundamentalsSeries;

  // ---- the events

  // ZonePoints, ZonePointCount and the control groups' marks, from the
  // events up to the LBC. The control positions come from the model's
  // generator.
  void CollectZonePoints(TNewerCompositeModel& model);

  // +1 / -1 at the cell of each event, 0 elsewhere (cells 0..N).
  TQoraIntegerList ZonePoints;
  std::int32_t ZonePointCount = 0;
  std::array<TQoraIntegerList, kZoneControlLists> ControlPoints;
  std::int32_t ZoneRunCount = 0;
  // 'Points' and 'AZ' of the diagram, decided by the first collection.
  bool ShowPoints = true;
  bool ShowZones = true;

  // ---- the hooks of the calculation

  void ClearZoneTexts(TNewerCompositeModel& model) override;
  void AddToSubIntervalDiagram(TNewerCompositeModel& model, std::int32_t cell, bool wrap,
                               double value, double half_width, double centre) override;
  void ComputePredictableZones(TNewerCompositeModel& model) override;
  void ActiveZoneStatistics(TNewerCompositeModel& model, std::int32_t control_groups) override;

  // The sub-interval 1..n of a time-axis cell; 0 when the cell belongs to
  // none (before the split's first cell, past the last sub-interval, or a
  // range too short to hold n sub-intervals of one cell).
  std::int32_t SubIntervalOf(const TNewerCompositeModel& model, std::int32_t cell) const;

  // Inside, Control, chi-square and probability of [lo, hi) for the +1
  // (sign > 0) or the -1 events.
  TZoneIntervalCounts ZoneIntervalStatistics(const TNewerCompositeModel& model, std::int32_t sign,
                                             double lo, double hi) const;
  // The signed chi-square of [lo, hi) that the zone distributions collect:
  // negative where the events fall less often than the controls, 0 below
  // the minimum sample size or without controls there.
  double WindowChiSquare(const TNewerCompositeModel& model, std::int32_t sign, double lo,
                         double hi) const;
  // Every pair of the sub-interval diagrams 1..n over the display cells
  // first..last.
  std::vector<TIntervalPair> IntervalPairs(TNewerCompositeModel& model, std::int32_t first,
                                           std::int32_t last) const;
  // Whether the window of display cells agrees, and its weight.
  bool IsPredictableWindow(TNewerCompositeModel& model, std::int32_t first, std::int32_t last,
                           double& weight) const;

  // Term values of the +1 and -1 events and, per control group, of its
  // marks; filled by ActiveZoneStatistics.
  TQoraDoubleList UpPointPhases, DownPointPhases;
  std::array<TQoraDoubleList, kZoneControlLists> UpControlPhases, DownControlPhases;
  std::int32_t ControlGroupCount = 0;

  // HTML paragraphs of the active zones and the "<br>"-separated
  // predictable zones (at most 255 characters).
  std::string ActiveZoneText;
  std::string PredictableZoneText;

 private:
  std::string ActiveZoneParagraph(const TNewerCompositeModel& model, const TDistribution& zones,
                                  std::int32_t sign) const;
};

}  // namespace pendrel
