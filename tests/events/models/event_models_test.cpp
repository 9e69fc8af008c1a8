/*
 * Checks how a TEvList event model is saved, loaded, turned into text and edited. The round-trip
 * tests build a model in memory, push it through SaveToFile or ToText, read it into a fresh
 * TEvList and compare the two, so a value lost on either leg shows up. The file tests work in the
 * fixture's folder dir_, while the text, file name and list tests need no file. A name such as
 * x.hpp makes the same save and load calls store scrambled bytes, and a section prefix lets
 * several models share one file.
 */
#include "events/models/event_models.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "events/definitions/event_ini.h"
#include "foundation/files/settings_file.h"
#include "platform/os.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// cm is narrowed to one byte, so it has to lie in 0 to 255 to arrive in CM unchanged.
TEventDef Event(int kind, int lag, int cm = 0) {
  TEventDef e;
  e.SetKind(kind);
  e.Lag = lag;
  e.CM = static_cast<std::uint8_t>(cm);
  return e;
}

// Opens the file anew, so the names come from the disk and not from the model that has just saved.
// The callers compare them as an ordered list, so the order of the sections counts too.
std::vector<std::string> Sections(const std::string& file) {
  const TSpecIniFile ini(file);
  std::vector<std::string> names;
  ini.ReadSections(names);
  return names;
}

class EventModelFile : public test::ProgramStateTest {};

// A model of several kinds with names, weights and orb windows, and every
// stored option set, comes back whole.
TEST_F(EventModelFile, RoundTripOfSeveralKinds) {
  TEvList model;
  model.HEADER = "Mixed";
  model.FORMULA = "L1*NOT(L2)+L3";
  // The numeric options have different values, so two keys mixed up between writing and reading
  // would fail the comparisons below.
  model.STYLE = 4;
  model.CycType = 7;
  model.MinRange = -2.5;
  model.MaxRange = 3.25;
  model.UserI1 = 11;
  model.UserI2 = -12;
  model.Brad_CountGroups = 2;
  model.Brad_Headers = "A@B@";
  model.Brad_Weights = "1;2;";
  // The numbers after the name are the weight, the two orb values and the kernel parameter. 1e10
  // stands for a value that is not set: the second event is added with weight 1e10, and its WEIGHT
  // reads 1.0 once it has been through the file.
  model.Add(Event(2, 0, 1), "Sun trine Moon", 2.5, 1e10, 1e10, 2.2);
  model.Add(Event(4, 3, 0), "", 1e10, 4.0, -1.5, 2.2);
  model.Add(Event(30, 0, 0), "cycle", -0.75, 1e10, 0.5, 2.2);
  model.Add(Event(44, 1, 1), "wave", 1.0, 2.0, 1e10, 2.2);
  const std::string file = dir_.file("mixed.hyp");
  ASSERT_TRUE(model.SaveToFile(file, ""));

  TEvList back;
  // The result is one less than the number of sections, which are OPTIONS and one for each of the
  // four events.
  EXPECT_EQ(back.LoadFromFile(file, "", 0), 4);  // five sections
  // Stops the test on a wrong count, because the loop would otherwise ask for items that are not
  // there.
  ASSERT_EQ(back.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TEvListItem a = model.GetItem(i), b = back.GetItem(i);
    EXPECT_EQ(a.event, b.event);
    EXPECT_EQ(a.Orb_Prop, b.Orb_Prop);
    EXPECT_EQ(a.Orb_Shift, b.Orb_Shift);
    EXPECT_EQ(b.OrbKernelParam, 2.2);
  }
  EXPECT_EQ(back.GetItem(0).name, "Sun trine Moon");
  EXPECT_EQ(back.GetItem(0).WEIGHT, 2.5);
  EXPECT_EQ(back.GetItem(1).WEIGHT, 1.0);  // none stored reads 1.0
  EXPECT_EQ(back.GetItem(2).WEIGHT, -0.75);
  EXPECT_EQ(back.HEADER, "Mixed");
  EXPECT_EQ(back.FORMULA, model.FORMULA);
  EXPECT_EQ(back.STYLE, 4);
  EXPECT_EQ(back.CycType, 7);
  EXPECT_EQ(back.MinRange, -2.5);
  EXPECT_EQ(back.MaxRange, 3.25);
  EXPECT_EQ(back.UserI1, 11);
  EXPECT_EQ(back.UserI2, -12);
  EXPECT_EQ(back.Brad_CountGroups, 2);
  EXPECT_EQ(back.Brad_Headers, "A@B@");
  EXPECT_EQ(back.Brad_Weights, "1;2;");
  EXPECT_FALSE(back.ProtectedModel);

  // The same model through the one-value text form.
  TEvList from_text;
  EXPECT_EQ(from_text.FromText(model.ToText("W1_"), "W1_"), 4);
  EXPECT_EQ(from_text.GetItem(3).event, model.GetItem(3).event);
  EXPECT_EQ(from_text.FORMULA, model.FORMULA);
}

