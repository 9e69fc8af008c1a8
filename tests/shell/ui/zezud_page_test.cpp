// The ZezudUvovuv page: its renderer with the ZAR diagram, the page's check
// boxes, and the two notifications that put a model into it (1376 from the
// fast view and the key chart, 1378 from the windows that fill the events
// clipboard), on an offscreen main window with a table of 60 bars.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro_events/per_bar/weight_arrays.h"
#include "events/models/event_models.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "shell/shell_entry_points.h"
#include "shell/strategy_elements.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window_hooks.h"

namespace pendrel::test {
namespace {

constexpr int kModelCurve = kWeightArrayCount - 1;

TEventDef YesNoEvent(int effect = 1) {
  TEventDef def;
  def.CM = 1;
  def.VVal1 = static_cast<std::uint8_t>(effect);
  return def;
}

class ZezudPage : public MainWindowTestBase {
 protected:
  void TearDown() override {
    ShellEntryPoints().OpenEfficiencyTest = nullptr;
    EventEditorHooks().ShowEventsEditorModel = nullptr;
    ClearEventsClipboard();
    ClearStrategyElements();
    MainWindowTestBase::TearDown();
  }
  // A calculated model of `events` yes/no events over 60 filled bars, each
  // event present on a run of bars, the whole table viewed, the page shown.
  TForm1& Calculated(int events) {
    TForm1& w = ShownWithTable(60);
    TFindDynamic& table = w.BarTable();
    table.BarsFilled = true;
    table.SeriesAdded = true;
    for (int i = 0; i < events; ++i) {
      w.ModelEvents.Add(YesNoEvent(), false);
      TEventsWeightArray& curve = table.WeightArrays[static_cast<std::size_t>(i)];
      curve.SetSize(60);
      for (int b = 5 + i; b <= 10 + i; ++b) curve.Values[static_cast<std::size_t>(b)] = 1.0f;
      curve.ComputeRange();
      w.UleEventNames.push_back("Event " + std::to_string(i + 1));
    }
    TEventsWeightArray& model = table.WeightArrays[kModelCurve];
    model.SetSize(60);
    for (int b = 20; b <= 30; ++b) model.Values[static_cast<std::size_t>(b)] = 1.0f;
    model.ComputeRange();
    w.RefreshZezudUvovuvLists();
    w.UleStripShown = 1;
    w.UleResultState = 2;
    w.CheckBox3->setEnabled(true);
    w.CheckBox3->setChecked(true);
    w.CheckBox2->setEnabled(true);
    w.SelectPageListEntry(1);
    w.Timer1Timer();
    return w;
  }
  // The page drawn into a picture; the texts written and their sizes.
  struct TText {
    std::string Text;
    int Size;
  };
  std::vector<TText> Paint(TForm1& w, int width = 800, int height = 600) {
    QImage image(width, height, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    std::vector<TText> texts;
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec& font) {
      if (font.name == platform::kGlyphFontName) texts.push_back({std::string(text), font.size});
    };
    w.DrawZezudUvovuvPage(canvas, TRect{0, 0, width, height}, false);
    return texts;
  }
  TNoticeRecorder listener_;
};

TEST_F(ZezudPage, SummaryRowsAndStripsDivideThePageChart) {
  // Strips below s summary rows: s = 2 up to four events, round(0.6 n) above.
  struct TCase {
    int events, summary_rows;
  };
  for (const TCase c : {TCase{1, 2}, TCase{4, 2}, TCase{5, 3}, TCase{8, 5}}) {
    SCOPED_TRACE(c.events);
    TForm1& w = Calculated(c.events);
    Paint(w);
    const TRect chart = w.PageChartRect;
    const double h = static_cast<double>(chart.Bottom - chart.Top) / (c.events + c.summary_rows);
    for (int i = 0; i < c.events; ++i) {
      const TRect strip = w.UleRowRects[static_cast<std::size_t>(i)];
      EXPECT_EQ(strip.Top, chart.Top + static_cast<int>(std::nearbyint((i + c.summary_rows) * h)));
      EXPECT_LE(strip.Bottom, chart.Bottom + 1);
    }
    EXPECT_EQ(w.UleRowRects[static_cast<std::size_t>(c.events)], TRect{});
    // The price is drawn in the summary rows.
    EXPECT_EQ(w.PlotRect.Top, chart.Top);
    EXPECT_EQ(w.PlotRect.Bottom, chart.Top + static_cast<int>(std::nearbyint(c.summary_rows * h)));
  }
}

TEST_F(ZezudPage, LabelsSummaryTextAndWhatTheSwitchesLeaveOut) {
  TForm1& w = Calculated(2);
  w.ComboBox4->clear();
  w.ComboBox4->addItem("L1+L2 and a formula longer than the text");
  w.ComboBox4->setCurrentIndex(0);
  w.CheckBoxMarkEvents->setChecked(false);
  std::vector<TText> texts = Paint(w);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].Text, "L1-Event 1");
  EXPECT_EQ(texts[1].Text, "L2-Event 2");
  EXPECT_EQ(texts[0].Size, 8);
  EXPECT_EQ(texts[2].Text, ShortenWithDots("L1+L2 and a formula longer than the text", 25));
  EXPECT_EQ(texts[2].Size, 8);
  // Low strips take smaller labels, down to 6.
  texts = Paint(w, 800, 140);
  ASSERT_GE(texts.size(), 1u);
  EXPECT_LT(texts[0].Size, 8);
  EXPECT_GE(texts[0].Size, 6);
  // "Mark Events" writes no labels; without "All Items" there are no strips
  // and without "Price Chart" the plot is the whole page chart.
  w.CheckBoxMarkEvents->setChecked(true);
  texts = Paint(w);
  ASSERT_EQ(texts.size(), 1u);
  w.CheckBox3->setChecked(false);
  w.CheckBox2->setChecked(false);
  Paint(w);
  EXPECT_EQ(w.UleRowRects[0], TRect{});
  EXPECT_EQ(w.PlotRect, w.PageChartRect);
  // An unfilled table draws neither strips nor the summary.
  w.CheckBox3->setChecked(true);
  w.BarTable().BarsFilled = false;
  EXPECT_TRUE(Paint(w).empty());
  EXPECT_EQ(w.UleRowRects[0], TRect{});
}

