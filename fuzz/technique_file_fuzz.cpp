// The technique file reader: the input is a technique file. Every loaded
// technique must satisfy the reader's rules. Then each technique is edited
// as the techniques window edits it (Use, an orb, the aspects, the
// situations, the mask), the list is saved and loaded again: every edit
// must come back in the technique's own section, no section may appear
// that the file did not have, and a save may fail only for a section name
// that a line cannot hold.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "astro_events/techniques/technique.h"
#include "events/tables/technique_names.h"
#include "foundation/files/ini_file.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/short_string.h"
#include "fuzz_support.h"

using pendrel::TScan;
using pendrel::TScanList;
using pendrel::fuzz::Check;

namespace {

// What the techniques window could make of technique i.
void Edit(TScan& scan, int i) {
  const auto at = static_cast<std::size_t>(i);
  scan.Use = !scan.Use;
  scan.Orbs[at % 2][at % pendrel::kTechniqueOrbKinds] = 0.25 * (i + 1);
  const int aspect = 1 + i % 12;
  if (scan.Aspects.Contains(aspect))
    scan.Aspects.Remove(aspect);
  else
    scan.Aspects.Add(aspect);
  if (scan.Situations.Contains(2))
    scan.Situations.Remove(2);
  else
    scan.Situations.Add(2);
  // A moving point's mask is its own whatever the file says.
  if (scan.Settings.Kind != 3) {
    std::uint16_t& flag = scan.Positions.Flags[(7 * at) % scan.Positions.Flags.size()];
    flag = flag == 1 ? 0 : 1;
  }
}

bool Storable(const std::string& section) {
  return section.find_first_of("\r\n") == std::string::npos;
}

bool HasSection(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (pendrel::SameTextIgnoringCase(n, name)) return true;
  return false;
}

}  // namespace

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
    Check(scan.Section == pendrel::LeftShort(scan.FileSection, pendrel::kTechniqueSectionMax),
          "the name shown is not the section's");
    Check(pendrel::TechniqueShortName(i + 1).size() <= pendrel::kTechniqueShortNameMax &&
              pendrel::TechniqueName(i + 1).size() <= pendrel::kTechniqueNameMax,
          "a name table entry longer than its room");
    if (scan.Settings.Kind == 3)
      for (std::size_t o = 0; o < scan.Positions.Flags.size(); ++o)
        Check(scan.Positions.Flags[o] == (o == 0 ? 1 : 0), "a moving point with other objects");
    for (int j = 0; j < i; ++j)
      Check(!pendrel::SameTextIgnoringCase(list.GetItem(j).FileSection, scan.FileSection),
            "one section loaded as two techniques");
  }

  std::vector<std::string> before;
  pendrel::TSpecIniFile(name).ReadSections(before);
  bool storable = true;
  for (int i = 0; i < list.Count(); ++i) {
    Edit(list.GetItem(i), i);
    storable = storable && Storable(list.GetItem(i).FileSection);
  }
  std::vector<std::string> refused;
  const bool saved = list.SaveToFile(name, &refused);
  Check(saved == storable, "a save that failed or passed against its sections");
  std::size_t unstorable = 0;
  for (int i = 0; i < list.Count(); ++i)
    if (!Storable(list.GetItem(i).FileSection)) ++unstorable;
  Check(refused.size() == unstorable, "the refused techniques are not those refused");

  std::vector<std::string> after;
  pendrel::TSpecIniFile(name).ReadSections(after);
  for (const std::string& section : after)
    Check(HasSection(before, section), "saving made a section the file did not have");

  // Every edit comes back from the technique's own section.
  TScanList again;
  again.LoadFromFile(name);
  for (int i = 0; i < list.Count(); ++i) {
    const TScan& a = list.GetItem(i);
    if (!Storable(a.FileSection)) continue;
    const TScan* found = nullptr;
    for (int j = 0; j < again.Count() && found == nullptr; ++j)
      if (again.GetItem(j).FileSection == a.FileSection) found = &again.GetItem(j);
    Check(found != nullptr, "saving the tables lost a technique");
    const TScan& b = *found;
    Check(a.Use == b.Use && a.Aspects == b.Aspects && a.Situations == b.Situations &&
              a.Positions.Flags == b.Positions.Flags,
          "an edit was lost on saving");
    for (std::size_t r = 0; r < a.Orbs.size(); ++r)
      for (std::size_t k = 0; k < a.Orbs[r].size(); ++k)
        Check(pendrel::fuzz::SameDouble(a.Orbs[r][k], b.Orbs[r][k]), "an orb changed on saving");
  }
  std::remove(name.c_str());
  return 0;
}
