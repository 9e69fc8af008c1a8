/*
 * Reads a MetaStock folder into memory and serves it through numbered directories and integer
 * handles. MSFL1_OpenDirectory parses the list files into a Directory and stores it in a
 * process-wide table; the GetSecurityInfo calls hand out a handle for each entry.
 * MSFL1_LockSecurity then loads that security's whole price file, and MSFL1_ReadDataRec decodes
 * one record per call from the copy. Counting, seeking and reading therefore need a lock first,
 * and closing the directory drops its locks with it.
 */
#include "platform/msfl.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/os.h"

namespace pendrel {

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Index files are small; price files of real folders stay far below this.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Each list begins with a header as long as one of its records, so these sizes are also the offset
// of the first record.
constexpr std::size_t kMasterRecord = 53;
constexpr std::size_t kEmasterRecord = 192;
constexpr std::size_t kXmasterRecord = 150;

// One entry of a list file. The dates stay 0 for entries from XMASTER, whose reader does not set
// them.
struct Security {
  std::string Name;
  std::string Symbol;
  char Period = 0;
  std::int32_t Interval = 0;
  std::int32_t FieldCount = 0;
  std::int32_t FirstDate = 0;
  std::int32_t LastDate = 0;
  fs::path DataFile;
};

// A price file held in memory. Count leaves out the header record, and Next is the 0-based data
// record to be read next; Next equal to Count means the end.
struct Locked {
  Bytes Data;
  std::size_t RecordSize = 0;
  std::size_t Count = 0;
  std::size_t Next = 0;
};

// Locks is keyed by the place in Securities. The list does not change once the directory is in the
// table, so the keys and the handles given out keep their meaning until it is closed.
struct Directory {
  std::vector<Security> Securities;
  std::map<std::size_t, Locked> Locks;
};

// The slot's index is the directory number. With kMsflNoDirectory slots the numbers run from 0 to
// 254, and 255 is left to mean none.
std::array<std::optional<Directory>, kMsflNoDirectory>& Directories() {
  static std::array<std::optional<Directory>, kMsflNoDirectory> directories;
  return directories;
}

// An empty file gives an empty vector, while nullopt means that the file is missing, over the size
// limit or could not be read in full.
std::optional<Bytes> ReadWhole(const fs::path& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes(static_cast<std::size_t>(size));
  if (size > 0 &&
      !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return std::nullopt;
  return bytes;
}

// The folder's entry whose name equals `name` apart from letter case.
std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view name) {
  // The error code forms do not throw: a folder that cannot be listed ends the loop and counts as
  // having no such entry.
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() == name.size() &&
        std::equal(entry.begin(), entry.end(), name.begin(), [](char a, char b) {
          // toupper is undefined for negative values, which a plain char can hold for letters
          // outside ASCII.
          return std::toupper(static_cast<unsigned char>(a)) ==
                 std::toupper(static_cast<unsigned char>(b));
        }))
      return it->path();
  }
  return std::nullopt;
}

