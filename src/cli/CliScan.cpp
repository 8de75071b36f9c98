#include "catalogue/core/CatalogueDb.h"
#include "cli/CliCommands.h"
#include "cli/CommandLine.h"
#include "cli/RowFormat.h"
#include "platform/Services.h"
#include "scan/core/AddFileRow.h"
#include "scan/core/FileTypes.h"
#include "scan/core/FilesSearch.h"
#include "scan/core/InsertRows.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <signal.h>

using namespace CommandLine;

namespace {

const char* const kScanHelp = "Usage: cantabox scan FOLDER [--type EXT|all] [--tags v1|all] [--no-subdirs]\n"
                              "                            [--disk NAME] [--replace | --add] [--dry-run]\n"
                              "\n"
                              "Catalogues the audio files of type EXT (default MP3; all: every kind of\n"
                              "music the player plays) in FOLDER and its sub-folders: artist, song, album,\n"
                              "year and comment come from each file's ID3v1 tag, else from its ID3v2,\n"
                              "Vorbis, MP4 or other modern tag, else artist and song from the file name.\n"
                              "--tags v1 reads ID3v1 tags only for this scan (--tags all reads both,\n"
                              "whatever the options window says). The disk name is the label of FOLDER's\n"
                              "volume unless --disk gives one. The rows are appended to the catalogue\n"
                              "(made from the empty template when there is none yet) and their count\n"
                              "printed; --dry-run prints the rows instead, tab-separated (disk, path,\n"
                              "artist, song, album, year, comment; a tab, CR, LF or backslash in a value\n"
                              "written as \\t, \\r, \\n or \\\\), and writes nothing.\n"
                              "\n"
                              "The disk itself (its UUID, file-system type, size and mount point) is\n"
                              "recorded beside the rows, so that its songs are found wherever it is\n"
                              "mounted later. When the disk name already has songs in the catalogue,\n"
                              "--replace removes them and adds the new ones (all or nothing), --add keeps\n"
                              "them and appends; without either the scan refuses (exit code 2).\n";

/// The signal that interrupted the scan (SIGINT, SIGTERM), 0 while none has.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void onInterrupt(int signal) {
    g_interrupted = signal;
}

void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

