// The event information profile of a model at one moment.
#include "events/models/event_info_profile.h"

#include <vector>

#include <gtest/gtest.h>

#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Kind 0 for most items; kind 16 is a single-pair event.
TEventDef Event(int lag, int kind = 0) {
  TEventDef e;
  e.SetKind(kind);
  e.Lag = lag;
  return e;
}

// A series builder whose outputs follow the event's lag: a count of
// lag mod 3, a value of lag / 2 and fixed further outputs; it adds one hit
// per count to the list it is given and keeps what each call saw.
class FakeSeries : public TEventSeriesBuilder {
 public:
  struct Call {
    int lag;
    double previous, current, next, after_next;
    double step_days, moment;
    bool with_hits;
    int hits_before;
  };
  TEventSeriesOutputs CalcEventSeries(const TEventDef& event, const TProfileCharts& charts,
                                      TSingleEventsList* hits) override {
    calls.push_back({event.Lag, charts.Previous.Moment, charts.Current.Moment, charts.Next.Moment,
                     charts.AfterNext.Moment, charts.StepDays, charts.Moment, hits != nullptr,
                     hits ? hits->Count() : -1});
    seen_previous = charts.Previous;
    seen_after_next = charts.AfterNext;
    TEventSeriesOutputs out;
    out.Count = event.Lag % 3;
    out.Value = event.Lag / 2.0;
    out.Output1 = 1.25;
    out.Output2 = 2.5;
    out.Output3 = -0.75;
    for (int i = 0; hits && i < out.Count; ++i) {
      TEventHit hit;
      hit.Lag = event.Lag;
      hit.CM = 1;
      hit.Moment = 0.1 * i;
      hits->Add(hit);
    }
    return out;
  }
  std::vector<Call> calls;
  TChartRec seen_previous, seen_after_next;
};

// Items with lags 1, 2, 3, 4 (counts 1, 2, 0, 1) weighted 2, 0, 1.5, -1.
TEvList Model() {
  TEvList model;
  model.Add(Event(1), "", 2, 1e10, 1e10, 2.2);
  model.Add(Event(2), "", 0, 1e10, 1e10, 2.2);
  model.Add(Event(3), "", 1.5, 1e10, 1e10, 2.2);
  model.Add(Event(4, 16), "", -1, 1e10, 1e10, 2.2);
  return model;
}

struct Charts {
  TChartRec a, b;
  Charts() {
    b.Moment = 1.0;
    a.Moment = 1.0 + 2 * DayInCenturies;
  }
};

std::vector<int> CalledLags(const FakeSeries& series) {
  std::vector<int> lags;
  for (const auto& c : series.calls) lags.push_back(c.lag);
  return lags;
}

class EventInfoProfileTest : public test::ProgramStateTest {};

