#pragma once
// What every kind's drawing shares for one call of TPrimitive::Draw: the
// canvas, the panel's mapping of prices and axis values to pixels, the pass
// and the selection-mark rules.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/math/rect.h"

namespace pendrel {

class TPrimitive;
class TTime_Set;
namespace platform {
class TCanvas;
}

struct TDrawFrame {
  platform::TCanvas& canvas;
  TRect panel;  // normalised
  TRect axis_strip;
  double price_bottom, price_top;
  double axis_start, axis_end;
  bool show_anchors;
  std::uint8_t layer;
  std::int32_t lbc_bar;
  bool complete;

  std::int32_t X(double t) const;
  std::int32_t Y(double price) const;
};

// The anchor mark at (x, y) in the charting options' size and colour, only
// inside the panel; `when` says whether the kind's rule asks for it now. A
// locked figure gets none.
void MarkAnchor(const TPrimitive& figure, const TDrawFrame& frame, bool when, int x, int y);
// The two rules: marks only while the editing button is down; or also while
// the figure is still being placed.
bool MarksWhenEditing(const TDrawFrame& frame);
bool MarksWhenPlacingOrEditing(const TDrawFrame& frame);

// Both coordinates of an anchor are placed.
bool IsPlaced(double price, double t);

// A price in the owner's format for the Close field ("%12.2f" without an
// owner), blanks kept.
std::string PriceText(const TTime_Set* owner, double price);

// A moment of the figure's time axis (a bar number first turned into its
// moment) as the owner writes it in the viewed zone; without an owner as a
// universal date and time.
std::string MomentText(const TPrimitive& figure, double t);
// A moment as the owner writes it in the viewed zone; empty without an owner
// or for the unplaced moment 1e10.
std::string MomentOfHistoryText(const TTime_Set* owner, double moment);

// The numbers of a list text: words cut at blanks and semicolons, each read
// with "." or "," as the decimal separator; a word that is no number is left
// out.
std::vector<double> NumberWords(std::string_view text);

// To the nearest integer, halves to even. A value that is no number or lies
// beyond what pixel arithmetic can carry raises std::overflow_error, so the
// caller's item ends there.
std::int64_t RoundEven(double v);

// A Gann fan's price range on its price scale (linear, square, square
// root) and the scale's text prefix; not a number for the root of a negative
// price.
double GannScaledRange(const TPrimitive& figure, std::string& prefix);

// The fan factor of a Gann fan's ratio word: "a x b" is a / b, "a / b" and
// "a : b" the tangent of 45 degrees times a / b, "p %" p / 100, "g *" the
// tangent of g degrees, a plain number itself. Nothing when the word does
// not read or gives no finite factor.
std::optional<double> GannFanFactor(const std::string& word);

// The length from ta to tb: in days by PeriodToStr for a figure laid out by
// time ("3 d", "2.5000 d"), in bars with one decimal ("12.0 bars") for one
// laid out by bar.
std::string PeriodText(const TPrimitive& figure, double ta, double tb);

// The cycle figures' labels: Arial 8 bold black. The result is the text
// height of "Yi", positive when y2 lies lower on the screen than y1 and
// negative otherwise, so that a label below or above an anchor takes it as
// its offset.
int SetCycleLabelFont(platform::TCanvas& canvas, int y1, int y2);

// Restricts the canvas to the panel for as long as it lives.
class TPanelClip {
 public:
  TPanelClip(platform::TCanvas& canvas, const TRect& panel);
  ~TPanelClip();
  TPanelClip(const TPanelClip&) = delete;
  TPanelClip& operator=(const TPanelClip&) = delete;