/// For tests that must interrupt the scan at a known point: when
/// CANTABOX_TEST_HOLD names the point ("walk": the second folder entered,
/// "insert": the first row inserted), the scan says so on standard error and
/// waits there for a signal.
void holdAt(const char* point) {
    static const QByteArray wanted = qgetenv("CANTABOX_TEST_HOLD");
    if (wanted != point)
        return;
    sigset_t interrupts, previous;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    sigprocmask(SIG_BLOCK, &interrupts, &previous);
    std::fprintf(stderr, "cantabox: holding at the %s\n", point);
    std::fflush(stderr);
    while (g_interrupted == 0)
        sigsuspend(&previous);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

/// The exit code of a process ended by the signal, as shells report it.
int interruptedExit() {
    return 128 + int(g_interrupted);
}

/// Turns found files into rows and shows the progress on a terminal.
class RowCollector : public FolderWalkListener {
public:
    /// A dry run prints each row as it is found and keeps none.
    RowCollector(const CliContext& context, QString volume, QString ext, TagReading tags, bool dryRun)
        : m_context(context), m_volume(std::move(volume)), m_ext(std::move(ext)), m_tags(tags),
          m_dryRun(dryRun) {
        m_clock.start();
    }

    bool enterFolder(const QString&) override {
        if (++m_folders == 2)
            holdAt("walk");
        return g_interrupted == 0;
    }

    void skipped(const QString& path, SkipReason reason) override { m_skips.add(path, reason); }
    WalkSkips& skips() { return m_skips; }

    bool fileFound(const QString& path) override {
        ++m_found;
        if (std::optional<ScanRow> row = AddFileRow(path, m_volume, m_ext, m_tags)) {
            ++m_rowCount;
            if (m_dryRun)
                print(*row);
            else
                m_rows.append(*row);
        }
        if (m_found % 200 == 0)
            showProgress();
        return g_interrupted == 0;
    }

    /// Writes out the rows printed so far.
    void flushPrinted() {
        m_context.out(QByteArrayView(m_printed.data(), qsizetype(m_printed.size())));
        m_printed.clear();
    }

    void showProgress() const {
        const double seconds = std::max(0.001, m_clock.elapsed() / 1000.0);
        m_context.progress(QStringLiteral("%1 files found, %2 rows, %3 files/s")
                               .arg(m_found)
                               .arg(m_rowCount)
                               .arg(qRound(m_found / seconds)));
    }

    const ScanRowSpool& rows() const { return m_rows; }
    qsizetype rowCount() const { return m_rowCount; }

private:
    const CliContext& m_context;
    QString m_volume;
    QString m_ext;
    void print(const ScanRow& row) {
        RowFormat::appendTsvLine(m_printed, row);
        if (m_printed.size() >= 64 * 1024)
            flushPrinted();
    }

    TagReading m_tags;
    bool m_dryRun;
    ScanRowSpool m_rows;
    qsizetype m_rowCount = 0;
    std::string m_printed;
    WalkSkips m_skips;
    int m_folders = 0;
    int m_found = 0;
    QElapsedTimer m_clock;
};

/// The command line shows no grid: progress only, and only on a terminal.
class QuietInsert : public InsertProgress {
public:
    explicit QuietInsert(const CliContext& context) : m_context(context) {}
    void setRedraw(bool) override {}
    void rowInserted(int row, std::span<const QString>) override {
        if (row == 0)
            holdAt("insert");
        if ((row + 1) % 1000 == 0)
            m_context.progress(QStringLiteral("%1 rows inserted").arg(row + 1));
    }
    void finished(const QString&) override {}
    bool stopRequested() const override { return g_interrupted != 0; }

private:
    const CliContext& m_context;
};

const QString kInterrupted = QStringLiteral("interrupted; nothing of this scan was added to the catalogue");

} // namespace

