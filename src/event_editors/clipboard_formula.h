#pragma once
// The formulas that the fast view and the events clipboard window build
// when they hand clipboard events to the events model editor, and the
// texts of their lists.
#include <cstdint>
#include <string>
#include <vector>

namespace pendrel {

// The fast view's formula over events L1..Ln from their effect codes: code
// 1 adds the event ("L1" first, "+L3" after), code 2 subtracts it ("-L2"),
// any other code adds nothing; "L1" when nothing was added.
std::string EffectFormula(const std::vector<std::int32_t>& effects);

// One selected clipboard line as the weighted model reads it.
struct TWeightedLine {
  double Value = 1e10;       // missing (1e10 or more): the line is left out
  bool SimpleCycle = false;  // simple cycles are left out as well
};

// The weighted model of selected clipboard lines. Qualifying lines are
// counted in order and only the first kWeightedModelLines are taken; each
// taken value v gets the weight w = 100 v / M, M the larger of the sums of
// the positive and of the negative values' sizes (M = 0, every value 0,
// gives the weight 0).
inline constexpr int kWeightedModelLines = 299;
struct TWeightedModel {
  // Indices into the lines, in order.
  std::vector<int> Taken;
  std::vector<double> Weights;
  // "+100.0*L1-33.3*L2"; empty when nothing was taken.
  std::string Formula;
};
TWeightedModel BuildWeightedModel(const std::vector<TWeightedLine>& lines);
// A weight with one decimal above 10, two above 1, three up to 1, the
// blanks of the seven-character field trimmed.
std::string WeightText(double w);

// The value that starts a clipboard line in value mode: the value with two
// blanks, nothing when its size is 1e16 or more.
std::string ClipboardValueText(double value);

// The fast view's notes on the clipboard events, one line per event: a file
// in the program folder, beside the model transfer file.
std::string FastViewInfoFileName();
// Its lines; none when the file is missing or unreadable.
std::vector<std::string> ReadFastViewInfo();

}  // namespace pendrel
