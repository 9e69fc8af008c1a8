/*
 * Draws the objects of one or two rings. The label offsets of a whole ring are worked out first,
 * then its objects are drawn one by one. DrawWheelObjects checks its input, fixes the text sizes,
 * runs TRingDraw for the wanted rings and draws the house numbers last. TRingDraw moves the glyphs
 * by the row layout, or by the zodiac spreading followed by TColumnSpacing, while pointers and
 * dots stay at the true angles. Canvas and wheel state are shared by these steps, so sizes must be
 * set before a ring is drawn.
 */
#include "astrology/wheel/wheel_objects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "astro_kernel/chart/midpoints.h"
#include "astrology/settings/astro_options.h"
#include "astrology/wheel/glyph_rows.h"
#include "astrology/wheel/object_glyphs.h"
#include "astrology/wheel/position_labels.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/label_spreading.h"
#include "foundation/math/missing_value.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

constexpr double kGlyphChord = 0.7941176470588235 * 0.85;  // of B x scale, in pixels
constexpr double kGlyphRowFactor = 0.86;                   // row distance of B x scale
constexpr double kStepShare = 0.8;                         // of the step, for the spreading
constexpr double kMaxStep = 10000000;

// Objects 18 to 29 are the twelve house cusps. HouseCusps and the 17 + h indexing in
// DrawHouseNumbers rest on the same range, so the three must change together.
bool IsCusp(int o) {
  return o >= 18 && o <= 29;
}
bool IsCardinal(int o) {
  return o == 18 || o == 21 || o == 24 || o == 27;
}

ObjectSet HouseCusps() {
  return ObjectSet::Range(18, 29);
}

// The radial presentation writes each position as a column of pieces from
// the glyph toward the centre. The relaxation spaces the glyphs by their
// room on the glyph ring and keeps them in their signs; in a crowded half
// the columns' inner pieces, where neighbours stand closest, still cover
// each other. This pass moves the labels that remain too close apart:
// each crowd is laid out evenly about its own middle, every label given the
// angle its column needs at its inner end (the widest piece across the
// radius), so that the pointer lines lead from the true places to labels
// that can be read.
class TColumnSpacing {
 public:
  // Measures one column of label pieces for the whole ring. On an early return inner_ stays 0, and
  // Room then falls back to the plain glyph room.
  TColumnSpacing(const TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                 const TWheelSizes& sizes, std::int32_t glyph_radius, double glyph_room,
                 double rotation)
      : geometry_(state, centre, layout, rotation), glyph_room_(glyph_room) {
    // The pieces come from one sample value, so width_ and height_ are the same for all labels of
    // the ring.
    const TRadialPieces pieces = RadialLabelPieces(layout.Position_Pointer_Format, 28.99);
    if (!state.Canvas || layout.RMax <= 0 || centre.Radius <= 0 || pieces.Count == 0) return;
    platform::TCanvas& canvas = *state.Canvas;
    // Measuring needs other fonts on the shared canvas. The caller's font is kept here and put
    // back after the loop, and the default font clears attributes that could alter the widths.
    const platform::TFontSpec kept = canvas.font;
    canvas.font = platform::TFontSpec{};
    const double glyph = sizes.Base * layout.Scale_For_Planets_Size / 100.0;
    double depth = 0;
    for (int i = 0; i < pieces.Count; ++i) {
      const std::string& text = pieces.Texts[static_cast<std::size_t>(i)];
      // The sign glyph in its own font, a fifth taller than the numbers.
      const bool sign = i == pieces.SignPiece;
      canvas.font.name = sign ? SignGlyphTable()[static_cast<std::size_t>(pieces.Sign)].font_name
                              : std::string("Arial");
      canvas.font.bold = !sign;
      canvas.font.SetCellHeight(sign ? RoundPixel(sizes.LabelHeight * 1.2) : sizes.LabelHeight);
      const double w = canvas.TextWidth(text);
      width_ = std::max(width_, w);
      height_ = std::max(height_, static_cast<double>(canvas.TextHeight(text)));
      // Half a glyph plus half the piece's width is added per piece. With a glyph of 20 and widths
      // 14, 12 and 14 the depth is 17 + 16 + 17 = 50 pixels.
      depth += (glyph + w) / 2;
    }
    canvas.font = kept;
    const double ring = static_cast<double>(centre.Radius) * glyph_radius / layout.RMax;
    // A deep column on a small wheel could reach the centre, where the angle needed grows without
    // limit. A third of the ring radius is the floor: ring 90 and depth 70 give 30, not 20.
    inner_ = std::max(ring - depth, ring / 3);
  }

