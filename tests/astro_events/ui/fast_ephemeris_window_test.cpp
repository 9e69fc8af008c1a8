// The "Fast Ephemeris" window, reached as the program reaches it: a fill of
// the per-bar table with the fast ephemeris on and no files builds them.
#include "astro_events/ui/fast_ephemeris_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <set>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

class FastEphemerisWindowTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    RegisterFastEphemerisWindow();
    Program().PD_Use_Fast_Ephemeris = true;
    ProgramFastEphemeris().FirstYear = 2024;
    ProgramFastEphemeris().LastYear = 2025;
    table_.SetTimeRange(DateToCenturies(2024, 5, 1, 21), DateToCenturies(2024, 5, 10, 21));
    table_.Reallocate(10);
    table_.History().TimeTick = DayInCenturies;
    table_.ActiveObjects.fill(0);
    table_.ActiveObjects[0] = table_.ActiveObjects[1] = 1;
  }

  // Calls `look` with the window at every turn of the event loop while it
  // is shown.
  void Watch(std::function<void(TWWW_CompactEphem&)> look) {
    watcher_.setInterval(0);
    QObject::connect(&watcher_, &QTimer::timeout, [look] {
      if (TWWW_CompactEphem* window = CompactEphemWindow()) look(*window);
    });
    watcher_.start();
  }

  std::set<std::string> FilesInProgramFolder() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  TFindDynamic table_;
  QTimer watcher_;
};

TEST_F(FastEphemerisWindowTest, FillBuildsTheFilesOnceInItsWindow) {
  platform::TestDialogs dialogs;
  std::set<std::string> texts;
  bool checked = false;
  Watch([&](TWWW_CompactEphem& w) {
    texts.insert(platform::FromQt(w.Panel1->text()));
    if (checked) return;
    checked = true;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(platform::FromQt(w.windowTitle()), "Fast Ephemeris");
    EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);  // the main window takes no input
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(platform::FromQt(w.Label1->text()),
              "Wait while the program calculates fast ephemeris");
    EXPECT_EQ(platform::FromQt(w.Label2->text()), "It performs these calculations only once");
    EXPECT_EQ(platform::FromQt(w.BitBtn1->text()), "Break");
    EXPECT_EQ(w.width(), w.Label1->x() + w.Label1->width() + 36);
    w.close();  // refused while the build runs
    EXPECT_TRUE(w.isVisible());
  });
  ASSERT_TRUE(table_.FillBars(false, false));
  watcher_.stop();
  EXPECT_TRUE(checked);
  EXPECT_TRUE(texts.count("0%  done (0 charts)"));
  EXPECT_TRUE(texts.count("27%  done (400 charts)"));
  EXPECT_TRUE(texts.count("50%  done (733 charts)"));
  EXPECT_TRUE(texts.count("84%  done (1233 charts)"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CompactEphemWindow(), nullptr);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "The fast ephemeris has been created!");
  EXPECT_EQ(dialogs.Shown()[0].caption, "");
  EXPECT_EQ(FilesInProgramFolder(),
            (std::set<std::string>{"fast_eph_14.ep1", "fast_eph_14.ep1a", "fast_eph_14.ep2"}));
  // This fill computed its bars with the kernel; the next one reads the
  // cache the build wrote, and builds nothing.
  EXPECT_FALSE(ProgramFastEphemeris().Loaded());
  ASSERT_TRUE(table_.FillBars(false, false));
  EXPECT_EQ(ProgramFastEphemeris().LoadedKind(), 1);
  EXPECT_EQ(dialogs.Shown().size(), 1u);
}

TEST_F(FastEphemerisWindowTest, BreakStopsTheBuildAndWritesNothing) {
  platform::TestDialogs dialogs;
  Watch([](TWWW_CompactEphem& w) {
    if (!w.BreakPressed()) QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
  });
  ASSERT_TRUE(table_.FillBars(false, false));  // by the kernel
  watcher_.stop();
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_TRUE(FilesInProgramFolder().empty());
  EXPECT_FALSE(ProgramFastEphemeris().Loaded());
  EXPECT_FALSE(ProgramFastEphemeris().BuildFailed());
}

}  // namespace
}  // namespace pendrel
