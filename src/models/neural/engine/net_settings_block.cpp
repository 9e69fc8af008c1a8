/*
 * Converts a net's settings between the struct and their fixed 2,844-byte layout. Write and Read
 * are mirror images over the same offsets, so a field moved or resized in one must change in the
 * other too, or stored nets would be misread. Both work on a buffer that the caller provides and
 * do not check its size.
 */
#include "models/neural/engine/net_settings_block.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/byte_fields.h"

namespace pendrel {

namespace {

// The areas adjoin: the memo's 1,501 bytes end at 2016, the strategies' 26 at 2042, and the
// reserved 501 bytes run from 2343 to the block's end.
constexpr std::size_t kMemoAt = 516, kStrategiesAt = 2017, kStrategyBytes = 26;
constexpr std::size_t kReservedAt = 2343;

}  // namespace

void TNetSettingsBlock::Write(std::uint8_t* at) const {
  // Needed before the fields: the strategy bits are only ORed in, and the memo relies on the zeros
  // behind its text.
  std::memset(at, 0, kSize);
  PutField(at + 0, Kind);
  PutField(at + 4, HiddenUnits);
  PutField(at + 8, SecondHiddenUnits);
  std::copy(Activation.begin(), Activation.end(), at + 12);
  PutField(at + 16, UseNN);
  PutField(at + 17, UseLIN);
  PutField(at + 18, OrbDriver);
  PutField(at + 19, WeightCount);
  PutShortString(at + 23, OutputNames, 255);
  PutField(at + 279, InputCount);
  PutShortString(at + 283, Topology, 30);
  PutShortString(at + 314, Author, 100);
  PutShortString(at + 415, CreationDate, 100);
  // The memo ends at its first zero character or at 1,500, whichever comes first; find returns
  // npos when there is none. The last byte of its area therefore stays zero.
  const std::size_t memo = std::min({Memo.size(), kMemoLength, Memo.find('\0')});
  std::memcpy(at + kMemoAt, Memo.data(), memo);
  for (std::size_t i = 0; i < RecommendedStrategies.size(); ++i)
    if (RecommendedStrategies[i])
      at[kStrategiesAt + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
  PutField(at + 2043, RetrainingSteps);
  PutField(at + 2047, MinTrainingInterval);
  PutField(at + 2055, OptimalTrainingInterval);
  PutField(at + 2063, MaxTrainingInterval);
  PutShortString(at + 2071, PriceHistoryName, 255);
  PutField(at + 2327, TrainingStart);
  PutField(at + 2335, Lbc);
  std::copy(Reserved.begin(), Reserved.end(), at + kReservedAt);
}

void TNetSettingsBlock::Read(const std::uint8_t* at) {
  Kind = GetField<std::int32_t>(at + 0);
  HiddenUnits = GetField<std::int32_t>(at + 4);
  SecondHiddenUnits = GetField<std::int32_t>(at + 8);
  std::copy(at + 12, at + 16, Activation.begin());
  UseNN = at[16];
  UseLIN = at[17];
  OrbDriver = at[18];
  WeightCount = GetField<std::int32_t>(at + 19);
  OutputNames = GetShortString(at + 23, 255);
  InputCount = GetField<std::int32_t>(at + 279);
  Topology = GetShortString(at + 283, 30);
  Author = GetShortString(at + 314, 100);
  CreationDate = GetShortString(at + 415, 100);
  const char* memo = reinterpret_cast<const char*>(at + kMemoAt);
  // The search is bounded by the memo's own 1,501 bytes, so it does not run into the strategies
  // when no zero is found.
  Memo.assign(memo, std::find(memo, memo + kMemoLength + 1, '\0'));
  RecommendedStrategies.reset();
  for (std::size_t i = 0; i < kStrategyBytes * 8 && i < RecommendedStrategies.size(); ++i)
    RecommendedStrategies[i] = (at[kStrategiesAt + i / 8] >> (i % 8)) & 1;
  RetrainingSteps = GetField<std::int32_t>(at + 2043);
  MinTrainingInterval = GetField<double>(at + 2047);
  OptimalTrainingInterval = GetField<double>(at + 2055);
  MaxTrainingInterval = GetField<double>(at + 2063);
  PriceHistoryName = GetShortString(at + 2071, 255);
  TrainingStart = GetField<double>(at + 2327);
  Lbc = GetField<double>(at + 2335);
  // Copies exactly as many bytes as Reserved holds, so kSize, kReservedAt and the array's length
  // must change together.
  std::copy(at + kReservedAt, at + kSize, Reserved.begin());
}

}  // namespace pendrel
