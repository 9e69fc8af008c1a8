#pragma once
// What the program keeps of the hypothesis test beyond its window: the
// current hypothesis file, the event of the hypothesis last clicked and its
// effect direction, and the hypothesis list of the 'Hypothesis Test' window
// as the hypothesis forecast window of the event model editors works on it.
// That window registers itself here while it holds its list; the forecast
// window reaches the list only through THypothesisTestAccess.
#include <cstdint>
#include <string>

#include "events/records/event_records.h"

namespace pendrel {

class TSingleEventsList;

struct THypothesisState {
  // The current hypothesis file, a name in the program's "DYN" folder.
  std::string FileName = "Qoradine.hyp";
  // A copy of the event of the hypothesis last clicked in the test window.
  TEventDef CurrentEvent;
  // -1 when that hypothesis was tested and has fewer hits than expected,
  // else +1.
  double EffectDirection = 1;
  // The row of the hypothesis file chooser selected when it last closed.
  std::int32_t ChooserRow = 0;
};
THypothesisState& HypothesisState();

// The test window's hypothesis list, seen from another window. Indexes run
// from 0 to Count() - 1.
class THypothesisTestAccess {
 public:
  virtual ~THypothesisTestAccess() = default;
  virtual int Count() const = 0;
  // Every hypothesis holds the statistics of a completed test.
  virtual bool Tested() const = 0;
  virtual std::int32_t Occurrences(int index) const = 0;
  virtual double Ratio(int index) const = 0;
  virtual void SetRatio(int index, double ratio) = 0;
  virtual bool Selected(int index) const = 0;
  virtual void SetSelected(int index, bool selected) = 0;
  // The hypotheses applied to the bar scores.
  virtual bool Applied(int index) const = 0;
  virtual void SetApplied(int index, bool applied) = 0;
  virtual TEventDef Event(int index) const = 0;
  // Deletes the hypothesis and its row.
  virtual void DeleteItem(int index) = 0;
  // The special list anew from the list's flags.
  virtual void RefreshItemList() = 0;
  virtual void Repaint() = 0;
  // The bar scores of the per-bar table from the applied hypotheses: mode
  // 0 the product of their ratios, 1 the sum of their logarithms; the
  // occurrence list is work space.
  virtual void ApplyAll(int mode, TSingleEventsList& work) = 0;
};

// The window holding its list, or null (the window is closed or not made).
THypothesisTestAccess* HypothesisTest();
void SetHypothesisTest(THypothesisTestAccess* access);

}  // namespace pendrel
