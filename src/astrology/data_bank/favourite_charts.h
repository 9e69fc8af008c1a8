#pragma once
// The favourite charts: a short personal list of charts kept in
// "Favirite.qrn" in the program folder (spelled so in the stored files), a
// plain sequence of 369-byte chart-database records.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"

namespace pendrel {

inline constexpr char kFavouritesFileName[] = "Favirite.qrn";

// The file in the program folder, in the letter case it has there.
std::string FavouritesFile();

// The file's charts in order, each with its first flag byte set to 1; empty
// when the file is missing.
std::vector<TChartDbRecord> LoadFavourites();
// Writes the list (an empty list as an empty file); false when the file
// cannot be written, the old one then kept.
bool SaveFavourites(std::span<const TChartDbRecord> favourites);
// A favourite from a chart: its birth data, its name cut to 100, flag
// bytes 1 and 0 and its contact block.
TChartDbRecord NewFavourite(const TBirthData& birth, const std::string& name,
                            const std::array<std::uint8_t, kChartExtensionBytes>& contact);

}  // namespace pendrel
