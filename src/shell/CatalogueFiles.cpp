#include "shell/CatalogueFiles.h"

#include "catalogue/core/CatalogueCopy.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/CatalogueTransfer.h"
#include "catalogue/core/EngineError.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QUrl>

namespace CatalogueFiles {

namespace {

void setReason(QString* reason, const QString& text) {
    if (reason)
        *reason = text;
}

/// Streams the source into an opened staging file; nothing is committed.
bool stage(const QString& from, QSaveFile& staged, QString* reason) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        setReason(reason, source.errorString());
        return false;
    }
    if (!staged.open(QIODevice::WriteOnly)) {
        setReason(reason, staged.errorString());
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = source.read(buffer, sizeof buffer);
        if (got < 0) {
            setReason(reason, source.errorString());
            staged.cancelWriting();
            return false;
        }
        if (got == 0)
            return true;
        if (staged.write(buffer, got) != got) {
            setReason(reason, staged.errorString());
            staged.cancelWriting();
            return false;
        }
    }
}

/// Whether a connection other than the reports' is open on the file. Such a
/// connection would go on reading and writing the replaced file, and its
/// changes would be lost, so a restore waits until its window is closed.
bool openElsewhere(const QString& catalogue) {
    const QString target = QFileInfo(catalogue).canonicalFilePath();
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (name == QLatin1String("SelectData") || name == QLatin1String("DataEnvironment1"))
            continue; // the reports' own, closed around the replacement
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen())
            continue;
        const QUrl url(db.databaseName());
        const QString file = url.isLocalFile() ? url.toLocalFile() : db.databaseName();
        if (!target.isEmpty() && QFileInfo(file).canonicalFilePath() == target)
            return true;
    }
    return false;
}

/// A rollback journal left by a crash belongs to the file it was made for;
/// beside a restored file it would be played into the wrong data.
void removeStaleJournals(const QString& catalogue) {
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(catalogue + QLatin1String(suffix));
}

bool commit(QSaveFile& staged, QString* reason) {
    if (staged.commit())
        return true;
    setReason(reason, staged.errorString());
    return false;
}

/// Cantabox.mdb.bak and the older copies .bak.1 to .bak.4.
constexpr int kKeptCopies = 5;

QString keptCopy(int age) {
    const QString newest = previousCatalogueFile();
    return age == 0 ? newest : newest + QLatin1Char('.') + QString::number(age);
}

/// A catalogue copied through the engine (consistent however it is being
/// written); a file that is no SQLite file at all is copied byte for byte.
bool copyCatalogue(const QString& from, const QString& to, QString* reason) {
    bool notSqlite = false;
    if (CatalogueCopy::backup(from, to, reason, &notSqlite))
        return true;
    return notSqlite && copyInOneStep(from, to, reason);
}

/// Keeps the catalogue in place as the newest kept copy, moving the older
/// ones down a place; the oldest of five goes.
bool keepCurrentCatalogue(const QString& catalogue, QString* reason) {
    const QString fresh = keptCopy(0) + QStringLiteral(".new");
    if (!copyCatalogue(catalogue, fresh, reason))
        return false;
    QFile::remove(keptCopy(kKeptCopies - 1));
    for (int age = kKeptCopies - 2; age >= 0; --age) {
        if (QFile::exists(keptCopy(age)))
            QFile::rename(keptCopy(age), keptCopy(age + 1));
    }
    if (!QFile::rename(fresh, keptCopy(0))) {
        QFile::remove(fresh);
        setReason(reason, QStringLiteral("%1 cannot be written").arg(keptCopy(0)));
        return false;
    }
    return true;
}

} // namespace

bool copyInOneStep(const QString& from, const QString& to, QString* reason) {
    QSaveFile staged(to);
    if (!stage(from, staged, reason))
        return false;
    return commit(staged, reason);
}

bool catalogueExists() {
    return QFileInfo(CatalogueDb::catalogueFile()).isFile();
}

