// The price-events master, opened as its callers open it: created, told the
// number of outputs already defined, placed near the cursor and run through
// ShowPriceEventsMaster, with the test driving its modal run.
#include "models/neural/ui/price_events_master.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "astro_kernel/time/date_time_text.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/window_services.h"
#include "models/neural/engine/price_targets.h"
#include "models/neural/engine/stock_event.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/per_bar_table.h"
#include "program_state.h"
#include "test_images.h"

namespace pendrel::test {
namespace {

using platform::mrCancel;
using platform::mrOk;

// Value the price-index test expects in ReferenceLevel when the dialog sets no level. The
// comparison is exact, so it has to be the same double that the dialog leaves there.
constexpr double kNone = 1e10;

// The constructor builds a twelve-bar history, a matching time axis and the shared zigzag
// settings. Run then opens a new dialog on them, and the test's lambda plays the user while the
// dialog is modal. What the caller would receive comes back in Result, while the dialog itself
// stays in `form`, so its Definition can still be read afterwards.
class PriceEventsMasterTest : public ProgramStateTest {
 protected:
  PriceEventsMasterTest() {
    // A zigzag with three swings of 20 % and more.
    const double closes[] = {100, 110, 125, 118, 100, 95, 104, 120, 130, 100, 96, 101};
    for (double c : closes) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      // BarCount() before the bar is added is its zero-based day, so the first bar gets Moment(0).
      bar->Moment = Moment(history.BarCount());
      bar->Fields[kOpen] = c;
      bar->Fields[kClose] = c;
      bar->Fields[kHigh] = c + 1;
      bar->Fields[kLow] = c - 1;
      if (history.BarCount() > 0) {
        // Bar() counts from one, so Bar(BarCount()) is the bar added last. Both links are set
        // before the move below, after which `bar` no longer holds the object.
        bar->Prev = history.Bar(history.BarCount());
        bar->Prev->Next = bar.get();
      }
      history.AddBar(std::move(bar));
    }
    history.ComputeTimeRange();
    // The axis takes the same moments as the bars. An event index i in the tests therefore means
    // the close at closes[i], which the history calls Bar(i + 1).
    for (std::int32_t i = 0; i < history.BarCount(); ++i) axis.Add(Moment(i));
    TIndicatorSettings& zig = SharedZigzagSettings();
    // The settings are one shared object that the dialog also changes, so each test starts from a
    // default record rather than from values left in it.
    zig = TIndicatorSettings{};
    zig.SetKind(kIndexZigzag);
    zig.SetZigField(kClose);
    // The main swings, such as 125 to 95 (24 %), are far above this threshold, but the closing
    // rise from 96 to 101 is only 5.2 %. A slightly higher threshold would no longer count that
    // rise.
    zig.SetZigPercent(5.0);
    zig.SetZigCurvature(1.0);
    zig.SetZigForm(0);
  }

  // Time in centuries of the day i days after 1 March 2010, with i counted from zero.
  static double Moment(std::int32_t i) {
    return DateToCenturies(2010, 3, 1, 12) + i * DayInCenturies;
  }

  // Everything ShowPriceEventsMaster hands back. Kind and direction start at -1 because 0 is a
  // real answer for both, so a value that was never written can be told apart.
  struct Result {
    bool ok = false;
    std::unique_ptr<TQoraIntegerList> events;
    std::unique_ptr<TDArray> series;
    std::string full, short_name;
    std::int32_t kind = -1, direction = -1;
    double percent = -1;
    bool top = false, bottom = false;
  };

