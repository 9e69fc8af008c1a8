// The two 'Revealing Astronomical Cycles' windows as their openers reach
// them: the main window's window on a history whose closes follow the
// Moon, its events, its neural-net request and its planetary wave; the
// Spectrum Analyzer's window merging terms and events into the analyzer's
// lists.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <memory>
#include <numbers>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/event_models.h"
#include "events/waves/wave_records.h"
#include "foundation/chart/element_record.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/num_input.h"
#include "models/spectrum/ui/criteria_frame.h"
#include "models/spectrum/ui/planetary_terms_window.h"
#include "models/spectrum/ui/side/main_window_stand_in.h"
#include "platform/dialogs.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/lbc_profile.h"
#include "shell/model_requests.h"
#include "shell/run_options.h"
#include "shell/solution_style.h"

namespace pendrel {
namespace {

// Makes a price history with a known Moon cycle, lets two windows search it for astronomical terms
// and checks where the results go. Build must come first, since it fills the history, the table
// and the LBC that the windows only receive as pointers. The main window's variant puts its events
// on the shared clipboard and can send a neural-net request, which main_ records and Requests
// decodes. The analyzer's variant reads a separate activity series and merges its finds into the
// caller's lists, but only when closed with OK. Times are counted from 1 in units of 36525 days,
// so kDay is one day.
constexpr double kDay = 1.0 / 36525;

// Starts at 40 degrees and gains 360 every 27.321582 days, wrapped into one turn; FloatMod takes
// the modulus first. Day 30 gives 40 + 395.29 = 435.29, which wraps to 75.29.
double MoonLongitude(double day) {
  return FloatMod(360, 40 + 360 * day / 27.321582);
}

// Daily bars whose closes swing with the Moon's longitude, the table one
// row a bar with the Sun and the Moon moving evenly; the LBC at the last
// bar.
class PlanetaryTermsWindowTest : public test::ProgramStateTest {
 protected:
  // The history has to be complete before the table is laid over it. The time axis runs past the
  // last bar, while the table's range ends on it: with 400 daily bars the last lies at day 399,
  // the axis reaches day 405, and the table's 400 rows fall one on each bar.
  void Build(int bars, double step_days = 1) {
    TTime_Set& history = table_.History();
    history.TimeTick = step_days * kDay;
    Program().ExcludeWeekendsInNN = false;
    for (int i = 0; i < bars; ++i) {
      const double day = i * step_days;
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = 1 + day * kDay;
      // The Moon's swing of 5 outweighs a ripple of 1 that repeats about every 7 bars (2 pi / 0.9)
      // and has nothing to do with the Moon.
      const double close =
          100 + 5 * std::sin(MoonLongitude(day) * std::numbers::pi / 180) + std::sin(0.9 * i);
      for (std::size_t f = 0; f < 4; ++f) bar->Fields[f] = close;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    history.BuildTimeAxis(1 + (bars + 5) * step_days * kDay);
    table_.SetTimeRange(1, 1 + (bars - 1) * step_days * kDay);
    ASSERT_EQ(table_.Reallocate(bars), TReallocation::Done);
    table_.SetActiveObjects(false, false);
    for (int row = 1; row <= bars; ++row) {
      TDynamicBar& rec = *table_.Bar(row);
      // Cleared first, because only the Sun (index 0) and the Moon (index 1) get a longitude
      // below; the other objects stay as the clearing leaves them.
      ClearElementRecord(rec);
      // The day is taken from the row's own time and not from its number, so the longitudes also
      // fit steps other than one day.
      const double day = (table_.TimeOfBar(row) - 1) / kDay;
      rec.Moment = table_.TimeOfBar(row);
      rec.Longitudes[0] = DoubleToReal6OrMissing(FloatMod(360, 280 + 360 * day / 365.2422));
      rec.Longitudes[1] = DoubleToReal6OrMissing(MoonLongitude(day));
    }
    profile_.SetLbc(1 + (bars - 1) * step_days * kDay);
  }

  // The window as the main window's menu opens it (the registry's factory
  // and the hand-over).
  TTPD_Pl_Terms* OpenFromMenu() {
    TWindowHandOver hand_over;
    hand_over.Links.BarTable = &table_;
    hand_over.Links.Profile = &profile_;
    auto* w = new TTPD_Pl_Terms;
    w->TakeHandOver(hand_over);
    windows_.emplace_back(w);
    w->show();
    return w;
  }

  // main_ records other notices as well, so they are skipped here. A request's content is not in
  // the recorded message: its two arguments lead to the area from which it is unpacked.
  std::vector<TNNModelRequest> Requests() const {
    std::vector<TNNModelRequest> out;
    for (const TForm1::Message& m : main_.Received) {
      if (m.message != kNNModelRequestMessage) continue;
      TNNModelRequest r;
      UnpackNNModelRequest(r, NNModelRequestAreaOf(m.arg1, m.arg2));
      out.push_back(r);
    }
    return out;
  }

  void SetUp() override {
    test::ProgramStateTest::SetUp();
    // The sink is shared by the whole program. A test may install a lambda that refers to its own
    // local variables, so the sink is emptied before each test and again after it.
    EventsEditorFormulaSink() = nullptr;
  }
  void TearDown() override {
    EventsEditorFormulaSink() = nullptr;
    // The windows hold pointers to table_ and profile_ and must go before these members do. A
    // window that has already deleted itself leaves a null QPointer, and deleting null does
    // nothing.
    for (QPointer<QWidget>& w : windows_) delete w.data();
    // A window that deletes itself on closing may only have queued its deletion; with no event
    // loop running here, the queue is worked off by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearEventsClipboard();
    test::ProgramStateTest::TearDown();
  }

  TFindDynamic table_;
  // Built on table_, so it has to stay declared after it.
  TPredictorProfile profile_{table_};
  TForm1 main_;
  std::vector<QPointer<QWidget>> windows_;
};

TEST_F(PlanetaryTermsWindowTest, TheMenuWindowFindsTheMoonAndPutsItsEventsOnTheClipboard) {
  Build(400);
  TTPD_Pl_Terms* w = OpenFromMenu();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->UseStyle);
  EXPECT_EQ(w->MinTerms, 0);
  EXPECT_EQ(w->windowTitle().toStdString(), "Revealing Astronomical Cycles");
  // A daily history: the Sun to Pluto, no Ascendant or Midheaven.
  EXPECT_EQ(w->TFrame_Composite_Criteria1->Objects, ObjectSet::Range(0, 9));
  EXPECT_TRUE(w->StringGrid1->isHidden());

