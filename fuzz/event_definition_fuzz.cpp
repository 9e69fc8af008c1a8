// The event definition reader: the input is a settings file, each of whose
// sections is read as an event in every object numbering. An event that
// reads is written to a new file and read again: it must be accepted, and
// its section must come back with the same lines (price targets and waves
// aside, whose texts are short strings that a long number can cut).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "events/definitions/event_ini.h"
#include "foundation/files/settings_file.h"
#include "fuzz_support.h"

using pendrel::TEventDef;
using pendrel::TSpecIniFile;
using pendrel::fuzz::Check;

namespace {

bool CutTextKey(const TEventDef& event, const std::string& line) {
  if (event.T == 41) return line.rfind("UWAVE=", 0) == 0;
  if (event.T == 34 || event.T == 35)
    return line.rfind("PRICE3=", 0) == 0 || line.rfind("PRICE5=", 0) == 0 ||
           line.rfind("PRICE7=", 0) == 0;
  return false;
}

std::vector<std::string> Lines(const TSpecIniFile& ini, const std::string& section,
                               const TEventDef& event) {
  std::vector<std::string> lines, kept;
  ini.ReadSectionValues(section, lines);
  for (const std::string& line : lines)
    if (!CutTextKey(event, line)) kept.push_back(line);
  return kept;
}

void WriteAndRead(const TEventDef& event, const std::string& name, double weight, double prop,
                  double shift, const std::string& file_name, TEventDef& back,
                  std::vector<std::string>& lines) {
  std::remove(file_name.c_str());
  {
    TSpecIniFile ini(file_name);
    Check(pendrel::WriteEventToIni(event, ini, "E", weight, name, prop, shift),
          "a plain section name was refused");
    Check(ini.UpdateFile(), "cannot write the settings file");
  }
  const TSpecIniFile ini(file_name);
  std::string name_back;
  double w = 0, p = 0, s = 0;
  Check(pendrel::ReadEventFromIni(back, w, ini, "E", name_back, p, s, 0),
        "a written event is not read back");
  Check(name_back == name, "the name changed");
  lines = Lines(ini, "E", back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = pendrel::fuzz::TempFolder();
  const std::string source_name = folder + "in.ini", first_name = folder + "first.ini",
                    second_name = folder + "second.ini";
  pendrel::fuzz::WriteTempFile(source_name, pendrel::fuzz::Bytes(data, size));

  const TSpecIniFile source(source_name);
  std::vector<std::string> sections;
  source.ReadSections(sections);
  if (sections.size() > 16) sections.resize(16);
  sections.push_back("no such section");
  for (const std::string& section : sections) {
    for (int numbering = 0; numbering <= 3; ++numbering) {
      TEventDef event;
      std::string name;
      double weight = 0, prop = 0, shift = 0;
      if (!pendrel::ReadEventFromIni(event, weight, source, section, name, prop, shift, numbering))
        continue;
      TEventDef once, twice;
      std::vector<std::string> first_lines, second_lines;
      WriteAndRead(event, name, weight, prop, shift, first_name, once, first_lines);
      WriteAndRead(once, name, weight, prop, shift, second_name, twice, second_lines);
      Check(first_lines == second_lines, "an event's section does not read back the same");
    }
  }
  return 0;
}
