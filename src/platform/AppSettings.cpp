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

} // namespace AppSettings
