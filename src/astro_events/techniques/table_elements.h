#pragma once
// What each line of the position and aspect lists of the graphical
// ephemeris and the techniques window stands for: a radix object, an object
// of the second chart, an object of a technique or an aspect element, each
// with its coordinate kind and harmonic; and the special points (ingresses,
// stations, exact aspects) that wrap such an element with their moment.
// The lists own these objects; a window frees them (FreeStringObjects)
// before it refills or closes a list.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "astro_events/techniques/aspect_list.h"
#include "foundation/chart/chart_values.h"
#include "foundation/program/abstract_bases.h"

namespace pendrel {

// The objects a list line can hold.
class TTableObject {
 public:
  virtual ~TTableObject() = default;
};

// One line of a list and the object it stands for (null for a header line).
struct TTableLine {
  std::string Text;
  std::unique_ptr<TTableObject> Object;
};
using TTableStrings = std::vector<TTableLine>;

// Element kinds.
inline constexpr std::uint8_t kTableRadixObject = 0;
inline constexpr std::uint8_t kTableSecondChartObject = 1;
inline constexpr std::uint8_t kTableTechniqueObject = 6;
inline constexpr std::uint8_t kTableAspect = 10;

class TTableElement : public TTableObject {
 public:
  TTableElement() = default;
  // An element with these fields and no aspect.
  TTableElement(std::uint8_t kind, std::int16_t coord_kind, std::int16_t harmonic,
                std::uint8_t sign, std::uint8_t house, double value, std::uint8_t object,
                const TScanAbstract* technique);
  // An aspect element (kind 10) holding its own copy of the aspect.
  explicit TTableElement(const TAspElement& aspect);
  TTableElement(const TTableElement&) = delete;
  TTableElement& operator=(const TTableElement&) = delete;

  // Copies Kind, CoordKind, Harmonic, Object and Technique and, when the
  // other holds an aspect, the aspect's fields up to its Motion (the houses
  // and signs after it are not copied). Sign, House and Value stay.
  void Assign(const TTableElement& other);

  // The coordinate caption (none for geocentric longitude, kind 0), then
  // " " + harmonic + "H" for a harmonic other than 1.
  static std::string CoordText(int coord_kind, int harmonic);
  // The short text in the glyph font and the long text in words; empty for
  // kinds that have no such text (the long text of a second-chart object
  // among them).
  std::string Text() const;
  std::string TextLong() const;

  std::uint8_t Kind = kTableRadixObject;
  std::int16_t CoordKind = 0;
  std::int16_t Harmonic = 1;
  std::uint8_t Sign = 0;   // 1..12, 0 when not given
  std::uint8_t House = 0;  // 1..12, 0 when not given
  double Value = 1e10;
  std::uint8_t Object = 0;  // 0..39
  const TScanAbstract* Technique = nullptr;
  std::unique_ptr<TAspElement> Aspect;  // kind 10 only
};

// Kinds of special points.
inline constexpr std::int32_t kSpecPointSign = 0;     // Param: the sign entered
inline constexpr std::int32_t kSpecPointHouse = 1;    // Param: the house entered
inline constexpr std::int32_t kSpecPointStation = 2;  // Param 1 retro to direct, 2 the reverse
inline constexpr std::int32_t kSpecPointExact = 3;    // the aspect is exact
inline constexpr std::int32_t kSpecPointOrbTurn = 4;  // the orb changes direction
inline constexpr std::int32_t kSpecPointBegins = 5;   // the aspect comes within orb
inline constexpr std::int32_t kSpecPointEnds = 6;     // the aspect leaves its orb

class TTableElementSpecPoint : public TTableObject {
 public:
  // Keeps its own copy of the element (TTableElement::Assign).
  TTableElementSpecPoint(const TTableElement& element, double moment, double value,
                         std::int32_t kind, std::int32_t param);

  double GetTime() const { return Moment; }
  // The element's long text and what happens at the point ("... -> " + sign
  // name, "... -> 3 house", " Retro->Dir", " Orb=0" ...), at most 255
  // characters; empty for kinds and stations that have no text.
  std::string EventTableRowText() const;

  double Moment = 0;  // Julian centuries
  double Value = 0;
  std::int32_t Kind = 0;
  std::int32_t Param = 0;
  TTableElement Element;
};

// Frees the object of every line; the lines stay.
void FreeStringObjects(TTableStrings& strings);

// Rewrites the list with one line per object whose mask word is not 0 and
// whose value of the coordinate kind is present: the value times the
// harmonic (reduced to [0, 360) for the circular kinds), the glyph and the
// zodiac position, or the fixed-width angle for the signed kinds; a
// geocentric longitude shown with motion marks a retrograde planet with
// "#" (a direct one for a converse technique). Each line holds an element
// of `kind` with its sign and house for the plain geocentric longitude.
// `motions` is indexed by object (only objects 0..14 are looked at).
void FillPositionStrings(const TPositionsRec& positions, std::span<const double> motions,
                         const ObjectFlags& mask, std::span<const double, kChartObjectCount> cusps,
                         const TScanAbstract* technique, std::uint8_t kind, int harmonic,
                         int coord_kind, bool show_motion, int style, TTableStrings& strings);

}  // namespace pendrel