std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A text field padded with blanks or zeros, without the padding.
std::string TextField(const std::uint8_t* p, std::size_t length) {
  // The text is cut at its first zero before blanks are taken off its end, so "ABC" followed by
  // two blanks, a zero and leftover bytes gives "ABC". Blanks in front stay.
  std::string text(reinterpret_cast<const char*>(p), length);
  const std::size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::int32_t DateOf(double stored);

// A little-endian IEEE single.
double IeeeSingle(const std::uint8_t* p) {
  // Put together byte by byte, so the result does not depend on the byte order of the machine.
  std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                       (static_cast<std::uint32_t>(p[2]) << 16) |
                       (static_cast<std::uint32_t>(p[3]) << 24);
  return static_cast<double>(std::bit_cast<float>(bits));
}

// Field counts outside 5..8 have no known record layout.
bool KnownFieldCount(std::int32_t count) {
  return count >= 5 && count <= 8;
}

// Adds one list entry, or returns null for file number 0 or an unknown field count. The pointer is
// into the vector and is good only until the next entry is added, so callers fill in the dates at
// once.
Security* AddSecurity(Directory& dir, const fs::path& folder, std::string name, std::string symbol,
                      char period, std::int32_t interval, std::int32_t fields, std::uint32_t number,
                      const char* extension) {
  if (number == 0 || !KnownFieldCount(fields)) return nullptr;
  const std::string file = "F" + std::to_string(number) + extension;
  Security s;
  s.Name = std::move(name);
  // The longest text that MsflSecurityInfo::Name holds with its closing zero; the EMASTER tail can
  // give up to 53 characters.
  if (s.Name.size() > 46) s.Name.resize(46);
  s.Symbol = std::move(symbol);
  s.Period = period;
  s.Interval = interval;
  s.FieldCount = fields;
  // A missing price file does not drop the entry: the expected path is kept, and locking the
  // security then finds no records.
  s.DataFile = FindEntry(folder, file).value_or(folder / file);
  dir.Securities.push_back(std::move(s));
  return &dir.Securities.back();
}

// MASTER: a 53-byte header, then 53-byte records with blank-padded texts.
void ReadMaster(Directory& dir, const fs::path& folder, const Bytes& b) {
  // A cut-off last record is left out: in 169 bytes the records at 53 and 106 are whole, while the
  // one at 159 would end at 212. A file shorter than two records gives none.
  for (std::size_t at = kMasterRecord; at + kMasterRecord <= b.size(); at += kMasterRecord) {
    const std::uint8_t* r = b.data() + at;
    if (Security* s = AddSecurity(dir, folder, TextField(r + 7, 16), TextField(r + 36, 14),
                                  static_cast<char>(r[33]), U16(r + 34), r[4], r[0], ".DAT")) {
      s->FirstDate = DateOf(MbfToDouble(r + 25));
      s->LastDate = DateOf(MbfToDouble(r + 29));
    }
  }
}

// EMASTER: a 192-byte header, then 192-byte records with zero-padded texts
// and, where written, a longer name in the record's tail.
void ReadEmaster(Directory& dir, const fs::path& folder, const Bytes& b) {
  for (std::size_t at = kEmasterRecord; at + kEmasterRecord <= b.size(); at += kEmasterRecord) {
    const std::uint8_t* r = b.data() + at;
    std::string name = TextField(r + 139, 53);
    // The tail fills the record exactly, 139 + 53 = 192; when it is blank the 16-character name
    // stands in.
    if (name.empty()) name = TextField(r + 32, 16);
    if (Security* s = AddSecurity(dir, folder, std::move(name), TextField(r + 11, 14),
                                  static_cast<char>(r[60]), 0, r[6], r[2], ".DAT")) {
      // This list stores its dates as IEEE singles, unlike MASTER, which uses Microsoft Binary
      // Format.
      s->FirstDate = DateOf(IeeeSingle(r + 64));
      s->LastDate = DateOf(IeeeSingle(r + 72));
    }
  }
}

// XMASTER: a 150-byte header, then 150-byte records; the fields byte holds
// one bit per stored field.
void ReadXmaster(Directory& dir, const fs::path& folder, const Bytes& b) {
  for (std::size_t at = kXmasterRecord; at + kXmasterRecord <= b.size(); at += kXmasterRecord) {
    const std::uint8_t* r = b.data() + at;
    const char period = static_cast<char>(r[62]);
    std::int32_t fields = std::popcount(static_cast<unsigned>(r[70]));
    // A bit count that fits no known layout, such as 3, is replaced by the usual one for the
    // period, so AddSecurity does not refuse the entry for it.
    if (!KnownFieldCount(fields)) fields = period == 'I' ? 8 : 7;
    // The file number has two bytes here, against one in the other two lists, so it can go past
    // 255.
    AddSecurity(dir, folder, TextField(r + 16, 46), TextField(r + 1, 15), period, U16(r + 63),
                fields, U16(r + 65), ".MWD");
  }
}

Directory* DirectoryOf(std::uint8_t number) {
  if (number >= kMsflNoDirectory) return nullptr;
  auto& slot = Directories()[number];
  return slot ? &*slot : nullptr;
}

// Handles: directory number times 65536 plus the security's place from 1.
std::int32_t HandleOf(std::uint8_t directory, std::size_t index) {
  // The first security of directory 2 gets 2 * 65536 + 1 = 131073. Counting places from 1 keeps 0
  // from ever being a handle.
  return static_cast<std::int32_t>(directory) * 65536 + static_cast<std::int32_t>(index) + 1;
}

bool Resolve(std::int32_t handle, Directory*& dir, std::size_t& index) {
  if (handle <= 0) return false;
  // Without the cap the cast would wrap, and a handle with directory part 256 would reach
  // directory 0. Capped to 255 it finds none.
  dir = DirectoryOf(static_cast<std::uint8_t>(std::min(handle / 65536, 255)));
  const std::int32_t place = handle % 65536;
  if (!dir || place < 1 || static_cast<std::size_t>(place) > dir->Securities.size()) return false;
  index = static_cast<std::size_t>(place - 1);
  return true;
}

void Deliver(const Directory& dir, std::uint8_t number, std::size_t index, MsflSecurityInfo& info) {
  const Security& s = dir.Securities[index];
  info = MsflSecurityInfo{};
  info.Handle = HandleOf(number, index);
  // The copy stops one byte short of the array, which was zeroed just above, so the name is
  // terminated at any length.
  std::memcpy(info.Name.data(), s.Name.data(), std::min(s.Name.size(), info.Name.size() - 1));
  info.Symbol = s.Symbol;
  info.Period = s.Period;
  info.Interval = s.Interval;
  info.FieldCount = s.FieldCount;
  info.FirstDate = s.FirstDate;
  info.LastDate = s.LastDate;
}

std::int32_t ResultAfter(const Directory& dir, std::size_t index) {
  return index + 1 == dir.Securities.size() ? kMsflLastSecurity : kMsflOk;
}

// A stored date YYMMDD (years from 1900, so 2005 is 1050315) as YYYYMMDD;
// 0 for a value that is no date.
std::int32_t DateOf(double stored) {
  // Written as a negated range so that NaN is refused as well. 991231 becomes 19991231, and the
  // largest whole value let through, 9991231, becomes 28991231.
  if (!(stored > 0 && stored < 9991232)) return 0;
  return static_cast<std::int32_t>(std::lround(stored)) + 19000000;
}

// A stored time HHMMSS as HH * 100000 + MM * 1000 + SS.
std::int32_t TimeOf(double stored) {
  if (!(stored > 0 && stored < 1000000)) return 0;
  const std::int32_t t = static_cast<std::int32_t>(std::lround(stored));
  // 93015 splits into 9, 30 and 15 and gives 900000 + 30000 + 15 = 930015. Midnight gives 0, the
  // same as a record without a time.
  return t / 10000 * 100000 + t / 100 % 100 * 1000 + t % 100;
}

}  // namespace

