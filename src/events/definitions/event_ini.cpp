/*
 * Saves an event to one ini section and loads it back. The fields common to every kind are handled
 * by name in WriteEventToIni and ReadEventFromIni; those of the kind go through
 * event_keys::VisitPart, which is given a Writer or a Reader. The two classes offer the same
 * member calls, so one walk over the keys serves both directions and the key names cannot drift
 * apart. Position conditions travel as a text of numbered tokens.
 */
#include "events/definitions/event_ini.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "events/definitions/event_keys.h"
#include "events/records/event_kind.h"
#include "events/targets/price_change_targets.h"
#include "events/waves/wave_records.h"

namespace pendrel {

namespace {

using event_keys::kKeep;
using event_keys::kLenient;
using event_keys::kObject;

constexpr std::int32_t kLastGroupIndex = 49999;
// Bases of the token numbers. Signs, houses and ruled houses take 1..36, so the ranges 100..149,
// 150..199, 200..202 and the single 210 and 215 never overlap; a new token must keep clear of
// them.
constexpr int kHousesTransitToken = 100;
constexpr int kRuledTransitToken = 150;
constexpr int kCondModeToken = 200;
constexpr int kCondCombineToken = 210;
constexpr int kNotRulerToken = 215;

// The star and the comma make the number exact: a search for "*1," does not match inside "*12,".
std::string Token(int n) {
  return "*" + std::to_string(n) + ",";
}

bool HasToken(std::string_view text, int n) {
  return text.find(Token(n)) != std::string_view::npos;
}

// The smallest b of 0..last whose token base + b occurs; 0 when none does.
std::uint8_t SmallestToken(std::string_view text, int base, int last) {
  // Finding the token base + 0 and finding none both give 0, so a text without the token reads as
  // the default.
  for (int b = 0; b <= last; ++b)
    if (HasToken(text, base + b)) return static_cast<std::uint8_t>(b);
  return 0;
}

// Used when writing and when reading, so an index outside 1..49999 becomes 0 in both directions.
std::int32_t ValidGroupIndex(std::int32_t g) {
  return g >= 1 && g <= kLastGroupIndex ? g : 0;
}

// The byte's bits 0..7 as the set of their numbers.
ObjectSet BitSet(std::uint8_t byte) {
  // For example, 5 (binary 101) gives the set of 0 and 2.
  ObjectSet s;
  for (int i = 0; i < 8; ++i)
    if (byte & (1u << i)) s.Add(i);
  return s;
}

// The unnamed parameters are the defaults, widths and modes that Reader needs; they stay in the
// signatures so that VisitPart can call either class the same way. Each value is written even when
// it equals its default.
class Writer {
 public:
  static constexpr bool kWriting = true;
  Writer(TSpecIniFile& ini, const std::string& section) : ini_(ini), section_(section) {}

  template <class T>
  void Int(const char* key, const T& f, int, unsigned) {
    ini_.WriteInteger(section_, key, static_cast<std::int32_t>(f));
  }
  void Bool(const char* key, bool f, bool, unsigned) { ini_.WriteBool(section_, key, f); }
  void Double(const char* key, double f, double, unsigned) { ini_.WriteFloat(section_, key, f); }
  void Set(const char* key, const ObjectSet& f, const ObjectSet&, unsigned) {
    ini_.WriteSet(section_, key, f);
  }
  void Flags(const char* key, std::uint8_t f, int, unsigned) {
    ini_.WriteSet(section_, key, BitSet(f));
  }
  void Text(const char* key, const std::string& f, std::size_t, unsigned) {
    ini_.WriteString(section_, key, f);
  }
  void List(const char* key, const std::array<std::int32_t, 70>& f, unsigned) {
    ini_.WriteIntegerArray(section_, key, f);
  }
  void Cond(const char* key, const TPositionCondition& f, unsigned) {
    ini_.WriteString(section_, key, PositionConditionTokens(f));
  }
  void Target(const char* key, const TPriceChangeTarget& f, unsigned) {
    ini_.WriteString(section_, key, TargetToText(f));
  }
  void Wave(const char* key, const TWaveRecord& f, unsigned) {
    ini_.WriteString(section_, key, WaveRecordToText(f));
  }

