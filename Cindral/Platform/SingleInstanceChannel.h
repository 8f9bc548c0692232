#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

// Keeps one running copy of the application per user. The first launch
// listens on a local socket in the user's runtime folder (owner-only); a later
// launch hands its files and URLs over that socket and then ends.
class SingleInstanceChannel : public QObject {
    Q_OBJECT
public:
    // `socketPath` defaults to "tarvel.instance" in the user's runtime folder.
    explicit SingleInstanceChannel(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstanceChannel() override;

    static QString defaultSocketPath();

    // Sends `arguments` to a running copy; answers true once it confirmed
    // them, which means this launch must end.
    bool handOff(const QStringList& arguments, int timeoutMs = 3000) const;
    // Starts listening as the one running copy; a socket left behind by a
    // crashed copy is replaced. Answers whether listening started.
    bool listen();

    QString socketPath() const { return m_socketPath; }
    bool isListening() const { return m_server.isListening(); }

signals:
    // A later launch's files and URLs (possibly none: it only wants the
    // application in front).
    void argumentsReceived(const QStringList& arguments);

private:
    void acceptConnections();

    QString m_socketPath;
    QLocalServer m_server;
};
