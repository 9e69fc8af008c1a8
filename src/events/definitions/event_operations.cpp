/*
 * Answers questions about an event definition by its kind: whether it gives a curve or a value
 * scale, how wide its orb is, which objects and aspects it uses, and whether two events are the
 * same. It also switches definitions between yes/no form (CM 1) and orb form (CM 0). Most
 * functions ask Fields<kind>() for the kind part and fall through to a neutral answer when another
 * kind is held. The comparisons instead turn both parts into value lists through the key table of
 * event_keys.h and compare them entry by entry. Two answers also depend on the program flags and
 * one on the global orb settings, so they can change while the definition does not.
 */
#include "events/definitions/event_operations.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "astro_kernel/chart/orb_settings.h"
#include "events/definitions/event_keys.h"
#include "events/records/event_kind.h"
#include "events/records/position_conditions.h"
#include "events/targets/price_change_targets.h"
#include "events/waves/wave_records.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

// Stands for "no value" in orbs, offsets, distances and speed bounds. It is tested with ==, so it
// must be handed on unchanged; any arithmetic on it loses the meaning.
constexpr double kNone = 1e10;

bool InCurveKinds(int t) {
  return std::find(kCurveKinds.begin(), kCurveKinds.end(), t) != kCurveKinds.end();
}

// Both ends belong to the range.
bool InRange(int v, int low, int high) {
  return v >= low && v <= high;
}

ObjectSet Planets() {
  return ObjectSet::Range(0, 9);
}
ObjectSet PlanetsWithoutMoon() {
  return ObjectSet::Range(0, 9).Remove(1);
}

// The kind fields of one record as a list of values, in key order.
using FieldValue =
    std::variant<long long, double, ObjectSet, std::string, std::array<std::int32_t, 70>,
                 TPositionCondition, TPriceChangeTarget, TWaveRecord>;
// The key is a view, not a copy; it stays valid because the key table passes string literals.
struct Field {
  std::string_view key;
  FieldValue value;
};

// A visitor for the key table that gathers values instead of storing them. Defaults and mode bits
// are ignored, since only what the record holds now matters.
class Collector {
 public:
  // Interception has two walking orders; this picks the writing order, IPL1 first. It also keeps
  // the collector out of the reading branch, whose mode depends on IPL4.
  static constexpr bool kWriting = true;
  std::vector<Field> fields;

  // Every integer width is widened to long long, so IntField finds a selector whatever its
  // declared type.
  template <class T>
  void Int(const char* key, const T& f, int, unsigned) {
    fields.push_back({key, static_cast<long long>(f)});
  }
  void Bool(const char* key, bool f, bool, unsigned) {
    fields.push_back({key, static_cast<long long>(f)});
  }
  void Double(const char* key, double f, double, unsigned) { fields.push_back({key, f}); }
  // A definition holds a set here, a single event just one member; the member is stored as a
  // number.
  template <class T>
  void Set(const char* key, const T& f, const ObjectSet&, unsigned) {
    if constexpr (std::is_same_v<T, ObjectSet>)
      fields.push_back({key, f});
    else
      fields.push_back({key, static_cast<long long>(f)});
  }
  void Flags(const char* key, std::uint8_t f, int, unsigned) {
    fields.push_back({key, static_cast<long long>(f)});
  }
  void Text(const char* key, const std::string& f, std::size_t, unsigned) {
    fields.push_back({key, f});
  }
  // As with sets: the 70 numbers of a definition, or the one asteroid number of a single event.
  template <class T>
  void List(const char* key, const T& f, unsigned) {
    if constexpr (std::is_integral_v<T>)
      fields.push_back({key, static_cast<long long>(f)});
    else
      fields.push_back({key, f});
  }
  void Cond(const char* key, const TPositionCondition& f, unsigned) { fields.push_back({key, f}); }
  void Target(const char* key, const TPriceChangeTarget& f, unsigned) {
    fields.push_back({key, f});
  }
  void Wave(const char* key, const TWaveRecord& f, unsigned) { fields.push_back({key, f}); }
};

