/*
 * Builds formula texts in which L1, L2 and so on stand for events by their order, and formats the
 * numbers shown with them. One formula takes only signs from effect codes, the other takes weights
 * scaled from the line values. The remaining functions make the text of a value and read the notes
 * file line by line.
 */
#include "event_editors/clipboard_formula.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "platform/os.h"

namespace pendrel {

std::string EffectFormula(const std::vector<std::int32_t>& effects) {
  std::string formula;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    // The number follows the position in the input, so skipped events still use one up: codes 1,
    // 0, 2 give "L1-L3".
    const std::string id = "L" + std::to_string(i + 1);
    if (effects[i] == 1)
      formula += formula.empty() ? id : "+" + id;
    else if (effects[i] == 2)
      formula += "-" + id;
  }
  return formula.empty() ? "L1" : formula;
}

std::string WeightText(double w) {
  const double size = std::fabs(w);
  // The size is compared before rounding and the limits belong to the finer format: 10 becomes
  // "10.00" and 1 becomes "1.000".
  const char* format = size > 10 ? "%7.1f" : size > 1 ? "%7.2f" : "%7.3f";
  char text[64];
  std::snprintf(text, sizeof text, format, w);
  std::string s = text;
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

TWeightedModel BuildWeightedModel(const std::vector<TWeightedLine>& lines) {
  TWeightedModel model;
  double positive = 0, negative = 0;
  int counted = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TWeightedLine& line = lines[i];
    if (IsMissing(line.Value) || line.SimpleCycle) continue;
    // Only qualifying lines reach the counter, so lines left out do not use up the limit.
    if (++counted > kWeightedModelLines) break;
    (line.Value < 0 ? negative : positive) += std::fabs(line.Value);
    model.Taken.push_back(static_cast<int>(i));
  }
  // Values 30, -10 and 20 give the sums 50 and 10, so M is 50 and the formula is
  // "+60.0*L1-20.0*L2+40.0*L3".
  const double m = std::max(positive, negative);
  int k = 0;
  for (int i : model.Taken) {
    const double v = lines[static_cast<std::size_t>(i)].Value;
    // Every taken value is 0 when m is: their weights are 0 too.
    const double w = m > 0 ? v * 100 / m : 0.0;
    model.Weights.push_back(w);
    const std::string term = WeightText(w) + "*L" + std::to_string(++k);
    model.Formula += v < 0 ? term : "+" + term;
  }
  return model;
}

std::string ClipboardValueText(double value) {
  if (std::fabs(value) >= 1e16) return {};
  return FloatToAdaptive(false, value) + "  ";
}

std::string FastViewInfoFileName() {
  return ProgramFilePath("") + "ZevUduvInfo.$$$";
}

std::vector<std::string> ReadFastViewInfo() {
  std::string bytes;
  if (!platform::ReadFileBytes(FastViewInfoFileName(), bytes)) return {};
  return SplitLines(bytes);
}

}  // namespace pendrel
