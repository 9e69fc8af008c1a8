#pragma once
// The learning border cursor (LBC) and the intervals around it. The LBC is
// the moment that splits the price history into the part a model learns
// from (training, before it) and the part it is checked on (verification,
// from the LBC to the verification end); what lies after the verification
// end is testing. The main window keeps one profile for the whole run and
// hands it to every model window, which asks it for these intervals in bars
// of the per-bar table or of the price history, and draws the bands and the
// LBC marker on its charts with it.
//
// Two numberings meet: price bars 1..BarCount of the history and table bars
// 1..N of the per-bar table. The table bar of a moment t is
// 1 + round((t - first) (N - 1) / (last - first)), ties to even, clamped to
// 1..N.
//
// Callers elsewhere know some operations by other names: SetLBCMoment is
// SetLbcPercent, SetLbcAtLastBar LbcToLastBar, ShiftLbc MoveLbcByBars,
// LbcPixel LbcTableBar, LastBarPixel LastPriceBarTableBar, VerifyEndPixel
// VerifyEndTableBar, IntervalPixels IntervalTableBars; the service panel's
// DrawIntervals is DrawVerificationBand, its DrawIntervalCaptions
// DrawLbcMarker.
//
// Every change of the LBC goes through SetLbc, SetLbcPercent or the move
// operations, which keep the verification end and the LBC's time-axis
// position in step with it; the caller then broadcasts 1374 with 1001 and a
// repaint. The share of the verification interval and the density of its
// colour are the program options VerificationShare and VerificationDensity.
// The profile is TPredictorProfile; TIntervalsStack keeps the viewed ranges.
#include <cstdint>

#include "foundation/lists/bounded_stack.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TFindDynamic;
class TTime_Set;

// The kinds of interval IntervalTableBars and CountBarsOfInterval know.
enum TIntervalKind : std::int32_t {
  kTrainingInterval = 0,      // 1 (or the last n bars) .. LBC bar
  kVerificationInterval = 1,  // LBC bar .. verification-end bar
  kTrainAndVerifyInterval = 2,
  kTestingInterval = 3,   // verification-end bar .. N
  kAfterLbcInterval = 4,  // LBC bar .. N
  kFirstCallerInterval = 5,
  kSecondCallerInterval = 6,
};

class TPredictorProfile {
 public:
  // Training and testing shades and the LBC line's teal, as 0x00BBGGRR.
  static constexpr std::uint32_t kTrainColor = 0x00FFFFF7;
  static constexpr std::uint32_t kTestColor = 0x00FFF3FF;
  static constexpr std::uint32_t kLbcLineColor = 0x00808000;

  // On the table, which must outlive the profile: no LBC, no verification
  // end or start yet.
  explicit TPredictorProfile(TFindDynamic& table);

  TFindDynamic& Table() const { return *table_; }

  // The moments, 1e10 where none is set (the verification end is 0 and the
  // start 0 until an LBC is placed).
  double Lbc() const { return lbc_; }
  double VerifyEnd() const { return verify_end_; }
  double StartTime() const { return start_time_; }
  // The LBC's position on the history's time axis, 0 until first placed.
  std::int32_t LbcAxisIndex() const { return lbc_axis_index_; }

  // The LBC at p per cent of the span from the first to the last bar (the
  // first bar's moment when they are equal), the start at the first bar.
  void SetLbcPercent(double percent);
  void SetLbc(double moment);
  // The verification end VerificationShare per cent of the way from the LBC
  // to the last bar (the LBC itself when it is at the last bar); 1e10
  // without an LBC.
  void SetVerifyEnd();
  // The last axis position at or before the LBC; the last position when
  // there is none or no LBC.
  void UpdateLbcAxisIndex();
  // The LBC onto the verification end, which leaves no verification
  // interval: VerificationShare becomes 0. Nothing without a verification
  // end.
  void LbcToVerifyEnd();
  // LBC and verification end at the last bar.
  void LbcToLastBar();
  // LBC and verification end at bar BarCount - n - 1, when that bar is
  // above 1; else nothing changes.
  void LbcBeforeLastBars(std::int32_t n);
  // The LBC k price bars on from its bar (bar 1 at the least); past the last
  // bar it moves k bar intervals in time but not beyond the last bar's
  // moment. Without bars the LBC stays. Returns true.
  bool MoveLbcByBars(std::int32_t k);
  // Moves the LBC left from (100 - 2 start) per cent (mode 0) or
  // (100 - start) per cent (mode 1) one step at a time until the
  // verification interval holds min_bars price bars or the LBC has passed
  // 50 per cent; never to 0 per cent or before, where the last placement
  // stays. Mode 0 sets VerificationShare to 50, mode 1 to 100.
  void PlaceLBCForShare(std::int32_t min_bars, std::uint8_t mode, double start);

