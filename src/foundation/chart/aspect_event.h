#pragma once
// The record in which the scanning engine keeps one aspect it found between
// two chart objects, the routines that read and normalise it, and its two
// texts: a compact line in glyph characters and a longer line in words.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/chart/object_set.h"
#include "foundation/program/abstract_bases.h"

namespace pendrel {

// Event kinds.
inline constexpr std::uint8_t kEventScanToNatal = 1;  // scanned object to natal object
inline constexpr std::uint8_t kEventScanToScan = 2;   // two objects of the scanned moment
inline constexpr std::uint8_t kEventNatal = 10;       // two natal objects
inline constexpr std::uint8_t kEventChart1To2 = 11;   // object of chart 1 to object of chart 2
inline constexpr std::uint8_t kEventChart2 = 12;      // two objects of chart 2

// Handle 0 names no scan.
inline constexpr std::uint32_t kNoScan = 0;

struct TAspectEvent {
  std::uint8_t Kind = 0;
  std::uint8_t FirstObject = 0;   // 0..39
  std::uint8_t SecondObject = 0;  // 0..39
  // The scan that found the event (kinds 1 and 2), as the handle by which
  // the scanning engine knows it.
  std::uint32_t Scan = kNoScan;
  std::uint8_t Aspect = 0;  // 1..84 of the aspect table
  std::int16_t CoordinateKind = 0;
  std::int16_t Harmonic = 1;  // 1 = plain aspect
  std::array<std::uint8_t, 8> EngineBytes{};
  float Value = 0;  // degrees; the texts show its absolute value
  std::array<std::uint8_t, 4> MoreEngineBytes{};
  // 0 a blank, 1 the glyph of code 200, 2 the glyph of code 144 at the end
  // of compact lines.
  std::uint8_t Mark = 0;

  bool operator==(const TAspectEvent&) const = default;
};

inline constexpr std::size_t kAspectEventSize = 29;
// The engine's longer entry, whose first 29 bytes are the record.
inline constexpr std::size_t kAspectEntrySize = 47;

std::array<std::uint8_t, kAspectEventSize> AspectEventToBytes(const TAspectEvent& event);
TAspectEvent AspectEventFromBytes(std::span<const std::uint8_t, kAspectEventSize> bytes);
// The record at the start of a 47-byte entry.
void CopyEventRecord(TAspectEvent& out, std::span<const std::uint8_t, kAspectEntrySize> entry);

// The scanning engine resolves its handles through this hook, registered at
// start-up; without it (or for an unknown handle) there is no scan.
using ScanResolver = TScanAbstract* (*)(std::uint32_t handle);
void RegisterScanResolver(ScanResolver resolver);

// The objects of kinds 1, 2, 10, 11 and 12; -1 for other kinds.
int EventFirstObject(const TAspectEvent& event);
int EventSecondObject(const TAspectEvent& event);
// The scan of kinds 1 and 2; null for other kinds or when it cannot be
// resolved.
TScanAbstract* EventScanObject(const TAspectEvent& event);

// Kinds 2, 10 and 12: the object with the shorter cycle goes first; when the
// objects change places the value changes its sign.
void OrderEventPair(TAspectEvent& event);
// Empties the three sets and adds the event's objects to the set of their
// chart: natal, second chart or scanned moment.
void AspectObjectsToSets(const TAspectEvent& event, ObjectSet& natal, ObjectSet& second_chart,
                         ObjectSet& scan);

// The compact line: style below 10 writes the value after the glyphs in
// AngleToStr style `style`, 10 and above before them in style - 10, 100 not
// at all. Other kinds give "****".
void AspectLineText(const TAspectEvent& event, int style, std::string& out);
// The line in words, style 0 (with the scan's second name) or 1 (short).
// For kinds 1 and 2 another style leaves `out` unchanged; kinds other than
// 1, 2 and 10 give "****".
void AspectLineTextLong(const TAspectEvent& event, int style, std::string& out);

}  // namespace pendrel
