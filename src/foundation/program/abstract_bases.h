#pragma once
// Small abstract bases through which the foundation and the lower layers hold
// and call objects whose classes live in higher layers: a price-chart figure,
// an astro technique (scan) and a user-defined chart object. Also the chart
// header copied out of a user object's definition, and the empty routines
// that the user-object dialog and two other windows call at fixed points.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "foundation/chart/chart_record.h"
#include "foundation/chart/chart_values.h"

namespace pendrel {

// A figure drawn on a price chart; the price-history layer derives its
// figures from it and owns them through this base.
class TPrimitiveAbstract {
 public:
  virtual ~TPrimitiveAbstract() = default;
  bool Use = false;
  // The owner's last measure of the figure's distance to the mouse, pixels
  // (1e10: not near).
  double LastHitDistance = 1e10;
};

// An astro technique as the lower layers see it.
class TScanAbstract {
 public:
  virtual ~TScanAbstract() = default;
  virtual std::string GetName() const = 0;
  // The short name that starts the long aspect-event lines.
  virtual std::string GetSecondName() const = 0;
  virtual std::int32_t GetNumber() const = 0;
  virtual bool IsConverse() const = 0;
};

// The chart-database header, the first 436 bytes of a user object's
// definition. The meaning of the numeric fields belongs to the chart
// database.
struct TChartHeader {
  std::int32_t RecordNumber = 0;
  std::int32_t Value1 = 0;
  std::int32_t Value2 = 0;
  std::string Name;        // at most 100 bytes
  std::string SecondName;  // at most 100 bytes
  std::array<std::uint8_t, 60> NumericBlock{};
  std::string Text1;  // at most 50 bytes
  std::string Text2;  // at most 50 bytes
  std::array<std::uint8_t, 60> FurtherFields{};

  bool operator==(const TChartHeader&) const = default;
};

inline constexpr std::size_t kChartHeaderSize = 436;
inline constexpr std::size_t kChartHeaderNameMax = 100;
inline constexpr std::size_t kChartHeaderTextMax = 50;

// The stored bytes, little-endian, each text a length byte and its room;
// texts longer than their room are cut, and a stored length beyond the room
// reads as the whole room.
std::array<std::uint8_t, kChartHeaderSize> ChartHeaderToBytes(const TChartHeader& header);
TChartHeader ChartHeaderFromBytes(std::span<const std::uint8_t, kChartHeaderSize> bytes);

// A user object's definition as the user-object dialog builds it: the chart
// header, then fields of the user-object layer's own layout.
inline constexpr std::size_t kNewObjectDefinitionSize = 472;
using TNewObjectDefinition = std::array<std::uint8_t, kNewObjectDefinitionSize>;

// A user-defined chart object (an asteroid, a Uranian planet, a fixed star,
// a station, a node, a midpoint, a fixed point, a resultant point). The
// concrete classes live with the astrology charts.
class TNewObject {
 public:
  explicit TNewObject(const TNewObjectDefinition& definition) : Def(definition) {}
  virtual ~TNewObject() = default;
  TNewObject(const TNewObject&) = delete;
  TNewObject& operator=(const TNewObject&) = delete;

  // A new object of class T with a copy of the definition; the caller sets
  // its object number.
  template <typename T>
  static std::unique_ptr<T> Create(const TNewObjectDefinition& definition) {
    return std::make_unique<T>(definition);
  }

  // Computes the object's values for the chart of `birth` at `moment` and
  // writes them into `positions` at ObjectIndex.
  virtual void ComputePosition(TBirthData birth, TPositionsRec& positions, double moment) = 0;
  // A question of the concrete class about a kind; most answer false.
  virtual bool KindQuery(std::int32_t kind, bool flag) = 0;

  // The chart object 0..39 whose values this object supplies.
  std::int32_t ObjectIndex = 0;
  TNewObjectDefinition Def;
};

// The chart header at the start of the object's definition.
void CopyChartHeader(const TNewObject& object, TChartHeader& out);

// Empty routines that the user-object dialog, the glyph-font dialog and the
// main window call at fixed points; they stay empty.
inline int ReturnZero() {
  return 0;
}
inline void EmptyProc() {}
inline void EmptyProc2() {}
inline void EmptyProc3() {}
inline void EmptyProc4() {}
inline void EmptyProc5() {}
inline void EmptyProc6() {}
inline int ReturnZero2() {
  return 0;
}

}  // namespace pendrel
