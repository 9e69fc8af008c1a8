#pragma once
// The geometry of the ephemeris diagrams, kept apart from the drawing so it
// can be checked alone: the objects' colours, the rectangles of the
// vertical and the horizontal diagram, the seam of the circle that breaks a
// curve, the label rows, the cursor row and its conjunctions, the event
// marks' radius, and the zoom of the horizontal view by drag and buttons.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "astrology/ephemeris/ephemeris_computation.h"
#include "foundation/math/rect.h"

namespace pendrel {

// A curve whose values in two rows differ by this much on the circle of its
// period has crossed the seam and draws no segment there.
inline constexpr double kEphemerisSeamJump = 25;

// The curve colour of an object (0x00BBGGRR): fixed colours for the planets
// and the north node, a six-colour palette by object mod 6 for the rest.
std::uint32_t EphemerisObjectColor(int object);

// True when a segment from x to y crosses the seam of the period.
bool EphemerisSeam(double x, double y, double period);

// The vertical diagram: time runs down the plot, the value across it.
struct TVerticalLayout {
  TRect TimeStrip;  // left 15 %, below the header band
  TRect Plot;       // right 85 %, below the header band
  TRect Header;     // right 85 %, full height (the scale along its top)
};
inline constexpr int kVerticalHeaderBand = 36;
TVerticalLayout VerticalLayout(const TRect& client);

// The paint box's size without "Stretch": the scroll box's width less 24
// and `ratio` times as high.
struct TBoxSize {
  int Width = 0, Height = 0;
};
TBoxSize VerticalBoxSize(int scroll_width, int ratio);

// The label spacing E of the vertical curves: N x 30 / plot height rows,
// rounded, at least 1.
int VerticalLabelSpacing(std::int32_t rows, int plot_height);
// The k-th segment drawn in row i carries its object's glyph when
// (i - 1) mod (C x E) = k x E, C being the objects with a value in row 1.
bool VerticalLabelAt(std::int32_t row, int objects, int spacing, int k);

// The value range of the latitude-like rows: the smallest and largest
// value of rows first..last over all objects; (1000, -1000) when none.
struct TValueRange {
  double Min = 1000, Max = -1000;
  bool Valid() const { return Min <= Max; }
};
TValueRange RowValueRange(const std::vector<TEphemerisRow>& rows, std::int32_t first,
                          std::int32_t last);

// A copy of rows first..last of a table, to tell whether a drawing's rows
// are still those its pixels were worked out from: bit for bit, so a
// missing value matches only itself.
struct TKeptRows {
  std::int32_t First = 0;
  std::vector<TEphemerisRow> Rows;
  bool Same(const std::vector<TEphemerisRow>& rows, std::int32_t first, std::int32_t last) const;
  void Keep(const std::vector<TEphemerisRow>& rows, std::int32_t first, std::int32_t last);
};

// Rows first..last of a table kept narrow, to tell whether a drawing's
// rows are still those its pixels were worked out from, bit for bit as
// TKeptRows tells it: the columns holding the missing value itself in every
// row are kept as that, the others value by value. A diagram of a few
// objects keeps about a quarter of the rows' bytes this way, and a check
// reads each row once.
class TKeptColumns {
 public:
  bool Same(const std::vector<TEphemerisRow>& rows, std::int32_t first, std::int32_t last) const;
  void Keep(const std::vector<TEphemerisRow>& rows, std::int32_t first, std::int32_t last);

 private:
  bool valid_ = false;
  std::int32_t first_ = 0, last_ = -1;
  // All bits set: the missing value in every row.
  std::array<std::uint64_t, kEphemerisObjectCount> blank_{};
  std::array<std::uint8_t, kEphemerisObjectCount> kept_{};
  std::size_t kept_count_ = 0;
  std::vector<std::uint64_t> values_;  // row by row, the kept columns' bits
};

// The cursor's row ((moment - first) / (last - first) x N, rounded, + 1);
// 0 when the moment is missing or outside first..last.
std::int32_t EphemerisCursorRow(double moment, double first, double last, std::int32_t rows);

// The natal values the cursor band hangs: of each object flagged in the
// natal chart, in the run's coordinate times its harmonic (objects 0..39 in
// the two longitudes, 0..14 in the others); right ascension without the
// harmonic, geocentric latitude from program chart 0.
TEphemerisRow CursorBandNatalValues(const TEphemerisComputation& e);

// The natal points hit at the cursor row: a transit value within 1/3
// degree of the natal value on the circle of the period (latitude-like) or
// within 1 degree of arc (circular). The text lists "glyph TR-glyph NAT;"
// for every hit, at most 72 characters.
struct TCursorHits {
  std::array<bool, kEphemerisObjectCount> Hit{};
  std::string Text;
};
TCursorHits FindCursorHits(const TEphemerisRow& row, const TEphemerisRow& natal,
                           const ObjectSet& natal_set, double period, bool latitude_like);

// The horizontal diagram, in per cent of its rectangle.
struct THorizontalLayout {
  TRect LeftStrip;   // x 1..9, y 4..85: the value scale and start labels
  TRect RightStrip;  // x 93..100, y 4..85: the natal labels
  TRect Plot;        // x 9..93, y 4..85
  TRect TimeStrip;   // x 9..93, y 85..100
};
THorizontalLayout HorizontalLayout(const TRect& r);

// The events' mark radius: 2 when their glyphs are shown, else 2 when more
// than 250 events per full range fall into the view, else 3.
int EphemerisMarkRadius(bool show_aspects, std::size_t events, std::int32_t first,
                        std::int32_t last, std::int32_t rows);

// The rows shown in the horizontal view.
struct TEphemerisZoom {
  std::int32_t First = 1, Last = 1;
  bool operator==(const TEphemerisZoom&) const = default;
};

// A drag from x1 to x2 over the plot: the rows under both ends, ordered and
// kept within 1..N; nullopt-like `false` when they span fewer than 5 rows.
bool DragZoom(int x1, int x2, int plot_left, int plot_right, const TEphemerisZoom& view,
              std::int32_t rows, TEphemerisZoom& out);

// A side of the exported picture: 1 to 2000 pixels.
int EphemerisPictureSide(int pixels);

enum class EphemerisZoomButton { Whole, Wider, Narrower, Later, Earlier };
// The button's view; false (out untouched) when the result would span
// fewer than 5 rows.
bool ZoomByButton(EphemerisZoomButton button, const TEphemerisZoom& view, std::int32_t rows,
                  TEphemerisZoom& out);
bool ZoomButtonEnabled(EphemerisZoomButton button, bool computed, const TEphemerisZoom& view,
                       std::int32_t rows);

}  // namespace pendrel
