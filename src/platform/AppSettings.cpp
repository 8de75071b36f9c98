#include "platform/AppSettings.h"

#include "platform/AppPaths.h"
#include "platform/IniStore.h"

namespace AppSettings {

namespace {
QString sectionOf(const QString& appName, const QString& section) {
    return appName + QLatin1Char('\\') + section;
}
} // namespace

QString storeFile() {
    return AppPaths::configFolder() + QStringLiteral("/settings.ini");
}

QString catalogueAppName() {
    return QStringLiteral("cantabox");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue) {
    return IniStore(storeFile()).value(sectionOf(appName, section), key).value_or(defaultValue);
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    IniStore(storeFile()).setValue(sectionOf(appName, section), key, value);
}

QList<std::pair<QString, QString>> GetAllSettings(const QString& appName, const QString& section) {
    return IniStore(storeFile()).values(sectionOf(appName, section));
}

void SaveSettings(const QString& appName, const QString& section,
                  const QList<std::pair<QString, QString>>& values) {
    IniStore(storeFile()).setValues(sectionOf(appName, section), values);
}

} // namespace AppSettings
