// The eclipse finder's search against the Swiss Ephemeris: the solar
// eclipses with a central phase and the total lunar eclipses of 2017-2024,
// the kind of every solar eclipse of 1990-2060, and the search's own rules
// (one event per new moon, nothing before the first year, the end of the
// span, the stop, the parallax switch).
#include "astrology/eclipses/eclipse_search.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/cycles/lunations.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astrology/eclipses/eclipse_path.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525;
constexpr double kMinute = kDay / 1440;

class EclipseSearchTest : public test::ProgramStateTest {};

TEclipseSearchSettings Settings(int from, int years) {
  TEclipseSearchSettings s;
  s.FinderChart.BirthData.TimeZone = 0;
  s.FromYear = from;
  s.Years = years;
  return s;
}

double Jd(double T) {
  return T * 36525 + 2415020;
}

double FromJd(double jd) {
  return (jd - 2415020) / 36525;
}

std::string Date(double T) {
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(T, year, month, day, hours, packed);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

struct Reference {
  double moment;  // greatest eclipse
  int type;
};

// Eclipses of the Swiss Ephemeris from `from` to `to`: solar ones anywhere
// on the Earth, lunar ones; with `kinds` only those of these type bits.
std::vector<Reference> SwissEclipses(bool lunar, int kinds, double from, double to) {
  char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  std::vector<Reference> found;
  for (double jd = Jd(from);;) {
    double tret[10] = {};
    char error[256] = "";
    const int type = lunar ? swe_lun_eclipse_when(jd, SEFLG_SWIEPH, 0, tret, 0, error)
                           : swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, 0, error);
    EXPECT_GT(type, 0) << error;
    if (type <= 0 || FromJd(tret[0]) > to) break;
    if (kinds == 0 || (type & kinds) != 0) found.push_back({FromJd(tret[0]), type});
    jd = tret[0] + 1;
  }
  return found;
}

const TEclipseInfo* Near(const std::vector<TEclipseInfo>& events, double T, double within) {
  for (const TEclipseInfo& e : events)
    if (std::fabs(e.Moment - T) <= within) return &e;
  return nullptr;
}

void ExpectOrderedAndApart(const std::vector<TEclipseInfo>& events, double january) {
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_GE(events[i].Moment, january) << events[i].EventText;
    if (i > 0) {
      EXPECT_GT(events[i].Moment - events[i - 1].Moment, 2 * kDay) << events[i].EventText;
    }
  }
}

// Every solar eclipse with a total, annular or hybrid phase and every total
// lunar eclipse of 2017-2024 is listed, at its conjunction (opposition) in
// longitude within 20 minutes of the greatest eclipse; nothing before
// 1 January, no new moon twice, and the parallax switch as it was.
TEST_F(EclipseSearchTest, ListsTheCentralAndTotalEclipsesOfTheSwissEphemeris) {
  Calculation().ParalaksDetect = 1;
  const double january = DateToCenturies(2017, 1, 1, 0), end = DateToCenturies(2025, 1, 1, 0);
  std::vector<std::string> captions;
  TEclipseSearchHooks hooks;
  hooks.Candidate = [&](const std::string& caption) { captions.push_back(caption); };
  const std::vector<TEclipseInfo> solar = SearchEvents(kSearchSolar, 0, Settings(2017, 8), hooks);
  EXPECT_EQ(Calculation().ParalaksDetect, 1);
  ExpectOrderedAndApart(solar, january);
  EXPECT_GT(captions.size(), solar.size());
  const std::vector<Reference> central =
      SwissEclipses(false, SE_ECL_TOTAL | SE_ECL_ANNULAR | SE_ECL_ANNULAR_TOTAL, january, end);
  ASSERT_EQ(central.size(), 12u);
  for (const Reference& r : central) {
    SCOPED_TRACE(Date(r.moment));
    const TEclipseInfo* e = Near(solar, r.moment, 20 * kMinute);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Kind, 0);
    EXPECT_EQ(e->Body, 0);
    EXPECT_EQ(e->EventText.rfind("Solar Eclipse ", 0), 0u) << e->EventText;
  }
  // Every listed one is an eclipse somewhere.
  const std::vector<Reference> all = SwissEclipses(false, 0, january, end);
  for (const TEclipseInfo& e : solar) {
    bool known = false;
    for (const Reference& r : all) known = known || std::fabs(r.moment - e.Moment) < kDay;
    EXPECT_TRUE(known) << e.EventText;
  }

  const std::vector<TEclipseInfo> lunar = SearchEvents(kSearchLunar, 5, Settings(2017, 8));
  EXPECT_EQ(Calculation().ParalaksDetect, 1);
  ExpectOrderedAndApart(lunar, january);
  const std::vector<Reference> total = SwissEclipses(true, SE_ECL_TOTAL, january, end);
  ASSERT_EQ(total.size(), 6u);
  for (const Reference& r : total) {
    SCOPED_TRACE(Date(r.moment));
    const TEclipseInfo* e = Near(lunar, r.moment, 20 * kMinute);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Kind, 1);
    EXPECT_EQ(e->Body, 0);
    EXPECT_EQ(e->EventText.rfind("Lunar Eclipse ", 0), 0u) << e->EventText;
  }
  // Every listed one is a lunar eclipse of some kind.
  const std::vector<Reference> any_lunar = SwissEclipses(true, 0, january, end);
  for (const TEclipseInfo& e : lunar) {
    bool known = false;
    for (const Reference& r : any_lunar) known = known || std::fabs(r.moment - e.Moment) < kDay;
    EXPECT_TRUE(known) << e.EventText;
  }
}

