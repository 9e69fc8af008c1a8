/*
 * Opens the about box with given texts and checks what it shows, what a click on its address panel
 * launches and how it closes. A launch hook records each requested document in place of starting
 * it, and a guarded pointer tells when the box has been destroyed.
 */
#include "shell/ui/about_box.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

class AboutBoxTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    platform::SetLaunchHookForTests(
        [this](const std::string& doc, const std::vector<std::string>&) {
          opened_.push_back(doc);
          return true;
        });
  }
  // The hook captures the fixture, so it must be removed before the fixture goes away.
  void TearDown() override { platform::SetLaunchHookForTests({}); }
  std::vector<std::string> opened_;
};

TEST_F(AboutBoxTest, SplashTextsAndTheWebAddress) {
  AboutSettings() = {"https://example.org/pendrel", "Notice of the build"};
  QPointer<TTPD_About> box = ShowAboutBox({"Pendrel", "Version 1.0", "512 Mb", false});
  ASSERT_FALSE(box.isNull());
  EXPECT_EQ(box->size(), QSize(478, 424));
  EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(box->Image1->pixmap().size(), QSize(274, 156));
  EXPECT_EQ(box->Panel1->text(), "Pendrel");
  EXPECT_EQ(box->Panel2->text(), "Version 1.0");
  EXPECT_EQ(box->Panel4->text(), "Notice of the build");
  // The memory line waits for a loaded history.
  EXPECT_FALSE(box->Panel5->isVisible());
  QTest::mouseClick(box->Panel3, Qt::LeftButton);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.org/pendrel"});
  box->BitBtn1->click();
  // Deferred deletion waits for an event loop, and none runs here; the posted delete has to be
  // delivered by hand before the pointer can read null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(box.isNull());
}

TEST_F(AboutBoxTest, AnyKeyClosesAndNoAddressOpensNothing) {
  AboutSettings() = {"", "Notice"};
  QPointer<TTPD_About> box = ShowAboutBox({"Pendrel", "1.0", "Downloading ...", true});
  EXPECT_TRUE(box->Panel5->isVisible());
  EXPECT_FALSE(box->Panel3->isVisible());
  // The panel is hidden, so its handler is called directly.
  box->Panel3Click();
  EXPECT_TRUE(opened_.empty());
  QTest::keyClick(box.data(), Qt::Key_Q);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(box.isNull());
}

}  // namespace
}  // namespace pendrel
