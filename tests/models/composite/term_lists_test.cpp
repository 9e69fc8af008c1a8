/*
 * Checks how lists of composite terms are stored in ini-style files and read back, as plain lists,
 * as templates and as events on the clipboard. Most tests build terms with the fixture, write them
 * to a temporary folder, read them into a second list and compare field by field; others edit the
 * file between the two steps to imitate older or incomplete content. Two sets of rules, the newer
 * Box's by default and the older Box's when passed, decide which keys are written and how objects,
 * forced orb and list target are read. The target travels beside the terms as a separate argument,
 * so it is checked on its own.
 */
#include "models/composite/box/term_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "events/records/event_records.h"
#include "events/terms/composite_term.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "platform/forms.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// The helpers here make terms and targets that can be told apart by number, so that a swapped,
// lost or stale section shows up as a wrong value and not as an accidental match.
class TermListTest : public test::ProgramStateTest {
 protected:
  // A term whose every stored field differs from its default.
  static std::unique_ptr<TCompositeBoxTerm> Term(std::int32_t k) {
    // The number k goes into the header, first object, cycles and moving average window. Term(2),
    // for instance, has object 6, 14.5 cycles and a window of 16.
    auto t = std::make_unique<TCompositeBoxTerm>(10);
    t->Header = "Term " + std::to_string(k);
    t->Kind = kAstroBoxTerm;
    t->Zod = 2;
    t->Obj1 = 4 + k;
    t->Obj2 = 5;
    t->CyclesMode = k % 2;
    t->Cycles = 12.5 + k;
    t->OrbLongitude = 11.3;
    t->OrbDeclination = 6.15;
    t->OrbLatitude = 0.45;
    t->OrbMoon = 30.0;
    t->OrbInMundo = 20.3;
    t->TargetAlgorithm = kBoxSynodicTarget;
    // One third has no finite decimal form, so it shows whether the file's text keeps enough
    // digits to come back within 1e-10.
    t->Harmonic = 1.0 / 3;
    t->ObjectModel = 0;
    t->Midpoint = true;
    t->MiddleMoveTwiceFaster = false;
    t->SmoothTarget = true;
    t->TargetSettings.SetKind(kIndexMovingAverage);
    t->TargetSettings.SetMaWindow(14 + k);
    t->CircleOrbis = 2.5;
    t->Period = 44;
    t->W = -0.75;
    t->Selected = false;
    t->ForceOrb = 3.25;
    return t;
  }

  // Numbers that pass through text are compared within 1e-10, the rest exactly. Context is left
  // out on purpose: a list read drops it while a template read keeps it, so the tests that care
  // check it themselves. A newly stored field has to be added both here and in Term, or its loss
  // goes unnoticed.
  static void ExpectSameFields(const TCompositeBoxTerm& a, const TCompositeBoxTerm& b) {
    EXPECT_EQ(a.Header, b.Header);
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Zod, b.Zod);
    EXPECT_EQ(a.Obj1, b.Obj1);
    EXPECT_EQ(a.Obj2, b.Obj2);
    EXPECT_EQ(a.CyclesMode, b.CyclesMode);
    EXPECT_NEAR(a.Cycles, b.Cycles, 1e-10);
    EXPECT_NEAR(a.OrbLongitude, b.OrbLongitude, 1e-10);
    EXPECT_NEAR(a.OrbDeclination, b.OrbDeclination, 1e-10);
    EXPECT_NEAR(a.OrbLatitude, b.OrbLatitude, 1e-10);
    EXPECT_NEAR(a.OrbMoon, b.OrbMoon, 1e-10);
    EXPECT_NEAR(a.OrbInMundo, b.OrbInMundo, 1e-10);
    EXPECT_EQ(a.TargetAlgorithm, b.TargetAlgorithm);
    EXPECT_NEAR(a.Harmonic, b.Harmonic, 1e-10);
    EXPECT_EQ(a.ObjectModel, b.ObjectModel);
    EXPECT_EQ(a.Midpoint, b.Midpoint);
    EXPECT_EQ(a.MiddleMoveTwiceFaster, b.MiddleMoveTwiceFaster);
    EXPECT_EQ(a.SmoothTarget, b.SmoothTarget);
    EXPECT_EQ(a.TargetSettings, b.TargetSettings);
    EXPECT_NEAR(a.CircleOrbis, b.CircleOrbis, 1e-10);
    EXPECT_NEAR(a.Period, b.Period, 1e-10);
    EXPECT_NEAR(a.W, b.W, 1e-10);
    EXPECT_EQ(a.Selected, b.Selected);
    EXPECT_NEAR(a.ForceOrb, b.ForceOrb, 1e-10);
  }

  std::string File(const std::string& name) const { return dir_.file(name); }

  // The window serves as the target's identity: comparing with Target(9) or Target(44) tells which
  // of two targets survived a read.
  TIndicatorSettings Target(std::int32_t window) const {
    TIndicatorSettings s;
    s.SetKind(kIndexOscillator);
    s.SetOscWindow(window);
    return s;
  }
};

