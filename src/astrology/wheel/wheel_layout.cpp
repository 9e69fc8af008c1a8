/*
 * Supplies the wheel designs, colours and drawing states, reads and writes them as settings files,
 * and turns zodiac longitudes into pixels. One set of designs, colours and states is shared by the
 * whole program through accessor functions. For a drawing, ApplyWheelLayout fills the device
 * aspect and per-object radii, SetHouseProjection the cusps that LongitudeToWheel works from, and
 * FitWheelIntoRect and SetWheelRotation the centre, radius and rotation. Both of these depend on
 * the earlier results: the fit uses the aspect, the rotation uses the projection. TWheelGeometry
 * then maps design radii and screen angles to pixels.
 */
#include "astrology/wheel/wheel_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astrology/settings/astro_options.h"
#include "foundation/files/ini_file.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "platform/os.h"

namespace pendrel {

const TWheelLayout kBuiltInWheelLayout1 = {
    .Style = 1,
    .R1 = 305,
    .R2 = 496,
    .R1_2_Width = 5,
    .R3 = 750,
    .R3_Width = 4,
    .R4 = 855,
    .R4_Width = 4,
    .R5 = 0,
    .R5_Width = 5,
    .R_Aspect = 275,
    .R_2_USE = 0,
    .R_2 = 20,
    .R_5_USE = 0,
    .R_5 = 30,
    .R_10_USE = 0,
    .R_10 = 20,
    .R_30_MIN = 485,
    .R_30_MAX = 855,
    .R_30_Width = 5,
    .RMax = 1050,
    .R_ZOD = 800,
    .ZOD_SIZE = 100,
    .Radix_R_PLanets = 645,
    .Radix_RM1_Planets = 276,
    .Radix_RM2_Planets = 330,
    .Radix_R_Coord_Cuspids = 920,
    .Radix_RM1_Coord_Cuspids = 650,
    .Radix_RM2_Coord_Cuspids = 900,
    .Radix_R_Other_Cuspids = 910,
    .Radix_RM1_Other_Cuspids = 780,
    .Radix_RM2_Other_Cuspids = 900,
    .Radix_R_Points = 575,
    .Radix_RM1_Points = 276,
    .Radix_RM2_Points = 330,
    .Trans_R_PLanets = 550,
    .Trans_RM1_Planets = 290,
    .Trans_RM2_Planets = 310,
    .Trans_R_Coord_Cuspids = 750,
    .Trans_RM1_Coord_Cuspids = 290,
    .Trans_RM2_Coord_Cuspids = 310,
    .Trans_R_Other_Cuspids = 750,
    .Trans_RM1_Other_Cuspids = 290,
    .Trans_RM2_Other_Cuspids = 310,
    .Trans_R_Points = 550,
    .Trans_RM1_Points = 390,
    .Trans_RM2_Points = 310,
    .Draw_House_Coil = 1,
    .House_Coil_R1 = 370,
    .Radial_Font_Presentation = 1,
    .Position_Pointer_Format = 6,
    .Scale_For_Planets_Size = 78,
    .Equal_House = 1,
    .Point_Asp = 1,
    .Fill_Second_Wheel = 0,
    .Fill_House = 1,
};

// The first chart's glyphs (395) lie between R1 and R5, the second chart's (593) between R5 and
// R3. RM1 is not always the smaller end of a pointer: the second chart's cardinal cusps run from
// 800 in to 600.
const TWheelLayout kBuiltInWheelLayout2 = {
    .Style = 1,
    .R1 = 220,
    .R2 = 300,
    .R1_2_Width = 4,
    .R3 = 630,
    .R3_Width = 4,
    .R4 = 700,
    .R4_Width = 4,
    .R5 = 430,
    .R5_Width = 6,
    .R_Aspect = 210,
    .R_2_USE = 0,
    .R_2 = 20,
    .R_5_USE = 0,
    .R_5 = 30,
    .R_10_USE = 0,
    .R_10 = 20,
    .R_30_MIN = 300,
    .R_30_MAX = 700,
    .R_30_Width = 4,
    .RMax = 850,
    .R_ZOD = 661,
    .ZOD_SIZE = 100,
    .Radix_R_PLanets = 395,
    .Radix_RM1_Planets = 200,
    .Radix_RM2_Planets = 240,
    .Radix_R_Coord_Cuspids = 765,
    .Radix_RM1_Coord_Cuspids = 570,
    .Radix_RM2_Coord_Cuspids = 770,
    .Radix_R_Other_Cuspids = 750,
    .Radix_RM1_Other_Cuspids = 730,
    .Radix_RM2_Other_Cuspids = 620,
    .Radix_R_Points = 395,
    .Radix_RM1_Points = 200,
    .Radix_RM2_Points = 240,
    .Trans_R_PLanets = 593,
    .Trans_RM1_Planets = 402,
    .Trans_RM2_Planets = 452,
    .Trans_R_Coord_Cuspids = 800,
    .Trans_RM1_Coord_Cuspids = 800,
    .Trans_RM2_Coord_Cuspids = 600,
    .Trans_R_Other_Cuspids = 780,
    .Trans_RM1_Other_Cuspids = 780,
    .Trans_RM2_Other_Cuspids = 650,
    .Trans_R_Points = 593,
    .Trans_RM1_Points = 402,
    .Trans_RM2_Points = 452,
    .Draw_House_Coil = 0,
    .House_Coil_R1 = 270,
    .Radial_Font_Presentation = 1,
    .Position_Pointer_Format = 4,
    .Scale_For_Planets_Size = 72,
    .Equal_House = 1,
    .Point_Asp = 1,
    .Fill_Second_Wheel = 1,
    .Fill_House = 1,
};

// Built on first use as a copy of the constant, so changes through the reference reach each later
// caller while the built-in values stay available for a reset.
TWheelLayout& WheelLayout1() {
  static TWheelLayout layout = kBuiltInWheelLayout1;
  return layout;
}

TWheelLayout& WheelLayout2() {
  static TWheelLayout layout = kBuiltInWheelLayout2;
  return layout;
}

// Indexes outside 0..3 are not rejected; they fall to the default and give the fourth colour.
std::uint32_t TWheelColors::Element(int index) const {
  switch (index) {
    case 0:
      return Color_ZodiacColor1;
    case 1:
      return Color_ZodiacColor2;
    case 2:
      return Color_ZodiacColor3;
    default:
      return Color_ZodiacColor4;
  }
}

TWheelColors& WheelColors() {
  static TWheelColors colors;
  return colors;
}

// The states start with the defaults of their fields, where GlyphRightSide is false; the label
// sides of ResetWheelMarks hold only after ResetProgramWheelStates has run.
TProgramWheelStates& ProgramWheelStates() {
  static TProgramWheelStates states;
  return states;
}

void ResetProgramWheelStates() {
  TProgramWheelStates& states = ProgramWheelStates();
  // Assigned in place, so references handed out before stay valid but find their canvas, radii and
  // glyph tables back at the defaults.
  states = TProgramWheelStates{};
  ResetWheelMarks(states.Natal);
  for (TWheelState& state : states.Unused) ResetWheelMarks(state);
  ResetWheelMarks(states.RadixAndChart);
}

namespace {

// The file's order differs from the fields' in one place: Equal_House comes
// before Draw_House_Coil and House_Coil_R1.
constexpr std::array<TWheelLayoutKey, kWheelLayoutFieldCount> kKeys = {{
    {"Style", &TWheelLayout::Style},
    {"R1", &TWheelLayout::R1},
    {"R2", &TWheelLayout::R2},
    {"R1_2_Width", &TWheelLayout::R1_2_Width},
    {"R3", &TWheelLayout::R3},
    {"R3_Width", &TWheelLayout::R3_Width},
    {"R4", &TWheelLayout::R4},
    {"R4_Width", &TWheelLayout::R4_Width},
    {"R5", &TWheelLayout::R5},
    {"R5_Width", &TWheelLayout::R5_Width},
    {"R_Aspect", &TWheelLayout::R_Aspect},
    {"R_2_USE", &TWheelLayout::R_2_USE},
    {"R_2", &TWheelLayout::R_2},
    {"R_5_USE", &TWheelLayout::R_5_USE},
    {"R_5", &TWheelLayout::R_5},
    {"R_10_USE", &TWheelLayout::R_10_USE},
    {"R_10", &TWheelLayout::R_10},
    {"R_30_MIN", &TWheelLayout::R_30_MIN},
    {"R_30_MAX", &TWheelLayout::R_30_MAX},
    {"R_30_Width", &TWheelLayout::R_30_Width},
    {"RMax", &TWheelLayout::RMax},
    {"R_ZOD", &TWheelLayout::R_ZOD},
    {"ZOD_SIZE", &TWheelLayout::ZOD_SIZE},
    {"Radix_R_PLanets", &TWheelLayout::Radix_R_PLanets},
    {"Radix_RM1_Planets", &TWheelLayout::Radix_RM1_Planets},
    {"Radix_RM2_Planets", &TWheelLayout::Radix_RM2_Planets},
    {"Radix_R_Coord_Cuspids", &TWheelLayout::Radix_R_Coord_Cuspids},
    {"Radix_RM1_Coord_Cuspids", &TWheelLayout::Radix_RM1_Coord_Cuspids},
    {"Radix_RM2_Coord_Cuspids", &TWheelLayout::Radix_RM2_Coord_Cuspids},
    {"Radix_R_Other_Cuspids", &TWheelLayout::Radix_R_Other_Cuspids},
    {"Radix_RM1_Other_Cuspids", &TWheelLayout::Radix_RM1_Other_Cuspids},
    {"Radix_RM2_Other_Cuspids", &TWheelLayout::Radix_RM2_Other_Cuspids},
    {"Radix_R_Points", &TWheelLayout::Radix_R_Points},
    {"Radix_RM1_Points", &TWheelLayout::Radix_RM1_Points},
    {"Radix_RM2_Points", &TWheelLayout::Radix_RM2_Points},
    {"Trans_R_PLanets", &TWheelLayout::Trans_R_PLanets},
    {"Trans_RM1_Planets", &TWheelLayout::Trans_RM1_Planets},
    {"Trans_RM2_Planets", &TWheelLayout::Trans_RM2_Planets},
    {"Trans_R_Coord_Cuspids", &TWheelLayout::Trans_R_Coord_Cuspids},
    {"Trans_RM1_Coord_Cuspids", &TWheelLayout::Trans_RM1_Coord_Cuspids},
    {"Trans_RM2_Coord_Cuspids", &TWheelLayout::Trans_RM2_Coord_Cuspids},
    {"Trans_R_Other_Cuspids", &TWheelLayout::Trans_R_Other_Cuspids},
    {"Trans_RM1_Other_Cuspids", &TWheelLayout::Trans_RM1_Other_Cuspids},
    {"Trans_RM2_Other_Cuspids", &TWheelLayout::Trans_RM2_Other_Cuspids},
    {"Trans_R_Points", &TWheelLayout::Trans_R_Points},
    {"Trans_RM1_Points", &TWheelLayout::Trans_RM1_Points},
    {"Trans_RM2_Points", &TWheelLayout::Trans_RM2_Points},
    {"Radial_Font_Presentation", &TWheelLayout::Radial_Font_Presentation},
    {"Position_Pointer_Format", &TWheelLayout::Position_Pointer_Format},
    {"Scale_For_Planets_Size", &TWheelLayout::Scale_For_Planets_Size},
    {"Equal_House", &TWheelLayout::Equal_House},
    {"Draw_House_Coil", &TWheelLayout::Draw_House_Coil},
    {"House_Coil_R1", &TWheelLayout::House_Coil_R1},
    {"Point_Asp", &TWheelLayout::Point_Asp},
    {"Fill_Second_Wheel", &TWheelLayout::Fill_Second_Wheel},
    {"Fill_House", &TWheelLayout::Fill_House},
}};

// Reader and writer share this name; changing it makes the colours in existing files unreachable,
// and reading then silently keeps the current ones.
constexpr char kColorSection[] = "Options";

// Ties a file key to its member, so that one table drives both reading and writing and the two
// cannot drift apart.
struct TColorKey {
  const char* Name;
  std::uint32_t TWheelColors::*Field;
};
// The size is written out: a new colour needs it raised as well, while a size larger than the list
// would leave entries with a null name and a null member pointer.
constexpr std::array<TColorKey, 11> kColorKeys = {{
    {"Color_SkyColor", &TWheelColors::Color_SkyColor},
    {"Color_Circle", &TWheelColors::Color_Circle},
    {"Color_Deg_Metka", &TWheelColors::Color_Deg_Metka},
    {"Color_Planets_Metka_Chart1", &TWheelColors::Color_Planets_Metka_Chart1},
    {"Color_Planets_Metka_Chart2", &TWheelColors::Color_Planets_Metka_Chart2},
    {"Color_ZodiacColor1", &TWheelColors::Color_ZodiacColor1},
    {"Color_ZodiacColor2", &TWheelColors::Color_ZodiacColor2},
    {"Color_ZodiacColor3", &TWheelColors::Color_ZodiacColor3},
    {"Color_ZodiacColor4", &TWheelColors::Color_ZodiacColor4},
    {"Color_Card_Cusp_Chart1", &TWheelColors::Color_Card_Cusp_Chart1},
    {"Color_Second_Wheel_Filler", &TWheelColors::Color_Second_Wheel_Filler},
}};

// An empty name counts as no file without a search; otherwise a file whose name differs only in
// case is accepted.
bool FileExists(const std::string& file_name) {
  return !file_name.empty() && !platform::FindFileIgnoringCase(file_name).empty();
}

// [0, 360): the foundation's reduction gives 360 for exact negative
// multiples.
double Reduce360(double angle) {
  const double a = FloatMod(360, angle);
  return a >= 360 ? a - 360 : a;
}

enum class ObjectClass { kBody, kCardinalCusp, kOtherCusp, kPoint };

// Objects 18, 21, 24 and 27 are the cusps of houses 1, 4, 7 and 10 and count as cardinal; the
// other numbers from 18 to 29 are the remaining cusps. Points are what is left: 15..17 and
// everything from 30 on.
ObjectClass ClassOf(int object) {
  if (object <= 14) return ObjectClass::kBody;
  if (object >= 18 && object <= 29) {
    return (object - 18) % 3 == 0 ? ObjectClass::kCardinalCusp : ObjectClass::kOtherCusp;
  }
  return ObjectClass::kPoint;
}

// House h's place of x between its cusps a and b, onto the sector from
// (h - 1) x 30. Two equal cusps give the sector's start.
double ProjectIntoHouse(int h, double from, double to, double x) {
  // House 2 with cusps at 40 and 80 fills the sector 30..60, so a longitude of 60, halfway through
  // the house, lands on 45.
  const double start = (h - 1) * 30.0;
  // A house without width leaves nothing to interpolate over, so this case is taken out first.
  if (ArcDifference(from, to) == 0) return Reduce360(start);
  // The reduction matters for house 12, whose sector ends at 330 + 30 = 360 and must come back as
  // 0.
  return Reduce360(InterpolateAngle2(start, start + 30, from, to, x));
}

}  // namespace

// The span views a constant table with static lifetime, so callers may keep it.
std::span<const TWheelLayoutKey, kWheelLayoutFieldCount> WheelLayoutKeys() {
  return kKeys;
}

bool WriteWheelLayout(const TWheelLayout& layout, const std::string& file_name,
                      const std::string& section) {
  TSpecIniFile file(file_name);
  bool ok = true;
  // The write stands before `&& ok` so that it still runs after an earlier key has failed; with
  // the operands swapped, the first failure would skip the remaining keys.
  for (const TWheelLayoutKey& key : kKeys)
    ok = file.WriteInteger(section, key.Name, layout.*key.Field) && ok;
  // The file is updated even when a key failed, and the failure is still reported.
  return file.UpdateFile() && ok;
}

void ReadWheelLayout(TWheelLayout& layout, const std::string& file_name,
                     const std::string& section) {
  if (!FileExists(file_name)) return;
  const TSpecIniFile file(file_name);
  for (const TWheelLayoutKey& key : kKeys) {
    // The field's present value doubles as the default for a missing key, so the caller decides
    // the defaults by what it passes in, for example a built-in design.
    std::int32_t& field = layout.*key.Field;
    // A design written before the house fill existed does not fill houses.
    const std::int32_t fallback = key.Field == &TWheelLayout::Fill_House ? 0 : field;
    field = file.ReadInteger(section, key.Name, fallback);
  }
}

void ReadWheelColors(TWheelColors& colors, const std::string& file_name) {
  if (!FileExists(file_name)) return;
  const TBigIniFile file(file_name);
  for (const TColorKey& key : kColorKeys) {
    std::uint32_t& field = colors.*key.Field;
    // The ini interface works with signed integers; the casts keep the bits in both directions.
    // 0xFF0000 stands in the file as 16711680.
    field = static_cast<std::uint32_t>(
        file.ReadInteger(kColorSection, key.Name, static_cast<std::int32_t>(field)));
  }
}

bool WriteWheelColors(const TWheelColors& colors, const std::string& file_name) {
  TBigIniFile file(file_name);
  // Unlike WriteWheelLayout, this stops at the first key that fails and returns before UpdateFile
  // is called.
  for (const TColorKey& key : kColorKeys)
    if (!file.WriteInteger(kColorSection, key.Name, static_cast<std::int32_t>(colors.*key.Field)))
      return false;
  return file.UpdateFile();
}

// Positions and extents of the glyphs are left alone. A default-constructed state needs this call,
// since its GlyphRightSide starts as false.
void ResetWheelMarks(TWheelState& state) {
  state.GlyphShift.fill(TPoint{});
  state.GlyphRightSide.fill(true);
  state.GlyphLowerHalf.fill(false);
}

void ApplyWheelLayout(TWheelState& state, const TWheelLayout& layout) {
  // Comes before the style check, so the device data is refreshed even for a style whose radii are
  // not taken over.
  InitPlotContext(state);
  if (layout.Style != 0 && layout.Style != 1) return;
  const bool style1 = layout.Style == 1;
  for (int o = 0; o < kChartObjectCount; ++o) {
    // The circles start at -1 because only bodies and points have a position mark; the cusp cases
    // leave rc and tc untouched. With R5 = 0 the second chart's entry becomes 0, not -1.
    std::int32_t rg = 0, r1 = 0, r2 = 0, rc = -1, tg = 0, t1 = 0, t2 = 0, tc = -1;
    switch (ClassOf(o)) {
      case ObjectClass::kBody:
        rg = layout.Radix_R_PLanets, r1 = layout.Radix_RM1_Planets, r2 = layout.Radix_RM2_Planets;
        tg = layout.Trans_R_PLanets, t1 = layout.Trans_RM1_Planets, t2 = layout.Trans_RM2_Planets;
        rc = layout.R1, tc = layout.R5;
        break;
      case ObjectClass::kCardinalCusp:
        rg = layout.Radix_R_Coord_Cuspids;
        // In style 1 the cusp lines start at the mark circle R1 and the design's own inner radius
        // is ignored. In the built-in one-chart design the cardinal cusps thus run from 305 to
        // 900.
        r1 = style1 ? layout.R1 : layout.Radix_RM1_Coord_Cuspids;
        r2 = layout.Radix_RM2_Coord_Cuspids;
        tg = layout.Trans_R_Coord_Cuspids, t1 = layout.Trans_RM1_Coord_Cuspids;
        t2 = layout.Trans_RM2_Coord_Cuspids;
        break;
      case ObjectClass::kOtherCusp:
        rg = layout.Radix_R_Other_Cuspids;
        r1 = style1 ? layout.R1 : layout.Radix_RM1_Other_Cuspids;
        // Style 1 also ends the other cusps at the outer zodiac circle R4: 305 to 855 in the
        // built-in one-chart design, whatever its 780 and 900 say.
        r2 = style1 ? layout.R4 : layout.Radix_RM2_Other_Cuspids;
        tg = layout.Trans_R_Other_Cuspids, t1 = layout.Trans_RM1_Other_Cuspids;
        t2 = layout.Trans_RM2_Other_Cuspids;
        break;
      case ObjectClass::kPoint:
        rg = layout.Radix_R_Points, r1 = layout.Radix_RM1_Points, r2 = layout.Radix_RM2_Points;
        tg = layout.Trans_R_Points, t1 = layout.Trans_RM1_Points, t2 = layout.Trans_RM2_Points;
        rc = layout.R1, tc = layout.R5;
        break;
    }
    const auto i = static_cast<std::size_t>(o);
    state.RadixGlyphR[i] = rg, state.RadixPointerR1[i] = r1, state.RadixPointerR2[i] = r2;
    state.RadixCircleR[i] = rc;
    state.TransGlyphR[i] = tg, state.TransPointerR1[i] = t1, state.TransPointerR2[i] = t2;
    state.TransCircleR[i] = tc;
  }
}

void SetHouseProjection(TWheelState& state, std::span<const double, kChartObjectCount> positions,
                        const TWheelLayout& layout) {
  if (layout.Equal_House == 0) {
    // The first entry alone switches the projection off; the other eleven may keep values from an
    // earlier drawing and must not be read then.
    state.ProjCusps[0] = kMissing;
    return;
  }
  for (int h = 1; h <= 12; ++h) {
    // House h is object 17 + h, so houses 1..12 are objects 18..29, stored at index h - 1.
    const double cusp = positions[static_cast<std::size_t>(17 + h)];
    // Earlier entries may already be overwritten here. If cusp 5 is missing, entries 0..3 hold new
    // values, and resetting entry 0 disables them all.
    if (IsMissing(cusp)) {
      state.ProjCusps[0] = kMissing;
      return;
    }
    state.ProjCusps[static_cast<std::size_t>(h - 1)] = Reduce360(cusp);
  }
}

double LongitudeToWheel(const TWheelState& state, double longitude) {
  const double x = Reduce360(longitude);
  const auto& c = state.ProjCusps;
  // Without a projection the reduced longitude is the wheel angle. A value that is not finite also
  // leaves here, before the arc tests.
  if (IsMissing(c[0]) || !std::isfinite(x)) return x;
  // Houses 1..11 end at the next entry of the table; house 12 ends at the first entry and is
  // therefore tested after the loop.
  for (int h = 1; h <= 11; ++h) {
    const double from = c[static_cast<std::size_t>(h - 1)];
    const double to = c[static_cast<std::size_t>(h)];
    if (IsBetweenArc(from, x, to)) return ProjectIntoHouse(h, from, to, x);
  }
  if (IsBetweenArc(c[11], x, c[0])) return ProjectIntoHouse(12, c[11], c[0], x);
  // Reached when no house claims the longitude; it is then drawn unprojected.
  return x;
}

void PositionsToWheel(const TWheelState& state, std::span<const double, kChartObjectCount> in,
                      std::span<double, kChartObjectCount> out) {
  // Missing values have to be tested here, because the reduction would turn 1e10 into an ordinary
  // angle, 280. Each element is read before its own slot is written, so `in` and `out` may be the
  // same array.
  for (std::size_t i = 0; i < in.size(); ++i)
    out[i] = IsMissing(in[i]) ? in[i] : LongitudeToWheel(state, in[i]);
}

std::int32_t ScaledGlyphHeight(const TWheelState&, std::int32_t base_height, std::int32_t radius) {
  // The product is formed in double, so large heights and radii cannot overflow. A base of 20
  // gives 16 at radius 200, and at radius 40 it gives 3, raised to 4. The upper limit keeps the
  // cast in range.
  const double h = std::trunc(static_cast<double>(base_height) * radius / 250.0);
  return static_cast<std::int32_t>(std::clamp(h, 4.0, 1e9));
}

std::int32_t ScaledPenWidth(const TWheelState&, std::int32_t width, std::int32_t rmax,
                            std::int32_t radius) {
  if (rmax <= 0) return std::min(8, width);
  // Only the upper end is a drawing limit; -1e9 just keeps the cast in range. Small wheels can get
  // width 0: 5 x 200 / 1050 is 0.95, truncated to 0.
  const double w = std::trunc(static_cast<double>(width) * radius / rmax);
  return static_cast<std::int32_t>(std::clamp(w, -1e9, 8.0));
}

double DeviceAspect(const TPlotContext& context) {
  if (context.AspectX <= 0 || context.AspectY <= 0) return 1;
  return static_cast<double>(context.AspectX) / context.AspectY;
}

std::int32_t RoundPixel(double value) {
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  // Has to precede the clamp, which would let a NaN through to a cast with undefined result.
  // Infinities give 0 too, not the nearest limit.
  if (!std::isfinite(value)) return 0;
  // The ties follow the current floating-point rounding mode, by default to even: 2.5 gives 2 and
  // 3.5 gives 4.
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(value), kMin, kMax));
}

