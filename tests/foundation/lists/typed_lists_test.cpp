/*
 * Checks the plain lists of doubles, integers and booleans: index errors, inserting and deleting,
 * refilling, sorting, copying and the integer queries. Two helpers load a list of doubles and read
 * it back as a vector for comparison. A subclass that writes a letter to a log for each virtual
 * call shows which of its overrides the larger operations pass through.
 */
#include "foundation/lists/typed_lists.h"

#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

std::vector<double> Values(const TQoraDoubleList& list) {
  std::vector<double> out;
  for (std::int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Get(i));
  return out;
}

void Fill(TQoraDoubleList& list, const std::vector<double>& values) {
  list.Clear();
  for (double v : values) list.Add(v);
}

TEST(TypedLists, BadIndexRaisesTheListErrorAndChangesNothing) {
  struct Case {
    const char* name;
    // Repeats the index used inside the call, because the error has to report exactly that number
    // through Index() and in its message.
    std::int32_t index;
    std::function<void(TQoraDoubleList&)> call;
  };
  // With three items Get, Put and Delete accept 0 to 2. Insert also accepts 3, so its first bad
  // index is 4.
  const std::vector<Case> cases = {
      {"Get -1", -1, [](TQoraDoubleList& l) { (void)l.Get(-1); }},
      {"Get Count", 3, [](TQoraDoubleList& l) { (void)l.Get(3); }},
      {"Put Count", 3, [](TQoraDoubleList& l) { l.Put(3, 9); }},
      {"Delete -1", -1, [](TQoraDoubleList& l) { l.Delete(-1); }},
      {"Delete Count", 3, [](TQoraDoubleList& l) { l.Delete(3); }},
      {"Insert Count+1", 4, [](TQoraDoubleList& l) { l.Insert(4, 9); }},
      {"Insert -1", -1, [](TQoraDoubleList& l) { l.Insert(-1, 9); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TQoraDoubleList list;
    Fill(list, {1, 2, 3});
    // Caught by hand rather than with EXPECT_THROW, since the error's index and text are examined
    // too.
    try {
      c.call(list);
      ADD_FAILURE() << "no error raised";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Index(), c.index);
      EXPECT_EQ(std::string(e.what()),
                "List index out of bounds (" + std::to_string(c.index) + ")");
    }
    EXPECT_EQ(Values(list), (std::vector<double>{1, 2, 3}));
  }

  TQoraIntegerList ints;
  EXPECT_THROW(ints.Get(0), EListError);
  TQoraBooleanList flags;
  flags.Add(true);
  EXPECT_THROW(flags.Delete(1), EListError);
  EXPECT_EQ(flags.Count(), 1);
}

TEST(TypedLists, InsertAtCountAppendsAndDeleteMovesLaterItemsDown) {
  TQoraDoubleList list;
  Fill(list, {1, 2});
  list.Insert(2, 3);
  list.Insert(0, 0);
  EXPECT_EQ(Values(list), (std::vector<double>{0, 1, 2, 3}));
  list.Delete(1);
  EXPECT_EQ(Values(list), (std::vector<double>{0, 2, 3}));

  // The flags go from true to false, true after the insert at the front, then to false, true,
  // true, and the delete takes the last one.
  TQoraBooleanList flags;
  flags.Add(true);
  flags.Insert(0, false);
  flags.Add(true);
  flags.Delete(2);
  ASSERT_EQ(flags.Count(), 2);
  EXPECT_FALSE(flags.Get(0));
  EXPECT_TRUE(flags.Get(1));
}

TEST(TypedLists, RefillReplacesTheItemsAndItemsShowsThem) {
  TQoraIntegerList list;
  list.Add(7);
  list.Refill(3, -2);
  // A span owns nothing, so its contents are copied into a vector at once and it is not used after
  // the next Refill.
  const std::span<const std::int32_t> items = list.Items();
  EXPECT_EQ(std::vector<std::int32_t>(items.begin(), items.end()),
            (std::vector<std::int32_t>{-2, -2, -2}));
  // A negative count gives an empty list instead of an error.
  list.Refill(-1, 5);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.Items().empty());
}

