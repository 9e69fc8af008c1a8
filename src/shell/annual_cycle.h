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