  RunOptions().FamModelVersion = 0;  // "Version 1": position events
  w->BitBtn1->click();
  ASSERT_FALSE(w->Terms.empty());
  bool moon = false;
  // A term that pairs object 1, the Moon, with itself and has kind 0 is the one the closes were
  // made to contain. Other terms may be found beside it.
  for (const auto& t : w->Terms) moon |= t->Obj1 == 1 && t->Obj2 == 1 && t->Kind == 0;
  EXPECT_TRUE(moon);
  EXPECT_TRUE(w->ListBox1->isEnabled());
  EXPECT_EQ(w->ListBox1->count(), static_cast<int>(w->Terms.size()));
  EXPECT_FALSE(w->StringGrid1->isHidden());
  EXPECT_TRUE(w->Gauge1->isHidden());
  EXPECT_FALSE(w->NoResult);
  TProjectionLineCriteria c;
  w->TFrame_Composite_Criteria1->GetCriteria(c);
  // The input count is one higher than the number of events: no term at all still counts as 1
  // input. Hence the clipboard is compared with inputs - 1.
  const std::int32_t inputs = CountFamInputs(w->Terms, c);
  EXPECT_EQ(w->Panel2->text().toStdString(), std::to_string(w->Terms.size()) + " terms, " +
                                                 std::to_string(inputs) + " inputs for NN");
  // From the menu even a single term makes events.
  EXPECT_EQ(EventsClipboard().Count(), inputs - 1);
  EXPECT_TRUE(Requests().empty());

