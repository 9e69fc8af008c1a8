#pragma once
// The list of instruments of the Intermarket Analysis window, as a
// ".intermarket" settings file (a worksheet keeps the same file for each
// open window):
//   [OPTIONS] COUNT = n, C0 .. C<n-1> = each instrument's text form in row
//             order, MODELS = empty (read and not used);
//   [CONTROLS] the window's controls (written by the window).
//
// The text form of an instrument is three words separated by the byte 4:
// the source's text form, the pen width and the colour, both in decimal.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/similarity/small_price_arrays.h"

namespace pendrel {

class TSpecIniFile;

inline constexpr char kInstrumentWordSeparator = '\x04';
inline constexpr char kInstrumentListExtension[] = ".intermarket";
inline constexpr char kInstrumentListSection[] = "OPTIONS";
inline constexpr char kInstrumentControlsSection[] = "CONTROLS";
// The colour of an instrument whose text form holds no colour.
inline constexpr std::uint32_t kFallbackInstrumentColor = 0x808000;

struct TInstrumentEntry {
  TDownload_From_File Source;
  std::int32_t PenWidth = 1;
  std::uint32_t Color = kFallbackInstrumentColor;
};

std::string InstrumentToText(const TInstrumentEntry& entry);
// A missing or malformed word gives its default: a source of kind -1 (which
// loads nothing), pen width 1, colour 0x808000.
TInstrumentEntry InstrumentFromText(std::string_view text);

// Erases every section of `ini`, then writes COUNT, the C keys and MODELS.
void WriteInstrumentList(TSpecIniFile& ini, const std::vector<std::string>& texts);
// The C texts in order; none without COUNT. COUNT is taken as at most the
// number of keys the section holds, so a damaged count cannot ask for more
// entries than the file can have.
std::vector<std::string> ReadInstrumentList(const TSpecIniFile& ini);

}  // namespace pendrel
