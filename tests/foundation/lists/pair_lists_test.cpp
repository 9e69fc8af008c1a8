/*
 * Drives the item lists through their public calls and compares the outcome with literal values,
 * with the standard library's stable sort or with a plain vector that receives the same edits.
 * Tests built on the fixture put a fake gauge and a fake stop button into MainControls()
 * beforehand and take them out afterwards, so a sort's progress reports and its answer to a stop
 * request can be observed. Shared objects that count themselves show when an item lets go of its
 * attachment. The drawing tests paint into a QImage and then read single pixels.
 */
#include "foundation/lists/pair_lists.h"

#include <QImage>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lists/typed_lists.h"
#include "foundation/program/main_window_controls.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

// Stands in for a progress gauge: it keeps the percentages in the order they arrive and then runs
// on_progress, which lets a test act in the middle of a running sort.
struct FakeGauge : TProgressGaugeRef {
  bool visible = false;
  std::vector<std::int32_t> percents;
  std::function<void()> on_progress;
  void SetVisible(bool v) override { visible = v; }
  void SetProgress(std::int32_t p) override {
    percents.push_back(p);
    // Calling an empty std::function throws, and tests that only record percentages leave the
    // callback unset.
    if (on_progress) on_progress();
  }
};

struct FakeButton : TStopButtonRef {
  bool visible = false;
  // Starts at a value other than 0, so a test that later reads 0 knows the sort wrote the tag
  // itself.
  std::int32_t tag = 55;
  void SetVisible(bool v) override { visible = v; }
  std::int32_t Tag() const override { return tag; }
  void SetTag(std::int32_t t) override { tag = t; }
};

// Registers the fakes as the main window's controls for one test.
class RegisteredControls : public ::testing::Test {
 protected:
  // MainControls() keeps plain pointers to members of this fixture. TearDown has to empty it
  // again, or a sort in a later test would call through pointers to destroyed fakes.
  void SetUp() override { MainControls() = {&gauge, &button}; }
  void TearDown() override { MainControls() = {}; }
  FakeGauge gauge;
  FakeButton button;
};

std::vector<double> Values(const TQoraDoubleAndStringList& l) {
  std::vector<double> v;
  for (std::int32_t i = 0; i < l.Count(); ++i) v.push_back(l.Get(i).Value);
  return v;
}

std::vector<std::int32_t> Int1s(const TQoraDoubleAndIntList& l) {
  std::vector<std::int32_t> v;
  for (std::int32_t i = 0; i < l.Count(); ++i) v.push_back(l.Get(i).Int1);
  return v;
}