  // "Version 2": the terms' wave harmonics instead.
  RunOptions().FamModelVersion = 1;
  w->BitBtn1->click();
  TEvList waves;
  // The expected events are made from the window's own terms with the same criteria, the shortest
  // overtone turned from days into table time. Equal counts also show that the second press
  // replaced the clipboard and did not add to it.
  MakeWaveEvents(w->Terms, c.Overtones, c.MinOvertoneTicks * kDay, {&waves});
  EXPECT_EQ(EventsClipboard().Count(), waves.Count());
  EXPECT_GT(waves.Count(), 0);
}

TEST_F(PlanetaryTermsWindowTest, IntradayHistoriesAddTheAscendantAndMidheaven) {
  // A step of 1/24 day makes hourly bars. Nothing is searched here: the objects are already chosen
  // when the window opens.
  Build(100, 1.0 / 24);
  TTPD_Pl_Terms* w = OpenFromMenu();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->TFrame_Composite_Criteria1->Objects, ObjectSet::Range(0, 9).Add(18).Add(27));
}

TEST_F(PlanetaryTermsWindowTest, NoTermStillSendsTheRequestAndTriesFewerIntervals) {
  Build(400);
  TTPD_Pl_Terms* w = OpenFromMenu();
  ASSERT_NE(w, nullptr);
  w->TFrame_Composite_Criteria1->NumInp3->SetValue(0.99);
  w->TFrame_Composite_Criteria1->SpinEdit2->setValue(3);
  w->CheckBox1->setChecked(true);
  TEvList old;
  TEventDef e;
  e.SetKind(30);
  old.Add(e, "old", 1, 1e10, 1e10, 2.7);
  // An old event is left on the clipboard to show that a search without a result still overwrites
  // it, with an empty list.
  CopyToEventsClipboard(old);
  w->BitBtn1->click();
  EXPECT_TRUE(w->Terms.empty());
  // At most one term: verified again on two intervals, then on one.
  EXPECT_EQ(w->TFrame_Composite_Criteria1->SpinEdit2->value(), 1);
  EXPECT_FALSE(w->ListBox1->isEnabled());
  EXPECT_EQ(w->Panel2->text().toStdString(), "0 terms, 1 inputs for NN");
  EXPECT_EQ(EventsClipboard().Count(), 0);
  const auto requests = Requests();
  // The search ran on three, two and one intervals, yet only one request went out: the retries
  // belong to the same press.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].ShowNN, 1);
  EXPECT_EQ(requests[0].ShowLinear, 0);
  EXPECT_EQ(requests[0].AstroBox, 0);
  EXPECT_EQ(requests[0].Caption, "Astro Model");
  // The menu's window takes the training regime of the style in force.
  const TTrainingRegimeOptions& regime = CurrentSolutionStyle().AstroRegime;
  EXPECT_EQ(requests[0].RegimeKind, regime.Kind);
  EXPECT_EQ(requests[0].TrainingBars, regime.LastBars);
  EXPECT_EQ(requests[0].HiddenUnits, regime.HiddenUnits);
  EXPECT_FALSE(w->isMinimized());
}

TEST_F(PlanetaryTermsWindowTest, OpenersChooseTheLinesOfTheRequest) {
  Build(400);
  struct Case {
    const char* label;
    int opener;
    std::uint16_t show_nn, show_linear, astro_box;
  } cases[] = {
      {"fast astronomy solution", 1, 1, 0, 0},
      {"'Astro Box'", 2, 0, 1, 1},
  };
  // Values set only here, so finding them in the request shows that they came from the style in
  // force.
  CurrentSolutionStyle().AstroRegime.Kind = 3;
  CurrentSolutionStyle().AstroRegime.LastBars = 777;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    main_.Received.clear();
    // Nothing is clicked: this call opens the window, searches and sends the request by itself,
    // which is why the request can be read right after it.
    OpenPlanetaryTermsFor(table_, &profile_, c.opener, false);
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].ShowNN, c.show_nn);
    EXPECT_EQ(requests[0].ShowLinear, c.show_linear);
    EXPECT_EQ(requests[0].AstroBox, c.astro_box);
    EXPECT_EQ(requests[0].RegimeKind, 3);
    EXPECT_EQ(requests[0].TrainingBars, 777);
  }
  // The back tests ask for no line; a single Moon term is below their two.
  main_.Received.clear();
  CurrentSolutionStyle().AstroCycles.Objects = ObjectSet{1};
  CurrentSolutionStyle().AstroCycles.IndependentIntervals = 1;
  OpenPlanetaryTermsFor(table_, &profile_, 0, false);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(EventsClipboard().Count(), 0);
  // The windows closed themselves.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(platform::FindWindowByClass(TTPD_Pl_Terms::kClassName), nullptr);
}