// Over 1990-2060, with the program's own theory and with the Swiss
// Ephemeris, every solar eclipse the Swiss Ephemeris calls partial is listed
// partial, the deep ones whose cover reaches 95 per cent on the finder's
// grid among them (2051-04-11, 2054-09-02), and every total or annular one
// with its kind: the kind follows the shadow's axis, not the cover. A
// narrow central path can pass between the cells of the search's coarse
// grid (1998-02-26, 2027-08-02 and 2034-03-20 at 93-94 per cent): such an
// eclipse is listed with the per cent of the finder's own grid. The radius
// rule calls the eclipses whose Moon and Sun look within 0.8 per cent of a
// size hybrid: besides hybrids of the Swiss Ephemeris, 1995-10-24 and
// 2041-04-30 (total there).
TEST_F(EclipseSearchTest, EveryEclipseOf1990To2060IsListedWithItsKind) {
  const double january = DateToCenturies(1990, 1, 1, 0), end = DateToCenturies(2061, 1, 1, 0);
  const std::vector<Reference> swiss = SwissEclipses(false, 0, january, end);
  ASSERT_GT(swiss.size(), 155u);
  const std::vector<std::string> hybrid = {"1995-10-24", "2041-04-30"};
  LoadSwissLibrary();
  ASSERT_TRUE(SwissBinding().loaded) << "libswe2.0 is installed with the build's packages";
  for (int status : {1, 2}) {
    SCOPED_TRACE(status == 1 ? "own theory" : "Swiss Ephemeris");
    Calculation().UseSwissEphemStatus = status;
    TEclipseSearchSettings settings = Settings(1990, 71);
    const std::vector<TEclipseInfo> listed = SearchEvents(kSearchSolar, 0, settings);
    const auto listed_on = [&](const std::string& day) -> const TEclipseInfo* {
      for (const TEclipseInfo& i : listed)
        if (Date(i.Moment) == day) return &i;
      return nullptr;
    };
    for (const Reference& r : swiss) {
      const std::string date = Date(r.moment);
      SCOPED_TRACE(date);
      const TEclipseInfo* e = Near(listed, r.moment, 0.5 * kDay);
      const bool central = (r.type & (SE_ECL_TOTAL | SE_ECL_ANNULAR | SE_ECL_ANNULAR_TOTAL)) != 0;
      if (!central) {
        if (e != nullptr) {
          EXPECT_NE(e->EventText.find("[Partial]"), std::string::npos) << e->EventText;
        }
        continue;
      }
      ASSERT_NE(e, nullptr);
      std::string kind = (r.type & SE_ECL_TOTAL) != 0 ? "[Total]" : "[Annual]";
      if (std::find(hybrid.begin(), hybrid.end(), date) != hybrid.end()) kind = "[Hybrid]";
      if ((r.type & SE_ECL_ANNULAR_TOTAL) != 0) {
        // A hybrid of the Swiss Ephemeris: central, whichever side of the
        // radius rule it falls.
        EXPECT_EQ(e->EventText.find("[Partial]"), std::string::npos) << e->EventText;
        continue;
      }
      EXPECT_NE(e->EventText.find(kind), std::string::npos) << e->EventText;
    }
    // The deep partial eclipses: 95 per cent or more of the Sun on the
    // finder's grid, where no place sees one disc inside the other.
    for (const char* day : {"2051-04-11", "2054-09-02"}) {
      SCOPED_TRACE(day);
      const TEclipseInfo* e = listed_on(day);
      ASSERT_NE(e, nullptr);
      TEclipsePath shown(settings.ListGrid.HalfSteps, 0, 0, settings.ListGrid.CellDegrees,
                         e->Moment);
      shown.Compute();
      EXPECT_EQ(e->EventText, EventLine(shown.Description(), e->Moment));
      EXPECT_NE(e->EventText.find("[Partial]"), std::string::npos) << e->EventText;
      if (status == 1) {
        EXPECT_GE(shown.MaxCoverage, 95);
      }
    }
    // What the coarse grid missed of the cover is listed with the per cent
    // of the finder's grid (2027-08-02 sits at the edge: 94 or 95 per cent
    // on the coarse grid); the kind is the coarse grid's already.
    int rechecked = 0;
    for (const char* day : {"1998-02-26", "2027-08-02", "2034-03-20"}) {
      SCOPED_TRACE(day);
      const TEclipseInfo* e = listed_on(day);
      ASSERT_NE(e, nullptr);
      TEclipsePath coarse(kSearchGrid.HalfSteps, 0, 0, kSearchGrid.CellDegrees, e->Moment);
      coarse.Compute();
      EXPECT_EQ(coarse.TypeText, "Total");
      if (coarse.MaxCoverage >= kCentralCoverPercent) {
        EXPECT_EQ(e->EventText, EventLine(coarse.Description(), e->Moment));
        continue;
      }
      ++rechecked;
      TEclipsePath shown(settings.ListGrid.HalfSteps, 0, 0, settings.ListGrid.CellDegrees,
                         e->Moment);
      shown.Compute();
      EXPECT_EQ(shown.TypeText, "Total");
      EXPECT_EQ(e->EventText, EventLine(shown.Description(), e->Moment));
    }
    EXPECT_GE(rechecked, 2);
  }
}