// The texts b1 and b2 share the value 2, so their order in the result shows whether equal keys
// were swapped.
TEST_F(RegisteredControls, SortByValueInBothDirectionsKeepsEqualKeysInOrder) {
  struct Case {
    std::int8_t direction;
    std::vector<std::string> expected;
  };
  // Direction -1 sorts upwards and 1 downwards, while 0 keeps the order of the Add calls: c, b1,
  // a, b2.
  const std::vector<Case> cases = {
      {-1, {"a", "b1", "b2", "c"}}, {1, {"c", "b1", "b2", "a"}}, {0, {"c", "b1", "a", "b2"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    TQoraDoubleAndStringList l;
    l.Add("c", 3, 0, 0, 0);
    l.Add("b1", 2, 0, 0, 0);
    l.Add("a", 1, 0, 0, 0);
    l.Add("b2", 2, 0, 0, 0);
    l.SortByValue(c.direction, nullptr);
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < l.Count(); ++i) texts.push_back(l.Get(i).Text);
    EXPECT_EQ(texts, c.expected);
    EXPECT_FALSE(gauge.visible);
    EXPECT_FALSE(button.visible);
    // The tag went from 55 to 0, so the sort resets the button even when nobody asked it to stop.
    EXPECT_EQ(button.tag, 0);
  }
}

// The callback sets the stop tag from inside SetProgress, that is, while SortByValue is still
// running. The sort notices it after the first pass and returns with the list as that pass left
// it.
TEST_F(RegisteredControls, StopDuringSortByValueLeavesThePartlySortedList) {
  TQoraDoubleAndStringList l;
  for (int v = 10; v >= 1; --v) l.Add("", v, 0, 0, 0);
  // The user presses stop while the first progress is shown.
  gauge.on_progress = [&] { button.tag = TStopButtonRef::kStopRequested; };
  // A second gauge, handed over as the argument. It must get the same reports as the registered
  // one, hence the equal expectations for both.
  FakeGauge bar;
  l.SortByValue(-1, &bar);
  // One merge pass sorts the neighbouring pairs only; no item is lost.
  EXPECT_EQ(Values(l), (std::vector<double>{9, 10, 7, 8, 5, 6, 3, 4, 1, 2}));
  // Ten items take four passes.
  EXPECT_EQ(gauge.percents, (std::vector<std::int32_t>{25}));
  EXPECT_EQ(bar.percents, (std::vector<std::int32_t>{25}));
  EXPECT_FALSE(gauge.visible);
  EXPECT_FALSE(button.visible);
  // The stop request does not outlive the sort: the tag reads 0 again, and gauge and button are
  // hidden just as after a full run.
  EXPECT_EQ(button.tag, 0);
}

// Runs of width 1, 2 and 4 have to be merged before five items are in order, which makes three
// passes. After each one the gauge gets 100 * pass / 3 without its fraction: 33, 66, 100.
TEST_F(RegisteredControls, SortByValueReportsEachPass) {
  TQoraDoubleAndStringList l;
  for (double v : {3, 1, 2, 0, 4}) l.Add("", v, 0, 0, 0);
  l.SortByValue(-1, nullptr);
  EXPECT_EQ(Values(l), (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(gauge.percents, (std::vector<std::int32_t>{33, 66, 100}));
  // A single item needs no pass.
  TQoraDoubleAndStringList one;
  one.Add("", 1, 0, 0, 0);
  // The fake still holds the three reports of the first sort, which would hide whether the second
  // one reports anything.
  gauge.percents.clear();
  one.SortByValue(-1, nullptr);
  EXPECT_TRUE(gauge.percents.empty());
}

TEST_F(RegisteredControls, SortByValueGivesTheStableOrderOnManyItems) {
  // Few distinct values among many items, so equal values meet across runs
  // of every width; the reference is the standard library's stable sort.
  for (std::int8_t direction : {std::int8_t{-1}, std::int8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(direction));
    TQoraDoubleAndStringList l;
    std::vector<std::pair<double, std::string>> expected;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 1000; ++i) {
      // Unsigned arithmetic wraps without undefined behaviour, so each run of the test sees the
      // same sequence. The value is taken from the upper 16 bits because the low bits of such a
      // generator repeat after short periods.
      seed = seed * 1103515245u + 12345u;
      const double v = (seed >> 16) % 7;
      // The text is the item's position at insertion, which makes a swap of two equal values
      // visible.
      l.Add(std::to_string(i), v, 0, 0, 0);
      expected.emplace_back(v, std::to_string(i));
    }
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
      return direction == -1 ? a.first < b.first : a.first > b.first;
    });
    l.SortByValue(direction, nullptr);
    // ASSERT leaves the test on a mismatch, so the loop below cannot read past the end of
    // expected.
    ASSERT_EQ(l.Count(), 1000);
    for (std::int32_t i = 0; i < l.Count(); ++i) {
      ASSERT_EQ(l.Get(i).Value, expected[static_cast<std::size_t>(i)].first) << i;
      ASSERT_EQ(l.Get(i).Text, expected[static_cast<std::size_t>(i)].second) << i;
    }
  }
}

TEST(PairLists, SortsRunWithoutRegisteredControls) {
  // Emptied here as well, so the test does not depend on what ran before it. The sort must cope
  // with neither gauge nor button.
  MainControls() = {};
  TQoraDoubleAndStringList l;
  l.Add("x", 2, 0, 0, 0);
  l.Add("y", 1, 0, 0, 0);
  l.SortByValue(-1, nullptr);
  EXPECT_EQ(Values(l), (std::vector<double>{1, 2}));
}

