#pragma once
// The companion astrology programs the main window starts: their executable
// names come from the general settings file, and each is started from the
// program folder only.
#include <string>
#include <vector>

namespace pendrel {

// The settings file's section and the names of its two entries; the second
// program is started with the argument "$Serve".
inline constexpr char kCompanionSection[] = "COMPANIONS";
inline constexpr char kCompanionProgramKey[] = "Program";
inline constexpr char kCompanionServerKey[] = "ServerProgram";
inline constexpr char kCompanionServeArgument[] = "$Serve";

// The absolute path of the executable `name` in `program_folder` (which
// ends with "/"); empty when the name is empty or reaches outside the folder
// (a separator, a drive, "." or "..").
std::string CompanionProgramPath(const std::string& program_folder, const std::string& name);

// The arguments companion `which` (0 or 1) is started with.
std::vector<std::string> CompanionProgramArguments(int which);

}  // namespace pendrel