// A wave value separates its fields with character 1, the same character
// that separates the lines of the text form: the wave must still come back
// whole, and beside it the lines that are really lines stay lines.
TEST(EventModelText, WaveEventKeepsItsWave) {
  TEventDef wave = Event(41, 0);
  // w refers into the fields of wave, so filling it changes the event itself. This has to happen
  // before Add hands the event to the model.
  TWaveRecord& w = wave.Fields<41>()->UWAVE;
  w.Type = 1;
  w.Period = 29.5;
  w.Form = 2;
  w.Coordinate = 3;
  w.Multipliers = {1, -1, 0, 0};
  w.Objects = {2, 5, 0, 0};
  // Halves and quarters are exact in binary, so the comparison after the text form does not hang
  // on rounding. Filling terms 0 and 11 with a gap between them shows that a term keeps its place.
  w.Terms[0] = {0.5f, -0.25f, 1};
  w.Terms[11] = {1, 0, 3};
  TEvList model;
  model.Add(wave, "Wave", 2.0, 1e10, 1e10, 0);
  // An ordinary event behind the wave shows that the reader finds the end of the wave's pieces: if
  // it took one too many, the section line or the name of this event would be lost.
  model.Add(Event(13, 4), "After", 1.0, 1e10, 1e10, 0);
  model.FORMULA = "L1+L2";

  TEvList back;
  ASSERT_EQ(back.FromText(model.ToText(""), ""), 2);
  EXPECT_EQ(back.GetItem(0).event, model.GetItem(0).event);
  EXPECT_EQ(back.GetItem(0).name, "Wave");
  EXPECT_EQ(back.GetItem(1).event, model.GetItem(1).event);
  EXPECT_EQ(back.GetItem(1).name, "After");
  EXPECT_EQ(back.FORMULA, "L1+L2");
  // Written again, the text is the same.
  EXPECT_EQ(back.ToText(""), model.ToText(""));
}

// Hand-made texts: whatever a text reads as, its own text form reads the
// same, even where pieces hold LF, sections repeat or a piece without a key
// follows a section line or a key.
TEST(EventModelText, ReadTextWritesBackTheSameModel) {
  // The literals are cut after some \x01 because a hex escape takes in every hex digit that
  // follows: without the cut, the F of FORMULA, the 30 or the b would become part of the escape.
  // The second text breaks a wave value into pieces without a key, one of them empty; the third
  // has a stray piece after a section line and a bracketed piece with an equals sign that is split
  // in two.
  const char* const texts[] = {
      "[OPTIONS]\x01"
      "FORMULA=L1\x01[>]\x01_H=a\x01_T=13\x01H=n\n_T=30\n[P_Event0]\n_H=m\n_T=41\x01[>]\x01",
      "[E]\x01_H=w\x01_T=41\x01UWAVE=1\x01"
      "30\x01\x01x\x01[S]\x01_H=s\x01_T=13\x01",
      "[E]\x01stray\x01_H=a\x01_T=13\x01[a=\x01"
      "b]\x01_H=b\x01_T=13",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TEvList read;
    // The number of events read is not fixed here. What counts is that the second reading agrees
    // with the first in events, names and the text written from them.
    read.FromText(text, "");
    TEvList back;
    back.FromText(read.ToText(""), "");
    ASSERT_EQ(back.Count(), read.Count());
    for (int i = 0; i < read.Count(); ++i) {
      EXPECT_EQ(back.GetItem(i).event, read.GetItem(i).event) << i;
      EXPECT_EQ(back.GetItem(i).name, read.GetItem(i).name) << i;
    }
    EXPECT_EQ(back.ToText(""), read.ToText(""));
  }
}

// A piece that is a section or a key stays a line of its own.
TEST(EventModelText, SectionsAndKeysAreNotJoined) {
  TEvList model;
  ASSERT_EQ(model.FromText("[A]\x01_H=a\x01_T=13\x01[B]\x01_H=b\x01_T=13\x01", ""), 2);
  EXPECT_EQ(model.GetItem(0).name, "a");
  EXPECT_EQ(model.GetItem(1).name, "b");
  EXPECT_EQ(model.GetItem(1).event.T, 13);
}

