#pragma once

#include "shell/ShellDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// The player choice: whether catalogued songs go to the installed player
/// ("MP3player" = 1) or the built-in choice is made (0); and whether scans
/// read modern tags where a file has no ID3v1 tag ("ModernTags", on unless 0);
/// and where the catalogue is ("Catalogue": empty for the file on this
/// computer, else the connection text of a PostgreSQL server).
class frmOptions : public ShellDialog {
    Q_OBJECT

public:
    explicit frmOptions(QWidget* parent = nullptr);

    void cmdOK_Click();
    /// The connection text's box is for a server only.
    void optCatalogue_Click();
    void cmdCancel_Click() { close(); }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* chkWinAmp = nullptr;
    QCheckBox* chkModernTags = nullptr;
    QLabel* lblCatalogue = nullptr;
    QRadioButton* optCatalogueFile = nullptr;
    QRadioButton* optCatalogueServer = nullptr;
    QLineEdit* txtCatalogue = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    /// Whether the chosen catalogue may be stored: a server's text must be
    /// one libpq reads, hold no password, and reach a catalogue.
    bool catalogueChoiceAccepted();
};
