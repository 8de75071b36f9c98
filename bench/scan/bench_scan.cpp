// Scan and insert throughput of Cantabox against minimal references, in one
// run on the same machine:
//  - a scan of a generated tree of 20,000 files (12,000 .mp3: half with an
//    ID3v1 tag, half with only an ID3v2.3 tag of a few text frames and a
//    30 KB picture on one in ten; 2,000 FLAC and 2,000 Ogg Vorbis files with
//    Vorbis comments; 4,000 pictures): the ID3v1-only scan against a C walk
//    that reads the same 256 tail bytes; the scan with modern tags against a
//    plain TagLib FileRef(file, false) loop over the same music files and
//    against the ID3v1-only scan of the same files;
//  - an insert of 100,000 rows against a raw SQLite loop in one transaction.
// Each is measured warm (the tree is walked once before timing), best of a
// few runs, and printed with its ratio.

#include "MediaFixtures.h"
#include "platform/AppPaths.h"
#include "platform/RunValues.h"
#include "platform/Services.h"
#include "platform/gui/WindowRegistry.h"
#include "reference_walk.h"
#include "scan/ScanWindows.h"
#include "scan/core/AddFileRow.h"
#include "scan/core/FileTypes.h"
#include "scan/core/FilesSearch.h"
#include "scan/core/InsertRows.h"
#include "scan/core/ScanResultModel.h"
#include "scan/frmResult.h"
#include "scan/frmSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <fileref.h>
#include <functional>
#include <tag.h>

