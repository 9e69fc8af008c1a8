#pragma once
// The Spectrum Analyzer's small rules that need no window: the zoom buttons
// of the periodogram, the planetary clocks of the metric menu, and the
// committee panel's spectra and learning borders.
#include <array>
#include <cstdint>

namespace pendrel {

class TQoraDoubleAndDoubleList;
class TQoraDoubleList;

// The zoom buttons of the periodogram's tool bar.
enum class TSpectrumZoom { Whole, Widen, Narrow, ShiftLonger, ShiftShorter };

// The view first..last (indices into a list of `count`) after a zoom
// button: widening by 6.5 % of its width on each side (one step when that
// rounds to none), narrowing or shifting by 6 % (a shift by one step at
// least); then clamped to the list. False, with the view as it was, for an
// empty list or view, or when fewer than 5 steps would remain.
bool ZoomSpectrumView(TSpectrumZoom zoom, std::int32_t count, std::int32_t& first,
                      std::int32_t& last);

// One item of the metric menu: a body's own planetary time in one
// coordinate (0 geocentric, 1 heliocentric, 2 phase).
struct TPlanetTimeItem {
  const char* Caption;
  std::int32_t Body;
  std::int32_t Coordinate;
};
inline constexpr std::size_t kPlanetTimeItems = 17;
// In menu order; a separator goes before each item whose coordinate differs
// from the item before it.
const std::array<TPlanetTimeItem, kPlanetTimeItems>& PlanetTimeItems();

// The metric of the periodogram, as the committee reads its periods.
inline constexpr std::int32_t kCommitteeCalendar = 0;
inline constexpr std::int32_t kCommitteePriceBars = 1;
inline constexpr std::int32_t kCommitteeOtherMetric = 2;

// The committee's copy of a periodogram: one pair per grid point whose value
// is not empty, X the period in days and Y the value. Periods are in
// centuries for calendar time and in metric units for another metric
// (converted through the bar length in centuries and the metric's units per
// bar; nothing while those are unknown, 1e10). Price bars give no pairs.
void CommitteeSpectrum(const TQoraDoubleList& spectrum, const TQoraDoubleList& periods,
                       std::int32_t metric, double bar_centuries, double units_per_bar,
                       TQoraDoubleAndDoubleList& pairs);

// The first learning border of a committee run: `percent` of the history's
// span back from its last bar.
double CommitteeStart(double first_moment, double last_moment, double percent);
// Border i of n from start to end, both ends included (start alone for
// n < 2); it runs backwards when start lies after end.
double CommitteeBorder(double start, double end, std::int32_t i, std::int32_t n);
// The committee's resolution in days: (end - start) x 36525 / (2 n).
double CommitteeResolutionDays(double start, double end, std::int32_t n);

}  // namespace pendrel
