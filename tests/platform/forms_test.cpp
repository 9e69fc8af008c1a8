#include "platform/forms.h"

#include <QCoreApplication>
#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace pendrel::platform {
namespace {

std::map<std::string, int> g_received;

// A window that counts the messages it gets and runs an action on them.
class CountingForm : public TForm {
 public:
  explicit CountingForm(std::string name) : name_(std::move(name)) {}
  bool UserMessage(int message, std::intptr_t a, std::intptr_t) override {
    if (message != 1349) return false;
    ++g_received[name_];
    last_arg_ = a;
    if (on_message) on_message();
    return true;
  }
  std::function<void()> on_message;
  std::intptr_t last_arg_ = 0;

 private:
  std::string name_;
};

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_received.clear(); }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(FormsTest, BroadcastReachesEveryLiveWindowOnce) {
  auto a = std::make_unique<CountingForm>("a");
  auto b = std::make_unique<CountingForm>("b");
  auto c = std::make_unique<CountingForm>("c");
  EXPECT_EQ(BroadcastUserMessage(1349, 7, 0), 3);
  EXPECT_EQ(g_received, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}}));
  EXPECT_EQ(c->last_arg_, 7);
}

TEST_F(FormsTest, HandlerThatClosesOneWindowAndOpensAnother) {
  auto a = std::make_unique<CountingForm>("a");
  auto* b = new CountingForm("b");
  auto c = std::make_unique<CountingForm>("c");
  std::unique_ptr<CountingForm> opened;
  // a closes the not yet reached b and opens d: d gets it once, b never.
  a->on_message = [&] {
    if (opened) return;
    b->Release();
    opened = std::make_unique<CountingForm>("d");
  };
  // c closes itself inside its own handler: freed later, not now.
  c->on_message = [&] { c->Release(); };
  EXPECT_EQ(BroadcastUserMessage(1349, 0, 0), 3);
  EXPECT_EQ(g_received, (std::map<std::string, int>{{"a", 1}, {"c", 1}, {"d", 1}}));
  EXPECT_EQ(LiveWindows().size(), 2u);  // a and d
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  c.release();  // freed by its Release()
  EXPECT_EQ(BroadcastUserMessage(1349, 0, 0), 2);
}

TEST_F(FormsTest, PostedMessageToAClosedWindowIsDropped) {
  auto* w = new CountingForm("w");
  PostUserMessage(w, 1349, 0, 0);
  w->Release();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(g_received.count("w"), 0u);
  auto v = std::make_unique<CountingForm>("v");
  PostUserMessage(v.get(), 1349, 0, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(g_received["v"], 1);
}

TEST_F(FormsTest, FindWindowByClassName) {
  EXPECT_EQ(FindWindowByClass("TForm"), nullptr);
  TForm plain;
  EXPECT_EQ(FindWindowByClass("TForm"), &plain);
}

}  // namespace
}  // namespace pendrel::platform
