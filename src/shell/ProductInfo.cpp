#include "shell/ProductInfo.h"

#include "platform/RegistryAccess.h"
#include "platform/Version.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ProductInfo {

namespace {

/// A store value, or empty when it is missing.
QString storedSetting(const QString& valueName) {
    const QString value =
        RegistryAccess::ReadRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, kRegistryKey, valueName).trimmed();
    return value == RegistryAccess::kNotFound ? QString() : value;
}

QString findIn(const QString& program, const QStringList& searchFolders) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    // An empty list would make Qt search the PATH, which is not what was asked.
    if (searchFolders.isEmpty())
        return {};
    return QStandardPaths::findExecutable(program, searchFolders);
}

} // namespace

QString versionLine() {
    return QStringLiteral("Version ") + QString::fromLatin1(ProgramVersion::kText);
}

QString homePage() {
    const QString stored = storedSetting(QStringLiteral("HomePage"));
    return stored.isEmpty() ? kDefaultHomePage : stored;
}

QStringList systemInfoCandidates() {
    return {QStringLiteral("gnome-system-monitor"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("xfce4-taskmanager")};
}

QString systemInfoProgram(const QStringList& searchFolders) {
    const QString stored = storedSetting(QStringLiteral("SysInfoProgram"));
    if (!stored.isEmpty())
        return findIn(stored, searchFolders);
    for (const QString& candidate : systemInfoCandidates()) {
        const QString found = findIn(candidate, searchFolders);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString systemInfoProgram() {
    QStringList folders = qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    return systemInfoProgram(folders);
}

} // namespace ProductInfo
