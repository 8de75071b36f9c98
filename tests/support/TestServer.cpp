#include "TestServer.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/ServerStatement.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace TestServer {

namespace {

/// The server's programs: the highest installed version's.
QString serverBin() {
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return versions.isEmpty() ? QString() : QStringLiteral("/usr/lib/postgresql/%1/bin").arg(versions.last());
}

bool runningAsRoot() {
    return geteuid() == 0;
}

/// A command run as the server's user (the "postgres" system user for root).
QStringList asServerUser(const QStringList& command) {
    if (!runningAsRoot())
        return command;
    return QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"),
                       QStringLiteral("--")} +
           command;
}

bool runCommand(const QStringList& command, QString* reason) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.first(), command.mid(1));
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (reason)
            *reason = command.join(u' ') + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll()) +
                      process.errorString();
        return false;
    }
    return true;
}

/// The shell text that stops the server of a folder and removes the folder.
QString stopScript(const QString& folder) {
    const QString pgCtl = serverBin() + QStringLiteral("/pg_ctl");
    const QString stop =
        asServerUser({pgCtl, QStringLiteral("-D"), folder + QStringLiteral("/data"), QStringLiteral("-m"),
                      QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")})
            .join(u' ');
    return QStringLiteral("[ -d '%1/data' ] && %2 >/dev/null 2>&1; rm -rf '%1'").arg(folder, stop);
}

/// Starts the watcher: a shell in a session of its own (so a kill of the
/// test's process group spares it) that waits, then runs the stop. `wait` is
/// the shell text that returns when the run is over. Returns its process id.
pid_t startWatcher(const QString& wait, const QString& folder, int stdinFd) {
    const QByteArray script = (wait + QStringLiteral("; ") + stopScript(folder)).toLocal8Bit();
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        if (stdinFd >= 0)
            dup2(stdinFd, STDIN_FILENO);
        const int null = open("/dev/null", O_RDWR);
        if (stdinFd < 0)
            dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        for (int fd = 3; fd < 1024; ++fd)
            close(fd);
        execl("/bin/sh", "sh", "-c", script.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

/// Makes and starts a server in a new temporary folder.
std::optional<QString> startServer(QString* reason) {
    const QString bin = serverBin();
    if (bin.isEmpty()) {
        *reason = QStringLiteral("PostgreSQL is not installed (tools/install-deps.sh installs it)");
        return std::nullopt;
    }
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/cantabox-pg-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        *reason = QStringLiteral("no temporary folder for the server");
        return std::nullopt;
    }
    const QString folder = QString::fromLocal8Bit(pattern);
    if (runningAsRoot()) {
        const passwd* user = getpwnam("postgres");
        if (!user || chown(pattern.constData(), user->pw_uid, user->pw_gid) != 0) {
            *reason = QStringLiteral("the tests run as root and there is no \"postgres\" system user");
            QDir(folder).removeRecursively();
            return std::nullopt;
        }
    }
    return folder;
}

bool initAndStart(const QString& folder, QString* reason) {
    const QString bin = serverBin();
    const QString data = folder + QStringLiteral("/data");
    if (!runCommand(
            asServerUser({bin + QStringLiteral("/initdb"), QStringLiteral("-D"), data, QStringLiteral("-A"),
                          QStringLiteral("trust"), QStringLiteral("-U"), QStringLiteral("postgres"),
                          QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                          QStringLiteral("--no-sync"), QStringLiteral("--no-instructions")}),
            reason))
        return false;
    // Only the socket in the folder; nothing written to disk that a test needs kept.
    const QString options =
        QStringLiteral("-k %1 -c listen_addresses= -c fsync=off -c synchronous_commit=off "
                       "-c full_page_writes=off -c max_connections=200")
            .arg(folder);
    if (!runCommand(asServerUser({bin + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), data,
                                  QStringLiteral("-l"), folder + QStringLiteral("/log"), QStringLiteral("-o"),
                                  options, QStringLiteral("-w"), QStringLiteral("start")}),
                    reason))
        return false;
    try {
        CatalogueDb db(QStringLiteral("test-server"), baseConnection(folder));
        ServerStatement::run(db.database(), QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
    } catch (const EngineError& error) {
        *reason = error.description();
        return false;
    }
    return true;
}

struct InProcess {
    std::optional<QString> folder;
    QString reason;
};

InProcess& ownServer() {
    static InProcess server = [] {
        InProcess started;
        const std::optional<QString> folder = startServer(&started.reason);
        if (!folder)
            return started;
        // The watcher stops the server when this process ends, however it
        // ends: its end of the pipe sees the end of the file then.
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            started.reason = QStringLiteral("no pipe for the server's watcher");
            return started;
        }
        startWatcher(QStringLiteral("cat >/dev/null"), *folder, pipeFds[0]);
        close(pipeFds[0]); // the write end stays open until this process ends
        if (initAndStart(*folder, &started.reason))
            started.folder = folder;
        return started;
    }();
    return server;
}

std::atomic<int> g_schemas{0};

} // namespace

QString baseConnection(const QString& folder) {
    return QStringLiteral("host=%1 dbname=postgres user=postgres").arg(folder);
}

std::optional<QString> folder(QString* reason) {
    const QString stateFile = qEnvironmentVariable("CANTABOX_TEST_SERVER_STATE");
    if (!stateFile.isEmpty()) {
        QFile state(stateFile);
        if (state.open(QIODevice::ReadOnly)) {
            const QString started = QString::fromUtf8(state.readLine()).trimmed();
            if (QFile::exists(started + QStringLiteral("/.s.PGSQL.5432")))
                return started;
        }
    }
    InProcess& own = ownServer();
    if (!own.folder && reason)
        *reason = own.reason;
    return own.folder;
}

QString freshCatalogue(bool withTables) {
    QString reason;
    const std::optional<QString> running = folder(&reason);
    if (!running)
        throw EngineError(QStringLiteral("no test server: ") + reason);
    const QString schema = QStringLiteral("t%1_%2").arg(getpid()).arg(g_schemas.fetch_add(1));
    {
        CatalogueDb db(QStringLiteral("test-schema"), baseConnection(*running));
        ServerStatement::run(db.database(), QStringLiteral("CREATE SCHEMA %1").arg(schema));
    }
    const QString text =
        baseConnection(*running) + QStringLiteral(" options='-c search_path=%1,public'").arg(schema);
    if (withTables) {
        CatalogueDb db(QStringLiteral("test-init"), text);
        CatalogueEngine::server().createCatalogue(db.database());
    }
    return text;
}

bool startForRun(const QString& stateFile, long ownerPid, QString* reason) {
    const std::optional<QString> started = startServer(reason);
    if (!started)
        return false;
    const pid_t watcher = startWatcher(
        QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 1; done").arg(ownerPid), *started, -1);
    if (!initAndStart(*started, reason)) {
        kill(watcher, SIGTERM);
        QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), stopScript(*started)});
        return false;
    }
    QFile state(stateFile);
    if (!state.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *reason = state.errorString();
        return false;
    }
    state.write(started->toUtf8() + '\n' + QByteArray::number(watcher) + '\n');
    return true;
}

void stopForRun(const QString& stateFile) {
    QFile state(stateFile);
    if (!state.open(QIODevice::ReadOnly))
        return;
    const QString started = QString::fromUtf8(state.readLine()).trimmed();
    const long watcher = QString::fromUtf8(state.readLine()).trimmed().toLong();
    state.close();
    if (watcher > 0)
        kill(pid_t(watcher), SIGTERM);
    if (started.startsWith(QDir::tempPath() + QStringLiteral("/cantabox-pg-")))
        QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), stopScript(started)});
    QFile::remove(stateFile);
}

} // namespace TestServer