TEST_F(EventInfoProfileTest, WeightedSumsSkipWeightZeroWithoutAList) {
  const TEvList model = Model();
  const Charts c;
  struct Row {
    const char* name;
    int mode;
    double sum;
  } rows[] = {
      {"counts", 0, 2 * 1 + 1.5 * 0 - 1 * 1},
      {"values", 1, 2 * 0.5 + 1.5 * 1.5 - 1 * 2.0},
      {"no such mode", 2, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FakeSeries series;
    EXPECT_DOUBLE_EQ(EventInfoProfile(model, series, true, nullptr, r.mode, c.a, c.b), r.sum);
    if (r.mode == 2) {
      EXPECT_TRUE(series.calls.empty());
    } else {
      EXPECT_EQ(CalledLags(series), (std::vector<int>{1, 3, 4}));
    }
  }
}

TEST_F(EventInfoProfileTest, WithAListEveryItemIsComputedAndEachCountKept) {
  const TEvList model = Model();
  const Charts c;
  FakeSeries series;
  std::vector<TEvInfoElementAbout> elements(3);
  const double sum = EventInfoProfile(model, series, true, &elements, 1, c.a, c.b);
  EXPECT_DOUBLE_EQ(sum, 2 * 0.5 + 0 * 1.0 + 1.5 * 1.5 - 1 * 2.0);
  EXPECT_EQ(CalledLags(series), (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(elements.size(), 3u);  // the old elements went first
  struct Expected {
    int index;
    double value;
    double distance;
  } expected[] = {{0, 0.5, 1e10}, {1, 1.0, 1e10}, {3, 2.0, -0.75}};  // item 3 is a single pair
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(elements[i].Index, expected[i].index);
    EXPECT_DOUBLE_EQ(elements[i].Value, expected[i].value);
    EXPECT_DOUBLE_EQ(elements[i].Distance, expected[i].distance);
    EXPECT_FLOAT_EQ(elements[i].Output1, 1.25f);
    EXPECT_FLOAT_EQ(elements[i].Output2, 2.5f);
    EXPECT_EQ(elements[i].Flag, 0);
  }

  // Without the free flag the elements are appended; mode 0 keeps counts.
  EventInfoProfile(model, series, false, &elements, 0, c.a, c.b);
  ASSERT_EQ(elements.size(), 6u);
  EXPECT_DOUBLE_EQ(elements[4].Value, 2);
  FreeObjectList(elements);
  EXPECT_TRUE(elements.empty());
}

TEST_F(EventInfoProfileTest, TheFourChartsAreExtrapolatedFromTheTwo) {
  Charts c;
  c.b.GeoLongitude[0] = 10;
  c.a.GeoLongitude[0] = 12;
  c.b.GeoLongitude[1] = 359;  // across 0 degrees
  c.a.GeoLongitude[1] = 1;
  c.b.GeoLongitude[2] = 1e10;  // missing in B: stays missing
  c.a.GeoLongitude[2] = 50;
  c.b.GeoLongitude[3] = 70;  // missing in A: no motion to extrapolate
  c.b.HelioLongitude[4] = 100;
  c.a.HelioLongitude[4] = 99;
  c.b.RightAscension[5] = 0.5;
  c.a.RightAscension[5] = 359.5;
  c.b.GeoLatitude[6] = 1;
  c.a.GeoLatitude[6] = 1.5;
  c.b.GeoLatitude[7] = -1;
  c.a.GeoLatitude[7] = 400;  // a latitude moves on a line, not a circle
  c.b.Declination[8] = 5;    // not extrapolated
  c.a.Declination[8] = 6;

  FakeSeries series;
  TEvList model;
  model.Add(Event(1), "", 1, 1e10, 1e10, 2.2);
  EventInfoProfile(model, series, false, nullptr, 0, c.a, c.b);
  ASSERT_EQ(series.calls.size(), 1u);
  const FakeSeries::Call& call = series.calls[0];
  const double dt = 2 * DayInCenturies;
  EXPECT_DOUBLE_EQ(call.previous, 1.0 - dt);
  EXPECT_DOUBLE_EQ(call.current, 1.0);
  EXPECT_DOUBLE_EQ(call.next, 1.0 + dt);
  EXPECT_DOUBLE_EQ(call.after_next, 1.0 + 2 * dt);
  EXPECT_NEAR(call.step_days, 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(call.moment, 1.0);
  EXPECT_FALSE(call.with_hits);

  const TChartRec& p = series.seen_previous;
  const TChartRec& n = series.seen_after_next;
  EXPECT_NEAR(p.GeoLongitude[0], 8, 1e-9);
  EXPECT_NEAR(n.GeoLongitude[0], 14, 1e-9);
  EXPECT_NEAR(p.GeoLongitude[1], 357, 1e-9);
  EXPECT_NEAR(n.GeoLongitude[1], 3, 1e-9);
  EXPECT_EQ(p.GeoLongitude[2], 1e10);
  EXPECT_EQ(n.GeoLongitude[2], 1e10);
  EXPECT_EQ(p.GeoLongitude[3], 1e10);
  EXPECT_EQ(n.GeoLongitude[3], 1e10);
  EXPECT_NEAR(p.HelioLongitude[4], 101, 1e-9);
  EXPECT_NEAR(n.HelioLongitude[4], 98, 1e-9);
  EXPECT_NEAR(p.RightAscension[5], 1.5, 1e-9);
  EXPECT_NEAR(n.RightAscension[5], 358.5, 1e-9);
  EXPECT_NEAR(p.GeoLatitude[6], 0.5, 1e-9);
  EXPECT_NEAR(n.GeoLatitude[6], 2.0, 1e-9);
  EXPECT_NEAR(p.GeoLatitude[7], -402, 1e-9);
  EXPECT_NEAR(n.GeoLatitude[7], 801, 1e-9);
  EXPECT_EQ(p.Declination[8], 5);
  EXPECT_EQ(n.Declination[8], 5);
}

TEST_F(EventInfoProfileTest, HitsOfEachItemAreKeptWithIt) {
  const TEvList model = Model();
  const Charts c;
  FakeSeries series;
  TSingleEventsList occurrences;
  TEventHit stale;
  stale.Lag = 99;
  occurrences.Add(stale);
  std::vector<TEvInfoElementAboutExt> elements;
  const double sum = EventInfoProfileHits(model, occurrences, &elements, 0, c.a, c.b, series);
  EXPECT_DOUBLE_EQ(sum, 2 * 1 + 0 * 2 + 1.5 * 0 - 1 * 1);
  for (const auto& call : series.calls) {
    EXPECT_TRUE(call.with_hits);
    EXPECT_EQ(call.hits_before, 0);  // emptied before each item
  }
  ASSERT_EQ(elements.size(), 3u);
  struct Expected {
    int index;
    double value;
    std::vector<int> lags;
  } expected[] = {{0, 1, {1}}, {1, 2, {2, 2}}, {3, 1, {4}}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(elements[i].Index, expected[i].index);
    EXPECT_DOUBLE_EQ(elements[i].Value, expected[i].value);
    std::vector<int> lags;
    for (const TEventHit& hit : elements[i].Hits) lags.push_back(hit.Lag);
    EXPECT_EQ(lags, expected[i].lags);
  }
  elements[1].Clear();
  EXPECT_TRUE(elements[1].Hits.empty());
  FreeInfoElementList(elements);
  EXPECT_TRUE(elements.empty());

  // Only modes 0 and 1 run.
  series.calls.clear();
  EXPECT_EQ(EventInfoProfileHits(model, occurrences, &elements, 3, c.a, c.b, series), 0);
  EXPECT_TRUE(series.calls.empty());
}

}  // namespace
}  // namespace pendrel
