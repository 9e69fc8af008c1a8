/*
 * Turns chart positions and aspects into list lines, and builds the short and long texts of the
 * elements behind those lines. Each filled line pairs its text with an element it owns, so a
 * window can later ask what a line stands for. Refilling a list destroys the earlier elements, so
 * no pointer to one may be kept across a fill. Special points wrap a copied element and add their
 * event to its long text.
 */
#include "astro_events/techniques/table_elements.h"

#include <cstddef>

#include "astro_events/techniques/technique.h"
#include "foundation/chart/aspect_event.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

std::string Glyph(int object) {
  // A number outside the table gives empty text instead of an out-of-range index; PlainName keeps
  // the same rule.
  if (object < 0 || object >= kChartObjectCount) return "";
  return ObjectGlyphs()[static_cast<std::size_t>(object)];
}

std::string PlainName(int object) {
  if (object < 0 || object >= kChartObjectCount) return "";
  return ObjectNames()[static_cast<std::size_t>(object)];
}

std::string SecondName(const TScanAbstract* technique) {
  return technique ? technique->GetSecondName() : std::string();
}

// The fields of an aspect element up to its motion, the part that the
// lists' elements carry over from one another.
void CopyThroughMotion(const TAspElement& from, TAspElement& to) {
  to.Kind = from.Kind;
  to.Object1 = from.Object1;
  to.Object2 = from.Object2;
  to.Technique = from.Technique;
  to.Aspect = from.Aspect;
  to.CoordKind = from.CoordKind;
  to.Harmonic = from.Harmonic;
  to.Position1 = from.Position1;
  to.Position2 = from.Position2;
  to.Deviation = from.Deviation;
  to.Orb = from.Orb;
  to.Motion = from.Motion;
}

}  // namespace

TTableElement::TTableElement(std::uint8_t kind, std::int16_t coord_kind, std::int16_t harmonic,
                             std::uint8_t sign, std::uint8_t house, double value,
                             std::uint8_t object, const TScanAbstract* technique)
    : Kind(kind),
      CoordKind(coord_kind),
      Harmonic(harmonic),
      Sign(sign),
      House(house),
      Value(value),
      Object(object),
      Technique(technique) {}

// Only Kind and Aspect are set. The element's own Object, CoordKind and Harmonic keep their
// defaults, so the objects of the pair must be read from Aspect.
TTableElement::TTableElement(const TAspElement& aspect)
    : Kind(kTableAspect), Aspect(std::make_unique<TAspElement>(aspect)) {}

void TTableElement::Assign(const TTableElement& other) {
  if (&other == this) return;
  Kind = other.Kind;
  CoordKind = other.CoordKind;
  Harmonic = other.Harmonic;
  Object = other.Object;
  Technique = other.Technique;
  if (other.Aspect) {
    // The aspect is allocated only when none is held yet. Otherwise the present one is overwritten
    // in place and keeps its own houses, signs and line coordinates.
    if (!Aspect) Aspect = std::make_unique<TAspElement>();
    CopyThroughMotion(*other.Aspect, *Aspect);
  }
}

std::string TTableElement::CoordText(int coord_kind, int harmonic) {
  std::string text;
  if (coord_kind != 0) CoordinateCaption(coord_kind, text);
  // Kind 0 with harmonic 5 gives " 5H", leading space included; kind 0 with harmonic 1 gives an
  // empty text.
  if (harmonic != 1) text += " " + std::to_string(harmonic) + "H";
  return text;
}

std::string TTableElement::Text() const {
  const std::string coord = UpperAscii(CoordText(CoordKind, Harmonic));
  switch (Kind) {
    case kTableRadixObject:
      // The glyph part is limited before the coordinate text is joined on, so a long glyph cannot
      // crowd it out. The second chart's limit is one higher for its added "2".
      return CutToShort(LeftShort(Glyph(Object) + " ", 13) + coord);
    case kTableSecondChartObject:
      return CutToShort(LeftShort(Glyph(Object) + "2 ", 14) + coord);
    case kTableTechniqueObject:
      return CutToShort(LeftShort(Glyph(Object) + " ", 13) + UpperAscii(SecondName(Technique)) +
                        " " + coord);
    case kTableAspect: {
      // An element can have the aspect kind without holding an aspect, because Kind is a public
      // field; such an element has no text.
      if (!Aspect) return "";
      std::string text;
      AspectLineText(AspectEventOfElement(*Aspect), 100, text);
      return text;
    }
    default:
      return "";
  }
}

std::string TTableElement::TextLong() const {
  const std::string coord = CoordText(CoordKind, Harmonic);
  switch (Kind) {
    case kTableRadixObject:
      return CutToShort(LeftShort(LeftShort("Nat " + PlainName(Object), 18) + " ", 19) + coord);
    case kTableTechniqueObject:
      return CutToShort(SecondName(Technique) + " " + PlainName(Object) + " " + coord);
    case kTableAspect: {
      if (!Aspect) return "";
      std::string text;
      AspectLineTextLong(AspectEventOfElement(*Aspect), 0, text);
      return text;
    }
    default:
      return "";
  }
}

TTableElementSpecPoint::TTableElementSpecPoint(const TTableElement& element, double moment,
                                               double value, std::int32_t kind, std::int32_t param)
    : Moment(moment), Value(value), Kind(kind), Param(param) {
  // Elements cannot be copied by constructor or assignment operator, so Assign does it. The copy
  // therefore has no sign or house, which the row text does not need.
  Element.Assign(element);
}

