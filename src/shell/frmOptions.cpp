#include "shell/frmOptions.h"

#include "catalogue/core/CatalogueDb.h"
#include "platform/RegistryAccess.h"
#include "platform/Services.h"
#include "shell/ProductInfo.h"
#include "shell/ServerLogin.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
    lblCatalogue = new QLabel(QStringLiteral("Catalogue:"), this);
    lblCatalogue->setObjectName(QStringLiteral("lblCatalogue"));
    optCatalogueFile = new QRadioButton(QStringLiteral("on this computer"), this);
    optCatalogueFile->setObjectName(QStringLiteral("optCatalogueFile"));
    optCatalogueServer = new QRadioButton(QStringLiteral("on a server"), this);
    optCatalogueServer->setObjectName(QStringLiteral("optCatalogueServer"));
    txtCatalogue = new QLineEdit(this);
    txtCatalogue->setObjectName(QStringLiteral("txtCatalogue"));
    txtCatalogue->setPlaceholderText(QStringLiteral("postgresql://host/cantabox or service=music"));
    txtCatalogue->setToolTip(QStringLiteral("A PostgreSQL connection text. The password is not kept here: "
                                            "put it in ~/.pgpass or a service file."));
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
    layout->addSpacing(8);
    auto* where = new QHBoxLayout;
    where->addWidget(lblCatalogue);
    where->addWidget(optCatalogueFile);
    where->addWidget(optCatalogueServer);
    where->addStretch();
    layout->addLayout(where);
    layout->addWidget(txtCatalogue);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(420, 300);

    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(optCatalogueFile, &QRadioButton::toggled, this, &frmOptions::optCatalogue_Click);

    const QString stored = RegistryAccess::ReadRegValue(
        RegistryAccess::HKEY_LOCAL_MACHINE, ProductInfo::kRegistryKey, QStringLiteral("MP3player"));
    chkWinAmp->setChecked(stored == QLatin1String("1"));
    const QString modernTags = RegistryAccess::ReadRegValue(
        RegistryAccess::HKEY_LOCAL_MACHINE, ProductInfo::kRegistryKey, QStringLiteral("ModernTags"));
    chkModernTags->setChecked(modernTags.trimmed() != QLatin1String("0"));
    const QString server = CatalogueDb::configuredServer();
    txtCatalogue->setText(server);
    (server.isEmpty() ? optCatalogueFile : optCatalogueServer)->setChecked(true);
    optCatalogue_Click();
}

void frmOptions::optCatalogue_Click() {
    txtCatalogue->setEnabled(optCatalogueServer->isChecked());
}

bool frmOptions::catalogueChoiceAccepted() {
    if (!optCatalogueServer->isChecked())
        return true;
    Dialogs& dialogs = *services().dialogs;
    const QString text = txtCatalogue->text().trimmed();
    QString reason;
    const std::optional<bool> holdsPassword =
        text.isEmpty() ? std::nullopt : CatalogueDb::connectionHoldsPassword(text, &reason);
    if (!holdsPassword || !CatalogueDb::isServerLocation(text)) {
        dialogs.message(QStringLiteral("\"%1\" is not a PostgreSQL connection text (%2). Write it as "
                                       "postgresql://host/database or as words such as \"host=... "
                                       "dbname=...\" or \"service=music\".")
                            .arg(text, reason.isEmpty() ? QStringLiteral("it names no server") : reason),
                        ProductInfo::kTitle, Dialogs::Icon::Warning);
        return false;
    }
    if (*holdsPassword) {
        dialogs.message(
            QStringLiteral("Cantabox does not keep passwords. Take the password out of the "
                           "connection text and put it in ~/.pgpass (or a service file) instead."),
            ProductInfo::kTitle, Dialogs::Icon::Warning);
        return false;
    }
    return ServerLogin::prepare(text);
}

void frmOptions::cmdOK_Click() {
    if (!catalogueChoiceAccepted())
        return;
    const QString server = optCatalogueServer->isChecked() ? txtCatalogue->text().trimmed() : QString();
    if (server != CatalogueDb::configuredServer()) {
        CatalogueDb::setConfiguredServer(server);
        // The reports read the chosen catalogue from now on; each window reads
        // it when it opens.
        CatalogueDb::openReportConnections();
    }
    RegistryAccess::WriteRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, ProductInfo::kRegistryWriteKey,
                                  QStringLiteral("MP3player"), RegistryAccess::REG_SZ,
                                  chkWinAmp->isChecked() ? 1 : 0);
    RegistryAccess::WriteRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, ProductInfo::kRegistryWriteKey,
                                  QStringLiteral("ModernTags"), RegistryAccess::REG_SZ,
                                  chkModernTags->isChecked() ? 1 : 0);
    close();
}
