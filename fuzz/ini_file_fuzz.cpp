// The settings file reader: the input is a file. Every key is read as every
// value kind; the values are written to a new file and read again, and must
// come back equal. Every key is also written under its own section and name
// to a second file, whose lines must read back as they were written.
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/files/settings_file.h"
#include "fuzz_support.h"

using pendrel::TSpecIniFile;
using pendrel::fuzz::Check;
using pendrel::fuzz::SameDouble;

namespace {

// Where one key of the input file stands. The names are copies, because the list they come from is
// refilled for each section.
struct Entry {
  std::string section;
  std::string key;
};

// Every value kind of one key as read from a file.
struct Values {
  std::string text;
  std::int32_t integer = 0;
  bool flag = false;
  double number = 0;
  std::array<double, 8> numbers{};
  std::array<std::int32_t, 8> integers{};
  std::array<std::uint16_t, 8> words{};
  std::array<std::uint8_t, 8> bytes{};
  std::bitset<256> set;
  std::vector<std::string> lines;
};

// Reads one key as all ten kinds, whether or not its text suits them. Whatever comes back, parsed
// or fallback, becomes the expected value for the later comparison.
Values Read(const TSpecIniFile& ini, const std::string& section, const std::string& key) {
  Values v;
  v.text = ini.ReadString(section, key, "");
  v.integer = ini.ReadInteger(section, key, -7);
  v.flag = ini.ReadBool(section, key, true);
  v.number = ini.ReadFloat(section, key, -7.5);
  ini.ReadDoubleArray(section, key, std::array<double, 8>{}, v.numbers);
  ini.ReadIntegerArray(section, key, std::array<std::int32_t, 8>{}, v.integers);
  ini.ReadWordArray(section, key, std::array<std::uint16_t, 8>{}, v.words);
  ini.ReadBoolArray(section, key, std::array<std::uint8_t, 8>{}, v.bytes);
  // The fallback holds only 3, while CheckSame falls back to only 200, so a set that fell back
  // here cannot match a key lost later.
  ini.ReadSet(section, key, std::bitset<256>{}.set(3), v.set);
  ini.ReadStrings(section, key, v.lines, '|');
  return v;
}

// Each kind under a key of its own in section "S".
void Write(TSpecIniFile& ini, std::size_t n, const Values& v) {
  // The letter tells the kinds apart and the number the entries: entry 5 gives "s5", "i5" and so
  // on to "l5". CheckSame must build the same names.
  const std::string k = std::to_string(n);
  Check(ini.WriteString("S", "s" + k, v.text), "WriteString refused a plain key");
  ini.WriteInteger("S", "i" + k, v.integer);
  ini.WriteBool("S", "b" + k, v.flag);
  ini.WriteFloat("S", "f" + k, v.number);
  ini.WriteDoubleArray("S", "d" + k, v.numbers);
  ini.WriteIntegerArray("S", "n" + k, v.integers);
  ini.WriteWordArray("S", "w" + k, v.words);
  ini.WriteBoolArray("S", "y" + k, v.bytes);
  ini.WriteSet("S", "e" + k, v.set);
  ini.WriteStrings("S", "l" + k, v.lines, '|');
}

// Reads the keys made by Write for entry n and compares them with the values given to it. Several
// fallbacks differ from those in Read, so that a lost key is not taken for an unchanged value.
void CheckSame(const TSpecIniFile& ini, std::size_t n, const Values& v) {
  const std::string k = std::to_string(n);
  // An empty text is a valid value, so the fallback is "?": a lost key then differs from a key
  // written empty.
  Check(ini.ReadString("S", "s" + k, "?") == v.text, "string changed");
  Check(ini.ReadInteger("S", "i" + k, -7) == v.integer, "integer changed");
  // The fallback is the opposite of the expected flag, so a missing key fails for either value.
  Check(ini.ReadBool("S", "b" + k, !v.flag) == v.flag, "boolean changed");
  Check(SameDouble(ini.ReadFloat("S", "f" + k, -7.5), v.number), "float changed");
  std::array<double, 8> numbers{};
  // Read falls back to zeros, so ones here tell a lost key from an array of zeros that was
  // written. The three arrays below do the same.
  ini.ReadDoubleArray("S", "d" + k, std::array<double, 8>{1, 1, 1, 1, 1, 1, 1, 1}, numbers);
  for (std::size_t i = 0; i < numbers.size(); ++i)
    Check(SameDouble(numbers[i], v.numbers[i]), "double array changed");
  std::array<std::int32_t, 8> integers{};
  ini.ReadIntegerArray("S", "n" + k, std::array<std::int32_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}, integers);
  Check(integers == v.integers, "integer array changed");
  std::array<std::uint16_t, 8> words{};
  ini.ReadWordArray("S", "w" + k, std::array<std::uint16_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}, words);
  Check(words == v.words, "word array changed");
  std::array<std::uint8_t, 8> bytes{};
  ini.ReadBoolArray("S", "y" + k, std::array<std::uint8_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}, bytes);
  Check(bytes == v.bytes, "byte array changed");
  std::bitset<256> set;
  ini.ReadSet("S", "e" + k, std::bitset<256>{}.set(200), set);
  Check(set == v.set, "set changed");
  std::vector<std::string> lines;
  ini.ReadStrings("S", "l" + k, lines, '|');
  Check(lines == v.lines, "string list changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = pendrel::fuzz::TempFolder();
  const std::string source_name = folder + "in.ini", typed_name = folder + "typed.ini",
                    names_name = folder + "names.ini";
  pendrel::fuzz::WriteTempFile(source_name, pendrel::fuzz::Bytes(data, size));
  // The folder outlives a single input, so both outputs are removed first; otherwise keys of an
  // earlier input would still be in them.
  std::remove(typed_name.c_str());
  std::remove(names_name.c_str());

  const TSpecIniFile source(source_name);
  std::vector<Entry> entries;
  std::vector<std::string> sections, keys;
  source.ReadSections(sections);
  for (const std::string& section : sections) {
    source.ReadSection(section, keys);
    // At most 64 entries are kept, which bounds the work for one input: ten typed keys each, so
    // 640 in the typed file. Further keys are passed over.
    for (const std::string& key : keys)
      if (entries.size() < 64) entries.push_back({section, key});
  }

  std::vector<Values> values;
  std::vector<std::string> written_lines;
  {
    // The writers live only in this block. The objects opened after it start from the files, so
    // the comparisons test what was stored and not what a writer held in memory.
    TSpecIniFile typed(typed_name);
    TSpecIniFile names(names_name);
    for (std::size_t n = 0; n < entries.size(); ++n) {
      // The position in values is also the number in the typed key names, so one value is added
      // for every entry, in order.
      values.push_back(Read(source, entries[n].section, entries[n].key));
      Write(typed, n, values.back());
      // A name a line cannot hold is refused; an accepted one reads back.
      if (names.WriteString(entries[n].section, entries[n].key, values.back().text))
        Check(names.ReadString(entries[n].section, entries[n].key, "?") == values.back().text,
              "written value not found under its own name");
    }
    Check(typed.UpdateFile() && names.UpdateFile(), "cannot write the settings files");
    // Copied out before the writer goes, for the comparison with the file read again.
    names.GetStrings(written_lines);
  }

  const TSpecIniFile typed(typed_name);
  // Runs after all entries are written, so it also shows whether a later entry disturbed an
  // earlier one.
  for (std::size_t n = 0; n < values.size(); ++n) CheckSame(typed, n, values[n]);
  const TSpecIniFile names(names_name);
  std::vector<std::string> read_lines;
  names.GetStrings(read_lines);
  // Compares the whole list, so a lost, added or reordered line fails too.
  Check(read_lines == written_lines, "the written lines read back otherwise");
  return 0;
}
