/*
 * Both pictures divide their rectangle with PercentBand, lay the time axis over the span from the
 * table's first to its last moment, and then draw curves from the table's WeightArrays, in which
 * an event's slot number is also the index of its curve. Labels follow the curves so that they
 * stay on top. The code keeps no state between calls: the view carries all the settings, and a
 * null table or model leaves the canvas untouched.
 */
#include "event_stats/ui/document_drawing.h"

#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "events/models/formula_models.h"
#include "events/names/event_display_names.h"
#include "foundation/math/angle_math.h"
#include "platform/glyph_font.h"
#include "price/history/price_history.h"
#include "price/ui/price_chart.h"

namespace pendrel {
namespace {

// Index of the whole model's curve in WeightArrays, and the highest index the preview reads.
constexpr std::int32_t kModelCurve = 301;
// Field slot 4 (Volume) has a scale of its own: the data set leaves it out.
constexpr std::size_t kVolumeSlot = 4;
// Price bars and fields drawn up to any moment: the document has no
// learning border.
constexpr double kNoBorder = 1e7;

// The limit itself counts as too many: 49,999 lines still get curves and axes, 50,000 do not.
bool FewLines(const TDocumentView& view) {
  return view.ResultLines < kDocumentDrawLimit;
}

void GlyphFont(platform::TCanvas& canvas, std::int32_t height) {
  canvas.font.name = platform::kGlyphFontName;
  canvas.font.SetCellHeight(height);
}

void TransparentText(platform::TCanvas& canvas, int x, int y, const std::string& text) {
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.TextOut(x, y, text);
}

void TimeAxis(platform::TCanvas& canvas, const TRect& band, const TDocumentView& view) {
  canvas.pen = platform::TPen{};
  canvas.pen.color = platform::clBlack;
  DrawTimeAxis(*view.Table, canvas, band, view.Table->FirstMoment(), view.Table->LastMoment());
}

TCurveStyle EventCurveStyle(const TDocumentView& view, std::int32_t slot) {
  TCurveStyle style;
  if (slot >= 0 && slot < kFormulaModelSlots && view.Model->Occupied(slot)) {
    TEventDef def;
    view.Model->GetEvent(slot, def);
    // Ticks, bands and value curves alike.
    style.PenColor = style.TickColor = style.BandColor =
        static_cast<platform::TColor>(EventColor(def));
  }
  // The model has no event of its own: its curve keeps the painters'
  // standard colours, as in the document.
  return style;
}

}  // namespace

// For a rectangle 200 wide and 400 high at the origin, the band 0, 60, 100, 100 covers x 0 to 200
// and y 240 to 400.
TRect PercentBand(const TRect& r, int left, int top, int right, int bottom) {
  TRect band;
  MapRect(TRect{0, 0, 100, 100}, TRect{left, top, right, bottom}, r, band);
  return band;
}

void DrawEventPreview(platform::TCanvas& canvas, const TRect& r, const TDocumentView& view) {
  if (view.Table == nullptr || view.Model == nullptr) return;
  if (view.CurrentIndex == -1) {
    canvas.brush.color = platform::clSilver;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
    return;
  }
  if (FewLines(view)) TimeAxis(canvas, PercentBand(r, 0, 60, 100, 100), view);
  if (!view.ItemChosen) return;
  const TRect upper = PercentBand(r, 0, 0, 100, 60);
  // The clamp keeps the array index within 0 to 301, while the style below gets the unclamped
  // index, so an index that is no event slot keeps the standard colours.
  const std::int32_t array = std::clamp(view.CurrentIndex, 0, kModelCurve);
  if (FewLines(view))
    DrawDynamicCurve(*view.Table, view.Table->WeightArrays[static_cast<std::size_t>(array)], canvas,
                     upper, EventCurveStyle(view, view.CurrentIndex));
  canvas.brush.color = platform::clWhite;
  GlyphFont(canvas, (upper.Bottom - upper.Top) / 6);
  // At the canvas's corner, not the rectangle's: so also on a printed page.
  TransparentText(canvas, 1, 1, view.ItemText);
}

void DrawDocument(platform::TCanvas& canvas, const TRect& r, const TDocumentView& view) {
  if (view.Table == nullptr || view.Model == nullptr) return;
  if (FewLines(view)) TimeAxis(canvas, PercentBand(r, 0, 75, 100, 100), view);
  const TRect u = PercentBand(r, 0, 0, 100, 75);
  const int events = view.Model->Count();
  const int rows = (view.ShowItems ? events : 0) + (view.ShowCondition || view.ShowDataSet ? 2 : 0);
  // Besides having nothing to draw, zero rows would make the next line divide by zero.
  if (rows == 0) return;
  // With three items and the condition ticked there are 3 + 2 = 5 rows, so an upper part 300
  // pixels high gives rows of 60 and a letter height of 10.
  const std::int32_t h = (u.Bottom - u.Top) / rows;
  GlyphFont(canvas, h / 6);
  const TFindDynamic& table = *view.Table;
  int drawn = 0;
  if (view.ShowItems && table.BarsFilled && events > 0) {
    // Slots 0 to Count() - 1 are taken as the model's events. Rows grow upwards from the bottom
    // edge, and the label counts from 1, so slot 0 is L1.
    for (int k = 0; k < events; ++k, ++drawn) {
      const TRect row{u.Left, u.Bottom - (drawn + 1) * h, u.Right, u.Bottom - drawn * h};
      if (FewLines(view))
        DrawDynamicCurve(table, table.WeightArrays[static_cast<std::size_t>(k)], canvas, row,
                         EventCurveStyle(view, k));
      TEventDef def;
      view.Model->GetEvent(k, def);
      const std::string label =
          "L" + std::to_string(k + 1) + "-" + EventDisplayName(def, true, "MAXORB");
      // The font must be set before TextWidth, because the indent of one "T" is measured in it.
      GlyphFont(canvas, h / 6);
      TransparentText(canvas, row.Left + canvas.TextWidth("T"), row.Top, label);
    }
  }
  // Starts above the rows really drawn: after three rows of 60 it spans 180 to 300 pixels above
  // the bottom. With neither box ticked, no rows were reserved for it and nothing below uses it.
  const TRect area{u.Left, u.Bottom - (drawn + 2) * h, u.Right, u.Bottom - drawn * h};
  if (view.ShowCondition && table.BarsFilled && events > 0) {
    if (FewLines(view))
      DrawDynamicCurve(table, table.WeightArrays[kModelCurve], canvas, area, TCurveStyle{});
    GlyphFont(canvas, h / 6);
    TransparentText(canvas, area.Left + canvas.TextWidth("T"), area.Top, view.ModelName);
  }
  if (view.ShowDataSet && FewLines(view)) {
    const TTime_Set& history = table.History();
    // A copy, so that dropping the volume here leaves the history's own choice of fields
    // unchanged.
    TSlotSet fields = history.ShownSlots;
    fields.reset(kVolumeSlot);
    const double t1 = table.FirstMoment(), t2 = table.LastMoment();
    DrawFieldCurvesInTimeRange(history, canvas, area, fields, history.Slots.NormalColour,
                               history.Slots.SelectColour, kSlotLine, t1, t2, 0, kNoBorder);
    if (table.ShowPriceBars)
      DrawBarsInTimeRange(history, canvas, area, platform::clBlack, platform::clBlack, t1, t2, 0);
  }
}

}  // namespace pendrel
