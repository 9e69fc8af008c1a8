#pragma once
// The system's missing value: any double of at least 1e10 means "no value".
// It is never a plausible number, so a failed computation cannot pass for data.

namespace pendrel {

inline constexpr double kMissing = 1e10;

constexpr bool IsMissing(double value) {
  return value >= kMissing;
}

}  // namespace pendrel