  // The angle in degrees that the column at wheel angle w needs.
  double Room(double w) const {
    // Written as a negated comparison so that a NaN radius also takes the fallback.
    if (!(inner_ > 0)) return glyph_room_;
    const double a = geometry_.ScreenAngle(w) * std::numbers::pi / 180;
    const double across = std::fabs(std::sin(a)) * width_ + std::fabs(std::cos(a)) * height_;
    // Pixels across the radius, divided by the inner radius, give radians. With width 14, height
    // 10 and inner radius 190, a column at screen angle 0 needs about 3.0 degrees and one at 90
    // about 4.2.
    return std::max(glyph_room_, across / inner_ * 180 / std::numbers::pi);
  }

  // Takes the offsets of the earlier spreading as its starting point and replaces them for the
  // objects it handles. Cusps, unflagged objects and missing positions keep the offset they came
  // with.
  void Apply(const std::array<double, kChartObjectCount>& angles, const TObjectFlags& flags,
             std::array<double, kChartObjectCount>& offsets) const {
    struct Item {
      std::size_t object;
      double shown, room;
    };
    std::vector<Item> items;
    for (std::size_t o = 0; o < angles.size(); ++o)
      if (flags[o] != 0 && !IsCusp(static_cast<int>(o)) && !IsMissing(angles[o]))
        items.push_back({o, FloatMod(360, angles[o] + offsets[o]), Room(angles[o])});
    if (items.size() < 2) return;
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.shown < b.shown; });
    double total = 0;
    for (const Item& i : items) total += i.room;
    // More room than a full turn cannot be given, so the shares shrink in proportion. For 24
    // labels of 20 degrees the total is 480, and each is cut to 15.
    if (total > 360)
      for (Item& i : items) i.room *= 360 / total;
    // Unrolled from the widest empty arc on, so that no crowd is cut by 0.
    std::size_t start = 0;
    double widest = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Item& prev = items[(i + items.size() - 1) % items.size()];
      // For the first item the predecessor is the last one, so the gap across 0 counts too. Places
      // 10, 20 and 350 have gaps 20, 10 and 330; the order then starts at 350.
      const double gap = FloatMod(360, items[i].shown - prev.shown);
      if (gap > widest) widest = gap, start = i;
    }
    std::rotate(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(start), items.end());
    for (std::size_t i = 1; i < items.size(); ++i)
      while (items[i].shown < items[i - 1].shown) items[i].shown += 360;
    // Crowds, merged until none reaches into the next.
    struct Crowd {
      std::size_t first, last;  // items
      double from;              // angle of the first
    };
    const auto spacing = [&](std::size_t i) { return (items[i - 1].room + items[i].room) / 2; };
    // Sets only the start of a crowd; its other labels follow from spacing. Labels at 100 and 104
    // with 10 degrees of room each give (100 + 94) / 2 = 97, so they land on 97 and 107, still
    // centred on 102.
    const auto lay_out = [&](Crowd& c) {
      double sum = 0, steps = 0;
      for (std::size_t i = c.first; i <= c.last; ++i) {
        sum += items[i].shown - steps;
        if (i < c.last) steps += spacing(i + 1);
      }
      // The middle of the laid-out crowd on the middle of its true places.
      c.from = sum / static_cast<double>(c.last - c.first + 1);
    };
    std::vector<Crowd> crowds;
    // At first each label is a crowd of its own at its shifted place, so a label that touches no
    // other stays where it is.
    for (std::size_t i = 0; i < items.size(); ++i) crowds.push_back({i, i, items[i].shown});
    const auto end_of = [&](const Crowd& c) {
      double end = c.from;
      for (std::size_t i = c.first + 1; i <= c.last; ++i) end += spacing(i);
      return end;
    };
    for (;;) {
      // A merged crowd is centred anew and may now reach back into the one before it, so the scan
      // restarts after each merge. It ends because a merge removes one crowd.
      for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t k = 1; k < crowds.size(); ++k) {
          // Crowds that just touch are left alone; a merge needs a real overlap of their half
          // rooms.
          if (crowds[k].from < end_of(crowds[k - 1]) + spacing(crowds[k].first)) {
            crowds[k - 1].last = crowds[k].last;
            crowds.erase(crowds.begin() + static_cast<std::ptrdiff_t>(k));
            lay_out(crowds[k - 1]);
            merged = true;
            break;
          }
        }
      }
      // A crowd grown across the widest gap meets the first crowd from the
      // other side: the first crowd joins the last one, a turn later.
      if (crowds.size() < 2) break;
      const Crowd& first = crowds.front();
      const Crowd& last = crowds.back();
      const double gap = (items[last.last].room + items[first.first].room) / 2;
      // With the last crowd ending at 372, the first starting at 5 and a gap of 10, 365 is less
      // than 382 and the two are joined.
      if (first.from + 360 >= end_of(last) + gap) break;
      // Taken before the erase below, which shifts the element that first refers to.
      const std::size_t moved = first.last + 1;
      std::rotate(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(moved), items.end());
      // The moved items now stand at the end, and a full turn more keeps the angles rising.
      for (std::size_t i = items.size() - moved; i < items.size(); ++i) items[i].shown += 360;
      crowds.erase(crowds.begin());
      // The crowds hold item indices, and the rotation moved the remaining items down by the
      // number taken from the front.
      for (Crowd& c : crowds) c.first -= moved, c.last -= moved;
      crowds.back().last = items.size() - 1;
      // The joined crowd has a new middle and may overlap its predecessor, hence another round of
      // the outer loop.
      lay_out(crowds.back());
    }
    for (const Crowd& c : crowds) {
      double at = c.from;
      for (std::size_t i = c.first; i <= c.last; ++i) {
        if (i > c.first) at += spacing(i);
        const std::size_t o = items[i].object;
        // The offset is measured from the true angle, because Draw adds it to that angle. The
        // shorter way round is chosen: a remainder of 350 becomes -10.
        double shift = FloatMod(360, at - angles[o]);
        if (shift > 180) shift -= 360;
        offsets[o] = shift;
      }
    }
  }

 private:
  TWheelGeometry geometry_;
  double glyph_room_;
  double width_ = 0, height_ = 0, inner_ = 0;
};

