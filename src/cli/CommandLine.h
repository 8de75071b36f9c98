#pragma once

#include <QStringList>
#include <span>

struct CliContext;

/// The command-line front end: catalogue a disk, search, print the reports
/// and read or write tags without a window, on the same functions the
/// windows use. Needs only a QCoreApplication (a report: a QGuiApplication).
namespace CommandLine {

/// Exit codes.
constexpr int kSuccess = 0;
constexpr int kNothing = 1;   ///< nothing found or nothing done
constexpr int kUsage = 2;     ///< bad usage
constexpr int kFileError = 3; ///< a file or the catalogue could not be read or written
constexpr int kAbsent = 4;    ///< locate: some matching disk is not mounted

/// One command: its word and what runs it with the arguments after the word.
struct Command {
    const char* verb;
    int (*run)(const QStringList& arguments, const CliContext& context);
};

/// The commands that run on Qt Core and Qt Sql alone: everything but the
/// report, which draws its pages with Qt Gui.
std::span<const Command> coreCommands();

/// True when the arguments (program name first) ask for a command rather
/// than the windows.
bool isCommand(const QStringList& arguments);

/// The command word of a command line (program name first), after any
/// --catalogue FILE; empty when there is none.
QString verbOf(const QStringList& arguments);

/// Runs the command among the given ones; returns the exit code.
int run(const QStringList& arguments, std::span<const Command> commands);

/// Leaves standard error to the commands' own one-line messages: Qt's notes
/// about the platform are of no use to a script.
void keepOnlyCriticalMessages();

} // namespace CommandLine