// A part of no kind gives an empty list.
template <class Part>
std::vector<Field> FieldsOf(const Part& part) {
  Collector c;
  event_keys::VisitPart(part, c);
  return c.fields;
}

// A missing key and a key that holds no integer both read as 0, which the caller cannot tell from
// a stored 0.
long long IntField(const std::vector<Field>& fields, std::string_view key) {
  for (const Field& f : fields)
    if (f.key == key)
      if (const long long* v = std::get_if<long long>(&f.value)) return *v;
  return 0;
}

// The index test must come first: std::get on `b` throws when it holds another alternative than
// `a`.
bool SameValue(const FieldValue& a, const FieldValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* c = std::get_if<TPositionCondition>(&a))
    return SamePositionCondition(*c, std::get<TPositionCondition>(b));
  if (const auto* t = std::get_if<TPriceChangeTarget>(&a))
    return SameTarget(*t, std::get<TPriceChangeTarget>(b));
  if (const auto* w = std::get_if<TWaveRecord>(&a))
    return SameWaveRecord(*w, std::get<TWaveRecord>(b));
  // Numbers compare exactly, without tolerance, so doubles that differ in the last bit are
  // different values.
  return a == b;
}

bool KeyIn(std::string_view key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Whether the field counts when two events of the kind are compared; `a`
// holds the first event's fields, whose selectors (RS3, NEV1) decide.
bool FieldCounts(int kind, std::string_view key, const std::vector<Field>& a, bool hit) {
  // The kinds that leave out a single key here ignore a width: two Aspects events with A6 of 1 and
  // 2 but equal otherwise count as the same event.
  switch (kind) {
    case EventKind::Aspects:
      return key != "A6";
    case EventKind::MiddlePoints:
      return key != "M6";
    case EventKind::FamModel:
      return key != "AN6";
    case EventKind::Orbit:
      return key != "O4";
    case EventKind::PlanetaryPatterns:
      return key != "F6";
    case EventKind::BackFront:
      return key != "LR6";
    case EventKind::Between:
      return key != "BT6";
    case EventKind::PictureAspects:
      return key != "PT10";
    case EventKind::AsteroidAspects:
      return key != "ATA6";
    // RS3 holds an event kind and decides which of the later fields has a meaning. Left-over
    // values in the others must not make two events differ. RS3 itself counts and is walked before
    // them, so by then both events have the same RS3.
    case EventKind::RuleStatus: {
      if (KeyIn(key, {"RS1", "RS1A", "RS2", "RS3"})) return true;
      switch (IntField(a, "RS3")) {
        case EventKind::Zodiac:
          return key == "RS4";
        case EventKind::DirectRetro:
          return key == "RS5";
        case EventKind::Aspects:
          return key == "RS6";
        case EventKind::MiddlePoints:
          return key == "RS7" || key == "RS8";
        case EventKind::Position:
        case EventKind::Speed:
          return key == "RS10";
        default:
          return false;
      }
    }
    // NEV1 is compared first, so reading the mode from the first event alone is enough. With mode
    // 7 only NEV8 is compared besides it; with mode 0 or 18 nothing else is, and differing
    // left-overs in NEV2 do no harm.
    case EventKind::CyclesGravitation: {
      if (key == "NEV1") return true;
      const long long mode = IntField(a, "NEV1");
      if (InRange(static_cast<int>(mode), 1, 3)) return key == "NEV2";
      if (mode == 4) return KeyIn(key, {"NEV3", "NEV4"});
      if (mode == 5) return KeyIn(key, {"NEV2", "NEV5", "NEV6", "NEV7", "NEV8", "NEV4"});
      if (InRange(static_cast<int>(mode), 6, 17) || mode == 20) return key == "NEV8";
      if (mode == 25) return KeyIn(key, {"NEV3", "NEV4", "NEV9"});
      return false;
    }
    // NUMANGL9, and below it PL_HOURS2 and PL_HOURS3, count between single events but not between
    // definitions.
    case EventKind::AngleDifference:
      return hit || key != "NUMANGL9";
    case EventKind::PlanetaryHours:
      return hit || key == "PL_HOURS1";
    default:
      return true;
  }
}

// Entries are paired by position and the keys of the second list are not checked, so both parts
// must hold the same kind; the callers compare T beforehand. The size test keeps the index inside
// the second list.
template <class Part>
bool SameKindFields(int kind, const Part& a, const Part& b, bool hit) {
  const std::vector<Field> fa = FieldsOf(a), fb = FieldsOf(b);
  if (fa.size() != fb.size()) return false;
  for (std::size_t i = 0; i < fa.size(); ++i)
    if (FieldCounts(kind, fa[i].key, fa, hit) && !SameValue(fa[i].value, fb[i].value)) return false;
  return true;
}

}  // namespace