double MbfToDouble(const std::uint8_t* bytes) {
  const int exponent = bytes[3];
  if (exponent == 0) return 0.0;
  // The leading 1 of the mantissa is not stored; its bit holds the sign, so the sign is masked off
  // and the 1 put in its place.
  const std::uint32_t mantissa = 0x800000u | (static_cast<std::uint32_t>(bytes[2] & 0x7F) << 16) |
                                 (static_cast<std::uint32_t>(bytes[1]) << 8) | bytes[0];
  // The mantissa is taken as a 24-bit whole number and scaled down. For 1.0 the bytes are 0, 0, 0,
  // 0x81: 0x800000 is 2^23 and the power is 129 - 128 - 24 = -23, which gives 1.
  const double value = std::ldexp(static_cast<double>(mantissa), exponent - 128 - 24);
  return (bytes[2] & 0x80) ? -value : value;
}

namespace {

// Callers that started the reader and have not shut it down; the last one
// out closes what is still open, so one caller cannot close another's.
int& Users() {
  static int users = 0;
  return users;
}

}  // namespace

std::int32_t MSFL1_Initialize(const char*, const char*, std::int32_t) {
  ++Users();
  return kMsflOk;
}

std::int32_t MSFL1_Shutdown() {
  // The count stops at 0, so a surplus shutdown cannot cancel out a later MSFL1_Initialize.
  if (Users() > 0) --Users();
  if (Users() == 0)
    for (auto& slot : Directories()) slot.reset();
  return kMsflOk;
}

