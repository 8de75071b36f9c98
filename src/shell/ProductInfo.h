#pragma once

#include <QString>
#include <QStringList>

/// The product's name, version and the few addresses and programs that belong
/// to the product rather than to the user. Each setting has a built-in value
/// that a value under "SOFTWARE\Cantabox" of the machine-wide store replaces.
namespace ProductInfo {

inline const QString kTitle = QStringLiteral("Cantabox");

inline const QString kRegistryKey = QStringLiteral("SOFTWARE\\Cantabox");
inline const QString kRegistryWriteKey = QStringLiteral("SOFTWARE\\Cantabox\\");

/// "Version 3.7.0".
QString versionLine();

/// The maker's home page, shown by the about box and opened by the main
/// window's home-page command. Store value "HomePage" replaces the default.
QString homePage();
inline const QString kDefaultHomePage = QStringLiteral("https://cantabox.org/");

/// The system information programs tried in this order on the PATH when the
/// store names none (value "SysInfoProgram").
QStringList systemInfoCandidates();

/// The system information program to start: the store's choice when set,
/// else the first candidate found in the folders; empty when there is none.
QString systemInfoProgram(const QStringList& searchFolders);
/// The same, searching the folders of the PATH environment variable.
QString systemInfoProgram();

} // namespace ProductInfo