ObjectSet HouseCuspObjects() {
  return ObjectSet::Range(18, 29);
}

// The tests run from general to special and later ones overrule earlier ones, so their order
// matters. For AngleDifference NUMANGL6 alone decides, whatever CM says: 4 gives a curve, 10 does
// not.
bool EventGivesCurve(const TEventDef& def) {
  const int t = def.T;
  bool curve = def.CM == 0 && InCurveKinds(t);
  if (const auto* f = def.Fields<EventKind::AngleDifference>()) {
    const int m = f->NUMANGL6;
    curve = InRange(m, 3, 5) || InRange(m, 17, 23);
  }
  // These kinds give a curve even in yes/no form, when CM is not 0.
  if (t == 13 || t == 34 || t == 41) curve = true;
  if (t == 40) curve = Program().SupOptimizationForWavelets;
  // Comes last so that modes 1 to 20 never give a curve; mode 0 keeps the answer found above.
  if (const auto* f = def.Fields<EventKind::CyclesGravitation>(); f && InRange(f->NEV1, 1, 20))
    curve = false;
  return curve;
}

// Independent of CM and of EventGivesCurve. By NUMANGL6, 18 has both a curve and a scale, 4 only a
// curve, 10 only a scale and 14 neither. AngleDifference and PriceRegression replace the answer of
// the kind list.
bool EventHasValueScale(const TEventDef& def) {
  const int t = def.T;
  bool scale = t == 30 || t == 31 || t == 33 || t == 43 || t == 44 || t == 48 || t == 50;
  if (const auto* f = def.Fields<EventKind::AngleDifference>()) {
    const int m = f->NUMANGL6;
    scale = InRange(m, 0, 2) || InRange(m, 9, 13) || InRange(m, 17, 20) || m == 23;
  }
  if (t == 13 || t == 41) scale = true;
  if (const auto* f = def.Fields<EventKind::PriceRegression>()) scale = f->PRICE3.Kind == 4;
  return scale;
}

bool EventIsSimpleCycle(const TEventDef& def) {
  const auto* f = def.Fields<EventKind::CyclesGravitation>();
  return f && f->NEV1 == 0;
}

// True only in orb form and when each side names exactly one object; A1 with two members fails
// even if A4 has one. Aspect sets are not looked at, so one pair may still have several aspects.
bool EventIsSinglePair(const TEventDef& def) {
  if (def.CM != 0) return false;
  if (const auto* f = def.Fields<EventKind::Aspects>())
    return f->A1.Count() == 1 && f->A4.Count() == 1;
  if (const auto* f = def.Fields<EventKind::MiddlePoints>())
    return f->M1.Count() == 1 && f->M2.Count() == 1 && f->M5.Count() == 1;
  if (const auto* f = def.Fields<EventKind::FamModel>())
    return f->AN2.Count() == 1 && f->AN4.Count() == 1;
  if (def.Fields<EventKind::PictureAspects>()) return true;
  // A 0 in the list is a free slot, so only the other numbers are counted. ATA5 is not tested.
  if (const auto* f = def.Fields<EventKind::AsteroidAspects>())
    return std::count_if(f->ATA2.begin(), f->ATA2.end(), [](std::int32_t n) { return n != 0; }) ==
           1;
  if (def.Fields<EventKind::Wavelet>()) return Program().SupOptimizationForWavelets;
  return false;
}

