#pragma once
// What a field slot of a price history shows: the indicator settings record
// (foundation/program/price_index_record.h) as the price histories use it:
// its settings-file keys, its long and short captions, and the questions the
// chart and the analysis windows ask of it.
//
// A record holds the fields of every kind side by side; only those of its
// Kind count, so stale values of other kinds are kept but never compared or
// shown.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/program/price_index_record.h"

namespace pendrel {

class TSpecIniFile;
class TTime_Set;

// Kind 100 is no indicator kind: a window stores it to say that it uses the
// program-wide default record instead of one of its own.
inline constexpr std::int32_t kUseDefaultIndexKind = 100;

// "IIINNDEX_Kind", then the keys of that kind only ("IIINNDEX_K1" ...);
// kinds without parameters (4, 6, -1, ...) write the kind key alone.
void WriteIndicatorSettings(TSpecIniFile& ini, const std::string& section,
                            const TIndicatorSettings& settings);
// The kind (default: the record's own), then that kind's keys; a missing key
// keeps the record's value except where a kind has a default of its own (RSI,
// ADX and Hurst periods 14, the Hurst kind 0, smooth momentum 3, 2, 0, 5, the
// zigzag's curvature 1.0 and wave measure 0).
void ReadIndicatorSettings(const TSpecIniFile& ini, const std::string& section,
                           TIndicatorSettings& settings);

// The two bytes of a pair as "a;b", and back: a field that is missing or no
// number keeps its byte; a number keeps its low 8 bits.
std::string PenPairToText(std::uint8_t first, std::uint8_t second);
void TextToPenPair(std::uint8_t& first, std::uint8_t& second, const std::string& text);

// The long caption ("MA(Close W=10)", "Zigzag ( 5.00%)") and the short one
// for panel corners and lists ("RPO(10,20,0,Exp)"). A kind outside 0..12, or
// a zigzag form outside 0..4, leaves `text` as it is; a field, method or code
// outside its name table gives no text for that part.
void IndicatorCaption(const TIndicatorSettings& settings, std::string& text);
void IndicatorShortCaption(const TIndicatorSettings& settings, std::string& text);

// The indicator menu's names of kinds 1..12 (entry 0 is kind 1), the first
// part of a computed slot's name ("(RSI) Relative Strength Ind."), from the
// kind table (foundation/program/price_index_kinds.h).
const std::array<std::string, kPriceIndexKindCount - 1>& IndicatorMenuNames();

// What a computed slot's name carries after the menu name: the windows and
// field of kinds 1..3 ("(W=10,Close)"), the numbers of kinds 7 and 9..12;
// nothing for the others. Fields are named by the history's slot names.
std::string IndicatorParameterText(const TTime_Set& history, const TIndicatorSettings& settings);

// The values live on a scale of their own rather than on the price scale.
bool IsOscillatorIndicator(const TIndicatorSettings& settings);
// The same kind with the same parameters of that kind (doubles exactly).
bool SameIndicatorSettings(const TIndicatorSettings& a, const TIndicatorSettings& b);
// Drawn in a panel of its own rather than over the prices; never while the
// program's VolumeRectPart is 0.
bool NeedsOwnPanel(const TIndicatorSettings& settings);
// The plain Volume field.
bool IsVolumeSettings(const TIndicatorSettings& settings);
bool IsKind100(const TIndicatorSettings& settings);
// The series can give buy and sell signals.
bool HasBuySellSignals(const TIndicatorSettings& settings);
// The fixed level lines of RSI (30, 70) and ADX (20, 40); false, with the
// bounds unchanged, for every other record.
bool IndicatorLevelLines(const TIndicatorSettings& settings, double& lower, double& upper);

}  // namespace pendrel
