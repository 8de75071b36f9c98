#include "ShellFixture.h"
#include "platform/gui/WindowRegistry.h"
#include "shell/frmMain.h"
#include "shell/frmTip.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const QString kMissingText = "That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named "
                             "TIPOFDAY.TXT using NotePad with 1 "
                             "tip per line. Then place it in the same directory as the application. ";

} // namespace

class TipTest : public ShellTest {
protected:
    void writeTips(const QByteArray& content) {
        QFile file(home.file("TIPOFDAY.TXT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    frmTip* openTip() { return static_cast<frmTip*>(windows().show("frmTip")); }
};

TEST_F(TipTest, ShowsTheTipTheRandomNumberPicksAndNextTipPicksAgain) {
    const struct {
        const char* name;
        QByteArray file; // nullptr-like: no file at all
        bool exists;
        QList<double> randoms;
        QStringList shown; // after loading, then after each Next Tip
    } cases[] = {
        {"missing file", {}, false, {0.5, 0.5}, {kMissingText, kMissingText}},
        {"empty file", "", true, {0.5, 0.5}, {"", ""}},
        {"one line", "Only tip\n", true, {0.0, 0.7, 0.99}, {"Only tip", "Only tip", "Only tip"}},
        {"empty lines count",
         "first\r\n\r\nthird\nfourth",
         true,
         {0.0, 0.25, 0.5, 0.999},
         {"first", "", "third", "fourth"}},
        {"Windows-1252 text", "Caf\xe9 del Mar\n", true, {0.3}, {QString::fromUtf8("Caf\xc3\xa9 del Mar")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(home.file("TIPOFDAY.TXT"));
        if (c.exists)
            writeTips(c.file);
        fake.random.numbers = c.randoms;
        fake.random.seeds = 0;
        frmTip* tip = openTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(fake.random.seeds, 1) << "seeded once from the clock";
        EXPECT_TRUE(tip->chkLoadTipsAtStartup->isChecked());
        EXPECT_EQ(tip->lblTipText->text(), c.shown.value(0));
        for (qsizetype i = 1; i < c.shown.size(); ++i) {
            QTest::mouseClick(tip->cmdNextTip, Qt::LeftButton);
            EXPECT_EQ(tip->lblTipText->text(), c.shown[i]) << "after Next Tip " << i;
        }
        tip->cmdOK->click();
        EXPECT_EQ(windows().find("frmTip"), nullptr);
    }
    EXPECT_EQ(tipsSetting(), "<missing>") << "opening and closing stores nothing";
}

TEST_F(TipTest, CheckBoxTurnsTipsOffUntilTheMainMenuTurnsThemOn) {
    writeTips("A tip\n");
    frmMain* main = startMain();
    ASSERT_NE(main, nullptr);
    auto* tip = static_cast<frmTip*>(windows().find("frmTip"));
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(tip->windowTitle(), "Tip of the Day");
    EXPECT_EQ(tip->Label1->text(), "Did you know...");
    EXPECT_EQ(tip->chkLoadTipsAtStartup->text(), "&Show Tips at Startup");
    EXPECT_EQ(tip->cmdNextTip->text(), "&Next Tip");
    EXPECT_TRUE(tip->cmdOK->isDefault());

    QTest::mouseClick(tip->chkLoadTipsAtStartup, Qt::LeftButton);
    EXPECT_EQ(tipsSetting(), "0");
    QTest::mouseClick(tip->chkLoadTipsAtStartup, Qt::LeftButton);
    EXPECT_EQ(tipsSetting(), "1");
    QTest::mouseClick(tip->chkLoadTipsAtStartup, Qt::LeftButton);
    QTest::keyClick(tip, Qt::Key_Escape); // the cancel button closes it too
    EXPECT_EQ(windows().find("frmTip"), nullptr);
    EXPECT_TRUE(main->isVisible()) << "the main window comes back when the tip window goes";

    dropMain();
    main = startMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(windows().find("frmTip"), nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->mnuTipSh->isChecked());
    main->mnuTipSh->trigger();
    EXPECT_EQ(tipsSetting(), "1");

    dropMain();
    main = startMain();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(windows().find("frmTip"), nullptr);
    EXPECT_FALSE(main->isVisible());
}

TEST_F(TipTest, TipWindowOpenedWithTipsOffUnloadsAtOnceAndShowsTheMainWindow) {
    home.makeCatalogue();
    setTipsSetting("0");
    frmMain* main = startMain();
    ASSERT_NE(main, nullptr);
    main->hide();
    EXPECT_EQ(openTip(), nullptr);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(TipTest, ASettingThatIsNotANumberCountsAsOn) {
    const struct {
        const char* stored;
        int value;
    } cases[] = {{"1", 1}, {"0", 0}, {" 0 ", 0}, {"yes", 1}, {"", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        setTipsSetting(c.stored);
        EXPECT_EQ(frmTip::StartupSetting(), c.value);
    }
}