// Kinds without a width here give kNone, which as 1e10 also works as a limit that ordinary
// distances never reach.
double EventOrbWidth(const TEventDef& def) {
  if (const auto* f = def.Fields<EventKind::Aspects>()) return f->A6;
  if (const auto* f = def.Fields<EventKind::MiddlePoints>()) return f->M6;
  if (const auto* f = def.Fields<EventKind::FamModel>()) return f->AN6;
  if (const auto* f = def.Fields<EventKind::PictureAspects>()) return f->PT10;
  if (const auto* f = def.Fields<EventKind::AsteroidAspects>()) return f->ATA6;
  if (const auto* f = def.Fields<EventKind::Wavelet>()) return f->INTERACT_3;
  return kNone;
}

// The distance counts by its size, the offset with its sign. With a width of 1, distance -0.8 and
// offset 0.3 give 1.1 and exceed it, while offset -0.3 gives 0.5 and does not. A sum equal to the
// width is still inside, and an unknown offset or distance never exceeds.
bool EventOrbExceeded(const TEventDef& def, double offset, double distance) {
  if (offset == kNone || distance == kNone) return false;
  return std::abs(distance) + offset > EventOrbWidth(def);
}

// A Wavelet event chooses its own mode through INTERACT_4 of 0 or 1; any other value, like all
// other kinds, takes the global orb setting.
std::uint8_t EventSeriesMode(const TEventDef& def) {
  if (const auto* f = def.Fields<EventKind::Wavelet>()) {
    if (f->INTERACT_4 == 0) return 1;
    if (f->INTERACT_4 == 1) return 4;
  }
  return static_cast<std::uint8_t>(Orbs().OrbFigureKind);
}

bool PriceEventUsesMode2(const TEventDef& def) {
  if (const auto* f = def.Fields<EventKind::PriceRegression>()) return f->PRICE3.Kind == 2;
  if (const auto* f = def.Fields<EventKind::PriceBarProperties>())
    return f->PRICE3.Kind == 2 || f->PRICE5.Kind == 2 || f->PRICE7.Kind == 2;
  return false;
}

// Returns whether the event can be used in yes/no form. Cases that break get CM 1, those with a
// range or width to close having it closed first; cases that return directly leave the definition
// as it was. Closed values are overwritten, so a caller that needs them back must keep a copy.
bool MakeStateEvent(TEventDef& def) {
  switch (def.T) {
    case EventKind::Zodiac:
      if (auto* f = def.Fields<EventKind::Zodiac>()) f->P6 = 0;
      break;
    case EventKind::DirectRetro:
    case EventKind::Aspects:
    case EventKind::MiddlePoints:
    case EventKind::Calendar:
    case EventKind::PlanetaryHours:
    case EventKind::PriceRegression:
    case EventKind::PriceBarProperties:
    case EventKind::TermsFacesDecanates:
    case EventKind::DoublePosition:
      break;
    // The upper value is drawn onto the lower: 10 to 20 becomes 10 to 10. MakeOrbEvent does not
    // touch this kind and cannot undo it.
    case EventKind::Position:
      if (auto* f = def.Fields<EventKind::Position>()) f->C5 = f->C4;
      break;
    case EventKind::Speed:
      if (auto* f = def.Fields<EventKind::Speed>()) f->V5 = f->V4;
      break;
    case EventKind::SpeedDifference:
      if (auto* f = def.Fields<EventKind::SpeedDifference>()) f->D6 = f->D5;
      break;
    case EventKind::FamModel:
      if (auto* f = def.Fields<EventKind::FamModel>()) f->AN6 = 0;
      break;
    case EventKind::Orbit:
      if (auto* f = def.Fields<EventKind::Orbit>()) f->O4 = 0;
      break;
    case EventKind::PictureAspects:
      if (auto* f = def.Fields<EventKind::PictureAspects>()) f->PT10 = 0;
      break;
    case EventKind::UnderConstruction:
      if (auto* f = def.Fields<EventKind::UnderConstruction>()) f->MM4 = 0;
      break;
    case EventKind::AsteroidAspects:
      if (auto* f = def.Fields<EventKind::AsteroidAspects>()) f->ATA6 = 0;
      break;
    // Here NUMANGL6 already settles the form, so it is only tested and CM stays unchanged.
    case EventKind::AngleDifference: {
      const auto* f = def.Fields<EventKind::AngleDifference>();
      if (!f) return false;
      const int m = f->NUMANGL6;
      return InRange(m, 3, 8) || InRange(m, 14, 16) || m == 21 || m == 22;
    }
    // Accepted as they are, with CM unchanged.
    case EventKind::UnderConstructionEmpty:
    case EventKind::PricePatterns:
    case EventKind::PriceItself:
    case EventKind::Reserved:
    case EventKind::BeforeAfterData:
    case EventKind::Wavelet:
    case EventKind::AspectStrength:
    case EventKind::AstroTechniques:
    case EventKind::Occultations:
    case EventKind::Fundamentals:
    case EventKind::Step:
      return true;
    default:
      // Kinds above 51 have no form to change; the others have no yes/no
      // form.
      return def.T > kLastEventKind;
  }
  def.CM = 1;
  return true;
}

