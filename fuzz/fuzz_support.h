#pragma once
// Shared pieces of the fuzz targets: a check that stops the run with a
// message (so a broken invariant is a finding, like a crash), a temporary
// folder for the readers of files, and the application object for targets
// that need windows or fonts.
//
// Every target defines LLVMFuzzerTestOneInput. The same source builds with
// libFuzzer (./build.sh fuzz) and, in the normal test build, with
// replay_main.cpp, which feeds it each file of the target's corpus.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pendrel::fuzz {

// Prints `what` and aborts when `ok` is false.
void Check(bool ok, const char* what);

// The input as a byte string.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// How often `what` occurs in `text`, overlaps counted: a bound on the
// records a reader may make of sections or keys.
inline std::size_t Occurrences(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// Equal, or both NaN.
bool SameDouble(double a, double b);

// A fresh folder made on the first call and removed when the process ends;
// it is also made the program folder. Ends with "/".
const std::string& TempFolder();

// Writes bytes to a file of the temporary folder; checks success.
void WriteTempFile(const std::string& path, std::string_view bytes);
// The bytes of a file the target wrote; checks that it reads.
std::string ReadTempFile(const std::string& path);

// The offscreen application object, made on the first call.
void EnsureApplication();

}  // namespace pendrel::fuzz