TEST_F(EventModelFile, EmptyModelSavesOptionsOnly) {
  TEvList model;
  const std::string file = dir_.file("empty.hyp");
  ASSERT_TRUE(model.SaveToFile(file, ""));
  EXPECT_EQ(Sections(file), std::vector<std::string>{"OPTIONS"});
  // The default of -1 tells a missing COUNT key from a stored 0.
  EXPECT_EQ(TSpecIniFile(file).ReadInteger("OPTIONS", "COUNT", -1), 0);
  TEvList back;
  back.LoadFromFile(file, "", 0);
  EXPECT_EQ(back.Count(), 0);
  // A model whose formula was never set comes back with L1.
  EXPECT_EQ(back.FORMULA, "L1");
  EXPECT_EQ(back.HEADER, "empty.hyp");  // an empty header is named after the file
}

TEST_F(EventModelFile, PrefixReplacesOnlyItsOwnSections) {
  const std::string file = dir_.file("shared.ini");
  {
    // The block ends the life of ini before the model saves, so two objects do not work on the
    // same file at once.
    TSpecIniFile ini(file);
    // NN1_Event5 has a number that a model of one event does not write, so the save has to remove
    // it; overwriting alone would leave it behind as a second event.
    for (const char* s : {"OPTIONS", "Event0", "NN1_OPTIONS", "NN1_Event5"})
      ini.WriteString(s, "K", "v");
  }
  TEvList model;
  model.Add(Event(0, 1), "a", 1.0, 1e10, 1e10, 2.2);
  ASSERT_TRUE(model.SaveToFile(file, "NN1_"));
  // The new NN1_ sections stand behind the untouched ones. The extra parentheses keep the
  // preprocessor from taking the commas inside the braces as separators of macro arguments.
  EXPECT_EQ(Sections(file),
            (std::vector<std::string>{"OPTIONS", "Event0", "NN1_OPTIONS", "NN1_Event0"}));
  // Event0 has the same number as the event just saved, so a save that forgot the prefix would
  // have lost this value.
  EXPECT_EQ(TSpecIniFile(file).ReadString("Event0", "K", ""), "v");
  TEvList back;
  back.LoadFromFile(file, "NN1_", 0);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.GetItem(0).name, "a");
}

// A small model file written by hand: sections out of order, one without
// a weight, a damaged line and a section that holds no event.
TEST_F(EventModelFile, HandWrittenFileLoadsInFileOrder) {
  const std::string file = dir_.file("hand.hyp");
  // WEIGHT=2,5 has a decimal comma and has to read as 2.5. The value of _CM is no number, yet the
  // event that holds it still loads.
  ASSERT_TRUE(test::WriteFileBytes(file,
                                   "[OPTIONS]\r\n"
                                   "FORMULA=L1+L2\r\n"
                                   "garbage without equals\r\n"
                                   "[Event1]\r\n"
                                   "_H=second\r\n"
                                   "_T=0\r\n"
                                   "_Lag=2\r\n"
                                   "WEIGHT=2,5\r\n"
                                   "[Notes]\r\n"
                                   "text=nothing here\r\n"
                                   "[Event0]\r\n"
                                   "_H=first\r\n"
                                   "_T=0\r\n"
                                   "_Lag=1\r\n"
                                   "_CM=oops\r\n"));
  TEvList model;
  // Three sections besides OPTIONS were read, Notes among them, so the result is 3 although only
  // two of them became events.
  EXPECT_EQ(model.LoadFromFile(file, "", 0), 3);
  ASSERT_EQ(model.Count(), 2);
  EXPECT_EQ(model.GetItem(0).name, "second");  // L1 is the first section read
  EXPECT_EQ(model.GetItem(0).event.Lag, 2);
  EXPECT_EQ(model.GetItem(0).WEIGHT, 2.5);
  EXPECT_EQ(model.GetItem(1).name, "first");
  EXPECT_EQ(model.GetItem(1).WEIGHT, 1.0);
  EXPECT_EQ(model.FORMULA, "L1+L2");
  // Neither this key nor the group count is in the file, so these are the values a load leaves for
  // missing options.
  EXPECT_EQ(model.MaxRange, 1.0);
  EXPECT_EQ(model.Brad_CountGroups, 0);

  // Three sections visited: OPTIONS, Event1 and Notes.
  TEvList limited;
  // The last argument limits the sections visited, and the 0 used elsewhere sets no limit. Event0
  // is the fourth section, so it stays out.
  limited.LoadFromFile(file, "", 3);
  EXPECT_EQ(limited.Count(), 1);

  // Only the events, no option.
  TEvList header;
  header.FORMULA = "keep";
  header.LoadHeaderFrom(file);
  EXPECT_EQ(header.Count(), 2);
  EXPECT_EQ(header.FORMULA, "keep");
  EXPECT_EQ(header.FileName, file);

  // A file that does not exist gives 0 and leaves the formula set before the call alone.
  TEvList missing;
  missing.FORMULA = "keep";
  EXPECT_EQ(missing.LoadFromFile(dir_.file("none.hyp"), "", 0), 0);
  EXPECT_EQ(missing.FORMULA, "keep");
}