TEST_F(TermListTest, WrittenListReadsBackTheSameFields) {
  TCompositeBoxTerms terms;
  for (std::int32_t k = 0; k < 3; ++k) terms.push_back(Term(k));
  // Without a context set before writing, the later check for a default context would pass
  // whatever the reader did.
  terms[1]->Context.SetKind(8);
  ASSERT_TRUE(WriteTermList(File("a.cmss"), "", terms, Target(21)));

  TCompositeBoxTerms read;
  TIndicatorSettings target;
  std::vector<std::int32_t> steps;
  ASSERT_TRUE(ReadTermList(File("a.cmss"), "", nullptr, nullptr, read, target,
                           [&steps](std::int32_t percent) { steps.push_back(percent); }));
  // One report comes per term, before the last third is done: 100 k / 3 for k = 0, 1, 2 gives 0,
  // 33.3 and 66.7, rounded to the nearest whole. Cutting off the fraction would give 66, and 100
  // is not reported.
  EXPECT_EQ(steps, (std::vector<std::int32_t>{0, 33, 67}));
  ASSERT_EQ(read.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // The Box computes its curves without the smoothing, but a term keeps
    // the flag it was saved with.
    EXPECT_TRUE(read[k]->SmoothTarget);
    ExpectSameFields(*terms[k], *read[k]);
  }
  // Recomputed and saved again, the list still holds the flag.
  for (const auto& term : read) term->Recompute(nullptr, nullptr);
  // The target written here is the one just read, so the comparison with Target(21) further down
  // covers two trips through a file.
  ASSERT_TRUE(WriteTermList(File("b.cmss"), "", read, target));
  TCompositeBoxTerms again;
  ASSERT_TRUE(ReadTermList(File("b.cmss"), "", nullptr, nullptr, again, target, {}));
  ASSERT_EQ(again.size(), 3u);
  for (const auto& term : again) EXPECT_TRUE(term->SmoothTarget);
  EXPECT_EQ(target, Target(21));
  // A list read keeps the context sections to the templates.
  EXPECT_EQ(read[1]->Context, TEventDef{});

  // The event model editors' reader of such terms takes the same keys.
  const TSpecIniFile ini(File("a.cmss"));
  TCompTerm other;
  // Sections count from 0, so Term2 is the third term: object 4 + 2 = 6, and 20.3 is its in mundo
  // orb under this reader's own field name.
  other.ReadFrom("Term2", ini);
  EXPECT_EQ(other.Header, "Term 2");
  EXPECT_EQ(other.Obj1, 6);
  EXPECT_NEAR(other.VHarmonic, 1.0 / 3, 1e-10);
  EXPECT_NEAR(other.VHEditMask6Value, 20.3, 1e-10);
  EXPECT_EQ(other.VComboBox7ItemIndex, 0);
  EXPECT_NEAR(other.W, -0.75, 1e-10);
}