  // Where the LBC lies between the first and the last bar, in per cent; 0
  // when the two are equal.
  double LbcPercent() const;
  // Table bars of the LBC, the verification end and the last price bar; 1
  // for an unset moment.
  std::int32_t LbcTableBar() const;
  std::int32_t VerifyEndTableBar() const;
  std::int32_t LastPriceBarTableBar() const;
  // The last price bar at or before the LBC; -1 without an LBC, without
  // bars or with every bar after the LBC.
  std::int32_t LbcBarIndex() const;

  // The table bars first..last of an interval kind (TIntervalKind); kinds 5
  // and 6 give the caller's pairs (first1, last1) and (first2, last2). A
  // bar count n >= 0 keeps only the last n bars before the LBC in kind 0;
  // -1 none. Another kind leaves first and last as they were.
  void IntervalTableBars(std::int32_t kind, std::int32_t first1, std::int32_t last1,
                         std::int32_t first2, std::int32_t last2, std::int32_t& first,
                         std::int32_t& last, std::int32_t n = -1) const;
  // The price bars whose moments lie between the moments of the interval's
  // first and last table bar, both included; 0 without bars or for an
  // unknown kind.
  std::int32_t CountBarsOfInterval(std::int32_t kind, std::int32_t first1 = 0,
                                   std::int32_t last1 = 0, std::int32_t first2 = 0,
                                   std::int32_t last2 = 0) const;

  static std::uint32_t TrainColor() { return kTrainColor; }
  static std::uint32_t TestColor() { return kTestColor; }
  // Each channel VerificationDensity per cent of the way from the training
  // to the testing colour, rounded.
  static std::uint32_t VerifyColor();

  // The whole history across `rect` as its training, verification and
  // testing bands, each with its caption ("Training", "Verifying",
  // "Testing", or "Tr", "Ver", "Tst" where only the short one fits).
  // Nothing without bars.
  void DrawIntervalBands(platform::TCanvas& canvas, const TRect& rect) const;
  // The verification band of a chart that shows the moments t_left..t_right
  // across `rect`, with dashed lines at its ends where they are in view.
  void DrawVerificationBand(platform::TCanvas& canvas, const TRect& rect, double t_left,
                            double t_right) const;
  // The LBC line with its two arrow heads when it is in view, else the
  // caption "train" (the view is before it) or "test" (after it).
  void DrawLbcMarker(platform::TCanvas& canvas, const TRect& rect, double t_left,
                     double t_right) const;
  // The same for a chart drawn over the time-axis positions first..last.
  void DrawLbcMarkerOnAxis(platform::TCanvas& canvas, const TRect& rect, std::int32_t first,
                           std::int32_t last) const;

 private:
  // The table bar of a moment (the rule above).
  std::int32_t TableBarOf(double moment) const;
  const TTime_Set& History() const;
  // The history's first and last bar moments; 1e10 without bars.
  double FirstBarMoment() const;
  double LastBarMoment() const;
  // The LBC line and arrows at x, or the caption for a view on one side
  // (side -1 before the LBC, +1 after it).
  void DrawMarkerAt(platform::TCanvas& canvas, const TRect& rect, int x, int side) const;

  TFindDynamic* table_;
  double verify_end_ = 0;
  double start_time_ = 0;
  double lbc_;
  std::int32_t lbc_axis_index_ = 0;
};

// One viewed range of the main window: its first and last table bar.
struct TIntervalsStackValue {
  std::int32_t First = 0;
  std::int32_t Last = 0;
};

// The main window's undo stack of viewed ranges ("Un-Magnify"): it owns its
// items and forgets the oldest beyond its depth.
class TIntervalsStack {
 public:
  static constexpr int kDepth = 15;
  explicit TIntervalsStack(int depth = kDepth) : stack_(depth) {}
  ~TIntervalsStack() { Clear(); }
  TIntervalsStack(const TIntervalsStack&) = delete;
  TIntervalsStack& operator=(const TIntervalsStack&) = delete;

  // Nothing when the top already holds (first, last); else pushed, the
  // oldest dropped when the stack was full.
  void Push(std::int32_t first, std::int32_t last);
  // The top's values taken off; false when the stack is empty.
  bool Pop(std::int32_t& first, std::int32_t& last);
  int Count() const { return stack_.Count(); }
  // Oldest first.
  const TIntervalsStackValue& Item(int index) const { return *stack_.Item(index); }
  void Clear();

 private:
  TQoraStack<TIntervalsStackValue> stack_;
};

}  // namespace pendrel
