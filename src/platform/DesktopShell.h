#pragma once

#include "platform/Shell.h"

/// QDesktopServices and QProcess behind the Shell interface.
class DesktopShell : public Shell {
public:
    bool openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
};
