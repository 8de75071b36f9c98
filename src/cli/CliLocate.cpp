#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/DiskTable.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/RowCursor.h"
#include "catalogue/core/SearchQuery.h"
#include "catalogue/core/SongLocation.h"
#include "cli/CliCommands.h"
#include "cli/CliCriteria.h"
#include "cli/CliSearchIndex.h"
#include "cli/CommandLine.h"
#include "cli/RowFormat.h"
#include "platform/Services.h"

#include <QCommandLineParser>
#include <QHash>

using namespace CommandLine;

namespace {

const char* const kLocateHelp =
    "Usage: cantabox locate [--artist T] [--song T] [--album T] [--year T]\n"
    "                       [--comment T] [--disk T] [--path T] [--or]\n"
    "                       [--type EXT]\n"
    "\n"
    "Finds the catalogue rows that search would print and tells, for each, where\n"
    "its file is now: one tab-separated line of the disk name, \"mounted\" or\n"
    "\"absent\", and the path (under the disk's current mount point; as\n"
    "catalogued when the disk is absent). A disk is recognised by the file-system\n"
    "UUID recorded when it was scanned, else by its label.\n"
    "\n"
    "Exit codes: 0 every match is on a mounted disk, 1 nothing matches, 4 some\n"
    "matching disk is absent; 2 and 3 as for every command.\n";

QString textOf(const std::optional<QByteArrayView>& value) {
    return value ? QString::fromUtf8(*value) : QString();
}

} // namespace

int runLocate(const QStringList& arguments, const CliContext& context) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringLiteral("help"));
    const CliCriteria criteriaOptions;
    parser.addOption(help);
    criteriaOptions.addTo(parser);
    if (!parser.parse(QStringList{QStringLiteral("locate")} + arguments))
        return context.fail(kUsage, parser.errorText() + QStringLiteral(" (try cantabox locate --help)"));
    if (parser.isSet(help)) {
        context.out(kLocateHelp);
        return kSuccess;
    }
    if (!parser.positionalArguments().isEmpty())
        return context.fail(kUsage,
                            QStringLiteral("locate takes no argument '%1' (try cantabox locate --help)")
                                .arg(parser.positionalArguments().first()));

    if (const std::optional<int> missing = missingCatalogue(context))
        return *missing;
    try {
        CatalogueDb db(QStringLiteral("cli-locate"), context.catalogue);
        const std::unique_ptr<SearchIndex> index = commandSearchIndex(db.database(), context);
        const CatalogueQuery query =
            buildSearchQuery(criteriaOptions.criteria(parser), db.database(), index.get());
        const int diskColumn = int(query.columns.indexOf(QStringLiteral("fldVolum")));
        const int pathColumn = int(query.columns.indexOf(QStringLiteral("fldPath")));
        const QList<Volume> mounted = services().drives->mounted();
        QHash<QString, QList<DiskRecord>> records;
        qint64 matches = 0;
        bool anyAbsent = false;
        // Each line goes out as its row is read.
        RowCursor rows(db.database(), query);
        while (rows.next()) {
            const QString disk = textOf(rows.value(diskColumn));
            const QString path = textOf(rows.value(pathColumn));
            if (!records.contains(disk))
                records.insert(disk, DiskTable::recordsNamed(db.database(), disk));
            const SongLocation location = locateSong(path, disk, records.value(disk), mounted);
            const bool absent = location.status == SongLocation::Status::Absent;
            anyAbsent = anyAbsent || absent;
            ++matches;
            context.out(RowFormat::tsvLine(
                {disk, absent ? QStringLiteral("absent") : QStringLiteral("mounted"), location.path}));
        }
        if (matches == 0)
            return kNothing;
        return anyAbsent ? kAbsent : kSuccess;
    } catch (const EngineError& error) {
        return context.fail(kFileError, QStringLiteral("%1: %2").arg(context.catalogue, error.description()));
    }
}
