#pragma once
// The records and the geometry that every chart wheel is drawn through: the
// wheel designs (radii of rings, ticks, glyph rings and switches in design
// units, RMax units being the full wheel radius), the wheel colours, the
// drawing state that each window drawing wheels owns, their files, and the
// mapping of zodiac longitudes onto wheel angles, screen angles and pixels.
//
// Angles: a wheel angle w (LongitudeToWheel) is drawn at the screen angle
// t = D w + 180 - Rotation degrees counter-clockwise from three o'clock, D
// being +1 with the zodiac option Left_Right_Circle on and -1 with it off.
// Pixel coordinates are rounded (halves to even); font heights and pen
// widths truncated.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/chart/chart_record.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/math/rect.h"

namespace pendrel {

// One wheel design. The field names are the keys of the design file.
struct TWheelLayout {
  // 0 or 1; another style leaves the per-object radii as they were.
  std::int32_t Style = 0;
  // Circle of the first chart's position marks, a further circle drawn in
  // style 0 only, and their pen width (R2 is drawn 1 wide).
  std::int32_t R1 = 0, R2 = 0, R1_2_Width = 0;
  // The zodiac ring from R3 to R4, with the pen widths of the two circles.
  std::int32_t R3 = 0, R3_Width = 0, R4 = 0, R4_Width = 0;
  // Circle of the second chart's position marks (0: none) and its width.
  std::int32_t R5 = 0, R5_Width = 0;
  // Circle on which the aspect lines end.
  std::int32_t R_Aspect = 0;
  // Ticks every 2, 5 and 10 degrees when their switch is not 0, and their
  // lengths.
  std::int32_t R_2_USE = 0, R_2 = 0, R_5_USE = 0, R_5 = 0, R_10_USE = 0, R_10 = 0;
  // The sign lines of style 0 and their pen width.
  std::int32_t R_30_MIN = 0, R_30_MAX = 0, R_30_Width = 0;
  // Design units of the full wheel radius.
  std::int32_t RMax = 0;
  // Radius of the sign glyphs (0, or not below RMax: none) and their size
  // in per cent.
  std::int32_t R_ZOD = 0, ZOD_SIZE = 0;
  // The first chart: glyph radius, inner and outer end of the pointer line
  // of bodies, cardinal cusps, other cusps and points.
  std::int32_t Radix_R_PLanets = 0, Radix_RM1_Planets = 0, Radix_RM2_Planets = 0;
  std::int32_t Radix_R_Coord_Cuspids = 0, Radix_RM1_Coord_Cuspids = 0, Radix_RM2_Coord_Cuspids = 0;
  std::int32_t Radix_R_Other_Cuspids = 0, Radix_RM1_Other_Cuspids = 0, Radix_RM2_Other_Cuspids = 0;
  std::int32_t Radix_R_Points = 0, Radix_RM1_Points = 0, Radix_RM2_Points = 0;
  // The same for the second chart.
  std::int32_t Trans_R_PLanets = 0, Trans_RM1_Planets = 0, Trans_RM2_Planets = 0;
  std::int32_t Trans_R_Coord_Cuspids = 0, Trans_RM1_Coord_Cuspids = 0, Trans_RM2_Coord_Cuspids = 0;
  std::int32_t Trans_R_Other_Cuspids = 0, Trans_RM1_Other_Cuspids = 0, Trans_RM2_Other_Cuspids = 0;
  std::int32_t Trans_R_Points = 0, Trans_RM1_Points = 0, Trans_RM2_Points = 0;
  // 1: the ring of house numbers, at the radius that also bounds the house
  // fill.
  std::int32_t Draw_House_Coil = 0, House_Coil_R1 = 0;
  // Glyph texts in rows (0) or along the radius (1); the position text
  // beside a glyph, format 0..6; the glyph size in per cent.
  std::int32_t Radial_Font_Presentation = 0, Position_Pointer_Format = 0,
               Scale_For_Planets_Size = 0;
  // Not 0: the houses drawn as equal 30-degree sectors.
  std::int32_t Equal_House = 0;
  // 1: the aspect glyph in the middle of each aspect line.
  std::int32_t Point_Asp = 0;
  // 1: the ring between R5 and R3 filled; 1: the house sectors between R1
  // and House_Coil_R1 filled.
  std::int32_t Fill_Second_Wheel = 0, Fill_House = 0;

