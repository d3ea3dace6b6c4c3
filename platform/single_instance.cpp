#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/stat.h>

namespace vlm {
namespace {

// A folder by its device and inode: a start through a symbolic link or a
// bind mount reaches the same library under another path.
std::string identityOf(const std::string& key) {
    struct stat st {};
    if (::stat(key.c_str(), &st) != 0) return key;
    return "device " + std::to_string(st.st_dev) + " inode " + std::to_string(st.st_ino);
}

}  // namespace

// The guard's lock and socket live in one fixed folder and are named by the
// library alone: a start under another TMPDIR or USER still finds them.
constexpr const char* kGuardFolder = "/tmp/";

std::string SingleInstance::serverName(const std::string& key) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(identityOf(key)), QCryptographicHash::Sha1).toHex().left(16);
    return kGuardFolder + std::string("velmora2-") + hash.toStdString();
}

SingleInstance::SingleInstance(const std::string& key) : key_(key) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    const QString name = QString::fromStdString(serverName(key_));
    lock_ = std::make_unique<QLockFile>(name + ".lock");
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(100)) {
        lock_.reset();
        return false;
    }
    // The lock is ours, so any socket left under the name belongs to a dead instance.
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(name);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::handleConnection);
    return true;
}

void SingleInstance::handleConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            const std::string request = socket->readLine().trimmed().toStdString();
            std::string answer = "ok";
            if (request == "show") {
                if (onShow) onShow();
            } else if (request == "state") {
                answer = state ? state() : "starting";
            } else if (request == "close") {
                if (onClose) onClose();
            } else {
                answer = "unknown";
            }
            socket->write(QByteArray::fromStdString(answer + "\n"));
            socket->flush();
        });
    }
}

std::string SingleInstance::send(const std::string& key, const std::string& request, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(serverName(key)));
    if (!socket.waitForConnected(timeoutMs)) return {};
    socket.write(QByteArray::fromStdString(request + "\n"));
    if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(timeoutMs)) return {};
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeoutMs)) return {};
    return socket.readLine().trimmed().toStdString();
}

}  // namespace vlm