TEST_F(ZezudPage, TimeBandIsAtMost150PixelsAndTheChartEndsAboveIt) {
  TForm1& w = Calculated(1);
  // The band is as high as the longest time label is wide.
  Program().TimeScaleFontSize = 18;
  Paint(w, 800, 4000);
  EXPECT_EQ(w.PageTimeBandRect.Bottom - w.PageTimeBandRect.Top, 150);
  EXPECT_EQ(w.PageChartRect.Bottom, w.PageTimeBandRect.Top - 1);
  Program().TimeScaleFontSize = 8;
  Paint(w, 800, 300);
  EXPECT_LT(w.PageTimeBandRect.Bottom - w.PageTimeBandRect.Top, 150);
  EXPECT_EQ(w.PageChartRect.Bottom, w.PageTimeBandRect.Top - 1);
}

TEST_F(ZezudPage, ProjectionsOnlyWithStrategyNeuralNetInTheTimeView) {
  TForm1& w = Calculated(2);
  TRecordingModel* model = OpenModel();
  w.CheckBox4->setChecked(true);
  Paint(w);
  ASSERT_EQ(model->Panels.size(), 1u);
  EXPECT_EQ(model->Panels[0], w.PlotRect);
  w.CheckBox4->setChecked(false);
  Paint(w);
  EXPECT_EQ(model->Panels.size(), 1u);
  w.CheckBox4->setChecked(true);
  w.ViewMode = 1;
  Paint(w);
  EXPECT_EQ(model->Panels.size(), 1u);
}

TEST_F(ZezudPage, TheScreenAndTheExportDrawThePageOnEveryPageButSolutions) {
  TForm1& w = Calculated(3);
  w.PaintBoxM->resize(600, 400);
  w.UleRowRects.clear();
  w.PaintBoxM->grab();
  ASSERT_EQ(w.UleRowRects.size(), static_cast<std::size_t>(kWeightArrayCount));
  EXPECT_NE(w.UleRowRects[2], TRect{});
  // The picture export draws the page below its header, the screen's
  // geometry put back afterwards.
  const TRect screen_chart = w.PageChartRect;
  QImage picture(300, 200, QImage::Format_RGB32);
  {
    platform::TCanvas canvas(&picture);
    w.DrawExportedChart(canvas, TRect{0, 0, 300, 200}, "Header");
  }
  EXPECT_EQ(w.PageChartRect, screen_chart);
  // The "Portfolio" page is drawn by the same renderer.
  w.UleRowRects.clear();
  w.SelectPageListEntry(2);
  w.PaintBoxM->grab();
  EXPECT_EQ(w.UleRowRects.size(), static_cast<std::size_t>(kWeightArrayCount));
  w.UleRowRects.clear();
  w.SelectPageListEntry(0);
  w.PaintBoxM->grab();
  EXPECT_TRUE(w.UleRowRects.empty());
}

