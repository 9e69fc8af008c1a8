#pragma once
// The portfolio entries of the price-file window: one line each, the
// source's name, folder and page joined by "*". Read from "Portfolio.pdl" in
// the program folder at start and written back at the end; the window adds,
// deletes and clears lines of the list directly.
#include <string>
#include <vector>

namespace pendrel {

inline constexpr char kPortfolioFileName[] = "Portfolio.pdl";

std::vector<std::string>& PortfolioEntries();
// Replaces the list by the file's non-empty lines (at most 255 characters
// each); a missing or unreadable file leaves it empty.
void LoadPortfolio();
// Writes the list through a temporary file; false (the old file kept) when
// it cannot be written.
bool SavePortfolio();
// The same with a file the user chose (a price data list).
void LoadPortfolioFrom(const std::string& path);
bool SavePortfolioTo(const std::string& path);

}  // namespace pendrel
