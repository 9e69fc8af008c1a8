/*
 * Finds, names and writes the style files of the Solutions folder and answers which range a style
 * field may have. StyleFilePath turns a bare name into the path that SaveStyleFile writes and
 * StyleFileName reads back for a list. The ranges sit in one constant table, handed out whole or
 * searched row by row.
 */
#include "scripts/style_files.h"

#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "scripts/script_header.h"

namespace pendrel {
namespace {

using G = TStyleGroup;

// MemoryCycles, for one, stands in three groups with the maxima 10000, 1000 and 100, so a field
// name identifies a row only together with its group.
constexpr TStyleFieldRange kRanges[] = {
    {G::AstroCycles, "Algorithm", 0, 1},
    {G::AstroCycles, "MemoryCycles", 2, 10000},
    {G::AstroCycles, "Overtones", 3, 36},
    {G::AstroCycles, "MinOvertoneTicks", 1, 1000},
    {G::AstroCycles, "VerifyCycles", 0.5, 10000},
    {G::AstroCycles, "CriticalCorrelation", 0, 0.99},
    {G::AstroCycles, "IndependentIntervals", 1, 10},
    {G::AstroCycles, "RestrictionBars", 100, 1000000},
    {G::AstroCycles, "OrbAccuracy", 0, 90},
    {G::AstroCycles, "OrbAccuracyInner", 0, 90},
    {G::AstroCycles, "OrbAccuracyMoon", 0, 90},
    {G::TrainingRegime, "Kind", 0, 4},
    {G::TrainingRegime, "LastBars", 7, 10000000},
    {G::TrainingRegime, "MemoryCycles", 2, 1000},
    {G::TrainingRegime, "HiddenUnits", 1, 10000},
    {G::FixedCycles, "BasicInterval", 0, 2},
    {G::FixedCycles, "LastBars", 100, 1000000},
    {G::FixedCycles, "MemoryCycles", 2, 100},
    {G::FixedCycles, "Overtones", 1, 100},
    {G::FixedCycles, "MinOvertoneTicks", 1, 1000},
    {G::FixedCycles, "MinCycleTicks", 2, 10000},
    {G::FixedCycles, "CriticalPeriodTicks", 0, 100000},
    {G::FixedCycles, "MetricMode", 0, 2},
    {G::FixedCycles, "WaveletCycles", 0, 50},
    {G::FixedCycles, "RestrictionBars", 100, 1000000},
    {G::FixedCycles, "WaveForm", 0, 3},
    {G::FixedCycles, "WaveFormBorders", 0, 2},
    {G::FixedCycles, "StrongestCycles", 1, 500},
};

}  // namespace

std::string StyleFilePath(const std::string& name) {
  std::string file = name;
  // The test runs on an upper-case copy: "a.PDO" stays as written, while "a" becomes "a.pdo".
  if (!UpperAscii(file).ends_with(".PDO")) file += kStyleFileExtension;
  return SolutionsFolder() + file;
}

std::vector<std::string> ListStyleFiles() {
  return platform::FindFiles(SolutionsFolder(), "*.pdo");
}

std::string StyleFileName(const std::string& path) {
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes)) return " ";
  // Without a line end the whole file counts as the first line. The cut to 255 characters comes
  // before the search for code 2, so a mark further on is not seen.
  std::string line = LeftShort(bytes.substr(0, bytes.find_first_of("\r\n")), kShortStringMax);
  line = line.substr(0, line.find('\x02'));
  return line.empty() ? " " : line;
}

bool SaveStyleFile(const T_PD_All_Options& style, const std::string& path) {
  return platform::WriteFileAtomic(path, AllOptionsToText(style) + "\r\n");
}

std::span<const TStyleFieldRange> StyleFieldRanges() {
  return kRanges;
}

const TStyleFieldRange* StyleFieldRange(TStyleGroup group, const std::string& field) {
  // The result points into the constant table, so it stays valid and nobody frees it.
  for (const TStyleFieldRange& row : kRanges)
    if (row.Group == group && field == row.Field) return &row;
  return nullptr;
}

}  // namespace pendrel