// The signed arc from the Moon to the body: positive before the new moon,
// negative after it, no value beyond 150 degrees; the opposite point's arc
// is near 0 at the full moon.
TEST_F(EclipseSearchTest, ElongationOfTheMoon) {
  const TChartRec chart;
  double new_moon = 0;
  LunationPoint(DateToCenturies(2024, 4, 9, 12), new_moon);
  const double before = ElongationFromBody(chart, 0, new_moon - kDay);
  const double after = ElongationFromBody(chart, 0, new_moon + kDay);
  EXPECT_GT(before, 9);
  EXPECT_LT(before, 16);
  EXPECT_LT(after, -9);
  EXPECT_GT(after, -16);
  EXPECT_NEAR(ElongationFromBody(chart, 0, new_moon), 0, 1e-3);
  const double full = new_moon + 14.77 * kDay;
  EXPECT_TRUE(IsMissing(ElongationFromBody(chart, 0, full)));
  EXPECT_LT(std::fabs(ElongationFromAntiBody(chart, 0, full)), 10);
  EXPECT_TRUE(IsMissing(ElongationFromAntiBody(chart, 0, new_moon)));
  EXPECT_TRUE(IsMissing(ElongationFromBody(chart, 0, kMissing)));
}

// The scan returns the start of the interval that holds the sign change
// (an exact 0 ends it); with no value or no change within 60 days it gives
// up with no value instead of scanning on.
TEST_F(EclipseSearchTest, SignChangeScanAndItsBound) {
  int calls = 0;
  const auto crossing = [&](double t) {
    ++calls;
    return t - 10.5 * kDay;
  };
  EXPECT_NEAR(FindSignChange(crossing, kDay, 0) / kDay, 10, 1e-9);
  EXPECT_EQ(calls, 12);  // each moment once
  // An exact 0 at the end of the interval 2..3 ends the scan there.
  EXPECT_NEAR(FindSignChange([](double t) { return std::nearbyint(t / kDay) - 3; }, kDay, 0) / kDay,
              2, 1e-9);
  // Moments without a value are stepped over.
  EXPECT_NEAR(
      FindSignChange([](double t) { return t < 5 * kDay ? kMissing : 6.5 * kDay - t; }, kDay, 0) /
          kDay,
      6, 1e-9);
  calls = 0;
  const auto nothing = [&](double) {
    ++calls;
    return kMissing;
  };
  EXPECT_TRUE(IsMissing(FindSignChange(nothing, kDay, 0)));
  EXPECT_LE(calls, 63);
  EXPECT_GE(calls, 60);
  calls = 0;
  const auto never = [&](double) {
    ++calls;
    return 5.0;
  };
  EXPECT_TRUE(IsMissing(FindSignChange(never, kDay / 3, 0)));
  EXPECT_LE(calls, 183);
  // A refinement from no moment, or of a body that has no positions, has
  // no value either.
  EXPECT_TRUE(IsMissing(RefineConjunction(TChartRec{}, 4, kMissing)));
  EXPECT_TRUE(IsMissing(RefineOpposition(TChartRec{}, 0, kMissing)));
  EXPECT_TRUE(IsMissing(RefineConjunction(TChartRec{}, 40, 1.2)));
}

