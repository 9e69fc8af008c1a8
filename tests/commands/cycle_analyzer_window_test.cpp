// The "Dornavel & Pellisar Analyzer" as the user opens it from the main
// window's "Tools" menu: the default model it opens, creating, opening,
// rebuilding and saving models, the chart lists, the mouse on the picture
// and the score line, and the Cycle Chart view it shows.
#include "astrology/ui/cycles/cycle_analyzer_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astrology/cycles/cycle_history.h"
#include "astrology/cycles/cycle_model_file.h"
#include "astrology/ui/cycles/cycle_chart_view.h"
#include "commands/main_window_commands.h"
#include "event_stats/zezuduvovuv/file_previews.h"
#include "events/definitions/event_templates.h"
#include "events/names/event_display_names.h"
#include "foundation/chart/name_tables.h"
#include "foundation/drawing/label_fit.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/rect.h"
#include "foundation/ui/picture_paint_box.h"
#include "main_window_fixture.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "plot_labels.h"
#include "shell/main_chart_cursor.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

// The Sun in one of the signs (1-based) of `signs`.
TEventDef SunIn(ObjectSet signs) {
  TEventDef e;
  auto& f = StartFromTemplate<0>(e);
  e.CM = 0;
  f.P0 = 1;
  f.P1 = ObjectSet{0};
  f.P3 = signs;
  f.P4 = 0;
  return e;
}

class CycleAnalyzerWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (const QPointer<TCIR_WW>& w : opened_) delete w.data();
    delete view_.data();
    MainWindowTestBase::TearDown();
  }
  std::string Models() const { return ProgramFilePath(kCycleModelFolder); }
  // The main window with `bars` daily bars, its commands and the start-up's
  // Cycle Chart view; the analyzer registered, then "Tools" > "Dornavel &
  // Pellisar Analyzer".
  TCIR_WW* Open(int bars = 600) {
    TForm1& w = ShownWithTable(bars);
    InstallMainWindowCommands(w);
    auto* item = w.findChild<QAction*>("CycleAnalyzer1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    w.Timer1Timer();
    if (opened_.empty()) {
      EXPECT_FALSE(item->isEnabled());  // offered only once registered
    }
    RegisterCycleAnalyzerWindows();
    if (!view_) {
      view_ = qobject_cast<TCIR_Chart*>(CreateWindowOfClass(TCIR_Chart::kClassName, &w));
      AddStartupWindow(TCIR_Chart::kFormName, view_.data(), false);
    }
    w.Timer1Timer();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), "Dornavel && Pellisar Analyzer");
    item->trigger();
    TCIR_WW* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TCIR_WW*>(top);
          f != nullptr && f->isVisible() &&
          std::find(opened_.begin(), opened_.end(), f) == opened_.end())
        made = f;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  void WriteModel(const std::string& name, int kind, const std::vector<TCirEvent>& events) {
    TFindDynamic table;
    TCir_History h(table);
    h.Kind = kind;
    h.Events = events;
    std::filesystem::create_directories(platform::NativePath(Models()));
    ASSERT_TRUE(h.SaveToFile(Models() + name));
  }
  // Create New Model with the chooser answered `kind`.
  void Create(TCIR_WW& w, int kind) {
    dialogs_.AnswerModal([kind](QWidget& d) {
      auto* chooser = qobject_cast<TCIR_ChW*>(&d);
      EXPECT_NE(chooser, nullptr);
      if (chooser == nullptr) return mrCancel;
      chooser->ComboBox1->setCurrentIndex(kind);
      return mrOk;
    });
    w.BitBtn1Click();
  }
  static std::vector<std::string> Lines(const QListWidget& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i) lines.push_back(FromQt(list.item(i)->text()));
    return lines;
  }
  std::vector<QPointer<TCIR_WW>> opened_;
  QPointer<TCIR_Chart> view_;
};