std::string TTableElementSpecPoint::EventTableRowText() const {
  const std::string t = Element.TextLong();
  std::string text;
  switch (Kind) {
    // Param is checked before it indexes the sign names; any other value leaves the arrow with
    // nothing after it.
    case kSpecPointSign:
      if (Param >= 1 && Param <= 12)
        text = t + " -> " + SignNames()[static_cast<std::size_t>(Param)];
      else
        text = t + " -> ";
      break;
    case kSpecPointHouse:
      text = t + " -> " + std::to_string(Param) + " house";
      break;
    case kSpecPointStation:
      if (Param == 1)
        text = t + " Retro->Dir";
      else if (Param == 2)
        text = t + " Dir->Retro";
      break;
    case kSpecPointExact:
      text = t + " Orb=0";
      break;
    case kSpecPointOrbTurn:
      text = t + " Orbis change direction";
      break;
    case kSpecPointBegins:
      text = t + " Begins";
      break;
    case kSpecPointEnds:
      text = t + " Ends";
      break;
    default:
      break;
  }
  return CutToShort(text);
}

void FreeStringObjects(TTableStrings& strings) {
  for (TTableLine& line : strings) line.Object.reset();
}

void FillPositionStrings(const TPositionsRec& positions, std::span<const double> motions,
                         const ObjectFlags& mask, std::span<const double, kChartObjectCount> cusps,
                         const TScanAbstract* technique, std::uint8_t kind, int harmonic,
                         int coord_kind, bool show_motion, int style, TTableStrings& strings) {
  FreeStringObjects(strings);
  strings.clear();
  // Checked once for the whole list: with incomplete cusps every element's house stays 0, while
  // its sign is still given.
  const bool cusps_complete = HouseCuspsValid(cusps);
  const bool circular = !KindHasSign(coord_kind);
  const bool converse = technique != nullptr && technique->IsConverse();

  std::array<double, kChartObjectCount> values{};
  for (int i = 0; i < kChartObjectCount; ++i) {
    double v = PositionsValue(positions, coord_kind, i);
    if (!IsMissing(v)) {
      // The harmonic is applied before the reduction: 100 degrees in harmonic 5 is 500, shown as
      // 140. A signed kind is multiplied but not reduced, so 20 in harmonic 2 stays 40. Missing
      // values skip both steps and keep their marker for the test in the second loop.
      v *= harmonic;
      if (circular) v = FloatMod(360, v);
    }
    values[static_cast<std::size_t>(i)] = v;
  }

  for (int i = 0; i < kChartObjectCount; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const double v = values[at];
    if (mask[at] == 0 || IsMissing(v)) continue;

    std::string mark;
    // The size test lets a caller pass a short or empty span; objects beyond its end simply get no
    // mark.
    if (coord_kind == 0 && show_motion && i < kChartBodyCount && at < motions.size() &&
        !IsMissing(motions[at])) {
      const double motion = motions[at];
      // A motion of -0.2 is marked for an ordinary technique, and 0.2 for a converse one, whose
      // normal course is backwards. A motion of exactly 0 is marked for neither.
      if (converse ? motion > 0 : motion < 0) mark = "#";
    }
    std::uint8_t sign = 0;
    std::uint8_t house = 0;
    // A multiplied longitude or another coordinate is no place in the zodiac or among the cusps,
    // so sign and house stay 0 for them.
    if (coord_kind == 0 && harmonic == 1) {
      sign = static_cast<std::uint8_t>(SignNumber(v));
      if (cusps_complete) house = static_cast<std::uint8_t>(HouseOfLongitude(cusps, v));
    }
    auto element = std::make_unique<TTableElement>(kind, static_cast<std::int16_t>(coord_kind),
                                                   static_cast<std::int16_t>(harmonic), sign, house,
                                                   1e10, static_cast<std::uint8_t>(i), technique);

    const std::string head = LeftShort(LeftShort(" " + Glyph(i), 13) + "-", 14);
    std::string line = circular ? head + ZodiacPosToStr(style, v) + " " + mark + " "
                                : head + AngleToStrFixed(style, v) + " ";
    // The line takes over the element, which lives until the line is dropped or its object is
    // freed.
    strings.push_back(TTableLine{CutToShort(line), std::move(element)});
  }
}

void TAsp_List::FillStrings(std::vector<TTableLine>& strings, int style, int grouped) const {
  FreeStringObjects(strings);
  strings.clear();
  if (grouped != 0 && grouped != 1) return;
  for (int i = 0; i < Count(); ++i) {
    const TAspElement& element = Items(i);
    // Each element is compared only with the one before it, so a list that is not sorted by
    // technique repeats headers: handles 7, 7, 9, 7 give three. Sort with BuildAspectList first if
    // each technique should form one group.
    if (grouped == 1 && (i == 0 || element.Technique != Items(i - 1).Technique)) {
      // A handle whose technique has been destroyed resolves to null, and its lines then follow
      // without a header.
      if (const TScan* technique = TechniqueOfHandle(element.Technique))
        strings.push_back(TTableLine{CutToShort(UpperAscii(technique->GetSecondName())), nullptr});
    }
    std::string text;
    AspectLineText(AspectEventOfElement(element), style, text);
    // The element holds a copy of the aspect, so the line stays valid when this list is sorted or
    // cleared later.
    strings.push_back(
        TTableLine{CutToShort(" " + text + " "), std::make_unique<TTableElement>(element)});
  }
}

}  // namespace pendrel
