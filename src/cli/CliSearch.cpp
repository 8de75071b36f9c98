#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/RowCursor.h"
#include "catalogue/core/SearchQuery.h"
#include "cli/CliCommands.h"
#include "cli/CliCriteria.h"
#include "cli/CliSearchIndex.h"
#include "cli/CommandLine.h"
#include "cli/RowFormat.h"

#include <QCommandLineParser>
#include <QFileInfo>

using namespace CommandLine;

std::optional<int> missingCatalogue(const CliContext& context) {
    if (CatalogueDb::isServerLocation(context.catalogue)) {
        try {
            CatalogueDb db(QStringLiteral("cli-check"), context.catalogue);
            if (CatalogueEngine::of(db.database()).hasTable(db.database(), QStringLiteral("MP3")))
                return std::nullopt;
        } catch (const EngineError& error) {
            return context.fail(kFileError,
                                QStringLiteral("%1: %2").arg(context.catalogue, error.description()));
        }
        return context.fail(kNothing, QStringLiteral("%1: the catalogue on the server has no tables yet "
                                                     "(cantabox init makes them)")
                                          .arg(context.catalogue));
    }
    if (QFileInfo::exists(context.catalogue))
        return std::nullopt;
    return context.fail(
        kNothing,
        QStringLiteral("%1: there is no catalogue yet (cantabox scan makes one)").arg(context.catalogue));
}

namespace {

const char* const kSearchHelp =
    "Usage: cantabox search [--artist T] [--song T] [--album T] [--year T]\n"
    "                       [--comment T] [--disk T] [--path T] [--or]\n"
    "                       [--type EXT] [--format tsv|csv|json]\n"
    "\n"
    "Prints the catalogue rows whose columns contain the texts given (letter case\n"
    "does not matter; % stands for any run of characters, _ for one). By default\n"
    "every criterion given must match (one not given matches any value, a blank\n"
    "one and none); with --or a\n"
    "row is found when any given text matches. Only files of the type (default\n"
    "MP3) are found. The format is tsv (default), csv or json. In tsv a tab,\n"
    "carriage return, line feed or backslash inside a value is written as \\t,\n"
    "\\r, \\n or \\\\, so every row is one line; csv quotes such values, json\n"
    "keeps them as they are.\n";

} // namespace

int runSearch(const QStringList& arguments, const CliContext& context) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringLiteral("help"));
    const CliCriteria criteriaOptions;
    const QCommandLineOption format(QStringLiteral("format"), {}, QStringLiteral("F"), QStringLiteral("tsv"));
    parser.addOptions({help, format});
    criteriaOptions.addTo(parser);
    if (!parser.parse(QStringList{QStringLiteral("search")} + arguments))
        return context.fail(kUsage, parser.errorText() + QStringLiteral(" (try cantabox search --help)"));
    if (parser.isSet(help)) {
        context.out(kSearchHelp);
        return kSuccess;
    }
    if (!parser.positionalArguments().isEmpty())
        return context.fail(kUsage,
                            QStringLiteral("search takes no argument '%1' (try cantabox search --help)")
                                .arg(parser.positionalArguments().first()));
    const std::optional<RowFormat::Kind> kind = RowFormat::parse(parser.value(format));
    if (!kind)
        return context.fail(
            kUsage, QStringLiteral("unknown format '%1' (tsv, csv or json)").arg(parser.value(format)));

    const SearchCriteria criteria = criteriaOptions.criteria(parser);

    if (const std::optional<int> missing = missingCatalogue(context))
        return *missing;
    try {
        CatalogueDb db(QStringLiteral("cli-search"), context.catalogue);
        const std::unique_ptr<SearchIndex> index = commandSearchIndex(db.database(), context);
        const CatalogueQuery query = buildSearchQuery(criteria, db.database(), index.get());
        // Each row goes out as it is read: the output of a search of any size
        // needs no more memory than one row.
        RowCursor rows(db.database(), query);
        RowFormat::Writer writer(*kind, query.columns, [&](QByteArrayView piece) { context.out(piece); });
        std::vector<std::optional<QByteArrayView>> values(size_t(rows.columnCount()));
        while (rows.next()) {
            for (int c = 0; c < rows.columnCount(); ++c)
                values[size_t(c)] = rows.value(c);
            writer.addRow(values);
        }
        writer.finish();
        return writer.rowCount() == 0 ? kNothing : kSuccess;
    } catch (const EngineError& error) {
        return context.fail(kFileError, QStringLiteral("%1: %2").arg(context.catalogue, error.description()));
    }
}
