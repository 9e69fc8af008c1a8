// The 'Revealing Astro Cycles' window as the user opens it from the main
// window's "Solutions" menu: on the main window's table and learning
// border, calculating on the loaded history, and closed by notice 1352.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

#include "daily_file_fixture.h"
#include "foundation/chart/element_record.h"
#include "foundation/math/angle_math.h"
#include "models/spectrum/ui/criteria_frame.h"
#include "models/spectrum/ui/planetary_terms_windows.h"
#include "shell/lbc_profile.h"
#include "commands/main_window_commands.h"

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

}  // namespace
}  // namespace pendrel::test
