#pragma once
// Kinds that make periodic curves rather than test the sky: 40 a window of
// given width around a wanted phase of a fixed period (in days or bars), 41
// a wave record (harmonic sums of an angle of objects, of time, of bars or
// of planetary metric time), 44 a sine, step, triangle or saw wave of a
// period in days or bars, optionally limited to a number of periods around
// the reference bar of the price-event source.
#include "astro_events/engine/event_value.h"

namespace pendrel {

bool WaveletValue(EventContext& ctx);
bool UserWaveValue(EventContext& ctx);
bool WaveFormValue(EventContext& ctx);

}  // namespace pendrel
