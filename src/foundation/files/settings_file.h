#pragma once
// The settings file through which every window and subsystem keeps its
// settings: the plain settings file with typed values on top (floats in a
// fixed form, arrays of numbers, sets of small integers and string lists in
// one value each) and the state of a window's controls in one call.
//
// Usual use: create it on the file's full name, read or write a few values,
// let it go out of scope; it writes the file back when something changed.
// Reads never fail: a missing key, an empty value or a malformed item gives
// the default.
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"
#include "foundation/files/ini_file.h"

class QObject;

namespace pendrel {

class TSpecIniFile : public TBigIniFile {
 public:
  using TBigIniFile::TBigIniFile;

  // The typed writes return false, writing nothing, where WriteString
  // refuses the section or key.
  //
  // Fixed notation with exactly 10 decimals and "." (1.5 as 1.5000000000)
  // where that reads back as the same value; else the shortest text that
  // does ("1e-12", "-1.7976931348623157e+308", "inf", "nan").
  bool WriteFloat(const std::string& section, const std::string& ident, double value);
  // Takes "," or "." as the decimal point and blanks around the number;
  // `default_value` when the key is missing, the value is empty or is no
  // number. The result is also left in `value`.
  double ReadFloat(const std::string& section, const std::string& ident, double default_value,
                   double& value) const;
  double ReadFloat(const std::string& section, const std::string& ident,
                   double default_value) const;

  // Arrays in one value: doubles in general form (up to 15 significant
  // digits, more where 15 do not read back exactly) each followed by ";", integers in decimal each
  // followed by ",". Reading first copies the defaults into the values, then converts item n into
  // position n-1; items are the non-empty runs between the separator, blanks and control
  // characters; items beyond the array are ignored and an item that is no number keeps its
  // position's default. An integer is cut to the width of its position.
  bool WriteDoubleArray(const std::string& section, const std::string& ident,
                        std::span<const double> values);
  void ReadDoubleArray(const std::string& section, const std::string& ident,
                       std::span<const double> defaults, std::span<double> values) const;
  bool WriteIntegerArray(const std::string& section, const std::string& ident,
                         std::span<const std::int32_t> values);
  void ReadIntegerArray(const std::string& section, const std::string& ident,
                        std::span<const std::int32_t> defaults,
                        std::span<std::int32_t> values) const;
  bool WriteWordArray(const std::string& section, const std::string& ident,
                      std::span<const std::uint16_t> values);
  void ReadWordArray(const std::string& section, const std::string& ident,
                     std::span<const std::uint16_t> defaults,
                     std::span<std::uint16_t> values) const;
  bool WriteBoolArray(const std::string& section, const std::string& ident,
                      std::span<const std::uint8_t> values);
  void ReadBoolArray(const std::string& section, const std::string& ident,
                     std::span<const std::uint8_t> defaults, std::span<std::uint8_t> values) const;

  // A set of the integers 0..255: its members in ascending order, each
  // followed by ","; "*" for the empty set.
  bool WriteSet(const std::string& section, const std::string& ident,
                const std::bitset<256>& value);
  // `default_value` when the key is missing or empty; otherwise the members
  // read. 255 is never a member after reading (it marks an item that is no
  // number), so "*" reads as the empty set.
  void ReadSet(const std::string& section, const std::string& ident,
               const std::bitset<256>& default_value, std::bitset<256>& value) const;
  // The same for object sets.
  bool WriteSet(const std::string& section, const std::string& ident, const ObjectSet& value);
  void ReadSet(const std::string& section, const std::string& ident, const ObjectSet& default_value,
               ObjectSet& value) const;

  // Lines in one value: each line preceded by `separator`. Reading gives the
  // non-empty runs between separators, so empty lines are not restored.
  bool WriteStrings(const std::string& section, const std::string& ident,
                    const std::vector<std::string>& lines, char separator);
  void ReadStrings(const std::string& section, const std::string& ident,
                   std::vector<std::string>& lines, char separator) const;

  // Erases every section (used before rewriting a file from scratch).
  void EraseAllSections();
  // Erases every section whose name begins with `prefix`, letter case
  // counting; an empty prefix erases every section.
  void EraseSectionsWithPrefix(const std::string& prefix);

  // Save and restore the state of a window's controls, one key per control
  // named by its objectName; kinds without a stored state and controls
  // without a name are skipped (control_states.h lists the kinds).
  void WriteControls(const std::string& section, const std::vector<QObject*>& controls);
  void ReadControls(const std::string& section, const std::vector<QObject*>& controls);
};

}  // namespace pendrel
