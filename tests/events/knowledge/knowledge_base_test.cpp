// The knowledge base: entries, the .KNW file, the search over a bar range
// and the status mark.
#include "events/knowledge/knowledge_base.h"

#include <sys/stat.h>

#include <QImage>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro_kernel/series/position_series.h"
#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/main_window_controls.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "program_state.h"
#include "temp_dir.h"
#include "test_images.h"

namespace pendrel {
namespace {

TEventDef Event(int lag) {
  TEventDef e;
  e.SetKind(0);
  e.Lag = lag;
  return e;
}

// A calendar event (Monday or Sunday), which has a display name.
TEventDef NamedEvent(int lag) {
  TEventDef e;
  e.SetKind(14);
  e.Fields<14>()->DAY2 = {1, 7};
  e.Lag = lag;
  return e;
}

std::vector<int> Lags(const TKnowledge& entry) {
  std::vector<int> lags;
  for (const TEventDef& e : entry.Events) lags.push_back(e.Lag);
  return lags;
}

std::unique_ptr<TKnowledge> FormulaEntry(std::vector<int> lags, const std::string& formula) {
  auto entry = std::make_unique<TKnowledge>();
  entry->Kind = kKnowledgeFormula;
  entry->Formula = formula;
  entry->Status = -2;
  entry->Information = "three events";
  for (int lag : lags) entry->Events.push_back(Event(lag));
  return entry;
}

// A per-bar table whose series hold 1.0 at bar 3 for the entries whose
// first event has an odd lag and 0 elsewhere; it keeps every call.
class FakeBarTable : public TKnowledgeBarTable {
 public:
  struct Call {
    std::string formula;
    std::size_t events;
    std::int32_t first, last;
  };
  explicit FakeBarTable(std::int32_t bars) : bars_(bars) {}
  std::int32_t BarCount() const override { return bars_; }
  void AddEventSeriesFromKnowledge(const std::vector<TEventDef>& events, const std::string& formula,
                                   TDArray& target, std::uint8_t option1, std::uint8_t option2,
                                   std::int32_t last_bar, std::int32_t first_bar) override {
    EXPECT_EQ(option1, 0);
    EXPECT_EQ(option2, 0);
    calls.push_back({formula, events.size(), first_bar, last_bar});
    const bool odd = !events.empty() && events.front().Lag % 2 != 0;
    for (std::int32_t i = first_bar; i <= last_bar; ++i)
      target.SetValue(i, odd && i == 3 ? 1.0 : 0.0);
  }
  std::vector<Call> calls;