TEST_F(TermListTest, EveryTermKeepsItsOwnCyclesMode) {
  TCompositeBoxTerms terms;
  for (std::int32_t k = 0; k < 4; ++k) terms.push_back(Term(k));
  // Term(3) would have mode 1. With 0 the modes are 0, 1, 0, 0, so term 1 differs from the last
  // term, and a reader that gave everyone the last term's mode would be caught there.
  terms[3]->CyclesMode = 0;
  ASSERT_TRUE(WriteTermList(File("modes.cmss"), "", terms, Target(5)));
  TCompositeBoxTerms read;
  TIndicatorSettings target;
  ASSERT_TRUE(ReadTermList(File("modes.cmss"), "", nullptr, nullptr, read, target));
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[0]->CyclesMode, 0);
  EXPECT_EQ(read[1]->CyclesMode, 1);
  EXPECT_EQ(read[2]->CyclesMode, 0);
  // The shared key of older files still holds the last term's mode, and a
  // file that has only that key gives it to every term.
  TSpecIniFile ini(File("modes.cmss"));
  // The fallback of -1 keeps an absent key from passing as a stored 0.
  EXPECT_EQ(ini.ReadInteger("Section", "VComboBox11ItemIndex", -1), 0);
  for (const char* section : {"Term0", "Term1", "Term2", "Term3"})
    ini.WriteString(section, "VComboBox11ItemIndex", "");
  // Erasing has to come after the loop, which writes a key into Term0 and would bring the section
  // back.
  ini.EraseSection("Term0");
  ini.WriteInteger("Options", "Count", 4);
  // The last term's mode was 0, so a 1 in the terms read below can only come from this shared key.
  ini.WriteInteger("Section", "VComboBox11ItemIndex", 1);
  ASSERT_TRUE(ini.UpdateFile());
  ASSERT_TRUE(ReadTermList(File("modes.cmss"), "", nullptr, nullptr, read, target));
  // Term0's section is gone: a Count above the sections present reads those
  // there are.
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0]->Header, "Term 1");
  for (const auto& term : read) EXPECT_EQ(term->CyclesMode, 1);
}

TEST_F(TermListTest, EmptyAndMissingFiles) {
  ASSERT_TRUE(WriteTermList(File("empty.cmss"), "", {}, Target(9)));

  TCompositeBoxTerms read;
  // A leftover term and a different target make it visible that reading an empty list clears the
  // one and overwrites the other.
  read.push_back(Term(0));
  TIndicatorSettings target = Target(1);
  ASSERT_TRUE(ReadTermList(File("empty.cmss"), "", nullptr, nullptr, read, target));
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(target, Target(9));

  read.push_back(Term(0));
  // A missing file is reported as false, yet the list is emptied all the same; only the target, 9
  // from the read before, stays. Callers that want to keep their terms on failure must read into
  // another list.
  EXPECT_FALSE(ReadTermList(File("none.cmss"), "", nullptr, nullptr, read, target));
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(target, Target(9));
  EXPECT_EQ(AddTermList(File("none.cmss"), "", nullptr, nullptr, read), 0);
  ReadTermTemplate(File("none.cmss_templ"), read);
  EXPECT_TRUE(read.empty());

  // A huge Count over a file of one term reads that term.
  TSpecIniFile big(File("big.cmss"));
  // Two billion still fits a signed 32-bit integer, so the value converts and it is the sections
  // present, not a failed conversion, that limit the read.
  big.WriteInteger("Options", "Count", 2000000000);
  big.WriteString("Term0", "Header", "only");
  ASSERT_TRUE(big.UpdateFile());
  ASSERT_TRUE(ReadTermList(File("big.cmss"), "", nullptr, nullptr, read, target));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->Header, "only");
}

