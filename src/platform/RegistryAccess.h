#pragma once

#include <QString>
#include <cstdint>

/// The catalogue program's machine-wide settings, kept as text values under
/// key paths ("SOFTWARE\Cantabox") of a root. Stored in an INI file, one
/// section per root and key path.
namespace RegistryAccess {

constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000u;
constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr std::uint32_t HKEY_USERS = 0x80000003u;

constexpr std::uint32_t REG_SZ = 1;

/// The marker a failed read returns.
inline const QString kNotFound = QStringLiteral("Not Found");

/// The size of the read buffer in bytes, terminating NUL included: a value of
/// kReadBufferSize characters or more does not fit and reads as "Not Found".
constexpr int kReadBufferSize = 2048;

/// The value's text, or "Not Found" when the key or value is missing, too
/// long for the read buffer, or unreadable.
QString ReadRegValue(std::uint32_t root, const QString& key, const QString& valueName);

/// Stores the text as a string value, creating the key when needed. Every
/// error is swallowed.
void WriteRegValue(std::uint32_t root, const QString& key, const QString& valueName, std::uint32_t type,
                   const QString& value);
void WriteRegValue(std::uint32_t root, const QString& key, const QString& valueName, std::uint32_t type,
                   int value);

/// Path of the file behind the store.
QString storeFile();

} // namespace RegistryAccess