TEST_F(PlanetaryTermsWindowTest, PlanetaryWaveIsOneEventPerPress) {
  Build(400);
  TTPD_Pl_Terms* w = OpenFromMenu();
  ASSERT_NE(w, nullptr);
  std::vector<std::string> formulas;
  EventsEditorFormulaSink() = [&](const std::string& f) {
    formulas.push_back(f);
    return true;
  };
  // The handler is called directly, because click() does nothing on a disabled button and would
  // not reach the handler's own check for a selected line.
  w->BitBtn2Click();  // no line selected: nothing
  EXPECT_TRUE(main_.Received.empty());
  w->BitBtn1->click();
  ASSERT_GE(w->Terms.size(), 1u);
  main_.Received.clear();
  w->ListBox1->setCurrentRow(0);
  // The timer's handler brings the buttons in line with the selection. No event loop runs in the
  // test, so it is called by hand before the button can be pressed.
  w->Timer1Timer();
  EXPECT_TRUE(w->BitBtn2->isEnabled());
  w->BitBtn2->click();
  ASSERT_EQ(EventsClipboard().Count(), 1);
  const TEvListItem item = EventsClipboard().GetItem(0);
  ASSERT_EQ(item.event.T, 41);
  const TWaveRecord& wave = item.event.Fields<41>()->UWAVE;
  const TTerm& term = *w->Terms[0];
  // The wave counts its terms from 0 and the found term its coefficients from 1: Terms[0] takes
  // A[1], Terms[11] takes A[12]. The wave holds floats, so the expected value is narrowed too.
  for (std::size_t k = 0; k < 12; ++k)
    EXPECT_FLOAT_EQ(wave.Terms[k].A, static_cast<float>(term.A[k + 1])) << k;
  EXPECT_EQ(item.name.value_or(""), WaveEventText(wave));
  // One event makes no formula; the model line is asked for all the same.
  EXPECT_TRUE(formulas.empty());
  ASSERT_EQ(main_.Received.size(), 1u);
  EXPECT_EQ(main_.Received[0].message, TTPD_Pl_Terms::kModelLineMessage);
  EXPECT_EQ(main_.Received[0].clipboard_items, 1);
}

// Build is not called, so the window gets an empty table. It must say so in its panel and leave
// terms and clipboard empty.
TEST_F(PlanetaryTermsWindowTest, WithoutHistoryTheWindowSaysWhyAndARunningSearchHoldsOn) {
  TTPD_Pl_Terms* w = OpenFromMenu();
  ASSERT_NE(w, nullptr);
  w->BitBtn1->click();
  EXPECT_TRUE(w->Terms.empty());
  EXPECT_NE(w->Panel2->text().toStdString().find("No price history"), std::string::npos);
  EXPECT_EQ(EventsClipboard().Count(), 0);

  // While a search runs the window neither closes nor starts another.
  w->Calculating = true;
  w->close();
  EXPECT_TRUE(w->isVisible());
  w->Panel2->setText("kept");
  w->BitBtn1Click();
  EXPECT_EQ(w->Panel2->text().toStdString(), "kept");
  w->Calculating = false;
}

// ---- The Spectrum Analyzer's window

class ActivityTermsTest : public PlanetaryTermsWindowTest {
 protected:
  // The activity series: one value per row of the table.
  void BuildSeries(int rows) {
    // Rows count from 1 and take their time from the table, so Build has to run first. The series
    // carries the same Moon cycle as the closes, with a ripple of half its height.
    series_ = std::make_unique<TTempArray>(rows);
    for (int r = 1; r <= rows; ++r) {
      const double day = (table_.TimeOfBar(r) - 1) / kDay;
      (*series_)[r] =
          std::sin(MoonLongitude(day) * std::numbers::pi / 180) + 0.5 * std::sin(0.9 * r);
    }
  }
  TProjectionLineCriteria Criteria() const {
    TProjectionLineCriteria c = DefaultSolutionStyle().AstroCycles;
    c.IndependentIntervals = 1;
    c.Objects = ObjectSet{1};  // replaced by the window's objects
    return c;
  }
  std::unique_ptr<TTempArray> series_;
  TEvList events_;
  TTermList terms_;
};

TEST_F(ActivityTermsTest, RunMergesOnceAndASecondRunAddsNothing) {
  Build(400);
  // The last moment has no row of its own on the table's scale.
  profile_.SetLbc(1 + 398 * kDay);
  BuildSeries(400);
  // Runs without the modal window and fills both lists. Their sizes are remembered, since the
  // second run must leave them as they are.
  RunCycleActivityTerms(table_, &profile_, Criteria(), series_.get(), &events_, &terms_, 0);
  ASSERT_FALSE(terms_.empty());
  const std::size_t terms = terms_.size();
  const int events = events_.Count();
  EXPECT_GT(events, 0);
  for (const auto& t : terms_) EXPECT_EQ(t->A[1], 0);  // copies without coefficients

  // The modal window the second time: every line is already the caller's.
  platform::TestDialogs dialogs;
  // Starts as false, so the check after the window fails if the callback never ran. Inside, it
  // first takes on whether any term was found, because an empty list would otherwise count as
  // fully known.
  bool all_known = false;
  dialogs.AnswerModal([&](QWidget& window) {
    auto& w = static_cast<TTPD_Pl_Terms1&>(window);
    w.show();
    w.BitBtn1->click();
    all_known = !w.Terms.empty();
    for (const auto& t : w.Terms) all_known &= w.IsInCallerTerms(*t);
    EXPECT_EQ(w.Panel2->text().toStdString(), std::to_string(w.Terms.size()) + " terms");
    EXPECT_TRUE(w.BitBtn4->isHidden());
    return platform::mrOk;
  });
  EXPECT_TRUE(
      OpenCycleActivityTerms(table_, &profile_, Criteria(), series_.get(), &events_, &terms_, 0));
  EXPECT_TRUE(all_known);
  EXPECT_EQ(terms_.size(), terms);
  EXPECT_EQ(events_.Count(), events);
}

