#pragma once
// The arithmetic of the annual-cycle command: one astro cycle projected
// with one length of market memory, or a committee of the same cycle over
// several memories from 1.1 cycles up to every cycle between the start of
// the intervals and the LBC.
#include <cstdint>
#include <string>
#include <vector>

namespace pendrel {

class TPredictorProfile;

// What the "Astronomical Cycle" dialog hands the command: the cycle's two
// bodies and coordinate as items of the composite window's lists, its
// period (centuries) and name, and how it is to be laid over the chart.
struct TAstronomicalCycleChoice {
  std::int32_t SecondItem = 0;  // the right body list
  std::int32_t FirstItem = 0;   // the left body list
  std::int32_t CoordinateItem = 0;
  double Period = 0;
  std::string Caption;
  // 0 a single projection with Basis cycles of market memory, 1 a
  // committee of Members memories.
  std::int32_t Mode = 0;
  double Basis = 12;
  std::uint32_t Colour = 0;
  std::int32_t Width = 1;
  std::int32_t Members = 4;
  bool Logarithmic = true;
  std::uint32_t FirstColour = 0;
  std::uint32_t LastColour = 0;
};

// What the command needs of the older composite window, which the shell
// does not include: the window implements it.
class TCycleComposite {
 public:
  virtual ~TCycleComposite() = default;
  // The term's lists take the items; the basic interval depends on the
  // period.
  virtual void SetCycleTerm(std::int32_t second_item, std::int32_t first_item,
                            std::int32_t coordinate_item) = 0;
  // The memory in cycles, then the basic-interval page's "OK".
  virtual void ComputeWithMemory(double cycles) = 0;
  // The term's period in days; 1e10 without one.
  virtual double CyclePeriodDays() const = 0;
  // The composite curve as a strategy element; false when none was added.
  virtual bool AddCycleElement(const std::string& name, std::uint32_t colour,
                               std::int32_t width) = 0;
};

struct TCycleMember {
  double Basis = 0;  // cycles of market memory
  std::uint32_t Colour = 0;
  std::int32_t Width = 1;
};

// Cycles of the period between the profile's start and its LBC; 1e10
// without an LBC, without a positive period or when the LBC is not after
// the start.
double CommitteeMemory(const TPredictorProfile& profile, double period);

// n members (kept to 2..100) from 1.1 to `memory` cycles, spaced evenly or
// on a logarithmic scale, coloured along the gradient from `first` to
// `last`; the two outer members are one pixel wider. Empty when the memory
// is not a positive number.
std::vector<TCycleMember> CommitteeMembers(std::int32_t n, double memory, bool logarithmic,
                                           std::uint32_t first, std::uint32_t last,
                                           std::int32_t width);

// caption + " (Basis=" + the memory as a period text + ")", at most 255
// characters.
std::string CycleElementName(const std::string& caption, double period_days, double cycles);

}  // namespace pendrel
