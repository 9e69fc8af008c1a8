#include "platform/application.h"

#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/dialogs.h"

namespace pendrel::platform {
namespace {

TEST(Application, ExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  auto* app = dynamic_cast<TApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  TestDialogs dialogs;
  QPushButton button("Start");
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    if (++clicks == 1) throw std::runtime_error("Not enough price history!");
  });
  button.show();
  const int before = app->CaughtCount();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(app->CaughtCount(), before + 1);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Not enough price history!");
  // The button still works.
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(dialogs.Shown().size(), 1u);
}

}  // namespace
}  // namespace pendrel::platform