const TGlyphStyle& GlyphStyleOf(const TGlyphMap& map, int o) {
  // The map may send an object to another object's style. An entry outside the table falls back to
  // the object's own style, which keeps the index in range.
  const std::uint16_t entry = map[static_cast<std::size_t>(o)];
  return ObjectGlyphStyles()[entry < kChartObjectCount ? entry : static_cast<std::size_t>(o)];
}

// One ring's drawing.
class TRingDraw {
 public:
  // Holds references to the state, centre, layout and glyph map, so it must not outlive the call
  // that supplied them.
  TRingDraw(TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
            double rotation, const TGlyphMap& glyph_map, bool focus_rect, bool compute_sides,
            const TWheelSizes& sizes, bool two_charts)
      : state_(state),
        centre_(centre),
        layout_(layout),
        rotation_(rotation),
        map_(glyph_map),
        focus_(focus_rect),
        sides_(compute_sides),
        sizes_(sizes),
        two_charts_(two_charts) {}

  // Lays out the whole ring before drawing, since an offset depends on the neighbours. A
  // presentation other than 0 or 1 gets pointer lines and dots but no glyphs.
  void Draw(int ring, std::span<const double, kChartObjectCount> pos, const TBodySpeeds& speed,
            const TObjectFlags& flags) {
    const bool first = ring == 1;
    const TWheelState::RadiusTable& glyph_r = first ? state_.RadixGlyphR : state_.TransGlyphR;
    const double step = GlyphStep(sizes_, centre_, layout_,
                                  first ? layout_.Radix_R_PLanets : layout_.Trans_R_PLanets);
    const double g = sizes_.Base * layout_.Scale_For_Planets_Size * kGlyphRowFactor / 100;
    std::array<double, kChartObjectCount> angles{}, radial{}, angular{};
    PositionsToWheel(state_, pos, angles);
    const int presentation = layout_.Radial_Font_Presentation;
    if (presentation == 0) {
      // The row layout may move a glyph both along the radius and around the ring. In presentation
      // 1 radial stays zero and only the angle changes.
      LayoutGlyphRows(angles, flags, radial, angular, HouseCusps(), g, kStepShare * step);
    } else if (presentation == 1) {
      SpreadZodiacLabels(angles, flags, HouseCusps(), kStepShare * step, angular);
      TColumnSpacing(state_, centre_, layout_, sizes_,
                     first ? layout_.Radix_R_PLanets : layout_.Trans_R_PLanets, kStepShare * step,
                     rotation_)
          .Apply(angles, flags, angular);
    }
    const TWheelColors& colors = WheelColors();
    for (int o = 0; o < kChartObjectCount; ++o) {
      const auto i = static_cast<std::size_t>(o);
      if (flags[i] == 0 || IsMissing(pos[i])) continue;
      // The unshifted angle, used for the lines and the dot; angular is added only for the glyph.
      const double w = LongitudeToWheel(state_, pos[i]);
      if (first) {
        DrawPointerLine(
            state_, centre_, layout_, state_.RadixPointerR1[i], state_.RadixPointerR2[i], rotation_,
            w, IsCardinal(o) ? colors.Color_Card_Cusp_Chart1 : colors.Color_Planets_Metka_Chart1,
            IsCardinal(o) ? 2 : 1);
      } else {
        const std::uint32_t color = colors.Color_Planets_Metka_Chart2;
        // Objects of the second chart also get a line at the first ring's pointer radii; its cusps
        // get just the one at their own radii.
        if (!IsCusp(o))
          DrawPointerLine(state_, centre_, layout_, state_.RadixPointerR1[i],
                          state_.RadixPointerR2[i], rotation_, w, color, 1);
        DrawPointerLine(state_, centre_, layout_, state_.TransPointerR1[i],
                        state_.TransPointerR2[i], rotation_, w, color, IsCardinal(o) ? 2 : 1);
      }
      DrawPositionDot(state_, centre_, layout_,
                      first ? state_.RadixCircleR[i] : state_.TransCircleR[i], rotation_, w);
      if (presentation != 0 && presentation != 1) continue;
      const std::string label = WheelObjectLabel(o, pos, ring, two_charts_, layout_);
      // Speeds exist for objects 0 to 14 only, and the test keeps the index inside that table.
      const std::string retro = o <= 14 ? RetrogradeMark(o, speed[i]) : std::string();
      // The row offset is in pixels and is turned into design units: 30 pixels with RMax 1000 and
      // a wheel radius of 250 are 120. The radius is not 0 here, as DrawWheelObjects returns early
      // in that case.
      const std::int32_t r = AddRadii(
          glyph_r[i], RoundPixel(layout_.RMax * radial[i] / static_cast<double>(centre_.Radius)));
      Glyph(ring, o, r, w + angular[i], label, retro, pos[i]);
    }
  }

