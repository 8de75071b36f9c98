#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

/// One running Cantabox for each user and program folder. The first start
/// listens on a local socket named after both; a later start hands its media
/// arguments over to it (an empty list asks it to raise its main window) and
/// ends. Two program folders are two instances.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& programFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// The socket's full path: in the user's runtime folder, or in the
    /// temporary folder under the user's number when there is none.
    static QString socketPath(const QString& programFolder);

    /// Hands the media arguments to the instance that runs for this program
    /// folder and waits for it to take them. Relative file names are made
    /// absolute first (the running program has another working folder).
    /// False when no instance runs (or it did not answer in time).
    bool handOver(const QStringList& mediaArguments, int timeoutMs = 5000) const;

    /// Becomes the instance of this program folder; false when the socket
    /// cannot be made (the program then runs alone, as before).
    bool listen();
    bool isListening() const;

signals:
    /// A later start asked for these media (absolute names).
    void openRequested(const QStringList& mediaArguments);
    /// A later start without arguments asked for the main window.
    void raiseRequested();

private:
    void serve(QLocalSocket* socket);

    QString m_path;
    QLocalServer* m_server = nullptr;
};