QString previousCatalogueFile() {
    return AppPaths::file(QStringLiteral("Cantabox.mdb.bak"));
}

namespace {

/// A backup of a server catalogue: an SQLite catalogue file made from the
/// template, holding every row as one transaction of the server saw them, put
/// in place in one step.
bool backupServer(const QString& server, const QString& destination, QString* reason) {
    const QString staged = destination + QStringLiteral(".new");
    QFile::remove(staged);
    if (!CatalogueDb::createFromTemplate(staged, reason))
        return false;
    try {
        CatalogueDb from(QStringLiteral("backup-from"), server);
        {
            CatalogueDb to(QStringLiteral("backup-to"), staged);
            CatalogueTransfer::copyRows(from.database(), to.database(), CatalogueTransfer::Mode::IntoEmpty);
        }
    } catch (const EngineError& error) {
        QFile::remove(staged);
        setReason(reason, error.description());
        return false;
    }
    QFile::remove(destination);
    if (!QFile::rename(staged, destination)) {
        QFile::remove(staged);
        setReason(reason, QStringLiteral("%1 cannot be written").arg(destination));
        return false;
    }
    return true;
}

/// A restore into a server catalogue: its rows replaced by the file's in one
/// transaction, so the old rows stay until the new ones are all in.
bool restoreServer(const QString& server, const QString& source, QString* reason) {
    try {
        CatalogueDb from(QStringLiteral("restore-from"), source);
        CatalogueDb to(QStringLiteral("restore-to"), server);
        CatalogueTransfer::ensureCatalogue(to.database());
        CatalogueTransfer::copyRows(from.database(), to.database(), CatalogueTransfer::Mode::Replace);
    } catch (const EngineError& error) {
        setReason(reason, error.description());
        return false;
    }
    return true;
}

} // namespace

bool backupCatalogue(const QString& destination, QString* reason) {
    const QString location = CatalogueDb::catalogueLocation();
    if (CatalogueDb::isServerLocation(location))
        return backupServer(location, destination, reason);
    return copyCatalogue(CatalogueDb::catalogueFile(), destination, reason);
}

std::optional<QString> restoreProblem(const QString& source) {
    const std::optional<QString> problem = CatalogueCopy::problemOf(source);
    if (!problem)
        return std::nullopt;
    return QStringLiteral("%1 is not a Cantabox catalogue: %2. Your database is unchanged.")
        .arg(source, *problem);
}

bool catalogueInUse() {
    // A server catalogue is shared anyway: its windows see a restore as
    // they see other users' changes, after Refresh.
    if (CatalogueDb::isServerLocation(CatalogueDb::catalogueLocation()))
        return false;
    return openElsewhere(CatalogueDb::catalogueFile());
}

bool restoreCatalogue(const QString& source, QString* reason) {
    if (const QString server = CatalogueDb::catalogueLocation(); CatalogueDb::isServerLocation(server)) {
        if (const std::optional<QString> problem = restoreProblem(source)) {
            setReason(reason, *problem);
            return false;
        }
        return restoreServer(server, source, reason);
    }
    const QString catalogue = CatalogueDb::catalogueFile();
    if (openElsewhere(catalogue)) {
        setReason(reason, QStringLiteral("The database is in use by an open window."));
        return false;
    }
    if (const std::optional<QString> problem = restoreProblem(source)) {
        setReason(reason, *problem);
        return false;
    }
    // The chosen file is read in full before anything else is touched, so
    // that restoring from one of the kept copies works too.
    QSaveFile staged(catalogue);
    if (!stage(source, staged, reason))
        return false;
    if (QFileInfo(catalogue).isFile() && !keepCurrentCatalogue(catalogue, reason)) {
        staged.cancelWriting();
        return false;
    }
    CatalogueDb::closeReportConnections();
    const bool replaced = commit(staged, reason);
    if (replaced)
        removeStaleJournals(catalogue);
    CatalogueDb::openReportConnections();
    return replaced;
}

} // namespace CatalogueFiles