 private:
  // Draws one glyph with its label and passes the slot's position and extent by reference, so the
  // results land in the state.
  void Glyph(int ring, int o, std::int32_t r, double angle, const std::string& label,
             const std::string& retro, double true_position) {
    const TGlyphStyle& style = GlyphStyleOf(map_, o);
    const std::int32_t height = ScaledGlyphHeight(
        state_,
        static_cast<std::int32_t>(std::trunc(style.size * layout_.Scale_For_Planets_Size / 100.0)),
        centre_.Radius);
    // Both rings share the slot arrays, so object 5 uses slot 5 on ring 1 and slot 45 on ring 2.
    const std::size_t slot = static_cast<std::size_t>(o + (ring == 2 ? kChartObjectCount : 0));
    const bool cusp = IsCusp(o);
    std::uint8_t font_style = style.style;
    if (ring == 2 && cusp) font_style = static_cast<std::uint8_t>(font_style | kFontUnderline);
    // The sides start from what the slot holds and are written back after the drawing, so sides
    // found by an earlier drawing are there when sides_ is off.
    bool right = state_.GlyphRightSide[slot], lower = state_.GlyphLowerHalf[slot];
    TPoint& position = state_.GlyphPos[slot];
    TGlyphExtent& box = state_.GlyphExtent[slot];
    const TPoint shift = state_.GlyphShift[slot];
    // Cusps take the other routine even in the radial presentation.
    if (layout_.Radial_Font_Presentation == 1 && !cusp) {
      DrawObjectGlyphRadial(state_, style.glyph, centre_.X, centre_.Y, centre_.Radius, layout_, r,
                            rotation_, angle, style.font_name, height, style.color, font_style,
                            position, box, shift, focus_, label, retro, right, lower, sides_,
                            true_position);
    } else {
      // In the radial presentation the first chart's cusps show their label
      // alone when the house coil carries the house glyphs.
      const bool label_only =
          layout_.Radial_Font_Presentation == 1 && ring == 1 && layout_.Draw_House_Coil == 1;
      DrawObjectGlyph(state_, label_only ? kNoGlyphText : std::string_view(style.glyph), centre_.X,
                      centre_.Y, centre_.Radius, layout_, r, rotation_, angle, style.font_name,
                      height, style.color, font_style, position, box, shift, focus_, label, retro,
                      right, lower, sides_);
    }
    state_.GlyphRightSide[slot] = right;
    state_.GlyphLowerHalf[slot] = lower;
  }

