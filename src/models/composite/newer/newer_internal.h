#pragma once
// What the files of the newer composite model share among themselves.
#include <cstdint>

#include "price/indicators/indicator_settings.h"

namespace pendrel {

class TFindDynamic;
class TTempArray;
class TTime_Set;

// The price bar at a cell's moment when it lies within three bar intervals
// of it; -1 otherwise.
std::int32_t BarNearCell(const TFindDynamic& table, std::int32_t cell);

// The indicator per price bar 1..BarCount (1e10 where it has no value).
void IndicatorPerBar(TTime_Set& history, const TIndicatorSettings& settings, TTempArray& values);

}  // namespace pendrel
