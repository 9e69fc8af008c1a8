/*
 * Checks that an event record survives being written to an ini section and read back, and that
 * hand-written sections are read by fixed rules. A filler gives the fields of a chosen kind
 * unusual values; the fixture writes them through one file object and reads them through another,
 * and the tests compare whole records or raw key texts. Sections typed out as text cover what a
 * round trip does not reach: missing keys, older object numberings, unreadable numbers. The steps
 * share only the file on disk, so a written event can be read back only after UpdateFile.
 */
#include "events/definitions/event_ini.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/definitions/event_keys.h"
#include "events/waves/wave_records.h"
#include "foundation/files/settings_file.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Gives every kind field a value unlike its default, different from field
// to field.
class Filler {
 public:
  static constexpr bool kWriting = true;
  template <class T>
  void Int(const char*, T& f, int default_value, unsigned) {
    // The counter makes neighbouring fields differ, so two keys swapped between writer and reader
    // show up as unequal records. With a default of 0 the first three fields would get 3, 4 and 5.
    f = static_cast<T>(default_value + 3 + next());
  }
  void Bool(const char*, bool& f, bool default_value, unsigned) { f = !default_value; }
  void Double(const char*, double& f, double default_value, unsigned) {
    f = default_value + 0.25 + next();
  }
  void Set(const char*, ObjectSet& f, const ObjectSet&, unsigned) { f = ObjectSet{1, 4 + next()}; }
  void Flags(const char*, std::uint8_t& f, int bits, unsigned) {
    // Sets all of the field's bits but the lowest: 3 bits give 8 - 2 = 6, or 0b110. A reader that
    // shifted the bit numbers by one would not reproduce it.
    f = static_cast<std::uint8_t>((1 << bits) - 2);
  }
  void Text(const char*, std::string& f, std::size_t, unsigned) {
    f = "T" + std::to_string(next());
  }
  void List(const char*, std::array<std::int32_t, 70>& f, unsigned) {
    // Only the two ends of the list are filled, so a loop that stops one short or starts one late
    // loses a value.
    f[0] = 1001;
    f[69] = -7;
  }
  void Cond(const char*, TPositionCondition& f, unsigned) {
    f.Signs = ObjectSet{5, 11};
    f.Houses = ObjectSet{3};
    f.RuledHouses = ObjectSet{12};
    f.HousesTransit = 1;
    f.CondMode = 2;
    f.CondCombine = true;
    f.NotRuler = 1;
  }
  void Target(const char*, TPriceChangeTarget& f, unsigned) {
    f.Kind = 2;
    f.Value = 2.5;
    f.Level = -3;
    f.Count = 5;
  }
  void Wave(const char*, TWaveRecord& f, unsigned) {
    f.Type = 1;
    f.Period = 45.5;
    f.Form = 2;
    f.Coordinate = 3;
    f.Multipliers = {1, -1, 0, 0};
    f.Objects = {2, 5, 0, 0};
    // The terms are first brought to one known state, then the first gets fractions that are exact
    // in binary, so equality after the trip through text is a fair demand.
    for (TWaveTerm& t : f.Terms) t = {0, 0, 1};
    f.Terms[0] = {0.5f, -1.25f, 3};
  }

 private:
  // Wraps after 20 values, which keeps the results small enough for byte fields; the largest set
  // member Set can produce is 4 + 19 = 23.
  int next() { return n_++ % 20; }
  int n_ = 0;
};

// Builds a record whose header and kind fields differ from a new record's. SetKind has to come
// before VisitPart, because the kind decides which fields Part holds for the filler to visit.
// SourceTag and SeriesTag are left alone, as the file does not carry them.
TEventDef FilledEvent(int kind) {
  TEventDef e;
  e.SetKind(kind);
  e.Lag = -3;
  e.CM = 1;
  e.C = 0x00FF8040;
  e.GrInd = 42;
  e.Probab = 0.75;
  e.COF = 55;
  e.UVL1 = false;
  e.VVal1 = 1;
  e.VVal4 = -4;
  e.VVal7 = 7;
  Filler filler;
  event_keys::VisitPart(e.Part, filler);
  return e;
}

class EventIni : public test::ProgramDirTest {
 protected:
  std::string File() const { return dir_.file("events.ini"); }