TEST_F(CycleAnalyzerWindowTest, OpensFromTheToolsMenuOnTheDefaultModel) {
  ASSERT_FALSE(std::filesystem::exists(platform::NativePath(Models())));
  TCIR_WW* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Dornavel & Pellisar Analyzer");
  EXPECT_EQ(w->size(), QSize(632, 455));
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  // The models folder is made for the file dialogs; no default model there.
  EXPECT_TRUE(std::filesystem::is_directory(platform::NativePath(Models())));
  ASSERT_NE(w->History, nullptr);
  EXPECT_TRUE(w->History->Events.empty());
  EXPECT_EQ(w->History->Kind, 1);
  EXPECT_EQ(FromQt(w->Label1->text()), platform::Cp1251(u8"Тип карты"));
  EXPECT_EQ(FromQt(w->BitBtn1->text()), platform::Cp1251(u8"Создаем новую модель"));
  EXPECT_EQ(FromQt(w->BitBtn6->text()), platform::Cp1251(u8"Открыть модель"));
  EXPECT_EQ(FromQt(w->BitBtn2->text()), platform::Cp1251(u8"Открыть модель"));
  EXPECT_EQ(FromQt(w->Label2->text()), platform::Cp1251(u8"Цикловые карты"));
  EXPECT_EQ(FromQt(w->CheckBox1->text()), platform::Cp1251(u8"Вид"));
  EXPECT_EQ(FromQt(w->BitBtn5->text()), platform::Cp1251(u8"Карты"));
  EXPECT_EQ(FromQt(w->BitBtn3->text()), platform::Cp1251(u8"Редакция модели"));
  EXPECT_EQ(FromQt(w->BitBtn4->text()), platform::Cp1251(u8"Сохр. модель"));
  EXPECT_EQ(FromQt(w->BitBtn8->text()), "Cl->");
  ASSERT_EQ(w->ComboBox1->count(), 9);
  EXPECT_EQ(FromQt(w->ComboBox1->itemText(1)), platform::Cp1251(u8"Анализируем карты новолуния"));
  EXPECT_EQ(FromQt(w->ComboBox1->itemText(8)),
            platform::Cp1251(u8"Анализируем карты восхода Луны"));
  EXPECT_EQ(w->ComboBox1->currentIndex(), 1);
  EXPECT_FALSE(w->Panel2->isVisible());
  EXPECT_FALSE(w->ComboBox1->isVisible());
  EXPECT_FALSE(w->BitBtn7->isVisible());
  EXPECT_TRUE(w->BitBtn1->isVisible());
  EXPECT_TRUE(w->BitBtn6->isVisible());
  EXPECT_TRUE(w->History->Charts.empty());

  // A default model saved there is opened by the next analyzer, unbuilt.
  WriteModel(kDefaultCycleModel, 5, {{SunIn({1}), 2}, {SunIn({2}), -1}});
  TCIR_WW* second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, w);
  EXPECT_EQ(second->History->Events.size(), 2u);
  EXPECT_EQ(second->History->Kind, 5);
  EXPECT_EQ(second->ComboBox1->currentIndex(), 1);
  EXPECT_TRUE(second->History->Charts.empty());
  EXPECT_FALSE(second->History->ScoresValid);
}

TEST_F(CycleAnalyzerWindowTest, CreatesAndRebuildsModelsOfTheChosenKind) {
  TCIR_WW* w = Open();
  ASSERT_NE(w, nullptr);
  // A cancelled chooser changes nothing.
  dialogs_.AnswerModal([](QWidget& d) {
    auto* chooser = qobject_cast<TCIR_ChW*>(&d);
    EXPECT_NE(chooser, nullptr);
    if (chooser == nullptr) return mrCancel;
    EXPECT_EQ(chooser->windowTitle(), "Dornavel Model");
    EXPECT_EQ(chooser->size(), QSize(544, 115));
    EXPECT_EQ(chooser->ComboBox1->count(), 9);
    EXPECT_EQ(chooser->ComboBox1->currentIndex(), 1);
    chooser->ComboBox1->setCurrentIndex(4);
    return mrCancel;
  });
  w->BitBtn1Click();
  EXPECT_EQ(w->ComboBox1->currentIndex(), 1);
  EXPECT_FALSE(w->Panel2->isVisible());
  EXPECT_TRUE(w->History->Charts.empty());

  Create(*w, 3);
  EXPECT_EQ(w->History->Kind, 3);
  EXPECT_EQ(w->ComboBox1->currentIndex(), 3);
  ASSERT_FALSE(w->History->Charts.empty());
  EXPECT_TRUE(w->History->ScoresValid);
  std::vector<std::string> dates;
  w->History->FillChartDates(dates);
  EXPECT_EQ(Lines(*w->ListBox1), dates);
  EXPECT_TRUE(w->Panel2->isVisible());
  EXPECT_TRUE(w->ComboBox1->isVisible());
  EXPECT_TRUE(w->ComboBox1->isEnabled());
  EXPECT_TRUE(w->Label1->isVisible());
  EXPECT_FALSE(w->BitBtn1->isVisible());
  EXPECT_FALSE(w->BitBtn6->isVisible());
  EXPECT_TRUE(w->BitBtn7->isVisible());
  EXPECT_FALSE(w->BitBtn7->isEnabled());

  // Another kind in the list offers the rebuild at the next tick; the
  // built kind again takes it back.
  w->ComboBox1->setCurrentIndex(6);
  w->Timer1Timer();
  EXPECT_TRUE(w->BitBtn7->isEnabled());
  w->ComboBox1->setCurrentIndex(3);
  w->Timer1Timer();
  EXPECT_FALSE(w->BitBtn7->isEnabled());
  w->ComboBox1->setCurrentIndex(6);
  w->Timer1Timer();
  w->BitBtn7->click();
  EXPECT_EQ(w->History->Kind, 6);
  EXPECT_FALSE(w->BitBtn7->isEnabled());
  w->History->FillChartDates(dates);
  EXPECT_EQ(Lines(*w->ListBox1), dates);
  // Four ingresses a year over 600 bars and one on each side.
  EXPECT_GE(w->History->Charts.size(), 8u);
}

