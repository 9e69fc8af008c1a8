// Portfolios (".pd_portfolio"): the input is read as a portfolio file. No
// more items than the file has item sections, each naming a security and
// a script; what reads is saved, read again and saved again to the same
// bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "price/indicators/indicator_settings.h"
#include "scripts/portfolio_files.h"

using pendrel::TPortfolioOneSecurity;
using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  const std::string_view input = pendrel::fuzz::Bytes(data, size);
  pendrel::fuzz::WriteTempFile(folder + "in.pd_portfolio", input);
  std::vector<TPortfolioOneSecurity> items;
  pendrel::LoadPortfolioList(items, folder + "in.pd_portfolio");
  Check(items.size() <= pendrel::fuzz::Occurrences(input, "["), "more items than sections");
  for (const TPortfolioOneSecurity& item : items)
    Check(!item.Security.empty() && !item.Solution.empty(), "an item without security or script");

  const std::string once = folder + "once.pd_portfolio", twice = folder + "twice.pd_portfolio";
  std::remove(once.c_str());
  std::remove(twice.c_str());
  // A text that a settings line cannot hold is refused.
  if (!pendrel::SavePortfolioList(items, once)) return 0;
  std::vector<TPortfolioOneSecurity> back;
  pendrel::LoadPortfolioList(back, once);
  Check(back.size() == items.size(), "a saved portfolio reads back with another count");
  for (std::size_t i = 0; i < items.size(); ++i) {
    Check(back[i].Security == items[i].Security && back[i].Solution == items[i].Solution &&
              back[i].Style == items[i].Style && back[i].Header == items[i].Header &&
              back[i].Name == items[i].Name,
          "a text of an item changed through a save");
    Check(pendrel::SameIndicatorSettings(back[i].Target, items[i].Target),
          "the target of an item changed through a save");
  }
  Check(pendrel::SavePortfolioList(back, twice), "a portfolio read back cannot be saved");
  Check(pendrel::fuzz::ReadTempFile(once) == pendrel::fuzz::ReadTempFile(twice),
        "a portfolio read back saves to other bytes");
  return 0;
}