  // Writes the event, saves the file and reads it back from a new object
  // into a record of kind 0.
  bool RoundTrip(const TEventDef& in, TEventDef& out, double weight = 1e10, double prop = 1e10,
                 double shift = 1e10, int numbering = 0) {
    {
      // The inner scope ends the writing object before the file is opened again, so what is read
      // can come only from disk and not from memory.
      TSpecIniFile ini(File());
      EXPECT_TRUE(WriteEventToIni(in, ini, "Event1", weight, "Name 1", prop, shift));
      EXPECT_TRUE(ini.UpdateFile());
    }
    const TSpecIniFile ini(File());
    std::string name;
    double w = 0, p = 0, s = 0;
    const bool ok = ReadEventFromIni(out, w, ini, "Event1", name, p, s, numbering);
    EXPECT_EQ(name, "Name 1");
    EXPECT_EQ(w, weight);
    EXPECT_EQ(p, prop);
    EXPECT_EQ(s, shift);
    return ok;
  }

  // Opens the file anew on each call and therefore sees saved text only. The "<missing>" default
  // tells an absent key from one with an empty value.
  std::string Value(const std::string& key) const {
    return TSpecIniFile(File()).ReadString("Event1", key, "<missing>");
  }

  // ASSERT_TRUE needs a function returning void, and a failure here leaves only this helper, not
  // the test that called it.
  void WriteFile(const std::string& text) { ASSERT_TRUE(test::WriteFileBytes(File(), text)); }

  bool Read(TEventDef& event, int numbering, const std::string& section = "E") {
    const TSpecIniFile ini(File());
    std::string name;
    double w = 0;
    // One variable serves as weight, prop and shift, so this helper suits only tests that do not
    // look at those three.
    return ReadEventFromIni(event, w, ini, section, name, w, w, numbering);
  }
};

TEST_F(EventIni, EveryKindReadsBackEqual) {
  for (int kind = 0; kind <= kLastEventKind; ++kind) {
    SCOPED_TRACE(kind);
    TEventDef in = FilledEvent(kind);
    // The two records get different tags on purpose. Had the file carried them, out would hold 9
    // and 8 after the read; it must still hold 1 and 2. They are then copied over so that the rest
    // can be compared in one go.
    in.SourceTag = 9;
    in.SeriesTag = 8;
    TEventDef out;
    out.SourceTag = 1;
    out.SeriesTag = 2;
    ASSERT_TRUE(RoundTrip(in, out, 2.5, 0.5, -1.5));
    // The tags are not stored: the record keeps its own.
    EXPECT_EQ(out.SourceTag, 1);
    EXPECT_EQ(out.SeriesTag, 2);
    out.SourceTag = in.SourceTag;
    out.SeriesTag = in.SeriesTag;
    EXPECT_EQ(out, in);
  }
}

TEST_F(EventIni, DefaultCompanionsWriteNoKeys) {
  TEventDef in;
  in.SetKind(1);
  in.COF = 100;
  // The target starts with COF 55, so reading 100 proves that a missing _COF assigns the default
  // and does not keep the old value.
  TEventDef out = FilledEvent(1);
  ASSERT_TRUE(RoundTrip(in, out));
  for (const char* key : {"_COF", "WEIGHT", "Orb_Prop", "Orb_Shift"})
    EXPECT_EQ(Value(key), "<missing>") << key;
  EXPECT_EQ(out.COF, 100);
}

TEST_F(EventIni, KeysOfTheHeaderAndKindInWrittenOrder) {
  TEventDef in;
  in.SetKind(18);
  {
    TSpecIniFile ini(File());
    WriteEventToIni(in, ini, "Event1", 1e10, "n", 1e10, 1e10);
    std::vector<std::string> keys;
    ini.ReadSection("Event1", keys);
    // Header keys come first and the kind's own keys last, here IPL1 to IPL5 of kind 18. _COF,
    // WEIGHT and the two Orb keys are absent because their values are the defaults.
    const std::vector<std::string> expected = {
        "_H",    "_Lag",  "_CM",  "_C",    "_T",     "VVal1", "VVal2", "VVal3", "VVal4", "VVal5",
        "VVal6", "VVal7", "UVL1", "GrInd", "Probab", "IPL1",  "IPL2",  "IPL3",  "IPL4",  "IPL5"};
    EXPECT_EQ(keys, expected);
  }
}