TEST_F(TermListTest, MissingKeysTakeTheirDefaults) {
  TSpecIniFile ini(File("bare.cmss"));
  ini.WriteInteger("Options", "Count", 1);
  // One key is enough for the section to exist and count as a term; all the other fields then show
  // what an absent key means.
  ini.WriteString("Term0", "Header", "bare");
  ASSERT_TRUE(ini.UpdateFile());
  TCompositeBoxTerms read;
  TIndicatorSettings target;
  ASSERT_TRUE(ReadTermList(File("bare.cmss"), "", nullptr, nullptr, read, target));
  ASSERT_EQ(read.size(), 1u);
  const TCompositeBoxTerm& t = *read[0];
  EXPECT_EQ(t.Kind, 0);
  EXPECT_EQ(t.Zod, 0);
  EXPECT_EQ(t.Obj1, 0);
  EXPECT_EQ(t.Obj2, 0);
  EXPECT_EQ(t.CyclesMode, 0);
  EXPECT_EQ(t.Cycles, 10);
  for (double orb : {t.OrbLongitude, t.OrbDeclination, t.OrbLatitude, t.OrbMoon, t.OrbInMundo})
    EXPECT_EQ(orb, 5);
  // These defaults are part of the file format: changing one in the reader changes the meaning of
  // every file that lacks the key.
  EXPECT_EQ(t.TargetAlgorithm, kBoxAutoAdjustTarget);
  EXPECT_EQ(t.Harmonic, 1);
  EXPECT_EQ(t.ObjectModel, 1);
  EXPECT_FALSE(t.Midpoint);
  EXPECT_TRUE(t.MiddleMoveTwiceFaster);
  EXPECT_EQ(t.CircleOrbis, 1);
  EXPECT_EQ(t.Period, 30);
  EXPECT_EQ(t.W, 1);
  EXPECT_TRUE(t.Selected);
  // Zero would be a real orb, so an absent forced orb is the missing value instead.
  EXPECT_TRUE(IsMissing(t.ForceOrb));
}

TEST_F(TermListTest, ObjectsOfOlderNumberingsAreRenumbered) {
  struct Case {
    const char* name;
    std::int32_t numbering, stored, read;
  } cases[] = {{"current", 0, 37, 37},
               {"60 slots: a body keeps", 1, 9, 9},
               {"60 slots: a late object", 1, 40, 20},
               {"60 slots: no counterpart", 1, 20, 39},
               {"80 slots: a late object", 2, 60, 20},
               {"80 slots: no counterpart", 2, 30, 39}};
  // Late objects move down by 20 from the 60-slot numbering (40 becomes 20) and by 40 from the
  // 80-slot one (60 becomes 20). Objects without a counterpart all become 39, so this step loses
  // which object was stored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSpecIniFile ini("");
    ini.WriteInteger("T", "ObjModel", c.numbering);
    ini.WriteInteger("T", "Obj1", c.stored);
    ini.WriteInteger("T", "Obj2", c.stored);
    TCompositeBoxTerm term(10);
    // The term reads straight from the ini object, which is never saved, so the case tests the
    // renumbering of a single section apart from Count and the list handling. Both objects get the
    // same number because each must be converted.
    term.ReadTemplate("T", ini);
    EXPECT_EQ(term.Obj1, c.read);
    EXPECT_EQ(term.Obj2, c.read);
  }
}

TEST_F(TermListTest, AddAppendsAndKeepsTheTarget) {
  TCompositeBoxTerms first, second;
  first.push_back(Term(0));
  second.push_back(Term(1));
  second.push_back(Term(2));
  ASSERT_TRUE(WriteTermList(File("second.cmss"), "", second, Target(44)));
  // The result is the number of terms added, 2, not the new length of 3. The call takes no target,
  // so the file's Target(44) cannot reach the caller.
  EXPECT_EQ(AddTermList(File("second.cmss"), "", nullptr, nullptr, first), 2);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]->Header, "Term 0");
  EXPECT_EQ(first[2]->Header, "Term 2");
}

TEST_F(TermListTest, RewritingAListLeavesNoStaleTermsAndPrefixesKeepApart) {
  TCompositeBoxTerms three, one;
  for (std::int32_t k = 0; k < 3; ++k) three.push_back(Term(k));
  one.push_back(Term(7));
  ASSERT_TRUE(WriteTermList(File("w.cmss"), "", three, Target(2)));
  // Writing one term over three has to remove Term1 and Term2 as well; otherwise a later, larger
  // Count would bring old terms back to life.
  ASSERT_TRUE(WriteTermList(File("w.cmss"), "", one, Target(2)));
  TSpecIniFile ini(File("w.cmss"));
  std::vector<std::string> keys;
  ini.ReadSection("Term2", keys);
  EXPECT_TRUE(keys.empty());

  // Two lists in one file under two prefixes.
  ASSERT_TRUE(WriteTermList(File("p.cmss"), "A_", three, Target(3)));
  // The clearing of old sections must stop at the list's own prefix: the three terms under A_ are
  // read only after this shorter list has been written.
  ASSERT_TRUE(WriteTermList(File("p.cmss"), "B_", one, Target(3)));
  TCompositeBoxTerms read;
  TIndicatorSettings target;
  ASSERT_TRUE(ReadTermList(File("p.cmss"), "A_", nullptr, nullptr, read, target));
  EXPECT_EQ(read.size(), 3u);
  ASSERT_TRUE(ReadTermList(File("p.cmss"), "B_", nullptr, nullptr, read, target));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->Header, "Term 7");
}