 private:
  // Held by reference: the ini file and the section name must outlive the visitor.
  TSpecIniFile& ini_;
  const std::string& section_;
};

// Fills the fields of a part from the section. Once an object number cannot be mapped, rejected_
// is set and the later calls do nothing, so the remaining fields keep what they held. With kKeep,
// a missing key leaves the present value in place of the default.
class Reader {
 public:
  static constexpr bool kWriting = false;
  // Any numbering except 1 and 2 becomes 0, which turns the mapping off.
  Reader(const TSpecIniFile& ini, const std::string& section, int numbering)
      : ini_(ini),
        section_(section),
        numbering_(numbering == 1 || numbering == 2 ? numbering : 0) {}

  bool Rejected() const { return rejected_; }

  template <class T>
  void Int(const char* key, T& f, int default_value, unsigned mode) {
    if (rejected_) return;
    const std::int32_t fallback = (mode & kKeep) ? static_cast<std::int32_t>(f) : default_value;
    // Bytes keep the low 8 bits of what the file holds.
    const T value = static_cast<T>(ini_.ReadInteger(section_, key, fallback));
    if (!(mode & kObject) || numbering_ == 0) {
      f = value;
      return;
    }
    // A result of 255 means that the object has no counterpart. The field receives it either way,
    // but without kLenient the whole event is refused.
    const int mapped = MapObjectIndex(numbering_, static_cast<std::uint8_t>(value));
    f = static_cast<T>(mapped);
    if (mapped == 255 && !(mode & kLenient)) rejected_ = true;
  }
  void Bool(const char* key, bool& f, bool default_value, unsigned mode) {
    if (rejected_) return;
    f = ini_.ReadBool(section_, key, (mode & kKeep) ? f : default_value);
  }
  void Double(const char* key, double& f, double default_value, unsigned mode) {
    if (rejected_) return;
    f = ini_.ReadFloat(section_, key, (mode & kKeep) ? f : default_value);
  }
  void Set(const char* key, ObjectSet& f, const ObjectSet& default_value, unsigned mode) {
    if (rejected_) return;
    // The field may itself be the default passed to ReadSet, so the result is collected in a
    // separate set and assigned afterwards.
    ObjectSet read;
    ini_.ReadSet(section_, key, (mode & kKeep) ? f : default_value, read);
    if ((mode & kObject) && numbering_ != 0)
      MapObjectSet(numbering_, read, f);
    else
      f = read;
  }
  void Flags(const char* key, std::uint8_t& f, int bits, unsigned mode) {
    if (rejected_) return;
    ObjectSet read;
    ini_.ReadSet(section_, key, (mode & kKeep) ? BitSet(f) : ObjectSet{}, read);
    // Numbers from bits upward are ignored: with bits = 3, a stored set of 1 and 5 gives the byte
    // 2.
    std::uint8_t byte = 0;
    for (int i = 0; i < bits; ++i)
      if (read.Contains(i)) byte = static_cast<std::uint8_t>(byte | (1u << i));
    f = byte;
  }
  void Text(const char* key, std::string& f, std::size_t width, unsigned mode) {
    if (rejected_) return;
    f = ini_.ReadString(section_, key, (mode & kKeep) ? f : std::string());
    if (f.size() > width) f.resize(width);
  }
  void List(const char* key, std::array<std::int32_t, 70>& f, unsigned mode) {
    if (rejected_) return;
    // A copy, because f is the destination of the read and, with kKeep, also the source of the
    // defaults.
    const std::array<std::int32_t, 70> defaults =
        (mode & kKeep) ? f : std::array<std::int32_t, 70>{};
    ini_.ReadIntegerArray(section_, key, defaults, f);
  }
  void Cond(const char* key, TPositionCondition& f, unsigned mode) {
    if (rejected_) return;
    // The present condition is turned into tokens to serve as the default, then parsed like stored
    // text, so kept and stored values take the same path.
    f = TokensToPositionCondition(
        ini_.ReadString(section_, key, (mode & kKeep) ? PositionConditionTokens(f) : ""));
  }
  void Target(const char* key, TPriceChangeTarget& f, unsigned mode) {
    if (rejected_) return;
    f = TextToTarget(ini_.ReadString(section_, key, (mode & kKeep) ? TargetToText(f) : ""));
  }
  void Wave(const char* key, TWaveRecord& f, unsigned mode) {
    if (rejected_) return;
    // A missing key falls back to the text of DefaultWave, not to an empty text as for conditions
    // and targets.
    f = TextToWaveRecord(
        ini_.ReadString(section_, key, WaveRecordToText((mode & kKeep) ? f : DefaultWave())));
  }