TEST_F(EventIni, GroupIndexOutsideItsRangeIsZero) {
  // Valid indexes run from 0 to 49999, and anything outside becomes 0 rather than the nearest
  // bound. Only the first element names its type; the other braces take it from there.
  for (auto [group, expected] : {std::pair{50000, 0}, {-1, 0}, {49999, 49999}, {1, 1}}) {
    TEventDef in;
    in.GrInd = group;
    TEventDef out;
    ASSERT_TRUE(RoundTrip(in, out));
    EXPECT_EQ(Value("GrInd"), std::to_string(expected));
    EXPECT_EQ(out.GrInd, expected);
  }
  // The writer cannot produce 60000, so the reader's own range check needs a typed file. The 5
  // held before shows that 0 is assigned and not merely left.
  WriteFile("[E]\r\n_H=x\r\nGrInd=60000\r\n");
  TEventDef out;
  out.GrInd = 5;
  ASSERT_TRUE(Read(out, 0));
  EXPECT_EQ(out.GrInd, 0);
}

TEST_F(EventIni, FlagBytesAreSetsOfBitNumbers) {
  TEventDef in;
  in.SetKind(1);
  // Bits 0 and 2 are set, which gives the text "0,2,". A byte with no bits set is written as "*",
  // not as an empty value.
  in.Fields<1>()->V2 = 0b101;
  TEventDef out;
  ASSERT_TRUE(RoundTrip(in, out));
  EXPECT_EQ(Value("V2"), "0,2,");
  EXPECT_EQ(Value("V3"), "*");
  EXPECT_EQ(out.Fields<1>()->V2, 0b101);

  // Only the field's own bits are read.
  WriteFile("[E]\r\n_H=x\r\n_T=1\r\nV2=*\r\nV3=0,1,2,5,\r\n");
  ASSERT_TRUE(Read(out, 0));
  EXPECT_EQ(out.Fields<1>()->V2, 0);
  // V3 has two bits, so of 0,1,2,5 only 0 and 1 survive, giving 0b11.
  EXPECT_EQ(out.Fields<1>()->V3, 0b11);
}

TEST_F(EventIni, PositionConditionTokens) {
  TPositionCondition cond;
  cond.Signs = ObjectSet{5};
  cond.Houses = ObjectSet{3};
  // A sign is written as its own number and a house as 12 plus its number, so house 3 becomes 15.
  // The tokens 100, 150 and 200 carry mode fields at their zero setting and are written even for
  // an empty condition.
  EXPECT_EQ(PositionConditionTokens(cond), "*5,*15,*100,*150,*200,");
  EXPECT_EQ(PositionConditionTokens(TPositionCondition{}), "*100,*150,*200,");

  TEventDef in;
  in.SetKind(2);
  in.Fields<2>()->A11 = cond;
  TEventDef out;
  ASSERT_TRUE(RoundTrip(in, out));
  EXPECT_EQ(Value("A11"), "*5,*15,*100,*150,*200,");
  EXPECT_EQ(out.Fields<2>()->A11, cond);

  // Whole tokens only: sign 11 is not sign 1, house token 13 is not sign 1.
  const TPositionCondition read = TokensToPositionCondition("*11,*13,*101,*152,*201,*210,*215,");
  EXPECT_EQ(read.Signs, ObjectSet{11});
  EXPECT_EQ(read.Houses, ObjectSet{1});
  EXPECT_EQ(read.HousesTransit, 1);
  EXPECT_EQ(read.RuledTransit, 2);
  EXPECT_EQ(read.CondMode, 1);
  EXPECT_TRUE(read.CondCombine);
  EXPECT_EQ(read.NotRuler, 1);
  EXPECT_EQ(TokensToPositionCondition(""), TPositionCondition{});
  // A number counts only with its leading asterisk; without it the text reads as an empty
  // condition.
  EXPECT_EQ(TokensToPositionCondition("5,15,"), TPositionCondition{});
}

