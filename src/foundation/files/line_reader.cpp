#include "foundation/files/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {

void TLineReader::Open(const std::string& file_name) {
  Close();
  const std::string found = platform::FindFileIgnoringCase(platform::NormalizeSlashes(file_name));
  if (found.empty()) return;
  stream_.open(platform::NativePath(found), std::ios::binary);
  if (!stream_) return;
  stream_.seekg(0, std::ios::end);
  const std::streamoff size = stream_.tellg();
  stream_.seekg(0);
  // Sizes are 32-bit counts; a larger file is read up to that bound.
  size_ = static_cast<std::int32_t>(
      std::clamp<std::streamoff>(size, 0, std::numeric_limits<std::int32_t>::max()));
}

void TLineReader::ReadLine(std::string& text, int max_length) {
  text.clear();
  const std::size_t limit =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(max_length, 0)), kShortStringMax);
  // Byte by byte from the stream's buffer: the stream's own get() checks
  // its state around every byte.
  std::streambuf* buffer = stream_.rdbuf();
  while (position_ < size_) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      position_ = size_;  // the file shrank while open
      break;
    }
    ++position_;
    if (c == '\n') break;
    if (c != '\r' && text.size() < limit) text += static_cast<char>(c);
  }
}

void TLineReader::ReadRemainingLines(TTextLines& lines, int max_length) {
  lines.Lines.clear();
  // Not cleared first: every byte kept is read into it.
  lines.Bytes = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size_ - position_));
  const std::streamsize got = stream_.rdbuf()->sgetn(lines.Bytes.get(), size_ - position_);
  // A file that shrank while open ends where its bytes ran out.
  const auto size = static_cast<std::size_t>(std::max<std::streamsize>(got, 0));
  position_ = size_;
  const std::size_t limit =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(max_length, 0)), kShortStringMax);
  char* const bytes = lines.Bytes.get();
  // Room for lines of some 30 bytes: untouched room costs no memory.
  lines.Lines.reserve(size / 32 + 1);
  std::size_t from = 0;
  while (from < size) {
    const void* lf = std::memchr(bytes + from, '\n', size - from);
    const std::size_t end =
        lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes) : size;
    std::size_t length = end - from;
    char* const begin = bytes + from;
    const void* cr = std::memchr(begin, '\r', length);
    if (cr != nullptr && cr == begin + length - 1) {
      --length;  // the common CR LF ending
    } else if (cr != nullptr) {
      // CRs are dropped wherever they stand: the line closes up in place.
      length = static_cast<std::size_t>(std::remove(begin, begin + length, '\r') - begin);
    }
    lines.Lines.emplace_back(bytes + from, std::min(length, limit));
    from = end + 1;
  }
}

void TLineReader::Close() {
  if (stream_.is_open()) stream_.close();
  stream_.clear();
  size_ = 0;
  position_ = 0;
}

}  // namespace pendrel