TEST_F(EventModelFile, ProtectedFileIsScrambledInMemory) {
  TEvList model;
  model.HEADER = "Secret";
  model.Add(Event(2, 0, 1), "hidden name", 1.0, 1e10, 1e10, 2.2);
  model.Add(Event(4, 1, 0), "other", 3.0, 1e10, 1e10, 2.2);
  const std::string plain = dir_.file("x.hyp"), hidden = dir_.file("x.hpp");
  ASSERT_TRUE(model.SaveToFile(plain, ""));
  ASSERT_TRUE(model.SaveToFile(hidden, ""));
  const std::string plain_bytes = test::ReadFileBytes(plain),
                    hidden_bytes = test::ReadFileBytes(hidden);
  // Scrambling replaces bytes and adds none, hence the equal size. Running ScrambleModelBytes over
  // the stored bytes gives the plain file again.
  EXPECT_EQ(hidden_bytes.size(), plain_bytes.size());
  EXPECT_EQ(hidden_bytes.find("hidden name"), std::string::npos);
  EXPECT_EQ(ScrambleModelBytes(hidden_bytes), plain_bytes);
  // Nothing but the two models in the folder: no plain copy was made.
  EXPECT_EQ(platform::FindFiles(dir_.path(), "*.*"), (std::vector<std::string>{"x.hpp", "x.hyp"}));

  TEvList back;
  EXPECT_EQ(back.LoadFromFile(hidden, "", 0), 2);
  EXPECT_TRUE(back.ProtectedModel);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetItem(0).name, "hidden name");
  std::vector<std::string> lines;
  // ItemText masks a protected model with one row of stars for each item, although GetItem still
  // gives the real name.
  back.ItemText(lines, ' ');
  EXPECT_EQ(lines, (std::vector<std::string>{"******", "******"}));
  // Counting the files again shows that loading, like saving, leaves no readable copy in the
  // folder.
  EXPECT_EQ(platform::FindFiles(dir_.path(), "*.*").size(), 2u);

  // Saving a protected model with a prefix keeps the other sections of the
  // old protected file.
  TEvList second;
  second.Add(Event(0, 5), "more", 1.0, 1e10, 1e10, 2.2);
  ASSERT_TRUE(second.SaveToFile(hidden, "B_"));
  TEvList first_again, second_again;
  first_again.LoadFromFile(hidden, "", 0);
  second_again.LoadFromFile(hidden, "B_", 0);
  // The prefix B_ picks only the event saved under it, not the two of the first model in the same
  // file.
  EXPECT_EQ(second_again.Count(), 1);
  EXPECT_EQ(second_again.GetItem(0).name, "more");
}

TEST_F(EventModelFile, ReadOnlyOrFailingTargetKeepsTheOldFile) {
  for (const std::string name : {"keep.hyp", "keep.hpp"}) {
    SCOPED_TRACE(name);
    const std::string file = dir_.file(name);
    TEvList model;
    model.Add(Event(0, 1), "old", 1.0, 1e10, 1e10, 2.2);
    ASSERT_TRUE(model.SaveToFile(file, ""));
    const std::string before = test::ReadFileBytes(file);
    model.Add(Event(0, 2), "new", 1.0, 1e10, 1e10, 2.2);

    std::vector<std::string> told;
    // The hook holds a reference to told, a local of this pass, so it is cleared again before told
    // goes out of scope. A later message would otherwise write to a dead vector.
    ModelHooks().show_message = [&](const std::string& text) { told.push_back(text); };
    // A failing rename is enough to fail the save, because the new content reaches the target by a
    // rename and the old bytes stay until then. The switch outlives the call, so it is turned off
    // before the next pass, whose first save has to succeed.
    platform::SetFailRenameForTests(true);
    EXPECT_FALSE(model.SaveToFile(file, ""));
    platform::SetFailRenameForTests(false);
    ModelHooks().show_message = nullptr;
    EXPECT_EQ(test::ReadFileBytes(file), before);
    EXPECT_EQ(told, std::vector<std::string>{"The file " + file + " cannot be written!"});

    // On POSIX a rename needs write permission for the folder, not for the file it replaces, so
    // the save itself has to notice a read-only target. No hook is set by now, so the refusal also
    // has to work without one.
    ASSERT_EQ(chmod(platform::NativePath(file).c_str(), 0444), 0);
    EXPECT_FALSE(model.SaveToFile(file, ""));
    EXPECT_EQ(test::ReadFileBytes(file), before);
    chmod(platform::NativePath(file).c_str(), 0644);
  }
}

