#pragma once

#include <QStringList>

/// The command-line front end: catalogue a disk, search, print the reports
/// and read or write tags without a window, on the same functions the
/// windows use. Needs only a QCoreApplication.
namespace CommandLine {

/// Exit codes.
constexpr int kSuccess = 0;
constexpr int kNothing = 1;   ///< nothing found or nothing done
constexpr int kUsage = 2;     ///< bad usage
constexpr int kFileError = 3; ///< a file or the catalogue could not be read or written

/// True when the arguments (program name first) ask for a command rather
/// than the windows.
bool isCommand(const QStringList& arguments);

/// Runs the command; returns the exit code.
int run(const QStringList& arguments);

} // namespace CommandLine
