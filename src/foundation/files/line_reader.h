#pragma once
// Reads a file line by line through a byte stream, one short text per line:
// every byte other than CR and LF belongs to the line, a LF ends it.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

// The lines of a text held in one buffer, each a view into it: a file read
// at once, without one heap text per line.
struct TTextLines {
  // Not set when the lines are views into texts of their own.
  std::unique_ptr<char[]> Bytes;
  std::vector<std::string_view> Lines;
};

class TLineReader {
 public:
  // Opens the file read-only (found whatever the case of its letters). A
  // file that cannot be opened gives an empty reader: Eof() is true at once.
  void Open(const std::string& file_name);
  // The bytes up to and including the next LF (or to the end of the file);
  // CR and LF are dropped, bytes beyond `max_length` (and beyond 255) are
  // read but not kept. An empty text at the end of the file.
  void ReadLine(std::string& text, int max_length);
  // The lines ReadLine would give from here to the end, read at once: the
  // remaining bytes go into `lines.Bytes` (each line's CRs taken out there)
  // and every line is a view into them, cut as ReadLine cuts it.
  void ReadRemainingLines(TTextLines& lines, int max_length);
  bool Eof() const { return position_ >= size_; }
  void Close();

  std::int32_t Size() const { return size_; }
  std::int32_t Position() const { return position_; }

 private:
  std::ifstream stream_;
  std::int32_t size_ = 0;
  std::int32_t position_ = 0;
};

}  // namespace pendrel
