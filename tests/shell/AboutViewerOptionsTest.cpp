#include "ShellFixture.h"
#include "platform/gui/WindowRegistry.h"
#include "shell/ClickLabel.h"
#include "shell/ProductInfo.h"
#include "shell/Textout.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/frmOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

/// PATH points at a folder of its own for the lifetime of the object.
class ScopedPath {
public:
    ScopedPath() : m_previous(qgetenv("PATH")) { qputenv("PATH", m_dir.path().toUtf8()); }
    ~ScopedPath() { qputenv("PATH", m_previous); }
    QString addProgram(const QString& name) const {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class AboutViewerOptionsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        home.makeCatalogue();
        setTipsSetting("0");
        main = startMain();
        ASSERT_NE(main, nullptr);
    }
    frmMain* main = nullptr;
};

TEST_F(AboutViewerOptionsTest, AboutBoxNamesTheVersionAndOpensTheHomePage) {
    main->mnuAbout->trigger();
    auto* about = static_cast<frmAbout*>(windows().find("frmAbout"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), "About Cantabox");
    EXPECT_EQ(about->lblTitle->text(), "Cantabox");
    EXPECT_EQ(about->lblVersion->text(), "Version 3.7.0");
    EXPECT_EQ(about->cmdSysInfo->text(), "&System Info...");
    EXPECT_EQ(about->Label1->text(), ProductInfo::kDefaultHomePage);
    QTest::mouseClick(about->Label1, Qt::LeftButton);
    EXPECT_EQ(fake.shell.openedUrls, QList<QUrl>{QUrl(ProductInfo::kDefaultHomePage)});
    about->cmdOK->click();
    EXPECT_EQ(windows().find("frmAbout"), nullptr);

    setRegValue("HomePage", "https://example.org/cantabox");
    main->mnuAbout->trigger();
    about = static_cast<frmAbout*>(windows().find("frmAbout"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->Label1->text(), "https://example.org/cantabox");
    main->mnuHomePage->trigger();
    EXPECT_EQ(fake.shell.openedUrls.last(), QUrl("https://example.org/cantabox"));
}

TEST_F(AboutViewerOptionsTest, SystemInfoStartsTheFirstProgramFoundOrSaysItIsUnavailable) {
    ScopedPath path;
    main->mnuAbout->trigger();
    auto* about = static_cast<frmAbout*>(windows().find("frmAbout"));
    ASSERT_NE(about, nullptr);
    const QString unavailable = "System Information Is Unavailable At This Time";

    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    EXPECT_TRUE(fake.shell.started.isEmpty());
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_EQ(fake.dialogs.messages[0].text, unavailable);

    const QString kinfocenter = path.addProgram("kinfocenter");
    const QString hardinfo = path.addProgram("hardinfo");
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    EXPECT_EQ(fake.shell.started, QList<QStringList>{{hardinfo}}) << "the candidates are tried in order";

    setRegValue("SysInfoProgram", "kinfocenter");
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    EXPECT_EQ(fake.shell.started.last(), QStringList{kinfocenter}) << "the stored choice comes first";

    setRegValue("SysInfoProgram", "/nowhere/sysinfo");
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    EXPECT_EQ(fake.shell.started.size(), 2);
    setRegValue("SysInfoProgram", "");
    fake.shell.result = false; // found but it does not start
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    ASSERT_EQ(fake.dialogs.messages.size(), 3);
    EXPECT_EQ(fake.dialogs.messages[1].text, unavailable);
    EXPECT_EQ(fake.dialogs.messages[2].text, unavailable);
}

TEST_F(AboutViewerOptionsTest, ViewerShowsPlainOrRichTextOrSaysTheFileIsMissingAndPrintsIt) {
    const struct {
        const char* name;
        QByteArray content;
        bool exists;
        QString expected;
    } cases[] = {
        {"uphist.txt", "3.7.0\n- first line\n", true, "3.7.0\n- first line\n"},
        {"update.txt", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b Soon\\b0\\par coming}", true,
         "Soon\ncoming"},
        {"uphist.txt", {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(home.file(c.name));
        if (c.exists)
            writeFile(home.file(c.name), c.content);
        (QString(c.name) == "uphist.txt" ? main->mnuUpdateHist : main->mnuUpdates)->trigger();
        auto* viewer = static_cast<Textout*>(windows().find("Textout"));
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        const QString shown = viewer->RTFREG->toPlainText();
        if (c.exists) {
            EXPECT_EQ(shown, c.expected);
        } else {
            EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(home.file(c.name)))) << shown.toStdString();
        }
        fake.printer.printed.clear();
        fake.printer.documentsEnded = 0;
        QTest::mouseClick(viewer->cmdPrint, Qt::LeftButton);
        EXPECT_EQ(fake.printer.printed, QStringList{shown}) << "one print statement of the plain text";
        EXPECT_EQ(fake.printer.documentsEnded, 1);
        viewer->cmdOK->click();
        EXPECT_EQ(windows().find("Textout"), nullptr);
    }
}

TEST_F(AboutViewerOptionsTest, OptionsShowTheStoredChoiceCancelKeepsItOkStoresIt) {
    main->mnuOptions->trigger();
    auto* options = static_cast<frmOptions*>(windows().find("frmOptions"));
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->windowTitle(), "Options");
    EXPECT_EQ(options->chkWinAmp->text(), "Use your installed MP3 player.");
    EXPECT_TRUE(options->cmdOK->isDefault());
    EXPECT_TRUE(options->chkWinAmp->isChecked()) << "the start wrote 1";
    EXPECT_EQ(options->chkModernTags->text(), "Read ID3v2, Vorbis and MP4 tags when a file has no ID3v1 tag");
    EXPECT_TRUE(options->chkModernTags->isChecked()) << "on while nothing is stored";

    QTest::mouseClick(options->chkWinAmp, Qt::LeftButton);
    QTest::mouseClick(options->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(regValue("MP3player"), "1");
    main->mnuOptions->trigger();
    options = static_cast<frmOptions*>(windows().find("frmOptions"));
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->chkWinAmp->isChecked());

    QTest::mouseClick(options->chkWinAmp, Qt::LeftButton);
    QTest::mouseClick(options->chkModernTags, Qt::LeftButton);
    QTest::mouseClick(options->cmdOK, Qt::LeftButton);
    EXPECT_EQ(regValue("MP3player"), "0");
    EXPECT_EQ(regValue("ModernTags"), "0");
    EXPECT_EQ(windows().find("frmOptions"), nullptr);
    main->mnuOptions->trigger();
    options = static_cast<frmOptions*>(windows().find("frmOptions"));
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->chkWinAmp->isChecked());
    EXPECT_FALSE(options->chkModernTags->isChecked());
    QTest::keyClick(options, Qt::Key_Escape);
    EXPECT_EQ(windows().find("frmOptions"), nullptr);

    dropMain();
    main = startMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(regValue("MP3player"), "1") << "every start selects the installed player again";
    options = static_cast<frmOptions*>(windows().find("frmOptions"));
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->chkWinAmp->isChecked());
}
