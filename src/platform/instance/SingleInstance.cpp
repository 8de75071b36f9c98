#include "platform/instance/SingleInstance.h"

#include "platform/FileNames.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace {

// The first word of every request and the answer that it was taken: a
// stranger's socket at the same path does not look like ours.
constexpr quint32 kRequestMagic = 0x43424f58; // "CBOX"
constexpr quint32 kProtocol = 1;
constexpr char kTaken = 'K';

QStringList absoluteNames(const QStringList& arguments) {
    QStringList names;
    for (const QString& argument : arguments) {
        const QFileInfo info(argument);
        // Found as the file system spells it, also when that is not UTF-8.
        const bool present = !argument.isEmpty() && FileNames::exists(argument);
        names.append(present && info.isRelative() ? info.absoluteFilePath() : argument);
    }
    return names;
}

QByteArray request(const QStringList& names) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kRequestMagic << kProtocol << names;
    return bytes;
}

} // namespace

SingleInstance::SingleInstance(const QString& programFolder, QObject* parent)
    : QObject(parent), m_path(socketPath(programFolder)) {}

SingleInstance::~SingleInstance() {
    if (m_server)
        m_server->close();
}

QString SingleInstance::socketPath(const QString& programFolder) {
    const QString folder = QFileInfo(programFolder).canonicalFilePath();
    const QByteArray key = QCryptographicHash::hash((folder.isEmpty() ? programFolder : folder).toUtf8(),
                                                    QCryptographicHash::Sha256)
                               .toHex()
                               .left(16);
    const QString uid = QString::number(::getuid());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo runtimeInfo(runtime);
    if (!runtime.isEmpty() && runtimeInfo.isDir() && runtimeInfo.ownerId() == ::getuid())
        return runtime + QStringLiteral("/cantabox-") + QString::fromLatin1(key);
    return QDir::tempPath() + QStringLiteral("/cantabox-") + uid + QLatin1Char('-') +
           QString::fromLatin1(key);
}

bool SingleInstance::handOver(const QStringList& mediaArguments, int timeoutMs) const {
    // Only a socket of this user is ours: another user's socket at the path
    // (in a shared temporary folder) gets no file names.
    const QFileInfo socketFile(m_path);
    if (!socketFile.exists() || socketFile.ownerId() != ::getuid())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(request(absoluteNames(mediaArguments)));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

bool SingleInstance::listen() {
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    // A socket file that nobody answers on is left from a program that ended
    // without removing it; one that answers belongs to a program that runs
    // (or started at the same moment), which stays the instance. The check
    // comes first because a listen with access options replaces the file.
    if (QFileInfo::exists(m_path)) {
        QLocalSocket probe;
        probe.connectToServer(m_path);
        if (probe.waitForConnected(1000))
            return false;
        QLocalServer::removeServer(m_path);
    }
    return m_server->listen(m_path);
}

bool SingleInstance::isListening() const {
    return m_server && m_server->isListening();
}

void SingleInstance::serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        QDataStream in(socket);
        in.startTransaction();
        quint32 magic = 0;
        quint32 protocol = 0;
        in >> magic >> protocol;
        if (in.status() == QDataStream::Ok && (magic != kRequestMagic || protocol != kProtocol)) {
            // Not one of ours.
            socket->disconnectFromServer();
            return;
        }
        QStringList names;
        in >> names;
        if (!in.commitTransaction()) {
            // Not all of it has come yet (a request is a few file names).
            if (in.status() != QDataStream::ReadPastEnd || socket->bytesAvailable() > (1 << 20))
                socket->disconnectFromServer();
            return;
        }
        socket->putChar(kTaken);
        socket->flush();
        if (names.isEmpty())
            emit raiseRequested();
        else
            emit openRequested(names);
    });
}