std::int32_t MSFL1_OpenDirectory(const char* path, std::uint8_t& directory, std::int32_t) {
  // Set before anything can fail: after an error the caller holds a number that the other calls
  // refuse.
  directory = kMsflNoDirectory;
  if (path == nullptr || *path == '\0') return kMsflCannotOpen;
  // A 1251 path of the system, its letters outside the code page marked.
  const fs::path folder(platform::NativePath(path));
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return kMsflCannotOpen;
  // Built apart from the table and moved in when complete, so a failed open takes up no slot.
  Directory dir;
  bool listed = false;
  // EMASTER describes the same F<n>.DAT files as MASTER, with longer names.
  if (auto file = FindEntry(folder, "EMASTER")) {
    if (auto bytes = ReadWhole(*file)) {
      ReadEmaster(dir, folder, *bytes);
      listed = true;
    }
  }
  // MASTER is read only when EMASTER gave nothing to read; taking both would list the same price
  // files twice.
  if (!listed) {
    if (auto file = FindEntry(folder, "MASTER")) {
      if (auto bytes = ReadWhole(*file)) {
        ReadMaster(dir, folder, *bytes);
        listed = true;
      }
    }
  }
  // XMASTER entries are added to those already read and so take the places after them.
  if (auto file = FindEntry(folder, "XMASTER")) {
    if (auto bytes = ReadWhole(*file)) {
      ReadXmaster(dir, folder, *bytes);
      listed = true;
    }
  }
  // What counts is that a list file was read, not that it had entries. A list with only a header
  // opens with a count of 0, and asking for its first security gives kMsflNoSecurities.
  if (!listed) return kMsflCannotOpen;
  auto& all = Directories();
  // The lowest free slot is taken, so the number of a closed directory is given out again. A
  // handle must not be kept past the close, as it could then name a security of another folder.
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]) continue;
    all[i] = std::move(dir);
    directory = static_cast<std::uint8_t>(i);
    return kMsflOk;
  }
  return kMsflTooManyDirectories;
}

std::int32_t MSFL1_CloseDirectory(std::uint8_t directory) {
  if (!DirectoryOf(directory)) return kMsflBadDirectory;
  Directories()[directory].reset();
  return kMsflOk;
}

std::int32_t MSFL1_GetSecurityCount(std::uint8_t directory, std::int32_t& count) {
  const Directory* dir = DirectoryOf(directory);
  count = 0;
  if (!dir) return kMsflBadDirectory;
  count = static_cast<std::int32_t>(dir->Securities.size());
  return kMsflOk;
}

std::int32_t MSFL1_GetFirstSecurityInfo(std::uint8_t directory, MsflSecurityInfo& info) {
  const Directory* dir = DirectoryOf(directory);
  if (!dir) return kMsflBadDirectory;
  if (dir->Securities.empty()) return kMsflNoSecurities;
  Deliver(*dir, directory, 0, info);
  return ResultAfter(*dir, 0);
}

std::int32_t MSFL1_GetNextSecurityInfo(std::int32_t handle, MsflSecurityInfo& info) {
  Directory* dir = nullptr;
  std::size_t index = 0;
  if (!Resolve(handle, dir, index)) return kMsflBadHandle;
  // Reached when the handle is already that of the last security; info is left as it was. A caller
  // walks the list by passing back the Handle it last received.
  if (index + 1 >= dir->Securities.size()) return kMsflNoSecurities;
  Deliver(*dir, static_cast<std::uint8_t>(handle / 65536), index + 1, info);
  return ResultAfter(*dir, index + 1);
}

std::int32_t MSFL1_LockSecurity(std::int32_t handle, std::int32_t) {
  Directory* dir = nullptr;
  std::size_t index = 0;
  if (!Resolve(handle, dir, index)) return kMsflBadHandle;
  const Security& s = dir->Securities[index];
  Locked lock;
  // Field counts are held to 5..8 when the entry is added, so a record has 20 to 32 bytes and the
  // division below is never by zero.
  lock.RecordSize = static_cast<std::size_t>(s.FieldCount) * 4;
  if (auto bytes = ReadWhole(s.DataFile)) lock.Data = std::move(*bytes);
  // The first record is the file's header: its second word is the number
  // of the last record written (header included). A count past the end of
  // the file is cut to the records that are there.
  const std::size_t in_file = lock.Data.size() / lock.RecordSize;
  // With at least two whole records, both the header word read next and one data record are sure
  // to be there.
  if (in_file > 1) {
    const std::size_t stated = U16(lock.Data.data() + 2);
    // With 7 fields a record has 28 bytes, so a file of 280 bytes holds 10. A stated 8 gives 7
    // data records, and a stated 50 is cut to 9. A stated 0 is caught before the subtraction,
    // which would wrap round.
    lock.Count = std::min(stated > 0 ? stated - 1 : 0, in_file - 1);
  }
  // Locking a security again replaces its copy with the file as it is now and starts again from
  // the first record.
  dir->Locks[index] = std::move(lock);
  return kMsflOk;
}