// Sets orb form where the kind has one; other kinds stay untouched and the result is still true.
// An `orb` of kNone keeps the present width: A6 survives MakeStateEvent and comes back into use,
// but AN6 was set to 0 there and stays 0 unless a width is given.
bool MakeOrbEvent(TEventDef& def, double orb) {
  // CM changes only together with a width field, so a kind without one keeps its form.
  auto set_orb = [&](double& field) {
    def.CM = 0;
    if (orb != kNone) field = orb;
  };
  switch (def.T) {
    case EventKind::Zodiac:
    case EventKind::DirectRetro:
    case EventKind::DoublePosition:
      def.CM = 0;
      break;
    default:
      if (auto* f = def.Fields<EventKind::Aspects>()) set_orb(f->A6);
      if (auto* f = def.Fields<EventKind::MiddlePoints>()) set_orb(f->M6);
      if (auto* f = def.Fields<EventKind::FamModel>()) set_orb(f->AN6);
      if (auto* f = def.Fields<EventKind::Orbit>()) set_orb(f->O4);
      if (auto* f = def.Fields<EventKind::PictureAspects>()) set_orb(f->PT10);
      if (auto* f = def.Fields<EventKind::UnderConstruction>()) set_orb(f->MM4);
      if (auto* f = def.Fields<EventKind::AsteroidAspects>()) set_orb(f->ATA6);
      break;
  }
  return true;
}

// The row number is the object number, 0 to 14. A new row also needs the limit raised here and in
// SpeedClass. The fractions are written with doubles because 1 / 40 in integers would be 0.
SpeedBounds SpeedClassBounds(int object) {
  static constexpr SpeedBounds kBounds[] = {
      {59.0 / 60, 1},        {12, 27.0 / 2},        {1.0 / 12, 3.0 / 2},  {1.0 / 12, 2.0 / 3},
      {1.0 / 15, 1.0 / 2},   {1.0 / 30, 7.0 / 60},  {1.0 / 40, 1.0 / 20}, {1.0 / 180, 1.0 / 30},
      {1.0 / 180, 1.0 / 40}, {1.0 / 180, 1.0 / 60}, {1.0 / 60, 1.0 / 20}, {1.0 / 15, 1.0 / 5},
      {1.0 / 15, 1.0 / 5},   {1.0 / 15, 1.0 / 5},   {1.0 / 15, 1.0 / 5},
  };
  if (object < 0 || object > 14) return {kNone, kNone};
  return kBounds[object];
}

// 0 is below the bounds, 1 within, 2 at or above the upper one. Object 1 has bounds 12 and 13.5:
// 11.9 gives 0, 12 gives 1, 13.5 gives 2. A negative speed gives 0. The first argument is not
// used.
std::uint8_t SpeedClass(int, int object, double speed) {
  // Needed before the bounds are read: with both at kNone any ordinary speed would come out as 0
  // instead of 2.
  if (object < 0 || object > 14) return 2;
  const SpeedBounds b = SpeedClassBounds(object);
  if (speed >= b.High) return 2;
  if (speed < b.Low) return 0;
  return 1;
}

