/*
 * Keeps a portfolio list in an ini file, with one numbered section per item and a count in a
 * common section. SavePortfolioList numbers the items from 0 and lets each write itself;
 * LoadPortfolioList finds the sections that fit the count and lets each item read itself back.
 * Both sides take section names from ItemSection, so the naming must change for both at once. The
 * rest builds output file names and holds the shared output settings.
 */
#include "scripts/portfolio_files.h"

#include <algorithm>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "price/indicators/indicator_settings.h"

namespace pendrel {
namespace {

constexpr char kOptionsSection[] = "PD_OPTIONS1";
constexpr char kCountKey[] = "PORTFOLIO_COUNT_ITEMS";
constexpr std::string_view kItemPrefix = "PORTFOLIO_ITEM_";

std::string ItemSection(std::size_t i) {
  return std::string(kItemPrefix) + std::to_string(i);
}

}  // namespace

// Security and Name are cut to the short-string limit, as ReadFromIni does too, while the other
// texts are kept whole.
TPortfolioOneSecurity TPortfolioOneSecurity::Create(
    const std::string& security, const std::string& name, const std::string& header,
    const TPriceIndexRecord& target, const std::string& style, const std::string& solution) {
  TPortfolioOneSecurity item;
  item.Security = LeftShort(security, kShortStringMax);
  item.Name = LeftShort(name, kShortStringMax);
  item.Header = header;
  item.Target = target;
  item.Style = style;
  item.Solution = solution;
  return item;
}

std::string TPortfolioOneSecurity::DisplayText() const {
  std::string caption;
  IndicatorShortCaption(Target, caption);
  // Only the part of Security before a "*" is shown.
  return LeftShort(
      ExtractWord(1, Security, CharSet{'*'}) + " ; " + Solution + " ; " + Style + " ; " + caption,
      kShortStringMax);
}

void TPortfolioOneSecurity::WriteToIni(TSpecIniFile& ini, const std::string& section) const {
  ini.WriteString(section, "PD_Security", Security);
  ini.WriteString(section, "PD_Solution", Solution);
  ini.WriteString(section, "PD_Style", Style);
  ini.WriteString(section, "PD_Header", Header);
  ini.WriteString(section, "PD_Name", Name);
  WriteIndicatorSettings(ini, section, Target);
}

bool TPortfolioOneSecurity::ReadFromIni(const TSpecIniFile& ini, const std::string& section) {
  Security = LeftShort(ini.ReadString(section, "PD_Security", ""), kShortStringMax);
  Solution = ini.ReadString(section, "PD_Solution", "");
  Style = ini.ReadString(section, "PD_Style", "");
  Header = ini.ReadString(section, "PD_Header", "");
  Name = LeftShort(ini.ReadString(section, "PD_Name", ""), kShortStringMax);
  // The target is reset first, so nothing from the item's earlier target remains. Fields are
  // overwritten even when the result is false.
  Target = DefaultPriceIndex();
  ReadIndicatorSettings(ini, section, Target);
  return !Security.empty() && !Solution.empty();
}

void LoadPortfolioList(std::vector<TPortfolioOneSecurity>& items, const std::string& file_name) {
  items.clear();
  if (platform::FindFileIgnoringCase(file_name).empty()) return;
  const TSpecIniFile ini(file_name);
  const std::int32_t count = ini.ReadInteger(kOptionsSection, kCountKey, 0);
  // Only the item sections the file has are read, in the order of their
  // numbers below the count: a count alone names no item, and the largest
  // one would take hours to walk.
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  std::vector<std::int32_t> numbers;
  for (const std::string& name : sections) {
    const std::string upper = UpperAscii(name);
    std::int32_t i = 0;
    // Rebuilding the name rejects other spellings of a number. With a count of 3, sections ending
    // in 0, 2, 7 and 02 give 0 and 2: 7 is beyond the count, and 02 does not match the rebuilt
    // name.
    if (upper.starts_with(kItemPrefix) &&
        StrToIntCheck(std::string_view(upper).substr(kItemPrefix.size()), i) && i >= 0 &&
        i < count && ItemSection(static_cast<std::size_t>(i)) == upper)
      numbers.push_back(i);
  }
  // std::unique drops only neighbouring duplicates, so the sort must come first. It also puts item
  // 10 after item 2, which sorting by name would not.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (const std::int32_t i : numbers) {
    TPortfolioOneSecurity item;
    // An item without security or solution is skipped, so list positions can differ from section
    // numbers.
    if (item.ReadFromIni(ini, ItemSection(static_cast<std::size_t>(i))))
      items.push_back(std::move(item));
  }
}

bool SavePortfolioList(const std::vector<TPortfolioOneSecurity>& items,
                       const std::string& file_name) {
  TSpecIniFile ini(file_name);
  // No section is deleted here; the count is what keeps LoadPortfolioList from reading items
  // numbered beyond the current list.
  ini.WriteInteger(kOptionsSection, kCountKey, static_cast<std::int32_t>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) items[i].WriteToIni(ini, ItemSection(i));
  return ini.UpdateFile();
}

std::string WithExtension(const std::string& file_name, const std::string& extension) {
  std::string name = platform::NormalizeSlashes(file_name);
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  // Only a dot after the last slash starts an extension: "a.b/list" with ".htm" becomes
  // "a.b/list.htm". The new extension must bring its own dot.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  return name + extension;
}

TPortfolioOutputStruct DefaultPortfolioOutput() {
  TPortfolioOutputStruct output;
  output.ReportFile = ProgramFilePath("Portfolio_Reports") + "pd_portfolio_report.htm";
  return output;
}

// The settings are built on the first call and shared afterwards, so a change through the
// reference is seen by later callers.
TPortfolioOutputStruct& PortfolioOutput() {
  static TPortfolioOutputStruct output = DefaultPortfolioOutput();
  return output;
}

}  // namespace pendrel
