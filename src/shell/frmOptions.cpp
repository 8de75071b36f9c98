#include "shell/frmOptions.h"

#include "platform/RegistryAccess.h"
#include "shell/ProductInfo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* wrappedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : ShellDialog(parent) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));

    Label1 =
        wrappedLabel("Label1",
                     QStringLiteral("This option enables you to use an MP3 player you choose instead of the "
                                    "player included in this program."),
                     this);
    Label2 =
        wrappedLabel("Label2",
                     QStringLiteral("This can be useful if the built in MP3 player doesn't work with your "
                                    "computer or if you rather like WinAmp or some other MP3 player."),
                     this);
    chkWinAmp = new QCheckBox(QStringLiteral("Use your installed MP3 player."), this);
    chkWinAmp->setObjectName(QStringLiteral("chkWinAmp"));
    chkModernTags =
        new QCheckBox(QStringLiteral("Read ID3v2, Vorbis and MP4 tags when a file has no ID3v1 tag"), this);
    chkModernTags->setObjectName(QStringLiteral("chkModernTags"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addSpacing(8);
    layout->addWidget(chkWinAmp);
    layout->addWidget(chkModernTags);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(420, 220);

    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);

    const QString stored = RegistryAccess::ReadRegValue(
        RegistryAccess::HKEY_LOCAL_MACHINE, ProductInfo::kRegistryKey, QStringLiteral("MP3player"));
    chkWinAmp->setChecked(stored == QLatin1String("1"));
    const QString modernTags = RegistryAccess::ReadRegValue(
        RegistryAccess::HKEY_LOCAL_MACHINE, ProductInfo::kRegistryKey, QStringLiteral("ModernTags"));
    chkModernTags->setChecked(modernTags.trimmed() != QLatin1String("0"));
}

void frmOptions::cmdOK_Click() {
    RegistryAccess::WriteRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, ProductInfo::kRegistryWriteKey,
                                  QStringLiteral("MP3player"), RegistryAccess::REG_SZ,
                                  chkWinAmp->isChecked() ? 1 : 0);
    RegistryAccess::WriteRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, ProductInfo::kRegistryWriteKey,
                                  QStringLiteral("ModernTags"), RegistryAccess::REG_SZ,
                                  chkModernTags->isChecked() ? 1 : 0);
    close();
}