 private:
  const TSpecIniFile& ini_;
  const std::string& section_;
  int numbering_;
  bool rejected_ = false;
};

// Whether the section has the key at all, whatever its value.
bool HasKey(const TSpecIniFile& ini, const std::string& section, const std::string& key) {
  // Two probes with different defaults tell a missing key from any value: a missing key returns
  // the marker and then the empty string, so both tests fail, while a key that really holds the
  // marker returns it both times and passes the second.
  return ini.ReadString(section, key, "\x01") != "\x01" ||
         ini.ReadString(section, key, "") == "\x01";
}

}  // namespace

// The wave a record gets when its key is missing: period 30, with the third value of each term at
// 1, not 0.
TWaveRecord DefaultWave() {
  TWaveRecord w;
  w.Type = 0;
  w.Period = 30;
  w.Form = 0;
  w.Coordinate = 0;
  w.Multipliers = {-1, 1, 0, 0};
  w.Objects = {1, 0, 0, 0};
  for (TWaveTerm& t : w.Terms) t = {0, 0, 1};
  return w;
}

std::string PositionConditionTokens(const TPositionCondition& cond) {
  std::vector<int> numbers;
  for (int n = 1; n <= 12; ++n) {
    // One number line holds three sets, shifted by 12 each: sign 3 is token 3, house 3 is 15 and
    // ruled house 3 is 27.
    if (cond.Signs.Contains(n)) numbers.push_back(n);
    if (cond.Houses.Contains(n)) numbers.push_back(12 + n);
    if (cond.RuledHouses.Contains(n)) numbers.push_back(24 + n);
  }
  // These three are written even when 0, so the text is never empty; the two below appear just
  // when set.
  numbers.push_back(kHousesTransitToken + cond.HousesTransit);
  numbers.push_back(kRuledTransitToken + cond.RuledTransit);
  numbers.push_back(kCondModeToken + cond.CondMode);
  if (cond.CondCombine) numbers.push_back(kCondCombineToken);
  if (cond.NotRuler == 1) numbers.push_back(kNotRulerToken);
  // The loop mixes the three sets, so sorting gives equal conditions equal text: sign 2 with house
  // 1 and nothing else becomes "*2,*13,*100,*150,*200,".
  std::sort(numbers.begin(), numbers.end());
  std::string text;
  for (int n : numbers) text += Token(n);
  return text;
}

TPositionCondition TokensToPositionCondition(std::string_view text) {
  TPositionCondition cond;
  if (text.empty()) return cond;
  // The limit of 49 keeps the search below the next base: 100 + 49 is 149, and 150 already belongs
  // to RuledTransit.
  cond.HousesTransit = SmallestToken(text, kHousesTransitToken, 49);
  cond.RuledTransit = SmallestToken(text, kRuledTransitToken, 49);
  cond.CondMode = SmallestToken(text, kCondModeToken, 2);
  cond.CondCombine = HasToken(text, kCondCombineToken);
  cond.NotRuler = HasToken(text, kNotRulerToken) ? 1 : 0;
  for (int n = 1; n <= 12; ++n) {
    if (HasToken(text, n)) cond.Signs.Add(n);
    if (HasToken(text, 12 + n)) cond.Houses.Add(n);
    if (HasToken(text, 24 + n)) cond.RuledHouses.Add(n);
  }
  return cond;
}

bool WriteEventToIni(const TEventDef& event, TSpecIniFile& ini, const std::string& section,
                     double weight, const std::string& name, double orb_prop, double orb_shift) {
  // The name goes first because _H is the key by which the reader recognises an event; if it
  // cannot be written, the save ends before any other key.
  if (!ini.WriteString(section, "_H", name)) return false;
  ini.WriteInteger(section, "_Lag", event.Lag);
  ini.WriteInteger(section, "_CM", event.CM);
  ini.WriteInteger(section, "_C", event.C);
  ini.WriteInteger(section, "_T", event.T);
  // Left out at 100, the value the reader assumes without the key. Weight and orbs below follow
  // the same scheme with kNoEventValue.
  if (event.COF != 100) ini.WriteInteger(section, "_COF", event.COF);
  const std::int32_t vvals[] = {event.VVal1, event.VVal2, event.VVal3, event.VVal4,
                                event.VVal5, event.VVal6, event.VVal7};
  for (int i = 0; i < 7; ++i) ini.WriteInteger(section, "VVal" + std::to_string(i + 1), vvals[i]);
  ini.WriteBool(section, "UVL1", event.UVL1);
  ini.WriteInteger(section, "GrInd", ValidGroupIndex(event.GrInd));
  ini.WriteFloat(section, "Probab", event.Probab);
  if (weight != kNoEventValue) ini.WriteFloat(section, "WEIGHT", weight);
  if (orb_prop != kNoEventValue) ini.WriteFloat(section, "Orb_Prop", orb_prop);
  if (orb_shift != kNoEventValue) ini.WriteFloat(section, "Orb_Shift", orb_shift);
  // Kinds above the last known one have no key table, so they are saved with the common fields
  // alone.
  if (event.T <= kLastEventKind) {
    Writer writer(ini, section);
    // A record whose part is not of its kind writes its kind's defaults.
    EventKindPart part = event.Part.index() == static_cast<std::size_t>(event.T) + 1
                             ? event.Part
                             : DefaultEventKindPart(event.T);
    event_keys::VisitPart(part, writer);
  }
  return true;
}

bool ReadEventFromIni(TEventDef& event, double& weight, const TSpecIniFile& ini,
                      const std::string& section, std::string& name, double& orb_prop,
                      double& orb_shift, int numbering) {
  // Whether the key exists decides, so an event really named like the
  // marker of a missing name is still read.
  if (!HasKey(ini, section, "_H")) {
    // The event, weight and orbs are not touched in this case; the name tells the caller that the
    // section holds no event.
    name = std::string(kAbsentEventName);
    return false;
  }
  name = ini.ReadString(section, "_H", "");
  event.Lag = ini.ReadInteger(section, "_Lag", 0);
  event.CM = static_cast<std::uint8_t>(ini.ReadInteger(section, "_CM", 0));
  event.C = ini.ReadInteger(section, "_C", 0);
  // Cut to a byte before it is compared, so a stored 259 is read as kind 3.
  const int kind = static_cast<std::uint8_t>(ini.ReadInteger(section, "_T", 0));
  // A record already of this kind keeps its fields for the keys marked keep;
  // another kind starts from the new record's fields.
  if (event.T != kind || event.Part.index() != static_cast<std::size_t>(kind) + 1 ||
      kind > kLastEventKind)
    event.SetKind(kind);
  event.COF = ini.ReadInteger(section, "_COF", 100);
  // Pointers in the order of the key numbers, so index i matches the key VVal(i + 1), as in the
  // writer.
  std::int32_t* vvals[] = {&event.VVal1, &event.VVal2, &event.VVal3, &event.VVal4,
                           &event.VVal5, &event.VVal6, &event.VVal7};
  for (int i = 0; i < 7; ++i)
    *vvals[i] = ini.ReadInteger(section, "VVal" + std::to_string(i + 1), 0);
  event.UVL1 = ini.ReadBool(section, "UVL1", true);
  event.GrInd = ValidGroupIndex(ini.ReadInteger(section, "GrInd", 0));
  event.Probab = ini.ReadFloat(section, "Probab", 0);
  weight = ini.ReadFloat(section, "WEIGHT", kNoEventValue);
  orb_prop = ini.ReadFloat(section, "Orb_Prop", kNoEventValue);
  orb_shift = ini.ReadFloat(section, "Orb_Shift", kNoEventValue);
  // An unknown kind counts as read, with its common fields filled and no part visited.
  if (kind > kLastEventKind) return true;

  Reader reader(ini, section, numbering);
  event_keys::VisitPart(event.Part, reader);
  // By now the event has been partly overwritten, so after a false here or below the caller must
  // not use it.
  if (reader.Rejected()) return false;
  // A picture aspect with nothing in PT8 has no object to compare with and is refused; mapping the
  // object numbers may also leave that set empty.
  if (const auto* pattern = event.Fields<EventKind::PictureAspects>();
      pattern && pattern->PT8.Empty())
    return false;
  return true;
}

}  // namespace pendrel