TEST_F(CycleAnalyzerWindowTest, OpensAndSavesModelFiles) {
  TCIR_WW* w = Open();
  ASSERT_NE(w, nullptr);
  ProgramCharts()[0].GeoLongitude[0] = 100;
  WriteModel("Solar.CYC", 5, {{SunIn({1, 2, 3, 4, 5, 6}), 3}});
  // A cancelled open dialog changes nothing.
  dialogs_.AnswerText("", mrCancel);
  w->BitBtn6Click();
  EXPECT_FALSE(w->Panel2->isVisible());
  EXPECT_TRUE(w->History->Events.empty());

  dialogs_.AnswerText(Models() + "Solar.CYC");
  w->BitBtn6Click();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(w->ComboBox1->currentIndex(), 5);
  EXPECT_EQ(w->History->Kind, 5);
  ASSERT_EQ(w->History->Events.size(), 1u);
  EXPECT_TRUE(w->Panel2->isVisible());
  EXPECT_FALSE(w->BitBtn6->isVisible());
  // Solar returns to the main chart's Sun, a year apart.
  ASSERT_GE(w->History->Charts.size(), 3u);
  for (const TCirChart& chart : w->History->Charts)
    EXPECT_NEAR(ArcDifference(Real6ToDouble(chart.Astro.Longitudes[0]), 100), 0, 0.01);
  EXPECT_EQ(w->ListBox1->count(), static_cast<int>(w->History->Charts.size()));

  // Saved under the name chosen with the extension ".CYC"; the file
  // manager's preview names the kind.
  dialogs_.AnswerText(Models() + "Copy.txt");
  w->BitBtn4Click();
  const std::string saved = Models() + "Copy.CYC";
  ASSERT_TRUE(std::filesystem::exists(platform::NativePath(saved)));
  const TFilePreview preview = PreviewFile(saved, false);
  ASSERT_FALSE(preview.Lines.empty());
  EXPECT_EQ(preview.Lines[0].Text, CycleChartKindText(5));
  bool event_line = false;
  for (const TPreviewLine& line : preview.Lines) event_line = event_line || line.Event;
  EXPECT_TRUE(event_line);
  // The bottom strip's Open Model opens as the top one does.
  WriteModel("Moon.CYC", 1, {});
  dialogs_.AnswerText(Models() + "Moon.CYC");
  w->BitBtn2Click();
  EXPECT_EQ(w->ComboBox1->currentIndex(), 1);
  EXPECT_EQ(w->History->Kind, 1);
  EXPECT_TRUE(w->History->Events.empty());
}

