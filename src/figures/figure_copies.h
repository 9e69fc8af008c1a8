#pragma once
// New figures made from one that exists: an exact copy through a settings
// file, and the harmonic of a time-interval bar.
#include <memory>
#include <optional>
#include <string>

#include "figures/primitive.h"

namespace pendrel {

// "Ini/copy.ini" in the program folder.
std::string FigureCopyFileName();

// The source writes all its settings into section "DOUBLE" of the file and
// a new figure of its kind, owner and layout reads them back, so the copy
// lies exactly on the source (locked when it is). The folder is made when
// missing. nullptr when the file could not be written.
std::unique_ptr<TPrimitive> CopyFigureThroughFile(const TPrimitive& source,
                                                  const std::string& file_name);

// The answer of the harmonic box as a harmonic: a whole number other than 0.
std::optional<int> ParseHarmonic(const std::string& answer);

// A planetary-lines figure the harmonic button works on: equidistant lines
// (sub-kind 0) or one of the bar sub-kinds 100..110.
bool TakesHarmonic(const TPrimitive& figure);

// The time-interval bar (sub-kind 101) whose span is the source's divided
// by n, from the same first anchor; nullptr for any other figure or n 0.
std::unique_ptr<TPrimitive> HarmonicIntervalBar(const TPrimitive& source, int n);

// The harmonic of equidistant planetary lines or a planetary bar (sub-kinds
// 0 and 100): a copy of the same bodies whose second anchor is where the
// planetary time has gone 1/n of the way from the first anchor to the
// second, its colours further from white. nullptr for other figures, n 0, or anchors
// outside the planetary time scale.
std::unique_ptr<TPrimitive> HarmonicPlanetaryLines(const TPrimitive& source, int n);

}  // namespace pendrel
