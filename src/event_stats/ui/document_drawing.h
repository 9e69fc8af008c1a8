#pragma once
// The two pictures of the ZezudUvovuv Document Designer, drawn into a
// rectangle of any canvas (the paint boxes, a picture, a printed page):
// the preview of the chosen item's curve above the time axis, and the
// document, one row per logical item with the logical condition and the
// data set above a common time axis. Bands are given in per cent of the
// rectangle. From 50,000 lines of the result list on, the pictures leave
// out their curves and axes: only labels and names are drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TFindDynamic;
class TEventsList;

inline constexpr std::size_t kDocumentDrawLimit = 50'000;

struct TDocumentView {
  const TFindDynamic* Table = nullptr;
  const TEventsList* Model = nullptr;
  std::string ModelName;
  // The chosen item: an event slot, 301 the model, -1 ALL CULMINATIONS;
  // with its text in the logical-items box, when an item is chosen.
  std::int32_t CurrentIndex = 0;
  bool ItemChosen = false;
  std::string ItemText;
  std::size_t ResultLines = 0;
  // The document's check boxes.
  bool ShowItems = true;
  bool ShowCondition = true;
  bool ShowDataSet = false;
};

// The band (left, top, right, bottom in per cent of r) in pixels.
TRect PercentBand(const TRect& r, int left, int top, int right, int bottom);

// ALL CULMINATIONS fills the rectangle silver. Otherwise the time axis in
// the lowest 40 per cent and, with an item chosen, its curve above it and
// its text in the glyph font at the canvas's corner (1, 1).
void DrawEventPreview(platform::TCanvas& canvas, const TRect& r, const TDocumentView& view);
// The time axis in the lowest quarter; above it one row per model event
// (the first lowest) and, when the condition or the data set is ticked, an
// area two rows high for them.
void DrawDocument(platform::TCanvas& canvas, const TRect& r, const TDocumentView& view);

}  // namespace pendrel
