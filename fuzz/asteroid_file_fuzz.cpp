// The asteroid list ("AsteroidFile.lst"): the input is the file. Every line
// keeps to its room, its fields read or not without harm, a line becomes an
// added object's record or leaves it alone, the list sorts on each key, and
// the lines written read back the same and write the same bytes again.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "astrology/objects/added_objects.h"
#include "astrology/objects/asteroid_file.h"
#include "astrology/objects/object_forms.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pendrel::fuzz::TempFolder();  // the program folder
  const std::string path = pendrel::AsteroidFilePath();
  pendrel::fuzz::WriteTempFile(path, pendrel::fuzz::Bytes(data, size));
  std::vector<std::string> lines = pendrel::ReadAsteroidFile();
  for (const std::string& line : lines) {
    Check(line.size() <= pendrel::kAsteroidLineMax, "a line longer than its room");
    for (int n = 1; n <= 5; ++n) {
      const std::optional<double> value = pendrel::AsteroidValue(line, n);
      Check(!value || *value != 1e10, "a missing value read as a number");
    }
    (void)pendrel::AsteroidNumber(line);
    pendrel::TNewObjectDef record;
    (void)pendrel::AsteroidLineRecord(record, line);
  }
  Check(pendrel::WriteAsteroidFile(lines), "the lines read cannot be written");
  const std::string once = pendrel::fuzz::ReadTempFile(path);
  Check(pendrel::ReadAsteroidFile() == lines, "the lines read back otherwise");
  Check(pendrel::WriteAsteroidFile(lines) && pendrel::fuzz::ReadTempFile(path) == once,
        "the lines write other bytes a second time");
  for (int key = 0; key < 4; ++key) {
    std::vector<std::string> sorted = lines;
    pendrel::SortAsteroidLines(sorted, key, key % 2 == 1);
    Check(sorted.size() == lines.size(), "a sort lost lines");
  }
  return 0;
}