  // Opens the dialog as its callers do; `drive` runs while it is modal.
  Result Run(std::int32_t outputs_defined, std::function<int(TDSS_50Add_New&)> drive) {
    // The handler is queued before the dialog opens, because the show call blocks until the modal
    // run ends. The cast is unchecked, so the first modal window has to be this dialog.
    dialogs.AnswerModal([drive](QWidget& w) { return drive(static_cast<TDSS_50Add_New&>(w)); });
    DSS_50Add_New() = new TDSS_50Add_New;
    // The fixture takes ownership here. On a second Run in one test this deletes the earlier
    // dialog, when the global pointer already names the new one.
    form.reset(DSS_50Add_New());
    // Set before the show, since the default colours are chosen by this number: Run(1) ends with
    // DefaultOutputColors(1), and Run(3) with those of entry 0.
    form->OutputsDefined = outputs_defined;
    PlaceNearCursor(*form, true, true);
    Result r;
    // The list goes in allocated while the series goes in null. A null `events` after the call
    // thus shows that the dialog cleared it, as it does on Cancel and for series pages.
    r.events = std::make_unique<TQoraIntegerList>();
    r.ok =
        form->ShowPriceEventsMaster(r.events, r.series, axis, r.full, 255, r.short_name, 255, table,
                                    QFont(), r.kind, r.percent, r.direction, r.top, r.bottom, true);
    return r;
  }

  // Clicks OK the way a user can: only once the timer has enabled it.
  static int ClickOk(TDSS_50Add_New& f) {
    // The handler is called directly, so the test need not wait out the 1500 ms interval.
    f.Timer1Timer();
    // A button that is still disabled ends the run as a cancel. The caller's check of r.ok then
    // fails, and the modal run does not hang.
    if (!f.BitBtn1->isEnabled()) return mrCancel;
    f.BitBtn1->click();
    return f.property("modalResult").toInt();
  }

