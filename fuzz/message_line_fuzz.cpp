// Message lines of the same-user socket: a line that reads must hold only
// blanks, signs and digits, and the two numbers written back as a line must
// read as the same two.
#include <cctype>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/message_socket.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line = pendrel::fuzz::Bytes(data, size);
  std::int64_t a = 0, b = 0;
  if (!pendrel::platform::ParseMessageLine(line, a, b)) return 0;
  for (const char c : line)
    Check(std::isspace(static_cast<unsigned char>(c)) ||
              std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-',
          "a line with other characters read");
  const std::string again = std::to_string(a) + " " + std::to_string(b) + "\n";
  std::int64_t a2 = 0, b2 = 0;
  Check(pendrel::platform::ParseMessageLine(again, a2, b2) && a2 == a && b2 == b,
        "the numbers written back read otherwise");
  return 0;
}
