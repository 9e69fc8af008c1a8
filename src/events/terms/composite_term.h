#pragma once
// One term of a composite-term list file: an astronomical cycle of one object
// or of an object pair, with its orb settings, harmonic, period and weight.
// The event model editors read such terms to turn them into events; the orb
// the event will use is worked out from the stored orb settings.
#include <cstdint>
#include <string>

#include "foundation/files/settings_file.h"

namespace pendrel {

class TCompTerm {
 public:
  // Reads the term from `section`. Every key has a default, so a damaged or
  // missing section still gives a usable term; CircleOrbis and Period keep
  // their current values when their keys are missing.
  void ReadFrom(const std::string& section, const TSpecIniFile& ini);
  // Sets `orb` from the coordinate, the pair and the orb settings.
  void ComputeOrb();

  double orb = 0.0;
  std::int32_t Kind = 0;
  // The coordinate code (0 GEO, 1 R ASC, 2 HELIO, 4 GEO LAT, 5 DECLIN,
  // 7 PHASE, 8 IN MUNDO ...); stored as one byte.
  std::uint8_t Zod = 0;
  std::int32_t Obj1 = 0;
  // 255 when the term has a single object.
  std::int32_t Obj2 = 0;
  // Orbs, packed D.MMSS, except VHEditMask6Value (plain degrees).
  double VHEditMask1Value = 0.0;
  double VHEditMask2Value = 0.0;
  double VHEditMask3Value = 0.0;
  double VHEditMask4Value = 0.0;
  double VHEditMask6Value = 0.0;
  std::int32_t VComboBox8ItemIndex = 0;
  double VHarmonic = 0.0;
  std::int32_t VComboBox7ItemIndex = 0;
  bool VSpeedButton16Down = false;
  bool VMiddleMoveTwiceFaster = false;
  bool VSmoothTargetFunction = false;
  double CircleOrbis = 1.0;
  double Period = 30.0;
  // At most 255 bytes.
  std::string Header;
  double W = 1.0;
  bool Selected = true;
};

}  // namespace pendrel
