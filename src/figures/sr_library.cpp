/*
 * Reads the library of level formulas: LoadSRLibrary splits the file into lines and
 * ParseSRLibraryLine turns each into an entry with its text, formula and colour.
 */
#include "figures/sr_library.h"

#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {

std::string SRLibraryFileName() {
  return ProgramFilePath("Lib") + "PD_SR_Library.rs_lib";
}

TSRLibraryLine ParseSRLibraryLine(std::string_view line) {
  TSRLibraryLine out;
  out.Line = std::string(line);
  const std::string_view marker = line.substr(0, 2);
  if (marker == "//") {
    out.Heading = true;
    out.Text = out.Line;
    out.Colour = platform::clRed;
    return out;
  }
  // "P@Pivot@HLC" gives the text "Pivot", the formula "HLC" and teal. An unknown marker keeps the
  // default black.
  const CharSet at{'@'};
  out.Text = ExtractWord(2, line, at);
  out.Formula = ExtractWord(3, line, at);
  if (marker == "P@") {
    out.Colour = platform::clTeal;
  } else if (marker == "S@") {
    out.Colour = platform::clBlue;
  } else if (marker == "R@") {
    out.Colour = platform::clRed;
  } else if (marker == "E@") {
    out.Colour = platform::clGreen;
  }
  return out;
}

std::vector<TSRLibraryLine> LoadSRLibrary(const std::string& file_name) {
  std::vector<TSRLibraryLine> lines;
  std::string bytes;
  // A failed read and an empty file look the same to the caller.
  if (!platform::ReadFileBytes(file_name, bytes)) return lines;
  std::vector<std::string_view> fields = SplitFields(bytes, '\n');
  // A final line break ends the last line; it starts no empty one.
  if (!fields.empty() && fields.back().empty()) fields.pop_back();
  for (std::string_view field : fields) {
    // Drops the carriage return of a CRLF ending, which would otherwise stay at the end of the
    // formula. Blank lines inside the file still become entries.
    if (!field.empty() && field.back() == '\r') field.remove_suffix(1);
    lines.push_back(ParseSRLibraryLine(field));
  }
  return lines;
}

}  // namespace pendrel
