#pragma once

#include <QDialog>
#include <memory>

class CatalogueDb;
class QLabel;
class QPushButton;
class QTableView;
class Recordset;
class RecordsetModel;

/// The selection grid: the rows of the search window's criteria, read once
/// when the window loads, with moves, Delete, Print List and Play Song.
class Utvalg : public QDialog {
    Q_OBJECT

public:
    explicit Utvalg(QWidget* parent = nullptr);
    ~Utvalg() override;

    /// False when the query could not be run (the message was shown).
    bool isOpen() const { return adoPrimaryRS != nullptr; }
    /// The registry's factory: no window when the query cannot be run.
    static QWidget* create();

    Recordset* recordset() const { return adoPrimaryRS.get(); }

    QTableView* grdDataGrid;
    QWidget* picButtons;
    QWidget* picStatBox;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;
    QPushButton* cmdFilter;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QLabel* lblStatus;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void openResult();
    void adoPrimaryRS_MoveComplete();
    void cmdFirst_Click();
    void cmdLast_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void Command1_Click();
    void Command2_Click();

    std::unique_ptr<CatalogueDb> m_db;
    std::unique_ptr<Recordset> adoPrimaryRS;
    RecordsetModel* m_model = nullptr;
};
