#include "figures/editing/fan_object_items.h"

#include "figures/primitive.h"
#include "foundation/chart/glyph_tables.h"

namespace pendrel {

namespace {

constexpr std::size_t kMaxText = 20;
constexpr int kAscendantGlyph = 18;
constexpr int kMidheavenGlyph = 27;
constexpr int kMoon = 1;

}  // namespace

std::string FanObjectGlyph(int item) {
  int index = item;
  if (item == 10) index = kAscendantGlyph;
  if (item == 11) index = kMidheavenGlyph;
  if (item < 0 || item >= kFanObjectItems) return "";
  return ObjectGlyphs()[static_cast<std::size_t>(index)].substr(0, kMaxText);
}

TFanObjectItem FanObjectItem(const TPrimitive& f, int item) {
  TFanObjectItem shown;
  shown.text = FanObjectGlyph(item);
  const int basis = f.PlLines_BasisObj;
  // A basis outside the list can only come from a settings file: it adds
  // nothing. The items 10 and 11 have no colour of their own and are black.
  if (basis >= 0 && basis < kFanObjectItems && basis != item)
    shown.text = (shown.text + "-" + FanObjectGlyph(basis)).substr(0, kMaxText);
  if (f.PlLines_Zod == 1 && (item == kMoon || basis == kMoon)) {
    shown.color = kNoPositionGrey;
    shown.struck_out = true;
  } else if (item >= 0 && item < static_cast<int>(f.PlLines_Color.size())) {
    shown.color = static_cast<std::uint32_t>(f.PlLines_Color[static_cast<std::size_t>(item)]);
  }
  return shown;
}

}  // namespace pendrel