// Three ways to end with nothing to merge. The cases share terms_ and events_, so the checks
// closing one case also show that the next starts with empty lists. A shortest period of 1000 lies
// far above the Moon's 27.3 days and leaves no term at all.
TEST_F(ActivityTermsTest, ShortTermsDeletedTermsAndCancelMergeNothing) {
  Build(400);
  profile_.SetLbc(1 + 398 * kDay);
  BuildSeries(400);
  struct Case {
    const char* label;
    double min_period;
    bool delete_all;
    int result;
  } cases[] = {
      {"every term shorter than the cycle", 1000, false, platform::mrOk},
      {"all deleted, then OK", 0, true, platform::mrOk},
      {"Cancel", 0, false, platform::mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    platform::TestDialogs dialogs;
    dialogs.AnswerModal([&](QWidget& window) {
      auto& w = static_cast<TTPD_Pl_Terms1&>(window);
      w.show();
      // The objects handed in are replaced when the window shows.
      EXPECT_EQ(w.TFrame_Composite_Criteria1->Objects, ObjectSet::Range(0, 9));
      w.BitBtn1->click();
      if (c.min_period > 0) {
        EXPECT_TRUE(w.Terms.empty());
      }
      if (c.delete_all) {
        EXPECT_FALSE(w.Terms.empty());
        w.SpeedButton2->click();
        EXPECT_EQ(w.FamEvents.Count(), 0);
        EXPECT_EQ(w.Panel2->text().toStdString(), "0 terms");
      }
      return c.result;
    });
    const bool ok = OpenCycleActivityTerms(table_, &profile_, Criteria(), series_.get(), &events_,
                                           &terms_, c.min_period);
    // The return value tells which button closed the window, not whether anything was merged: OK
    // after deleting all the terms is still true.
    EXPECT_EQ(ok, c.result == platform::mrOk);
    EXPECT_TRUE(terms_.empty());
    EXPECT_EQ(events_.Count(), 0);
  }
}

TEST_F(ActivityTermsTest, DeleteRemovesTheLineAndItsEventsAndBreakKeepsWhatWasFound) {
  Build(400);
  profile_.SetLbc(1 + 398 * kDay);
  BuildSeries(400);
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([&](QWidget& window) {
    auto& w = static_cast<TTPD_Pl_Terms1&>(window);
    w.show();
    w.BitBtn1->click();
    const std::size_t found = w.Terms.size();
    EXPECT_GE(found, 1u);
    w.ListBox1->setCurrentRow(0);
    // Called by hand to enable the delete button for the selected line, which click() needs.
    w.Timer1Timer();
    EXPECT_TRUE(w.SpeedButton1->isEnabled());
    w.SpeedButton1->click();
    EXPECT_EQ(w.Terms.size(), found - 1);
    EXPECT_EQ(w.ListBox1->count(), static_cast<int>(found - 1));
    TProjectionLineCriteria c;
    w.TFrame_Composite_Criteria1->GetCriteria(c);
    EXPECT_EQ(w.FamEvents.Count(), CountFamInputs(w.Terms, c) - 1);

    // 'Break' at the first step: the search stops with what it had.
    QTimer::singleShot(0, &w, [&w] { w.BitBtn4->click(); });
    w.BitBtn1->click();
    EXPECT_TRUE(w.BitBtn4->isHidden());
    // Compared with the first, complete search and not with the list after the deletion: with
    // found = 1 the broken search has to end with 0 terms.
    EXPECT_LT(w.Terms.size(), found);
    return platform::mrCancel;
  });
  OpenCycleActivityTerms(table_, &profile_, Criteria(), series_.get(), &events_, &terms_, 0);
}

}  // namespace
}  // namespace pendrel
