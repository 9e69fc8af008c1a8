#pragma once
// The phenomena bands: over the time range of a price history, the moments
// at which an astronomical state changes (the Moon or a planet entering a
// sign or a 30-degree mundane sector, a planet turning direct or
// retrograde, entering a term, face, decanate, degree, part or duad, or a
// new phase octant, and the starts of the planetary hours). Each sequence
// of states is a band: items in time order, each the moment from which a
// state holds (Value), its glyph text (Text, drawn in the glyph font) and
// its fill colour (BackColor; FontColor and Tag 0).
//
// The computation steps along the range and reads one position of one
// object per step from a position source (TPhenomenaSky), so that a test
// can hand it a sky of its own. The change list and the calendar lines are
// the bands put in time order for the list and the calendar export.
//
// Moments are Julian centuries; angles degrees.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"
#include "foundation/lists/pair_lists.h"

namespace pendrel {

class TQoraDoubleAndIntList;

// The kinds of phenomena, the items of the window's kind list.
enum TPhenomenaKind : int {
  kPhenomenaMoon = 0,          // the Moon's sign
  kPhenomenaSigns = 1,         // the planets' signs
  kPhenomenaMotion = 2,        // direct or retrograde
  kPhenomenaInMundo = 3,       // 30-degree mundane sectors
  kPhenomenaSubdivisions = 4,  // terms, faces, decanates, degrees, parts, duads
  kPhenomenaHours = 5,         // rulers of the planetary hours
  kPhenomenaPhases = 6,        // phase octants
};
inline constexpr int kPhenomenaKindCount = 7;

// The subdivisions of kind 4, in the order of the window's list.
enum TPhenomenaSubdivision : int {
  kEgyptianTermsDivision = 0,
  kPtolemaicTermsDivision = 1,
  kFacesDivision = 2,
  kDecanatesDivision = 3,
  kDegreesDivision = 4,
  kPartsDivision = 5,
  kClassicDuadsDivision = 6,
  kModernDuadsDivision = 7,
  kDuadZodiacDivision = 8,
  kEgyptianDuadTermsDivision = 9,
  kPtolemaicDuadTermsDivision = 10,
};
inline constexpr int kPhenomenaSubdivisionCount = 11;

// The coordinates of kind 4, in the order of the window's list.
enum TPhenomenaCoordinate : int {
  kGeoCoordinate = 0,
  kHelioCoordinate = 1,
  kInMundoCoordinate = 2,
  kRightAscensionCoordinate = 3,
  kSiderealCoordinate = 4,
};
// The coordinate kind of foundation/chart/chart_values.h that each follows.
int PhenomenaCoordinateKind(int coordinate);

// Fill colours (0x00BBGGRR): by sign 1..12 (one per element: fire, earth,
// air, water; entry 0 unused), by phase octant 0..7, by ruling planet
// 0..9, and of direct and retrograde motion. An item whose subdivision has
// no ruler is white.
inline constexpr std::array<std::uint32_t, 13> SignColors = {
    0xFFFFFF, 0xB9B8FF, 0xB9B8B7, 0xFFFFB7, 0xFFB9B7, 0xB9B8FF, 0xB9B8B7,
    0xFFFFB7, 0xFFB9B7, 0xB9B8FF, 0xB9B8B7, 0xFFFFB7, 0xFFB9B7};
inline constexpr std::array<std::uint32_t, 8> PhaseColors = {
    0x0016FF, 0x006BFF, 0x00B5FF, 0x00FCFF, 0x00FF7B, 0x00FF04, 0x80FF80, 0xE4FFE4};
inline constexpr std::array<std::uint32_t, 10> RulerColors = {
    0x00FFFF, 0xFF6A6A, 0xFFAACE, 0xF8DC1F, 0x5045FF,
    0xFF00FF, 0xBDBCBD, 0xFEA3FF, 0xFEFFB7, 0xA0F3FF};
inline constexpr std::uint32_t kDirectMotionColor = 0x91FEFF;
inline constexpr std::uint32_t kRetrogradeMotionColor = 0xB9B8B7;
inline constexpr std::uint32_t kNoRulerColor = 0xFFFFFF;
// The longest item text.
inline constexpr std::size_t kPhenomenaTextMax = 24;

// Where the positions come from.
class TPhenomenaSky {
 public:
  virtual ~TPhenomenaSky() = default;
  // The object's value in a coordinate kind at the moment; 1e10 when it
  // has none.
  virtual double Value(int object, int kind, double moment) = 0;
  // Appends (start, ruler 0..6) of every planetary hour from the day before
  // `first` to `last`, in time order.
  virtual void PlanetaryHours(TQoraDoubleAndIntList& hours, int hours_per_day, double first,
                              double last) = 0;
};

// The chart computation at one place (decimal degrees, north and east
// positive): ObjectValueAtTime and the planetary hours of the kernel.
class TChartSky : public TPhenomenaSky {
 public:
  TChartSky(double latitude, double longitude) : latitude_(latitude), longitude_(longitude) {}
  double Value(int object, int kind, double moment) override;
  void PlanetaryHours(TQoraDoubleAndIntList& hours, int hours_per_day, double first,
                      double last) override;

