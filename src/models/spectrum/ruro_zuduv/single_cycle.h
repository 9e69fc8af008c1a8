#pragma once
// The components of the Ruro Zuduv window: harmonic and triangle waves drawn
// by mouse, straight trend lines, and harmonics of a given period fitted to
// the price by least squares (TSingleCycle); the ordered list of them and its
// sum over the checked components of one axis mode with its range over a
// view; the component's stored "@" record; the candidate that a
// mouse drag builds and the view range's arithmetic. No Qt.
//
// Abscissas: in the time mode (0) moments in Julian centuries, in the bar
// mode (1) positions on the price history's time axis. Periods are kept in
// days (time mode) or bars (bar mode).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/math/rect.h"

namespace pendrel {

class TTempArray;
class TTime_Set;
namespace platform {
class TCanvas;
}

inline constexpr std::uint8_t kCycleTimeMode = 0;
inline constexpr std::uint8_t kCycleBarMode = 1;
// One day in Julian centuries.
inline constexpr double kCycleDay = 1.0 / 36525;
// A trend line's period: longer than any cycle, so lines sort first.
inline constexpr double kTrendLinePeriod = 1e20;

enum TSingleCycleKind : std::uint8_t {
  kHandHarmonic = 0,
  kFittedHarmonic = 1,
  kTrendLine = 2,
  kTriangleCycle = 3,
};

class TSingleCycle {
 public:
  std::uint8_t Kind = kHandHarmonic;
  double Period = 0;
  std::uint8_t AxisMode = kCycleTimeMode;
  bool Enabled = false;
  double X1 = 0, X2 = 0;
  double Y1 = 0, Y2 = 0;
  // 1 for drawn waves, 0 otherwise; stored, never read by the value.
  double Shape = 0;
  // Fitted harmonic: a sin + b cos + c.
  double A = 0, B = 0, C = 0;

  // The period is x2 - x1 (in days in the time mode).
  static TSingleCycle CreateHarmonic(std::uint8_t mode, double x1, double x2, double y1, double y2);
  static TSingleCycle CreateTriangle(std::uint8_t mode, double x1, double x2, double y1, double y2);
  static TSingleCycle CreateTrendLine(std::uint8_t mode, double x1, double x2, double y1,
                                      double y2);
  // y = c + a sin + b cos fitted over the bars of range_start..range_end
  // (moments or positions by the mode), the phase counted from abscissa 0;
  // to `series` (indexed by bar, values of 1e10 and more left out) or the
  // closes. A one-bar range leaves the component disabled with zero
  // coefficients; a system that cannot be solved leaves zero coefficients.
  static TSingleCycle CreateFitted(const TTime_Set& history, double range_end, double range_start,
                                   std::uint8_t mode, const TTempArray* series, double period);

  // The period in abscissa units.
  double AxisPeriod() const;
  // The value at x; a trend line always includes its level.
  double ValueAt(double x, bool with_level) const;
  // Half the drawn range, or the length of (a, b); not asked of lines.
  double Amplitude() const;
  // The list text: "Line ", "Cycle 30 d (date->date)", "Triangle Wave ...",
  // or in the bar mode "12.500 bars".
  std::string Caption(const TTime_Set& history) const;
  // The component alone, with its level, over start..end across the
  // rectangle at the canvas's pen: at scale_min..scale_max when the scale
  // is given, else at its own (c - r to c + r fitted, y1 to y2 drawn),
  // larger values upward. Lines and components of another mode draw
  // nothing.
  void DrawTerm(platform::TCanvas& canvas, const TRect& rect, bool scale_given, std::uint8_t mode,
                double scale_min, double scale_max, double start, double end) const;

  // Twelve fields joined by "@": kind, period, axis mode, enabled, x1, x2,
  // y1, y2, shape, a, b, c. A missing or unreadable field reads as 0.
  std::string ToRecordString() const;
  static TSingleCycle FromRecordString(const std::string& text);

  // The precise buttons. The amplitude scales by 1.02 (up) or 0.98 around
  // the mean (a triangle wave as a harmonic); a line's prices move by
  // (f - 1)(y2 - y1).
  void ScaleAmplitude(bool up);
  // A shift by `step` periods (later for a positive step); lines stay.
  void ShiftPhase(double step);
  // The period lengthened by `step` of itself.
  void ChangePeriod(double step);