// The parameters are 64 bits wide so that two 32-bit radii are added without overflow before the
// clamp: 2147483647 + 1 stays 2147483647.
std::int32_t AddRadii(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::clamp(a + b, kMin, kMax));
}

// Call it after SetHouseProjection: the rotation is a wheel angle, and one taken with old cusps
// would not match the angles of the objects.
void SetWheelRotation(TWheelState& state, std::uint16_t ascendant_flag, double ascendant) {
  const TZodiacOptions& options = ZodiacOptions();
  state.Rotation = ascendant_flag != 0 && options.Relative_Asc && !IsMissing(ascendant)
                       ? LongitudeToWheel(state, ascendant)
                       : LongitudeToWheel(state, 0);
  // With D = -1 this puts the reference at three o'clock instead of nine: an ascendant at wheel
  // angle 100 gives rotation 80, and -100 + 180 - 80 = 0.
  if (!options.Left_Right_Circle) state.Rotation = 180 - state.Rotation;
}

// Reads the device aspect, so ApplyWheelLayout must have filled it for the current canvas.
void FitWheelIntoRect(TWheelState& state, const TRect& rect) {
  const std::int32_t w = (rect.Right - rect.Left) / 2;
  const std::int32_t h = (rect.Bottom - rect.Top) / 2;
  const bool square = state.AspectX <= 0 || state.AspectY <= 0;
  const std::int64_t ax = square ? 1 : state.AspectX;
  const std::int64_t ay = square ? 1 : state.AspectY;
  state.Radius = w;
  // The radius is horizontal; the vertical half-axis is radius x AspectX / AspectY and must fit h.
  // With w = 400, h = 300 and an aspect of 2 / 1, 800 exceeds 300, so the radius becomes 150 and
  // the height is used in full. The 64-bit factors keep the products from overflowing.
  if (w * ax / ay > h) state.Radius = static_cast<std::int32_t>(h * ay / ax);
  state.CentreX = rect.Left + w;
  state.CentreY = rect.Top + h;
}

