#pragma once
// The astrology settings store: the program-wide astrology settings read at
// start and written at exit, in four files.
//
// - Two option-group files in the program folder, each holding the groups
//   asked for: "TraderOptions2_V10_39AV5.ini" (display, calculation, default
//   place and chart masks) and "Qoradine9_V10_39AV5.ini" (wheel colours).
// - The system settings file and the glyph-font file in the system settings
//   folder (platform::SystemSettingsFolder()), emptied and rewritten whole.
//
// Each setting lives once, with its readers: the wheel switches in
// ZodiacOptions(), the hour entry in TimeDisplayMode(), the calculation
// switches in Calculation(), the aspect set and orbs in Orbs(), the sign
// rulers in Dignities(), the glyph fonts in the glyph style tables, the
// chart-data save place, the computer's place and the display scale in
// Program(). AstroSettings() holds the rest.
//
// Reading never fails: a missing file, key or unreadable number keeps the
// value in force (every read passes it as the default).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pendrel {

class TSpecIniFile;

// The groups of an option-group file. Any other number selects nothing.
enum class AstroSettingsGroup : int {
  Display = 0,
  Calculation = 1,
  PlaceAndMasks = 2,
  WheelColours = 25,
};

inline constexpr char kOptionGroupsFileName[] = "TraderOptions2_V10_39AV5.ini";
inline constexpr char kWheelColoursFileName[] = "Qoradine9_V10_39AV5.ini";
inline constexpr char kSystemSettingsFileName[] = "Qora_System1_39V5.ini";
inline constexpr char kGlyphFontFileName[] = "Qora_Font_V10_39AV5.ini";

// Coordinate kinds 0..10 of the kind orbs (geocentric longitude and latitude,
// right ascension, declination, heliocentric longitude, sidereal, draconic,
// mundane, declination as longitude, phase, heliocentric latitude).
inline constexpr int kKindOrbKinds = 11;
// Orbs in degrees by coordinate kind: row 0 for harmonic 1, row 1 for the
// higher harmonics; -1 marks a cell not used.
using TKindOrbs = std::array<std::array<double, kKindOrbKinds>, 2>;

// "0", "60", ... "22" for the built-in aspects 1..24, "A" for 25..84.
std::array<std::string, 85> BuiltInAspectAbbreviations();

struct TAstroSettings {
  // Within one chart; at harmonic 1 in geocentric longitude the per-object
  // orbs of Orbs().AspectOrbTable apply instead.
  TKindOrbs NatalOrbV = {
      {{-1, 0.1, 2, 1, 2, 2, 2, 2, 2, 2, 1}, {2, 0.1, 2, 1, 2, 2, 2, 2, 2, 2, 1}}};
  // Between two charts.
  TKindOrbs SynastryOrbV = {
      {{2, 0.1, 2, 1, 2, 2, 2, 2, 2, 2, 1}, {2, 0.1, 2, 1, 2, 2, 2, 2, 2, 2, 1}}};
  // A short name of at most 3 characters per aspect 1..84 (entry 0 unused);
  // an added aspect's name sets it.
  std::array<std::string, 85> AspectAbbreviations = BuiltInAspectAbbreviations();

  // Kept and written back; nothing else reads them.
  bool DocDesignerUsePrinter = true;          // "DocDesigner_Use_Printer"
  bool DrawInfoInScreen = true;               // "Draw_Info_In_Screen"
  std::int32_t AutoScanningDT = 1000;         // "AutoScanning_DT"
  bool AutoSaveNatalChart = true;             // "AutoSave_Natal_Chart"
  std::int32_t MundaneSecondChartStatus = 0;  // "Mundane_Second_Chart_Status"

  // The default place as last read: zone in packed hours east positive,
  // latitude and longitude packed D.MMSS, the name in 1251 (at most 78).
  // Written from chart 0, read only into these.
  double DefaultDGreen = 3.0;
  double DefaultLat = 55.45;
  double DefaultLong = 37.35;
  std::string DefaultPlace = "\xCC\xEE\xF1\xEA\xE2\xE0";  // Moscow, in Russian

  bool operator==(const TAstroSettings&) const = default;
};

TAstroSettings& AstroSettings();

// Reads the keys of the chosen groups (AstroSettingsGroup numbers) from the
// option-group file `file_name` (a full path), in the order wheel colours,
// display, calculation, default place and masks. The masks go into the
// object flags of program charts 0 and 1.
void ReadAstroSettings(const std::string& file_name, const std::vector<int>& groups);
// Writes them in the same order, the place from program chart 0, keeping
// the file's other keys and sections. False when the file could not be
// written (a read-only file is refused and keeps its bytes).
bool WriteAstroSettings(const std::string& file_name, const std::vector<int>& groups);

// The system settings, then the glyph fonts of the objects, signs and the
// aspects in use, after which the glyph texts are refilled and the added
// objects are loaded from the glyph-font file.
void ReadSystemSettings();
// Empties both files and writes what is in memory, the added objects last
// into the glyph-font file; the folder is made when missing. Failures are
// ignored: a file that cannot be written keeps what it held.
void WriteSystemSettings();

// How the added objects are kept in the glyph-font file; set by the added
// objects when they arrive. Empty members do nothing.
struct TAddedObjectsHook {
  std::function<void(TSpecIniFile&)> Load, Save;
};
TAddedObjectsHook& AddedObjectsHook();

}  // namespace pendrel
