// "Asteroid List": its lines, the choosing with the glyph editor, the
// count panel and the rebuild against a stand-in for the library's names.
#include "astrology/ui/objects/asteroid_list_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QEvent>
#include <QPushButton>

#include <cstring>

#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astrology/objects/asteroid_file.h"
#include "astrology/ui/settings/glyph_editor.h"
#include "foundation/ui/busy_animation.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::platform::Cp1251;

namespace pendrel {
namespace {

class AsteroidListTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    LoadSwissLibrary();
    saved_ = SwissBinding().functions;
  }
  void TearDown() override { SwissBinding().functions = saved_; }
  std::unique_ptr<TDD_AsteroidFind> Make(int free_places) {
    auto w = std::make_unique<TDD_AsteroidFind>();
    w->FreePlaces = free_places;
    w->ChoiceGlyph = {"A", "QoraFont", 20, 0, 0};
    w->LoadAsteroidList();
    w->Timer1Timer();
    return w;
  }
  platform::TestDialogs dialogs_;
  SwissFunctions saved_;
};

TEST_F(AsteroidListTest, TheLinesAsShownAndAMissingFile) {
  auto empty = Make(5);
  EXPECT_EQ(platform::FromQt(empty->windowTitle()), Cp1251(u8"Список Астероидов (0 астероидов)"));
  ASSERT_TRUE(
      WriteAsteroidFile({"Ceres@1@0.21400@4.60000", "Bare@7", "Slow@9@10000000000.00000@3.00000"}));
  auto w = Make(5);
  EXPECT_EQ(platform::FromQt(w->windowTitle()), Cp1251(u8"Список Астероидов (3 астероидов)"));
  EXPECT_EQ(w->ListAvailable->item(0, 2)->text(), QString::fromUtf8("0.214 °/d"));
  EXPECT_EQ(w->ListAvailable->item(0, 3)->text(), "4.600 y");
  EXPECT_EQ(w->ListAvailable->item(1, 0)->text(), "Bare");
  EXPECT_EQ(w->ListAvailable->item(1, 1)->text(), "7");
  EXPECT_EQ(w->ListAvailable->item(1, 2)->text(), "");
  EXPECT_EQ(w->ListAvailable->item(2, 2)->text(), "");
  EXPECT_EQ(w->ListAvailable->item(2, 3)->text(), "3.000 y");
  // Lower-case search finds the capitals.
  w->EditFind->setText("sl");
  w->SearchChange();
  EXPECT_EQ(w->ListAvailable->currentRow(), 2);
  // No place: nothing can be chosen and the count is red.
  auto full = Make(0);
  EXPECT_FALSE(full->SpeedButtonChoose->isEnabled());
  EXPECT_FALSE(full->ListAvailable->isEnabled());
  EXPECT_EQ(full->PanelCount->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(platform::FromQt(full->PanelCount->text()), Cp1251(u8"0 выбрано 0 свободно"));
}

TEST_F(AsteroidListTest, ChoosingEditsTheGlyphAndCancelTakesItBack) {
  ASSERT_TRUE(WriteAsteroidFile({"Ceres@1@0.21400@4.60000", "Pallas@2@0.21300@4.62000"}));
  auto w = Make(5);
  w->ListAvailable->selectRow(0);
  dialogs_.AnswerModal([](QWidget& editor) {
    // The editor starts from the asteroid's name.
    EXPECT_EQ(static_cast<TDD_EdGlyph&>(editor).Record().glyph, "CERES");
    return platform::mrOk;
  });
  w->Choose();
  ASSERT_EQ(w->ChosenAsteroids.size(), 1u);
  EXPECT_EQ(w->ChosenAsteroids[0], "Ceres@1@0.21400@4.60000@CERES");
  // Twice is refused.
  w->Choose();
  EXPECT_EQ(w->ChosenAsteroids.size(), 1u);
  EXPECT_EQ(dialogs_.Shown().back().text, Cp1251(u8"Этот астероид уже выбран!"));
  // A cancelled editor right after choosing leaves the list as it was.
  w->ListAvailable->selectRow(1);
  w->Choose();  // the queue is empty: Cancel
  EXPECT_EQ(w->ChosenAsteroids.size(), 1u);
  EXPECT_EQ(w->ListChosen->rowCount(), 1);

  // The glyph edited from the list keeps fields 1 to 4.
  w->ListChosen->selectRow(0);
  dialogs_.AnswerModal([](QWidget& editor) {
    static_cast<TDD_EdGlyph&>(editor).CellDoubleClick(1, 3);  // "3"
    return platform::mrOk;
  });
  EXPECT_TRUE(w->EditChosenGlyph(true));
  EXPECT_EQ(w->ChosenAsteroids[0], "Ceres@1@0.21400@4.60000@3");
}

TEST_F(AsteroidListTest, RecreateWritesWhatTheLibraryKnows) {
  SwissFunctions& f = SwissBinding().functions;
  f.get_planet_name = [](int body, char* name) {
    const int n = body - 10000;
    if (n == 1 || n == 2 || n == 3 || n == 5 || n == 8) std::snprintf(name, 64, "Body%d", n);
    return name;
  };
  f.calc = [](double, int, std::int32_t, double*, char*) { return std::int32_t{-1}; };
  auto w = Make(5);
  dialogs_.Answer(platform::mrYes);
  w->BitBtnRecreate->click();
  EXPECT_EQ(ReadAsteroidFile().size(), 5u);
  EXPECT_EQ(w->AsteroidLines.size(), 5u);
  EXPECT_EQ(platform::FromQt(w->windowTitle()), Cp1251(u8"Список Астероидов (5 астероидов)"));
  EXPECT_TRUE(w->BitBtnBreak->isHidden());
  // No means no run; without the library's names neither button does a thing.
  ASSERT_TRUE(WriteAsteroidFile({"Old@2@0.3@3"}));
  dialogs_.Answer(platform::mrNo);
  w->BitBtnRecreate->click();
  EXPECT_EQ(ReadAsteroidFile().size(), 1u);
  f.get_planet_name = nullptr;
  dialogs_.Answer(platform::mrYes);
  w->BitBtnRefresh->click();
  EXPECT_EQ(ReadAsteroidFile(), std::vector<std::string>{"Old@2@0.3@3"});
}

// The busy animation as the search over the library's names and the sort
// run: what the names callback and the animation's paints saw.
TBusyAnimation* g_watched = nullptr;
int g_seen_running = 0;

class PaintCounter : public QObject {
 public:
  int painted_visible = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isVisible())
      ++painted_visible;
    return false;
  }
};

