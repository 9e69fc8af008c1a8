#pragma once
// A small atlas for tests: the indexed container "TOWNS.ND" built from named
// sections, and its index "TOWNS.NDX".
#include <string>
#include <utility>
#include <vector>

#include "temp_dir.h"

namespace pendrel::test {

using AtlasSection = std::pair<std::string, std::vector<std::string>>;

// The container's bytes: a directory line "key@first@end" per section, the
// "[$" line that ends the directory, then the sections' lines.
inline std::string AtlasContainerBytes(const std::vector<AtlasSection>& sections) {
  int line = static_cast<int>(sections.size()) + 1;
  std::string directory, body;
  for (const auto& [key, lines] : sections) {
    const int first = line;
    for (const std::string& l : lines) body += l + "\r\n";
    line += static_cast<int>(lines.size());
    directory += key + "@" + std::to_string(first) + "@" + std::to_string(line) + "\r\n";
  }
  return directory + "[$DATA]\r\n" + body;
}

// Two countries: Russia with one state (its own country) and Chile with two.
// Header lines start with the code 1 that marks them.
inline std::vector<AtlasSection> SampleAtlas() {
  return {
      {"Russia.tww",
       {"\x01Russia", "Moscow" + std::string(41, ' ') + "55N4500  37E3500@3E00ST",
        "Murmansk 68N5800 33E0500@TIME1", "Mozhaysk 55N3000 36E0200", "Nowhere 70W 30E", "[$TIME]",
        "TIME1=3E00ST,3/31/1991 3E00SZ"}},
      {"Chile1.tww", {"[$COUNTRY=Chile]", "\x01Santiago", "Santiago 33S2700 70W4000@4W00ST"}},
      {"Chile2.tww", {"[$COUNTRY=Chile]", "\x01Valparaiso", "Valparaiso 33S0200 71W3800"}},
  };
}

inline std::string SampleAtlasIndex() {
  return "[Russia]\r\nRussia@Russia.tww\r\n[Chile]\r\nSantiago@Chile1.tww\r\n"
         "Valparaiso@Chile2.tww\r\n";
}

inline bool WriteSampleAtlas(const TempProgramDir& dir) {
  return WriteFileBytes(dir.file("TOWNS.ND"), AtlasContainerBytes(SampleAtlas())) &&
         WriteFileBytes(dir.file("TOWNS.NDX"), SampleAtlasIndex());
}

}  // namespace pendrel::test
