#pragma once

#include <QList>
#include <QString>
#include <utility>

/// The per-user application settings store: text values addressed by
/// application name, section and key. Names compare without regard to letter
/// case. Errors are swallowed: a store that cannot be written leaves the
/// program on its defaults.
namespace AppSettings {

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = {});
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);

/// Every key of a section with its value (one read of the store).
QList<std::pair<QString, QString>> GetAllSettings(const QString& appName, const QString& section);
/// Several values of one section in one write of the store.
void SaveSettings(const QString& appName, const QString& section,
                  const QList<std::pair<QString, QString>>& values);

/// The catalogue program's application name (the executable's base name).
QString catalogueAppName();

/// Path of the file behind the store.
QString storeFile();

} // namespace AppSettings
