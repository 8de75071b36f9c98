// Entries without an ID3v1 tag take their title from the file's modern tag,
// read as the catalogue reads it.
#include "../PlayerFixture.h"
#include "LameMp3.h"
#include "MediaFixtures.h"

#include <QDir>

namespace mf = mediafixtures;

class TagTitles : public PlayerFixture {
protected:
    // Files in the folder "Music": the tag each carries is in its name.
    void SetUp() override {
        PlayerFixture::SetUp();
        const QString music = home.file(QStringLiteral("Music"));
        QDir().mkpath(music);
        const QStringList id3v2{"-b", "32", "--id3v2-only", "--tt", "Waterloo", "--ta", "Abba"};
        lamemp3::encode(music, QStringLiteral("01 - id3v2.mp3"), id3v2);
        lamemp3::encode(music, QStringLiteral("both.mp3"),
                        {"-b", "32", "--add-id3v2", "--tt", "Old", "--ta", "Tag"});
        lamemp3::encode(music, QStringLiteral("title_only.mp3"),
                        {"-b", "32", "--id3v2-only", "--tt", "Alone"});
        lamemp3::encode(music, QStringLiteral("no_tag.mp3"), {"-b", "32"});
        const QString vorbis = write(QStringLiteral("Music/vorbis.ogg"), mf::skeleton(mf::Kind::OggVorbis));
        mf::Tags tags;
        tags.title = QString::fromUtf8("Jóga");
        tags.artist = QString::fromUtf8("Björk");
        EXPECT_TRUE(mf::writeTags(vorbis, mf::Kind::OggVorbis, tags));
        const QString mp4 = write(QStringLiteral("Music/mp4.m4a"), mf::skeleton(mf::Kind::Mp4));
        tags.title = QStringLiteral("Hounds of Love");
        tags.artist = QStringLiteral("Kate Bush");
        EXPECT_TRUE(mf::writeTags(mp4, mf::Kind::Mp4, tags));
        playerSettings().ValidExt = QStringLiteral("MP3 OGG M4A");
    }
};

TEST_F(TagTitles, AFolderAFileAndAPlaylistShowTheTagTitles) {
    // An ID3v1 tag keeps the file name (its rules hold), as does a file without tags.
    const QStringList expected{"Abba - Waterloo", "both",  "Kate Bush - Hounds of Love",
                               "no tag",          "Alone", QString::fromUtf8("Björk - Jóga")};
    player->playlist().AddName = player->playlist().AddPath = home.file(QStringLiteral("Music"));
    player->PlAddEntry();
    EXPECT_EQ(names(), expected);

    // The title display shows it too.
    player->playback().TNum = 1;
    player->PlayIt();
    EXPECT_EQ(label(2), QStringLiteral("Abba - Waterloo"));
    EXPECT_EQ(player->playback().SongName, QStringLiteral("Abba - Waterloo"));

    player->PlClear();
    player->playlist().AddName = player->playlist().AddPath = home.file(QStringLiteral("Music/vorbis.ogg"));
    player->playlist().AddTitle = QStringLiteral("vorbis");
    player->PlAddEntry();
    const QString list = write(QStringLiteral("Music/list.m3u"),
                               "#EXTINF:1,Kept title\r\nmp4.m4a\r\nmp4.m4a\r\nboth.mp3\r\ngone.mp3\r\n");
    player->PlRead(list);
    EXPECT_EQ(names(), (QStringList{QString::fromUtf8("Björk - Jóga"), "Kept title",
                                    "Kate Bush - Hounds of Love", "both", "gone"}));

    // With friendly names off the playlist shows file names, as it always did.
    player->PlClear();
    playerSettings().FriendlyNames = 0;
    player->PlRead(list);
    EXPECT_EQ(names(), (QStringList{"Kept title", "mp4.m4a", "both.mp3", "gone.mp3"}));
}
