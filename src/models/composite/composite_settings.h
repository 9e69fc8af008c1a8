#pragma once
// The program-wide settings that every astro composite window and Composite
// Box reads: the factor between a term's astro period and the length of its
// detrended target oscillator, the harmonic of "Manual 1" and how strongly
// the last term period before the LBC counts in training, and the size of
// their pictures.
#include <cstdint>

namespace pendrel {

struct TCompositeSettings {
  // The oscillator of the "Auto Adjust" target is Alpha times the astro
  // period long (0..1).
  double Alpha = 0.2;
  // H of the "Manual 1" harmonic item; nothing changes it during a run.
  double ManualHarmonic = 0.3;
  // "Emphasize the last cycle": the item 0..6 of "No", "100%", "200%",
  // "500%", "1000%", "2000%", "5000%", chosen in the newer composite window.
  std::int32_t EmphasisLevel = 0;
  // "Cycles (stock market memory)" a new newer composite window starts
  // with.
  double MemoryCycles = 12;
  // The period in days of the special "Other ..." cycle of the newer
  // composite window; a solar year until changed.
  double SpecialCyclePeriod = 365.24219879;
  // The size of the composite windows' pictures (pixels, 50..2000), set in
  // "Picture Attributes" for the run.
  std::int32_t PictureWidth = 600;
  std::int32_t PictureHeight = 300;
};

// How many more times a training point of the last term period before the
// LBC is counted at an emphasis item: 0, 1, 2, 5, 10, 20, 50; 0 for an item
// outside the list.
std::int32_t EmphasisRepeats(std::int32_t level);

TCompositeSettings& CompositeSettings();

}  // namespace pendrel
