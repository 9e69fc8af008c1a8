/*
 * Checks that a broadcast reaches the open forms, passes its arguments on and returns how many
 * forms handled it. Listeners count what they hear in a shared map keyed by name, so the counts
 * can be read after a listener has been destroyed.
 */
#include "foundation/program/notifications.h"

#include <QCoreApplication>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/forms.h"

namespace pendrel {
namespace {

std::map<std::string, int> g_received;

class Listener : public TForm {
 public:
  explicit Listener(std::string name) : name_(std::move(name)) {}
  bool UserMessage(int message, std::intptr_t wparam, std::intptr_t lparam) override {
    if (message != 2348) return false;
    ++g_received[name_];
    last_wparam = wparam;
    last_lparam = lparam;
    // Runs after the count and arguments are stored, so the callback may close or open forms.
    if (on_message) on_message();
    return true;
  }
  std::function<void()> on_message;
  std::intptr_t last_wparam = 0;
  std::intptr_t last_lparam = 0;

 private:
  std::string name_;
};

class Notifications : public ::testing::Test {
 protected:
  void SetUp() override { g_received.clear(); }
  // Released forms are destroyed through a posted event; delivering it here keeps them out of the
  // next test's broadcast.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(Notifications, ArgumentsAndNegativeNumbers) {
  Listener a("a");
  EXPECT_EQ(BroadcastToForms(-1, 1, 2), 0);
  EXPECT_TRUE(g_received.empty());
  EXPECT_EQ(BroadcastToForms(2348, 0xFFFF, -5), 1);
  EXPECT_EQ(a.last_wparam, 65535);  // widened with zeros
  EXPECT_EQ(a.last_lparam, -5);
}

// A handler closes a window not yet reached and opens a new one: every window
// alive during the walk hears it once, the closed one never.
TEST_F(Notifications, HandlerClosesOneWindowAndOpensAnother) {
  for (auto broadcast : {&BroadcastToForms, &BroadcastToFormsAndWait}) {
    g_received.clear();
    auto a = std::make_unique<Listener>("a");
    auto* b = new Listener("b");
    auto c = std::make_unique<Listener>("c");
    std::unique_ptr<Listener> opened;
    a->on_message = [&] {
      // Without this guard a repeated call would release b a second time.
      if (opened) return;
      b->Release();
      opened = std::make_unique<Listener>("d");
    };
    // Counts a, c and the newly opened d; b was released before its turn.
    EXPECT_EQ(broadcast(2348, 0, 0), 3);
    EXPECT_EQ(g_received, (std::map<std::string, int>{{"a", 1}, {"c", 1}, {"d", 1}}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace pendrel
