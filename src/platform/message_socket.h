#pragma once
// A local socket through which a helper program of the same user sends
// numbered messages to a window: each message is one text line of two
// decimal integers ("5000 1"). The socket lives in a folder of this user
// with mode 0700 (the runtime folder, or /tmp/pendrel-<uid>), a peer of
// another user is refused, and a line that is not two integers is ignored.
// Messages are delivered on the thread that made the server, from its event
// loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pendrel::platform {

class TMessageSocketServer {
 public:
  using Handler = std::function<void(std::int64_t arg1, std::int64_t arg2)>;

  // `name` is the start of the socket's file name; the process id follows.
  TMessageSocketServer(const std::string& name, Handler handler);
  ~TMessageSocketServer();
  TMessageSocketServer(const TMessageSocketServer&) = delete;
  TMessageSocketServer& operator=(const TMessageSocketServer&) = delete;

  // Starts listening; false when the folder is unsafe or the socket cannot
  // be made.
  bool Listen();
  bool Listening() const;
  // The socket's full path, which the helper program is given; empty while
  // not listening.
  std::string SocketName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The sending side: a connection to a server of this user in
// PrivateSocketFolder(). A socket file of another owner, one that is no
// socket, and a listener that runs as another user are passed over.
class TMessageSocketClient {
 public:
  TMessageSocketClient();
  ~TMessageSocketClient();
  TMessageSocketClient(const TMessageSocketClient&) = delete;
  TMessageSocketClient& operator=(const TMessageSocketClient&) = delete;

  // Connects to the first server whose socket is named `name` + "-" + its
  // process id; true when connected (at once when already so).
  bool Connect(const std::string& name);
  // False once the server went away or a send failed.
  bool Connected() const;
  // The connection's descriptor; 0 while not connected.
  std::intptr_t Handle() const;
  // One message line ("arg1 arg2"), written before the call returns; a
  // failure closes the connection.
  bool Send(std::int64_t arg1, std::int64_t arg2);
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One message line: two decimal integers separated by blanks, blanks and
// the line break around them allowed, nothing else. False otherwise.
bool ParseMessageLine(std::string_view line, std::int64_t& arg1, std::int64_t& arg2);

// The folder of this user's sockets, made with mode 0700 when missing;
// empty when it exists with another owner or other access bits.
std::string PrivateSocketFolder();

}  // namespace pendrel::platform
