/*
 * Tests the zigzag settings window on synthetic price histories whose swings are known beforehand.
 * A fixture fills a history and opens a window on it by loading settings, attaching a bar table
 * and preparing, in that order. The tests then drive the widgets directly and read the outcome
 * from the history's preview slot, the caller's array, the window's fields and the settings
 * record. Answers to modal dialogs are queued before the call that opens them. A derived fixture
 * adds a shorter history for saving turning points to a chart file.
 */
#include "price/ui/filtered_wave.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <cmath>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "astro_kernel/database/chart_files.h"
#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/indicators/zigzag_series.h"
#include "price/series/field_ranges.h"
#include "price/series/per_bar_table.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

// 150 daily bars of a wave of 20 bars, about 10 % from trough to peak.
class FilteredWave : public test::ProgramStateTest {
 protected:
  // The bars go in first, because the time range and field ranges are computed from them. Close
  // swings from 95 to 105, with a first peak at bar 6 and a first trough at bar 16.
  FilteredWave() {
    const char* names[] = {"Open", "High", "Low", "Close", "Volume", "Open Int", "RSI"};
    // Slots 0 to 6 get a name, which leaves slot 7 as the first free one; the preview tests count
    // on that.
    for (std::size_t k = 0; k < 7; ++k) history_.FieldNames[k] = names[k];
    for (int i = 0; i < 150; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = DateToCenturies(2003, 1, 1, 0) + i * DayInCenturies;
      const double c = 100 + 5 * std::sin(i * 2 * M_PI / 20);
      bar->Fields = {c, c + 0.2, c - 0.2, c, 100, 0, 50};
      history_.AddBar(std::move(bar));
    }
    history_.Loaded = true;
    history_.ComputeTimeRange();
    ComputeFieldRanges(history_);
    zigzag_.SetKind(kIndexZigzag);
    zigzag_.SetZigField(3);
    zigzag_.SetZigPercent(3);
    zigzag_.SetZigCurvature(1);
    zigzag_.SetZigLastWave(50);
  }
  // Settings and table must be set before Prepare, after which the tests find the zigzag
  // calculated. With a null result only the preview is written.
  std::unique_ptr<TII_I3> Open(const TIndicatorSettings& s, TTempArray* result = nullptr) {
    auto form = std::make_unique<TII_I3>();
    form->LoadSettings(s);
    form->SetTable(&table_, result);
    form->Prepare();
    return form;
  }
  // table_ is built on the still empty history_ and sees the bars added later, so history_ must be
  // declared first.
  TTime_Set history_{200, DayInCenturies};
  THistoryBarTable table_{history_};
  TIndicatorSettings zigzag_;
  platform::TestDialogs dialogs_;
};