// Each object takes three characters and only the third counts, with 'A' as object 0: "xxAxxK"
// gives 0 and 10. Characters before 'A' and an incomplete last group are skipped.
ObjectSet ObjectCodeSet(std::string_view text) {
  ObjectSet set;
  for (std::size_t i = 2; i < text.size(); i += 3) {
    // Through unsigned char, since a plain char may be negative for bytes above 127 and the object
    // would be dropped.
    const int code = static_cast<unsigned char>(text[i]) - 'A';
    if (code >= 0 && code <= 255) set.Add(code);
  }
  return set;
}

// Kinds above the last known one are compared by these leading fields alone; their part is not
// looked at.
bool SameEventDef(const TEventDef& a, const TEventDef& b) {
  if (a.Lag != b.Lag || a.CM != b.CM || a.SourceTag != b.SourceTag || a.T != b.T) return false;
  if (a.T > kLastEventKind) return true;
  return SameKindFields(a.T, a.Part, b.Part, false);
}

// Unlike SameEventDef this does not compare Lag, and it includes the fields that count only
// between single events.
bool SameHit(const TEventHit& a, const TEventHit& b) {
  if (a.CM != b.CM || a.SourceTag != b.SourceTag || a.T != b.T) return false;
  if (a.T > kLastEventKind) return true;
  return SameKindFields(a.T, a.Part, b.Part, true);
}