  // The preview box as it paints at the size its layout gives it.
  static QImage Preview(TDSS_50Add_New& f) {
    // A throwaway render comes first so that pending layout is done before size() is read for the
    // real image.
    QImage settle(1, 1, QImage::Format_RGB32);
    f.PaintBox1->render(&settle);
    QImage img(f.PaintBox1->size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels. The fill gives unpainted ones a fixed value,
    // without which comparing two previews could fail at random.
    img.fill(Qt::black);
    f.PaintBox1->render(&img);
    return img;
  }

  // `table` is built on `history`, so `history` must be declared first. `form` comes last and is
  // therefore destroyed before the data it was shown with.
  TTime_Set history{1000, DayInCenturies};
  THistoryBarTable table{history};
  TQoraDoubleList axis;
  platform::TestDialogs dialogs;
  std::unique_ptr<TDSS_50Add_New> form;
};

TEST_F(PriceEventsMasterTest, RussianCaptionsAndFirstStateWithoutDefaults) {
  const Result r = Run(0, [](TDSS_50Add_New& f) {
    EXPECT_EQ(platform::FromQt(f.windowTitle()),
              platform::Cp1251(u8"Мастер событий цены (Индикаторы)"));
    EXPECT_EQ(platform::FromQt(f.PageControl1->tabText(0)), platform::Cp1251(u8"Вверх/Вниз в%"));
    EXPECT_EQ(platform::FromQt(f.PageControl1->tabText(2)), platform::Cp1251(u8"Цен. индексы"));
    EXPECT_EQ(platform::FromQt(f.BitBtn2->text()), platform::Cp1251(u8"Отмена"));
    EXPECT_EQ(platform::FromQt(f.Button1->text()), platform::Cp1251(u8"Выполнить!"));
    EXPECT_TRUE(f.SpeedButton6->text().isEmpty());
    EXPECT_EQ(f.SpeedButton6->toolTip(), "Default");
    // Without the defaults file: the price-index page and 3 %.
    EXPECT_EQ(f.PageControl1->currentIndex(), 2);
    EXPECT_EQ(f.NumInp1->Value(), 3);
    EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(f.ComboBox3->currentIndex(), 0);
    EXPECT_TRUE(f.SpeedButton5->isChecked());
    // OK needs a "Try" first.
    f.Timer1Timer();
    EXPECT_FALSE(f.BitBtn1->isEnabled());
    EXPECT_EQ(f.Timer1->interval(), 1500);
    // X, and the Cyrillic letter in its place, set the break flag.
    for (const QString& key : {QString("X"), QString(QChar(0x0447))}) {
      // Cleared for each key, so that the second key has to set the flag by itself.
      Program().GlobalBreakFlag = false;
      // The key code is 0, so the dialog can recognise the key only by its text.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
      QApplication::sendEvent(&f, &press);
      EXPECT_TRUE(Program().GlobalBreakFlag);
    }
    f.BitBtn2->click();
    return f.property("modalResult").toInt();
  });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.events, nullptr);
  EXPECT_EQ(r.series, nullptr);
}

TEST_F(PriceEventsMasterTest, UpDownPageHandsBackTheEventsNamesAndColours) {
  const Result r = Run(3, [](TDSS_50Add_New& f) {
    f.PageControl1->setCurrentIndex(0);
    f.NumInp1->SetValue(7.5);
    f.Button1->click();
    EXPECT_EQ(f.Label5->text(), "5 points");
    return ClickOk(f);
  });
  ASSERT_TRUE(r.ok);
  ASSERT_NE(r.events, nullptr);
  EXPECT_EQ(r.series, nullptr);
  // Rises of 7.5 % or more to the next close: 100 -> 110, 110 -> 125,
  // 95 -> 104, 104 -> 120, 120 -> 130.
  EXPECT_EQ(std::vector<std::int32_t>(r.events->Items().begin(), r.events->Items().end()),
            (std::vector<std::int32_t>{0, 1, 5, 6, 7}));
  EXPECT_EQ(r.full, "Price goes up 7.50 %");
  EXPECT_EQ(r.short_name, "Up 7.50 %");
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.percent, 7.5);
  EXPECT_EQ(r.direction, 0);
  const TOutputDefinition& def = form->Definition;
  EXPECT_EQ(def.OutKind, kOutputPriceChange);
  // The page and r.percent work in percent, the definition in a fraction: 7.5 becomes 0.075.
  EXPECT_DOUBLE_EQ(def.CriticalChange, 0.075);
  // The fourth output defined takes the colours of entry 0.
  EXPECT_EQ(def.NNLineColor, platform::clRed);
  EXPECT_EQ(def.LinearLineColor, platform::clBlue);
  EXPECT_EQ(def.TargetLineColor, platform::clBlack);
  // The caller builds its output from the definition.
  const TStockEventStruct out(table, axis, def);
  // Index 5 is the close of 95 before the rise to 104, one of the events listed above, so the
  // output is 1 there.
  EXPECT_EQ(out.ValueAt(5), 1.0);
}

TEST_F(PriceEventsMasterTest, AnAcceptedEmptyEventPageReturnsFalse) {
  const Result r = Run(1, [](TDSS_50Add_New& f) {
    f.PageControl1->setCurrentIndex(0);
    // The largest rise between neighbouring closes is 104 to 120, about 15 %, so 90 % finds no
    // event.
    f.NumInp1->SetValue(90);
    f.Button1->click();
    f.Timer1Timer();
    EXPECT_FALSE(f.BitBtn1->isEnabled());
    // Calls the handler past the disabled button, to show that even an accepted page without
    // events gives the caller false and no list.
    f.OkClick();
    return f.property("modalResult").toInt();
  });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.events, nullptr);
  EXPECT_EQ(r.series, nullptr);
  EXPECT_EQ(form->Definition.NNLineColor, DefaultOutputColors(1).NN);
}