 private:
  platform::TCanvas& canvas_;
};

// The kinds of trend lines, support and resistance, and percentage
// (figures/kinds/trend_lines.cpp).
void DrawTrendLine(TPrimitive& figure, const TDrawFrame& frame);
void DrawSupportResistance(TPrimitive& figure, const TDrawFrame& frame);
void DrawPercentage(TPrimitive& figure, const TDrawFrame& frame);

// Fibonacci retracements, ellipses and expansion, the grid and the "128"
// tool (figures/kinds/fibonacci.cpp).
void DrawFibonacci(TPrimitive& figure, const TDrawFrame& frame);
void DrawFibonacciGrid(TPrimitive& figure, const TDrawFrame& frame);
void Draw128(TPrimitive& figure, const TDrawFrame& frame);

// Pitchforks, channels, parallel lines and their grid
// (figures/kinds/channels.cpp).
void DrawPitchfork(TPrimitive& figure, const TDrawFrame& frame);
void DrawChannel(TPrimitive& figure, const TDrawFrame& frame);
void DrawParallelLines(TPrimitive& figure, const TDrawFrame& frame);

// Gann fans and the Gann square (figures/kinds/gann.cpp).
void DrawGannFan(TPrimitive& figure, const TDrawFrame& frame);
void DrawGannSquare(TPrimitive& figure, const TDrawFrame& frame);

// Free texts and data marks (figures/kinds/text_marks.cpp). A data mark stores
// the date it shows in Text_Text and tells the windows when that changed.
void DrawTextMark(TPrimitive& figure, const TDrawFrame& frame);

// The radius of a spiral after `angle` degrees: law 0 linear, 1 Fibonacci
// (continued between whole turns, 1 throughout the second turn), 2 square,
// in units of the frame's axes. Nothing for a point the law leaves out (the
// Fibonacci second turn with `skip`) or an unknown law.
std::optional<double> SpiralRadius(int law, bool skip, double angle);
// The spiral in its skewed frame of three anchors (figures/kinds/spiral.cpp).
void DrawSpiral(TPrimitive& figure, const TDrawFrame& frame);

// The price chart slice: the template's Close curve laid into the slice,
// by time or by bar (figures/kinds/price_slice.cpp).
void DrawPriceSlice(TPrimitive& figure, const TDrawFrame& frame);

// A harmonic wave (a sine with phase 270 degrees, so that it has y1's
// height at t1 and y2's at t2, half a period later) or a saw (straight from
// y1 at t1 to y2 at t2 and straight back over the next span), drawn in the
// canvas pen pixel column by pixel column across the panel. Overtone n puts
// n half periods between t1 and t2. Only the columns whose phase angle lies
// strictly between low and high (degrees, 0 at t1) are drawn.
struct TCycleCurve {
  double t1, t2;
  int y1, y2;
  int overtone;
  bool saw;
  double low, high;
};
void DrawCycleCurve(const TDrawFrame& frame, const TCycleCurve& curve);

// Shapes (figures/kinds/shapes.cpp), waves and regular lines
// (figures/kinds/waves.cpp) and the free ellipse
// (figures/kinds/free_ellipse.cpp).
void DrawShape(TPrimitive& figure, const TDrawFrame& frame);
void DrawWave(TPrimitive& figure, const TDrawFrame& frame);
void DrawFreeEllipse(TPrimitive& figure, const TDrawFrame& frame);
// The point M + c (P2 - M) + s (P3 - M) of the free ellipse through the
// pixel points, M the midpoint of P1 and P2, to the nearest pixel (halves to
// even): with c = cos t and s = sin t it runs over the ellipse whose
// conjugate semi-diameters are M-P2 and M-P3 (t = 0 gives P2, 90 P3, 180
// P1); c and s times f scale it by f about M.
TPoint FreeEllipsePoint(TPoint p1, TPoint p2, TPoint p3, double c, double s);

// The periods of a harmonic string's list text: words cut at blanks and
// "@", "Y" marking years and "H" hours (else days); each period followed by
// its overtones P/m, m = 2..overtones, longer than ten bars. Words that are
// no number are left out.
std::vector<double> HarmonicPeriods(std::string_view text, int overtones, bool by_bar,
                                    double bar_length);
// The Fourier, autoregressive and harmonic strings
// (figures/kinds/harmonic_strings.cpp).
void DrawHarmonicString(TPrimitive& figure, const TDrawFrame& frame);

// The radii of a counter's cycle text: words cut at blanks, "," and ";";
// "p%" is p per cent of the anchors' distance, a plain number itself. Words
// that are no number are left out.
std::vector<double> CycleRadii(std::string_view text, double distance);
// The cycles' sampling step in bars for the number of visible bars.
double CycleSamplingFactor(std::int64_t visible_bars);
// The counters, distances, arrows and equidistant cycles
// (figures/kinds/counters.cpp).
void DrawCounter(TPrimitive& figure, const TDrawFrame& frame);

// Support and resistance levels computed by price formulas
// (figures/kinds/advanced_levels.cpp).
void DrawAdvancedLevels(TPrimitive& figure, const TDrawFrame& frame);

}  // namespace pendrel
