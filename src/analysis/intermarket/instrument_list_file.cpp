/*
 * Converts instruments to and from their three-word text form, and stores a list of such texts as
 * numbered keys in a settings file. The list functions treat the texts as opaque, so a caller
 * pairs them with the conversions itself.
 */
#include "analysis/intermarket/instrument_list_file.h"

#include <algorithm>
#include <charconv>

#include "foundation/files/settings_file.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

bool ParseInteger(const std::string& word, std::int64_t& value) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  // The whole word must be a number: "12x" fails, although `value` then already holds 12, so it
  // counts only on success.
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string InstrumentToText(const TInstrumentEntry& entry) {
  return DownloadSourceToText(entry.Source) + kInstrumentWordSeparator +
         std::to_string(entry.PenWidth) + kInstrumentWordSeparator + std::to_string(entry.Color);
}

TInstrumentEntry InstrumentFromText(std::string_view text) {
  const CharSet separator{kInstrumentWordSeparator};
  TInstrumentEntry entry;
  entry.Source = DownloadSourceFromText(ExtractWord(1, text, separator));
  std::int64_t value = 0;
  // Parsed as 64 bits so that out-of-range numbers can be told apart and leave the default instead
  // of wrapping.
  if (ParseInteger(ExtractWord(2, text, separator), value) && value >= INT32_MIN &&
      value <= INT32_MAX)
    entry.PenWidth = static_cast<std::int32_t>(value);
  if (ParseInteger(ExtractWord(3, text, separator), value) && value >= 0 && value <= UINT32_MAX)
    entry.Color = static_cast<std::uint32_t>(value);
  return entry;
}

void WriteInstrumentList(TSpecIniFile& ini, const std::vector<std::string>& texts) {
  // This drops the window's controls section too, so the controls have to be written after the
  // list.
  ini.EraseAllSections();
  ini.WriteInteger(kInstrumentListSection, "COUNT", static_cast<std::int32_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i)
    ini.WriteString(kInstrumentListSection, "C" + std::to_string(i), texts[i]);
  ini.WriteString(kInstrumentListSection, "MODELS", "");
}

std::vector<std::string> ReadInstrumentList(const TSpecIniFile& ini) {
  std::vector<std::string> keys;
  ini.ReadSection(kInstrumentListSection, keys);
  // The key count includes COUNT and MODELS: a file of 3 instruments has 5 keys, so a COUNT of
  // 1000 is cut to 5 and the two absent entries read as empty texts.
  const std::int32_t count = std::min(ini.ReadInteger(kInstrumentListSection, "COUNT", 0),
                                      static_cast<std::int32_t>(keys.size()));
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < count; ++i)
    texts.push_back(ini.ReadString(kInstrumentListSection, "C" + std::to_string(i), ""));
  (void)ini.ReadString(kInstrumentListSection, "MODELS", "");
  return texts;
}

}  // namespace pendrel
