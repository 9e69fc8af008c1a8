// The program options files: the input is written as each of the three
// files and read into the settings. Texts must stay within their lengths,
// numbers must be numbers, and what is written reads back as it was.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "astro_events/options/program_options.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "foundation/chart/chart_record.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pendrel;
  fuzz::TempFolder();
  static TFindDynamic table;
  for (TOptionFile file : {TOptionFile::A, TOptionFile::B, TOptionFile::C})
    fuzz::WriteTempFile(ProgramOptionsFile(file), fuzz::Bytes(data, size));
  ReadProgramOptions(table);
  Check(ProgramCharts()[0].BirthData.Text.size() <= 78, "natal place longer than 78");
  Check(ProgramCharts()[2].BirthData.Text.size() <= 78, "exchange place longer than 78");
  Check(Calculation().SwessPath.size() <= 81, "Swiss folder longer than 81");
  std::vector<TOptionValue> read;
  for (const TProgramOption& o : ProgramOptions()) {
    const TOptionValue v = OptionValue(o, table);
    if (o.Type == TOptionType::Float) Check(std::isfinite(std::get<double>(v)), "no number");
    if (o.Type == TOptionType::Byte)
      Check(std::get<std::int32_t>(v) >= 0 && std::get<std::int32_t>(v) <= 255, "byte range");
    read.push_back(v);
  }
  WriteProgramOptions(table);
  ReadProgramOptions(table);
  for (std::size_t i = 0; i < read.size(); ++i) {
    const TProgramOption& o = ProgramOptions()[i];
    if (o.File != TOptionFile::C && o.Written)
      Check(OptionValue(o, table) == read[i], "a written option reads back otherwise");
  }
  return 0;
}