TWheelCentre WheelCentreOf(const TWheelState& state) {
  return {state.CentreX, state.CentreY, state.Radius};
}

// Aspect and direction are taken once, here; a later change of the state or the zodiac option does
// not reach this object. `rotation` must come from the same Left_Right_Circle setting as the
// direction, or the wheel is turned wrongly.
TWheelGeometry::TWheelGeometry(const TWheelState& state, const TWheelCentre& centre,
                               const TWheelLayout& layout, double rotation)
    : centre_(centre),
      aspect_(DeviceAspect(state)),
      rotation_(rotation),
      direction_(ZodiacOptions().Left_Right_Circle ? 1 : -1),
      valid_(layout.RMax > 0) {
  // For an RMax that is not positive the scale stays 0, which avoids the division and makes every
  // point fall on the centre.
  if (valid_) k_ = static_cast<double>(centre.Radius) / layout.RMax;
}

double TWheelGeometry::ScreenAngle(double wheel_angle) const {
  // With D = 1 and rotation 100, wheel angle 130 gives 210, which is 30 degrees below nine
  // o'clock.
  return direction_ * wheel_angle + 180 - rotation_;
}

namespace {

// Pixels held far past any canvas (2^28), so that the boxes, ends and
// labels built on a point or radius of a damaged design stay inside int.
std::int32_t FarPixel(double value) {
  // A sum of a few such values still fits 32 bits, which the full int range would not allow. A NaN
  // passes the clamp and becomes 0 in RoundPixel.
  constexpr double kFar = 1 << 28;
  return RoundPixel(std::clamp(value, -kFar, kFar));
}

}  // namespace

TPoint TWheelGeometry::Point(double r, double screen_angle) const {
  // The sine is subtracted because pixel rows count downwards, and only the vertical part takes
  // the aspect. With centre 500, 500, scale 0.4 and aspect 1, radius 750 at 90 degrees gives 500,
  // 200.
  return {FarPixel(centre_.X + CosDeg(screen_angle) * r * k_),
          FarPixel(centre_.Y - SinDeg(screen_angle) * r * k_ * aspect_)};
}

std::int32_t TWheelGeometry::RadiusX(double r) const {
  return FarPixel(r * k_);
}

std::int32_t TWheelGeometry::RadiusY(double r) const {
  return FarPixel(r * k_ * aspect_);
}

}  // namespace pendrel
