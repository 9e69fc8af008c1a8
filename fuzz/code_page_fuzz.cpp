// The code page layer: the input is 1251 text from a file, UTF-8 from the
// toolkit's side, or a file name's bytes. Every 1251 byte string survives a
// trip through Unicode, and every file name a trip through a path text.
#include <cstdint>
#include <string>

#include "foundation/text/short_string.h"
#include "fuzz_support.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(pendrel::fuzz::Bytes(data, size));
  namespace platform = pendrel::platform;
  // A path's marked letters come back only as a path.
  if (!platform::HoldsMarkedLetters(bytes))
    Check(platform::FromQt(platform::ToQt(bytes)) == bytes,
          "1251 text changed through the toolkit");
  const std::string path = platform::PathFromUtf8(bytes);
  Check(platform::PathToUtf8(path) == bytes, "a file name changed through a path text");
  Check(platform::FromQtPath(platform::ToQt(path)) == path, "a path changed through the toolkit");
  Check(platform::Utf8ToCp1251(platform::Cp1251ToUtf8(bytes)) == bytes,
        "1251 text changed through UTF-8");
  // UTF-8 that may be malformed, and the DOS code page both ways.
  (void)platform::Utf8ToCp1251(bytes);
  (void)platform::Cp866ToCp1251(bytes);
  (void)platform::Cp1251ToCp866(bytes);
  (void)pendrel::DosToWinText(bytes);
  (void)pendrel::WinToDosText(bytes);
  return 0;
}
