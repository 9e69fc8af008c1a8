#pragma once
// Reader of MetaStock data folders: the MASTER, EMASTER and XMASTER
// security lists and the F<n>.DAT / F<n>.MWD price files. The calls keep the
// shape of the MetaStock file library (directory numbers, security handles,
// results 0 and 6) so the price code reads a folder the same way on every
// platform. The reader only reads: it writes no files into the folder.
//
// Every field is read through a bounds check, so a truncated list, a count
// past a file's end or an unknown record size ends the read with what was
// read, never a read outside the file.
#include <array>
#include <cstdint>
#include <string>

namespace pendrel {

// A 4-byte Microsoft Binary Format real (little-endian, as stored) as a
// double. Exact: every MBF single is a double. Exponent byte 0 is zero.
double MbfToDouble(const std::uint8_t* bytes);

inline constexpr std::int32_t kMsflOk = 0;
// A security record was delivered and it was the last one.
inline constexpr std::int32_t kMsflLastSecurity = 6;
inline constexpr std::int32_t kMsflNoSecurities = 2;
inline constexpr std::int32_t kMsflEndOfData = 3;
inline constexpr std::int32_t kMsflBadDirectory = 4;
inline constexpr std::int32_t kMsflBadHandle = 5;
inline constexpr std::int32_t kMsflCannotOpen = 7;
inline constexpr std::int32_t kMsflTooManyDirectories = 8;
inline constexpr std::uint8_t kMsflNoDirectory = 255;

struct MsflSecurityInfo {
  std::int32_t Handle = 0;
  // Zero-terminated, at most 46 characters.
  std::array<char, 47> Name{};
  std::string Symbol;
  // 'D', 'W', 'M', 'I' (intraday), 'Q', 'Y' or another letter of the list.
  char Period = 0;
  // The intraday time base in minutes; 0 for tick data or none.
  std::int32_t Interval = 0;
  // 4-byte fields of a price record: 5..8.
  std::int32_t FieldCount = 0;
  // The list's first and last dates of the data, YYYYMMDD; 0 when the list
  // holds none.
  std::int32_t FirstDate = 0;
  std::int32_t LastDate = 0;
};

struct MsflPriceRecord {
  // YYYYMMDD.
  std::int32_t Date = 0;
  // HH * 100000 + MM * 1000 + SS; 0 for a record without a time.
  std::int32_t Time = 0;
  float Open = 0, High = 0, Low = 0, Close = 0, Volume = 0, OpenInterest = 0;
};

// `application` and `user` name the caller; the version is accepted and
// not checked. Always 0. Each call is matched by one MSFL1_Shutdown.
std::int32_t MSFL1_Initialize(const char* application, const char* user, std::int32_t version);
// The last caller's shutdown closes every directory still open.
std::int32_t MSFL1_Shutdown();
// Opens a folder holding a MASTER, EMASTER or XMASTER list; `directory`
// receives its number. `flags` is accepted and ignored.
std::int32_t MSFL1_OpenDirectory(const char* path, std::uint8_t& directory, std::int32_t flags);
// Closing kMsflNoDirectory or a number not open gives kMsflBadDirectory.
std::int32_t MSFL1_CloseDirectory(std::uint8_t directory);
std::int32_t MSFL1_GetSecurityCount(std::uint8_t directory, std::int32_t& count);
// 0 with more to follow, kMsflLastSecurity for the last one, else an error.
std::int32_t MSFL1_GetFirstSecurityInfo(std::uint8_t directory, MsflSecurityInfo& info);
std::int32_t MSFL1_GetNextSecurityInfo(std::int32_t handle, MsflSecurityInfo& info);
// Reads the security's price file; `mode` is accepted and ignored.
std::int32_t MSFL1_LockSecurity(std::int32_t handle, std::int32_t mode);
std::int32_t MSFL1_UnlockSecurity(std::int32_t handle);
// The records of a locked security, at most 32767.
std::int32_t MSFL1_GetDataRecordCount(std::int32_t handle, std::int16_t& count);
std::int32_t MSFL1_SeekBeginData(std::int32_t handle);
// The next record of a locked security; kMsflEndOfData after the last.
std::int32_t MSFL1_ReadDataRec(std::int32_t handle, MsflPriceRecord& record);
// What a result means, in a few words ("No error" for 0, "Unknown error"
// for a number the reader does not give).
std::string MSFL1_GetErrorMessage(std::int32_t result);

}  // namespace pendrel