// In Sort the first argument is the direction and the second picks the key: 1 compares the
// integer, 0 the double. SortByAbsValue ignores the sign, so -5 ranks above 2.
TEST(PairLists, DoubleAndIntSorts) {
  TQoraDoubleAndIntList l;
  for (auto [v, i] : {std::pair{-5.0, 2}, {2.0, -3}, {-1.0, 7}}) l.Add(v, i, 0);
  l.SortByAbsValue(-1);
  EXPECT_EQ(Int1s(l), (std::vector<std::int32_t>{7, -3, 2}));  // -1, 2, -5
  l.Sort(-1, 1);
  EXPECT_EQ(Int1s(l), (std::vector<std::int32_t>{-3, 2, 7}));
  // Downwards by the double: 2, -1, -5, whose integers are -3, 7, 2.
  l.Sort(1, 0);
  EXPECT_EQ(Int1s(l), (std::vector<std::int32_t>{-3, 7, 2}));
  l.Sort(1, 9);  // another key leaves the order
  EXPECT_EQ(Int1s(l), (std::vector<std::int32_t>{-3, 7, 2}));
}

TEST(PairLists, LookupsAndDeletes) {
  TQoraDoubleAndIntList ints;
  EXPECT_EQ(ints.IndexOfInt(1), -1);
  for (int i = 0; i < 5; ++i) ints.Add(i * 10, i, 0);
  TQoraIntegerList indexes;
  // Index 2 is listed twice but costs one item, and 9 lies past the end and is passed over. Of the
  // integers 0 to 4 only those at positions 0 and 2 go, leaving 1, 3, 4.
  for (int i : {0, 2, 2, 9}) indexes.Add(i);
  ints.DeleteIndexes(indexes);
  EXPECT_EQ(Int1s(ints), (std::vector<std::int32_t>{1, 3, 4}));
  EXPECT_EQ(ints.IndexOfInt(3), 1);

  // A negative index is an error, unlike one past the end. The valid index 1 comes first in the
  // list, yet its item must survive as well.
  TQoraIntegerList bad;
  for (int i : {1, -1}) bad.Add(i);
  EXPECT_THROW(ints.DeleteIndexes(bad), EListError);
  EXPECT_EQ(Int1s(ints), (std::vector<std::int32_t>{1, 3, 4}));  // checked before anything changed
  EXPECT_THROW(ints.Get(3), EListError);

  TQoraDoubleAndStringList texts;
  texts.Add("Mars", 1, 0, 0, 0);
  texts.Add("mars", 2, 0, 0, 0);
  texts.Add("Mars", 3, 0, 0, 0);
  // The comparison distinguishes upper and lower case, and of two equal texts the first position
  // is returned.
  EXPECT_EQ(texts.IndexOfText("mars"), 1);
  EXPECT_EQ(texts.IndexOfText("Mars"), 0);
  // An index outside the list has no effect here, whereas Get and a negative entry in
  // DeleteIndexes raise EListError.
  texts.Delete(7);  // ignored
  texts.Delete(-1);
  EXPECT_EQ(texts.Count(), 3);
  texts.Delete(0);
  EXPECT_EQ(texts.Get(0).Value, 2);

  TQoraSingleAndIntList singles;
  singles.Add(4, 0.5f);
  EXPECT_EQ(singles.Get(0).Int, 4);
  TQoraTripleSingleList triples;
  triples.Add(9, 0.1f, 2, 3);
  // The expected number is the float 0.1f widened to double, which differs from the double 0.1.
  EXPECT_EQ(triples.Get(0).A, static_cast<double>(0.1f));
  EXPECT_EQ(triples.Get(0).Tag, 9);
}

// Counts its living instances in an integer owned by the test. That integer has to be declared
// before the list holding the objects, because the destructor still writes to it.
struct Tracked : TListObject {
  explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
  ~Tracked() override { --*alive_; }
  int* alive_;
};

// The copied item points to the same object as the source item and co-owns it. Destroying the
// source therefore leaves one object alive, and clearing the copy, the last owner, frees it.
TEST(PairLists, CopiesShareTheAttachedObjectAndFreeItOnce) {
  int alive = 0;
  auto source = std::make_unique<TQoraDoubleAndStringList>();
  source->Add("a", 1, 2, 3, 4, std::make_shared<Tracked>(&alive));
  auto copy = TQoraDoubleAndStringList::CreateCopy(*source);
  EXPECT_EQ(copy->Get(0).Obj, source->Get(0).Obj);
  EXPECT_EQ(copy->Get(0).Tag, 4);
  source.reset();
  EXPECT_EQ(alive, 1);
  copy->Clear();
  EXPECT_EQ(alive, 0);
}