namespace {

constexpr int kFolders = 200;
constexpr int kFilesPerFolder = 100; // 60 .mp3, 40 others
constexpr int kRows = 100000;
constexpr int kRuns = 3;

class SilentDialogs : public Dialogs {
public:
    Answer message(const QString&, const QString&, Icon, Buttons) override { return Answer::Ok; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<FileChoice> openFile(const FileRequest&) override { return {}; }
    std::optional<FileChoice> saveFile(const FileRequest&) override { return {}; }
    std::optional<QString> browseFolder(const QString&, const QString&) override { return {}; }
    void beep() override {}
};

class NoProgress : public InsertProgress {
public:
    void setRedraw(bool) override {}
    void rowInserted(int, std::span<const QString>) override {}
    void finished(const QString&) override {}
};

class CountingWalk : public FolderWalkListener {
public:
    CountingWalk(QString type, TagReading tags) : m_type(std::move(type)), m_tags(tags) {}
    bool enterFolder(const QString&) override { return true; }
    void skipped(const QString&, SkipReason) override {}
    bool fileFound(const QString& path) override {
        if (AddFileRow(path, QStringLiteral("MUSIC"), m_type, m_tags))
            ++rows;
        return true;
    }
    long rows = 0;

private:
    QString m_type;
    TagReading m_tags;
};

QByteArray tagRecord(int n) {
    QByteArray record("TAG");
    record += QByteArray("Title ").append(QByteArray::number(n)).leftJustified(30, '\0');
    record += QByteArray("Artist").leftJustified(30, '\0');
    record += QByteArray("Album").leftJustified(30, '\0');
    record += "1999";
    record += QByteArray(30, '\0');
    record += char(17);
    return record;
}

namespace mf = mediafixtures;

/// Files of folder f: 60 .mp3 (even: ID3v1, odd: ID3v2.3 only), 10 .flac,
/// 10 .ogg, 20 .jpg.
void makeTree(const QString& root) {
    const QByteArray audio(2048, char(0x80));
    const QByteArray mpeg = mf::skeleton(mf::Kind::Mpeg);
    const QByteArray flac = mf::skeleton(mf::Kind::Flac);
    const QByteArray ogg = mf::skeleton(mf::Kind::OggVorbis);
    for (int f = 0; f < kFolders; ++f) {
        const QString folder = QStringLiteral("%1/Artist %2/Album %3").arg(root).arg(f / 10).arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const char* ext = i < 60 ? "mp3" : i < 70 ? "flac" : i < 80 ? "ogg" : "jpg";
            const QString path =
                QStringLiteral("%1/Artist %2 - Song_%3.%4").arg(folder).arg(f).arg(i).arg(ext);
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            const mf::Tags tags{.title = QStringLiteral("Title %1").arg(i),
                                .artist = QStringLiteral("Artist %1").arg(f),
                                .album = QStringLiteral("Album %1").arg(f),
                                .comment = QStringLiteral("Ripped in 2004"),
                                .genre = QStringLiteral("Rock"),
                                .year = 1990 + f % 30,
                                .track = i % 20 + 1,
                                .pictureBytes = i % 20 == 1 ? 30 * 1024 : 0};
            if (i < 60 && i % 2 == 0) {
                file.write(audio);
                file.write(tagRecord(i));
            } else if (i < 60) {
                file.write(mpeg);
                file.close();
                mf::writeTags(path, mf::Kind::Mpeg, tags, mf::Id3v2, 3);
            } else if (i < 80) {
                file.write(i < 70 ? flac : ogg);
                file.close();
                mf::writeTags(path, i < 70 ? mf::Kind::Flac : mf::Kind::OggVorbis, tags);
            } else {
                file.write(audio);
            }
        }
    }
}

/// Every music file of the tree, for the TagLib loop.
QStringList musicFiles(const QString& root) {
    struct Collect : FolderWalkListener {
        QStringList files;
        bool enterFolder(const QString&) override { return true; }
        void skipped(const QString&, SkipReason) override {}
        bool fileFound(const QString& path) override {
            if (FileTypes::extensionMatches(path, FileTypes::kAllMusic))
                files.append(path);
            return true;
        }
    } collect;
    QString folder = root;
    FilesSearch(folder, QStringLiteral("*.*"), collect);
    return collect.files;
}

double bestMs(const std::function<void()>& run) {
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void report(const char* what, double oursMs, double referenceMs, double units, const char* unit) {
    std::printf("%-34s %9.1f ms  %10.0f %s/s\n", what, oursMs, units / (oursMs / 1000.0), unit);
    std::printf("%-34s %9.1f ms  %10.0f %s/s\n", "  reference (plain C)", referenceMs,
                units / (referenceMs / 1000.0), unit);
    std::printf("%-34s %9.2f (reference time / ours; 1.0 = as fast)\n\n", "  ratio", referenceMs / oursMs);
}

void benchScan(const QString& root) {
    const QByteArray rootBytes = QFile::encodeName(root);
    long cFiles = reference_walk(rootBytes.constData()); // warm the cache
    const double cMs = bestMs([&] { cFiles = reference_walk(rootBytes.constData()); });

    CountingWalk walk(QStringLiteral("MP3"), TagReading::Id3v1Only);
    const double coreMs = bestMs([&] {
        walk.rows = 0;
        QString folder = root;
        FilesSearch(folder, QStringLiteral("*.MP3"), walk);
    });
    std::printf("tree: %d files, %ld .mp3 read by the C walk, %ld rows derived\n\n",
                kFolders * kFilesPerFolder, cFiles, walk.rows);
    report("scan MP3, ID3v1 only (core)", coreMs, cMs, kFolders * kFilesPerFolder, "files");

    // Every music file, with modern tags, against TagLib's own way and
    // against the ID3v1-only scan of the same files.
    const QStringList music = musicFiles(root);
    long tagLibTitles = 0;
    const double tagLibMs = bestMs([&] {
        tagLibTitles = 0;
        for (const QString& path : music) {
            const TagLib::FileRef file(QFile::encodeName(path).constData(), false);
            if (!file.isNull() && file.tag() && !file.tag()->title().isEmpty())
                ++tagLibTitles;
        }
    });
    CountingWalk modern(FileTypes::kAllMusic, TagReading::Modern);
    const double modernMs = bestMs([&] {
        modern.rows = 0;
        QString folder = root;
        FilesSearch(folder, QStringLiteral("*.*"), modern);
    });
    CountingWalk oldOnly(FileTypes::kAllMusic, TagReading::Id3v1Only);
    const double oldOnlyMs = bestMs([&] {
        oldOnly.rows = 0;
        QString folder = root;
        FilesSearch(folder, QStringLiteral("*.*"), oldOnly);
    });
    CountingWalk modernMp3(QStringLiteral("MP3"), TagReading::Modern);
    const double modernMp3Ms = bestMs([&] {
        modernMp3.rows = 0;
        QString folder = root;
        FilesSearch(folder, QStringLiteral("*.MP3"), modernMp3);
    });
    std::printf("%-34s %9.1f ms\n", "scan MP3, modern tags (core)", modernMp3Ms);
    std::printf("%-34s %9.2f (modern / ID3v1-only time of the MP3 scan)\n\n", "  ratio",
                modernMp3Ms / coreMs);

    std::printf("all music: %lld files, %ld titles read by TagLib, %ld rows derived\n\n",
                static_cast<long long>(music.size()), tagLibTitles, modern.rows);
    std::printf("%-34s %9.1f ms\n", "scan all music, modern tags (core)", modernMs);
    std::printf("%-34s %9.1f ms\n", "  TagLib FileRef(file, false) loop", tagLibMs);
    std::printf("%-34s %9.2f (TagLib time / ours; at least 1.0 wanted)\n", "  ratio", tagLibMs / modernMs);
    std::printf("%-34s %9.1f ms\n", "  same scan, ID3v1 only (core)", oldOnlyMs);
    std::printf("%-34s %9.2f (modern / ID3v1-only time; at most 1.5 wanted)\n\n", "  ratio",
                modernMs / oldOnlyMs);

    // The whole scan as the user runs it: the result window offscreen,
    // rows into the grid model, the file list, events served per folder.
    runValues().InitDrive = root + QStringLiteral("/*.MP3");
    auto* search = static_cast<frmSearch*>(windows().window(QStringLiteral("frmSearch")));
    search->Dir1_Change();
    search->txtSearchString->setText(root + QStringLiteral("/*.MP3"));
    search->ChkSub->setChecked(true);
    int rows = 0;
    const double windowMs = bestMs([&] {
        auto* result = windows().window<frmResult>();
        result->Form_Load();
        rows = result->grid()->rowCount();
        result->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    std::printf("result window: %d rows\n", rows);
    report("scan, result window (offscreen)", windowMs, cMs, kFolders * kFilesPerFolder, "files");
    search->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void freshCatalogue() {
    const QString target = AppPaths::file(QStringLiteral("Cantabox.mdb"));
    QFile::remove(target);
    QFile::copy(QStringLiteral(CANTABOX_BUILT_PROGRAM_DIR "/Cantabox.dat"), target);
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

void benchInsert() {
    QList<ScanRow> rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r)
        rows.append({QStringLiteral("MUSIC"),
                     QStringLiteral("/media/cd/Folder %1/Song %2.mp3").arg(r / 100).arg(r),
                     QStringLiteral("Artist"), QStringLiteral("Song title"), QStringLiteral("Album"),
                     QStringLiteral("1999"), QString()});

    const QByteArray database = QFile::encodeName(AppPaths::file(QStringLiteral("Cantabox.mdb")));
    const double cMs = bestMs([&] {
        freshCatalogue();
        reference_insert(database.constData(), kRows);
    });
    NoProgress none;
    const double coreMs = bestMs([&] {
        freshCatalogue();
        InsertRows(rows, none);
    });
    report("insert 100,000 rows (core)", coreMs, cMs, kRows, "rows");

    const double windowMs = bestMs([&] {
        freshCatalogue();
        auto* result = windows().window<frmResult>();
        result->grid()->appendRows(rows);
        result->show();
        result->cmdUpdate_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    report("insert 100,000 rows (result window)", windowMs, cMs, kRows, "rows");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("CANTABOX_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    AppPaths::resolve();
    Services services;
    installCoreServices(services);
    services.dialogs = std::make_unique<SilentDialogs>();
    const ScopedServices installed(&services);
    registerScanWindows(windows());

    const QString root = home.path() + QStringLiteral("/tree");
    makeTree(root);
    benchScan(root);
    benchInsert();
    return 0;
}