TEST_F(EventIni, OlderObjectNumberings) {
  TEventDef e;
  // Numbering 1: 20 has no counterpart, 40 becomes 20.
  WriteFile("[E]\r\n_H=x\r\n_T=0\r\nP1=0,20,40,\r\n");
  ASSERT_TRUE(Read(e, 1));
  EXPECT_EQ(e.Fields<0>()->P1, (ObjectSet{0, 20}));
  // Another numbering leaves the numbers.
  ASSERT_TRUE(Read(e, 7));
  EXPECT_EQ(e.Fields<0>()->P1, (ObjectSet{0, 20, 40}));

  // A single object without counterpart rejects the event, keeping what
  // was read before it.
  WriteFile("[E]\r\n_H=x\r\n_T=6\r\nD1=1\r\nD2=20\r\nD3=3,\r\n");
  EXPECT_FALSE(Read(e, 1));
  EXPECT_EQ(e.Fields<6>()->D1, 1);
  EXPECT_TRUE(e.Fields<6>()->D3.Empty());
  EXPECT_TRUE(Read(e, 0));
  // The current numbering has no number without a counterpart.
  WriteFile("[E]\r\n_H=x\r\n_T=6\r\nD2=255\r\n");
  ASSERT_TRUE(Read(e, 0));
  EXPECT_EQ(e.Fields<6>()->D2, 255);
  WriteFile("[E]\r\n_H=x\r\n_T=6\r\nD2=40\r\n");
  ASSERT_TRUE(Read(e, 1));
  EXPECT_EQ(e.Fields<6>()->D2, 20);

  // IPL2 is a body only when IPL4 is 0.
  WriteFile("[E]\r\n_H=x\r\n_T=18\r\nIPL2=30\r\nIPL4=1\r\n");
  EXPECT_TRUE(Read(e, 2));
  WriteFile("[E]\r\n_H=x\r\n_T=18\r\nIPL2=30\r\nIPL4=0\r\n");
  EXPECT_FALSE(Read(e, 2));
  WriteFile("[E]\r\n_H=x\r\n_T=18\r\nIPL2=70\r\nIPL4=0\r\n");
  ASSERT_TRUE(Read(e, 2));
  EXPECT_EQ(e.Fields<18>()->IPL2, 30);
}

TEST_F(EventIni, PatternEventNeedsItsSecondObjects) {
  TEventDef e;
  WriteFile("[E]\r\n_H=x\r\n_T=16\r\nPT8=*\r\n");
  EXPECT_FALSE(Read(e, 0));
  WriteFile("[E]\r\n_H=x\r\n_T=16\r\nPT8=3,\r\n");
  EXPECT_TRUE(Read(e, 0));
  // Every member dropped by the renumbering leaves it empty too.
  WriteFile("[E]\r\n_H=x\r\n_T=16\r\nPT8=20,\r\n");
  // The emptiness check has to follow the renumbering: 20 is a member in the text but has no
  // counterpart in numbering 1.
  EXPECT_FALSE(Read(e, 1));
}

TEST_F(EventIni, KindAbove51HasOnlyItsHeader) {
  TEventDef in;
  in.SetKind(60);
  in.Lag = 4;
  TEventDef out;
  ASSERT_TRUE(RoundTrip(in, out));
  std::vector<std::string> keys;
  TSpecIniFile(File()).ReadSection("Event1", keys);
  EXPECT_EQ(keys.back(), "Probab");
  EXPECT_EQ(out.T, 60);
  EXPECT_EQ(out.Lag, 4);
  EXPECT_EQ(out, in);
}

TEST_F(EventIni, MissingKeysTakeDefaultsOrKeep) {
  // Kind 41 without UWAVE reads the default wave whatever the record held.
  TEventDef e = FilledEvent(41);
  WriteFile("[E]\r\n_H=x\r\n_T=41\r\n");
  ASSERT_TRUE(Read(e, 0));
  EXPECT_EQ(e.Fields<41>()->UWAVE, DefaultWave());
  EXPECT_EQ(DefaultWave().Multipliers, (std::array<std::int8_t, 4>{-1, 1, 0, 0}));

  // Kind 16: PT1 keeps, PT10 takes 4; a missing header takes its default.
  e = FilledEvent(16);
  // A copy, not a reference, because the next read changes the record it is compared with.
  const auto held = *e.Fields<16>();
  // PT8 is given only because a kind 16 event without it would be rejected before the other fields
  // could be checked.
  WriteFile("[E]\r\n_H=x\r\n_T=16\r\nPT8=1,\r\n");
  ASSERT_TRUE(Read(e, 0));
  EXPECT_EQ(e.Fields<16>()->PT1, held.PT1);
  EXPECT_EQ(e.Fields<16>()->PT7, held.PT7);
  EXPECT_EQ(e.Fields<16>()->PT10, 4);
  EXPECT_EQ(e.Fields<16>()->PT100, 0);
  EXPECT_EQ(e.Lag, 0);
  EXPECT_EQ(e.COF, 100);
  EXPECT_TRUE(e.UVL1);

  // A record of another kind keeps nothing: the new kind's fields start
  // from a new record's.
  e = FilledEvent(17);
  WriteFile("[E]\r\n_H=x\r\n_T=16\r\nPT8=1,\r\n");
  ASSERT_TRUE(Read(e, 0));
  EXPECT_EQ(e.Fields<16>()->PT1, 0);
  EXPECT_EQ(e.Fields<16>()->PT11, 1);

  // Kind 7's F3 and kind 15's sets have defaults of their own.
  WriteFile("[E]\r\n_H=x\r\n_T=7\r\n");
  ASSERT_TRUE(Read(e, 0));
  EXPECT_EQ(e.Fields<7>()->F3, (ObjectSet{1, 2, 3}));
  EXPECT_EQ(e.Fields<7>()->F0, 1);
}