  bool operator==(const TSingleCycle&) const = default;
};

// Appends the component and sorts the list by period, longest first; equal
// periods keep their order.
void AddSortedByPeriod(std::vector<TSingleCycle>& list, const TSingleCycle& cycle);

// The sum at x over the components whose check mark is set, whose axis mode
// is `mode` and which are enabled: the first with its level, the others
// without. An exact 0 (also an empty sum) is no value, 1e10. `checked`
// shorter than the list counts the rest as unchecked.
double CycleSum(std::span<const TSingleCycle> list, const std::vector<bool>& checked,
                std::uint8_t mode, double x);

// The smallest and largest sum over the range: in the time mode at 1001
// moments from start to end, in the bar mode at every time-axis entry whose
// moment lies within [start, end]; nothing unless the largest exceeds the
// smallest. WidenMainPanelScales (price/series/field_ranges.h) takes the
// range into the main panel.
std::optional<std::pair<double, double>> CycleSumRange(std::span<const TSingleCycle> list,
                                                       const std::vector<bool>& checked,
                                                       std::uint8_t mode, const TTime_Set& history,
                                                       double start, double end);
// The value of the first blank-separated word of an analyzer's cycle text;
// a unit word after it ("Y", "M", "D") gives days. Nothing when the word is
// no number.
std::optional<double> DroppedCyclePeriod(const std::string& text);

// The fraction of the "Precise" page's items "2%" .. "0.025%".
double PreciseStep(int item);

// "Mouse Action" items.
enum TCycleMouseAction : int {
  kTopToTop = 0,
  kBottomToBottom = 1,
  kBeginningToBeginning = 2,
  kHalfWayToHalfWay = 3,
  kBottomToTop = 4,
};
// Moves the drag's two abscissas so that the first lies on a top and the
// second one period later.
void ApplyMouseAction(int action, double& first, double& second);

// The component being drawn: anchor moments and positions of its two
// points and their prices; none while T1 is 1e10.
struct TCycleCandidate {
  double T1 = 1e10, T2 = 1e10;
  double B1 = 1e10, B2 = 1e10;
  double P1 = 0, P2 = 0;
  bool Exists() const { return T1 < 1e10; }
  void Clear() { *this = {}; }
  double X1(std::uint8_t mode) const { return mode == kCycleBarMode ? B1 : T1; }
  double X2(std::uint8_t mode) const { return mode == kCycleBarMode ? B2 : T2; }
  double& X1(std::uint8_t mode) { return mode == kCycleBarMode ? B1 : T1; }
  double& X2(std::uint8_t mode) { return mode == kCycleBarMode ? B2 : T2; }
};

// The chart's view: moments left..right, positions first..last.
struct TCycleView {
  double Left = 0, Right = 0;
  std::int32_t First = 1, Last = 1;
  double Start(std::uint8_t mode) const { return mode == kCycleBarMode ? First : Left; }
  double End(std::uint8_t mode) const { return mode == kCycleBarMode ? Last : Right; }
};

// The pixels of the drag mapped onto the view: x across the box's left to
// right edge, y down the price area from price_max to price_min.
struct TDragGeometry {
  std::int32_t BoxLeft = 0, BoxRight = 1;
  std::int32_t PriceTop = 0, PriceBottom = 1;
  double PriceMin = 0, PriceMax = 1;
};
// The candidate of a drag from (anchor_x, anchor_y) to (point_x, point_y);
// none when the two x are equal. Without the trend tool the mouse action
// moves the abscissas of `mode`.
TCycleCandidate CandidateFromDrag(const TCycleView& view, const TDragGeometry& geometry,
                                  std::int32_t anchor_x, std::int32_t point_x, std::int32_t point_y,
                                  std::int32_t anchor_y, bool trend_tool, int action,
                                  std::uint8_t mode);
// The candidate's anchor distance in bars over the view.
double CandidateBarSpan(const TCycleCandidate& candidate, const TCycleView& view);

// The view buttons: 0 wider, 1 narrower, 2 later, 3 earlier; each new end
// clamped to low..high on its own; nothing when the range would be
// `minimum` wide or narrower.
std::optional<std::pair<double, double>> StepCycleView(double start, double end, int button,
                                                       double low, double high, double minimum);
// A zoom from a to b (either order), clamped; nothing unless wider than
// `minimum`.
std::optional<std::pair<double, double>> ZoomCycleView(double a, double b, double low, double high,
                                                       double minimum);

}  // namespace pendrel