// Callers may hold a pointer from Get while other items are added, deleted or sorted. Storing the
// items directly in one growing array would break this, since growth would move them.
TEST(PairLists, ItemsKeepTheirAddressesWhileTheListChanges) {
  TQoraDoubleAndStringList l;
  for (int i = 0; i < 3; ++i) l.Add("kept" + std::to_string(i), i, 0, 0, 0);
  TDoubleAndString* first = &l.Get(0);
  TDoubleAndString* last = &l.Get(2);
  // Growing far past the first block of room moves nothing.
  for (int i = 0; i < 20000; ++i) l.Add(std::to_string(i), 100 + i, 0, 0, 0);
  EXPECT_EQ(&l.Get(0), first);
  EXPECT_EQ(&l.Get(2), last);
  // Removing another item and sorting move an item's place in the list, not
  // the item.
  l.Delete(1);
  l.SortByValue(1, nullptr);
  // Downwards, the two kept items with values 0 and 2 fall behind the added ones, which start at
  // 100. So value 0 is last and value 2 is next to last.
  EXPECT_EQ(&l.Get(l.Count() - 1), first);
  EXPECT_EQ(first->Text, "kept0");
  EXPECT_EQ(&l.Get(l.Count() - 2), last);
  EXPECT_EQ(last->Text, "kept2");

  TQoraDoubleAndIntList ints;
  for (int i = 0; i < 40; ++i) ints.Add(i, i, 0);
  // Item 30 moves to index 0 once the thirty items before it are gone. Its integer is then the
  // smallest of 30 to 39, so a downward sort puts it at the end.
  TDoubleAndInt* survivor = &ints.Get(30);
  TQoraIntegerList gone;
  for (int i = 0; i < 30; ++i) gone.Add(i);
  ints.DeleteIndexes(gone);
  EXPECT_EQ(&ints.Get(0), survivor);
  ints.Sort(1, 1);
  EXPECT_EQ(&ints.Get(ints.Count() - 1), survivor);
}

