// The technique file reader: the input is a technique file. Every loaded
// technique must satisfy the reader's rules; its tables are written back
// and must read again as they were.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "astro_events/techniques/technique.h"
#include "events/tables/technique_names.h"
#include "fuzz_support.h"

using pendrel::TScan;
using pendrel::TScanList;
using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = pendrel::fuzz::TempFolder();
  const std::string name = folder + "in.scn";
  pendrel::fuzz::WriteTempFile(name, pendrel::fuzz::Bytes(data, size));

  pendrel::ClearTechniqueNames();
  TScanList list;
  list.LoadFromFile(name);
  std::int32_t last = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const TScan& scan = list.GetItem(i);
    Check(scan.Number > last, "technique numbers do not grow");
    last = scan.Number;
    Check(!scan.Settings.Name.empty() && scan.Settings.Kind != -1, "an incomplete section loaded");
    Check(scan.Settings.Name.size() <= pendrel::kTechniqueNameLength &&
              scan.Settings.Break_Name.size() <= pendrel::kTechniqueSecondNameLength &&
              scan.Settings.ULE_Name.size() <= pendrel::kTechniqueSecondNameLength &&
              scan.Section.size() <= pendrel::kTechniqueSectionMax,
          "a text longer than its room");
    Check(pendrel::TechniqueShortName(i + 1).size() <= pendrel::kTechniqueShortNameMax &&
              pendrel::TechniqueName(i + 1).size() <= pendrel::kTechniqueNameMax,
          "a name table entry longer than its room");
    if (scan.Settings.Kind == 3)
      for (std::size_t o = 0; o < scan.Positions.Flags.size(); ++o)
        Check(scan.Positions.Flags[o] == (o == 0 ? 1 : 0), "a moving point with other objects");
  }

  // The tables written back into the same sections read again unchanged.
  // (Writing may drop an empty section that shares its name with a later
  // one, so a technique can appear that did not load before; none may go.)
  if (!list.SaveToFile(name)) return 0;
  TScanList again;
  again.LoadFromFile(name);
  for (int i = 0; i < list.Count(); ++i) {
    const TScan& a = list.GetItem(i);
    const TScan* found = nullptr;
    for (int j = 0; j < again.Count() && found == nullptr; ++j)
      if (again.GetItem(j).Section == a.Section) found = &again.GetItem(j);
    Check(found != nullptr, "writing the tables lost a technique");
    const TScan& b = *found;
    Check(a.Use == b.Use && a.Aspects == b.Aspects && a.Situations == b.Situations &&
              a.Positions.Flags == b.Positions.Flags,
          "a table changed on writing");
    for (std::size_t r = 0; r < a.Orbs.size(); ++r)
      for (std::size_t k = 0; k < a.Orbs[r].size(); ++k)
        Check(pendrel::fuzz::SameDouble(a.Orbs[r][k], b.Orbs[r][k]), "an orb changed on writing");
  }
  std::remove(name.c_str());
  return 0;
}