 private:
  double latitude_;
  double longitude_;
};

// One calculation as the window's controls give it.
struct TPhenomenaRequest {
  int Kind = kPhenomenaMoon;
  // The chosen objects (the window's PlanetSet).
  ObjectSet Planets{0, 2, 3, 4, 5, 6};
  int Subdivision = kFacesDivision;
  int Coordinate = kGeoCoordinate;
  // Kind 1 in sidereal longitude.
  bool Sidereal = false;
  // The number of parts N of 'Parts', 2 .. 2,000,000.
  std::int32_t Parts = 72;
  // Kind 5: every hour in HourParts parts; HoursPerDay hours a day.
  bool SubdivideHours = false;
  std::int32_t HourParts = 7;
  std::int32_t HoursPerDay = 24;
  // The history's bars are intraday; positions are topocentric.
  bool Intraday = false;
  bool Topocentric = false;
  // The time range.
  double First = 0;
  double Last = 0;
};

// The fine step F and the main step S of a request.
double PhenomenaFineStep(const ObjectSet& planets);
double PhenomenaStep(const TPhenomenaRequest& request);
// The objects of `planets` whose bands a kind fills.
ObjectSet PhenomenaBandSet(int kind, const ObjectSet& planets);

// The bands of one calculation: the Moon's and the hours' band, and one
// band per object number 0..39; with the kind and the objects they were
// made for.
struct TPhenomenaBands {
  TQoraDoubleAndStringList MainBand;
  std::array<TQoraDoubleAndStringList, 40> ObjectBands;
  ObjectSet BandSet;
  std::uint8_t BandKind = 0;
  // Empties every band; the kind and the objects stay.
  void Clear();
  // The band the kind fills for the object: MainBand for kinds 0 and 5.
  const TQoraDoubleAndStringList& Band(int object) const;
};

// Told after every step of the searching kinds (0..4, 6) the position of
// the step in the range, 0..100; false stops the calculation.
using TPhenomenaProgress = std::function<bool(std::int32_t percent)>;

// Empties the bands and fills those of the request's kind; BandKind and
// BandSet are the request's. Every boundary an object passes in one step
// gives an item, in the order it meets them, each at its own interpolated
// moment. An object whose coordinate has no value at the start keeps an
// empty band. False when `progress` stopped it: the bands then hold what
// was found so far.
bool ComputePhenomena(const TPhenomenaRequest& request, TPhenomenaSky& sky, TPhenomenaBands& bands,
                      const TPhenomenaProgress& progress = {});

// ---- the change list and the calendar

// A copy of the text and moment of every item of the bands (MainBand for
// kinds 0 and 5, else the object bands, object 0 first), earliest first,
// items at the same moment in that order; the items at `first_moment`
// (the start of the range, where every object band begins) left out.
std::unique_ptr<TQoraDoubleAndStringList> PhenomenaChangeList(const TPhenomenaBands& bands,
                                                              double first_moment);
// The calendar's text of an item: its first 10 characters; a text of two
// characters (an object and a sign glyph) with the character 0xF7 between
// them.
std::string CalendarShortText(const std::string& text);
// One line per change: the moment in 18 places with 15 decimals, the
// character 1 and the short text.
std::vector<std::string> PhenomenaCalendarLines(const TQoraDoubleAndStringList& changes);
// The chosen file name with the extension ".pd_ics" (added or replacing
// another).
std::string CalendarFileName(const std::string& chosen);
// The calendar file as the companion calendar program reads its argument:
// every blank written "%20".
std::string CalendarProgramArgument(const std::string& file);

}  // namespace pendrel