// Position 400 means 10 % on scale 1, so 3 % stands at 3 / 10 * 400 = 120; on scale 2 it means 2
// %, so 1 % stands at 200. For 30 % the bar stands at 400 while Percent keeps the exact 30.
TEST_F(FilteredWave, OpeningScaleFollowsTheCriticalChange) {
  struct Case {
    double percent;
    int range, position;
  } cases[] = {{3, 1, 120}, {0.2, 3, 160}, {30, 0, 400}, {1, 2, 200}, {5, 1, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    zigzag_.SetZigPercent(-c.percent);  // a cancelled record's sign is dropped
    auto form = Open(zigzag_);
    EXPECT_EQ(form->ComboBox2->currentIndex(), c.range);
    EXPECT_EQ(form->ScrollBar1->value(), c.position);
    EXPECT_EQ(form->Percent, c.percent);
  }
  zigzag_.SetZigPercent(3);
  auto form = Open(zigzag_);
  EXPECT_EQ(platform::FromQt(form->Label2->text()), "Waves greater than  3.000%");
  EXPECT_EQ(TII_I3::PercentOfPosition(2, 400), 2);
  EXPECT_EQ(TII_I3::PercentOfPosition(0, 16), 1);
  // Moving the bar sets the change and recalculates.
  form->ScrollBar1->setValue(400);  // range 1: 10 %
  EXPECT_EQ(form->Percent, 10);
  EXPECT_EQ(platform::FromQt(form->Label2->text()), "Critical change=10.000%");
  EXPECT_EQ(platform::FromQt(form->Panel5->text()), "0 turnings");
}

// The output is checked against a direct ZigzagSeries call on Close, the field the window opens
// on. The same values must reach both the preview slot and the caller's array.
TEST_F(FilteredWave, RecalculationWritesThePreviewAndTheResult) {
  zigzag_.SetZigField(1);  // opens on Close all the same
  TTempArray result(0);
  auto form = Open(zigzag_, &result);
  EXPECT_EQ(form->ComboBox1->currentIndex(), 3);
  EXPECT_EQ(form->ComboBox1->count(), 7);
  EXPECT_EQ(form->PreviewSlot, 7);
  TIndicatorSettings expected_settings = zigzag_;
  expected_settings.SetZigField(3);
  TTempArray expected(history_.BarCount());
  ZigzagSeries(history_, expected_settings, expected, nullptr);
  ASSERT_EQ(result.Count(), history_.BarCount());
  int turns = 0;
  for (int i = 1; i <= history_.BarCount(); ++i) {
    EXPECT_EQ(history_.Bar(i)->Fields[7], expected[i]) << i;
    EXPECT_EQ(result[i], expected[i]) << i;
  }
  turns = expected.TurningPointCount();
  EXPECT_GT(turns, 8);
  EXPECT_EQ(platform::FromQt(form->Panel5->text()),
            QString::number(turns).toStdString() + " turnings");
  // The shared record follows the window.
  EXPECT_EQ(SharedZigzagSettings().ZigPercent(), 3);
  EXPECT_EQ(SharedZigzagSettings().ZigField(), 3);
  // The last swings start at the fourth turning point from the end.
  const auto points = StrictTurningPoints(form->Zigzag(), history_.BarCount());
  // With fewer than four points the test must stop here, since size() - 4 is unsigned and would
  // wrap round to a huge index.
  ASSERT_GE(points.size(), 4u);
  EXPECT_EQ(form->SwingStart, history_.Bar(points[points.size() - 4].Bar)->Moment);
  EXPECT_EQ(form->SwingEnd, history_.Bar(history_.BarCount())->Moment);
  EXPECT_EQ(form->LastTurnTime, history_.Bar(points.back().Bar)->Moment);
  EXPECT_EQ(form->Direction, points.back().Peak ? 1 : -1);
  // The opening view runs over the first 100 positions.
  EXPECT_EQ(form->ViewStart, history_.Bar(1)->Moment);
  EXPECT_NEAR(form->ViewEnd, history_.Bar(100)->Moment, 1e-12);
}

// With slots 7 to 15 all named there is no room for a preview. The 42 in slot 7 is a marker:
// neither recalculation nor painting may overwrite a named field.
TEST_F(FilteredWave, NoFreeSlotMeansNoPreview) {
  for (std::size_t k = 7; k <= 15; ++k) history_.FieldNames[k] = "used";
  for (int i = 1; i <= history_.BarCount(); ++i) history_.Bar(i)->Fields[7] = 42;
  TTempArray result(0);
  auto form = Open(zigzag_, &result);
  EXPECT_EQ(form->PreviewSlot, -1);
  EXPECT_GT(result.TurningPointCount(), 0);  // the caller's array still gets it
  // grab() renders the widget at once without showing the window, so the paint code runs inside
  // the test.
  form->PaintBox1->grab();
  form->PaintBox2->grab();
  for (int i = 1; i <= history_.BarCount(); ++i) EXPECT_EQ(history_.Bar(i)->Fields[7], 42);
}

// Forms 1 and 3 scale the preview to -1 .. 1 and form 4 to 0 .. 1, whatever the prices are. The
// limits are read after a paint.
TEST_F(FilteredWave, PreviewRangeOfTheForms) {
  struct Case {
    int form;
    double low, high;
  } cases[] = {{4, 0, 1}, {1, -1, 1}, {3, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    zigzag_.SetZigForm(c.form);
    auto form = Open(zigzag_);
    form->PaintBox1->grab();
    EXPECT_EQ(history_.FieldMin[7], c.low);
    EXPECT_EQ(history_.FieldMax[7], c.high);
    // The preview holds the reshaped line.
    double lowest = 1e300, highest = -1e300;
    for (int i = 1; i <= history_.BarCount(); ++i) {
      const double v = history_.Bar(i)->Fields[7];
      if (IsMissing(v)) continue;  // before the first turning point
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, c.low - 1e-9);
    EXPECT_LE(highest, c.high + 1e-9);
  }
  // The plain zigzag takes the range of the field it follows.
  zigzag_.SetZigForm(0);
  auto form = Open(zigzag_);
  form->PaintBox1->grab();
  EXPECT_EQ(history_.FieldMin[7], history_.FieldMin[kClose]);
  EXPECT_EQ(history_.FieldMax[7], history_.FieldMax[kClose]);
}

// Without SetTable there are no bars, so Prepare and painting must cope with an empty zigzag.
// EditZigzagSettings returns false although mrOk is queued, and the record stays unchanged.
TEST_F(FilteredWave, WithoutATableNothingIsRecalculated) {
  TII_I3 form;
  form.LoadSettings(zigzag_);
  form.Prepare();
  EXPECT_EQ(form.Zigzag().Count(), 0);
  EXPECT_TRUE(form.Panel5->text().isEmpty());
  form.PaintBox1->grab();
  dialogs_.Answer(mrOk);
  TIndicatorSettings s = zigzag_;
  EXPECT_FALSE(EditZigzagSettings(QFont(), s, nullptr, nullptr));  // no field to choose
  EXPECT_EQ(s, zigzag_);
}

TEST_F(FilteredWave, OkWritesTheRecordCancelLeavesIt) {
  TIndicatorSettings s = zigzag_;
  dialogs_.AnswerModal([](QWidget& w) {
    auto& f = static_cast<TII_I3&>(w);
    // Scale 2 is chosen before the position because 300 means 2 * 300 / 400 = 1.5 % only there; on
    // scale 1 it would be 7.5 %.
    f.ComboBox2->setCurrentIndex(2);
    f.ScrollBar1->setValue(300);  // 1.5 %
    f.SpinEdit2->setValue(2);
    f.ComboBox4->setCurrentIndex(1);
    f.BitBtn1->click();
    return f.property("modalResult").toInt();
  });
  ASSERT_TRUE(EditZigzagSettings(QFont(), s, &table_, nullptr));
  EXPECT_EQ(s.Kind(), kIndexZigzag);
  EXPECT_DOUBLE_EQ(s.ZigPercent(), 1.5);
  EXPECT_EQ(s.ZigSmooth(), 2);
  EXPECT_EQ(s.ZigForm(), 1);
  EXPECT_EQ(s.ZigField(), 3);
  const TIndicatorSettings before = s;
  dialogs_.AnswerModal([](QWidget& w) {
    auto& f = static_cast<TII_I3&>(w);
    f.SpinEdit2->setValue(7);
    return mrCancel;
  });
  EXPECT_FALSE(EditZigzagSettings(QFont(), s, &table_, nullptr));
  EXPECT_EQ(s, before);
}

// This overload takes a price index record and the history itself. OK turns the kind from RSI into
// zigzag and the field into Close, while the percentage and the high/low choice survive.
TEST_F(FilteredWave, PriceIndexFrameHook) {
  RegisterZigzagDialog();
  TPriceIndexRecord index;
  index.SetKind(kIndexRsi);
  index.SetZigPercent(3);
  index.SetZigCurvature(1);
  dialogs_.Answer(mrOk);
  ASSERT_TRUE(EditZigzagSettings(QFont(), index, &history_));
  EXPECT_EQ(index.Kind(), kIndexZigzag);
  EXPECT_EQ(index.ZigPercent(), 3);
  EXPECT_EQ(index.ZigField(), 3);
  EXPECT_EQ(index.ZigHighLow(), 0);  // the record's choice
}

// Narrowing by 6 % on each side leaves 1 - 2 * 0.06 = 0.88 of the span. That opens a gap of 6 % on
// the right, which the two shifts must close without overshooting.
TEST_F(FilteredWave, ViewButtons) {
  auto form = Open(zigzag_);
  form->MoveView(0);
  EXPECT_EQ(form->ViewStart, history_.Bar(1)->Moment);
  EXPECT_EQ(form->ViewEnd, history_.Bar(150)->Moment);
  const double span = form->ViewEnd - form->ViewStart;
  form->MoveView(2);  // narrower by 6 % each side
  EXPECT_NEAR(form->ViewEnd - form->ViewStart, span * 0.88, 1e-12);
  form->MoveView(3);  // right, and again: clamped at the end
  form->MoveView(3);
  EXPECT_EQ(form->ViewEnd, history_.Bar(150)->Moment);
  // A view of three bar intervals or less is not taken.
  EXPECT_FALSE(form->SetView(history_.Bar(10)->Moment, history_.Bar(13)->Moment, 3));
  EXPECT_TRUE(form->SetView(history_.Bar(20)->Moment, history_.Bar(10)->Moment, 3));
  EXPECT_EQ(form->ViewStart, history_.Bar(10)->Moment);
}

// Pixels map linearly onto the history: 210 gives (210 - 40) / 340 = 0.5 and 40 gives 0. The drag
// runs from right to left, so its two ends have to be put in order.
TEST_F(FilteredWave, DraggingOnTheWholeChartSetsTheView) {
  auto form = Open(zigzag_);
  form->PaintBox1->resize(400, 100);  // the chart spans x 40 .. 380
  const auto mouse = [&](QEvent::Type type, int x) {
    QMouseEvent e(type, QPointF(x, 50), QPointF(x, 50), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(form->PaintBox1, &e);
  };
  mouse(QEvent::MouseButtonPress, 210);
  mouse(QEvent::MouseMove, 100);
  mouse(QEvent::MouseButtonRelease, 40);
  const double first = history_.Bar(1)->Moment, last = history_.Bar(150)->Moment;
  EXPECT_NEAR(form->ViewStart, first, 1e-12);
  EXPECT_NEAR(form->ViewEnd, first + (last - first) / 2, 1e-12);
  // A click without a drag is no interval and leaves the view.
  mouse(QEvent::MouseButtonPress, 300);
  mouse(QEvent::MouseButtonRelease, 300);
  EXPECT_NEAR(form->ViewEnd, first + (last - first) / 2, 1e-12);
}

// Closes falling and rising by 8 % in turn, 2 a bar: troughs at bars 5, 13
// and 21, peaks at 9, 17 and 27.
class TurningPointFile : public FilteredWave {
 protected:
  // Six legs of four bars swing between 100 and 92. The tail climbs on to 104 at bar 27, then
  // falls to 96, about 7.7 % and well above the 3 % threshold, so that peak counts too.
  TurningPointFile() {
    std::vector<double> closes = {100};
    for (int leg = 0; leg < 6; ++leg)
      for (int i = 0; i < 4; ++i) closes.push_back(closes.back() + (leg % 2 == 0 ? -2 : 2));
    closes.insert(closes.end(), {102, 104, 102, 100, 98, 96});
    for (std::size_t i = 0; i < closes.size(); ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = DateToCenturies(2004, 2, 2, 15) + static_cast<double>(i) * DayInCenturies;
      const double c = closes[i];
      bar->Fields = {c, c, c, c, 0, 0, 50};
      waves_.AddBar(std::move(bar));
    }
    waves_.FieldNames = history_.FieldNames;
    waves_.Loaded = true;
    waves_.ComputeTimeRange();
    waves_.StandardOffset = 3;
    ComputeFieldRanges(waves_);
    zigzag_.SetZigHighLow(0);
    // The window is made last, because Prepare calculates the zigzag from bars, names and ranges
    // that must already be in place.
    form_ = std::make_unique<TII_I3>();
    form_->LoadSettings(zigzag_);
    form_->SetTable(&wave_table_, nullptr);
    form_->Prepare();
  }
  // Reads up to the end or the first record that is not valid. A file that cannot be opened gives
  // an empty list, which callers notice as a wrong count.
  std::vector<TChartDbRecord> ReadBack(const std::string& file) {
    std::vector<TChartDbRecord> records;
    TChartFile chart_file;
    if (!chart_file.Open(file, ChartFileFormat(file))) return records;
    TChartDbRecord r;
    while (!chart_file.Eof() && chart_file.ReadNext(r) == kChartReadValid) records.push_back(r);
    return records;
  }
  TTime_Set waves_{100, DayInCenturies};
  THistoryBarTable wave_table_{waves_};
  std::unique_ptr<TII_I3> form_;
};

// Choice 2 saves troughs, 1 peaks and 0 both, and the record name follows the choice. All passes
// write the same file, so the counts 3, 3 and 6 also show that a save replaces earlier content.
TEST_F(TurningPointFile, BottomPeakAndBothChoices) {
  const auto points = StrictTurningPoints(form_->Zigzag(), waves_.BarCount());
  ASSERT_EQ(points.size(), 6u) << "the fixture's zigzag";
  struct Case {
    int choice;
    std::vector<int> bars;
    const char* name;
  } cases[] = {{2, {5, 13, 21}, "bottom"},
               {1, {9, 17, 27}, "high"},
               {0, {5, 9, 13, 17, 21, 27}, "Turning Point"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = ProgramFilePath("") + "points.KVX";
    ASSERT_TRUE(form_->SaveTurningPoints(file, c.choice));
    const std::vector<TChartDbRecord> records = ReadBack(file);
    ASSERT_EQ(records.size(), c.bars.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].Name, c.name);
      // Local time in the table's zone, 15:00 UT + 3 h.
      const TSingle_Time_Set* bar = waves_.Bar(c.bars[i]);
      TBirthData expected;
      expected.TimeZone = 3;
      SetChartFromCenturies(expected, bar->Moment);
      EXPECT_EQ(records[i].Header.Day, expected.Day);
      EXPECT_EQ(records[i].Header.Month, expected.Month);
      EXPECT_NEAR(records[i].Header.LocalTime, 18, 1e-6);
      EXPECT_NEAR(records[i].Header.TimeZone, 3, 1e-6);
    }
  }
}

// The button opens two dialogs in turn, the choice of points and then the file name, so answers
// are queued in that order. The name is given without extension; .KVX must be added.
TEST_F(TurningPointFile, SaveButtonAsksThenWrites) {
  const std::string file = ProgramFilePath("") + "lows";
  dialogs_.AnswerModal([](QWidget& w) {
    static_cast<TII_I3_Add&>(w).RadioButton2->setChecked(true);
    return mrOk;
  });
  dialogs_.AnswerText(file);
  form_->BitBtn_Save->click();
  EXPECT_EQ(ReadBack(file + ".KVX").size(), 3u);
  // A cancelled choice or file dialog writes nothing.
  const std::string other = ProgramFilePath("") + "none";
  dialogs_.Answer(mrCancel);
  form_->BitBtn_Save->click();
  dialogs_.Answer(mrOk);
  dialogs_.Answer(mrCancel);
  form_->BitBtn_Save->click();
  EXPECT_FALSE(std::filesystem::exists(other + ".KVX"));
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

}  // namespace
}  // namespace pendrel
