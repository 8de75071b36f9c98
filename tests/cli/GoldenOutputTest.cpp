// What the commands print, compared byte for byte with the files in
// tests/cli/golden: searches in every format, a dry-run scan and the three
// reports (the words of each PDF page with their places). A change that
// alters an output on purpose writes the files anew:
//   CANTABOX_UPDATE_GOLDEN=1 build/tests/cli_tests --gtest_filter='GoldenOutput*'
// and the difference is reviewed with git diff.
#include "../catalogue/core/CatalogueFixture.h"
#include "Id3Fixtures.h"
#include "TestHome.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace fx = id3fixtures;

namespace {

struct Output {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// Runs the program under the C locale, so that dates, paper and messages do
/// not depend on the machine.
Output run(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

Output cantabox(const QStringList& arguments) {
    return run(QStringLiteral(CANTABOX_EXECUTABLE), arguments);
}

bool updating() {
    return qEnvironmentVariableIntValue("CANTABOX_UPDATE_GOLDEN") == 1;
}

void expectGolden(const QString& name, const QByteArray& actual) {
    const QString path = QStringLiteral(CANTABOX_GOLDEN_DIR "/") + name;
    QFile file(path);
    if (updating()) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(actual);
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString() << " is missing";
    const QByteArray expected = file.readAll();
    if (expected == actual)
        return;
    // Name the first line that differs; the whole text is too long to read.
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line])
        ++line;
    ADD_FAILURE() << name.toStdString() << " differs at line " << line + 1
                  << "\n  expected: " << want.value(line).toStdString()
                  << "\n  actual:   " << got.value(line).toStdString();
}

/// Generated rows over three disks and seven artists, then rows whose values
/// test the formats: text to escape or quote, letters beyond ASCII, missing
/// and empty values, another file type.
QList<FixtureRow> fixtureRows() {
    const QStringList artists = {"Queen", "Abba", "Kate Bush", "Sting", "Björk", "Talk Talk", "Yello"};
    QList<FixtureRow> rows;
    for (int i = 0; i < 62; ++i) {
        const QString artist = artists[(i * 5) % artists.size()];
        const QString song = QStringLiteral("Song %1 of %2").arg(i % 9).arg(artist);
        FixtureRow row;
        row.volum = QStringLiteral("CD%1").arg(i % 3 + 1);
        row.path = QStringLiteral("/media/cd/%1/%2 - %3.mp3").arg(artist, artist).arg(i);
        row.artist = artist;
        row.song = song + QStringLiteral(".mp3");
        row.album = i % 11 == 0 ? QVariant() : QVariant(QStringLiteral("Album %1").arg(i % 4));
        row.year = i % 7 == 0 ? QVariant(QString(" ")) : QVariant(QString::number(1970 + i % 30));
        row.comment = i % 5 == 0 ? QStringLiteral("Encoded %1").arg(i) : QStringLiteral(" ");
        rows << row;
    }
    rows << FixtureRow{"MUSIC",         "/media/music/Björk - Jóga.mp3", "Björk", "Jóga", "Homogenic", "1997",
                       "Ísland ♫ — «Ü»"};
    rows << FixtureRow{"MUSIC",       "/media/music/tabs.mp3", "Tab\there",
                       "Line\nbreak", "Carriage\rreturn",      "19\\97",
                       "back\\slash"};
    rows << FixtureRow{"MUSIC", "/media/music/quotes.mp3",          "Say \"hi\", all", "Comma, song", "",
                       " ",     QString("emoji 🎵 control \x01 end")};
    rows << FixtureRow{"MUSIC", "/media/music/nulls.mp3", "Nobody", "Nothing", {}, {}, {}};
    rows << FixtureRow{"MUSIC",
                       "/media/music/controls.mp3",
                       QString::fromUtf16(u"\uFEFFmark first"),
                       QString("del\x7f bell\x07 bs\x08 ff\x0c us\x1f"),
                       QString::fromUtf16(u"nonchar \uFFFE\uFFFF sep \u2028 end"),
                       "",
                       " "};
    rows << FixtureRow{"MUSIC",
                       "/media/music/Guns N' Roses - Patience.mp3",
                       "Guns N' Roses",
                       "Patience",
                       "G N' R Lies",
                       "1988",
                       "<b>&amp;</b> /slash/"};
    rows << FixtureRow{"TAPES", "/media/tapes/Wave Song.WAV", "Wave", "Song.WAV", "Tapes", "1985", " "};
    rows << FixtureRow{"CD1",  "/media/cd/Queen/Queen - 3.mp3",    "Queen", "Song 3 of Queen.mp3", "Album 3",
                       "1973", "same disk and path as another row"};
    return rows;
}

class GoldenOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        home.makeCatalogue();
        catalogue = home.file("Cantabox.mdb");
        insertRows(catalogue, fixtureRows());
        // Text that is not valid UTF-8, empty texts and a NUL inside one, as a catalogue
        // written by another program may hold.
        execute(catalogue,
                {"INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment) "
                 "VALUES ('MUSIC', '/media/music/latin1.mp3', CAST(X'4361666520E9' AS TEXT), "
                 "CAST(X'C3A9C328' AS TEXT), CAST(X'EFBBBF426F6D' AS TEXT), '2001', "
                 "CAST(X'EDA080F4908080C0AF' AS TEXT))",
                 "INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment) "
                 "VALUES ('MUSIC', '/media/music/empty.mp3', '', CAST(X'EFBBBF' AS TEXT), "
                 "CAST(X'EFBBBFEFBBBF41' AS TEXT), 2002, 'tail'||char(0)||'nul')"});
    }

    TestHome home;
    QString catalogue;
};

