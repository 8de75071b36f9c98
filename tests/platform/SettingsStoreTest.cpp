#include "TestHome.h"
#include "platform/AppSettings.h"
#include "platform/IniStore.h"
#include "platform/RegistryAccess.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace RegistryAccess;

namespace {
const QString kKey = QStringLiteral("SOFTWARE\\Cantabox");
const QString kWriteKey = QStringLiteral("SOFTWARE\\Cantabox\\");
} // namespace

TEST(RegistryAccess, ReadsBackWhatWasWrittenWithinTheBuffer) {
    struct Case {
        const char* name;
        QString written; // null: nothing written
        QString expected;
    };
    const QList<Case> cases = {
        {"missing key", QString(), kNotFound},
        {"empty string", QStringLiteral(""), QStringLiteral("")},
        {"plain text", QStringLiteral("/media/disk/Music/*.MP3"), QStringLiteral("/media/disk/Music/*.MP3")},
        {"leading and trailing blanks", QStringLiteral(" 1 "), QStringLiteral(" 1 ")},
        {"backslashes and a line break", QStringLiteral("C:\\a\\b\nc"), QStringLiteral("C:\\a\\b\nc")},
        {"2047 characters fit the buffer", QString(2047, QLatin1Char('x')), QString(2047, QLatin1Char('x'))},
        {"2048 characters do not", QString(2048, QLatin1Char('x')), kNotFound},
    };
    for (const Case& c : cases) {
        TestHome home;
        if (!c.written.isNull())
            WriteRegValue(HKEY_LOCAL_MACHINE, kWriteKey, QStringLiteral("Value"), REG_SZ, c.written);
        EXPECT_EQ(ReadRegValue(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("Value")), c.expected) << c.name;
    }
}

TEST(RegistryAccess, NumbersAreStoredAsDecimalTextAndRootsAreApart) {
    TestHome home;
    WriteRegValue(HKEY_LOCAL_MACHINE, kWriteKey, QStringLiteral("Vindu"), REG_SZ, 2);
    EXPECT_EQ(ReadRegValue(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("Vindu")), QStringLiteral("2"));
    EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, kKey, QStringLiteral("Vindu")), kNotFound);
    EXPECT_EQ(ReadRegValue(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("Other")), kNotFound);
}

TEST(RegistryAccess, UnwritableStoreSwallowsWritesAndKeepsDefaults) {
    TestHome home;
    // A folder in the place of the store file can be neither read nor
    // written, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(RegistryAccess::storeFile()));
    WriteRegValue(HKEY_LOCAL_MACHINE, kWriteKey, QStringLiteral("MP3player"), REG_SZ, 1);
    EXPECT_EQ(ReadRegValue(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("MP3player")), kNotFound);
}

TEST(AppSettings, KeysAndSectionsIgnoreLetterCase) {
    TestHome home;
    EXPECT_EQ(AppSettings::GetSetting("rondelpro", "config", "ClearPLFirst", "0"), QStringLiteral("0"));
    AppSettings::SaveSetting("rondelpro", "config", "ClearPlFirst", " 1");
    EXPECT_EQ(AppSettings::GetSetting("rondelpro", "config", "ClearPLFirst", "0"), QStringLiteral(" 1"));
    EXPECT_EQ(AppSettings::GetSetting("RONDELPRO", "Config", "clearplfirst"), QStringLiteral(" 1"));
    AppSettings::SaveSetting("cantabox", "Options", "Show Tips at Startup", "0");
    EXPECT_EQ(AppSettings::GetSetting("cantabox", "Options", "Show Tips at Startup", "1"),
              QStringLiteral("0"));
    EXPECT_EQ(AppSettings::GetSetting("rondelpro", "Options", "Show Tips at Startup", "1"),
              QStringLiteral("1"));
}

TEST(IniStore, ASectionWrittenTwiceIsReadAndWrittenThroughTheFirst) {
    TestHome home;
    const QString path = home.file("twice.ini");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[config]\nVolume=10\nSkin=a.skin\n\n[Other]\nx=1\n\n[CONFIG]\nVolume=99\nMode=2\n");
    }
    IniStore store(path);
    EXPECT_EQ(store.value("config", "Volume"), QStringLiteral("10"));
    EXPECT_EQ(store.value("config", "Mode"), QStringLiteral("2")) << "a key only the duplicate holds is kept";
    const IniStore::KeyValues read = store.values("config");
    EXPECT_EQ(read, (IniStore::KeyValues{{"Volume", "10"}, {"Skin", "a.skin"}, {"Mode", "2"}}));

    ASSERT_TRUE(store.setValue("Config", "volume", "55"));
    EXPECT_EQ(store.value("config", "Volume"), QStringLiteral("55"));
    EXPECT_EQ(store.values("config").size(), 3);
    EXPECT_EQ(store.value("Other", "x"), QStringLiteral("1"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[config]\nVolume=55\nSkin=a.skin\nMode=2\n\n[Other]\nx=1\n\n");
}
