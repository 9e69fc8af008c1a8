#include "platform/message_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QStandardPaths>

#include <vector>

namespace pendrel::platform {
namespace {

constexpr qint64 kMaxLine = 64;

bool SameUserPeer(const QLocalSocket& socket) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  const auto fd = static_cast<int>(socket.socketDescriptor());
  if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return credentials.uid == getuid();
}

// Two decimal integers separated by blanks, nothing else.
bool ParseMessage(const QByteArray& line, std::int64_t& a, std::int64_t& b) {
  const QList<QByteArray> words = line.simplified().split(' ');
  if (words.size() != 2) return false;
  bool ok_a = false, ok_b = false;
  a = words[0].toLongLong(&ok_a);
  b = words[1].toLongLong(&ok_b);
  return ok_a && ok_b;
}

}  // namespace

std::string PrivateSocketFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath() + QString("/pendrel-%1").arg(getuid());
  const QByteArray native = QFile::encodeName(folder);
  struct stat info {};
  if (stat(native.constData(), &info) != 0) {
    if (mkdir(native.constData(), 0700) != 0) return {};
    if (stat(native.constData(), &info) != 0) return {};
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 0077) != 0) return {};
  return std::string(native.constData()) + "/";
}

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
  QObject::connect(&impl->server, &QLocalServer::newConnection, &impl->server, [impl] {
    while (QLocalSocket* peer = impl->server.nextPendingConnection()) {
      if (!SameUserPeer(*peer)) {
        peer->abort();
        peer->deleteLater();
        continue;
      }
      QObject::connect(peer, &QLocalSocket::readyRead, peer, [impl, peer] {
        while (peer->canReadLine()) {
          const QByteArray line = peer->readLine(kMaxLine + 1);
          std::int64_t a = 0, b = 0;
          if (line.endsWith('\n') && ParseMessage(line, a, b) && impl->handler) impl->handler(a, b);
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

}  // namespace pendrel::platform
