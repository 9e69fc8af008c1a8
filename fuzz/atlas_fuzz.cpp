// The atlas of towns: the input is a section container "TOWNS.ND" and, read
// as text, an index "TOWNS.NDX" and town lines. Every section is read and
// every town line parsed; the index is written out again and must read back
// as the same countries and states.
#include <cstdint>
#include <string>
#include <vector>

#include "astro_kernel/atlas/atlas_towns.h"
#include "foundation/files/multi_file.h"
#include "foundation/text/short_string.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

namespace {

constexpr std::size_t kMaxSections = 16;
constexpr std::size_t kMaxLines = 64;

bool SameCountries(const std::vector<pendrel::TAtlasCountry>& a,
                   const std::vector<pendrel::TAtlasCountry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Name != b[i].Name || a[i].States != b[i].States) return false;
  return true;
}

void ParseTowns(const std::vector<std::string>& towns, const std::vector<std::string>& times) {
  for (std::size_t i = 0; i < towns.size() && i < kMaxLines; ++i)
    for (const double moment : {0.0, 0.99, -5.0}) {
      const pendrel::TTownValues town = pendrel::ParseTownLine(towns[i], times, moment);
      Check(town.Kind >= 0 && town.Kind <= 4, "zone kind out of range");
      pendrel::TownInfoLine(town);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = pendrel::fuzz::Bytes(data, size);
  const std::string file = pendrel::fuzz::TempFolder() + pendrel::kAtlasContainerFile;
  pendrel::fuzz::WriteTempFile(file, input);

  pendrel::TMultiFile atlas(pendrel::TMultiFile::IndexedKind{}, file);
  const auto rebuilt = pendrel::CollectAtlasIndex(atlas, {});
  std::vector<std::string> towns, times;
  for (int i = 0; i < atlas.DirectoryCount() && static_cast<std::size_t>(i) < kMaxSections; ++i) {
    pendrel::ReadAtlasSection(atlas, atlas.DirectoryName(i), towns, times);
    ParseTowns(towns, times);
  }
  for (const auto& country : rebuilt)
    for (const std::string& state : country.States)
      Check(state.find('@') != std::string::npos, "index line without a section key");

  const auto countries = pendrel::ParseAtlasIndex(input);
  for (const auto& country : countries)
    Check(country.Name.size() <= pendrel::kAtlasCountryMax, "country name too long");
  Check(SameCountries(pendrel::ParseAtlasIndex(pendrel::AtlasIndexText(countries)), countries),
        "the written index reads back otherwise");

  // Each line as a town line and a zone text, each word as every word kind.
  std::vector<std::string> lines;
  for (const std::string_view line : pendrel::SplitWords(input, pendrel::CharSet{'\r', '\n'}))
    if (lines.size() < kMaxLines) lines.emplace_back(line);
  ParseTowns(lines, lines);
  int kind = 0;
  double value = 0;
  for (const std::string& line : lines) pendrel::ZoneFromText(line, kind, 37.35, 0.99);
  const auto words = pendrel::SplitWords(input, pendrel::CharSet{' ', '\r', '\n', '@', ','});
  for (std::size_t i = 0; i < words.size() && i < kMaxLines; ++i) {
    pendrel::ParseAtlasCoordinate(words[i], value);
    pendrel::ParseZoneWord(words[i], value);
    if (pendrel::ParseZoneWithKind(words[i], 37.35, value, kind))
      Check(kind >= 0 && kind <= 4, "zone kind out of range");
  }
  return 0;
}
