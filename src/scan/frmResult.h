#pragma once

#include "platform/Drives.h"
#include "scan/core/AddFileRow.h"
#include "scan/core/FilesSearch.h"
#include "scan/core/ScanRow.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class ScanResultModel;

/// What a scan found, one grid row per accepted file. The scan runs while
/// the window loads (Form_Load); the user corrects cells, prints, and appends
/// the rows to the catalogue (Update Database) or throws them away.
class frmResult : public QDialog, private FolderWalkListener {
    Q_OBJECT
public:
    explicit frmResult(QWidget* parent = nullptr);
    ~frmResult() override;

    QLabel* Label1;
    QLabel* Label5;
    QLabel* Label1x;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QTableView* MSFlexGrid1;
    QPushButton* Command1;
    QPushButton* cmdCancel;
    QPushButton* cmd_Print;
    QPushButton* cmdUpdate;
    QListWidget* lstfiles;
    /// A name for an unlabelled disk, given at once to every row without one.
    QLabel* lblDiskName;
    QLineEdit* txtDiskName;
    QPushButton* cmdApplyDiskName;

    ScanResultModel* grid() const { return m_grid; }

    /// Runs the scan that the set-up window describes.
    void Form_Load();
    /// The recursive scan.
    void Command1_Click();
    /// Turns a found file into a grid row.
    void AddFileRow(const QString& path);

    void MSFlexGrid1_DblClick();
    void cmd_Print_Click();
    void cmdCancel_Click();
    void cmdUpdate_Click();
    /// Fills every empty DiskName cell with the "Disk name" box's text.
    void cmdApplyDiskName_Click();

    /// The volume the scanned folder is on, as read when the scan started.
    const std::optional<Volume>& scannedVolume() const { return m_scannedVolume; }
    /// How often the walk serves pending events at most (tests serve them at
    /// every folder and file).
    void setEventInterval(qint64 ms) { m_eventIntervalMs = ms; }

    /// The grid's current cell text, and writing it (the edit dialog's side).
    QString currentCellText() const;
    void setCurrentCellText(const QString& text);
    /// The selection's clip text: tab between cells, carriage return between rows.
    QString clipText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ResultInsertProgress;

    void createControls();
    void layOutColumns();
    bool enterFolder(const QString& folder) override;
    bool fileFound(const QString& path) override;
    void skipped(const QString& path, SkipReason reason) override { m_skips.add(path, reason); }
    bool eventsDue() const;
    /// Serves pending events when they are due; false once the window is closed.
    bool serveEvents();
    void flushFound();
    /// The status line tells what the walk had to leave out.
    void showSkips();
    void readVolumeName(const QString& folder);

    ScanResultModel* m_grid;
    QList<ScanRow> m_pendingRows;
    QStringList m_pendingFiles;
    qsizetype m_filesFound = 0;
    WalkSkips m_skips;
    QString m_customExt;
    TagReading m_tags = TagReading::Modern;
    std::optional<Volume> m_scannedVolume;
    QElapsedTimer m_sinceEvents;
    static constexpr qint64 kEventIntervalMs = 40;
    qint64 m_eventIntervalMs = kEventIntervalMs;
    bool m_unloaded = false;
};
