#pragma once
// A daytime server for tests on 127.0.0.1 and a free port: each connection
// gets the answer and is closed at once (an empty answer closes without
// sending), or, with `hold_open`, is kept open until the server ends. It
// serves from a thread of its own, so a client that blocks on the test's
// thread is answered.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace pendrel::test {

class TestDaytimeServer {
 public:
  explicit TestDaytimeServer(std::string answer, bool hold_open = false)
      : answer_(std::move(answer)), hold_open_(hold_open) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listen_, 4) != 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TestDaytimeServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (const int peer : held_) close(peer);
    if (listen_ >= 0) close(listen_);
  }
  TestDaytimeServer(const TestDaytimeServer&) = delete;
  TestDaytimeServer& operator=(const TestDaytimeServer&) = delete;

  // 0 when the server could not be set up.
  int Port() const { return port_; }
  int Connections() const { return connections_; }

  // A port on 127.0.0.1 where nothing listens (it was free a moment ago).
  static int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      port = ntohs(address.sin_port);
    close(fd);
    return port;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd wait{listen_, POLLIN, 0};
      if (poll(&wait, 1, 20) <= 0) continue;
      const int peer = accept(listen_, nullptr, nullptr);
      if (peer < 0) continue;
      ++connections_;
      std::size_t sent = 0;
      while (sent < answer_.size()) {
        const ssize_t n = send(peer, answer_.data() + sent, answer_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      if (hold_open_)
        held_.push_back(peer);
      else
        close(peer);
    }
  }

  std::string answer_;
  bool hold_open_;
  std::vector<int> held_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

}  // namespace pendrel::test