  TWheelState& state_;
  const TWheelCentre& centre_;
  const TWheelLayout& layout_;
  double rotation_;
  const TGlyphMap& map_;
  bool focus_, sides_;
  TWheelSizes sizes_;
  bool two_charts_;
};

// Writes the twelve numbers midway between neighbouring cusps of the first chart. It relies on
// state.LabelHeight being set for this drawing.
void DrawHouseNumbers(TWheelState& state, std::span<const double, kChartObjectCount> pos1,
                      const TWheelCentre& centre, const TWheelLayout& layout, double rotation) {
  SetPenStyle(state, 0, state.Canvas->pen.width, platform::clBlack);
  DrawWheelCircle(state, centre, layout, layout.House_Coil_R1);
  // Halfway between the two circles; the sum of two damaged radii may not
  // fit 32 bits, their half does.
  const auto r =
      static_cast<std::int32_t>((std::int64_t{layout.House_Coil_R1} + std::int64_t{layout.R1}) / 2);
  for (int h = 1; h <= 12; ++h) {
    const double cusp = pos1[static_cast<std::size_t>(17 + h)];
    // House 12 ends at the first cusp, so its successor wraps from object 29 to 18.
    const double next = pos1[static_cast<std::size_t>(h == 12 ? 18 : 18 + h)];
    const TGlyphStyle& style = ObjectGlyphStyles()[static_cast<std::size_t>(17 + h)];
    // Position, extent and sides go to locals; the state's slots for the cusps keep what the ring
    // drawing stored.
    TPoint position;
    TGlyphExtent box;
    bool right = true, lower = false;
    DrawObjectGlyph(state, style.glyph, centre.X, centre.Y, centre.Radius, layout, r, rotation,
                    LongitudeToWheel(state, Midpoint(cusp, next)), style.font_name,
                    state.LabelHeight, style.color, style.style, position, box, {}, false, "", "",
                    right, lower, false);
  }
}

}  // namespace

TWheelSizes WheelSizes(const TWheelState& state, const TWheelCentre& centre,
                       const TWheelLayout& layout) {
  TWheelSizes sizes;
  sizes.Base = ScaledGlyphHeight(state, ObjectGlyphStyles()[0].size, centre.Radius);
  // Takes 0.52 of the scaled glyph height, rounded toward zero: base 20 at 100 percent and aspect
  // 1 gives 10.
  sizes.LabelHeight = static_cast<std::int32_t>(
      std::trunc(sizes.Base * layout.Scale_For_Planets_Size * 0.52 * DeviceAspect(state) / 100));
  return sizes;
}

double GlyphStep(const TWheelSizes& sizes, const TWheelCentre& centre, const TWheelLayout& layout,
                 std::int32_t glyph_radius) {
  const double divisor = static_cast<double>(centre.Radius) * glyph_radius;
  if (divisor == 0) return 0;
  // Glyph width in pixels over ring radius in pixels, turned to degrees. Base 20 at 100 percent is
  // 13.5 pixels; on a wheel of radius 300 with RMax 1000 and glyph radius 800 the ring is 240, so
  // the step is about 3.2 degrees.
  const double step = sizes.Base * layout.Scale_For_Planets_Size / 100.0 * kGlyphChord * 180 /
                      std::numbers::pi * layout.RMax / divisor;
  return std::isfinite(step) && std::fabs(step) <= kMaxStep ? step : 0;
}