// Fifteen rounds from a step of a day, divided by 3: the moment is the
// conjunction to a fraction of a second.
TEST_F(EclipseSearchTest, RefinedConjunctionAndOpposition) {
  const TChartRec chart;
  const double start = DateToCenturies(2024, 3, 30, 0);
  const double conjunction = RefineConjunction(chart, 0, start);
  double new_moon = 0;
  LunationPoint(DateToCenturies(2024, 4, 9, 12), new_moon);
  EXPECT_LT(std::fabs(conjunction - new_moon) / kMinute, 1);
  EXPECT_LT(std::fabs(ElongationFromBody(chart, 0, conjunction)), 2e-4);
  EXPECT_GT(conjunction, start);
  const double opposition = RefineOpposition(chart, 0, start);
  EXPECT_GT(opposition, conjunction);
  EXPECT_LT(std::fabs(ElongationFromAntiBody(chart, 0, opposition)), 2e-4);
  EXPECT_LT(opposition - conjunction, 16 * kDay);
}

TEST_F(EclipseSearchTest, AcceptanceRules) {
  struct Row {
    int mode, body, coverage;
    double separation;
    bool listed;
  };
  // Least coverages: solar 15, lunar 30.
  for (const Row& r :
       {Row{0, 0, 15, kNoSeparation, true}, Row{0, 0, 14, kNoSeparation, false},
        Row{1, 0, 30, 0.5, true}, Row{1, 0, 29, 0.5, false}, Row{1, 0, 60, kNoSeparation, false},
        Row{2, 4, 1, 0.2, true}, Row{2, 4, 0, 0.26, true}, Row{2, 4, 100, kNoSeparation, false},
        Row{2, 0, 100, 0.1, false}}) {
    TEclipsePath path(7, r.mode == 1 ? 1 : 0, r.body, 5, 0);
    path.MaxCoverage = r.coverage;
    path.MinSeparation = r.separation;
    EXPECT_EQ(EventAccepted(r.mode, path, 15, 30), r.listed)
        << r.mode << " " << r.body << " " << r.coverage << " " << r.separation;
  }
}

// Occultations are listed whatever their coverage, with the body's name; a
// body below 2 is taken as Mercury. Mars was covered on 2022-12-08.
TEST_F(EclipseSearchTest, OccultationsOfABody) {
  const std::vector<TEclipseInfo> mars = SearchEvents(kSearchOccultation, 4, Settings(2022, 1));
  ExpectOrderedAndApart(mars, DateToCenturies(2022, 1, 1, 0));
  ASSERT_NE(Near(mars, DateToCenturies(2022, 12, 8, 4), 3 * 60 * kMinute), nullptr);
  for (const TEclipseInfo& e : mars) {
    EXPECT_EQ(e.Body, 4);
    EXPECT_EQ(e.Kind, 0);
    EXPECT_EQ(e.EventText.rfind("Moon covers " + ObjectNames()[4] + "  ", 0), 0u) << e.EventText;
  }
  const std::vector<TEclipseInfo> raised = SearchEvents(kSearchOccultation, 0, Settings(2022, 1));
  for (const TEclipseInfo& e : raised) EXPECT_EQ(e.Body, 2);
}

