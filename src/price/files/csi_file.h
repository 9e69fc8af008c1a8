#pragma once
// CSI data folders: the list file "QMASTER" (64-byte records) and one file
// "F<nnn>.DTA" of daily bars (32-byte records) per listed security. Files
// are opened by absolute paths in the folder given; the current folder of
// the process is never used or changed.
#include <cstdint>
#include <string>
#include <vector>

#include "price/files/bar_text_lines.h"

namespace pendrel {

// `x` moved by whole multiples of 65536 to within 32768 of `reference`
// (multiples -200 to 200, the first that fits); unchanged when none does.
double UnwrapWordPrice(double x, double reference);

class TCSI_File {
 public:
  // One display text per listed security, in file order: the name (20
  // characters), a blank and the two codes as "AB/CD".
  std::vector<std::string> Names;
  // The bars of the last load, in file order (no time of day).
  std::vector<TPriceData> Bars;
  // The data file of the last load, a bare name ("F007.DTA").
  std::string FileName;
  // Why the last load failed, naming the file and the record.
  std::string ErrorText;

  // Lists the securities of `folder`'s QMASTER; none when it has none.
  void ReadMaster(const std::string& folder);
  // Reads the security on line `index` of Names: 0, -1 when its data file
  // does not exist (Bars as they were), -2 when a record's date does not
  // read (Bars empty, ErrorText set).
  std::int32_t LoadSecurity(std::int32_t index);
  void ClearBars() { Bars.clear(); }

 private:
  std::string folder_;
  // QMASTER record number (from 1, every record counted) of each line.
  std::vector<std::uint32_t> file_numbers_;
};

}  // namespace pendrel
