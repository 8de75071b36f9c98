#pragma once

#include "catalogue/core/Recordset.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class BoundField;
class CatalogueDb;
class QLabel;
class QLineEdit;
class QPushButton;

/// The record editor: the catalogue one song at a time, ordered by artist,
/// on its own connection; browse and edit modes, add, edit, delete, find by
/// a part of the artist's or the song's name, and Play Song.
class frmEditor : public QDialog {
    Q_OBJECT

public:
    explicit frmEditor(QWidget* parent = nullptr);
    ~frmEditor() override;

    /// False when the catalogue could not be opened (the message was shown).
    bool isOpen() const { return adoPrimaryRS != nullptr; }
    /// The registry's factory: no window when the catalogue cannot be opened.
    static QWidget* create();

    QLabel* Label1;
    std::array<QLineEdit*, 4> txtFields{};
    std::array<QLabel*, 4> lblLabels{};
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
    QPushButton* cmdDelete;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QLabel* lblStatus;
    QPushButton* cmdFindRec;
    QPushButton* cmdFindSong;
    QPushButton* cmdFindNext;
    QPushButton* cmdPlay;
    QWidget* picButtons;
    QWidget* picStatBox;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* buildFields();
    void SetBrowseMode(bool browsing);
    void adoPrimaryRS_MoveComplete();

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void cmdFirst_Click();
    void cmdLast_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void search(const QString& field, const QString& prompt);
    void cmdFindNext_Click();
    void cmdPlay_Click();

    std::unique_ptr<CatalogueDb> m_db;
    std::unique_ptr<Recordset> adoPrimaryRS;
    bool Editing = false;
    bool Adding = false;
    std::optional<Recordset::Bookmark> SavedBookmark;
    QString FindField;
    QString FindText;
};