 private:
  std::int32_t bars_;
};

class RecordingGauge : public TProgressGaugeRef {
 public:
  void SetVisible(bool visible) override { steps.push_back(visible ? "show" : "hide"); }
  void SetProgress(std::int32_t percent) override { steps.push_back(std::to_string(percent)); }
  std::vector<std::string> steps;
};

class KnowledgeBaseTest : public test::ProgramStateTest {};

TEST_F(KnowledgeBaseTest, DefaultFileIsInTheDynFolder) {
  const TKnowledgeDB base(nullptr);
  EXPECT_EQ(base.FileName, dir_.file("DYN/Default.knw"));
  EXPECT_EQ(base.Count(), 0);
  EXPECT_FALSE(base.Changed);
}

TEST_F(KnowledgeBaseTest, FileHoldsTheEntriesAndReadsThemBack) {
  TKnowledgeDB base(nullptr);
  base.STOCK = "IBM";
  base.AddEntry(std::make_unique<TKnowledge>(Event(4), "rises after", 1));
  base.AddEntry(std::make_unique<TKnowledge>(Event(5), "", -1));  // no information
  base.AddEntry(FormulaEntry({1, 2, 3}, "L1 AND (L2 OR L3)"));
  auto bare = std::make_unique<TKnowledge>();
  bare->Kind = kKnowledgeFormula;
  base.AddEntry(std::move(bare));

  ASSERT_TRUE(base.SaveToFile(dir_.file("base.txt")));
  EXPECT_EQ(base.FileName, dir_.file("base.KNW"));
  EXPECT_TRUE(base.Changed);  // saving leaves the mark as it was
  EXPECT_TRUE(test::ReadFileBytes(dir_.file("base.txt")).empty());

  const TSpecIniFile ini(dir_.file("base.KNW"));
  std::vector<std::string> sections, keys;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (std::vector<std::string>{"OPTIONS", "ITEM-0", "ITEM-1", "ITEM-2",
                                                "ITEM-2_ADDIT_1", "ITEM-2_ADDIT_2", "ITEM-3"}));
  ini.ReadSection("OPTIONS", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"COUNT", "STOCK", "NObjMod"}));
  EXPECT_EQ(ini.ReadString("OPTIONS", "COUNT", ""), "4");
  ini.ReadSection("ITEM-0", keys);
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(keys.begin(), keys.begin() + 4)),
            (std::vector<std::string>{"Know_T", "Know_Info", "Know_Status", "_H"}));
  ini.ReadSection("ITEM-1", keys);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "Know_Info"), 0);
  EXPECT_EQ(ini.ReadString("ITEM-2", "Know_L_Count", ""), "3");
  EXPECT_EQ(ini.ReadString("ITEM-2", "Know_Formula", ""), "L1 AND (L2 OR L3)");
  ini.ReadSection("ITEM-3", keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"Know_T", "Know_Status"}));

  TKnowledgeDB read(nullptr);
  read.LoadFromFile(dir_.file("base.KNW"));
  EXPECT_FALSE(read.Changed);
  EXPECT_EQ(read.FileName, dir_.file("base.KNW"));
  EXPECT_EQ(read.STOCK, "IBM");
  ASSERT_EQ(read.Count(), 4);
  const TKnowledge& first = *read.GetEntry(0);
  EXPECT_EQ(first.Kind, kKnowledgeEvent);
  EXPECT_EQ(first.Information, "rises after");
  EXPECT_EQ(first.Status, 1);
  EXPECT_EQ(Lags(first), std::vector<int>{4});
  EXPECT_EQ(read.GetEntry(1)->Information, " ");  // an entry without information
  EXPECT_EQ(read.GetEntry(1)->Status, -1);
  const TKnowledge& formula = *read.GetEntry(2);
  EXPECT_EQ(formula.Kind, kKnowledgeFormula);
  EXPECT_EQ(formula.Formula, "L1 AND (L2 OR L3)");
  EXPECT_EQ(formula.Status, -2);
  EXPECT_EQ(Lags(formula), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(read.GetEntry(3)->Kind, kKnowledgeFormula);
  EXPECT_EQ(read.GetEntry(4), nullptr);

  // Save and Load use the base's file name.
  read.Delete(0);
  EXPECT_TRUE(read.Changed);
  ASSERT_TRUE(read.Save());
  read.Load();
  EXPECT_EQ(read.Count(), 3);
  EXPECT_FALSE(read.Changed);
}

TEST_F(KnowledgeBaseTest, ChangesMarkTheBase) {
  TKnowledgeDB base(nullptr);
  base.LoadFromFile(dir_.file("missing.knw"));  // a missing file gives an empty base
  EXPECT_EQ(base.Count(), 0);
  EXPECT_FALSE(base.Changed);
  base.AddEntry(std::make_unique<TKnowledge>(Event(1), "a", 0));
  base.AddEntry(std::make_unique<TKnowledge>(Event(2), "b", 0));
  base.Changed = false;
  base.Delete(2);
  base.Delete(-1);
  EXPECT_FALSE(base.Changed);  // no such entry
  base.Delete(0);
  EXPECT_TRUE(base.Changed);
  ASSERT_EQ(base.Count(), 1);
  EXPECT_EQ(base.GetEntry(0)->Information, "b");
  base.Changed = false;
  base.Clear();
  EXPECT_TRUE(base.Changed);
  EXPECT_EQ(base.Count(), 0);
}

TEST_F(KnowledgeBaseTest, ReadOnlyFileIsRefusedAndKept) {
  TKnowledgeDB base(nullptr);
  base.AddEntry(std::make_unique<TKnowledge>(Event(1), "a", 0));
  // The file on disk has the extension in small letters, as the default
  // base has it; saving under any name of it finds it.
  const std::string file = dir_.file("ro.knw");
  ASSERT_TRUE(test::WriteFileBytes(file, "[OPTIONS]\r\nCOUNT=0\r\n"));
  ASSERT_TRUE(base.SaveToFile(dir_.file("ro.txt")));
  EXPECT_TRUE(test::ReadFileBytes(dir_.file("ro.KNW")).empty());
  const std::string before = test::ReadFileBytes(file);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(chmod(platform::NativePath(file).c_str(), 0444), 0);
  base.AddEntry(std::make_unique<TKnowledge>(Event(2), "b", 0));
  platform::TestDialogs dialogs;
  EXPECT_FALSE(base.SaveToFile(dir_.file("ro.txt")));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "The file " + file + " is read only!");
  EXPECT_EQ(test::ReadFileBytes(file), before);
  chmod(platform::NativePath(file).c_str(), 0644);
}

