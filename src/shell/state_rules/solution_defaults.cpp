#include "shell/state_rules/solution_defaults.h"

#include <QString>
#include <array>
#include <vector>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/number_text.h"
#include "platform/os.h"
#include "price/indicators/indicator_settings.h"

namespace pendrel {
namespace {

// The memory a bar record and a per-bar chart are counted with. The bar
// record is the size the system has always reported, not the in-memory
// size of this build's record.
constexpr double kBarRecordBytes = 314;
constexpr double kBarChartBytes = 636;

bool HasSection(const TSpecIniFile& ini, const std::string& section) {
  std::vector<std::string> names;
  ini.ReadSections(names);
  for (const std::string& name : names)
    if (QString::fromStdString(name).compare(QString::fromStdString(section),
                                             Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

}  // namespace

std::string& LastSolutionScript() {
  static std::string name = kFirstSolutionScript;
  return name;
}

TIndicatorSettings ReadSolutionsTarget() {
  TIndicatorSettings target = DefaultPriceIndex();
  const std::string path =
      platform::FindFileIgnoringCase(ProgramFilePath("Solutions") + kSolutionsTargetFile);
  if (path.empty()) return target;
  const TSpecIniFile ini(path);
  // Reading a missing section would still give some kinds their own
  // defaults; without the section the program's target stands as it is.
  if (HasSection(ini, kSolutionsTargetSection))
    ReadIndicatorSettings(ini, kSolutionsTargetSection, target);
  return target;
}

std::optional<std::int32_t> DefaultStepsForHistory(int kind, std::int32_t bars) {
  const int range = bars <= 7'000 ? 0 : bars <= 15'000 ? 1 : 2;
  if (kind == 1) return std::array<std::int32_t, 3>{15'000, 20'000, 25'000}[range];
  if (kind == 2) return std::array<std::int32_t, 3>{12'000, 15'000, 20'000}[range];
  return std::nullopt;
}

std::string AboutMemoryLine(std::int32_t bars, std::int32_t charts) {
  return std::to_string(bars) + " bars (" + StrFormat("%10.3f", bars * kBarRecordBytes * 1e-6) +
         " mbytes)  " + std::to_string(charts) + " astro charts (" +
         StrFormat("%10.3f", charts * kBarChartBytes * 1e-6) + " mbytes)";
}

}  // namespace pendrel
