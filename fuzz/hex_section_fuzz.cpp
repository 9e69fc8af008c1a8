// Byte blocks kept as hexadecimal sections in the lines of a file: the input
// is the lines. Whatever reads, and the input bytes themselves, survive a
// write and a read.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text/hex_section.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

namespace {

void CheckRoundTrip(const std::string& data) {
  std::vector<std::string> lines;
  pendrel::WriteHexSection(data, lines, "Block");
  std::string back = "junk";
  pendrel::ReadHexSection(lines, back, "Block");
  Check(back == data, "a hex section reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(pendrel::fuzz::Bytes(data, size));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  std::string read;
  pendrel::ReadHexSection(lines, read, "s");
  CheckRoundTrip(read);
  CheckRoundTrip(bytes);
  return 0;
}
