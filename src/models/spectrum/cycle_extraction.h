#pragma once
// Finding the strongest cycles of a periodogram: a background curve (the
// periodogram smoothed flat), the two peak tests (a strict local maximum
// that falls away on both sides and stands 15 % above the background, and a
// looser least-squares parabola through the neighbourhood), the automatic
// choice of the strongest peaks of the visible part and the search for one
// peak near a grid point. Each found cycle is a line of text, "period grid
// index", that the Spectrum Analyzer lists and reads back.
//
// Periods come from a function of the grid index in the unit the lines are
// written in (days for calendar time, bars, metric units).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/lists/typed_lists.h"

namespace pendrel {

// Half-width of the peak tests in grid points.
inline constexpr std::int32_t kPeakHalfWidth = 5;
// A strict peak stands this many times above the background.
inline constexpr double kPeakAboveBackground = 1.15;
// Peaks accepted by the looser test lie more than this many points apart.
inline constexpr std::int32_t kLoosePeakDistance = 4;
// The strict pass must find this many peaks, or the looser one runs too.
inline constexpr std::int32_t kEnoughStrictPeaks = 5;
inline constexpr std::int32_t kBackgroundPasses = 450;
// The text of a line is cut to this length.
inline constexpr std::size_t kCycleLineLength = 50;

// The periodogram smoothed by 450 passes of the three-point mean.
void ComputeBackground(const TQoraDoubleList& spectrum, TQoraDoubleList& background);

// The abscissa of the vertex of the parabola through three points taken as
// equally spaced by x1 - x0 (x2 is not read).
double ParabolaVertex(double x0, double y0, double x1, double y1, double x2, double y2);

// "period grid-index": the period right-aligned in 20 characters with 10
// decimals, a blank, the index; cut to 50 characters.
std::string CycleLineText(double period, std::int32_t index);
// Word 1 as the period and word 2 as the grid index; each left as it was
// when it is not a number.
void ParseCycleLine(const std::string& line, double& period, std::int32_t& index);
// Word 1 of a line as it stands.
std::string CycleLinePeriodWord(const std::string& line);

class TCyclePeaks {
 public:
  TCyclePeaks(const TQoraDoubleList& spectrum, const TQoraDoubleList& background,
              std::function<double(std::int32_t)> period_at)
      : s_(spectrum), background_(background), period_at_(std::move(period_at)) {}

  // The spectrum does not rise over w points to the right (to the left) of i.
  bool FallsToRight(std::int32_t i, std::int32_t w) const;
  bool FallsToLeft(std::int32_t i, std::int32_t w) const;
  // Rule 0 the strict test, rule 1 the parabola test; the period is written
  // only for a peak. The caller keeps i within w + 1 .. count - w - 1.
  bool IsSpectrumPeak(std::int32_t i, std::int32_t w, double& period, std::int32_t rule) const;

  struct TCandidate {
    double Strength = 0;
    double Period = 0;
    std::int32_t Index = 0;
  };
  // The automatic extraction over the view first..last (widened by 4 points
  // on the left): the strict pass, the looser pass when it found fewer than
  // five peaks, strongest first, at most `best` of them. A candidate whose
  // line `known` holds is left out of the list; the caller still refuses
  // the duplicates among the rest. `loose` is set when the looser pass
  // accepted a peak. Nothing for an empty spectrum or a view of fewer than
  // six points.
  std::vector<TCandidate> Strongest(std::int32_t view_first, std::int32_t view_last,
                                    std::int32_t best,
                                    const std::function<bool(const std::string&)>& known,
                                    bool& loose) const;
  // A peak at i by the parabola test with half-widths 5, 2 and 1, then by
  // the strict test with half-width 1; false outside 6 .. count - 6.
  bool PeakAt(std::int32_t i, double& period) const;

 private:
  double S(std::int32_t i) const { return s_.Get(i); }
  double PeriodAt(std::int32_t i) const { return period_at_(i); }

  const TQoraDoubleList& s_;
  const TQoraDoubleList& background_;
  std::function<double(std::int32_t)> period_at_;
};

// The points of a Lissajous figure of two periods inside a rectangle: the
// curve (sin 2 pi t / P2, sin 2 pi t / P1) from t = 0 in steps of
// min / 180 until t passes the end; empty when either period is below
// 0.00001 in size.
struct TLissajousPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};
// 7 x the longer period, divided by the largest of 2, 4 .. 1024 that the
// ratio of the periods exceeds.
double LissajousEnd(double p1, double p2);
std::vector<TLissajousPoint> LissajousPoints(std::int32_t left, std::int32_t top,
                                             std::int32_t right, std::int32_t bottom, double p1,
                                             double p2);

}  // namespace pendrel