// Fills `first` with the natal objects and `second` with the current ones; what they held before
// is dropped. `no_cusps` only removes the cusps that `first` starts with: a condition or selector
// of the event can still add them. Kinds without a branch add nothing.
void CollectEventObjects(const TEventDef& def, ObjectSet& first, ObjectSet& second, bool no_cusps) {
  const ObjectSet cusps = HouseCuspObjects();
  second = ObjectSet{};
  first = no_cusps ? ObjectSet{} : cusps;
  // A selector other than 0 or 1 adds the objects to neither side.
  auto side = [&](int k, const ObjectSet& s) {
    if (k == 0) first = first | s;
    if (k == 1) second = second | s;
  };
  auto houses_of = [&](const TPositionCondition& cond) {
    bool natal = false, current = false;
    PositionConditionHouseUse(cond, natal, current);
    if (natal) first = first | cusps;
    if (current) second = second | cusps;
  };
  // Unlike side(), any selector except 0 means the second set.
  auto cusps_by = [&](int selector) { side(selector == 0 ? 0 : 1, cusps); };

  if (const auto* f = def.Fields<EventKind::Zodiac>()) {
    side(f->P0, f->P1);
    if (!f->P2.Empty()) cusps_by(f->P5);
  } else if (const auto* f = def.Fields<EventKind::DirectRetro>()) {
    side(f->V0, f->V1);
  } else if (const auto* f = def.Fields<EventKind::Aspects>()) {
    side(f->A0, f->A1);
    side(f->A3, f->A4);
    houses_of(f->A11);
    houses_of(f->A44);
  } else if (const auto* f = def.Fields<EventKind::MiddlePoints>()) {
    side(f->M0, f->M1 | f->M2);
    side(f->M4, f->M5);
  } else if (const auto* f = def.Fields<EventKind::Position>()) {
    side(f->C0, f->C1);
  } else if (const auto* f = def.Fields<EventKind::Speed>()) {
    side(f->V1, f->V2);
  } else if (const auto* f = def.Fields<EventKind::SpeedDifference>()) {
    side(f->D1, f->D3 | ObjectSet{f->D2});
  } else if (const auto* f = def.Fields<EventKind::PlanetaryPhase>()) {
    // Objects 0 and 1 always take part in a phase: F0 of 4 gives 0, 1 and 4.
    side(f->F1, ObjectSet{0, 1, f->F0});
  } else if (const auto* f = def.Fields<EventKind::FamModel>()) {
    side(f->AN1, f->AN2);
    side(f->AN3, f->AN4);
  } else if (const auto* f = def.Fields<EventKind::Orbit>()) {
    side(f->O1, f->O2);
  } else if (const auto* f = def.Fields<EventKind::PlanetaryPatterns>()) {
    side(f->F1, f->F2);
    side(f->F3, f->F4);
    houses_of(f->F2A);
  } else if (const auto* f = def.Fields<EventKind::BackFront>()) {
    side(f->LR1, f->LR2);
    side(f->LR3, ObjectSet{f->LR4});
  } else if (const auto* f = def.Fields<EventKind::Between>()) {
    side(f->BT1, f->BT2);
    side(f->BT3, ObjectSet{f->BT4, f->BT5});
  } else if (const auto* f = def.Fields<EventKind::TowardsFrom>()) {
    side(f->CT1, f->CT2);
    side(f->CT3, ObjectSet{f->CT4});
  } else if (const auto* f = def.Fields<EventKind::VoidOfCourse>()) {
    // Object 1 is added by hand, because VC1 lists only the others; its default set leaves 1 out.
    side(f->VC0, f->VC1 | ObjectSet{1});
  } else if (const auto* f = def.Fields<EventKind::PictureAspects>()) {
    // PT9 places the two groups: 0 puts PT8 first and these three second, 1 the reverse, 2 both in
    // second, 3 both in first.
    const ObjectSet x{f->PT1, f->PT2, f->PT3};
    switch (f->PT9) {
      case 0:
        first = first | f->PT8;
        second = second | x;
        break;
      case 1:
        first = first | x;
        second = second | f->PT8;
        break;
      case 2:
        second = second | x | f->PT8;
        break;
      case 3:
        first = first | x | f->PT8;
        break;
      default:
        break;
    }
  } else if (const auto* f = def.Fields<EventKind::FirstBefore>()) {
    side(f->FPB1, Planets() | ObjectSet{f->FPB2, f->FPB3});
  } else if (const auto* f = def.Fields<EventKind::Interception>()) {
    side(f->IPL1, ObjectSet{f->IPL2});
    cusps_by(f->IPL3);
  } else if (const auto* f = def.Fields<EventKind::ZodiacReception>()) {
    side(f->ZR1, ObjectSet{f->ZR2, f->ZR3});
  } else if (const auto* f = def.Fields<EventKind::HouseReception>()) {
    side(f->HR1, Planets() | cusps);
  } else if (const auto* f = def.Fields<EventKind::RuleStatus>()) {
    side(f->RS1, Planets());
    side(f->RS1A, cusps);
  } else if (const auto* f = def.Fields<EventKind::UnderConstruction>()) {
    side(f->MM1, ObjectCodeSet(f->MM3));
  } else if (const auto* f = def.Fields<EventKind::Stellium>()) {
    side(f->IS1, f->IS3);
  } else if (const auto* f = def.Fields<EventKind::PlanetsDignity>()) {
    side(f->PD1, f->PD4);
  } else if (const auto* f = def.Fields<EventKind::FirstLastMoonAspect>()) {
    side(f->MA1, f->MA3A | f->MA3 | Planets());
    houses_of(f->MA4);
  } else if (const auto* f = def.Fields<EventKind::AsteroidAspects>()) {
    side(f->ATA4, f->ATA5);
  } else if (const auto* f = def.Fields<EventKind::SignDistance>()) {
    side(f->ZA1, f->ZA2);
    houses_of(f->ZA3);
    side(f->ZA4, f->ZA5);
    houses_of(f->ZA6);
    if (f->ZA7 == 1) side(f->ZA8, cusps);
  } else if (const auto* f = def.Fields<EventKind::CyclesGravitation>()) {
    // Modes 6 to 17 and 20 are the ones for which FieldCounts compares NEV8; a new mode that uses
    // NEV8 belongs in both places.
    const int m = f->NEV1;
    if (InRange(m, 1, 3)) side(f->NEV2, PlanetsWithoutMoon());
    if (m == 5) side(f->NEV2, Planets());
    if (InRange(m, 6, 17) || m == 20) second.Add(f->NEV8);
  } else if (const auto* f = def.Fields<EventKind::AngleDifference>()) {
    side(f->NUMANGL1, ObjectSet{f->NUMANGL2, f->NUMANGL3});
  } else if (const auto* f = def.Fields<EventKind::Wave>()) {
    second = second | WaveRecordObjects(f->UWAVE);
  } else if (const auto* f = def.Fields<EventKind::TermsFacesDecanates>()) {
    side(f->U_R_1, ObjectSet{f->U_R_2, f->U_R_3});
  } else if (def.Fields<EventKind::AstroIndicators>()) {
    second = second | Planets();
  } else if (const auto* f = def.Fields<EventKind::AspectStrength>()) {
    second = second | f->C_1;
  } else if (const auto* f = def.Fields<EventKind::AstroTechniques>()) {
    // Every nonzero selector is turned into 1, since side() would drop a 2.
    side(f->S_1 == 0 ? 0 : 1, f->S_2);
    side(f->S_3 == 0 ? 0 : 1, f->S_4);
  } else if (const auto* f = def.Fields<EventKind::Occultations>()) {
    second = second | f->U_1 | f->U_2;
  } else if (const auto* f = def.Fields<EventKind::Step>()) {
    second = second | f->ST_1;
  } else if (const auto* f = def.Fields<EventKind::Parallax>()) {
    second.Add(f->PAR_1);
  } else if (const auto* f = def.Fields<EventKind::DoublePosition>()) {
    second = second | f->DZ_1 | f->DZ_2;
  }
}