int runScan(const QStringList& arguments, const CliContext& context) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption type(QStringLiteral("type"), {}, QStringLiteral("EXT"), QStringLiteral("MP3"));
    const QCommandLineOption noSubdirs(QStringLiteral("no-subdirs"));
    const QCommandLineOption disk(QStringLiteral("disk"), {}, QStringLiteral("NAME"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption tagsOption(QStringLiteral("tags"), {}, QStringLiteral("v1|all"));
    const QCommandLineOption replace(QStringLiteral("replace"));
    const QCommandLineOption add(QStringLiteral("add"));
    parser.addOptions({help, type, noSubdirs, disk, dryRun, tagsOption, replace, add});
    if (!parser.parse(QStringList{QStringLiteral("scan")} + arguments))
        return context.fail(kUsage, parser.errorText() + QStringLiteral(" (try cantabox scan --help)"));
    if (parser.isSet(help)) {
        context.out(kScanHelp);
        return kSuccess;
    }
    if (parser.positionalArguments().size() != 1)
        return context.fail(kUsage,
                            QStringLiteral("scan needs exactly one FOLDER (try cantabox scan --help)"));
    // Choosing a type in the scan window always gives the upper-case extension.
    QString ext = parser.value(type).toUpper();
    if (ext.startsWith(QLatin1Char('.'))) // ".mp3" is how many people write a type
        ext.remove(0, 1);
    if (ext.isEmpty() || ext.contains(QLatin1Char('/')) || ext.contains(QLatin1Char('*')))
        return context.fail(kUsage, QStringLiteral("--type needs an extension such as MP3, or all"));
    if (FileTypes::isAllMusic(ext))
        ext = FileTypes::kAllMusic;
    TagReading tags = storedTagReading();
    if (parser.isSet(tagsOption)) {
        const QString choice = parser.value(tagsOption).toLower();
        if (choice != QLatin1String("v1") && choice != QLatin1String("all"))
            return context.fail(kUsage, QStringLiteral("--tags takes v1 or all"));
        tags = choice == QLatin1String("v1") ? TagReading::Id3v1Only : TagReading::Modern;
    }
    if (parser.isSet(replace) && parser.isSet(add))
        return context.fail(kUsage, QStringLiteral("--replace and --add exclude each other"));
    const QFileInfo folderInfo(parser.positionalArguments().first());
    if (!folderInfo.isDir())
        return context.fail(kFileError, QStringLiteral("%1: no such folder").arg(folderInfo.filePath()));
    if (!folderInfo.isReadable())
        return context.fail(kFileError, QStringLiteral("%1: cannot be read").arg(folderInfo.filePath()));
    QString folder = folderInfo.absoluteFilePath();

    // The volume gives the disk name unless one is named, and its identity
    // to the catalogue's disk records; a dry run with a name needs neither.
    const bool wantsVolume = !parser.isSet(disk) || !parser.isSet(dryRun);
    const std::optional<Volume> drive =
        wantsVolume ? services().drives->driveOf(folder) : std::optional<Volume>();
    QString volume;
    if (parser.isSet(disk))
        volume = parser.value(disk);
    else if (drive)
        volume = drive->label;

    catchInterrupts();
    RowCollector collector(context, volume, ext, tags, parser.isSet(dryRun));
    const QString pattern = FileTypes::searchPattern(ext);
    if (parser.isSet(noSubdirs))
        listFolderFiles(
            folder, pattern, [&](const QString& path) { collector.fileFound(path); }, collector.skips());
    else
        FilesSearch(folder, pattern, collector);
    collector.showProgress();
    context.progress(QString());
    if (g_interrupted)
        return context.fail(interruptedExit(), kInterrupted);
    for (const QString& line : collector.skips().lines())
        context.fail(kSuccess, line);

    if (parser.isSet(dryRun)) {
        collector.flushPrinted();
        return collector.rowCount() == 0 ? kNothing : kSuccess;
    }
    const ScanRowSpool& rows = collector.rows();
    if (rows.isEmpty())
        return context.fail(kNothing,
                            QStringLiteral("%1: no %2 files found; nothing was added").arg(folder, ext));

    // A fresh program folder gets its catalogue as the windows' first start
    // makes it; a server catalogue must have its tables (cantabox init).
    if (CatalogueDb::isServerLocation(context.catalogue)) {
        if (const std::optional<int> missing = missingCatalogue(context))
            return *missing;
    } else if (!QFileInfo::exists(context.catalogue)) {
        QString reason;
        if (!CatalogueDb::createFromTemplate(context.catalogue, &reason))
            return context.fail(kFileError, QStringLiteral("%1: the catalogue could not be made from %2: %3")
                                                .arg(context.catalogue, CatalogueDb::templateFile(), reason));
    }
    QuietInsert progress(context);
    QString refusal;
    InsertRequest request{context.catalogue, drive, [&](const QString& name, qint64 songs) {
                              if (parser.isSet(replace))
                                  return RescanChoice::Replace;
                              if (parser.isSet(add))
                                  return RescanChoice::Add;
                              refusal = existingDiskText(name, songs);
                              return RescanChoice::Cancel;
                          }};
    const InsertOutcome outcome = InsertRows(rows, progress, request);
    context.progress(QString());
    if (outcome.result == InsertOutcome::Result::Stopped)
        return context.fail(interruptedExit(), kInterrupted);
    if (outcome.result == InsertOutcome::Result::Cancelled)
        return context.fail(kUsage, refusal + QStringLiteral(" Nothing was added: use --replace or --add."));
    if (outcome.result != InsertOutcome::Result::Inserted)
        return context.fail(kFileError, QStringLiteral("%1: %2 (%3 of %4 rows were added)")
                                            .arg(context.catalogue, outcome.error)
                                            .arg(outcome.stored)
                                            .arg(rows.size()));
    context.out(QStringLiteral("%1 rows added to %2\n").arg(outcome.stored).arg(context.catalogue).toUtf8());
    return kSuccess;
}
