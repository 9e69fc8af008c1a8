#pragma once
// The older "Composite Box" (RUR_S22NNN_SumNew1), the Box of the older
// astro composite window: the window of RUR_S22NNN_SumNew3 under the older
// rules. Its terms are TCompositeBoxTermOld; its marks come from the band
// around the sum's mean and "Min Spread"; its target is a copy of the
// program's default target that no file keeps; it has no template, no back
// test, no flip and no link to the main chart; "Optimize" opens the menu of
// random-inversion searches, which run in the program's progress window.
#include <cstdint>

#include "models/composite/ui/composite_box_window.h"

class RUR_S22NNN_SumNew1 : public RUR_S22NNN_SumNew3 {
  Q_OBJECT

 public:
  explicit RUR_S22NNN_SumNew1(QWidget* parent = nullptr);

  // "Break" sets it; showing the Box and the weights optimisation clear
  // it. The searches end through the progress window's abort button.
  bool BreakRequested = false;
  QPushButton* BitBtnBreak;  // "Break", shown while the menu opens

  // The menu's items enabled by the bars of their intervals: more than
  // the program's minimum for a statistic (15).
  void EnableOptimizeItems();
  void OptimizeClick() override;
  void OptimizeCorrelationClick(std::int32_t box_kind) override;
  void OptimizeProfitClick() override;
  void SimpleOptimizationClick() override;
  void RandomizeWeightsClick() override;
  // Every term of harmonic 1, selected or not.
  void EventsToClipboardClick() override;
  void TimerTick() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // A run of the optimiser in the program's progress window.
  pendrel::TBoxOptimizer ProgressOptimizer();
  // False, with nothing started, while another run goes on.
  bool StartProgressRun();
  void EndProgressRun();
};
