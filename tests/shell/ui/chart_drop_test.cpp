// Cycles dropped on the main chart from a Spectrum Analyzer's list.
#include "shell/ui/chart_drop.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "shell/criteria_sources.h"

namespace pendrel::test {
namespace {

// An analyzer with its cycle list and its "Create Cycles Wave" button.
class TFakeAnalyzer : public TForm, public TSpectrumCycleSource {
 public:
  TFakeAnalyzer() {
    auto* layout = new QVBoxLayout(this);
    List = new TCheckListBox(this);
    Wave = new QPushButton("Create Cycles Wave", this);
    // The drop is handed only the list, so the button has to be found from there; the object name
    // identifies it within the form.
    Wave->setObjectName("BitBtnWave");
    layout->addWidget(List);
    layout->addWidget(Wave);
    // Counting clicks shows whether a drop really pressed the button, and how often.
    QObject::connect(Wave, &QPushButton::clicked, [this] { ++Waves; });
  }
  int ChosenMetric() const override { return Metric; }
  void PutSelectedCyclesOnClipboard() override {}
  TCheckListBox* List;
  QPushButton* Wave;
  int Metric = 0;
  int Waves = 0;
};

class ChartDropTest : public MainWindowTestBase {};

TEST_F(ChartDropTest, OnlyAnAnalyzersListWithACurrentCycleIsTaken) {
  TFakeAnalyzer analyzer;
  EXPECT_FALSE(ChartDropAccepted(analyzer.List)) << "no items";
  analyzer.List->AddItem("29.5 days");
  analyzer.List->AddItem("365.25 days");
  EXPECT_FALSE(ChartDropAccepted(analyzer.List)) << "no current item";
  analyzer.List->setCurrentRow(1);
  // 0 to 2 are the accepted metrics; the next loop tries the values just outside both ends.
  for (int metric : {0, 1, 2}) {
    analyzer.Metric = metric;
    EXPECT_TRUE(ChartDropAccepted(analyzer.List)) << metric;
  }
  for (int metric : {-1, 3}) {
    analyzer.Metric = metric;
    EXPECT_FALSE(ChartDropAccepted(analyzer.List)) << metric;
  }
  analyzer.Metric = 0;
  // Another window's list, or another kind of control.
  TForm other;
  // This list has an item and a current row like the accepted one, so only its owning window can
  // cause the refusal.
  auto* list = new TCheckListBox(&other);
  list->AddItem("29.5 days");
  list->setCurrentRow(0);
  EXPECT_FALSE(ChartDropAccepted(list));
  EXPECT_FALSE(ChartDropAccepted(analyzer.Wave));
  EXPECT_FALSE(ChartDropAccepted(nullptr));
}

TEST_F(ChartDropTest, TheDropCreatesTheWaveAndShowsItOnTheMainPanel) {
  TForm1& w = Shown();
  // Qt delivers drag events only to widgets that accept drops, so the refusal at the end of this
  // test depends on this too.
  EXPECT_TRUE(w.PaintBoxM->acceptDrops());
  TFakeAnalyzer analyzer;
  analyzer.List->AddItem("29.5 days");
  analyzer.List->setCurrentRow(0);
  // Only placement 0 with page 0 in front changes, to 1. With page 1 in front it stays 0, and
  // placements 1 and 2 are kept. The wave is created in all four cases.
  struct Case {
    std::int32_t place;
    int page;
    std::int32_t after;
  } cases[] = {{0, 0, 1}, {0, 1, 0}, {2, 0, 2}, {1, 0, 1}};
  int waves = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place * 10 + c.page);
    Program().UlePlacement = c.place;
    w.PageControl1->setCurrentIndex(c.page);
    ChartDrop(w, analyzer.List);
    EXPECT_EQ(Program().UlePlacement, c.after);
    // The expected count runs on across the cases, so each drop must click exactly once.
    EXPECT_EQ(analyzer.Waves, ++waves);
  }
  // A refused source does nothing.
  analyzer.Metric = -1;
  // This is the combination that moved to 1 above, so a drop that wrongly went through would show
  // in the placement as well as in the count.
  Program().UlePlacement = 0;
  w.PageControl1->setCurrentIndex(0);
  ChartDrop(w, analyzer.List);
  EXPECT_EQ(analyzer.Waves, waves);
  EXPECT_EQ(Program().UlePlacement, 0);

  // A drag from outside the program (no source) is refused by the chart.
  QMimeData data;
  data.setText("29.5");
  // No drag is in progress, so the event has no source widget. It keeps only a pointer to the
  // data, which must outlive it.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // sendEvent returns after the handler has run, so the event's answer can be read at once.
  QApplication::sendEvent(w.PaintBoxM, &enter);
  EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
}  // namespace pendrel::test
