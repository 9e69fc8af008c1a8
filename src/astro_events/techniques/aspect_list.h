#pragma once
// The aspects an astro technique found: between its objects and the radix
// chart's (kind 1) or among its own objects (kind 2), each with the two
// positions, the distance from exactness, the orb, the motion and the houses
// and signs of both objects; sortable in the orders of the astrology
// settings. The chart wheel draws the list's aspect lines; event tables read
// its elements.
#include <cstdint>
#include <vector>

#include "foundation/chart/aspect_event.h"

namespace pendrel {

struct TTableLine;

// One aspect; the first fields are those of the aspect-event record.
struct TAspElement {
  std::uint8_t Kind = 0;  // kEventScanToNatal, kEventScanToScan (or 10, 11, 12)
  std::uint8_t Object1 = 0;
  std::uint8_t Object2 = 0;
  std::uint32_t Technique = kNoScan;  // the finding technique's handle
  std::uint8_t Aspect = 0;
  std::int16_t CoordKind = 0;
  std::int16_t Harmonic = 1;
  float Position1 = 0;
  float Position2 = 0;
  float Deviation = 0;  // signed distance from exactness, degrees
  float Orb = 0;
  std::int8_t Motion = 0;  // 1 applying, -1 separating, 0 unknown
  std::uint8_t House1Radix = 0;
  std::uint8_t House2Radix = 0;
  std::uint8_t House1Technique = 0;
  std::uint8_t House2Technique = 0;
  std::uint8_t Sign1 = 0;
  std::uint8_t Sign2 = 0;
  // Where a chart wheel last drew the aspect's line, in pixels, so that the
  // wheel's window can find the aspect under the mouse. Not part of the
  // aspect: equality ignores them.
  std::int16_t LineX1 = 0;
  std::int16_t LineY1 = 0;
  std::int16_t LineX2 = 0;
  std::int16_t LineY2 = 0;

  bool operator==(const TAspElement& other) const;
};

// The element as an aspect-event record: the two positions in its first
// engine bytes, the deviation as its value, the orb in the further bytes.
TAspectEvent AspectEventOfElement(const TAspElement& element);

// The rank of an object in the sorted lists: the Moon before the Sun, then
// the object numbers.
constexpr int ObjectRank(int object) {
  return object == 0 ? 1 : object == 1 ? 0 : object;
}

class TAsp_List {
 public:
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  const TAspElement& Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  TAspElement& Items(int index) { return items_.at(static_cast<std::size_t>(index)); }
  void CopyItem(int index, TAspElement& out) const { out = Items(index); }

  // Appends `element` as kind 1. An opposition to a radix house cusp is kept
  // as a conjunction with the opposite cusp, its position turned by 180
  // degrees and the cusp's houses and sign turned to their opposites.
  void AddTechniqueRadix(TAspElement element);
  // Appends `element` as kind 2 with the faster object first (the deviation
  // changes sign when the objects change places; positions and houses stay).
  void AddTechniquePair(TAspElement element);
  // Sorts by mode 0..3 (0 by motion only, 1 by technique, kind and pair,
  // 2 by technique and exactness, 3 by technique, kind, aspect and pair),
  // with applying aspects first when the astrology setting asks for it.
  // Equal keys keep their order; another mode changes nothing.
  void BuildAspectList(int mode);

  // Rewrites the list (freeing the objects it held) with one line per
  // element, " " + AspectLineText in `style` + " ", each holding an aspect
  // table element (table_elements.h). Grouped 1 puts a header line, the
  // technique's upper-cased second name, before the first element and
  // wherever the technique changes (none for an element of no technique);
  // other values than 0 and 1 leave the list empty.
  void FillStrings(std::vector<TTableLine>& strings, int style, int grouped) const;

 private:
  std::vector<TAspElement> items_;
};

}  // namespace pendrel
