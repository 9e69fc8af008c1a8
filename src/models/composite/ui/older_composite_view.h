#pragma once
// What the older composite window shows of its model: the composite diagram
// (the target as a function of the term's value, with the split intervals'
// curves, aspect markers, the current position and the zones strip) and,
// below it, the price panel (the composite curve over time with the index,
// the target, the LBC background and the buy/sell marks), its result bar
// and position strip, with the view range that the view buttons and the
// mouse move. The window owns one view over its model and calls these from
// its paint boxes' paint and mouse handlers; every drawing takes any canvas
// and rectangle, so pictures and reports draw the same.
#include <QPoint>
#include <cstdint>
#include <string>

#include "foundation/math/rect.h"
#include "models/composite/view_range.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TFindDynamic;
class TOlderCompositeModel;
class TPredictorProfile;

inline constexpr int kNoPanelDrag = -1000;
// Less horizontal movement than this is a click.
inline constexpr int kClickPixels = 5;

enum TPanelMouseMode : std::int32_t {
  kPanelSelection = 0,      // publishes a moment or a range
  kPanelZoom = 1,           // the view range
  kPanelTrading = 2,        // "$": the trading range
  kPanelZoomAndTrading = 3  // "$": both
};

class TOlderCompositeView {
 public:
  // The model, the table and the profile must outlive the view; the table
  // and the profile may be null.
  TOlderCompositeView(TOlderCompositeModel& model, TFindDynamic* table,
                      const TPredictorProfile* profile);

  // Diagram switches: "Dates", "View Summary", "Colored Style".
  bool Dates = false;
  bool ViewSummary = true;
  bool ColoredStyle = true;
  // Set by the last diagram caption: fewer than two training cycles.
  bool TooFewCycles = false;
  // The harmonic factor of the last caption.
  double DiagramH = 1;

  // Price panel switches: "W", "Draw Index" (red), "Draw Target" (blue).
  std::int32_t LineWidth = 2;
  bool DrawIndex = false;
  bool DrawTarget = true;
  // Whether the last price panel drew its buy/sell marks with the wide
  // arrows (more than 20 pixels per mark).
  bool LastMarksSparse = false;

  // The view range 1 <= First < Last <= N and their moments.
  std::int32_t First = 1;
  std::int32_t Last = 1;
  double FirstMoment() const;
  double LastMoment() const;
  void ShowAll();
  // One of the view buttons; true when the view changed (the price panel
  // and the position strip are then repainted).
  bool ViewButton(TViewStep step);

  // The mouse on the price panel (and on the result bar for press and
  // move), in pixels of a panel `width` wide.
  TPanelMouseMode MouseMode = kPanelZoom;
  void MousePress(int x, int y);
  // True when the rubber band changed (the panel is repainted).
  bool MouseMove(int x, int y, int width);
  // Ends a drag by the mode; the panels are repainted afterwards.
  void MouseRelease(int x, int y, int width);
  bool Dragging() const { return drag_start_.x() != kNoPanelDrag; }
  // The time text of the cursor moment (StaticText1).
  std::string CursorText;

  // The diagram into `rect`: nothing without a valid term; only the white
  // fill (with clear_first) without a filled per-bar table.
  void DrawCompositeDiagram(platform::TCanvas& canvas, const TRect& rect, bool clear_first,
                            bool zones, bool no_caption);
  // The caption line of the diagram (sets TooFewCycles and DiagramH).
  std::string DiagramCaption();
  // The term's value under x on the last drawn diagram, as the read-out
  // beside it shows it.
  std::string DiagramAngleText(int x) const;

  void DrawPricePanel(platform::TCanvas& canvas, const TRect& rect, bool background);
  void DrawResultBar(platform::TCanvas& canvas, const TRect& rect) const;
  void DrawPositionStrip(platform::TCanvas& canvas, const TRect& rect) const;

 private:
  std::int32_t Points() const;
  double PointMoment(std::int32_t point) const;
  std::int32_t PointAt(int x, int width) const;
  double MomentAt(int x, int width) const;
  void PublishCursor(int x, int width);
  void DrawIntervalCurves(platform::TCanvas& canvas, const TRect& rect, const TRect& plot);
  void DrawAspectMarkers(platform::TCanvas& canvas, const TRect& plot) const;
  void DrawPhaseMarks(platform::TCanvas& canvas, const TRect& plot) const;
  void DrawCurrentPosition(platform::TCanvas& canvas, const TRect& plot) const;
  void DrawZonesStrip(platform::TCanvas& canvas, const TRect& strip, const TRect& plot) const;
  void DrawMarks(platform::TCanvas& canvas, const TRect& area, double low, double high);
  void DrawRubberBand(platform::TCanvas& canvas) const;

  TOlderCompositeModel& model_;
  TFindDynamic* table_;
  const TPredictorProfile* profile_;
  QPoint drag_start_{kNoPanelDrag, 0};
  QPoint drag_now_{kNoPanelDrag, 0};
  TRect diagram_plot_{};
};

}  // namespace pendrel