// Stands in for an open window that wants to know when templates change. Constructing it is enough
// to receive the message; the test registers it nowhere.
class TemplateListener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    if (message == kCompositeTemplatesChanged) ++received;
    return message == kCompositeTemplatesChanged;
  }
  int received = 0;
};

TEST_F(TermListTest, TemplatesKeepTheirContextAndIgnoreTheTarget) {
  TCompositeBoxTerms terms;
  terms.push_back(Term(0));
  terms.push_back(Term(1));
  terms[1]->Context.SetKind(8);
  // Kind 8 is set first because these fields belong to that kind; the read side checks the pointer
  // for null before using it.
  terms[1]->Context.Fields<8>()->AN5 = 120;
  TemplateListener listener;
  std::filesystem::create_directory(File("DYN"));
  // The name is given with the list extension, but the file appears under the template extension,
  // and the save notifies forms exactly once.
  ASSERT_TRUE(SaveTermTemplate(File("DYN/mine.cmss"), terms, Target(8)));
  EXPECT_EQ(listener.received, 1);
  EXPECT_EQ(TermTemplateFileName("mine"), File("DYN/mine.cmss_templ"));
  EXPECT_FALSE(test::ReadFileBytes(File("DYN/mine.cmss_templ")).empty());

  TCompositeBoxTerms read;
  // Reading a template takes no target argument, so the Target(8) handed to the save cannot
  // replace anyone's current target.
  ReadTermTemplate(TermTemplateFileName("mine"), read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0]->Context.T, 0);
  ASSERT_NE(read[1]->Context.Fields<8>(), nullptr);
  EXPECT_EQ(read[1]->Context.Fields<8>()->AN5, 120);
  ExpectSameFields(*terms[1], *read[1]);
  // A template computes no curve.
  EXPECT_EQ(read[1]->OscLength, 0);
}

TEST(TermListFiles, ExtensionsAreReplaced) {
  EXPECT_EQ(WithTermListExtension("/a/b/list.txt", kTermListExtension), "/a/b/list.cmss");
  // Only a dot after the last slash starts an extension; the one in the folder name b.c must
  // survive.
  EXPECT_EQ(WithTermListExtension("/a/b.c/list", kTermListExtension), "/a/b.c/list.cmss");
  EXPECT_EQ(WithTermListExtension("/a/t.cmss", kTermTemplateExtension), "/a/t.cmss_templ");
}

