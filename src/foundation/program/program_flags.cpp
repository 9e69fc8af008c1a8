/*
 * Holds the one flag record behind Program() and picks the folder where price files are first
 * looked for.
 */
#include "foundation/program/program_flags.h"

#include <filesystem>
#include <system_error>

#include "foundation/files/program_files.h"
#include "platform/os.h"

namespace pendrel {

ProgramFlags& Program() {
  static ProgramFlags flags;
  return flags;
}

std::string StockFolderToOpen() {
  const std::string& remembered = Program().StockDirectory;
  // The error_code overload reports a failed folder query as false instead of throwing.
  std::error_code error;
  if (!remembered.empty() &&
      std::filesystem::is_directory(platform::NativePath(platform::NormalizeSlashes(remembered)),
                                    error))
    return remembered;
  return ProgramFilePath("TIME_SET");
}

}  // namespace pendrel