// A body without positions gives no candidates: the search still serves
// the window, ends with its span (or at a stop) and lists nothing.
TEST_F(EclipseSearchTest, ABodyWithoutPositionsEndsTheSearch) {
  int serves = 0, candidates = 0;
  TEclipseSearchHooks hooks;
  hooks.Serve = [&] { ++serves; };
  hooks.Candidate = [&](const std::string&) { ++candidates; };
  EXPECT_TRUE(SearchEvents(kSearchOccultation, 40, Settings(2020, 2), hooks).empty());
  EXPECT_EQ(candidates, 0);
  EXPECT_GE(serves, 60);  // two years of 12-day steps
  EXPECT_LE(serves, 62);
  serves = 0;
  hooks.Stop = [&] { return serves >= 3; };
  EXPECT_TRUE(SearchEvents(kSearchOccultation, 40, Settings(2020, 2), hooks).empty());
  EXPECT_EQ(serves, 3);
}

// With "years" 1 the scan ends once past the origin and a year; no scan
// starts after 1 January 3000.
TEST_F(EclipseSearchTest, TheSpanEndsTheScan) {
  int candidates = 0;
  double last = 0;
  TEclipseSearchHooks hooks;
  hooks.Candidate = [&](const std::string&) { ++candidates; };
  hooks.Listed = [&](const TEclipseInfo& e) { last = e.Moment; };
  const std::vector<TEclipseInfo> one = SearchEvents(kSearchSolar, 0, Settings(2019, 1), hooks);
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(one.back().Moment, last);
  EXPECT_LT(last, DateToCenturies(2020, 1, 1, 0) + 23 * kDay);
  EXPECT_LE(candidates, 16);
  const std::vector<TEclipseInfo> end = SearchEvents(kSearchSolar, 0, Settings(2999, 50));
  for (const TEclipseInfo& e : end) EXPECT_LT(e.Moment, DateToCenturies(3000, 1, 1, 0) + 30 * kDay);
}

// The stop callback ends the search after the candidate being shown; a stop
// while a candidate's grid is computed lists nothing more.
TEST_F(EclipseSearchTest, StopEndsTheSearch) {
  Calculation().ParalaksDetect = 1;
  int candidates = 0;
  TEclipseSearchHooks hooks;
  hooks.Candidate = [&](const std::string&) { ++candidates; };
  // The first eclipse of 2024, on 8 April, and the candidate it was.
  int eclipse_candidate = 0;
  hooks.Listed = [&](const TEclipseInfo&) {
    if (eclipse_candidate == 0) eclipse_candidate = candidates;
  };
  std::vector<TEclipseInfo> events = SearchEvents(kSearchSolar, 0, Settings(2024, 1), hooks);
  ASSERT_EQ(events.size(), 2u);
  ASSERT_GT(eclipse_candidate, 1);

  candidates = 0;
  hooks.Stop = [&] { return candidates >= eclipse_candidate; };
  int listed = 0;
  hooks.Listed = [&](const TEclipseInfo&) { ++listed; };
  events = SearchEvents(kSearchSolar, 0, Settings(2024, 5), hooks);
  EXPECT_EQ(candidates, eclipse_candidate);
  EXPECT_EQ(listed, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Calculation().ParalaksDetect, 1);

  // Stopped in the middle of that eclipse's grid.
  int serves = 0;
  candidates = 0;
  hooks.Stop = [&] { return candidates == eclipse_candidate && ++serves > 100; };
  events = SearchEvents(kSearchSolar, 0, Settings(2024, 5), hooks);
  EXPECT_GT(serves, 100);
  EXPECT_EQ(candidates, eclipse_candidate);
  EXPECT_EQ(listed, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Calculation().ParalaksDetect, 1);
}

}  // namespace
}  // namespace pendrel
