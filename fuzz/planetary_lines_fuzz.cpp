// Planetary line files: the input is read as a planetary-lines project
// (".pl_39", one line of a line's text each), and each of its lines as the
// text of a line of the newer module, whose harmonic stays within 1..1000. A
// number read may be written shorter once (a tiny negative one as "-0.0");
// from the first save on, a save reads back and saves again to the same
// bytes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/multi_file.h"
#include "fuzz_support.h"
#include "models/planetary/best_lines.h"
#include "models/planetary/pl_line.h"
#include "models/planetary/planetary_lines.h"

using pendrel::fuzz::Check;

namespace {

using TProject = std::vector<std::unique_ptr<pendrel::TPlanetsLine>>;

std::string Save(const TProject& read, const std::string& file) {
  std::vector<std::unique_ptr<pendrel::TLineAbstract>> lines;
  for (const auto& line : read) lines.push_back(line->Clone());
  Check(pendrel::SaveLinesProject(file, lines), "a project read cannot be saved");
  return pendrel::fuzz::ReadTempFile(file);
}

TProject Read(const std::string& file, pendrel::TFindDynamic& table) {
  std::optional<TProject> lines = pendrel::ReadLinesProject(file, table, 10, 90);
  Check(lines.has_value(), "a project file does not read");
  return std::move(*lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  static pendrel::TFindDynamic table;
  const std::string_view input = pendrel::fuzz::Bytes(data, size);
  pendrel::fuzz::WriteTempFile(folder + "in.pl_39", input);
  const TProject read = Read(folder + "in.pl_39", table);
  Save(read, folder + "once.pl_39");
  const TProject back = Read(folder + "once.pl_39", table);
  Check(back.size() == read.size(), "a saved project reads back with another number of lines");
  const std::string twice = Save(back, folder + "twice.pl_39");
  const TProject again = Read(folder + "twice.pl_39", table);
  Check(Save(again, folder + "thrice.pl_39") == twice, "a project read back saves to other bytes");

  for (const std::string& line : pendrel::SplitLines(std::string(input))) {
    const pendrel::TPlLineRecord record = pendrel::PlLineFromText(line);
    Check(record.harmonic >= 1 && record.harmonic <= 1000, "a harmonic outside 1..1000");
    const std::string text = pendrel::PlLineToText(record);
    const pendrel::TPlLineRecord second = pendrel::PlLineFromText(text);
    Check(pendrel::PlLineToText(pendrel::PlLineFromText(pendrel::PlLineToText(second))) ==
              pendrel::PlLineToText(second),
          "a line's text reads back otherwise");
  }
  return 0;
}