  bool operator==(const TWheelLayout&) const = default;
};

inline constexpr int kWheelLayoutFieldCount = 56;

// The built-in designs: one chart, and two charts on two rings.
extern const TWheelLayout kBuiltInWheelLayout1;
extern const TWheelLayout kBuiltInWheelLayout2;

// The program's two designs, starting with the built-in values.
TWheelLayout& WheelLayout1();
TWheelLayout& WheelLayout2();

// The eleven wheel colours, 0x00BBGGRR; the names are the keys of the
// colour files.
struct TWheelColors {
  std::uint32_t Color_SkyColor = 0xFFFFFF;  // background the windows give their wheels
  std::uint32_t Color_Circle = 0;           // rings and sign lines
  std::uint32_t Color_Deg_Metka = 0;        // degree ticks
  std::uint32_t Color_Planets_Metka_Chart1 = 0x0000FF;
  std::uint32_t Color_Planets_Metka_Chart2 = 0xFF0000;
  // Fire, earth, air and water signs, and the houses 1, 5, 9 / 2, 6, 10 /
  // 3, 7, 11 / 4, 8, 12.
  std::uint32_t Color_ZodiacColor1 = 0xFFCCE6;
  std::uint32_t Color_ZodiacColor2 = 0xFF51A8;
  std::uint32_t Color_ZodiacColor3 = 0xFFF0F8;
  std::uint32_t Color_ZodiacColor4 = 0xFF95CA;
  std::uint32_t Color_Card_Cusp_Chart1 = 0x0000FF;
  std::uint32_t Color_Second_Wheel_Filler = 0xFFF0F8;

  bool operator==(const TWheelColors&) const = default;
  // The element colour of index 0..3 (fire, earth, air, water).
  std::uint32_t Element(int index) const;
};

TWheelColors& WheelColors();

// Width and height of a drawn glyph text in pixels.
struct TGlyphExtent {
  std::int32_t Width = 0, Height = 0;
  bool operator==(const TGlyphExtent&) const = default;
};

// The state of one wheel drawing, kept by its owner from one drawing to the
// next. The head is the plotting context (canvas, device aspect, background
// colour, number of colours). Glyph slots 0..39 belong to the objects of the
// first ring, 40..79 to those of the second.
struct TWheelState : TPlotContext {
  static constexpr int kGlyphSlots = 80;
  using RadiusTable = std::array<std::int32_t, kChartObjectCount>;

