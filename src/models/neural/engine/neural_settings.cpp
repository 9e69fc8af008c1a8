#include "models/neural/engine/neural_settings.h"

#include <cmath>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"

namespace pendrel {

TNNSettings& NNSettings() {
  static TNNSettings settings;
  return settings;
}

std::string NNAdvancedOptionsPath() {
  return ProgramFilePath("") + kNNAdvancedOptionsFile;
}

namespace {

// ReadFloat takes "inf" and "nan" as numbers; a rate or threshold of that
// kind would stop the orb steps for good, so it keeps the value in force.
void ReadFinite(const TSpecIniFile& ini, const char* key, double& value) {
  const double read = ini.ReadFloat(kNNAdvancedFloatSection, key, value);
  if (std::isfinite(read)) value = read;
}

}  // namespace

void ReadNNAdvancedOptions(TNNSettings& settings) {
  const TSpecIniFile ini(NNAdvancedOptionsPath());
  ReadFinite(ini, "shift_orb_ratio", settings.shift_orb_ratio);
  ReadFinite(ini, "OrbOpt_AvSum", settings.OrbOpt_AvSum);
  settings.Orb_Optimization_Step_Recalcualte_LR_After_Global_Step = ini.ReadInteger(
      kNNAdvancedIntegerSection, "Orb_Optimization_Step_Recalcualte_LR_After_Global_Step",
      settings.Orb_Optimization_Step_Recalcualte_LR_After_Global_Step);
}

bool WriteNNAdvancedOptions(const TNNSettings& settings) {
  TSpecIniFile ini(NNAdvancedOptionsPath());
  ini.WriteFloat(kNNAdvancedFloatSection, "shift_orb_ratio", settings.shift_orb_ratio);
  ini.WriteFloat(kNNAdvancedFloatSection, "OrbOpt_AvSum", settings.OrbOpt_AvSum);
  ini.WriteInteger(kNNAdvancedIntegerSection,
                   "Orb_Optimization_Step_Recalcualte_LR_After_Global_Step",
                   settings.Orb_Optimization_Step_Recalcualte_LR_After_Global_Step);
  return ini.UpdateFile();
}

}  // namespace pendrel
