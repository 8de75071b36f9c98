#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/reports/ReportRender.h"
#include "cli/CliCommands.h"
#include "cli/CommandLine.h"

#include <QCommandLineParser>

using namespace CommandLine;

namespace {

const char* const kReportHelp = "Usage: cantabox report listing|full|artists --pdf FILE\n"
                                "\n"
                                "Writes a report of the catalogue into a PDF file: listing (every song with\n"
                                "its disk and path), full (one block per song, with album and year) or\n"
                                "artists (artists and song titles, ordered by artist).\n";

std::optional<ReportKind> kindOf(const QString& name) {
    if (name == QLatin1String("listing"))
        return ReportKind::Listing;
    if (name == QLatin1String("full"))
        return ReportKind::FullListe;
    if (name == QLatin1String("artists"))
        return ReportKind::ArtistSong;
    return std::nullopt;
}

} // namespace

int runReport(const QStringList& arguments, const CliContext& context) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), {}, QStringLiteral("FILE"));
    parser.addOptions({help, pdf});
    if (!parser.parse(QStringList{QStringLiteral("report")} + arguments))
        return context.fail(kUsage, parser.errorText() + QStringLiteral(" (try cantabox report --help)"));
    if (parser.isSet(help)) {
        context.out(kReportHelp);
        return kSuccess;
    }
    if (parser.positionalArguments().size() != 1)
        return context.fail(
            kUsage,
            QStringLiteral("report needs one of listing, full or artists (try cantabox report --help)"));
    const std::optional<ReportKind> kind = kindOf(parser.positionalArguments().first());
    if (!kind)
        return context.fail(kUsage, QStringLiteral("unknown report '%1' (listing, full or artists)")
                                        .arg(parser.positionalArguments().first()));
    if (!parser.isSet(pdf) || parser.value(pdf).isEmpty())
        return context.fail(kUsage, QStringLiteral("report needs --pdf FILE"));

    if (const std::optional<int> missing = missingCatalogue(context))
        return *missing;
    try {
        CatalogueDb db(QStringLiteral("cli-report"), context.catalogue);
        // The pages are drawn as the rows are read. A catalogue that cannot be
        // read is named in the message (the engine's error comes as an
        // exception), like every other unreadable file; a PDF that cannot be
        // written names itself already.
        QString error;
        if (!writeCatalogueReportPdf(*kind, db.database(), parser.value(pdf), &error))
            return context.fail(kFileError, error);
        return kSuccess;
    } catch (const EngineError& error) {
        return context.fail(kFileError, QStringLiteral("%1: %2").arg(context.catalogue, error.description()));
    }
}