  // Per-object radii in design units (ApplyWheelLayout): glyph, inner and
  // outer end of the pointer line, and the circle of the position mark, of
  // the first (radix) and the second (transit) chart; -1 is no circle.
  RadiusTable RadixGlyphR{}, TransGlyphR{}, RadixPointerR1{}, TransPointerR1{}, RadixPointerR2{},
      TransPointerR2{}, RadixCircleR{}, TransCircleR{};
  // House cusps of the equal-house projection; a first entry of 1e10 is
  // no projection.
  std::array<double, 12> ProjCusps{1e10};
  // Top-left corner and extent of each glyph drawn, its shift in 1/40 of
  // the glyph font's height, and the side its position text took.
  std::array<TPoint, kGlyphSlots> GlyphPos{};
  std::array<TGlyphExtent, kGlyphSlots> GlyphExtent{};
  std::array<TPoint, kGlyphSlots> GlyphShift{};
  std::array<bool, kGlyphSlots> GlyphRightSide{};
  std::array<bool, kGlyphSlots> GlyphLowerHalf{};
  // Font height of the position labels, retrograde marks and house numbers.
  std::int32_t LabelHeight = 0;
  // Centre and radius in pixels (RMax design units map onto the radius) and
  // the rotation in degrees.
  std::int32_t CentreX = 0, CentreY = 0, Radius = 0;
  double Rotation = 0;
};

// A wheel state that draws from its own copy of the design.
struct TWheelStateEx : TWheelState {
  TWheelLayout LayoutCopy;
};

// The drawing states made at start: the natal window's, two that nothing
// draws on, and the one the radix and chart windows share.
struct TProgramWheelStates {
  TWheelState Natal;
  std::array<TWheelState, 2> Unused;
  TWheelStateEx RadixAndChart;
};
TProgramWheelStates& ProgramWheelStates();
// Fresh states, each with ResetWheelMarks.
void ResetProgramWheelStates();

// The design file's keys in the file's order, each with its field.
struct TWheelLayoutKey {
  const char* Name;
  std::int32_t TWheelLayout::*Field;
};
std::span<const TWheelLayoutKey, kWheelLayoutFieldCount> WheelLayoutKeys();

// The 56 fields as decimal integers under `section` of the settings file
// (created when missing); its other sections and keys stay. False when the
// file cannot be written.
bool WriteWheelLayout(const TWheelLayout& layout, const std::string& file_name,
                      const std::string& section);
// The 56 keys of `section` when the file exists: a missing key keeps its
// field, except Fill_House, which becomes 0. A missing file changes nothing.
// The values are taken as they stand.
void ReadWheelLayout(TWheelLayout& layout, const std::string& file_name,
                     const std::string& section);
// The eleven keys of section "Options" of a colour file; a missing file or
// key keeps the colour.
void ReadWheelColors(TWheelColors& colors, const std::string& file_name);
// The eleven keys as decimal integers into section "Options" of a colour
// file; the program only reads colour files, the build writes the shipped
// palette with this. False when the file could not be written.
bool WriteWheelColors(const TWheelColors& colors, const std::string& file_name);

// Glyph tables to their start: no shift, every label to the right and
// above.
void ResetWheelMarks(TWheelState& state);
// The device capabilities of the state's canvas, then the per-object radii
// of the design's style.
void ApplyWheelLayout(TWheelState& state, const TWheelLayout& layout);
// The projection cusps from the house cusps (objects 18..29) of
// `positions`; none when the design has no equal houses or a cusp is
// missing.
void SetHouseProjection(TWheelState& state, std::span<const double, kChartObjectCount> positions,
                        const TWheelLayout& layout);
// Wheel angle of a zodiac longitude, 0 <= result < 360: the longitude
// reduced, or with the projection on its place inside its house mapped
// onto that house's 30-degree sector (the first house that holds it wins).
double LongitudeToWheel(const TWheelState& state, double longitude);
// The 40 longitudes as wheel angles; missing values (1e10) pass unchanged.
void PositionsToWheel(const TWheelState& state, std::span<const double, kChartObjectCount> in,
                      std::span<double, kChartObjectCount> out);
// max(4, trunc(base x radius / 250)): base heights are for a wheel of 250
// pixels.
std::int32_t ScaledGlyphHeight(const TWheelState& state, std::int32_t base_height,
                               std::int32_t radius);
// min(8, trunc(width x radius / rmax)); rmax not positive gives min(8,
// width).
std::int32_t ScaledPenWidth(const TWheelState& state, std::int32_t width, std::int32_t rmax,
                            std::int32_t radius);

// AspectX / AspectY of the device; a device that reports a size of 0 counts
// as square.
double DeviceAspect(const TPlotContext& context);
// Ties to even, taken into the 32-bit range.
std::int32_t RoundPixel(double value);
// The sum of two design radii (or of a radius and a length) taken into the
// 32-bit range: a design read from a file may hold any 32-bit radius, and a
// wheel of real size sums as before.
std::int32_t AddRadii(std::int64_t a, std::int64_t b);

// The rotation rule: the first chart's ascendant at nine o'clock when its
// cusps are in use (flag of object 18 not 0) and Relative_Asc is on, else
// 0 Aries; mirrored with Left_Right_Circle off.
void SetWheelRotation(TWheelState& state, std::uint16_t ascendant_flag, double ascendant);
// The wheel in the middle of `rect`: as wide as the rectangle unless the
// height, corrected for the device aspect, is smaller.
void FitWheelIntoRect(TWheelState& state, const TRect& rect);

// Centre and radius in pixels, as the drawing routines receive them.
struct TWheelCentre {
  std::int32_t X = 0, Y = 0, Radius = 0;
};
TWheelCentre WheelCentreOf(const TWheelState& state);

// The pixel geometry of one drawing: design radii and screen angles to
// pixels. Not usable (Valid false) for a design whose RMax is not positive.
class TWheelGeometry {
 public:
  TWheelGeometry(const TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                 double rotation);
  bool Valid() const { return valid_; }
  // D x wheel_angle + 180 - rotation, in degrees (not reduced).
  double ScreenAngle(double wheel_angle) const;
  // The point of design radius r at a screen angle in degrees.
  TPoint Point(double r, double screen_angle) const;
  // Horizontal and vertical half-axes of the circle of design radius r.
  std::int32_t RadiusX(double r) const;
  std::int32_t RadiusY(double r) const;
  // Pixels per design unit, and the device aspect.
  double Scale() const { return k_; }
  double Aspect() const { return aspect_; }
  const TWheelCentre& Centre() const { return centre_; }

 private:
  TWheelCentre centre_;
  double k_ = 0;
  double aspect_ = 1;
  double rotation_ = 0;
  double direction_ = 1;
  bool valid_ = false;
};

}  // namespace pendrel
