/*
 * Tests messages of two 64-bit whole numbers, sent as text lines over a local socket, from
 * ParseMessageLine up to a server and client talking to each other. Both ends run in this process,
 * so a test sends, lets the Qt event loop turn with RunUntil, and then looks at what the server's
 * callback put into `got`. Connections are made after Listen(), which gives the server its name.
 */
#include "platform/message_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QLocalSocket>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace pendrel::platform {
namespace {

using Message = std::pair<std::int64_t, std::int64_t>;

// Lets the event loop run until `done` or a bound of rounds (no sleeping).
template <class Done>
void RunUntil(Done done) {
  // Running out of rounds is not reported here, so callers check the result themselves afterwards.
  for (int i = 0; i < 20000 && !done(); ++i) QCoreApplication::processEvents();
}

TEST(MessageSocket, LinesOfTwoWholeNumbersOnly) {
  using namespace std::string_view_literals;
  struct Case {
    // A view carries its length, so with the sv literals the parser gets the NUL and what follows
    // it; a plain literal would end at the NUL.
    std::string_view line;
    bool read;
    // Ignored when `read` is false. The limits are tested from both sides: 9223372036854775807 is
    // read, and one more is refused rather than wrapped.
    Message values;
  } cases[] = {
      {"5000 1\n", true, {5000, 1}},
      {"  7\t -8 \r\n", true, {7, -8}},
      {"+3 4", true, {3, 4}},
      {"9223372036854775807 -9223372036854775808", true, {INT64_MAX, INT64_MIN}},
      {"9223372036854775808 1", false, {}},
      // The digits before a NUL are not the number.
      {"9223\0 72 1\n"sv, false, {}},
      {"5000\0 1\n"sv, false, {}},
      {"1 2 3", false, {}},
      {"12x 4", false, {}},
      {"+-1 2", false, {}},
      {"7", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    std::int64_t a = 0, b = 0;
    EXPECT_EQ(ParseMessageLine(c.line, a, b), c.read);
    if (c.read) {
      EXPECT_EQ(Message(a, b), c.values);
    }
  }
}

TEST(MessageSocket, DeliversWellFormedLinesFromTheSameUserOnly) {
  std::vector<Message> got;
  TMessageSocketServer server("pendrel-test",
                              [&](std::int64_t a, std::int64_t b) { got.emplace_back(a, b); });
  EXPECT_TRUE(server.SocketName().empty());
  ASSERT_TRUE(server.Listen());
  const std::string name = server.SocketName();
  const std::string folder = PrivateSocketFolder();
  ASSERT_FALSE(folder.empty());
  // rfind with position 0 tests whether the name starts with the folder.
  EXPECT_EQ(name.rfind(folder, 0), 0u) << name;
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // The mask drops the file type bits. Mode 0700 keeps other users out of the folder, and so away
  // from the socket in it.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  QLocalSocket peer;
  peer.connectToServer(QString::fromStdString(name));
  ASSERT_TRUE(peer.waitForConnected(5000));
  // Malformed lines are passed over; the good ones arrive in order.
  peer.write("5000 1\nhello\n1 2 3\n  7   -8 \n12x 4\n5000 0\n");
  peer.flush();
  // The last line sent is a good one, so once the third message is in, the malformed lines before
  // it have been dealt with. Of six lines, "hello", "1 2 3" and "12x 4" give nothing.
  RunUntil([&] { return got.size() >= 3; });
  EXPECT_EQ(got, (std::vector<Message>{{5000, 1}, {7, -8}, {5000, 0}}));
}

TEST(MessageSocket, TheTailOfAnOverLongLineIsNoMessage) {
  std::vector<Message> got;
  TMessageSocketServer server("pendrel-test-tail",
                              [&](std::int64_t a, std::int64_t b) { got.emplace_back(a, b); });
  ASSERT_TRUE(server.Listen());
  QLocalSocket peer;
  peer.connectToServer(QString::fromStdString(server.SocketName()));
  ASSERT_TRUE(peer.waitForConnected(5000));
  // 70 blanks and "1 2": longer than a message may be, so none of it counts.
  peer.write(QByteArray(70, ' ') + "1 2\n5000 3\n");
  peer.flush();
  // Cutting the line at a limit and reading on would deliver {1, 2} first. The good line behind it
  // ends the wait and shows that the peer stays connected.
  RunUntil([&] { return !got.empty(); });
  EXPECT_EQ(got, (std::vector<Message>{{5000, 3}}));
}

TEST(MessageSocket, AnEndlessLineDropsThePeer) {
  std::vector<Message> got;
  TMessageSocketServer server("pendrel-test-long",
                              [&](std::int64_t a, std::int64_t b) { got.emplace_back(a, b); });
  ASSERT_TRUE(server.Listen());
  QLocalSocket peer;
  peer.connectToServer(QString::fromStdString(server.SocketName()));
  ASSERT_TRUE(peer.waitForConnected(5000));
  // No newline ever comes, so the server has to give up by length instead of collecting without
  // end.
  peer.write(QByteArray(1000, '1'));
  peer.flush();
  RunUntil([&] { return peer.state() == QLocalSocket::UnconnectedState; });
  peer.write("1 2\n");
  peer.flush();
  QCoreApplication::processEvents();
  EXPECT_TRUE(got.empty());
}

TEST(MessageSocketClient, ReachesTheLiveServerPastStaleNames) {
  const test::TempRuntimeDir runtime;
  // The stale names below are planted in this folder, so it must be the one the client searches.
  ASSERT_EQ(PrivateSocketFolder(), runtime.path());
  TMessageSocketClient client;
  EXPECT_FALSE(client.Connect("pendrel-peer"));
  EXPECT_EQ(client.Handle(), 0);
  EXPECT_FALSE(client.Send(3, 0));

  // A plain file and a socket nobody listens on come first by name.
  std::ofstream(runtime.path() + "pendrel-peer-0") << "3 0\n";
  // Bound further down but never set to listen: its file exists, yet connecting to it is refused.
  const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(stale, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string stale_path = runtime.path() + "pendrel-peer-1";
  // The structure starts zeroed and one byte is left out of the copy, so the path stays
  // NUL-terminated.
  std::strncpy(address.sun_path, stale_path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  std::vector<Message> got;
  TMessageSocketServer server("pendrel-peer",
                              [&](std::int64_t a, std::int64_t b) { got.emplace_back(a, b); });
  ASSERT_TRUE(server.Listen());
  // Connect must go on past the two dead entries instead of stopping at the first that fails.
  ASSERT_TRUE(client.Connect("pendrel-peer"));
  EXPECT_NE(client.Handle(), 0);
  EXPECT_TRUE(client.Send(3, 0));
  EXPECT_TRUE(client.Send(-7, 12));
  RunUntil([&] { return got.size() >= 2; });
  EXPECT_EQ(got, (std::vector<Message>{{3, 0}, {-7, 12}}));
  close(stale);
}

TEST(MessageSocketClient, NoticesTheServerGoing) {
  const test::TempRuntimeDir runtime;
  auto server = std::make_unique<TMessageSocketServer>("pendrel-going", nullptr);
  ASSERT_TRUE(server->Listen());
  TMessageSocketClient client;
  ASSERT_TRUE(client.Connect("pendrel-going"));
  server.reset();
  // The client learns of the closed connection through the event loop, so its state is not checked
  // right after the reset.
  RunUntil([&] { return !client.Connected(); });
  EXPECT_FALSE(client.Connected());
  EXPECT_EQ(client.Handle(), 0);
  EXPECT_FALSE(client.Send(3, 0));
  EXPECT_FALSE(client.Connect("pendrel-going"));
}

}  // namespace
}  // namespace pendrel::platform
