/*
 * Runs ReadDaytimeAnswer against servers the test starts on the local machine, checking that an
 * answer counts only once the server closes the connection within the time-out and the length
 * limit.
 */
#include "platform/daytime_client.h"

#include <gtest/gtest.h>

#include "daytime_server.h"

namespace pendrel::platform {
namespace {

using test::TestDaytimeServer;

TEST(DaytimeClient, ReadsTheWholeAnswerUntilTheServerCloses) {
  const std::string line = "\n54815 08-12-15 22:00:00 00 0 0 736.8 UTC(NIST) * \n";
  TestDaytimeServer server(line);
  ASSERT_NE(server.Port(), 0);
  EXPECT_EQ(ReadDaytimeAnswer("127.0.0.1", server.Port(), 5000), line);
  EXPECT_EQ(server.Connections(), 1);
  // A server that closes at once answers with nothing.
  TestDaytimeServer silent("");
  // Comparing with an empty string, not testing for false, keeps an empty answer distinct from a
  // failed read.
  EXPECT_EQ(ReadDaytimeAnswer("localhost", silent.Port(), 5000), std::string());
}

TEST(DaytimeClient, FailuresGiveNoAnswer) {
  // Refused, a bad port or host, and an answer far longer than a daytime line.
  EXPECT_FALSE(ReadDaytimeAnswer("127.0.0.1", TestDaytimeServer::ClosedPort(), 5000));
  EXPECT_FALSE(ReadDaytimeAnswer("127.0.0.1", 0, 5000));
  // Ports end at 65535; cut to 16 bits, 70000 would become 4464.
  EXPECT_FALSE(ReadDaytimeAnswer("127.0.0.1", 70000, 5000));
  EXPECT_FALSE(ReadDaytimeAnswer("", kDaytimePort, 5000));
  // One byte over the limit loses the whole answer instead of shortening it; exactly the limit
  // still passes.
  TestDaytimeServer flood(std::string(kDaytimeAnswerMax + 1, 'x'));
  EXPECT_FALSE(ReadDaytimeAnswer("127.0.0.1", flood.Port(), 5000));
  TestDaytimeServer longest(std::string(kDaytimeAnswerMax, 'x'));
  EXPECT_EQ(ReadDaytimeAnswer("127.0.0.1", longest.Port(), 5000)->size(), kDaytimeAnswerMax);
}

TEST(DaytimeClient, AServerThatNeverClosesRunsIntoTheTimeOut) {
  TestDaytimeServer stuck("08-12-15", true);
  // Text without a close is no answer, even if part of it arrived.
  EXPECT_FALSE(ReadDaytimeAnswer("127.0.0.1", stuck.Port(), 150));
}

}  // namespace
}  // namespace pendrel::platform
