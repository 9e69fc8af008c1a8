#pragma once
// The FAM builder's cycle library: named sets of cycles, one per line of a
// text file (".fam_library"): the description, the character of code 1 and
// the cycle-grid text of the four grids. The default library is
// "Lib/PD.fam_library".
#include <string>
#include <vector>

namespace pendrel {

inline constexpr char kFamLibraryExtension[] = ".fam_library";
inline constexpr char kDefaultFamLibrary[] = "PD.fam_library";
inline constexpr char kFamMailSection[] = "PD_FAM_FORM";
inline constexpr char kFamLibrarySeparator = '\x01';
inline constexpr std::size_t kFamDescriptionMax = 255;

// The line of a model: the description, character 1, the cycles.
std::string FamLibraryLine(const std::string& description, const std::string& cycles);
// The description (the whole line when it has no separator) and the cycles
// (empty then) of a line.
std::string FamLibraryDescription(const std::string& line);
std::string FamLibraryCycles(const std::string& line);

// The lines of a library file (either line end); false, and no lines, when
// it cannot be read.
bool ReadFamLibrary(const std::string& file_name, std::vector<std::string>& lines);
// Writes every line ended by CR LF through a temporary file; false, the old
// file kept, when it cannot be written (a read-only file is refused).
bool WriteFamLibrary(const std::string& file_name, const std::vector<std::string>& lines);

// The readable list of the cycles of a cycle-grid text: for each record of
// grid 0..3 (other grids get no suffix) whose numbers read and whose
// objects lie in 0..39, the Russian name of a (or a + "-" + b when they
// differ), " Geo", " Helio", " Phase" or " Dyn", with `with_periods` for the
// grids 0..3 "  " and the pair's period, and ";  ".
std::string DescribeCycles(const std::string& text, bool with_periods);

}  // namespace pendrel