TEST_F(EventIni, HandWrittenSection) {
  // Hexadecimal and negative numbers, bytes cut to 8 bits, an unreadable
  // double, blanks and a comma decimal point, a text cut to its width.
  WriteFile(
      "[Other]\r\nX=1\r\n"
      "[E]\r\n"
      "_H=Mars in Leo\r\n"
      "_Lag=-2\r\n_CM=1\r\n_C=0xFF\r\n_T=22\r\n_COF=80\r\n"
      "VVal1=3\r\nUVL1=0\r\nGrInd=12\r\nProbab= 0,5 \r\nWEIGHT=abc\r\nOrb_Prop=2.5000000000\r\n"
      "MM1=258\r\nMM2=x\r\nMM3=ABCDEFGHIJKLMNOPQRST\r\nMM4=1.5\r\n");
  TEventDef e;
  const TSpecIniFile ini(File());
  std::string name;
  // The 7s are neither valid results nor defaults, so each 1e10 below shows that an unreadable or
  // missing key was really assigned.
  double weight = 7, prop = 7, shift = 7;
  ASSERT_TRUE(ReadEventFromIni(e, weight, ini, "E", name, prop, shift, 0));
  EXPECT_EQ(name, "Mars in Leo");
  EXPECT_EQ(e.Lag, -2);
  EXPECT_EQ(e.CM, 1);
  EXPECT_EQ(e.C, 255);
  EXPECT_EQ(e.T, 22);
  EXPECT_EQ(e.COF, 80);
  EXPECT_EQ(e.VVal1, 3);
  EXPECT_FALSE(e.UVL1);
  EXPECT_EQ(e.GrInd, 12);
  EXPECT_EQ(e.Probab, 0.5);
  EXPECT_EQ(weight, 1e10);
  EXPECT_EQ(prop, 2.5);
  EXPECT_EQ(shift, 1e10);
  const auto& f = *e.Fields<22>();
  // Cut to a byte, 258 becomes 258 - 256 = 2.
  EXPECT_EQ(f.MM1, 2);
  EXPECT_EQ(f.MM2, 0);  // kept from the new record
  EXPECT_EQ(f.MM3, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(f.MM4, 1.5);
}

TEST_F(EventIni, AbsentEvent) {
  WriteFile("[E]\r\n_Lag=5\r\n[F]\r\n_H=The string absent\r\n_Lag=6\r\n");
  const TSpecIniFile ini(File());
  TEventDef e = FilledEvent(3);
  const TEventDef before = e;
  std::string name = "old";
  double w = 3, p = 4, s = 5;
  // No section, or a section without a name: nothing changes but the name.
  for (const char* section : {"Missing", "E"}) {
    EXPECT_FALSE(ReadEventFromIni(e, w, ini, section, name, p, s, 0));
    EXPECT_EQ(name, "The string absent");
    EXPECT_EQ(e, before);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(p, 4);
    EXPECT_EQ(s, 5);
  }
  // An event really named so is read.
  name.clear();
  // The returned name cannot be used to detect absence, since a real event may bear the same text;
  // only the result tells the two apart.
  EXPECT_TRUE(ReadEventFromIni(e, w, ini, "F", name, p, s, 0));
  EXPECT_EQ(name, "The string absent");
  EXPECT_EQ(e.Lag, 6);
}

TEST_F(EventIni, OtherKeysOfTheSectionStay) {
  {
    TSpecIniFile ini(File());
    // The writer does not clear the section first. COF is at its default, so _COF is not written
    // and the 70 put there beforehand remains.
    ini.WriteString("Event1", "_COF", "70");
    ini.WriteString("Event1", "P0", "1");
    TEventDef e;
    e.SetKind(1);
    ASSERT_TRUE(WriteEventToIni(e, ini, "Event1", 1e10, "n", 1e10, 1e10));
    // A line break cannot stand in a section name, so the writer refuses and returns false.
    EXPECT_FALSE(WriteEventToIni(e, ini, "bad\nsection", 1e10, "n", 1e10, 1e10));
    ini.UpdateFile();
  }
  EXPECT_EQ(Value("_COF"), "70");
  EXPECT_EQ(Value("P0"), "1");
}

}  // namespace
}  // namespace pendrel
