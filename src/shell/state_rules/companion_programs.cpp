/*
 * Builds the path and arguments for starting a companion program, answering with an empty path
 * when the name could lead outside the folder.
 */
#include "shell/state_rules/companion_programs.h"

namespace pendrel {

std::string CompanionProgramPath(const std::string& program_folder, const std::string& name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\:") != std::string::npos)
    return {};
  return program_folder + name;
}

std::vector<std::string> CompanionProgramArguments(int which) {
  if (which == 1) return {kCompanionServeArgument};
  return {};
}

}  // namespace pendrel