TEST_F(CycleAnalyzerWindowTest, TheMouseChoosesChartsMomentsAndBarRanges) {
  TCIR_WW* w = Open();
  ASSERT_NE(w, nullptr);
  WriteModel("Two.CYC", 1, {{SunIn({1, 2, 3, 4, 5, 6}), 3}, {SunIn({7, 8, 9, 10, 11, 12}), -2}});
  dialogs_.AnswerText(Models() + "Two.CYC");
  w->BitBtn6Click();
  ASSERT_TRUE(w->History->ScoresValid);
  TFindDynamic& table = *w->FindDynamic;
  const int width = w->PaintBox1->width();
  ASSERT_GT(width, 100);
  const auto moment_at = [&](int x) {
    return table.FirstMoment() + (table.LastMoment() - table.FirstMoment()) * x / width;
  };

  // Moving shows the date and moves the main chart's cursor.
  w->PaintBox1MouseMove(120, 20);
  std::string text;
  table.History().TimeToText(1, false, moment_at(120), false, false, false, text);
  EXPECT_EQ(FromQt(w->Label3->text()), text);
  EXPECT_DOUBLE_EQ(MainChartCursor().Moment, moment_at(120));

  // A drag of 4 pixels is a click: the chart in force is chosen; without
  // computed astro data the chart selection is left.
  TChartSelection& selection = ProgramChartSelection();
  SetChartSelection(selection, 7, 0, 1e10);
  table.BarsFilled = false;
  w->PaintBox1MouseDown(200, 30);
  w->PaintBox1MouseMove(204, 30);
  w->PaintBox1MouseUp(204, 30);
  const int chart = w->History->ChartIndexAtTime(moment_at(204));
  ASSERT_GE(chart, 0);
  EXPECT_EQ(w->ListBox1->currentRow(), chart);
  EXPECT_EQ(SelectedCycleChart(), chart);
  EXPECT_EQ(selection.Index, 7);
  const std::vector<std::string> events = Lines(*w->ListBox2);
  ASSERT_EQ(events.size(), 2u);
  const TCirEvent& occurred = w->History->Charts[std::size_t(chart)].Events.at(0);
  EXPECT_EQ(events[0], EventDisplayName(occurred.Definition, true, "MAXORB") + "  " +
                           (occurred.Weight > 0 ? "3" : "-2"));
  EXPECT_EQ(events[1], occurred.Weight > 0 ? "SUM 3" : "SUM -2");

  // With the bars filled a click chooses its moment and bar.
  table.BarsFilled = true;
  w->PaintBox1MouseDown(204, 30);
  w->PaintBox1MouseUp(200, 30);
  EXPECT_DOUBLE_EQ(selection.Moment, moment_at(200));
  EXPECT_EQ(selection.Index, table.NearestBarOfTime(moment_at(200)));
  EXPECT_EQ(selection.Mode, 0);

  // 5 pixels right to left select the bars under the two positions.
  const int n = table.Positions();
  w->PaintBox1MouseDown(300, 30);
  w->PaintBox1MouseMove(297, 40);
  w->PaintBox1MouseUp(295, 40);
  EXPECT_EQ(selection.FirstBar, ValueToPixel(1, n, 0, width, 295));
  EXPECT_EQ(selection.LastBar, ValueToPixel(1, n, 0, width, 300));
  EXPECT_LT(selection.FirstBar, selection.LastBar);
  EXPECT_EQ(selection.Index, -1);
  EXPECT_EQ(w->X0, TCIR_WW::kNoPress);

  // Outside the table's range no chart is chosen.
  w->PaintBox1MouseUp(width + 400, 30);
  EXPECT_EQ(w->ListBox1->currentRow(), -1);
  EXPECT_EQ(SelectedCycleChart(), -1);
  EXPECT_EQ(w->ListBox2->count(), 0);
}

TEST_F(CycleAnalyzerWindowTest, TheScoreLineJoinsScoresOfOppositeSignsInBlack) {
  TCIR_WW* w = Open();
  ASSERT_NE(w, nullptr);
  WriteModel("Two.CYC", 1, {{SunIn({1, 2, 3, 4, 5, 6}), 3}, {SunIn({7, 8, 9, 10, 11, 12}), -2}});
  dialogs_.AnswerText(Models() + "Two.CYC");
  w->BitBtn6Click();
  const TCir_History& h = *w->History;
  ASSERT_TRUE(h.ScoresValid);
  EXPECT_DOUBLE_EQ(h.ScoreMin, -2);
  EXPECT_DOUBLE_EQ(h.ScoreMax, 3);
  const int n = w->FindDynamic->Positions();
  int joint = -1, steady = -1;
  for (int i = 1; i < n; ++i) {
    if (h.Score(i) == 3 && h.Score(i + 1) == -2 && joint < 0) joint = i;
    if (h.Score(i) == 3 && h.Score(i + 1) == 3 && h.Score(i + 2) == 3 && h.Score(i - 1) == 3)
      steady = i;
  }
  ASSERT_GT(joint, 0);
  ASSERT_GT(steady, 0);
  w->PaintBox1->Invalidate();
  const QImage picture = w->PaintBox1->Picture();
  TRect price;
  MapRect({0, 0, 100, 100}, {0, 0, 100, 80}, {0, 0, picture.width(), picture.height()}, price);
  const auto x_of = [&](int bar) { return ValueToPixel(price.Left, price.Right, 1, n, bar); };
  const auto y_of = [&](double v) { return ValueToPixel(price.Top, price.Bottom, 3, -2, v); };
  const auto colour = [&](int x, int y) { return picture.pixel(x, y) & 0xFFFFFF; };
  // Between the two levels, away from the zero line, the joint is black.
  EXPECT_EQ(colour(x_of(joint), y_of(1.5)), 0x000000u);
  EXPECT_EQ(colour(x_of(joint), y_of(-1)), 0x000000u);
  // A run at the maximum is drawn in the ramp's end, red.
  EXPECT_EQ(colour(x_of(steady), y_of(3)), 0xFF0000u);
  // The zero line across the price area.
  EXPECT_EQ(colour(price.Left + 1, y_of(0)), 0x000000u);

  // Coloured: cells from the zero level, lime at the top of the positive side.
  w->CheckBox2->setChecked(true);
  const QImage cells = w->PaintBox1->Picture();
  EXPECT_NE(cells, picture);
}

