#pragma once
// The reader and the writer that walk the key lists of the astrology
// settings files: each list is written once, in its order, as a template
// over the two, so reading and writing cannot drift apart. Reading passes
// the value in force as the default of every key.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/settings_file.h"

namespace pendrel {

// A key of a numbered series: the stem and the number in decimal.
inline std::string NumberedKey(const char* stem, int n) {
  return stem + std::to_string(n);
}

class TSettingsReader {
 public:
  static constexpr bool kWriting = false;
  explicit TSettingsReader(const TSpecIniFile& ini) : ini_(ini) {}

  void Bool(const char* section, const std::string& key, bool& v) {
    v = ini_.ReadBool(section, key, v);
  }
  // A switch kept as a byte: 1 on, 0 off.
  void Bool(const char* section, const std::string& key, std::uint8_t& v) {
    v = ini_.ReadBool(section, key, v != 0) ? 1 : 0;
  }
  // Bytes keep the low 8 bits of the number read.
  void Byte(const char* section, const std::string& key, std::uint8_t& v) {
    v = static_cast<std::uint8_t>(ini_.ReadInteger(section, key, v) & 0xFF);
  }
  void Byte(const char* section, const std::string& key, int& v) {
    v = ini_.ReadInteger(section, key, v) & 0xFF;
  }
  void Integer(const char* section, const std::string& key, std::int32_t& v) {
    v = ini_.ReadInteger(section, key, v);
  }
  // Colours are stored as the signed 32-bit numbers of their bits.
  void Color(const char* section, const std::string& key, std::uint32_t& v) {
    v = static_cast<std::uint32_t>(ini_.ReadInteger(section, key, static_cast<std::int32_t>(v)));
  }
  void Float(const char* section, const std::string& key, double& v) {
    ini_.ReadFloat(section, key, v, v);
  }
  void Text(const char* section, const std::string& key, std::string& v,
            std::size_t max = std::string::npos) {
    v = ini_.ReadString(section, key, v).substr(0, max);
  }
  void Set(const char* section, const std::string& key, ObjectSet& v) {
    const ObjectSet current = v;
    ini_.ReadSet(section, key, current, v);
  }
  // Arrays: missing or unreadable items keep their value, items beyond the
  // array are ignored.
  void Words(const char* section, const std::string& key, std::span<std::uint16_t> v) {
    const std::vector<std::uint16_t> current(v.begin(), v.end());
    ini_.ReadWordArray(section, key, current, v);
  }
  void Bytes(const char* section, const std::string& key, std::span<std::uint8_t> v) {
    const std::vector<std::uint8_t> current(v.begin(), v.end());
    ini_.ReadBoolArray(section, key, current, v);
  }
  // A missing or empty key keeps the record; otherwise it is read over it.
  void Glyph(const char* section, const std::string& key, TGlyphStyle& v) {
    const std::string text = ini_.ReadString(section, key, "");
    if (!text.empty()) TextToGlyphStyle(text, v, v);
  }

 private:
  const TSpecIniFile& ini_;
};

class TSettingsWriter {
 public:
  static constexpr bool kWriting = true;
  explicit TSettingsWriter(TSpecIniFile& ini) : ini_(ini) {}

  void Bool(const char* section, const std::string& key, bool& v) {
    ini_.WriteBool(section, key, v);
  }
  void Bool(const char* section, const std::string& key, std::uint8_t& v) {
    ini_.WriteBool(section, key, v != 0);
  }
  void Byte(const char* section, const std::string& key, std::uint8_t& v) {
    ini_.WriteInteger(section, key, v);
  }
  void Byte(const char* section, const std::string& key, int& v) {
    ini_.WriteInteger(section, key, v & 0xFF);
  }
  void Integer(const char* section, const std::string& key, std::int32_t& v) {
    ini_.WriteInteger(section, key, v);
  }
  void Color(const char* section, const std::string& key, std::uint32_t& v) {
    ini_.WriteInteger(section, key, static_cast<std::int32_t>(v));
  }
  void Float(const char* section, const std::string& key, double& v) {
    ini_.WriteFloat(section, key, v);
  }
  void Text(const char* section, const std::string& key, std::string& v,
            std::size_t max = std::string::npos) {
    ini_.WriteString(section, key, v.substr(0, max));
  }
  void Set(const char* section, const std::string& key, ObjectSet& v) {
    ini_.WriteSet(section, key, v);
  }
  void Words(const char* section, const std::string& key, std::span<std::uint16_t> v) {
    ini_.WriteWordArray(section, key, v);
  }
  void Bytes(const char* section, const std::string& key, std::span<std::uint8_t> v) {
    ini_.WriteBoolArray(section, key, v);
  }
  void Glyph(const char* section, const std::string& key, TGlyphStyle& v) {
    std::string text;
    GlyphStyleToText(v, text);
    ini_.WriteString(section, key, text);
  }

 private:
  TSpecIniFile& ini_;
};

}  // namespace pendrel