TEST(TypedLists, SortIsStableAndMovesEmptyCells) {
  struct Case {
    const char* name;
    std::int8_t direction;
    std::vector<double> input, expected;
  };
  // The empty marker 1e10 is sorted like any other large number: last going up, first going down.
  // Directions other than -1 and 1 change nothing.
  const std::vector<Case> cases = {
      {"ascending", -1, {2, 1e10, 1}, {1, 2, 1e10}},
      {"descending", 1, {2, 1e10, 1}, {1e10, 2, 1}},
      {"zero leaves the order", 0, {2, 1e10, 1}, {2, 1e10, 1}},
      {"other value leaves the order", 5, {3, 1, 2}, {3, 1, 2}},
      {"empty list", -1, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TQoraDoubleList list;
    Fill(list, c.input);
    list.Sort(c.direction);
    EXPECT_EQ(Values(list), c.expected);
  }

  // 0 and -0 compare equal but can be told apart: each keeps its place
  // relative to the other in both directions.
  for (std::int8_t direction : {std::int8_t{-1}, std::int8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(direction));
    TQoraDoubleList list;
    Fill(list, {1, 0.0, 5, -0.0, -1, 0.0, -0.0});
    list.Sort(direction);
    std::vector<bool> zero_signs;
    // -0.0 == 0 is true, so both kinds of zero are collected and only their sign bit tells them
    // apart. The input order is plus, minus, plus, minus.
    for (double v : Values(list))
      if (v == 0) zero_signs.push_back(std::signbit(v));
    EXPECT_EQ(zero_signs, (std::vector<bool>{false, true, false, true}));
  }
}

TEST(TypedLists, PushFrontKeepsTheNewestFirstAndDropsOneItemPerCall) {
  TQoraDoubleList list;
  list.PushFront(3, 1);
  EXPECT_EQ(Values(list), (std::vector<double>{1}));
  // The list is already longer than the limit of 3. The 9 makes it six items and a single one, the
  // 5, is dropped, so five remain rather than three.
  Fill(list, {1, 2, 3, 4, 5});
  list.PushFront(3, 9);
  EXPECT_EQ(Values(list), (std::vector<double>{9, 1, 2, 3, 4}));
}

TEST(TypedLists, CopiesAreIndependentAndKeepEmptyCells) {
  TQoraDoubleList source;
  Fill(source, {1, TQoraDoubleList::EmptyValue, 3});
  auto copy = TQoraDoubleList::CreateCopy(source);
  // Changed after the copy was made; the copy must still read 1.
  source.Put(0, 7);
  EXPECT_EQ(Values(*copy), (std::vector<double>{1, 1e10, 3}));

  TQoraDoubleList assigned;
  Fill(assigned, {5, 6, 7, 8});
  assigned.AssignValues(*copy);
  EXPECT_EQ(Values(assigned), Values(*copy));
  // Assigning a list to itself must keep its values, although clearing the target first would also
  // empty the source.
  assigned.AssignValues(assigned);
  EXPECT_EQ(Values(assigned), (std::vector<double>{1, 1e10, 3}));

  TQoraIntegerList ints;
  ints.Add(4);
  ints.Add(-2);
  auto int_copy = TQoraIntegerList::CreateCopy(ints);
  ints.Fill(0);
  ASSERT_EQ(int_copy->Count(), 2);
  EXPECT_EQ(int_copy->Get(1), -2);
}

// A descendant that records what reaches its virtual slots.
class RecordingList : public TQoraDoubleList {
 public:
  // The string is borrowed and must outlive the list, because the destructor logs as well.
  explicit RecordingList(std::string* log) : log_(log) {}
  // During this destructor a virtual call still reaches the Clear below and is logged. Once the
  // base destructor runs, that override is out of reach.
  ~RecordingList() override { Clear(); }
  void Add(double value) override {
    *log_ += "A";
    TQoraDoubleList::Add(value);
  }
  void Clear() override {
    *log_ += "C";
    TQoraDoubleList::Clear();
  }
  void Delete(std::int32_t index) override {
    *log_ += "D";
    TQoraDoubleList::Delete(index);
  }

 private:
  std::string* log_;
};

TEST(TypedLists, BuiltOperationsGoThroughTheVirtualSlots) {
  std::string log;
  {
    RecordingList list(&log);
    TQoraDoubleList source;
    Fill(source, {1, 2});
    // Assigning makes one Clear and then one Add per item, so a subclass sees each value arrive.
    list.AssignValues(source);
    EXPECT_EQ(log, "CAA");
    log.clear();
    list.PushFront(2, 0);  // Insert at 0 is not a slot; dropping the last is
    EXPECT_EQ(log, "D");
    log.clear();
    RecordingList empty(&log);
    // On an empty list the new value goes through Add, and nothing needs to be dropped.
    empty.PushFront(2, 0);
    EXPECT_EQ(log, "A");
    log.clear();
  }
  // Both recording lists end with the block, and each logs one C from its destructor.
  EXPECT_EQ(log, "CC");
}

TEST(TypedLists, IntegerQueries) {
  TQoraIntegerList empty;
  // An odd starting value, to show that MostFrequent leaves the count alone when the list is
  // empty.
  std::int32_t count = 77;
  EXPECT_EQ(empty.Sum(), 0);
  EXPECT_EQ(empty.IndexOf(1), -1);
  EXPECT_FALSE(empty.HasNear(0, 100));
  EXPECT_EQ(empty.CountOf(0), 0);
  EXPECT_EQ(empty.MostFrequent(count, -1), -1);
  EXPECT_EQ(count, 77);

  TQoraIntegerList list;
  for (std::int32_t v : {3, 5, 3, 5, -1}) list.Add(v);
  // 3 and 5 both occur twice; the one met first wins.
  EXPECT_EQ(list.MostFrequent(count, -1), 3);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list.IndexOf(5), 1);
  EXPECT_EQ(list.CountOf(5), 2);
  // The distance is inclusive: 7 is 2 away from 5, while 8 is 3 away.
  EXPECT_TRUE(list.HasNear(7, 2));
  EXPECT_FALSE(list.HasNear(8, 2));

  TQoraIntegerList sentinels;
  sentinels.Add(-1);
  sentinels.Add(-1);
  // Items equal to the second argument are not counted. Unlike with an empty list, the count is
  // now set to 0.
  EXPECT_EQ(sentinels.MostFrequent(count, -1), -1);
  EXPECT_EQ(count, 0);

  // The ends of the integer range are far apart; the sum wraps as 32-bit
  // arithmetic does.
  TQoraIntegerList ends;
  ends.Add(INT32_MIN);
  // In 32 bits INT32_MAX - INT32_MIN would wrap to -1 and look like a distance of 1, so the
  // difference needs a wider type.
  EXPECT_FALSE(ends.HasNear(INT32_MAX, 1));
  ends.Add(-1);
  EXPECT_EQ(ends.Sum(), INT32_MAX);
}

}  // namespace
}  // namespace pendrel