TEST_F(ZezudPage, CalculateEnablesPriceChartOnceTheTableIsFilled) {
  TForm1& w = ShownWithTable(60);
  EXPECT_FALSE(w.CheckBox2->isEnabled());
  w.BarTable().BarsFilled = true;
  w.ResetZezudUvovuvResults();
  EXPECT_TRUE(w.CheckBox2->isEnabled());
}

TEST_F(ZezudPage, ClipboardEventsBecomeTheModelWithTheirEffectsFormula) {
  struct TCase {
    std::vector<int> effects;
    std::string formula;
  };
  for (const TCase& c : {TCase{{1, 2, 1}, "L1-L2+L3"}, TCase{{2, 1}, "-L1+L2"}, TCase{{3}, "L1"}}) {
    SCOPED_TRACE(c.formula);
    TForm1& w = ShownWithTable(60);
    int editor_shown = 0;
    EventEditorHooks().ShowEventsEditorModel = [&] { ++editor_shown; };
    w.ModelEvents.Add(YesNoEvent(), false);
    TEvList clipboard;
    for (int effect : c.effects) clipboard.Add(YesNoEvent(effect), "", 1, 1, 0, 0);
    CopyToEventsClipboard(clipboard);
    w.SelectPageListEntry(0);
    platform::BroadcastUserMessage(1378, 0, 0);
    EXPECT_EQ(w.ModelEvents.Count(), static_cast<int>(c.effects.size()));
    EXPECT_EQ(platform::FromQt(w.Edit1->text()), c.formula);
    EXPECT_EQ(w.ComboBox2->count(), static_cast<int>(c.effects.size()));
    EXPECT_EQ(editor_shown, 1);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet2) << "WParam 0 shows the page";
  }
  // An empty clipboard leaves the model; WParam 1 leaves the page.
  TForm1& w = ShownWithTable(60);
  w.ModelEvents.Add(YesNoEvent(), false);
  ClearEventsClipboard();
  w.SelectPageListEntry(0);
  platform::BroadcastUserMessage(1378, 1, 0);
  EXPECT_EQ(w.ModelEvents.Count(), 1);
  EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);
  // 1375 and 1377 are answered and change nothing.
  EXPECT_TRUE(w.UserMessage(1375, 0, 0));
  EXPECT_TRUE(w.UserMessage(1377, 0, 0));
  EXPECT_EQ(w.ModelEvents.Count(), 1);
}

TEST_F(ZezudPage, AColouredModelLineBecomesAStrategyElement) {
  Calculated(1);
  // A bar wave, as the Spectrum Analyzer fits one, needs no astro data.
  TEventDef bar_wave;
  bar_wave.SetKind(41);
  bar_wave.VVal1 = 1;
  bar_wave.Fields<41>()->UWAVE.Type = 2;
  bar_wave.Fields<41>()->UWAVE.Period = 20;
  bar_wave.Fields<41>()->UWAVE.Terms[0] = {1.0f, 0.0f, 1.0f};
  TEvList clipboard;
  clipboard.Add(bar_wave, "", 1, 1, 0, 0);
  CopyToEventsClipboard(clipboard);
  ModelLineName() = "Cycle Model, SM=2";
  platform::BroadcastUserMessage(1378, 2, 0x0000FF);
  TStrategyElement* element = StrategyElement(1);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, "Cycle Model, SM=2");
  EXPECT_EQ(element->Color, 0x0000FFu);
  EXPECT_EQ(element->Width, 2);

  // A single cycles wave asks for its line without a colour: it is drawn in
  // a free line colour all the same.
  CopyToEventsClipboard(clipboard);
  ModelLineName() = "Cycle Model";
  platform::BroadcastUserMessage(1378, 1, 0);
  TStrategyElement* wave = StrategyElement(2);
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->Name, "Cycle Model");
  EXPECT_NE(wave->Color, 0u);
  EXPECT_EQ(wave->Width, 1);
  ModelLineName() = "ZAR";
}