TPoint WheelToXY(const TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                 double r, double rotation, double w) {
  const TWheelGeometry g(state, centre, layout, rotation);
  return g.Point(r, g.ScreenAngle(w));
}

void DrawPointerLine(TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                     double r_in, double r_out, double rotation, double w, std::uint32_t color,
                     std::int32_t width) {
  if (!state.Canvas) return;
  SetPenStyle(state, 0, width, color);
  // Both ends use the same wheel angle, so the line runs along the radius.
  const TPoint a = WheelToXY(state, centre, layout, r_in, rotation, w);
  const TPoint b = WheelToXY(state, centre, layout, r_out, rotation, w);
  DrawLine(state, a.X, a.Y, b.X, b.Y);
}

void DrawPositionDot(TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                     double r, double rotation, double w) {
  if (!state.Canvas || r <= 5 || centre.Radius <= 150) return;
  const int d = centre.Radius > 300 ? 3 : 2;
  const TPoint p = WheelToXY(state, centre, layout, r, rotation, w);
  platform::TCanvas& canvas = *state.Canvas;
  SetPenStyle(state, 0, 1, platform::clRed);
  canvas.brush = {platform::clYellow, platform::BrushStyle::Solid};
  // The extra 1 makes the box 2d + 1 wide, 7 for d = 3, so that it has a middle pixel.
  canvas.Ellipse(p.X - d, p.Y - d, p.X + d + 1, p.Y + d + 1);
  canvas.brush.style = platform::BrushStyle::Clear;
}

void DrawWheelCircle(TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                     double r) {
  if (!state.Canvas || r == 0 || layout.RMax <= 0) return;
  const TWheelGeometry g(state, centre, layout, 0);
  // A circle looks the same at any rotation, so 0 will do. The horizontal and vertical radii are
  // asked for separately because they may differ.
  DrawCircle(state, centre.X, centre.Y, g.RadiusX(r), g.RadiusY(r));
}

void DrawWheelObjects(TWheelState& state, bool draw_ring1,
                      std::span<const double, kChartObjectCount> pos1, const TBodySpeeds& speed1,
                      const TObjectFlags& flags1, bool ring2,
                      std::span<const double, kChartObjectCount> pos2, const TBodySpeeds& speed2,
                      const TObjectFlags& flags2, const TWheelCentre& centre,
                      const TWheelLayout& layout, double rotation, const TGlyphMap& glyph_map,
                      bool focus_rect, bool compute_sides) {
  // Later steps divide by the radius and use the canvas without asking again.
  if (!state.Canvas || centre.Radius == 0 || layout.RMax <= 0) return;
  // A glyph drawn far off the picture leaves the canvas set to the glyph
  // font before anything is measured.
  {
    const TGlyphStyle& style = GlyphStyleOf(glyph_map, 0);
    TPoint position;
    TGlyphExtent box;
    bool right = true, lower = false;
    DrawObjectGlyph(state, style.glyph, -10000, -10000, centre.Radius, layout, 0, rotation, 0,
                    style.font_name, 10, style.color, style.style, position, box, {}, false, "", "",
                    right, lower, false);
  }
  const TWheelSizes sizes = WheelSizes(state, centre, layout);
  // Stored before the rings, as the house numbers read it from the state.
  state.LabelHeight = sizes.LabelHeight;
  // Clears the positions of both rings, so an object skipped this time does not keep its place
  // from an earlier drawing. Extents and sides are not reset here.
  state.GlyphPos.fill(TPoint{});
  state.Canvas->brush.style = platform::BrushStyle::Clear;
  TRingDraw draw(state, centre, layout, rotation, glyph_map, focus_rect, compute_sides, sizes,
                 ring2);
  // Ring 2 comes second and so lies on top where the two overlap.
  if (draw_ring1) draw.Draw(1, pos1, speed1, flags1);
  if (ring2) draw.Draw(2, pos2, speed2, flags2);
  // The numbers follow the first chart's cusps even when ring 1 itself is switched off.
  if (layout.Draw_House_Coil == 1 && HouseCuspsValid(pos1))
    DrawHouseNumbers(state, pos1, centre, layout, rotation);
}

}  // namespace pendrel
