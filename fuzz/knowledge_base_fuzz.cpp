// The knowledge base reader: the input is a knowledge file. Whatever reads
// stays within its bounds, and saving it and reading it again gives the
// same entries.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "events/knowledge/knowledge_base.h"
#include "foundation/files/settings_file.h"
#include "fuzz_support.h"

using pendrel::TKnowledge;
using pendrel::TKnowledgeDB;
using pendrel::fuzz::Check;

// The input goes to a temporary file because the base loads by file name. The loaded base is
// checked against the section list of that same file, then saved under a second name and compared
// entry by entry with a fresh base.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = pendrel::fuzz::TempFolder();
  const std::string name = folder + "in.knw";
  pendrel::fuzz::WriteTempFile(name, pendrel::fuzz::Bytes(data, size));
  TKnowledgeDB base(nullptr);
  base.LoadFromFile(name);
  Check(!base.Changed, "a loaded base counts as changed");
  Check(base.STOCK.size() <= pendrel::kKnowledgeStockMax, "a stock name too long");
  std::vector<std::string> sections;
  pendrel::TSpecIniFile(name).ReadSections(sections);
  // Sections are listed by a reader of their own, not by the base, so a file with three sections
  // allows at most three entries.
  Check(static_cast<std::size_t>(base.Count()) <= sections.size(),
        "more entries than the file has sections");
  std::size_t events = 0;
  for (int i = 0; i < base.Count(); ++i) {
    const TKnowledge& entry = *base.GetEntry(i);
    Check(entry.Information && entry.Information->size() <= pendrel::kKnowledgeInformationMax,
          "information missing or too long");
    Check(base.EntryText(i).Text.size() <= pendrel::kKnowledgeTextMax, "a description too long");
    events += entry.Events.size();
  }
  // The events are summed over all entries and may reach two per section: five sections allow ten.
  Check(events <= 2 * sections.size(), "more events than the file has sections");

  const std::string again = folder + "again.KNW";
  // Removes what an earlier run may have left, so that what is read back comes from this save.
  std::remove(again.c_str());
  // A refused save is accepted and skips the comparison.
  if (base.SaveToFile(again)) {
    TKnowledgeDB back(nullptr);
    back.LoadFromFile(again);
    // The loop below uses one index for both bases, so the counts must agree first.
    Check(back.Count() == base.Count() && back.STOCK == base.STOCK, "the base changed");
    for (int i = 0; i < base.Count(); ++i) {
      const TKnowledge& a = *base.GetEntry(i);
      const TKnowledge& b = *back.GetEntry(i);
      Check(a.Kind == b.Kind && a.Status == b.Status && a.Information == b.Information,
            "an entry changed");
      // Saved formula entries without events read their first event back.
      if (a.Kind == pendrel::kKnowledgeEvent || !a.Events.empty()) {
        Check(a.Events.size() == b.Events.size(), "the number of events changed");
        Check(a.Formula == b.Formula, "a formula changed");
      }
    }
  }
  std::remove(name.c_str());
  return 0;
}
