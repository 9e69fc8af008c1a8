// The atlas of towns: the input is a section container "TOWNS.ND" and, read
// as text, an index "TOWNS.NDX" and town lines. Every section is read and
// every town line parsed. The index rebuilt from the container is written
// and must read back as built, every state split as the towns window splits
// it naming a section of the container; the index read from the input is
// written out again and must read back as the same countries and states.
#include <cmath>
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
constexpr std::size_t kMaxDirectory = 256;
constexpr std::size_t kMaxLines = 64;

bool SameCountries(const std::vector<pendrel::TAtlasCountry>& a,
                   const std::vector<pendrel::TAtlasCountry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Name != b[i].Name || a[i].States != b[i].States) return false;
  return true;
}

bool SameText(const std::vector<pendrel::TAtlasCountry>& countries) {
  return SameCountries(pendrel::ParseAtlasIndex(pendrel::AtlasIndexText(countries)), countries);
}

// The sections the rebuild can list: those that open, but the index's own
// and those whose key holds "[".
std::size_t ListableSections(pendrel::TMultiFile& atlas) {
  std::size_t n = 0;
  for (int i = 0; i < atlas.DirectoryCount(); ++i) {
    const std::string key = atlas.DirectoryName(i);
    if (pendrel::UpperAscii(key) != pendrel::kAtlasIndexFile &&
        key.find('[') == std::string::npos && atlas.OpenSection(key))
      ++n;
  }
  return n;
}

void CheckRebuiltIndex(pendrel::TMultiFile& atlas,
                       const std::vector<pendrel::TAtlasCountry>& rebuilt) {
  Check(SameText(rebuilt), "the rebuilt index reads back otherwise");
  // Each state is looked up in the whole directory.
  if (static_cast<std::size_t>(atlas.DirectoryCount()) > kMaxDirectory) return;
  std::size_t states = 0;
  for (const auto& country : rebuilt) {
    Check(country.Name.size() <= pendrel::kAtlasCountryMax, "a rebuilt country name too long");
    for (const std::string& line : country.States) {
      ++states;
      const pendrel::TAtlasState state = pendrel::SplitAtlasState(line);
      Check(state.Name.find_first_of("[]") == std::string::npos &&
                state.Name.find_first_of(std::string("\0\1\2\3", 4)) == std::string::npos,
            "a rebuilt state name holds a bracket or a header mark");
      bool named = false;
      for (int i = 0; i < atlas.DirectoryCount() && !named; ++i)
        named = atlas.DirectoryName(i) == state.Key;
      Check(named && atlas.OpenSection(state.Key), "a rebuilt state names no section");
    }
  }
  Check(states == ListableSections(atlas), "the rebuild lost or made a state");
}

// A town's mark on maps of the towns window's sizes: on the map for a place
// on the globe, none for any other.
void CheckMapMark(const pendrel::TTownValues& town) {
  const bool on_globe = std::fabs(town.Latitude) <= 90 && std::fabs(town.Longitude) <= 180;
  for (const std::int32_t width : {2, 200, 400, 641, 1600}) {
    const auto mark = pendrel::AtlasMapPixel(width, width / 2, town.Latitude, town.Longitude);
    Check(mark.has_value() == on_globe, "a mark for a place off the globe, or none on it");
    if (mark)
      Check(mark->X >= 0 && mark->X < width && mark->Y >= 0 && mark->Y < width / 2,
            "a mark off the map");
  }
}

void ParseTowns(const std::vector<std::string>& towns, const std::vector<std::string>& times) {
  for (std::size_t i = 0; i < towns.size() && i < kMaxLines; ++i)
    for (const double moment : {0.0, 0.99, -5.0}) {
      const pendrel::TTownValues town = pendrel::ParseTownLine(towns[i], times, moment);
      Check(town.Kind >= 0 && town.Kind <= 4, "zone kind out of range");
      pendrel::TownInfoLine(town);
      CheckMapMark(town);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = pendrel::fuzz::Bytes(data, size);
  const std::string file = pendrel::fuzz::TempFolder() + pendrel::kAtlasContainerFile;
  pendrel::fuzz::WriteTempFile(file, input);

  pendrel::TMultiFile atlas(pendrel::TMultiFile::IndexedKind{}, file);
  const auto rebuilt = pendrel::CollectAtlasIndex(atlas, {});
  Check(atlas.Current() >= -1, "the line counter ran past its range");
  std::vector<std::string> towns, times;
  for (int i = 0; i < atlas.DirectoryCount() && static_cast<std::size_t>(i) < kMaxSections; ++i) {
    pendrel::ReadAtlasSection(atlas, atlas.DirectoryName(i), towns, times);
    Check(atlas.Current() >= -1, "the line counter ran past its range");
    ParseTowns(towns, times);
  }
  CheckRebuiltIndex(atlas, rebuilt);

  const auto countries = pendrel::ParseAtlasIndex(input);
  for (const auto& country : countries)
    Check(country.Name.size() <= pendrel::kAtlasCountryMax, "country name too long");
  Check(SameText(countries), "the written index reads back otherwise");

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
