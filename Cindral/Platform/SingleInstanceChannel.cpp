#include "Platform/SingleInstanceChannel.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QStandardPaths>

#include <memory>

namespace {

// A hand-over holds a few paths and URLs; anything larger is not ours.
constexpr qint64 kMaxMessageBytes = 1 << 20;
const QByteArray kAcknowledgement = QByteArrayLiteral("ok\n");

} // namespace

SingleInstanceChannel::SingleInstanceChannel(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstanceChannel::acceptConnections);
}

SingleInstanceChannel::~SingleInstanceChannel()
{
    m_server.close();
}

QString SingleInstanceChannel::defaultSocketPath()
{
    // The runtime folder is the user's own (mode 0700); Qt makes a private
    // fallback when the session has none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("tarvel.instance"));
}

bool SingleInstanceChannel::handOff(const QStringList& arguments, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QJsonObject message{{QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)}};
    socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
        reply += socket.readAll();
    }
    socket.disconnectFromServer();
    return reply == kAcknowledgement;
}

bool SingleInstanceChannel::listen()
{
    // Qt binds an owner-only socket beside the path and renames it into
    // place, which would take the place of a running copy's socket: ask
    // first whether someone answers there.
    {
        QLocalSocket probe;
        probe.connectToServer(m_socketPath);
        if (probe.waitForConnected(500))
            return false;
    }
    if (m_server.listen(m_socketPath))
        return true;
    if (m_server.serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // Nobody answered: a socket left behind by a copy that crashed.
    QLocalServer::removeServer(m_socketPath);
    return m_server.listen(m_socketPath);
}

void SingleInstanceChannel::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            if (buffer->size() > kMaxMessageBytes) {
                socket->abort();
                return;
            }
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0)
                return;
            const QJsonDocument document = QJsonDocument::fromJson(buffer->left(end));
            buffer->clear();
            if (!document.isObject()) {
                socket->abort();
                return;
            }
            QStringList arguments;
            for (const QJsonValue& value : document.object().value(QStringLiteral("arguments")).toArray()) {
                if (value.isString())
                    arguments.append(value.toString());
            }
            socket->write(kAcknowledgement);
            socket->flush();
            emit argumentsReceived(arguments);
        });
    }
}
