#pragma once
// Portfolios: the instruments of a portfolio run, each with the solution
// script and style to forecast it with, the target and the name and comment
// its report block shows; the "*.pd_portfolio" files that keep them; and
// the run's output options.
//
// A portfolio file is a settings file: "PD_OPTIONS1" / "PORTFOLIO_COUNT_ITEMS"
// holds the count n, sections "PORTFOLIO_ITEM_0" .. "PORTFOLIO_ITEM_<n-1>"
// the items ("PD_Security", "PD_Solution", "PD_Style", "PD_Header",
// "PD_Name", then the target's indicator keys). Saving updates the file in
// place, so sections beyond the count that an earlier save wrote stay and
// are never read.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/program/price_index_record.h"

namespace pendrel {

class TSpecIniFile;

inline constexpr char kPortfolioFileExtension[] = ".pd_portfolio";
inline constexpr char kPortfolioDataFolderName[] = "Portfolio_Data";
// The file dialogs' filter of portfolio files.
inline constexpr char kPortfolioFileFilter[] = "Portfolio Info (*.pd_portfolio)";

struct TPortfolioOneSecurity {
  // A line of the price-data list ("Portfolio.pdl"), at most 255 characters.
  std::string Security;
  // The script and the style file, relative to the Solutions folder; the
  // style may be empty.
  std::string Solution;
  std::string Style;
  TPriceIndexRecord Target = BuiltInDefaultPriceIndex();
  // The comment under the instrument in the report.
  std::string Header;
  std::string Name;  // at most 255 characters

  static TPortfolioOneSecurity Create(const std::string& security, const std::string& name,
                                      const std::string& header, const TPriceIndexRecord& target,
                                      const std::string& style, const std::string& solution);
  // Word 1 of the security line, " ; ", script, " ; ", style, " ; " and the
  // target's short caption, at most 255 characters.
  std::string DisplayText() const;
  void WriteToIni(TSpecIniFile& ini, const std::string& section) const;
  // The five texts (empty when missing), then the target read over the
  // program's default target. True when the item names a security and a
  // script.
  bool ReadFromIni(const TSpecIniFile& ini, const std::string& section);
};

// Replaces the items by the valid items of the file; a missing file gives
// none.
void LoadPortfolioList(std::vector<TPortfolioOneSecurity>& items, const std::string& file_name);
// Writes the count and every item into the file (an existing file is
// updated); false when it could not be written.
bool SavePortfolioList(const std::vector<TPortfolioOneSecurity>& items,
                       const std::string& file_name);
// A chosen name with its extension replaced (or added): ".pd_portfolio"
// for portfolio files, ".htm" for the report.
std::string WithExtension(const std::string& file_name, const std::string& extension);

// The portfolio run's output, kept in memory for the program's run only.
struct TPortfolioOutputStruct {
  std::string ReportFile;  // "Portfolio_Reports/pd_portfolio_report.htm" of the program folder
  std::int32_t BarsAhead = 100;  // forecast horizon in bars, 5..100000
  bool FinalForecast = true;
  bool PredictionZones = false;
  std::int32_t PictureWidth = 600;
  std::int32_t PictureHeight = 350;
  std::int32_t JpegQuality = 100;
  bool operator==(const TPortfolioOutputStruct&) const = default;
};
TPortfolioOutputStruct DefaultPortfolioOutput();
// The program-wide record, its defaults at start.
TPortfolioOutputStruct& PortfolioOutput();

}  // namespace pendrel
