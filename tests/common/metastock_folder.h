#pragma once
// MetaStock data folders made by tests and fuzz seeds: a MASTER list with
// F<n>.DAT price files and, for extended entries, an XMASTER list with
// F<n>.MWD files. Reals are written as 4-byte Microsoft Binary Format.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace pendrel::test {

// A value as a 4-byte MBF real (rounded to 24 bits, as MBF holds).
inline std::string MbfBytes(double v) {
  std::string b(4, '\0');
  if (v == 0) return b;
  int e = 0;
  const double f = std::frexp(std::fabs(v), &e);  // f in [0.5, 1)
  std::uint32_t m = static_cast<std::uint32_t>(std::lround(std::ldexp(f, 24)));
  if (m == 0x1000000u) {
    m >>= 1;
    ++e;
  }
  b[0] = static_cast<char>(m & 0xFF);
  b[1] = static_cast<char>((m >> 8) & 0xFF);
  b[2] = static_cast<char>(((m >> 16) & 0x7F) | (v < 0 ? 0x80 : 0));
  b[3] = static_cast<char>(e + 128);
  return b;
}

struct MsSecurityFixture {
  std::string Name;
  char Period = 'D';
  int Interval = 0;
  // 5 (D H L C V), 6 (+ O), 7 (+ OI) or 8 (D T O H L C V OI).
  int Fields = 7;
  // Each row in the file's field order; dates as stored (YYMMDD from 1900).
  std::vector<std::vector<double>> Rows;
  // In XMASTER with an F<n>.MWD file instead of MASTER and F<n>.DAT.
  bool Extended = false;
  // The record count in the price file's header; -1 for the rows' count.
  int StatedRows = -1;
  // The list's first and last dates, as stored (YYMMDD from 1900).
  double FirstDate = 0;
  double LastDate = 0;
};

inline std::string Padded(const std::string& text, std::size_t length, char pad) {
  std::string out = text.substr(0, length);
  out.resize(length, pad);
  return out;
}

inline std::string PriceFileBytes(const MsSecurityFixture& s) {
  const std::size_t record = static_cast<std::size_t>(s.Fields) * 4;
  const int stated = s.StatedRows >= 0 ? s.StatedRows : static_cast<int>(s.Rows.size());
  std::string header(record, '\0');
  header[2] = static_cast<char>((stated + 1) & 0xFF);
  header[3] = static_cast<char>(((stated + 1) >> 8) & 0xFF);
  std::string bytes = header;
  for (const auto& row : s.Rows)
    for (int f = 0; f < s.Fields; ++f)
      bytes += MbfBytes(f < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(f)] : 0);
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes the lists and price files into `folder` (ending with "/").
inline void WriteMetaStockFolder(const std::string& folder,
                                 const std::vector<MsSecurityFixture>& securities) {
  std::string master(53, '\0');
  std::string xmaster(150, '\0');
  int dat = 0;
  int mwd = 256;
  for (const auto& s : securities) {
    if (!s.Extended) {
      ++dat;
      std::string r(53, '\0');
      r[0] = static_cast<char>(dat);
      r[1] = 'e';
      r[3] = static_cast<char>(s.Fields * 4);
      r[4] = static_cast<char>(s.Fields);
      r.replace(7, 16, Padded(s.Name, 16, ' '));
      r.replace(25, 4, MbfBytes(s.FirstDate));
      r.replace(29, 4, MbfBytes(s.LastDate));
      r[33] = s.Period;
      r[34] = static_cast<char>(s.Interval & 0xFF);
      r[35] = static_cast<char>((s.Interval >> 8) & 0xFF);
      r.replace(36, 14, Padded("SYM" + std::to_string(dat), 14, ' '));
      master += r;
      WriteBytes(folder + "F" + std::to_string(dat) + ".DAT", PriceFileBytes(s));
    } else {
      ++mwd;
      std::string r(150, '\0');
      r[0] = 1;
      r.replace(1, 15, Padded("X" + std::to_string(mwd), 15, '\0'));
      r.replace(16, 46, Padded(s.Name, 46, '\0'));
      r[62] = s.Period;
      r[63] = static_cast<char>(s.Interval & 0xFF);
      r[64] = static_cast<char>((s.Interval >> 8) & 0xFF);
      r[65] = static_cast<char>(mwd & 0xFF);
      r[66] = static_cast<char>((mwd >> 8) & 0xFF);
      r[70] = static_cast<char>((1u << s.Fields) - 1);
      xmaster += r;
      WriteBytes(folder + "F" + std::to_string(mwd) + ".MWD", PriceFileBytes(s));
    }
  }
  master[0] = static_cast<char>(dat);
  master[2] = static_cast<char>(dat);
  if (dat > 0) WriteBytes(folder + "MASTER", master);
  if (mwd > 256) WriteBytes(folder + "XMASTER", xmaster);
}

}  // namespace pendrel::test
