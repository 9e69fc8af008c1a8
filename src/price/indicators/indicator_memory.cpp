/*
 * Loads and stores the relative oscillator's defaults and owns two settings objects that the whole
 * program shares. Reading goes from the file through a range check straight into the Program()
 * flags, while writing takes its values as arguments and does not look at those flags. The shared
 * objects are function-local statics, built on the first call and handed out by reference, so a
 * change by one caller is seen by the next.
 */
#include "price/indicators/indicator_memory.h"

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "platform/os.h"

namespace pendrel {

namespace {

constexpr char kSection[] = "RPO";
constexpr std::int32_t kMaxWindow = 25000;

TIndicatorSettings DefaultZigzag() {
  TIndicatorSettings s;
  s.SetKind(kIndexZigzag);
  s.SetZigField(3);
  s.SetZigHighLow(1);
  s.SetZigPercent(5);
  s.SetZigCurvature(1);
  s.SetZigLastWave(50);
  return s;
}

// The current value doubles as the default, so a missing key changes nothing. Both bounds are
// inclusive: with 0..3, a stored 3 is taken and a stored 4 leaves `value` as it was.
void ReadInRange(const TSpecIniFile& ini, const char* key, std::int32_t low, std::int32_t high,
                 std::int32_t& value) {
  const std::int32_t read = ini.ReadInteger(kSection, key, value);
  if (read >= low && read <= high) value = read;
}

}  // namespace

TIndicatorMemory& IndicatorMemory() {
  static TIndicatorMemory memory;
  return memory;
}

TIndicatorSettings& SharedZigzagSettings() {
  static TIndicatorSettings settings = DefaultZigzag();
  return settings;
}

bool ReadRpoDefaults() {
  const std::string file = platform::FindFileIgnoringCase(ProgramFilePath("") + kRpoDefaultsFile);
  // Returning before the flags are touched leaves the defaults in force.
  if (file.empty()) return false;
  const TSpecIniFile ini(file);
  ProgramFlags& p = Program();
  ReadInRange(ini, "N_I_0_Smooth_Method", 0, 3, p.RpoSmoothMethod);
  ReadInRange(ini, "N_I_0_Smooth_Field", 0, 7, p.RpoSmoothField);
  ReadInRange(ini, "N_I_0_Smooth_Win1_Relative", 1, kMaxWindow, p.RpoWindow1);
  ReadInRange(ini, "N_I_0_Smooth_Win2_Relative", 2, kMaxWindow, p.RpoWindow2);
  ReadInRange(ini, "N_I_0_Smooth_Win3_Relative", 0, kMaxWindow, p.RpoWindow3);
  return true;
}

bool WriteRpoDefaults(std::int32_t method, std::int32_t field, std::int32_t window1,
                      std::int32_t window2, std::int32_t window3) {
  TSpecIniFile ini(ProgramFilePath("") + kRpoDefaultsFile);
  ini.WriteInteger(kSection, "N_I_0_Smooth_Method", method);
  ini.WriteInteger(kSection, "N_I_0_Smooth_Field", field);
  ini.WriteInteger(kSection, "N_I_0_Smooth_Win1_Relative", window1);
  ini.WriteInteger(kSection, "N_I_0_Smooth_Win2_Relative", window2);
  ini.WriteInteger(kSection, "N_I_0_Smooth_Win3_Relative", window3);
  // The caller learns of a failed write through this result alone.
  return ini.UpdateFile();
}

}  // namespace pendrel