TEST_F(GoldenOutputTest, SearchInEveryFormat) {
    struct Case {
        const char* golden;
        QStringList arguments;
        int exitCode;
    };
    const QList<Case> cases = {
        {"search-all.tsv", {"search"}, 0},
        {"search-all.csv", {"search", "--format", "csv"}, 0},
        {"search-all.json", {"search", "--format", "json"}, 0},
        {"search-or.tsv", {"search", "--or", "--artist", "björk", "--comment", "slash"}, 0},
        {"search-or.json", {"search", "--or", "--artist", "BJÖRK", "--song", "comma", "--format", "json"}, 0},
        {"search-and.csv", {"search", "--album", "album", "--year", "19", "--format", "csv"}, 0},
        {"search-wav.tsv", {"search", "--type", "wav"}, 0},
        {"search-none.json", {"search", "--artist", "nobody at all", "--format", "json"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const Output output = cantabox(c.arguments);
        EXPECT_EQ(output.exitCode, c.exitCode) << output.err.toStdString();
        EXPECT_EQ(output.err, "");
        expectGolden(QString::fromLatin1(c.golden), output.out);
    }
}

TEST_F(GoldenOutputTest, DryRunScan) {
    const QString tree = home.path() + "/tree";
    fx::writeTaggedFile(tree, "tagged.mp3",
                        {.title = "Bicycle Race",
                         .artist = "Queen",
                         .album = "Jazz",
                         .year = "1978",
                         .comment = "NUL padded"});
    fx::writeTaggedFile(tree, "Rock/spaced.mp3",
                        {.title = " Leading space", .artist = "Padded", .year = "1980", .padding = ' '});
    fx::writeTaggedFile(tree, "Rock/latin.MP3",
                        {.title = "Caf\xe9", .artist = "Ren\xe9", .album = "\xc0 bient\xf4t", .track = 3});
    fx::writeUntaggedFile(tree, "Queen - Bohemian_Rhapsody.mp3");
    fx::writeUntaggedFile(tree, "Rock/Don't Stop.mp3");
    fx::writeUntaggedFile(tree, "Rock/A-B-C.mp3");
    fx::writeUntaggedFile(tree, "Rock/My_Song.mp3");
    fx::writeUntaggedFile(tree, "Rock/notes.txt");
    fx::writeUntaggedFile(tree, "Rock/song.mp3x");
    fx::writeUntaggedFile(tree, "Rock/Deep/Abba-Waterloo.MP3");
    fx::writeUntaggedFile(tree, "Rock/Deep/.hidden.mp3");
    fx::writeUntaggedFile(tree, "short.mp3", 20);

    const Output output = cantabox({"scan", tree, "--disk", "GOLDEN", "--dry-run"});
    EXPECT_EQ(output.exitCode, 0) << output.err.toStdString();
    EXPECT_EQ(output.err, "");
    // The walk lists folders in the order the file system keeps them, which
    // differs between machines; the rows themselves do not.
    QByteArray text = output.out;
    text.replace(QFile::encodeName(tree), "<tree>");
    QList<QByteArray> lines = text.split('\n');
    EXPECT_TRUE(lines.takeLast().isEmpty());
    std::sort(lines.begin(), lines.end());
    expectGolden("scan-dry-run.tsv", lines.join('\n') + '\n');
}

/// The words of a PDF as pdftotext places them: one line per page line, each
/// run of words with the point at which it starts; today's date as "<date>".
QByteArray pageWords(const QString& pdf, const QString& date) {
    const Output html = run(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
    EXPECT_EQ(html.exitCode, 0) << html.err.toStdString();
    struct Word {
        double left, right;
        QString text;
    };
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    QByteArray dump;
    int page = 0;
    QMap<int, QList<Word>> lines;
    const auto flush = [&] {
        for (auto line = lines.cbegin(); line != lines.cend(); ++line) {
            QList<Word> words = line.value();
            std::sort(words.begin(), words.end(),
                      [](const Word& a, const Word& b) { return a.left < b.left; });
            QStringList runs;
            double runRight = -100;
            for (const Word& word : words) {
                if (word.left - runRight < 3.0)
                    runs.last() += QLatin1Char(' ') + word.text;
                else
                    runs << QString::number(qRound(word.left)) + QLatin1Char(':') + word.text;
                runRight = word.right;
            }
            QString text =
                QString::number(line.key()) + QStringLiteral(" | ") + runs.join(QStringLiteral(" | "));
            text.replace(date, QStringLiteral("<date>"));
            dump += text.toUtf8() + '\n';
        }
        lines.clear();
    };
    for (auto match = tag.globalMatch(QString::fromUtf8(html.out)); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            flush();
            dump += "page " + QByteArray::number(++page) + '\n';
            continue;
        }
        QString text = m.captured(4);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        lines[qRound(m.captured(2).toDouble())].append(
            {m.captured(1).toDouble(), m.captured(3).toDouble(), text});
    }
    flush();
    return dump;
}

TEST_F(GoldenOutputTest, ReportsPageByPage) {
    for (const char* kind : {"listing", "full", "artists"}) {
        SCOPED_TRACE(kind);
        const QString pdf = home.file(QStringLiteral("%1.pdf").arg(kind));
        // The date of "%D" as the report prints it under the C locale.
        const QString date = QLocale::c().toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
        const Output output = cantabox({"report", kind, "--pdf", pdf});
        ASSERT_EQ(output.exitCode, 0) << output.err.toStdString();
        EXPECT_EQ(output.out, "");
        expectGolden(QStringLiteral("report-%1.txt").arg(kind), pageWords(pdf, date));
    }
}

} // namespace