TEST_F(ZezudPage, AModelLineFollowsTheWavesAndAFlatOneIsRefused) {
  Calculated(1);
  struct Case {
    const char* name;
    int kind;  // 41 a bar wave of period 20, 30 a plain cycle
    bool added;
  };
  // A wave occurs at every bar: its occurrence curve is a constant, the line
  // is its values. A plain cycle has no values but its occurrences, always
  // 1: a flat line, which would show nothing.
  const Case cases[] = {{"a wave", 41, true}, {"a plain cycle", 30, false}};
  std::int32_t slot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEventDef event;
    event.SetKind(c.kind);
    event.VVal1 = 1;
    if (auto* f = event.Fields<41>()) {
      f->UWAVE.Type = 2;
      f->UWAVE.Period = 20;
      f->UWAVE.Terms[0] = {1.0f, 0.0f, 1.0f};
    }
    TEvList clipboard;
    clipboard.Add(event, "", 1, 1, 0, 0);
    CopyToEventsClipboard(clipboard);
    dialogs_.ClearShown();
    platform::BroadcastUserMessage(1378, 1, 0x00FF00);
    const auto* line = dynamic_cast<const TCurveElement*>(StrategyElement(slot + 1));
    EXPECT_EQ(line != nullptr, c.added);
    EXPECT_EQ(dialogs_.Shown().size(), c.added ? 0u : 1u);
    if (line == nullptr) continue;
    ++slot;
    // Bars a half period apart lie on opposite sides of the wave's middle,
    // and a period holds many different values.
    std::vector<double> values;
    for (std::int32_t b = line->BarValues.First(); b <= line->BarValues.Last(); ++b)
      if (line->BarValues.GetValue(b) < 1e10) values.push_back(line->BarValues.GetValue(b));
    ASSERT_GT(values.size(), 40u);
    for (std::size_t b : {3u, 4u, 5u}) EXPECT_NEAR(values[b] + values[b + 10], 1.0, 1e-3) << b;
    std::vector<double> period(values.begin(), values.begin() + 20);
    std::sort(period.begin(), period.end());
    EXPECT_GT(std::unique(period.begin(), period.end()) - period.begin(), 5);
  }
}

TEST_F(ZezudPage, AModelOfMoreThanTenEventsIsCalculatedWithoutItsStrips) {
  TForm1& w = Calculated(1);
  w.ModelEvents.Clear();
  for (int i = 0; i < 11; ++i) w.ModelEvents.Add(YesNoEvent(), false);
  w.BitBtn7->setEnabled(false);
  platform::SendUserMessage(&w, 1376, 0, 0);
  EXPECT_TRUE(w.CheckBox3->isChecked()) << "nothing while Calculate is not offered";
  w.BitBtn7->setEnabled(true);
  w.SelectPageListEntry(0);
  platform::SendUserMessage(&w, 1376, 0, 0);
  EXPECT_FALSE(w.CheckBox3->isChecked());
  EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet2);
}

TEST_F(ZezudPage, AnOpenEfficiencyTestIsReopenedInPlaceForTheSelectedEvent) {
  TForm1& w = Calculated(2);
  struct TOpened {
    std::int32_t Kind;
    QPointer<QWidget> Window;
  };
  std::vector<TOpened> opened;
  ShellEntryPoints().OpenEfficiencyTest = [&](const TEventDef& def, TFindDynamic&, const QFont&,
                                              TPrice_Ev_TTime_Set*, TPredictorProfile*) {
    auto* test = new QWidget;
    test->setObjectName("RUR_S8_PD");
    test->setAttribute(Qt::WA_DeleteOnClose);
    test->setGeometry(10, 10, 300, 200);
    test->show();
    opened.push_back({def.T, test});
  };
  // A test of the first event is open where the user moved it.
  w.ComboBox2->setCurrentIndex(0);
  w.SpeedButton29Click(false);
  ASSERT_EQ(opened.size(), 1u);
  opened[0].Window->setGeometry(120, 80, 640, 520);
  const QRect place = opened[0].Window->geometry();
  // The second event's kind gives a yes/no form; the first model keeps
  // its events when the table cannot be calculated here.
  TEventDef second = YesNoEvent();
  second.SetKind(37);
  w.ModelEvents.Delete(1, false);
  w.ModelEvents.Add(second, false);
  w.RefreshZezudUvovuvLists();
  w.ComboBox2->setCurrentIndex(1);
  w.BitBtn7->setEnabled(true);
  platform::SendUserMessage(&w, 1376, 1, 0);
  FreeReleased();
  EXPECT_TRUE(opened[0].Window.isNull()) << "the old test is closed";
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].Kind, 37);
  ASSERT_FALSE(opened[1].Window.isNull());
  EXPECT_EQ(opened[1].Window->geometry(), place);
  delete opened[1].Window.data();

  // Without WParam 1 no test is opened.
  platform::SendUserMessage(&w, 1376, 0, 0);
  EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
}  // namespace pendrel::test
