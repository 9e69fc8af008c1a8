/*
 * Builds and takes apart "@"-separated model names, forms the path a model is saved under and
 * scales a series to 0..1 for drawing.
 */
#include "models/planetary/bradley_files.h"

#include <algorithm>

#include "foundation/files/program_files.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/short_string.h"

namespace pendrel {

std::string BradleyDescription(const std::string& model_name) {
  const std::vector<std::string_view> words = SplitFields(model_name, '@');
  if (words.size() < 2) return {};
  std::string_view word = words[1];
  // Drops one leading digit 1..9 if text follows it: "5Trend" gives "Trend", while "5" alone
  // stays.
  if (word.size() > 1 && word[0] >= '1' && word[0] <= '9') word.remove_prefix(1);
  return std::string(word);
}

std::string CustomModelName(const std::string& description, const std::string& date) {
  // The space for an empty description keeps the field longer than its digit, so
  // BradleyDescription returns " " and not "5".
  return "Custom@5" + (description.empty() ? std::string(" ") : description) + "@Custom model@" +
         date;
}

std::string BradleySaveFile(const std::string& file_name) {
  const std::size_t slash = file_name.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? file_name : file_name.substr(slash + 1);
  if (name.empty()) return {};
  return ProgramFilePath(kBradleyFolder) + ChangeFileExt(name, ".brd");
}

std::vector<float> StrategyCurveValues(const TQoraDoubleList& series, std::int32_t rows) {
  rows = std::max(rows, 0);
  const auto value_at = [&](std::int32_t bar) {
    return bar < series.Count() ? series.Get(bar) : kMissing;
  };
  // Relies on kMissing lying above all real values, so the first one found replaces both limits.
  double low = kMissing, high = -kMissing;
  for (std::int32_t bar = 1; bar <= rows; ++bar) {
    const double v = value_at(bar);
    if (IsMissing(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // Bar b goes to slot b - 1 and the extra last slot stays missing: 2, 4, 3 on bars 1..3 become 0,
  // 1, 0.5, missing.
  std::vector<float> values(static_cast<std::size_t>(rows) + 1, static_cast<float>(kMissing));
  for (std::int32_t bar = 1; bar <= rows; ++bar) {
    const double v = value_at(bar);
    if (IsMissing(v)) continue;
    // A flat series has no range to scale by.
    values[static_cast<std::size_t>(bar - 1)] =
        high > low ? static_cast<float>((v - low) / (high - low)) : 0.0f;
  }
  return values;
}

}  // namespace pendrel
