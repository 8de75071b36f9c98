#include "../catalogue/core/CatalogueFixture.h"
#include "TestHome.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

constexpr int kRows = 200000;
/// Far below the 28 MB that the rows' texts alone take, and a few times what
/// a search that streams its rows needs.
constexpr rlim_t kDataLimit = 16 * 1024 * 1024;

struct LimitedRun {
    int exitCode = -1;
    QByteArray err;
};

/// Runs the program with its data (heap) limited, its output into a file.
LimitedRun runLimited(const QStringList& arguments, rlim_t limit, const QString& output) {
    QProcess process;
    process.setStandardOutputFile(output);
    process.setChildProcessModifier([limit] {
        const rlimit data{limit, limit};
        setrlimit(RLIMIT_DATA, &data);
    });
    process.start(QStringLiteral(CANTABOX_EXECUTABLE), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError()};
}

/// The number of lines of a file and its last line, read in large pieces.
std::pair<qint64, QByteArray> linesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    qint64 lines = 0;
    QByteArray piece;
    while (!file.atEnd()) {
        piece = file.read(1 << 20);
        lines += piece.count('\n');
    }
    const qsizetype start = piece.lastIndexOf('\n', piece.size() - 2) + 1;
    return {lines, piece.mid(start)};
}

} // namespace

TEST(StreamingTest, ASearchOfEveryRowRunsInMemoryFarBelowWhatTheRowsTake) {
    TestHome home;
    home.makeCatalogue();
    const QString catalogue = home.file("Cantabox.mdb");
    execute(catalogue,
            {QStringLiteral(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                 "INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment) "
                 "SELECT 'DISK ' || (i / 5000), '/media/disk/Folder ' || (i / 100) || '/Artist ' || "
                 "(i % 977) || ' - Song number ' || i || '.mp3', 'Artist ' || (i % 977), 'Song number ' "
                 "|| i || '.mp3', 'Album ' || (i % 313), '' || (1960 + i % 60), 'Comment text for "
                 "the row ' || i FROM n")
                 .arg(kRows)});
    const QString output = home.file("rows.out");

    const LimitedRun tsv = runLimited({"--catalogue", catalogue, "search"}, kDataLimit, output);
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err.toStdString();
    const auto [lines, last] = linesOf(output);
    EXPECT_EQ(lines, kRows + 1); // and the header
    EXPECT_EQ(last, "Artist 692\t/media/disk/Folder 2000/Artist 692 - Song number 200000.mp3\tSong number "
                    "200000.mp3\tDISK 40\tAlbum 306\t1980\tComment text for the row 200000\n");

    const LimitedRun json =
        runLimited({"--catalogue", catalogue, "search", "--format", "json"}, kDataLimit, output);
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const auto [jsonLines, jsonLast] = linesOf(output);
    EXPECT_EQ(jsonLines, qint64(kRows) * 9 + 2);
    EXPECT_EQ(jsonLast, "]\n");

    // The limit is in force: far less memory is not enough to start at all.
    EXPECT_NE(runLimited({"--catalogue", catalogue, "search"}, 256 * 1024, output).exitCode, 0);
}