TEST_F(PriceEventsMasterTest, TurningPointsThroughTheZigzagDialogAndItsCancel) {
  const Result r = Run(0, [this](TDSS_50Add_New& f) {
    f.PageControl1->setCurrentIndex(1);
    f.SpeedButton1->click();
    std::int32_t form_while_open = -1;
    // Queued inside the outer modal run, for the zigzag dialog that the next click opens. It
    // records the form in force while that dialog is up: 1 during the run, and back to 0
    // afterwards.
    dialogs.AnswerModal([&](QWidget&) {
      form_while_open = SharedZigzagSettings().ZigForm();
      return mrOk;
    });
    f.BitBtn3->click();
    EXPECT_EQ(form_while_open, 1);
    EXPECT_EQ(SharedZigzagSettings().ZigForm(), 0);
    EXPECT_EQ(f.Definition.Kind, 2);
    EXPECT_EQ(f.Definition.FullName, "TOP point (5.00%)");
    EXPECT_EQ(f.Definition.ShortName, "Trend->TOP 5.00%");
    EXPECT_EQ(f.Definition.Index.ZigForm(), 0);
    const QImage before = Preview(f);

    // A cancelled zigzag dialog changes nothing.
    f.SpeedButton2->click();
    dialogs.Answer(mrCancel);
    f.Button2->click();
    EXPECT_EQ(f.Definition.Kind, 2);
    EXPECT_EQ(f.EventList->Count(), 2);
    EXPECT_EQ(SharedZigzagSettings().ZigForm(), 0);
    // The first choice is selected again before the previews are compared, so that a difference
    // could come only from the cancelled run.
    f.SpeedButton1->click();
    EXPECT_EQ(Preview(f), before);
    return ClickOk(f);
  });
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(std::vector<std::int32_t>(r.events->Items().begin(), r.events->Items().end()),
            (std::vector<std::int32_t>{2, 8}));
  EXPECT_TRUE(r.top);
  EXPECT_FALSE(r.bottom);
  EXPECT_EQ(r.kind, 2);
  EXPECT_EQ(r.series, nullptr);
}

TEST_F(PriceEventsMasterTest, TrendChangesAndDetrendedZigzagAreSeriesPages) {
  const Result r = Run(0, [this](TDSS_50Add_New& f) {
    f.PageControl1->setCurrentIndex(1);
    f.SpeedButton4->click();
    EXPECT_TRUE(f.IsSeriesPage());
    dialogs.Answer(mrOk);
    f.Button2->click();
    EXPECT_EQ(f.Definition.Kind, 11);
    return ClickOk(f);
  });
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.events, nullptr);
  ASSERT_NE(r.series, nullptr);
  // +1 at the tops, -1 at the bottoms, and the preview's 0 elsewhere.
  for (std::int32_t i = 0; i < history.BarCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.series->GetValue(i), i == 2 || i == 8 ? 1.0 : i == 5 || i == 10 ? -1.0 : 0.0);
  }
  EXPECT_EQ(form->Definition.FullName, "Trend changes (5.00%)");

  // No button is pressed here: a new dialog without saved defaults starts with SpeedButton5
  // checked, and that choice yields kind 12.
  const Result d = Run(0, [this](TDSS_50Add_New& f) {
    f.PageControl1->setCurrentIndex(1);
    dialogs.Answer(mrOk);
    f.Button2->click();
    EXPECT_EQ(f.Definition.Kind, 12);
    EXPECT_EQ(f.Definition.Index.ZigForm(), 1);
    // The series page's band on its own background.
    const QImage img = Preview(f);
    EXPECT_EQ(At(img, 2, 2), platform::RGBColor(255, 243, 233));
    return ClickOk(f);
  });
  ASSERT_TRUE(d.ok);
  ASSERT_NE(d.series, nullptr);
  // The detrended series runs between the swings: the top at index 2 (125) gives 1 and the bottom
  // at index 5 (95) gives 0.
  EXPECT_NEAR(d.series->GetValue(2), 1.0, 1e-9);
  EXPECT_NEAR(d.series->GetValue(5), 0.0, 1e-9);
  EXPECT_EQ(form->Definition.ShortName, "Detr Zigzag 5.00%");
}

