#pragma once
// Prediction files: the hypotheses of a hypothesis test that the sort
// chose, kept as an event file (*.PRD in the program's "DYN" folder) with
// each event's correlation value as its weight, and the user's notes on it
// (*.INF, plain text, same folder and name). Also the sort's rules: which
// hypotheses are selected, the distribution of their correlation values
// and the starting minimum occurrence.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/records/event_records.h"

namespace pendrel {

// The hypotheses of a hypothesis test as the sort sees them: an occurrence
// count N, a correlation value CORR (1 means no effect; below and above 1
// the two directions), a selected and an essential flag.
class TSortableHypotheses {
 public:
  virtual ~TSortableHypotheses() = default;
  virtual int Count() const = 0;
  virtual std::int32_t Occurrences(int index) const = 0;
  virtual double Corr(int index) const = 0;
  virtual void SetCorr(int index, double corr) = 0;
  virtual bool Selected(int index) const = 0;
  virtual void SetSelected(int index, bool selected) = 0;
  virtual void SetEssential(int index, bool essential) = 0;
  virtual TEventDef Event(int index) const = 0;
  // Removes the hypothesis; the later ones move up one place.
  virtual void Delete(int index) = 0;
};

// The sort's program-wide levels, kept for the whole run.
struct THypothesisSortSettings {
  // CORR at or above the up level, or at or below the down level, can be
  // selected; in between never.
  double UpLevel = 1.00;
  double DownLevel = 0.00;
  // A hypothesis needs at least this many occurrences.
  std::int32_t MinOccurrence = 0;
  // Horizontal stretch of the prediction picture, 1 to 100.
  int XYRatio = 1;
};
THypothesisSortSettings& HypothesisSortSettings();

// Sets every selected flag by the levels and returns the selected indices
// in list order.
std::vector<int> SelectHypotheses(TSortableHypotheses& list, const THypothesisSortSettings& levels);

// CORR in 21 bins of 0.1 from 0 (bin trunc(10 CORR), truncated toward zero
// so that -0.05 falls in bin 0); values outside the bins are not counted.
inline constexpr int kCorrelationBins = 21;
struct TCorrelationDistribution {
  std::array<std::int32_t, kCorrelationBins> Bins{};
  std::int32_t Largest = 0;
};
TCorrelationDistribution CorrelationDistribution(const TSortableHypotheses& list);

// The largest N (at least 1), the end of the minimum occurrence's range.
std::int32_t LargestOccurrence(const TSortableHypotheses& list);
// A quarter of the mean N (integer division); 0 for an empty list.
std::int32_t StartingMinOccurrence(const TSortableHypotheses& list);

// CORR := 1 / CORR. A CORR of 0 (never in a marked interval) becomes the
// missing value 1e10 and a missing one becomes 0, so that inverting twice
// gives the list back.
void InvertCorrelations(TSortableHypotheses& list);

// The selection's summary, "use 40.00% hypothesis (2 from 5)"; the share
// is 0 for an empty list.
std::string SelectionSummary(int selected, int total);

// The prediction file of the name in "DYN", and its notes file.
std::string PredictionFilePath(const std::string& name);
std::string PredictionNotesPath(const std::string& name);

// Writes the selected hypotheses (indices in list order) into the file,
// keeping what else it holds: the sections "Event0".."Event12000" erased,
// "HEADER" of "OPTIONS" set to the description (at most 255 characters),
// hypothesis k of the selection in section "Event" + k with an empty
// comment and CORR as "WEIGHT" (none when CORR is missing). False, the old
// file intact, when it is read only (with a message) or cannot be written.
bool WritePredictionFile(const std::string& file_name, const std::string& description,
                         const TSortableHypotheses& list, const std::vector<int>& selected);
// The file's "HEADER" of "OPTIONS"; none when the file does not exist or
// cannot be read.
std::optional<std::string> ReadPredictionHeader(const std::string& file_name);
// The notes as lines; none for a missing or unreadable file.
std::vector<std::string> ReadPredictionNotes(const std::string& file_name);
// Through the safe writer, "\r\n" line ends; false when it cannot be
// written (a read-only file is refused with a message).
bool WritePredictionNotes(const std::string& file_name, const std::vector<std::string>& lines);

}  // namespace pendrel