std::int32_t MSFL1_UnlockSecurity(std::int32_t handle) {
  Directory* dir = nullptr;
  std::size_t index = 0;
  if (!Resolve(handle, dir, index)) return kMsflBadHandle;
  return dir->Locks.erase(index) > 0 ? kMsflOk : kMsflBadHandle;
}

std::int32_t MSFL1_GetDataRecordCount(std::int32_t handle, std::int16_t& count) {
  count = 0;
  Directory* dir = nullptr;
  std::size_t index = 0;
  if (!Resolve(handle, dir, index)) return kMsflBadHandle;
  const auto lock = dir->Locks.find(index);
  if (lock == dir->Locks.end()) return kMsflBadHandle;
  // Only the reported number is capped to fit 16 bits; MSFL1_ReadDataRec goes on to the true end.
  count = static_cast<std::int16_t>(std::min<std::size_t>(lock->second.Count, 32767));
  return kMsflOk;
}

std::int32_t MSFL1_SeekBeginData(std::int32_t handle) {
  Directory* dir = nullptr;
  std::size_t index = 0;
  if (!Resolve(handle, dir, index)) return kMsflBadHandle;
  const auto lock = dir->Locks.find(index);
  if (lock == dir->Locks.end()) return kMsflBadHandle;
  lock->second.Next = 0;
  return kMsflOk;
}

std::int32_t MSFL1_ReadDataRec(std::int32_t handle, MsflPriceRecord& record) {
  Directory* dir = nullptr;
  std::size_t index = 0;
  if (!Resolve(handle, dir, index)) return kMsflBadHandle;
  const auto found = dir->Locks.find(index);
  if (found == dir->Locks.end()) return kMsflBadHandle;
  Locked& lock = found->second;
  if (lock.Next >= lock.Count) return kMsflEndOfData;
  // Count never exceeds the whole records after the header.
  const std::uint8_t* r = lock.Data.data() + (lock.Next + 1) * lock.RecordSize;
  ++lock.Next;
  const std::size_t fields = lock.RecordSize / 4;
  auto field = [r](std::size_t i) { return static_cast<float>(MbfToDouble(r + 4 * i)); };
  record = MsflPriceRecord{};
  record.Date = DateOf(field(0));
  // The position moves on only for fields the layout has, so these lines must stay in file order.
  // 5 fields are date, high, low, close and volume; 6 add the open, 7 the open interest and 8 the
  // time. Fields that are absent keep 0.
  std::size_t at = 1;
  if (fields == 8) record.Time = TimeOf(field(at++));
  if (fields >= 6) record.Open = field(at++);
  record.High = field(at++);
  record.Low = field(at++);
  record.Close = field(at++);
  record.Volume = field(at++);
  if (fields >= 7) record.OpenInterest = field(at++);
  return kMsflOk;
}

// kMsflLastSecurity has a text of its own although it comes with a delivered record, so a result
// other than 0 is not in itself a failure.
std::string MSFL1_GetErrorMessage(std::int32_t result) {
  switch (result) {
    case kMsflOk:
      return "No error";
    case kMsflNoSecurities:
      return "No more securities";
    case kMsflEndOfData:
      return "End of the price records";
    case kMsflBadDirectory:
      return "The folder is not open";
    case kMsflBadHandle:
      return "Unknown or unlocked security";
    case kMsflLastSecurity:
      return "Last security";
    case kMsflCannotOpen:
      return "The folder holds no MetaStock data";
    case kMsflTooManyDirectories:
      return "Too many folders open";
    default:
      return "Unknown error";
  }
}

}  // namespace pendrel