TEST(PairLists, RandomEditsMatchAPlainArray) {
  // Deletes, appends, clears and sorts in a random mix, the room of removed
  // items being reused: the list must read as the same edits on a vector.
  TQoraDoubleAndStringList l;
  std::vector<std::pair<double, std::string>> model;
  std::uint32_t seed = 7;
  // Returns a number from 0 to bound - 1. The bound must not be 0, as the remainder would then be
  // undefined.
  const auto next = [&seed](std::uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  for (int step = 0; step < 6000; ++step) {
    const std::uint32_t op = next(100);
    // Out of 100 draws 55 mean add, 40 delete, 4 sort and 1 clear. An empty model forces an add,
    // which also keeps the bound of next() in the delete branch above 0.
    if (op < 55 || model.empty()) {
      const double v = next(50);
      // Long enough texts to live on the heap, so a slot's reuse shows.
      const std::string text = "item number " + std::to_string(step) + " of the mix";
      l.Add(text, v, 0, 0, 0);
      model.emplace_back(v, text);
    } else if (op < 95) {
      const std::uint32_t at = next(static_cast<std::uint32_t>(model.size()));
      l.Delete(static_cast<std::int32_t>(at));
      model.erase(model.begin() + at);
    } else if (op < 99) {
      l.SortByValue(-1, nullptr);
      // The reference sort must be stable too: with only 50 distinct values equal ones are
      // frequent, and their texts would otherwise differ from the list's.
      std::stable_sort(model.begin(), model.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    } else {
      l.Clear();
      model.clear();
    }
    ASSERT_EQ(l.Count(), static_cast<std::int32_t>(model.size())) << step;
  }
  for (std::int32_t i = 0; i < l.Count(); ++i) {
    ASSERT_EQ(l.Get(i).Value, model[static_cast<std::size_t>(i)].first) << i;
    ASSERT_EQ(l.Get(i).Text, model[static_cast<std::size_t>(i)].second) << i;
  }
}

TEST(PairLists, RemovedClearedAndDroppedItemsFreeTheirObjectsOnce) {
  int alive = 0;
  {
    // The inner block ends the list's life before the last check, so its destructor is tested
    // along with Delete and Clear.
    TQoraDoubleAndStringList l;
    for (int i = 0; i < 50; ++i) l.Add("", i, 0, 0, 0, std::make_shared<Tracked>(&alive));
    EXPECT_EQ(alive, 50);
    l.Delete(10);
    l.Delete(0);
    EXPECT_EQ(alive, 48);
    // The new items take the removed ones' room.
    for (int i = 0; i < 5; ++i) l.Add("", 100 + i, 0, 0, 0, std::make_shared<Tracked>(&alive));
    EXPECT_EQ(alive, 53);
    // Filling freed room does not change the order: the newest item, 100 + 4, still stands at the
    // last index.
    EXPECT_EQ(l.Get(l.Count() - 1).Value, 104);
    l.Clear();
    EXPECT_EQ(alive, 0);
    // A cleared list fills again from the start.
    for (int i = 0; i < 30; ++i) l.Add("", i, 0, 0, 0, std::make_shared<Tracked>(&alive));
    EXPECT_EQ(alive, 30);
    EXPECT_EQ(l.Get(29).Value, 29);
  }
  EXPECT_EQ(alive, 0);  // the list's end frees what it still holds
}

// Collects the distinct colours of one row, with the alpha byte masked off so they compare with
// plain RGB constants.
std::set<QRgb> Colours(const QImage& img, int y) {
  std::set<QRgb> out;
  for (int x = 0; x < img.width(); ++x) out.insert(img.pixel(x, y) & 0xFFFFFF);
  return out;
}

// An item's segment starts at its value and ends at the next item's value, or at the right edge
// for the last item. The range 0 to 100 is drawn 100 pixels wide, so the value 50 lies at x = 50
// and 49 is the last red column.
TEST(PairLists, TimeBarsFillTheirSegments) {
  QImage img(100, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  TQoraDoubleAndStringList l;
  l.Add("", 0, platform::clRed, 0, 0);
  l.Add("", 50, platform::clBlue, 0, 0);
  {
    platform::TCanvas c(&img);
    l.DrawTimeBars(c, TRect{0, 0, 100, 20}, 0, 100);
  }
  EXPECT_EQ(img.pixel(10, 10) & 0xFFFFFF, 0xFF0000u);  // red
  EXPECT_EQ(img.pixel(49, 10) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(img.pixel(50, 10) & 0xFFFFFF, 0x0000FFu);  // blue from x(50) to the right
  EXPECT_EQ(img.pixel(99, 19) & 0xFFFFFF, 0x0000FFu);

  // One item covers the whole rectangle; a text wider than its segment is
  // not written, so the segment shows its colour only.
  QImage one(30, 10, QImage::Format_RGB32);
  one.fill(Qt::white);
  TQoraDoubleAndStringList single;
  single.Add("A very long label", 5, platform::clLime, platform::clBlack, 0);
  {
    platform::TCanvas c(&one);
    single.DrawTimeBars(c, TRect{0, 0, 30, 10}, 5, 100);
  }
  for (int y = 0; y < 10; ++y) EXPECT_EQ(Colours(one, y), (std::set<QRgb>{0x00FF00})) << y;

  // A segment ending too far out for any pixel still reaches the right edge.
  QImage far(30, 10, QImage::Format_RGB32);
  far.fill(Qt::white);
  TQoraDoubleAndStringList open_end;
  open_end.Add("", 0, platform::clLime, 0, 0);
  // On this scale the value lies at 30 * 1e10 / 100 = 3e9, more than a 32-bit integer holds. The
  // first segment must nevertheless fill the columns up to 29.
  open_end.Add("", 1e10, platform::clBlue, 0, 0);
  {
    platform::TCanvas c(&far);
    open_end.DrawTimeBars(c, TRect{0, 0, 30, 10}, 0, 100);
  }
  for (int y = 0; y < 10; ++y) EXPECT_EQ(Colours(far, y), (std::set<QRgb>{0x00FF00})) << y;
}

TEST(PairLists, TimeBarTextFitsInsideAWideSegment) {
  QImage img(200, 40, QImage::Format_RGB32);
  img.fill(Qt::white);
  TQoraDoubleAndStringList l;
  l.Add("Ok", 0, platform::clYellow, platform::clBlack, 0);
  {
    platform::TCanvas c(&img);
    c.font.size = 40;  // too tall for 40 pixels: shrunk until it fits
    l.DrawTimeBars(c, TRect{0, 0, 200, 40}, 0, 100);
    EXPECT_EQ(c.font.size, 40);  // the font height is restored
  }
  // Neither the white background nor the yellow segment contains black, so one pure black pixel
  // proves that the text was written.
  bool ink = false;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) ink = ink || (img.pixel(x, y) & 0xFFFFFF) == 0;
  EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace pendrel
