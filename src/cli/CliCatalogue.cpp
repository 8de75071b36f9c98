// cantabox init and cantabox copy: making a server catalogue's tables and
// moving every row from one catalogue to another.
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/CatalogueTransfer.h"
#include "catalogue/core/EngineError.h"
#include "cli/CliCommands.h"
#include "cli/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <memory>

using namespace CommandLine;

namespace {

const char* const kInitHelp = "Usage: cantabox init [--catalogue FILE|CONNECTION]\n"
                              "\n"
                              "Makes the catalogue's tables: on a PostgreSQL server named by a connection\n"
                              "text (postgresql://host/database, or libpq words such as service=music),\n"
                              "the table MP3 with its key, the disk table and the trigram index; a file\n"
                              "catalogue is made from the empty template. A catalogue that has its tables\n"
                              "is left as it is (exit 1).\n";

const char* const kCopyHelp = "Usage: cantabox copy [--add | --replace] FROM TO\n"
                              "\n"
                              "Copies every song and disk record of catalogue FROM into catalogue TO, in\n"
                              "one transaction: all of it or nothing. Each is a catalogue file or a\n"
                              "PostgreSQL connection text. A missing file TO is made from the template, a\n"
                              "server without the tables gets them. TO must hold no song, unless\n"
                              "  --add       adds the copied songs to those of TO\n"
                              "  --replace   replaces the songs and disk records of TO\n";

/// A location as typed: a connection text as it stands, a file made absolute.
QString locationOf(const QString& typed) {
    return CatalogueDb::isServerLocation(typed) ? typed : QFileInfo(typed).absoluteFilePath();
}

/// Opens a catalogue that may be written, making it when it is not there yet.
std::unique_ptr<CatalogueDb> openForWriting(const QString& location, const QString& purpose) {
    if (!CatalogueDb::isServerLocation(location) && !QFileInfo::exists(location)) {
        QString reason;
        if (!CatalogueDb::createFromTemplate(location, &reason))
            throw EngineError(QStringLiteral("the catalogue could not be made from %1: %2")
                                  .arg(CatalogueDb::templateFile(), reason));
    }
    auto db = std::make_unique<CatalogueDb>(purpose, location);
    CatalogueTransfer::ensureCatalogue(db->database());
    return db;
}

} // namespace

int runInit(const QStringList& arguments, const CliContext& context) {
    if (arguments.contains(QStringLiteral("--help"))) {
        context.out(kInitHelp);
        return kSuccess;
    }
    if (!arguments.isEmpty())
        return context.fail(
            kUsage, QStringLiteral("init takes no argument '%1' (the catalogue is given by --catalogue)")
                        .arg(arguments.first()));
    try {
        if (!CatalogueDb::isServerLocation(context.catalogue)) {
            if (QFileInfo::exists(context.catalogue))
                return context.fail(
                    kNothing, QStringLiteral("%1: the catalogue is there already").arg(context.catalogue));
            openForWriting(context.catalogue, QStringLiteral("cli-init"));
        } else {
            CatalogueDb db(QStringLiteral("cli-init"), context.catalogue);
            if (!CatalogueTransfer::ensureCatalogue(db.database()))
                return context.fail(
                    kNothing,
                    QStringLiteral("%1: the catalogue has its tables already").arg(context.catalogue));
        }
    } catch (const EngineError& error) {
        return context.fail(kFileError, QStringLiteral("%1: %2").arg(context.catalogue, error.description()));
    }
    context.out(QStringLiteral("catalogue made: %1\n").arg(context.catalogue).toUtf8());
    return kSuccess;
}

int runCopy(const QStringList& arguments, const CliContext& context) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption add(QStringLiteral("add"));
    const QCommandLineOption replace(QStringLiteral("replace"));
    parser.addOptions({help, add, replace});
    if (!parser.parse(QStringList{QStringLiteral("copy")} + arguments))
        return context.fail(kUsage, parser.errorText() + QStringLiteral(" (try cantabox copy --help)"));
    if (parser.isSet(help)) {
        context.out(kCopyHelp);
        return kSuccess;
    }
    const QStringList places = parser.positionalArguments();
    if (places.size() != 2)
        return context.fail(kUsage, QStringLiteral("copy needs FROM and TO (try cantabox copy --help)"));
    if (parser.isSet(add) && parser.isSet(replace))
        return context.fail(kUsage, QStringLiteral("--add and --replace exclude each other"));
    const QString from = locationOf(places[0]);
    const QString to = locationOf(places[1]);
    if (from == to)
        return context.fail(kUsage, QStringLiteral("FROM and TO name the same catalogue"));
    if (!CatalogueDb::isServerLocation(from) && !QFileInfo::exists(from))
        return context.fail(kFileError, QStringLiteral("%1: there is no such catalogue").arg(from));

    const CatalogueTransfer::Mode mode = parser.isSet(replace) ? CatalogueTransfer::Mode::Replace
                                         : parser.isSet(add)   ? CatalogueTransfer::Mode::Add
                                                               : CatalogueTransfer::Mode::IntoEmpty;
    QString failing = from;
    try {
        CatalogueDb source(QStringLiteral("cli-copy-from"), from);
        if (!CatalogueEngine::of(source.database()).hasTable(source.database(), QStringLiteral("MP3")))
            return context.fail(kFileError, QStringLiteral("%1: the catalogue has no table MP3").arg(from));
        failing = to;
        const std::unique_ptr<CatalogueDb> target = openForWriting(to, QStringLiteral("cli-copy-to"));
        const qint64 copied = CatalogueTransfer::copyRows(
            source.database(), target->database(), mode, [&](qint64 done, qint64 total) {
                context.progress(QStringLiteral("copying: %1 of %2 songs").arg(done).arg(total));
            });
        context.progress(QString());
        context.out(QStringLiteral("%1 songs copied to %2\n").arg(copied).arg(to).toUtf8());
        return kSuccess;
    } catch (const EngineError& error) {
        context.progress(QString());
        if (error.description().contains(QStringLiteral("already holds")))
            return context.fail(
                kUsage, QStringLiteral("%1: %2 Use --add or --replace.").arg(to, error.description()));
        return context.fail(kFileError, QStringLiteral("%1: %2").arg(failing, error.description()));
    }
}
