/*
 * Tests a list of X/Y points that is read through GetPoint, which both fills the caller's record
 * and returns a reference to the stored cell. The tests cover the stability of that reference, the
 * errors for bad indexes, and the route from AddXY through the virtual AddPoint.
 */
#include "foundation/lists/data_series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendrel {
namespace {

std::vector<double> Xs(const TDataSeries& s) {
  std::vector<double> xs;
  TDataPoint p;
  for (std::int32_t i = 0; i < s.Count(); ++i) xs.push_back(s.GetPoint(i, p).X);
  return xs;
}

TEST(DataSeries, GetPointCopiesOutAndReturnsTheStoredCell) {
  TDataSeries s;
  s.AddXY(1, 2);
  TDataPoint p;
  // Held as a reference so that its address can be compared after the insertions below.
  TDataPoint& cell = s.GetPoint(0, p);
  EXPECT_EQ(p.X, 1);
  EXPECT_EQ(p.Y, 2);
  p.X = 99;  // the out record is a copy
  TDataPoint again;
  s.GetPoint(0, again);
  EXPECT_EQ(again.X, 1);
  // The cell keeps its address while points go in before it.
  s.InsertPoint(0, {-1, -2});
  // An index equal to Count is valid for InsertPoint and appends.
  s.InsertPoint(2, {5, 6});
  EXPECT_EQ(&s.GetPoint(1, again), &cell);
  EXPECT_EQ(Xs(s), (std::vector<double>{-1, 1, 5}));
  s.Delete(0);
  EXPECT_EQ(Xs(s), (std::vector<double>{1, 5}));
  s.Clear();
  EXPECT_EQ(s.Count(), 0);
}

TEST(DataSeries, BadIndexesRaiseTheListErrorAndChangeNothing) {
  TDataSeries s;
  // Caught by hand because the message text, with the offending index in it, is checked as well as
  // the type.
  try {
    s.Delete(0);
    FAIL() << "no error";
  } catch (const EListError& e) {
    EXPECT_EQ(std::string(e.what()), "List index out of bounds (0)");
  }
  s.AddXY(3, 4);
  TDataPoint p{7, 8};
  EXPECT_THROW(s.GetPoint(1, p), EListError);
  EXPECT_THROW(s.GetPoint(-1, p), EListError);
  EXPECT_EQ(p.X, 7);  // untouched on error
  // With one point stored, 0 and 1 are the valid insert positions, so 2 is the first bad one.
  EXPECT_THROW(s.InsertPoint(2, p), EListError);
  EXPECT_THROW(s.InsertPoint(-1, p), EListError);
  EXPECT_THROW(s.Delete(1), EListError);
  EXPECT_EQ(Xs(s), (std::vector<double>{3}));
}

TEST(DataSeries, DescendantOverridingAddPointSeesEveryAddXY) {
  struct Scaled : TDataSeries {
    int seen = 0;
    void AddPoint(const TDataPoint& point) override {
      ++seen;
      // The qualified call reaches the base storage; an unqualified one would call this override
      // again without end.
      TDataSeries::AddPoint({point.X * 10, point.Y});
    }
  } s;
  s.AddXY(1, 0);
  s.AddXY(2, 0);
  EXPECT_EQ(s.seen, 2);
  EXPECT_EQ(Xs(s), (std::vector<double>{10, 20}));
}

}  // namespace
}  // namespace pendrel
