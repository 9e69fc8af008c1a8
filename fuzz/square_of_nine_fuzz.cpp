// Square of Nine pattern files: the input is read as the marks and the
// level lines over a square of five cycles. No more lines than the file has
// line keys; what reads is written, reads back to the same marks and lines,
// and writes the same bytes again.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/square_of_nine/square_cells.h"
#include "analysis/square_of_nine/square_levels.h"
#include "foundation/files/settings_file.h"
#include "fuzz_support.h"

using pendrel::TSquareOfNine;
using pendrel::TSuppResistLine;
using pendrel::fuzz::Check;

namespace {

// A square of five cycles without marks. Built once: the cell table is
// large, and only the drawn cells ever take marks.
TSquareOfNine& Fresh(int which) {
  static const TSquareOfNine* const built = [] {
    auto* square = new TSquareOfNine;
    square->Options.Cycles = 5;
    square->BuildSquare({[](const std::string& s) { return static_cast<int>(6 * s.size()); },
                         [](const std::string&) { return 12; }},
                        {});
    return square;
  }();
  static TSquareOfNine* const squares[2] = {new TSquareOfNine(*built), new TSquareOfNine(*built)};
  TSquareOfNine& square = *squares[which];
  for (std::int32_t k = 1; built->InUse(k); ++k) square.Cell(k) = built->Cell(k);
  return square;
}

void Write(const std::string& file_name, const TSquareOfNine& square,
           const std::vector<TSuppResistLine>& lines) {
  std::remove(file_name.c_str());
  pendrel::TSpecIniFile ini(file_name);
  pendrel::WriteSq9Marks(ini, square, lines);
  Check(ini.UpdateFile(), "a pattern file cannot be written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  const std::string_view input = pendrel::fuzz::Bytes(data, size);
  pendrel::fuzz::WriteTempFile(folder + "in.sq9", input);
  TSquareOfNine& square = Fresh(0);
  std::vector<TSuppResistLine> lines;
  pendrel::ReadSq9Marks(pendrel::TSpecIniFile(folder + "in.sq9"), square, lines);
  // Every line is a key line of the file.
  Check(lines.size() <= pendrel::fuzz::Occurrences(input, "="), "more lines than keys");

  const std::string once = folder + "once.sq9", twice = folder + "twice.sq9";
  Write(once, square, lines);
  TSquareOfNine& back = Fresh(1);
  std::vector<TSuppResistLine> back_lines;
  pendrel::ReadSq9Marks(pendrel::TSpecIniFile(once), back, back_lines);
  Write(twice, back, back_lines);
  Check(back_lines.size() == lines.size(), "the lines read back with another count");
  for (std::int32_t k = 1; square.InUse(k); ++k)
    Check(back.Cell(k).CellMarksToText() == square.Cell(k).CellMarksToText(),
          "the marks of a cell changed through a file");
  Check(pendrel::fuzz::ReadTempFile(once) == pendrel::fuzz::ReadTempFile(twice),
        "a pattern file read back writes other bytes");
  return 0;
}