TEST_F(KnowledgeBaseTest, FailedWriteKeepsTheOldFileAndSaysSo) {
  std::vector<std::string> messages;
  ModelHooks().show_message = [&](const std::string& text) { messages.push_back(text); };
  TKnowledgeDB base(nullptr);
  base.AddEntry(std::make_unique<TKnowledge>(Event(1), "a", 0));
  const std::string file = dir_.file("kept.KNW");
  ASSERT_TRUE(base.SaveToFile(file));
  const std::string before = test::ReadFileBytes(file);
  base.AddEntry(std::make_unique<TKnowledge>(Event(2), "b", 0));
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(base.SaveToFile(file));
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(test::ReadFileBytes(file), before);
  EXPECT_EQ(messages, std::vector<std::string>{"The file " + file + " cannot be written!"});
}

TEST_F(KnowledgeBaseTest, DamagedFilesLoadWithTheDefaults) {
  struct Row {
    const char* name;
    const char* text;
    int count;
  } rows[] = {
      {"no sections", "\x01\x02garbage\r\nmore=\r\n", 0},
      {"count is no number", "[OPTIONS]\r\nCOUNT=many\r\n[ITEM-0]\r\nKnow_T=0\r\n", 0},
      // A count far beyond the sections the file holds is not followed.
      {"huge counts",
       "[OPTIONS]\r\nCOUNT=2000000000\r\n[ITEM-0]\r\nKnow_T=1\r\nKnow_L_Count=2000000000\r\n"
       "[ITEM-0_ADDIT_1]\r\n_H=\r\n",
       3},
      {"negative count", "[OPTIONS]\r\nCOUNT=-5\r\n[ITEM-0]\r\nKnow_T=0\r\n", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string file = dir_.file("damaged.knw");
    ASSERT_TRUE(test::WriteFileBytes(file, r.text));
    TKnowledgeDB base(nullptr);
    base.LoadFromFile(file);
    EXPECT_EQ(base.Count(), r.count);
    EXPECT_FALSE(base.Changed);
    if (r.count > 0) {
      const TKnowledge& entry = *base.GetEntry(0);
      EXPECT_EQ(entry.Kind, kKnowledgeFormula);
      EXPECT_EQ(entry.Events.size(), 2u);  // its own section and the one further
      const TKnowledge& missing = *base.GetEntry(1);
      EXPECT_EQ(missing.Kind, -1);
      EXPECT_EQ(missing.Information, " ");
      EXPECT_EQ(missing.Status, 0);
      EXPECT_TRUE(missing.Events.empty());
    }
  }
}

TEST_F(KnowledgeBaseTest, DescriptionsAreCutTo100Characters) {
  const TEventDef event = NamedEvent(3);
  const std::string name = EventDisplayName(event, true, "MAXORB");
  ASSERT_FALSE(name.empty());
  const TKnowledge single(event, "info", 2);
  const TKnowledgeDescription d = single.Describe();
  EXPECT_EQ(d.Text, name.substr(0, 100));
  EXPECT_EQ(d.Status, 2);
  EXPECT_EQ(d.Information, "info");

  auto formula = FormulaEntry({}, "L1 OR L2");
  formula->Events = {event, event};
  EXPECT_EQ(formula->Describe().Text, ("L1 OR L2@" + name + "@" + name).substr(0, 100));
  formula->Formula = std::string(150, 'L');
  EXPECT_EQ(formula->Describe().Text, std::string(100, 'L'));

  TKnowledgeDB base(nullptr);
  base.AddEntry(std::move(formula));
  EXPECT_EQ(base.EntryText(0).Text, std::string(100, 'L'));
  EXPECT_EQ(base.EntryText(1).Text, "");
}

TEST_F(KnowledgeBaseTest, EntryFromAnEventAsksForItsInformation) {
  const TEventDef event = NamedEvent(6);
  std::string shown;
  KnowledgeHooks().edit_information = [&](std::int32_t& status, std::string& information,
                                          const std::string& text) {
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(information.empty());
    shown = text;
    status = -1;
    information = "falls";
    return true;
  };
  bool accepted = false;
  auto entry = TKnowledge::CreateFromEvent(event, accepted);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(shown, EventDisplayName(event, true, "MAXORB"));
  EXPECT_EQ(entry->Status, -1);
  EXPECT_EQ(entry->Information, "falls");
  EXPECT_EQ(Lags(*entry), std::vector<int>{6});

  // Without a dialog the entry is still made, and not accepted.
  KnowledgeHooks().edit_information = nullptr;
  entry = TKnowledge::CreateFromEvent(event, accepted);
  EXPECT_FALSE(accepted);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Status, 0);
  EXPECT_FALSE(entry->Information.has_value());
}

