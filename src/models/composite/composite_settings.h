#pragma once
// The program-wide settings that every astro composite window and Composite
// Box reads: the factor between a term's astro period and the length of its
// detrended target oscillator, and the harmonic of "Manual 1".
namespace pendrel {

struct TCompositeSettings {
  // The oscillator of the "Auto Adjust" target is Alpha times the astro
  // period long (0..1).
  double Alpha = 0.2;
  // H of the "Manual 1" harmonic item; nothing changes it during a run.
  double ManualHarmonic = 0.3;
};

TCompositeSettings& CompositeSettings();

}  // namespace pendrel
