// Writes the price files the price benchmarks read, into the folder given
// as the only argument: a random walk with a fixed seed, so every run reads
// the same bytes.
//   daily.txt         1,000,000 daily bars, one a day from 1 January 300
//                     (Julian calendar until 1582, as the program's dates)
//   daily_pandas.txt  the same prices on Gregorian days from 1700 with the
//                     years kept in 1700..2099 by whole 400-year cycles,
//                     every line of the same length and form: pandas holds
//                     dates only from 1677 to 2262
//   minute.txt        1,000,000 one-minute bars, 09:30-16:00 on weekdays
//                     from 4 January 2010
//   detect.txt        100,000 daily lines without a header, for the
//                     layout detection of "Add from File"
//   iso_minute.txt    1,000,000 one-minute bars from 2 January 1985 in ISO
//                     8601 lines ("1985-01-02 09:30:00,3.18,...") after a
//                     column header, the layout pandas reads on its fast
//                     path, for the price-file window's whole Load
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

constexpr int kBars = 1'000'000;
constexpr int kDetectLines = 100'000;
constexpr std::uint64_t kSeed = 20261227;

// A walk of daily closes around 1000 with bars whose high and low lie
// around the open and close.
class Walk {
 public:
  explicit Walk(std::uint64_t seed, double close = 1000) : random_(seed), close_(close) {}
  void Next(double& open, double& high, double& low, double& close, double& volume) {
    open = close_;
    close_ = std::max(1.0, close_ * (1 + 0.01 * (Unit() - 0.5)));
    close = close_;
    high = std::max(open, close) * (1 + 0.003 * Unit());
    low = std::min(open, close) * (1 - 0.003 * Unit());
    volume = std::floor(1000 + 9000 * Unit());
  }

 private:
  // Uniform in [0, 1) from the top 53 bits, the same on every library.
  double Unit() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }
  std::mt19937_64 random_;
  double close_;
};

std::FILE* Open(const std::string& folder, const char* name) {
  const std::string path = folder + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::fprintf(stderr, "make_price_inputs: cannot write %s\n", path.c_str());
  return f;
}

void Values(std::FILE* f, Walk& walk) {
  double o = 0, h = 0, l = 0, c = 0, v = 0;
  walk.Next(o, h, l, c, v);
  std::fprintf(f, ",%.2f,%.2f,%.2f,%.2f,%.0f\r\n", o, h, l, c, v);
}

// The civil date of Julian day number z (the day that starts at JD z - 0.5):
// Julian calendar before 15 October 1582, Gregorian from then on (Meeus,
// Astronomical Algorithms, ch. 7).
void CivilDate(long z, int& year, int& month, int& day) {
  long a = z;
  if (z >= 2299161) {
    const long alpha = static_cast<long>((z - 1867216.25) / 36524.25);
    a = z + 1 + alpha - alpha / 4;
  }
  const long b = a + 1524;
  const long c = static_cast<long>((b - 122.1) / 365.25);
  const long d = static_cast<long>(365.25 * c);
  const long e = static_cast<long>((b - d) / 30.6001);
  day = static_cast<int>(b - d - static_cast<long>(30.6001 * e));
  month = static_cast<int>(e < 14 ? e - 1 : e - 13);
  year = static_cast<int>(month > 2 ? c - 4716 : c - 4715);
}

// 1 January 300 (Julian calendar): the last of the daily bars falls in
// 3037, before the readers' latest year 3100.
constexpr long kFirstDailyDay = 1830633;

// `for_pandas`: Gregorian days from 1 January 1700, the years kept in
// 1700..2099 by whole 400-year cycles.
bool Daily(const std::string& folder, const char* name, int lines, bool header, bool for_pandas) {
  std::FILE* f = Open(folder, name);
  if (f == nullptr) return false;
  if (header) std::fputs("//NONINTRADAY\r\n", f);
  Walk walk(kSeed);
  using namespace std::chrono;
  sys_days gregorian = sys_days{std::chrono::year{1700} / January / 1};
  for (int i = 0; i < lines; ++i) {
    int y = 0, m = 0, d = 0;
    if (for_pandas) {
      const year_month_day date{gregorian + days{i}};
      y = static_cast<int>(date.year());
      m = static_cast<int>(static_cast<unsigned>(date.month()));
      d = static_cast<int>(static_cast<unsigned>(date.day()));
      while (y > 2099) y -= 400;
    } else {
      CivilDate(kFirstDailyDay + i, y, m, d);
    }
    std::fprintf(f, "%02d/%02d/%04d", m, d, y);
    Values(f, walk);
  }
  return std::fclose(f) == 0;
}

// A million one-minute bars, 09:30-16:00 on weekdays from `first`: the
// program's own lines ("MM/DD/YYYY   HH:MM:SS") after its header, or, with
// `iso`, ISO 8601 lines after a column header.
bool Minutes(const std::string& folder, const char* name, bool iso, std::chrono::sys_days first,
             Walk walk) {
  std::FILE* f = Open(folder, name);
  if (f == nullptr) return false;
  std::fputs(iso ? "Date,Open,High,Low,Close,Volume\r\n" : "//INTRADAY\r\n", f);
  using namespace std::chrono;
  sys_days day = first;
  int written = 0;
  while (written < kBars) {
    const weekday w{day};
    if (w != Saturday && w != Sunday) {
      const year_month_day d{day};
      const auto y = static_cast<int>(d.year());
      const auto m = static_cast<unsigned>(d.month()), dd = static_cast<unsigned>(d.day());
      for (int minute = 9 * 60 + 30; minute < 16 * 60 && written < kBars; ++minute, ++written) {
        if (iso)
          std::fprintf(f, "%04d-%02u-%02u %02d:%02d:00", y, m, dd, minute / 60, minute % 60);
        else
          std::fprintf(f, "%02u/%02u/%04d   %02d:%02d:00", m, dd, y, minute / 60, minute % 60);
        Values(f, walk);
      }
    }
    day += days{1};
  }
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_price_inputs FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  using namespace std::chrono;
  // The ISO minutes are a low-priced stock's, from 2 January 1985.
  const bool ok =
      Daily(folder, "daily.txt", kBars, true, false) &&
      Daily(folder, "daily_pandas.txt", kBars, true, true) &&
      Minutes(folder, "minute.txt", false, sys_days{year{2010} / January / 4}, Walk(kSeed + 1)) &&
      Daily(folder, "detect.txt", kDetectLines, false, false) &&
      Minutes(folder, "iso_minute.txt", true, sys_days{year{1985} / January / 2},
              Walk(kSeed + 2, 3.18));
  return ok ? 0 : 1;
}