TEST_F(TermListTest, EventsToClipboardPerSelectedFirstHarmonicTerm) {
  // Sets only the fields that decide about the export, so each term below can fail for one reason
  // at a time.
  const auto term = [](std::int32_t zod, std::int32_t a, std::int32_t b, double h, double orb,
                       bool selected) {
    auto t = std::make_unique<TCompositeBoxTerm>(10);
    t->Zod = static_cast<std::uint8_t>(zod);
    t->Obj1 = a;
    t->Obj2 = b;
    t->Harmonic = h;
    t->SpreadOrb = orb;
    t->Selected = selected;
    return t;
  };
  TCompositeBoxTerms terms;
  terms.push_back(term(0, 4, 1, 1, 90, true));   // 0, 90, 180, 270
  terms.push_back(term(0, 5, 6, 2, 90, true));   // harmonic 2
  terms.push_back(term(0, 5, 6, 1, 90, false));  // not selected
  terms.push_back(term(0, 5, 6, 1, 0, true));    // no spread orb
  terms.push_back(term(2, 1, 4, 1, 90, true));   // no helio Moon
  terms.push_back(term(2, 4, 5, 1, 100, true));  // 0, 100, 200, 300
  // An entry already on the clipboard shows that the export replaces the content: 8 items
  // afterwards, not 9.
  EventsClipboard().Add(TEventDef{}, "old", 1, 1, 1, 1);
  EXPECT_EQ(TermsToEventsClipboard(terms), 8);
  const TEvList& clipboard = EventsClipboard();
  ASSERT_EQ(clipboard.Count(), 8);
  // A term gives one event at each multiple of its spread orb from 0 up to but not including 360.
  // An orb of 90 gives four, since 360 would repeat 0; an orb of 100 also gives four, as 400 is
  // past the circle.
  const double angles[] = {0, 90, 180, 270, 0, 100, 200, 300};
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const TEvListItem item = clipboard.GetItem(k);
    const TEventDef& e = item.event;
    ASSERT_EQ(e.T, 8);
    EXPECT_EQ(e.CM, 0);
    EXPECT_EQ(e.C, 0);
    EXPECT_EQ(e.COF, 100);
    const auto& f = *e.Fields<8>();
    EXPECT_EQ(f.AN1, 1);
    EXPECT_EQ(f.AN3, 1);
    // The first four events come from the first term and the last four from the sixth, in list
    // order. Each object set holds a single object, the angle goes into AN5, the spread orb into
    // AN6 and the term's Zod into AN7.
    EXPECT_EQ(f.AN2, ObjectSet{4});
    EXPECT_EQ(f.AN4, k < 4 ? ObjectSet{1} : ObjectSet{5});
    EXPECT_EQ(f.AN5, angles[k]);
    EXPECT_EQ(f.AN6, k < 4 ? 90 : 100);
    EXPECT_EQ(f.AN7, k < 4 ? 0 : 2);
    EXPECT_FALSE(item.name.has_value());
    EXPECT_EQ(item.WEIGHT, 1.0);
    EXPECT_TRUE(IsMissing(item.Orb_Prop));
    EXPECT_TRUE(IsMissing(item.Orb_Shift));
    EXPECT_EQ(item.OrbKernelParam, 2.7);
  }
}

