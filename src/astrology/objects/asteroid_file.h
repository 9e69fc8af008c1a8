#pragma once
// The asteroid list "AsteroidFile.lst" in the program folder: one line per
// asteroid the Swiss Ephemeris library knows, name "@" number "@" speed "@"
// period, the speed (degrees a day) and the period (tropical years) in
// fixed notation of width 7 with 5 decimals, 1e10 for none. The Asteroid
// List shows, searches and sorts these lines, and rebuilds the file from
// the library.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pendrel {

inline constexpr char kAsteroidFileName[] = "AsteroidFile.lst";
inline constexpr std::int32_t kLastAsteroidNumber = 500000;
inline constexpr std::size_t kAsteroidLineMax = 255;

std::string AsteroidFilePath();

// A file line of the asteroid.
std::string AsteroidLine(const std::string& name, std::int32_t number, double speed, double period);
// Field n (from 1) of a line whose fields are separated by "@"; empty past
// the last.
std::string AsteroidField(const std::string& line, int n);
// Field n read as a number other than 1e10.
std::optional<double> AsteroidValue(const std::string& line, int n);
// Field 2 read as a whole number.
std::optional<std::int32_t> AsteroidNumber(const std::string& line);

// The file's lines (each cut to 255 characters); none without the file.
std::vector<std::string> ReadAsteroidFile();
// Writes the lines through a temporary file; false when it cannot.
bool WriteAsteroidFile(const std::vector<std::string>& lines);

// The line in upper case begins with (mode 0) or contains (mode 1) the
// pattern in upper case.
bool MatchAsteroidText(const std::string& line, const std::string& pattern, int mode);
// The first matching line from the one after `selected` (-1: from the
// first) to the last, then from the first up to `selected`; -1 when none.
int FindAsteroidLine(const std::vector<std::string>& lines, const std::string& pattern, int mode,
                     int selected);

// Sort keys: 0 name (whole lines, letter case ignored, always ascending),
// 1 number, 2 speed, 3 period (a field that does not read sorts as 1e10);
// equal keys keep their order. The sort runs in passes, each merging runs
// twice as long as the pass before; `pass_done` (when set) is told after
// each pass how many of how many are done.
void SortAsteroidLines(std::vector<std::string>& lines, int key, bool descending,
                       const std::function<void(int done, int passes)>& pass_done = {});

// A run over the asteroid numbers 1..500000 of the library.
struct TAsteroidScan {
  // Asked after every number; true stops the run.
  std::function<bool()> Stop;
  // Each asteroid found, with the count of names found so far.
  std::function<void(const std::string& name, int processed)> Found;
};
// The library's name of asteroid `number`; empty when it has none or says
// it is not found.
std::string KnownAsteroidName(std::int32_t number);
// Every known number with its motion, as file lines in number order.
// Nothing without the library.
std::vector<std::string> RecreateAsteroidLines(const TAsteroidScan& scan);
// The lines with the known numbers the lines lack added, all in number
// order; a line whose number does not read is dropped.
std::vector<std::string> RefreshAsteroidLines(const std::vector<std::string>& lines,
                                              const TAsteroidScan& scan);

}  // namespace pendrel
