/*
 * Works out the market memory, colour and width for each member of a cycle committee, and the name
 * of a cycle's curve. CommitteeMemory supplies the longest memory for CommitteeMembers, which
 * turns a missing value into an empty list, so the result can be passed straight on.
 */
#include "shell/annual_cycle.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

constexpr double kShortestMemory = 1.1;
constexpr std::size_t kNameMax = 255;

}  // namespace

double CommitteeMemory(const TPredictorProfile& profile, double period) {
  const double lbc = profile.Lbc(), start = profile.StartTime();
  // Written as a negated comparison so that a period that is not a number is refused too.
  if (IsMissing(lbc) || IsMissing(start) || IsMissing(period) || !(period > 0)) return kMissing;
  const double memory = (lbc - start) / period;
  return std::isfinite(memory) && memory > 0 ? memory : kMissing;
}

std::vector<TCycleMember> CommitteeMembers(std::int32_t n, double memory, bool logarithmic,
                                           std::uint32_t first, std::uint32_t last,
                                           std::int32_t width) {
  std::vector<TCycleMember> members;
  // No logarithm of a memory that is not positive.
  if (IsMissing(memory) || !std::isfinite(memory) || !(memory > 0)) return members;
  n = std::clamp(n, 2, 100);
  // The clamp above keeps this at 1 or more, so the division below is defined and t runs from 0 to
  // exactly 1.
  const double top = static_cast<double>(n - 1);
  for (std::int32_t i = 0; i < n; ++i) {
    const double t = i / top;
    TCycleMember m;
    // With 4 members and a memory of 11, the logarithmic scale gives about 1.1, 2.37, 5.11 and 11,
    // a constant ratio; the even one gives 1.1, 4.4, 7.7 and 11.
    m.Basis = logarithmic ? std::exp(std::log(kShortestMemory) +
                                     (std::log(memory) - std::log(kShortestMemory)) * t)
                          : kShortestMemory + (memory - kShortestMemory) * t;
    m.Colour = ColorByValue(first, last, 0, top, i);
    m.Width = width + (i == 0 || i == n - 1 ? 1 : 0);
    members.push_back(m);
  }
  return members;
}

std::string CycleElementName(const std::string& caption, double period_days, double cycles) {
  std::string name =
      caption + " (Basis=" + PeriodToStr(0, static_cast<long double>(period_days * cycles)) + ")";
  // The cut takes the end of the text, so a very long caption loses the basis part first.
  if (name.size() > kNameMax) name.resize(kNameMax);
  return name;
}

}  // namespace pendrel