// Kinds without an aspect set give an empty set, and so does RuleStatus unless RS3 is 3.
ObjectSet EventAspectSet(const TEventDef& def) {
  if (const auto* f = def.Fields<EventKind::Aspects>()) return f->A2;
  if (const auto* f = def.Fields<EventKind::MiddlePoints>()) return f->M3;
  if (const auto* f = def.Fields<EventKind::PictureAspects>()) return f->PT7;
  if (const auto* f = def.Fields<EventKind::RuleStatus>(); f && f->RS3 == 3) return f->RS8;
  if (const auto* f = def.Fields<EventKind::FirstLastMoonAspect>()) return f->MA5;
  if (const auto* f = def.Fields<EventKind::AsteroidAspects>()) return f->ATA3;
  if (const auto* f = def.Fields<EventKind::AspectStrength>()) return f->C_3;
  if (const auto* f = def.Fields<EventKind::AstroTechniques>()) return f->S_6;
  return {};
}

// Only an A2 of exactly one aspect is weighted; {1, 3} gives 1 like any other set. With A2 of {1},
// a side made up of just one of 6, 7, 9 or 31 turns 2 into -2: A1 of {6} gives -2, but {6, 7} on
// both sides gives 2.
double AspectEventDefaultWeight(const TEventDef& def) {
  const auto* f = def.Fields<EventKind::Aspects>();
  if (!f) return 1;
  const ObjectSet slow{6, 7, 9, 31};
  auto alone_in_slow = [&](const ObjectSet& side) {
    return side.Count() == 1 && !(side & slow).Empty();
  };
  if (f->A2 == ObjectSet{1}) return (alone_in_slow(f->A1) || alone_in_slow(f->A4) ? -1 : 1) * 2.0;
  if (f->A2 == ObjectSet{3}) return -1;
  if (f->A2 == ObjectSet{5}) return -2;
  return 1;
}

double EventDefaultSign(const TEventDef& def) {
  return AspectEventDefaultWeight(def) < 0 ? -1.0 : 1.0;
}

// Object 1 has to be on the second side; an event that has it only on the first is refused.
// `bar_step` must be in the unit of DayInCenturies, and a step of exactly a fifth of that is
// allowed.
bool MoonAspectStepAllowed(const TEventDef& def, double bar_step) {
  if (def.T != EventKind::Aspects) return false;
  ObjectSet first, second;
  CollectEventObjects(def, first, second, true);
  return second.Contains(1) && bar_step >= DayInCenturies / 5;
}

}  // namespace pendrel
