#include "platform/RegistryAccess.h"

#include "platform/AppPaths.h"
#include "platform/IniStore.h"

namespace RegistryAccess {

namespace {

QString rootName(std::uint32_t root) {
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    default:
        return QStringLiteral("ROOT_%1").arg(root, 8, 16, QLatin1Char('0'));
    }
}

/// "SOFTWARE\Cantabox" and "SOFTWARE\Cantabox\" name the same key.
QString sectionOf(std::uint32_t root, QString key) {
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return rootName(root) + QLatin1Char('\\') + key;
}

} // namespace

QString storeFile() {
    return AppPaths::configFolder() + QStringLiteral("/registry.ini");
}

QString ReadRegValue(std::uint32_t root, const QString& key, const QString& valueName) {
    const std::optional<QString> value = IniStore(storeFile()).value(sectionOf(root, key), valueName);
    if (!value)
        return kNotFound;
    // The stored length counts the terminating NUL; it must fit the buffer.
    if (value->size() + 1 > kReadBufferSize)
        return kNotFound;
    return *value;
}

void WriteRegValue(std::uint32_t root, const QString& key, const QString& valueName, std::uint32_t type,
                   const QString& value) {
    Q_UNUSED(type); // every value is stored as a string value
    IniStore(storeFile()).setValue(sectionOf(root, key), valueName, value);
}

void WriteRegValue(std::uint32_t root, const QString& key, const QString& valueName, std::uint32_t type,
                   int value) {
    WriteRegValue(root, key, valueName, type, QString::number(value));
}

} // namespace RegistryAccess
