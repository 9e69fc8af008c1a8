#pragma once
// The names of the loaded astro techniques as other windows and the event
// texts show them: entry n (1-based, the technique's place in the loaded
// list) holds its name cut to 25 characters and its shortest name cut to
// 15. The technique list fills them when it loads its file.
#include <cstddef>
#include <string>
#include <vector>

namespace pendrel {

inline constexpr std::size_t kTechniqueNameMax = 25;
inline constexpr std::size_t kTechniqueShortNameMax = 15;

struct TechniqueNameTables {
  std::vector<std::string> Names;
  std::vector<std::string> ShortNames;
};

TechniqueNameTables& TechniqueNames();
// Empties both tables.
void ClearTechniqueNames();
// Stores the names of entry n (1-based), growing the tables as needed; the
// texts are cut to their lengths. n below 1 is ignored.
void SetTechniqueNames(int n, const std::string& name, const std::string& short_name);
// The names of entry n; empty for an entry that was never set.
std::string TechniqueName(int n);
std::string TechniqueShortName(int n);

}  // namespace pendrel
