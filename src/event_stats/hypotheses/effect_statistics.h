#pragma once
// The measured effect of one event on the price bars that follow its
// occurrences, as the upcoming-events window counts it: how often the
// price went up or down after the event (kinds 1 and -1), the same against
// a control group of bars without the event with a chi-square value (10,
// -10), or how often it rose beyond a threshold (100, 101). TEasyStrategy
// computes no counts: it keeps its creator's figures and copies of the
// event, the series and the occurrence moments, marks the bars of the
// effect windows and formats the one-line texts.
#include <cstdint>
#include <memory>
#include <string>

#include "astro_kernel/series/position_series.h"
#include "events/records/event_records.h"
#include "foundation/lists/bit_sets.h"
#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TFindDynamic;

class TEasyStrategy {
 public:
  // Kinds 1 and -1: up and down counts after the occurrences, the effect
  // window running `first`..`last` bars after each occurrence's bar.
  static std::unique_ptr<TEasyStrategy> CreateUpDown(
      const TEventDef& event, std::int32_t kind, std::int32_t first, std::int32_t last,
      std::int32_t up, std::int32_t down, const TDArray& series, const TQoraDoubleList& moments,
      const TFindDynamic& table, std::uint8_t byte1, std::uint8_t byte2, double share,
      double chi_square);
  // Kinds 10 and -10: with the control group's counts.
  static std::unique_ptr<TEasyStrategy> CreateWithControl(
      const TEventDef& event, std::int32_t kind, std::int32_t first, std::int32_t last,
      std::int32_t up, std::int32_t down, std::int32_t control_up, std::int32_t control_down,
      const TDArray& series, const TQoraDoubleList& moments, const TFindDynamic& table,
      std::uint8_t byte1, std::uint8_t byte2, double share, double chi_square);
  // Kinds 100 and 101: cases above the threshold (per cent) of all cases;
  // the effect window is the occurrence's own bar and the two bytes are
  // not kept.
  static std::unique_ptr<TEasyStrategy> CreateThreshold(
      std::int32_t kind, const TEventDef& event, std::int32_t cases_above, std::int32_t total_cases,
      double threshold, const TDArray& series, const TQoraDoubleList& moments,
      const TFindDynamic& table, std::uint8_t byte1, std::uint8_t byte2, double share,
      double chi_square);

  // Kind 1: 100 up / (up + down); -1: 100 down / (up + down); 0 for the
  // other kinds and when there are no counts.
  double EffectValue() const;
  // The one-line text of form 0, 1 or 2, at most 255 characters; empty for
  // a form the kind does not have.
  std::string EffectText(int form) const;
  // The flags of bars 1..N anew: for each occurrence, its nearest bar b
  // and the bars b + first .. b + last that lie in 1..N.
  void MarkEffectBars();

  const TFindDynamic& Table() const { return *table_; }
  const TEventDef& Event() const { return event_; }
  const TDArray& Series() const { return series_; }
  const TQoraDoubleList& Moments() const { return *moments_; }
  const TQoraBits& BarFlags() const { return bar_flags_; }

  std::int32_t Kind = 0;
  std::int32_t WindowFirst = 0;
  std::int32_t WindowLast = 0;
  std::int32_t UpCount = 0;
  std::int32_t DownCount = 0;
  std::int32_t ControlUpCount = 0;
  std::int32_t ControlDownCount = 0;
  // Kept for the creator (kinds +-1 and +-10).
  std::uint8_t Byte1 = 0;
  std::uint8_t Byte2 = 0;
  // The creator's own value, stored after construction.
  std::int32_t UserValue = 0;
  // The confidence or per-cent figure of the creator.
  double Share = 0;
  double ChiSquare = 0;
  std::int32_t CasesAbove = 0;
  std::int32_t TotalCases = 0;
  double ThresholdPercent = 0;

 private:
  TEasyStrategy(const TEventDef& event, const TDArray& series, const TQoraDoubleList& moments,
                const TFindDynamic& table);

  const TFindDynamic* table_;
  TEventDef event_;
  TDArray series_;
  std::unique_ptr<TQoraDoubleList> moments_;
  TQoraBits bar_flags_;
};

}  // namespace pendrel
