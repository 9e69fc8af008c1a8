/*
 * Sends pairs of integers from one process to another of the same user over a Unix-domain socket,
 * one text line per pair. The two ends meet in PrivateSocketFolder(): Listen puts a socket there
 * whose name ends in its process id, and Connect searches the folder by the part before it. Each
 * end asks the kernel who owns the other before using the connection. Arriving bytes go from a
 * peer's readyRead signal through ParseMessageLine to the handler, so the server needs a running
 * Qt event loop, while the client gets by with short blocking waits.
 */
#include "platform/message_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <vector>

namespace pendrel::platform {
namespace {

// Two 64-bit integers at their longest take 20 characters each with the sign, so a message with
// its blank and line break is 42 bytes and fits.
constexpr qint64 kMaxLine = 64;

// A socket file this user owns.
bool OwnSocketFile(const QByteArray& native) {
  // lstat looks at the entry itself, so a symbolic link is refused even when it leads to a socket.
  struct stat info {};
  return lstat(native.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid();
}

bool SameUserPeer(const QLocalSocket& socket) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  const auto fd = static_cast<int>(socket.socketDescriptor());
  if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return credentials.uid == getuid();
}

}  // namespace

bool ParseMessageLine(std::string_view line, std::int64_t& arg1, std::int64_t& arg2) {
  // Each word must be a whole number to its last byte: a NUL or other byte
  // inside a word makes the line no message (a C-string reading would stop
  // at the NUL and take the digits before it).
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  // The results are gathered here and reach arg1 and arg2 after the whole line has passed, so a
  // refused line leaves the caller's values alone.
  std::array<std::int64_t, 2> values{};
  std::size_t count = 0;
  for (std::size_t start = line.find_first_not_of(kBlanks); start != std::string_view::npos;
       start = line.find_first_not_of(kBlanks, start)) {
    if (count == values.size()) return false;
    // find_first_of gives npos when the last word runs to the end of the line; min turns that into
    // the line's size.
    const std::size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
    std::string_view word = line.substr(start, end - start);
    // from_chars takes a minus but no plus, so one plus is cut off first: "+5" reads as 5. "+-5"
    // keeps its plus and is refused.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
    std::int64_t value = 0;
    const auto [at, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // A number outside 64 bits sets the error, and "12x" stops at the x, short of the word's end;
    // both refuse the line.
    if (error != std::errc() || at != word.data() + word.size()) return false;
    values[count++] = value;
    start = end;
  }
  if (count != values.size()) return false;
  arg1 = values[0];
  arg2 = values[1];
  return true;
}

std::string PrivateSocketFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath() + QString("/pendrel-%1").arg(getuid());
  const QByteArray native = QFile::encodeName(folder);
  struct stat info {};
  if (stat(native.constData(), &info) != 0) {
    if (mkdir(native.constData(), 0700) != 0) return {};
    // The new folder is measured again so that it passes the same test as one found in place.
    if (stat(native.constData(), &info) != 0) return {};
  }
  // A single access bit for group or others is enough to refuse: 0700 passes, 0750 does not.
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 0077) != 0) return {};
  return std::string(native.constData()) + "/";
}

// Members are destroyed in reverse order, so the server and the peer sockets, which are its
// children, go while the handler still exists.
struct TMessageSocketServer::Impl {
  std::string name;
  Handler handler;
  QLocalServer server;
  std::vector<QLocalSocket*> peers;
};

