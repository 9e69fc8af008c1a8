#pragma once
// The program options files: about 120 program-wide settings, each kept
// once where its readers find it (the program flags, the calculation
// settings, the program's charts 0 and 2, the default trade time and
// holidays, the default price index, the main history's chart style, the
// figures' charting options), read from three settings files of the program
// folder when the main window is first shown and written back to two of
// them when it closes.
//
//   A  "DevivaViviz_v0.ini", section "OPTIONS": read and written;
//   B  the general settings file (IniFileName()), sections "OPTIONS" and
//      "COLOR": read and written;
//   C  "RPO.ini", section "RPO": only read (the relative oscillator dialog's
//      "Default" button writes it).
//
// One table lists every key with its file, section, type and default, in
// the order of reading and writing; a new file gets its keys in that order.
// A missing key or a value that does not read keeps the setting's default:
// the value the setting holds when the file is read, or for a key marked
// fixed the table's value whatever the setting held.
//
// ProgramOptions() is the table; ReadProgramOptions and
// WriteProgramOptions read and write the files.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pendrel {

class TFindDynamic;

enum class TOptionFile : std::uint8_t { A, B, C };

enum class TOptionType : std::uint8_t {
  // 32-bit signed; "0x" before hexadecimal digits.
  Integer,
  // An integer kept in one byte: a stored value keeps its low 8 bits.
  Byte,
  // Written "1" or "0", read as an integer, any other than 0 true.
  Boolean,
  // Written with 10 decimals; a value that is no finite number keeps the
  // default.
  Float,
  Text,
};

// A setting's value as the table moves it: Integer and Byte as int32_t.
using TOptionValue = std::variant<std::int32_t, bool, double, std::string>;

// How the table reaches a setting; the table argument is the program's
// per-bar table, through which the main history's chart style is reached.
struct TOptionAccess {
  std::function<TOptionValue(TFindDynamic& table)> Get;
  std::function<void(TFindDynamic& table, const TOptionValue& value)> Set;
};

// Accesses of plain fields, by the field's type and the key's type: colours
// are unsigned, some switches are bytes, texts may be cut to a length.
TOptionAccess FieldAccess(std::int32_t& field);
TOptionAccess FieldAccess(std::uint32_t& field);
TOptionAccess FieldAccess(bool& field);
TOptionAccess FieldAccess(double& field);
TOptionAccess FieldAccess(std::string& field, std::size_t max_length = std::string::npos);
TOptionAccess ByteAccess(std::uint8_t& field);
TOptionAccess SwitchAccess(std::uint8_t& field);  // a Boolean kept as 0 or 1

struct TProgramOption {
  TOptionFile File = TOptionFile::A;
  std::string Section;
  std::string Key;
  TOptionType Type = TOptionType::Integer;
  // The start value; none where it is what another object holds at reading
  // (the main window's font, chart 0's zone, the start-up Swiss folder).
  std::optional<TOptionValue> Default;
  // The default applies whatever the setting held.
  bool Fixed = false;
  // False for keys that are only read.
  bool Written = true;
  // Integers outside this range keep the default.
  std::optional<std::pair<std::int32_t, std::int32_t>> Range;
  // Empty for a setting of a library above this one until the shell binds
  // it; the table keeps its value in Held till then.
  TOptionAccess Access;
  TOptionValue Held;
};

// The program's table, in the order of reading: A, then B ("OPTIONS" up to
// "DrawStyle", "COLOR", the rest of "OPTIONS"), then C.
std::vector<TProgramOption>& ProgramOptions();
// The entry of `key` (letter case ignored); nullptr when there is none.
TProgramOption* FindProgramOption(std::string_view key);

TOptionValue OptionValue(const TProgramOption& option, TFindDynamic& table);
void SetOptionValue(TProgramOption& option, TFindDynamic& table, const TOptionValue& value);

// Makes `key` reach a setting that lives above the engine (the figures'
// charting options); done at start, before the options are read. False for
// a key the table does not hold.
bool BindProgramOption(std::string_view key, TOptionAccess access);

// The path of each file in the program folder.
std::string ProgramOptionsFile(TOptionFile file);

// Reads A, B and C into the settings. Also: the exchange zone ("TIME_ZONE")
// becomes chart 2's zone; B's three averaging windows of the relative
// oscillator are C's defaults; the default price index takes C's windows and
// method and the close as its field.
void ReadProgramOptions(TFindDynamic& table);
// Writes A, then B, every key that is not only read. A read-only file is
// left as it is, with the message "The file <name> is read only!", and the
// other is still written. True when both files hold the settings.
bool WriteProgramOptions(TFindDynamic& table);

}  // namespace pendrel
