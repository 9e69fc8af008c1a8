#pragma once
// CSI data folders made by tests: QMASTER records and F<nnn>.DTA data files
// of 32-byte bar records with MBF dates and counts.
#include <cstdint>
#include <string>
#include <vector>

#include "metastock_folder.h"

namespace pendrel::test {

// A QMASTER record: length byte 52, the name from position 4, the codes at
// 25-28 and the not-listed mark at 52.
inline std::string CsiMasterRecord(const std::string& name, bool hidden = false) {
  std::string r(64, ' ');
  r[0] = 52;
  r.replace(1, 3, "A01");
  r.replace(4, 20, Padded(name, 20, ' '));
  r.replace(25, 4, "NYST");
  r[52] = hidden ? '1' : '0';
  return r;
}

struct CsiRow {
  double date;  // YYMMDD or YYYMMDD from 1900
  unsigned open, high, low, close, volume;
  std::uint8_t status = 0;
};

// A data file of `rows`; its header states `stated` records (the row count
// when negative).
inline std::string CsiDataFile(const std::vector<CsiRow>& rows, double stated = -1) {
  std::string header(32, '\0');
  header.replace(4, 4, MbfBytes(stated >= 0 ? stated : static_cast<double>(rows.size())));
  std::string out = header;
  for (const CsiRow& row : rows) {
    std::string r(32, '\0');
    r.replace(0, 4, MbfBytes(row.date));
    r[4] = static_cast<char>(row.status);
    const unsigned words[4] = {row.open, row.high, row.low, row.close};
    for (int i = 0; i < 4; ++i) {
      r[static_cast<std::size_t>(5 + 2 * i)] = static_cast<char>(words[i] & 0xFF);
      r[static_cast<std::size_t>(6 + 2 * i)] = static_cast<char>(words[i] >> 8);
    }
    r[17] = static_cast<char>(row.volume & 0xFF);
    r[18] = static_cast<char>((row.volume >> 8) & 0xFF);
    r[19] = static_cast<char>((row.volume >> 16) & 0xFF);
    out += r;
  }
  return out;
}

}  // namespace pendrel::test
