/*
 * Converts an aspect event to and from its 29 stored bytes, puts its objects into a fixed order,
 * sorts them into sets by chart and writes its two texts. The event's Kind steers nearly all of
 * this: it decides whether the object numbers count, whose chart they belong to and which layout a
 * line takes. The one piece of shared state is the scan hook, which has to be registered before
 * EventScanObject, and through it the long text, can reach a scan.
 */
#include "foundation/chart/aspect_event.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "foundation/chart/aspect_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/files/byte_fields.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/glyph_font.h"

namespace pendrel {
namespace {

// Returned by reference so that RegisterScanResolver can assign through it; until then readers see
// null.
ScanResolver& Resolver() {
  static ScanResolver resolver = nullptr;
  return resolver;
}

bool HasObjects(int kind) {
  return kind == kEventScanToNatal || kind == kEventScanToScan || kind == kEventNatal ||
         kind == kEventChart1To2 || kind == kEventChart2;
}

// House cusps and the points 35, 36, 38, 39 come after a body in the
// lines of kinds 10 and 12.
bool IsPointObject(int o) {
  return (o >= 18 && o <= 29) || o == 35 || o == 36 || o == 38 || o == 39;
}

// The display order of kinds 10 and 12.
std::pair<int, int> DisplayPair(const TAspectEvent& e) {
  const int first = e.FirstObject, second = e.SecondObject;
  // Only a point in front of a body is moved: (18, 0) is shown as (0, 18), while (18, 35) and (0,
  // 4) stay as they are. The event itself is not changed.
  if (IsPointObject(first) && !IsPointObject(second)) return {second, first};
  return {first, second};
}

// The number comes from a byte that can hold up to 255, so it is checked before indexing; one
// outside the table adds nothing to the line.
std::string ObjectGlyph(int o) {
  return o >= 0 && o < kChartObjectCount ? ObjectGlyphs()[static_cast<std::size_t>(o)] : "";
}

std::string ObjectName(int o) {
  return o >= 0 && o < kChartObjectCount ? ObjectNames()[static_cast<std::size_t>(o)] : "";
}

// Aspects count from 1, so the 0 of a fresh record gives an empty text.
std::string AspectGlyph(int a) {
  return a >= 1 && a <= kAspectTableSize ? AspectGlyphs()[static_cast<std::size_t>(a)] : "";
}

std::string AspectName(int a) {
  return a >= 1 && a <= kAspectTableSize ? AspectTable()[a].Name : "";
}

std::string MarkText(std::uint8_t mark) {
  if (mark == 1) return std::string(1, static_cast<char>(platform::kTowardsMark));
  if (mark == 2) return std::string(1, static_cast<char>(platform::kAspectLineMark));
  return " ";
}

// " " + coordinate caption, then " " + harmonic + "H"; at most 25 bytes.
std::string Suffix(const TAspectEvent& e, bool upper) {
  std::string suffix;
  if (e.CoordinateKind != 0) {
    std::string caption;
    CoordinateCaptionEn(e.CoordinateKind, caption);
    suffix = " " + (upper ? UpperAscii(caption) : caption);
  }
  // Harmonic 1 is the plain aspect and is not written; with coordinate kind 0, harmonic 5 gives "
  // 5H".
  if (e.Harmonic != 1) suffix += " " + IntToShortStr(e.Harmonic) + "H";
  return LeftShort(suffix, 25);
}

}  // namespace

std::array<std::uint8_t, kAspectEventSize> AspectEventToBytes(const TAspectEvent& e) {
  // Fields are placed one by one because the stored form has no padding: the 32-bit Scan sits at
  // the odd offset 3, where the struct would align it. The last byte, 28, is the mark, which makes
  // 29.
  std::array<std::uint8_t, kAspectEventSize> b{};
  b[0] = e.Kind;
  b[1] = e.FirstObject;
  b[2] = e.SecondObject;
  PutField(&b[3], e.Scan);
  b[7] = e.Aspect;
  PutField(&b[8], e.CoordinateKind);
  PutField(&b[10], e.Harmonic);
  std::memcpy(&b[12], e.EngineBytes.data(), e.EngineBytes.size());
  PutField(&b[20], e.Value);
  std::memcpy(&b[24], e.MoreEngineBytes.data(), e.MoreEngineBytes.size());
  b[28] = e.Mark;
  return b;
}

// Uses the same offsets as AspectEventToBytes, so the two must change together. Values are taken
// over unchecked; the glyph and name helpers do their own range checks.
TAspectEvent AspectEventFromBytes(std::span<const std::uint8_t, kAspectEventSize> b) {
  TAspectEvent e;
  e.Kind = b[0];
  e.FirstObject = b[1];
  e.SecondObject = b[2];
  e.Scan = GetField<std::uint32_t>(&b[3]);
  e.Aspect = b[7];
  e.CoordinateKind = GetField<std::int16_t>(&b[8]);
  e.Harmonic = GetField<std::int16_t>(&b[10]);
  std::memcpy(e.EngineBytes.data(), &b[12], e.EngineBytes.size());
  e.Value = GetField<float>(&b[20]);
  std::memcpy(e.MoreEngineBytes.data(), &b[24], e.MoreEngineBytes.size());
  e.Mark = b[28];
  return e;
}

void CopyEventRecord(TAspectEvent& out, std::span<const std::uint8_t, kAspectEntrySize> entry) {
  // Only the leading 29 of the 47 bytes are read; the other 18 are ignored.
  out = AspectEventFromBytes(entry.first<kAspectEventSize>());
}

void RegisterScanResolver(ScanResolver resolver) {
  Resolver() = resolver;
}

int EventFirstObject(const TAspectEvent& e) {
  // Objects are unsigned bytes, so -1 can't be mistaken for a real one.
  return HasObjects(e.Kind) ? e.FirstObject : -1;
}

int EventSecondObject(const TAspectEvent& e) {
  return HasObjects(e.Kind) ? e.SecondObject : -1;
}

TScanAbstract* EventScanObject(const TAspectEvent& e) {
  if (e.Kind != kEventScanToNatal && e.Kind != kEventScanToScan) return nullptr;
  // Both tests come before the call, so the hook is never run with the handle that names no scan.
  if (Resolver() == nullptr || e.Scan == kNoScan) return nullptr;
  return Resolver()(e.Scan);
}

void OrderEventPair(TAspectEvent& e) {
  // Kinds 1 and 11 are left alone because their positions tell which chart each object belongs to;
  // swapping them would change the meaning.
  if (e.Kind != kEventScanToScan && e.Kind != kEventNatal && e.Kind != kEventChart2) return;
  ObjectCycleRow first, second;
  ObjectCycleInfo(e.FirstObject, first);
  ObjectCycleInfo(e.SecondObject, second);
  // With periods 10 and 3 and a value of 1.5, the objects swap and the value becomes -1.5. Equal
  // periods keep their order, and a second call changes nothing.
  if (second.period < first.period) {
    std::swap(e.FirstObject, e.SecondObject);
    e.Value = -e.Value;
  }
}

void AspectObjectsToSets(const TAspectEvent& e, ObjectSet& natal, ObjectSet& second_chart,
                         ObjectSet& scan) {
  // Cleared before the switch, so an unknown kind leaves three empty sets instead of the caller's
  // old contents.
  natal.Clear();
  second_chart.Clear();
  scan.Clear();
  switch (e.Kind) {
    case kEventScanToNatal:
      natal.Add(e.SecondObject);
      scan.Add(e.FirstObject);
      break;
    case kEventScanToScan:
      scan.Add(e.FirstObject).Add(e.SecondObject);
      break;
    case kEventNatal:
      natal.Add(e.FirstObject).Add(e.SecondObject);
      break;
    case kEventChart1To2:
      natal.Add(e.FirstObject);
      second_chart.Add(e.SecondObject);
      break;
    case kEventChart2:
      second_chart.Add(e.FirstObject).Add(e.SecondObject);
      break;
    default:
      break;
  }
}

void AspectLineText(const TAspectEvent& e, int style, std::string& out) {
  std::string head, tail;
  const double value = std::fabs(static_cast<double>(e.Value));
  // Style 100 leaves both head and tail empty. It has to be tested first, or it would fall into
  // the last branch as angle style 90. Style 12, for example, puts the value in front in angle
  // style 2.
  if (style == 100) {
  } else if (style < 10) {
    tail = LeftShort(" - " + AngleToStr(style, value), 25);
  } else {
    head = LeftShort(AngleToStr(style - 10, value) + " - ", 25);
  }
  const std::string suffix = Suffix(e, true);
  const std::string a = "-" + AspectGlyph(e.Aspect) + "-";
  const std::string mark = MarkText(e.Mark);
  // Used by kinds 10 and 12 only; the others keep the recorded order, since there "=" marks a
  // scanned object and "1" or "2" the chart.
  const auto [x, y] = DisplayPair(e);
  std::string line;
  switch (e.Kind) {
    case kEventScanToNatal:
      line = head + ObjectGlyph(e.FirstObject) + "=" + a + ObjectGlyph(e.SecondObject) + tail +
             suffix + mark;
      break;
    case kEventScanToScan:
      line = head + ObjectGlyph(e.FirstObject) + "=" + a + ObjectGlyph(e.SecondObject) + "=" +
             tail + suffix + mark;
      break;
    case kEventNatal:
      line = head + ObjectGlyph(x) + a + ObjectGlyph(y) + tail + suffix + mark;
      break;
    // Lines of kinds 11 and 12 end with the suffix and leave out the mark.
    case kEventChart1To2:
      line = head + ObjectGlyph(e.FirstObject) + " 1" + a + ObjectGlyph(e.SecondObject) + " 2" +
             tail + suffix;
      break;
    case kEventChart2:
      line = head + ObjectGlyph(x) + " 2" + a + ObjectGlyph(y) + " 2" + tail + suffix;
      break;
    default:
      line = "****";
      break;
  }
  out = CutToShort(line);
}

void AspectLineTextLong(const TAspectEvent& e, int style, std::string& out) {
  const std::string suffix = Suffix(e, false);
  const std::string an = AspectName(e.Aspect);
  const std::string first = ObjectName(e.FirstObject), second = ObjectName(e.SecondObject);
  std::string scan;
  if (e.Kind == kEventScanToNatal || e.Kind == kEventScanToScan) {
    // Returns before anything is assigned to `out`, so the caller's text survives. Kind 10 does
    // not pass this test and has one layout for every style.
    if (style != 0 && style != 1) return;
    // An unresolved scan leaves the name empty, and the style 0 line then starts with the
    // separating blank.
    if (const TScanAbstract* s = EventScanObject(e)) scan = s->GetSecondName();
  }
  std::string line;
  switch (e.Kind) {
    case kEventScanToNatal:
      // The short form drops the suffix as well as the scan's name.
      line = style == 0 ? scan + " " + first + " " + an + " " + "Natal " + second + suffix
                        : first + " p " + an + " " + "nat " + second;
      break;
    case kEventScanToScan:
      line = style == 0 ? scan + " " + first + " " + an + " " + scan + " " + second + suffix
                        : first + " p " + an + " " + second + " p";
      break;
    case kEventNatal: {
      const auto [x, y] = DisplayPair(e);
      line = ObjectName(x) + " " + an + " " + ObjectName(y) + suffix;
      break;
    }
    default:
      line = "****";
      break;
  }
  out = CutToShort(line);
}

}  // namespace pendrel