TEST_F(AsteroidListTest, TheBusyAnimationRunsWhileTheNamesAreSearchedAndTheListSorts) {
  SwissFunctions& f = SwissBinding().functions;
  f.get_planet_name = [](int body, char* name) {
    if (g_watched != nullptr && g_watched->Active() && !g_watched->isHidden()) ++g_seen_running;
    if (body - 10000 <= 3) std::snprintf(name, 64, "Body%d", body - 10000);
    return name;
  };
  f.calc = [](double, int, std::int32_t, double*, char*) { return std::int32_t{-1}; };
  ASSERT_TRUE(WriteAsteroidFile({"Beta@2@0.3@3", "Alpha@1@0.2@4"}));
  auto w = Make(5);
  w->show();
  g_watched = w->Animate1;
  g_seen_running = 0;
  EXPECT_TRUE(w->Animate1->isHidden());
  dialogs_.Answer(platform::mrYes);
  w->BitBtnRecreate->click();
  EXPECT_GT(g_seen_running, 0);
  EXPECT_TRUE(w->Animate1->isHidden());
  EXPECT_FALSE(w->Animate1->Active());

  PaintCounter counter, bar_counter;
  w->Animate1->installEventFilter(&counter);
  w->ProgressBar1->installEventFilter(&bar_counter);
  EXPECT_TRUE(w->ProgressBar1->isHidden());
  w->ComboBoxKey->setCurrentIndex(0);
  w->BitBtnSort->click();
  EXPECT_GT(counter.painted_visible, 0);
  EXPECT_TRUE(w->Animate1->isHidden());
  EXPECT_FALSE(w->Animate1->Active());
  // The sort's progress bar was painted while it ran, stands full at the
  // end and is hidden again.
  EXPECT_GT(bar_counter.painted_visible, 1);
  EXPECT_TRUE(w->ProgressBar1->isHidden());
  EXPECT_EQ(w->ProgressBar1->value(), w->ProgressBar1->maximum());
  g_watched = nullptr;
}

TEST_F(AsteroidListTest, TheEventsEditorsChooserTakesTheNumbers) {
  RegisterAsteroidList();
  ASSERT_TRUE(WriteAsteroidFile({"Ceres@1@0.21400@4.60000"}));
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& list = static_cast<TDD_AsteroidFind&>(w);
    EXPECT_EQ(list.FreePlaces, 70);
    list.LoadAsteroidList();
    list.ListAvailable->selectRow(0);
    list.Choose();  // its glyph editor answers OK below
    return platform::mrOk;
  });
  dialogs_.Answer(platform::mrOk);
  const auto lines = ShellDialogs().ChooseAsteroids("Asteroids", 70);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 1u);
  EXPECT_EQ(AsteroidField((*lines)[0], 2), "1");
}

}  // namespace
}  // namespace pendrel