TEST(ProtectedModelFileName, SecondPartOfTheNameDecides) {
  // The folder is dropped, the rest is split at its dots, and the second part is compared without
  // regard to case. So model.hpp.bak counts as protected, a.b.hpp does not because its second part
  // is b, and hpp alone has no second part.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"model.hpp", true},     {"MODEL.HPP", true},      {"/a/b.c/model.Hpp", true},
      {"a.b.hpp", false},      {"model.hyp", false},     {"hpp", false},
      {"model.hpp.bak", true}, {"c:\\dir\\m.hpp", true},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(IsProtectedModelFile(name), expected) << name;
}

TEST(EventModel, ListOperations) {
  TEvList model;
  for (int lag : {0, 1, 2, 3, 4}) model.Add(Event(0, lag), "", 1.0, 1e10, 1e10, 2.2);
  EXPECT_FALSE(model.GetItem(0).name.has_value());  // an empty name is no name
  // The indices mean positions before the call, and a repeated one counts once: lags 0 1 2 3 4
  // become 0 2 4. If positions were counted anew after each removal, index 3 would hit lag 4.
  model.DeleteIndices({1, 3, 3});
  ASSERT_EQ(model.Count(), 3);
  EXPECT_EQ(model.GetItem(1).event.Lag, 2);
  EXPECT_EQ(model.GetItem(2).event.Lag, 4);
  // An index beyond the end is ignored.
  model.Delete(7);
  EXPECT_EQ(model.Count(), 3);
  EXPECT_TRUE(model.Contains(Event(0, 4)));
  EXPECT_FALSE(model.Contains(Event(0, 3)));

  TEvList target;
  target.STYLE = 9;
  target.CycType = 5;
  model.STYLE = 1;
  model.ProtectedModel = true;
  model.HEADER = "H";
  // Assign takes over the header and the protection but leaves the target's own STYLE and CycType
  // as they were.
  target.Assign(model);
  EXPECT_EQ(target.STYLE, 9);
  EXPECT_EQ(target.CycType, 5);
  EXPECT_EQ(target.HEADER, "H");
  EXPECT_TRUE(target.ProtectedModel);
  // A list appended to itself doubles once, from 3 to 6, so the items added during the call must
  // not be appended in turn.
  target.AppendFrom(target);
  EXPECT_EQ(target.Count(), 6);
  // Clear lifts the protection and empties the texts, but STYLE is kept here as well.
  target.Clear();
  EXPECT_FALSE(target.ProtectedModel);
  EXPECT_EQ(target.STYLE, 9);
  EXPECT_TRUE(target.Brad_Headers.empty());
}

TEST(EventModel, OrbAndWeightTextsHaveTwoDecimals) {
  TEvListItem item;
  EXPECT_EQ(ItemOrbText(item), "");
  item.Orb_Prop = 2.5;
  EXPECT_EQ(ItemOrbText(item), "ORB 2.50");
  // Minus one third is cut to -0.33, and SHIFT appears only now that the value is set; a fresh
  // item gives no text at all.
  item.Orb_Shift = -1.0 / 3;
  EXPECT_EQ(ItemOrbText(item), "ORB 2.50 SHIFT -0.33");
  TEvList model;
  model.Add(Event(0, 0), "", 1.5, 1e10, 1e10, 2.2);
  model.Add(Event(0, 1), "", 1e10, 1e10, 1e10, 2.2);
  const std::vector<std::string> lines = model.WeightsLines();
  ASSERT_EQ(lines.size(), 2u);
  // The expected ending is 8 characters long: two spaces, W: and 1.50. The second item has the
  // unset weight 1e10, so its line gets no W: part.
  EXPECT_EQ(lines[0].substr(lines[0].size() - 8), "  W:1.50");
  EXPECT_EQ(lines[1].find("W:"), std::string::npos);
}

}  // namespace
}  // namespace pendrel