TEST_F(PriceEventsMasterTest, PriceIndexPageNamesTheIndicatorAndNormalises) {
  const Result r = Run(2, [](TDSS_50Add_New& f) {
    TPriceIndexRecord close;
    close.SetKind(kIndexStandard);
    close.SetStdField(kClose);
    // No page is selected first, because without a defaults file the dialog already opens on the
    // price-index page.
    f.Frame_Stock_Index1->LoadIndex(close);
    f.BitBtn3->click();
    return ClickOk(f);
  });
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.events, nullptr);
  ASSERT_NE(r.series, nullptr);
  const TOutputDefinition& def = form->Definition;
  EXPECT_EQ(def.OutKind, kOutputPriceIndex);
  EXPECT_EQ(r.kind, 4);
  std::string caption;
  IndicatorCaption(def.Index, caption);
  EXPECT_EQ(r.full, caption);
  // Twelve closes: 95 and 130 are left out of the range 96 .. 125.
  EXPECT_EQ(def.IndexLow, 96);
  EXPECT_EQ(def.IndexHigh, 125);
  EXPECT_EQ(def.ReferenceLevel, kNone);
  // The first close is 100, so it is scaled to (100 - 96) / (125 - 96) = 4 / 29.
  EXPECT_NEAR(r.series->GetValue(0), 4.0 / 29, 1e-9);
  EXPECT_EQ(def.NNLineColor, DefaultOutputColors(2).NN);
}

TEST_F(PriceEventsMasterTest, DefaultSavesTheChoicesForTheNextShow) {
  Run(0, [](TDSS_50Add_New& f) {
    f.PageControl1->setCurrentIndex(0);
    f.ComboBox1->setCurrentIndex(1);
    f.NumInp1->SetValue(1.25);
    // The choices are saved at this click, so the Cancel that follows does not undo them.
    f.SpeedButton6->click();
    f.BitBtn2->click();
    return f.property("modalResult").toInt();
  });
  {
    const TSpecIniFile ini(TDSS_50Add_New::DefaultsFile());
    EXPECT_EQ(ini.ReadInteger("NoteBook", "PageIndex", -1), 0);
    EXPECT_FALSE(ini.ReadString("Stand_Index", "IIINNDEX_Kind", "").empty());
  }
  // A new dialog object is opened, so the values it shows must have come from the file.
  const Result r = Run(0, [](TDSS_50Add_New& f) {
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    EXPECT_EQ(f.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(f.NumInp1->Value(), 1.25);
    f.TryActivePage();
    // Falls of 1.25 % or more: 125 -> 118, 118 -> 100, 100 -> 95, 130 ->
    // 100, 100 -> 96.
    EXPECT_EQ(f.EventList->Count(), 5);
    EXPECT_EQ(f.Definition.ShortName, "Down 1.25 %");
    // The event page's preview: a red line at each event bar inside it.
    const QImage img = Preview(f);
    int red_columns = 0;
    for (int x = 0; x < img.width(); ++x)
      if (At(img, x, img.height() / 2) == platform::clRed) ++red_columns;

    // This is a lower bound because pixel columns are counted, not lines: a line wider than one
    // pixel adds more than one.
    EXPECT_GE(red_columns, 4);
    return ClickOk(f);
  });
  EXPECT_TRUE(r.ok);
  // Falls give direction 1 and kind 0, the reverse of the direction 0 and kind 1 that the test for
  // rises gets.
  EXPECT_EQ(r.direction, 1);
  EXPECT_EQ(r.kind, 0);
}

TEST_F(PriceEventsMasterTest, MouseOverThePreviewShowsItsMoment) {
  Run(0, [this](TDSS_50Add_New& f) {
    // The left edge of the preview has to report the first bar. The expected text is made with the
    // table's own time zone, so the check does not depend on the machine's.
    f.PreviewMouseMove(0);
    std::string expected;
    LocalDateTimeText(1, false, expected, table.FirstMoment(), table.SeriesZoneHours());
    EXPECT_EQ(platform::FromQt(f.StatusBar1->currentMessage()), expected);
    return mrCancel;
  });
}

}  // namespace
}  // namespace pendrel::test