TEST_F(KnowledgeBaseTest, FindInRangeListsTheEntriesWithValues) {
  FakeBarTable table(20);
  TKnowledgeDB base(&table);
  base.AddEntry(std::make_unique<TKnowledge>(Event(1), "", 0));  // found
  base.AddEntry(std::make_unique<TKnowledge>(Event(2), "", 0));
  base.AddEntry(FormulaEntry({3, 4}, "L1+L2"));  // found
  auto other = std::make_unique<TKnowledge>(Event(5), "", 0);
  other->Kind = 7;  // computes nothing, so it is not found after a found entry
  base.AddEntry(std::move(other));

  std::vector<std::string> texts{"old"};
  RecordingGauge gauge;
  base.FindInRange(0, 50, &gauge, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "2"}));
  ASSERT_EQ(table.calls.size(), 3u);
  EXPECT_EQ(table.calls[0].formula, "L1");
  EXPECT_EQ(table.calls[2].formula, "L1+L2");
  EXPECT_EQ(table.calls[2].events, 2u);
  EXPECT_EQ(table.calls[0].first, 1);  // held to the table's bars
  EXPECT_EQ(table.calls[0].last, 20);
  EXPECT_EQ(gauge.steps, (std::vector<std::string>{"show", "0", "25", "50", "75", "hide"}));

  // A range that leaves out bar 3 finds nothing.
  base.FindInRange(4, 9, &gauge, texts);
  EXPECT_TRUE(texts.empty());
}

TEST_F(KnowledgeBaseTest, GaugeOnlyOverMoreThanTenBars) {
  FakeBarTable table(100);
  TKnowledgeDB base(&table);
  base.AddEntry(std::make_unique<TKnowledge>(Event(1), "", 0));
  struct Row {
    std::int32_t first, last;
    bool shown;
  } rows[] = {{1, 6, false}, {1, 11, false}, {1, 12, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.first << ".." << r.last);
    RecordingGauge gauge;
    std::vector<std::string> texts;
    base.FindInRange(r.first, r.last, &gauge, texts);
    EXPECT_EQ(!gauge.steps.empty(), r.shown);
    EXPECT_EQ(texts, std::vector<std::string>{"0"});
  }
}

TEST_F(KnowledgeBaseTest, StatusMarks) {
  const std::string up(1, kUpMark), down(1, kDownMark);
  struct Row {
    std::int32_t status;
    platform::TColor color;
    std::string text;
  } rows[] = {
      {-2, platform::clBlue, down + " " + down},
      {-1, platform::clBlue, down},
      {0, platform::clYellow, "!"},
      {1, platform::clRed, up},
      {2, platform::clRed, up + " " + up},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.status);
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<std::string> texts;
    platform::TFontSpec font;
    {
      platform::TCanvas canvas(&image);
      canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec& f) {
        texts.emplace_back(text);
        font = f;
      };
      DrawKnowledgeStatus(canvas, TRect{0, 0, 40, 20}, r.status);
    }
    EXPECT_EQ(platform::FromQColor(image.pixelColor(1, 1)), r.color);
    EXPECT_EQ(texts, std::vector<std::string>{r.text});
    EXPECT_EQ(font.name, platform::kGlyphFontName);
    EXPECT_EQ(font.size, test::CellSize(platform::kGlyphFontName, 16));  // 8/10 of the height
    EXPECT_EQ(font.color, platform::clBlack);
  }
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    platform::TCanvas canvas(&image);
    DrawKnowledgeStatus(canvas, TRect{0, 0, 10, 10}, 3);
  }
  EXPECT_EQ(platform::FromQColor(image.pixelColor(1, 1)), platform::clWhite);
}

}  // namespace
}  // namespace pendrel
