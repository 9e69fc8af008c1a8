/*
 * Loads one composite term from a settings section and works out its orb from the stored values.
 * ReadFrom leaves orb untouched, so ComputeOrb has to run after it, and again after a change to
 * the coordinate, the pair, the harmonic or an orb setting.
 */
#include "events/terms/composite_term.h"

#include "events/records/position_conditions.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"

namespace pendrel {

namespace {

constexpr int kGeoLat = 4;
constexpr int kDeclination = 5;
constexpr int kPhase = 7;
constexpr int kInMundo = 8;
constexpr int kMoon = 1;

}  // namespace

void TCompTerm::ReadFrom(const std::string& section, const TSpecIniFile& ini) {
  Header = CutToShort(ini.ReadString(section, "Header", ""));
  Kind = ini.ReadInteger(section, "Kind", 0);
  // Kept in one byte as the files have always held it: the low byte of the
  // stored integer.
  Zod = static_cast<std::uint8_t>(ini.ReadInteger(section, "Zod", 0) & 0xFF);
  Obj1 = ini.ReadInteger(section, "Obj1", 0);
  Obj2 = ini.ReadInteger(section, "Obj2", 0);
  VHEditMask1Value = ini.ReadFloat(section, "VHEditMask1Value", 5.0);
  VHEditMask2Value = ini.ReadFloat(section, "VHEditMask2Value", 5.0);
  VHEditMask3Value = ini.ReadFloat(section, "VHEditMask3Value", 5.0);
  VHEditMask4Value = ini.ReadFloat(section, "VHEditMask4Value", 5.0);
  VHEditMask6Value = ini.ReadFloat(section, "VHEditMask6Value", 5.0);
  VComboBox8ItemIndex = ini.ReadInteger(section, "VComboBox8ItemIndex", 1);
  VHarmonic = ini.ReadFloat(section, "VHarmonic", 1.0);
  VComboBox7ItemIndex = ini.ReadInteger(section, "VComboBox7ItemIndex", 1);
  VSpeedButton16Down = ini.ReadBool(section, "VSpeedButton16Down", false);
  VMiddleMoveTwiceFaster = ini.ReadBool(section, "VMiddleMoveTwiceFaster", true);
  VSmoothTargetFunction = ini.ReadBool(section, "VSmoothTargetFunction", false);
  // The present value serves as the default, so an object reused for another section carries over
  // its earlier circle orb and period when these keys are absent.
  CircleOrbis = ini.ReadFloat(section, "CircleOrbis", CircleOrbis);
  Period = ini.ReadFloat(section, "Period", Period);
  W = ini.ReadFloat(section, "W", 1.0);
  Selected = ini.ReadBool(section, "Selected", true);
}

void TCompTerm::ComputeOrb() {
  const bool inner =
      AspectPairIsInner(Obj1, Obj2, Zod) && !VSpeedButton16Down && VComboBox7ItemIndex == 1;
  double value;
  switch (Zod) {
    case kGeoLat:
      value = PackedDMSToDecimal(VHEditMask3Value);
      break;
    case kDeclination:
      value = PackedDMSToDecimal(VHEditMask2Value);
      break;
    default: {
      // Obj2 counts as the Moon regardless of the combo box, Obj1 only when VComboBox7ItemIndex is
      // 1. A packed orb of 1.30 means 1 degree 30 minutes, or 1.5, and harmonic 2 makes it 0.75.
      const bool moon_orb = (Zod < 2 || Zod == kPhase || Zod == kInMundo) &&
                            (Obj2 == kMoon || (VComboBox7ItemIndex == 1 && Obj1 == kMoon));
      value = PackedDMSToDecimal(moon_orb ? VHEditMask4Value : VHEditMask1Value) / VHarmonic;
      break;
    }
  }
  // Replaces whatever the switch chose, and is not divided by the harmonic.
  if (inner) value = PackedDMSToDecimal(VHEditMask2Value);
  if (value == 0.0) value = 1.0;
  // Comes after the zero test, so a stored 0 stays 0 for this coordinate. The value is already in
  // plain degrees and needs no unpacking.
  if (Zod == kInMundo) value = VHEditMask6Value;
  orb = value;
}

}  // namespace pendrel
