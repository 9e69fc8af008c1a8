/*
 * Turns a page and row picked from a list of ready-made criteria into field values of an event
 * definition. ApplyStandardCriterion chooses the routine for the page; that routine checks the
 * row, obtains the fields of its event kind through FieldsOf and writes the row's values, taken
 * from the constant tables or, for the aspect page, from branches. The texts of
 * StandardCriteriaRows are tied to those values by position alone, so a row added, removed or
 * moved in one place needs the same change in the other. Nothing is shared between calls except
 * constant data.
 */
#include "event_editors/standard_criteria.h"

#include <array>

#include "events/records/event_kind.h"
#include "platform/text_codec.h"

namespace pendrel {
namespace {

using platform::Cp1251;

// Signs are numbered 1 to 12 in zodiac order, so an element returns every fourth sign and a
// quality every third: fire is 1, 5, 9 and cardinal is 1, 4, 7, 10.
const ObjectSet kFire{1, 5, 9}, kEarth{2, 6, 10}, kAir{3, 7, 11}, kWater{4, 8, 12};
const ObjectSet kCardinal{1, 4, 7, 10}, kFixed{2, 5, 8, 11}, kMutable{3, 6, 9, 12};

constexpr std::uint8_t kInMundo = 8;
constexpr std::uint8_t kGeoLatitude = 4, kDeclination = 5;
constexpr std::uint8_t kDistanceToEarth = 11, kDistanceToSun = 12;
constexpr std::uint8_t kMaximum = 3, kMinimum = 4, kZeroCrossing = 6, kNorthward = 7,
                       kSouthward = 8;
// The highest object number kept for a declination aspect, not a count: Below includes it, so 0 to
// 14 can remain.
constexpr int kDeclinationObjects = 14;
constexpr int kContraParallel = 20;

// The state goes into CM. Read against the row texts, 0 means the planet is in one of the signs
// and 1 that it enters one.
struct TSignRow {
  const ObjectSet* signs;
  std::uint8_t state;
};
// With state 0 the directions name the motion the planet has, with state 1 the motion it turns to.
// So {0, 2, 0} is retrograde, {0, 2, 1} the change from direct to retrograde, and {0, 3, 1} a
// change either way.
struct TMotionRow {
  std::uint8_t speed_marks;
  std::uint8_t directions;
  std::uint8_t state;
};
// Pairs a coordinate with what happens to it: kDistanceToSun with kMinimum is the perihelion,
// kGeoLatitude with kNorthward the crossing of the ecliptic into the north.
struct TExtremeRow {
  std::uint8_t coordinate;
  std::uint8_t event;
};

const std::array<TSignRow, 14> kSignRows = {{{&kFire, 0},
                                             {&kEarth, 0},
                                             {&kAir, 0},
                                             {&kWater, 0},
                                             {&kFire, 1},
                                             {&kEarth, 1},
                                             {&kAir, 1},
                                             {&kWater, 1},
                                             {&kCardinal, 0},
                                             {&kFixed, 0},
                                             {&kMutable, 0},
                                             {&kCardinal, 1},
                                             {&kFixed, 1},
                                             {&kMutable, 1}}};
// Rise, set, culmination, anticulmination and all four, as mundane houses.
const std::array<ObjectSet, 5> kMundaneRows = {ObjectSet{12}, ObjectSet{6}, ObjectSet{9},
                                               ObjectSet{3}, ObjectSet{3, 6, 9, 12}};
// Directions: bit 0 direct, bit 1 retrograde; speed marks: both for a
// maximum of the speed.
constexpr std::array<TMotionRow, 6> kMotionRows = {
    {{0, 1, 0}, {0, 2, 0}, {0, 3, 1}, {0, 2, 1}, {0, 1, 1}, {3, 0, 1}}};
constexpr std::array<TExtremeRow, 14> kExtremeRows = {{{kDistanceToSun, kMinimum},
                                                       {kDistanceToSun, kMaximum},
                                                       {kDistanceToEarth, kMinimum},
                                                       {kDistanceToEarth, kMaximum},
                                                       {kGeoLatitude, kZeroCrossing},
                                                       {kGeoLatitude, kNorthward},
                                                       {kGeoLatitude, kSouthward},
                                                       {kDeclination, kZeroCrossing},
                                                       {kDeclination, kNorthward},
                                                       {kDeclination, kSouthward},
                                                       {kGeoLatitude, kMaximum},
                                                       {kGeoLatitude, kMinimum},
                                                       {kDeclination, kMaximum},
                                                       {kDeclination, kMinimum}}};

template <int K>
EventFields<K>& FieldsOf(TEventDef& def) {
  // SetKind is called only when the definition has no fields of kind K. One that already has them
  // skips it, so whatever the routines below do not write keeps its value.
  if (!def.Fields<K>()) def.SetKind(K);
  return *def.Fields<K>();
}

// Copies the members from 0 to last, last included, into a new set: {3, 14, 18} with last 14 gives
// {3, 14}.
ObjectSet Below(const ObjectSet& set, int last) {
  ObjectSet kept;
  for (int n = 0; n <= last; ++n)
    if (set.Contains(n)) kept.Add(n);
  return kept;
}

bool ApplySigns(TEventDef& def, int row) {
  // There are 14 sign rows and 5 house rows, so the empty twentieth text, row 19, is refused here.
  // The test has to come before FieldsOf, which may already change the kind of the definition.
  if (row < 0 || row >= 19) return false;
  auto& f = FieldsOf<EventKind::Zodiac>(def);
  f.P2.Clear();
  if (row < 14) {
    f.P3 = *kSignRows[static_cast<std::size_t>(row)].signs;
    def.CM = kSignRows[static_cast<std::size_t>(row)].state;
  } else {
    // P3 takes house numbers here instead of sign numbers, and P4 marks them as mundane. Row 17,
    // for example, reads entry 3, which is house 3, the anticulmination.
    f.P3 = kMundaneRows[static_cast<std::size_t>(row - 14)];
    f.P4 = kInMundo;
    f.P6 = 0;
    def.CM = 1;
  }
  return true;
}

bool ApplyMotion(TEventDef& def, int row) {
  if (row < 0 || row >= static_cast<int>(kMotionRows.size())) return false;
  const TMotionRow& r = kMotionRows[static_cast<std::size_t>(row)];
  auto& f = FieldsOf<EventKind::DirectRetro>(def);
  // All values are written, zeros too, so that nothing of an earlier choice remains: picking row 0
  // after row 5 takes V3 from 3 back to 0 and V4 from 0 to 1.
  f.V2 = 0;
  f.V3 = r.speed_marks;
  f.V4 = r.directions;
  def.CM = r.state;
  return true;
}

bool ApplyAspect(TEventDef& def, int row) {
  if (row < 0 || row >= 6) return false;
  // Every row makes an aspect definition of the objects already chosen.
  auto& f = FieldsOf<EventKind::Aspects>(def);
  // The first three rows replace the objects: object 0 in A1, and in A4 object 1 for the two
  // eclipses or Range(2, 9) for planets on the Sun's disc. The lunar eclipse differs from the
  // solar one only in A2, 5 instead of 1.
  if (row < 3) {
    f.A0 = 1;
    f.A1 = ObjectSet{0};
    f.A2 = ObjectSet{row == 1 ? 5 : 1};
    f.A3 = 1;
    f.A4 = row == 2 ? ObjectSet::Range(2, 9) : ObjectSet{1};
    f.A5 = 0;
    f.A6 = row == 2 ? 0.5 : 1.5;
    f.V7 = 3;
    def.CM = 0;
    return true;
  }
  // The declination rows keep the objects the user chose, less those numbered above 14. A set that
  // held only higher numbers becomes empty.
  f.A1 = Below(f.A1, kDeclinationObjects);
  f.A4 = Below(f.A4, kDeclinationObjects);
  // Row 3 takes the parallel (1), row 4 the contraparallel (20) and row 5 both. CM is not written
  // in this branch and keeps its value.
  f.A2 = row == 3   ? ObjectSet{1}
         : row == 4 ? ObjectSet{kContraParallel}
                    : ObjectSet{1, kContraParallel};
  f.V7 = kDeclination;
  f.A9 = 1;
  return true;
}

bool ApplyExtreme(TEventDef& def, int row) {
  if (row < 0 || row >= static_cast<int>(kExtremeRows.size())) return false;
  const TExtremeRow& r = kExtremeRows[static_cast<std::size_t>(row)];
  auto& f = FieldsOf<EventKind::AngleDifference>(def);
  // Row 5, for example, writes coordinate 4 and event 7: the latitude passing zero northward.
  f.NUMANGL4 = r.coordinate;
  f.NUMANGL5 = 0;
  f.NUMANGL6 = r.event;
  f.NUMANGL7 = 0;
  def.CM = 1;
  return true;
}

// Gives each braced list of texts a definite type, so that the nested braces of the page table are
// read as one vector per page.
std::vector<std::string> Rows(std::initializer_list<std::string> rows) {
  return rows;
}

}  // namespace

int StandardCriteriaKind(int page) {
  static constexpr std::array<int, kStandardCriteriaPages> kKinds = {0, 1, 2, 31};
  // Page 3 gives 31 and the pages before it their own number; a page outside 0 to 3 gives -1.
  return page >= 0 && page < kStandardCriteriaPages ? kKinds[static_cast<std::size_t>(page)] : -1;
}

std::string StandardCriteriaPageCaption(int page) {
  static const std::array<std::string, kStandardCriteriaPages> kCaptions = {
      "PLanets in Signs", "Planets Moving", "Eclipses,Declination Aspects ...",
      "Perihelion/Aphelion/Perigee/Apogee"};
  return page >= 0 && page < kStandardCriteriaPages ? kCaptions[static_cast<std::size_t>(page)]
                                                    : std::string();
}

const std::vector<std::string>& StandardCriteriaRows(int page) {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid. The order within each page is the row number that ApplyStandardCriterion expects.
  static const std::array<std::vector<std::string>, kStandardCriteriaPages> kRows = {
      Rows({Cp1251(u8"Планета в огненных знаках"),
            Cp1251(u8"Планета в земных знаках"),
            Cp1251(u8"Планета в воздушных знаках"),
            Cp1251(u8"Планета в водных знаках"),
            Cp1251(u8"Планета входит в огненный знак"),
            Cp1251(u8"Планета входит в земной знак"),
            Cp1251(u8"Планета входит в воздушный знак"),
            Cp1251(u8"Планета входит в водный знак"),
            Cp1251(u8"Планета в кардинальных знаках"),
            Cp1251(u8"Планета в фиксированных знаках"),
            "Planets  are in Mutable Signs",
            Cp1251(u8"Планета входит в кардинальный знак"),
            Cp1251(u8"Планета входит в фиксированный знак"),
            Cp1251(u8"Планета входит в мутабельный знак"),
            "Planets Rise",
            "Planets Set",
            "Planets Culminate",
            "Planets Anti Culminate",
            "Planets Rise,Set,Culminate,Anti Culminate",
            ""}),
      Rows({Cp1251(u8"Планета директна"), Cp1251(u8"Планета ретроградна"),
            Cp1251(u8"Планета изменяет направление движения"),
            Cp1251(u8"Планета изменяет направление движения Dir->Retr"),
            Cp1251(u8"Планета изменяет направление движения Retr->Dir"),
            Cp1251(u8"Скорость планеты максимальна")}),
      Rows({Cp1251(u8"Солнечное затмение"), Cp1251(u8"Лунное затмение"),
            Cp1251(u8"Наложение планет на диск Солнца"), "Parallel (the same Declination)",
            "Contra parallel (opposite Declination)", "Parallel + Contra parallel"}),
      Rows({"Planet is in its Perihelion (closest to Sun)",
            "Planet is in its Aphelion (furthest from Sun)",
            "Planet is in its Perigee (closest to Earth)",
            "Planet is in its Apogee (furthest from Earth)",
            "Planet crosses Ecliptic (planetary Nodes) ",
            "Planet crosses Ecliptic  ingress in North semi sphere  (planetary Nodes)",
            "Planet crosses Ecliptic  ingress in South semi sphere  (planetary Nodes)",
            "Planet crosses Equator", "Planet crosses Equator ingress in North semi sphere",
            "Planet crosses Equator ingress in South semi sphere",
            "Planet reaches MAX geo latitude", "Planet reaches MIN geo latitude",
            "Planet reaches MAX declination", "Planet reaches MIN declination"}),
  };
  // An unknown page needs a lasting empty list to refer to, since a reference to a temporary would
  // dangle.
  static const std::vector<std::string> kNone;
  return page >= 0 && page < kStandardCriteriaPages ? kRows[static_cast<std::size_t>(page)] : kNone;
}

bool ApplyStandardCriterion(TEventDef& def, int page, int row) {
  switch (page) {
    case 0:
      return ApplySigns(def, row);
    case 1:
      return ApplyMotion(def, row);
    case 2:
      return ApplyAspect(def, row);
    case 3:
      return ApplyExtreme(def, row);
    default:
      return false;
  }
}

}  // namespace pendrel