TMessageSocketServer::TMessageSocketServer(const std::string& name, Handler handler)
    : impl_(std::make_unique<Impl>()) {
  impl_->name = name;
  impl_->handler = std::move(handler);
  Impl* impl = impl_.get();
  // The raw pointer is good for as long as the connection: the signal's sender and its context are
  // both the server inside this Impl.
  QObject::connect(&impl->server, &QLocalServer::newConnection, &impl->server, [impl] {
    while (QLocalSocket* peer = impl->server.nextPendingConnection()) {
      if (!SameUserPeer(*peer)) {
        peer->abort();
        peer->deleteLater();
        continue;
      }
      // The rest of an over-long line is no message of its own: it is passed
      // over up to its line break.
      auto skipping = std::make_shared<bool>(false);
      QObject::connect(peer, &QLocalSocket::readyRead, peer, [impl, peer, skipping] {
        while (peer->canReadLine()) {
          const QByteArray line = peer->readLine(kMaxLine + 1);
          const bool whole = line.endsWith('\n');
          // A line over the cap comes in pieces, of which only the last ends in a line break. The
          // first piece sets the flag; the last finds it set, is passed over too and clears it for
          // the next line.
          const bool skipped = *skipping;
          *skipping = !whole;
          if (skipped || !whole) continue;
          std::int64_t a = 0, b = 0;
          const std::string_view text(line.constData(), static_cast<std::size_t>(line.size()));
          if (ParseMessageLine(text, a, b) && impl->handler) impl->handler(a, b);
        }
        // A peer that sends an endless line is dropped.
        if (peer->bytesAvailable() > kMaxLine) peer->abort();
      });
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    }
  });
}

TMessageSocketServer::~TMessageSocketServer() {
  impl_->server.close();
}

bool TMessageSocketServer::Listen() {
  if (impl_->server.isListening()) return true;
  const std::string folder = PrivateSocketFolder();
  if (folder.empty()) return false;
  const QString path = QFile::decodeName(
      QByteArray::fromStdString(folder + impl_->name + "-" + std::to_string(getpid())));
  // A file left by an ended process that had the same id would make listen fail.
  QLocalServer::removeServer(path);
  impl_->server.setSocketOptions(QLocalServer::UserAccessOption);
  return impl_->server.listen(path);
}

bool TMessageSocketServer::Listening() const {
  return impl_->server.isListening();
}

std::string TMessageSocketServer::SocketName() const {
  if (!impl_->server.isListening()) return {};
  return impl_->server.fullServerName().toStdString();
}

struct TMessageSocketClient::Impl {
  QLocalSocket socket;
};

TMessageSocketClient::TMessageSocketClient() : impl_(std::make_unique<Impl>()) {}

TMessageSocketClient::~TMessageSocketClient() {
  Close();
}

bool TMessageSocketClient::Connect(const std::string& name) {
  if (Connected()) return true;
  Close();
  const std::string folder = PrivateSocketFolder();
  if (folder.empty() || name.empty()) return false;
  const QString prefix = QFile::decodeName(QByteArray::fromStdString(name + "-"));
  const QDir dir(QFile::decodeName(QByteArray::fromStdString(folder)));
  // Sockets are listed under QDir::System. The order is that of text, so with ids 100 and 99 the
  // socket of 100 is tried first.
  const QStringList entries =
      dir.entryList({prefix + "*"}, QDir::System | QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& entry : entries) {
    const QString path = dir.filePath(entry);
    if (!OwnSocketFile(QFile::encodeName(path))) continue;
    impl_->socket.connectToServer(path);
    if (impl_->socket.waitForConnected(200) && SameUserPeer(impl_->socket)) return true;
    // Puts the socket back to unconnected, so that the next entry starts afresh after a refusal or
    // a wait that ran out.
    impl_->socket.abort();
  }
  return false;
}

bool TMessageSocketClient::Connected() const {
  return impl_->socket.state() == QLocalSocket::ConnectedState;
}

std::intptr_t TMessageSocketClient::Handle() const {
  return Connected() ? static_cast<std::intptr_t>(impl_->socket.socketDescriptor()) : 0;
}

bool TMessageSocketClient::Send(std::int64_t arg1, std::int64_t arg2) {
  if (!Connected()) return false;
  const std::string line = std::to_string(arg1) + " " + std::to_string(arg2) + "\n";
  const auto size = static_cast<qint64>(line.size());
  bool written = impl_->socket.write(line.data(), size) == size;
  // The 200 ms limit holds for each wait, not for the whole line, so a slow peer that keeps taking
  // bytes is not cut off.
  while (written && impl_->socket.bytesToWrite() > 0)
    written = impl_->socket.waitForBytesWritten(200);
  // Part of the line may be out already; on a connection kept open the next message would run on
  // from it.
  if (!written) Close();
  return written;
}

void TMessageSocketClient::Close() {
  impl_->socket.abort();
}

}  // namespace pendrel::platform
