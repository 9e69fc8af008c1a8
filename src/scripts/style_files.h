#pragma once
// Solution style files and the ranges of the style's fields.
//
// A style file ("*.pdo" in the "Solutions" folder) holds one line, the
// style's text form (AllOptionsToText, shell/solution_style.h), ended by
// CR LF; readers take the first line (LoadAllOptionsFromFile).
//
// The range table is what the style editor's controls allow. The built-in
// astro-cycles restriction, 10,000,000 bars, lies above its control's
// maximum of 1,000,000 and is kept as it is: a style only comes down to
// 1,000,000 once it has been through the editor.
#include <span>
#include <string>
#include <vector>

#include "shell/solution_style.h"

namespace pendrel {

inline constexpr char kStyleFileExtension[] = ".pdo";

// The path of the style file `name` (a bare name, with or without ".pdo")
// in the "Solutions" folder.
std::string StyleFilePath(const std::string& name);
// Names of the style files there, letter case ignored.
std::vector<std::string> ListStyleFiles();
// The name a style file lists under: its first line (at most 255
// characters) up to the first character of code 2, a single blank when that
// is empty or the file cannot be read.
std::string StyleFileName(const std::string& path);
// Writes the style's line; false when the file could not be written (an
// old file is then left as it was).
bool SaveStyleFile(const T_PD_All_Options& style, const std::string& path);

// The regime rows hold for both training regimes.
enum class TStyleGroup { AstroCycles, TrainingRegime, FixedCycles };

struct TStyleFieldRange {
  TStyleGroup Group;
  const char* Field;  // the field's name in its record
  double Min;
  double Max;
};

// Every numeric field of the three records with its allowed range, in the
// records' order.
std::span<const TStyleFieldRange> StyleFieldRanges();
// The row of a field, or null.
const TStyleFieldRange* StyleFieldRange(TStyleGroup group, const std::string& field);

}  // namespace pendrel
