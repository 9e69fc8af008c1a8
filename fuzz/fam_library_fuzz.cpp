// FAM libraries (".fam_library"): the input is read as a library. Its
// lines come back the same through a save; each line's cycles are put into
// the grids of every object, whose text reads into the same grids again.
// A build of a few cells that no step refuses makes a bounded number of
// events: at most kFamMostSteps (and the two of the first angle) for each
// angle step, two for each harmonic.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "foundation/chart/object_set.h"
#include "fuzz_support.h"
#include "models/planetary/fam_cycles.h"
#include "models/planetary/fam_library.h"

using pendrel::fuzz::Check;

namespace {

int UsedCells(const pendrel::TFamGrids& grids) {
  int used = 0;
  for (const pendrel::TFamGrid& grid : grids)
    for (const auto& column : grid.Cells)
      for (const std::string& cell : column) used += pendrel::CellValue(cell) < 1e10 ? 1 : 0;
  return used;
}

void Build(const pendrel::TFamGrids& grids, int used) {
  for (const std::int32_t version : {0, 1}) {
    pendrel::TFamBuildOptions options;
    options.Version = version;
    options.Intraday = true;
    options.Harmonics = 12;
    if (pendrel::FindBadStep(grids, options)) continue;
    pendrel::TEvList events;
    std::vector<std::string> lines;
    pendrel::BuildFamEvents(grids, options, events, lines);
    Check(lines.size() == static_cast<std::size_t>(used), "not one line for each used cell");
    const int per_cell = std::max(pendrel::kFamMostSteps + 3, 2 * options.Harmonics);
    Check(events.Count() <= used * per_cell, "more events than the steps can make");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  pendrel::fuzz::WriteTempFile(folder + "in.fam_library", pendrel::fuzz::Bytes(data, size));
  std::vector<std::string> lines;
  Check(pendrel::ReadFamLibrary(folder + "in.fam_library", lines), "a library does not read");
  Check(pendrel::WriteFamLibrary(folder + "again.fam_library", lines), "a library cannot be saved");
  std::vector<std::string> back;
  Check(pendrel::ReadFamLibrary(folder + "again.fam_library", back) && back == lines,
        "a library changed through a save");

  const pendrel::ObjectSet every = pendrel::ObjectSet::Range(0, 39);
  for (const std::string& line : lines) {
    const std::string cycles = pendrel::FamLibraryCycles(line);
    (void)pendrel::DescribeCycles(cycles, true);
    pendrel::TFamGrids grids = pendrel::FamGridsFor(every);
    pendrel::TextToGrids(cycles, grids);
    const std::string text = pendrel::GridsToText(grids);
    pendrel::TFamGrids again = pendrel::FamGridsFor(every);
    pendrel::TextToGrids(text, again);
    Check(pendrel::GridsToText(again) == text, "the grids changed through their text");
    const int used = UsedCells(grids);
    if (used <= 2) Build(grids, used);
  }
  return 0;
}
