#include "figures/figure_copies.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/short_string.h"

namespace pendrel {

std::string FigureCopyFileName() {
  return ProgramFilePath("Ini") + "copy.ini";
}

std::unique_ptr<TPrimitive> CopyFigureThroughFile(const TPrimitive& source,
                                                  const std::string& file_name) {
  const std::filesystem::path folder = std::filesystem::path(file_name).parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  {
    TSpecIniFile ini(file_name);
    ini.EraseSection("DOUBLE");
    source.WriteIni(ini, "DOUBLE");
    if (!ini.UpdateFile()) return nullptr;
  }
  auto copy = std::make_unique<TPrimitive>(source.Kind, source.TimeBar, source.Owner, 0);
  const TSpecIniFile ini(file_name);
  copy->ReadIni(ini, "DOUBLE", true);
  return copy;
}

std::optional<int> ParseHarmonic(const std::string& answer) {
  const std::string text = TrimShort(answer);
  int n = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || ptr != end || n == 0) return std::nullopt;
  return n;
}

bool TakesHarmonic(const TPrimitive& figure) {
  return figure.Kind == 13 &&
         (figure.Cycle_Kind == 0 || (figure.Cycle_Kind >= 100 && figure.Cycle_Kind <= 110));
}

std::unique_ptr<TPrimitive> HarmonicIntervalBar(const TPrimitive& source, int n) {
  if (n == 0 || source.Kind != 13 || source.Cycle_Kind != 101) return nullptr;
  auto bar = std::make_unique<TPrimitive>(13, source.TimeBar, source.Owner, 101);
  bar->t_min = source.t_min;
  bar->t_max = source.t_min + (source.t_max - source.t_min) / n;
  bar->price_min = source.price_min;
  bar->price_max = source.price_max;
  bar->ClickProceessed = source.ClickCount;
  return bar;
}

}  // namespace pendrel
