#include "shell/CatalogueFiles.h"

#include "catalogue/core/CatalogueDb.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool commit(QSaveFile& staged, QString* reason) {
    if (staged.commit())
        return true;
    setReason(reason, staged.errorString());
    return false;
}

} // namespace

bool copyInOneStep(const QString& from, const QString& to, QString* reason) {
    QSaveFile staged(to);
    if (!stage(from, staged, reason))
        return false;
    return commit(staged, reason);
}

bool catalogueExists() { return QFileInfo(CatalogueDb::catalogueFile()).isFile(); }

QString previousCatalogueFile() { return AppPaths::file(QStringLiteral("Cantabox.mdb.bak")); }

bool backupCatalogue(const QString& destination, QString* reason) {
    return copyInOneStep(CatalogueDb::catalogueFile(), destination, reason);
}

bool restoreCatalogue(const QString& source, QString* reason) {
    const QString catalogue = CatalogueDb::catalogueFile();
    // The chosen file is read in full before anything else is touched, so
    // that restoring from the previous catalogue's own keep-copy works too.
    QSaveFile staged(catalogue);
    if (!stage(source, staged, reason))
        return false;
    if (QFileInfo(catalogue).isFile() && !copyInOneStep(catalogue, previousCatalogueFile(), reason)) {
        staged.cancelWriting();
        return false;
    }
    CatalogueDb::closeReportConnections();
    const bool replaced = commit(staged, reason);
    CatalogueDb::openReportConnections();
    return replaced;
}

} // namespace CatalogueFiles