// Either Box reads the other's lists: the older form has no ObjModel, no
// ForceOrb and no target of the list.
TEST_F(TermListTest, EitherBoxReadsTheOthersLists) {
  TCompositeBoxTerms newer;
  newer.push_back(Term(0));
  newer.push_back(Term(1));
  ASSERT_TRUE(WriteTermList(File("newer.cmss"), "", newer, Target(44)));
  TCompositeBoxTerms older;
  for (std::int32_t k : {0, 1}) {
    auto t = std::make_unique<TCompositeBoxTermOld>(10);
    t->Header = "Old " + std::to_string(k);
    t->Obj1 = 24;  // a late object: an older numbering would move it
    t->Obj2 = 3;
    t->Period = 45;
    older.push_back(std::move(t));
  }
  // Target(44) is passed here too, but the older rules write no target section, which the empty
  // key list below confirms.
  ASSERT_TRUE(WriteTermList(File("older.cmss"), "", older, Target(44), OlderBoxTermRules()));

  {
    const TSpecIniFile ini(File("older.cmss"));
    std::vector<std::string> keys;
    ini.ReadSection("Opt_AnalyzedIndex", keys);
    EXPECT_TRUE(keys.empty());
    ini.ReadSection("Term0", keys);
    const auto has = [&keys](const char* key) {
      return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    EXPECT_FALSE(has("ObjModel"));
    EXPECT_FALSE(has("ForceOrb"));
    // A key that must be present proves the section was really read, so the two absences above it
    // mean something.
    EXPECT_TRUE(has("Header"));
  }

  // The older Box: the newer file's terms with their objects as stored and
  // no forced orb, and its own target.
  TCompositeBoxTerms read;
  TIndicatorSettings target = Target(9);
  // The empty braces stand for no progress callback; they are needed only because the rules come
  // after it.
  ASSERT_TRUE(ReadTermList(File("newer.cmss"), "", nullptr, nullptr, read, target, {},
                           OlderBoxTermRules()));
  ASSERT_EQ(read.size(), 2u);
  // Rules are compared by address: each Box has one shared object, and a term refers to the one it
  // was read under.
  EXPECT_EQ(&read[0]->Rules(), &OlderBoxTermRules());
  EXPECT_EQ(target, Target(9));
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    // The file holds 3.25, which the older Box leaves unread. Only the term in memory changes
    // here, after the file was written, so that the remaining fields can be compared in one call.
    newer[k]->ForceOrb = kMissing;
    ExpectSameFields(*read[k], *newer[k]);
  }
  // A file whose ObjModel names an older numbering: the older Box does not
  // renumber.
  {
    TSpecIniFile ini(File("newer.cmss"));
    ini.WriteInteger("Term0", "ObjModel", 1);
    // Object 40 in numbering 1 becomes 20 under the newer rules, but remains 40 under the older
    // ones, so the same file gives two results below.
    ini.WriteInteger("Term0", "Obj1", 40);
    ASSERT_TRUE(ini.UpdateFile());
  }
  ASSERT_TRUE(ReadTermList(File("newer.cmss"), "", nullptr, nullptr, read, target, {},
                           OlderBoxTermRules()));
  EXPECT_EQ(read[0]->Obj1, 40);
  ASSERT_TRUE(ReadTermList(File("newer.cmss"), "", nullptr, nullptr, read, target));
  EXPECT_EQ(read[0]->Obj1, 20);
  EXPECT_EQ(target, Target(44));
  // The newer Box has just taken 44 from the file; going back to 9 lets the next read show that a
  // file without a target leaves the caller's alone.
  target = Target(9);

  // The newer Box: the older file's terms as of numbering 0 without a
  // forced orb, and its own target kept.
  ASSERT_TRUE(ReadTermList(File("older.cmss"), "", nullptr, nullptr, read, target));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(&read[0]->Rules(), &NewerBoxTermRules());
  EXPECT_EQ(target, Target(9));
  EXPECT_EQ(read[1]->Header, "Old 1");
  // The older file has no ObjModel key, and its absence must count as numbering 0; any shift would
  // move 24.
  EXPECT_EQ(read[1]->Obj1, 24);
  EXPECT_EQ(read[1]->Period, 45);
  EXPECT_TRUE(IsMissing(read[1]->ForceOrb));

  // A term whose values do not convert costs only its own fields.
  {
    TSpecIniFile ini(File("older.cmss"));
    // Neither word is a number. Both terms must still be there with their headers, so one bad
    // value may not end the read or drop its term.
    ini.WriteString("Term0", "Kind", "astro");
    ini.WriteString("Term0", "VHarmonic", "one");
    ASSERT_TRUE(ini.UpdateFile());
  }
  ASSERT_TRUE(ReadTermList(File("older.cmss"), "", nullptr, nullptr, read, target, {},
                           OlderBoxTermRules()));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0]->Header, "Old 0");
  EXPECT_EQ(read[1]->Header, "Old 1");

  // A missing file empties the older Box and keeps its target.
  EXPECT_FALSE(
      ReadTermList(File("none.cmss"), "", nullptr, nullptr, read, target, {}, OlderBoxTermRules()));
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(target, Target(9));
}

TEST_F(TermListTest, OlderEventsExportTakesUnselectedTerms) {
  TCompositeBoxTerms terms;
  auto t = std::make_unique<TCompositeBoxTermOld>(10);
  t->Obj1 = 4;
  t->Obj2 = 5;
  t->Harmonic = 1;
  t->SpreadOrb = 120;
  t->Selected = false;
  terms.push_back(std::move(t));
  EXPECT_EQ(TermsToEventsClipboard(terms), 0);
  // Passing false lifts the default restriction to selected terms; harmonic and spread orb still
  // apply. With an orb of 120 the events lie at 0, 120 and 240, hence 3.
  EXPECT_EQ(TermsToEventsClipboard(terms, false), 3);
}

}  // namespace
}  // namespace pendrel
