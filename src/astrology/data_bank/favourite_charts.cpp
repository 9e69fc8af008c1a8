/*
 * Keeps a list of chart records in one file of the program folder. Loading returns all records as
 * a vector and saving writes a whole vector, so a change means loading, editing and saving the
 * complete list. Both find the file through FavouritesFile.
 */
#include "astrology/data_bank/favourite_charts.h"

#include "astro_kernel/database/chart_files.h"
#include "foundation/files/program_files.h"
#include "platform/os.h"

namespace pendrel {

std::string FavouritesFile() {
  const std::string name = ProgramFilePath("") + kFavouritesFileName;
  const std::string found = platform::FindFileIgnoringCase(name);
  // The plain name is the fallback, so that a first save has a path to write to.
  return found.empty() ? name : found;
}

std::vector<TChartDbRecord> LoadFavourites() {
  std::vector<TChartDbRecord> favourites;
  // FavouritesFile also returns a name when no file exists; this second lookup tells the two cases
  // apart.
  const std::string file_name = platform::FindFileIgnoringCase(FavouritesFile());
  if (file_name.empty()) return favourites;
  TChartFile file;
  if (!file.Open(file_name, ChartFileFormat(file_name))) return favourites;
  if (file.Count() > 0) {
    while (!file.Eof()) {
      TChartDbRecord record;
      file.ReadNext(record);
      record.Reserved = 1;
      favourites.push_back(record);
    }
  }
  file.Close();
  return favourites;
}

bool SaveFavourites(std::span<const TChartDbRecord> favourites) {
  return WriteChartFile(favourites, FavouritesFile());
}

TChartDbRecord NewFavourite(const TBirthData& birth, const std::string& name,
                            const std::array<std::uint8_t, kChartExtensionBytes>& contact) {
  TChartDbRecord record = ChartToDbRecord(birth, name);
  record.Reserved = 1;
  record.Mark = 0;
  record.Extension = contact;
  return record;
}

}  // namespace pendrel
