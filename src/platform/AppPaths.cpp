#include "platform/AppPaths.h"

#include "platform/Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_program;
QString g_config;

bool isWritableFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}
} // namespace

QString AppPaths::executableFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString AppPaths::sharedFolder() {
#ifdef CANTABOX_SHARE_DIR
    if (QFileInfo::exists(QStringLiteral(CANTABOX_SHARE_DIR)))
        return QStringLiteral(CANTABOX_SHARE_DIR);
#endif
    const QString relative = QDir(executableFolder()).absoluteFilePath(QStringLiteral("../share/cantabox"));
    if (QFileInfo::exists(relative))
        return QDir::cleanPath(relative);
    // An unpacked program folder that cannot be written to.
    if (QFileInfo::exists(executableFolder() + QStringLiteral("/Cantabox.dat")))
        return executableFolder();
    return {};
}

void AppPaths::nameTheApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Cantabox"));
    QCoreApplication::setOrganizationName(QStringLiteral("Cantabox"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion::kText));
}

void AppPaths::resolve() {
    const QString home = qEnvironmentVariable("CANTABOX_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        g_program = QDir::cleanPath(QDir(home).absolutePath());
        g_config = g_program;
        return;
    }
    const QString exe = executableFolder();
    if (isWritableFolder(exe) && QFileInfo::exists(exe + QStringLiteral("/Cantabox.dat"))) {
        g_program = exe;
    } else {
        g_program = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (g_program.isEmpty())
            g_program = QDir::homePath() + QStringLiteral("/.local/share/Cantabox");
        QDir().mkpath(g_program);
        seedFrom(sharedFolder(), g_program);
    }
    g_config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (g_config.isEmpty())
        g_config = g_program;
    QDir().mkpath(g_config);
}

void AppPaths::seedProgramFolder() {
    if (!QFileInfo::exists(file(QStringLiteral("Cantabox.dat"))))
        seedFrom(sharedFolder(), programFolder());
}

void AppPaths::seedFrom(const QString& source, const QString& target) {
    if (source.isEmpty() || QDir(source) == QDir(target))
        return;
    QFile list(QDir(source).filePath(QStringLiteral("shipped.txt")));
    if (!list.open(QIODevice::ReadOnly))
        return;
    const QStringList names = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        const QString to = QDir(target).filePath(name);
        if (QFileInfo::exists(to))
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::copy(QDir(source).filePath(name), to);
        QFile(to).setPermissions(QFile(to).permissions() | QFileDevice::WriteOwner);
    }
}

QString AppPaths::programFolder() {
    if (g_program.isEmpty())
        resolve();
    return g_program;
}

QString AppPaths::file(const QString& name) {
    return programFolder() + QLatin1Char('/') + name;
}

QString AppPaths::configFolder() {
    if (g_config.isEmpty())
        resolve();
    return g_config;
}
