// Writes the data files that ship beside the program into a folder:
//   make_data_files <tzdata folder> <output folder>
// The build runs it on Debian's tzdata (/usr/share/zoneinfo).
#include <cstdio>
#include <string>

#include "shipped_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_data_files <tzdata folder> <output folder>\n");
    return 2;
  }
  const std::string tzdata = argv[1];
  std::string out = argv[2];
  if (!out.empty() && out.back() != '/') out += '/';
  namespace s = pendrel::shipped;
  const struct {
    const char* file;
    bool (*write)(const std::string&);
  } files[] = {{"Qoradine.scn", s::WriteTechniqueFile},
               {"Rez_db.qrn", s::WriteEmptyDataBank},
               {s::kPaletteFileName, s::WritePalette}};
  for (const auto& f : files)
    if (!f.write(out + f.file)) {
      std::fprintf(stderr, "make_data_files: cannot write %s%s\n", out.c_str(), f.file);
      return 1;
    }
  std::string error;
  if (!s::WriteTownFiles(tzdata, out, error)) {
    std::fprintf(stderr, "make_data_files: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
