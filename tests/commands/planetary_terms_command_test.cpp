// The 'Revealing Astro Cycles' window as the user opens it from the main
// window's "Solutions" menu: on the main window's table and learning
// border, calculating on the loaded history, and closed by notice 1352.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <memory>

#include "commands/main_window_commands.h"
#include "daily_file_fixture.h"
#include "foundation/chart/element_record.h"
#include "foundation/math/angle_math.h"
#include "models/spectrum/ui/criteria_frame.h"
#include "models/spectrum/ui/planetary_terms_windows.h"
#include "plot_labels.h"
#include "shell/lbc_profile.h"

namespace pendrel::test {
namespace {

class PlanetaryTermsCommandTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (const QPointer<TTPD_Pl_Terms>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  // The main window with `bars` daily bars, the Moon moving through its
  // records, then the user's "Revealing Astro Cycles".
  TTPD_Pl_Terms* Open(int bars) {
    TForm1& w = ShownWithTable(bars);
    InstallMainWindowCommands(w);
    RegisterPlanetaryTermsWindows();
    TFindDynamic& table = w.BarTable();
    table.SetActiveObjects(false, false);
    for (int row = 1; row <= bars; ++row) {
      TDynamicBar& rec = *table.Bar(row);
      ClearElementRecord(rec);
      rec.Moment = table.TimeOfBar(row);
      rec.Longitudes[1] = DoubleToReal6OrMissing(FloatMod(360, 360 * row / 27.321582));
    }
    table.History().SortBarsByTime();  // links the bars, as a loaded file's are
    table.BarsFilled = true;
    w.LbcProfile()->LbcToLastBar();
    w.Timer1Timer();
    auto* item = w.findChild<QAction*>("RvealingAstroCycles1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TTPD_Pl_Terms* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TTPD_Pl_Terms*>(top); c != nullptr && !c->Released()) made = c;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  std::vector<QPointer<TTPD_Pl_Terms>> opened_;
};

TEST_F(PlanetaryTermsCommandTest, TheMenuOpensTheWindowOnTheMainWindowsTable) {
  TTPD_Pl_Terms* w = Open(300);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Dynamic, &window_->BarTable());
  EXPECT_EQ(w->Profile, window_->LbcProfile());
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->TFrame_Composite_Criteria1->Objects, ObjectSet::Range(0, 9));
  w->BitBtn1->click();
  EXPECT_FALSE(w->Calculating);
  EXPECT_EQ(w->ListBox1->count(), static_cast<int>(w->Terms.size()));
  EXPECT_NE(w->Panel2->text().toStdString().find(" terms, "), std::string::npos);

  // Notice 1352: the models' data is gone, the window closes itself.
  platform::BroadcastUserMessage(1352, 0, 0);
  EXPECT_FALSE(w->isVisible());
}

// The period scale of the terms found, in a small and a large picture, in
// days and in years: every label inside the picture, clear of the others,
// of the terms' strokes and of the spectrum's curve.
TEST_F(PlanetaryTermsCommandTest, ThePeriodLabelsStayClearOfTheTermsAndOfEachOther) {
  TTPD_Pl_Terms* w = Open(300);
  ASSERT_NE(w, nullptr);
  // Terms of a few weeks to decades, as a long history gives them.
  w->Terms.clear();
  for (const double period : {12.0, 27.3, 29.5, 88.0, 225.0, 365.25, 687.0, 4332.0, 10760.0}) {
    auto term = std::make_unique<TTerm>();
    term->Period = period;
    term->R = 0.1 + 0.05 * std::fmod(period, 7.0);
    w->Terms.push_back(std::move(term));
  }
  w->SimpleSpectrum.Clear();
  for (int k = 0; k < 200; ++k) w->SimpleSpectrum.Add(0.5 + 0.4 * std::sin(k / 9.0));
  struct Case {
    int w, h;
    double longest;  // days
  };
  for (const Case& c :
       {Case{300, 180, 400}, Case{900, 300, 400}, Case{420, 200, 3650}, Case{260, 140, 40000}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " to " << c.longest << " d");
    w->Display.MinPeriod = 10;
    w->Display.MaxPeriod = c.longest;
    w->Display.MinR = 0;
    w->Display.MaxR = 0.5;
    const TPlotPaint paint = [&](platform::TCanvas& canvas, const TRect& box) {
      w->PaintBox1Paint(canvas, box);
    };
    EXPECT_EQ(PlotTextFaults(c.w, c.h, platform::clWhite, paint,
                             {{platform::clRed, {}}, {platform::TColor{0x808000}, {}}}),
              std::vector<std::string>{});
    EXPECT_GE(PaintPlot(c.w, c.h, platform::clWhite, paint).texts.size(), 2u);
  }
}

}  // namespace
}  // namespace pendrel::test
