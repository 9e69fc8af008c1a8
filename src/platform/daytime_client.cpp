/*
 * Collects a server's answer on a blocking socket, charging the connection and every read to one
 * deadline and checking the size after each read.
 */
#include "platform/daytime_client.h"

#include <QByteArray>
#include <QString>
#include <QTcpSocket>
#include <algorithm>
#include <chrono>

namespace pendrel::platform {

std::optional<std::string> ReadDaytimeAnswer(const std::string& host, int port, int timeout_ms) {
  if (host.empty() || port <= 0 || port > 65535 || timeout_ms <= 0) return std::nullopt;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // Each wait gets only what remains: with a timeout_ms of 5000 and 1200 ms spent connecting, the
  // first read may wait 3800 ms. A passed deadline gives 0, not a negative number, which Qt would
  // take as no time limit.
  const auto left = [&deadline] {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, 1 << 30));
  };
  QTcpSocket socket;
  socket.connectToHost(QString::fromStdString(host), static_cast<quint16>(port),
                       QIODevice::ReadOnly);
  if (!socket.waitForConnected(std::max(left(), 1))) return std::nullopt;
  QByteArray answer;
  for (;;) {
    answer += socket.readAll();
    if (static_cast<std::size_t>(answer.size()) > kDaytimeAnswerMax) return std::nullopt;
    if (socket.state() != QAbstractSocket::ConnectedState) break;
    const int ms = left();
    if (ms <= 0) return std::nullopt;
    if (!socket.waitForReadyRead(ms)) {
      // The server closing its end is the answer's end; a time-out or any
      // other error is a failed query.
      if (socket.error() != QAbstractSocket::RemoteHostClosedError) return std::nullopt;
      // Bytes that arrived together with the close are still buffered and belong to the answer.
      answer += socket.readAll();
      if (static_cast<std::size_t>(answer.size()) > kDaytimeAnswerMax) return std::nullopt;
      break;
    }
  }
  return answer.toStdString();
}

}  // namespace pendrel::platform
