#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

/// What every command needs: where its catalogue is, and how to report.
struct CliContext {
    /// The catalogue to work on: a file, or a server's connection text
    /// (--catalogue, else the setting "Catalogue", else the program folder's file).
    QString catalogue;

    /// Prints "cantabox: <message>" on standard error and returns the code.
    int fail(int code, const QString& message) const;
    /// Writes to standard output at once.
    void out(QByteArrayView bytes) const;
    void progress(const QString& line) const;
    /// True when standard error is a terminal (progress is shown only then).
    bool errIsTerminal() const;
};

/// The exit code (1, with its message printed) when the catalogue file is not
/// there or a server catalogue has no tables yet (3 when the server cannot be
/// reached); nullopt when it is there.
std::optional<int> missingCatalogue(const CliContext& context);

int runInit(const QStringList& arguments, const CliContext& context);
int runCopy(const QStringList& arguments, const CliContext& context);
int runScan(const QStringList& arguments, const CliContext& context);
int runSearch(const QStringList& arguments, const CliContext& context);
int runLocate(const QStringList& arguments, const CliContext& context);
int runReport(const QStringList& arguments, const CliContext& context);
int runTag(const QStringList& arguments, const CliContext& context);
int runInfo(const QStringList& arguments, const CliContext& context);
