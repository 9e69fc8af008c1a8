#pragma once
// Writes small enhanced-metafile pictures for the reader's tests, record by
// record in the public format's layout (little-endian, sizes in bytes).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace pendrel::test {

class EmfBuilder {
 public:
  // The frame in 0.01 mm and a reference device of 100 pixels per 10 mm
  // both ways, so 1 pixel = 10 frame units.
  EmfBuilder(int frame_left, int frame_top, int frame_right, int frame_bottom) {
    Begin(1);
    for (int v : {0, 0, 0, 0}) I32(v);  // bounds
    for (int v : {frame_left, frame_top, frame_right, frame_bottom}) I32(v);
    U32(0x464D4520);  // " EMF"
    U32(0x10000);     // version
    U32(0);           // bytes, set at the end
    U32(0);           // records, set at the end
    U32(0);           // handles (16 bits) and a reserved word
    U32(0);           // description length
    U32(0);           // description offset
    U32(0);           // palette entries
    I32(100);
    I32(100);  // reference device, pixels
    I32(10);
    I32(10);  // reference device, millimetres
    End();
  }
  EmfBuilder& Brush(std::uint32_t handle, std::uint32_t style, std::uint32_t bgr) {
    Begin(39);
    U32(handle);
    U32(style);
    U32(bgr);
    U32(0);
    return End();
  }
  EmfBuilder& Pen(std::uint32_t handle, std::uint32_t style, int width, std::uint32_t bgr) {
    Begin(38);
    U32(handle);
    U32(style);
    I32(width);
    I32(0);
    U32(bgr);
    return End();
  }
  EmfBuilder& Select(std::uint32_t handle) {
    Begin(37);
    U32(handle);
    return End();
  }
  // Polygon16 (86), Polyline16 (87) or PolylineTo16 (89), or their 32-bit
  // forms 3, 4 and 6.
  EmfBuilder& Poly(std::uint32_t type, std::initializer_list<std::pair<int, int>> points) {
    Begin(type);
    for (int v : {0, 0, 0, 0}) I32(v);
    U32(static_cast<std::uint32_t>(points.size()));
    const bool small = type == 86 || type == 87 || type == 89;
    for (const auto& [x, y] : points) {
      if (small) {
        I16(x);
        I16(y);
      } else {
        I32(x);
        I32(y);
      }
    }
    return End();
  }
  // A record of only a type and numbers (paths, mapping).
  EmfBuilder& Plain(std::uint32_t type, std::initializer_list<int> values = {}) {
    Begin(type);
    for (int v : values) I32(v);
    return End();
  }
  std::string Bytes() {
    Plain(14, {0, 16, 20});  // end of file
    std::string out = bytes_;
    Put(out, 48, static_cast<std::uint32_t>(out.size()));
    Put(out, 52, records_);
    return out;
  }

 private:
  void Begin(std::uint32_t type) {
    start_ = bytes_.size();
    U32(type);
    U32(0);
  }
  EmfBuilder& End() {
    Put(bytes_, start_ + 4, static_cast<std::uint32_t>(bytes_.size() - start_));
    ++records_;
    return *this;
  }
  static void Put(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void I32(int v) { U32(static_cast<std::uint32_t>(v)); }
  void I16(int v) {
    const auto u = static_cast<std::uint16_t>(v);
    bytes_.push_back(static_cast<char>(u & 0xFF));
    bytes_.push_back(static_cast<char>(u >> 8));
  }
  std::string bytes_;
  std::size_t start_ = 0;
  std::uint32_t records_ = 0;
};

}  // namespace pendrel::test
