#include "cli/CommandLine.h"

#include "catalogue/core/CatalogueDb.h"
#include "cli/CliCommands.h"
#include "cli/ConsoleDialogs.h"
#include "platform/AppPaths.h"
#include "platform/Services.h"
#include "platform/Version.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace CommandLine {

namespace {

const QStringList kVerbs = {QStringLiteral("scan"),   QStringLiteral("search"), QStringLiteral("locate"),
                            QStringLiteral("report"), QStringLiteral("tag"),    QStringLiteral("info"),
                            QStringLiteral("init"),   QStringLiteral("copy")};

const char* const kUsageText =
    "Usage: cantabox [--catalogue FILE|CONNECTION] COMMAND [OPTIONS]\n"
    "       cantabox [MEDIA FILE, FOLDER OR PLAYLIST]   (starts the windows)\n"
    "\n"
    "Commands:\n"
    "  scan FOLDER     catalogue the audio files of a folder (and its sub-folders)\n"
    "  search          print the catalogue rows that match the criteria\n"
    "  locate          tell where the files of the matching rows are now\n"
    "  report KIND     print a report (listing, full or artists) into a PDF file\n"
    "  tag FILE        print or write the ID3v1 tag of a file\n"
    "  info FILE...    print what the player shows of media files and playlists\n"
    "  init            make the tables of a catalogue on a PostgreSQL server\n"
    "  copy FROM TO    copy every song of one catalogue into another\n"
    "\n"
    "Options:\n"
    "  --catalogue FILE  work on this catalogue file instead of the program folder's\n"
    "  --catalogue CONNECTION\n"
    "                    work on a catalogue on a PostgreSQL server, named by a\n"
    "                    connection text: postgresql://host/database, or libpq\n"
    "                    words such as \"service=music\" (passwords come from\n"
    "                    ~/.pgpass, the service file or PGPASSWORD)\n"
    "  --help            show this help (after a command: that command's help)\n"
    "  --version         show the version\n"
    "\n"
    "Exit codes: 0 success, 1 nothing found or nothing done, 2 bad usage,\n"
    "3 a file or the catalogue could not be read or written, 4 (locate) a disk\n"
    "is not mounted.\n";

} // namespace

bool isCommand(const QStringList& arguments) {
    if (arguments.size() < 2)
        return false;
    const QString first = arguments.at(1);
    if (kVerbs.contains(first) || first == QLatin1String("-h"))
        return true;
    // A long option, or a bare word that names no file or folder, is a mistyped
    // command: it gets the usage message instead of windows that would ignore
    // it (or, without a display, a start that cannot succeed). Single-dash
    // options stay with the window toolkit.
    if (first.startsWith(QLatin1String("--")))
        return true;
    const bool bareWord = !first.contains(QLatin1Char('/')) && !first.contains(QLatin1Char('.'));
    return bareWord && !first.isEmpty() && !QFileInfo::exists(first);
}

QString verbOf(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--catalogue"))
            ++i;
        else
            return arguments[i];
    }
    return {};
}

std::span<const Command> coreCommands() {
    static const Command commands[] = {
        {"scan", runScan}, {"search", runSearch}, {"locate", runLocate}, {"tag", runTag},
        {"info", runInfo}, {"init", runInit},     {"copy", runCopy},
    };
    return commands;
}

int run(const QStringList& arguments, std::span<const Command> commands) {
    CliContext context;
    QStringList rest = arguments.mid(1);
    // --catalogue may stand before or after the command.
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] != QLatin1String("--catalogue"))
            continue;
        if (i + 1 >= rest.size())
            return context.fail(kUsage, QStringLiteral("--catalogue needs a file name or a connection text"));
        context.catalogue = CatalogueDb::isServerLocation(rest[i + 1])
                                ? rest[i + 1].trimmed()
                                : QFileInfo(rest[i + 1]).absoluteFilePath();
        rest.remove(i, 2);
        --i;
    }

    if (rest.isEmpty() || rest.first() == QLatin1String("--help") || rest.first() == QLatin1String("-h")) {
        std::fputs(kUsageText, rest.isEmpty() ? stderr : stdout);
        return rest.isEmpty() ? kUsage : kSuccess;
    }
    if (rest.first() == QLatin1String("--version")) {
        std::printf("cantabox %s\n", ProgramVersion::kText);
        return kSuccess;
    }
    const QString verb = rest.takeFirst();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return verb == QLatin1String(c.verb); });
    if (command == commands.end())
        return context.fail(kUsage, QStringLiteral("unknown command '%1' (try cantabox --help)").arg(verb));

    Services services;
    installCoreServices(services);
    services.dialogs = std::make_unique<ConsoleDialogs>();
    ScopedServices guard(&services);
    AppPaths::resolve();
    AppPaths::seedProgramFolder();
    if (context.catalogue.isEmpty())
        context.catalogue = CatalogueDb::catalogueLocation();
    return command->run(rest, context);
}

namespace {

void onlyCritical(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "cantabox: %s\n", message.toLocal8Bit().constData());
}

} // namespace

void keepOnlyCriticalMessages() {
    qInstallMessageHandler(onlyCritical);
}

} // namespace CommandLine

int CliContext::fail(int code, const QString& message) const {
    std::fprintf(stderr, "cantabox: %s\n", message.toLocal8Bit().constData());
    return code;
}

void CliContext::out(QByteArrayView bytes) const {
    std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

bool CliContext::errIsTerminal() const {
    return isatty(STDERR_FILENO) == 1;
}

void CliContext::progress(const QString& line) const {
    if (!errIsTerminal())
        return;
    std::fprintf(stderr, "\r\033[K%s", line.toLocal8Bit().constData());
    std::fflush(stderr);
}