// "Chart" opens the view at a size its wheel fits: the wheel's texts (the
// cusp labels outside its circle included) inside the wheel's box, and the
// position list as wide as its longest line.
TEST_F(CycleAnalyzerWindowTest, TheChartViewOpensWithRoomForTheWheelAndTheList) {
  TCIR_WW* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(view_, nullptr);
  Create(*w, 1);
  ASSERT_GE(w->ListBox1->count(), 4);
  w->BitBtn5->click();
  w->ListBox1->setCurrentRow(3);
  w->ListBox1Click();
  ASSERT_TRUE(view_->ShowsChart());
  QListWidget& list = *view_->ListBox1;
  ASSERT_GT(list.count(), 10);
  EXPECT_GE(list.width(), list.sizeHintForColumn(0) + 2 * list.frameWidth());
  const QSize box = view_->YES->size();
  EXPECT_GE(box.height(), 400);
  EXPECT_GT(box.width(), box.height()) << "room beside the circle for the cusp labels";
  const TPlotPaint paint = [&](platform::TCanvas& canvas, const TRect& r) {
    view_->YES->OnPaint(canvas, r);
  };
  const TPlotTexts texts = PaintPlot(box.width(), box.height(), platform::clWhite, paint);
  ASSERT_GT(texts.texts.size(), 20u);
  const TRect inside{0, 0, box.width(), box.height()};
  for (std::size_t i = 0; i < texts.boxes.size(); ++i) {
    const TRect& b = texts.boxes[i];
    if (b.Right < 0 || b.Bottom < 0) continue;  // the wheel's priming draw far off the picture
    EXPECT_TRUE(BoxInside(b, inside)) << texts.texts[i] << " at " << b.Left << "," << b.Top;
  }
}

TEST_F(CycleAnalyzerWindowTest, TheChartViewFollowsTheListWhileItIsShown) {
  TCIR_WW* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(view_, nullptr);
  Create(*w, 1);
  ASSERT_GE(w->ListBox1->count(), 4);
  // Hidden: a click on a date lists its events but leaves the choice.
  SelectedCycleChart() = -1;
  w->ListBox1->setCurrentRow(2);
  w->ListBox1Click();
  EXPECT_EQ(SelectedCycleChart(), -1);
  EXPECT_EQ(Lines(*w->ListBox2), std::vector<std::string>{"SUM 0"});
  w->BitBtn5->click();
  EXPECT_TRUE(view_->isVisible());
  EXPECT_EQ(view_->History, w->History.get());
  w->ListBox1->setCurrentRow(3);
  w->ListBox1Click();
  EXPECT_EQ(SelectedCycleChart(), 3);
  EXPECT_EQ(view_->Positions[1], Real6ToDouble(w->History->Charts[3].Astro.Longitudes[1]));
  EXPECT_GT(view_->ListBox1->count(), 0);

  // "View" hides the side panel and offers the button that brings it back.
  w->CheckBox1->setChecked(false);
  EXPECT_FALSE(w->Panel3->isVisible());
  EXPECT_TRUE(w->SpeedButton1->isVisible());
  w->SpeedButton1->click();
  EXPECT_TRUE(w->CheckBox1->isChecked());
  EXPECT_TRUE(w->Panel3->isVisible());
  EXPECT_FALSE(w->SpeedButton1->isVisible());

  // Closing the analyzer hides the view, which no longer reads its history.
  EXPECT_TRUE(w->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(view_, nullptr);
  EXPECT_FALSE(view_->isVisible());
  EXPECT_EQ(view_->History, nullptr);
}

TEST_F(CycleAnalyzerWindowTest, ABuildKeepsTheWindowOpen) {
  TCIR_WW* w = Open(2000);
  ASSERT_NE(w, nullptr);
  const QPointer<TCIR_WW> guard = w;
  // A close asked for while the build lets the event loop run is refused.
  QTimer::singleShot(0, w, [w] { w->close(); });
  Create(*w, 0);
  ASSERT_TRUE(guard);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->History->ScoresValid);
  EXPECT_FALSE(w->Busy());
}

}  // namespace
}  // namespace pendrel::test
