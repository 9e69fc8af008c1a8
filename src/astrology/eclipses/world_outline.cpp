/*
 * Cuts one flat array of outline points into a span per ring at the points whose Lon is 32767,
 * which join no ring. The list is built on the first call, and its spans point into the static
 * array.
 */
#include "astrology/eclipses/world_outline.h"

namespace pendrel {

namespace {

constexpr std::int16_t kEndMark = 32767;

constexpr TOutlinePoint kOutline[] = {
#include "astrology/eclipses/world_outline.inc"
};

}  // namespace

const std::vector<std::span<const TOutlinePoint>>& WorldOutlineRings() {
  static const std::vector<std::span<const TOutlinePoint>> rings = [] {
    std::vector<std::span<const TOutlinePoint>> out;
    const std::span<const TOutlinePoint> all(kOutline);
    std::size_t start = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].Lon != kEndMark) continue;
      out.push_back(all.subspan(start, i - start));
      start = i + 1;
    }
    return out;
  }();
  return rings;
}

}  // namespace pendrel
